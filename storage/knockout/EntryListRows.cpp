/*
 * Reads a tournament's draw into the match rows of an entry list, and keeps the paid marks of the
 * draw's rows. LoadEntryListRows runs one statement, put together from the SQL parts for the kind
 * of entry, and folds the two Draw rows of a box into one list row. For a whole singles draw it
 * then lets AddByeRows append the open matches that follow a bye. The paid marks, an entry's team
 * and the card texts are handled by separate routines that share only the table of SQL parts.
 */
#include "storage/knockout/EntryListRows.h"

#include "domain/knockout/EntryListRules.h"
#include "domain/util/EntryIds.h"
#include "domain/util/FreeRoutines.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/AlphaList.h"

#include <map>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

constexpr int FirstGroupedDrawtype = 2;  // 32 places

// The best of legs and sets of the format covering the row's box.
const QString kBestOf = u"(SELECT BestOfLegs FROM Tourformat WHERE TournamentId=D.TournamentId "
                        "AND FormatTo>=D.Matchnum ORDER BY FormatTo LIMIT 1) AS BestOfLegs,"
                        "(SELECT BestOfSets FROM Tourformat WHERE TournamentId=D.TournamentId "
                        "AND FormatTo>=D.Matchnum ORDER BY FormatTo LIMIT 1) AS BestOfSets "_s;

// Both rows of every box whose two places hold real entries.
const QString kBothReal = u" WHERE D.TournamentId=:Mid AND D.PlayerId NOT IN (0,999999) "
                          " AND (SELECT PlayerId FROM Draw WHERE TournamentId=:Mid AND Matchnum=D.Matchnum "
                          " AND Playerpos<>D.Playerpos) NOT IN (0,999999) "_s;

// What the statements of each kind of entry read: the names and entry
// number, the join of the entry table, and the entry's team.
struct TKindSql {
    // Starts the statement and ends in a comma, since ListQuery continues the column list. Each
    // kind supplies the aliases Player, Player2 and Entry, which SideOf reads by name.
    QString Names;
    // Joins on D.PlayerId, so it fits only a statement that names Draw as D. Singles use a LEFT
    // JOIN and keep a draw row without a player record; the INNER JOINs of pairs and teams drop
    // such a row.
    QString Join;
    // Takes the entry id as its one positional parameter. The column is Team or TeamId depending
    // on the kind, so EntryTeamId reads it by position.
    QString Team;
};

// The three sets are static and built once, so the returned reference stays valid after the call.
const TKindSql& KindSql(TEntryListKind AKind)
{
    static const TKindSql singles{u"SELECT P.Lastname || ', ' || P.Firstname AS Player,'' AS Player2,P.Entry,"_s,
                                  u" LEFT JOIN Players AS P ON P.Id=D.PlayerId "_s,
                                  u"SELECT Team FROM Players WHERE Id=?"_s};
    static const TKindSql pairs{
        u"SELECT (SELECT Lastname || ', ' || Firstname FROM Players WHERE Id=P.Player1) AS Player,"
        "(SELECT Lastname || ', ' || Firstname FROM Players WHERE Id=P.Player2) AS Player2,P.Entry,"_s,
        u" INNER JOIN Pairs AS P ON P.Id=D.PlayerId "_s, u"SELECT TeamId FROM Pairs WHERE Id=?"_s};
    static const TKindSql teams{u"SELECT T.Display AS Player,'' AS Player2,0 AS Entry,"_s,
                                u" INNER JOIN FourPersTeam AS T ON T.Id=D.PlayerId "_s,
                                u"SELECT TeamId FROM FourPersTeam WHERE Id=?"_s};
    return ForEntryListKind(AKind, singles, pairs, teams);
}

// The text holds the :Box placeholder only with AOneBox, so the caller must bind Box under the
// same condition. The order by Matchnum is required: LoadEntryListRows recognises a new match by
// the change of box from one row to the next.
QString ListQuery(TEntryListKind AKind, bool AOneBox)
{
    const TKindSql& kind = KindSql(AKind);
    return kind.Names + u"D.Matchnum,D.Playerpos,D.PlayerId,D.Paid,D.Board,D.BTime,D.Marker,D.Start,"_s + kBestOf
        + u" FROM Draw AS D "_s + kind.Join + kBothReal + (AOneBox ? u" AND D.Matchnum=:Box "_s : QString())
        + u" ORDER BY D.Matchnum,D.Playerpos"_s;
}

// Reads the current row by column alias, so both the list statement and the bye statement have to
// deliver PlayerId, Player, Player2, Paid and Entry.
TEntryListSide SideOf(const DbQuery& AQuery)
{
    TEntryListSide side;
    side.Id = AQuery.AsInteger(u"PlayerId"_s);
    side.Name = AQuery.AsString(u"Player"_s);
    side.Name2 = AQuery.AsString(u"Player2"_s);
    side.Paid = AQuery.AsBoolean(u"Paid"_s);
    side.Entry = AQuery.AsInteger(u"Entry"_s);
    return side;
}

int GroupOf(int AMatchnum, int ADrawtype, int AGroups)
{
    if (ADrawtype < FirstGroupedDrawtype)
        return 0;
    return GroupOfDrawMatch(EntryListGroups(AGroups), AMatchnum, ADrawtype);
}

// The rows of the byes' next matches whose other place is still open.
Result<void> AddByeRows(DbConnection& AConnection, int ATournamentId, int ADrawtype, int AGroups,
                        std::vector<TEntryListRow>& ARows)
{
    // Finds entries whose opposite place holds 999999. Mnum is the lowest later box in which the
    // same entry has a row: an entry with a bye in box 3 and a further row in box 17 gets Mnum 17.
    DbQuery byes(&AConnection);
    if (!byes.Open(u"SELECT P.Lastname || ', ' || P.Firstname AS Player,'' AS Player2,D.Matchnum,D.PlayerId,"
                   "D.Paid,P.Entry,(SELECT MIN(Matchnum) FROM Draw WHERE TournamentId=:Mid "
                   "AND PlayerId=D.PlayerId AND Matchnum>D.Matchnum) AS Mnum "
                   "FROM Draw AS D LEFT JOIN Players AS P ON P.Id=D.PlayerId "
                   "WHERE D.TournamentId=:Mid AND D.PlayerId NOT IN (0,999999) "
                   "AND (SELECT PlayerId FROM Draw WHERE TournamentId=:Mid AND Matchnum=D.Matchnum "
                   "AND Playerpos<>D.Playerpos)=999999 ORDER BY D.Matchnum"_s,
                   DbParams().bind(u"Mid"_s, ATournamentId)))
        return Failure{byes.LastError()};
    for (byes.First(); !byes.Eof(); byes.Next()) {
        // Without a row in a later box the entry has no next match to list.
        if (byes.IsNull(u"Mnum"_s))
            continue;
        const int next = byes.AsInteger(u"Mnum"_s);
        DbQuery other(&AConnection);
        if (!other.Open(u"SELECT D.Board,D.BTime,D.Marker,D.PlayerId,"_s + kBestOf
                            + u"FROM Draw AS D WHERE D.TournamentId=:Mid AND D.Matchnum=:Box AND D.PlayerId<>:Pid"_s,
                        DbParams()
                            .bind(u"Mid"_s, ATournamentId)
                            .bind(u"Box"_s, next)
                            .bind(u"Pid"_s, byes.AsInteger(u"PlayerId"_s))))
            return Failure{other.LastError()};
        // Only a next match whose other place is stored as empty is added. Once a real opponent
        // stands there, the main statement already returns the box, and adding it here would list
        // it twice.
        if (other.IsEmpty() || other.AsInteger(u"PlayerId"_s) != EmptyPlace)
            continue;
        TEntryListRow row;
        row.Matchnum = next;
        row.Round = RoundOfDrawMatch(next, ADrawtype);
        // The group is taken from the box where the bye was, while the box number and the round
        // are those of the next match.
        row.Group = GroupOf(byes.AsInteger(u"Matchnum"_s), ADrawtype, AGroups);
        row.Board = other.AsString(u"Board"_s);
        row.Time = other.AsString(u"BTime"_s);
        row.Marker = other.AsString(u"Marker"_s);
        row.BestOf = BestOfText(other.AsInteger(u"BestOfLegs"_s), other.AsInteger(u"BestOfSets"_s));
        // The entry goes to the left whichever place it holds in the next box; Right and Toss keep
        // their defaults.
        row.Left = SideOf(byes);
        // Rows are appended in the order of the bye boxes, behind the matches already loaded.
        ARows.push_back(row);
    }
    return {};
}

}  // namespace

Result<std::vector<TEntryListRow>> LoadEntryListRows(DbConnection& AConnection, TEntryListKind AKind,
                                                     int ATournamentId, int AMatchnum, int ADrawtype, int AGroups)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(&AConnection);
    DbParams params;
    params.bind(u"Mid"_s, ATournamentId);
    // Bound only when ListQuery is also asked for one box, so that parameters and placeholders
    // agree.
    if (AMatchnum != -1)
        params.bind(u"Box"_s, AMatchnum);
    if (!query.Open(ListQuery(AKind, AMatchnum != -1), params))
        return Failure{query.LastError()};
    std::vector<TEntryListRow> rows;
    // The best-of text of each round is that of the round's first match.
    std::map<int, QString> bestOf;
    for (query.First(); !query.Eof(); query.Next()) {
        const int box = query.AsInteger(u"Matchnum"_s);
        // A changed box number starts a new list row. Draw rows for boxes 5, 5, 6, 6 thus give two
        // list rows, the second row of each box only filling in the other side.
        if (rows.empty() || rows.back().Matchnum != box) {
            TEntryListRow row;
            row.Matchnum = box;
            row.Round = RoundOfDrawMatch(box, ADrawtype);
            // The first box seen of a round settles the text for the whole round, even where a
            // later box falls under another Tourformat row. When a single box is loaded, that box
            // is the first one.
            if (!bestOf.contains(row.Round))
                bestOf[row.Round] = BestOfText(query.AsInteger(u"BestOfLegs"_s), query.AsInteger(u"BestOfSets"_s));
            // Team matches show a fixed text; the stored format is not used for them.
            row.BestOf = AKind == TEntryListKind::Teams ? u"Best of 17 legs"_s : bestOf[row.Round];
            row.Group = GroupOf(box, ADrawtype, AGroups);
            // Board, time and marker come from the row of the box that sorts first; those of the
            // second row are not looked at.
            row.Board = query.AsString(u"Board"_s);
            row.Time = query.AsString(u"BTime"_s);
            row.Marker = query.AsString(u"Marker"_s);
            rows.push_back(row);
        }
        // Taken after the push_back above, which may move the vector's elements and would leave an
        // earlier reference dangling.
        TEntryListRow& row = rows.back();
        // The side follows from Playerpos and not from the order of the rows, so either row may
        // come first.
        const bool upper = query.AsBoolean(u"Playerpos"_s);
        (upper ? row.Left : row.Right) = SideOf(query);
        // The row with Start 1 decides the toss mark; if neither row has it, the default N stays.
        if (query.AsInteger(u"Start"_s) == 1)
            row.Toss = upper ? u"L"_s : u"R"_s;
    }
    // Byes are followed up only for the whole draw and only for singles, as their statement takes
    // names from Players.
    if (AMatchnum == -1 && AKind == TEntryListKind::Singles)
        if (const Result<void> byes = AddByeRows(AConnection, ATournamentId, ADrawtype, AGroups, rows); !byes)
            return Failure{byes.error()};
    return rows;
}

Result<void> SetDrawPaid(DbConnection& AConnection, int ATournamentId, int AEntryId, bool APaid)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    // Paid is stored as -1 and not paid as 0, the same two values that SetDrawPaidFromRegister
    // writes.
    if (!AConnection.Execute(u"UPDATE Draw SET Paid=? WHERE PlayerId=? AND TournamentId=?"_s,
                             {APaid ? -1 : 0, AEntryId, ATournamentId}))
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<void> SetDrawPaidFromRegister(DbConnection& AConnection, int ATournamentId, TEntryListKind AKind)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    const QString table = AKind == TEntryListKind::Pairs ? u"Pairs"_s : u"Players"_s;
    // The table name cannot be a bound value and is put into the text; it is one of two literals.
    // COALESCE turns a missing register row or a null mark into 0, and any nonzero mark, such as
    // 1, becomes -1.
    if (!AConnection.Execute(u"UPDATE Draw SET Paid=CASE WHEN COALESCE((SELECT Paid FROM %1 "
                             "WHERE Id=Draw.PlayerId),0)<>0 THEN -1 ELSE 0 END WHERE TournamentId=?"_s.arg(table),
                             {ATournamentId}))
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<int> EntryTeamId(DbConnection& AConnection, TEntryListKind AKind, int AEntryId)
{
    DbQuery query(&AConnection);
    if (!query.Open(KindSql(AKind).Team, {AEntryId}))
        return Failure{query.LastError()};
    return query.IsEmpty() ? 0 : query.AsInteger(0);
}

Result<THeadfoot> LoadTournamentCardTexts(DbConnection& AConnection, int ATournamentId)
{
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT Header,Footer,Msg FROM Tournament WHERE Id=?"_s, {ATournamentId}))
        return Failure{query.LastError()};
    THeadfoot texts;
    // A missing row is no failure: the texts are returned empty.
    if (!query.IsEmpty()) {
        texts.Header = query.AsString(u"Header"_s);
        texts.Footer = query.AsString(u"Footer"_s);
        texts.Msg = query.AsString(u"Msg"_s);
    }
    return texts;
}

}  // namespace qov
