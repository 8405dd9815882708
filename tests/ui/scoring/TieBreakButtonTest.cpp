#include "ui/scoring/TieBreakButton.h"

#include "domain/scoring/ScoreSheet.h"
#include "tests/support/TestEnvironment.h"

#include <QPushButton>

using namespace qov;

class TieBreakButton : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        Button.setCheckable(true);
        Window.show();
    }

    QWidget Window;
    QPushButton Button{&Window};
    ScoreSheet Left;
    ScoreSheet Right;
};

TEST_F(TieBreakButton, TheButtonFollowsTheTieBreakOfALegsMatch)
{
    SetTieBreak(true, Button, Left, Right);
    EXPECT_TRUE(Button.isChecked());
    EXPECT_TRUE(Button.isVisible());
    EXPECT_TRUE(Left.TieBreak() && Right.TieBreak());
    SetTieBreak(false, Button, Left, Right);
    EXPECT_FALSE(Button.isVisible());
    EXPECT_FALSE(Left.TieBreak() || Right.TieBreak());

    // A sets match keeps the sheets' own tie-break.
    Left.SetGameType(TGameType::gtSetMatch);
    SetTieBreak(true, Button, Left, Right);
    EXPECT_FALSE(Left.TieBreak());

    ShowTieButtonState(Button, Left, Right, true);
    EXPECT_EQ(Button.text(), QStringLiteral("Tie-break: On"));
    EXPECT_TRUE(Left.TieBreak() && Right.TieBreak());
    Button.setChecked(false);
    ShowTieButtonState(Button, Left, Right, true);
    EXPECT_EQ(Button.text(), QStringLiteral("Tie-break: Off"));
    EXPECT_FALSE(Right.TieBreak());
}

TEST_F(TieBreakButton, AnUnlimitedMatchHidesTheButton)
{
    Left.SetBestOfLegs(5);
    Right.SetBestOfLegs(5);
    SetTieBreak(true, Button, Left, Right);
    HideTieButtonIfUnlimited(Button, Left, Right);
    EXPECT_TRUE(Button.isVisible()) << "best of 5";
    Left.SetBestOfLegs(0);
    Right.SetBestOfLegs(0);
    HideTieButtonIfUnlimited(Button, Left, Right);
    EXPECT_FALSE(Button.isVisible());
    EXPECT_FALSE(Button.isChecked());
    EXPECT_FALSE(Left.TieBreak());
}
