// The index of name keys that a connection keeps of a table. A lookup runs
// on the engine's own statements, prepared once for the connection: it is as
// cheap as the probe of an indexed key column, and it checks that the index
// is current after its first step, when the engine has looked at the file.

#include "platform/DbNameKeys.h"

#include "platform/DbEngine.h"
#include "platform/NameKey.h"

#include <sqlite3.h>

// The engine's pre-update hook, which the system's library is built with; its
// header declares it only where SQLITE_ENABLE_PREUPDATE_HOOK is defined.
#ifndef SQLITE_ENABLE_PREUPDATE_HOOK
extern "C" void* sqlite3_preupdate_hook(sqlite3*,
                                        void (*)(void*, sqlite3*, int, const char*, const char*, sqlite3_int64,
                                                 sqlite3_int64),
                                        void*);
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qov {

namespace {

// The kinds of a key row: the row's key, or its text folded where that
// differs from its key.
constexpr int kKeyRow = 0;
constexpr int kFoldedRow = 1;

std::string_view TextOf(sqlite3_stmt* AStatement, int AColumn)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStatement, AColumn));
    return {text ? text : "", std::size_t(sqlite3_column_bytes(AStatement, AColumn))};
}

QString EngineError(sqlite3* ADb)
{
    return QString::fromUtf8(sqlite3_errmsg(ADb));
}

// The probes that one statement of a reading of many names takes; the
// places left over hold NULL, which no key equals.
constexpr int kProbesAStatement = 128;
// The keys that one statement of a filling writes.
constexpr int kKeysAStatement = 64;

// The file's versions that each table's index was begun at, the rowid
// from which its rows are still to be keyed (NULL once every row is), and
// how many of the rows the connection added the index holds.
// The entry of the file's log of changed rows that it was last caught up to
// (LogSeq), NULL where the file keeps no log of the table.
constexpr char kStateSql[] =
    "SELECT Generation,DataVersion,SchemaVersion,FillFrom,LogSeq FROM temp.NameKeysState WHERE TableName=?1";
constexpr char kStoreStateSql[] =
    "INSERT OR REPLACE INTO temp.NameKeysState"
    " (TableName,Generation,DataVersion,SchemaVersion,FillFrom,AddedTakenIn,LogSeq) VALUES (?1,?2,?3,?4,?5,?6,?7)";
constexpr char kFilledSql[] = "UPDATE temp.NameKeysState SET FillFrom=?2 WHERE TableName=?1";
constexpr char kCaughtUpSql[] = "UPDATE temp.NameKeysState SET DataVersion=?2,LogSeq=?3 WHERE TableName=?1";
constexpr char kAddedTakenInSql[] = "SELECT AddedTakenIn FROM temp.NameKeysState WHERE TableName=?1";
constexpr char kTakeInAddedSql[] = "UPDATE temp.NameKeysState SET AddedTakenIn=?2 WHERE TableName=?1";
// The rowid that a row added without one of its own shows to a trigger
// before it is written, and that a row written under that very rowid shows
// too.
constexpr qint64 kRowidNotYetGiven = -1;

// The condition under which an update of a row changes the values an index
// holds of it: its name, or its group or ranked value.
QByteArray ValuesChangedCondition(const NameKeyedTable& ATable)
{
    const QByteArray column(ATable.column.data(), ATable.column.size());
    QByteArray differs = "old." + column + " IS NOT new." + column + " COLLATE BINARY";
    if (!ATable.ranked.isEmpty()) {
        const QByteArray group(ATable.group.data(), ATable.group.size());
        const QByteArray ranked(ATable.ranked.data(), ATable.ranked.size());
        differs += " OR old." + group + " IS NOT new." + group + " OR old." + ranked + " IS NOT new." + ranked;
    }
    return differs;
}

// The condition under which an update of a row changes what an index holds
// of it: its rowid, or the values it holds (ValuesChangedCondition).
QByteArray RowChangedCondition(const NameKeyedTable& ATable)
{
    return "old.rowid<>new.rowid OR " + ValuesChangedCondition(ATable);
}

// The file's log of the rows of a table that any connection changes: the
// rowids, numbered in the order they were written, and the triggers of the
// file that write them, which run for every connection that writes the
// table (of this build, of an earlier one that knows nothing of them, or of
// another program). An index reads the rows the log names since it last
// looked instead of comparing every row it keyed. The log keeps its last
// kLogKept entries or more: an index whose entry is no longer the one before
// the log's first compares every keyed row, as it does on a file without the
// log. An entry is numbered one past the log's last (an INTEGER PRIMARY KEY
// without AUTOINCREMENT, whose table of numbers costs every entry more than
// the entry itself): only the pruning deletes entries, never the last, so a
// number once committed is never given again (a rollback takes its entries
// with the TEMP state of an index of its own connection that read them).
// The triggers only insert values into a table without constraints, which
// keeps a write from needing a statement journal.
constexpr int kLogKept = 65536;
constexpr int kLogPrunedEvery = 1024;

struct LogObject {
    QByteArray Name;
    // The statement that makes it, as the file's schema holds it.
    QByteArray Sql;
};

std::array<LogObject, 6> LogSchema(const NameKeyedTable& ATable)
{
    const QByteArray table(ATable.table.data(), ATable.table.size());
    const QByteArray log = QByteArray(ATable.keys.data(), ATable.keys.size()) + "Log";
    const QByteArray logRow = " BEGIN INSERT INTO " + log + " (Row) VALUES (";
    // An update names its row once where it keeps its rowid: one statement
    // in a trigger costs an update about half of what two cost.
    return {{
        {log, "CREATE TABLE " + log + " (Seq INTEGER PRIMARY KEY, Row INTEGER)"},
        {log + "Insert", "CREATE TRIGGER " + log + "Insert AFTER INSERT ON " + table + logRow + "new.rowid); END"},
        {log + "Update", "CREATE TRIGGER " + log + "Update AFTER UPDATE ON " + table + " WHEN "
                             + ValuesChangedCondition(ATable) + logRow + "old.rowid); END"},
        {log + "Move", "CREATE TRIGGER " + log + "Move AFTER UPDATE ON " + table + " WHEN old.rowid<>new.rowid"
                           + logRow + "old.rowid); INSERT INTO " + log + " (Row) VALUES (new.rowid); END"},
        {log + "Delete", "CREATE TRIGGER " + log + "Delete AFTER DELETE ON " + table + logRow + "old.rowid); END"},
        {log + "Prune", "CREATE TRIGGER " + log + "Prune AFTER INSERT ON " + log + " WHEN new.Seq%"
                            + QByteArray::number(kLogPrunedEvery) + "=0 BEGIN DELETE FROM " + log
                            + " WHERE Seq<=new.Seq-" + QByteArray::number(kLogKept) + "; END"},
    }};
}

// The log's objects in the forms that files of earlier schema versions hold
// and KeepNameKeysLog makes anew, each by its exact text: the update trigger
// of version 4, which named an update's rows in one trigger of two
// statements, and the log's table of versions 4 and 5, numbered
// AUTOINCREMENT (its pruning trigger goes with it).
std::array<LogObject, 2> EarlierLogObjects(const NameKeyedTable& ATable)
{
    const QByteArray table(ATable.table.data(), ATable.table.size());
    const QByteArray log = QByteArray(ATable.keys.data(), ATable.keys.size()) + "Log";
    return {{
        {log + "Update", "CREATE TRIGGER " + log + "Update AFTER UPDATE ON " + table + " WHEN "
                             + RowChangedCondition(ATable) + " BEGIN INSERT INTO " + log
                             + " (Row) VALUES (old.rowid); INSERT INTO " + log
                             + " (Row) SELECT new.rowid WHERE new.rowid<>old.rowid; END"},
        {log, "CREATE TABLE " + log + " (Seq INTEGER PRIMARY KEY AUTOINCREMENT, Row INTEGER)"},
    }};
}

// Whether the statement's row holds one of AObjects as this build makes it:
// its name in the column AName, its statement in the column ASql.
template <typename Objects>
bool IsLogObject(sqlite3_stmt* ARow, int AName, int ASql, const Objects& AObjects)
{
    return std::ranges::any_of(AObjects, [&](const LogObject& AObject) {
        return TextOf(ARow, AName) == std::string_view(AObject.Name.constData(), std::size_t(AObject.Name.size()))
               && TextOf(ARow, ASql) == std::string_view(AObject.Sql.constData(), std::size_t(AObject.Sql.size()));
    });
}

}  // namespace

// The rows of the logged tables that the connection writes while the file's
// triggers are off for it (LogNameKeysAtCommit), by table, each noted as the
// engine changes it, and written into the tables' logs as its transaction
// commits.
class NameKeysLogBatch {
public:
    explicit NameKeysLogBatch(std::span<const NameKeyedTable* const> ATables)
    {
        for (const NameKeyedTable* table : ATables)
            FTables.push_back({QByteArray(table->table.data(), table->table.size()), LogSchema(*table)[0].Name, {}});
    }
    // A row the engine is about to insert, update or delete (its pre-update
    // hook): of an update, its rowid before and after.
    void Note(int AOperation, const char* ADatabase, const char* ATable, sqlite3_int64 AOld, sqlite3_int64 ANew)
    {
        if (std::strcmp(ADatabase, "main") != 0)
            return;
        for (Logged& logged : FTables) {
            if (sqlite3_stricmp(ATable, logged.Table.constData()) != 0)
                continue;
            if (AOperation != SQLITE_INSERT)
                logged.Rows.push_back(AOld);
            if (AOperation == SQLITE_INSERT || (AOperation == SQLITE_UPDATE && ANew != AOld))
                logged.Rows.push_back(ANew);
            return;
        }
    }
    // The transaction rolled back, and its rows with it.
    void Forget()
    {
        for (Logged& logged : FTables)
            logged.Rows.clear();
    }
    // Writes each row noted once into its table's log, a few hundred in a
    // statement, and keeps the log's last kLogKept entries, as its pruning
    // trigger does; the rows written are no longer noted.
    bool Write(sqlite3* ADb, QString& AError);

private:
    struct Logged {
        QByteArray Table;
        QByteArray Log;
        std::vector<qint64> Rows;
    };
    std::vector<Logged> FTables;
};

bool NameKeysLogBatch::Write(sqlite3* ADb, QString& AError)
{
    constexpr std::size_t kRowsAStatement = 256;
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
    for (Logged& logged : FTables) {
        if (logged.Rows.empty())
            continue;
        std::ranges::sort(logged.Rows);
        logged.Rows.erase(std::unique(logged.Rows.begin(), logged.Rows.end()), logged.Rows.end());
        Statement insert(nullptr, sqlite3_finalize);
        std::size_t prepared = 0;
        for (std::size_t from = 0; from < logged.Rows.size(); from += kRowsAStatement) {
            const std::size_t count = std::min(kRowsAStatement, logged.Rows.size() - from);
            if (count != prepared) {
                QByteArray sql = "INSERT INTO main." + logged.Log + " (Row) VALUES (?)";
                for (std::size_t row = 1; row < count; ++row)
                    sql += ",(?)";
                sqlite3_stmt* made = nullptr;
                const int rc = sqlite3_prepare_v2(ADb, sql.constData(), int(sql.size()), &made, nullptr);
                insert.reset(made);
                if (rc != SQLITE_OK) {
                    AError = EngineError(ADb);
                    return false;
                }
                prepared = count;
            }
            for (std::size_t row = 0; row < count; ++row)
                sqlite3_bind_int64(insert.get(), int(row) + 1, logged.Rows[from + row]);
            const bool done = sqlite3_step(insert.get()) == SQLITE_DONE;
            sqlite3_reset(insert.get());
            if (!done) {
                AError = EngineError(ADb);
                return false;
            }
        }
        const QByteArray prune = "DELETE FROM main." + logged.Log + " WHERE Seq<=(SELECT MAX(Seq) FROM main." + logged.Log
                                 + ")-" + QByteArray::number(kLogKept);
        if (sqlite3_exec(ADb, prune.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            AError = EngineError(ADb);
            return false;
        }
        logged.Rows.clear();
    }
    return true;
}

// The texts a lookup of a name probes the index with, and what tells how a
// row found under each stands to the name.
struct AskedName {
    explicit AskedName(const QString& AName);

    QByteArray Text;
    QByteArray Key;
    // Empty where they are the key.
    QByteArray EarlierKey;
    QByteArray Folded;
    // The row's key finds every row of the same key; a row of the same text
    // but for case has its folded text or its key equal to the asked text
    // folded.
    std::array<const QByteArray*, 3> Probes{};
    std::size_t ProbeCount = 0;

    NameLevel LevelOf(const QByteArray& AProbe, std::string_view AStored, bool AKeyRow) const;
};

AskedName::AskedName(const QString& AName) : Text(AName.toUtf8()), Key(NameKeyUtf8(Text))
{
    // Earlier builds stored a key without the joiners between pictographs
    // (U+200D, "\xE2\x80\x8D" in UTF-8) and the tag letters of a flag
    // (U+E0020..U+E007F, all beginning "\xF3\xA0"): only a key holding one
    // has another key of theirs.
    const std::string_view bytes(Key.constData(), std::size_t(Key.size()));
    if (bytes.find("\xE2\x80\x8D") != std::string_view::npos || bytes.find("\xF3\xA0") != std::string_view::npos) {
        const QString key = QString::fromUtf8(Key);
        if (const QString earlier = EarlierBuildsKey(key); earlier != key)
            EarlierKey = earlier.toUtf8();
    }
    Folded = FoldedTextUtf8(std::string_view(Text.constData(), std::size_t(Text.size())));
    Probes[ProbeCount++] = &Key;
    if (!EarlierKey.isEmpty())
        Probes[ProbeCount++] = &EarlierKey;
    if (Folded != Key && Folded != EarlierKey)
        Probes[ProbeCount++] = &Folded;
}

NameLevel AskedName::LevelOf(const QByteArray& AProbe, std::string_view AStored, bool AKeyRow) const
{
    const std::string_view asked(Text.constData(), std::size_t(Text.size()));
    if (AStored == asked)
        return NameLevel::Same;
    if (SameUtf8ButCase(AStored, asked))
        return NameLevel::SameButCase;
    if (AKeyRow && AProbe == Key)
        return NameLevel::SameKey;
    if (AKeyRow && !EarlierKey.isEmpty() && AProbe == EarlierKey)
        return NameLevel::SameEarlierKey;
    return NameLevel::Other;
}

class NameKeyIndex {
public:
    NameKeyIndex(sqlite3* ADb, const NameKeyedTable& ATable);
    ~NameKeyIndex();
    NameKeyIndex(const NameKeyIndex&) = delete;
    NameKeyIndex& operator=(const NameKeyIndex&) = delete;

    // Reads the rows under each of AProbes, giving each to AOnRow (the
    // probe, the row's id, its name, whether it is under its key rather than
    // its folded text); AOnStart is called before each reading, which starts
    // again when the first step shows the index behind the file.
    template <typename OnStart, typename OnRow>
    bool Scan(std::span<const QByteArray* const> AProbes, NameKeysWrites AWrites, OnStart&& AOnStart, OnRow&& AOnRow,
              QString& AError);
    // Whether the connection changed rows since the index last looked.
    bool ChangedRows() const;
    // Gives AOnId the id of each row under any of AProbes, in a few
    // statements of kProbesAStatement probes each, on the index made current.
    template <typename OnId>
    bool ScanEach(std::span<const QByteArray> AProbes, NameKeysWrites AWrites, OnId&& AOnId, QString& AError);
    // Keys the next ARows rows of the table (FillNameKeys).
    bool FillStep(int ARows, NameKeysFill& AFill, QString& AError);
    // The highest number in the ranked column among the rows of the group
    // AGroup, read as a whole number (0 where none holds one; FindHighest);
    // the connection's writes are taken in first.
    bool Highest(qint64 AGroup, qint64& AHighest, QString& AError);
    // Whether the engine's name of a table of the file is the table's.
    bool IsTable(const char* ATable) const;
    // A row the connection added to the table under ARow, as the engine
    // tells of it while it writes the row; taken in as a noted change is.
    void NoteAdded(qint64 ARow);
    // The connection's transaction committed, or rolled back whole: the rows
    // added in a transaction that rolled back are gone, and are not taken in
    // (a row added again under a rowid of theirs is told of anew).
    void NoteCommitted();
    void NoteRolledBack();

private:
    // Makes the index current: checks its state against the file, takes in
    // what other connections wrote since it last looked (ApplyChanges), and
    // begins it anew when the schema changed or a rollback took it; with
    // AWhole, keys the rows still to be keyed. With ALeaveOthers, while rows
    // are still to be keyed, the writes of other connections are left to
    // the catch-up once the filling is done or a reading comes, so that the
    // filling's parts beside a program that keeps committing do not compare
    // every keyed row again and again.
    bool MakeCurrent(bool AWhole, QString& AError, bool ALeaveOthers = false);
    // Notes, inside the caller's transaction, the rows that other
    // connections changed since the index last looked (NoteOthersWrites),
    // and the file's data version that brings it to. While rows are still to
    // be keyed, the highest values become unknown: those rows are not
    // compared, and values of them may be held. Where the file's schema is no
    // longer the one the index was begun at, or its state is gone, nothing
    // is noted and AAnew is set.
    bool NoteOthersSinceLooked(bool& AAnew, QString& AError);
    // Notes each keyed row that the table no longer holds as the index
    // holds it (another connection's write): a row changed or gone with the
    // values the index holds of it, a row the index lacks as added. The rows
    // of the table and those the index holds are read side by side in the
    // order of their rowids. ANoted counts the notes.
    bool NoteOthersWrites(int& ANoted, QString& AError);
    // The same for the rows the file's log names after its entry ALogSeq
    // only, where the log holds every entry after it (ALogged); ALogTo is the
    // log's last entry now (0 where it is empty).
    bool ReadLog(qint64 ALogSeq, bool& ALogged, qint64& ALogTo, QString& AError);
    bool NoteLoggedWrites(qint64 ALogSeq, int& ANoted, QString& AError);
    // Whether the file keeps the log of the table as this build makes it
    // (LogSchema, AKept), and the log's last entry (0 where it is empty).
    bool ReadLogStart(bool& AKept, qint64& ALogSeq, QString& AError);
    // Whether the rows up to ARow are keyed (every row of the table is once
    // the filling is done): only they are keyed and held by a take-in, the
    // rest is keyed by the filling as they are when it reaches them.
    bool Keyed(qint64 ARow) const;
    // Begins the index: its tables and triggers, no row keyed yet, the
    // highest values all unknown.
    bool Begin(QString& AError);
    // Keys the rows of the table from the state's rowid on, ARows of them
    // (all where negative), in a savepoint with the state that they are.
    bool Fill(int ARows, QString& AError);
    // Adds the keys of a row of the name AName: its key and, where it
    // differs, its text folded, each made once. They are written
    // kKeysAStatement to a statement; WriteKeys writes those left.
    bool AddKeys(std::string_view AName, qint64 ARow, QString& AError);
    bool WriteKeys(QString& AError);
    // Brings the index up to the rows the connection changed since it last
    // looked, the first ANotes changes noted and ANotes rows added where not
    // negative: the keys of each changed row's noted name are removed, then
    // each changed or added row is keyed by its name now. The writes that
    // other connections committed since are noted first, in the same
    // transaction: a row held as it is now must not hide what they changed
    // from a later comparison. Done again, it changes nothing, so a failure
    // part way leaves the changes for the next lookup; a part of the changes
    // leaves the index keyed by the names the rows hold now, and the rest for
    // the next. Where the index has to be begun anew (a schema changed since),
    // nothing is taken in and FGeneration is 0, so that the next
    // MakeCurrent begins it.
    bool ApplyChanges(QString& AError, int ANotes = -1);
    // What a take-in of changes reached: whether it took in any row, the
    // added rows it took in up to, whether it took in any of them, and
    // whether changes or added rows are left.
    struct TakenIn {
        bool Any = false;
        qint64 AddedTo = 0;
        bool AnyAdded = false;
        bool Partly = false;
    };
    // ApplyChanges inside a transaction: reads the changes noted and the
    // rows as they are now, and takes them in (TakeInChanges).
    bool TakeInNoted(int ANotes, TakenIn& ATaken, QString& AError);
    // Removes and adds the keys of ARows (the changes noted of each row and
    // the rows added, AAdded as a list of rowids), holds the keyed ones as
    // they are now, brings the highest values up to them, clears the changes
    // noted up to ALastNote and notes the added rows taken in up to AAddedTo.
    template <typename Rows>
    bool TakeInChanges(const Rows& ARows, const QByteArray& AAdded, qint64 AAddedTo, sqlite3_stmt* ARemove,
                       qint64 ALastNote, QString& AError);
    // Learns how many of the rows added the index holds, where a take-in
    // inside a transaction may have been rolled back since or committed.
    bool SettleAdded(QString& AError);
    // The rows added before the ATo-th are held by the index for good.
    void HoldAddedFor(qint64 ATo);
    // The highest values of the rows a filling just keyed (from the state's
    // rowid to ALast, or on where none): with AParts, gathered a part at a
    // time and known once the last part is keyed; else, where all the rows
    // left are keyed at once, left to be read when asked for.
    bool GatherHighest(bool AParts, std::optional<qint64> ALast, QString& AError);
    // The file's data version (PRAGMA data_version) and schema version.
    bool ReadVersions(qint64& AData, qint64& ASchema, QString& AError);
    bool Exec(const QByteArray& ASql, QString& AError);
    // Ends the savepoint NameKeys: released where ADone, else rolled back
    // (false).
    bool EndSavepoint(bool ADone, QString& AError);
    // Steps a statement that returns no rows, and resets it.
    bool Run(sqlite3_stmt* AStatement, QString& AError);
    // Notes through ANote (FNoteChange) a row changed or gone, with the
    // values AFrom holds of it from its column AFirst on (rowid and the three
    // keyed values), as the triggers note a row of the connection's; and a
    // row added by its rowid. Each counts in ANoted.
    bool NoteHeldRow(sqlite3_stmt* ANote, sqlite3_stmt* AFrom, int AFirst, int& ANoted, QString& AError);
    bool NoteAddedRow(sqlite3_stmt* ANote, qint64 ARow, int& ANoted, QString& AError);
    // The statement, prepared once; null on an error.
    sqlite3_stmt* Statement(sqlite3_stmt*& AKept, const char* ASql, QString& AError);
    // Reads the rows under one probe; with ACheck, AStale when the first step
    // shows that the index may be behind the file.
    template <typename OnRow>
    bool Probe(const QByteArray& AProbe, OnRow& AOnRow, bool ACheck, bool& AStale, QString& AError);
    unsigned FileVersion() const;

    sqlite3* FDb;
    QByteArray FTable;
    QByteArray FBeginSql;
    QByteArray FFillRowsSql;
    QByteArray FProbeSql;
    QByteArray FProbeEachSql;
    QByteArray FChangesSql;
    QByteArray FRemoveKeySql;
    QByteArray FAddKeySql;
    QByteArray FAddKeysSql;
    QByteArray FClearChangesSql;
    QByteArray FForgetHighestSql;
    QByteArray FRaiseHighestSql;
    QByteArray FHighestSql;
    QByteArray FReadHighestSql;
    QByteArray FKeepHighestSql;
    QByteArray FGatherHighestSql;
    QByteArray FKnowGatheredSql;
    QByteArray FAddedRowsSql;
    QByteArray FRaiseAddedSql;
    QByteArray FRemoveRowKeysSql;
    QByteArray FForgetAllHighestSql;
    QByteArray FHoldRangeSql;
    QByteArray FKeyedRowsSql;
    QByteArray FHeldRowsSql;
    QByteArray FNoteChangeSql;
    QByteArray FForgetHeldSql;
    QByteArray FHoldListedSql;
    QByteArray FLogRangeSql;
    QByteArray FLoggedRowsSql;
    std::array<LogObject, 6> FLogSchema;
    // Whether the index keeps the highest value of a column by group.
    bool FRanked = false;
    sqlite3_stmt* FProbe = nullptr;
    sqlite3_stmt* FProbeEach = nullptr;
    sqlite3_stmt* FChanges = nullptr;
    sqlite3_stmt* FRemoveKey = nullptr;
    sqlite3_stmt* FAddKey = nullptr;
    sqlite3_stmt* FAddKeys = nullptr;
    sqlite3_stmt* FClearChanges = nullptr;
    sqlite3_stmt* FFillRows = nullptr;
    sqlite3_stmt* FForgetHighest = nullptr;
    sqlite3_stmt* FRaiseHighest = nullptr;
    sqlite3_stmt* FHighest = nullptr;
    sqlite3_stmt* FReadHighest = nullptr;
    sqlite3_stmt* FKeepHighest = nullptr;
    sqlite3_stmt* FGatherHighest = nullptr;
    sqlite3_stmt* FKnowGathered = nullptr;
    sqlite3_stmt* FAddedRows = nullptr;
    sqlite3_stmt* FRaiseAdded = nullptr;
    sqlite3_stmt* FRemoveRowKeys = nullptr;
    sqlite3_stmt* FForgetAllHighest = nullptr;
    sqlite3_stmt* FHoldRange = nullptr;
    sqlite3_stmt* FKeyedRows = nullptr;
    sqlite3_stmt* FHeldRows = nullptr;
    sqlite3_stmt* FNoteChange = nullptr;
    sqlite3_stmt* FForgetHeld = nullptr;
    sqlite3_stmt* FHoldListed = nullptr;
    sqlite3_stmt* FLogRange = nullptr;
    sqlite3_stmt* FLoggedRows = nullptr;
    sqlite3_stmt* FLogObjects = nullptr;
    sqlite3_stmt* FCaughtUp = nullptr;
    sqlite3_stmt* FAddedTakenInState = nullptr;
    sqlite3_stmt* FTakeInAdded = nullptr;
    sqlite3_stmt* FState = nullptr;
    sqlite3_stmt* FStoreState = nullptr;
    sqlite3_stmt* FFilled = nullptr;
    sqlite3_stmt* FDataVersion = nullptr;
    sqlite3_stmt* FSchemaVersion = nullptr;
    sqlite3_stmt* FBegin = nullptr;
    sqlite3_stmt* FCommit = nullptr;
    // The keys added and not yet written: their texts, rows and kinds.
    struct PendingKey {
        QByteArray Text;
        qint64 Row;
        int Kind;
    };
    std::vector<PendingKey> FPendingKeys;
    // The filling the index holds (0: none known); the state in the TEMP
    // database names it.
    qint64 FGeneration = 0;
    // The rowid from which the table's rows are still to be keyed, as the
    // state held when last read or written; none once every row is.
    std::optional<qint64> FFillFrom;
    // The filling may still be rolled back: the state is checked at every
    // lookup until it is seen committed.
    bool FUncommitted = false;
    // The file's version (SQLITE_FCNTL_DATA_VERSION, which every commit
    // changes) and the probe's count of compilations when the index was last
    // seen current.
    unsigned FSeenVersion = 0;
    int FSeenCompilations = 0;
    // The connection's count of changed rows when the index last took in its
    // changes: only a write since then can have noted one. A rollback
    // brings back the changes that a transaction took in without changing
    // that count: changes taken in inside a transaction are looked for at
    // every lookup until one outside a transaction took them in.
    sqlite3_int64 FSeenChanges = -1;
    bool FChangesUncommitted = false;
    // The rows the connection added, as the engine told of them, from the
    // FAddedBase-th on: those before are held by the index for good. The
    // index holds them up to the FAddedTakenIn-th, as its state in the TEMP
    // database says; a take-in inside a transaction, which a rollback may
    // take with it, keeps them until the state is read again after it
    // (FAddedUncommitted).
    std::vector<qint64> FAdded;
    qint64 FAddedBase = 0;
    qint64 FAddedTakenIn = 0;
    bool FAddedUncommitted = false;
    // The rows added up to the FAddedCommitted-th were added before the
    // connection's last commit or rollback.
    qint64 FAddedCommitted = 0;
};

NameKeyIndex::NameKeyIndex(sqlite3* ADb, const NameKeyedTable& ATable)
    : FDb(ADb), FTable(ATable.table.data(), ATable.table.size()), FLogSchema(LogSchema(ATable))
{
    const QByteArray table = "main." + FTable;
    const QByteArray column(ATable.column.data(), ATable.column.size());
    const QByteArray id(ATable.id.data(), ATable.id.size());
    const QByteArray keys(ATable.keys.data(), ATable.keys.size());
    const QByteArray group(ATable.group.data(), ATable.group.size());
    const QByteArray ranked(ATable.ranked.data(), ATable.ranked.size());
    const QByteArray changes = keys + "Changes";
    const QByteArray highest = keys + "Highest";
    const QByteArray keptRows = keys + "Rows";
    FRanked = !ranked.isEmpty();
    // The triggers only note which rows changed: the row and what it held
    // before; the next lookup takes the changes in (ApplyChanges), with the
    // rows added, which the engine tells of as it writes them (NoteAdded),
    // for less than a trigger costs. A trigger that calls a function makes
    // every write to the table keep a statement journal, since a function
    // may fail; one that only inserts values into a table without
    // constraints does not. Statements inside a trigger name their tables
    // unqualified: the TEMP table is the only one of its name. A row that
    // REPLACE deletes fires no delete trigger (recursive triggers would make
    // it fire, and make the triggers of the file run within one another, so
    // the connection keeps them off): before a row is written under a rowid
    // of its own, the row that holds that rowid is noted as it is, as a
    // changed row, which costs a lookup by rowid and changes nothing where
    // it stays. A row given no rowid shows the trigger kRowidNotYetGiven,
    // and takes one that no row holds; a row written under that very rowid
    // is taken in as one that may have replaced another (TakeInChanges).
    const QByteArray was = FRanked ? "old." + group + ",old." + ranked : QByteArray("NULL,NULL");
    const QByteArray gone =
        "INSERT INTO " + changes + " (Row,Name,Grp,Ranked,Added) VALUES (old.rowid,old." + column + "," + was + ",0);";
    const QByteArray held = "INSERT INTO " + changes + " (Row,Name,Grp,Ranked,Added) SELECT rowid," + column + ","
                            + (FRanked ? group + "," + ranked : QByteArray("NULL,NULL")) + ",0 FROM " + FTable
                            + " WHERE rowid=new.rowid;";
    QByteArray updated = id + "," + column;
    if (FRanked)
        updated += "," + group + "," + ranked;
    const QByteArray differs = RowChangedCondition(ATable);
    FBeginSql = "CREATE TEMP TABLE IF NOT EXISTS NameKeysState (TableName TEXT PRIMARY KEY, Generation INTEGER,"
                " DataVersion INTEGER, SchemaVersion INTEGER, FillFrom INTEGER, AddedTakenIn INTEGER,"
                " LogSeq INTEGER);"
                "CREATE TEMP TABLE IF NOT EXISTS "
                + keys
                + " (Key TEXT NOT NULL, Row INTEGER NOT NULL, Kind INTEGER NOT NULL, PRIMARY KEY (Key,Row))"
                  " WITHOUT ROWID;CREATE TEMP TABLE IF NOT EXISTS "
                + changes + " (Row INTEGER, Name, Grp, Ranked, Added INTEGER);CREATE TEMP TRIGGER IF NOT EXISTS " + keys
                + "Replace BEFORE INSERT ON " + table + " WHEN new.rowid<>" + QByteArray::number(kRowidNotYetGiven)
                + " BEGIN " + held + " END;CREATE TEMP TRIGGER IF NOT EXISTS " + keys + "Move BEFORE UPDATE OF " + id
                + " ON " + table + " WHEN old.rowid<>new.rowid BEGIN " + held
                + " END;CREATE TEMP TRIGGER IF NOT EXISTS " + keys + "Update AFTER UPDATE OF " + updated + " ON "
                + table + " WHEN " + differs + " BEGIN " + gone + "INSERT INTO " + changes
                + " (Row,Added) SELECT new.rowid,1 WHERE old.rowid<>new.rowid;"
                + " END;CREATE TEMP TRIGGER IF NOT EXISTS " + keys + "Delete AFTER DELETE ON " + table + " BEGIN "
                + gone + " END;CREATE TEMP TABLE IF NOT EXISTS " + keptRows
                + " (Row INTEGER PRIMARY KEY, Name, Grp, Ranked);DELETE FROM temp." + changes + ";DELETE FROM temp."
                + keys + ";DELETE FROM temp." + keptRows + ";";
    // The index holds each keyed row as it keyed it: its name, group and
    // ranked value, which the table's rows are compared with where another
    // connection wrote (NoteOthersWrites).
    const QByteArray values = column + "," + (FRanked ? group + "," + ranked : QByteArray("NULL,NULL"));
    FHoldRangeSql = "INSERT OR REPLACE INTO temp." + keptRows + " (Row,Name,Grp,Ranked) SELECT rowid," + values
                    + " FROM " + table + " WHERE rowid>=?1 AND rowid<=?2";
    FKeyedRowsSql = "SELECT rowid," + values + " FROM " + table + " WHERE rowid<=?1 ORDER BY rowid";
    FHeldRowsSql = "SELECT Row,Name,Grp,Ranked FROM temp." + keptRows + " ORDER BY Row";
    FNoteChangeSql = "INSERT INTO temp." + changes + " (Row,Name,Grp,Ranked,Added) VALUES (?1,?2,?3,?4,?5)";
    // The rows the file's log names after an entry, each with the values the
    // index holds of it and those of the row now, where it is keyed (up to
    // ?2): each of the two is NULL where there is none.
    const QByteArray log = "main." + FLogSchema[0].Name;
    FLogRangeSql = "SELECT (SELECT MIN(Seq) FROM " + log + "),(SELECT MAX(Seq) FROM " + log + ")";
    FLoggedRowsSql = "SELECT l.Row,k.Row,k.Name,k.Grp,k.Ranked,r.rowid,r." + column + ","
                     + (FRanked ? "r." + group + ",r." + ranked : QByteArray("NULL,NULL"))
                     + " FROM (SELECT DISTINCT Row FROM " + log + " WHERE Seq>?1) l LEFT JOIN temp." + keptRows
                     + " k ON k.Row=l.Row LEFT JOIN " + table + " r ON r.rowid=l.Row AND r.rowid<=?2";
    // The rows are keyed in the order of their rowids, a part at a time.
    FFillRowsSql = "SELECT rowid," + column + " FROM " + table + " WHERE rowid>=?1 AND " + column
                   + " IS NOT NULL ORDER BY rowid LIMIT ?2";
    // Each change is read with the row as it is now (none where it is gone).
    FChangesSql = "SELECT c.Row,c.Name,c.Added,r.rowid IS NOT NULL,r." + column + ",c.rowid FROM temp." + changes
                  + " c LEFT JOIN " + table + " r ON r.rowid=c.Row ORDER BY c.rowid LIMIT ?1";
    FRemoveKeySql = "DELETE FROM temp." + keys + " WHERE Key=?1 AND Row=?2";
    FRemoveRowKeysSql = "DELETE FROM temp." + keys + " WHERE Row=?1";
    // The rows added, as they are now (none where they are gone again).
    const auto addedRows = [](const QByteArray& AList) -> QByteArray {
        return " WHERE r.rowid IN (SELECT value FROM json_each(" + AList + "))";
    };
    FAddedRowsSql = "SELECT r.rowid,r." + column + " FROM " + table + " r" + addedRows("?1");
    FForgetHeldSql = "DELETE FROM temp." + keptRows + " WHERE Row IN (SELECT value FROM json_each(?1))";
    FHoldListedSql = "INSERT INTO temp." + keptRows + " (Row,Name,Grp,Ranked) SELECT r.rowid," + values + " FROM "
                     + table + " r" + addedRows("?1");
    FAddKeySql = "INSERT OR REPLACE INTO temp." + keys + " (Key,Row,Kind) VALUES (?1,?2,?3)";
    FAddKeysSql = "INSERT OR REPLACE INTO temp." + keys + " (Key,Row,Kind) VALUES ";
    for (int key = 0; key < kKeysAStatement; ++key)
        FAddKeysSql += key > 0 ? ",(?,?,?)" : "(?,?,?)";
    FClearChangesSql = "DELETE FROM temp." + changes + " WHERE rowid<=?1";
    FProbeSql = "SELECT r." + id + ",r." + column + ",k.Kind FROM temp." + keys + " k JOIN " + table
                + " r ON r.rowid=k.Row WHERE k.Key=?1";
    FProbeEachSql =
        "SELECT r." + id + " FROM temp." + keys + " k JOIN " + table + " r ON r.rowid=k.Row WHERE k.Key IN (";
    for (int probe = 1; probe <= kProbesAStatement; ++probe)
        FProbeEachSql += (probe > 1 ? ",?" : "?") + QByteArray::number(probe);
    FProbeEachSql += ")";
    if (FRanked) {
        // The highest number of each group, while it is known (Known 1): a
        // change of a row that held it makes it unknown (0) until it is asked
        // for and read again; a changed or added row's value now can only
        // raise it, and a group that it begins is unknown. The filling's
        // parts read it of their rows as they key them, known once the last
        // is keyed (2 till then): a row changed meanwhile raises it or makes
        // it unknown as it would a known one. A value that is no number (a
        // text such as "n/a") is passed over, as a row read takes it for
        // none.
        const QByteArray groupOf = "IFNULL(" + group + ",0)";
        const auto highestOf = [](const QByteArray& AValue) -> QByteArray {
            return "MAX(CASE WHEN typeof(" + AValue + ") IN ('integer','real') THEN " + AValue + " END)";
        };
        const QByteArray raised =
            " GROUP BY IFNULL(r." + group
            + ",0) ON CONFLICT(Grp) DO UPDATE SET Highest=excluded.Highest WHERE Known<>0"
              " AND excluded.Highest IS NOT NULL AND (Highest IS NULL OR excluded.Highest>Highest)";
        const QByteArray raise = "INSERT INTO temp." + highest + " (Grp,Highest,Known) SELECT IFNULL(r." + group
                                 + ",0)," + highestOf("r." + ranked) + ",0 FROM ";
        FBeginSql += "CREATE TEMP TABLE IF NOT EXISTS " + highest
                     + " (Grp PRIMARY KEY, Highest, Known INTEGER);DELETE FROM temp." + highest + ";";
        FForgetHighestSql = "UPDATE temp." + highest + " SET Known=0 WHERE Known<>0 AND EXISTS (SELECT 1 FROM temp."
                            + changes + " c WHERE c.Added=0 AND IFNULL(c.Grp,0)=Grp AND c.Ranked IS Highest)";
        FForgetAllHighestSql = "UPDATE temp." + highest + " SET Known=0";
        FRaiseHighestSql = raise + "temp." + changes + " c JOIN " + table + " r ON r.rowid=c.Row WHERE true" + raised;
        FRaiseAddedSql = raise + table + " r" + addedRows("?1") + raised;
        FGatherHighestSql = "INSERT INTO temp." + highest + " (Grp,Highest,Known) SELECT " + groupOf + ","
                            + highestOf(ranked) + ",2 FROM " + table + " WHERE rowid>=?1 AND rowid<=?2 GROUP BY "
                            + groupOf
                            + " ON CONFLICT(Grp) DO UPDATE SET Highest=excluded.Highest WHERE excluded.Highest IS NOT"
                              " NULL AND (Highest IS NULL OR excluded.Highest>Highest)";
        FKnowGatheredSql = "UPDATE temp." + highest + " SET Known=?1 WHERE Known=2";
        FHighestSql = "SELECT Highest,Known FROM temp." + highest + " WHERE Grp=?1";
        FReadHighestSql = "SELECT " + highestOf(ranked) + " FROM " + table + " WHERE " + groupOf + "=?1";
        FKeepHighestSql = "INSERT OR REPLACE INTO temp." + highest + " (Grp,Highest,Known) VALUES (?1,?2,1)";
    }
}

NameKeyIndex::~NameKeyIndex()
{
    for (sqlite3_stmt* statement :
         {FProbe,         FProbeEach,    FChanges,       FRemoveKey,        FAddKey,
          FAddKeys,       FClearChanges, FFillRows,      FForgetHighest,    FRaiseHighest,
          FHighest,       FReadHighest,  FKeepHighest,   FGatherHighest,    FKnowGathered,
          FAddedRows,     FRaiseAdded,   FRemoveRowKeys, FForgetAllHighest, FAddedTakenInState,
          FTakeInAdded,   FState,        FStoreState,    FFilled,           FDataVersion,
          FSchemaVersion, FBegin,        FCommit,        FHoldRange,        FKeyedRows,
          FHeldRows,      FNoteChange,   FForgetHeld,    FHoldListed,       FCaughtUp,
          FLogRange,      FLoggedRows,   FLogObjects})
        sqlite3_finalize(statement);
}

unsigned NameKeyIndex::FileVersion() const
{
    unsigned version = 0;
    sqlite3_file_control(FDb, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

bool NameKeyIndex::Exec(const QByteArray& ASql, QString& AError)
{
    if (sqlite3_exec(FDb, ASql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    AError = EngineError(FDb);
    return false;
}

bool NameKeyIndex::EndSavepoint(bool ADone, QString& AError)
{
    if (ADone)
        return Exec("RELEASE NameKeys", AError);
    sqlite3_exec(FDb, "ROLLBACK TO NameKeys; RELEASE NameKeys", nullptr, nullptr, nullptr);
    return false;
}

bool NameKeyIndex::Run(sqlite3_stmt* AStatement, QString& AError)
{
    const bool done = sqlite3_step(AStatement) == SQLITE_DONE;
    if (!done)
        AError = EngineError(FDb);
    sqlite3_reset(AStatement);
    return done;
}

sqlite3_stmt* NameKeyIndex::Statement(sqlite3_stmt*& AKept, const char* ASql, QString& AError)
{
    if (AKept) {
        sqlite3_reset(AKept);
        return AKept;
    }
    if (sqlite3_prepare_v3(FDb, ASql, -1, SQLITE_PREPARE_PERSISTENT, &AKept, nullptr) != SQLITE_OK) {
        AError = EngineError(FDb);
        sqlite3_finalize(AKept);
        AKept = nullptr;
    }
    return AKept;
}

bool NameKeyIndex::ReadVersions(qint64& AData, qint64& ASchema, QString& AError)
{
    sqlite3_stmt* data = Statement(FDataVersion, "PRAGMA main.data_version", AError);
    sqlite3_stmt* schema = data ? Statement(FSchemaVersion, "PRAGMA main.schema_version", AError) : nullptr;
    if (!schema)
        return false;
    const bool read = sqlite3_step(data) == SQLITE_ROW && sqlite3_step(schema) == SQLITE_ROW;
    if (read) {
        AData = sqlite3_column_int64(data, 0);
        ASchema = sqlite3_column_int64(schema, 0);
    } else {
        AError = EngineError(FDb);
    }
    sqlite3_reset(data);
    sqlite3_reset(schema);
    return read;
}

bool NameKeyIndex::MakeCurrent(bool AWhole, QString& AError, bool ALeaveOthers)
{
    // The state table is missing until the connection's first filling, and
    // again when a rollback took it: then the index is begun.
    bool current = false;
    // Another connection wrote since the index last looked.
    bool behind = false;
    if (FGeneration != 0) {
        qint64 data = 0;
        qint64 schema = 0;
        if (!ReadVersions(data, schema, AError))
            return false;
        QString missing;
        if (sqlite3_stmt* state = Statement(FState, kStateSql, missing)) {
            sqlite3_bind_text(state, 1, FTable.constData(), int(FTable.size()), SQLITE_STATIC);
            current = sqlite3_step(state) == SQLITE_ROW && sqlite3_column_int64(state, 0) == FGeneration
                      && sqlite3_column_int64(state, 2) == schema;
            behind = current && sqlite3_column_int64(state, 1) != data;
            // A rollback may have taken keyed rows with the state.
            if (current)
                FFillFrom = sqlite3_column_type(state, 3) == SQLITE_NULL
                                ? std::nullopt
                                : std::optional<qint64>(sqlite3_column_int64(state, 3));
            sqlite3_reset(state);
        }
    }
    const bool left = behind && ALeaveOthers && FFillFrom;
    if (behind && !left) {
        if (!ApplyChanges(AError))
            return false;
        current = FGeneration != 0;
    }
    if (!current && !Begin(AError))
        return false;
    if (current && sqlite3_get_autocommit(FDb))
        FUncommitted = false;
    if (AWhole && FFillFrom && !Fill(-1, AError))
        return false;
    // An index that left other connections' writes is not seen current: a
    // reading checks it again.
    if (!left)
        FSeenVersion = FileVersion();
    return true;
}

bool NameKeyIndex::NoteOthersSinceLooked(bool& AAnew, QString& AError)
{
    AAnew = false;
    qint64 data = 0;
    qint64 schema = 0;
    if (!ReadVersions(data, schema, AError))
        return false;
    sqlite3_stmt* state = Statement(FState, kStateSql, AError);
    if (!state)
        return false;
    sqlite3_bind_text(state, 1, FTable.constData(), int(FTable.size()), SQLITE_STATIC);
    const int step = sqlite3_step(state);
    AAnew =
        step != SQLITE_ROW || sqlite3_column_int64(state, 0) != FGeneration || sqlite3_column_int64(state, 2) != schema;
    const bool behind = !AAnew && sqlite3_column_int64(state, 1) != data;
    // The entry of the log the index caught up to, where the file keeps one.
    const bool kept = step == SQLITE_ROW && sqlite3_column_type(state, 4) != SQLITE_NULL;
    const qint64 logSeq = kept ? sqlite3_column_int64(state, 4) : 0;
    sqlite3_reset(state);
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        AError = EngineError(FDb);
        return false;
    }
    if (!behind)
        return true;
    // Where the file keeps the log and it still holds every entry since the
    // index last looked, only the rows it names are compared.
    bool logged = false;
    qint64 logTo = 0;
    if (kept && !ReadLog(logSeq, logged, logTo, AError))
        return false;
    int noted = 0;
    sqlite3_stmt* forget =
        FRanked && FFillFrom ? Statement(FForgetAllHighest, FForgetAllHighestSql.constData(), AError) : nullptr;
    sqlite3_stmt* caught = nullptr;
    if (!(logged ? NoteLoggedWrites(logSeq, noted, AError) : NoteOthersWrites(noted, AError))
        || (FRanked && FFillFrom && (!forget || !Run(forget, AError)))
        || !(caught = Statement(FCaughtUp, kCaughtUpSql, AError)))
        return false;
    sqlite3_bind_text(caught, 1, FTable.constData(), int(FTable.size()), SQLITE_STATIC);
    sqlite3_bind_int64(caught, 2, data);
    if (kept)
        sqlite3_bind_int64(caught, 3, logTo);
    else
        sqlite3_bind_null(caught, 3);
    if (!Run(caught, AError))
        return false;
    FUncommitted = FUncommitted || !sqlite3_get_autocommit(FDb);
    return true;
}

namespace {

// Whether two values are the same: the same type and the same bytes.
bool SameValue(sqlite3_value* AOne, sqlite3_value* AOther)
{
    const int type = sqlite3_value_type(AOne);
    if (type != sqlite3_value_type(AOther))
        return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(AOne) == sqlite3_value_int64(AOther);
    case SQLITE_FLOAT:
        return sqlite3_value_double(AOne) == sqlite3_value_double(AOther);
    default: {
        const void* one = sqlite3_value_blob(AOne);
        const int size = sqlite3_value_bytes(AOne);
        const void* other = sqlite3_value_blob(AOther);
        return size == sqlite3_value_bytes(AOther) && (size == 0 || std::memcmp(one, other, size) == 0);
    }
    }
}

// Whether a column holds the same value in two statements' rows.
bool SameValue(sqlite3_stmt* AOne, sqlite3_stmt* AOther, int AColumn)
{
    return SameValue(sqlite3_column_value(AOne, AColumn), sqlite3_column_value(AOther, AColumn));
}

}  // namespace

bool NameKeyIndex::NoteOthersWrites(int& ANoted, QString& AError)
{
    ANoted = 0;
    if (FFillFrom && *FFillFrom == std::numeric_limits<qint64>::min())
        return true;
    sqlite3_stmt* table = Statement(FKeyedRows, FKeyedRowsSql.constData(), AError);
    sqlite3_stmt* held = table ? Statement(FHeldRows, FHeldRowsSql.constData(), AError) : nullptr;
    sqlite3_stmt* note = held ? Statement(FNoteChange, FNoteChangeSql.constData(), AError) : nullptr;
    if (!note)
        return false;
    sqlite3_bind_int64(table, 1, FFillFrom ? *FFillFrom - 1 : std::numeric_limits<qint64>::max());
    // A row changed or gone is noted with the values held, as the triggers
    // note a row of the connection's; a row added is noted as added.
    const auto noteHeld = [&] { return NoteHeldRow(note, held, 0, ANoted, AError); };
    const auto noteAdded = [&] { return NoteAddedRow(note, sqlite3_column_int64(table, 0), ANoted, AError); };
    int onTable = sqlite3_step(table);
    int onHeld = sqlite3_step(held);
    bool noted = true;
    while (noted && (onTable == SQLITE_ROW || onHeld == SQLITE_ROW)) {
        const qint64 tableRow = onTable == SQLITE_ROW ? sqlite3_column_int64(table, 0) : 0;
        const qint64 heldRow = onHeld == SQLITE_ROW ? sqlite3_column_int64(held, 0) : 0;
        if (onHeld == SQLITE_ROW && (onTable != SQLITE_ROW || heldRow < tableRow)) {
            noted = noteHeld();
            onHeld = sqlite3_step(held);
        } else if (onHeld != SQLITE_ROW || tableRow < heldRow) {
            noted = noteAdded();
            onTable = sqlite3_step(table);
        } else {
            if (!SameValue(table, held, 1) || !SameValue(table, held, 2) || !SameValue(table, held, 3))
                noted = noteHeld();
            onTable = sqlite3_step(table);
            onHeld = sqlite3_step(held);
        }
    }
    if (noted && (onTable != SQLITE_DONE || onHeld != SQLITE_DONE)) {
        AError = EngineError(FDb);
        noted = false;
    }
    sqlite3_reset(table);
    sqlite3_reset(held);
    return noted;
}

bool NameKeyIndex::NoteHeldRow(sqlite3_stmt* ANote, sqlite3_stmt* AFrom, int AFirst, int& ANoted, QString& AError)
{
    for (int column = 0; column < 4; ++column)
        sqlite3_bind_value(ANote, column + 1, sqlite3_column_value(AFrom, AFirst + column));
    sqlite3_bind_int(ANote, 5, 0);
    ++ANoted;
    return Run(ANote, AError);
}

bool NameKeyIndex::NoteAddedRow(sqlite3_stmt* ANote, qint64 ARow, int& ANoted, QString& AError)
{
    sqlite3_bind_int64(ANote, 1, ARow);
    for (int column = 2; column <= 4; ++column)
        sqlite3_bind_null(ANote, column);
    sqlite3_bind_int(ANote, 5, 1);
    ++ANoted;
    return Run(ANote, AError);
}

bool NameKeyIndex::ReadLog(qint64 ALogSeq, bool& ALogged, qint64& ALogTo, QString& AError)
{
    sqlite3_stmt* range = Statement(FLogRange, FLogRangeSql.constData(), AError);
    if (!range)
        return false;
    const int step = sqlite3_step(range);
    if (step == SQLITE_ROW) {
        const bool empty = sqlite3_column_type(range, 1) == SQLITE_NULL;
        ALogTo = empty ? 0 : sqlite3_column_int64(range, 1);
        // A log that no longer reaches the index's entry lost entries since
        // (pruned, or deleted).
        ALogged = empty ? ALogSeq == 0 : ALogTo >= ALogSeq && sqlite3_column_int64(range, 0) <= ALogSeq + 1;
    } else {
        AError = EngineError(FDb);
    }
    sqlite3_reset(range);
    return step == SQLITE_ROW;
}

bool NameKeyIndex::NoteLoggedWrites(qint64 ALogSeq, int& ANoted, QString& AError)
{
    ANoted = 0;
    if (FFillFrom && *FFillFrom == std::numeric_limits<qint64>::min())
        return true;
    sqlite3_stmt* rows = Statement(FLoggedRows, FLoggedRowsSql.constData(), AError);
    sqlite3_stmt* note = rows ? Statement(FNoteChange, FNoteChangeSql.constData(), AError) : nullptr;
    if (!note)
        return false;
    sqlite3_bind_int64(rows, 1, ALogSeq);
    sqlite3_bind_int64(rows, 2, FFillFrom ? *FFillFrom - 1 : std::numeric_limits<qint64>::max());
    // As NoteOthersWrites notes them: a row held that changed or went with
    // the values held, a keyed row not held as added.
    bool noted = true;
    int step = SQLITE_ROW;
    while (noted && (step = sqlite3_step(rows)) == SQLITE_ROW) {
        const bool held = sqlite3_column_type(rows, 1) != SQLITE_NULL;
        const bool there = sqlite3_column_type(rows, 5) != SQLITE_NULL;
        if (held) {
            if (there && SameValue(sqlite3_column_value(rows, 2), sqlite3_column_value(rows, 6))
                && SameValue(sqlite3_column_value(rows, 3), sqlite3_column_value(rows, 7))
                && SameValue(sqlite3_column_value(rows, 4), sqlite3_column_value(rows, 8)))
                continue;
            noted = NoteHeldRow(note, rows, 1, ANoted, AError);
        } else if (there) {
            noted = NoteAddedRow(note, sqlite3_column_int64(rows, 0), ANoted, AError);
        }
    }
    if (noted && step != SQLITE_DONE) {
        AError = EngineError(FDb);
        noted = false;
    }
    sqlite3_reset(rows);
    return noted;
}

bool NameKeyIndex::ReadLogStart(bool& AKept, qint64& ALogSeq, QString& AError)
{
    AKept = false;
    ALogSeq = 0;
    sqlite3_stmt* objects =
        Statement(FLogObjects, "SELECT name,sql FROM main.sqlite_master WHERE name IN (?1,?2,?3,?4,?5,?6)", AError);
    if (!objects)
        return false;
    for (std::size_t i = 0; i < FLogSchema.size(); ++i)
        sqlite3_bind_text(objects, int(i) + 1, FLogSchema[i].Name.constData(), int(FLogSchema[i].Name.size()),
                          SQLITE_STATIC);
    std::size_t ours = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(objects)) == SQLITE_ROW)
        ours += std::size_t(IsLogObject(objects, 0, 1, FLogSchema));
    sqlite3_reset(objects);
    if (step != SQLITE_DONE) {
        AError = EngineError(FDb);
        return false;
    }
    if (ours != FLogSchema.size())
        return true;
    bool logged = false;
    AKept = true;
    return ReadLog(0, logged, ALogSeq, AError);
}

bool NameKeyIndex::Keyed(qint64 ARow) const
{
    return !FFillFrom || ARow < *FFillFrom;
}

bool NameKeyIndex::Begin(QString& AError)
{
    FGeneration = 0;
    // In a savepoint of its own, so that the index and its state land whole
    // (and go whole with a transaction around it that rolls back). The
    // versions are read inside it, so that they are those of the rows the
    // filling reads: a write of another connection since begins it anew.
    if (!Exec("SAVEPOINT NameKeys", AError))
        return false;
    // Connections of other threads fill indexes of their own.
    static std::atomic<qint64> fillings = 0;
    const qint64 generation = ++fillings;
    constexpr qint64 firstRow = std::numeric_limits<qint64>::min();
    qint64 data = 0;
    qint64 schema = 0;
    sqlite3_stmt* store = nullptr;
    bool logKept = false;
    qint64 logSeq = 0;
    bool begun = Exec(FBeginSql, AError) && ReadVersions(data, schema, AError) && ReadLogStart(logKept, logSeq, AError)
                 && (store = Statement(FStoreState, kStoreStateSql, AError));
    // The rows added so far are keyed by the filling.
    const qint64 added = FAddedBase + qint64(FAdded.size());
    if (begun) {
        sqlite3_bind_text(store, 1, FTable.constData(), int(FTable.size()), SQLITE_STATIC);
        sqlite3_bind_int64(store, 2, generation);
        sqlite3_bind_int64(store, 3, data);
        sqlite3_bind_int64(store, 4, schema);
        sqlite3_bind_int64(store, 5, firstRow);
        sqlite3_bind_int64(store, 6, added);
        if (logKept)
            sqlite3_bind_int64(store, 7, logSeq);
        else
            sqlite3_bind_null(store, 7);
        begun = Run(store, AError);
    }
    if (!EndSavepoint(begun, AError))
        return false;
    FGeneration = generation;
    FFillFrom = firstRow;
    FUncommitted = !sqlite3_get_autocommit(FDb);
    FSeenChanges = sqlite3_total_changes64(FDb);
    FAdded.clear();
    FAddedBase = added;
    FAddedTakenIn = added;
    FAddedUncommitted = false;
    return true;
}

bool NameKeyIndex::AddKeys(std::string_view AName, qint64 ARow, QString& AError)
{
    QByteArray key = NameKeyUtf8(QByteArrayView(AName.data(), qsizetype(AName.size())));
    QByteArray folded = FoldedTextBesideKeyUtf8(AName, key);
    FPendingKeys.push_back({std::move(key), ARow, kKeyRow});
    if (!folded.isNull())
        FPendingKeys.push_back({std::move(folded), ARow, kFoldedRow});
    if (FPendingKeys.size() < std::size_t(kKeysAStatement))
        return true;
    sqlite3_stmt* add = Statement(FAddKeys, FAddKeysSql.constData(), AError);
    bool written = add != nullptr;
    if (written) {
        for (int place = 0; place < kKeysAStatement; ++place) {
            const PendingKey& pending = FPendingKeys[std::size_t(place)];
            sqlite3_bind_text(add, 3 * place + 1, pending.Text.constData(), int(pending.Text.size()), SQLITE_STATIC);
            sqlite3_bind_int64(add, 3 * place + 2, pending.Row);
            sqlite3_bind_int(add, 3 * place + 3, pending.Kind);
        }
        written = Run(add, AError);
    }
    FPendingKeys.erase(FPendingKeys.begin(), FPendingKeys.begin() + kKeysAStatement);
    if (!written)
        FPendingKeys.clear();
    return written;
}

bool NameKeyIndex::WriteKeys(QString& AError)
{
    sqlite3_stmt* add = Statement(FAddKey, FAddKeySql.constData(), AError);
    bool written = add != nullptr;
    for (std::size_t i = 0; written && i < FPendingKeys.size(); ++i) {
        const PendingKey& pending = FPendingKeys[i];
        sqlite3_bind_text(add, 1, pending.Text.constData(), int(pending.Text.size()), SQLITE_STATIC);
        sqlite3_bind_int64(add, 2, pending.Row);
        sqlite3_bind_int(add, 3, pending.Kind);
        written = Run(add, AError);
    }
    FPendingKeys.clear();
    return written;
}

bool NameKeyIndex::Fill(int ARows, QString& AError)
{
    sqlite3_stmt* rows = Statement(FFillRows, FFillRowsSql.constData(), AError);
    sqlite3_stmt* filled = rows ? Statement(FFilled, kFilledSql, AError) : nullptr;
    if (!filled)
        return false;
    // The keys are written as the connection's own writes are not: the
    // changes it noted before stay to be taken in.
    const sqlite3_int64 changes = sqlite3_total_changes64(FDb);
    if (!Exec("SAVEPOINT NameKeys", AError))
        return false;
    sqlite3_bind_int64(rows, 1, *FFillFrom);
    sqlite3_bind_int(rows, 2, ARows);
    int read = 0;
    qint64 last = 0;
    bool done = true;
    int step = SQLITE_ROW;
    while (done && (step = sqlite3_step(rows)) == SQLITE_ROW) {
        ++read;
        last = sqlite3_column_int64(rows, 0);
        done = AddKeys(TextOf(rows, 1), last, AError);
    }
    if (done && step != SQLITE_DONE) {
        AError = EngineError(FDb);
        done = false;
    }
    sqlite3_reset(rows);
    if (done)
        done = WriteKeys(AError);
    else
        FPendingKeys.clear();
    // Fewer rows than asked for are the last.
    std::optional<qint64> from;
    if (read == ARows && last < std::numeric_limits<qint64>::max())
        from = last + 1;
    sqlite3_stmt* hold = done ? Statement(FHoldRange, FHoldRangeSql.constData(), AError) : nullptr;
    if (hold) {
        sqlite3_bind_int64(hold, 1, *FFillFrom);
        sqlite3_bind_int64(hold, 2, from ? last : std::numeric_limits<qint64>::max());
        done = Run(hold, AError);
    } else {
        done = false;
    }
    if (done) {
        sqlite3_bind_text(filled, 1, FTable.constData(), int(FTable.size()), SQLITE_STATIC);
        if (from)
            sqlite3_bind_int64(filled, 2, *from);
        else
            sqlite3_bind_null(filled, 2);
        done = Run(filled, AError)
               && (!FRanked || GatherHighest(ARows > 0, from ? last : std::optional<qint64>(), AError));
    }
    if (!EndSavepoint(done, AError))
        return false;
    FFillFrom = from;
    FUncommitted = FUncommitted || !sqlite3_get_autocommit(FDb);
    if (FSeenChanges == changes)
        FSeenChanges = sqlite3_total_changes64(FDb);
    return true;
}

bool NameKeyIndex::FillStep(int ARows, NameKeysFill& AFill, QString& AError)
{
    // A part filled inside a transaction would go with it if it rolled back.
    if (!sqlite3_get_autocommit(FDb)) {
        AFill = NameKeysFill::Waits;
        return true;
    }
    if (!MakeCurrent(false, AError, true))
        return false;
    if (FFillFrom) {
        AFill = NameKeysFill::Partly;
        return Fill(std::max(ARows, 1), AError);
    }
    // Whole: the writes noted are taken in, a part at a time, and the
    // lookups' statements made (again, where the TEMP schema changed since),
    // here where nobody waits.
    AFill = NameKeysFill::Partly;
    if (ChangedRows()) {
        if (!ApplyChanges(AError, std::max(ARows, 1)))
            return false;
        if (FGeneration == 0 || ChangedRows())
            return true;
    }
    bool stale = false;
    const auto none = [](const QByteArray&, qint64, std::string_view, bool) {};
    if (!Probe(QByteArray(), none, false, stale, AError))
        return false;
    FSeenCompilations = sqlite3_stmt_status(FProbe, SQLITE_STMTSTATUS_REPREPARE, 0);
    sqlite3_stmt* each = Statement(FProbeEach, FProbeEachSql.constData(), AError);
    if (!each)
        return false;
    sqlite3_clear_bindings(each);
    const bool read = sqlite3_step(each) == SQLITE_DONE;
    if (!read)
        AError = EngineError(FDb);
    sqlite3_reset(each);
    AFill = NameKeysFill::Whole;
    return read;
}

bool NameKeyIndex::ChangedRows() const
{
    return FChangesUncommitted || FAddedUncommitted || sqlite3_total_changes64(FDb) != FSeenChanges;
}

bool NameKeyIndex::GatherHighest(bool AParts, std::optional<qint64> ALast, QString& AError)
{
    if (AParts) {
        sqlite3_stmt* gather = Statement(FGatherHighest, FGatherHighestSql.constData(), AError);
        if (!gather)
            return false;
        sqlite3_bind_int64(gather, 1, *FFillFrom);
        sqlite3_bind_int64(gather, 2, ALast.value_or(std::numeric_limits<qint64>::max()));
        if (!Run(gather, AError))
            return false;
        if (ALast)
            return true;
    }
    sqlite3_stmt* know = Statement(FKnowGathered, FKnowGatheredSql.constData(), AError);
    if (!know)
        return false;
    sqlite3_bind_int(know, 1, AParts ? 1 : 0);
    return Run(know, AError);
}

bool NameKeyIndex::IsTable(const char* ATable) const
{
    return sqlite3_stricmp(ATable, FTable.constData()) == 0;
}

void NameKeyIndex::NoteAdded(qint64 ARow)
{
    FAdded.push_back(ARow);
}

void NameKeyIndex::NoteCommitted()
{
    FAddedCommitted = FAddedBase + qint64(FAdded.size());
}

void NameKeyIndex::NoteRolledBack()
{
    const qint64 kept = std::max(FAddedCommitted, FAddedBase);
    if (kept - FAddedBase < qint64(FAdded.size()))
        FAdded.resize(std::size_t(kept - FAddedBase));
    FAddedTakenIn = std::min(FAddedTakenIn, kept);
    FAddedCommitted = kept;
}

void NameKeyIndex::HoldAddedFor(qint64 ATo)
{
    FAdded.erase(FAdded.begin(), FAdded.begin() + std::ptrdiff_t(ATo - FAddedBase));
    FAddedBase = ATo;
}

bool NameKeyIndex::SettleAdded(QString& AError)
{
    if (!FAddedUncommitted)
        return true;
    sqlite3_stmt* state = Statement(FAddedTakenInState, kAddedTakenInSql, AError);
    if (!state)
        return false;
    sqlite3_bind_text(state, 1, FTable.constData(), int(FTable.size()), SQLITE_STATIC);
    const int step = sqlite3_step(state);
    const qint64 takenIn = step == SQLITE_ROW ? sqlite3_column_int64(state, 0) : FAddedBase;
    sqlite3_reset(state);
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        AError = EngineError(FDb);
        return false;
    }
    const qint64 end = FAddedBase + qint64(FAdded.size());
    FAddedTakenIn = std::clamp(takenIn, FAddedBase, end);
    // Outside a transaction what the state says holds for good.
    if (sqlite3_get_autocommit(FDb)) {
        HoldAddedFor(FAddedTakenIn);
        FAddedUncommitted = false;
    }
    return true;
}

bool NameKeyIndex::ApplyChanges(QString& AError, int ANotes)
{
    if (!SettleAdded(AError))
        return false;
    // Outside a transaction the changes are read and taken in inside one of
    // their own: the rows are held as they were read, and the keys are not
    // committed one at a time.
    const bool own = sqlite3_get_autocommit(FDb) != 0;
    sqlite3_stmt* begin = own ? Statement(FBegin, "BEGIN", AError) : nullptr;
    sqlite3_stmt* commit = begin ? Statement(FCommit, "COMMIT", AError) : nullptr;
    if (own && (!commit || !Run(begin, AError)))
        return false;
    bool anew = false;
    TakenIn taken;
    const bool done = NoteOthersSinceLooked(anew, AError) && (anew || TakeInNoted(ANotes, taken, AError))
                      && (!own || anew || Run(commit, AError));
    if (!done || anew) {
        if (own)
            sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
        if (anew)
            FGeneration = 0;
        return done;
    }
    if (taken.Any) {
        FAddedTakenIn = taken.AddedTo;
        if (own) {
            HoldAddedFor(taken.AddedTo);
        } else if (taken.AnyAdded) {
            FAddedUncommitted = true;
        }
    }
    // Changes or added rows left to take in keep the count the index last
    // saw.
    if (taken.Partly)
        return true;
    FSeenChanges = sqlite3_total_changes64(FDb);
    FChangesUncommitted = !sqlite3_get_autocommit(FDb);
    return true;
}

bool NameKeyIndex::TakeInNoted(int ANotes, TakenIn& ATaken, QString& AError)
{
    sqlite3_stmt* changes = Statement(FChanges, FChangesSql.constData(), AError);
    if (!changes)
        return false;
    sqlite3_bind_int(changes, 1, ANotes);
    // What was noted of each row: whether it was added, the names it held
    // before each change, and whether it is there now with which name.
    struct RowChanges {
        bool Added = false;
        bool NowThere = false;
        bool NameKept = true;
        std::optional<QByteArray> Now;
        std::vector<QByteArray> Before;
    };
    std::unordered_map<qint64, RowChanges> rows;
    const auto nameAt = [](sqlite3_stmt* AStatement, int AColumn) -> std::optional<QByteArray> {
        if (sqlite3_column_type(AStatement, AColumn) == SQLITE_NULL)
            return std::nullopt;
        const std::string_view text = TextOf(AStatement, AColumn);
        return QByteArray(text.data(), qsizetype(text.size()));
    };
    int notes = 0;
    qint64 lastNote = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(changes)) == SQLITE_ROW) {
        ++notes;
        lastNote = sqlite3_column_int64(changes, 5);
        RowChanges& row = rows[sqlite3_column_int64(changes, 0)];
        row.NowThere = sqlite3_column_int(changes, 3) != 0;
        row.Now = nameAt(changes, 4);
        if (sqlite3_column_int(changes, 2) != 0) {
            row.Added = true;
            continue;
        }
        std::optional<QByteArray> before = nameAt(changes, 1);
        row.NameKept = row.NameKept && row.NowThere && before == row.Now;
        if (before)
            row.Before.push_back(std::move(*before));
    }
    sqlite3_reset(changes);
    if (step != SQLITE_DONE) {
        AError = EngineError(FDb);
        return false;
    }
    // The rows added, each read as it is now, as a list of their rowids.
    const qint64 addedEnd = FAddedBase + qint64(FAdded.size());
    const qint64 addedTo = ANotes < 0 ? addedEnd : std::min(addedEnd, FAddedTakenIn + ANotes);
    QByteArray added;
    for (qint64 at = FAddedTakenIn; at < addedTo; ++at) {
        const qint64 row = FAdded[std::size_t(at - FAddedBase)];
        added += (added.isEmpty() ? '[' : ',') + QByteArray::number(row);
        rows[row].Added = true;
    }
    if (!added.isEmpty()) {
        added += ']';
        sqlite3_stmt* now = Statement(FAddedRows, FAddedRowsSql.constData(), AError);
        if (!now)
            return false;
        sqlite3_bind_text(now, 1, added.constData(), int(added.size()), SQLITE_STATIC);
        while ((step = sqlite3_step(now)) == SQLITE_ROW) {
            RowChanges& noted = rows[sqlite3_column_int64(now, 0)];
            noted.NowThere = true;
            noted.Now = nameAt(now, 1);
        }
        sqlite3_reset(now);
        if (step != SQLITE_DONE) {
            AError = EngineError(FDb);
            return false;
        }
    }
    ATaken.Partly = notes == ANotes || addedTo < addedEnd;
    if (rows.empty())
        return true;
    sqlite3_stmt* remove = Statement(FRemoveKey, FRemoveKeySql.constData(), AError);
    if (!remove || !TakeInChanges(rows, added, addedTo, remove, lastNote, AError))
        return false;
    ATaken.Any = true;
    ATaken.AddedTo = addedTo;
    ATaken.AnyAdded = !added.isEmpty();
    return true;
}

template <typename Rows>
bool NameKeyIndex::TakeInChanges(const Rows& ARows, const QByteArray& AAdded, qint64 AAddedTo, sqlite3_stmt* ARemove,
                                 qint64 ALastNote, QString& AError)
{
    // A row added under the rowid that one given none shows the trigger may
    // have replaced a row of its rowid unnoted: the keys of that rowid go,
    // and the highest values are read again.
    const auto unnoted = ARows.find(kRowidNotYetGiven);
    if (unnoted != ARows.end() && unnoted->second.Added) {
        sqlite3_stmt* removeRow = Statement(FRemoveRowKeys, FRemoveRowKeysSql.constData(), AError);
        if (!removeRow)
            return false;
        sqlite3_bind_int64(removeRow, 1, kRowidNotYetGiven);
        if (!Run(removeRow, AError))
            return false;
        sqlite3_stmt* forgetAll =
            FRanked ? Statement(FForgetAllHighest, FForgetAllHighestSql.constData(), AError) : nullptr;
        if (FRanked && (!forgetAll || !Run(forgetAll, AError)))
            return false;
    }
    // The keys of every name a row held are removed before the keys of the
    // names the rows hold now are added; a row that kept its name since the
    // index last looked keeps its keys.
    for (const auto& [row, noted] : ARows) {
        if (noted.NameKept && !noted.Added)
            continue;
        for (const QByteArray& name : noted.Before) {
            const QByteArray key = NameKeyUtf8(name);
            const QByteArray folded =
                FoldedTextBesideKeyUtf8(std::string_view(name.constData(), std::size_t(name.size())), key);
            for (const QByteArray* text : {&key, &folded}) {
                if (text->isNull())
                    continue;
                sqlite3_bind_text(ARemove, 1, text->constData(), int(text->size()), SQLITE_STATIC);
                sqlite3_bind_int64(ARemove, 2, row);
                if (!Run(ARemove, AError))
                    return false;
            }
        }
    }
    // Only the rows keyed already are keyed and held: the filling keys the
    // others as they are when it reaches them.
    QByteArray keyed;
    for (const auto& [row, noted] : ARows) {
        if (!Keyed(row))
            continue;
        keyed += (keyed.isEmpty() ? '[' : ',') + QByteArray::number(row);
        if ((noted.NameKept && !noted.Added) || !noted.NowThere || !noted.Now)
            continue;
        if (!AddKeys(std::string_view(noted.Now->constData(), std::size_t(noted.Now->size())), row, AError))
            return false;
    }
    if (!WriteKeys(AError))
        return false;
    if (!keyed.isEmpty()) {
        keyed += ']';
        sqlite3_stmt* forgetHeld = Statement(FForgetHeld, FForgetHeldSql.constData(), AError);
        sqlite3_stmt* hold = forgetHeld ? Statement(FHoldListed, FHoldListedSql.constData(), AError) : nullptr;
        if (!hold)
            return false;
        sqlite3_bind_text(forgetHeld, 1, keyed.constData(), int(keyed.size()), SQLITE_STATIC);
        sqlite3_bind_text(hold, 1, keyed.constData(), int(keyed.size()), SQLITE_STATIC);
        if (!Run(forgetHeld, AError) || !Run(hold, AError))
            return false;
    }
    if (FRanked) {
        sqlite3_stmt* forget = Statement(FForgetHighest, FForgetHighestSql.constData(), AError);
        sqlite3_stmt* raise = forget ? Statement(FRaiseHighest, FRaiseHighestSql.constData(), AError) : nullptr;
        if (!raise || !Run(forget, AError) || !Run(raise, AError))
            return false;
        if (!AAdded.isEmpty()) {
            sqlite3_stmt* raiseAdded = Statement(FRaiseAdded, FRaiseAddedSql.constData(), AError);
            if (!raiseAdded)
                return false;
            sqlite3_bind_text(raiseAdded, 1, AAdded.constData(), int(AAdded.size()), SQLITE_STATIC);
            if (!Run(raiseAdded, AError))
                return false;
        }
    }
    if (!AAdded.isEmpty()) {
        sqlite3_stmt* takenIn = Statement(FTakeInAdded, kTakeInAddedSql, AError);
        if (!takenIn)
            return false;
        sqlite3_bind_text(takenIn, 1, FTable.constData(), int(FTable.size()), SQLITE_STATIC);
        sqlite3_bind_int64(takenIn, 2, AAddedTo);
        if (!Run(takenIn, AError))
            return false;
    }
    sqlite3_stmt* clear = Statement(FClearChanges, FClearChangesSql.constData(), AError);
    if (!clear)
        return false;
    sqlite3_bind_int64(clear, 1, ALastNote);
    return Run(clear, AError);
}

bool NameKeyIndex::Highest(qint64 AGroup, qint64& AHighest, QString& AError)
{
    AHighest = 0;
    if (!FRanked)
        return true;
    // The highest of a group is read from the table when it is first asked
    // for, not with the keys.
    do {
        if (!MakeCurrent(false, AError) || (ChangedRows() && !ApplyChanges(AError)))
            return false;
    } while (FGeneration == 0);
    sqlite3_stmt* kept = Statement(FHighest, FHighestSql.constData(), AError);
    if (!kept)
        return false;
    sqlite3_bind_int64(kept, 1, AGroup);
    const int step = sqlite3_step(kept);
    const bool known = step == SQLITE_ROW && sqlite3_column_int(kept, 1) == 1;
    if (known)
        AHighest = WholeNumberOf(ColumnValue(kept, 0));
    sqlite3_reset(kept);
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        AError = EngineError(FDb);
        return false;
    }
    if (known)
        return true;
    sqlite3_stmt* read = Statement(FReadHighest, FReadHighestSql.constData(), AError);
    sqlite3_stmt* keep = read ? Statement(FKeepHighest, FKeepHighestSql.constData(), AError) : nullptr;
    if (!keep)
        return false;
    sqlite3_bind_int64(read, 1, AGroup);
    bool stored = sqlite3_step(read) == SQLITE_ROW;
    if (stored) {
        AHighest = WholeNumberOf(ColumnValue(read, 0));
        sqlite3_bind_int64(keep, 1, AGroup);
        sqlite3_bind_value(keep, 2, sqlite3_column_value(read, 0));
        stored = Run(keep, AError);
    } else {
        AError = EngineError(FDb);
    }
    sqlite3_reset(read);
    return stored;
}

template <typename OnRow>
bool NameKeyIndex::Probe(const QByteArray& AProbe, OnRow& AOnRow, bool ACheck, bool& AStale, QString& AError)
{
    sqlite3_stmt* probe = Statement(FProbe, FProbeSql.constData(), AError);
    if (!probe)
        return false;
    sqlite3_bind_text(probe, 1, AProbe.constData(), int(AProbe.size()), SQLITE_STATIC);
    int step = sqlite3_step(probe);
    // The engine has looked at the file now: a commit of another connection
    // (or of this one, which the triggers followed) changed its version, a
    // schema change compiled the probe anew.
    if (ACheck
        && (FileVersion() != FSeenVersion
            || sqlite3_stmt_status(probe, SQLITE_STMTSTATUS_REPREPARE, 0) != FSeenCompilations)) {
        AStale = true;
        sqlite3_reset(probe);
        return true;
    }
    for (; step == SQLITE_ROW; step = sqlite3_step(probe))
        AOnRow(AProbe, sqlite3_column_int64(probe, 0), TextOf(probe, 1), sqlite3_column_int(probe, 2) == kKeyRow);
    sqlite3_reset(probe);
    if (step != SQLITE_DONE) {
        AError = EngineError(FDb);
        return false;
    }
    return true;
}

template <typename OnStart, typename OnRow>
bool NameKeyIndex::Scan(std::span<const QByteArray* const> AProbes, NameKeysWrites AWrites, OnStart&& AOnStart,
                        OnRow&& AOnRow, QString& AError)
{
    // A reading that finds the index known current checks after its first
    // step that it still is, and runs again on the index made current.
    for (int attempt = 0;; ++attempt) {
        const bool checked = FGeneration == 0 || FUncommitted || FFillFrom.has_value() || attempt > 0;
        if (checked && !MakeCurrent(true, AError))
            return false;
        if (AWrites == NameKeysWrites::TakeIn && ChangedRows() && !ApplyChanges(AError))
            return false;
        if (FGeneration == 0)
            continue;
        AOnStart();
        bool stale = false;
        for (std::size_t i = 0; i < AProbes.size() && !stale; ++i)
            if (!Probe(*AProbes[i], AOnRow, !checked, stale, AError))
                return false;
        if (stale)
            continue;
        if (checked)
            FSeenCompilations = sqlite3_stmt_status(FProbe, SQLITE_STMTSTATUS_REPREPARE, 0);
        return true;
    }
}

template <typename OnId>
bool NameKeyIndex::ScanEach(std::span<const QByteArray> AProbes, NameKeysWrites AWrites, OnId&& AOnId, QString& AError)
{
    do {
        if (!MakeCurrent(true, AError) || (AWrites == NameKeysWrites::TakeIn && ChangedRows() && !ApplyChanges(AError)))
            return false;
    } while (FGeneration == 0);
    sqlite3_stmt* probe = Statement(FProbeEach, FProbeEachSql.constData(), AError);
    if (!probe)
        return false;
    for (std::size_t first = 0; first < AProbes.size(); first += kProbesAStatement) {
        for (int place = 0; place < kProbesAStatement; ++place) {
            if (const std::size_t at = first + std::size_t(place); at < AProbes.size())
                sqlite3_bind_text(probe, place + 1, AProbes[at].constData(), int(AProbes[at].size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(probe, place + 1);
        }
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(probe)) == SQLITE_ROW)
            AOnId(sqlite3_column_int64(probe, 0));
        sqlite3_reset(probe);
        if (step != SQLITE_DONE) {
            AError = EngineError(FDb);
            return false;
        }
    }
    return true;
}

namespace {

// Tells the indexes of the connection AHandle of each row added to their
// tables, as the engine writes it.
void NoteAddedRow(void* AHandle, int AOperation, const char* ADatabase, const char* ATable, sqlite3_int64 ARow)
{
    if (AOperation != SQLITE_INSERT || std::string_view(ADatabase) != "main")
        return;
    for (const auto& [table, index] : static_cast<DbConnection::Handle*>(AHandle)->nameKeys)
        if (index->IsTable(ATable))
            index->NoteAdded(ARow);
}

// The engine's commit of a transaction of the connection AHandle: the rows
// its indexes were told of are committed, and a caller that watches the
// connection's writes (WatchNameKeysWrites) is told where an index has rows
// to take in.
int NoteCommit(void* AHandle)
{
    const auto* handle = static_cast<const DbConnection::Handle*>(AHandle);
    // Rows noted for the logs and not yet in them (a commit not made through
    // DbTransaction, or one of each statement after the engine rolled the
    // transaction back): the commit is refused, so that no other
    // connection's index misses them.
    if (handle->logBatch)
        return 1;
    for (const auto& [table, index] : handle->nameKeys)
        index->NoteCommitted();
    if (handle->nameKeysWrites && std::any_of(handle->nameKeys.begin(), handle->nameKeys.end(), [](const auto& AIndex) {
            return AIndex.second->ChangedRows();
        }))
        handle->nameKeysWrites();
    return 0;
}

// The engine's rollback of a whole transaction of the connection AHandle.
void NoteRollback(void* AHandle)
{
    const auto* handle = static_cast<const DbConnection::Handle*>(AHandle);
    for (const auto& [table, index] : handle->nameKeys)
        index->NoteRolledBack();
    if (handle->logBatch)
        handle->logBatch->Forget();
}

// The engine's note of a row it is about to change on the connection
// AHandle, while the connection logs its rows at its commit.
void NoteLoggedRow(void* AHandle, sqlite3*, int AOperation, const char* ADatabase, const char* ATable,
                   sqlite3_int64 AOld, sqlite3_int64 ANew)
{
    if (const auto& batch = static_cast<const DbConnection::Handle*>(AHandle)->logBatch)
        batch->Note(AOperation, ADatabase, ATable, AOld, ANew);
}

void WatchTransactions(DbConnection::Handle* AHandle)
{
    sqlite3_commit_hook(AHandle->db, NoteCommit, AHandle);
    sqlite3_rollback_hook(AHandle->db, NoteRollback, AHandle);
}

NameKeyIndex* IndexOf(DbConnection& AConnection, const NameKeyedTable& ATable)
{
    DbConnection::Handle* handle = AConnection.handle();
    if (!handle->db) {
        handle->error = QStringLiteral("Connection not open");
        return nullptr;
    }
    auto& index = handle->nameKeys[QString(ATable.table)];
    if (!index) {
        index.reset(new NameKeyIndex(handle->db, ATable));
        sqlite3_update_hook(handle->db, NoteAddedRow, handle);
        WatchTransactions(handle);
    }
    return index.get();
}

}  // namespace

void NameKeyIndexDeleter::operator()(NameKeyIndex* AIndex) const
{
    delete AIndex;
}

void NameKeysLogBatchDeleter::operator()(NameKeysLogBatch* ABatch) const
{
    delete ABatch;
}

std::optional<qint64> FindIdByName(DbConnection& AConnection, const NameKeyedTable& ATable, const QString& AName)
{
    NameKeyIndex* index = IndexOf(AConnection, ATable);
    if (!index)
        return std::nullopt;
    const AskedName asked(AName);
    NameLevel best = NameLevel::Other;
    qint64 found = 0;
    const auto start = [&] {
        best = NameLevel::Other;
        found = 0;
    };
    const auto row = [&](const QByteArray& AProbe, qint64 AId, std::string_view AStored, bool AKeyRow) {
        const NameLevel level = asked.LevelOf(AProbe, AStored, AKeyRow);
        if (level < best || (level == best && level != NameLevel::Other && AId < found)) {
            best = level;
            found = AId;
        }
    };
    if (!index->Scan(std::span(asked.Probes.data(), asked.ProbeCount), NameKeysWrites::TakeIn, start, row,
                     AConnection.handle()->error))
        return std::nullopt;
    return found;
}

std::vector<QByteArray> NameProbes(const QString& AName)
{
    const AskedName asked(AName);
    std::vector<QByteArray> probes;
    for (std::size_t i = 0; i < asked.ProbeCount; ++i)
        probes.push_back(*asked.Probes[i]);
    return probes;
}

void WatchNameKeysWrites(DbConnection& AConnection, std::function<void()> AOnWrites)
{
    DbConnection::Handle* handle = AConnection.handle();
    handle->nameKeysWrites = std::move(AOnWrites);
    if (handle->db)
        WatchTransactions(handle);
}

std::optional<NameKeysFill> FillNameKeys(DbConnection& AConnection, const NameKeyedTable& ATable, int ARows)
{
    NameKeyIndex* index = IndexOf(AConnection, ATable);
    NameKeysFill fill = NameKeysFill::Partly;
    if (!index || !index->FillStep(ARows, fill, AConnection.handle()->error))
        return std::nullopt;
    return fill;
}

bool KeepNameKeysLog(DbConnection& AConnection, const NameKeyedTable& ATable)
{
    DbConnection::Handle* handle = AConnection.handle();
    if (!handle->db) {
        handle->error = QStringLiteral("Connection not open");
        return false;
    }
    sqlite3_stmt* held = nullptr;
    if (sqlite3_prepare_v2(handle->db, "SELECT sql FROM main.sqlite_master WHERE name=?1 COLLATE NOCASE", -1, &held,
                           nullptr)
        != SQLITE_OK) {
        handle->error = EngineError(handle->db);
        return false;
    }
    // An object of the file (a user's) keeps its name: the log is made only
    // where each of its names is free or holds the log's own object, or one
    // of an earlier schema version, which gives way to the log's own.
    const std::array<LogObject, 6> schema = LogSchema(ATable);
    std::array<bool, 6> missing{};
    bool kept = true;
    bool ours = true;
    const std::array<LogObject, 2> earlier = EarlierLogObjects(ATable);
    const auto same = [&held](const QByteArray& ASql) {
        return TextOf(held, 0) == std::string_view(ASql.constData(), std::size_t(ASql.size()));
    };
    std::vector<QByteArray> drops;
    for (std::size_t i = 0; kept && ours && i < schema.size(); ++i) {
        const LogObject& object = schema[i];
        sqlite3_bind_text(held, 1, object.Name.constData(), int(object.Name.size()), SQLITE_STATIC);
        const int step = sqlite3_step(held);
        const bool earlierForm = step == SQLITE_ROW && std::ranges::any_of(earlier, [&](const LogObject& AEarlier) {
                                     return object.Name == AEarlier.Name && same(AEarlier.Sql);
                                 });
        if (earlierForm)
            drops.push_back((i == 0 ? "DROP TABLE main." : "DROP TRIGGER main.") + object.Name);
        missing[i] = step == SQLITE_DONE || earlierForm;
        ours = step != SQLITE_ROW || earlierForm || same(object.Sql);
        kept = step == SQLITE_ROW || step == SQLITE_DONE;
        sqlite3_reset(held);
    }
    // A table dropped takes its pruning trigger with it.
    if (kept && ours && missing[0])
        missing.back() = true;
    for (std::size_t i = 0; kept && ours && i < drops.size(); ++i)
        kept = sqlite3_exec(handle->db, drops[i].constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; kept && ours && i < schema.size(); ++i)
        kept =
            !missing[i] || sqlite3_exec(handle->db, schema[i].Sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!kept)
        handle->error = EngineError(handle->db);
    sqlite3_finalize(held);
    return kept;
}

bool LogNameKeysAtCommit(DbConnection& AConnection, std::span<const NameKeyedTable* const> ATables)
{
    DbConnection::Handle* handle = AConnection.handle();
    if (!handle->db) {
        handle->error = QStringLiteral("Connection not open");
        return false;
    }
    if (handle->transactionDepth == 0 || handle->logBatch || ATables.empty())
        return true;
    // Every trigger of the file must be one of the logs', and every object
    // of the logs there as this build makes it: the triggers go off for the
    // connection, and only the logs' rows are written in their stead.
    std::vector<LogObject> ours;
    for (const NameKeyedTable* table : ATables)
        for (const LogObject& object : LogSchema(*table))
            ours.push_back(object);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle->db, "SELECT type,name,sql FROM main.sqlite_master WHERE type IN ('table','trigger')",
                           -1, &raw, nullptr)
        != SQLITE_OK) {
        handle->error = EngineError(handle->db);
        sqlite3_finalize(raw);
        return false;
    }
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> schema(raw, sqlite3_finalize);
    std::size_t found = 0;
    bool others = false;
    int step = SQLITE_ROW;
    while (!others && (step = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const bool trigger = TextOf(schema.get(), 0) == "trigger";
        const bool own = IsLogObject(schema.get(), 1, 2, ours);
        found += std::size_t(own);
        others = trigger && !own;
    }
    if (!others && step != SQLITE_DONE) {
        handle->error = EngineError(handle->db);
        return false;
    }
    if (others || found != ours.size())
        return true;
    if (sqlite3_db_config(handle->db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr) != SQLITE_OK) {
        handle->error = EngineError(handle->db);
        return false;
    }
    handle->logBatch.reset(new NameKeysLogBatch(ATables));
    sqlite3_preupdate_hook(handle->db, NoteLoggedRow, handle);
    WatchTransactions(handle);
    return true;
}

bool EndNameKeysLogBatch(DbConnection::Handle& AHandle, bool ACommit)
{
    if (!AHandle.logBatch)
        return true;
    // Rows that could not be written stay noted, with the triggers off: the
    // engine refuses a commit until the transaction rolls back.
    if (ACommit && !AHandle.logBatch->Write(AHandle.db, AHandle.error))
        return false;
    sqlite3_preupdate_hook(AHandle.db, nullptr, nullptr);
    AHandle.logBatch.reset();
    sqlite3_db_config(AHandle.db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    return true;
}

std::optional<qint64> FindHighest(DbConnection& AConnection, const NameKeyedTable& ATable, qint64 AGroup)
{
    NameKeyIndex* index = IndexOf(AConnection, ATable);
    qint64 highest = 0;
    if (!index || !index->Highest(AGroup, highest, AConnection.handle()->error))
        return std::nullopt;
    return highest;
}

std::optional<std::vector<qint64>> FindIdsUnder(DbConnection& AConnection, const NameKeyedTable& ATable,
                                                std::span<const QByteArray> AProbes, NameKeysWrites AWrites)
{
    NameKeyIndex* index = IndexOf(AConnection, ATable);
    if (!index)
        return std::nullopt;
    std::vector<qint64> ids;
    const auto onId = [&](qint64 AId) { ids.push_back(AId); };
    // The probes of one name are read on the probe statement, which checks
    // that the index is current after its first step; those of more names
    // in a few statements, after a check of their own.
    if (AProbes.size() > 3) {
        if (!index->ScanEach(AProbes, AWrites, onId, AConnection.handle()->error))
            return std::nullopt;
        return ids;
    }
    std::vector<const QByteArray*> probes;
    for (const QByteArray& probe : AProbes)
        probes.push_back(&probe);
    if (!index->Scan(
            probes, AWrites, [&] { ids.clear(); },
            [&](const QByteArray&, qint64 AId, std::string_view, bool) { onId(AId); }, AConnection.handle()->error))
        return std::nullopt;
    return ids;
}

}  // namespace qov
