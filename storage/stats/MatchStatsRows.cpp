/*
 * Reads, appends, changes and deletes the checkout, double-hit and counter rows of matches, one
 * set of free functions over a connection the caller passes in. Nothing is kept between calls
 * except what the connection itself holds, and no transaction is begun here, so a caller that
 * needs several statements to succeed or fail together has to provide one. Reads map columns to
 * fields by position and writes bind by number, so a column list and its mapping must change
 * together. Single-checkout inserts and replacements both end in InsertCheckouts, which stops at
 * the first refused row.
 */
#include "storage/stats/MatchStatsRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbRowStream.h"
#include "platform/DbRowWriter.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/RowReads.h"

namespace qov {

namespace {

// Shared by InsertCheckouts and PrepareLegEndRows, so the statement prepared early is the one run
// later. The places are bound by number in InsertCheckouts; a column added or moved here must be
// renumbered there. Comments is not in the list and is therefore never written.
const QString InsertCheckoutSql = QStringLiteral(
    "INSERT INTO DartsOut (Outshot,Darts,TheDate,PlayerId,LegFormat,PlayerType,MatchId,MatchType,LegNum) "
    "VALUES(?,?,?,?,?,?,?,?,?)");
// The order by Id makes the oldest row win when a player has several in one match, since only the
// first row is read.
const QString SelectBestShotSql =
    QStringLiteral("SELECT BestShot FROM SingleStats WHERE MatchId=? AND PlayerId=? ORDER BY Id");

}  // namespace

Result<std::vector<TCheckoutRow>> ReadMatchCheckouts(DbConnection& AConnection, int AMatchId, int APlayerId,
                                                     TCheckoutOrder AOrder)
{
    // The values must stand in the order of the question marks, so the match comes first and the
    // optional player is appended together with its condition.
    DbParams params{AMatchId};
    QString sql = QStringLiteral("SELECT PlayerId,Darts,Outshot,LegFormat,MatchType,Playertype,Legnum,TheDate,"
                                 "Comments IS NOT NULL FROM DartsOut WHERE MatchId=?");
    if (APlayerId > 0) {
        sql += QStringLiteral(" AND PlayerId=?");
        params.positional << APlayerId;
    }
    // Id breaks ties within a leg, which keeps the order of rows sharing a Legnum stable.
    sql += AOrder == TCheckoutOrder::ById ? QStringLiteral(" ORDER BY Id") : QStringLiteral(" ORDER BY Legnum,Id");
    // Fields are filled by position in the order TCheckoutRow declares them. Column 8 is the IS
    // NOT NULL test, so an empty but non-null comment still counts as one.
    return ReadRowsOf<TCheckoutRow>(AConnection, sql, params, [](const DbQuery& AQuery) {
        return TCheckoutRow{AQuery.AsInteger(0), AQuery.AsInteger(1), AQuery.AsInteger(2),
                            AQuery.AsInteger(3), AQuery.AsInteger(4), AQuery.AsInteger(5),
                            AQuery.AsInteger(6), AQuery.AsString(7),  AQuery.AsInteger(8) != 0};
    });
}

// Works on a copy of the row whose TheDate is overwritten with ADate's database text, then hands
// it over as a span of one element.
Result<void> InsertCheckout(DbConnection& AConnection, int AMatchId, const TCheckoutRow& ARow, const QDateTime& ADate)
{
    TMatchCheckout checkout{AMatchId, ARow};
    checkout.Row.TheDate = DbDateTimeText(ADate);
    return InsertCheckouts(AConnection, std::span(&checkout, 1));
}

Result<std::vector<TMatchCheckout>> ReadCheckoutsOfMatches(DbConnection& AConnection, int AFirstMatchId,
                                                           int ALastMatchId)
{
    // MatchId takes column 0 here, so each checkout field sits one column further than in
    // ReadMatchCheckouts. BETWEEN includes both end matches and finds nothing when the first id is
    // above the last.
    return StreamRowsOf<TMatchCheckout>(
        AConnection,
        QStringLiteral("SELECT MatchId,PlayerId,Darts,Outshot,LegFormat,MatchType,Playertype,Legnum,TheDate,"
                       "Comments IS NOT NULL FROM DartsOut WHERE MatchId BETWEEN ? AND ? ORDER BY MatchId,Id"),
        {AFirstMatchId, ALastMatchId}, [](const DbRowStream& ARow) {
            return TMatchCheckout{ARow.AsInteger(0),
                                  {ARow.AsInteger(1), ARow.AsInteger(2), ARow.AsInteger(3), ARow.AsInteger(4),
                                   ARow.AsInteger(5), ARow.AsInteger(6), ARow.AsInteger(7), ARow.AsString(8),
                                   ARow.AsInteger(9) != 0}};
        });
}

Result<void> ReplaceCheckoutsOfMatches(DbConnection& AConnection, const std::vector<int>& AMatchIds,
                                       const std::vector<TMatchCheckout>& ARows)
{
    // Without match ids nothing is inserted either, even if ARows holds rows.
    if (AMatchIds.empty())
        return {};
    {
        // The inner block ends the delete writer's life before the insert is prepared. All deletes
        // run before the first insert, otherwise a later delete could remove rows just appended.
        // Rows in ARows for a match outside AMatchIds are added beside that match's existing ones.
        DbRowWriter remove(AConnection, QStringLiteral("DELETE FROM DartsOut WHERE MatchId=?"));
        for (const int match : AMatchIds) {
            if (!remove.Bind(1, match).Execute())
                return Failure{AConnection.LastError()};
        }
    }
    return InsertCheckouts(AConnection, ARows);
}

Result<void> InsertCheckouts(DbConnection& AConnection, std::span<const TMatchCheckout> ARows)
{
    if (ARows.empty())
        return {};
    DbRowWriter insert(AConnection, InsertCheckoutSql);
    for (const TMatchCheckout& checkout : ARows) {
        // The numbers follow the column list of InsertCheckoutSql, not the field order of
        // TCheckoutRow: Outshot goes before Darts, and Playertype is 6 while MatchType is 8.
        const TCheckoutRow& row = checkout.Row;
        // A null date (a match without one) is written as no date.
        if (!insert.Bind(1, row.Outshot)
                 .Bind(2, row.Darts)
                 .Bind(3, row.TheDate)
                 .Bind(4, row.PlayerId)
                 .Bind(5, row.LegFormat)
                 .Bind(6, row.Playertype)
                 .Bind(7, checkout.MatchId)
                 .Bind(8, row.MatchType)
                 .Bind(9, row.Legnum)
                 .Execute())
            return Failure{AConnection.LastError()};
    }
    return {};
}

Result<void> DeleteCheckoutsOfUnloggedMatches(DbConnection& AConnection)
{
    // Rows with another match type, or with none, stay even when their match is not logged,
    // because IN is not true for NULL.
    return ExecuteOrFail(AConnection, QStringLiteral("DELETE FROM DartsOut WHERE MatchType IN (0,1,2) AND NOT EXISTS "
                                                     "(SELECT 1 FROM Matchlog WHERE Matchlog.Id=DartsOut.MatchId)"));
}

Result<void> DeleteMatchCheckouts(DbConnection& AConnection, int AMatchId)
{
    return ExecuteOrFail(AConnection, QStringLiteral("DELETE FROM DartsOut WHERE MatchId=?"), {AMatchId});
}

Result<void> DeleteCheckoutsFrom(DbConnection& AConnection, int AMatchId, int ALegnum)
{
    // The given leg is included: with legs 1 to 5 stored and ALegnum 3, legs 3, 4 and 5 go.
    return ExecuteOrFail(AConnection, QStringLiteral("DELETE FROM DartsOut WHERE MatchId=? AND LegNum>=?"),
                         {AMatchId, ALegnum});
}

Result<std::vector<int>> ReadLastCheckoutDarts(DbConnection& AConnection, int AMatchId, int ACount)
{
    // Last means highest Id, not highest leg. Checkouts written with 15, 18 and 12 darts give 12,
    // 18 for an ACount of 2; fewer stored rows give a shorter list.
    return ReadRowsOf<int>(AConnection,
                           QStringLiteral("SELECT Darts FROM DartsOut WHERE MatchId=? ORDER BY Id DESC LIMIT ?"),
                           {AMatchId, ACount}, [](const DbQuery& AQuery) { return int(AQuery.AsInteger(0)); });
}

Result<TDoubleHits> ReadDoubleHits(DbConnection& AConnection, int AMatchId, int APlayerId)
{
    DbQuery query(&AConnection);
    // Sums over all legs' rows of the player, so rows besides the Legnum 1 row that AddDoubleHits
    // keeps are counted too.
    if (!query.Open(QStringLiteral("SELECT SUM(ThrowsOnDouble),SUM(Hits) FROM Hits WHERE MatchId=? AND PlayerId=?"),
                    {AMatchId, APlayerId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return TDoubleHits{};
    return TDoubleHits{query.AsInt64(0), query.AsInt64(1)};
}

Result<void> AddDoubleHits(DbConnection& AConnection, int AMatchId, int APlayerId, int AThrows, int AHits)
{
    // One parameter list serves both statements, which is why the insert names its columns in the
    // order throws, hits, match, player.
    const DbParams params{AThrows, AHits, AMatchId, APlayerId};
    // IFNULL is needed because NULL plus a number stays NULL. A row with NULL throws and 2 hits,
    // given 3 and 1, ends with 3 and 3.
    if (!AConnection.Execute(QStringLiteral("UPDATE Hits SET ThrowsOnDouble=IFNULL(ThrowsOnDouble,0)+?,"
                                            "Hits=IFNULL(Hits,0)+? WHERE MatchId=? AND PlayerId=? AND Legnum=1"),
                             params))
        return Failure{AConnection.LastError()};
    // The count belongs to the update just run, so no other statement may come between. Zero means
    // there was no row to add to, and the insert below starts one with these figures.
    if (AConnection.RowsAffected() > 0)
        return {};
    return ExecuteOrFail(
        AConnection, QStringLiteral("INSERT INTO Hits (ThrowsOnDouble,Hits,MatchId,PlayerId,Legnum) VALUES(?,?,?,?,1)"),
        params);
}

Result<TSingleStatsCounters> ReadSingleStatsTotals(DbConnection& AConnection, int AMatchId, int APlayerId)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Points,Darts,Legswon FROM SingleStats WHERE MatchId=? AND PlayerId=?"),
                    {AMatchId, APlayerId}))
        return Failure{query.LastError()};
    TSingleStatsCounters row;
    // Set from the argument, so the result names the player even when no row is found and the
    // counters stay 0.
    row.PlayerId = APlayerId;
    if (!query.Eof()) {
        row.Points = query.AsInteger(0);
        row.Darts = query.AsInteger(1);
        row.Legswon = query.AsInteger(2);
    }
    return row;
}

Result<int> ReadStoredBestShot(DbConnection& AConnection, int AMatchId, int APlayerId)
{
    DbQuery query(&AConnection);
    if (!query.Open(SelectBestShotSql, {AMatchId, APlayerId}))
        return Failure{query.LastError()};
    return query.IsEmpty() ? 0 : query.AsInteger(0);
}

void PrepareLegEndRows(DbConnection& AConnection)
{
    // The results are not checked, as this only prepares ahead; the functions that run these
    // statements report their own failures.
    AConnection.Prepare(InsertCheckoutSql);
    AConnection.Prepare(SelectBestShotSql);
}

Result<std::vector<TStoredSingleStats>> ReadSingleStatsOfMatches(DbConnection& AConnection, int AFirstMatchId,
                                                                 int ALastMatchId)
{
    // Columns 2 to 10 fill the counters in their declared order. The last column is 1 only if all
    // eight counters hold a value, which lets a caller tell a stored 0 from a missing figure.
    return StreamRowsOf<TStoredSingleStats>(
        AConnection,
        QStringLiteral("SELECT Id,MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,Maxs,BestShot,"
                       "Darts IS NOT NULL AND Points IS NOT NULL AND LegsPlayed IS NOT NULL AND Legswon IS NOT NULL "
                       "AND Tons IS NOT NULL AND Tonplus IS NOT NULL AND Maxs IS NOT NULL AND BestShot IS NOT NULL "
                       "FROM SingleStats WHERE MatchId BETWEEN ? AND ? ORDER BY MatchId,Id"),
        {AFirstMatchId, ALastMatchId}, [](const DbRowStream& ARow) {
            return TStoredSingleStats{ARow.AsInt64(0),
                                      ARow.AsInteger(1),
                                      {ARow.AsInteger(2), ARow.AsInteger(3), ARow.AsInteger(4), ARow.AsInteger(5),
                                       ARow.AsInteger(6), ARow.AsInteger(7), ARow.AsInteger(8), ARow.AsInteger(9),
                                       ARow.AsInteger(10)},
                                      ARow.AsInteger(11) != 0};
        });
}

Result<void> DeleteBrokenSingleStats(DbConnection& AConnection)
{
    // A missing value alone does not condemn a row: NULL darts with 40 points stays, NULL darts
    // with -5 points goes.
    return ExecuteOrFail(AConnection, QStringLiteral("DELETE FROM SingleStats WHERE Darts<0 OR Points<0"));
}

Result<void> WriteSingleStatsRows(DbConnection& AConnection, const std::vector<TStoredSingleStats>& ARows)
{
    if (ARows.empty())
        return {};
    // Both statements take the counters at the same places, the row's id or
    // match and player after them.
    const auto bindCounters = [](DbRowWriter& AWriter, const TSingleStatsCounters& ARow) -> DbRowWriter& {
        return AWriter.Bind(1, ARow.Darts)
            .Bind(2, ARow.Points)
            .Bind(3, ARow.LegsPlayed)
            .Bind(4, ARow.Legswon)
            .Bind(5, ARow.Tons)
            .Bind(6, ARow.Tonplus)
            .Bind(7, ARow.Maxs)
            .Bind(8, ARow.BestShot);
    };
    // Each writer is made at the first row that needs it and reused afterwards, so a list of
    // updates alone never prepares the insert.
    std::optional<DbRowWriter> update;
    std::optional<DbRowWriter> insert;
    for (const TStoredSingleStats& row : ARows) {
        if (row.Id > 0 && !update)
            update.emplace(AConnection, QStringLiteral("UPDATE SingleStats SET Darts=?,Points=?,LegsPlayed=?,"
                                                       "Legswon=?,Tons=?,Tonplus=?,Maxs=?,BestShot=? WHERE Id=?"));
        else if (row.Id <= 0 && !insert)
            insert.emplace(AConnection,
                           QStringLiteral("INSERT INTO SingleStats (Darts,Points,LegsPlayed,Legswon,Tons,Tonplus,Maxs,"
                                          "BestShot,MatchId,PlayerId) VALUES(?,?,?,?,?,?,?,?,?,?)"));
        // An update finds its row by Id alone and leaves the stored match and player untouched;
        // only an insert writes them.
        const bool written =
            row.Id > 0
                ? bindCounters(*update, row.Counters).Bind(9, row.Id).Execute()
                : bindCounters(*insert, row.Counters).Bind(9, row.MatchId).Bind(10, row.Counters.PlayerId).Execute();
        if (!written)
            return Failure{AConnection.LastError()};
    }
    return {};
}

Result<std::optional<TSingleStatsWithBestLeg>> ReadSingleStatsWithBestLeg(DbConnection& AConnection, int AMatchId,
                                                                          int APlayerId)
{
    DbQuery query(&AConnection);
    // The subquery fetches the fewest checkout darts in the same row, and gives NULL rather than
    // dropping the row when the player has no checkout.
    if (!query.Open(QStringLiteral("SELECT S.PlayerId,S.Points,S.Darts,S.LegsPlayed,S.Legswon,S.Tons,S.Tonplus,S.Maxs,"
                                   "S.BestShot,(SELECT MIN(D.Darts) FROM DartsOut AS D WHERE D.PlayerId=S.PlayerId "
                                   "AND D.MatchId=S.MatchId) FROM SingleStats AS S WHERE S.PlayerId=? AND S.MatchId=?"),
                    {APlayerId, AMatchId}))
        return Failure{query.LastError()};
    // An empty optional is a success without a row, distinct from the Failure above.
    if (query.IsEmpty())
        return std::optional<TSingleStatsWithBestLeg>();
    TSingleStatsWithBestLeg row;
    row.Counters = {query.AsInteger(0), query.AsInteger(1), query.AsInteger(2), query.AsInteger(3), query.AsInteger(4),
                    query.AsInteger(5), query.AsInteger(6), query.AsInteger(7), query.AsInteger(8)};
    row.BestLeg = query.AsInteger(9);
    return std::optional<TSingleStatsWithBestLeg>(row);
}

}  // namespace qov
