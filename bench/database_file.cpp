// Making a new database file with every table and its default rows (and the
// same file made by bare engine calls), and opening an up-to-date file: through the database object (the header check,
// the connection, the schema version that says there is nothing to do), and
// the whole database step of the program start (the shared connection opened
// once and published, the flags of the teams synchronised).

#include "bench/support/StatementCount.h"
#include "engine/shell/StartupDatabase.h"
#include "platform/SettingsStore.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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
    qov::bench::StatementCount count;
    int n = 0;
    for (auto _ : AState) {
        const QString file = folder.File(QStringLiteral("whole%1.qov").arg(++n));
        qov::TQovDatabase database;
        database.Connection()->AfterConnect = [&count](qov::DbConnection& AConnection) { count.Watch(AConnection); };
        if (!database.CreateDatabase(file, true) || !database.CreateAllTables(true)) {
            AState.SkipWithError("the new file could not be made");
            break;
        }
        count.Stop();
    }
    count.Report(AState);
}
BENCHMARK(NewDatabaseFile)->Unit(benchmark::kMillisecond);

// What a new file holds, read from one made by the program: its schema
// statements in the order the engine keeps them, and the rows of every
// table that has some.
struct TFileContents {
    std::vector<std::string> Schema;
    struct TTableRows {
        std::string Insert;
        std::vector<std::vector<sqlite3_value*>> Rows;
    };
    std::vector<TTableRows> Tables;
    int Version = 0;
    int Mark = 0;

    ~TFileContents()
    {
        for (TTableRows& table : Tables)
            for (std::vector<sqlite3_value*>& row : table.Rows)
                for (sqlite3_value* value : row)
                    sqlite3_value_free(value);
    }
};

bool ReadFileContents(const QString& AFile, TFileContents& AContents)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(AFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* schema = nullptr;
    sqlite3_prepare_v2(db, "SELECT type,name,sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid", -1, &schema,
                       nullptr);
    std::vector<std::string> tables;
    while (sqlite3_step(schema) == SQLITE_ROW) {
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(schema, 0));
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(schema, 1));
        if (name == "sqlite_sequence")
            continue;
        AContents.Schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(schema, 2)));
        if (type == "table")
            tables.push_back(name);
    }
    sqlite3_finalize(schema);
    for (const std::string& table : tables) {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" ORDER BY rowid").c_str(), -1, &rows, nullptr);
        TFileContents::TTableRows read;
        const int columns = sqlite3_column_count(rows);
        std::string values = "(?";
        for (int col = 1; col < columns; ++col)
            values += ",?";
        values += ")";
        read.Insert = "INSERT INTO \"" + table + "\" VALUES ";
        while (sqlite3_step(rows) == SQLITE_ROW) {
            std::vector<sqlite3_value*> row;
            for (int col = 0; col < columns; ++col)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(rows, col)));
            read.Insert += (read.Rows.empty() ? "" : ",") + values;
            read.Rows.push_back(std::move(row));
        }
        sqlite3_finalize(rows);
        if (!read.Rows.empty())
            AContents.Tables.push_back(std::move(read));
    }
    for (auto [pragma, value] :
         {std::pair{"PRAGMA user_version", &AContents.Version}, std::pair{"PRAGMA application_id", &AContents.Mark}}) {
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &read, nullptr);
        if (sqlite3_step(read) == SQLITE_ROW)
            *value = sqlite3_column_int(read, 0);
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return !AContents.Schema.empty();
}

// The same new file with bare engine calls: made under a name of its own
// with the page size, mark and journal mode, then every table, index and
// trigger and the default rows (one insert of all its rows per table) in
// one transaction, the schema version set, closed and renamed.
void NewDatabaseFilePlain(benchmark::State& AState)
{
    BenchFolder folder;
    const QString reference = folder.File(QStringLiteral("reference.qov"));
    TFileContents contents;
    if (!qov::CreateNewDatabaseFile(reference) || !ReadFileContents(reference, contents)) {
        AState.SkipWithError("the reference file could not be made");
        return;
    }
    const std::string pragmas = "PRAGMA page_size=4096; PRAGMA application_id=" + std::to_string(contents.Mark)
                                + "; PRAGMA synchronous=NORMAL; PRAGMA journal_mode=WAL;";
    qov::bench::StatementCount count;
    int n = 0;
    for (auto _ : AState) {
        const QString file = folder.File(QStringLiteral("plain%1.qov").arg(++n));
        const QByteArray building = QFile::encodeName(file + QStringLiteral(".new"));
        sqlite3* db = nullptr;
        bool made = sqlite3_open_v2(building.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                    == SQLITE_OK;
        count.Watch(db);
        made = made && sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
               && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const std::string& statement : contents.Schema)
            made = made && sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const TFileContents::TTableRows& table : contents.Tables) {
            sqlite3_stmt* insert = nullptr;
            made = made && sqlite3_prepare_v2(db, table.Insert.c_str(), -1, &insert, nullptr) == SQLITE_OK;
            int at = 0;
            for (const std::vector<sqlite3_value*>& row : table.Rows)
                for (sqlite3_value* value : row)
                    sqlite3_bind_value(insert, ++at, value);
            made = made && sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_finalize(insert);
        }
        const std::string version = "PRAGMA user_version=" + std::to_string(contents.Version);
        made = made && sqlite3_exec(db, version.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
               && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        count.Stop();
        made = sqlite3_close(db) == SQLITE_OK && made && QFile::rename(QString::fromLocal8Bit(building), file);
        if (!made) {
            AState.SkipWithError("the plain file could not be made");
            break;
        }
    }
    count.Report(AState);
}
BENCHMARK(NewDatabaseFilePlain)->Unit(benchmark::kMillisecond);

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
