#include "ui/publishing/ImportMatchWindow.h"

#include "engine/files/MatchTransfer.h"
#include "platform/DbQuery.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/TestEnvironment.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The import window on the test's database, with a source file of three
// singles matches between Ann and Bob on two days (one a pairs match of
// another player type that the list leaves out).
class ImportMatchWindowTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        FSource = TempPath(u"source.qov"_s);
        auto source = OpenNewDatabase(FSource);
        ASSERT_TRUE(source);
        const QStringList rows = {
            u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (1,'Ann Lee','Ann','Lee'),(2,'Bob Ray','Bob','Ray')"_s,
            u"INSERT INTO Matchlog (Id,Title,TheDate,MatchType,Gametype,Playertype,LegSetL,LegSetR,LegFormat) VALUES"
            " (1,'First','2024-05-01 18:00:00',0,0,0,1,0,501),(2,'Second','2024-05-01 19:00:00',0,0,0,0,1,501),"
            " (3,'Third','2024-06-02 20:00:00',0,0,0,1,0,301),(4,'Youth','2024-06-02 21:00:00',0,0,7,1,0,501)"_s,
        };
        for (const QString& sql : rows)
            ASSERT_TRUE(source->Execute(sql)) << source->LastError().toStdString();
        // One leg each, won by the side the result names.
        const QString won = u"'180;321;180;141;141;0;',0,9,501"_s;
        const QString lost = u"'60;441;60;381;',381,6,120"_s;
        for (int match = 1; match <= 4; ++match)
            ASSERT_TRUE(source->Execute(
                u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,Gridtext,"
                "FPointsleft,FDartsUsed,FTotalInLeg,FLegStartPoints,FMatchType,FGametype) VALUES"
                " (?,1,0,1,%1,501,0,0),(?,1,1,2,%2,501,0,0)"_s.arg(match == 2 ? lost : won, match == 2 ? won : lost),
                {match, match}))
                << source->LastError().toStdString();
        // The Savedlegs rows of match 2 name a player the file does not hold.
        ASSERT_TRUE(source->Execute(u"UPDATE Savedlegs SET FPlayerId=9 WHERE FMatchId=2 AND FScoreside=1"_s));
        Window = std::make_unique<TfrmImpMatch>(Db());
    }

    void TearDown() override
    {
        Window.reset();
        MatchDatabaseTest::TearDown();
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (int row = 1; row < Window->strGrid->RowCount(); ++row)
            titles << Window->strGrid->Cells(2, row);
        return titles;
    }
    void Check(int ARow) { Window->strGrid->item(ARow - 1, 1)->setCheckState(Qt::Checked); }
    // Imports the checked matches, answering "Save", of which one lands and
    // one or more do not: the message after the count of those that landed.
    QString ImportOneOfSeveral()
    {
        Script().Choose(0);
        EXPECT_EQ(Window->cmdSaveAsClick(), 1);
        const auto shown = Script().Shown();
        if (shown.size() < 3) {
            ADD_FAILURE() << "too few messages";
            return {};
        }
        EXPECT_EQ(shown[shown.size() - 2].text, u"1 match successfylly imported"_s);
        return shown.back().text;
    }
    bool Checked(int ARow) const { return Window->strGrid->item(ARow - 1, 1)->checkState() == Qt::Checked; }

    QString FSource;
    std::unique_ptr<TfrmImpMatch> Window;
};

TEST_F(ImportMatchWindowTest, ASourceListsItsMatchesWithTheirDays)
{
    Window->show();
    EXPECT_TRUE(Window->chkDraws->isChecked());
    EXPECT_FALSE(Window->chkDraws->isVisible()) << "the draws are left alone, out of sight";
    EXPECT_FALSE(Window->cmdSaveAs->isEnabled());
    EXPECT_FALSE(Window->cmdDate->isEnabled());
    Script().Files({FSource});
    Window->actImpExecute();
    EXPECT_EQ(Titles(), (QStringList{u"Third"_s, u"Second"_s, u"First"_s}));
    EXPECT_EQ(Window->strGrid->Cells(3, 1), u"1-0"_s);
    EXPECT_EQ(Window->strGrid->Cells(8, 1), u"301"_s);
    EXPECT_EQ(Window->stBar->PanelText(0), u"3 matches"_s);
    // Every heading shows whole, the check column's "Imp" too.
    for (int col = 0; col < Window->strGrid->ColCount(); ++col)
        EXPECT_GE(Window->strGrid->ColWidths(col), Window->strGrid->horizontalHeader()->sectionSizeHint(col))
            << Window->strGrid->Cells(col, 0).toStdString();
    EXPECT_TRUE(Window->cmdSaveAs->isEnabled());
    ASSERT_EQ(Window->cmdDate->count(), 3);
    EXPECT_TRUE(Window->cmdDate->isEnabled());
    EXPECT_EQ(Window->cmdDate->itemText(0), u"No filter"_s);

    Window->cmdDate->setCurrentIndex(2);
    Window->cmdDateChange();
    EXPECT_EQ(Titles(), (QStringList{u"Second"_s, u"First"_s}));
    EXPECT_EQ(Window->stBar->PanelText(0), u"2 matches"_s);
    Window->cmdDate->setCurrentIndex(0);
    Window->cmdDateChange();
    EXPECT_EQ(Titles().size(), 3);

    Window->chkAll->setChecked(true);
    Window->chkAllClick();
    EXPECT_TRUE(Checked(1) && Checked(2) && Checked(3));
}

// The checked rows are imported from the bottom up and unchecked as they
// land; a match that cannot be imported stays checked, writes nothing and
// says why; the source file is not changed.
TEST_F(ImportMatchWindowTest, TheCheckedMatchesAreImportedFromTheBottomUp)
{
    ASSERT_TRUE(Window->OpenDatabase(FSource));
    const QByteArray before = test::FileBytes(FSource);
    Check(1);
    Check(2);
    Check(3);
    const QString message = ImportOneOfSeveral();
    EXPECT_TRUE(message.contains(u"\"Second\" was not imported"_s)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"player 9"_s)) << message.toStdString();
    EXPECT_FALSE(Checked(3));
    EXPECT_TRUE(Checked(2));
    EXPECT_TRUE(Checked(1));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 1);
    EXPECT_EQ(Db().ScalarValue(u"SELECT Title FROM Matchlog"_s).toString(), u"First"_s);

    // Taken up again without the failing match: the rest lands.
    Window->strGrid->item(1, 1)->setCheckState(Qt::Unchecked);
    Script().Choose(0);
    EXPECT_EQ(Window->cmdSaveAsClick(), 1);
    EXPECT_EQ(Script().Shown().back().text, u"1 match successfylly imported"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 2);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
    // Cancelled: nothing.
    Check(1);
    Script().Choose(1);
    EXPECT_EQ(Window->cmdSaveAsClick(), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 2);
    Window.reset();
    EXPECT_EQ(test::FileBytes(FSource), before);
}

// A fault of the source refuses only the matches it touches (a player whose
// name is no text the matches he plays, a leg whose name holds a zero
// character its match): they stay checked and the message names the file,
// the row by its id and how many matches landed; the other matches land.
TEST_F(ImportMatchWindowTest, AMatchOfAFaultOfTheSourceStaysCheckedAndTheOthersLand)
{
    const struct {
        const char* Name;
        QStringList Spoil;
        QString Fault;
    } cases[] = {
        {"a player's name that is no text",
         {u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (3,CAST(X'4379FF20466F78' AS TEXT),'Cy','Fox')"_s,
          u"UPDATE Savedlegs SET FPlayerId=3 WHERE FMatchId=3 AND FScoreside=1"_s},
         u"Table Players, the row of Id 3: Name is not a text in UTF-8. It stops the player of that row and the"
         " matches played by it."_s},
        {"a leg's name with a zero character",
         {u"UPDATE Savedlegs SET FPlayerName=CAST(X'416E6E00' AS TEXT) WHERE FMatchId=3 AND FScoreside=1"_s},
         u"Table Savedlegs, the row of Id 6: FPlayerName holds a zero character."_s},
    };
    qint64 matches = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = TempPath(QString::fromLatin1(c.Name).replace(u' ', u'_') + u".qov"_s);
        ASSERT_TRUE(QFile::copy(FSource, file));
        {
            DbConnection source;
            source.SetConnectionString(u"Data Source="_s + file + u';');
            ASSERT_TRUE(source.Open());
            for (const QString& sql : c.Spoil)
                ASSERT_TRUE(source.Execute(sql)) << source.LastError().toStdString();
        }
        ASSERT_TRUE(Window->OpenDatabase(file));
        ASSERT_EQ(Titles(), (QStringList{u"Third"_s, u"Second"_s, u"First"_s}));
        Check(1);
        Check(3);
        EXPECT_EQ(ImportOneOfSeveral(), u"The match \"Third\" was not imported: in the file %1, %2\r\n"
                                        "Matches imported: 1 of 2; not imported: 1."_s.arg(file, c.Fault));
        EXPECT_TRUE(Checked(1));
        EXPECT_FALSE(Checked(3));
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog WHERE Title='First'"_s), ++matches);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), matches);
    }
}

TEST_F(ImportMatchWindowTest, TheOpenDatabaseAndAFileWithoutMatchLogAreRefused)
{
    Script().Files({Db().FileName()});
    Window->actImpExecute();
    EXPECT_EQ(Script().Shown().back().text, QString::fromUtf16(SameSourceMatchText));
    EXPECT_FALSE(Window->cmdSaveAs->isEnabled());

    const QString other = TempPath(u"other.qov"_s);
    {
        ASSERT_TRUE(DbConnection::CreateFile(other));
        DbConnection connection;
        connection.SetConnectionString(u"Data Source="_s + other + u';');
        ASSERT_TRUE(connection.Open());
        ASSERT_TRUE(connection.Execute(u"CREATE TABLE Things (Id INTEGER)"_s));
    }
    EXPECT_FALSE(Window->OpenDatabase(other));
    EXPECT_EQ(Script().Shown().back().text, QString::fromUtf16(NoMatchlogText));
    EXPECT_FALSE(Window->cmdSaveAs->isEnabled());
    EXPECT_EQ(Window->stBar->PanelText(0), u"0 matches"_s);
}

}  // namespace
