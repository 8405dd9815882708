/*
 * Runs the database layer over real SQLite files in a temporary folder and checks what reaches the
 * file as well as what the calls report. A test usually writes through one route, such as a
 * buffered query, a row writer or a plain statement, and reads back through another, so an error
 * in one route is not hidden by the same error in the other. The fixture opens one connection on a
 * new file with two tables; tests that need another file, or one that is closed or read-only, make
 * their own connection. Column order, defaults and automatic ids of the two tables are part of the
 * expected values, so a change to them reaches many tests.
 */
#include "platform/DbConnection.h"
#include "platform/DbEngine.h"
#include "platform/DbQuery.h"
#include "platform/DbRowStore.h"
#include "platform/DbRowStream.h"
#include "platform/DbRowWriter.h"
#include "platform/DbTransaction.h"

#include "tests/support/NonFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <ctime>
#include <utility>

using namespace qov;

namespace {

// Gives each test a new file with empty Players and Teams tables and an open connection on it.
// GoogleTest builds a new fixture object for each test, so ids start at 1 again and no rows carry
// over.
class DbLayerTest : public test::TestEnvironment {
protected:
    // The asserts stop at the first failure, and GoogleTest then skips the test body, so a body
    // can rely on the open file and on both tables.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        FFile = TempPath(QStringLiteral("layer.qov"));
        ASSERT_TRUE(DbConnection::CreateFile(FFile));
        // The text has the form of a Jet connection string, though the file behind it is SQLite.
        // What counts here is the "Data Source" key, which holds the path;
        // HooksRunAroundConnecting checks that ExtractDataSource gets exactly FFile back out of
        // it.
        FConnection.SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + FFile
                                        + QStringLiteral(";Jet OLEDB:Database Password=1;"));
        ASSERT_TRUE(FConnection.Open()) << FConnection.LastError().toStdString();
        // Tests lean on the details of this table. Score defaults to 7 and is read back after an
        // insert that leaves it out; Active holds flags as -1 and 0; the five columns are counted
        // by the stream test and become six when Nick is added. AUTOINCREMENT makes the first id 1
        // and lets IsAutoIncField tell this key from a plain one.
        ASSERT_TRUE(FConnection.Execute(QStringLiteral(
            "CREATE TABLE Players (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, "
            "Score INTEGER DEFAULT 7, Active INTEGER DEFAULT 0, Born TEXT)")));
        // ID and Name stand in Players too, so a join of both tables gives two columns of each
        // name. TableQualifiedNamesTellJoinedColumnsApart needs that clash.
        ASSERT_TRUE(FConnection.Execute(QStringLiteral(
            "CREATE TABLE Teams (ID INTEGER PRIMARY KEY AUTOINCREMENT, PlayerId INTEGER, Name TEXT COLLATE NOCASE)")));
    }

    // Inserts one player through the query's append path and returns the new id, or -1 when Post
    // gives none. The checks inside are EXPECT and not ASSERT because GoogleTest's ASSERT macros
    // return without a value and so do not compile in a function that returns one.
    qint64 addPlayer(const QString& name, int score)
    {
        DbQuery query(&FConnection);
        // Automatic ids start at 1, so this matches no row: the query opens with the columns of
        // Players and an empty buffer, which is all that Append needs.
        query.SetSql(QStringLiteral("SELECT * FROM Players WHERE ID=0"));
        EXPECT_TRUE(query.Open());
        query.Append();
        query.SetValue(QStringLiteral("Name"), name);
        query.SetValue(QStringLiteral("Score"), score);
        return query.Post().value_or(-1);
    }

    QString FFile;
    // Open from the end of SetUp. Tests that close it either stay closed, open it again with the
    // same string, or set a new one, as the kept writer test does to move it to a second file.
    DbConnection FConnection;
};

TEST_F(DbLayerTest, NewFileIsWrittenAtOnceWithTheEngineHeader)
{
    const QString other = TempPath(QStringLiteral("fresh.qov"));
    ASSERT_TRUE(DbConnection::CreateFile(other));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // SQLite's header string is 16 bytes long, the last one a zero; reading 15 leaves the zero out
    // of the comparison.
    EXPECT_EQ(file.read(15), QByteArray("SQLite format 3"));
    // 512 bytes is the smallest page SQLite allows, so a size of at least that shows that a page
    // was really written. A file that SQLite has merely opened and not yet written to would have a
    // size of 0.
    EXPECT_GE(file.size(), 512);
    QString error;
    EXPECT_FALSE(DbConnection::CreateFile(other, &error)) << "an existing file is never replaced";
    EXPECT_FALSE(error.isEmpty());
}

// A file opened new is written by its first commit, mark included, as one
// file with a rollback journal: nothing beside it once the commit is done.
// A rolled-back first transaction leaves no table and no mark; an existing
// file is never opened as new and keeps its bytes.
TEST_F(DbLayerTest, ANewFileIsWrittenByItsFirstCommitWithoutALog)
{
    const QString name = TempPath(QStringLiteral("single.dre"));
    DbConnection connection;
    connection.SetConnectionString(QStringLiteral("Data Source=") + name + u';');
    ASSERT_TRUE(connection.OpenNew()) << connection.LastError().toStdString();
    {
        // Leaves its block without Commit, so the destructor rolls the work back. Both the mark
        // and the table were written inside it, and both must be gone afterwards.
        DbTransaction dropped(connection);
        ASSERT_TRUE(connection.WriteMark());
        ASSERT_TRUE(connection.Execute(QStringLiteral("CREATE TABLE Lost (ID INTEGER)")));
    }
    // TableNames gives an optional list. Comparing it with an empty list asks for two things: the
    // call succeeded, and there are no tables; a failed call would not be equal.
    EXPECT_EQ(connection.TableNames(), QStringList());
    EXPECT_FALSE(connection.HasOwnMark());
    {
        DbTransaction transaction(connection);
        ASSERT_TRUE(connection.WriteMark());
        ASSERT_TRUE(connection.Execute(QStringLiteral("CREATE TABLE Kept (ID INTEGER)")));
        ASSERT_TRUE(transaction.Commit());
    }
    // "delete" is SQLite's rollback journal that is removed at each commit. In "wal" mode a -wal
    // and a -shm file would stand beside the database while it is open.
    EXPECT_EQ(connection.ScalarValue(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    connection.Close();
    // The trailing star would also catch single.dre-journal, single.dre-wal and single.dre-shm, so
    // a list of just the one name shows that no side file stayed.
    EXPECT_EQ(QDir(TempPath(QString())).entryList({QStringLiteral("single.dre*")}, QDir::Files),
              QStringList{QStringLiteral("single.dre")});
    // SQLite's header takes up the first 100 bytes, and the checks below read fixed places in it.
    // At 16 stands the page size, high byte first: 10 00 is 0x1000, or 4096. At 18 and 19 stand
    // the write and read versions, 1 for a rollback journal and 2 for a write-ahead log. At 68
    // stand the four bytes of the application id, which is where the mark is kept.
    const QByteArray header = test::FileBytes(name).left(100);
    ASSERT_EQ(header.size(), 100);
    EXPECT_TRUE(header.startsWith("SQLite format 3"));
    EXPECT_EQ(header.mid(16, 2), QByteArray::fromHex("1000")) << "page size 4096";
    EXPECT_EQ(header.mid(18, 2), QByteArray::fromHex("0101")) << "rollback journal, no log";
    EXPECT_EQ(header.mid(68, 4), QByteArray("Tolv"));

    ASSERT_TRUE(connection.OpenReadOnly());
    EXPECT_EQ(connection.TableNames(), QStringList{QStringLiteral("Kept")});
    connection.Close();
    // Taken after the read-only connection is closed, so the comparison below covers the refused
    // OpenNew alone.
    const QByteArray bytes = test::FileBytes(name);
    EXPECT_FALSE(connection.OpenNew());
    EXPECT_FALSE(connection.LastError().isEmpty());
    EXPECT_EQ(test::FileBytes(name), bytes);
}

TEST_F(DbLayerTest, OpenRefusesMissingAndForeignFilesAndLeavesThemAlone)
{
    DbConnection connection;
    connection.SetConnectionString(QStringLiteral("Data Source=") + TempPath(QStringLiteral("missing.qov")) + u';');
    EXPECT_FALSE(connection.Open());
    // SQLite's default is to create a missing file when it opens one, so the refusal alone is not
    // enough: the path must still be empty afterwards.
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("missing.qov"))));

    const QString text = TempPath(QStringLiteral("notes.qov"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3000 bytes are more than the 100 of a database header, so the file cannot be refused merely
    // for being short. SQLite puts off reading a file until it is first needed; for Open itself to
    // fail, the content has to be looked at while opening.
    const QByteArray content(3000, 'x');
    file.write(content);
    file.close();
    connection.SetConnectionString(QStringLiteral("Data Source=") + text + u';');
    EXPECT_FALSE(connection.Open());
    EXPECT_FALSE(connection.LastError().isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
}

// A database file, or a side file beside one, that is a pipe, a folder, a
// device or a socket is refused at once by every way of opening, naming what
// it is, and neither it nor anything beside it changes; it is never held.
TEST_F(DbLayerTest, OpenRefusesWhatIsNoRegularFileAtOnce)
{
    // Each kind of non-file is tried in three places: as the database itself, as its -wal and as
    // its -journal. The side files matter because SQLite would open them by name on its own.
    for (const test::NonFile::Kind kind : test::NonFileKinds) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
            // Each case gets a folder of its own, named by the number of the kind and the suffix,
            // so the listings before and after show this case's files and nothing left by another
            // one.
            const QString folder = TempPath(QStringLiteral("case%1%2").arg(int(kind)).arg(suffix));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString file = folder + QStringLiteral("/club.qov");
            // For a side file the database beside it is a real one, which leaves the side file as
            // the one reason to refuse. With the empty suffix the non-file takes the database's
            // own name, so nothing may be created there first.
            if (!suffix.isEmpty()) {
                ASSERT_TRUE(DbConnection::CreateFile(file));
            }
            const test::NonFile made(kind, file + suffix);
            SCOPED_TRACE(made.Path().toStdString());
            const QStringList before = test::NamesIn(folder);
            // The text names the path that is at fault, which for a side file is club.qov-wal or
            // club.qov-journal and not the database the caller asked for. DatabaseNonFileProblem
            // and LastError must give this same text.
            const QString expected = made.Path() + QStringLiteral(" is a %1, not a file.").arg(made.KindName());
            EXPECT_EQ(DatabaseNonFileProblem(file), expected);
            // The cast picks the Open that takes no arguments, so all three member pointers have
            // one type and can stand in one list.
            for (const auto& open : {&DbConnection::OpenReadOnly, &DbConnection::OpenNew,
                                     static_cast<bool (DbConnection::*)()>(&DbConnection::Open)}) {
                DbConnection connection;
                connection.SetConnectionString(QStringLiteral("Data Source=") + file + u';');
                EXPECT_FALSE((connection.*open)());
                EXPECT_EQ(connection.LastError(), expected);
            }
            EXPECT_FALSE(IsDatabaseFileHeld(made.Path()));
            EXPECT_TRUE(made.Unchanged());
            EXPECT_EQ(test::NamesIn(folder), before);
        }
    }
}

TEST_F(DbLayerTest, AppendPostGivesTheNewIdAndReadsDefaultsBack)
{
    DbQuery query(&FConnection);
    ASSERT_TRUE(query.Open(QStringLiteral("SELECT * FROM Players")));
    query.Append();
    // Name is the one column that is set. The 7 expected for Score below can therefore come from
    // nowhere but the table's default, which means Post has to bring the stored row back into the
    // buffer.
    query.SetValue(QStringLiteral("Name"), QStringLiteral("O'Brien"));
    const auto id = query.Post();
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(*id, 1);
    EXPECT_EQ(query.AsInteger(QStringLiteral("ID")), 1);
    EXPECT_EQ(query.AsInteger(QStringLiteral("Score")), 7);
    EXPECT_EQ(query.AsString(QStringLiteral("Name")), QStringLiteral("O'Brien"));
    EXPECT_EQ(query.RecordCount(), 1);

    query.Edit();
    query.SetValue(QStringLiteral("Score"), 99);
    query.SetValue(QStringLiteral("Active"), true);
    // Post of an edit returns the id of the edited row, the same 1 that the insert gave, so a
    // caller can treat both outcomes alike.
    ASSERT_EQ(query.Post(), std::optional<qint64>(1));

    // A second query reads from the file, so the edited values are seen as stored and not as they
    // stand in the first query's buffer.
    DbQuery check(&FConnection);
    ASSERT_TRUE(check.Open(QStringLiteral("SELECT * FROM Players WHERE ID=:Id"), DbParams().bind(QStringLiteral("Id"), 1)));
    EXPECT_EQ(check.AsInteger(QStringLiteral("Score")), 99);
    EXPECT_EQ(check.AsInteger(QStringLiteral("Active")), -1) << "flags are stored as -1 and 0";
    EXPECT_TRUE(check.AsBoolean(QStringLiteral("Active")));
}

TEST_F(DbLayerTest, EditOrAppendUpdatesAStoredRowAndInsertsAMissingOne)
{
    const qint64 ann = addPlayer(QStringLiteral("Ann"), 10);
    const QString sql = QStringLiteral("SELECT * FROM Players WHERE Name=:Name");
    // Ann is stored already, so her query has a row and EditOrAppend must choose Edit; Bob's query
    // is empty and must become an Insert. The counts below tell the two apart: an insert for Ann
    // would leave three rows instead of two.
    for (const auto& [name, score] : {std::pair{QStringLiteral("Ann"), 20}, std::pair{QStringLiteral("Bob"), 30}}) {
        DbQuery query(&FConnection);
        ASSERT_TRUE(query.Open(sql, DbParams().bind(QStringLiteral("Name"), name)));
        query.EditOrAppend();
        EXPECT_EQ(query.State(), name == u"Ann" ? DbState::Edit : DbState::Insert) << name.toStdString();
        query.SetValue(QStringLiteral("Name"), name);
        query.SetValue(QStringLiteral("Score"), score);
        ASSERT_TRUE(query.Post().has_value());
    }
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Players")).toInt(), 2);
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT Score FROM Players WHERE ID=?"), {ann}).toInt(), 20);
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT Score FROM Players WHERE Name='Bob'")).toInt(), 30);
}

TEST_F(DbLayerTest, NavigationFollowsTheBufferedRows)
{
    // Scores are 10, 20 and 30, so ordering by Score gives P1, P2, P3, and the filter below has a
    // clear border at 20.
    for (int i = 1; i <= 3; ++i)
        addPlayer(QStringLiteral("P%1").arg(i), i * 10);
    DbQuery query(&FConnection);
    ASSERT_TRUE(query.Open(QStringLiteral("SELECT * FROM Players ORDER BY Score")));
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.RecNo(), 1);
    QStringList names;
    for (query.First(); !query.Eof(); query.Next())
        names << query.AsString(QStringLiteral("Name"));
    EXPECT_EQ(names, (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
    query.Last();
    EXPECT_EQ(query.RecNo(), 3);
    query.Prior();
    EXPECT_EQ(query.AsInteger(QStringLiteral("Score")), 20);
    // The cursor stands on P2. The first step reaches P1, the second goes before it and sets Bof.
    // Off the rows a field reads as null, and a column that does not exist reads as 0, with no
    // failure in either case.
    query.Prior();
    query.Prior();
    EXPECT_TRUE(query.Bof());
    EXPECT_TRUE(query.IsNull(QStringLiteral("Name")));
    EXPECT_EQ(query.AsInteger(QStringLiteral("NoSuchColumn")), 0);

    // The filter works on the buffered rows: P1 with 10 is hidden, P2 and P3 stay, and the cursor
    // lands on the first row that passes. An empty filter brings all three back without a new
    // Open.
    query.SetFilter([](const DbQuery& row) { return row.AsInteger(QStringLiteral("Score")) >= 20; });
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.AsString(QStringLiteral("Name")), QStringLiteral("P2"));
    query.SetFilter({});
    EXPECT_EQ(query.RecordCount(), 3);

    // Which row goes is left open here; what counts is that the buffer and the table both lose
    // exactly one.
    ASSERT_TRUE(query.Delete());
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT count(*) FROM Players")).toInt(), 2);
}

TEST_F(DbLayerTest, AFieldReaderFollowsEachResultAndEachOrderOfReads)
{
    static constexpr QLatin1StringView kName("Name");
    static constexpr QLatin1StringView kScore("Score");
    addPlayer(QStringLiteral("Ann"), 10);
    addPlayer(QStringLiteral("Bob"), 20);
    // Shared by all the readers below, over both results. It outlives each reader, so what it
    // remembers about columns has to be checked against the result at hand.
    DbFieldReader::Cache cache;
    DbQuery query(&FConnection);

    // The same cache over two results whose columns stand in other places.
    ASSERT_TRUE(query.Open(QStringLiteral("SELECT Name, Score FROM Players ORDER BY ID")));
    QStringList read;
    for (query.First(); !query.Eof(); query.Next()) {
        DbFieldReader row(query, cache);
        read << row.String(kName) + u'=' + QString::number(row.Integer(kScore));
    }
    // Name moves from column 0 to column 2 and Score from 1 to 0. With places kept from the first
    // result, Bob's row would read as his score and his id, "20=2", instead of "Bob=20".
    ASSERT_TRUE(query.Open(QStringLiteral("SELECT Score, ID, Name FROM Players ORDER BY ID DESC")));
    for (query.First(); !query.Eof(); query.Next()) {
        DbFieldReader row(query, cache);
        read << row.String(kName) + u'=' + QString::number(row.Integer(kScore));
    }
    EXPECT_EQ(read, (QStringList{QStringLiteral("Ann=10"), QStringLiteral("Bob=20"), QStringLiteral("Bob=20"),
                                 QStringLiteral("Ann=10")}));

    // Names read in another order on a later row, and a missing column.
    query.First();
    {
        // The order is descending, so the first row is Bob's. Score is asked for before Name, the
        // reverse of the loops above, so a reader that expected names in the earlier order would
        // mix them up. A column that is missing must read as 0 and leave the others alone.
        DbFieldReader row(query, cache);
        EXPECT_EQ(row.Integer(kScore), 20);
        EXPECT_EQ(row.String(kName), QStringLiteral("Bob"));
        EXPECT_EQ(row.Integer(QLatin1StringView("NoSuchColumn")), 0);
    }
}

TEST_F(DbLayerTest, TableQualifiedNamesTellJoinedColumnsApart)
{
    const qint64 player = addPlayer(QStringLiteral("Ann"), 1);
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("INSERT INTO Teams (PlayerId, Name) VALUES (?, ?)"),
                                    {player, QStringLiteral("Red")}));
    DbQuery query(&FConnection);
    // Both tables bring an ID and a Name into the result, so the bare names would not say whose
    // they are. The query has to know the table behind each column to answer "Players.Name" and
    // "Teams.Name".
    ASSERT_TRUE(query.Open(QStringLiteral("SELECT * FROM Players INNER JOIN Teams ON Teams.PlayerId=Players.ID")));
    EXPECT_EQ(query.AsString(QStringLiteral("Players.Name")), QStringLiteral("Ann"));
    EXPECT_EQ(query.AsString(QStringLiteral("Teams.Name")), QStringLiteral("Red"));
}

TEST_F(DbLayerTest, TransactionsLandWholeOrNotAtAll)
{
    {
        // No Commit before the end of the block: the destructor must undo the insert, although
        // Post itself had succeeded.
        DbTransaction transaction(FConnection);
        addPlayer(QStringLiteral("Gone"), 1);
    }
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT count(*) FROM Players")).toInt(), 0);
    {
        DbTransaction outer(FConnection);
        addPlayer(QStringLiteral("Kept"), 1);
        {
            // SQLite refuses a BEGIN inside an open transaction, so an inner one needs its own way
            // to undo just its part. Dropping it must take "Inner" out while "Kept", written
            // earlier by the outer one, survives to the commit.
            DbTransaction inner(FConnection);
            addPlayer(QStringLiteral("Inner"), 2);
        }
        ASSERT_TRUE(outer.Commit());
    }
    DbQuery query(&FConnection);
    ASSERT_TRUE(query.Open(QStringLiteral("SELECT Name FROM Players")));
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.AsString(QStringLiteral("Name")), QStringLiteral("Kept"));
}

TEST_F(DbLayerTest, ClassicSqlFormsAreTranslated)
{
    for (int i = 1; i <= 5; ++i)
        addPlayer(QStringLiteral("P%1").arg(i), i);
    DbQuery query(&FConnection);
    // SQLite has no TOP, so the statement has to be turned into one with a limit before it runs.
    // The limit applies after the sorting: of the scores 1 to 5 the two rows are 5 and 4, with 5
    // first.
    ASSERT_TRUE(query.Open(QStringLiteral("SELECT TOP 2 * FROM Players ORDER BY Score DESC"))) << query.LastError().toStdString();
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.AsInteger(QStringLiteral("Score")), 5);

    // Scores 4 and 5 are above 3, so two rows get True. It is stored as -1, which makes the sum
    // -2, and the other three rows still count as False. A True stored as SQLite's own 1 would
    // give 2.
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("UPDATE Players SET Active=True WHERE Score>3")));
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT sum(Active) FROM Players")).toInt(), -2);
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT count(*) FROM Players WHERE Active=False")).toInt(), 3);

    // The word stands in quotes here and is a text, not a flag; the translation must leave quoted
    // parts as they are.
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT 'True' FROM Players WHERE Score=1")).toString(),
              QStringLiteral("True"));

    // Two classic forms in one statement: the PARAMETERS clause in front and the star after
    // DELETE, neither of which SQLite knows. With Lim at 3 the rows with scores 1 and 2 go, hence
    // two rows affected.
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("PARAMETERS Lim Long; DELETE * FROM Players WHERE Score<:Lim"),
                                    DbParams().bind(QStringLiteral("Lim"), 3)));
    EXPECT_EQ(FConnection.RowsAffected(), 2);
}

TEST_F(DbLayerTest, RegisteredFunctionsAndCollationFoldCaseBeyondAscii)
{
    addPlayer(QStringLiteral("ärger"), 1);
    addPlayer(QStringLiteral("Zoë"), 2);
    addPlayer(QStringLiteral("Ärmel"), 3);
    // SQLite's built-in NOCASE folds the letters A to Z alone and would not find "ärger" under
    // "ÄRGER". One match shows that the layer's own collation stands behind the column.
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT count(*) FROM Players WHERE Name=?"),
                                      {QStringLiteral("ÄRGER")}).toInt(), 1);
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT UCase(Name) FROM Players WHERE Score=2")).toString(),
              QStringLiteral("ZOË"));
    // "Zoë" is three letters but four bytes in UTF-8, so a count of 3 shows that letters are
    // counted. Mid below counts from 1: three letters from the second of "abcdef" are "bcd".
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT Len(Name) FROM Players WHERE Score=2")).toInt(), 3);
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT Space(3) || 'x'")).toString(), QStringLiteral("   x"));
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT Mid('abcdef', 2, 3)")).toString(), QStringLiteral("bcd"));
    // The first two letters, "Zo", and the last one, "ë", join to the whole name again. Cutting by
    // bytes would split the "ë".
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT substr(Players.Name, 1, 2) || substr(Players.Name, -1) FROM "
                                                     "Players LEFT JOIN Teams ON Teams.PlayerId=Players.ID WHERE Score=2"))
                  .toString(),
              QStringLiteral("Zoë"))
        << "substr counts letters";
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT Nz(NULL, 5)")).toInt(), 5);
    // The time of 17:05 is dropped, but the result keeps the full stored form, with midnight as
    // its time.
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT DateValue(?)"), {QDateTime(QDate(2026, 3, 4), QTime(17, 5))})
                  .toString(),
              QStringLiteral("2026-03-04 00:00:00"));

    DbQuery sorted(&FConnection);
    ASSERT_TRUE(sorted.Open(QStringLiteral("SELECT Name FROM Players ORDER BY Name")));
    QStringList names;
    for (sorted.First(); !sorted.Eof(); sorted.Next())
        names << sorted.AsString(QStringLiteral("Name"));
    EXPECT_EQ(names, (QStringList{QStringLiteral("ärger"), QStringLiteral("Ärmel"), QStringLiteral("Zoë")}))
        << "accented names sort beside their base letter";
}

// Sorting in SQL and sorting of rows held in memory must agree, or a list would change its order
// depending on where it was sorted. Each pair goes through both ways and is compared with one
// expected answer.
TEST_F(DbLayerTest, NoCaseCollationAndTheCopyInMemoryOrderTextsAlike)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        // The expected order of a against b: -1 for before, 0 for equal, 1 for after.
        // CompareTextNoCase is checked for exactly these values, not just for the sign.
        int order;
    };
    // In "de Vries" and "Dean" the third character decides, and the space comes before the "a". In
    // "Ann[" the sign "[" is 0x5B: below a small "a" (0x61) but above a capital "A" (0x41), so the
    // expected -1 holds only when letters are folded to lower case. The letter beyond the basic
    // plane takes two UTF-16 units, which have to be folded as one.
    const Case cases[] = {
        {u"anna", u"ANNA", 0},
        {u"Åse Östberg", u"åSE öSTBERG", 0},
        {u"ärger", u"Ärmel", -1},  // the base letters decide: g before m
        {u"Émile", u"Zola", -1},
        {u"Zoë", u"zoe", 1},  // the same letters: the accent after the plain one
        {u"Ørsted", u"Oz", -1},
        {u"Ćosić", u"Cosic", 1},
        {u"de Vries", u"Dean", -1},
        {u"ab", u"abc", -1},
        {u"b", u"ác", 1},  // a combining accent is passed over
        {u"", u"a", -1},
        {u"Ann[", u"anna", -1},                 // an ASCII sign before the letters, as in lower case
        {u"\U00010400ab", u"\U00010428AB", 0},  // a letter beyond the basic plane
        {u"Ann Östberg", u"ann östberg", 0},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        // Bound values have no collation of their own, so NOCASE is named in both comparisons;
        // without it SQLite would compare the raw bytes.
        const int engine = FConnection
                               .ScalarValue(QStringLiteral("SELECT CASE WHEN :a < :b COLLATE NOCASE THEN -1 "
                                                           "WHEN :a = :b COLLATE NOCASE THEN 0 ELSE 1 END"),
                                            DbParams().bind(QStringLiteral("a"), a).bind(QStringLiteral("b"), b))
                               .toInt();
        EXPECT_EQ(engine, c.order) << a.toStdString() << " / " << b.toStdString();
        EXPECT_EQ(CompareTextNoCase(a, b), c.order) << a.toStdString() << " / " << b.toStdString();
        // With the sides swapped the sign must turn round. A comparison that broke this would give
        // a sort no consistent order.
        EXPECT_EQ(CompareTextNoCase(b, a), -c.order) << b.toStdString() << " / " << a.toStdString();
    }
}

// The letter a name is sorted by heads its group in the printed lists, so
// that names sorted together stand under one letter.
TEST(SortLetterTest, TheFirstLetterWithoutCaseAndAccents)
{
    // A combining accent at the very start is passed over, so the "A" after it becomes the letter.
    // An empty name has no letter and gives an empty text.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Abbott", u"A"},         {u"åkesson", u"A"},
        {u"Éluard", u"E"},         {u"Ørsted", u"O"},
        {u"Ó Súilleabháin", u"O"}, {u"\u0301Accent first", u"A"},
        {u"O'Brien", u"O"},        {u"", u""},
    };
    for (const auto& [name, letter] : cases)
        EXPECT_EQ(SortLetter(QString::fromUtf16(name)), QString::fromUtf16(letter))
            << QString::fromUtf16(name).toStdString();
}

TEST_F(DbLayerTest, DatesAreIsoTextAndReadBack)
{
    const QDateTime born(QDate(1990, 12, 31), QTime(23, 59, 58));
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("INSERT INTO Players (Name, Born) VALUES ('A', ?)"), {born}));
    DbQuery query(&FConnection);
    ASSERT_TRUE(query.Open(QStringLiteral("SELECT Born FROM Players")));
    // The text is checked as well as the date read back: a stored text in another form could still
    // come back as the same moment, but would no longer sort or compare with the other dates in
    // SQL.
    EXPECT_EQ(query.AsString(QStringLiteral("Born")), QStringLiteral("1990-12-31 23:59:58"));
    EXPECT_EQ(query.AsDateTime(QStringLiteral("Born")), born);
}

// The stored text of a date is the one the general formatter gives, in the
// date's own time, for every year.
TEST(DbDateTimeTextTest, TheStoredFormOfEveryDate)
{
    // The years 999 and 10000 lie just outside the range of four full digits, 1000 and 9999 just
    // inside it. The 999 milliseconds must be cut off and not rounded up to the next second. The
    // last two dates carry their own time zone and must not be turned into local time: 12:00 at
    // one hour ahead of UTC stays 12:00:00.
    const QDateTime dates[] = {
        QDateTime(QDate(2026, 3, 14), QTime(19, 30, 5, 999)),
        QDateTime(QDate(1000, 1, 1), QTime(0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(10000, 1, 1), QTime(1, 2, 3)),
        QDateTime(QDate(2026, 7, 1), QTime(8, 9, 10), Qt::UTC),
        QDateTime(QDate(1899, 12, 30), QTime(12, 0), Qt::OffsetFromUTC, 3600),
    };
    for (const QDateTime& date : dates)
        EXPECT_EQ(DbDateTimeText(date), date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            << date.toString().toStdString();
    // A date that is not valid gives a null text and not an empty one; a null text is stored as
    // NULL, as the writer test below shows.
    EXPECT_TRUE(DbDateTimeText(QDateTime()).isNull());
}

// A date is stored as its day at midnight, as the general formatter writes
// it, also where the local clock skips midnight (Brazil's summer time began
// at 00:00 on 4 November 2018): the day is kept, never stored as nothing.
TEST_F(DbLayerTest, ADateIsStoredAsItsDayAtMidnightWhereverTheClockSkipsIt)
{
    // TZ belongs to the whole process, so its value is kept and put back for later tests. Whether
    // it was set at all is kept apart, because putting back an empty value differs from removing
    // it: an empty TZ selects UTC, a missing one the system's zone.
    const QByteArray zone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // The C library reads TZ when tzset is called, so it is called after the change here and again
    // after the value is put back.
    tzset();
    const QDate days[] = {QDate(2018, 11, 4), QDate(1987, 3, 4), QDate(999, 12, 31), QDate(10000, 1, 1)};
    for (const QDate& day : days)
        ASSERT_TRUE(FConnection.Execute(QStringLiteral("INSERT INTO Players (Name, Born) VALUES ('A', ?)"), {day}));
    // A QDate that is not valid must arrive as NULL. The query below turns NULL into "none" so
    // that it can be told from an empty text.
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("INSERT INTO Players (Name, Born) VALUES ('A', ?)"), {QDate()}));
    if (hadZone)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    tzset();
    DbQuery query(&FConnection);
    // In rowid order, which is the order of the inserts, so the rows run in step with the list of
    // days and the row without a date comes last.
    ASSERT_TRUE(query.Open(QStringLiteral("SELECT IFNULL(Born,'none') AS Born FROM Players ORDER BY rowid")));
    for (const QDate& day : days) {
        ASSERT_FALSE(query.Eof());
        // The zeros in the format are plain characters, so the expected text is built from the day
        // alone and no clock or time zone has a part in it.
        EXPECT_EQ(query.AsString(QStringLiteral("Born")), day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        query.Next();
    }
    EXPECT_EQ(query.AsString(QStringLiteral("Born")), QStringLiteral("none"));
}

// The day of a stored date is the day its text names: of the stored form,
// of the other forms a date column may hold, and where the local clock skips
// that midnight.
TEST(DbDateFromTextTest, TheDayTheTextNames)
{
    // Blanks around the text are passed over, and a "T" between day and time or a missing time is
    // accepted. 30 February names no day. 24:00:00 is the end of its day and so belongs to the
    // next one: 2026-01-01 24:00:00 gives 2 January. On 2018-11-04 local midnight does not exist
    // in this zone, yet the day must come out unchanged.
    const std::pair<const char*, QDate> cases[] = {
        {"2026-03-14 19:30:05", QDate(2026, 3, 14)},   {"1990-12-31 23:59:58", QDate(1990, 12, 31)},
        {" 2000-02-29 00:00:00 ", QDate(2000, 2, 29)}, {"2026-07-01T08:09:10", QDate(2026, 7, 1)},
        {"2026-07-01", QDate(2026, 7, 1)},             {"2018-11-04 00:00:00", QDate(2018, 11, 4)},
        {"2026-02-30 00:00:00", QDate()},              {"2026-01-01 24:00:00", QDate(2026, 1, 2)},
        {"", QDate()},                                 {"not a date", QDate()},
    };
    const QByteArray zone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    for (const auto& [text, day] : cases)
        EXPECT_EQ(DbDateFromText(QString::fromLatin1(text)), day) << text;
    if (hadZone)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    tzset();
}

// The day of the stored form is read from the engine's bytes; any other
// text is left to the general reading.
TEST(DbDateFromTextTest, TheStoredDayFromTheEnginesBytes)
{
    // The quick reading takes just the exact stored form. Several of the refused texts are 19
    // bytes long like that form, so the length alone cannot decide: one starts with a blank, one
    // has a "T", one has a two-byte letter in place of the first digit. 24:00:00 is refused here
    // too, though DbDateFromText reads it as the next day.
    EXPECT_EQ(DbStoredDay("2026-03-14 19:30:05"), QDate(2026, 3, 14));
    EXPECT_EQ(DbStoredDay("1990-12-31 00:00:00"), QDate(1990, 12, 31));
    // "ä" and then digits: the byte after an escape of two hex digits is a
    // string of its own.
    for (const char* other : {" 2026-03-14 19:30:0", "2026-03-14T19:30:05", "2026-02-30 00:00:00",
                              "2026-01-01 24:00:00", "2026-03-14", "\xc3\xa4" "026-03-14 19:30:0", ""})
        EXPECT_FALSE(DbStoredDay(other).has_value()) << other;
}

TEST_F(DbLayerTest, ErrorsAreResultsNotCrashes)
{
    DbQuery query(&FConnection);
    EXPECT_FALSE(query.Open(QStringLiteral("SELECT * FROM NoSuchTable")));
    EXPECT_FALSE(query.LastError().isEmpty());
    // After the failed Open there is neither an edit nor an insert under way, so Post has nothing
    // to store and gives no id.
    EXPECT_FALSE(query.Post().has_value());
    // SQLite compiles the first statement of a text and hands back the rest unread, so a second
    // one would be dropped without a word unless the layer looks for it. The next line does the
    // same for values: two are given for one placeholder.
    EXPECT_FALSE(FConnection.Execute(QStringLiteral("SELECT 1; SELECT 2")));
    EXPECT_FALSE(FConnection.Execute(QStringLiteral("SELECT ?"), {1, 2}));

    DbQuery unconnected(nullptr);
    EXPECT_FALSE(unconnected.Open(QStringLiteral("SELECT 1")));
    EXPECT_EQ(unconnected.LastError(), QStringLiteral("Connection not assigned !"));
}

// A statement prepared ahead is the one its later run uses; one the engine
// refuses is refused ahead too, with the reason.
TEST_F(DbLayerTest, AStatementPreparedAheadIsTheOneItsRunUses)
{
    sqlite3* db = FConnection.handle()->db;
    // Counts the prepared statements alive on the connection by walking the engine's own list.
    // That makes it visible whether a run reuses a statement or prepares another one.
    const auto statements = [db] {
        int count = 0;
        for (sqlite3_stmt* statement = sqlite3_next_stmt(db, nullptr); statement;
             statement = sqlite3_next_stmt(db, statement))
            ++count;
        return count;
    };
    const QString insert = QStringLiteral("INSERT INTO Players (Name,Score) VALUES(?,?)");
    // The fixture's statements may still be kept, so the checks count from here: one more after
    // Prepare, and still one more after the run.
    const int before = statements();
    ASSERT_TRUE(FConnection.Prepare(insert)) << FConnection.LastError().toStdString();
    EXPECT_EQ(statements(), before + 1);
    ASSERT_TRUE(FConnection.Execute(insert, {QStringLiteral("Ann"), 3}));
    EXPECT_EQ(statements(), before + 1) << "the run prepared the statement again";
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT Score FROM Players WHERE Name=?"), {QStringLiteral("Ann")})
                  .toInt(),
              3);

    for (const QString& refused : {QStringLiteral("SELECT * FROM NoSuchTable"), QStringLiteral("SELECT 1; SELECT 2")}) {
        EXPECT_FALSE(FConnection.Prepare(refused)) << refused.toStdString();
        EXPECT_FALSE(FConnection.LastError().isEmpty());
    }
}

TEST_F(DbLayerTest, AnOpenConnectionHoldsItsFile)
{
    EXPECT_TRUE(IsDatabaseFileHeld(FFile));
    FConnection.Close();
    EXPECT_FALSE(IsDatabaseFileHeld(FFile));
    // Asking about a file that does not exist is no error; the answer is that nobody holds it.
    EXPECT_FALSE(IsDatabaseFileHeld(TempPath(QStringLiteral("missing.qov"))));
}

TEST_F(DbLayerTest, HooksRunAroundConnecting)
{
    FConnection.Close();
    QStringList calls;
    // The digit is Connected() at the time of the call: "before0" shows the hook running while the
    // connection is still closed, "after1" while it is open. A hook that uses the connection
    // therefore belongs in AfterConnect.
    FConnection.BeforeConnect = [&](DbConnection& c) { calls << QStringLiteral("before") + QString::number(c.Connected()); };
    FConnection.AfterConnect = [&](DbConnection& c) { calls << QStringLiteral("after") + QString::number(c.Connected()); };
    ASSERT_TRUE(FConnection.Open());
    EXPECT_EQ(calls, (QStringList{QStringLiteral("before0"), QStringLiteral("after1")}));
    EXPECT_EQ(ExtractDataSource(FConnection.ConnectionString()), FFile);
}

TEST_F(DbLayerTest, OnlyAnAutomaticKeyCountsAsAutoIncrement)
{
    // The column has the same name and integer type as the key of Players but no automatic
    // numbering, so neither name nor type can be what decides.
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("CREATE TABLE Plain (ID INTEGER, Name TEXT)")));
    DbQuery keyed(&FConnection);
    ASSERT_TRUE(keyed.Open(QStringLiteral("SELECT * FROM Players")));
    EXPECT_TRUE(keyed.IsAutoIncField(keyed.FieldIndex(QStringLiteral("ID"))));
    EXPECT_FALSE(keyed.IsAutoIncField(keyed.FieldIndex(QStringLiteral("Name"))));
    DbQuery plain(&FConnection);
    ASSERT_TRUE(plain.Open(QStringLiteral("SELECT * FROM Plain")));
    EXPECT_FALSE(plain.IsAutoIncField(plain.FieldIndex(QStringLiteral("ID")))) << "a plain id is the caller's own";
}

TEST_F(DbLayerTest, CheckingTheLockKeepsTheEnginesOwnLocks)
{
    // A second connection of ours and repeated checks must not drop the
    // locks that the engine holds on the open file.
    DbConnection second;
    second.SetConnectionString(FConnection.ConnectionString());
    ASSERT_TRUE(second.Open());
    // On POSIX systems closing any descriptor of a file drops all the locks the process holds on
    // it, including SQLite's own. A check that opened and closed the file carelessly would pass
    // once and then report the file as free, so it is repeated.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(IsDatabaseFileHeld(FFile));
    // Closing the second connection is the other way to lose those locks. The first one must still
    // count as holding the file, and the transaction below must still be able to write.
    second.Close();
    EXPECT_TRUE(IsDatabaseFileHeld(FFile)) << "the first connection still holds the file";
    DbTransaction transaction(FConnection);
    EXPECT_TRUE(transaction.Active());
    EXPECT_TRUE(FConnection.Execute(QStringLiteral("INSERT INTO Teams (Name) VALUES ('x')")));
    EXPECT_TRUE(transaction.Commit());
}

TEST_F(DbLayerTest, AKeptStatementShowsTheColumnsOfAChangedTable)
{
    addPlayer(QStringLiteral("Ann"), 1);
    addPlayer(QStringLiteral("Bob"), 2);
    const QString all = QStringLiteral("SELECT * FROM Players");
    const QString top = QStringLiteral("SELECT TOP 1 * FROM Players ORDER BY Score DESC");
    DbQuery query(&FConnection);
    // Both texts are run once before the table changes, so that statements for them can be kept.
    // One is plain SQL and the other goes through the TOP translation.
    ASSERT_TRUE(query.Open(all));
    ASSERT_TRUE(query.Open(top));
    // The star was expanded to five columns when the statements were prepared. Opened again, both
    // texts must show the sixth, with its default filled in for the rows that were there before.
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("ALTER TABLE Players ADD COLUMN Nick TEXT DEFAULT 'x'")));

    ASSERT_TRUE(query.Open(all)) << query.LastError().toStdString();
    EXPECT_TRUE(query.HasField(QStringLiteral("Nick")));
    EXPECT_EQ(query.RecordCount(), 2);
    ASSERT_TRUE(query.Open(top)) << query.LastError().toStdString();
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldCount(), 6);
    EXPECT_EQ(query.AsString(QStringLiteral("Nick")), QStringLiteral("x"));
    EXPECT_EQ(query.AsString(QStringLiteral("Name")), QStringLiteral("Bob"));
}

TEST_F(DbLayerTest, TablesAndColumnsAreListed)
{
    // AUTOINCREMENT makes SQLite keep a table of its own, sqlite_sequence, in the file. It must
    // not show up among the tables listed here.
    EXPECT_EQ(FConnection.TableNames(), (QStringList{QStringLiteral("Players"), QStringLiteral("Teams")}));
    EXPECT_EQ(FConnection.ColumnNames(QStringLiteral("Teams")),
              (QStringList{QStringLiteral("ID"), QStringLiteral("PlayerId"), QStringLiteral("Name")}));
    // A table the file does not have has no columns; that is no error.
    EXPECT_EQ(FConnection.ColumnNames(QStringLiteral("Nothing")), QStringList());

    // Without an open file the lists are not empty but missing, and the
    // connection says why.
    FConnection.Close();
    EXPECT_FALSE(FConnection.TableNames().has_value());
    EXPECT_EQ(FConnection.LastError(), QStringLiteral("Connection not connected !"));
    EXPECT_FALSE(FConnection.ColumnNames(QStringLiteral("Teams")).has_value());
    EXPECT_EQ(FConnection.LastError(), QStringLiteral("Connection not connected !"));
}

}  // namespace

TEST_F(DbLayerTest, DeleteAndPostOffTheRowsAreRefused)
{
    addPlayer(QStringLiteral("Ann"), 1);
    addPlayer(QStringLiteral("Bob"), 2);
    DbQuery query(&FConnection);
    ASSERT_TRUE(query.Open(QStringLiteral("SELECT * FROM Players ORDER BY ID")));

    // Before the first row and past the last there is no row to delete.
    query.First();
    query.Prior();
    EXPECT_FALSE(query.Delete());
    query.Last();
    query.Next();
    EXPECT_FALSE(query.Delete());
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Players")).toInt(), 2);

    // An edit whose cursor has left the rows has no buffer row to go to.
    for (const bool before : {true, false}) {
        // Each round starts an edit on the first row and then moves the cursor off the rows, once
        // to the front and once past the end. Post must refuse, give a reason and write nothing.
        query.First();
        query.Edit();
        query.SetValue(QStringLiteral("Score"), 99);
        if (before) {
            query.Prior();
        } else {
            query.Last();
            query.Next();
        }
        EXPECT_FALSE(query.Post().has_value()) << before;
        EXPECT_FALSE(query.LastError().isEmpty());
        // The refused Post leaves the change pending; Cancel drops it, so the next round starts
        // from a clean state.
        query.Cancel();
    }
    // The scores 1 and 2 still add up to 3, so the 99 reached neither row.
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT SUM(Score) FROM Players")).toInt(), 3);
    query.First();
    EXPECT_TRUE(query.Delete());
    EXPECT_EQ(query.RecordCount(), 1);
}

TEST_F(DbLayerTest, RealsBeyondTheIntegerRangeReadAsZeroNeverWrapped)
{
    struct Case {
        double stored;
        qint64 asInt64;
        int asInteger;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and -3.5 gives -4. 3.0e9 is beyond the
    // 2147483647 of a 32-bit integer but fits in 64 bits, so just the narrower reading gives 0.
    // 1.0e19 is beyond the 64-bit limit of about 9.22e18, so both give 0.
    const Case cases[] = {
        {2.5, 2, 2},
        {-3.5, -4, -4},
        {3.0e9, 3000000000LL, 0},
        {-3.0e9, -3000000000LL, 0},
        {1.0e19, 0, 0},
        {-1.0e300, 0, 0},
    };
    for (const Case& c : cases) {
        DbQuery query(&FConnection);
        ASSERT_TRUE(query.Open(QStringLiteral("SELECT ? AS V"), {c.stored}));
        EXPECT_EQ(query.AsInt64(QStringLiteral("V")), c.asInt64) << c.stored;
        EXPECT_EQ(query.AsInteger(QStringLiteral("V")), c.asInteger) << c.stored;
    }
    // The classic conversions refuse what their type cannot hold.
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT CLng(2147483647.4)")).toLongLong(), 2147483647LL);
    EXPECT_FALSE(FConnection.ScalarValue(QStringLiteral("SELECT CLng(3.0e9)")).isValid());
    EXPECT_EQ(FConnection.LastError().left(8), QStringLiteral("Overflow"));
    EXPECT_FALSE(FConnection.ScalarValue(QStringLiteral("SELECT CInt(40000)")).isValid());
    EXPECT_FALSE(FConnection.ScalarValue(QStringLiteral("SELECT Int(1.0e30)")).isValid());
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT CInt(-32768)")).toInt(), -32768);
}

// A stream reads every value as the buffered query reads it.
TEST_F(DbLayerTest, AStreamReadsEachValueAsTheBufferedQueryDoes)
{
    // Covers what the engine can hold: whole numbers, reals with a half and beyond both integer
    // ranges, a text that looks like a number, one beyond ASCII, a null, and bytes that look like
    // a number. The type of the value is compared too, not just its content.
    const QVariant values[] = {
        42, -7, 2.5, -3.5, 3.0e9, 1.0e19, QStringLiteral("12"), QStringLiteral("Grüße"), QVariant(), QByteArray("34")};
    for (const QVariant& value : values) {
        DbQuery query(&FConnection);
        ASSERT_TRUE(query.Open(QStringLiteral("SELECT ? AS V"), {value}));
        DbRowStream stream(FConnection, QStringLiteral("SELECT ? AS V"), {value});
        ASSERT_TRUE(stream.Next()) << stream.Error().toStdString();
        EXPECT_EQ(stream.AsInt64(0), query.AsInt64(0)) << value.toString().toStdString();
        EXPECT_EQ(stream.AsInteger(0), query.AsInteger(0)) << value.toString().toStdString();
        EXPECT_EQ(stream.AsString(0), query.AsString(0)) << value.toString().toStdString();
        // The engine's bytes of a text, the text of any other value.
        EXPECT_EQ(stream.AsUtf8(0), query.AsString(0).toUtf8()) << value.toString().toStdString();
        EXPECT_EQ(stream.Value(0), query.Value(0)) << value.toString().toStdString();
        EXPECT_EQ(stream.Value(0).typeId(), query.Value(0).typeId()) << value.toString().toStdString();
        EXPECT_EQ(stream.ColumnNames(), QStringList{query.FieldName(0)});
        // A column the result does not have reads as nothing.
        EXPECT_EQ(stream.AsInteger(1), 0);
        EXPECT_TRUE(stream.AsString(-1).isEmpty());
        EXPECT_TRUE(stream.AsUtf8(1).isEmpty());
        EXPECT_FALSE(stream.Value(1).isValid());
        // The statement gives one row, so the second step finds the end. An empty Error is what
        // tells a normal end from a failed step, since Next returns false for both.
        EXPECT_FALSE(stream.Next());
        EXPECT_TRUE(stream.Error().isEmpty());
    }
}

// Other statements (the same text among them) run while a stream reads its
// rows, and the stream goes on where it stood.
TEST_F(DbLayerTest, AStreamStepsItsRowsWhileOtherStatementsRun)
{
    for (const auto& [name, score] : {std::pair(u"Ann", 30), std::pair(u"Bob", 10), std::pair(u"Cid", 20)})
        addPlayer(QString::fromUtf16(name), score);
    const QString byScore = QStringLiteral("SELECT TOP 2 Name,Score FROM Players ORDER BY Score DESC");
    DbRowStream stream(FConnection, byScore);
    QStringList names;
    while (stream.Next()) {
        names << stream.AsString(0) + QString::number(stream.AsInteger(1));
        // The same text runs while the stream is still in the middle of its rows. If both shared
        // one prepared statement, running it again would rewind the stream, so the query must get
        // a statement of its own.
        DbQuery again(&FConnection);
        ASSERT_TRUE(again.Open(byScore));
        EXPECT_EQ(again.RecordCount(), 2);
        // The insert goes to Teams and not to Players, so it writes during the reading without
        // changing the rows being read.
        ASSERT_TRUE(FConnection.Execute(QStringLiteral("INSERT INTO Teams (PlayerId,Name) VALUES (1,'Club')")));
    }
    EXPECT_TRUE(stream.Error().isEmpty());
    EXPECT_EQ(names, QStringList({QStringLiteral("Ann30"), QStringLiteral("Cid20")}));
    // The statement is kept for the next reader.
    DbRowStream next(FConnection, byScore);
    // The reader before went through to the end, yet this one must start at the first row again,
    // so a kept statement has to be reset before it is handed on.
    ASSERT_TRUE(next.Next());
    EXPECT_EQ(next.AsString(0), QStringLiteral("Ann"));
}

// A result without rows still names its columns, as the buffered query
// does.
TEST_F(DbLayerTest, AStreamWithoutRowsNamesItsColumns)
{
    const QString none = QStringLiteral("SELECT * FROM Players WHERE ID<0");
    DbQuery query(&FConnection);
    ASSERT_TRUE(query.Open(none));
    DbRowStream stream(FConnection, none);
    // Making the stream does not run the statement: before the first Next no columns are known.
    // Next then finds no row but fills in the names.
    EXPECT_TRUE(stream.ColumnNames().isEmpty());
    EXPECT_FALSE(stream.Next());
    EXPECT_TRUE(stream.Error().isEmpty());
    QStringList names;
    for (int column = 0; column < query.FieldCount(); ++column)
        names << query.FieldName(column);
    EXPECT_EQ(stream.ColumnNames(), names);
    EXPECT_EQ(names.size(), 5);
}

// A refused statement and a step that fails end the rows with the engine's
// text.
TEST_F(DbLayerTest, AStreamTellsWhyItsRowsEnded)
{
    DbRowStream refused(FConnection, QStringLiteral("SELECT Nothing FROM Nowhere"));
    // The constructor has no result to report by, so a statement the engine refuses shows up at
    // the first Next.
    EXPECT_FALSE(refused.Next());
    EXPECT_TRUE(refused.Error().contains(QStringLiteral("Nowhere")));

    // The first row converts 1 and is fine; the second converts 3.0e9, which CLng refuses, so the
    // error comes in the middle of the rows. After it the column reads as 0 and no longer as the 1
    // of the row before.
    DbRowStream failing(FConnection, QStringLiteral("SELECT CLng(V) FROM (SELECT 1 AS V UNION ALL SELECT 3.0e9)"));
    ASSERT_TRUE(failing.Next());
    EXPECT_EQ(failing.AsInteger(0), 1);
    EXPECT_FALSE(failing.Next());
    EXPECT_EQ(failing.Error().left(8), QStringLiteral("Overflow"));
    EXPECT_EQ(failing.AsInteger(0), 0);

    DbConnection closed;
    DbRowStream unconnected(closed, QStringLiteral("SELECT 1"));
    EXPECT_FALSE(unconnected.Next());
    EXPECT_FALSE(unconnected.Error().isEmpty());
}

// A writer stores each value as a bound QVariant of its kind is stored: a
// flag as -1 or 0, a null text as NULL, an empty text as one; a value stays
// bound for the next run until bound again, and the connection tells of
// each run.
// A row read into a store and written from it keeps every value with the
// engine's type: whole numbers, reals, texts (empty and beyond ASCII too),
// bytes and nulls.
TEST_F(DbLayerTest, ARowKeptInAStoreIsWrittenWithItsValuesAndTypes)
{
    // Columns without a declared type have no affinity in SQLite, so each value is stored with the
    // type it was bound with. A declared type could convert a value on the way in and hide a type
    // lost by the store.
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("CREATE TABLE Cells (A, B, C, D, E, F, G)")));
    const QString insert = QStringLiteral("INSERT INTO Cells VALUES (?,?,?,?,?,?,?)");
    // The length of 2 is given because the first byte is a zero, which would otherwise end the
    // data at once. The empty text next to the null checks that the two stay apart.
    ASSERT_TRUE(FConnection.Execute(insert, {3000000000LL, -2.5, QStringLiteral("Grüße"), QStringLiteral(""),
                                             QByteArray("\0\xff", 2), QVariant(), 7}));
    DbRowStore rows;
    {
        DbRowStream stream(FConnection, QStringLiteral("SELECT * FROM Cells"));
        ASSERT_TRUE(stream.Next()) << stream.Error().toStdString();
        // The store has to know its width before a row is added, and the stream knows its columns
        // only after the first Next; hence this order.
        rows.Clear(int(stream.ColumnNames().size()));
        stream.AppendRow(rows);
        EXPECT_FALSE(stream.Next());
    }
    ASSERT_EQ(rows.Count(), 1);
    DbRowWriter writer(FConnection, insert);
    // Placeholders count from 1 and the columns of a stored row from 0, hence the one added.
    for (int column = 0; column < rows.Width(); ++column)
        writer.Bind(column + 1, rows, rows.Row(0)[column]);
    ASSERT_TRUE(writer.Execute()) << FConnection.LastError().toStdString();
    DbQuery stored(&FConnection);
    // quote writes each value as an SQL literal, which shows its type: texts in quotes, bytes as
    // X'..', a null as NULL. The first row was bound by Execute and the second came through the
    // store, so equal texts mean nothing was lost.
    ASSERT_TRUE(stored.Open(QStringLiteral("SELECT quote(A)||'|'||quote(B)||'|'||quote(C)||'|'||quote(D)||'|'||"
                                           "quote(E)||'|'||quote(F)||'|'||quote(G) AS Row FROM Cells ORDER BY rowid")));
    ASSERT_EQ(stored.RecordCount(), 2);
    EXPECT_EQ(stored.AsString(0), QStringLiteral("3000000000|-2.5|'Grüße'|''|X'00FF'|NULL|7"));
    const QString first = stored.AsString(0);
    stored.Next();
    EXPECT_EQ(stored.AsString(0), first);
}

TEST_F(DbLayerTest, AWriterStoresItsValuesAsBoundVariantsAre)
{
    const QString insert = QStringLiteral("INSERT INTO Players (Name,Score,Active,Born) VALUES (?,?,?,?)");
    // These two rows are bound as variants and serve as the pattern. They take the ids 1 and 2, so
    // the writer's first row is 3, the row in between 4, the next 5 and its repeat 6.
    ASSERT_TRUE(FConnection.Execute(insert, {QStringLiteral("Grüße"), 3000000000LL, true, QString()}));
    ASSERT_TRUE(FConnection.Execute(insert, {QStringLiteral(""), -4, false, QStringLiteral("x")}));
    {
        DbRowWriter writer(FConnection, insert);
        writer.Bind(1, QStringLiteral("Grüße")).Bind(2, qint64(3000000000LL)).BindFlag(3, true).Bind(4, QString());
        ASSERT_TRUE(writer.Execute()) << FConnection.LastError().toStdString();
        EXPECT_EQ(FConnection.RowsAffected(), 1);
        EXPECT_EQ(FConnection.LastInsertId(), 3);
        // A statement of the same text runs between two rows of the writer.
        ASSERT_TRUE(FConnection.Execute(insert, {QStringLiteral("Between"), 1, false, QString()}));
        writer.Bind(1, QStringLiteral("")).Bind(2, -4).BindFlag(3, false);
        writer.Bind(4, QStringLiteral("x"));
        ASSERT_TRUE(writer.Execute()) << FConnection.LastError().toStdString();
        EXPECT_EQ(FConnection.LastInsertId(), 5);
        // The values of the last run stay bound.
        ASSERT_TRUE(writer.Execute());
    }
    DbQuery rows(&FConnection);
    // typeof tells an empty text from a null, which AsString shows alike. With "Between" left out,
    // five rows remain: the two patterns, the writer's copy of the first and two copies of the
    // second.
    ASSERT_TRUE(rows.Open(QStringLiteral("SELECT Name,typeof(Name),Score,Active,Born,typeof(Born) FROM Players "
                                         "WHERE Name<>'Between' ORDER BY ID")));
    ASSERT_EQ(rows.RecordCount(), 5);
    const auto rowText = [&rows] {
        QStringList cells;
        for (int column = 0; column < rows.FieldCount(); ++column)
            cells << rows.AsString(column);
        return cells.join(u'|');
    };
    rows.First();
    // The entries of a braced list are evaluated from left to right, so the first holds the first
    // row, and the step to the second row happens before the second entry is read.
    const QString stored[] = {rowText(), (rows.Next(), rowText())};
    EXPECT_EQ(stored[0], QStringLiteral("Grüße|text|3000000000|-1||null"));
    EXPECT_EQ(stored[1], QStringLiteral("|text|-4|0|x|text"));
    rows.Next();
    EXPECT_EQ(rowText(), stored[0]);
    rows.Next();
    EXPECT_EQ(rowText(), stored[1]);
    rows.Next();
    EXPECT_EQ(rowText(), stored[1]);

    // Texts of every length go in whole, short and long, ASCII or not.
    DbRowWriter texts(FConnection, QStringLiteral("INSERT INTO Players (Name,Score) VALUES (?,99)"));
    // The lengths lie around 64 bytes: 64 and 65 plain letters, then 63 and an "é", which is 64
    // letters but 65 bytes in UTF-8, then a text far beyond. A limit counted in letters instead of
    // bytes would cut the third.
    const QString lengths[] = {QString(64, u'a'), QString(65, u'b'), QString(63, u'c') + QStringLiteral("é"),
                               QString(200, u'd')};
    for (const QString& text : lengths)
        ASSERT_TRUE(texts.Bind(1, text).Execute());
    ASSERT_TRUE(rows.Open(QStringLiteral("SELECT Name FROM Players WHERE Score=99 ORDER BY Id")));
    for (const QString& text : lengths) {
        EXPECT_EQ(rows.AsString(0), text);
        rows.Next();
    }
}

// A refused statement and a refused run fail with the engine's text as the
// connection's last error, as Execute does; the writer runs again once
// the values are right.
TEST_F(DbLayerTest, AWriterTellsWhyARowWasNotWritten)
{
    DbRowWriter refused(FConnection, QStringLiteral("INSERT INTO Nowhere (Name) VALUES (?)"));
    // As with the stream, making a writer reports nothing and Bind can still be chained; the
    // refusal comes from Execute.
    EXPECT_FALSE(refused.Bind(1, QStringLiteral("Ann")).Execute());
    EXPECT_TRUE(FConnection.LastError().contains(QStringLiteral("Nowhere")));

    ASSERT_TRUE(FConnection.Execute(QStringLiteral("CREATE UNIQUE INDEX OneName ON Players (Name)")));
    DbRowWriter writer(FConnection, QStringLiteral("INSERT INTO Players (Name) VALUES (?)"));
    ASSERT_TRUE(writer.Bind(1, QStringLiteral("Ann")).Execute());
    // "Ann" is still bound from the run before, so running again without a new value breaks the
    // unique index. RowsAffected must then be 0 and not the 1 of the earlier insert.
    EXPECT_FALSE(writer.Execute());
    EXPECT_TRUE(FConnection.LastError().contains(QStringLiteral("UNIQUE")));
    EXPECT_TRUE(FConnection.LastError().contains(QStringLiteral("INSERT INTO Players")));
    EXPECT_EQ(FConnection.RowsAffected(), 0);
    // SQLite wants a statement reset after a failed step before it is bound anew. This run
    // succeeds only if the writer has done that, and the two rows counted below are Ann and Bob.
    EXPECT_TRUE(writer.Bind(1, QStringLiteral("Bob")).Execute());
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Players")).toInt(), 2);

    DbConnection closed;
    DbRowWriter unconnected(closed, QStringLiteral("SELECT 1"));
    EXPECT_FALSE(unconnected.Execute());
    EXPECT_FALSE(closed.LastError().isEmpty());
}

// A writer kept while its connection is closed and opened on another file
// writes into the file open now, never into the one let go; with the
// connection closed it refuses.
TEST_F(DbLayerTest, AKeptWriterFollowsItsConnectionToTheFileOpenNow)
{
    const QString other = TempPath(QStringLiteral("other.qov"));
    ASSERT_TRUE(DbConnection::CreateFile(other));
    DbRowWriter writer(FConnection, QStringLiteral("INSERT INTO Players (Name) VALUES (?)"));
    ASSERT_TRUE(writer.Bind(1, QStringLiteral("First")).Execute());

    FConnection.Close();
    // The engine's statement belongs to the connection that was closed, so the writer must notice
    // this and refuse rather than use it.
    EXPECT_FALSE(writer.Bind(1, QStringLiteral("Closed")).Execute());
    EXPECT_FALSE(FConnection.LastError().isEmpty());

    FConnection.SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + other);
    ASSERT_TRUE(FConnection.Open()) << FConnection.LastError().toStdString();
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("CREATE TABLE Players (ID INTEGER PRIMARY KEY, Name TEXT)")));
    // The writer was made for the first file and must prepare its statement again for this one.
    // The list below holds "Second" alone, so the value from the refused run was not written late.
    ASSERT_TRUE(writer.Bind(1, QStringLiteral("Second")).Execute()) << FConnection.LastError().toStdString();
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT group_concat(Name) FROM Players")).toString(),
              QStringLiteral("Second"));
    FConnection.Close();

    // Back to the first file, to see that "Second" did not reach it as well.
    FConnection.SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + FFile);
    ASSERT_TRUE(FConnection.Open()) << FConnection.LastError().toStdString();
    EXPECT_EQ(FConnection.ScalarValue(QStringLiteral("SELECT group_concat(Name) FROM Players")).toString(),
              QStringLiteral("First"));
}

TEST_F(DbLayerTest, EveryLegalFileNameOpensTheFileItNames)
{
    // Folder and file names that a connection text cannot carry: the file is
    // named apart from the text.
    const QString names[] = {
        QStringLiteral("Data Source=x/club.qov"),
        QStringLiteral("club;2.qov"),
        QStringLiteral("a;Data Source=other.qov"),
    };
    for (const QString& name : names) {
        const QString file = TempPath(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(DbConnection::CreateFile(file)) << name.toStdString();
        DbConnection connection;
        // The path is given twice, inside the text and as a second argument. The second one has to
        // win, since a text with these names in it cannot be taken apart reliably.
        connection.SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;\r\nData Source=") + file
                                           + QStringLiteral(";\r\n"),
                                       file);
        ASSERT_TRUE(connection.Open()) << name.toStdString() << connection.LastError().toStdString();
        EXPECT_TRUE(connection.Execute(QStringLiteral("CREATE TABLE T (ID INTEGER)")));
        EXPECT_EQ(connection.FileName(), QFileInfo(file).absoluteFilePath());
        connection.Close();
    }
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("other.qov"))));
    // A text alone: its "Data Source" key, not a "Source=" inside the name.
    EXPECT_EQ(ExtractDataSource(QStringLiteral("Provider=P;\r\nData Source=/d/Data Source=x/c.qov;\r\nJet OLEDB:Engine Type=5;")),
              QStringLiteral("/d/Data Source=x/c.qov"));
}

TEST_F(DbLayerTest, ANewFileCarriesTheMarkAndNoHalfMadeFileIsLeft)
{
    EXPECT_TRUE(FConnection.HasOwnMark());
    const QString other = TempPath(QStringLiteral("marked.qov"));
    ASSERT_TRUE(DbConnection::CreateFile(other));
    EXPECT_EQ(QDir(QFileInfo(other).absolutePath()).entryList({QStringLiteral("marked.qov*")}, QDir::Files),
              QStringList{QStringLiteral("marked.qov")});

    // A file of another program is opened as it is: no mark and its journal
    // mode untouched until it is claimed.
    const QString foreign = TempPath(QStringLiteral("foreign.db"));
    {
        DbConnection maker;
        ASSERT_TRUE(DbConnection::CreateFile(foreign));
        maker.SetConnectionString(QString(), foreign);
        ASSERT_TRUE(maker.Open());
        // 0 is SQLite's value for a file without an application id, so this takes away the mark
        // that CreateFile wrote. With the journal mode set back as well, the file looks like one
        // from another program.
        ASSERT_TRUE(maker.Execute(QStringLiteral("PRAGMA application_id=0")));
        ASSERT_TRUE(maker.Execute(QStringLiteral("PRAGMA journal_mode=DELETE")));
    }
    DbConnection connection;
    connection.SetConnectionString(QString(), foreign);
    ASSERT_TRUE(connection.Open());
    EXPECT_FALSE(connection.HasOwnMark());
    EXPECT_EQ(connection.ScalarValue(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    // Claiming the file changes two things at once: it gets the mark, and its journal mode becomes
    // "wal". WriteMark, used above on a file opened new, leaves the rollback journal in place.
    ASSERT_TRUE(connection.WriteOwnMark());
    EXPECT_TRUE(connection.HasOwnMark());
    EXPECT_EQ(connection.ScalarValue(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

// A file opened for reading only is read as it is: its journal mode stays,
// a write is refused, and its bytes are the same afterwards.
TEST_F(DbLayerTest, AFileOpenedForReadingOnlyIsNeverChanged)
{
    const QString file = TempPath(QStringLiteral("readonly.qov"));
    {
        DbConnection maker;
        ASSERT_TRUE(DbConnection::CreateFile(file));
        maker.SetConnectionString(QString(), file);
        ASSERT_TRUE(maker.Open());
        ASSERT_TRUE(maker.Execute(QStringLiteral("CREATE TABLE Names (Name TEXT)")));
        ASSERT_TRUE(maker.Execute(QStringLiteral("INSERT INTO Names VALUES ('Ann')")));
        // Leaving the log mode moves all content into the main file and removes the -wal file, so
        // the bytes read next are the whole database. SQLite records the mode in the file's
        // header, so a reader that switched it would change those bytes.
        ASSERT_TRUE(maker.Execute(QStringLiteral("PRAGMA journal_mode=DELETE")));
    }
    const auto bytes = [&file] {
        QFile read(file);
        EXPECT_TRUE(read.open(QIODevice::ReadOnly));
        return read.readAll();
    };
    const QByteArray before = bytes();
    {
        DbConnection reader;
        reader.SetConnectionString(QString(), file);
        ASSERT_TRUE(reader.OpenReadOnly()) << reader.LastError().toStdString();
        EXPECT_TRUE(reader.HasOwnMark());
        EXPECT_EQ(reader.ScalarValue(QStringLiteral("SELECT Name FROM Names")).toString(), QStringLiteral("Ann"));
        EXPECT_EQ(reader.ScalarValue(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        // The refusal has to come from the connection itself, as the file on disk is an ordinary
        // writable one.
        EXPECT_FALSE(reader.Execute(QStringLiteral("INSERT INTO Names VALUES ('Bob')")));
    }
    EXPECT_EQ(bytes(), before);
    // Nothing may stand beside the file either: a reader that had gone over to a log would leave
    // its traces here, even with the main file unchanged.
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("readonly.qov*")}, QDir::Files),
              QStringList{QStringLiteral("readonly.qov")});
}
