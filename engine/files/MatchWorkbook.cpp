/*
 * Writes a stored match as a workbook: the match log gives title, kind and result, the caller's
 * leg records are copied so that names can be replaced, and the sheet built from both goes to the
 * named file.
 */
#include "engine/files/MatchWorkbook.h"

#include "domain/reports/MatchWorkbookLayout.h"
#include "engine/files/GridWorkbook.h"
#include "engine/scoring/StoredMatchReads.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"

namespace qov {

Result<TWorkbookWritten> WriteMatchWorkbook(int AMatchId, const std::vector<TStreamRec>& ALegs,
                                            const QString& AFileName, DbConnection& AConnection)
{
    const Result<std::unique_ptr<TQovMatchlog>> match = LoadMatchlog(AMatchId, AConnection);
    if (!match)
        return Failure{match.error()};
    const TQovMatchlog& log = *match.value();
    // A team match's legs carry the teams: each leg gets the players who
    // threw it.
    std::vector<TStreamRec> legs = ALegs;
    // Records i and i + 1 are the two sides of one leg; an odd last record is left alone.
    for (std::size_t i = 0; i + 1 < legs.size(); i += 2) {
        const Result<std::optional<TPlayers>> players =
            TeamLegPlayers(log.MatchType, AMatchId, legs[i].FLegnum, AConnection);
        if (!players)
            return Failure{players.error()};
        // No players ends the loop without failing, and the legs left keep the names they came
        // with.
        if (!players.value())
            break;
        legs[i].FPlayerName = players.value()->PlayerLeft();
        legs[i + 1].FPlayerName = players.value()->PlayerRight();
    }
    return WriteStyledWorkbook(MatchWorkbookSheet(log.MatchTitle, log.ResultLeft, log.ResultRight, legs), AFileName);
}

}  // namespace qov
