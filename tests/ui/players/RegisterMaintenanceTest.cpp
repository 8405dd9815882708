/*
 * These tests run the commands of the register window: deleting players, teams and entries,
 * renumbering and changing the case of names, blind draws, imports and exports, and the quick-add
 * window. A test fills the database, opens the window for an entry type, prepares the answers to
 * the dialogs, triggers the command, and then checks the messages shown, the lists and the tables.
 * The log passed as the window's opener shows whether a change was announced. Some tests empty the
 * record of shown messages first, since they compare the whole list and not just the last message.
 */
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/WindowMessages.h"
#include "storage/db/QovDatabase.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/support/MessageLog.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/players/AddPlayersWindow.h"
#include "ui/players/RegisterWindow.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

    // The window goes before the base class clears up, so it does not outlive what the fixture
    // gave it. FWindow turns null when a test has already deleted the window, and deleting null
    // does nothing.
    void TearDown() override
    {
        delete FWindow;
        RegisterTest::TearDown();
    }

    // Among the values of AType used here are 0 for singles, 1 for pairs, 2 for triples and 8 for
    // the super league. Initvals takes the player type before the entry type, the other way round
    // from this helper. FWindow does not own the window, so a test that calls this twice deletes
    // the first window before the second call.
    TfrmRegPl& Open(int AType, int APlayertype = 0, int APlayers = 0)
    {
        FWindow = new TfrmRegPl;
        FWindow->Initvals(&FOpener, APlayertype, AType, APlayers);
        FWindow->show();
        return *FWindow;
    }

    // The row is made current first, because the key acts on the list's selection.
    void SelectAndPressDelete(QListWidget& AList, int ARow)
    {
        AList.setCurrentRow(ARow);
        AList.setFocus();
        QTest::keyClick(&AList, Qt::Key_Delete);
    }

    // A press on the delete picture of AList's item ARow.
    static void PressDeletePicture(QListWidget& AList, int ARow)
    {
        // A fixed size gives the viewport a known width and room for the few rows the tests use.
        AList.resize(300, 200);
        const int y = AList.visualItemRect(AList.item(ARow)).center().y();
        // The picture stands at the right end of a row, so the press lands 4 pixels inside the
        // right edge. Measuring from the viewport keeps a scroll bar out of the sum.
        QTest::mouseClick(AList.viewport(), Qt::LeftButton, {}, QPoint(AList.viewport()->width() - 4, y));
    }

    // The Ids come in list order, so a comparison checks the order of the rows as well as their
    // content.
    static QList<int> Ids(const QListWidget& AList)
    {
        QList<int> ids;
        for (int i = 0; i < AList.count(); ++i)
            ids << ListBoxItemId(AList, i);
        return ids;
    }

    // The pair of two new players of Kentville.
    int AddPair(const QString& ADisplay)
    {
        // The display name doubles as the first name of both players, which keeps the players of
        // different pairs apart.
        const int first = AddPlayer(ADisplay, u"One"_s, 0, FKent);
        const int second = AddPlayer(ADisplay, u"Two"_s, 0, FKent);
        // The team name is written out in the statement and has to match FKent, the team whose Id
        // is stored beside it.
        return Insert(u"INSERT INTO Pairs (Player1,Player2,TeamId,TeamName,DisplayName,Playertype)"
                      " VALUES (?,?,?,'Kentville',?,0)"_s,
                      {first, second, FKent, ADisplay});
    }

    static QStringList Items(const QListWidget& AList)
    {
        QStringList items;
        for (int i = 0; i < AList.count(); ++i)
            items << AList.item(i)->text();
        return items;
    }

    int FKent = 0;
    // Takes the place of the window that opened the register and records the message numbers sent
    // to it.
    test::MessageLog FOpener;
    // A QPointer sees the deletion of the window, whoever deletes it, so TearDown cannot delete it
    // twice.
    QPointer<TfrmRegPl> FWindow;
};

TEST_F(RegisterCommandsTest, DelInTheSinglesListDeletesThePlayerFromTheDatabaseAfterTheQuestion)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    AddPlayer(u"Bob"_s, u"Hart"_s, 0, FKent);
    // A row that belongs to Ann in another table, to show that deleting her takes it along.
    Insert(u"INSERT INTO DartsOut (PlayerId,MatchType,Outshot) VALUES (?,0,40)"_s, {ann});
    TfrmRegPl& window = Open(0);
    // The list is sorted by last name, so Bob Hart is row 0 and Ann Lee row 1 although Ann was
    // added first.
    ASSERT_EQ(Items(*window.lstPlayers), (QStringList{u"Hart, Bob - Kentville"_s, u"Lee, Ann - Kentville"_s}));

    Script().Answer(DialogResult::Cancel);
    SelectAndPressDelete(*window.lstPlayers, 1);
    EXPECT_EQ(Script().MessageTexts().last(),
              u"Delete player \"Ann Lee\" from database ?\r\nThis operation can not be undone !"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
    // After Cancel nothing has changed, so the opener is not told to refill.
    EXPECT_TRUE(FOpener.Ids().isEmpty());

    Script().Answer(DialogResult::Ok);
    // The action works on the selection left by the cancelled attempt, so Ann is still the one
    // deleted.
    window.actDelp->trigger();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Id=?"_s, {ann}), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM DartsOut"_s), 0);
    EXPECT_EQ(Items(*window.lstPlayers), QStringList{u"Hart, Bob - Kentville"_s});
    EXPECT_EQ(window.stBar->PanelText(0), u"1 players"_s);
    EXPECT_EQ(FOpener.Ids(), QList<int>{msg::matchsetup::SinglesSaved});
}

TEST_F(RegisterCommandsTest, DeletingTheSelectedTeamSaysSoAndATeamInUseStays)
{
    AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    const int unused = AddTeam(u"Oakfield"_s, u"OAK"_s);
    TfrmRegPl& window = Open(0);
    // Opening the window may have shown messages; they are dropped so that the whole list can be
    // compared.
    Script().ClearShown();

    window.cmbTeams->setCurrentIndex(window.cmbTeams->findText(u"Kentville"_s));
    // Ann belongs to Kentville, so the team is in use. The command refuses straight away and asks
    // no question.
    window.actDelteam->trigger();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Delete aborted, team in use !"_s});
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Id=?"_s, {FKent}), 1);
    Script().ClearShown();

    // No player belongs to Oakfield. It is deleted without a question, so no answer is prepared.
    window.cmbTeams->setCurrentIndex(window.cmbTeams->findText(u"Oakfield"_s));
    window.actDelteam->trigger();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Team name deleted from database."_s});
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Id=?"_s, {unused}), 0);
    EXPECT_EQ(window.cmbTeams->findText(u"Oakfield"_s), -1);
    EXPECT_GT(window.cmbTeams->findText(u"Kentville"_s), 0);
}

TEST_F(RegisterCommandsTest, APressOnAnItemsDeletePictureDeletesItsPlayerAndElsewhereSelects)
{
    AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    const int bob = AddPlayer(u"Bob"_s, u"Hart"_s, 0, FKent);
    TfrmRegPl& window = Open(0);
    QListWidget& list = *window.lstPlayers;
    list.resize(300, 200);
    // Item 0 is Bob Hart, as the list goes by last name.
    const QRect first = list.visualItemRect(list.item(0));
    // Beside the picture a press only selects the player.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, first.center().y()));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(list.currentRow(), 0);

    Script().Answer(DialogResult::Ok);
    // The second press is at the same height as the first and differs in x alone: 20 pixels from
    // the left selects, 4 from the right deletes.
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
    // In the pairs window the player list is a stock to choose from, so DEL takes a row out of the
    // list without a question and leaves both players in the database.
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
    // Six men are enough for one pair first and, later, for two triples that share no player.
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
    // The count looks at Deleted=0 because an entry is marked as deleted and its row stays in the
    // table.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs WHERE Deleted=0"_s), 0);

    // The pairs window is deleted before FWindow is given the triples window, otherwise nothing
    // would be left to delete it.
    delete FWindow;
    // Triple 0 takes men 0 to 2 and triple 1 takes men 3 to 5.
    for (int t = 0; t < 2; ++t)
        Insert(u"INSERT INTO Triples (Player1,Player2,Player3,TeamId,DisplayName,Playertype) VALUES (?,?,?,?,?,0)"_s,
               {men[std::size_t(3 * t)], men[std::size_t(3 * t + 1)], men[std::size_t(3 * t + 2)], FKent,
                u"T%1"_s.arg(t)});
    TfrmRegPl& triples = Open(2);
    ASSERT_EQ(triples.lstSavedTeams->count(), 2);
    Script().ClearShown();
    Script().Answer(DialogResult::Ok);
    // A single question covers both triples, so one answer is enough.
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

TEST_F(RegisterCommandsTest, ASuperLeaguePairsPickDeletesThePairPickedNotTheSelectedTeam)
{
    const int pairA = AddPair(u"Pair A"_s);
    const int pairB = AddPair(u"Pair B"_s);
    const int pairC = AddPair(u"Pair C"_s);
    // For a super league entry Player1 and Player2 hold the Ids of pairs, not of players. The team
    // uses pairs A and B, so the pair deleted below is one that the team refers to.
    const int team = Insert(u"INSERT INTO CountyTeam (DisplayName,Players,TeamId,Teamtype,Player1,Player2,Playertype)"
                            " VALUES ('Kent SL',2,?,9,?,?,0)"_s,
                            {FKent, pairA, pairB});
    // Entry type 8 with two players lists the team stored above and offers the pairs in a pick
    // list of its own.
    TfrmRegPl& window = Open(8, 0, 2);
    QListWidget& pairs = *window.lstSLpairs;
    ASSERT_EQ(Ids(pairs), (QList<int>{pairA, pairB, pairC}));
    ASSERT_EQ(Ids(*window.lstSavedTeams), QList<int>{team});
    // With the team selected, a deletion that went by the saved list's selection would hit the
    // team and not the pair.
    window.lstSavedTeams->setCurrentRow(0);

    Script().Answer(DialogResult::Ok);
    PressDeletePicture(pairs, 1);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Delete pair from database ?"_s});
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs WHERE Deleted<>0"_s), 1);
    // Deleted is set to -1, the way a true value is written here, which is why the count above
    // asks for a value other than 0.
    EXPECT_EQ(Number(u"SELECT Deleted FROM Pairs WHERE Id=?"_s, {pairB}), -1);
    // The team stays although one of its pairs is now marked as deleted.
    EXPECT_EQ(Number(u"SELECT Deleted FROM CountyTeam WHERE Id=?"_s, {team}), 0);
    EXPECT_EQ(Ids(pairs), (QList<int>{pairA, pairC}));
    EXPECT_EQ(Ids(*window.lstSavedTeams), QList<int>{team});
    // In this window the first panel counts the pairs left in the pick list: three less one.
    EXPECT_EQ(window.stBar->PanelText(0), u"2 players"_s);

    // DEL in the pick list deletes its own selection too.
    window.lstSavedTeams->setCurrentRow(0);
    Script().Answer(DialogResult::Ok);
    // Pair B has left the list, so row 1 is now pair C.
    SelectAndPressDelete(pairs, 1);
    EXPECT_EQ(Number(u"SELECT Deleted FROM Pairs WHERE Id=?"_s, {pairC}), -1);
    EXPECT_EQ(Number(u"SELECT Deleted FROM CountyTeam WHERE Id=?"_s, {team}), 0);
    EXPECT_EQ(Ids(pairs), QList<int>{pairA});
}

TEST_F(RegisterCommandsTest, AnEntryTheDatabaseKeepsStaysListed)
{
    const int pair = AddPair(u"Pair A"_s);
    // The same pair stands in both places, as one pair is all this test needs.
    const int slPair = Insert(u"INSERT INTO CountyTeam (DisplayName,Players,TeamId,Teamtype,Player1,Player2,Playertype)"
                              " VALUES ('Kent SL',2,?,9,?,?,0)"_s,
                              {FKent, pair, pair});
    // The trigger makes SQLite abort a change of the Deleted column, so the window meets a real
    // write error. Inserts and changes to other columns still work.
    Exec(u"CREATE TRIGGER KeepEntries BEFORE UPDATE OF Deleted ON Pairs BEGIN SELECT RAISE(ABORT,'kept'); END"_s);
    Exec(u"CREATE TRIGGER KeepTeams BEFORE UPDATE OF Deleted ON CountyTeam BEGIN SELECT RAISE(ABORT,'kept'); END"_s);
    struct Case {
        int type;
        int players;
        const char* list;
        int id;
    };
    // One case for the saved pairs, one for the pick list of pairs and one for the saved super
    // league teams, as the three lists delete different rows.
    const Case cases[] = {{1, 0, "lstSavedTeams", pair}, {8, 2, "lstSLpairs", pair}, {8, 2, "lstSavedTeams", slPair}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        TfrmRegPl& window = Open(c.type, 0, c.players);
        // The list is looked up by its object name, so the names in the table above have to match
        // those in the window.
        auto& list = *window.findChild<QListWidget*>(QString::fromLatin1(c.list));
        ASSERT_EQ(Ids(list), QList<int>{c.id});
        Script().ClearShown();
        Script().Answer(DialogResult::Ok);
        PressDeletePicture(list, 0);
        // Two messages are expected: the question and then the error. With a single one there was
        // no question or the failure went unreported.
        ASSERT_EQ(Script().MessageTexts().size(), 2);
        EXPECT_TRUE(Script().MessageTexts().last().startsWith(u"Could not write to the database"_s))
            << Script().MessageTexts().last().toStdString();
        // The item may leave the list only after the database has taken the change. Here it has
        // not, so the row, the count and the opener stay as they were.
        EXPECT_EQ(Ids(list), QList<int>{c.id});
        EXPECT_EQ(window.stBar->PanelText(1), u"1 teams"_s);
        EXPECT_TRUE(FOpener.Ids().isEmpty());
        // Frees the window before the next case opens its own. If an ASSERT ends the loop early,
        // TearDown does it.
        delete FWindow;
    }
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs WHERE Deleted=0"_s), 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM CountyTeam WHERE Deleted=0"_s), 1);
}

TEST_F(RegisterCommandsTest, RenumberingAndNameCaseWorkOnTheWholeRegister)
{
    // The last argument is the entry number the player starts with.
    const int w1 = AddPlayer(u"ann"_s, u"LEE"_s, 1, FKent, 9);
    const int m1 = AddPlayer(u"bob"_s, u"hart"_s, 0, FKent, 4);
    const int w2 = AddPlayer(u"cat"_s, u"mc day"_s, 1, FKent, 2);
    // Opened for player type 1, so renumbering covers Ann and Cat and leaves Bob out.
    TfrmRegPl& window = Open(0, 1);
    Script().Answer(DialogResult::Ok);
    window.mnuRenEnt->trigger();
    EXPECT_EQ(Script().MessageTexts().last(), u"Renumber entries for the selected playertype ?"_s);
    // Ann goes from 9 to 1 and Cat, who had 2, gets 2. The old numbers therefore do not set the
    // new order, as Cat would then come first. Bob keeps his 4.
    EXPECT_EQ(Number(u"SELECT Entry FROM Players WHERE Id=?"_s, {w1}), 1);
    EXPECT_EQ(Number(u"SELECT Entry FROM Players WHERE Id=?"_s, {w2}), 2);
    EXPECT_EQ(Number(u"SELECT Entry FROM Players WHERE Id=?"_s, {m1}), 4);

    window.mnuUpper->trigger();
    // The window shows women, yet Bob's name changes: the case commands work on the register and
    // not on the chosen type.
    EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {m1}), u"BOB HART"_s);
    window.mnuLower->trigger();
    // Despite its name this command leaves the first letter of each word a capital.
    EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {m1}), u"Bob Hart"_s);
    window.mnuCase->trigger();
    // This one writes the first name with a capital and the last name in capitals.
    EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {w1}), u"Ann LEE"_s);
    EXPECT_EQ(window.txtFilter->text(), u"*"_s);
}

TEST_F(RegisterCommandsTest, TenListedPlayersGiveFiveBlindPairsOfNoTeam)
{
    for (int i = 0; i < 10; ++i)
        AddPlayer(u"F%1"_s.arg(i), u"L%1"_s.arg(i), 0, FKent);
    TfrmRegPl& window = Open(1);
    // The entry type decides which of the two draw commands is offered.
    EXPECT_TRUE(window.mnuBlindPairs->isVisible());
    EXPECT_FALSE(window.mnuBlindTrip->isVisible());
    Script().Answer(DialogResult::Ok);
    window.mnuBlindPairs->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              (QStringList{u"Create blind pairs from selected playertype ?"_s, u"Created 5 blind pairs"_s}));
    // The players belong to Kentville, but a drawn pair is stored under "No Team", so the join
    // goes by that name.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs P JOIN Teams T ON T.Id=P.TeamId WHERE T.Name='No Team'"
                     " AND P.DisplayName LIKE 'BlindPair %'"_s),
              5);
    EXPECT_EQ(window.lstSavedTeams->count(), 5);
    EXPECT_TRUE(window.pgEntry->isEnabled());
}

TEST_F(RegisterCommandsTest, BlindPairsOnAFilteredListLeaveOutThePlayersAlreadyInAPair)
{
    const int river = AddTeam(u"Riverside"_s, u"RIV"_s);
    std::vector<int> kent;
    for (int i = 0; i < 6; ++i)
        kent.push_back(AddPlayer(u"F%1"_s.arg(i), u"L%1"_s.arg(i), 0, FKent));
    AddPlayer(u"Rob"_s, u"Roe"_s, 0, river);
    // F0 and F1 are paired before the draw, which leaves four of the six Kentville players free.
    Insert(u"INSERT INTO Pairs (Player1,Player2,Playertype,TeamId,DisplayName) VALUES (?,?,0,?,'Old pair')"_s,
           {kent[0], kent[1], FKent});
    TfrmRegPl& window = Open(1);
    window.txtFilter->setText(u"Kent"_s);
    QTest::keyClick(window.txtFilter, Qt::Key_Return);
    // The filter takes Rob of Riverside off the list but keeps the two players who already have a
    // pair. It is the draw that leaves those two out.
    ASSERT_EQ(window.lstPlayers->count(), 6);

    Script().Answer(DialogResult::Ok);
    window.mnuBlindPairs->trigger();
    // Six listed less two paired makes four, and so two pairs. The message about the two left out
    // comes before the result.
    EXPECT_EQ(Script().MessageTexts(),
              (QStringList{u"Create blind pairs from selected playertype ?"_s,
                           u"2 player(s) already in a pair left out of the draw."_s, u"Created 2 blind pairs"_s}));
    // One pair for each Kentville player: the old pair for F0 and F1, a new one for the other
    // four.
    for (const int player : kent)
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs WHERE ? IN (Player1,Player2)"_s, {player}), 1) << player;
}

TEST_F(RegisterCommandsTest, SevenListedPlayersGiveTwoBlindTriplesAndLeaveTheSeventhInBoxOne)
{
    for (int i = 0; i < 7; ++i)
        AddPlayer(u"F%1"_s.arg(i), u"L%1"_s.arg(i), 0, FKent);
    TfrmRegPl& window = Open(2);
    // This question is a choice between buttons and not a plain message, so it is answered with
    // Choose and is read from the requests, not from MessageTexts().
    Script().Choose(0);
    window.mnuBlindTrip->trigger();
    EXPECT_EQ(Script().Requests<ChoiceRequest>().front().text, u"Create blind triples from selected playertype ?"_s);
    // Seven players make two triples of three, with one over.
    EXPECT_EQ(Script().MessageTexts(), (QStringList{u"1 player(s) left over :)"_s, u"Created 2 blind triples"_s}));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Triples P JOIN Teams T ON T.Id=P.TeamId WHERE T.Name='No Team'"_s), 2);
    // The player left over is put into the first box of the entry page, ready to be completed by
    // hand, and the second box stays empty.
    EXPECT_GT(window.BoxId(1), 0);
    EXPECT_EQ(window.BoxId(2), 0);
}

// After a blind draw the player list follows the stored entries: no listed
// player who now stands in a pair (triple) is offered for another one; the
// player left over stays listed.
TEST_F(RegisterCommandsTest, AfterABlindDrawTheListOffersOnlyThePlayersInNoEntryOfItsKind)
{
    // Listed is the number of players that remain after the draw. In the second case seven less
    // two paired leaves five, which makes two pairs and one over; in the third, seven players make
    // two triples and one over.
    const struct {
        const char* Case;
        int EntryType;
        int Players;
        int AlreadyPaired;
        int Listed;
    } cases[] = {{"eighteen players, nine pairs", 1, 18, 0, 0},
                 {"seven players, two of them paired before, two pairs", 1, 7, 2, 1},
                 {"seven players, two triples", 2, 7, 0, 1}};
    int team = 0;
    for (const auto& c : cases) {
        // The cases share one database, so each has a club of its own and the filter on its name
        // keeps the players of earlier cases out.
        const QString name = u"Club%1"_s.arg(++team);
        const int club = AddTeam(name, u"C%1"_s.arg(team));
        std::vector<int> players;
        for (int i = 0; i < c.Players; ++i)
            players.push_back(AddPlayer(u"F%1"_s.arg(i), u"%1L%2"_s.arg(name).arg(i), 0, club));
        if (c.AlreadyPaired > 0)
            Insert(u"INSERT INTO Pairs (Player1,Player2,Playertype,TeamId,DisplayName) VALUES (?,?,0,?,'Old pair')"_s,
                   {players[0], players[1], club});
        // On the first pass FWindow is null and this does nothing; later it frees the window of
        // the case before.
        delete FWindow;
        TfrmRegPl& window = Open(c.EntryType);
        window.txtFilter->setText(name);
        QTest::keyClick(window.txtFilter, Qt::Key_Return);
        // Before the draw the list still shows the players who already have a pair, so the full
        // number is expected.
        ASSERT_EQ(window.lstPlayers->count(), c.Players) << c.Case;

        // The question for pairs is a message answered with OK, the one for triples a choice of
        // buttons, so the answer has to be prepared in the matching way.
        if (c.EntryType == 1)
            Script().Answer(DialogResult::Ok);
        else
            Script().Choose(0);
        (c.EntryType == 1 ? window.mnuBlindPairs : window.mnuBlindTrip)->trigger();
        EXPECT_EQ(window.lstPlayers->count(), c.Listed) << c.Case;
        const QString table = c.EntryType == 1 ? u"Pairs"_s : u"Triples"_s;
        const QString members = c.EntryType == 1 ? u"Player1,Player2"_s : u"Player1,Player2,Player3"_s;
        // A list item carries the player's Id as user data, so the check goes by Id and not by the
        // text shown.
        for (int row = 0; row < window.lstPlayers->count(); ++row)
            EXPECT_EQ(Number(u"SELECT COUNT(*) FROM %1 WHERE ? IN (%2)"_s.arg(table, members),
                             {window.lstPlayers->item(row)->data(Qt::UserRole).toInt()}),
                      0)
                << c.Case;
        EXPECT_EQ(window.stBar->PanelText(0), u"%1 players"_s.arg(c.Listed)) << c.Case;
    }
}

TEST_F(RegisterCommandsTest, MixedBlindPairsWithoutWomenSayWhyAndSaveNothing)
{
    for (int i = 0; i < 4; ++i)
        AddPlayer(u"F%1"_s.arg(i), u"L%1"_s.arg(i), 0, FKent);
    // Player type 5 draws mixed pairs, which need a man and a woman each. The register holds four
    // men here.
    TfrmRegPl& window = Open(1, 5);
    Script().Answer(DialogResult::Ok);
    window.mnuBlindPairs->trigger();
    EXPECT_EQ(Script().MessageTexts().last(),
              u"No women in the database, not possible to create mixed pairs without women!"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 0);
}

// A player whose name is no text is left out of the list, and the message
// names the chosen file and his row; the others are listed.
TEST_F(RegisterCommandsTest, APlayerOfAnotherDatabaseWhoseNameIsNoTextIsLeftOut)
{
    const QString sourceFile = TempPath(u"club.qov"_s);
    {
        // The block closes the source database before the window opens the same file.
        auto source = OpenNewDatabase(sourceFile);
        ASSERT_TRUE(source);
        // The bytes 42 6F FF are "Bo" and a byte that cannot occur in UTF-8. The cast marks them
        // as text without changing them, so the row can be stored but not be read as a name. Bob
        // is the second row and so gets Id 2, which the message names.
        ASSERT_TRUE(source->Execute(
            u"INSERT INTO Players (Name,Firstname,Lastname,Team) SELECT 'Ann Lee','Ann','Lee',MIN(Id) FROM Teams"
            " UNION ALL SELECT 'Bob Hart',CAST(X'426FFF' AS TEXT),'Hart',MIN(Id) FROM Teams"
            " UNION ALL SELECT 'Cid Roe','Cid','Roe',MIN(Id) FROM Teams"_s))
            << source->LastError().toStdString();
    }
    TfrmRegPl& window = Open(0);
    Script().Files({sourceFile});
    window.mnuImpQov1Click(1);
    EXPECT_EQ(
        Script().MessageTexts().last(),
        u"In the file %1, Table Players, the row of Id 2: Firstname is not a text in UTF-8. The player of that row is left"
        " out."_s.arg(sourceFile));
    // rowCount() counts the players alone, while Cells() numbers them from 1, so the two rows are
    // read as 1 and 2. Cid moves up, leaving no gap for Bob.
    ASSERT_EQ(window.strImp->rowCount(), 2);
    EXPECT_EQ(window.strImp->Cells(2, 1), u"Ann Lee"_s);
    EXPECT_EQ(window.strImp->Cells(2, 2), u"Cid Roe"_s);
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
    // The bytes are read after the test's last write to the file, so the comparison at the end
    // shows whether the import changed the source.
    const QByteArray bytes = before.readAll();
    before.close();

    TfrmRegPl& window = Open(0);
    // The open database is no source.
    Script().Files({FFile});
    // The file chosen is the register that is open now, so the import is refused before a row is
    // listed.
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
    // Part of a team's name in small letters is enough: "big r" finds the two players of Big Rock
    // and hides Ann of Riverside.
    window.txtImpfilter->setText(u"big r"_s);
    QTest::keyClick(window.txtImpfilter, Qt::Key_Return);
    EXPECT_EQ(window.stBar2->PanelText(0), u"Players: 2"_s);
    // Triggered twice, so that the two rows shown end up checked whatever the first trigger did to
    // them.
    window.cmdCheck->trigger();
    window.cmdCheck->trigger();
    // Returns the number of players stored. Ann was checked before the filter was set, but her row
    // is hidden and she is not imported.
    EXPECT_EQ(window.cmdSaveDClick(), 2);
    EXPECT_EQ(Script().MessageTexts().last(), u"2 players imported"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players P JOIN Teams T ON T.Id=P.Team WHERE T.Name='Big Rock'"_s), 2);
    // The register had no players before, so a count of two also shows that Ann was not stored.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
    EXPECT_EQ(FOpener.Ids(), QList<int>{msg::registerwindow::RefillPlayers});

    // Imported again, nobody is new and nothing is said; nothing checked is
    // an error.
    Script().ClearShown();
    window.cmdCheck->trigger();
    EXPECT_EQ(window.cmdSaveDClick(), 0);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    // The save before left nothing checked, so this second call without a new check meets the
    // error.
    EXPECT_EQ(window.cmdSaveDClick(), 0);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"No players selected!"_s});

    QFile after(sourceFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

TEST_F(RegisterCommandsTest, TheSuperLeagueImportAsksBeforeItTakesARegisteredPlayer)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    const int bob = AddPlayer(u"Bob"_s, u"Hart"_s, 0, FKent);
    TScoreXmlBody body;
    // The team's name has a comma in the file; the import stores it as "Kent A", the name the
    // queries below look for.
    body.Format.PlayerLeft = u"Kent, A"_s;
    body.Format.PlayerRight = u"Harbour"_s;
    body.Format.GameType = u"SUPER LEAGUE"_s;
    body.Format.PlayerType = u"MENS"_s;
    body.Format.BoSets = 3;
    const std::pair<const char16_t*, const char16_t*> legs[] = {
        {u"Ann Lee", u"Cy Fox"}, {u"Dan Moss", u"Bob Hart"}, {u"Ann Lee", u"Cy Fox"}};
    for (const auto& [left, right] : legs) {
        TScoreXmlLeg leg;
        // The number is taken before the leg is added, so the legs are numbered 1, 2 and 3.
        leg.Num = int(body.Legs.size()) + 1;
        leg.Left.Player = QString::fromUtf16(left);
        leg.Right.Player = QString::fromUtf16(right);
        body.Legs.push_back(leg);
    }
    // Set after the loop, so the stated number of legs agrees with the legs written.
    body.Format.Legs = int(body.Legs.size());
    const QString file = TempPath(u"league.xml"_s);
    ASSERT_TRUE(SaveScoreXml(body, file));
    const auto question = [](const QString& AName) {
        return u"Player %1 exist. Overwrite or create new player with same name ?"_s.arg(AName);
    };
    // Collects the texts of the choices asked since the record was last cleared, in the order they
    // came.
    const auto asked = [this] {
        QStringList texts;
        for (const ChoiceRequest& choice : Script().Requests<ChoiceRequest>())
            texts << choice.text;
        return texts;
    };
    TfrmRegPl& window = Open(0);

    // Cancel imports nothing.
    Script().Files({file});
    // Answer 2 is Cancel. It comes at the first known name, so Bob is not asked about, and neither
    // teams nor new players may be left behind.
    Script().Choose(2);
    window.actImpXML->trigger();
    EXPECT_EQ(asked(), QStringList{question(u"Ann Lee"_s)});
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name IN ('Kent A','Harbour')"_s), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM CountyTeam"_s), 0);

    // Ann Lee is taken over, Bob Hart is made anew; each is asked once.
    Script().ClearShown();
    Script().Files({file});
    // Answers are used in the order of the questions. Ann stands in the first leg and gets 0, to
    // take over the stored player; Bob comes in the second leg and gets 1, to make a new one.
    Script().Choose(0);
    Script().Choose(1);
    window.actImpXML->trigger();
    // Ann plays in two legs and is asked about once, so her answer holds for the whole file.
    EXPECT_EQ(asked(), (QStringList{question(u"Ann Lee"_s), question(u"Bob Hart"_s)}));
    EXPECT_TRUE(Script().AllAnswersUsed());
    const auto teamOf = [this](const QString& ATeam) {
        return Number(u"SELECT Id FROM Teams WHERE Name=?"_s, {ATeam});
    };
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name='Ann Lee'"_s), 1);
    // Taking Ann over moves her from Kentville to the team in the file. The old Bob stays in
    // Kentville, as the new Bob is a row of his own.
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Id=?"_s, {ann}), teamOf(u"Kent A"_s));
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Id=?"_s, {bob}), FKent);
    // Two players now have this name, so the new one is found by leaving out the old Id.
    const qint64 newBob = Number(u"SELECT Id FROM Players WHERE Name='Bob Hart' AND Id<>?"_s, {bob});
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Id=?"_s, {newBob}), teamOf(u"Harbour"_s));
    const qint64 dan = Number(u"SELECT Id FROM Players WHERE Name='Dan Moss'"_s);
    const qint64 cy = Number(u"SELECT Id FROM Players WHERE Name='Cy Fox'"_s);
    // The two from before, the new Bob, Dan and Cy make five.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 5);
    // The line-up follows the legs, so Ann stands in places 1 and 3 and Dan in place 2. The same
    // holds for the right side below.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM CountyTeam WHERE Teamtype=5 AND DisplayName='Kent A' AND Player1=?"
                     " AND Player2=? AND Player3=?"_s,
                     {ann, dan, ann}),
              1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM CountyTeam WHERE Teamtype=5 AND DisplayName='Harbour' AND Player1=?"
                     " AND Player2=? AND Player3=?"_s,
                     {cy, newBob, cy}),
              1);
}

// The BDO player file is read first; while its players are stored the
// working window says so, and it is gone when the report is shown.
TEST_F(RegisterCommandsTest, TheBdoPlayerFileIsImportedUnderTheWorkingWindow)
{
    const QString file = TempPath(u"bdo.xml"_s);
    {
        // The file object closes at the end of the block, so the text is written out before the
        // import reads it.
        QFile xml(file);
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
        xml.write(R"(<Players><Division><Team Teamname="Rockets">)"
                  R"(<Player Firstname="Ann" Lastname="Lee" iSex="1" PlayerId="B7"/></Team></Division></Players>)");
    }
    TfrmRegPl& window = Open(0);
    Script().Files({file});
    // This start value stays if no event is handled during the import, which tells that failure
    // apart from a working window that is absent.
    QStringList seen{u"(events never handled)"_s};
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&seen] { seen = test::WorkingWindowTexts(); });
    // With no delay the timer fires as soon as events are handled. The import runs inside
    // trigger(), so the look is taken in the middle of it.
    look.start(0);
    window.mnuImpXML->trigger();
    EXPECT_EQ(seen, QStringList{u"IMPORTING PLAYERS....."_s});
    // The import has returned here, and the working window has to be gone with it.
    EXPECT_TRUE(test::WorkingWindowTexts().isEmpty());
    EXPECT_TRUE(Script().MessageTexts().last().startsWith(u"XML import done !\r\nPlayers imported/updated: 1"_s))
        << Script().MessageTexts().last().toStdString();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name='Ann Lee'"_s), 1);
}

TEST_F(RegisterCommandsTest, FiftyPlayersComeInFromACsvFileAndGoBackOut)
{
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << u"0;First%1;Last%1;Club %2;;;;"_s.arg(i).arg(i % 5);
    // The lines are joined without a line break at the end, so the import also has to read a last
    // line that simply stops.
    const QString file = TempFile(u"players.csv"_s, lines.join(u"\r\n"_s).toLatin1());
    TfrmRegPl& window = Open(0);
    Script().Files({file});
    window.mnuImpCsv->trigger();
    EXPECT_EQ(Script().MessageTexts().last(), u"50 players imported, 0 failed"_s);
    // The register was empty, so the list holds just the imported players.
    EXPECT_EQ(window.lstPlayers->count(), 50);
    EXPECT_TRUE(window.pgEntry->isEnabled());

    const QString exported = TempPath(u"out.csv"_s);
    Script().Files({exported});
    window.mnuExpCsv->trigger();
    EXPECT_EQ(Script().MessageTexts().last(), u"50 players exported !"_s);
    EXPECT_TRUE(QFile::exists(exported));
}

// A pair whose lines cannot be read is not added: the operator is told how
// many lines failed, and a file read whole says nothing.
TEST_F(RegisterCommandsTest, APairsFileTellsOfTheLinesItCouldNotRead)
{
    const QString file = TempFile(u"pairs.csv"_s, QByteArray("0;0;Kentville;Kent A;KVL;\r\n"
                                                             "1;0;Ann;Lee;Kentville;KVL;\r\n"
                                                             "2;0;Bob;Hart;Kentville;KVL;\r\n"
                                                             "0;0;Harbour;Harbour B;\r\n"
                                                             "1;0;Cy;Fox;Harbour;HAR;\r\n"
                                                             "2;0;Dan;Moss;Harbour;HAR;\r\n"));
    TfrmRegPl& window = Open(1);
    Script().Files({file});
    window.mnuImpPairs->trigger();
    // The player lines of the second pair are in order, but without a valid opening line there is
    // no pair to put them in. One failed line is reported, not three.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 1);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"1 pairs imported, 1 lines failed"_s});
    EXPECT_EQ(window.lstSavedTeams->count(), 1);

    Script().ClearShown();
    Script().Files({file});
    window.mnuImpPairs->trigger();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 1) << "the pair read before is not added again";
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"0 pairs imported, 1 lines failed"_s});

    Script().ClearShown();
    // The same Harbour pair with its opening line complete. It is stored and no message appears,
    // as no line failed.
    const QString whole = TempFile(u"whole.csv"_s, QByteArray("0;0;Harbour;Harbour B;HAR;\r\n"
                                                              "1;0;Cy;Fox;Harbour;HAR;\r\n"
                                                              "2;0;Dan;Moss;Harbour;HAR;\r\n"));
    Script().Files({whole});
    window.mnuImpPairs->trigger();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 2);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(RegisterCommandsTest, ACsvFileKeepsTheApostrophesOfTheRegister)
{
    const int ann = AddPlayer(u"Ann"_s, u"O'Hara"_s, 0, FKent);
    // Both the player's and the team's name contain an apostrophe, which would end an SQL string
    // early if it were not passed on properly.
    const QString file = TempFile(u"players.csv"_s, QByteArray("0;Ann;O'Hara;O'Brien's Bar;OBB\r\n"));
    TfrmRegPl& window = Open(0);
    Script().Files({file});
    window.mnuImpCsv->trigger();
    EXPECT_EQ(Script().MessageTexts().last(), u"1 players imported, 0 failed"_s);
    // The stored player is the one the line names: updated, not doubled.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 1);
    // Ann is matched by her name and keeps her Id; her team changes from Kentville to the one in
    // the file, which the import adds.
    EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {ann}), u"Ann O'Hara"_s);
    EXPECT_EQ(Text(u"SELECT T.Name FROM Players P JOIN Teams T ON T.Id=P.Team WHERE P.Id=?"_s, {ann}),
              u"O'Brien's Bar"_s);
}

TEST_F(RegisterCommandsTest, TheQuickAddWindowStoresNameAfterNameAndTellsItsOpener)
{
    TfrmRegPl& window = Open(0);
    window.actAddpl->trigger();
    // The quick-add window is a child of the register window, so it can be found there and is
    // deleted together with it.
    auto* add = window.findChild<TfrmAddpl*>();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->cmbPlayerType->currentText(), u"Mens"_s);
    add->cmbTeams->setCurrentIndex(add->cmbTeams->findText(u"Kentville"_s));
    QTest::keyClicks(add->txtName, u"Ann Lee"_s);
    QTest::keyClick(add->txtName, Qt::Key_Return);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name='Ann Lee' AND Team=?"_s, {FKent}), 1);
    EXPECT_TRUE(add->txtName->text().isEmpty());
    EXPECT_EQ(add->stBar->PanelText(0), u"Last player added: Ann Lee"_s);
    // The register's list has been filled again while the quick-add window stays open.
    EXPECT_EQ(window.lstPlayers->count(), 1);

    QTest::keyClicks(add->txtName, u"Cher"_s);
    // A single word is no full name. It is refused and left in the box, so the operator can
    // complete it.
    QTest::keyClick(add->txtName, Qt::Key_Return);
    EXPECT_EQ(Script().MessageTexts().last(), u"First or last name missing!\r\nName must contain first and last name."_s);
    EXPECT_EQ(add->txtName->text(), u"Cher"_s);

    // Type 5 has no entry of its own in the type box, so the first entry is taken. Team 0 likewise
    // gives the first entry.
    add->Init(5, 0, 0, &window);
    EXPECT_EQ(add->cmbPlayerType->currentIndex(), 0);
    EXPECT_EQ(add->cmbTeams->currentIndex(), 0);

    // A long name in the status bar asks for no wider window.
    const int width = add->width();
    add->txtName->setText(u"Bartholomew Featherstonehaugh-Wolfenstein"_s);
    QTest::keyClick(add->txtName, Qt::Key_Return);
    EXPECT_EQ(add->stBar->PanelText(0), u"Last player added: Bartholomew Featherstonehaugh-Wolfenstein"_s);
    // Delivers the pending layout requests, so that the size hint below already takes the long
    // name into account.
    QApplication::sendPostedEvents();
    EXPECT_LE(add->minimumSizeHint().width(), width);
}

TEST_F(RegisterCommandsTest, TheQuickAddWindowTakesANameOutOfItsBoxAsItsEnterIsHandled)
{
    // The name is taken out of the box at its Enter: the next name, typed on
    // while the same-name question is open, begins in an empty box and
    // stays there; a name cancelled at the question comes back to the box.
    TfrmRegPl& window = Open(0);
    window.actAddpl->trigger();
    auto* add = window.findChild<TfrmAddpl*>();
    ASSERT_TRUE(add);
    QTest::keyClicks(add->txtName, u"Ann Lee"_s);
    // The first Ann Lee is stored without a question, and that makes the next one a name already
    // in the register.
    QTest::keyClick(add->txtName, Qt::Key_Return);

    // The function runs while the question is open and types into the box behind it. Answer 0
    // keeps a single Ann Lee in the register.
    Script().Choose(0, [add] { QTest::keyClicks(add->txtName, u"Eve Lund"_s); });
    QTest::keyClicks(add->txtName, u"Ann Lee"_s);
    QTest::keyClick(add->txtName, Qt::Key_Return);
    EXPECT_EQ(add->txtName->text(), u"Eve Lund"_s);
    EXPECT_EQ(add->stBar->PanelText(0), u"Last player added: Ann Lee"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name='Ann Lee'"_s), 1);

    // "Eve Lund" is still in the box from the step before and would otherwise run together with
    // the next name.
    add->txtName->clear();
    // Answer 2 cancels. The box is empty at that moment, so the name can be put back without
    // overwriting anything.
    Script().Choose(2);
    QTest::keyClicks(add->txtName, u"Ann Lee"_s);
    QTest::keyClick(add->txtName, Qt::Key_Return);
    EXPECT_EQ(add->txtName->text(), u"Ann Lee"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 1);
}

TEST_F(RegisterCommandsTest, TheQuickAddWindowWithoutATeamStoresInNoTeam)
{
    TfrmRegPl& window = Open(0);
    window.actAddpl->trigger();
    auto* add = window.findChild<TfrmAddpl*>();
    ASSERT_TRUE(add);
    ASSERT_EQ(add->cmbTeams->currentIndex(), 0);
    // Counts the players in "No Team". The comparison has to ignore case, as the same query is
    // used below for a team written "NO TEAM".
    const auto inNoTeam = [this] {
        return Number(u"SELECT COUNT(*) FROM Players P JOIN Teams T ON T.Id=P.Team WHERE T.Name='No Team'"_s);
    };

    // Enter and "Save" alike take the register's "No Team", which stays
    // chosen for the next name.
    QTest::keyClicks(add->txtName, u"Ann Lee"_s);
    QTest::keyClick(add->txtName, Qt::Key_Return);
    EXPECT_EQ(inNoTeam(), 1);
    EXPECT_EQ(add->cmbTeams->currentText(), u"No Team"_s);
    EXPECT_TRUE(add->txtName->text().isEmpty());
    EXPECT_EQ(window.lstPlayers->count(), 1);

    // A register without it gets "NO TEAM", as the players import makes it.
    Exec(u"DELETE FROM Players"_s);
    // The players are deleted first, so that none is left pointing to a team that is gone.
    Exec(u"DELETE FROM Teams WHERE Name='No Team'"_s);
    // The box still has the deleted team chosen, so the window is set up anew before the next
    // name.
    add->Init(0, 0, 0, &window);
    add->txtName->setText(u"Bob Hart"_s);
    QTest::mouseClick(add->cmdSave, Qt::LeftButton);
    EXPECT_EQ(inNoTeam(), 1);
    // The team made here has its name in capitals and an empty short name, unlike the one the
    // register came with.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name='NO TEAM' AND ShortName=''"_s), 1);
    EXPECT_EQ(add->cmbTeams->currentText(), u"NO TEAM"_s);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());

    // A single word still says what is missing and adds no team.
    Exec(u"DELETE FROM Players"_s);
    // As the comparison ignores case, this also removes the "NO TEAM" made a moment ago.
    Exec(u"DELETE FROM Teams WHERE Name='No Team'"_s);
    add->Init(0, 0, 0, &window);
    add->txtName->setText(u"Cher"_s);
    QTest::mouseClick(add->cmdSave, Qt::LeftButton);
    ASSERT_FALSE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(Script().MessageTexts().last(),
              u"First or last name missing!\r\nName must contain first and last name."_s);
    // The name has to be checked before the team is made, otherwise a refused name would leave an
    // empty team behind.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name='No Team'"_s), 0);
}

}  // namespace
