// The simple score window: a match set up by the wizard's message, typed
// visit by visit, stores what the classic window stores for the same visits.

#include "platform/WinMessage.h"
#include "platform/ui/StatusBar.h"
#include "scoring/ui/ClassicScoreStart.h"
#include "scoring/ui/ClassicScoreWindow.h"
#include "scoring/ui/ScoreGrid.h"
#include "scoring/ui/SimpleScoreWindow.h"
#include "scoring/ui/TopPanel.h"
#include "shell/controls/QovLabel.h"
#include "stats/ui/MatchStatsScreen.h"
#include "tests/scoring/ui/ScoreWindowFixture.h"
#include "tests/support/TestPrinters.h"

#include <QLabel>
#include <QPointer>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Frm is a QPointer, so it turns null when the window is deleted, which lets Open assert on it and
// a test delete the window early. Left() and Right() reach into the window and may be used only
// while it exists.
class SimpleWindowTest : public ScoreWindowTest {
protected:
    // A simple window with the set-up's match, opened as the wizard opens it;
    // AStarter answers who starts.
    void Open(int ABestOfLegs, int AStarter = 0)
    {
        Format(ABestOfLegs);
        // The answer is queued before the window is opened, because the question about the starter
        // comes up while the match is being set up.
        Script().Choose(AStarter);
        Frm = OpenSimpleScoreWindow(Setup, nullptr);
        ASSERT_TRUE(Frm);
        Frm->resize(1280, 800);
    }
    ScoreSheet& Left() { return Frm->sc1->Sheet(); }
    ScoreSheet& Right() { return Frm->sc2->Sheet(); }

    QPointer<TfrmScore> Frm;
};

// The visits of a best of three: Ann wins legs 1 and 3 in nine darts, Bob
// leg 2 with two darts at 81, entered as points left.
struct Visit {
    const char* Text;
    // Above zero only for a visit that ends the leg: the number of darts to answer when the window
    // asks for it.
    int Darts;
};
// Bob starts this leg, since Ann started the first, so his visits are the first, third, fifth and
// last: 501 - 100 - 140 - 180 = 81, and "L0" leaves 0. That makes 3 * 3 + 2 = 11 darts. Ann's 60,
// 45 and 100 fall in between.
const Visit kLeg2[] = {{"100", 0}, {"60", 0}, {"140", 0}, {"45", 0}, {"180", 0}, {"100", 0}, {"L0", 2}};

}  // namespace

TEST_F(SimpleWindowTest, OpensWithTheBigLabelsAndHiddenSheets)
{
    Open(3);
    EXPECT_EQ(Frm->property("Tag").toInt(), 2);
    EXPECT_EQ(Frm->windowTitle(), u"Ann v Bob"_s);
    EXPECT_FALSE(Frm->sc1->isVisible());
    EXPECT_FALSE(Frm->sc2->isVisible());
    const int w = Frm->width();
    EXPECT_EQ(Frm->txtRest2->x(), w / 2 + 1);
    EXPECT_EQ(Frm->txtRest1->width(), w / 2 - 3);
    // QRect::right() is x + width - 1. With a width of 1280 the left label is 637 wide and ends at
    // 638, and the right one starts at 641, which leaves two free pixels in the middle.
    EXPECT_EQ(Frm->txtRest1->geometry().right() + 3, Frm->txtRest2->x());
    EXPECT_EQ(Frm->txtRest1->height() % 2, 0);
    EXPECT_EQ(Frm->txtRest1->size(), Frm->txtRest2->size());
    EXPECT_EQ(Frm->txtRest1->Caption(), u"501"_s);
    EXPECT_EQ(Frm->labLeft[0]->Caption(), u"DARTS"_s);
    EXPECT_EQ(Frm->stBar->PanelText(0), u"Autoplay OFF"_s);
    EXPECT_EQ(Frm->stBar->PanelText(2), u"BEST OF 3 LEGS"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 1) << "the window stores its own match log row";

    // A click on a name of the strip shows that side's sheet, another hides it.
    Frm->panTop->OnPlayerClicket(*Frm->panTop, TThrowSide::tsRight);
    EXPECT_TRUE(Frm->sc2->isVisible());
    EXPECT_EQ(Frm->sc2->geometry().right(), Frm->txtRest2->geometry().right());
    Frm->panTop->OnPlayerClicket(*Frm->panTop, TThrowSide::tsRight);
    EXPECT_FALSE(Frm->sc2->isVisible());
}

TEST_F(SimpleWindowTest, AWholeMatchStoresWhatTheClassicWindowStores)
{
    // Both windows are played by this one routine, so a difference in the stored rows can only
    // come from the windows. The side is passed as a function because the turn changes while a leg
    // is being typed.
    const auto play = [&](QLineEdit* AInput, ScoreSheet& ALeft, ScoreSheet& ARight, const std::function<int()>& ASide) {
        WinLeg(AInput, ALeft, ARight, 0, ASide);
        for (const Visit& visit : kLeg2) {
            // Must be queued before the text is typed, as Return on the finishing visit raises the
            // question at once.
            if (visit.Darts > 0)
                Script().Darts(visit.Darts);
            Type(AInput, QString::fromLatin1(visit.Text));
        }
        WinLeg(AInput, ALeft, ARight, 0, ASide);
    };

    Format(3);
    Script().Choose(0);
    QPointer<TfrmMain> classic = OpenClassicScoreWindow(Setup, nullptr, Db());
    ASSERT_TRUE(classic);
    play(classic->txtInput, classic->strScore1->Sheet(), classic->strScore2->Sheet(),
         [&] { return classic->Side() ? 1 : 0; });
    const int classicMatch = classic->strScore1->Sheet().MatchID();

    Open(3);
    play(Frm->txtInput, Left(), Right(), [&] { return Frm->Side() ? 1 : 0; });
    const int simpleMatch = Left().MatchID();
    // Both matches lie in the same database; equal ids would compare a match with itself and prove
    // nothing.
    ASSERT_NE(simpleMatch, classicMatch);

    const QStringList rows = StoredRows(simpleMatch);
    EXPECT_EQ(rows, StoredRows(classicMatch));
    EXPECT_EQ(rows.last(), u"2|1|0"_s);
    EXPECT_EQ(Frm->txtLeft[0]->Caption(), QString::number(Left().TotalDarts()));
    // Darts of the winner in each leg: nine for Ann, eleven for Bob, nine for Ann.
    EXPECT_EQ(Frm->stBar->PanelText(4), u"9,11,9"_s);
    EXPECT_NE(Frm->StatsScreen(), nullptr) << "the statistics screen ends the match";
}

TEST_F(SimpleWindowTest, VisitsUndoAndTheTurnFollowTheClassicRules)
{
    Open(3);
    Type(Frm->txtInput, u"100"_s);
    EXPECT_EQ(Frm->txtRest1->Caption(), u"401"_s);
    EXPECT_EQ(Frm->txtRest1->Lastvalue, u"100"_s);
    EXPECT_TRUE(Frm->Side());
    // The refused score also leaves the turn with Bob, which is why the 60 typed next is his.
    Type(Frm->txtInput, u"181"_s);
    EXPECT_EQ(Right().PointsLeft(), 501) << "an impossible score is refused";
    Type(Frm->txtInput, u"60"_s);
    QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    EXPECT_EQ(Right().PointsLeft(), 501);
    EXPECT_TRUE(Frm->Side());
    // The undo has to reach the stored statistics as well as the sheet, or the 60 would stay in
    // Bob's row.
    EXPECT_EQ(Number(u"SELECT Points FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {Left().MatchID(), Bob}), 0);

    // A click on an arrow passes the turn and keeps the starter.
    QTest::mouseClick(Frm->Arrow1, Qt::LeftButton);
    EXPECT_FALSE(Frm->Side());
    EXPECT_TRUE(Left().StartedMatch());
}

TEST_F(SimpleWindowTest, AMinimisedWindowMarksTheTurnWithoutAnyBox)
{
    Open(3);
    Frm->showMinimized();
    // Forgets the boxes shown while opening, so that the check below sees only those raised while
    // the window is minimised.
    Script().ClearShown();
    Type(Frm->txtInput, u"100"_s);
    Frm->Sett_pil(false);
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_EQ(Frm->Arrow1->property("Tag").toInt(), 1);
    EXPECT_TRUE(Frm->isMinimized());
}

TEST_F(SimpleWindowTest, ResumesAnInterruptedMatchByItsMessage)
{
    Open(5);
    // Side 1 wins the first leg, which Ann started. Bob therefore starts the second, and the 85 is
    // his: 501 - 85 = 416 when the match is resumed, with Ann to throw.
    WinLeg(Frm->txtInput, Left(), Right(), 1, [&] { return Frm->Side() ? 1 : 0; });
    Type(Frm->txtInput, u"85"_s);
    // Read before the window is deleted, because the sheet goes with it.
    const int match = Left().MatchID();
    delete Frm.data();

    QPointer<TfrmScore> resumed = new TfrmScore;
    // The match id travels in the last parameter. Without one the message answers 0, and the same
    // window can still take a valid id afterwards.
    EXPECT_EQ(SendMessage(resumed, WM_USER + 46, 0, 0), 0) << "no match id";
    ASSERT_EQ(SendMessage(resumed, WM_USER + 46, 0, match), 1);
    EXPECT_EQ(resumed->windowTitle(), u"Ann v Bob"_s);
    EXPECT_EQ(resumed->sc2->Sheet().LegsWon(), 1);
    EXPECT_EQ(resumed->sc2->Sheet().PointsLeft(), 416);
    EXPECT_EQ(resumed->txtRest2->Caption(), u"416"_s);
    EXPECT_FALSE(resumed->Side());
    delete resumed.data();
}
