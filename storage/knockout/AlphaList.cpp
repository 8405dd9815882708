/*
 * Builds the alphabetical lists of a tournament's entries from the Draw table, without writing to
 * it. FillAlphaListTable makes a table for singles or pairs with time, board, group and session;
 * OpenDrawAlphaListQueries lists the players or teams by match type and, for singles, adds the
 * first-round boxes with each opponent. Both limit themselves to the first round by match number,
 * which counts from 0. An entry drawn against a bye does not play there, so its time and board
 * come from its next match through LaterBoardTime.
 */
#include "storage/knockout/AlphaList.h"

#include "domain/knockout/DrawHelper.h"
#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"
#include "domain/util/QovUtil.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The columns both lists share: the time and board (empty while unset), the
// opponent in the box and the entry number.
const QString kBoxColumns =
    u"SELECT IIF(D.Btime='00:00','',D.Btime) AS BTime,(SELECT PlayerId FROM Draw WHERE TournamentId=D.TournamentId "
    "AND MatchNum=D.Matchnum AND PlayerId<>D.PlayerId) AS Opponent,"
    "IIF(D.Board='0','',D.Board) AS Board,Format(P.Entry,'# 0000') AS Entry,"_s;

// Must give the same column names as kPairsList, since one loop reads both by name, and use the
// same three parameters: Bye, TournamentId and FirstRound.
const QString kSinglesList =
    kBoxColumns
    + u"P.Lastname,P.Firstname,D.TournamentId,(SELECT Name FROM Teams WHERE ID=P.Team) AS Team,"
      "substr(UCase(P.Lastname),1,1) AS Letter,IIF(P.Paid=0,'','X') AS Paid,D.PlayerId,D.Matchnum "
      "FROM Draw AS D INNER JOIN Players AS P ON P.Id=D.PlayerId "
      "WHERE D.PlayerId<>:Bye AND D.TournamentId=:TournamentId AND D.MatchNum>=0 AND D.MatchNum<:FirstRound "
      "ORDER BY P.Lastname,P.Firstname"_s;

// Gives one partner as "Lastname, Firstname"; P is the Pairs row of the query it is put into, and
// %1 is Player1 or Player2.
const QString kPairPlayer = u"(SELECT Lastname || ', ' || Firstname FROM Players WHERE Id=P.%1)"_s;

// Firstname holds the full name of the first partner and Lastname that of the second, so the list
// is sorted, and its Letter taken, by the first partner.
const QString kPairsList =
    u"SELECT * FROM ("_s + kBoxColumns + kPairPlayer.arg(u"Player1"_s) + u" AS Firstname,"_s
    + kPairPlayer.arg(u"Player2"_s)
    + u" AS Lastname,(SELECT IIF(Len(Displayname)>0,Displayname,Teamname) FROM Pairs WHERE ID=D.PlayerId) AS Team,"
      "(SELECT Paid FROM Pairs WHERE ID=D.PlayerId) AS Paid,substr(UCase("_s
    + kPairPlayer.arg(u"Player1"_s)
    + u"),1,1) AS Letter,D.PlayerId,D.Matchnum,D.TournamentId FROM Draw AS D INNER JOIN Pairs AS P ON "
      "P.Id=D.PlayerId WHERE D.PlayerId<>:Bye AND TournamentId=:TournamentId AND MatchNum>=0 AND MatchNum<:FirstRound) "
      "ORDER BY Firstname,Lastname"_s;

// The players of the first round of a draw, with their team's name.
const QString kAlphaPlayers =
    u"SELECT P.Lastname,P.Firstname,P.Id,P.Entry,P.Paid,(SELECT Name FROM Teams WHERE Id=P.Team) AS Team "
    "FROM Players AS P WHERE P.Id IN "_s;
const QString kFirstRoundEntries =
    u"(SELECT PlayerId FROM Draw WHERE TournamentId=:TournamentId AND Matchnum<:FirstRound)"_s;
// A pair or triple stands in the draw under its own id, so this step turns entry ids into the ids
// of the players in one position. %1 is that position and %2 the table; arg fills the lowest
// number first, so the position must be given before the table.
const QString kAlphaMembers = u"(SELECT Player%1 FROM %2 WHERE Id IN "_s + kFirstRoundEntries + u")"_s;
const QString kAlphaOrder = u" ORDER BY Lastname,Firstname"_s;

// The players of the entries of a kind (Pairs, Triples) with AMembers
// players each, every player once.
QString AlphaMembersList(const QString& ATable, int AMembers)
{
    // One SELECT per position, joined by UNION, which drops equal rows: a player in two pairs
    // appears once. The order is added after the join because it applies to the whole result. Two
    // members give two SELECTs with a single ORDER BY at the end.
    QStringList parts;
    for (int member = 1; member <= AMembers; ++member)
        parts << kAlphaPlayers + kAlphaMembers.arg(member).arg(ATable);
    return parts.join(u" UNION "_s) + kAlphaOrder;
}

// Teams are given under the column names of the player lists, so that the same loop can read them;
// the id doubles as the entry number.
const QString kAlphaTeams = u"SELECT Name AS Lastname,Shortname AS Firstname,Id,Id AS Entry,0 AS Paid,'' AS Team "
                            "FROM Teams WHERE Id IN "_s
    + kFirstRoundEntries + u" ORDER BY Name,Shortname"_s;

}  // namespace

// Finds the group of a match by walking through the rounds, each half as long as the one before,
// until the match number falls inside one. The round is then cut into blocks of equal size, one
// per group. With 32 players and 4 groups, match 5 is the sixth of 16, the blocks hold 4 matches,
// and the group is 2. Match 20 is the fourth of the 8 in the second round, the blocks hold 2, and
// the group is 2. Matches outside the rounds searched give 0.
int GroupOfDrawMatch(int AGroups, int AMatchnum, int ADrawtype)
{
    // Also keeps the divisions below from dividing by zero.
    if (AGroups < 1)
        return 0;
    int places = TDDrawhelper::DrawtypeToValue(ADrawtype, TDHelpertype::hpPlayers);
    const int match = AMatchnum + 1;
    // Limits how many rounds have groups: 32 places in 4 groups give 4 rounds (16, 8, 4 and 2
    // matches), so the last match, number 30, gets 0. With 256 places in 2 groups it is 128 / 32 +
    // 4 = 8 rounds.
    const int rounds = places / AGroups < 32 ? 4 : places / AGroups / 32 + 4;
    int before = 0;
    for (int round = 0; round < rounds && places > 1; ++round) {
        const int half = places / 2;
        if (match >= before + 1 && match <= before + half) {
            // step + 1 is half / AGroups rounded up, so the result never exceeds AGroups; when the
            // division leaves a remainder, the last groups get fewer matches or none.
            const int step = (half - 1) / AGroups;
            return (match - before - 1) / (step + 1) + 1;
        }
        before += half;
        places = half;
    }
    return 0;
}

Result<std::optional<TQovBoardTime>> LaterBoardTime(DbConnection& AConnection, int ATournamentId, int APlayerId,
                                                    int AMatchnum)
{
    DbQuery query(&AConnection);
    // The order by match number makes the first row the entry's next match.
    if (!query.Open(u"SELECT Board,BTime FROM Draw WHERE TournamentId=? AND PlayerId=? AND Matchnum>? "
                    "ORDER BY Matchnum"_s,
                    {ATournamentId, APlayerId, AMatchnum}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return std::optional<TQovBoardTime>();
    TQovBoardTime later;
    later.SetBoard(query.AsString(u"Board"_s));
    later.SetTime(query.AsString(u"BTime"_s));
    return std::optional<TQovBoardTime>(later);
}

Result<TQovBoardTime> GetBoardTime(DbConnection& AConnection, int ATournamentId, int APlayerId, int AMatchnum)
{
    const Result<std::optional<TQovBoardTime>> later = LaterBoardTime(AConnection, ATournamentId, APlayerId, AMatchnum);
    if (!later)
        return Failure{later.error()};
    TQovBoardTime boardTime;
    if (later.value()) {
        // "00:00" and "0" stand for a time and a board not yet set; they are left out, as the list
        // queries do in SQL.
        if (later.value()->Time() != u"00:00"_s)
            boardTime.SetTime(later.value()->Time());
        if (later.value()->Board() != u"0"_s)
            boardTime.SetBoard(later.value()->Board());
    }
    return boardTime;
}

Result<TAlphaListTable> FillAlphaListTable(DbConnection& AConnection, TAlphaListKind AKind, int ATournamentId,
                                           int AGroups, int ADrawtype, int ASessions)
{
    // An entry that a bye moved on also stands in the second round: the list
    // reads the first round's boxes only, so that it names every entry once.
    const int firstRound = TDDrawhelper::DrawtypeToValue(ADrawtype, TDHelpertype::hpBoxes);
    DbQuery query(&AConnection);
    if (!query.Open(
            AKind == TAlphaListKind::Singles ? kSinglesList : kPairsList,
            DbParams().bind(u"TournamentId"_s, ATournamentId).bind(u"FirstRound"_s, firstRound).bind(u"Bye"_s, ByeId)))
        return Failure{query.LastError()};
    TAlphaListTable table;
    table.reserve(static_cast<std::size_t>(query.RecordCount()));
    // The columns are found by name once for all the rows.
    DbFieldReader::Cache columns;
    for (query.First(); !query.Eof(); query.Next()) {
        DbFieldReader field(query, columns);
        TAlphaListRow row;
        const int matchnum = field.Integer("Matchnum"_L1);
        // Against a bye there is nothing to play in this box, so the time and board of the next
        // match are shown.
        if (field.Integer("Opponent"_L1) == ByeId) {
            const Result<TQovBoardTime> next =
                GetBoardTime(AConnection, field.Integer("TournamentId"_L1), field.Integer("PlayerId"_L1), matchnum);
            if (!next)
                return Failure{next.error()};
            row.BTime = next.value().Time();
            row.Board = next.value().Board();
        } else {
            row.BTime = field.String("BTime"_L1);
            row.Board = field.String("Board"_L1);
        }
        row.Letter = field.String("Letter"_L1);
        row.Paid = field.String("Paid"_L1);
        row.Firstname = field.String("Firstname"_L1);
        row.Lastname = field.String("Lastname"_L1);
        row.Entry = field.String("Entry"_L1);
        row.Team = field.String("Team"_L1);
        // Without groups, Group and Session keep their defaults; a session is worked out from the
        // group, so it needs both counts.
        if (AGroups > 0) {
            row.Group = GroupOfDrawMatch(AGroups, matchnum, ADrawtype);
            if (ASessions > 0)
                row.Session = TQovUtil::SessionNumber(AGroups, row.Group, ASessions);
        }
        table.push_back(std::move(row));
    }
    return table;
}

const TDrawFirstRoundRow* FirstRoundRowOf(const TDrawAlphaLists& ALists, int AEntryId)
{
    const auto row = std::find_if(ALists.Draw.begin(), ALists.Draw.end(),
                                  [AEntryId](const TDrawFirstRoundRow& ARow) { return ARow.Row.PlayerId == AEntryId; });
    // Points into ALists.Draw, so it is valid only while that list exists unchanged. Draw is
    // filled for singles only; for other match types this gives null.
    return row == ALists.Draw.end() ? nullptr : &*row;
}

Result<std::optional<TQovBoardTime>> FirstMatchBoardTime(DbConnection& AConnection, int ATournamentId,
                                                         const TDrawFirstRoundRow& ARow)
{
    // A bye may have no later match stored, and then there is no value. Otherwise the row's own
    // board and time are passed on as stored, with "0" and "00:00" not blanked as in GetBoardTime.
    if (ARow.Opp == ByeId)
        return LaterBoardTime(AConnection, ATournamentId, ARow.Row.PlayerId, ARow.Row.Matchnum);
    TQovBoardTime first;
    first.SetBoard(ARow.Row.Board);
    first.SetTime(ARow.Row.BTime);
    return std::optional<TQovBoardTime>(first);
}

Result<TDrawAlphaLists> OpenDrawAlphaListQueries(DbConnection& AConnection, int AMatchtype, int ATournamentId,
                                                 int APlaces)
{
    QString list;
    switch (AMatchtype) {
    case tmSingles:
        list = kAlphaPlayers + kFirstRoundEntries + kAlphaOrder;
        break;
    case tmPairs:
    case tmMixedPairs:
        list = AlphaMembersList(u"Pairs"_s, 2);
        break;
    case tmTriples:
        list = AlphaMembersList(u"Triples"_s, 3);
        break;
    case tmTeams:
        list = kAlphaTeams;
        break;
    default:
        // Another match type gives empty lists, not an error.
        return TDrawAlphaLists{};
    }
    // Half the places are the first-round matches: 32 places give matches 0 to 15.
    const DbParams params = DbParams().bind(u"TournamentId"_s, ATournamentId).bind(u"FirstRound"_s, APlaces / 2);
    TDrawAlphaLists lists;
    DbQuery query(&AConnection);
    if (!query.Open(list, params))
        return Failure{query.LastError()};
    for (query.First(); !query.Eof(); query.Next())
        lists.List.push_back({query.AsString(u"Lastname"_s), query.AsString(u"Firstname"_s),
                              query.AsInteger(u"Id"_s), query.AsInteger(u"Entry"_s), query.AsInteger(u"Paid"_s) != 0,
                              query.AsString(u"Team"_s)});
    if (AMatchtype != tmSingles)
        return lists;
    Result<std::vector<TDrawRow>> rows = ReadDrawRows(AConnection, ATournamentId);
    if (!rows)
        return Failure{rows.error()};
    // The rows come by box, so a row's opponent stands beside it.
    const std::vector<TDrawRow>& all = rows.value();
    // Gives the player at AIndex if that row is the other half of the same match, or else 0. The
    // size check lets the caller ask beyond the last row.
    const auto opponentAt = [&all](std::size_t AIndex, const TDrawRow& ARow) {
        return AIndex < all.size() && all[AIndex].Matchnum == ARow.Matchnum && all[AIndex].Upper != ARow.Upper
                   ? all[AIndex].PlayerId
                   : 0;
    };
    // Stops at the first row of a later round, which relies on the rows being ordered by match
    // number.
    for (std::size_t index = 0; index < all.size() && all[index].Matchnum < APlaces / 2; ++index) {
        const TDrawRow& row = all[index];
        const int before = index > 0 ? opponentAt(index - 1, row) : 0;
        // The opponent may stand on either side: of the two rows of match 0, the first finds it at
        // index 1 and the second at index 0. The row before is tried first, then the row after; 0
        // means neither belongs to the match.
        lists.Draw.push_back({row, before != 0 ? before : opponentAt(index + 1, row)});
    }
    return lists;
}

}  // namespace qov
