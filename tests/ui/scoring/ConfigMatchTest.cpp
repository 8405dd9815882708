/*
 * Drives the match set-up window as an operator would, with clicks, keys and scripted answers, and
 * checks what reaches the set-up, the remembered settings, the database and the score windows. The
 * fixture fills the register with three players and opens the window before a test, then deletes
 * that window and some kinds of score window afterwards. Answers are queued on the script before
 * the action that asks for them. A window that closes itself goes by deferred deletion, so a test
 * sends those events before it checks that the window is gone or opens the next one.
 */
#include "domain/scoring/ScoreSheet.h"
#include "engine/publishing/LivePublisher.h"
#include "engine/setup/MatchSetupRules.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovSetupGame.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/support/TestPrinters.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/support/ListClicks.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/games/CricketWindow.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ConfigMatch.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/SimpleScoreWindow.h"
#include "ui/stats/MatchStatsScreen.h"
#include "ui/widgets/HLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Counts the snapshots written to the live export.
class ExportCounter : public TLiveSnapshotSink {
public:
    // Keeps a reference to the caller's counter, which must therefore outlive the sink.
    explicit ExportCounter(int& AExports) : FExports(AExports) {}
    void StartLiveUpload(TQovLivescore) override {}
    void StartLiveExport(TQovLivescore) override { ++FExports; }
    void StartLiveTextUpload(const QString&, const QString&, bool) override {}

private:
    int& FExports;
};

// A match set-up on a register of three men.
class ConfigMatchTest : public RegisterTest {
protected:
    // The base class comes first because the team and players are written to its register. They go
    // in before the window opens, so its lists hold all three from the start.
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int team = AddTeam(u"Devon"_s, u"DEV"_s);
        Ann = AddPlayer(u"Ann"_s, u"Lee"_s, 0, team);
        Bob = AddPlayer(u"Bob"_s, u"Hart"_s, 0, team);
        // No id is kept for this player: the tests reach him with the arrow keys, not by clicking
        // his row.
        AddPlayer(u"Cy"_s, u"Dent"_s, 0, team);
        Open();
    }

    void TearDown() override
    {
        // After a start or a cancel the window may already be gone. The guarded pointer is then
        // null, and deleting null does nothing.
        delete Wizard.data();
        // A started match leaves its window open at top level, outside the set-up's lifetime. Only
        // these two classes are picked here, so a test that opens another kind of score window
        // deletes it itself.
        test::DeleteTopLevelWindows([](QWidget* AWindow) {
            return qobject_cast<TfrmMain*>(AWindow) || qobject_cast<TfrmStats*>(AWindow);
        });
        RegisterTest::TearDown();
    }

    // Also called again within a test once the previous window has gone, to see what a new one
    // remembers. A failed assertion here leaves only this function, not the test that called it.
    void Open()
    {
        Wizard = ShowMatchSetup(Db(), nullptr);
        ASSERT_TRUE(Wizard);
    }

    // Turns null by itself when the window is deleted, which is how the tests see that the set-up
    // has closed.
    QPointer<TfrmConfigMatch> Wizard;
    // Register ids, set in SetUp. Zero is also what the set-up holds for a side with nobody
    // chosen.
    int Ann = 0;
    int Bob = 0;
};

TEST_F(ConfigMatchTest, TheSameSideOnBothSidesIsRefused)
{
    EXPECT_EQ(Wizard->windowTitle(), u"Match setup"_s);
    EXPECT_EQ(Wizard->lstPlayer1->count(), 3);
    EXPECT_FALSE(Wizard->cmdStart->isEnabled());
    test::ClickRow(Wizard->lstPlayer1, Ann);
    EXPECT_EQ(Wizard->txtPlayer1->Caption(), u"Ann Lee"_s);
    EXPECT_EQ(Wizard->txtPlayer1->HeaderText(), u"Devon"_s);
    // Drops what was shown so far, so that the list compared below holds just the message from the
    // second click.
    Script().ClearShown();
    test::ClickRow(Wizard->lstPlayer2, Ann);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Sorry, it's not allowed to have the same team on both sides !"_s});
    // The refused side keeps its placeholder header and the id 0, so a refusal leaves no
    // half-chosen player behind.
    EXPECT_EQ(Wizard->txtPlayer2->HeaderText(), u"RIGHT SIDE"_s);
    EXPECT_EQ(Wizard->Setup().PlayerRight, 0);
    EXPECT_FALSE(Wizard->cmdStart->isEnabled());
    test::ClickRow(Wizard->lstPlayer2, Bob);
    EXPECT_TRUE(Wizard->cmdStart->isEnabled());
    // The title is filled in once both sides are known, and the change of format below empties it
    // again.
    EXPECT_EQ(Wizard->txtMatchtitle->text(), u"Ann Lee v Bob Hart"_s);
    // A change of format clears both sides.
    Wizard->cmdMatchtype->setCurrentIndex(static_cast<int>(TWizardFormat::Premier));
    EXPECT_FALSE(Wizard->cmdStart->isEnabled());
    EXPECT_EQ(Wizard->txtPlayer1->HeaderText(), u"LEFT SIDE"_s);
    EXPECT_TRUE(Wizard->txtMatchtitle->text().isEmpty());
}

// A pair of long names shows whole in the side's box and its header, in a
// smaller font, rather than cut at the edges.
TEST_F(ConfigMatchTest, ALongPairShowsItsWholeNamesAndHeader)
{
    const int first = AddPlayer(u"Christopher"_s, u"Montgomery-Smythe"_s);
    const int second = AddPlayer(u"Alexander"_s, u"Richardson-Whitfield"_s);
    // The display name differs from the players' joined names on purpose: the box shows the joined
    // names and the header the display name, so each text is measured on its own.
    const int pair = Insert(u"INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,?)"_s,
                            {first, second, u"Montgomery-Smythe-Fotheringham/Richardson-Whitfield"_s});
    // The pair was inserted after the window opened. Changing the format makes the list offer
    // pairs, this one included.
    Wizard->cmdMatchtype->setCurrentIndex(static_cast<int>(TWizardFormat::Pairs));
    test::ClickRow(Wizard->lstPlayer1, pair);
    const THLabel& side = *Wizard->txtPlayer1;
    ASSERT_EQ(side.Caption(), u"Christopher Montgomery-Smythe/Alexander Richardson-Whitfield"_s);
    QFont value = side.ValueFont;
    // A font is sized either in pixels or in points, and pixelSize() gives -1 for one sized in
    // points. The drawn size has to go back in the same unit, or the width measured would be that
    // of another font.
    if (value.pixelSize() > 0)
        value.setPixelSize(side.ValueDrawSize());
    else
        value.setPointSize(side.ValueDrawSize());
    // The value is drawn inside the box's frame of 3 pixels on each side.
    EXPECT_LE(QFontMetrics(value, &side).horizontalAdvance(side.Caption()), side.width() - 6);
    const TTopLabel& header = *side.Toplabel();
    ASSERT_EQ(header.Caption(), u"Montgomery-Smythe-Fotheringham/Richardson-Whitfield"_s);
    EXPECT_LE(QFontMetrics(header.DrawFont(), &header).horizontalAdvance(header.Caption()), header.width() - 4);
    // Without a lower bound, a font shrunk to almost nothing would also pass the width checks.
    EXPECT_GT(QFontMetrics(header.DrawFont(), &header).height(), 8) << "still readable";
}

TEST_F(ConfigMatchTest, SidesArePickedWithTheArrowKeysAndStayClearedAfterClear)
{
    // The lists run Ann, Bob, Cy by last name: Dent, Hart, Lee.
    Wizard->lstPlayer1->setFocus();
    // Nothing is selected yet, so the first press lands on the top row, and the next one moves to
    // the second.
    QTest::keyClick(Wizard->lstPlayer1, Qt::Key_Down);
    EXPECT_EQ(Wizard->txtPlayer1->Caption(), u"Cy Dent"_s);
    QTest::keyClick(Wizard->lstPlayer1, Qt::Key_Down);
    EXPECT_EQ(Wizard->txtPlayer1->Caption(), u"Bob Hart"_s);
    Wizard->lstPlayer2->setFocus();
    QTest::keyClick(Wizard->lstPlayer2, Qt::Key_Down);
    EXPECT_EQ(Wizard->txtPlayer2->Caption(), u"Cy Dent"_s);
    // End jumps to the last row, which is Ann. The left side holds Bob by now, so the two sides
    // differ and the start is allowed.
    QTest::keyClick(Wizard->lstPlayer2, Qt::Key_End);
    EXPECT_EQ(Wizard->Setup().PlayerRight, Ann);
    EXPECT_TRUE(Wizard->cmdStart->isEnabled());

    QTest::mouseClick(Wizard->cmdClear, Qt::LeftButton);
    EXPECT_EQ(Wizard->Setup().PlayerLeft, 0);
    EXPECT_EQ(Wizard->Setup().PlayerRight, 0);
    // The selection must go along with the ids, or the list would still mark a player whom the
    // set-up no longer holds.
    EXPECT_TRUE(Wizard->lstPlayer1->selectedItems().isEmpty());
    EXPECT_FALSE(Wizard->cmdStart->isEnabled());
}

TEST_F(ConfigMatchTest, AStartRemembersTheValuesAndCancelDoesNot)
{
    // Both values differ from what a new window shows, so finding them again after reopening
    // proves that they were stored.
    Wizard->spFormat->setValue(301);
    Wizard->spLegs->stepUp();
    EXPECT_EQ(Wizard->spLegs->value(), 3);
    test::ClickRow(Wizard->lstPlayer1, Ann);
    test::ClickRow(Wizard->lstPlayer2, Bob);
    Script().ClearShown();
    // The answers are used in the order of the questions, and both must be queued before the start
    // runs.
    Script().Choose(0).Choose(0);  // "Yes", then "Left side" starts
    Wizard->actClassicExecute();
    ASSERT_EQ(Script().Shown().size(), 2u);
    EXPECT_EQ(Script().Shown()[0].text, u"Mens: Singles 301. Best of 3 legs. Is this correct ?"_s);
    EXPECT_EQ(Script().Shown()[1].text, u"Who starts the match ?"_s);
    // Outside a running event loop a deferred deletion stays pending, so it is sent by hand before
    // the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Wizard.isNull()) << "a start closes the set-up";
    EXPECT_EQ(Setting::cfStartFrom.Read(), 301);

    Open();
    EXPECT_EQ(Wizard->spFormat->value(), 301);
    EXPECT_EQ(Wizard->spLegs->value(), 3);
    EXPECT_EQ(Wizard->labMatchConfig->text(), u"Mens: Singles 301. Best of 3 legs. "_s);
    // Moves the legs away from 3, so that the cancel has a change to throw away.
    Wizard->spLegs->stepUp();
    QTest::mouseClick(Wizard->cmdCancel, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Wizard.isNull());

    Open();
    EXPECT_EQ(Wizard->spLegs->value(), 3) << "cancel keeps the remembered values";
}

TEST_F(ConfigMatchTest, NoToTheQuestionLeavesTheSetUpAsItWas)
{
    test::ClickRow(Wizard->lstPlayer1, Ann);
    test::ClickRow(Wizard->lstPlayer2, Bob);
    // Index 1 is the second button, "No". One answer is enough, because the question of who starts
    // is not reached.
    Script().Choose(1);
    Wizard->actClassicExecute();
    ASSERT_FALSE(Wizard.isNull());
    EXPECT_EQ(Wizard->ScoreWindow(), nullptr);
    // Declining must happen before anything is written: a row here would be a match that nobody
    // started.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 0);
    EXPECT_TRUE(Wizard->cmdStart->isEnabled());
}

TEST_F(ConfigMatchTest, TheStartPutsTheSidesAndTheHandicapOnTheScoreWindow)
{
    // The handicap comes off the left side's start: 501 - 100 = 401, while the right side keeps
    // 501.
    Wizard->spHcp->setValue(100);
    test::ClickRow(Wizard->lstPlayer1, Ann);
    test::ClickRow(Wizard->lstPlayer2, Bob);
    Script().Choose(0).Choose(1);  // "Yes", then "Right side" starts
    Wizard->actClassicExecute();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TfrmMain* window = nullptr;
    // The set-up is already deleted and cannot be asked for its score window, so the window is
    // looked up by class among the top-level ones.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TfrmMain*>(top))
            window = found;
    ASSERT_NE(window, nullptr);
    const ScoreSheet& left = window->strScore1->Sheet();
    const ScoreSheet& right = window->strScore2->Sheet();
    EXPECT_EQ(left.StartPoints(), 401);
    EXPECT_EQ(right.StartPoints(), 501);
    EXPECT_EQ(left.PlayerId(), Ann);
    EXPECT_EQ(right.PlayerId(), Bob);
    EXPECT_FALSE(left.StartedMatch());
    // Side() is true for the right side, matching the second button chosen above.
    EXPECT_TRUE(window->Side()) << "the right side throws first";
    EXPECT_EQ(window->windowTitle(), u"Ann Lee v Bob Hart"_s);
    const int match = left.MatchID();
    EXPECT_GT(match, 0);
    // Both sheets carry the id of the one Matchlog row. Its format stays 501, as the handicap
    // changes a side's start and not the match.
    EXPECT_EQ(right.MatchID(), match);
    EXPECT_EQ(Number(u"SELECT LegFormat FROM Matchlog WHERE Id=?"_s, {match}), 501);
}

TEST_F(ConfigMatchTest, TheSimpleScoreSheetStartsTheMatchInTheSimpleWindow)
{
    test::ClickRow(Wizard->lstPlayer1, Ann);
    test::ClickRow(Wizard->lstPlayer2, Bob);
    Script().Choose(0).Choose(0);  // "Yes", then "Left side" starts
    // Triggering the menu entry runs the same command as choosing it, without opening the menu.
    Wizard->mnuLarge->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Wizard.isNull()) << "the wizard closes";
    TfrmScore* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TfrmScore*>(top))
            window = found;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->sc1->Sheet().PlayerId(), Ann);
    EXPECT_EQ(window->sc2->Sheet().PlayerId(), Bob);
    EXPECT_EQ(window->windowTitle(), u"Ann Lee v Bob Hart"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 1);
    // The table holds a single row at this point, so the highest id is that of the match just
    // started.
    EXPECT_EQ(window->sc1->Sheet().MatchID(), Number(u"SELECT MAX(Id) FROM Matchlog"_s));
    // TearDown does not pick windows of this class, so the test removes it while the register is
    // still there.
    delete window;
}

TEST_F(ConfigMatchTest, CricketStartsWithoutTheQuestionAndWithoutAMatchLogRow)
{
    Wizard->cmdMatchtype->setCurrentIndex(int(TWizardFormat::Cricket));
    test::ClickRow(Wizard->lstPlayer1, Ann);
    test::ClickRow(Wizard->lstPlayer2, Bob);
    Script().ClearShown();
    // A single answer is queued, unlike the other starts, since Cricket skips the question whether
    // the set-up is correct.
    Script().Choose(0);  // "Left side" starts
    Wizard->actClassicExecute();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Wizard.isNull()) << "the wizard closes";
    EXPECT_EQ(Script().Shown().size(), 1) << "only who starts is asked";
    TfrmCricket* window = test::FindTopLevelWindow<TfrmCricket>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 0);
    // Like the simple score window, this class is not among those that TearDown deletes.
    delete window;
}

TEST_F(ConfigMatchTest, TheFirstChainedStartMakesAChainOfItsOwn)
{
    Wizard->cmbGametype->setCurrentIndex(1);
    test::ClickRow(Wizard->lstPlayer1, Ann);
    test::ClickRow(Wizard->lstPlayer2, Bob);
    // Emits the menu's signal by hand, so its entries are brought up to date without a popup
    // opening.
    Wizard->mnuStart->aboutToShow();
    EXPECT_TRUE(Wizard->mnuStartCC->isEnabled());
    Script().ClearShown();
    Script().Choose(0).Choose(0);
    Wizard->cmdStartCueCExecute();
    // The two are the confirmation and the question of who starts. A choice of chain would have
    // been a third.
    EXPECT_EQ(Script().Shown().size(), 2u) << "no chain window without a chain";
    const int match = int(Number(u"SELECT MAX(Id) FROM Matchlog"_s));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM MatchcueMain"_s), 1);
    EXPECT_EQ(Db().ScalarValue(u"SELECT Title FROM MatchcueMain"_s).toString(), u"Ann Lee v Bob Hart"_s);
    // The match points to the chain through CueId. With one chain in the table, the subquery
    // yields exactly its id.
    EXPECT_EQ(Number(u"SELECT CueId FROM Matchlog WHERE Id=?"_s, {match}),
              Number(u"SELECT Id FROM MatchcueMain"_s));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Wizard.isNull());
    EXPECT_EQ(Setting::cfGameType.Read(), 1) << "a chained start remembers the values too";
}

TEST_F(ConfigMatchTest, TypedLegsAndSetsAreTakenAsTypedAndOnlyTheSpinsFollowTheRules)
{
    // Here -1 marks a value that the case does not check, while 0 is a real expectation, such as
    // no sets in a legs match.
    struct Case {
        const char* name;
        TWizardFormat format;
        // A pointer to member lets one loop serve both the legs and the sets box; it is resolved
        // against the open window below.
        QSpinBox* TfrmConfigMatch::*box;
        const char* typed;
        int bestOfLegs;
        int bestOfSets;
    };
    const Case cases[] = {
        {"21 legs in a legs match", TWizardFormat::Singles, &TfrmConfigMatch::spLegs, "21", 21, 0},
        {"11 legs in County", TWizardFormat::County, &TfrmConfigMatch::spLegs, "11", 11, -1},
        {"33 legs in a team of four", TWizardFormat::TeamOf4, &TfrmConfigMatch::spLegs, "33", 33, 0},
        {"2 pairs a side in Super League pairs", TWizardFormat::SuperLeaguePairs, &TfrmConfigMatch::spSets, "2", -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard->cmdMatchtype->setCurrentIndex(int(c.format));
        QSpinBox* box = Wizard.data()->*c.box;
        ASSERT_TRUE(box->isEnabled());
        box->setFocus();
        // With the old number selected, the typed digits replace it instead of being added to it.
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // Nothing runs while the operator types.
        if (c.bestOfLegs >= 0 && box == Wizard->spLegs) {
            // Halfway through, "21" would read as 2, so the set-up must not follow single
            // keystrokes.
            EXPECT_NE(Wizard->Setup().BestOfLegs, c.bestOfLegs);
        }
        // Return ends the typing and hands the number over. It must come through unchanged, even
        // where the arrows would never stop on it.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->value(), QString::fromLatin1(c.typed).toInt());
        if (c.bestOfLegs >= 0) {
            EXPECT_EQ(Wizard->Setup().BestOfLegs, c.bestOfLegs);
        }
        if (c.bestOfSets >= 0) {
            EXPECT_EQ(Wizard->Setup().BestOfSets, c.bestOfSets);
        }
    }

    // Up and down still follow the format's rules: a team of four plays 17
    // or 33 legs.
    Wizard->cmdMatchtype->setCurrentIndex(int(TWizardFormat::TeamOf4));
    Wizard->spLegs->stepUp();
    EXPECT_EQ(Wizard->spLegs->value(), 33);
    Wizard->spLegs->stepDown();
    EXPECT_EQ(Wizard->spLegs->value(), 17);
    // A step reaches the set-up at once, without Return.
    EXPECT_EQ(Wizard->Setup().BestOfLegs, 17);
}

TEST_F(ConfigMatchTest, ResumeAMatchClosesTheSetUpAndOpensTheResumeList)
{
    EXPECT_TRUE(Wizard->cmdCont->isEnabled());
    Wizard->cmdMatchtype->setCurrentIndex(int(TWizardFormat::Cricket));
    EXPECT_FALSE(Wizard->cmdCont->isEnabled()) << "Cricket resumes nothing";
    Wizard->cmdMatchtype->setCurrentIndex(int(TWizardFormat::Singles));
    ASSERT_TRUE(Wizard->cmdCont->isEnabled());
    Script().ClearShown();
    // The message is already there when the click returns, before the set-up window itself is
    // deleted.
    QTest::mouseClick(Wizard->cmdCont, Qt::LeftButton);
    // No interrupted match: the resume list says so.
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"No matches in the database !"_s});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Wizard.isNull()) << "the set-up closed";
    Open();
    EXPECT_EQ(Wizard->spFormat->value(), 501) << "leaving by Resume keeps the remembered values";
}

TEST_F(ConfigMatchTest, TheStartPublishesTheMatchBeforeItsFirstVisit)
{
    int exports = 0;
    // The sink is handed over here and counts into this test's local variable.
    SetLivePublishing(std::make_unique<ExportCounter>(exports));
    Setting::ExportData.Write(true);
    test::ClickRow(Wizard->lstPlayer1, Ann);
    test::ClickRow(Wizard->lstPlayer2, Bob);
    Script().Choose(0).Choose(0);  // "Yes", then "Left side" starts
    Wizard->actClassicExecute();
    // Nobody has thrown yet, so the one snapshot comes from the start itself.
    EXPECT_EQ(exports, 1);
    // Takes the sink away before the counter it refers to goes out of scope.
    SetLivePublishing(nullptr);
}

// Two county teams of twelve chosen for a County match print their order of
// play as the blank score sheet and as the list.
TEST_F(ConfigMatchTest, TwoCountyTeamsPrintTheirOrderOfPlayAsSheetAndAsList)
{
    QOV_NEED_PDF_TOOLS();
    int entries[2] = {0, 0};
    const QString counties[2] = {u"Devon"_s, u"Kent"_s};
    for (int side = 0; side < 2; ++side) {
        const int team = AddTeam(counties[side], counties[side].left(3).toUpper(), 1);
        std::vector<int> members;
        // Names carry the county's letter and the place in the team, D1 to D12 and K1 to K12, so
        // the printed order can be read back from the text.
        for (int i = 1; i <= 12; ++i)
            members.push_back(AddPlayer(counties[side].left(1) + QString::number(i), counties[side], 0, team));
        entries[side] = AddCountyTeam(counties[side] + u" MA"_s, members, team);
    }
    Wizard->cmdMatchtype->setCurrentIndex(int(TWizardFormat::County));
    Wizard->spSets->setValue(12);
    ASSERT_TRUE(Wizard->cmdPrintC->isEnabled());
    Script().ClearShown();
    // Neither side is chosen yet, so this call must end in the message and not in the menu.
    Wizard->cmdPrintCClick();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Both teams must be selected before you can print !"_s});
    test::ClickRow(Wizard->lstPlayer1, entries[0]);
    test::ClickRow(Wizard->lstPlayer2, entries[1]);
    Wizard->txtMatchtitle->setText(u"Devon v Kent"_s);
    Script().ClearShown();
    Wizard->cmdPrintCClick();
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    // The command returns with its menu still open, which lets the test look at the menu and then
    // close it.
    EXPECT_TRUE(Wizard->mnuPscoresheet->isVisible());
    Wizard->mnuPc->close();

    // Queues an answer for the print dialog, then triggers the command that opens it. The answer
    // turns the printer to a PDF file and accepts, so the pages can be read back.
    const auto print = [this](QAction* ACommand, const QString& AName) {
        const QString file = TempPath(AName);
        // The file name is captured by value. A dialog of another type makes the cast below throw,
        // so it cannot pass for the print dialog.
        Script().Dialog([file](QDialog& ADialog) {
            QPrinter* printer = dynamic_cast<QPrintDialog&>(ADialog).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            return int(QDialog::Accepted);
        });
        ACommand->trigger();
        // An unused answer would mean that the print dialog never came up.
        EXPECT_TRUE(Script().AllAnswersUsed());
        test::KeepForLooking(file, AName);
        return file;
    };
    const QString sheet = print(Wizard->mnuPscoresheet, u"order-sheet.pdf"_s);
    // Twelve games at six a page fill two pages, so the twelfth player is looked for on the
    // second.
    EXPECT_EQ(test::PdfPages(sheet), 2) << "six games a page";
    EXPECT_TRUE(test::InOrder(test::PdfText(sheet, 1), {u"Devon v Kent"_s, u"D1"_s, u"DEVON"_s}));
    EXPECT_TRUE(test::PdfText(sheet, 2).contains(u"K12"_s));
    const QString list = print(Wizard->mnuPasList, u"order-list.pdf"_s);
    EXPECT_EQ(test::PdfPages(list), 1);
    EXPECT_TRUE(test::InOrder(test::PdfText(list), {u"ORDER OF PLAY"_s, u"(1) D1 Devon - K1 Kent"_s,
                                                   u"(12) D12 Devon - K12 Kent"_s}));
}

}  // namespace
