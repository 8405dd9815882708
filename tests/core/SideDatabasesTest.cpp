// The computer-opponent template file and the live-score export table.

#include "core/SideDatabases.h"
#include "tests/core/DatabaseFileFixture.h"

#include <QFileInfo>

using namespace qov;

namespace {

// Adds the one path these tests share: the spot below FProgram where EnsureAutoplayDatabase is
// expected to put its file. EnsureAutoplayDatabase takes no path, so the tests find its file
// through this method.
class SideDatabasesTest : public DatabaseFileTest {
protected:
    QString TemplateFile() const { return FProgram + QStringLiteral("autoplay/autoplay.mdb"); }
};

TEST_F(SideDatabasesTest, NewTemplateFileHoldsTheFiveDefaultTemplates)
{
    // The window gets a second of slack at both ends, so a date that loses its fraction of a
    // second on the way through the stored text still counts as made during the test.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(EnsureAutoplayDatabase());
    ASSERT_TRUE(QFileInfo::exists(TemplateFile()));
    auto connection = Connect(TemplateFile());
    // Each row is joined into one text, so a single-column read compares four fields at once.
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT ID||'/'||Title||'/'||HighestOut||'/'||Recnums FROM Autoplay "
                                               "ORDER BY ID")),
              (QStringList{QStringLiteral("1/Beginners.../40/10"), QStringLiteral("2/Default.../55/15"),
                           QStringLiteral("3/Intermediate player.../60/14"), QStringLiteral("4/Mardens practice.../48/9"),
                           QStringLiteral("5/Prepare for the championship.../70/8")}));
    // The counts must equal the Recnums checked above. A template without scores would drop out of
    // the grouping and shorten the list. Together they make 56 rows, which the deletion test
    // relies on.
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT COUNT(*) FROM AutoplaySc GROUP BY AutoplayId ORDER BY AutoplayId")),
              (QStringList{QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("14"), QStringLiteral("9"),
                           QStringLiteral("8")}));
    // Ordering by ID gives the stored sequence, including the repeated 60.
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT Score FROM AutoplaySc WHERE AutoplayId=5 ORDER BY ID")).join(u','),
              QStringLiteral("96,41,60,60,99,100,140,81"));
    const QDateTime made = DbDateTimeFromText(
        connection->ScalarValue(QStringLiteral("SELECT TheDate FROM Autoplay WHERE ID=1")).toString());
    EXPECT_TRUE(made >= before && made <= QDateTime::currentDateTime().addSecs(1));
}

TEST_F(SideDatabasesTest, ExistingTemplateFileIsLeftAsItIs)
{
    ASSERT_TRUE(EnsureAutoplayDatabase());
    {
        // The block ends this connection before the file is dumped and checked again.
        auto connection = Connect(TemplateFile());
        ASSERT_TRUE(connection->Execute(QStringLiteral("UPDATE Autoplay SET Title='Mine' WHERE ID=1")));
    }
    const QString before = Dump(TemplateFile());
    ASSERT_TRUE(EnsureAutoplayDatabase());
    EXPECT_EQ(Dump(TemplateFile()), before);

    // Even a file that holds something else entirely.
    QFile::remove(TemplateFile());
    // The call succeeds and leaves the bytes alone, so its true result means that a file is
    // present, not that it can be opened as a database.
    WriteBytes(TemplateFile(), QByteArray("not a database"));
    EXPECT_TRUE(EnsureAutoplayDatabase());
    EXPECT_EQ(Bytes(TemplateFile()), QByteArray("not a database"));
}

TEST_F(SideDatabasesTest, TemplateQueriesReadAndDeleteTemplates)
{
    ASSERT_TRUE(EnsureAutoplayDatabase());

    TQovItemList scores;
    // Each item pairs a text with a number. The joined texts check order and wording, the sum of
    // 390 checks that the numbers carry the same ten scores.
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
    // The query is handed over closed, and the caller has to open it before reading fields.
    EXPECT_FALSE(titles->Query().Active());
    ASSERT_TRUE(titles->Query().Open());
    EXPECT_EQ(titles->Query().AsString(QStringLiteral("Title")), QStringLiteral("Beginners..."));
    titles->Query().Last();
    EXPECT_EQ(titles->Query().AsString(QStringLiteral("Title")), QStringLiteral("Prepare for the championship..."));

    // Deleting has to clear both tables: the row in Autoplay and its 15 rows in AutoplaySc,
    // leaving 41. The other IDs are not renumbered.
    ASSERT_TRUE(TQovDatabase::DeleteAutoplayTemplate(2));
    auto connection = Connect(TemplateFile());
    EXPECT_EQ(Column(*connection, QStringLiteral("SELECT ID FROM Autoplay ORDER BY ID")).join(u','),
              QStringLiteral("1,3,4,5"));
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM AutoplaySc")).toInt(), 56 - 15);
    // The list still holds the ten scores of template 1, so an empty result also shows that it is
    // cleared before filling.
    TQovDatabase::FillAutoplayScoresList(scores, 2);
    EXPECT_TRUE(scores.isEmpty());
}

TEST_F(SideDatabasesTest, TemplateQueriesOnAMissingFileFindNothing)
{
    // The old entry must go even though there is no file to read from.
    TQovItemList scores{{QStringLiteral("left over"), 1}};
    TQovDatabase::FillAutoplayScoresList(scores, 1);
    EXPECT_TRUE(scores.isEmpty());
    EXPECT_FALSE(TQovDatabase::DeleteAutoplayTemplate(1));
    EXPECT_FALSE(TQovDatabase::FillAutoplayTitles(TemplateFile())->Query().Open());
    // None of the calls may create the file as a side effect of trying to open it.
    EXPECT_FALSE(QFileInfo::exists(TemplateFile()));
}

TEST_F(SideDatabasesTest, ExportTableIsMadeAndCompleted)
{
    const QString file = TempPath(QStringLiteral("exportdb.mdb"));
    {
        TQovDatabase database;
        ASSERT_TRUE(database.CreateDatabase(file, false));
        ASSERT_TRUE(database.CreateExportTable(true));
        const QStringList columns = database.Connection()->ColumnNames(QStringLiteral("Export"));
        ASSERT_EQ(columns.size(), 41);
        EXPECT_EQ(columns.mid(0, 3),
                  (QStringList{QStringLiteral("ID"), QStringLiteral("Player1"), QStringLiteral("Player2")}));
        // With 41 columns, index 38 starts the last three.
        EXPECT_EQ(columns.mid(38),
                  (QStringList{QStringLiteral("MatchType"), QStringLiteral("Updated"), QStringLiteral("MatchId")}));
        // Removing the last column imitates an incomplete table. The row inserted next tells
        // completing from rebuilding: the second CreateExportTable must append MatchId and keep
        // Ann, where a dropped and recreated table would lose her.
        ASSERT_TRUE(database.Connection()->Execute(QStringLiteral("ALTER TABLE Export DROP COLUMN MatchId")));
        ASSERT_TRUE(database.Connection()->Execute(QStringLiteral("INSERT INTO Export (Player1) VALUES ('Ann')")));
        ASSERT_TRUE(database.CreateExportTable(true));
        EXPECT_EQ(database.Connection()->ColumnNames(QStringLiteral("Export")).last(), QStringLiteral("MatchId"));
        EXPECT_EQ(database.Connection()->ScalarValue(QStringLiteral("SELECT Player1 FROM Export")),
                  QStringLiteral("Ann"));
    }
}

}  // namespace
