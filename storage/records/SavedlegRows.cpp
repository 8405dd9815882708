/*
 * Runs the SQL on the table Savedlegs and hands its rows back as small structs. The plain reads
 * pass a statement, its values and a lambda to ReadRowsOf, or to StreamRowsOf for the statistics
 * rows; the lambda takes columns by position, so a SELECT list and the fields of its struct must
 * keep the same order. Writes go through ExecuteOrFail, or through one DbRowWriter for many rows.
 * Nothing is kept between calls and no function here starts a transaction itself, so a caller that
 * needs several statements to hold together has to see to that.
 */
#include "storage/records/SavedlegRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbRowStream.h"
#include "platform/DbRowWriter.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/RowReads.h"

#include <QStringList>

namespace qov {

namespace {

// The values :MatchId, :PlayerId and :Legnum of a player's legs up to leg
// AToLeg (every leg for 0 or less), and the condition on the leg.
struct TSavedlegsUpToLeg {
    DbParams Params;
    QString UpToLeg;
};

// Builds the condition and its values together, so that :Legnum is bound exactly when the
// statement names it. For AToLeg 5 the text is " AND FLegnum<=:Legnum" with Legnum bound to 5; for
// 0 the text stays empty. The text starts with AND, so it can only follow a WHERE that already has
// a condition.
TSavedlegsUpToLeg SavedlegsUpToLeg(int AMatchId, int APlayerId, int AToLeg)
{
    TSavedlegsUpToLeg legs;
    legs.Params.bind(QStringLiteral("MatchId"), AMatchId).bind(QStringLiteral("PlayerId"), APlayerId);
    if (AToLeg > 0) {
        legs.Params.bind(QStringLiteral("Legnum"), AToLeg);
        legs.UpToLeg = QStringLiteral(" AND FLegnum<=:Legnum");
    }
    return legs;
}

}  // namespace

// Id is the last sort key so that rows sharing a leg and a score side still come in a fixed order.
Result<std::vector<TSavedlegEnd>> ReadSavedlegEnds(DbConnection& AConnection, int AMatchId)
{
    return ReadRowsOf<TSavedlegEnd>(
        AConnection,
        QStringLiteral("SELECT Id,FLegnum,FScoreside,FPointsleft FROM Savedlegs WHERE FMatchId=? "
                       "ORDER BY FLegnum,FScoreside,Id"),
        {AMatchId}, [](const DbQuery& AQuery) {
            return TSavedlegEnd{AQuery.AsInt64(0), AQuery.AsInteger(1), AQuery.AsInteger(2), AQuery.AsInteger(3)};
        });
}

Result<void> WriteSavedlegCounters(DbConnection& AConnection, qint64 ARowId, int ALegsWon, int ASetsWon)
{
    // The values follow the question marks, not the parameters of the function: the row id comes
    // last because WHERE stands last.
    return ExecuteOrFail(AConnection, QStringLiteral("UPDATE Savedlegs SET FLegswon=?,FSetsWon=? WHERE Id=?"),
                         {ALegsWon, ASetsWon, ARowId});
}

// FIsSetActive=-1 takes the rows out of ReadPlayerLegSheets, which reads only rows with 0. The leg
// and set counters keep their old values here; WriteSavedlegCounters sets them row by row.
Result<void> SetSavedlegsSetsFormat(DbConnection& AConnection, int AMatchId, int ABestOfLegs, int ABestOfSets)
{
    return ExecuteOrFail(AConnection,
                         QStringLiteral("UPDATE Savedlegs SET FIsSetActive=-1,FBestOfLegs=?,FBestOfSets=?,"
                                        "FGameType=1 WHERE FMatchId=?"),
                         {ABestOfLegs, ABestOfSets, AMatchId});
}

// The counters are cleared together with the format, because a legs match has no sets to count:
// afterwards the set sums of ReadSavedlegSetWins and ReadPlayerSetLegs no longer change from leg
// to leg.
Result<void> SetSavedlegsLegsFormat(DbConnection& AConnection, int AMatchId, int ABestOfLegs)
{
    return ExecuteOrFail(AConnection,
                         QStringLiteral("UPDATE Savedlegs SET FIsSetActive=0,FBestOfLegs=?,FBestOfSets=0,"
                                        "FGameType=0,FSetsWon=0,FLegswon=0 WHERE FMatchId=?"),
                         {ABestOfLegs, AMatchId});
}

Result<void> SetSavedlegsBestOfLegs(DbConnection& AConnection, int AMatchId, int ABestOfLegs)
{
    return ExecuteOrFail(AConnection, QStringLiteral("UPDATE Savedlegs SET FBestOfLegs=? WHERE FMatchId=?"),
                         {ABestOfLegs, AMatchId});
}

Result<std::vector<TSavedlegSide>> ReadSavedlegSides(DbConnection& AConnection, int AMatchId, int ALegnum)
{
    // Shared by both statements below, which therefore have to select the same four columns in the
    // same order.
    const auto side = [](const DbQuery& AQuery) {
        return TSavedlegSide{AQuery.AsInteger(0), AQuery.AsInteger(1), AQuery.AsInteger(2), AQuery.AsInteger(3)};
    };
    if (ALegnum > 0)
        return ReadRowsOf<TSavedlegSide>(AConnection,
                                         QStringLiteral("SELECT FPlayerId,FTeamId,FGametype,FMatchType FROM Savedlegs "
                                                        "WHERE FMatchId=? AND FLegnum=? ORDER BY FScoreside LIMIT 2"),
                                         {AMatchId, ALegnum}, side);
    // Without a leg number the two rows with the lowest leg number are taken. This relies on the
    // first stored leg having both its rows; with a single row there, the second result would
    // belong to the next leg.
    return ReadRowsOf<TSavedlegSide>(AConnection,
                                     QStringLiteral("SELECT FPlayerId,FTeamId,FGametype,FMatchType FROM Savedlegs "
                                                    "WHERE FMatchId=? ORDER BY FLegnum,FScoreside LIMIT 2"),
                                     {AMatchId}, side);
}

Result<std::vector<TSavedlegTotals>> ReadLastLegTotals(DbConnection& AConnection, int AMatchId)
{
    // DESC applies to the leg only, the score side still ascends. After seven stored legs the
    // result is leg 7 side 0, then leg 7 side 1.
    return ReadRowsOf<TSavedlegTotals>(AConnection,
                                       QStringLiteral("SELECT FTotalPoints,FTotalDarts FROM Savedlegs WHERE FMatchId=? "
                                                      "ORDER BY FLegnum DESC,FScoreside LIMIT 2"),
                                       {AMatchId}, [](const DbQuery& AQuery) {
                                           return TSavedlegTotals{AQuery.AsInteger(0), AQuery.AsInteger(1)};
                                       });
}

// A leg counts as won by its row having no points left, not by the counter FLegswon, so the result
// does not depend on the counters being up to date. COUNT gives a row even when nothing matches,
// and the result is then 0.
Result<int> CountLegsWon(DbConnection& AConnection, int AMatchId, int AScoreside)
{
    const Result<QVariant> won =
        ReadScalar(AConnection,
                   QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FScoreside=? AND FPointsleft=0"),
                   {AMatchId, AScoreside});
    // The error is wrapped anew because a Result of QVariant is not a Result of int.
    if (!won)
        return Failure{won.error()};
    return won.value().toInt();
}

// Leg ALegnum goes too: with five legs stored, 3 deletes legs 3, 4 and 5 and keeps 1 and 2. A row
// whose leg number is NULL stays, since a comparison with NULL is not true.
Result<void> DeleteSavedlegsFrom(DbConnection& AConnection, int AMatchId, int ALegnum)
{
    return ExecuteOrFail(AConnection, QStringLiteral("DELETE FROM Savedlegs WHERE FMatchId=? AND FLegNum>=?"),
                         {AMatchId, ALegnum});
}

// Puts the statement together in steps. The values are positional, so each piece of text with a
// question mark must add its value at the same point: first the key, then the player ids.
Result<std::vector<TSavedlegGrid>> ReadWonLegGrids(DbConnection& AConnection, const TWonLegFilter& AFilter)
{
    QString sql =
        AFilter.ByMatch
            ? QStringLiteral("SELECT Gridtext,FPlayerName,FLegStartPoints,FDartsUsed FROM Savedlegs WHERE FMatchId=?")
            : QStringLiteral(
                "SELECT Gridtext,FPlayerName,FLegStartPoints,FDartsUsed FROM Savedlegs WHERE FGameFormat=?");
    DbParams params{AFilter.Key};
    // No points left is not enough: the points thrown must equal the start points as well. A leg
    // from 501 counts with a total of 501, while one ended with a smaller total is left out.
    sql += QStringLiteral(" AND FPointsleft=0 AND FTotalInLeg=FLegStartPoints");
    // An empty list means every player, so the condition is left out altogether; an IN with
    // nothing in it would match no row.
    if (!AFilter.PlayerIds.empty()) {
        QStringList marks;
        for (const int id : AFilter.PlayerIds) {
            // One mark for each id, with the id itself bound: two ids give " AND FPlayerId IN
            // (?,?)".
            marks << QStringLiteral("?");
            params.positional << id;
        }
        sql += QStringLiteral(" AND FPlayerId IN (") + marks.join(u',') + u')';
    }
    sql += QStringLiteral(" ORDER BY FLegnum,Id");
    return ReadRowsOf<TSavedlegGrid>(AConnection, sql, params, [](const DbQuery& AQuery) {
        return TSavedlegGrid{AQuery.AsString(0), AQuery.AsString(1), AQuery.AsInteger(2), AQuery.AsInteger(3)};
    });
}

// Has three outcomes: a failure when the query did not open, an empty optional for a match without
// legs, and the format otherwise. The LEFT JOIN keeps a match whose log row is missing; an inner
// join would report it as having no legs.
Result<std::optional<TSavedlegFormat>> ReadSavedlegFormat(DbConnection& AConnection, int AMatchId)
{
    DbQuery query(&AConnection);
    // The player type is not kept with the legs; the match log holds it.
    if (!query.Open(QStringLiteral("SELECT S.FGametype,S.FBestOfLegs,S.FBestOfSets,S.FMatchType,M.Playertype "
                                   "FROM Savedlegs AS S LEFT JOIN Matchlog AS M ON M.Id=S.FMatchId "
                                   "WHERE S.FMatchId=? ORDER BY S.FLegnum,S.FScoreside LIMIT 1"),
                    {AMatchId}))
        return Failure{query.LastError()};
    // Must come before the columns are read, since without a row there is nothing to read from.
    if (query.IsEmpty())
        return std::optional<TSavedlegFormat>();
    return std::optional<TSavedlegFormat>(TSavedlegFormat{query.AsInteger(0), query.AsInteger(1), query.AsInteger(2),
                                                          query.AsInteger(3), query.AsInteger(4)});
}

Result<std::vector<TSavedlegCounters>> ReadSavedlegCounters(DbConnection& AConnection, int AMatchId)
{
    return ReadRowsOf<TSavedlegCounters>(
        AConnection,
        QStringLiteral("SELECT FLegnum,FLegswon,FSetsWon FROM Savedlegs WHERE FMatchId=? "
                       "ORDER BY FLegnum,FScoreside"),
        {AMatchId}, [](const DbQuery& AQuery) {
            return TSavedlegCounters{AQuery.AsInteger(0), AQuery.AsInteger(1), AQuery.AsInteger(2)};
        });
}

Result<std::vector<TSavedlegScore>> ReadPlayerLegScores(DbConnection& AConnection, int AMatchId, int APlayerId,
                                                        int AFromLeg, int AToLeg)
{
    // BETWEEN includes both ends: 4 to 6 reads legs 4, 5 and 6. A first leg above the last one
    // gives an empty list, not an error.
    return ReadRowsOf<TSavedlegScore>(
        AConnection,
        QStringLiteral("SELECT FTotalInLeg,FDartsUsed FROM Savedlegs WHERE FMatchId=? AND FPlayerId=? "
                       "AND FLegnum BETWEEN ? AND ? ORDER BY FLegnum,FScoreside"),
        {AMatchId, APlayerId, AFromLeg, AToLeg}, [](const DbQuery& AQuery) {
            return TSavedlegScore{AQuery.AsInteger(0), AQuery.AsInteger(1)};
        });
}

// Reads the rows of both sides and lets the database judge each. For player 7, his row with 0
// points left gives Won 1 and Other 0; the row of player 9 gives Won 0 and Other 1, even when 9
// won the leg. There is no ORDER BY, so a caller has to go by Legnum and not by the place in the
// list.
Result<std::vector<TSavedlegDarts>> ReadLegDartsOfPlayer(DbConnection& AConnection, int AMatchId, int APlayerId,
                                                         int AToLeg)
{
    const TSavedlegsUpToLeg legs = SavedlegsUpToLeg(AMatchId, APlayerId, AToLeg);
    // Named values are used because :PlayerId stands in the statement more than once and is bound
    // a single time.
    return ReadRowsOf<TSavedlegDarts>(
        AConnection,
        QStringLiteral("SELECT FLegnum, FDartsUsed, FPointsleft=0 AND FPlayerId=:PlayerId AS Won, "
                       "FPlayerId<>:PlayerId AS Other FROM Savedlegs WHERE FMatchId=:MatchId "
                       "AND FLegnum IS NOT NULL")
            + legs.UpToLeg,
        legs.Params, [](const DbQuery& AQuery) {
            return TSavedlegDarts{AQuery.Value(0).toLongLong(), AQuery.Value(1).toInt(), AQuery.Value(2).toInt() == 1,
                                  AQuery.Value(3).toInt() == 1};
        });
}

Result<std::vector<TSavedlegSheet>> ReadPlayerLegSheets(DbConnection& AConnection, int AMatchId, int APlayerId,
                                                        int AToLeg)
{
    const TSavedlegsUpToLeg legs = SavedlegsUpToLeg(AMatchId, APlayerId, AToLeg);
    // The leg condition has to go in between WHERE and ORDER BY, hence the statement in three
    // pieces.
    return ReadRowsOf<TSavedlegSheet>(
        AConnection,
        QStringLiteral("SELECT Gridtext,FLegStartPoints FROM Savedlegs WHERE FMatchId=:MatchId "
                       "AND FPlayerId=:PlayerId AND FIsSetActive=0")
            + legs.UpToLeg + QStringLiteral(" ORDER BY FLegnum"),
        legs.Params, [](const DbQuery& AQuery) {
            return TSavedlegSheet{AQuery.AsString(0), AQuery.AsInteger(1)};
        });
}

// The inner SELECT adds the set counters of all rows of the same leg, so both sides of a leg carry
// the same sum. With counters of 2 and 1 after a leg, each of its rows reports 3; a sum that
// differs from the leg before shows that a set ended.
Result<std::vector<TSavedlegSetWins>> ReadSavedlegSetWins(DbConnection& AConnection, int AMatchId)
{
    return ReadRowsOf<TSavedlegSetWins>(
        AConnection,
        QStringLiteral("SELECT S.FPlayerId,S.FDartsUsed,S.FTotalInLeg,(SELECT SUM(FSetsWon) "
                       "FROM Savedlegs WHERE FMatchId=S.FMatchId AND FLegnum=S.FLegnum) AS SetWon "
                       "FROM Savedlegs AS S WHERE S.FMatchId=? ORDER BY S.FLegnum,S.FScoreside"),
        {AMatchId}, [](const DbQuery& AQuery) {
            return TSavedlegSetWins{AQuery.AsInteger(0), AQuery.AsInteger(1), AQuery.AsInteger(2), AQuery.AsInteger(3)};
        });
}

// Reaches the same sum from the player's row alone, by adding the counter of the row of the other
// player in that leg. Without such a row the inner SELECT is NULL, and so is the whole sum.
Result<std::vector<TSavedlegSetLeg>> ReadPlayerSetLegs(DbConnection& AConnection, int AMatchId, int APlayerId)
{
    return ReadRowsOf<TSavedlegSetLeg>(
        AConnection,
        QStringLiteral("SELECT S.FTotalInLeg,S.FDartsUsed,"
                       "(S.FSetsWon+(SELECT FSetsWon FROM Savedlegs WHERE FMatchId=S.FMatchId "
                       "AND FLegnum=S.FLegnum AND FPlayerId<>S.FPlayerId)) AS Sets,S.FPointsleft "
                       "FROM Savedlegs AS S WHERE S.FMatchId=? AND S.FPlayerId=? ORDER BY S.FLegnum"),
        {AMatchId, APlayerId}, [](const DbQuery& AQuery) {
            return TSavedlegSetLeg{AQuery.AsInteger(0), AQuery.AsInteger(1), AQuery.AsInteger(2), AQuery.AsInteger(3)};
        });
}

Result<std::vector<TSavedlegStatsRow>> ReadSavedlegStatsRows(DbConnection& AConnection, int AFirstMatchId,
                                                             int ALastMatchId)
{
    // The order keeps the rows of a match together and, within it, those of a leg, so a reader can
    // work through the matches one after another. Both match ids belong to the range.
    return StreamRowsOf<TSavedlegStatsRow>(
        AConnection,
        QStringLiteral("SELECT Id,FMatchId,FScoreside,FLegnum,FPlayerId,FPointsleft,FDartsUsed,"
                       "FGameFormat,FTons,FTonplus,FMaximums,Gridtext FROM Savedlegs WHERE FMatchId BETWEEN ? AND ? "
                       "ORDER BY FMatchId,FLegnum,FScoreside,Id"),
        {AFirstMatchId, ALastMatchId}, [](const DbRowStream& ARow) {
            return TSavedlegStatsRow{ARow.AsInt64(0),   ARow.AsInteger(1), ARow.AsInteger(2),  ARow.AsInteger(3),
                                     ARow.AsInteger(4), ARow.AsInteger(5), ARow.AsInteger(6),  ARow.AsInteger(7),
                                     ARow.AsInteger(8), ARow.AsInteger(9), ARow.AsInteger(10), ARow.AsUtf8(11)};
        });
}

// Stops at the first row that fails and undoes nothing: the rows before it have been run already.
// A caller that needs all or none must hold a transaction around the call.
Result<void> WriteSavedlegBands(DbConnection& AConnection, const std::vector<TSavedlegBands>& ARows)
{
    // Returns before a statement is prepared that would never run.
    if (ARows.empty())
        return {};
    DbRowWriter update(AConnection, QStringLiteral("UPDATE Savedlegs SET FTons=?,FTonplus=?,FMaximums=? WHERE Id=?"));
    for (const TSavedlegBands& row : ARows) {
        // Bind counts its places from 1, unlike the column reads above, which count from 0. The id
        // is fourth because WHERE follows the SET list.
        if (!update.Bind(1, row.Tons).Bind(2, row.Tonplus).Bind(3, row.Maximums).Bind(4, row.Id).Execute())
            return Failure{AConnection.LastError()};
    }
    return {};
}

}  // namespace qov
