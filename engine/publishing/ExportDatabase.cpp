/*
 * Finds, creates and fills the small database that other programs read for the running match. The
 * write refuses a missing file instead of making one, so EnsureExportDatabase has to succeed on
 * the path from GetExportDbPath before the first WriteExportSnapshot.
 */
#include "engine/publishing/ExportDatabase.h"

#include "domain/util/FreeRoutines.h"
#include "platform/DbTransaction.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/QovRegistry.h"
#include "storage/publishing/ExportRows.h"

#include <QFile>

namespace qov {

QString GetExportDbPath()
{
    auto registry = NewRegistry(QStringLiteral("*"));
    QString path = registry->Read(QStringLiteral("ExportDb"), QString());
    if (path.isEmpty()) {
        path = GetExportFolder(true) + QStringLiteral("exportdb.mdb");
        registry->Write(QStringLiteral("ExportDb"), path);
    }
    return path;
}

Result<void> EnsureExportDatabase(const QString& APath)
{
    // An existing file is taken as it is, without a look at its table.
    if (QFile::exists(APath))
        return {};
    TQovDatabase database;
    if (Result<void> made = database.CreateDatabase(APath, false); !made)
        return made;
    // The lambda gathers each failure into one result and ends the life of the transaction before
    // the database is closed below.
    const Result<void> made = [&database]() -> Result<void> {
        DbConnection& connection = *database.Connection();
        if (!connection.Open())
            return Failure{connection.LastError()};
        DbTransaction transaction(connection);
        if (!transaction.Active())
            return Failure{connection.LastError()};
        if (Result<void> table = database.CreateExportTable(true); !table)
            return table;
        if (!transaction.Commit())
            return Failure{connection.LastError()};
        return {};
    }();
    // Close comes before the removal because Windows may refuse to delete an open file. A
    // half-made file must go, or the exists test above would accept it next time.
    database.Close();
    if (!made)
        QFile::remove(APath);
    return made;
}

Result<void> WriteExportSnapshot(const QString& APath, const TQovLivescore& s)
{
    if (!QFile::exists(APath))
        return Failure{QStringLiteral("The export database %1 is missing").arg(APath)};
    StandaloneQuery standalone(OpenConnectionString(APath, GetDatabasePassword()), APath);
    // The left side names the columns of the table, which differ from the fields in places: Left1
    // goes to Pointsleft1, Max1 to Maxs1, Gameformat to BestOfLegSets. Title and MsgText are not
    // exported.
    const TExportValue values[] = {
        {"Player1", s.Player1},
        {"Player2", s.Player2},
        {"Team1", s.Team1},
        {"Team2", s.Team2},
        {"Score1", s.Score1},
        {"Score2", s.Score2},
        {"Pointsleft1", s.Left1},
        {"Pointsleft2", s.Left2},
        {"DartsInleg1", s.Dartsinleg1},
        {"DartsInleg2", s.Dartsinleg2},
        {"Legs1", s.Legs1},
        {"Legs2", s.Legs2},
        {"Sets1", s.Sets1},
        {"Sets2", s.Sets2},
        {"Games1", s.Games1},
        {"Games2", s.Games2},
        {"Tons1", s.Tons1},
        {"Tons2", s.Tons2},
        {"Tonplus1", s.Tonplus1},
        {"Tonplus2", s.Tonplus2},
        {"Maxs1", s.Max1},
        {"Maxs2", s.Max2},
        {"Start1", s.Start1},
        {"Start2", s.Start2},
        {"AverageFact", s.Avefactor},
        {"TotalPoints1", s.TotalPoints1},
        {"TotalPoints2", s.TotalPoints2},
        {"TotalDarts1", s.Totaldarts1},
        {"TotalDarts2", s.Totaldarts2},
        {"Lwat1", s.Lwat1},
        {"Lwat2", s.Lwat2},
        {"BestOfLegSets", s.Gameformat},
        {"Startfrom", s.Startfrom},
        {"HighestOut1", s.HiOut1},
        {"HighestOut2", s.HiOut2},
        {"Bestleg1", s.Bleg1},
        {"Bestleg2", s.Bleg2},
        {"MatchType", s.MatchType},
        {"Updated", s.Updated},
        {"MatchId", s.MatchId},
    };
    return WriteExportRow(standalone.Connection(), values);
}

}  // namespace qov
