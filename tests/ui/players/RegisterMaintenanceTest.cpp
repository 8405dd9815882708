#include "platform/WindowMessages.h"
#include "storage/db/QovDatabase.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/support/MessageLog.h"
#include "ui/players/AddPlayersWindow.h"
#include "ui/players/RegisterWindow.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The register's commands that keep it tidy, bring players in and send
// them out, and draw blind pairs and triples.
class RegisterCommandsTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        FKent = AddTeam(u"Kentville"_s, u"KVL"_s);
    }

    void TearDown() override
    {
        delete FWindow;
        RegisterTest::TearDown();
    }

    TfrmRegPl& Open(int AType, int APlayertype = 0)
    {
        FWindow = new TfrmRegPl;
        FWindow->Initvals(&FOpener, APlayertype, AType, 0);
        FWindow->show();
        return *FWindow;
    }

    void SelectAndPressDelete(QListWidget& AList, int ARow)
    {
        AList.setCurrentRow(ARow);
        AList.setFocus();
        QTest::keyClick(&AList, Qt::Key_Delete);
    }

    static QStringList Items(const QListWidget& AList)
    {
        QStringList items;
        for (int i = 0; i < AList.count(); ++i)
            items << AList.item(i)->text();
        return items;
    }

    int FKent = 0;
    test::MessageLog FOpener;
    QPointer<TfrmRegPl> FWindow;
};

TEST_F(RegisterCommandsTest, DelInTheSinglesListDeletesThePlayerFromTheDatabaseAfterTheQuestion)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    AddPlayer(u"Bob"_s, u"Hart"_s, 0, FKent);
    Insert(u"INSERT INTO DartsOut (PlayerId,MatchType,Outshot) VALUES (?,0,40)"_s, {ann});
    TfrmRegPl& window = Open(0);
    ASSERT_EQ(Items(*window.lstPlayers), (QStringList{u"Hart, Bob - Kentville"_s, u"Lee, Ann - Kentville"_s}));

    Script().Answer(DialogResult::Cancel);
    SelectAndPressDelete(*window.lstPlayers, 1);
    EXPECT_EQ(Script().MessageTexts().last(),
              u"Delete player \"Ann Lee\" from database ?\r\nThis operation can not be undone !"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
    EXPECT_TRUE(FOpener.Ids().isEmpty());

    Script().Answer(DialogResult::Ok);
    window.actDelp->trigger();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Id=?"_s, {ann}), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM DartsOut"_s), 0);
    EXPECT_EQ(Items(*window.lstPlayers), QStringList{u"Hart, Bob - Kentville"_s});
    EXPECT_EQ(window.stBar->PanelText(0), u"1 players"_s);
    EXPECT_EQ(FOpener.Ids(), QList<int>{msg::matchsetup::SinglesSaved});
}

TEST_F(RegisterCommandsTest, APressOnAnItemsDeletePictureDeletesItsPlayerAndElsewhereSelects)
{
    AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    const int bob = AddPlayer(u"Bob"_s, u"Hart"_s, 0, FKent);
    TfrmRegPl& window = Open(0);
    QListWidget& list = *window.lstPlayers;
    list.resize(300, 200);
    const QRect first = list.visualItemRect(list.item(0));
    // Beside the picture a press only selects the player.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, first.center().y()));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(list.currentRow(), 0);

    Script().Answer(DialogResult::Ok);
    const int right = list.viewport()->width() - 4;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(right, first.center().y()));
    EXPECT_EQ(Script().MessageTexts().last(),
              u"Delete player \"Bob Hart\" from database ?\r\nThis operation can not be undone !"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Id=?"_s, {bob}), 0);
    EXPECT_EQ(Items(list), QStringList{u"Lee, Ann - Kentville"_s});
}

TEST_F(RegisterCommandsTest, InATeamTypeDeletingAPlayerOnlyTakesHimOutOfTheList)
{
    AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    AddPlayer(u"Bob"_s, u"Hart"_s, 0, FKent);
    TfrmRegPl& window = Open(1);
    ASSERT_EQ(window.lstPlayers->count(), 2);
    SelectAndPressDelete(*window.lstPlayers, 0);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(window.lstPlayers->count(), 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
    EXPECT_EQ(FOpener.Ids(), QList<int>{msg::matchsetup::PairsSaved});
}

TEST_F(RegisterCommandsTest, EntriesAreDeletedOneByOneOrAllListedTriplesAtOnce)
{
    std::vector<int> men;
    for (int i = 0; i < 6; ++i)
        men.push_back(AddPlayer(u"P%1"_s.arg(i), u"Kentish"_s, 0, FKent));
    Insert(u"INSERT INTO Pairs (Player1,Player2,TeamId,DisplayName,Playertype) VALUES (?,?,?,'Pair A',0)"_s,
           {men[0], men[1], FKent});
    TfrmRegPl& window = Open(1);
    ASSERT_EQ(window.lstSavedTeams->count(), 1);
    Script().Answer(DialogResult::Ok);
    SelectAndPressDelete(*window.lstSavedTeams, 0);
    EXPECT_EQ(Script().MessageTexts().last(), u"Delete pair from database ?"_s);
    EXPECT_EQ(window.lstSavedTeams->count(), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs WHERE Deleted=0"_s), 0);

    delete FWindow;
    for (int t = 0; t < 2; ++t)
        Insert(u"INSERT INTO Triples (Player1,Player2,Player3,TeamId,DisplayName,Playertype) VALUES (?,?,?,?,?,0)"_s,
               {men[std::size_t(3 * t)], men[std::size_t(3 * t + 1)], men[std::size_t(3 * t + 2)], FKent,
                u"T%1"_s.arg(t)});
    TfrmRegPl& triples = Open(2);
    ASSERT_EQ(triples.lstSavedTeams->count(), 2);
    Script().ClearShown();
    Script().Answer(DialogResult::Ok);
    triples.mnuDelT->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"Delete all unused teams from database ?\r\nThis operation can not be undone !"_s});
    EXPECT_EQ(triples.lstSavedTeams->count(), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Triples WHERE Deleted=0"_s), 0);
    // With an empty list nothing is asked.
    Script().ClearShown();
    triples.mnuDelT->trigger();
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(RegisterCommandsTest, RenumberingAndNameCaseWorkOnTheWholeRegister)
{
    const int w1 = AddPlayer(u"ann"_s, u"LEE"_s, 1, FKent, 9);
    const int m1 = AddPlayer(u"bob"_s, u"hart"_s, 0, FKent, 4);
    const int w2 = AddPlayer(u"cat"_s, u"mc day"_s, 1, FKent, 2);
    TfrmRegPl& window = Open(0, 1);
    Script().Answer(DialogResult::Ok);
    window.mnuRenEnt->trigger();
    EXPECT_EQ(Script().MessageTexts().last(), u"Renumber entries for the selected playertype ?"_s);
    EXPECT_EQ(Number(u"SELECT Entry FROM Players WHERE Id=?"_s, {w1}), 1);
    EXPECT_EQ(Number(u"SELECT Entry FROM Players WHERE Id=?"_s, {w2}), 2);
    EXPECT_EQ(Number(u"SELECT Entry FROM Players WHERE Id=?"_s, {m1}), 4);

    window.mnuUpper->trigger();
    EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {m1}), u"BOB HART"_s);
    window.mnuLower->trigger();
    EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {m1}), u"Bob Hart"_s);
    window.mnuCase->trigger();
    EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {w1}), u"Ann LEE"_s);
    EXPECT_EQ(window.txtFilter->text(), u"*"_s);
}

TEST_F(RegisterCommandsTest, TenListedPlayersGiveFiveBlindPairsOfNoTeam)
{
    for (int i = 0; i < 10; ++i)
        AddPlayer(u"F%1"_s.arg(i), u"L%1"_s.arg(i), 0, FKent);
    TfrmRegPl& window = Open(1);
    EXPECT_TRUE(window.mnuBlindPairs->isVisible());
    EXPECT_FALSE(window.mnuBlindTrip->isVisible());
    Script().Answer(DialogResult::Ok);
    window.mnuBlindPairs->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              (QStringList{u"Create blind pairs from selected playertype ?"_s, u"Created 5 blind pairs"_s}));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs P JOIN Teams T ON T.Id=P.TeamId WHERE T.Name='No Team'"
                     " AND P.DisplayName LIKE 'BlindPair %'"_s),
              5);
    EXPECT_EQ(window.lstSavedTeams->count(), 5);
    EXPECT_TRUE(window.pgEntry->isEnabled());
}

TEST_F(RegisterCommandsTest, SevenListedPlayersGiveTwoBlindTriplesAndLeaveTheSeventhInBoxOne)
{
    for (int i = 0; i < 7; ++i)
        AddPlayer(u"F%1"_s.arg(i), u"L%1"_s.arg(i), 0, FKent);
    TfrmRegPl& window = Open(2);
    Script().Choose(0);
    window.mnuBlindTrip->trigger();
    EXPECT_EQ(Script().Requests<ChoiceRequest>().front().text, u"Create blind triples from selected playertype ?"_s);
    EXPECT_EQ(Script().MessageTexts(), (QStringList{u"1 player(s) left over :)"_s, u"Created 2 blind triples"_s}));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Triples P JOIN Teams T ON T.Id=P.TeamId WHERE T.Name='No Team'"_s), 2);
    EXPECT_GT(window.BoxId(1), 0);
    EXPECT_EQ(window.BoxId(2), 0);
}

TEST_F(RegisterCommandsTest, MixedBlindPairsWithoutWomenSayWhyAndSaveNothing)
{
    for (int i = 0; i < 4; ++i)
        AddPlayer(u"F%1"_s.arg(i), u"L%1"_s.arg(i), 0, FKent);
    TfrmRegPl& window = Open(1, 5);
    Script().Answer(DialogResult::Ok);
    window.mnuBlindPairs->trigger();
    EXPECT_EQ(Script().MessageTexts().last(),
              u"No women in the database, not possible to create mixed pairs without women!"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 0);
}

TEST_F(RegisterCommandsTest, PlayersOfAnotherDatabaseAreListedFilteredCheckedAndImported)
{
    const QString sourceFile = TempPath(u"club.qov"_s);
    {
        auto source = OpenNewDatabase(sourceFile);
        ASSERT_TRUE(source);
        ASSERT_TRUE(source->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Riverside','RIV'),('Big Rock','BIG')"_s))
            << source->LastError().toStdString();
        ASSERT_TRUE(source->Execute(
            u"INSERT INTO Players (Name,Firstname,Lastname,Team) SELECT 'Ann Lee','Ann','Lee',Id FROM Teams WHERE "
            "Name='Riverside' UNION ALL SELECT 'Bob Hart','Bob','Hart',Id FROM Teams WHERE Name='Big Rock' UNION ALL "
            "SELECT 'Cid Roe','Cid','Roe',Id FROM Teams WHERE Name='Big Rock'"_s))
            << source->LastError().toStdString();
    }
    TQovDatabase::WriteDbHeader(sourceFile, false);
    QFile before(sourceFile);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    TfrmRegPl& window = Open(0);
    // The open database is no source.
    Script().Files({FFile});
    window.mnuImpQov1Click(0);
    EXPECT_EQ(Script().MessageTexts().last(), u"Source and destination database is the same !"_s);
    EXPECT_EQ(window.strImp->rowCount(), 0);

    Script().Files({sourceFile});
    window.mnuImpQov1Click(1);
    EXPECT_EQ(Script().MessageTexts().last(), u"File read done !"_s);
    ASSERT_EQ(window.strImp->rowCount(), 3);
    EXPECT_EQ(window.strImp->Cells(2, 1), u"Ann Lee"_s);
    EXPECT_EQ(window.stBar2->PanelText(0), u"Players: 3"_s);

    // Check all, then filter by team: only the rows shown are imported.
    window.cmdCheck->trigger();
    window.txtImpfilter->setText(u"big r"_s);
    QTest::keyClick(window.txtImpfilter, Qt::Key_Return);
    EXPECT_EQ(window.stBar2->PanelText(0), u"Players: 2"_s);
    window.cmdCheck->trigger();
    window.cmdCheck->trigger();
    EXPECT_EQ(window.cmdSaveDClick(), 2);
    EXPECT_EQ(Script().MessageTexts().last(), u"2 players imported"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players P JOIN Teams T ON T.Id=P.Team WHERE T.Name='Big Rock'"_s), 2);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
    EXPECT_EQ(FOpener.Ids(), QList<int>{msg::registerwindow::RefillPlayers});

    // Imported again, nobody is new and nothing is said; nothing checked is
    // an error.
    Script().ClearShown();
    window.cmdCheck->trigger();
    EXPECT_EQ(window.cmdSaveDClick(), 0);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(window.cmdSaveDClick(), 0);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"No players selected!"_s});

    QFile after(sourceFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

TEST_F(RegisterCommandsTest, FiftyPlayersComeInFromACsvFileAndGoBackOut)
{
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << u"0;First%1;Last%1;Club %2;;;;"_s.arg(i).arg(i % 5);
    const QString file = TempFile(u"players.csv"_s, lines.join(u"\r\n"_s).toLatin1());
    TfrmRegPl& window = Open(0);
    Script().Files({file});
    window.mnuImpCsv->trigger();
    EXPECT_EQ(Script().MessageTexts().last(), u"50 players imported, 0 failed"_s);
    EXPECT_EQ(window.lstPlayers->count(), 50);
    EXPECT_TRUE(window.pgEntry->isEnabled());

    const QString exported = TempPath(u"out.csv"_s);
    Script().Files({exported});
    window.mnuExpCsv->trigger();
    EXPECT_EQ(Script().MessageTexts().last(), u"50 players exported !"_s);
    EXPECT_TRUE(QFile::exists(exported));
}

TEST_F(RegisterCommandsTest, TheQuickAddWindowStoresNameAfterNameAndTellsItsOpener)
{
    TfrmRegPl& window = Open(0);
    window.actAddpl->trigger();
    auto* add = window.findChild<TfrmAddpl*>();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->cmbPlayerType->currentText(), u"Mens"_s);
    // Without a team nothing happens.
    add->txtName->setText(u"Ann Lee"_s);
    EXPECT_FALSE(add->cmdSaveClick());
    EXPECT_TRUE(Script().MessageTexts().isEmpty());

    add->cmbTeams->setCurrentIndex(add->cmbTeams->findText(u"Kentville"_s));
    QTest::keyClick(add->txtName, Qt::Key_Return);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name='Ann Lee' AND Team=?"_s, {FKent}), 1);
    EXPECT_TRUE(add->txtName->text().isEmpty());
    EXPECT_EQ(add->stBar->PanelText(0), u"Last player added: Ann Lee"_s);
    EXPECT_EQ(window.lstPlayers->count(), 1);

    QTest::keyClicks(add->txtName, u"Cher"_s);
    QTest::keyClick(add->txtName, Qt::Key_Return);
    EXPECT_EQ(Script().MessageTexts().last(), u"First or last name missing!\r\nName must contain first and last name."_s);
    EXPECT_EQ(add->txtName->text(), u"Cher"_s);

    add->Init(5, 0, 0, &window);
    EXPECT_EQ(add->cmbPlayerType->currentIndex(), 0);
    EXPECT_EQ(add->cmbTeams->currentIndex(), 0);
}

}  // namespace
