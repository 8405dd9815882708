#include "domain/print/TablePrintPlan.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TTablePrint Table(int ARows, bool ATotals, bool ALandscape)
{
    TTablePrint table;
    table.Title = u"Averages"_s;
    table.Columns = {{u"No"_s, 10, TSheetAlign::Right}, {u"Name"_s, 40, TSheetAlign::Left}};
    for (int row = 1; row <= ARows; ++row)
        table.Rows.push_back({QString::number(row), u"Player %1"_s.arg(row)});
    if (ATotals)
        table.TotalsText = u"Tons: 1"_s;
    table.Landscape = ALandscape;
    table.Version = u"Tolvane 1.0"_s;
    table.Date = QDate(2026, 12, 14);
    return table;
}

// The heading and the numbers of a page's first column (its boxes begin
// at ALeft).
QStringList TextsAt(const std::vector<TTeamSheetStep>& APage, double ALeft)
{
    QStringList texts;
    for (const TTeamSheetStep& step : APage)
        if (step.Kind == TSheetStepKind::Text && std::abs(step.Box.left() - ALeft) < 1.5
            && (step.Text == u"No"_s || step.Text.toInt() > 0))
            texts << step.Text;
    return texts;
}

bool HasText(const std::vector<TTeamSheetStep>& APage, const QString& AText)
{
    return std::any_of(APage.begin(), APage.end(), [&](const TTeamSheetStep& AStep) { return AStep.Text == AText; });
}

}  // namespace

TEST(TablePrintPlanTest, PagesHoldTheirRowsBetweenTheHeadingsAndTheTotalsLine)
{
    struct Case {
        bool Totals, Landscape;
        int Rows;
    } cases[] = {{true, true, 42}, {false, true, 44}, {true, false, 64}, {false, false, 66}};
    for (const Case& c : cases)
        EXPECT_EQ(TableRowsPerPage(Table(1, c.Totals, c.Landscape)), c.Rows) << c.Totals << c.Landscape;

    const TTablePrint table = Table(300, true, true);
    const std::vector<std::vector<TTeamSheetStep>> pages = PlanTablePages(table, {});
    ASSERT_EQ(pages.size(), 8u);  // 7 x 42 rows and 6 more
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const QStringList numbers = TextsAt(pages[page], 10.7);
        ASSERT_FALSE(numbers.isEmpty());
        EXPECT_EQ(numbers.first(), u"No"_s) << "the headings on page " << page + 1;
        EXPECT_EQ(numbers.value(1).toInt(), int(page) * 42 + 1);
        EXPECT_TRUE(HasText(pages[page], u"Tons: 1"_s)) << "the totals on page " << page + 1;
        EXPECT_TRUE(HasText(pages[page], u"Page %1 - Monday 14.12.2026"_s.arg(page + 1)));
        EXPECT_TRUE(HasText(pages[page], u"Averages"_s)) << "the title on page " << page + 1;
    }
    EXPECT_EQ(TextsAt(pages.back(), 10.7).size(), 1 + 6);
}

TEST(TablePrintPlanTest, TheLastRowStaysOnItsPageAndTooWideColumnsAreNarrowed)
{
    // One row more than a page holds still fits: the last row is drawn below the stop line.
    EXPECT_EQ(PlanTablePages(Table(43, true, true), {}).size(), 1u);
    EXPECT_EQ(PlanTablePages(Table(44, true, true), {}).size(), 2u);

    TTablePrint wide = Table(1, false, false);
    wide.Columns = {{u"A"_s, 300, TSheetAlign::Left}, {u"B"_s, 100, TSheetAlign::Left}};
    const std::vector<TTeamSheetStep> page = PlanTablePages(wide, {}).front();
    double right = 0;
    for (const TTeamSheetStep& step : page)
        if (step.Kind == TSheetStepKind::Frame)
            right = std::max(right, step.Box.right());
    EXPECT_NEAR(right, 200, 0.001);
    EXPECT_TRUE(PlanTablePages(Table(0, true, false), {}).size() == 1u);
}

// Title lines stand centred under the header band of every page and push
// the table down: each takes its room from the rows of a page.
TEST(TablePrintPlanTest, TitleLinesStandAboveTheTableOnEveryPage)
{
    TTablePrint table = Table(100, false, false);
    table.TitleLines = QStringList{u"Singles"_s, u"Original draw"_s};
    EXPECT_EQ(TableRowsPerPage(table), 64);
    const std::vector<std::vector<TTeamSheetStep>> pages = PlanTablePages(table, {});
    ASSERT_EQ(pages.size(), 2u);
    for (const std::vector<TTeamSheetStep>& page : pages) {
        double headings = 0;
        double lastLine = 0;
        for (const TTeamSheetStep& step : page) {
            if (step.Text == u"No"_s)
                headings = step.Box.top();
            if (step.Text == u"Singles"_s || step.Text == u"Original draw"_s) {
                EXPECT_EQ(step.Align, TSheetAlign::Centre);
                EXPECT_GE(step.Box.top(), 18);
                lastLine = std::max(lastLine, step.Box.bottom());
            }
        }
        EXPECT_EQ(lastLine, 28);
        EXPECT_GT(headings, lastLine);
    }
}

// A merged block is one framed cell over its columns with the text of its
// first cell fitted to the whole width; a block past the last column ends
// there.
TEST(TablePrintPlanTest, MergedCellsAreDrawnAsOneCellOverTheirColumns)
{
    TTablePrint table = Table(0, false, false);
    table.Columns = {{u"Name"_s, 20, TSheetAlign::Left},
                     {u"Ave"_s, 10, TSheetAlign::Right},
                     {u"Tons"_s, 10, TSheetAlign::Right},
                     {u"Max"_s, 10, TSheetAlign::Right}};
    const QString darts = u"9,12,15,18,21,24,27,30,"_s;
    table.Rows = {{u"Ann"_s, darts, u"hidden"_s, u"3"_s}, {u"Shot"_s, u"141,81,40,"_s}, {u"Bob"_s, u"33.40"_s}};
    table.Spans = {{0, 1, 2}, {1, 1, 9}};
    // Texts are 1 mm a character.
    const TTextWidth width = [](const QString& AText, double, bool) { return double(AText.size()); };
    const std::vector<TTeamSheetStep> page = PlanTablePages(table, width).front();

    const auto frames = [&page](double ATop) {
        QList<QPair<double, double>> boxes;
        for (const TTeamSheetStep& step : page)
            if (step.Kind == TSheetStepKind::Frame && std::abs(step.Box.top() - ATop) < 0.01)
                boxes << qMakePair(step.Box.left(), step.Box.right());
        return boxes;
    };
    const auto textAt = [&page](const QString& AText) -> const TTeamSheetStep* {
        for (const TTeamSheetStep& step : page)
            if (step.Kind == TSheetStepKind::Text && step.Text == AText)
                return &step;
        return nullptr;
    };
    const double firstRow = 18 + 2 * TablePrintLine;
    using Boxes = QList<QPair<double, double>>;
    EXPECT_EQ(frames(firstRow), (Boxes{{10, 30}, {30, 50}, {50, 60}}));
    EXPECT_EQ(frames(firstRow + TablePrintLine), (Boxes{{10, 30}, {30, 60}}));
    EXPECT_EQ(frames(firstRow + 2 * TablePrintLine), (Boxes{{10, 30}, {30, 40}, {40, 50}, {50, 60}}));
    const TTeamSheetStep* list = textAt(darts.left(18));
    ASSERT_NE(list, nullptr) << "the text fitted to the block";
    EXPECT_NEAR(list->Box.right(), 49.3, 0.001);
    EXPECT_NE(textAt(u"141,81,40,"_s), nullptr);
    EXPECT_EQ(textAt(u"hidden"_s), nullptr) << "a cell under a block is not drawn";
    EXPECT_NE(textAt(u"3"_s), nullptr);
}

// A heading wider than its narrow column is printed smaller, down to a
// floor, rather than cut away; one that fits keeps its size, and one too
// long even at the floor is cut at its end.
TEST(TablePrintPlanTest, AHeadingWiderThanItsColumnIsPrintedSmaller)
{
    TTablePrint table = Table(1, false, true);
    table.Columns = {
        {u"P"_s, 4.3, TSheetAlign::Centre}, {u"W"_s, 4.3, TSheetAlign::Centre}, {u"Points"_s, 4.3, TSheetAlign::Right}};
    table.Rows = {{u"5"_s, u"3"_s, u"390"_s}};
    // A character is 0.8 times as wide as the text is high, a "W" 1.2 times.
    const TTextWidth width = [](const QString& AText, double AHeight, bool) {
        double wide = 0;
        for (const QChar c : AText)
            wide += (c == u'W' ? 1.2 : 0.8) * AHeight;
        return wide;
    };
    const std::vector<TTeamSheetStep> page = PlanTablePages(table, width).front();
    const auto heading = [&page](double ALeft) -> std::pair<QString, double> {
        const double headingTop = 18 + TablePrintLine;
        for (const TTeamSheetStep& step : page)
            if (step.Kind == TSheetStepKind::Text && std::abs(step.Box.top() - headingTop) < 0.01
                && std::abs(step.Box.left() - ALeft) < 1.1)
                return {step.Text, step.TextHeight};
        return {};
    };
    // Room of 2.3 mm in each heading cell.
    EXPECT_EQ(heading(10), std::make_pair(u"P"_s, 2.5)) << "fits";
    EXPECT_EQ(heading(14.3), std::make_pair(u"W"_s, 1.5)) << "made smaller";
    EXPECT_EQ(heading(18.6), std::make_pair(u"P"_s, 1.5)) << "cut at the floor";
}
