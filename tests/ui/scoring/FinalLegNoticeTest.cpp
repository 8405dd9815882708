// The score windows ask who starts the match and tell the operator to throw
// for the bull before the last leg of a level match.

#include "storage/db/SettingsCatalogue.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowShared.h"

#include <array>

using namespace qov;

namespace {

// Compared as a whole message, so the line break and every word have to match what the window
// shows.
const QString kBullNotice = QStringLiteral(
    "This is the final leg. Throw for the bull to decide who will start the final leg !\r\n(Double-click on the red "
    "arrow beside the scoreinput box if you need to change the throwing order)");

class StarterQuestionsTest : public ScoreWindowTest {};

// Escape takes the default side: with the right side as default it gives false, otherwise true. A
// button that is pressed wins over the default.
TEST_F(StarterQuestionsTest, WhoStartsTheMatchIsAsked)
{
    struct Case {
        bool rightDefault;
        int button;  // -1: Escape
        bool left;
    };
    const std::array<Case, 5> cases = {{
        {false, 0, true},
        {false, 1, false},
        {false, -1, true},
        {true, 0, true},
        {true, -1, false},
    }};
    for (const Case& c : cases) {
        Script().Choose(c.button);
        EXPECT_EQ(AskLeftSideStarts(c.rightDefault), c.left) << c.rightDefault << " " << c.button;
        // Requests pile up over the loop, so the last one belongs to this case.
        const ChoiceRequest asked = Script().Requests<ChoiceRequest>().back();
        EXPECT_EQ(asked.text, QStringLiteral("Who starts the match ?"));
        EXPECT_EQ(asked.buttons, QStringList({QStringLiteral("Left side"), QStringLiteral("Right side")}));
        EXPECT_EQ(asked.defaultIndex, c.rightDefault ? 1 : 0);
    }
}

TEST_F(StarterQuestionsTest, TheClassicWindowTellsTheOperatorToThrowForTheBullBeforeTheLastLeg)
{
    Setting::Throwforbull.Write(true);
    // Best of 3: the last leg is the third, reached only at 1-1.
    Format(3);
    Script().Choose(0);  // Ann starts
    TfrmMain* frm = OpenClassicScoreWindow(Setup, nullptr, Db());
    ASSERT_TRUE(frm);
    ScoreSheet& left = frm->strScore1->Sheet();
    ScoreSheet& right = frm->strScore2->Sheet();
    // Asks the window anew at each call, as the throw passes from side to side during a leg; 0 is
    // left and 1 is right.
    const auto side = [frm] { return frm->Side() ? 1 : 0; };
    Script().ClearShown();
    WinLeg(frm->txtInput, left, right, 0, side);
    EXPECT_FALSE(Script().MessageTexts().contains(kBullNotice)) << "1-0";
    WinLeg(frm->txtInput, left, right, 1, side);
    // Nothing was cleared between the legs, so a count of 1 covers both and also rules out a
    // repeated notice.
    EXPECT_EQ(Script().MessageTexts().count(kBullNotice), 1) << "1-1 before the last leg";
}

}  // namespace
