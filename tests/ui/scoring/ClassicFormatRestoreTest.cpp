// The classic score window changes the format of its running match,
// restarts it, and takes an interrupted match back from its backup.

#include "engine/scoring/MatchRecorder.h"
#include "platform/WindowMessages.h"
#include "storage/records/QovRestore.h"
#include "tests/support/TestPrinters.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "ui/scoring/ChangeFormatDialog.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/RestartPrompt.h"
#include "ui/scoring/RestorePrev.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowResume.h"
#include "ui/scoring/SimpleScoreWindow.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/NumEdit.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/ValueSpinEdit.h"

#include <QLabel>
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Works on one classic score window and its stored match. Open has to run before the other
// helpers, because Frm and Match are set there. Answers to dialogs are queued in Script() before
// the action that asks for them, in the order of the questions. A test that moves on to another
// match must set Match again, or the queries keep reading the old one.
class ClassicFormatTest : public ScoreWindowTest {
protected:
    void Open(int ABestOfLegs, int ABestOfSets = 0)
    {
        Format(ABestOfLegs, ABestOfSets);
        // Queued before the window opens, because opening it asks who starts.
        Script().Choose(0);  // Ann starts
        Frm = OpenClassicScoreWindow(Setup, nullptr, Db());
        ASSERT_TRUE(Frm);
        Match = Left().MatchID();
    }

    // Refers into the open window, so neither sheet reference may be kept beyond its closing.
    ScoreSheet& Left() { return Frm->strScore1->Sheet(); }
    ScoreSheet& Right() { return Frm->strScore2->Sheet(); }
    void Type(const QString& AText) { ScoreWindowTest::Type(Frm->txtInput, AText); }
    void Win(int ASide)
    {
        // ASide is 0 for the left player and 1 for the right. The callback reads the side at the
        // moment it is called, so WinLeg can follow the turn as it changes.
        WinLeg(Frm->txtInput, Left(), Right(), ASide, [this] { return Frm->Side() ? 1 : 0; });
    }
    QString Result(int AMatch = 0)
    {
        // 0 stands for the current match. The two columns hold legs in a legs match and sets in a
        // sets match, so 2-1 in legs can become 1-0 after a change of format.
        const int match = AMatch ? AMatch : Match;
        return u"%1-%2"_s.arg(Number(u"SELECT LegSetL FROM Matchlog WHERE Id=?"_s, {match}))
            .arg(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {match}));
    }
    // "legs" or "sets" and the best of values of every stored leg row.
    QStringList StoredFormats()
    {
        QStringList formats;
        auto query = Query();
        // DISTINCT folds equal rows together, so a list with one entry proves that all leg rows of
        // the match carry the same format. A sets match of three legs and three sets reads
        // "sets:3:3:1".
        EXPECT_TRUE(query->Open(u"SELECT DISTINCT FIsSetActive,FBestOfLegs,FBestOfSets,FGametype FROM Savedlegs "
                                u"WHERE FMatchId=?"_s,
                                {Match}));
        for (query->First(); !query->Eof(); query->Next())
            formats << u"%1:%2:%3:%4"_s.arg(query->AsInteger(u"FIsSetActive"_s) != 0 ? u"sets"_s : u"legs"_s)
                           .arg(query->AsInteger(u"FBestOfLegs"_s))
                           .arg(query->AsInteger(u"FBestOfSets"_s))
                           .arg(query->AsInteger(u"FGametype"_s));
        return formats;
    }
    // The format dialog answered: legs (ALegs; 0 unlimited) or sets of
    // ALegs legs (ASets; 0 unlimited).
    void ChooseFormat(bool ASets, int ALegs, int ASets_ = 0)
    {
        // The callback runs later, while the dialog is open, and therefore takes its arguments by
        // value.
        Script().Dialog([=, this](QDialog& ADialog) {
            // The cast is unchecked: the next dialog shown after this call has to be the format
            // dialog.
            auto& dialog = static_cast<TfrmChangeF&>(ADialog);
            if (ASets) {
                dialog.radSet->setChecked(true);
                dialog.spLegSet->SetAsInteger(ALegs);
                dialog.chkUnlimSet->setChecked(ASets_ == 0);
                dialog.spSet->SetAsInteger(ASets_);
            } else {
                dialog.radLeg->setChecked(true);
                dialog.chkUnlimLeg->setChecked(ALegs == 0);
                dialog.spLegs->SetAsInteger(ALegs);
            }
            // As the spin buttons do.
            dialog.SetTheText();
            // Noted while the dialog is still open, because the state after it has closed cannot
            // tell whether the button was hidden during it.
            TieShownWithDialog = Frm->cmdTieOn->isVisible();
            return 1;
        });
        // The trigger returns after the dialog has been answered, so a caller can check the new
        // format, or its refusal, on the next line.
        Frm->mnuEdf->trigger();
    }

    // Becomes null by itself when the window is deleted, which the resume test uses to make sure
    // that the old window is gone.
    QPointer<TfrmMain> Frm;
    int Match = 0;
    bool TieShownWithDialog = false;
};

}  // namespace

TEST_F(ClassicFormatTest, TheSettingsButtonShowsOnlyAtTheBottomCentre)
{
    Open(5);
    EXPECT_EQ(Frm->cmdChangeF->menu(), Frm->mnuSettings);
    const auto moveTo = [&](QPoint AAt) {
        QMouseEvent move(QEvent::MouseMove, AAt, Frm->mapToGlobal(AAt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // The event is sent straight to the window, so the result does not depend on where the
        // real mouse pointer is.
        QApplication::sendEvent(Frm, &move);
    };
    const int low = Frm->height() - Frm->cmdChangeF->height() - 10;
    const int centre = Frm->width() / 2;
    // Both directions count: 20 to the right of the centre shows the button, 80 to the right hides
    // it, and so does the exact centre at half the height.
    moveTo({centre + 20, low});
    EXPECT_TRUE(Frm->cmdChangeF->isVisible());
    moveTo({centre + 80, low});
    EXPECT_FALSE(Frm->cmdChangeF->isVisible());
    moveTo({centre, Frm->height() / 2});
    EXPECT_FALSE(Frm->cmdChangeF->isVisible());
}

TEST_F(ClassicFormatTest, BestOfFiveBecomesBestOfSevenAndIsPlayedToItsEnd)
{
    Open(5);
    Win(0);
    Win(0);
    ASSERT_EQ(Result(), u"2-0"_s);
    // The tie-break button makes room for the dialog.
    Frm->cmdTieOn->show();
    ChooseFormat(false, 7);
    EXPECT_FALSE(TieShownWithDialog);
    EXPECT_FALSE(Frm->cmdTieOn->isVisible());
    EXPECT_EQ(Left().BestOfLegs(), 7);
    EXPECT_EQ(Right().BestOfLegs(), 7);
    EXPECT_EQ(Frm->stBar->PanelText(2), u"Best of 7 legs"_s) << "the dialog's format text";
    // The two legs played under best of 5 have been rewritten as well; otherwise a second entry
    // with 5 would appear.
    EXPECT_EQ(StoredFormats(), QStringList{u"legs:7:0:0"_s});
    TQovRestore state;
    // valueOr(false) treats a failed load like a missing backup, so either one stops the test
    // here.
    ASSERT_TRUE(state.Load(Match, Db()).valueOr(false));
    EXPECT_EQ(state.BestOfLegs, 7);

    // Three legs won no longer end the match: four do.
    Win(1);
    Win(0);
    ASSERT_EQ(Result(), u"3-1"_s);
    // Best of 5 would have ended at three legs; best of 7 needs 7 / 2 + 1 = 4, so 3-1 brings no
    // statistics yet.
    EXPECT_EQ(Frm->StatsScreen(), nullptr);
    Win(0);
    EXPECT_EQ(Result(), u"4-1"_s);
    // Each leg is stored as one row per player: five legs make ten rows.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=?"_s, {Match}), 10);
    EXPECT_EQ(StoredFormats(), QStringList{u"legs:7:0:0"_s});
    EXPECT_EQ(Number(u"SELECT Legswon FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {Match, Ann}), 4);
    EXPECT_NE(Frm->StatsScreen(), nullptr) << "the match has ended";
}

TEST_F(ClassicFormatTest, AFormatThatASideHasAlreadyWonIsRefused)
{
    // At 4-0 a best of 7 would be over at once: refused, though Ann has not
    // won more legs than it needs.
    Open(9);
    for (int leg = 0; leg < 4; ++leg)
        Win(0);
    ASSERT_EQ(Result(), u"4-0"_s);
    Script().ClearShown();
    ChooseFormat(false, 7);
    // Best of 7 is won with four legs, and Ann already has exactly four.
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Error: Best of legs value to high ! Too many legs are played already"_s});
    EXPECT_EQ(Left().BestOfLegs(), 9);
    EXPECT_EQ(StoredFormats(), QStringList{u"legs:9:0:0"_s});

    // Sets of three legs: the four legs make two sets, which win a best of
    // three but not a best of five.
    ChooseFormat(true, 3, 3);
    // Messages add up since ClearShown, so the second refusal makes two.
    EXPECT_EQ(Script().MessageTexts().size(), 2);
    EXPECT_EQ(Script().MessageTexts().last(),
              u"Error: Best of sets value to high ! Too many sets has been played already"_s);
    EXPECT_FALSE(Left().IsSetActive());
    EXPECT_EQ(Result(), u"4-0"_s);
    // Two legs win a set of three, so four legs in a row are two sets. Best of three needs two
    // sets and would be over; best of five needs three and leaves the match open.
    ChooseFormat(true, 3, 5);
    EXPECT_TRUE(Left().IsSetActive());
    EXPECT_EQ(Left().SetsWon(), 2);
    EXPECT_EQ(Result(), u"2-0"_s);
}

TEST_F(ClassicFormatTest, ALegsMatchBecomesASetsMatchAndIsPlayedToItsEnd)
{
    Open(5);
    Win(0);
    Win(0);
    Win(1);
    ASSERT_EQ(Result(), u"2-1"_s);
    // Sets of three legs, best of three sets: Ann's first two legs made set
    // 1, Bob leads set 2 by one leg.
    ChooseFormat(true, 3, 3);
    EXPECT_TRUE(Left().IsSetActive());
    EXPECT_EQ(Left().SetsWon(), 1);
    EXPECT_EQ(Right().SetsWon(), 0);
    // The legs count within the running set, so Ann's two legs are used up by set 1 and Bob's one
    // leg belongs to set 2.
    EXPECT_EQ(Left().LegsWon(), 0);
    EXPECT_EQ(Right().LegsWon(), 1);
    EXPECT_TRUE(Frm->panTop->Data().ShowSets);
    EXPECT_EQ(Result(), u"1-0"_s) << "the match log counts sets";
    EXPECT_EQ(StoredFormats(), QStringList{u"sets:3:3:1"_s});

    // From 0-1 in set 2, two legs make it 2-1, which wins Ann the set and with it the match.
    Win(0);
    Win(0);
    EXPECT_EQ(Result(), u"2-0"_s);
    EXPECT_EQ(Number(u"SELECT Gametype FROM Matchlog WHERE Id=?"_s, {Match}), 1);
    // The statistics count legs over the whole match, regardless of sets: two before the change
    // and two after it.
    EXPECT_EQ(Number(u"SELECT Legswon FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {Match, Ann}), 4);
    EXPECT_EQ(StoredFormats(), QStringList{u"sets:3:3:1"_s});
    EXPECT_NE(Frm->StatsScreen(), nullptr);
}

TEST_F(ClassicFormatTest, RestartingStartsANewStoredMatchThatUndoCannotLeave)
{
    Open(3);
    Win(0);
    Type(u"100"_s);
    const int oldMatch = Match;
    // A copy of the stored rows, compared later to show that the new match leaves the old one
    // alone.
    const QStringList oldRows = StoredRows(oldMatch);

    // Cancelled: nothing changes, neither the stored match nor the strip,
    // the columns or what a chain's other matches brought.
    TQovTopPanelData& strip = Frm->panTop->Data();
    // The 2 and the 12 are planted by hand, so that a cancelled restart which cleared the displays
    // would be noticed.
    strip.Extrasets.SetLeftvalue(2);
    Frm->panDataLeft->Data().SetValue(TQovBoxpos::bpBestLeg, 12);
    ASSERT_EQ(strip.Legs.Leftvalue(), 1);
    // Answer 1 declines the question, and no further answers are queued because a cancelled
    // restart asks nothing more.
    Script().Choose(1);
    Frm->mnuRestart->trigger();
    EXPECT_EQ(Left().MatchID(), oldMatch);
    EXPECT_EQ(strip.Legs.Leftvalue(), 1);
    EXPECT_EQ(strip.Extrasets.Leftvalue(), 2);
    EXPECT_EQ(Frm->panDataLeft->Data().Value(TQovBoxpos::bpBestLeg), 12);
    EXPECT_EQ(Left().LegsWon(), 1);

    Script().Choose(0);  // "Restart match?" Yes
    Script().Dialog([](QDialog& ADialog) {
        auto& prompt = static_cast<TfrmRestartPrompt&>(ADialog);
        // The field is emptied first, otherwise the typed digits would be added to the number
        // already in it.
        prompt.txtStart->clear();
        QTest::keyClicks(prompt.txtStart, u"301"_s);
        return 1;
    });
    Script().Choose(1);  // Bob starts
    Frm->mnuRestart->trigger();
    // From here on the helpers have to read the new match.
    Match = Left().MatchID();
    ASSERT_NE(Match, oldMatch);
    // The old match keeps its row in the log beside the new one.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 2);
    EXPECT_EQ(Number(u"SELECT LegFormat FROM Matchlog WHERE Id=?"_s, {Match}), 301);
    EXPECT_EQ(Left().PointsLeft(), 301);
    EXPECT_EQ(Right().PointsLeft(), 301);
    EXPECT_EQ(Left().LegsWon(), 0);
    EXPECT_TRUE(Frm->Side()) << "Bob starts the restarted match";
    EXPECT_EQ(Frm->panTop->Data().Legs.Leftvalue(), 0);

    // Minus is the undo key. The new match has no visits yet, so there is nothing to take back.
    QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    EXPECT_EQ(StoredRows(oldMatch), oldRows) << "undo never reaches the old visits";
    EXPECT_EQ(Right().PointsLeft(), 301);

    Type(u"100"_s);
    EXPECT_EQ(Number(u"SELECT Points FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {Match, Bob}), 100);
    EXPECT_EQ(StoredRows(oldMatch), oldRows);
}

TEST_F(ClassicFormatTest, AnInterruptedMatchResumesWithBothSheetsAsTheyWere)
{
    Open(5);
    Win(0);
    Type(u"0"_s);    // Bob starts leg 2
    Type(u"140"_s);  // Ann
    Type(u"60"_s);
    // Turns the filled rows of a sheet into text such as "score/points left" pairs held by value,
    // because the sheets themselves disappear with the window.
    const auto sheetCells = [](const ScoreSheet& ASheet) {
        QStringList cells;
        for (int row = 0; row < ASheet.GetCurrentpos(); ++row)
            cells << ASheet.Cell(0, row) + u'/' + ASheet.Cell(1, row);
        return cells;
    };
    const QStringList leftCells = sheetCells(Left());
    const QStringList rightCells = sheetCells(Right());
    const QStringList rows = StoredRows(Match);
    const QString leftName = Frm->panTop->Data().Players.Leftvalue;
    Frm->close();
    // The closed window is deleted by a posted event, which has to be delivered by hand as no
    // event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Frm.isNull());

    // The program starts again on the same file.
    SetSharedConnection(nullptr);
    FConnection.reset();
    FConnection = NewConnection();
    FConnection->SetConnectionString(u"Data Source="_s + FFile + u';');
    ASSERT_TRUE(FConnection->Open());
    SetSharedConnection(FConnection.get());

    Script().Dialog([](QDialog& ADialog) {
        auto& chooser = static_cast<TfrmRestorePrev&>(ADialog);
        QListWidget& list = *chooser.lstMatches;
        // Item views take mouse events on their viewport, so the click goes there, at the centre
        // of the first entry.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
        // The dialog's result also decides which kind of window resumes the match.
        return TfrmRestorePrev::mrClassic;
    });
    ASSERT_TRUE(ResumeMatch(0, nullptr));
    // ResumeMatch reports just success, so the new window is searched for among the top-level
    // windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* frm = qobject_cast<TfrmMain*>(window))
            Frm = frm;
    ASSERT_TRUE(Frm);
    EXPECT_EQ(Frm->windowTitle(), u"Ann v Bob"_s);
    EXPECT_EQ(Left().MatchID(), Match);
    EXPECT_EQ(sheetCells(Left()), leftCells);
    EXPECT_EQ(sheetCells(Right()), rightCells);
    // Ann has thrown 140 in leg 2: 501 - 140 = 361. Bob has thrown 0 and 60, which leaves 441.
    EXPECT_EQ(Left().PointsLeft(), 361);
    EXPECT_EQ(Right().PointsLeft(), 441);
    EXPECT_EQ(Left().LegsWon(), 1);
    EXPECT_EQ(Frm->panTop->Data().Legs.Leftvalue(), 1);
    EXPECT_EQ(Frm->panTop->Data().Players.Leftvalue, leftName);
    EXPECT_FALSE(Frm->Side()) << "Ann throws next";
    EXPECT_EQ(Frm->Arrow1->property("Tag").toInt(), 1);
    EXPECT_EQ(Frm->panTop->Data().Bulletside, TQovPanelSide::pasRight) << "Bob threw first in the leg";
    // Equal rows show that the replayed visits were not stored a second time.
    EXPECT_EQ(StoredRows(Match), rows) << "resuming writes nothing";

    // Nothing to undo before the next visit; then the match goes on.
    QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    EXPECT_EQ(Right().PointsLeft(), 441);
    EXPECT_EQ(StoredRows(Match), rows);
    Type(u"41"_s);
    Type(u"180"_s);
    EXPECT_EQ(Left().PointsLeft(), 320);
    EXPECT_EQ(Right().PointsLeft(), 261);
    EXPECT_EQ(Number(u"SELECT Points FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {Match, Bob}), 240);
    // Ann's total runs across the legs: 501 + 140 + 41 = 682. Bob's 240 on the line above is 0 +
    // 60 + 180, so the totals continue from before the interruption.
    EXPECT_EQ(Number(u"SELECT Points FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {Match, Ann}), 682);
}

TEST_F(ClassicFormatTest, ResumeMatchWithoutBackupsSaysSoAndOpensNothing)
{
    Script().ClearShown();
    EXPECT_FALSE(ResumeMatch(0, nullptr));
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"No matches in the database !"_s});
    // Naming a match that has no backup ends the same way as asking for the list: a message,
    // false, and no window.
    EXPECT_FALSE(ResumeMatch(77, nullptr));
    EXPECT_EQ(Script().MessageTexts().size(), 2);
}

TEST_F(ClassicFormatTest, AWonMatchRefusesVisitsUntilItsWinningVisitIsUndone)
{
    Open(3);
    Win(0);
    Win(0);
    ASSERT_EQ(Result(), u"2-0"_s);
    const QStringList rows = StoredRows(Match);
    Script().ClearShown();

    // Typed, and entered from outside as a score and as points left: each is
    // refused with the message once and nothing is stored.
    Type(u"100"_s);
    SendMessage(Frm, msg::scorewindow::EnterVisit, 60, 0);
    // With 1 as the last number the value means points left: 441 left of 501 is a visit of 60, the
    // same score as the line before.
    SendMessage(Frm, msg::scorewindow::EnterVisit, 441, 1);
    EXPECT_EQ(Script().MessageTexts(), QStringList(3, MatchOverText()));
    // After the last leg the sheets stand at a fresh 501, so a visit that slipped through would
    // show here.
    EXPECT_EQ(Left().PointsLeft(), 501);
    EXPECT_EQ(Right().PointsLeft(), 501);
    EXPECT_EQ(StoredRows(Match), rows);
    // Two legs with a row for each player make four; a fifth row would mean that a third leg had
    // begun.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=?"_s, {Match}), 4);

    // Undoing the winning visit opens the match again: the checkout is taken
    // again and the match ends as before.
    QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    EXPECT_EQ(Result(), u"1-0"_s);
    // The undo goes back into the finished leg, to the 141 Ann had left before her checkout, and
    // the turn is hers again.
    EXPECT_EQ(Left().PointsLeft(), 141);
    EXPECT_FALSE(Frm->Side());
    // The checkout asks for the number of darts once more, so the answer is queued again.
    Script().Darts(3);
    Type(u"141"_s);
    EXPECT_EQ(Result(), u"2-0"_s);
    EXPECT_EQ(StoredRows(Match), rows);
    EXPECT_EQ(Script().MessageTexts().size(), 3) << "no refusal while the match was open";
    // With the match won a second time the refusal is back, which raises the count from three to
    // four.
    Type(u"100"_s);
    EXPECT_EQ(Script().MessageTexts().size(), 4);
    EXPECT_EQ(StoredRows(Match), rows);
}

TEST_F(ClassicFormatTest, ALongerFormatOpensAWonMatchAgain)
{
    Open(3);
    Win(0);
    Win(0);
    ASSERT_EQ(Result(), u"2-0"_s);
    // Best of 3 was won at 2-0; best of 5 needs three legs, so the match is open again and takes
    // the two legs below.
    ChooseFormat(false, 5);
    Win(1);
    Win(0);
    EXPECT_EQ(Result(), u"3-1"_s);
    // Four legs with a row for each player make eight, so the legs from before and after the
    // change belong to the same stored match.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=?"_s, {Match}), 8);
    EXPECT_EQ(Number(u"SELECT Legswon FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {Match, Ann}), 3);

    // Over again under the new format.
    const QStringList rows = StoredRows(Match);
    Script().ClearShown();
    Type(u"100"_s);
    EXPECT_EQ(Script().MessageTexts(), QStringList{MatchOverText()});
    EXPECT_EQ(StoredRows(Match), rows);
}

TEST_F(ClassicFormatTest, AnEvenBestOfIsPlayedToItsLastLegAndThenRefusesVisits)
{
    // Play 4 legs: 3-0 is not yet the end; 3-1 and a 2-2 draw are.
    const struct {
        // The sides that win the legs in turn, 0 for left and 1 for right. In the first case Ann
        // leads 3-0 and the fourth leg is still played; in the second nobody wins the match.
        std::vector<int> Winners;
        const char* Result;
    } cases[] = {{{0, 0, 0, 1}, "3-1"}, {{0, 1, 0, 1}, "2-2"}};
    for (const auto& match : cases) {
        // Opens a new window and match for each case, so Frm and Match refer to the current one in
        // the checks.
        Open(4);
        for (const int winner : match.Winners)
            Win(winner);
        EXPECT_EQ(Result(), QString::fromLatin1(match.Result));
        // The result is passed along to show which of the two cases failed.
        EXPECT_NE(Frm->StatsScreen(), nullptr) << match.Result;
        const QStringList rows = StoredRows(Match);
        Script().ClearShown();
        Type(u"100"_s);
        EXPECT_EQ(Script().MessageTexts(), QStringList{MatchOverText()}) << match.Result;
        EXPECT_EQ(StoredRows(Match), rows) << match.Result;
        // Closed before the next case opens its own window.
        Frm->close();
    }
}

TEST_F(ClassicFormatTest, ARestartedMatchTakesVisitsAgain)
{
    Open(3);
    Win(0);
    Win(0);
    Script().Choose(0);  // "Restart match?" Yes
    // The restart prompt is accepted as it stands, so the match begins at 501 again and a visit of
    // 100 leaves 401.
    Script().Dialog([](QDialog&) { return 1; });
    Script().Choose(0);  // Ann starts
    Frm->mnuRestart->trigger();
    Match = Left().MatchID();
    // Cleared after the restart, so a refusal of the next visit would be the only message in the
    // list.
    Script().ClearShown();
    Type(u"100"_s);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(Left().PointsLeft(), 401);
    EXPECT_EQ(Number(u"SELECT Points FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {Match, Ann}), 100);
}
