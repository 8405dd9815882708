/*
 * Writes and reads the rows of table Draw, in which a place is a tournament, a match number and a
 * side (Playerpos, true for the upper one). A single place is written with an update and, when
 * that touches no row, an insert. While a draw is being filled, TDrawFillRows keeps the occupied
 * places and the seeds in memory, so that StoreDroppedEntry can append to an empty place with one
 * kept statement and needs the update only for occupied ones. No function here begins a
 * transaction, so a caller whose writes belong together has to hold one around them.
 */
#include "storage/knockout/DrawRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbRowWriter.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/QovDraw.h"

#include <QStringList>

namespace qov {

namespace {

// One statement on the Draw rows; the engine's text when it was refused.
Result<void> WriteDrawRows(DbConnection& AConnection, const QString& ASql, const DbParams& AParams)
{
    if (!AConnection.Execute(ASql, AParams))
        return Failure{AConnection.LastError()};
    // A statement that matched no row also ends here, so success does not tell that something was
    // changed or deleted.
    return {};
}

// The two statements that write a place's row, each column given its SQL
// expression: the first writes over the place's first row (for
// TPlaceRow::OnlyOne only when it is the place's one row), the second
// appends the place's row.
struct TPlaceStatements {
    QString Edit;
    QString Append;
};

// Both lists run in parallel: AExpressions[i] is the value of AColumns[i], and neither may be
// empty, or the SQL would have no assignment. For PlayerId and Seed with "?" each, the edit begins
// "UPDATE Draw SET PlayerId=?,Seed=? WHERE ID=(" and the append ends "VALUES (?,?,?,?,?)". The
// texts go into the SQL as they are, so values belong in the parameters.
TPlaceStatements PlaceStatements(const QStringList& AColumns, const QStringList& AExpressions, TPlaceRow AWhich)
{
    const QString place = QStringLiteral("SELECT %1 FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=?");
    QStringList assignments;
    for (qsizetype i = 0; i < AColumns.size(); ++i)
        assignments << AColumns[i] + u'=' + AExpressions[i];
    TPlaceStatements statements;
    // The lowest ID wins when a place has several rows; the others stay untouched. Without a row
    // the inner select gives NULL, which equals no ID, so the edit changes nothing and the append
    // takes over.
    statements.Edit = QStringLiteral("UPDATE Draw SET ") + assignments.join(u',') + QStringLiteral(" WHERE ID=(")
        + place.arg(QStringLiteral("ID")) + QStringLiteral(" ORDER BY ID LIMIT 1)");
    // With two rows at the place the count is 2, so the edit touches neither of them and the
    // append adds a row of its own.
    if (AWhich == TPlaceRow::OnlyOne)
        statements.Edit += QStringLiteral(" AND (") + place.arg(QStringLiteral("COUNT(*)")) + QStringLiteral(")=1");
    statements.Append = QStringLiteral("INSERT INTO Draw (TournamentId,Matchnum,Playerpos,") + AColumns.join(u',')
        + QStringLiteral(") VALUES (?,?,?,") + AExpressions.join(u',') + u')';
    return statements;
}

// Writes the place's row with the statements, AValues bound to the
// columns' expressions: the edit, and the append when the edit wrote no row.
Result<void> WritePlace(DbConnection& AConnection, int ATournamentId, int AMatchnum, bool AUpper,
                        const TPlaceStatements& AStatements, TPlaceRow AWhich, const QVector<QVariant>& AValues)
{
    // Parameters are bound in the order of the question marks: first those of the SET expressions,
    // then the place of the ID select, and for OnlyOne the same place again for the COUNT select.
    DbParams edit;
    edit.positional = AValues;
    edit.positional << ATournamentId << AMatchnum << AUpper;
    if (AWhich == TPlaceRow::OnlyOne)
        edit.positional << ATournamentId << AMatchnum << AUpper;
    if (!AConnection.Execute(AStatements.Edit, edit))
        return Failure{AConnection.LastError()};
    // The count belongs to the last statement executed on the connection, so no other statement
    // may run between the edit and this test.
    if (AConnection.RowsAffected() > 0)
        return {};
    // The insert names the place's columns first, so here the place comes before the values, the
    // reverse of the edit.
    DbParams append{ATournamentId, AMatchnum, AUpper};
    append.positional << AValues;
    return WriteDrawRows(AConnection, AStatements.Append, append);
}

}  // namespace

// Column names and values are collected in one pass, so that the nth question mark gets the nth
// value.
Result<void> WritePlaceRow(DbConnection& AConnection, int ATournamentId, int AMatchnum, bool AUpper,
                           TColumnValues AValues, TPlaceRow AWhich)
{
    QStringList columns;
    QVector<QVariant> values;
    for (const auto& [column, value] : AValues) {
        columns << QString::fromLatin1(column);
        values << value;
    }
    return WritePlace(AConnection, ATournamentId, AMatchnum, AUpper,
                      PlaceStatements(columns, QStringList(columns.size(), QStringLiteral("?")), AWhich), AWhich,
                      values);
}

// The CASE gives APlayer1's row ALegs1 and the remaining row ALegs2, in one statement. The IN list
// is what keeps other entries of the same Matchnum from falling into the ELSE branch and getting
// ALegs2 as well.
Result<void> UpdateBoxLegs(DbConnection& AConnection, int ATournamentId, int AMatchnum, int APlayer1, int ALegs1,
                           int APlayer2, int ALegs2)
{
    return WriteDrawRows(AConnection,
                         QStringLiteral("UPDATE Draw SET Legswon=CASE WHEN PlayerId=? THEN ? ELSE ? END"
                                        " WHERE TournamentId=? AND Matchnum=? AND PlayerId IN (?,?)"),
                         {APlayer1, ALegs1, ALegs2, ATournamentId, AMatchnum, APlayer1, APlayer2});
}

// Sets the id on the rows of both sides, as the condition leaves out Playerpos.
Result<void> UpdateBoxMatchId(DbConnection& AConnection, int ATournamentId, int AMatchnum, int AMatchId)
{
    return WriteDrawRows(AConnection, QStringLiteral("UPDATE Draw SET MatchId=? WHERE TournamentId=? AND Matchnum=?"),
                         {AMatchId, ATournamentId, AMatchnum});
}

// AFromMatchnum itself is included: with 9, the entry's rows in matches 9 and up go, while its row
// in match 8 stays.
Result<void> DeleteEntryRows(DbConnection& AConnection, int ATournamentId, int APlayerId, int AFromMatchnum)
{
    return WriteDrawRows(AConnection,
                         QStringLiteral("DELETE FROM Draw WHERE TournamentId=? AND PlayerId=? AND Matchnum>=?"),
                         {ATournamentId, APlayerId, AFromMatchnum});
}

// The test on ByeId keeps the row when the place holds a real entry.
Result<void> DeleteByeRow(DbConnection& AConnection, int ATournamentId, int AMatchnum, bool AUpper)
{
    return WriteDrawRows(
        AConnection, QStringLiteral("DELETE FROM Draw WHERE TournamentId=? AND PlayerId=? AND Matchnum=? AND Playerpos=?"),
        {ATournamentId, ByeId, AMatchnum, AUpper});
}

Result<void> DeleteTournamentDraw(DbConnection& AConnection, int ATournamentId)
{
    return WriteDrawRows(AConnection, QStringLiteral("DELETE FROM Draw WHERE TournamentId=?"), {ATournamentId});
}

// A tournament id of 0 or less writes nothing and still counts as success. ASecondSide is the
// opposite of the upper flag, hence the negation.
Result<void> SaveDrawRow(DbConnection& AConnection, int ATournamentId, int APlayerId, int AMatchnum, int ASeed,
                         bool ASecondSide)
{
    if (ATournamentId <= 0)
        return {};
    return WritePlaceRow(AConnection, ATournamentId, AMatchnum, !ASecondSide,
                         {{"PlayerId", APlayerId}, {"Seed", ASeed}});
}

// These are defined here because a unique_ptr such as FAppend can destroy its DbRowWriter only
// where that type is complete.
TDrawFillRows::TDrawFillRows() = default;
TDrawFillRows::TDrawFillRows(TDrawFillRows&&) noexcept = default;
TDrawFillRows& TDrawFillRows::operator=(TDrawFillRows&&) noexcept = default;
TDrawFillRows::~TDrawFillRows() = default;

// Takes a snapshot: rows or seeds changed later by other means are not seen, so each place written
// during the fill has to be reported with Add.
Result<TDrawFillRows> TDrawFillRows::Read(DbConnection& AConnection, int ATournamentId)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT DISTINCT Matchnum,Playerpos FROM Draw WHERE TournamentId=?"),
                    {ATournamentId}))
        return Failure{query.LastError()};
    TDrawFillRows rows;
    rows.FTournamentId = ATournamentId;
    for (query.First(); !query.Eof(); query.Next())
        rows.Add(query.AsInteger(0), query.AsBoolean(1));
    if (!query.Open(QStringLiteral("SELECT PlayerId,Seed FROM Seeding WHERE TournamentId=? AND Seedtype=0 ORDER BY ID"),
                    {ATournamentId}))
        return Failure{query.LastError()};
    // emplace keeps the first value of a key, so with two seeds for one player the one with the
    // lower ID counts.
    for (query.First(); !query.Eof(); query.Next())
        rows.FSeeds.emplace(query.AsInteger(0), query.AsInteger(1));
    return rows;
}

int TDrawFillRows::Seed(int APlayerId) const
{
    const auto found = FSeeds.find(APlayerId);
    return found == FSeeds.end() ? 0 : found->second;
}

// Inserts without looking for an existing row, so the caller must have made sure with Has that the
// place is empty.
Result<void> TDrawFillRows::AppendRow(DbConnection& AConnection, int AMatchnum, bool AUpper, int APlayerId)
{
    // The insert is kept from call to call and made anew only for another connection. Resetting
    // first lets the old writer go before the new one is made.
    if (!FAppend || FAppendConnection != &AConnection) {
        FAppend.reset();
        FAppend = std::make_unique<DbRowWriter>(
            AConnection,
            QStringLiteral("INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Seed) VALUES (?,?,?,?,?)"));
        FAppendConnection = &AConnection;
    }
    FAppend->Bind(1, FTournamentId).Bind(2, AMatchnum).BindFlag(3, AUpper).Bind(4, APlayerId);
    FAppend->Bind(5, APlayerId == ByeId ? 0 : Seed(APlayerId));
    if (!FAppend->Execute())
        return Failure{AConnection.LastError()};
    // Noted only after the insert succeeded; a second entry dropped on this place then goes
    // through the edit and does not add another row.
    Add(AMatchnum, AUpper);
    return {};
}

// Position 0 is the upper side, every other value the lower one. AFillRows may be null and is used
// only when it was read for the same tournament.
Result<void> StoreDroppedEntry(DbConnection& AConnection, int ATournamentId, int AMatchnum, int APosition,
                               int APlayerId, TDrawFillRows* AFillRows)
{
    if (ATournamentId <= 0)
        return {};
    const bool upper = APosition == 0;
    if (AFillRows && AFillRows->TournamentId() == ATournamentId && !AFillRows->Has(AMatchnum, upper))
        return AFillRows->AppendRow(AConnection, AMatchnum, upper, APlayerId);
    const QStringList columns{QStringLiteral("PlayerId"), QStringLiteral("Seed")};
    // A bye is never seeded; an entry's knockout seed (Seedtype 0) in the
    // tournament is read by the write itself.
    static const TPlaceStatements bye =
        PlaceStatements(columns, {QStringLiteral("?"), QStringLiteral("0")}, TPlaceRow::First);
    static const TPlaceStatements entry = PlaceStatements(
        columns,
        {QStringLiteral("?"),
         QStringLiteral("IFNULL((SELECT Seed FROM Seeding WHERE TournamentId=? AND PlayerId=? AND Seedtype=0 LIMIT 1),0)")},
        TPlaceRow::First);
    // The values follow the question marks of the expressions: one for a bye, three for an entry.
    // Entry 12 in tournament 5 binds 12, 5, 12, that is its PlayerId and then the two keys of the
    // seed lookup.
    const Result<void> written =
        APlayerId == ByeId
            ? WritePlace(AConnection, ATournamentId, AMatchnum, upper, bye, TPlaceRow::First, {APlayerId})
            : WritePlace(AConnection, ATournamentId, AMatchnum, upper, entry, TPlaceRow::First,
                         {APlayerId, ATournamentId, APlayerId});
    // Edited or appended, the place now has a row, and a later AppendRow must not add a second
    // one.
    if (written && AFillRows && AFillRows->TournamentId() == ATournamentId)
        AFillRows->Add(AMatchnum, upper);
    return written;
}

namespace {

// ReadDrawRows reads by position: these are columns 0 to 7 and the singles' columns follow as 8 to
// 16, so a change of order or number here has to be made there too.
const QString kRowColumns = QStringLiteral("D.Matchnum,D.Playerpos,D.PlayerId,D.Legswon,D.MatchId,D.Seed,D.Board,D.BTime");

// The player's name parts, his team's names and his first statistics row of
// the row's match.
const QString kSinglesColumns = QStringLiteral(
    ",P.Firstname,P.Lastname,P.Suf,P.Entry,P.Playertype,"
    "(SELECT Name FROM Teams WHERE Id=P.Team) AS Team,(SELECT ShortName FROM Teams WHERE Id=P.Team) AS ShortName,"
    "(SELECT Points FROM SingleStats WHERE PlayerId=D.PlayerId AND MatchId=D.MatchId AND D.MatchId<>0"
    " ORDER BY Id LIMIT 1) AS Points,"
    "(SELECT Darts FROM SingleStats WHERE PlayerId=D.PlayerId AND MatchId=D.MatchId AND D.MatchId<>0"
    " ORDER BY Id LIMIT 1) AS Darts");

}  // namespace

// The outer join keeps rows whose PlayerId has no player, such as byes. Several rows of one place
// come in ID order, so the first is the one that an edit would write over.
Result<std::vector<TDrawRow>> ReadDrawRows(DbConnection& AConnection, int ATournamentId, int AFromMatchnum,
                                           TDrawRowNames ANames)
{
    const bool singles = ANames == TDrawRowNames::Singles;
    DbQuery query(&AConnection);
    const QString sql = QStringLiteral("SELECT ") + kRowColumns + (singles ? kSinglesColumns : QString())
        + QStringLiteral(" FROM Draw AS D")
        + (singles ? QStringLiteral(" LEFT OUTER JOIN Players AS P ON D.PlayerId=P.ID") : QString())
        + QStringLiteral(" WHERE D.TournamentId=? AND D.Matchnum>=? ORDER BY D.Matchnum,D.Playerpos,D.ID");
    if (!query.Open(sql, {ATournamentId, AFromMatchnum}))
        return Failure{query.LastError()};
    std::vector<TDrawRow> rows;
    rows.reserve(static_cast<std::size_t>(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next()) {
        TDrawRow& row = rows.emplace_back();
        row.Matchnum = query.AsInteger(0);
        row.Upper = query.AsBoolean(1);
        row.PlayerId = query.AsInteger(2);
        row.Legswon = query.AsInteger(3);
        row.MatchId = query.AsInteger(4);
        row.Seed = query.AsInteger(5);
        row.Board = query.AsString(6);
        row.BTime = query.AsString(7);
        // Without the singles' columns the select ends at column 7, and the name and statistics
        // fields keep their defaults.
        if (!singles)
            continue;
        row.Firstname = query.AsString(8);
        row.Lastname = query.AsString(9);
        row.Suf = query.AsString(10);
        row.Entry = query.AsInteger(11);
        row.Playertype = query.AsInteger(12);
        row.Team = query.AsString(13);
        row.ShortName = query.AsString(14);
        row.Points = query.AsInteger(15);
        row.Darts = query.AsInteger(16);
    }
    return rows;
}

// An entry that has advanced has a row in each match it reached; DISTINCT counts it once.
Result<int> CountTournamentPlayers(DbConnection& AConnection, int ATournamentId)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT PlayerId FROM Draw WHERE PlayerId<>?"
                                   " AND TournamentId=?)"),
                    {ByeId, ATournamentId}))
        return Failure{query.LastError()};
    return query.AsInteger(0);
}

// The descending leg number brings the last leg first, whose rows carry the final standing, and
// FScoreside puts its two sides in order. This relies on that leg having a row for each side.
// Sides without a row keep their defaults.
Result<TStoredMatchSides> ReadStoredMatchSides(DbConnection& AConnection, int AMatchId)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT FPlayerId,FMatchtype,FTeamId,"
                                   "CASE WHEN FIsSetActive<>0 THEN FSetsWon ELSE FLegsWon END AS Won"
                                   " FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum DESC,FScoreside LIMIT 2"),
                    {AMatchId}))
        return Failure{query.LastError()};
    TStoredMatchSides sides;
    // Reads the row the query stands on, so First or Next has to come before each call. Match type
    // 2 is identified by its team id, the others by the player id.
    const auto sideOf = [&query](int& APlayer, int& AWon) {
        const bool team = query.AsInteger(QStringLiteral("FMatchtype")) == 2;
        APlayer = query.AsInteger(team ? QStringLiteral("FTeamId") : QStringLiteral("FPlayerId"));
        AWon = query.AsInteger(QStringLiteral("Won"));
    };
    if (query.RecordCount() >= 1) {
        query.First();
        sideOf(sides.Player1, sides.Legs1);
    }
    if (query.RecordCount() >= 2) {
        query.Next();
        sideOf(sides.Player2, sides.Legs2);
    }
    return sides;
}

// Gives 0 when no draw holds the match, and the lowest id when several do. AMatchId should be that
// of a stored match, as draw rows without one can carry 0.
Result<int> TournamentOfMatch(DbConnection& AConnection, int AMatchId)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT TournamentId FROM Draw WHERE MatchId=? ORDER BY TournamentId LIMIT 1"),
                    {AMatchId}))
        return Failure{query.LastError()};
    return query.IsEmpty() ? 0 : query.AsInteger(0);
}

}  // namespace qov
