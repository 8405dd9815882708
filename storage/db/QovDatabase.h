#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovResult.h"
#include "platform/DbConnection.h"
#include "storage/db/QovField.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qov {

// One database file with a connection of its own: creating, checking, opening
// and closing the file, its header marker, and the schema: the declaration of
// every table, which makes a missing table and adds the columns that a file of
// an older version lacks, then the ordered upgrade steps of the schema
// version. Queries on the file are made on its Connection().

class DbQuery;
class DbTransaction;
class StandaloneQuery;
struct IndexDecl;
struct TableDecl;

// A database file of the program is never smaller: the engine writes whole
// pages, and a new file is written at once.
inline constexpr qint64 MinimumDatabaseFileSize = 1024;

// Result of the format check of a file, stored as its ordinal.
enum class TDbReturnval : int {
    rvInUse = 0,    // missing, not writable, or held by an open connection
    rvOpen = 1,     // the open header marker
    rvClosed = 2,   // the closed header marker
    rvIllegal = 3,  // neither marker, or the file could not be read
};

// The refusal of a database file of another program.
QString NotOwnDatabaseText(const QString& AFilename);

class TQovDatabase {
public:
    // The schema version that this program writes into a main file
    // (CreateAllTables). A file that says it has it is up to date; one that
    // says less is brought up to it by the upgrade steps (upgradeSchema).
    static constexpr int SchemaVersion = 6;
    // The number of tables a main file holds (sqlite_sequence and the logs of
    // changed players and teams not counted).
    // A file of the current version with fewer has lost a table and gets
    // the whole pass again, as any open of a file must make missing tables.
    static constexpr int MainTableCount = 43;

    TQovDatabase();
    virtual ~TQovDatabase();
    TQovDatabase(const TQovDatabase&) = delete;
    TQovDatabase& operator=(const TQovDatabase&) = delete;

    // The file of the object; empty until a file is created, found or opened.
    const QString& Database() const { return FDatabase; }
    void SetDatabase(const QString& AFilename) { FDatabase = AFilename; }
    DbConnection* Connection() const { return FConnection; }
    const QString& Password() const { return FPwd; }

    // Makes a new empty file (no tables), or records an existing one without
    // changing it. Afterwards the connection string names the file, so
    // CreateAllTables works on it. An empty name gives a failure without text.
    Result<void> CreateDatabase(const QString& AFilename, bool ASetPwd);
    // Makes sure the file exists: true when it was in use or has just been
    // made; false when it existed already, or could not be made. A file that
    // is not a database is left as it is (OpenDatabase reports it).
    bool OpenCreateDatabase(const QString& AFilename);
    // Makes the new file AFilename (which must not exist) and connects to it,
    // for a file written whole in one transaction and put in place when
    // complete (DbConnection::OpenNew); no table, no mark yet.
    Result<void> OpenNewDatabase(const QString& AFilename);
    static bool Existdatabase(const QString& AFilename);
    // Whether the last CreateDatabase found the file existing.
    bool Exist() const { return FExist; }

    // rvInUse for a file in use (IsFileInUse), else its header marker.
    static TDbReturnval DatabaseValidation(const QString& AFilename);
    // The header marker alone (rvOpen, rvClosed, rvIllegal), for a caller
    // that has just made the checks of IsFileInUse itself.
    static TDbReturnval DatabaseMarker(const QString& AFilename);
    // Sets the header marker of a file that is not in use and holds one of
    // the two markers; any other file is left untouched.
    static void WriteDbHeader(const QString& AFilename, bool AOpen);

    // The checks of a file before it is opened: a failure for a missing file,
    // and "Unknown database format!" for a file that is not a database; a
    // closed header marker is opened when AWriteDbHeader. AUseChecked: the
    // caller has just found the file not in use (IsFileInUse), which is then
    // not asked again here.
    Result<void> CheckDatabaseFile(const QString& AFilename, bool AWriteDbHeader, bool AUseChecked = false);
    // Connects to the file (empty name: Database). A failure for a missing
    // file, "Unknown database format!" for a file that is not a database, and
    // the engine's text when it cannot open the file.
    Result<void> OpenDatabase(QString AFilename, bool AWriteDbHeader);
    void Close();
    // A new query on the object's connection.

    // The folder that the dialog naming a new file starts in.
    static QString GetInitDir();
    static void SetInitDir(const QString& ADir);

    // Schema operations.
    Result<void> CreateTable(const QString& ATable, TQovFieldList& AFieldlist, bool AAutoincId);
    // One index "idx<table><column>" for each column.
    Result<void> CreateIndex(const QString& ATable, const QStringList& AIndexlist);
    // For a file written whole at once: the tables the declarations make
    // from now on get their indexes only from CreateDeferredIndexes, once
    // their rows are in (one pass over each table instead of an index entry
    // for every row written).
    void DeferIndexes();
    Result<void> CreateDeferredIndexes();
    // Whether the table (of that name in any letter case) or its column
    // exists: in the object's file (connected to first, as the schema
    // operations do), or with AConnectionstring in the file it names, opened
    // on a connection of its own. A failure when there is no file to connect
    // to, the file does not open or its schema cannot be read.
    Result<bool> TableExist(const QString& ATable, const QString& AConnectionstring = QString());
    Result<bool> FieldExist(const QString& ATable, const QString& AField, const QString& AConnectionstring = QString());
    // Adds the columns of AFieldlist that the existing table lacks.
    Result<void> ExistCreateAllFields(const QString& ATable, TQovFieldList& AFieldlist);
    // Makes every missing table and column of the main database file and its
    // default rows, runs the upgrade steps from the file's schema version and
    // sets the version, in one transaction: the file gets all of it or
    // nothing. A file whose version is SchemaVersion (or more) is left as it
    // is, without a look at its tables.
    Result<void> CreateAllTables(bool ACloseAfter);
    // Runs the table declarations of ADeclare in one transaction (a
    // savepoint inside the caller's) instead of one for each table, with
    // the table and column lists read once: the file gets all of them or
    // none.
    Result<void> DeclareTogether(const std::function<Result<void>()>& ADeclare);
    // CreateAllTables on another open connection to a main file (the shared
    // one, so that the start opens the file once); the object's own
    // connection is not touched.
    Result<void> UpgradeConnection(DbConnection& AConnection);

    // Upgrade step to version 1: the indexes that the lookups of matches and
    // legs need (created when missing).
    Result<void> CreateLookupIndexes();
    // Upgrade step to version 2: the indexes of the saved legs' names as
    // stored, through which a team rename finds the legs of its old name.
    Result<void> CreateStoredTextIndexes();
    // Upgrade step to version 3: the indexes of the names that version 2
    // made of every leg give way to those of step 2, which hold only the
    // legs the rename finds by their names.
    Result<void> NarrowStoredTextIndexes();
    // Upgrade step to version 4: the file's logs of the players and teams
    // that any connection changes, through which the index of names of
    // another connection takes in only the rows they name.
    Result<void> KeepNameKeysLogs();

    // Table declarations of the main file. Each makes its table when missing
    // (with its indexes and default rows) or adds the missing columns, as its
    // mode says; a failure with the engine's text.
    Result<void> CreateTablePlayers(bool AAutoincId);
    Result<void> CreateTableTeams(bool ACreateTeams, bool AAutoincId, bool ANoCounty);
    Result<void> CreateTableCountyTeams(bool AAutoincId);
    Result<void> CreateTableFourPersTeam(bool AAutoincId);
    Result<void> CreateTablePairs(bool AAutoincId);
    Result<void> CreateTableTriples(bool AAutoincId);
    Result<void> SetScotland();

    Result<void> CreateTableScores(bool AAutoincId);
    Result<void> CreateTableMatchlog(bool AAutoincId);
    Result<void> CreateTableSavedLegs(bool AAutoincId);
    Result<void> CreateTableDartsOut(bool AAutoincId);
    Result<void> CreateTableSingleStats(bool AAutoincId);
    Result<void> CreateTableHitsOnDouble(bool AAutoincId);
    Result<void> CreateTableRestore(bool AAutoincId);
    Result<void> CreateTableTeamMatchLog(bool AAutoincId);
    Result<void> CreateTableTeamPlayorder(bool AAutoincId);
    Result<void> CreateTableNationPlayorder(bool AAutoincId, bool AWomenonly);
    Result<void> CreateTableMatchCueMain(bool AAutoincId);
    Result<void> CreateTableMatchCue(bool AAutoincId);

    Result<void> CreateTableTournament(bool AAutoincId);
    Result<void> CreateTableTourFormat(bool AAutoincId);
    Result<void> CreateTableDraw(bool AAutoincId);
    Result<void> CreateTableSeeding(bool AAutoincId);
    Result<void> CreateTablePics(bool AAutoincId);
    Result<void> CreateTableRoundRobin(bool AAutoincId);
    Result<void> CreateTableRoundRobinLines(bool AAutoincId);
    Result<void> CreateTableRoundRobinPoints(bool AAutoincId);
    Result<void> CreateTableRRpos(bool AAutoincId);
    Result<void> CreateTableToss(bool AAutoincId);
    Result<void> CreateTableWdf(bool AAutoincId);
    Result<void> CreateTableWdfLines(bool AAutoincId);
    Result<void> CreateTableWDFpoints(bool AAutoincId);
    Result<void> CreateTableTourfilter(bool AAutoincId);
    Result<void> CreateTableLeagues(bool AAutoincId);
    Result<void> CreateTableAttendance(bool AAutoincId);

    Result<void> CreateTableFkeys(bool AAutoincId);
    Result<void> CreateTableGraphics(bool AAutoincId);
    Result<void> CreateTablePentathlon(bool AAutoincId);
    Result<void> CreateTablePentathlonLines(bool AAutoincId);
    Result<void> CreateTablePentathlonPoints(bool AAutoincId);
    Result<void> CreateTableRoundTheBoard(bool AAutoincId);
    Result<void> CreateTableRTBMatchLog(bool AAutoincId);
    Result<void> CreateTableScoring24(bool AAutoincId);
    Result<void> CreateTableScoring24Data(bool AAutoincId);

    // Table declarations of the side files.
    Result<void> CreateTableAutoplay(bool AAutoincId);
    Result<void> CreateTableAutoplayScores(bool AAutoincId);
    Result<void> CreateExportTable(bool AAutoincId);

    // The computer-opponent template file (GetAutoplayFilename); these need
    // no object. A query on the file, with a connection of its own:
    static std::unique_ptr<StandaloneQuery> GetAutoplayQuery();
    // The templates of the file AFilename ordered by title, not opened.
    static std::unique_ptr<StandaloneQuery> FillAutoplayTitles(const QString& AFilename);
    // The scores of one template, ordered by score: text and value.
    static void FillAutoplayScoresList(TQovItemList& AList, int AAutoplayId);
    // Deletes one template with its scores in one transaction, on the
    // template file's own connection or on AConnection; nothing when the
    // transaction cannot begin.
    static Result<void> DeleteAutoplayTemplate(int AAutoplayId);
    static Result<void> DeleteAutoplayTemplate(int AAutoplayId, DbConnection& AConnection);

    // The saved legs of a match on AQuery (not opened): one side (AScoreside
    // -1: both), a range of legs (0: open end), ordered by leg and, with
    // AOrderByScoreside, by side.
    static DbQuery& GetSavedlegs(int AMatchId, DbQuery& AQuery, bool AOrderByScoreside, int AScoreside,
                                 int AFromleg, int AToleg);

    // Copies the current row of ASource into ADestination (in edit or insert
    // state) column by column by name, leaving auto-increment columns alone.
    // A destination in neither state is the failure "Dataset not in edit
    // mode", and nothing is copied.
    static Result<void> CloneRows(const DbQuery& ASource, DbQuery& ADestination, bool AUseSouceFields);
    // Opens both queries and appends a copy of every source row to the
    // destination, in one transaction that begins before the first row.
    static bool CloneTable(DbQuery& ASource, DbQuery& ADestination, bool AUseSouceFields,
                           QString* AError = nullptr);

private:
    struct SchemaCache {
        QStringList tables;
        QHash<QString, QStringList> columns;  // by upper-case table name
    };
    class SchemaCacheScope;

    // Creates or upgrades one table by its mode; ARows fills a new table.
    Result<void> declareTable(const TableDecl& ATable, bool AAutoincId,
                              const std::function<Result<void>()>& ARows = {});
    // Runs the upgrade steps from AFromVersion up to SchemaVersion.
    Result<void> upgradeSchema(int AFromVersion);
    // Creates each index of AIndexes that the file lacks, under a name that
    // no table or view of the file holds.
    Result<void> createIndexes(std::span<const IndexDecl> AIndexes);
    Result<void> declareEveryTable();
    // Runs one statement with its values; the engine's text on an error.
    Result<void> execute(const QString& ASql, const DbParams& AParams = {});
    Result<void> ensureConnected();
    // The table list and a table's columns, from the schema cache while one
    // is kept; the engine's text when they cannot be read.
    Result<QStringList> tableNames();
    Result<QStringList> columnNames(const QString& ATable);
    // Takes the open file as one of the program's: a file with the mark is;
    // one without it that holds tables of the program (made before the mark)
    // gets it; any other file is refused (NotOwnDatabaseText) and left as it
    // is.
    Result<void> claimFile();

    // The transaction of one table declaration, begun in ATransaction; none
    // while the whole pass of CreateAllTables runs, whose one transaction
    // the declarations share.
    Result<void> beginDeclaration(std::optional<DbTransaction>& ATransaction);
    // Default rows: ASql inserts one row ("... VALUES (?,?)"); all rows go in
    // with one statement, in their order.
    Result<void> insertRows(const QString& ASql, const QList<QVariantList>& ARows);

    QString FPwd;
    std::unique_ptr<DbConnection> FOwnConnection;
    // The connection the object works on: its own, or one it borrows for
    // UpgradeConnection.
    DbConnection* FConnection;
    QString FDatabase;
    bool FExist = false;
    std::optional<SchemaCache> FSchema;
    // CreateAllTables is declaring every table in its one transaction.
    bool FWholePass = false;
    // While indexes are deferred: the columns to index, by table.
    std::optional<std::vector<std::pair<QString, QStringList>>> FDeferredIndexes;
};

// Adds one column to a table of AConnection when the table exists and lacks
// it: "ALTER TABLE <table> ADD COLUMN <column> <type> <clause>", the type by
// its own codes (1 or 2 flag, 3 or 4 integer, 8 date, 12 long text, any other
// text of ASize characters), AClause as the caller gives it (e.g. "DEFAULT
// 0"). True when the column was added; false when the connection is not
// open, the table is missing or has the column already; the engine's text
// on its error.
Result<bool> AddColumnIfMissing(DbConnection& AConnection, const QString& ATable, const QString& AColumn,
                                const QString& AClause, int AType, int ASize);

}  // namespace qov
