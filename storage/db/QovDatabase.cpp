#include "storage/db/QovDatabase.h"

#include "domain/util/FreeRoutines.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDialog.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <utility>

namespace qov {

namespace {

// The header markers: 15 bytes at the start of the file. The open one is the
// engine's own header text; the closed one makes the file look like another
// format.
constexpr QLatin1StringView kHeaderOpen("SQLite format 3");
constexpr QLatin1StringView kHeaderClosed("Foxpro database");

constexpr qint64 kMarkerLength = 15;

QString nativeName(const QString& AFilename)
{
    return QDir::toNativeSeparators(AFilename);
}

QString defaultInitDir()
{
    return ProgramFolder() + QStringLiteral("database/");
}

// The names that AList reads on a connection of its own to
// AConnectionString; nullopt, with AError, when that does not open.
std::optional<QStringList> namesOnOwnConnection(const QString& AConnectionString, QString& AError,
                                                const std::function<QStringList(DbConnection&)>& AList)
{
    const std::unique_ptr<DbConnection> connection = NewConnection();
    connection->SetConnectionString(AConnectionString);
    if (!connection->Open()) {
        AError = connection->LastError();
        return std::nullopt;
    }
    QStringList names = AList(*connection);
    connection->Close();
    return names;
}

}  // namespace

// While it lives, the table and column lists are read once and then kept up
// to date by the schema operations, so a run over every declaration asks the
// engine for each list only once.
class TQovDatabase::SchemaCacheScope {
public:
    explicit SchemaCacheScope(TQovDatabase& ADatabase) : FDatabase(ADatabase)
    {
        FDatabase.FSchema = SchemaCache{ADatabase.FConnection->TableNames(), {}};
    }
    ~SchemaCacheScope() { FDatabase.FSchema.reset(); }
    SchemaCacheScope(const SchemaCacheScope&) = delete;
    SchemaCacheScope& operator=(const SchemaCacheScope&) = delete;

private:
    TQovDatabase& FDatabase;
};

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

TQovDatabase::TQovDatabase()
    : FPwd(GetDatabasePassword()), FOwnConnection(NewConnection()), FConnection(FOwnConnection.get())
{
}

TQovDatabase::~TQovDatabase()
{
    Close();
}

bool TQovDatabase::fail(const QString& AError)
{
    FLastError = AError;
    return false;
}

QString NotOwnDatabaseText(const QString& AFilename)
{
    return nativeName(AFilename) + QStringLiteral(" is not a Tolvane database");
}

bool TQovDatabase::claimFile()
{
    if (FConnection->HasOwnMark())
        return true;
    // The tables that only a file of the program holds: a main file has the
    // players, a side file its own table.
    static const std::array<QLatin1StringView, 4> kOwnTables = {tables::Players, tables::Matchlog,
                                                                tables::Autoplay, tables::Export};
    const QStringList present = FConnection->TableNames();
    const bool ours = std::any_of(kOwnTables.begin(), kOwnTables.end(), [&present](QLatin1StringView ATable) {
        return present.contains(ATable, Qt::CaseInsensitive);
    });
    if (!ours)
        return fail(NotOwnDatabaseText(FConnection->FileName()));
    return FConnection->WriteOwnMark() || fail(FConnection->LastError());
}

bool TQovDatabase::ensureConnected()
{
    if (FConnection->Connected())
        return true;
    if (FConnection->ConnectionString().isEmpty())
        return fail(QStringLiteral("Connection not connected !"));
    if (!FConnection->Open())
        return fail(FConnection->LastError());
    return true;
}

bool TQovDatabase::execute(const QString& ASql, const DbParams& AParams)
{
    if (!ensureConnected())
        return false;
    if (!FConnection->Execute(ASql, AParams))
        return fail(FConnection->LastError());
    return true;
}

// ---------------------------------------------------------------- the file

bool TQovDatabase::Existdatabase(const QString& AFilename)
{
    return QFileInfo(AFilename).isFile();
}

TDbReturnval TQovDatabase::DatabaseValidation(const QString& AFilename)
{
    if (IsFileInUse(AFilename))
        return TDbReturnval::rvInUse;
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return TDbReturnval::rvIllegal;
    const QByteArray marker = file.read(kMarkerLength);
    if (marker.size() != kMarkerLength)
        return TDbReturnval::rvIllegal;
    TDbReturnval result = TDbReturnval::rvIllegal;
    if (marker.contains(QByteArrayView(kHeaderClosed.data(), kHeaderClosed.size())))
        result = TDbReturnval::rvClosed;
    if (marker.contains(QByteArrayView(kHeaderOpen.data(), kHeaderOpen.size())))
        result = TDbReturnval::rvOpen;
    return result;
}

void TQovDatabase::WriteDbHeader(const QString& AFilename, bool AOpen)
{
    // Only a file that carries one of the two markers is switched: the
    // bytes of any other file are never overwritten.
    const TDbReturnval state = DatabaseValidation(AFilename);
    if (state != TDbReturnval::rvOpen && state != TDbReturnval::rvClosed)
        return;
    if ((state == TDbReturnval::rvOpen) == AOpen)
        return;
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadWrite))
        return;
    const QLatin1StringView marker = AOpen ? kHeaderOpen : kHeaderClosed;
    file.write(marker.data(), marker.size());
}

Result<void> TQovDatabase::CheckDatabaseFile(const QString& AFilename, bool AWriteDbHeader)
{
    if (!Existdatabase(AFilename))
        return Failure{QStringLiteral("Database file not found: ") + nativeName(AFilename)};
    const TDbReturnval state = DatabaseValidation(AFilename);
    if (state == TDbReturnval::rvIllegal || QFileInfo(AFilename).size() < MinimumDatabaseFileSize)
        return Failure{QStringLiteral("Unknown database format!")};
    if (state == TDbReturnval::rvClosed && AWriteDbHeader)
        WriteDbHeader(AFilename, true);
    return {};
}

Result<void> TQovDatabase::OpenDatabase(QString AFilename, bool AWriteDbHeader)
{
    if (AFilename.isEmpty())
        AFilename = FDatabase;
    if (!Existdatabase(AFilename))
        return Failure{QStringLiteral("Database file not found: ") + nativeName(AFilename)};
    Close();
    if (Result<void> checked = CheckDatabaseFile(AFilename, AWriteDbHeader); !checked)
        return checked;
    FConnection->SetConnectionString(OpenConnectionString(AFilename, FPwd), AFilename);
    if (!FConnection->Open())
        return Failure{FConnection->LastError()};
    if (!claimFile()) {
        FConnection->Close();
        return Failure{FLastError};
    }
    FDatabase = AFilename;
    return {};
}

void TQovDatabase::Close()
{
    if (FConnection->Connected())
        FConnection->Close();
}

Result<void> TQovDatabase::CreateDatabase(QString AFilename, bool ASetPwd)
{
    if (AFilename.isEmpty()) {
        TQovDialog dialog(TQovFiletypes::ftDatabase);
        const QString initDir = GetInitDir();
        QDir().mkpath(initDir);
        dialog.SetInitdir(initDir);
        if (dialog.Save()) {
            AFilename = dialog.Filename();
            SetInitDir(QFileInfo(AFilename).absolutePath());
        }
    }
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
    FDatabase.clear();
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

QString TQovDatabase::GetInitDir()
{
    return NewRegistry(QStringLiteral("*"))->Read(QStringLiteral("DbDir"), defaultInitDir());
}

void TQovDatabase::SetInitDir(const QString& ADir)
{
    NewRegistry(QStringLiteral("*"))->Write(QStringLiteral("DbDir"), ADir.isEmpty() ? defaultInitDir() : ADir);
}

// ---------------------------------------------------------------- schema

QStringList TQovDatabase::tableNames()
{
    if (FSchema)
        return FSchema->tables;
    return FConnection->TableNames();
}

QStringList TQovDatabase::columnNames(const QString& ATable)
{
    if (!FSchema)
        return FConnection->ColumnNames(ATable);
    const QString key = ATable.toUpper();
    auto found = FSchema->columns.constFind(key);
    if (found == FSchema->columns.cend())
        found = FSchema->columns.insert(key, FConnection->ColumnNames(ATable));
    return found.value();
}

Result<void> TQovDatabase::CreateTable(const QString& ATable, TQovFieldList& AFieldlist, bool AAutoincId)
{
    QString columns;
    QStringList names{QString(tables::Id)};
    for (TQovField& field : AFieldlist) {
        field.SetAdded(true);
        columns += u',' + field.CreateClause();
        names << field.Name();
    }
    const QString key = AAutoincId ? QStringLiteral("\"ID\" INTEGER CONSTRAINT ")
                                         + QuoteIdentifier(QStringLiteral("Idx") + ATable)
                                         + QStringLiteral(" PRIMARY KEY AUTOINCREMENT NOT NULL")
                                   : QStringLiteral("\"ID\" INTEGER");
    if (!execute(QStringLiteral("CREATE TABLE %1 (%2%3)").arg(QuoteIdentifier(ATable), key, columns)))
        return Failure{FLastError};
    if (FSchema) {
        FSchema->tables << ATable;
        FSchema->columns.insert(ATable.toUpper(), names);
    }
    return {};
}

bool TQovDatabase::CreateIndex(const QString& ATable, const QStringList& AIndexlist)
{
    for (const QString& column : AIndexlist) {
        if (!execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                         .arg(QuoteIdentifier(QStringLiteral("idx") + ATable + column), QuoteIdentifier(ATable),
                              QuoteIdentifier(column))))
            return false;
    }
    return true;
}

bool TQovDatabase::TableExist(const QString& ATable, const QString& AConnectionstring)
{
    std::optional<QStringList> names;
    if (AConnectionstring.isEmpty()) {
        if (FConnection->Connected())
            names = tableNames();
    } else {
        names = namesOnOwnConnection(AConnectionstring, FLastError,
                                     [](DbConnection& AConnection) { return AConnection.TableNames(); });
    }
    return names && names->contains(ATable, Qt::CaseInsensitive);
}

bool TQovDatabase::FieldExist(const QString& ATable, const QString& AField, const QString& AConnectionstring)
{
    std::optional<QStringList> names;
    if (AConnectionstring.isEmpty()) {
        if (FConnection->Connected())
            names = columnNames(ATable);
    } else {
        names = namesOnOwnConnection(AConnectionstring, FLastError,
                                     [&ATable](DbConnection& AConnection) { return AConnection.ColumnNames(ATable); });
    }
    return names && names->contains(AField, Qt::CaseInsensitive);
}

bool TQovDatabase::ExistCreateAllFields(const QString& ATable, TQovFieldList& AFieldlist)
{
    if (!FConnection->Connected())
        return true;
    const QStringList existing = columnNames(ATable);
    if (existing.isEmpty() || AFieldlist.empty())
        return true;
    for (TQovField& field : AFieldlist) {
        if (existing.contains(field.Name(), Qt::CaseInsensitive))
            continue;
        field.SetAdded(true);
        if (!execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QuoteIdentifier(ATable), field.AlterClause())))
            return false;
        if (field.NeedsNowTrigger() && !execute(NowTrigger(ATable, field.Name())))
            return false;
        if (FSchema)
            FSchema->columns[ATable.toUpper()] << field.Name();
    }
    return true;
}

bool TQovDatabase::declareTable(const TableDecl& ATable, bool AAutoincId, const std::function<bool()>& ARows)
{
    const QString table(ATable.name);
    TQovFieldList fields = FieldListOf(ATable);
    if (!ensureConnected())
        return false;
    DbTransaction transaction(*FConnection);
    if (!transaction.Active())
        return fail(FConnection->LastError());
    if (TableExist(table)) {
        if (ATable.mode == TableMode::CreateOnly)
            return true;
        if (!ExistCreateAllFields(table, fields))
            return false;
    } else {
        QStringList indexes;
        for (const char* column : ATable.indexes)
            indexes << QString::fromLatin1(column);
        if (const Result<void> made = CreateTable(table, fields, AAutoincId); !made)
            return fail(made.error());
        if (!CreateIndex(table, indexes) || (ARows && !ARows()))
            return false;
    }
    return transaction.Commit() || fail(FConnection->LastError());
}

bool TQovDatabase::declareEveryTable()
{
    return CreateTablePlayers(true) && CreateTableTeams(true, true, false) && CreateTableCountyTeams(true)
        && CreateTableScores(true) && CreateTableMatchlog(true) && CreateTableSavedLegs(true)
        && CreateTableDartsOut(true) && CreateTableFourPersTeam(true) && CreateTablePairs(true)
        && CreateTableFkeys(true) && CreateTableTeamPlayorder(true) && CreateTableNationPlayorder(true, false)
        && CreateTableTeamMatchLog(true) && CreateTableRestore(true) && CreateTableTournament(true)
        && CreateTableSingleStats(true) && CreateTableTourFormat(true) && CreateTableDraw(true)
        && CreateTableHitsOnDouble(true) && CreateTablePentathlonLines(true) && CreateTableRoundRobin(true)
        && CreateTableRoundRobinLines(true) && CreateTableRoundRobinPoints(true) && CreateTablePentathlon(true)
        && CreateTablePentathlonPoints(true) && CreateTablePics(true) && CreateTableTriples(true)
        && CreateTableWdf(true) && CreateTableWdfLines(true) && CreateTableWDFpoints(true) && CreateTableToss(true)
        && CreateTableRRpos(true) && CreateTableAttendance(true) && CreateTableLeagues(true)
        && CreateTableGraphics(true) && CreateTableRoundTheBoard(true) && CreateTableRTBMatchLog(true)
        && CreateTableSeeding(true) && CreateTableMatchCueMain(true) && CreateTableMatchCue(true)
        && CreateTableTourfilter(true) && CreateTableScoring24(true) && CreateTableScoring24Data(true);
}

Result<void> TQovDatabase::CreateAllTables(bool ACloseAfter)
{
    if (!FConnection->Connected() && !FConnection->ConnectionString().isEmpty() && !FConnection->Open())
        return Failure{FConnection->LastError()};
    if (!FConnection->Connected())
        return Failure{QStringLiteral("Connection not connected !")};
    if (!claimFile())
        return Failure{FLastError};
    // Most opens find the file up to date: one read of the header and one
    // count of its tables, no look at their columns.
    bool ok = FConnection->SchemaVersion() >= SchemaVersion
        && FConnection
                   ->ScalarValue(QStringLiteral(
                       "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name<>'sqlite_sequence'"))
                   .toInt()
            >= MainTableCount;
    if (!ok) {
        DbTransaction transaction(*FConnection);
        SchemaCacheScope cache(*this);
        ok = transaction.Active() || fail(FConnection->LastError());
        // Read again inside the transaction: another program may have
        // upgraded the file meanwhile.
        const int version = ok ? FConnection->SchemaVersion() : 0;
        if (ok) {
            ok = declareEveryTable() && upgradeSchema(version)
                && (FConnection->SetSchemaVersion(std::max(version, SchemaVersion)) || fail(FConnection->LastError()));
        }
        ok = ok && (transaction.Commit() || fail(FConnection->LastError()));
    }
    if (ACloseAfter)
        Close();
    if (!ok)
        return Failure{FLastError};
    return {};
}

// The upgrade steps of the schema, in order. Step n brings a file of version
// n - 1 to version n; the table declarations have run before, so every table
// and column of the program exists when a step runs. A later change of stored
// data (an index, values moved between columns) is one more step at the end,
// with SchemaVersion raised by one.
bool TQovDatabase::upgradeSchema(int AFromVersion)
{
    using Step = bool (TQovDatabase::*)();
    static constexpr std::array<Step, SchemaVersion> kSteps = {
        &TQovDatabase::CreateLookupIndexes,  // to 1
    };
    for (int version = std::max(AFromVersion, 0); version < SchemaVersion; ++version) {
        if (!(this->*kSteps[std::size_t(version)])())
            return false;
    }
    return true;
}

Result<void> TQovDatabase::UpgradeConnection(DbConnection& AConnection)
{
    // The object works on AConnection for the while; the connection stays
    // open, whatever the result.
    DbConnection* own = std::exchange(FConnection, &AConnection);
    Result<void> upgraded = CreateAllTables(false);
    FConnection = own;
    return upgraded;
}

// ---------------------------------------------------------------- rows

bool TQovDatabase::insertRows(const QString& ASql, const QList<QVariantList>& ARows)
{
    if (!ensureConnected())
        return false;
    DbTransaction transaction(*FConnection);
    if (!transaction.Active())
        return fail(FConnection->LastError());
    for (const QVariantList& row : ARows) {
        DbParams params;
        params.positional = row;
        if (!execute(ASql, params))
            return false;
    }
    return transaction.Commit() || fail(FConnection->LastError());
}

DbQuery& TQovDatabase::GetSavedlegs(int AMatchId, DbQuery& AQuery, bool AOrderByScoreside, int AScoreside,
                                    int AFromleg, int AToleg)
{
    QStringList lines{QStringLiteral("SELECT * FROM Savedlegs WHERE "), QStringLiteral("FMatchId=:MatchId")};
    if (AScoreside != -1)
        lines << QStringLiteral(" AND FScoreside=:Scoreside");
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
    if (sql.contains(QLatin1StringView(":Scoreside")))
        AQuery.Bind(QStringLiteral("Scoreside"), AScoreside);
    if (sql.contains(QLatin1StringView(":Fromleg")))
        AQuery.Bind(QStringLiteral("Fromleg"), AFromleg);
    if (sql.contains(QLatin1StringView(":Toleg")))
        AQuery.Bind(QStringLiteral("Toleg"), AToleg);
    return AQuery;
}

Result<void> TQovDatabase::CloneRows(const DbQuery& ASource, DbQuery& ADestination, bool)
{
    if (ADestination.State() != DbState::Edit && ADestination.State() != DbState::Insert)
        return Failure{QStringLiteral("Dataset not in edit mode")};
    for (int i = 0; i < ASource.FieldCount(); ++i) {
        const QString name = ASource.FieldName(i);
        const int target = ADestination.FieldIndex(name);
        if (target < 0 || ADestination.IsAutoIncField(target))
            continue;
        ADestination.SetValue(name, ASource.Value(i));
    }
    return {};
}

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
    for (ASource.First(); !ASource.Eof(); ASource.Next()) {
        ADestination.Append();
        if (const Result<void> copied = CloneRows(ASource, ADestination, AUseSouceFields); !copied)
            return failed(copied.error());
        if (!ADestination.Post())
            return failed(ADestination.LastError());
    }
    return transaction.Commit() || failed(ADestination.Connection()->LastError());
}

Result<bool> AddColumnIfMissing(DbConnection& AConnection, const QString& ATable, const QString& AColumn,
                                const QString& AClause, int AType, int ASize)
{
    if (!AConnection.Connected())
        return false;
    const QStringList existing = AConnection.ColumnNames(ATable);
    if (existing.isEmpty() || existing.contains(AColumn, Qt::CaseInsensitive))
        return false;
    // The engine keeps no length for a text column (ASize); its comparisons
    // ignore case as those of every text column do.
    Q_UNUSED(ASize);
    QString type;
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
    if (!AConnection.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 %4")
                                 .arg(QuoteIdentifier(ATable), QuoteIdentifier(AColumn), type, AClause)))
        return Failure{AConnection.LastError()};
    return true;
}

}  // namespace qov
