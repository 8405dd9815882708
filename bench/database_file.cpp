// Making a new database file with every table and its default rows, and
// opening an up-to-date file: through the database object (the header check,
// the connection, the schema version that says there is nothing to do), and
// the whole database step of the program start (the shared connection opened
// once and published, the flags of the teams synchronised).

#include "engine/shell/StartupDatabase.h"
#include "platform/SettingsStore.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The settings and the program folder (where the flags file would lie) in a
// temporary folder, so the run touches nothing of the user's.
class BenchFolder {
public:
    BenchFolder()
    {
        qov::UseSettingsFile(FDir.filePath(QStringLiteral("settings.ini")));
        qov::SetProgramFolder(FDir.path() + u'/');
    }
    ~BenchFolder()
    {
        qov::SetProgramFolder(QString());
        qov::UseSettingsFile(QString());
    }

    QString File(const QString& AName) const { return FDir.filePath(AName); }

private:
    QTemporaryDir FDir;
};

// CreateAllTables on a new empty file, closing it afterwards; the making of
// the empty file itself is not timed.
void NewFileWithEveryTable(benchmark::State& AState)
{
    BenchFolder folder;
    int n = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        const QString file = folder.File(QStringLiteral("new%1.qov").arg(++n));
        qov::TQovDatabase database;
        const bool made = database.CreateDatabase(file, true).ok();
        AState.ResumeTiming();
        if (!made || !database.CreateAllTables(true)) {
            AState.SkipWithError("the new file could not be made");
            break;
        }
    }
}
BENCHMARK(NewFileWithEveryTable)->Unit(benchmark::kMillisecond);

// The whole of a new file: the empty file, every table, closed.
void NewDatabaseFile(benchmark::State& AState)
{
    BenchFolder folder;
    int n = 0;
    for (auto _ : AState) {
        const QString file = folder.File(QStringLiteral("whole%1.qov").arg(++n));
        qov::TQovDatabase database;
        if (!database.CreateDatabase(file, true) || !database.CreateAllTables(true)) {
            AState.SkipWithError("the new file could not be made");
            break;
        }
    }
}
BENCHMARK(NewDatabaseFile)->Unit(benchmark::kMillisecond);

void OpenUpToDateFile(benchmark::State& AState)
{
    BenchFolder folder;
    const QString file = folder.File(QStringLiteral("club.qov"));
    if (!qov::CreateNewDatabaseFile(file)) {
        AState.SkipWithError("the file could not be made");
        return;
    }
    for (auto _ : AState) {
        qov::TQovDatabase database;
        if (!database.OpenDatabase(file, true) || !database.CreateAllTables(true)) {
            AState.SkipWithError("the file could not be opened");
            break;
        }
    }
}
BENCHMARK(OpenUpToDateFile)->Unit(benchmark::kMillisecond);

void StartOnUpToDateFile(benchmark::State& AState)
{
    BenchFolder folder;
    const QString file = folder.File(QStringLiteral("club.qov"));
    if (!qov::CreateNewDatabaseFile(file)) {
        AState.SkipWithError("the file could not be made");
        return;
    }
    qov::CreateGlobalDatabase();
    qov::DbConnection connection;
    for (auto _ : AState) {
        if (!qov::ConnectDatabase(connection, file)) {
            AState.SkipWithError("the file could not be opened");
            break;
        }
        // Closing (the engine's checkpoint of the last connection) belongs to
        // the end of a run, not to its start.
        AState.PauseTiming();
        connection.Close();
        AState.ResumeTiming();
    }
    connection.Close();
    qov::SetSharedConnection(nullptr);
    qov::FreeGlobalDatabase();
}
BENCHMARK(StartOnUpToDateFile)->Unit(benchmark::kMillisecond);

}  // namespace
