/*
 * Declares the tables of two side databases and builds, reads and edits the computer-opponent
 * templates kept in one of them. A template is one Autoplay row plus one AutoplaySc row per score,
 * tied by AutoplayId. EnsureAutoplayDatabase creates the file and fills both tables inside one
 * transaction; the queries then find that file through GetAutoplayFilename or a name passed in.
 * The two fill routines share kTemplates and depend on its order, because score rows refer to
 * templates by position. The export table is only declared here and gets no starting rows.
 */
#include "storage/db/SideDatabases.h"

#include "domain/util/FreeRoutines.h"
#include "platform/DbTransaction.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"

namespace qov {

namespace {

// Recnums holds the number of AutoplaySc rows that belong to the template. The ID used to delete a
// template is not in this list.
constexpr FieldDecl kAutoplayFields[] = {
    {qftText, "Title", 80}, {qftDateTimeNow, "TheDate"}, {qftLong, "Recnums", 0}, {qftLong, "HighestOut", 0},
};
constexpr TableDecl kAutoplay{tables::Autoplay, TableMode::CreateOnly, kAutoplayFields};

// AutoplayId holds the ID of an Autoplay row. The declaration states no such link, so code that
// removes a template must remove its scores too.
constexpr FieldDecl kAutoplayScFields[] = {
    {qftLong, "Score", 0}, {qftLong, "AutoplayId", 0},
};
constexpr TableDecl kAutoplaySc{tables::AutoplaySc, TableMode::CreateOnly, kAutoplayScFields};

constexpr FieldDecl kExportFields[] = {
    {qftText, "Player1", 140},   {qftText, "Player2", 140},   {qftText, "Team1", 80},
    {qftText, "Team2", 80},      {qftLong, "Score1", 0},      {qftLong, "Score2", 0},
    {qftLong, "Pointsleft1", 0}, {qftLong, "Pointsleft2", 0}, {qftLong, "DartsINLEG1", 0},
    {qftLong, "DartsINLEG2", 0}, {qftLong, "Legs1", 0},       {qftLong, "Legs2", 0},
    {qftLong, "Sets1", 0},       {qftLong, "Sets2", 0},       {qftLong, "Games1", 0},
    {qftLong, "Games2", 0},      {qftLong, "Tons1", 0},       {qftLong, "Tons2", 0},
    {qftLong, "Tonplus1", 0},    {qftLong, "Tonplus2", 0},    {qftLong, "Maxs1", 0},
    {qftLong, "Maxs2", 0},       {qftLong, "Start1", 0},      {qftLong, "Start2", 0},
    {qftLong, "AverageFact", 0}, {qftLong, "TotalPoints1", 0}, {qftLong, "TotalPoints2", 0},
    {qftLong, "TotalDarts1", 0}, {qftLong, "TotalDarts2", 0}, {qftLong, "Lwat1", 0},
    {qftLong, "Lwat2", 0},       {qftText, "BestOfLegSets", 100}, {qftLong, "Startfrom", 0},
    {qftLong, "HighestOut1", 0}, {qftLong, "HighestOut2", 0}, {qftLong, "Bestleg1", 0},
    {qftLong, "Bestleg2", 0},    {qftLong, "MatchType", 0},   {qftDateTimeNow, "Updated"},
    {qftText, "MatchId", 30},
};
constexpr TableDecl kExport{tables::Export, TableMode::CreateOrUpgrade, kExportFields};

// The default templates, ID 1 to 5 in this order.
struct AutoplayTemplate {
    // Converted with QString::fromLatin1, so the text must stay within Latin-1.
    const char* title;
    int highestOut;
    // Repeats count: each entry becomes a row of its own, and the list's size becomes Recnums.
    std::initializer_list<int> scores;
};

// Moving or inserting an entry shifts the ids that CreateTableAutoplayScores works out from the
// position here.
const AutoplayTemplate kTemplates[] = {
    {"Beginners...", 40, {26, 41, 45, 55, 30, 38, 60, 26, 45, 24}},
    {"Default...", 55, {26, 30, 41, 41, 45, 55, 55, 55, 60, 60, 60, 60, 81, 95, 100}},
    {"Intermediate player...", 60, {26, 41, 59, 45, 55, 45, 60, 66, 60, 81, 85, 81, 95, 100}},
    {"Mardens practice...", 48, {55, 60, 60, 45, 140, 100, 41, 41, 59}},
    {"Prepare for the championship...", 70, {96, 41, 60, 60, 99, 100, 140, 81}},
};

}  // namespace

Result<void> TQovDatabase::CreateTableAutoplay(bool AAutoincId)
{
    return declareTable(kAutoplay, AAutoincId, [this] {
        QList<QVariantList> rows;
        // The first template gives the row ("Beginners...", 40, 10), as its list has ten scores.
        // TheDate is not among the inserted columns and is left to its column declaration.
        for (const AutoplayTemplate& entry : kTemplates)
            rows << QVariantList{QString::fromLatin1(entry.title), entry.highestOut, int(entry.scores.size())};
        return insertRows(QStringLiteral("INSERT INTO Autoplay(Title,HighestOut,Recnums)  VALUES(?,?,?)"), rows);
    });
}

Result<void> TQovDatabase::CreateTableAutoplayScores(bool AAutoincId)
{
    return declareTable(kAutoplaySc, AAutoincId, [this] {
        QList<QVariantList> rows;
        // Counts along with the templates instead of reading ids back, so it fits only if the
        // Autoplay rows were numbered from 1 in array order. The ten scores of the first template
        // get 1, the fifteen of the second get 2.
        int autoplayId = 0;
        for (const AutoplayTemplate& entry : kTemplates) {
            ++autoplayId;
            for (const int score : entry.scores)
                rows << QVariantList{score, autoplayId};
        }
        return insertRows(QStringLiteral("INSERT INTO AutoplaySc (Score,AutoplayId) VALUES (?,?)"), rows);
    });
}

Result<void> TQovDatabase::CreateExportTable(bool AAutoincId)
{
    return declareTable(kExport, AAutoincId);
}

// Returns a query object even when the file name cannot be had; that failure shows up only when
// the query is used.
std::unique_ptr<StandaloneQuery> TQovDatabase::GetAutoplayQuery()
{
    // The window that opened the templates has shown why there is no file.
    const QString file = GetAutoplayFilename().valueOr(QString());
    return std::make_unique<StandaloneQuery>(SharedConnectionString(file, GetDatabasePassword()), file);
}

// Only sets the statement; opening the query is left to the caller, who owns it.
std::unique_ptr<StandaloneQuery> TQovDatabase::FillAutoplayTitles(const QString& AFilename)
{
    auto query = std::make_unique<StandaloneQuery>(OpenConnectionString(AFilename, GetDatabasePassword()), AFilename);
    query->Query().SetSql(QStringLiteral("SELECT * FROM Autoplay ORDER BY Title"));
    return query;
}

void TQovDatabase::FillAutoplayScoresList(TQovItemList& AList, int AAutoplayId)
{
    // Cleared before the query is opened, so a failed read leaves an empty list and not the scores
    // of another template.
    AList.clear();
    auto query = GetAutoplayQuery();
    if (!query->Query().Open(QStringLiteral("SELECT * FROM AutoplaySc WHERE AutoplayId=? ORDER BY Score"),
                             {AAutoplayId}))
        return;
    for (query->Query().First(); !query->Query().Eof(); query->Query().Next()) {
        const int score = query->Query().AsInteger(QStringLiteral("Score"));
        // The score serves as both text and value, as in ("55", 55). Equal scores stay separate
        // items.
        AList.append({QString::number(score), score});
    }
}

Result<void> TQovDatabase::DeleteAutoplayTemplate(int AAutoplayId)
{
    // Must live until the call below returns, because the connection passed on is reached through
    // it.
    auto query = GetAutoplayQuery();
    return DeleteAutoplayTemplate(AAutoplayId, query->Connection());
}

Result<void> TQovDatabase::DeleteAutoplayTemplate(int AAutoplayId, DbConnection& AConnection)
{
    // Both deletes share one transaction, so that a template does not vanish while its scores stay
    // behind.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // The chain stops at the first step that fails, so Commit is reached only after both deletes
    // succeeded.
    if (!AConnection.Execute(QStringLiteral("DELETE FROM Autoplay WHERE ID=?"), {AAutoplayId})
        || !AConnection.Execute(QStringLiteral("DELETE FROM AutoplaySc WHERE AutoplayId=?"), {AAutoplayId})
        || !transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<void> EnsureAutoplayDatabase()
{
    const Result<QString> file = GetAutoplayFilename();
    if (!file)
        return Failure{file.error()};
    const QString& filename = file.value();
    // Only existence is tested, not the contents, which is why a half-built file must not be left
    // on disk.
    if (TQovDatabase::Existdatabase(filename))
        return {};
    TQovDatabase database;
    if (const Result<void> created = database.CreateDatabase(filename, false); !created)
        return created;
    DbConnection& connection = *database.Connection();
    Result<void> built;
    if (!connection.Open()) {
        built = Failure{connection.LastError()};
    } else {
        // Declared inside this branch so that the transaction object is gone before the database
        // is closed below.
        DbTransaction transaction(connection);
        if (!transaction.Active())
            built = TransactionNotBegun(connection);
        else if (const Result<void> autoplay = database.CreateTableAutoplay(true); !autoplay)
            built = autoplay;
        else if (const Result<void> scores = database.CreateTableAutoplayScores(true); !scores)
            built = scores;
        else if (!transaction.Commit())
            built = WriteFailed(connection.LastError());
    }
    // Closed before the removal, as Windows commonly refuses to delete a file that is still open.
    // The connection reference is not used after this.
    database.Close();
    // A leftover file would pass the existence test on the next call and be taken for a finished
    // one.
    if (!built)
        RemoveDatabaseFile(filename);
    return built;
}

}  // namespace qov
