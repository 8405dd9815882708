#include "storage/knockout/DrawRows.h"

#include "domain/knockout/BoxNumbering.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/knockout/QovDraw.h"

#include <QStringList>

namespace qov {

namespace {

// One statement on the Draw rows; the engine's text when it was refused.
Result<void> WriteDrawRows(DbConnection& AConnection, const QString& ASql, const DbParams& AParams)
{
    if (!AConnection.Execute(ASql, AParams))
        return Failure{AConnection.LastError()};
    return {};
}

}  // namespace

Result<void> WritePlaceRow(DbConnection& AConnection, int ATournamentId, int AMatchnum, bool AUpper,
                           TColumnValues AValues, TPlaceRow AWhich)
{
    DbQuery place(&AConnection);
    if (!place.Open(QStringLiteral("SELECT ID FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=? ORDER BY ID"),
                    {ATournamentId, AMatchnum, AUpper}))
        return Failure{place.LastError()};
    const int rows = place.RecordCount();
    const bool edit = AWhich == TPlaceRow::First ? rows >= 1 : rows == 1;

    QStringList columns{QStringLiteral("TournamentId"), QStringLiteral("Matchnum"), QStringLiteral("Playerpos")};
    DbParams params{ATournamentId, AMatchnum, AUpper};
    for (const auto& [column, value] : AValues) {
        columns << QString::fromLatin1(column);
        params.positional << value;
    }
    if (edit) {
        params.positional << place.Value(0);
        return WriteDrawRows(
            AConnection,
            QStringLiteral("UPDATE Draw SET ") + columns.join(QStringLiteral("=?,")) + QStringLiteral("=? WHERE ID=?"),
            params);
    }
    const QStringList marks(columns.size(), QStringLiteral("?"));
    return WriteDrawRows(AConnection,
                         QStringLiteral("INSERT INTO Draw (") + columns.join(u',') + QStringLiteral(") VALUES (")
                             + marks.join(u',') + u')',
                         params);
}

Result<void> UpdateBoxLegs(DbConnection& AConnection, int ATournamentId, int AMatchnum, int APlayerId, int ALegs)
{
    return WriteDrawRows(
        AConnection, QStringLiteral("UPDATE Draw SET Legswon=? WHERE TournamentId=? AND Matchnum=? AND PlayerId=?"),
        {ALegs, ATournamentId, AMatchnum, APlayerId});
}

Result<void> UpdateMatchLegs(DbConnection& AConnection, int ATournamentId, int AMatchId, int APlayerId, int ALegs)
{
    return WriteDrawRows(
        AConnection, QStringLiteral("UPDATE Draw SET Legswon=? WHERE MatchId=? AND TournamentId=? AND PlayerId=?"),
        {ALegs, AMatchId, ATournamentId, APlayerId});
}

Result<void> UpdateBoxMatchId(DbConnection& AConnection, int ATournamentId, int AMatchnum, int AMatchId)
{
    return WriteDrawRows(AConnection, QStringLiteral("UPDATE Draw SET MatchId=? WHERE TournamentId=? AND Matchnum=?"),
                         {AMatchId, ATournamentId, AMatchnum});
}

Result<void> DeleteEntryRows(DbConnection& AConnection, int ATournamentId, int APlayerId, int AFromMatchnum)
{
    return WriteDrawRows(AConnection,
                         QStringLiteral("DELETE FROM Draw WHERE TournamentId=? AND PlayerId=? AND Matchnum>=?"),
                         {ATournamentId, APlayerId, AFromMatchnum});
}

Result<void> DeleteByeRow(DbConnection& AConnection, int ATournamentId, int AMatchnum, bool AUpper)
{
    return WriteDrawRows(
        AConnection, QStringLiteral("DELETE FROM Draw WHERE TournamentId=? AND PlayerId=? AND Matchnum=? AND Playerpos=?"),
        {ATournamentId, ByeId, AMatchnum, AUpper});
}

Result<void> SaveDrawRow(DbConnection& AConnection, int ATournamentId, int APlayerId, int AMatchnum, int ASeed,
                         bool ASecondSide)
{
    if (ATournamentId <= 0)
        return {};
    return WritePlaceRow(AConnection, ATournamentId, AMatchnum, !ASecondSide,
                         {{"PlayerId", APlayerId}, {"Seed", ASeed}});
}

Result<void> StoreDroppedEntry(DbConnection& AConnection, int ATournamentId, int AMatchnum, int APosition,
                               int APlayerId)
{
    // A bye is never seeded.
    int seed = 0;
    if (APlayerId != ByeId)
        seed = TQovDraw(AConnection).PlayerSeeding(ATournamentId, APlayerId);
    return SaveDrawRow(AConnection, ATournamentId, APlayerId, AMatchnum, seed, APosition != 0);
}

}  // namespace qov
