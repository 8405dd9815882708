/*
 * Pins down the wording and geometry of a printed draw sheet: which pages a plan has, the page
 * headings, the winner captions, the number column beside a match, and averages. The page tests
 * start from a draw type and group count, fill a page layout, and pass its factor to
 * DrawPrintPlan, whose result then drives the heading and caption functions. The number column
 * tests work apart from that, on a label's texts and on plain rectangles. No state is shared
 * between tests, and the expected values are written out by hand in tables, so a change of wording
 * or page order has to be made there too.
 */
#include "domain/knockout/DrawLabel.h"
#include "domain/print/DrawPages.h"
#include "domain/print/DrawSheetTexts.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

// FillData runs before the object is handed out, so callers read Factor() and Pages() from a
// filled layout and need no further setup.
TQovDrawpages PrintedPages(TDrawType AType, int AGroups)
{
    TQovDrawpages pages(AType, AGroups);
    pages.FillData();
    return pages;
}

}  // namespace

// The group pages, the finals page and the group-finals pages of the plans
// the new-tournament settings give; the finals page is the printout's last.
TEST(DrawSheetTexts, PlanOfEveryOfferedDraw)
{
    // Each plan gives the number of group pages, the finals page and whether group-finals pages
    // exist. With them the finals page is three past the group pages, without them one past. For
    // 2048 places in 32 groups that is 64 group pages, group finals on 65 and 66, and finals on
    // 67.
    const struct {
        TDrawType type;
        int groups;
        TDrawPrintPlan plan;
    } cases[] = {
        {TDrawType::dr8, 1, {0, 1, false}},      {TDrawType::dr16, 1, {0, 1, false}},
        {TDrawType::dr32, 1, {0, 1, false}},     {TDrawType::dr32, 2, {2, 3, false}},
        {TDrawType::dr32, 4, {4, 5, false}},     {TDrawType::dr64, 2, {2, 3, false}},
        {TDrawType::dr64, 8, {8, 9, false}},     {TDrawType::dr128, 4, {4, 5, false}},
        {TDrawType::dr128, 8, {8, 9, false}},    {TDrawType::dr256, 16, {16, 17, false}},
        {TDrawType::dr512, 32, {32, 33, false}}, {TDrawType::dr1024, 32, {32, 33, false}},
        {TDrawType::dr1024, 64, {64, 67, true}}, {TDrawType::dr2048, 32, {64, 67, true}},
        {TDrawType::dr2048, 64, {64, 67, true}}, {TDrawType::dr2048, 128, {128, 131, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " groups " << c.groups);
        const TQovDrawpages pages = PrintedPages(c.type, c.groups);
        // The plan sees the group count only through the factor, so this also checks that the
        // factor alone is enough to tell the layouts apart.
        EXPECT_EQ(DrawPrintPlan(c.type, pages.Factor()), c.plan);
        // Ties the table to the layout's own page count, so a wrong FinalsPage in a row cannot
        // pass just because the plan function agrees with it.
        EXPECT_EQ(c.plan.FinalsPage, pages.Pages());
    }
}

// The heading of each kind of page; a draw of one group has none.
TEST(DrawSheetTexts, PageHeadings)
{
    // With 32 groups in four sessions, eight groups share a session. Page 17 is the first half of
    // group 9, as each group takes two pages, and group 9 opens session 2.
    const struct {
        TDrawType type;
        int groups;
        int sessions;
        bool fourSessionLabels;
        int page;
        const char* heading;
    } cases[] = {
        {TDrawType::dr8, 1, 1, true, 1, ""},
        {TDrawType::dr2048, 1, 1, true, 67, ""},
        {TDrawType::dr32, 2, 1, true, 1, "GROUP 1"},
        {TDrawType::dr32, 2, 1, true, 2, "GROUP 2"},
        {TDrawType::dr32, 2, 1, true, 3, "FINALS"},
        {TDrawType::dr32, 2, 2, true, 1, "GROUP 1 SESSION 1"},
        {TDrawType::dr32, 2, 2, true, 2, "GROUP 2 SESSION 2"},
        {TDrawType::dr32, 4, 2, true, 2, "GROUP 2 SESSION 1"},
        {TDrawType::dr32, 4, 2, true, 3, "GROUP 3 SESSION 2"},
        {TDrawType::dr128, 2, 1, true, 1, "GROUP 1-A"},
        {TDrawType::dr128, 2, 1, true, 4, "GROUP 2-B"},
        {TDrawType::dr128, 2, 1, true, 5, "FINALS"},
        // Both halves of a group play in its session.
        {TDrawType::dr128, 2, 2, true, 2, "GROUP 1-B SESSION 1"},
        {TDrawType::dr128, 2, 2, true, 3, "GROUP 2-A SESSION 2"},
        {TDrawType::dr128, 8, 2, true, 8, "GROUP 8 SESSION 2"},
        // Four sessions: named on the preview in the largest draws only.
        {TDrawType::dr2048, 32, 4, true, 1, "GROUP 1-A SESSION 1"},
        {TDrawType::dr2048, 32, 4, true, 17, "GROUP 9-A SESSION 2"},
        {TDrawType::dr2048, 32, 4, true, 18, "GROUP 9-B SESSION 2"},
        {TDrawType::dr2048, 32, 4, true, 33, "GROUP 17-A SESSION 3"},
        {TDrawType::dr2048, 32, 4, true, 64, "GROUP 32-B SESSION 4"},
        {TDrawType::dr2048, 32, 4, false, 17, "GROUP 9-A"},
        {TDrawType::dr2048, 32, 4, true, 65, "GROUP FINALS 1"},
        {TDrawType::dr2048, 32, 4, true, 66, "GROUP FINALS 2"},
        {TDrawType::dr2048, 32, 4, true, 67, "FINALS"},
        {TDrawType::dr2048, 64, 4, true, 16, "GROUP 16 SESSION 1"},
        {TDrawType::dr2048, 64, 4, true, 17, "GROUP 17 SESSION 2"},
        {TDrawType::dr2048, 128, 4, true, 97, "GROUP 97 SESSION 4"},
        {TDrawType::dr1024, 64, 4, true, 49, "GROUP 49 SESSION 4"},
        {TDrawType::dr256, 16, 4, true, 3, "GROUP 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " groups " << c.groups << " page " << c.page);
        const TQovDrawpages pages = PrintedPages(c.type, c.groups);
        const int places = TDDrawhelper::DrawtypeToValue(c.type, TDHelpertype::hpPlayers);
        // True whenever a group does not hold exactly 32 places, so also for smaller groups. 128
        // places in 2 groups gives 4 != 2 and headings with A and B, while 32 places in 2 groups
        // gives 1 != 2 and still expects a plain "GROUP 1". The flag alone therefore must not add
        // the letter.
        const bool split = places / 32 != c.groups;
        EXPECT_EQ(DrawPageHeading(DrawPrintPlan(c.type, pages.Factor()), c.page, c.groups, c.sessions, split,
                                  c.fourSessionLabels),
                  QString::fromLatin1(c.heading));
    }
}

// The caption over the winner box: the champion on the finals page (also
// of a one-page draw), the finalists, the winner of a group or its half.
TEST(DrawSheetTexts, WinnerCaptions)
{
    // 128 places in one group fill several pages, so page 1 names a group half instead of the
    // champion, unlike the one-page draws above it.
    const struct {
        TDrawType type;
        int groups;
        int page;
        const char* caption;
    } cases[] = {
        {TDrawType::dr8, 1, 1, "CHAMPION"},
        {TDrawType::dr32, 1, 1, "CHAMPION"},
        // The semi-finals end the group pages of two groups of 16.
        {TDrawType::dr32, 2, 1, "GROUP 1 WINNER"},
        {TDrawType::dr32, 2, 2, "GROUP 2 WINNER"},
        {TDrawType::dr32, 2, 3, "CHAMPION"},
        {TDrawType::dr64, 2, 2, "GROUP 2 WINNER"},
        {TDrawType::dr128, 1, 1, "GROUP 1-A WINNER"},
        {TDrawType::dr128, 2, 4, "GROUP 2-B WINNER"},
        {TDrawType::dr128, 2, 5, "CHAMPION"},
        {TDrawType::dr2048, 32, 17, "GROUP 9-A WINNER"},
        {TDrawType::dr2048, 32, 18, "GROUP 9-B WINNER"},
        {TDrawType::dr2048, 32, 65, "FINALIST 1"},
        {TDrawType::dr2048, 32, 66, "FINALIST 2"},
        {TDrawType::dr2048, 32, 67, "CHAMPION"},
        {TDrawType::dr2048, 64, 67, "CHAMPION"},
        {TDrawType::dr1024, 64, 65, "FINALIST 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " groups " << c.groups << " page " << c.page);
        const TQovDrawpages pages = PrintedPages(c.type, c.groups);
        const int places = TDDrawhelper::DrawtypeToValue(c.type, TDHelpertype::hpPlayers);
        // The last argument is the same split flag as in the headings test; for 2048 places in 64
        // groups it is false, as 2048 / 32 is 64.
        EXPECT_EQ(DrawWinnerCaption(DrawPrintPlan(c.type, pages.Factor()), c.page, c.groups, places / 32 != c.groups),
                  QString::fromLatin1(c.caption));
    }
}

// The number column: the match number always, the time unless unset, the
// board only when one is set.
TEST(DrawSheetTexts, NumberColumnTexts)
{
    // "00:00" counts as an unset time, and "0", "-" and an empty string count as no board. The
    // word "Board" and its value appear or vanish together.
    const struct {
        const char* time;
        const char* board;
        std::array<const char*, 4> texts;
    } cases[] = {
        {"19:30", "12", {"5", "19:30", "Board", "12"}},
        {"00:00", "3", {"5", "", "Board", "3"}},
        {"20:15", "0", {"5", "20:15", "", ""}},
        {"20:15", "-", {"5", "20:15", "", ""}},
        {"", "", {"5", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        // The label takes a zero-based index, so 4 prints as match 5.
        TDrawLabel box(4);
        box.SetTime(QString::fromLatin1(c.time));
        box.SetBoard(QString::fromLatin1(c.board));
        const std::array<QString, 4> texts = DrawBoxNumberTexts(box);
        for (std::size_t line = 0; line < texts.size(); ++line)
            EXPECT_EQ(texts[line], QLatin1StringView(c.texts[line])) << line;
    }
    // Clear blanks the time and board but keeps the index, so a cleared box 30 still prints 31.
    TDrawLabel cleared(30);
    cleared.Clear();
    EXPECT_EQ(DrawBoxNumberTexts(cleared), (std::array<QString, 4>{QStringLiteral("31"), {}, {}, {}}));
}

// The four lines stand one below the other inside the box's left part, the
// time just above the box's middle and the board's value at its bottom.
TEST(DrawSheetTexts, NumberColumnCells)
{
    // Even and odd heights check the rounding of the half, and 9 checks that four lines still fit
    // in a very low box.
    for (const int height : {40, 41, 42, 43, 9}) {
        SCOPED_TRACE(height);
        const QRect box(100, 200, 120, height);
        const TDrawBoxNumberCells cells = DrawBoxNumberCells(box);
        EXPECT_EQ(cells.Column, QRect(100, 200, 20, height));
        EXPECT_EQ(cells.Lines[0].top(), box.top());
        // QRect's bottom() is the last row inside, hence the - 1. At height 41 the second line
        // ends on row 219 and the third starts on 220.
        EXPECT_EQ(cells.Lines[1].bottom(), box.top() + height / 2 - 1);
        EXPECT_EQ(cells.Lines[2].top(), box.top() + height / 2);
        for (std::size_t line = 0; line < cells.Lines.size(); ++line) {
            EXPECT_TRUE(cells.Column.contains(cells.Lines[line])) << line;
            EXPECT_GT(cells.Lines[line].height(), 0) << line;
            if (line > 0) {
                // Strictly greater, because bottom() belongs to the line above; an equal row would
                // be an overlap.
                EXPECT_GT(cells.Lines[line].top(), cells.Lines[line - 1].bottom()) << line;
            }
        }
    }
}

// Averages print with two decimals, rounded (101.256 becomes 101.26) and padded (7 becomes 7.00).
// Zero and negative values give an empty text rather than "0.00".
TEST(DrawSheetTexts, Averages)
{
    EXPECT_EQ(DrawAverageText(0), QString());
    EXPECT_EQ(DrawAverageText(-3), QString());
    EXPECT_EQ(DrawAverageText(85.5), QStringLiteral("85.50"));
    EXPECT_EQ(DrawAverageText(101.256), QStringLiteral("101.26"));
    EXPECT_EQ(DrawAverageText(7), QStringLiteral("7.00"));
}
