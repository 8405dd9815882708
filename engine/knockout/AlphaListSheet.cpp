#include "engine/knockout/AlphaListSheet.h"

#include "domain/knockout/DrawHelper.h"
#include "domain/util/EntryIds.h"
#include "domain/util/QovUtil.h"
#include "platform/DelphiFormat.h"
#include "storage/knockout/AlphaList.h"
#include "storage/knockout/QovTournaments.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

enum TAlphaColumn { acEntry, acLastname, acFirstname, acTeam, acGroup, acBoard, acTime, acSession };

}  // namespace

Result<TSheetTable> AlphaListSheet(DbConnection& AConnection, int ATournamentId, int AGroups, int ASessions)
{
    const TQovTournaments tournament = LoadTournament(ATournamentId, AConnection);
    const int places = TDDrawhelper::DrawtypeToValue(tournament.Drawtype, TDHelpertype::hpPlayers);
    const Result<TDrawAlphaLists> lists =
        OpenDrawAlphaListQueries(AConnection, tournament.Matchtype, ATournamentId, places);
    if (!lists)
        return Failure{lists.error()};
    const bool sessions = ASessions > 1;
    TSheetTable table;
    table.SheetName = u"Alpha list"_s;
    table.Headers = {u"Entry"_s, u"Lastname"_s, u"Firstname"_s, u"Team"_s, u"Group"_s, u"Board"_s, u"Time"_s};
    if (sessions)
        table.Headers << u"Session"_s;
    const int groups = std::max(AGroups, 1);
    const int halfGroup = std::max(places / groups / 2, 1);
    for (const TDrawAlphaEntry& entry : lists.value().List) {
        QStringList row(table.Headers.size());
        row[acEntry] = Format(u"%.4d"_s, {entry.Entry});
        row[acLastname] = entry.Lastname;
        row[acFirstname] = entry.Firstname;
        row[acTeam] = entry.Team;
        const auto& draw = lists.value().Draw;
        const auto box = std::find_if(draw.begin(), draw.end(),
                                      [&entry](const TDrawFirstRoundRow& ARow) { return ARow.Row.PlayerId == entry.Id; });
        if (box != draw.end()) {
            const int group = 1 + box->Row.Matchnum / halfGroup;
            QString board = box->Row.Board;
            QString time = box->Row.BTime;
            if (box->Opp == ByeId) {
                const Result<std::optional<TQovBoardTime>> later =
                    LaterBoardTime(AConnection, ATournamentId, entry.Id, box->Row.Matchnum);
                if (!later)
                    return Failure{later.error()};
                board = later.value() ? later.value()->Board() : QString();
                time = later.value() ? later.value()->Time() : QString();
            }
            row[acGroup] = QString::number(group);
            row[acBoard] = board;
            row[acTime] = time;
            if (sessions)
                row[acSession] = QString::number(TQovUtil::SessionNumber(groups, group, ASessions));
        }
        table.Rows.push_back(row);
    }
    table.ColumnPixels = TextColumnPixels(table);
    return table;
}

}  // namespace qov
