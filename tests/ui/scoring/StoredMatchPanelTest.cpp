// The match set-up's panel for playing against a stored match: the file, the
// grid of its matches, the choice in it and the start against the chosen legs.

#include "domain/scoring/ScoreSheet.h"
#include "domain/stats/ScoreSplitter.h"
#include "engine/setup/MatchSetupRules.h"
#include "platform/WindowMessages.h"
#include "platform/Zip.h"
#include "tests/engine/stats/CountyMatchFixture.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/support/ListClicks.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/games/Autoplayer.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ConfigMatch.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The three tick-box columns have consecutive numbers, which lets Ticked walk them from ColLeft to
// ColBoth in one loop. Its strings carry these numbers, so "1:6" is the Both box of the first
// match.
constexpr int ColLeft = 4;
constexpr int ColRight = 5;
constexpr int ColBoth = 6;

// Takes the row as the grid counts it, headings included, while item() counts from the first row
// below the headings. With one heading row, row 1 becomes item row 0. The result is null where the
// grid holds no item, so callers test it before use.
QTableWidgetItem* Box(TfrmConfigMatch& AWizard, int ACol, int ARow)
{
    return AWizard.strG->item(ARow - AWizard.strG->FixedRows(), ACol);
}

// The ticked boxes of the grid as "row:column".
QStringList Ticked(TfrmConfigMatch& AWizard)
{
    QStringList ticked;
    // Row 0 holds the headings, and RowCount includes it: a grid with one match has a count of 2.
    for (int row = 1; row < AWizard.strG->RowCount(); ++row)
        for (int col = ColLeft; col <= ColBoth; ++col)
            if (QTableWidgetItem* box = Box(AWizard, col, row); box && box->checkState() == Qt::Checked)
                ticked << u"%1:%2"_s.arg(row).arg(col);
    return ticked;
}

// The operator clicks a box of the grid.
void Tick(TfrmConfigMatch& AWizard, int ACol, int ARow)
{
    QTableWidgetItem* box = Box(AWizard, ACol, ARow);
    // A fatal assertion in a helper leaves only the helper. The calling test goes on and fails at
    // its next check.
    ASSERT_TRUE(box);
    // Changing the state on the item makes the table report the change by its signal, so no mouse
    // position is needed. The panel may alter the state again while this call runs, as it does for
    // a refused side.
    box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// The questions asked, in order.
QStringList Questions(const test::ScriptedDialogs& AScript)
{
    QStringList texts;
    // The script records plain messages and other dialogs as well. Only entries of kind "choice"
    // are questions.
    for (const test::ShownDialog& shown : AScript.Shown())
        if (shown.kind == u"choice"_s)
            texts << shown.text;
    return texts;
}

// Removes the set-up as well as any score window a test started from it, whichever of the two is
// still there.
void DeleteWindows()
{
    test::DeleteTopLevelWindows(
        [](QWidget* AWindow) { return qobject_cast<TfrmMain*>(AWindow) || qobject_cast<TfrmConfigMatch*>(AWindow); });
}

// A database holding one stored singles match, Ann Lee against Bob Hart at
// 501, which Ann won 2-0: leg 1 in 180, 180, 141 and leg 2 in 100, 140, 180,
// 81. The set-up opens on the same file and plays Cy against Di.
class StoredMatchPanelTest : public RegisterTest {
protected:
    // The stored match and the players must be in the database before the set-up opens, because
    // the lists are clicked by player id straight afterwards.
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int team = AddTeam(u"Devon"_s, u"DEV"_s);
        Ann = AddPlayer(u"Ann"_s, u"Lee"_s, 0, team);
        Bob = AddPlayer(u"Bob"_s, u"Hart"_s, 0, team);
        Cy = AddPlayer(u"Cy"_s, u"Dent"_s, 0, team);
        Di = AddPlayer(u"Di"_s, u"Moss"_s, 0, team);
        // The result 2 and 0 is what the grid shows as "2-0". The id 40 ties the legs to this
        // match and comes back as the object of the grid's row.
        Exec(u"INSERT INTO Matchlog (Id,Title,MatchType,Gametype,Playertype,LegSetL,LegSetR,TheDate) "
             "VALUES (40,'Ann Lee v Bob Hart',0,0,0,2,0,'2026-01-05 20:00:00')"_s);
        // The four numbers at the end are running totals of points and darts over the match, not
        // over the leg. Ann has 501 points in 9 darts after leg 1 and 1002 in 21 after leg 2. Bob
        // has 120 in 6, then 420 in 15.
        StoreLeg(1, u"180;321;180;141;141;0;"_s, u"60;441;60;381;"_s, 501, 9, 120, 6);
        StoreLeg(2, u"100;401;140;261;180;81;81;0;"_s, u"100;401;100;301;100;201;"_s, 1002, 21, 420, 15);
        Wizard = ShowMatchSetup(Db(), nullptr);
        ASSERT_TRUE(Wizard);
        test::ClickRow(Wizard->lstPlayer1, Cy);
        test::ClickRow(Wizard->lstPlayer2, Di);
        // Dialogs shown while the fixture was built are dropped, so a test's first look at the
        // script finds only what it caused itself.
        Script().ClearShown();
    }

    void TearDown() override
    {
        // The windows work on the fixture's database, so they go before the base class takes the
        // fixture down.
        DeleteWindows();
        RegisterTest::TearDown();
    }

    // Leg ALeg of match 40: Ann's row with her running totals, Bob's row.
    void StoreLeg(int ALeg, const QString& AAnn, const QString& ABob, int AAnnPoints, int AAnnDarts, int ABobPoints,
                  int ABobDarts)
    {
        // Each leg needs two rows, one per side: Ann's with score side 0, then Bob's with score
        // side 1.
        for (const bool ann : {true, false}) {
            const QString text = ann ? AAnn : ABob;
            int points = 0;
            // The row's text alternates a visit's score with the points left after it, and
            // VisitScores picks out the scores. For leg 1, Ann's 180, 180 and 141 add up to 501
            // and leave 0, while Bob's 60 and 60 leave 381.
            for (const int visit : TQovScoresplitter::VisitScores(text))
                points += visit;
            // The values are bound in column order after the fixed match id 40, format 501 and
            // start score 501. FPointsleft is 0 just for the side that won the leg.
            Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FPlayerName,FGameFormat,"
                 "FLegStartPoints,FTotalInLeg,FPointsleft,FTotalPoints,FTotalDarts,Gridtext) "
                 "VALUES (40,?,?,?,?,501,501,?,?,?,?,?)"_s,
                 {ALeg, ann ? 0 : 1, ann ? Ann : Bob, ann ? u"Ann Lee"_s : u"Bob Hart"_s, points, 501 - points,
                  ann ? AAnnPoints : ABobPoints, ann ? AAnnDarts : ABobDarts, text});
        }
    }

    void OpenFile()
    {
        // The answer to the file dialog is queued before the click, since the dialog is opened and
        // answered while the click is being handled. The chosen file is the one the set-up itself
        // runs on.
        Script().Files({FFile});
        QTest::mouseClick(Wizard->cmdMatch, Qt::LeftButton);
        ASSERT_TRUE(Wizard->panMatch->isVisible());
    }

    // A guarded pointer, because the set-up deletes itself after starting a match. It then turns
    // null, which one test checks.
    QPointer<TfrmConfigMatch> Wizard;
    int Ann = 0;
    int Bob = 0;
    int Cy = 0;
    int Di = 0;
};

// Covers two refusals that come before the file dialog: no players chosen, and a format other than
// singles. In both cases the panel stays hidden.
TEST_F(StoredMatchPanelTest, TheFileIsRefusedWithoutBothSidesOrForAnotherFormat)
{
    // SetUp has already chosen Cy and Di, so the choice must be cleared to reach the first
    // refusal.
    QTest::mouseClick(Wizard->cmdClear, Qt::LeftButton);
    QTest::mouseClick(Wizard->cmdMatch, Qt::LeftButton);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Select the players first !"_s});

    Exec(u"INSERT INTO Pairs (Id,Player1,Player2,Displayname) VALUES (100,?,?,'Lee/Hart'),(200,?,?,'Dent/Moss')"_s,
         {Ann, Bob, Cy, Di});
    // The pairs 100 and 200 are in the database by now, so both lists can offer them once the
    // format is Pairs.
    Wizard->cmdMatchtype->setCurrentIndex(static_cast<int>(TWizardFormat::Pairs));
    test::ClickRow(Wizard->lstPlayer1, 100);
    test::ClickRow(Wizard->lstPlayer2, 200);
    // Drops the first refusal, so that the next comparison sees the second message alone.
    Script().ClearShown();
    QTest::mouseClick(Wizard->cmdMatch, Qt::LeftButton);
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"Match type must be set to singles.\r\nPlayertype must be mens, ladies, boys or girls."_s});
    EXPECT_TRUE(Script().Requests<FileRequest>().empty());
    EXPECT_FALSE(Wizard->panMatch->isVisible());
}

TEST_F(StoredMatchPanelTest, TheGridOffersLeftRightBothAndAll)
{
    OpenFile();
    const std::vector<FileRequest> asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, u"Open Qov database..."_s);
    EXPECT_EQ(asked[0].filter, u"Tolvane DB (*.qov);;ZIP compressed qov file (*.zip)"_s);
    EXPECT_TRUE(Questions(Script()).isEmpty()) << "no split question for a singles match";
    // While the panel is open, its own button, the format and Cancel are locked. Closing the
    // panel, at the end of this test, has to release them again.
    EXPECT_FALSE(Wizard->cmdMatch->isEnabled());
    EXPECT_FALSE(Wizard->spFormat->isEnabled()) << "the format stays as the grid was read";
    EXPECT_FALSE(Wizard->cmdCancel->isEnabled());
    EXPECT_FALSE(Wizard->cmdStartMatch->isEnabled());
    // The heading row and the one stored match.
    ASSERT_EQ(Wizard->strG->RowCount(), 2);
    EXPECT_EQ(Wizard->strG->Cells(0, 1), u"1"_s);
    // The row carries the match's database id as its object, apart from the running number shown
    // in the first cell.
    EXPECT_EQ(Wizard->strG->Objects(0, 1), 40);
    EXPECT_EQ(Wizard->strG->Cells(1, 1), u"Ann Lee v Bob Hart"_s);
    EXPECT_EQ(Wizard->strG->Cells(2, 1), u"2-0"_s);
    // The averages are per dart and come from the totals of the whole match: 1002 / 21 = 47.71 for
    // Ann and 420 / 15 = 28.00 for Bob.
    EXPECT_EQ(Wizard->strG->Cells(3, 1), u"47.71-28.00"_s);

    // Bob lost 0-2 and has no won leg to replay. The tick is refused with a message and taken
    // back, so no box stays ticked.
    Tick(*Wizard, ColRight, 1);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"This player won no legs !"_s});
    EXPECT_TRUE(Ticked(*Wizard).isEmpty());
    EXPECT_FALSE(Wizard->cmdStartMatch->isEnabled());

    Tick(*Wizard, ColLeft, 1);
    EXPECT_EQ(Ticked(*Wizard), QStringList{u"1:4"_s});
    EXPECT_EQ(Wizard->labWhat->text(), u"Play against Ann Lee"_s);
    EXPECT_TRUE(Wizard->cmdStartMatch->isEnabled());

    Tick(*Wizard, ColBoth, 1);
    EXPECT_EQ(Ticked(*Wizard), QStringList{u"1:6"_s}) << "one box at a time";
    // For Both the label joins the two surnames, whereas a single side is named in full.
    EXPECT_EQ(Wizard->labWhat->text(), u"Play against Lee-Hart"_s);

    // All and the boxes exclude each other in both directions: setting All clears the ticked box,
    // and ticking a box clears All. Either one alone is enough to enable Start.
    QTest::mouseClick(Wizard->chkAllM, Qt::LeftButton);
    EXPECT_TRUE(Wizard->chkAllM->isChecked());
    EXPECT_TRUE(Ticked(*Wizard).isEmpty());
    EXPECT_EQ(Wizard->labWhat->text(), u"Play against all players in the database"_s);
    EXPECT_TRUE(Wizard->cmdStartMatch->isEnabled());
    Tick(*Wizard, ColLeft, 1);
    EXPECT_FALSE(Wizard->chkAllM->isChecked());
    // The first click sets All and thereby clears the box ticked just before. The second click
    // takes All off again, which leaves nothing chosen.
    QTest::mouseClick(Wizard->chkAllM, Qt::LeftButton);
    QTest::mouseClick(Wizard->chkAllM, Qt::LeftButton);
    EXPECT_FALSE(Wizard->cmdStartMatch->isEnabled()) << "Start follows the box";

    QTest::mouseClick(Wizard->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(Wizard->panMatch->isVisible());
    EXPECT_TRUE(Wizard->cmdMatch->isEnabled());
    EXPECT_TRUE(Wizard->spFormat->isEnabled());
    EXPECT_TRUE(Wizard->cmdCancel->isEnabled());
    EXPECT_TRUE(Wizard->cmdStart->isEnabled());
}

TEST_F(StoredMatchPanelTest, AFileWithoutMatchesAtTheStartScoreGivesAnEmptyGridAndAllDoesNothing)
{
    // The stored legs start at 501, so with 301 set before the file is opened none of them fits.
    Wizard->spFormat->setValue(301);
    OpenFile();
    // An empty grid still has its heading and one blank row, so the count is the same as for one
    // match. Only the empty title cell tells the two apart.
    EXPECT_EQ(Wizard->strG->RowCount(), 2);
    EXPECT_TRUE(Wizard->strG->Cells(1, 1).isEmpty());
    QTest::mouseClick(Wizard->chkAllM, Qt::LeftButton);
    // With no match listed, the box does not stay checked after the click, and so Start has
    // nothing to follow.
    EXPECT_FALSE(Wizard->chkAllM->isChecked());
    EXPECT_FALSE(Wizard->cmdStartMatch->isEnabled());
}

TEST_F(StoredMatchPanelTest, AZippedDatabaseIsUnpackedAndOpenedAndAZipWithoutOneIsRefused)
{
    const QString copy = TempPath(u"source.qov"_s);
    // SQLite writes a complete copy of the open database into a new file, so the archive can be
    // built while the fixture keeps its connection.
    Exec(u"VACUUM INTO ?"_s, {copy});
    const QString archive = TempPath(u"club.zip"_s);
    // The entry is named club.qov while the copy on disk is source.qov. A club.qov found beside
    // the archive later could therefore only come from unpacking.
    ASSERT_TRUE(ZipAddFile(archive, copy, u"club.qov"_s));
    Script().Files({archive});
    QTest::mouseClick(Wizard->cmdMatch, Qt::LeftButton);
    ASSERT_TRUE(Wizard->panMatch->isVisible());
    EXPECT_EQ(Wizard->strG->Cells(1, 1), u"Ann Lee v Bob Hart"_s);
    EXPECT_FALSE(QFile::exists(TempPath(u"club.qov"_s))) << "nothing is unpacked beside the archive";
    // The panel has to be closed first, because the button that opens a file is disabled while it
    // shows.
    QTest::mouseClick(Wizard->cmdClose, Qt::LeftButton);

    const QString empty = TempPath(u"empty.zip"_s);
    // The same database goes in under a .txt name. The refusal thus depends on the entry's name
    // and not on its content.
    ASSERT_TRUE(ZipAddFile(empty, copy, u"club.txt"_s));
    Script().ClearShown();
    Script().Files({empty});
    QTest::mouseClick(Wizard->cmdMatch, Qt::LeftButton);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"No *.qov database file in ZIP archive !"_s});
    EXPECT_FALSE(Wizard->panMatch->isVisible());
}

// The start against Ann's side: the computer on the right throws her two legs.
TEST_F(StoredMatchPanelTest, StartPlaysAgainstTheChosenPlayersLegs)
{
    OpenFile();
    Tick(*Wizard, ColLeft, 1);
    Script().ClearShown();
    Script().Choose(0).Choose(0);  // "Yes", then "Left side" starts
    QTest::mouseClick(Wizard->cmdStartMatch, Qt::LeftButton);
    ASSERT_EQ(Questions(Script()).size(), 2);
    EXPECT_TRUE(Questions(Script()).constFirst().startsWith(u"PLAYING AGINST THE COMPUTER\r\nMens: Singles 501."_s));
    // The score window is fetched while the set-up still exists, because the set-up is the only
    // way to it from here.
    QPointer<TfrmMain> window = Wizard->ScoreWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(Wizard->WindowResult(), TfrmConfigMatch::mrStoredMatchStart);
    // A deferred deletion waits for the event loop, which does not run inside a test, so it is
    // delivered by hand. From here on Wizard must not be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Wizard.isNull());
    EXPECT_TRUE(window->Autoplay().Active());
    EXPECT_TRUE(window->Autoplay().Replaying());
    EXPECT_EQ(window->stBar->PanelText(0), u"Autoplay ON"_s) << "before the first visit";
    TAutoplayer& computer = *window->Autoplay().apAutoplayBig;
    QStringList legs;
    // Both replay legs must be Ann's. Bob's rows of the same two legs are left out, as he won
    // neither.
    for (const TThelegs& leg : computer.Base().Legs())
        legs << leg.Who;
    EXPECT_EQ(legs, (QStringList{u"Ann Lee"_s, u"Ann Lee"_s}));

    // One leg: the operator scores 0, the computer throws.
    ScoreSheet& right = window->strScore2->Sheet();
    QVector<int> thrown;
    // Ann's leg takes three visits, and with the operator's visits between them about six rounds
    // are enough. The limit of 20 only keeps a failure from looping for ever.
    for (int visit = 0; visit < 20 && right.LegsWon() == 0; ++visit) {
        // Posted events are delivered first, so that Side() is read after the last visit has been
        // dealt with.
        QCoreApplication::sendPostedEvents();
        if (window->Side()) {
            ASSERT_TRUE(computer.Enabled());
            const int before = right.PointsLeft();
            computer.ThrowVisit();
            QCoreApplication::sendPostedEvents();
            // Once the leg is won the sheet may already show the next leg's start score, so the
            // points left count as 0. The last visit is then 141 - 0 = 141.
            thrown << before - (right.LegsWon() > 0 ? 0 : right.PointsLeft());
        } else {
            // A score of 0 passes the turn without bringing the left side nearer to a win, so the
            // computer is sure to take the leg.
            QTest::keyClicks(window->txtInput, u"0"_s);
            QTest::keyClick(window->txtInput, Qt::Key_Return);
        }
    }
    ASSERT_EQ(right.LegsWon(), 1);
    const QVector<int> first = computer.Base().Legs().at(0).Scores;
    // Comparing the whole list checks the order of the visits as well as their scores: 180, 180,
    // 141 from the first stored leg.
    EXPECT_EQ(thrown, first);

    // The match is stored and counts for the operator on the left; the
    // computer's side is kept under no player and counts for nobody.
    const int match = right.MatchID();
    EXPECT_EQ(right.PlayerId(), 0);
    EXPECT_EQ(Text(u"SELECT COUNT(*) FROM Matchlog WHERE Id=?"_s, {match}), u"1"_s);
    EXPECT_EQ(Text(u"SELECT LegsPlayed FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {match, Cy}), u"1"_s);
    EXPECT_EQ(Text(u"SELECT COUNT(*) FROM SingleStats WHERE MatchId=? AND PlayerId<>?"_s, {match, Cy}), u"0"_s);
    // Rows under player 0 are allowed here. The check only demands that no real player is given
    // the computer's checkout.
    EXPECT_EQ(Text(u"SELECT COUNT(*) FROM DartsOut WHERE MatchId=? AND PlayerId<>0"_s, {match}), u"0"_s);
}

TEST_F(StoredMatchPanelTest, WithoutLegsToReplayTheMatchStartsWithoutTheComputer)
{
    OpenFile();
    // The box is ticked while the grid still shows the won legs. Since the message appears all the
    // same, the start reads the legs from the file again.
    Tick(*Wizard, ColBoth, 1);
    // The file loses its won legs before the start.
    Exec(u"UPDATE Savedlegs SET FPointsleft=1"_s);
    // One point left in each row means that no leg counts as won any more.
    Script().ClearShown();
    Script().Choose(0).Choose(0);
    QTest::mouseClick(Wizard->cmdStartMatch, Qt::LeftButton);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Autoplay stopped. No records in selected match."_s});
    QPointer<TfrmMain> window = Wizard->ScoreWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->Autoplay().Active());
    // The match still goes ahead, with the input open for scores typed by hand.
    EXPECT_TRUE(window->txtInput->isEnabled());
}

// The split question for a file whose newest match is a County match.
class SplitPanelTest : public CountyDetailsTest {
protected:
    void SetUp() override
    {
        CountyDetailsTest::SetUp();
        // The fixture's legs are set to a 501 start, as legs of another start score would not be
        // listed in the panel.
        Exec(u"UPDATE Savedlegs SET FGameFormat=501,FLegStartPoints=501"_s);
        Exec(u"UPDATE Players SET Team=?"_s, {AddTeam(u"Devon"_s, u"DEV"_s)});
        Wizard = ShowMatchSetup(Db(), nullptr);
        ASSERT_TRUE(Wizard);
        // A player must be chosen on each side, or the file button only answers with a message.
        test::ClickRow(Wizard->lstPlayer1, home[2]);
        test::ClickRow(Wizard->lstPlayer2, away[2]);
        Script().ClearShown();
    }

    void TearDown() override
    {
        DeleteWindows();
        CountyDetailsTest::TearDown();
    }

    QPointer<TfrmConfigMatch> Wizard;
};

TEST_F(SplitPanelTest, YesSplitsTheMatchIntoItsPairingsAndNoKeepsItWhole)
{
    Script().Files({FFile}).Choose(0);
    QTest::mouseClick(Wizard->cmdMatch, Qt::LeftButton);
    EXPECT_EQ(Questions(Script()), QStringList{u"Split match into individual matches ?"_s});
    // The heading and three pairings. The pairing checked below is in row 2.
    ASSERT_EQ(Wizard->strG->RowCount(), 4);
    EXPECT_EQ(Wizard->strG->Cells(1, 2), u"H2 Home v K2 Away"_s);
    EXPECT_EQ(Wizard->strG->Cells(2, 2), u"2-0"_s);
    Tick(*Wizard, ColBoth, 2);
    EXPECT_EQ(Wizard->labWhat->text(), u"Play against Home-Away"_s);
    QTest::mouseClick(Wizard->cmdClose, Qt::LeftButton);

    Script().ClearShown();
    // The question comes again for the same file, so the earlier Yes is not remembered. Answer 1
    // is No.
    Script().Files({FFile}).Choose(1);
    QTest::mouseClick(Wizard->cmdMatch, Qt::LeftButton);
    EXPECT_EQ(Questions(Script()), QStringList{u"Split match into individual matches ?"_s});
    // Unsplit, the match takes a single row under the team names.
    ASSERT_EQ(Wizard->strG->RowCount(), 2);
    EXPECT_EQ(Wizard->strG->Cells(1, 1), u"Devon v Kent"_s);
}

}  // namespace
