/*
 * Reads a knockout match from its Draw rows and its Tourformat range into a TQovDrawData, and
 * writes legs, marker and toss straight to the rows. Load fills both sides of a given box, while
 * LoadPlayerEx looks for an entry's next box and puts what it finds into Player alone. The writers
 * are static and leave the fields of a loaded record as they were. Legs and toss differ by side
 * and go through WriteBothRows, which keeps the two updates in one transaction; SaveDrawTosses
 * wraps a whole list of tosses in an outer one.
 */
#include "storage/knockout/QovDrawData.h"

#include "domain/util/QovUtil.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"

namespace qov {

namespace {

// The format of the range that holds a box index: the first by ascending
// FormatTo that reaches it.
const QString kFormatOfBox = QStringLiteral(
    "(SELECT %1 FROM Tourformat WHERE TournamentId=D.TournamentId AND FormatTo>=D.Matchnum ORDER BY FormatTo LIMIT 1)");

// The query must stand on a row and have selected these four columns. The side itself is chosen by
// the caller, from the row's Playerpos.
void ReadSide(const DbQuery& AQuery, TDrawplayer& ASide)
{
    ASide.PlayerId = AQuery.AsInteger(QStringLiteral("PlayerId"));
    ASide.Legswon = AQuery.AsInteger(QStringLiteral("Legswon"));
    ASide.Paid = AQuery.AsBoolean(QStringLiteral("Paid"));
    ASide.Startmatch = AQuery.AsInteger(QStringLiteral("Start"));
}

// Runs the same statement twice, first with the upper side's values and then with the lower
// side's. Both lists must follow the order of the placeholders in ASql.
Result<void> WriteBothRows(DbConnection& AConnection, const QString& ASql, const DbParams& AUpper,
                           const DbParams& ALower)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // The chain stops at the first refusal, so Commit is reached only when both updates went
    // through and one side is never stored without the other.
    if (!AConnection.Execute(ASql, AUpper) || !AConnection.Execute(ASql, ALower) || !transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

}  // namespace

void TQovDrawData::Clear()
{
    Player.Clear();
    Opponent.Clear();
    // The one field that does not become empty or 0: a cleared record carries the moment of
    // clearing, so Date cannot tell whether a match was loaded.
    Date = QDateTime::currentDateTime();
    TournamentId = 0;
    MatchId = 0;
    Matchnum = 0;
    BestOfLegs = 0;
    BestOfSets = 0;
    Time.clear();
    Board.clear();
    Marker.clear();
}

void TQovDrawData::ReadBox(const DbQuery& AQuery)
{
    Date = AQuery.AsDateTime(QStringLiteral("TheDate"));
    MatchId = AQuery.AsInteger(QStringLiteral("MatchId"));
    TournamentId = AQuery.AsInteger(QStringLiteral("TournamentId"));
    Matchnum = AQuery.AsInteger(QStringLiteral("Matchnum"));
    Time = AQuery.AsString(QStringLiteral("BTime"));
    Board = AQuery.AsString(QStringLiteral("Board"));
    Marker = AQuery.AsString(QStringLiteral("Marker"));
}

Result<void> TQovDrawData::Load(DbConnection& AConnection, int ATournamentId, int AMatchnum)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbQuery query(&AConnection);
    // The order by ID decides which row counts: the box's own columns come from the first row, and
    // if a side had several rows the last one would win.
    if (!query.Open(QStringLiteral("SELECT * FROM Draw WHERE TournamentId=? AND Matchnum=? ORDER BY ID"),
                    {ATournamentId, AMatchnum}))
        return Failure{query.LastError()};
    // A box without rows is a success, not a failure, so the caller has to look at the record
    // itself to notice it.
    if (query.IsEmpty())
        return {};
    query.First();
    ReadBox(query);
    for (; !query.Eof(); query.Next())
        ReadSide(query, query.AsBoolean(QStringLiteral("Playerpos")) ? Player : Opponent);
    DbQuery format(&AConnection);
    // Takes the nearest range end at or above the box. With ranges ending at 3 and 6, box 3 gets
    // the first format and box 4 the second. When no range reaches the box, the format fields keep
    // their earlier values.
    if (!format.Open(QStringLiteral("SELECT BestOfLegs,BestOfSets FROM Tourformat WHERE TournamentId=? AND FormatTo>=?"
                                    " ORDER BY FormatTo LIMIT 1"),
                     {ATournamentId, AMatchnum}))
        return Failure{format.LastError()};
    if (!format.IsEmpty()) {
        BestOfLegs = format.AsInteger(0);
        BestOfSets = format.AsInteger(1);
    }
    return {};
}

Result<void> TQovDrawData::LoadPlayerEx(DbConnection& AConnection, int ATournamentId, int AMatchNum, int APlayerId)
{
    Clear();
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbQuery query(&AConnection);
    // The subqueries refer to the outer row through D, so opponent and format belong to the same
    // box as the entry. Both format texts go in with a single arg call, which fills %1 and %2
    // together.
    const QString sql = QStringLiteral(
                            "SELECT Board,BTime,Matchnum,TournamentId,TheDate,MatchId,Marker,Legswon,Start,"
                            "%1 AS BestOfLegs,%2 AS BestOfSets,"
                            "(SELECT PlayerId FROM Draw WHERE TournamentId=D.TournamentId AND Matchnum=D.Matchnum"
                            " AND PlayerId<>D.PlayerId) AS Opponent,"
                            "(SELECT Paid FROM Draw WHERE TournamentId=D.TournamentId AND Matchnum=D.Matchnum"
                            " AND PlayerId<>D.PlayerId) AS OpponentPaid "
                            "FROM Draw AS D WHERE TournamentId=? AND Matchnum>? AND PlayerId=? ORDER BY Matchnum")
                            .arg(kFormatOfBox.arg(QStringLiteral("BestOfLegs")),
                                 kFormatOfBox.arg(QStringLiteral("BestOfSets")));
    // The comparison is strict, so box 0 is found only with an AMatchNum below 0. Ordering by
    // Matchnum makes the first row the nearest later box, the only one read.
    if (!query.Open(sql, {ATournamentId, AMatchNum, APlayerId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return {};
    query.First();
    ReadBox(query);
    BestOfLegs = query.AsInteger(QStringLiteral("BestOfLegs"));
    BestOfSets = query.AsInteger(QStringLiteral("BestOfSets"));
    // Player mixes two sides here: id and paid mark are the opponent's, legs and start the entry's
    // own. Opponent stays cleared.
    Player.PlayerId = query.AsInteger(QStringLiteral("Opponent"));
    Player.Paid = query.AsBoolean(QStringLiteral("OpponentPaid"));
    Player.Legswon = query.AsInteger(QStringLiteral("Legswon"));
    Player.Startmatch = query.AsInteger(QStringLiteral("Start"));
    return {};
}

Result<void> TQovDrawData::SaveLegswon(DbConnection& AConnection, int ATournamentId, int AMatchNum, int ALegs1,
                                       int ALegs2)
{
    const QString sql = QStringLiteral("UPDATE Draw SET Legswon=? WHERE TournamentId=? AND Matchnum=? AND Playerpos=?");
    return WriteBothRows(AConnection, sql, {ALegs1, ATournamentId, AMatchNum, true},
                         {ALegs2, ATournamentId, AMatchNum, false});
}

Result<void> TQovDrawData::SaveMarker(DbConnection& AConnection, int ATournamentId, int AMatchnum,
                                      const QString& AMarker)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    // Without Playerpos in the condition one statement reaches both rows, so no transaction is
    // needed.
    if (!AConnection.Execute(QStringLiteral("UPDATE Draw SET Marker=? WHERE TournamentId=? AND Matchnum=?"),
                             {AMarker, ATournamentId, AMatchnum}))
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<void> TQovDrawData::SaveToss(DbConnection& AConnection, int ATournamentId, int AMatchnum,
                                    const QString& ATossvalue)
{
    const QString sql = QStringLiteral("UPDATE Draw SET Start=? WHERE TournamentId=? AND Matchnum=? AND Playerpos=?");
    const int toss = TossValFromTosschar(ATossvalue);
    // Both rows are written whatever the toss, so an earlier mark is wiped: "L" stores 1 and 0,
    // "R" 0 and 1, any other text 0 and 0.
    return WriteBothRows(AConnection, sql, {toss == 1 ? 1 : 0, ATournamentId, AMatchnum, true},
                         {toss == 2 ? 1 : 0, ATournamentId, AMatchnum, false});
}

int TQovDrawData::TossValFromTosschar(const QString& ATossval)
{
    return TQovUtil::Tossvalue(ATossval);
}

Result<void> SaveDrawTosses(DbConnection& AConnection, int ATournamentId, const std::vector<TDrawTossRow>& ARows,
                            int ARound)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    for (const TDrawTossRow& row : ARows) {
        if (!InTossRound(row, ARound))
            continue;
        // SaveToss opens a transaction of its own inside the outer one, so DbTransaction has to
        // report Active for a nested one too. A failure returns before the outer Commit.
        if (const Result<void> saved = TQovDrawData::SaveToss(AConnection, ATournamentId, row.Matchnum, row.Toss);
            !saved)
            return saved;
    }
    if (!transaction.Commit())
        return Failure{AConnection.LastError()};
    return {};
}

}  // namespace qov
