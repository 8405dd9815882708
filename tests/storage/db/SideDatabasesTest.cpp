// The computer-opponent template file and the live-score export table.

#include "storage/db/SideDatabases.h"
#include "tests/storage/db/DatabaseFileFixture.h"

#include <QFileInfo>

using namespace qov;

namespace {

// Adds the path of the template file to the database fixture. The tests start without that file,
// so one that needs templates calls EnsureAutoplayDatabase first.
class SideDatabasesTest : public DatabaseFileTest {
protected:
    // The parts are joined without a separator, so FProgram has to end with one.
    QString TemplateFile() const { return FProgram + QStringLiteral("autoplay/autoplay.mdb"); }
};

TEST_F(SideDatabasesTest, NewTemplateFileHoldsTheFiveDefaultTemplates)
{
    // The stored date may be coarser than the clock: a time cut to whole seconds would lie before
    // the exact start. One second of slack on either side of the range allows for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(EnsureAutoplayDatabase());
    ASSERT_TRUE(QFileInfo::exists(TemplateFile()));
    auto connection = Connect(TemplateFile());
    // Each row is joined into one text, so a single column compares four fields at once. The last
    // number, Recnums, must agree with the score rows counted next: template 2 says 15 and has 15.
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT ID||'/'||Title||'/'||HighestOut||'/'||Recnums FROM Autoplay "
                                               "ORDER BY ID")),
              (QStringList{QStringLiteral("1/Beginners.../40/10"), QStringLiteral("2/Default.../55/15"),
                           QStringLiteral("3/Intermediate player.../60/14"), QStringLiteral("4/Mardens practice.../48/9"),
                           QStringLiteral("5/Prepare for the championship.../70/8")}));
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT COUNT(*) FROM AutoplaySc GROUP BY AutoplayId ORDER BY AutoplayId")),
              (QStringList{QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("14"), QStringLiteral("9"),
                           QStringLiteral("8")}));
    // Ordering by ID checks the sequence of the scores as well as their values; the eight numbers
    // match the Recnums of 8.
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT Score FROM AutoplaySc WHERE AutoplayId=5 ORDER BY ID")).join(u','),
              QStringLiteral("96,41,60,60,99,100,140,81"));
    const QDateTime made = DbDateTimeFromText(
        connection->ScalarValue(QStringLiteral("SELECT TheDate FROM Autoplay WHERE ID=1")).toString());
    EXPECT_TRUE(made >= before && made <= QDateTime::currentDateTime().addSecs(1));
}

// The setting moves the template file into a folder that does not exist, so the file cannot be
// created. The failure must come back in the Result with a text, leave no file and put nothing on
// the screen.
TEST_F(SideDatabasesTest, ATemplateFileThatCannotBeMadeGivesTheEnginesText)
{
    const QString unreachable = FProgram + QStringLiteral("no/such/folder/autoplay.mdb");
    SettingsStore().setValue(QStringLiteral("Qov/Database/Autoplay"), unreachable);
    const Result<void> ensured = EnsureAutoplayDatabase();
    ASSERT_FALSE(ensured);
    EXPECT_FALSE(ensured.error().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(unreachable));
    EXPECT_TRUE(Script().Shown().empty());
}

// Compares each table as one text that names its columns in order, each with a mark for its shape.
// A column that is missing, added, moved or differently declared changes the text.
TEST_F(SideDatabasesTest, SideTablesHaveTheirColumnsInOrderWithTheirDefaults)
{
    ASSERT_TRUE(EnsureAutoplayDatabase());
    const QString exportFile = TempPath(QStringLiteral("exportdb.mdb"));
    {
        // The block ends the life of this database object before the file is opened again through
        // a connection of its own.
        TQovDatabase database;
        ASSERT_TRUE(database.CreateDatabase(exportFile, false));
        ASSERT_TRUE(database.CreateExportTable(true));
    }
    auto templates = Connect(TemplateFile());
    auto exports = Connect(exportFile);
    const struct {
        // Borrowed from the two connections above, which must outlive the cases.
        qov::DbConnection* connection;
        QString table;
        QString shapes;
    } cases[] = {
        {templates.get(), QStringLiteral("Autoplay"),
         QStringLiteral("ID K,Title T,TheDate N,Recnums 0,HighestOut 0")},
        {templates.get(), QStringLiteral("AutoplaySc"),
         QStringLiteral("ID K,Score 0,AutoplayId 0")},
        {exports.get(), QStringLiteral("Export"),
         QStringLiteral("ID K,Player1 T,Player2 T,Team1 T,Team2 T,Score1 0,Score2 0,Pointsleft1 0,Pointsleft2 0"
                        ",DartsINLEG1 0,DartsINLEG2 0,Legs1 0,Legs2 0,Sets1 0,Sets2 0,Games1 0,Games2 0,Tons1 0"
                        ",Tons2 0,Tonplus1 0,Tonplus2 0,Maxs1 0,Maxs2 0,Start1 0,Start2 0,AverageFact 0"
                        ",TotalPoints1 0,TotalPoints2 0,TotalDarts1 0,TotalDarts2 0,Lwat1 0,Lwat2 0"
                        ",BestOfLegSets T,Startfrom 0,HighestOut1 0,HighestOut2 0,Bestleg1 0,Bestleg2 0"
                        ",MatchType 0,Updated N,MatchId T")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnShapes(*c.connection, c.table), c.shapes) << c.table.toStdString();
}

// EnsureAutoplayDatabase goes by whether the file exists, not by what it holds. The changed title
// would be lost if the default templates were written again.
TEST_F(SideDatabasesTest, ExistingTemplateFileIsLeftAsItIs)
{
    ASSERT_TRUE(EnsureAutoplayDatabase());
    {
        // The connection is closed at the end of the block, so the dump and the second call meet a
        // file that nobody here holds open.
        auto connection = Connect(TemplateFile());
        ASSERT_TRUE(connection->Execute(QStringLiteral("UPDATE Autoplay SET Title='Mine' WHERE ID=1")));
    }
    const QString before = Dump(TemplateFile());
    ASSERT_TRUE(EnsureAutoplayDatabase());
    EXPECT_EQ(Dump(TemplateFile()), before);

    // Even a file that holds something else entirely.
    QFile::remove(TemplateFile());
    test::WriteFileBytes(TemplateFile(), QByteArray("not a database"));
    EXPECT_TRUE(EnsureAutoplayDatabase());
    EXPECT_EQ(test::FileBytes(TemplateFile()), QByteArray("not a database"));
}

TEST_F(SideDatabasesTest, TemplateQueriesReadAndDeleteTemplates)
{
    ASSERT_TRUE(EnsureAutoplayDatabase());

    // Each item carries a score as text and as a number. The joined texts check the first and the
    // sum the second: the ten scores of template 1 add up to 390.
    TQovItemList scores;
    TQovDatabase::FillAutoplayScoresList(scores, 1);
    QStringList texts;
    int sum = 0;
    for (const auto& [text, value] : scores) {
        texts << text;
        sum += value;
    }
    EXPECT_EQ(texts.join(u','), QStringLiteral("24,26,26,30,38,41,45,45,55,60"));
    EXPECT_EQ(sum, 390);

    auto titles = TQovDatabase::FillAutoplayTitles(TemplateFile());
    // The query is handed over closed, and the caller has to open it before reading. Opening puts
    // it on the first row, so the title can be read at once.
    EXPECT_FALSE(titles->Query().Active());
    ASSERT_TRUE(titles->Query().Open());
    EXPECT_EQ(titles->Query().AsString(QStringLiteral("Title")), QStringLiteral("Beginners..."));
    titles->Query().Last();
    EXPECT_EQ(titles->Query().AsString(QStringLiteral("Title")), QStringLiteral("Prepare for the championship..."));

    ASSERT_TRUE(TQovDatabase::DeleteAutoplayTemplate(2));
    auto connection = Connect(TemplateFile());
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT ID FROM Autoplay ORDER BY ID")).join(u','),
              QStringLiteral("1,3,4,5"));
    // Deleting a template must take its scores along. The five templates have 10 + 15 + 14 + 9 + 8
    // = 56 score rows, and template 2 owned 15 of them, which leaves 41.
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM AutoplaySc")).toInt(), 56 - 15);
    // The list still holds the ten scores of template 1, so it ends up empty only if the call
    // clears it before filling.
    TQovDatabase::FillAutoplayScoresList(scores, 2);
    EXPECT_TRUE(scores.isEmpty());
}

// SQLite refuses a BEGIN inside an open transaction, so the deletion cannot start one of its own.
// It must then give up before touching a row, since without a transaction a failure halfway could
// leave scores without their template.
TEST_F(SideDatabasesTest, ATemplateIsNotDeletedWhenItsTransactionCannotBegin)
{
    ASSERT_TRUE(EnsureAutoplayDatabase());
    auto connection = Connect(TemplateFile());
    const qint64 scores = connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM AutoplaySc")).toLongLong();
    // Somebody else's transaction is open on the connection.
    ASSERT_TRUE(connection->Execute(QStringLiteral("BEGIN")));
    const Result<void> deleted = TQovDatabase::DeleteAutoplayTemplate(2, *connection);
    // This succeeds only while the outer transaction is still open, so it also proves that the
    // failed call neither committed nor rolled back work that was not its own.
    ASSERT_TRUE(connection->Execute(QStringLiteral("COMMIT")));
    EXPECT_FALSE(deleted.ok());
    EXPECT_FALSE(deleted.error().isEmpty());
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT ID FROM Autoplay ORDER BY ID")).join(u','),
              QStringLiteral("1,2,3,4,5"));
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM AutoplaySc")).toLongLong(), scores);

    // Declaring tables lands whole or not at all as well.
    TQovDatabase database;
    ASSERT_TRUE(database.CreateDatabase(TempPath(QStringLiteral("exportdb.mdb")), false));
    ASSERT_TRUE(database.Connection()->Open());
    // sqlite_master has a row for each table and index, so an unchanged count means that no part
    // of the declaration stayed behind.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM sqlite_master");
    const int objects = database.Connection()->ScalarValue(count).toInt();
    ASSERT_TRUE(database.Connection()->Execute(QStringLiteral("BEGIN")));
    const Result<void> made = database.CreateExportTable(true);
    EXPECT_FALSE(made);
    EXPECT_FALSE(made.error().isEmpty());
    ASSERT_TRUE(database.Connection()->Execute(QStringLiteral("COMMIT")));
    EXPECT_EQ(database.Connection()->ScalarValue(count).toInt(), objects);
    // A lookup that fails counts as true here, so an error cannot pass for a missing table.
    EXPECT_FALSE(database.TableExist(QStringLiteral("Export")).valueOr(true));
}

// SQLite by default creates a missing file when it opens one, so the last check matters: asking
// for templates must not leave an empty database behind. The scores list starts with an item to
// show that it is cleared even when there is nothing to read.
TEST_F(SideDatabasesTest, TemplateQueriesOnAMissingFileFindNothing)
{
    TQovItemList scores{{QStringLiteral("left over"), 1}};
    TQovDatabase::FillAutoplayScoresList(scores, 1);
    EXPECT_TRUE(scores.isEmpty());
    EXPECT_FALSE(TQovDatabase::DeleteAutoplayTemplate(1));
    EXPECT_FALSE(TQovDatabase::FillAutoplayTitles(TemplateFile())->Query().Open());
    EXPECT_FALSE(QFileInfo::exists(TemplateFile()));
}

TEST_F(SideDatabasesTest, ExportTableIsMadeAndCompleted)
{
    const QString file = TempPath(QStringLiteral("exportdb.mdb"));
    {
        TQovDatabase database;
        ASSERT_TRUE(database.CreateDatabase(file, false));
        ASSERT_TRUE(database.CreateExportTable(true));
        const QStringList columns =
            database.Connection()->ColumnNames(QStringLiteral("Export")).value_or(QStringList());
        // The slices below need the full 41 columns: mid(38) then gives exactly the last three, at
        // indexes 38 to 40.
        ASSERT_EQ(columns.size(), 41);
        EXPECT_EQ(columns.mid(0, 3),
                  (QStringList{QStringLiteral("ID"), QStringLiteral("Player1"), QStringLiteral("Player2")}));
        EXPECT_EQ(columns.mid(38),
                  (QStringList{QStringLiteral("MatchType"), QStringLiteral("Updated"), QStringLiteral("MatchId")}));
        // Makes a table that lacks a column and holds a row. The second CreateExportTable must add
        // the column and keep the row, which dropping and making the table anew would lose.
        // MatchId is the last column, so adding it at the end restores the original order.
        ASSERT_TRUE(database.Connection()->Execute(QStringLiteral("ALTER TABLE Export DROP COLUMN MatchId")));
        ASSERT_TRUE(database.Connection()->Execute(QStringLiteral("INSERT INTO Export (Player1) VALUES ('Ann')")));
        ASSERT_TRUE(database.CreateExportTable(true));
        EXPECT_EQ(database.Connection()->ColumnNames(QStringLiteral("Export")).value_or(QStringList()).last(),
                  QStringLiteral("MatchId"));
        EXPECT_EQ(database.Connection()->ScalarValue(QStringLiteral("SELECT Player1 FROM Export")),
                  QStringLiteral("Ann"));
    }
}

}  // namespace
