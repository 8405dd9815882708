#include "storage/knockout/DrawRows.h"

#include "domain/knockout/BoxNumbering.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/knockout/QovDraw.h"

#include <QStringList>

namespace qov {

bool WritePlaceRow(DbConnection& AConnection, int ATournamentId, int AMatchnum, bool AUpper, TColumnValues AValues,
                   TPlaceRow AWhich)
{
    DbQuery place(&AConnection);
    if (!place.Open(QStringLiteral("SELECT ID FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=? ORDER BY ID"),
                    {ATournamentId, AMatchnum, AUpper}))
        return false;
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
        return AConnection.Execute(
            QStringLiteral("UPDATE Draw SET ") + columns.join(QStringLiteral("=?,")) + QStringLiteral("=? WHERE ID=?"),
            params);
    }
    const QStringList marks(columns.size(), QStringLiteral("?"));
    return AConnection.Execute(QStringLiteral("INSERT INTO Draw (") + columns.join(u',') + QStringLiteral(") VALUES (")
                                   + marks.join(u',') + u')',
                               params);
}

bool UpdateBoxLegs(DbConnection& AConnection, int ATournamentId, int AMatchnum, int APlayerId, int ALegs)
{
    return AConnection.Execute(
        QStringLiteral("UPDATE Draw SET Legswon=? WHERE TournamentId=? AND Matchnum=? AND PlayerId=?"),
        {ALegs, ATournamentId, AMatchnum, APlayerId});
}

bool UpdateMatchLegs(DbConnection& AConnection, int ATournamentId, int AMatchId, int APlayerId, int ALegs)
{
    return AConnection.Execute(
        QStringLiteral("UPDATE Draw SET Legswon=? WHERE MatchId=? AND TournamentId=? AND PlayerId=?"),
        {ALegs, AMatchId, ATournamentId, APlayerId});
}

bool UpdateBoxMatchId(DbConnection& AConnection, int ATournamentId, int AMatchnum, int AMatchId)
{
    return AConnection.Execute(QStringLiteral("UPDATE Draw SET MatchId=? WHERE TournamentId=? AND Matchnum=?"),
                               {AMatchId, ATournamentId, AMatchnum});
}

bool DeleteEntryRows(DbConnection& AConnection, int ATournamentId, int APlayerId, int AFromMatchnum)
{
    return AConnection.Execute(QStringLiteral("DELETE FROM Draw WHERE TournamentId=? AND PlayerId=? AND Matchnum>=?"),
                               {ATournamentId, APlayerId, AFromMatchnum});
}

bool DeleteByeRow(DbConnection& AConnection, int ATournamentId, int AMatchnum, bool AUpper)
{
    return AConnection.Execute(
        QStringLiteral("DELETE FROM Draw WHERE TournamentId=? AND PlayerId=? AND Matchnum=? AND Playerpos=?"),
        {ATournamentId, ByeId, AMatchnum, AUpper});
}

bool SaveDrawRow(DbConnection& AConnection, int ATournamentId, int APlayerId, int AMatchnum, int ASeed,
                 bool ASecondSide)
{
    if (ATournamentId <= 0)
        return true;
    return WritePlaceRow(AConnection, ATournamentId, AMatchnum, !ASecondSide,
                         {{"PlayerId", APlayerId}, {"Seed", ASeed}});
}

bool StoreDroppedEntry(DbConnection& AConnection, int ATournamentId, int AMatchnum, int APosition, int APlayerId)
{
    // A bye is never seeded.
    int seed = 0;
    if (APlayerId != ByeId)
        seed = TQovDraw(AConnection).PlayerSeeding(ATournamentId, APlayerId);
    return SaveDrawRow(AConnection, ATournamentId, APlayerId, AMatchnum, seed, APosition != 0);
}

}  // namespace qov
