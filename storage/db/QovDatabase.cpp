/*
 * Opens, creates and upgrades the program's SQLite files, declares their tables and copies rows,
 * all on the connection that FConnection points to. OpenDatabase checks the header marker, opens
 * the file and claims it with the program's mark. CreateAllTables compares schema version and
 * table count and, when either falls short, declares the tables and runs the upgrade steps in one
 * transaction through DeclareTogether. That routine sets FSchema, a cache of table and column
 * names, and FWholePass, which keeps declareTable from beginning a transaction of its own.
 * Failures come back as Result values, mostly with the engine's text.
 */
#include "storage/db/QovDatabase.h"

#include "domain/util/FreeRoutines.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "platform/FileRead.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/NameKeys.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

namespace qov {

namespace {

// The header markers: 15 bytes at the start of the file. The open one is the
// engine's own header text; the closed one makes the file look like another
// format.
constexpr QLatin1StringView kHeaderOpen("SQLite format 3");
constexpr QLatin1StringView kHeaderClosed("Foxpro database");

// Both markers have exactly this length, so one replaces the other in place. The engine's header
// text ends with a zero as its sixteenth byte, which is the same in both states and is not
// touched.
constexpr qint64 kMarkerLength = 15;

QString nativeName(const QString& AFilename)
{
    return QDir::toNativeSeparators(AFilename);
}

// A failure naming the file when it is missing, or when it or one of its
// side files is no regular file.
Result<void> databaseFileFound(const QString& AFilename)
{
    // Asked before the existence test, which is false for a folder or a pipe as well and would
    // report it as not found.
    if (const QString problem = DatabaseNonFileProblem(AFilename); !problem.isEmpty())
        return Failure{problem};
    if (!TQovDatabase::Existdatabase(AFilename))
        return Failure{QStringLiteral("Database file not found: ") + nativeName(AFilename)};
    return {};
}

QString defaultInitDir()
{
    // Gives the name alone; the folder is not created here.
    return ProgramFolder() + QStringLiteral("database/");
}

// The names that AList reads on AConnection; the engine's text when they
// cannot be read.
Result<QStringList> namesOf(DbConnection& AConnection,
                            const std::function<std::optional<QStringList>(DbConnection&)>& AList)
{
    // No value means that reading failed, whereas an empty list is a valid answer.
    std::optional<QStringList> names = AList(AConnection);
    if (!names)
        return Failure{AConnection.LastError()};
    return *std::move(names);
}

// The same on a connection of its own to AConnectionString; a failure too
// when that does not open.
Result<QStringList> namesOnOwnConnection(const QString& AConnectionString,
                                         const std::function<std::optional<QStringList>(DbConnection&)>& AList)
{
    // The connection ends with this function, so FConnection and its open file stay out of the
    // question.
    const std::unique_ptr<DbConnection> connection = NewConnection();
    connection->SetConnectionString(AConnectionString);
    if (!connection->Open())
        return Failure{connection->LastError()};
    return namesOf(*connection, AList);
}

std::optional<QStringList> tableList(DbConnection& AConnection)
{
    return AConnection.TableNames();
}

}  // namespace

// While it lives, the table and column lists are read once and then kept up
// to date by the schema operations, so a run over every declaration asks the
// engine for each list only once.
class TQovDatabase::SchemaCacheScope {
public:
    // Without a readable table list nothing is kept, and each question
    // goes to the engine (which then gives its error).
    explicit SchemaCacheScope(TQovDatabase& ADatabase) : FDatabase(ADatabase)
    {
        // The column lists start empty; columnNames adds each table's list when it is first asked
        // for.
        if (std::optional<QStringList> tables = ADatabase.FConnection->TableNames())
            FDatabase.FSchema = SchemaCache{*std::move(tables), {}};
    }
    // Runs after a failed pass too, so names of tables whose creation was not committed do not
    // outlive it.
    ~SchemaCacheScope() { FDatabase.FSchema.reset(); }
    SchemaCacheScope(const SchemaCacheScope&) = delete;
    SchemaCacheScope& operator=(const SchemaCacheScope&) = delete;

private:
    TQovDatabase& FDatabase;
};

// Gives 0 for a column that is not declared or is of another type. When a declaration of the right
// name lacks the column, the search goes on, so a table may appear in ATables more than once.
int DeclaredTextLength(std::initializer_list<const TableDecl*> ATables, QLatin1StringView ATable,
                       QLatin1StringView AColumn)
{
    for (const TableDecl* table : ATables) {
        if (table->name.compare(ATable, Qt::CaseInsensitive) != 0)
            continue;
        for (const FieldDecl& field : table->fields)
            if (field.type == qftText && AColumn.compare(QLatin1StringView(field.name), Qt::CaseInsensitive) == 0)
                return field.length;
    }
    return 0;
}

// Makes a new list at each call, because CreateTable and ExistCreateAllFields mark the fields they
// add in the list they are given.
TQovFieldList FieldListOf(const TableDecl& ATable)
{
    TQovFieldList fields;
    fields.reserve(ATable.fields.size());
    for (const FieldDecl& field : ATable.fields) {
        DeclareField(fields, field.type, QString::fromLatin1(field.name), field.length,
                     QString::fromLatin1(field.defaultText));
    }
    return fields;
}

// FConnection points at the object's own connection except while UpgradeConnection lends it
// another. Members are initialised in the order of their declaration, so FOwnConnection has to be
// declared before FConnection.
TQovDatabase::TQovDatabase()
    : FPwd(GetDatabasePassword()), FOwnConnection(NewConnection()), FConnection(FOwnConnection.get())
{
}

TQovDatabase::~TQovDatabase()
{
    Close();
}

QString NotOwnDatabaseText(const QString& AFilename)
{
    return nativeName(AFilename) + QStringLiteral(" is not a Tolvane database");
}

// Lets a marked file pass at once. An unmarked one must hold at least one of the tables below and
// is then marked, so its table list need not be read next time. A file with neither is refused,
// even an empty one, so a new file needs its mark before CreateAllTables reaches it.
Result<void> TQovDatabase::claimFile()
{
    if (FConnection->HasOwnMark())
        return {};
    // The tables that only a file of the program holds: a main file has the
    // players, a side file its own table.
    static const std::array<QLatin1StringView, 4> kOwnTables = {tables::Players, tables::Matchlog,
                                                                tables::Autoplay, tables::Export};
    const Result<QStringList> tables = namesOf(*FConnection, tableList);
    if (!tables)
        return Failure{tables.error()};
    const QStringList& present = tables.value();
    const bool ours = std::any_of(kOwnTables.begin(), kOwnTables.end(), [&present](QLatin1StringView ATable) {
        // SQLite ignores case in table names, so the comparison does too.
        return present.contains(ATable, Qt::CaseInsensitive);
    });
    if (!ours)
        return Failure{NotOwnDatabaseText(FConnection->FileName())};
    if (!FConnection->WriteOwnMark())
        return Failure{FConnection->LastError()};
    return {};
}

// Opens on demand with the connection string set last, so schema routines can run after a Close().
// Checking the header and claiming the file are left to OpenDatabase and CreateAllTables.
Result<void> TQovDatabase::ensureConnected()
{
    if (FConnection->Connected())
        return {};
    if (FConnection->ConnectionString().isEmpty())
        return Failure{QStringLiteral("Connection not connected !")};
    if (!FConnection->Open())
        return Failure{FConnection->LastError()};
    return {};
}

Result<void> TQovDatabase::execute(const QString& ASql, const DbParams& AParams)
{
    if (Result<void> ready = ensureConnected(); !ready)
        return ready;
    if (!FConnection->Execute(ASql, AParams))
        return Failure{FConnection->LastError()};
    return {};
}

// ---------------------------------------------------------------- the file

bool TQovDatabase::Existdatabase(const QString& AFilename)
{
    return QFileInfo(AFilename).isFile();
}

// Use is asked first, so rvInUse says nothing about the marker: the file may be open, closed or no
// database at all.
TDbReturnval TQovDatabase::DatabaseValidation(const QString& AFilename)
{
    if (IsFileInUse(AFilename))
        return TDbReturnval::rvInUse;
    return DatabaseMarker(AFilename);
}

TDbReturnval TQovDatabase::DatabaseMarker(const QString& AFilename)
{
    // Only the marker's bytes are read, and only of a regular file: a pipe
    // or a device is no database and is never waited on.
    const std::optional<QByteArray> marker = ReadFileStart(AFilename, kMarkerLength);
    // A file shorter than the marker ends here, as does one that cannot be read.
    if (!marker || marker->size() != kMarkerLength)
        return TDbReturnval::rvIllegal;
    TDbReturnval result = TDbReturnval::rvIllegal;
    // Marker and text are equally long, so containing the text means being equal to it.
    if (marker->contains(QByteArrayView(kHeaderClosed.data(), kHeaderClosed.size())))
        result = TDbReturnval::rvClosed;
    if (marker->contains(QByteArrayView(kHeaderOpen.data(), kHeaderOpen.size())))
        result = TDbReturnval::rvOpen;
    return result;
}

void TQovDatabase::WriteDbHeader(const QString& AFilename, bool AOpen)
{
    // Only a file that carries one of the two markers is switched: the
    // bytes of any other file are never overwritten. Whether the file is in
    // use is asked only when its marker is to change.
    const TDbReturnval state = DatabaseMarker(AFilename);
    if (state != TDbReturnval::rvOpen && state != TDbReturnval::rvClosed)
        return;
    // The first test is true when the marker is already as wanted: open and AOpen, or closed and
    // not AOpen.
    if ((state == TDbReturnval::rvOpen) == AOpen || IsFileInUse(AFilename))
        return;
    QFile file(AFilename);
    // ReadWrite keeps the contents; WriteOnly alone would empty the file on opening.
    if (!file.open(QIODevice::ReadWrite))
        return;
    const QLatin1StringView marker = AOpen ? kHeaderOpen : kHeaderClosed;
    // Writes from position 0 over the old marker; the rest of the file stays as it is.
    file.write(marker.data(), marker.size());
}

// With AUseChecked the question of use is skipped, for a caller that has already asked it.
Result<void> TQovDatabase::CheckDatabaseFile(const QString& AFilename, bool AWriteDbHeader, bool AUseChecked)
{
    if (Result<void> found = databaseFileFound(AFilename); !found)
        return found;
    const TDbReturnval state = AUseChecked ? DatabaseMarker(AFilename) : DatabaseValidation(AFilename);
    // A file in use is not refused here: rvInUse passes this test, provided the size is enough,
    // and also passes by the header change below.
    if (state == TDbReturnval::rvIllegal || QFileInfo(AFilename).size() < MinimumDatabaseFileSize)
        return Failure{QStringLiteral("Unknown database format!")};
    // Without AWriteDbHeader a closed file passes the check with its marker unchanged.
    if (state == TDbReturnval::rvClosed && AWriteDbHeader)
        WriteDbHeader(AFilename, true);
    return {};
}

// An empty name stands for the file opened last. FDatabase changes at the very end, so after a
// failure it still names the earlier file.
Result<void> TQovDatabase::OpenDatabase(QString AFilename, bool AWriteDbHeader)
{
    if (AFilename.isEmpty())
        AFilename = FDatabase;
    // Comes before Close(), so a wrong name leaves the present connection open; a failure further
    // down leaves it closed.
    if (Result<void> found = databaseFileFound(AFilename); !found)
        return found;
    // The check below may rewrite the header, which must not happen while this object still holds
    // a file open.
    Close();
    if (Result<void> checked = CheckDatabaseFile(AFilename, AWriteDbHeader); !checked)
        return checked;
    FConnection->SetConnectionString(OpenConnectionString(AFilename, FPwd), AFilename);
    if (!FConnection->Open())
        return Failure{FConnection->LastError()};
    if (Result<void> claimed = claimFile(); !claimed) {
        // A file that cannot be claimed must not stay open for later statements.
        FConnection->Close();
        return claimed;
    }
    FDatabase = AFilename;
    return {};
}

void TQovDatabase::Close()
{
    if (FConnection->Connected())
        FConnection->Close();
}

// Prepares a file without opening it on FConnection: the connection string is set, and
// CreateAllTables or the first statement opens it. FExist tells afterwards whether the file was
// there before.
Result<void> TQovDatabase::CreateDatabase(const QString& AFilename, bool ASetPwd)
{
    if (AFilename.isEmpty())
        return Failure{};
    Close();
    FExist = Existdatabase(AFilename);
    if (FExist) {
        // An existing file is taken as it is; the connection string names it
        // so that CreateAllTables completes its tables.
        FDatabase = AFilename;
        FConnection->SetConnectionString(OpenConnectionString(AFilename, FPwd), AFilename);
        return {};
    }
    // Cleared first, so that a failed creation leaves no name of a file that does not exist.
    FDatabase.clear();
    // Without ASetPwd the string is made with an empty password, and FPwd is not used for the
    // file.
    FConnection->SetConnectionString(ASetPwd ? CreationConnectionString(AFilename, FPwd)
                                             : OpenConnectionString(AFilename, QString()),
                                     AFilename);
    QString error;
    if (!DbConnection::CreateFile(AFilename, &error))
        return Failure{error};
    if (Existdatabase(AFilename))
        FDatabase = AFilename;
    return {};
}

bool TQovDatabase::OpenCreateDatabase(const QString& AFilename)
{
    if (!AFilename.isEmpty() && Existdatabase(AFilename))
        return IsFileInUse(AFilename);
    return CreateDatabase(AFilename, true).ok();
}

// Opens the new file at once, where CreateDatabase leaves that for later; FDatabase is set after
// the opening has succeeded.
Result<void> TQovDatabase::OpenNewDatabase(const QString& AFilename)
{
    Close();
    FConnection->SetConnectionString(CreationConnectionString(AFilename, FPwd), AFilename);
    if (!FConnection->OpenNew())
        return Failure{FConnection->LastError()};
    FDatabase = AFilename;
    return {};
}

QString TQovDatabase::GetInitDir()
{
    return NewRegistry(QStringLiteral("*"))->Read(QStringLiteral("DbDir"), defaultInitDir());
}

void TQovDatabase::SetInitDir(const QString& ADir)
{
    // An empty name stores the default as it reads now, so a program folder changed later does not
    // alter the stored value.
    NewRegistry(QStringLiteral("*"))->Write(QStringLiteral("DbDir"), ADir.isEmpty() ? defaultInitDir() : ADir);
}

// ---------------------------------------------------------------- schema

Result<QStringList> TQovDatabase::tableNames()
{
    // The cache is trusted without asking the engine, so a table made during the pass has to be
    // entered by the code that makes it, as CreateTable does.
    if (FSchema)
        return FSchema->tables;
    return namesOf(*FConnection, tableList);
}

Result<QStringList> TQovDatabase::columnNames(const QString& ATable)
{
    const auto read = [this, &ATable] {
        return namesOf(*FConnection, [&ATable](DbConnection& AConnection) { return AConnection.ColumnNames(ATable); });
    };
    if (!FSchema)
        return read();
    // Names are kept in capitals, so that two spellings of one table share an entry.
    const QString key = ATable.toUpper();
    auto found = FSchema->columns.constFind(key);
    if (found == FSchema->columns.cend()) {
        const Result<QStringList> columns = read();
        // A failed read is not kept, so the next question asks the engine again.
        if (!columns)
            return columns;
        // Whatever was read is kept, an empty list included; CreateTable later replaces the entry
        // with the columns it made.
        found = FSchema->columns.insert(key, columns.value());
    }
    return found.value();
}

// Creates the table with ID as its first column, which is why AFieldlist must not hold ID itself.
// The fields are marked as added before the statement runs, so after a failure the marks say
// nothing about the file.
Result<void> TQovDatabase::CreateTable(const QString& ATable, TQovFieldList& AFieldlist, bool AAutoincId)
{
    QString columns;
    QStringList names{QString(tables::Id)};
    for (TQovField& field : AFieldlist) {
        field.SetAdded(true);
        // Each clause brings its own comma, since the ID column stands before it; an empty field
        // list still gives a valid statement.
        columns += u',' + field.CreateClause();
        names << field.Name();
    }
    // With AAutoincId the key never reuses a number; for a table Toss its constraint is named
    // IdxToss. Without it ID is an ordinary integer column, which may repeat or be empty.
    const QString key = AAutoincId ? QStringLiteral("\"ID\" INTEGER CONSTRAINT ")
                                         + QuoteIdentifier(QStringLiteral("Idx") + ATable)
                                         + QStringLiteral(" PRIMARY KEY AUTOINCREMENT NOT NULL")
                                   : QStringLiteral("\"ID\" INTEGER");
    // The three texts go in with one arg() call, so a "%1" inside a column's default text is not
    // replaced in its turn.
    if (Result<void> made = execute(QStringLiteral("CREATE TABLE %1 (%2%3)").arg(QuoteIdentifier(ATable), key, columns));
        !made)
        return made;
    // The cache follows after the statement has succeeded, so it does not name a table that was
    // refused.
    if (FSchema) {
        FSchema->tables << ATable;
        FSchema->columns.insert(ATable.toUpper(), names);
    }
    return {};
}

// Makes one index of one column for each entry: column Name of table Teams gives idxTeamsName. An
// index that already exists is an error, so this is meant for tables just created. It stops at the
// first failure, and the indexes made before it stay unless a surrounding transaction is given up.
Result<void> TQovDatabase::CreateIndex(const QString& ATable, const QStringList& AIndexlist)
{
    for (const QString& column : AIndexlist) {
        if (Result<void> made = execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                            .arg(QuoteIdentifier(QStringLiteral("idx") + ATable + column),
                                                 QuoteIdentifier(ATable), QuoteIdentifier(column)));
            !made)
            return made;
    }
    return {};
}

// From here on declareTable collects the indexes of new tables, so rows inserted meanwhile have
// none of them to keep up. A second call keeps what has been collected. CreateDeferredIndexes must
// follow, or those tables stay without their indexes.
void TQovDatabase::DeferIndexes()
{
    if (!FDeferredIndexes)
        FDeferredIndexes.emplace();
}

Result<void> TQovDatabase::CreateDeferredIndexes()
{
    if (!FDeferredIndexes)
        return {};
    // The list is taken out and the deferring ended before the first index is made, so after a
    // failure nothing is left waiting and a second call does nothing.
    const std::vector<std::pair<QString, QStringList>> deferred = std::move(*FDeferredIndexes);
    FDeferredIndexes.reset();
    for (const auto& [table, columns] : deferred) {
        if (Result<void> indexed = CreateIndex(table, columns); !indexed)
            return indexed;
    }
    return {};
}

// With a connection string the question goes to a connection of its own. Otherwise it goes to
// FConnection, opened when need be, and is answered from the cache during a DeclareTogether pass.
Result<bool> TQovDatabase::TableExist(const QString& ATable, const QString& AConnectionstring)
{
    Result<QStringList> names = QStringList();
    if (!AConnectionstring.isEmpty())
        names = namesOnOwnConnection(AConnectionstring, tableList);
    else if (const Result<void> ready = ensureConnected(); !ready)
        return Failure{ready.error()};
    else
        names = tableNames();
    if (!names)
        return Failure{names.error()};
    return names.value().contains(ATable, Qt::CaseInsensitive);
}

// Takes the same two ways as TableExist; the cached columns serve questions about the object's own
// file and not those with a connection string.
Result<bool> TQovDatabase::FieldExist(const QString& ATable, const QString& AField, const QString& AConnectionstring)
{
    Result<QStringList> names = QStringList();
    if (!AConnectionstring.isEmpty())
        names = namesOnOwnConnection(AConnectionstring,
                                     [&ATable](DbConnection& AConnection) { return AConnection.ColumnNames(ATable); });
    else if (const Result<void> ready = ensureConnected(); !ready)
        return Failure{ready.error()};
    else
        names = columnNames(ATable);
    if (!names)
        return Failure{names.error()};
    return names.value().contains(AField, Qt::CaseInsensitive);
}

// Adds the columns of AFieldlist that the table lacks and leaves existing ones alone, even when
// their type differs. Unlike the routines that go through ensureConnected, it does not open a
// closed connection but reports success with nothing done.
Result<void> TQovDatabase::ExistCreateAllFields(const QString& ATable, TQovFieldList& AFieldlist)
{
    if (!FConnection->Connected())
        return {};
    const Result<QStringList> columns = columnNames(ATable);
    if (!columns)
        return Failure{columns.error()};
    const QStringList& existing = columns.value();
    // A table without columns has nothing to complete, and ALTER TABLE would fail on one that does
    // not exist.
    if (existing.isEmpty() || AFieldlist.empty())
        return {};
    for (TQovField& field : AFieldlist) {
        if (existing.contains(field.Name(), Qt::CaseInsensitive))
            continue;
        field.SetAdded(true);
        if (Result<void> added =
                execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QuoteIdentifier(ATable), field.AlterClause()));
            !added)
            return added;
        // SQLite accepts no default such as CURRENT_TIMESTAMP in ADD COLUMN, so a field that asks
        // for it gets a trigger, made once its column exists.
        if (field.NeedsNowTrigger()) {
            if (Result<void> trigger = execute(NowTrigger(ATable, field.Name())); !trigger)
                return trigger;
        }
        // Keeps the cached list in step, so a later declaration of the same table does not add the
        // column again.
        if (FSchema)
            FSchema->columns[ATable.toUpper()] << field.Name();
    }
    return {};
}

// Brings one table to its declared form: a missing table is created with indexes and first rows,
// an existing one gets its missing columns, or nothing in mode CreateOnly. Returning early leaves
// the transaction uncommitted, so a table is not committed half made.
Result<void> TQovDatabase::declareTable(const TableDecl& ATable, bool AAutoincId,
                                        const std::function<Result<void>()>& ARows)
{
    const QString table(ATable.name);
    TQovFieldList fields = FieldListOf(ATable);
    if (Result<void> ready = ensureConnected(); !ready)
        return ready;
    // Stays empty within DeclareTogether, whose own transaction then covers the work.
    std::optional<DbTransaction> transaction;
    if (Result<void> begun = beginDeclaration(transaction); !begun)
        return begun;
    // Asked inside the transaction, so that the answer and the change resting on it belong
    // together.
    const Result<bool> exists = TableExist(table);
    if (!exists)
        return Failure{exists.error()};
    if (exists.value()) {
        // Nothing has been written at this point, so there is nothing to commit.
        if (ATable.mode == TableMode::CreateOnly)
            return {};
        if (Result<void> completed = ExistCreateAllFields(table, fields); !completed)
            return completed;
    } else {
        QStringList indexes;
        for (const char* column : ATable.indexes)
            indexes << QString::fromLatin1(column);
        if (Result<void> made = CreateTable(table, fields, AAutoincId); !made)
            return made;
        // While indexes are deferred they are noted with their table for CreateDeferredIndexes
        // instead of being made here.
        if (FDeferredIndexes)
            FDeferredIndexes->emplace_back(table, indexes);
        else if (Result<void> indexed = CreateIndex(table, indexes); !indexed)
            return indexed;
        // Runs for a new table alone. The rows must share its transaction: a table committed
        // without them would count as existing next time and not receive them any more.
        if (ARows) {
            if (Result<void> filled = ARows(); !filled)
                return filled;
        }
    }
    // In a whole pass there is no transaction here, and DeclareTogether commits at its end.
    if (transaction && !transaction->Commit())
        return Failure{FConnection->LastError()};
    return {};
}

// SQLite does not nest transactions, so within a whole pass none is begun and the optional stays
// empty. The caller owns the object, which has to live until the caller's commit.
Result<void> TQovDatabase::beginDeclaration(std::optional<DbTransaction>& ATransaction)
{
    if (FWholePass)
        return {};
    ATransaction.emplace(*FConnection);
    if (!ATransaction->Active())
        return Failure{FConnection->LastError()};
    return {};
}

Result<void> TQovDatabase::declareEveryTable()
{
    // The declarations take different arguments, so each is wrapped in a call without any. A table
    // added here needs MainTableCount raised with it, since CreateAllTables judges by that count
    // whether a file is complete.
    const std::initializer_list<std::function<Result<void>()>> steps = {
        [this] { return CreateTablePlayers(true); },
        [this] { return CreateTableTeams(true, true, false); },
        [this] { return CreateTableCountyTeams(true); },
        [this] { return CreateTableScores(true); },
        [this] { return CreateTableMatchlog(true); },
        [this] { return CreateTableSavedLegs(true); },
        [this] { return CreateTableDartsOut(true); },
        [this] { return CreateTableFourPersTeam(true); },
        [this] { return CreateTablePairs(true); },
        [this] { return CreateTableFkeys(true); },
        [this] { return CreateTableTeamPlayorder(true); },
        [this] { return CreateTableNationPlayorder(true, false); },
        [this] { return CreateTableTeamMatchLog(true); },
        [this] { return CreateTableRestore(true); },
        [this] { return CreateTableTournament(true); },
        [this] { return CreateTableSingleStats(true); },
        [this] { return CreateTableTourFormat(true); },
        [this] { return CreateTableDraw(true); },
        [this] { return CreateTableHitsOnDouble(true); },
        [this] { return CreateTablePentathlonLines(true); },
        [this] { return CreateTableRoundRobin(true); },
        [this] { return CreateTableRoundRobinLines(true); },
        [this] { return CreateTableRoundRobinPoints(true); },
        [this] { return CreateTablePentathlon(true); },
        [this] { return CreateTablePentathlonPoints(true); },
        [this] { return CreateTablePics(true); },
        [this] { return CreateTableTriples(true); },
        [this] { return CreateTableWdf(true); },
        [this] { return CreateTableWdfLines(true); },
        [this] { return CreateTableWDFpoints(true); },
        [this] { return CreateTableToss(true); },
        [this] { return CreateTableRRpos(true); },
        [this] { return CreateTableAttendance(true); },
        [this] { return CreateTableLeagues(true); },
        [this] { return CreateTableGraphics(true); },
        [this] { return CreateTableRoundTheBoard(true); },
        [this] { return CreateTableRTBMatchLog(true); },
        [this] { return CreateTableSeeding(true); },
        [this] { return CreateTableMatchCueMain(true); },
        [this] { return CreateTableMatchCue(true); },
        [this] { return CreateTableTourfilter(true); },
        [this] { return CreateTableScoring24(true); },
        [this] { return CreateTableScoring24Data(true); },
    };
    for (const std::function<Result<void>()>& step : steps) {
        // The first failure ends the run; undoing the tables made before it is left to the
        // transaction around the pass.
        if (Result<void> declared = step(); !declared)
            return declared;
    }
    return {};
}

// Brings the open file, or the one named by the connection string, up to date. ACloseAfter takes
// effect once the upgrade has been tried, whether it succeeded or not; the returns before that
// point leave the connection as it is.
Result<void> TQovDatabase::CreateAllTables(bool ACloseAfter)
{
    if (!FConnection->Connected() && !FConnection->ConnectionString().isEmpty() && !FConnection->Open())
        return Failure{FConnection->LastError()};
    if (!FConnection->Connected())
        return Failure{QStringLiteral("Connection not connected !")};
    // Comes before any change, so that a foreign file is refused without a table being added to
    // it.
    if (Result<void> claimed = claimFile(); !claimed)
        return claimed;
    // Most opens find the file up to date: one read of the header and one
    // count of its tables, no look at their columns. The logs of changed
    // players and teams are no tables of the register.
    const bool current =
        FConnection->SchemaVersion() >= SchemaVersion
        && FConnection
                   ->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name NOT IN"
                                                " ('sqlite_sequence','%1Log','%2Log')")
                                     .arg(PlayerNames.keys, TeamNames.keys))
                   .toInt()
               >= MainTableCount;
    Result<void> upgraded;
    // Either test can lead here. A file of version 4 with all its tables runs the last two steps;
    // a file of the current version that lacks a table gets the table and runs no step.
    if (!current) {
        upgraded = DeclareTogether([this]() -> Result<void> {
            // Read again inside the transaction: another program may have
            // upgraded the file meanwhile.
            const int version = FConnection->SchemaVersion();
            if (Result<void> declared = declareEveryTable(); !declared)
                return declared;
            if (Result<void> stepped = upgradeSchema(version); !stepped)
                return stepped;
            // The larger number is kept, so a file already marked with a higher version is not set
            // back. It is written in the same transaction as the steps, so the number and the
            // schema it stands for are committed together.
            if (!FConnection->SetSchemaVersion(std::max(version, SchemaVersion)))
                return Failure{FConnection->LastError()};
            return {};
        });
    }
    if (ACloseAfter)
        Close();
    return upgraded;
}

// Runs ADeclare in one transaction with the name cache on, so its declarations are committed
// together or not at all. ADeclare must not begin a transaction itself; declareTable learns this
// from FWholePass.
Result<void> TQovDatabase::DeclareTogether(const std::function<Result<void>()>& ADeclare)
{
    if (Result<void> ready = ensureConnected(); !ready)
        return ready;
    DbTransaction transaction(*FConnection);
    if (!transaction.Active())
        return Failure{FConnection->LastError()};
    // Built after the transaction has begun, so the table list is read inside it. The locals end
    // in reverse order: first the flag is restored, then the cache dropped, and last the
    // transaction ends.
    SchemaCacheScope cache(*this);
    const QScopedValueRollback<bool> wholePass(FWholePass, true);
    if (Result<void> declared = ADeclare(); !declared)
        return declared;
    if (!transaction.Commit())
        return Failure{FConnection->LastError()};
    return {};
}

// The upgrade steps of the schema, in order. Step n brings a file of version
// n - 1 to version n; the table declarations have run before, so every table
// and column of the program exists when a step runs. A later change of stored
// data (an index, values moved between columns) is one more step at the end,
// with SchemaVersion raised by one.
Result<void> TQovDatabase::upgradeSchema(int AFromVersion)
{
    using Step = Result<void> (TQovDatabase::*)();
    // Entry n leads from version n to n + 1. The array has SchemaVersion places: more entries do
    // not compile, and fewer leave a null pointer that the loop would call. KeepNameKeysLogs runs
    // three times for a file of version 3, so it must cope with the logs it finds.
    static constexpr std::array<Step, SchemaVersion> kSteps = {
        &TQovDatabase::CreateLookupIndexes,      // to 1
        &TQovDatabase::CreateStoredTextIndexes,  // to 2
        &TQovDatabase::NarrowStoredTextIndexes,  // to 3
        &TQovDatabase::KeepNameKeysLogs,         // to 4
        &TQovDatabase::KeepNameKeysLogs,         // to 5: the logs' update trigger of one statement
        &TQovDatabase::KeepNameKeysLogs,         // to 6: the logs numbered without AUTOINCREMENT
    };
    // A version below 0 is taken as 0, since it would index before the array; a version at or
    // above SchemaVersion runs no step.
    for (int version = std::max(AFromVersion, 0); version < SchemaVersion; ++version) {
        if (Result<void> stepped = (this->*kSteps[std::size_t(version)])(); !stepped)
            return stepped;
    }
    return {};
}

Result<void> TQovDatabase::UpgradeConnection(DbConnection& AConnection)
{
    // The object works on AConnection for the while; the connection stays
    // open, whatever the result.
    DbConnection* own = std::exchange(FConnection, &AConnection);
    Result<void> upgraded = CreateAllTables(false);
    // Put back after a failure as well. A return added between the exchange and this line would
    // leave the object pointing at a connection it does not own.
    FConnection = own;
    return upgraded;
}

// ---------------------------------------------------------------- rows

Result<void> TQovDatabase::insertRows(const QString& ASql, const QList<QVariantList>& ARows)
{
    // The statement already holds one values group, which would run with nothing bound to it;
    // front() below needs a row too.
    if (ARows.isEmpty())
        return {};
    // One statement for all rows: the values group of the statement once
    // for each row, the rows inserted in their order.
    const QString values = ASql.mid(ASql.lastIndexOf(u'('));
    // For "INSERT INTO T (A,B) VALUES (?,?)" and two rows the text ends in "VALUES (?,?),(?,?)".
    // The values group therefore has to come last in ASql and hold no bracket within it.
    QString sql = ASql;
    DbParams params;
    params.positional.reserve(ARows.size() * ARows.front().size());
    for (const QVariantList& row : ARows) {
        // The first row uses the group already in ASql, and each later one adds its own. Every row
        // must have as many values as the group has places, and all of them together must stay
        // within the engine's limit of bound parameters.
        if (!params.positional.isEmpty())
            sql += u',' + values;
        params.positional += row;
    }
    return execute(sql, params);
}

// Sets the text and parameters of AQuery and returns it unopened, so the caller opens it.
DbQuery& TQovDatabase::GetSavedlegs(int AMatchId, DbQuery& AQuery, bool AOrderByScoreside, int AScoreside,
                                    int AFromleg, int AToleg)
{
    QStringList lines{QStringLiteral("SELECT * FROM Savedlegs WHERE "), QStringLiteral("FMatchId=:MatchId")};
    // A scoreside of -1 means no restriction, so the legs of every side are given.
    if (AScoreside != -1)
        lines << QStringLiteral(" AND FScoreside=:Scoreside");
    // From 3 and to 0 gives the legs from 3 on, from 0 and to 5 those up to 5, and 3 and 5 the
    // legs 3 to 5 with both ends included. Two zeros set no limit.
    if (AFromleg > 0 && AToleg == 0)
        lines << QStringLiteral(" AND FLegnum>=:Fromleg");
    else if (AToleg > 0 && AFromleg <= 0)
        lines << QStringLiteral(" AND FLegnum<=:Toleg");
    else if (AFromleg > 0 && AToleg > 0)
        lines << QStringLiteral(" AND FLegnum BETWEEN :Fromleg AND :Toleg ");
    lines << QStringLiteral(" ORDER BY FLegnum");
    if (AOrderByScoreside)
        lines << QStringLiteral(",FScoreside");
    const QString sql = lines.join(u'\n');
    AQuery.SetSql(sql);
    AQuery.Bind(QStringLiteral("MatchId"), AMatchId);
    // The text itself is asked which parameters it holds, so the conditions above are not repeated
    // and no absent name is bound.
    if (sql.contains(QLatin1StringView(":Scoreside")))
        AQuery.Bind(QStringLiteral("Scoreside"), AScoreside);
    if (sql.contains(QLatin1StringView(":Fromleg")))
        AQuery.Bind(QStringLiteral("Fromleg"), AFromleg);
    if (sql.contains(QLatin1StringView(":Toleg")))
        AQuery.Bind(QStringLiteral("Toleg"), AToleg);
    return AQuery;
}

// Copies the current row of ASource field by field, matched by name and not by position. The
// destination must already be in edit or insert mode, and posting is left to the caller. The last
// parameter has no effect.
Result<void> TQovDatabase::CloneRows(const DbQuery& ASource, DbQuery& ADestination, bool)
{
    if (ADestination.State() != DbState::Edit && ADestination.State() != DbState::Insert)
        return Failure{QStringLiteral("Dataset not in edit mode")};
    for (int i = 0; i < ASource.FieldCount(); ++i) {
        const QString name = ASource.FieldName(i);
        const int target = ADestination.FieldIndex(name);
        // Fields that the destination lacks are passed over, and its automatic number is left for
        // the engine to give.
        if (target < 0 || ADestination.IsAutoIncField(target))
            continue;
        ADestination.SetValue(name, ASource.Value(i));
    }
    return {};
}

// Appends all rows of ASource to ADestination in one transaction. Data sets that were closed are
// opened and stay open. Copies get new automatic numbers, so references to the old ones do not
// carry over. AError may be nullptr.
bool TQovDatabase::CloneTable(DbQuery& ASource, DbQuery& ADestination, bool AUseSouceFields, QString* AError)
{
    auto failed = [AError](const QString& AText) {
        if (AError)
            *AError = AText;
        return false;
    };
    if (!ASource.Active() && !ASource.Open())
        return failed(ASource.LastError());
    if (!ADestination.Active() && !ADestination.Open())
        return failed(ADestination.LastError());
    DbTransaction transaction(*ADestination.Connection());
    if (!transaction.Active())
        return failed(TransactionNotBegun(*ADestination.Connection()).text);
    // Starts from the first row wherever an open source stands, and leaves it behind its last row.
    for (ASource.First(); !ASource.Eof(); ASource.Next()) {
        // Puts the destination into insert mode, which CloneRows demands.
        ADestination.Append();
        if (const Result<void> copied = CloneRows(ASource, ADestination, AUseSouceFields); !copied)
            return failed(copied.error());
        if (!ADestination.Post())
            return failed(ADestination.LastError());
    }
    // The helper returns false, so a failed commit stores its text and makes the whole expression
    // false.
    return transaction.Commit() || failed(ADestination.Connection()->LastError());
}

// True means that the column was added by this call. False is no error: the column is there
// already, the connection is closed or the table has no columns.
Result<bool> AddColumnIfMissing(DbConnection& AConnection, const QString& ATable, const QString& AColumn,
                                const QString& AClause, int AType, int ASize)
{
    if (!AConnection.Connected())
        return false;
    const std::optional<QStringList> existing = AConnection.ColumnNames(ATable);
    if (!existing)
        return Failure{AConnection.LastError()};
    if (existing->isEmpty() || existing->contains(AColumn, Qt::CaseInsensitive))
        return false;
    // The engine keeps no length for a text column (ASize); its comparisons
    // ignore case as those of every text column do.
    Q_UNUSED(ASize);
    QString type;
    // Types 8 and 12 get no collation, so SQLite compares them byte by byte, while a type not
    // listed, such as 7, becomes text compared without regard to case.
    switch (AType) {
    case 1:
    case 2:
    case 3:
    case 4:
        type = QStringLiteral("INTEGER");
        break;
    case 8:
    case 12:
        type = QStringLiteral("TEXT");
        break;
    default:
        type = QStringLiteral("TEXT COLLATE NOCASE");
        break;
    }
    // AClause is SQL text put after the type as it stands: "DEFAULT 0" gives a column ending in
    // "INTEGER DEFAULT 0". SQLite refuses NOT NULL here unless a default other than null comes
    // with it.
    if (!AConnection.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 %4")
                                 .arg(QuoteIdentifier(ATable), QuoteIdentifier(AColumn), type, AClause)))
        return Failure{AConnection.LastError()};
    return true;
}

}  // namespace qov
