/*
 * Stores practice matches in two tables: RTBoardLog holds a row per match, RTBoardData a row per
 * visit, told apart by match, player, line, side and leg. A leg's result is the largest Points
 * among its rows, and a player's total is the sum of those results. GetNewMatchId returns the new
 * id without making it current, so the caller has to hand it to SetMatchId before AddScore, which
 * writes under FMatchId. The static functions take the match and the connection as arguments and
 * don't depend on the current match. Database errors come back inside Result.
 */
#include "storage/records/QovPracticelog.h"

#include "domain/util/QovVersion.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPlayer.h"

#include <memory>

namespace qov {

namespace {

// A practice match of two players of different player types.
constexpr int kMixedPlayertypes = 4;

// GROUP BY gives one row per leg that has visits, so a leg without any is left out and a position
// in the result isn't a leg number: visits in legs 1 and 3 give two rows.
const QString kLegResults =
    QStringLiteral("SELECT MAX(Points) FROM RTBoardData WHERE PlayerId=? AND MatchId=? GROUP BY Leg ORDER BY Leg");

// The best points of each of the player's legs, in leg order.
Result<std::vector<int>> LegResults(int APlayerId, int AMatchId, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    // Parameters are bound by position: the player comes first here, then the match.
    if (!query.Open(kLegResults, {APlayerId, AMatchId}))
        return Failure{query.LastError()};
    std::vector<int> results;
    for (query.First(); !query.Eof(); query.Next())
        results.push_back(query.AsInteger(0));
    return results;
}

}  // namespace

QString PracticetypeText(int APracticetype)
{
    return APracticetype == static_cast<int>(TPracticetype::ptRoundTheBoard) ? QStringLiteral("Round the board")
                                                                             : QString();
}

QString PracticePlayertypeText(int APlayertype)
{
    // The position is the stored number, so the order must stay: 0 is "Mens" and 3 is "Girls". The
    // 4 that GetNewMatchId stores for mixed players lies outside and reads "All".
    static const QString texts[] = {QStringLiteral("Mens"), QStringLiteral("Women"), QStringLiteral("Boys"),
                                    QStringLiteral("Girls")};
    // The stored value is only a number: anything outside the four types
    // reads "All".
    if (APlayertype < 0 || APlayertype >= int(std::size(texts)))
        return QStringLiteral("All");
    return texts[APlayertype];
}

QString TPracticeLogRow::PointsText() const
{
    // A right total of 0 is taken as a match without a second side: 120 and 0 read "120", while
    // 120 and 95 read "120-95".
    if (LegSetR < 1)
        return QString::number(LegSetL);
    return QStringLiteral("%1-%2").arg(LegSetL).arg(LegSetR);
}

// The connection is kept by reference, so it must outlive this object.
TQovPracticelog::TQovPracticelog(DbConnection& AConnection) : FConnection(AConnection) {}

Result<int> TQovPracticelog::GetNewMatchId(int APlayer1, int APlayer2, TPracticetype APracticetype)
{
    if (const Result<void> ready = CheckConnection(&FConnection); !ready)
        return Failure{ready.error()};
    QString title;
    int playertype = 0;
    if (APlayer1 > 0) {
        const Result<std::unique_ptr<TQovPlayer>> loaded = LoadPlayer(APlayer1, FConnection);
        if (!loaded)
            return Failure{loaded.error()};
        // The player is freed at the end of this block, so its name and type are taken over into
        // title and playertype.
        const std::unique_ptr<TQovPlayer>& first = loaded.value();
        title = first->PName();
        playertype = first->Playertype();
    }
    if (APlayer2 > 0) {
        const Result<std::unique_ptr<TQovPlayer>> loaded = LoadPlayer(APlayer2, FConnection);
        if (!loaded)
            return Failure{loaded.error()};
        const std::unique_ptr<TQovPlayer>& second = loaded.value();
        // The separator needs a name before it; with the second player alone the title is just his
        // name.
        if (!title.isEmpty())
            title += QStringLiteral(" vs. ");
        title += second->PName();
        // For example, a first player of type 0 and a second of type 1 give 4.
        if (second->Playertype() != playertype)
            playertype = kMixedPlayertypes;
    }
    DbQuery query(&FConnection);
    // The query is opened for the table's columns, not to read a match; the new row is appended to
    // it.
    if (!query.Open(QStringLiteral("SELECT * FROM RTBoardLog WHERE Id=0")))
        return WriteFailed(query.LastError());
    query.Append();
    query.SetValue(QStringLiteral("Title"), title);
    query.SetValue(QStringLiteral("Playertype"), playertype);
    query.SetValue(QStringLiteral("Gametype"), static_cast<int>(APracticetype));
    query.SetValue(QStringLiteral("Player1"), APlayer1);
    query.SetValue(QStringLiteral("Player2"), APlayer2);
    query.SetValue(QStringLiteral("Version"), TQovVersioninfo().Version);
    // Post gives the new row's id; an empty optional means that the insert failed.
    const std::optional<qint64> id = query.Post();
    if (!id)
        return WriteFailed(query.LastError());
    return int(*id);
}

// Entering the same line, side and leg again for a player overwrites the earlier visit instead of
// adding a second one, so a corrected visit isn't kept twice. A return before Commit leaves the
// transaction uncommitted.
Result<void> TQovPracticelog::AddScore(int AHits, int APoints, int ALeg, int ASide, int ALine, int APlayerId,
                                       int ADarts)
{
    if (const Result<void> ready = CheckConnection(&FConnection); !ready)
        return ready;
    DbConnection& connection = FConnection;
    DbTransaction transaction(connection);
    if (!transaction.Active())
        return TransactionNotBegun(connection);
    DbQuery visit(&connection);
    if (!visit.Open(QStringLiteral("SELECT * FROM RTBoardData WHERE MatchId=? AND PlayerId=? AND Line=? AND Side=? "
                                   "AND Leg=?"),
                    {FMatchId, APlayerId, ALine, ASide, ALeg}))
        return WriteFailed(visit.LastError());
    // A new row needs its key columns filled in; an existing one already has them, as the query
    // selected it by them.
    if (visit.IsEmpty()) {
        visit.Append();
        visit.SetValue(QStringLiteral("MatchId"), FMatchId);
        visit.SetValue(QStringLiteral("PlayerId"), APlayerId);
        visit.SetValue(QStringLiteral("Line"), ALine);
        visit.SetValue(QStringLiteral("Side"), ASide);
    } else {
        visit.Edit();
    }
    visit.SetValue(QStringLiteral("Darts"), ADarts);
    visit.SetValue(QStringLiteral("Hits"), AHits);
    visit.SetValue(QStringLiteral("Points"), APoints);
    visit.SetValue(QStringLiteral("Leg"), ALeg);
    if (!visit.Post())
        return WriteFailed(visit.LastError());
    // Read after Post and on the same connection, so that the total includes the visit just
    // written.
    const Result<int> total = GetSumPointsByPlayer(APlayerId, FMatchId, connection);
    if (!total)
        return WriteFailed(total.error());
    // A column name can't be bound as a parameter, so it is put into the SQL text; it is one of
    // two fixed names. Side 0 is the left one, any other value the right.
    const QString column = ASide == 0 ? QStringLiteral("LegSetL") : QStringLiteral("LegSetR");
    if (!connection.Execute(QStringLiteral("UPDATE RTBoardLog SET %1=? WHERE Id=?").arg(column),
                            {total.value(), FMatchId}))
        return WriteFailed(connection.LastError());
    if (!transaction.Commit())
        return WriteFailed(connection.LastError());
    return {};
}

// Visits with 20 and 45 points in leg 1 and 30 in leg 2 give 45 + 30 = 75. A player without visits
// in the match gets 0, not an error.
Result<int> TQovPracticelog::GetSumPointsByPlayer(int APlayerId, int AMatchId, DbConnection& AConnection)
{
    const Result<std::vector<int>> legs = LegResults(APlayerId, AMatchId, AConnection);
    if (!legs)
        return Failure{legs.error()};
    int total = 0;
    for (const int points : legs.value())
        total += points;
    return total;
}

Result<QStringList> TQovPracticelog::GetPointsByLegs(int APlayerId, int AMatchId, DbConnection& AConnection)
{
    const Result<std::vector<int>> legs = LegResults(APlayerId, AMatchId, AConnection);
    if (!legs)
        return Failure{legs.error()};
    QStringList latestFirst;
    // The legs arrive in ascending order, so prepending turns them round: 45 for leg 1 and 30 for
    // leg 2 give "30", "45".
    for (const int points : legs.value())
        latestFirst.prepend(QString::number(points));
    return latestFirst;
}

Result<int> TQovPracticelog::DeleteMatchFromLog(int AMatchId, DbConnection& AConnection)
{
    // Both deletes share one transaction, so the log row can't go while its visits stay behind.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    DbQuery query(&AConnection);
    if (!query.ExecSQL(QStringLiteral("DELETE FROM RTBoardLog WHERE Id=?"), {AMatchId}))
        return WriteFailed(query.LastError());
    // Must be read before the query runs again: after the next delete it would count visits
    // instead of log rows.
    const int deleted = query.RowsAffected();
    if (!query.ExecSQL(QStringLiteral("DELETE FROM RTBoardData WHERE MatchId=?"), {AMatchId}))
        return WriteFailed(query.LastError());
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return deleted;
}

// Works on RTBoardData alone with a single statement, so it opens no transaction; the match's
// RTBoardLog row is left as it is.
Result<int> TQovPracticelog::DeleteRTBLeg(int AMatchId, int APlayerId, int ALeg, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.ExecSQL(QStringLiteral("DELETE FROM RTBoardData WHERE MatchId=? AND PlayerId=? AND Leg=?"),
                       {AMatchId, APlayerId, ALeg}))
        return WriteFailed(query.LastError());
    return query.RowsAffected();
}

Result<std::vector<TPracticeLogRow>> TQovPracticelog::ListMatches(int AFilter, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    const bool filtered = AFilter > 0;
    // The WHERE part and the parameter list both depend on filtered, so the number of placeholders
    // matches the values bound. Id decides the order of matches with the same date.
    const QString sql = QStringLiteral("SELECT * FROM RTBoardLog%1 ORDER BY TheDate DESC, Id DESC")
                            .arg(filtered ? QStringLiteral(" WHERE Gametype=?") : QString());
    if (!query.Open(sql, filtered ? DbParams{AFilter} : DbParams{}))
        return Failure{query.LastError()};
    std::vector<TPracticeLogRow> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        TPracticeLogRow row;
        row.MatchId = query.AsInteger(QStringLiteral("Id"));
        row.Title = query.AsString(QStringLiteral("Title"));
        row.LegSetL = query.AsInteger(QStringLiteral("LegSetL"));
        row.LegSetR = query.AsInteger(QStringLiteral("LegSetR"));
        row.TheDate = query.AsDateTime(QStringLiteral("TheDate"));
        row.Gametype = query.AsInteger(QStringLiteral("Gametype"));
        row.Playertype = query.AsInteger(QStringLiteral("Playertype"));
        rows.push_back(row);
    }
    return rows;
}

Result<std::vector<TRtbHighscoreRow>> TQovPracticelog::ListRTBHighscores(DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    // Grouping by player, match and leg lets a player appear once for each leg played, not just
    // with his best. The inner join drops visits whose player isn't in Players. Date and player
    // type come from the match's log row, so Playertype is that of the match and can be 4. Equal
    // points are ordered by match, then leg.
    if (!query.Open(QStringLiteral(
            "SELECT P.Name, MAX(R.Points) AS Points, (SELECT TheDate FROM RTBoardLog WHERE Id=R.MatchId) AS TheDate, "
            "R.MatchId, R.Leg, R.PlayerId, (SELECT Playertype FROM RTBoardLog WHERE Id=R.MatchId) AS Playertype "
            "FROM RTBoardData AS R INNER JOIN Players AS P ON R.PlayerId = P.ID "
            "GROUP BY P.Name, R.Leg, R.MatchId, P.Playertype, R.PlayerId "
            "ORDER BY MAX(R.Points) DESC, R.MatchId, R.Leg")))
        return Failure{query.LastError()};
    std::vector<TRtbHighscoreRow> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        TRtbHighscoreRow row;
        row.Name = query.AsString(QStringLiteral("Name"));
        row.Points = query.AsInteger(QStringLiteral("Points"));
        row.TheDate = query.AsDateTime(QStringLiteral("TheDate"));
        row.MatchId = query.AsInteger(QStringLiteral("MatchId"));
        row.Leg = query.AsInteger(QStringLiteral("Leg"));
        row.PlayerId = query.AsInteger(QStringLiteral("PlayerId"));
        row.Playertype = query.AsInteger(QStringLiteral("Playertype"));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace qov
