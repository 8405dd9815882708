/*
 * Checks the arithmetic behind the scrolling ticker and the leg results of the list views, without
 * a window. For the ticker it follows a strip from its start position through repeated steps to
 * the restart, then the choice of the cut-out colour and the blending of the edge columns. For the
 * results it packs two leg counts into one integer, unpacks them and turns them into text.
 */
#include "engine/shell/ListViewRules.h"
#include "engine/shell/ScrolltextRules.h"

#include "domain/util/FreeRoutines.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

TEST(ScrolltextRulesTest, StripRunsRightToLeftAndStartsOver)
{
    // A caption 200 pixels wide in a 300-pixel ticker.
    const int strip = ScrollStripWidth(200, 300);
    // The strip is the caption plus one ticker width on each side: 200 + 2 x 300 = 800. It can
    // travel 800 - 300 = 500 pixels, which gives the limit of -500 used below.
    EXPECT_EQ(strip, 800);
    int position = ScrollStartPosition(TScrollDirection::sdRightToLeft, 300, strip);
    EXPECT_EQ(position, 0);
    // Leaves position at -498, the last place before the limit, and the check after the loop goes
    // on from there.
    for (int expected = -3; expected >= -498; expected -= 3) {
        position = NextScrollPosition(position, 3, TScrollDirection::sdRightToLeft, 300, strip);
        ASSERT_EQ(position, expected);
    }
    // -501 is at or below -500: back to the start.
    EXPECT_EQ(NextScrollPosition(position, 3, TScrollDirection::sdRightToLeft, 300, strip), 0);
}

TEST(ScrolltextRulesTest, StripRunsLeftToRightAndStartsOver)
{
    const int strip = ScrollStripWidth(200, 300);
    // This direction begins at the far end of the same travel, 300 - 800 = -500, and moves up
    // towards 0.
    EXPECT_EQ(ScrollStartPosition(TScrollDirection::sdLeftToRight, 300, strip), -500);
    EXPECT_EQ(NextScrollPosition(-500, 2, TScrollDirection::sdLeftToRight, 300, strip), -498);
    EXPECT_EQ(NextScrollPosition(-3, 2, TScrollDirection::sdLeftToRight, 300, strip), -1);
    // -2 + 2 reaches 0, and 0 already counts as the end, while -1 in the line above is still
    // shown.
    EXPECT_EQ(NextScrollPosition(-2, 2, TScrollDirection::sdLeftToRight, 300, strip), -500);
}

TEST(ScrolltextRulesTest, TextIsCutOutInAColourThatIsNeitherFontNorBackground)
{
    // Green is the first choice and red the way out when the font or the background is green
    // itself; otherwise the cut-out would take the text or the background with it.
    const QColor green(0, 0x80, 0);
    EXPECT_EQ(ScrollKeyColor(Qt::white, Qt::black), green);
    EXPECT_EQ(ScrollKeyColor(green, Qt::black), QColor(Qt::red));
    EXPECT_EQ(ScrollKeyColor(Qt::white, green), QColor(Qt::red));
}

TEST(ScrolltextRulesTest, EdgesFadeFromBackgroundToFontColourForEveryWidth)
{
    const QColor background(0, 0, 0);
    const QColor font(255, 200, 100);

    const std::vector<TEdgeColumn> both = ScrollEdgeColumns(100, 15, TEdgeStyle::esBoth, background, font);
    // Left and right columns alternate, working inwards: index 2k is X = k and index 2k + 1 is X =
    // 99 - k. The last pair, k = 14, is therefore 14 and 85.
    ASSERT_EQ(both.size(), 30u);
    EXPECT_EQ(both[0].X, 0);
    EXPECT_EQ(both[0].Color, background);
    EXPECT_EQ(both[1].X, 99);
    EXPECT_EQ(both[1].Color, background);
    EXPECT_EQ(both[28].X, 14);
    EXPECT_EQ(both[28].Color, font);
    EXPECT_EQ(both[29].X, 85);
    // Column 7 of 15: 7 x 255 / 14 = 127.5, rounded up.
    EXPECT_EQ(both[14].Color, QColor(128, 100, 50));

    const std::vector<TEdgeColumn> left = ScrollEdgeColumns(100, 4, TEdgeStyle::esLeft, background, font);
    ASSERT_EQ(left.size(), 4u);
    for (const TEdgeColumn& column : left)
        EXPECT_LT(column.X, 4);
    const std::vector<TEdgeColumn> right = ScrollEdgeColumns(100, 4, TEdgeStyle::esRight, background, font);
    ASSERT_EQ(right.size(), 4u);
    for (const TEdgeColumn& column : right)
        EXPECT_GT(column.X, 95);

    EXPECT_TRUE(ScrollEdgeColumns(100, 0, TEdgeStyle::esBoth, background, font).empty());
    EXPECT_TRUE(ScrollEdgeColumns(100, -3, TEdgeStyle::esBoth, background, font).empty());
    // One pixel wide: no step to divide by; the column keeps the background.
    const std::vector<TEdgeColumn> one = ScrollEdgeColumns(100, 1, TEdgeStyle::esBoth, background, font);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].Color, background);
    EXPECT_EQ(one[1].Color, background);
    // Fading towards a darker font colour goes down; halves round away from
    // zero.
    const std::vector<TEdgeColumn> down = ScrollEdgeColumns(100, 3, TEdgeStyle::esLeft, font, background);
    // The middle of three columns is half way: 255 - 127.5 is 127, because the change is rounded
    // to -128 before it is added. Rounding the final colour would give 128.
    EXPECT_EQ(down[1].Color, QColor(127, 100, 50));
}

TEST(ListViewRulesTest, LeftCountTravelsInTheHighHalfAsTheDrawMessagesCarryIt)
{
    const TLegsResult result{3, 1};
    // The same value as the score windows send the draw window.
    EXPECT_EQ(PackLegsResult(result), PackWords(3, 1));
    // The left count sits above bit 15: 3 x 65536 + 1 = 196609.
    EXPECT_EQ(PackLegsResult(result), (3 << 16) | 1);
    EXPECT_EQ(UnpackLegsResult(PackLegsResult(result)), result);
    // The largest count that fits the low half must come back as 65535, neither negative nor
    // spilling into the left count.
    EXPECT_EQ(UnpackLegsResult(PackLegsResult({0, 65535})), (TLegsResult{0, 65535}));
    EXPECT_EQ(LegsResultText(result), QStringLiteral("3-1"));

    EXPECT_TRUE(IsPlayedResult(QStringLiteral("2-1")));
    // One leg on either side is enough for a played result; 0-0 and an empty text are not.
    EXPECT_TRUE(IsPlayedResult(QStringLiteral("0-1")));
    EXPECT_FALSE(IsPlayedResult(QStringLiteral("0-0")));
    EXPECT_FALSE(IsPlayedResult(QString()));
}

}  // namespace
