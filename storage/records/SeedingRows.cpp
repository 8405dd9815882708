/*
 * Reads the seeds of a competition from the table Seeding in seed order, and deletes the seed of a
 * single player.
 */
#include "storage/records/SeedingRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RowReads.h"

namespace qov {

Result<std::vector<TSeedingRow>> ReadSeedingRows(DbConnection& AConnection, int ACompetitionId, int ASeedtype)
{
    // IFNULL lets a row with a NULL seed type match type 0.
    return ReadRowsOf<TSeedingRow>(
        AConnection,
        QStringLiteral("SELECT ID,Seed,PlayerId FROM Seeding WHERE TournamentId=? AND IFNULL(Seedtype,0)=?"
                       " ORDER BY Seed"),
        {ACompetitionId, ASeedtype}, [](const DbQuery& AQuery) {
            return TSeedingRow{AQuery.AsInt64(0), AQuery.AsInteger(1), AQuery.AsInteger(2)};
        });
}

Result<int> DeleteSeedingRow(DbConnection& AConnection, int ACompetitionId, int APlayerId, int ASeedtype)
{
    if (!AConnection.Execute(QStringLiteral("DELETE FROM Seeding WHERE TournamentId=? AND PlayerId=? AND Seedtype=?"),
                             {ACompetitionId, APlayerId, ASeedtype}))
        return Failure{AConnection.LastError()};
    // The count belongs to the statement just run, so no other may come in between; 0 means no row
    // matched.
    return AConnection.RowsAffected();
}

}  // namespace qov
