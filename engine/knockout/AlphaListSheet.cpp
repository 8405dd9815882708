/*
 * Builds the alphabetical entrant list as a table, one row per entry. The draw size and group
 * count give each player's group from his first-round box, while board and time come from a
 * separate query per box. A failed query abandons the whole table.
 */
#include "engine/knockout/AlphaListSheet.h"

#include "domain/knockout/DrawHelper.h"
#include "domain/util/QovUtil.h"
#include "platform/DelphiFormat.h"
#include "storage/knockout/AlphaList.h"
#include "storage/knockout/QovTournaments.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The values index the cells of a row, so their order must match the headers; acSession is a valid
// index only when the Session header was added.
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
    // Matches per group, as each match takes two places: 32 places in 2 groups give 8, so Matchnum
    // 7 falls in group 1 and Matchnum 8 in group 2. Both lower limits of 1 keep the divisions from
    // dividing by zero.
    const int halfGroup = std::max(places / groups / 2, 1);
    for (const TDrawAlphaEntry& entry : lists.value().List) {
        QStringList row(table.Headers.size());
        row[acEntry] = Format(u"%.4d"_s, {entry.Entry});
        row[acLastname] = entry.Lastname;
        row[acFirstname] = entry.Firstname;
        row[acTeam] = entry.Team;
        // An entry without a first-round box keeps its group, board, time and session cells empty.
        if (const TDrawFirstRoundRow* box = FirstRoundRowOf(lists.value(), entry.Id)) {
            const int group = 1 + box->Row.Matchnum / halfGroup;
            const Result<std::optional<TQovBoardTime>> first = FirstMatchBoardTime(AConnection, ATournamentId, *box);
            if (!first)
                return Failure{first.error()};
            row[acGroup] = QString::number(group);
            row[acBoard] = first.value() ? first.value()->Board() : ByeBoardTime;
            row[acTime] = first.value() ? first.value()->Time() : ByeBoardTime;
            if (sessions)
                row[acSession] = QString::number(TQovUtil::SessionNumber(groups, group, ASessions));
        }
        table.Rows.push_back(row);
    }
    table.ColumnPixels = TextColumnPixels(table);
    return table;
}

}  // namespace qov
