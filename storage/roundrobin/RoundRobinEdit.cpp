/*
 * Turns round-robin edits into SQL, mostly on RoundRobinpoints. Both ways of saving a result take
 * one path: the row is looked up by its identifying columns, the id found (or 0) decides between
 * update and insert, and win, loss and point are worked out from the legs on the way. Moving a
 * fixture first renumbers the group, because the shifting of lines relies on a run without gaps.
 * Changes that need several statements run inside InTransaction, and errors come back as Failure
 * values. Nothing is kept in memory between calls, so the database holds all the state.
 */
#include "storage/roundrobin/RoundRobinEdit.h"

#include "domain/util/FreeRoutines.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/ColumnNames.h"
#include "storage/records/EntryRecord.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeamData.h"
#include "storage/db/RecordConnection.h"

namespace qov {

namespace {

namespace pointsCol = columns::roundrobinpoints;

// The result columns of a RoundRobinpoints row.
struct TPointsValues {
    int Won = 0;
    int Lost = 0;
    int Points = 0;
};

// Points repeats Won, so 3-1 gives 1, 0, 1 and 1-3 gives 0, 1, 0. Equal legs give three zeros; a
// draw has to be recorded by the caller in the Draws column.
TPointsValues PointsValues(int ALegfor, int ALegag)
{
    return {ALegfor > ALegag ? 1 : 0, ALegfor < ALegag ? 1 : 0, ALegfor > ALegag ? 1 : 0};
}

// The id of the first RoundRobinpoints row that meets AWhere; 0 when none.
Result<qint64> FindPointsRow(DbConnection& AConnection, const QString& AWhere, const DbParams& AParams)
{
    // AWhere becomes part of the SQL text, so it must be fixed text with a ? for each value, and
    // AParams must follow the order of those marks. Sorting by ID makes duplicates resolve to the
    // same, oldest id on each call.
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT ID FROM RoundRobinpoints WHERE ") + AWhere + QStringLiteral(" ORDER BY ID"),
                    AParams))
        return Failure{query.LastError()};
    return query.IsEmpty() ? qint64(0) : query.AsInt64(0);
}

// Writes the columns of a RoundRobinpoints row: the row AId, or a new one
// when AId is 0.
Result<void> WritePointsRow(DbConnection& AConnection, qint64 AId, const QStringList& AColumns, DbParams AValues)
{
    // The 0 that FindPointsRow returns for no match arrives here as the request to insert. Columns
    // missing from AColumns get the table's defaults on insert and keep their stored value on
    // update. AValues must stand in the same order as AColumns.
    if (AId == 0) {
        QStringList marks;
        for (qsizetype i = 0; i < AColumns.size(); ++i)
            marks << QStringLiteral("?");
        return ExecuteOrFail(AConnection,
                   QStringLiteral("INSERT INTO RoundRobinpoints (") + AColumns.join(u',') + QStringLiteral(") VALUES (")
                       + marks.join(u',') + u')',
                   AValues);
    }
    // The id goes last because its mark is the last in the statement. Joining Won and Lost gives
    // "Won=?,Lost" and the tail completes it to "Won=?,Lost=? WHERE ID=?". AValues is a copy, so
    // the caller's list does not grow.
    AValues.positional.append(AId);
    return ExecuteOrFail(AConnection,
               QStringLiteral("UPDATE RoundRobinpoints SET ") + AColumns.join(QStringLiteral("=?,"))
                   + QStringLiteral("=? WHERE ID=?"),
               AValues);
}

// A fixture is identified by round robin, group, both entries and cycle. Line is not part of that
// key, so saving with another line moves the existing row instead of adding one. Home and away
// matter: A v B and B v A are two rows.
Result<void> WriteFixture(DbConnection& AConnection, int ARRId, int AGroup, int APlayer, int AOpponent, int ALine,
                          int ALegfor, int ALegag, int ARound)
{
    const Result<qint64> row = FindPointsRow(
        AConnection, QStringLiteral("RRId=? AND Groupnum=? AND Player=? AND Opponent=? AND Round=?"),
        {ARRId, AGroup, APlayer, AOpponent, ARound});
    if (!row)
        return Failure{row.error()};
    const TPointsValues values = PointsValues(ALegfor, ALegag);
    // 0-0 is kept apart from a draw, so 2-2 stores Draws 1 while a fixture without legs stores 0.
    const int draws = ALegfor == ALegag && ALegfor > 0 ? 1 : 0;
    return WritePointsRow(AConnection, row.value(),
                          {QStringLiteral("RRId"), QStringLiteral("Groupnum"), QStringLiteral("Player"),
                           QStringLiteral("Opponent"), QStringLiteral("Line"), QStringLiteral("Matchnum"),
                           QStringLiteral("Legfor"), QStringLiteral("Legag"), QStringLiteral("Won"),
                           QStringLiteral("Lost"), QStringLiteral("Draws"), QStringLiteral("Points"),
                           QStringLiteral("Round")},
                          {ARRId, AGroup, APlayer, AOpponent, ALine, 0, ALegfor, ALegag, values.Won, values.Lost, draws,
                           values.Points, ARound});
}

}  // namespace

// Here the line and the opponent's place identify the row, so the same entry saved at another line
// gets a new row. Opponent and Round are not written, and ADraws is stored as passed, without a
// check against the legs.
Result<void> SaveRoundRobinPoints(DbConnection& AConnection, int ARRId, int APlayer, int ALine, int AGroup,
                                  int AMatchnum, int ALegfor, int ALegag, int ADraws)
{
    const Result<qint64> row =
        FindPointsRow(AConnection, QStringLiteral("RRId=? AND Groupnum=? AND Player=? AND Line=? AND Matchnum=?"),
                      {ARRId, AGroup, APlayer, ALine, AMatchnum});
    if (!row)
        return Failure{row.error()};
    const TPointsValues values = PointsValues(ALegfor, ALegag);
    return WritePointsRow(AConnection, row.value(),
                          {QStringLiteral("RRId"), QStringLiteral("Groupnum"), QStringLiteral("Player"),
                           QStringLiteral("Line"), QStringLiteral("Matchnum"), QStringLiteral("Legfor"),
                           QStringLiteral("Legag"), QStringLiteral("Won"), QStringLiteral("Lost"),
                           QStringLiteral("Draws"), QStringLiteral("Points")},
                          {ARRId, AGroup, APlayer, ALine, AMatchnum, ALegfor, ALegag, values.Won, values.Lost, ADraws,
                           values.Points});
}

// The parameters are all int and stand in another order than in WriteFixture: legs against come
// before legs for, and the opponent before the player. The compiler will not notice a swap at the
// call.
Result<void> SaveFixtureResult(DbConnection& AConnection, int ALine, int AGroup, int ARRId, int ARound, int ALegag,
                               int ALegfor, int AOpponent, int APlayer)
{
    return WriteFixture(AConnection, ARRId, AGroup, APlayer, AOpponent, ALine, ALegfor, ALegag, ARound);
}

// Rows are updated or added one by one, and nothing is deleted first: a stored fixture that is
// missing from ARows stays with its old line. Legs already stored for a listed fixture are
// overwritten by those in the row.
Result<void> SaveGroupOrderOfPlay(DbConnection& AConnection, const std::vector<TOrderRow>& ARows, int AGroup,
                                  int ARRId)
{
    if (ARows.empty())
        return {};
    return InTransaction(AConnection, [&]() -> Result<void> {
        int line = 0;
        for (const TOrderRow& row : ARows) {
            ++line;
            if (const Result<void> written =
                    WriteFixture(AConnection, ARRId, AGroup, row.Left.PlayerId, row.Right.PlayerId, line,
                                 row.Left.Results.LegsFor, row.Left.Results.Legsagainst, row.Left.Round);
                !written)
                return written;
        }
        return {};
    });
}

// Needs a group in the order-of-play layout, since the query takes each row of the group and in
// the cross table Line means the entry's place.
Result<void> RenumberOrderOfPlayLines(DbConnection& AConnection, int ARRId, int AGroup)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT ID,Line FROM RoundRobinpoints WHERE RRId=? AND Groupnum=? "
                                   "ORDER BY Line,Round,ID"),
                    {ARRId, AGroup}))
        return Failure{query.LastError()};
    std::vector<std::pair<qint64, int>> changes;
    int line = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        ++line;
        if (query.AsInteger(1) != line)
            changes.emplace_back(query.AsInt64(0), line);
    }
    if (changes.empty())
        return {};
    return InTransaction(AConnection, [&]() -> Result<void> {
        for (const auto& [id, newLine] : changes)
            if (const Result<void> done =
                    ExecuteOrFail(AConnection, QStringLiteral("UPDATE RoundRobinpoints SET Line=? WHERE ID=?"), {newLine, id});
                !done)
                return done;
        return {};
    });
}

Result<void> MoveOrderOfPlayRow(DbConnection& AConnection, int ARRId, int AGroup, int AFrom, int ATo, int APlayer,
                                int AOpponent)
{
    if (AFrom < 1 || ATo < 1)
        return {};
    return InTransaction(AConnection, [&]() -> Result<void> {
        // The shifts below add or subtract exactly 1, which keeps the order intact only when lines
        // run 1, 2, 3 without gaps or doubles. AFrom and ATo therefore count in the renumbered
        // order.
        if (const Result<void> renumbered = RenumberOrderOfPlayLines(AConnection, ARRId, AGroup); !renumbered)
            return renumbered;
        const QString group = QStringLiteral(" WHERE RRId=? AND Groupnum=? AND ");
        // Neighbours simply change places. The other row goes to AFrom first, so for a moment both
        // stand there, and the second update needs player and opponent to pick the one that moves
        // to ATo.
        if (std::abs(AFrom - ATo) == 1) {
            if (const Result<void> done =
                    ExecuteOrFail(AConnection, QStringLiteral("UPDATE RoundRobinpoints SET Line=?") + group + QStringLiteral("Line=?"),
                        {AFrom, ARRId, AGroup, ATo});
                !done)
                return done;
            return ExecuteOrFail(AConnection,
                       QStringLiteral("UPDATE RoundRobinpoints SET Line=?") + group
                           + QStringLiteral("Line=? AND Opponent=? AND Player=?"),
                       {ATo, ARRId, AGroup, AFrom, AOpponent, APlayer});
        }
        const Result<void> shifted = AFrom < ATo
            ? ExecuteOrFail(AConnection,
                  QStringLiteral("UPDATE RoundRobinpoints SET Line=Line-1") + group + QStringLiteral("Line<=? AND Line>?"),
                  {ARRId, AGroup, ATo, AFrom})
            : ExecuteOrFail(AConnection,
                  QStringLiteral("UPDATE RoundRobinpoints SET Line=Line+1") + group + QStringLiteral("Line>=? AND Line<?"),
                  {ARRId, AGroup, ATo, AFrom});
        if (!shifted)
            return shifted;
        // One shifted row now shares line AFrom with the moving fixture, so the line alone would
        // not identify it.
        return ExecuteOrFail(AConnection,
                   QStringLiteral("UPDATE RoundRobinpoints SET Line=?") + group
                       + QStringLiteral("Line=? AND Player=? AND Opponent=?"),
                   {ATo, ARRId, AGroup, AFrom, APlayer, AOpponent});
    });
}

// The lines of the remaining fixtures are not closed up here; RenumberOrderOfPlayLines does that.
// APlayer must be the home side, as the pair is not tried the other way round.
Result<void> DeleteRoundRobinPoint(DbConnection& AConnection, int ARRId, int AGroup, int ARound, int AOpponent,
                                   int APlayer)
{
    return ExecuteOrFail(AConnection,
               QStringLiteral("DELETE FROM RoundRobinpoints WHERE RRId=? AND Groupnum=? AND Player=? AND Opponent=? "
                              "AND Round=?"),
               {ARRId, AGroup, APlayer, AOpponent, ARound});
}

// The entry's seed in Seeding is not touched, and the other fixtures keep their line numbers.
Result<void> DeleteRoundRobinEntry(DbConnection& AConnection, int AEntry, int ARRId)
{
    return InTransaction(AConnection, [&]() -> Result<void> {
        if (const Result<void> points =
                ExecuteOrFail(AConnection, QStringLiteral("DELETE FROM RoundRobinpoints WHERE RRId=? AND (Player=? OR Opponent=?)"),
                    {ARRId, AEntry, AEntry});
            !points)
            return points;
        return ExecuteOrFail(AConnection, QStringLiteral("DELETE FROM RoundRobinlines WHERE RRId=? AND Player=?"),
                   {ARRId, AEntry});
    });
}

Result<void> DeleteRoundRobinData(DbConnection& AConnection, int ARRId, int AWhat)
{
    // A value from 1 to 4 selects one step, so 3 clears only RoundRobinpoints. Values outside that
    // range, such as 0 or 7, select all four.
    const auto removes = [AWhat](TRoundRobinPart APart) {
        return AWhat == APart || AWhat < rpRecord || AWhat > rpSeeds;
    };
    return InTransaction(AConnection, [&]() -> Result<void> {
        const struct {
            TRoundRobinPart Part;
            QString Sql;
            DbParams Params;
        } steps[] = {
            {rpRecord, QStringLiteral("DELETE FROM RoundRobin WHERE Id=?"), {ARRId}},
            {rpLines, QStringLiteral("DELETE FROM RoundRobinlines WHERE RRId=?"), {ARRId}},
            {rpPoints, QStringLiteral("DELETE FROM RoundRobinpoints WHERE RRId=?"), {ARRId}},
            {rpSeeds, QStringLiteral("DELETE FROM Seeding WHERE TournamentId=? AND Seedtype=?"),
             {ARRId, TRoundRobinData::RoundRobinSeeds}},
        };
        for (const auto& step : steps)
            if (removes(step.Part))
                if (const Result<void> done = ExecuteOrFail(AConnection, step.Sql, step.Params); !done)
                    return done;
        return {};
    });
}

// Counts any row of the group, played or not and in either layout; it relies on FindPointsRow
// giving 0 for no row.
Result<bool> IsGroupOrderOfPlayEmpty(DbConnection& AConnection, int ARRId, int AGroup)
{
    const Result<qint64> row = FindPointsRow(AConnection, QStringLiteral("RRId=? AND Groupnum=?"), {ARRId, AGroup});
    if (!row)
        return Failure{row.error()};
    return row.value() == 0;
}

Result<TEntryMatchKind> EntryMatchKind(DbConnection& AConnection, int AEntryType, int AEntry)
{
    switch (AEntryType) {
    case 0: {
        const Result<std::unique_ptr<TQovPlayer>> player = LoadPlayer(AEntry, AConnection);
        if (!player)
            return Failure{player.error()};
        return TEntryMatchKind{0, player.value()->Playertype()};
    }
    case 1:
    case 2: {
        const Result<std::unique_ptr<TQovPairs>> pair = LoadPair(AEntry, AConnection);
        if (!pair)
            return Failure{pair.error()};
        // Entry types and kinds are numbered differently: types 1, 2, 3 and 4 become kinds 1, 3, 4
        // and 5. Both pair types are loaded the same way, and only the kind tells them apart.
        return TEntryMatchKind{AEntryType == 1 ? 1 : 3, pair.value() ? pair.value()->PlayerType() : 0};
    }
    case 3:
    case 4: {
        const Result<std::unique_ptr<TQovTeamData>> team = LoadTeamData(
            AEntry, AEntryType == 3 ? TSaveTeamtype::stFourFiveplayers : TSaveTeamtype::stTriples, AConnection);
        if (!team)
            return Failure{team.error()};
        return TEntryMatchKind{AEntryType == 3 ? 4 : 5, team.value() ? team.value()->PlayerType() : 0};
    }
    default:
        return TEntryMatchKind{};
    }
}

// Entry type, date, draw type, header, footer, the WDF fields and the number going on to a
// knockout are not written, so changes to them in ARecord are not stored. The flags are stored as
// -1 for true and 0 for false. The values must follow the order of the column list, with Id last.
Result<void> UpdateRoundRobin(DbConnection& AConnection, const TRoundRobinData& ARecord)
{
    return ExecuteOrFail(AConnection,
               QStringLiteral("UPDATE RoundRobin SET Title=?,Groups=?,Players=?,BestOf=?,PtsWin=?,PtsDraw=?,"
                              "Pointsprleg=?,Bolegs=?,Startfrom=?,Rounds=?,Layout=?,PlayAllLegs=?,Seeds=? WHERE Id=?"),
               {ARecord.Title, ARecord.Groups, ARecord.Players, ARecord.BestOfLegs, ARecord.PointsWin,
                ARecord.PointsDraw, ARecord.Pointprleg ? -1 : 0, ARecord.Bolegs ? -1 : 0, ARecord.Startfrom,
                ARecord.Rounds, ARecord.Layout, ARecord.PlayAllLegs ? -1 : 0, ARecord.Seeds, ARecord.Id});
}

// Reads the ids first and then loads each record with a query of its own, so the order comes from
// this query alone. Id breaks ties between equal dates. One record that fails to load fails the
// whole list.
Result<std::vector<TRoundRobinData>> ListRoundRobins(DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Id FROM RoundRobin ORDER BY TheDate DESC,Id DESC")))
        return Failure{query.LastError()};
    std::vector<TRoundRobinData> list;
    for (query.First(); !query.Eof(); query.Next()) {
        Result<TRoundRobinData> record = LoadRoundRobinData(AConnection, query.AsInteger(0));
        if (!record)
            return Failure{record.error()};
        list.push_back(record.take());
    }
    return list;
}

// The result is a position in the displayed list, one above the index in AList: a match at
// AList[0] gives 1. Subtract 1 before using it on AList, and only after ruling out 0.
int FindListIndexById(const std::vector<TRoundRobinData>& AList, int AId)
{
    for (std::size_t i = 0; i < AList.size(); ++i)
        if (AList[i].Id == AId)
            return int(i) + 1;
    return 0;
}

}  // namespace qov
