/*
 * Checks the print plans of round robin groups, lists of text, frame, fill and page break
 * operations, without a printer or a real font. Helpers build a page area with a fixed row height
 * and groups or standings with recognisable texts; a test hands both to a planner and searches the
 * returned plan by kind, text, group index or page. Expected positions are worked out again from
 * the same area, with millimetres cut to whole pixels. The cross tables come first, where printer
 * and preview break pages differently, then the standings grids with their order of play.
 */
#include "domain/roundrobin/GroupPrintPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// An A4 portrait page at 96 pixels per inch: 794 x 1123 pixels, the print
// band from 20 mm to 10 mm above a 6 mm margin, 10 mm side margins.
TGroupPrintArea A4Area(bool APrinter)
{
    TGroupPrintArea area;
    area.Printer = APrinter;
    area.PixelsPerMm = 96 / 25.4;
    // At 96 / 25.4 = 3.78 pixels per mm the casts cut 98.27 to a Top of 98, and give a Bottom of
    // 1123 - 60 = 1063 and an AvailableWidth of 794 - 75 = 719. The pixel values in the tests
    // below follow from these whole numbers.
    area.Top = int(26 * area.PixelsPerMm);
    area.Bottom = 1123 - int(16 * area.PixelsPerMm);
    area.AvailableWidth = 794 - int(20 * area.PixelsPerMm);
    area.CentreX = 794 / 2;
    area.PaperHeight = 1123;
    // Two pixels per point replace the measuring of a font, so an 11 point row is 22 pixels high
    // on every machine and the expected page breaks do not depend on installed fonts.
    area.RowHeight = [](int APoints) { return APoints * 2; };
    return area;
}

// A group of APlaces places, AEntries of them filled; with results, place 1
// beat place 2 by 2-0.
TPrintedGroup Group(int ANumber, int APlaces, int AEntries, bool AResults = false)
{
    TGroupTable table;
    table.SetPlayers(APlaces);
    table.SetBestOf(3);
    // The entries take places 1 to AEntries, so any empty places are the last ones. AEntries must
    // not exceed APlaces, or there is no place for the rest.
    for (int p = 1; p <= AEntries; ++p)
        table.AddPlayer(u"Player %1"_s.arg(p), 100 + p, p);
    if (AResults)
        table.SetLegs(1, 2, 0, 2);
    // Below three entries the order of play is an empty string, which the planner is expected to
    // leave out altogether.
    return PrintedGroupOf(table, ANumber, AEntries >= 3 ? u"OOP: 1) A v B"_s : QString());
}

std::vector<TPrintedGroup> Groups(int ACount, int APlaces = 4)
{
    // Group numbers start at 1, but the plan's GroupIndex is the position in this vector and
    // starts at 0: group 3 has index 2.
    std::vector<TPrintedGroup> groups;
    for (int g = 1; g <= ACount; ++g)
        groups.push_back(Group(g, APlaces, APlaces));
    return groups;
}

// The heading caption of each group, in plan order.
QStringList Captions(const TGroupPrintPlan& APlan)
{
    QStringList captions;
    for (const TGroupPrintOp& op : APlan)
        if (op.What == TGroupPrintOp::Kind::Text && op.Text.startsWith(u"Group "_s))
            captions << op.Text;
    return captions;
}

// Takes the first operation of the group in plan order, not the smallest top, so it relies on a
// group's topmost part being planned first. Page breaks are skipped because they draw nothing of
// the group. A group that is not in the plan gives -1, which no expected top equals.
int FirstTop(const TGroupPrintPlan& APlan, int AGroupIndex)
{
    for (const TGroupPrintOp& op : APlan)
        if (op.GroupIndex == AGroupIndex && op.What != TGroupPrintOp::Kind::NewPage)
            return op.Box.top();
    return -1;
}

// Builds the expected result of GroupsOnPages: the indexes 0 to ACount - 1 cut into pages of
// ASize, the last page taking what is left. Chunks(6, 4) is {0, 1, 2, 3}, {4, 5}. ASize must not
// be 0.
std::vector<std::vector<int>> Chunks(int ACount, int ASize)
{
    std::vector<std::vector<int>> pages;
    for (int k = 0; k < ACount; ++k) {
        if (k % ASize == 0)
            pages.emplace_back();
        pages.back().push_back(k);
    }
    return pages;
}

TEST(GroupPrintChoiceTest, EachMenuTagPrintsItsGroups)
{
    struct Case {
        int tag;
        int groups;
        bool pdf;
        std::vector<int> printed;
        bool onePerPage;
        bool oneGroup;
        bool oop;
    };
    // Tags below 100 pick one group by index, so tag 3 prints group 4 and tag 4 finds nothing
    // among four groups. Tag 100 prints all groups one to a page, 102 two on one page, and 104,
    // 108, 112 and 116 a block of four: 108 gives groups 5 to 8. In the blocks of four the order
    // of play is left out for a PDF only. Tag 103 belongs to no choice and prints nothing.
    const Case cases[] = {
        {0, 4, false, {1}, true, true, true},
        {3, 4, true, {4}, true, true, true},
        {4, 4, false, {}, true, false, true},
        {100, 3, false, {1, 2, 3}, true, false, true},
        {102, 2, true, {1, 2}, false, false, true},
        {104, 8, false, {1, 2, 3, 4}, false, false, true},
        {104, 8, true, {1, 2, 3, 4}, false, false, false},
        {108, 8, true, {5, 6, 7, 8}, false, false, false},
        {112, 12, true, {9, 10, 11, 12}, false, false, false},
        {116, 16, false, {13, 14, 15, 16}, false, false, true},
        {116, 12, false, {}, false, false, true},
        {103, 8, false, {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " groups " << c.groups << " pdf " << c.pdf);
        const TGroupPrintChoice choice = GroupPrintChoice(c.tag, c.groups, true, c.pdf);
        EXPECT_EQ(choice.Groups, c.printed);
        // With nothing to print the other flags have no meaning, so the values in those rows of
        // the table are only fillers.
        if (c.printed.empty())
            continue;
        EXPECT_EQ(choice.OnePerPage, c.onePerPage);
        EXPECT_EQ(choice.OneGroup, c.oneGroup);
        EXPECT_EQ(choice.PrintOOP, c.oop);
    }
    // The third argument is the user's wish for the order of play; when it is false, even a single
    // group, which otherwise prints it, goes without.
    EXPECT_FALSE(GroupPrintChoice(0, 4, false, false).PrintOOP);
}

TEST(GroupPrintPlanTest, PagesAndGroupsPerPageForOneToSixteenGroups)
{
    for (const bool printer : {false, true}) {
        for (int n = 1; n <= 16; ++n) {
            SCOPED_TRACE(testing::Message() << (printer ? "printer " : "preview ") << n << " groups");
            const std::vector<TPrintedGroup> groups = Groups(n);
            const TGroupPrintArea area = A4Area(printer);

            // After the area, the arguments are: one group per page, print the order of play, the
            // number of the first group, and letters instead of numbers in the captions.
            EXPECT_EQ(GroupsOnPages(PlanRoundRobins(groups, area, true, true, 1, false)), Chunks(n, 1));

            const std::vector<std::vector<int>> several =
                GroupsOnPages(PlanRoundRobins(groups, area, false, true, 1, false));
            // Two groups, full blocks of four and every preview have a fixed layout. Six groups in
            // the preview must give {0, 1, 2, 3}, {4, 5}, while on the printer only their order is
            // checked.
            if (n == 2 || n % 4 == 0 || !printer) {
                EXPECT_EQ(several, Chunks(n, n == 2 ? 2 : 4));
            } else {
                // The printer lets groups follow each other and breaks only
                // between groups: every group once, in order, whole.
                std::vector<int> order;
                // Joining the pages gives one list that must equal 0 to n - 1. A group split over
                // two pages would appear twice and fail here.
                for (const std::vector<int>& page : several)
                    order.insert(order.end(), page.begin(), page.end());
                EXPECT_EQ(order, Chunks(n, n).front());
            }
        }
    }
}

TEST(GroupPrintPlanTest, GroupsOfOnePageStandInQuartersOrHalves)
{
    const TGroupPrintArea area = A4Area(false);
    // The band of 1063 - 98 = 965 pixels gives a quarter of 241 by whole division, so the groups
    // of a page start at 98, 339, 580 and 821. Group index 4 starts at 98 again on the second
    // page.
    const int quarter = (area.Bottom - area.Top) / 4;
    const TGroupPrintPlan four = PlanRoundRobins(Groups(8), area, false, true, 5, false);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(FirstTop(four, k), area.Top + quarter * (k % 4)) << k;
    EXPECT_EQ(Captions(four), (QStringList{u"Group 5"_s, u"Group 6"_s, u"Group 7"_s, u"Group 8"_s, u"Group 9"_s,
                                           u"Group 10"_s, u"Group 11"_s, u"Group 12"_s}));

    const TGroupPrintPlan two = PlanRoundRobins(Groups(2), A4Area(true), false, true, 1, true);
    // The second of two groups starts at half the paper height, 1123 / 2 = 561, not at the middle
    // of the print band, which would be 580.
    EXPECT_EQ(FirstTop(two, 1), 1123 / 2);
    EXPECT_EQ(Captions(two), (QStringList{u"Group A"_s, u"Group B"_s}));
}

TEST(GroupPrintPlanTest, ThePrinterCaptionsByTheGroupsOwnNumber)
{
    // The groups carry the numbers 5 and 6 while the plan is told to start at 1, so the two
    // sources of a caption give different texts and the test can tell which one was used.
    std::vector<TPrintedGroup> groups{Group(5, 4, 4), Group(6, 4, 4)};
    EXPECT_EQ(Captions(PlanRoundRobins(groups, A4Area(true), true, true, 1, false)),
              (QStringList{u"Group 5"_s, u"Group 6"_s}));
    EXPECT_EQ(Captions(PlanRoundRobins(groups, A4Area(false), true, true, 1, false)),
              (QStringList{u"Group 1"_s, u"Group 2"_s}));
}

TEST(GroupPrintPlanTest, UnplayedGroupsPrintNoZerosAndEmptyPlacesStayBlank)
{
    const auto texts = [](const TGroupPrintPlan& APlan) {
        QStringList found;
        for (const TGroupPrintOp& op : APlan)
            if (op.What == TGroupPrintOp::Kind::Text)
                found << op.Text;
        return found;
    };
    const TGroupPrintPlan unplayed = PlanRoundRobins({Group(1, 4, 3)}, A4Area(false), true, true, 1, false);
    EXPECT_FALSE(texts(unplayed).contains(u"0"_s));
    // The frames are planned row by row from the top, so after the loop this holds the top of the
    // fourth row, the place without an entry. It relies on that order of operations.
    int lastRowTop = 0;
    for (const TGroupPrintOp& op : unplayed)
        if (op.What == TGroupPrintOp::Kind::Frame)
            lastRowTop = op.Box.top();
    for (const TGroupPrintOp& op : unplayed) {
        if (op.What == TGroupPrintOp::Kind::Text) {
            EXPECT_NE(op.Box.top(), lastRowTop) << "the empty fourth place shows no text: " << op.Text.toStdString();
        }
    }
    const int frames = int(std::count_if(unplayed.begin(), unplayed.end(), [](const TGroupPrintOp& AOp) {
        return AOp.What == TGroupPrintOp::Kind::Frame;
    }));
    // A row has 1 + 4 + 8 = 13 cells, so four places give 52 frames. The heading cells are filled
    // but not framed, otherwise there would be 65.
    EXPECT_EQ(frames, 4 * (1 + 4 + 8)) << "every cell of every place is framed, the empty one too";
    const int fills = int(std::count_if(unplayed.begin(), unplayed.end(), [](const TGroupPrintOp& AOp) {
        return AOp.What == TGroupPrintOp::Kind::Fill;
    }));
    EXPECT_EQ(fills, (1 + 4 + 8) + 4) << "the heading row and the diagonal";

    const TGroupPrintPlan played = PlanRoundRobins({Group(1, 4, 4, true)}, A4Area(false), true, true, 1, false);
    // A 2-0 win must show as a difference of +2, and now that a match has been played the zeros
    // that were held back above do appear.
    EXPECT_TRUE(texts(played).contains(u"+2"_s));
    EXPECT_TRUE(texts(played).contains(u"0"_s));
    EXPECT_TRUE(texts(played).contains(u"Player 1"_s));
}

TEST(GroupPrintPlanTest, TheOrderOfPlayFollowsEachTableOnlyWhenAsked)
{
    const auto wrapped = [](const TGroupPrintPlan& APlan) {
        return std::count_if(APlan.begin(), APlan.end(),
                             [](const TGroupPrintOp& AOp) { return AOp.What == TGroupPrintOp::Kind::WrappedText; });
    };
    // Three groups on a page each give three wrapped texts, one under each table; with the fourth
    // argument false there are none.
    EXPECT_EQ(wrapped(PlanRoundRobins(Groups(3), A4Area(false), true, true, 1, false)), 3);
    EXPECT_EQ(wrapped(PlanRoundRobins(Groups(3), A4Area(false), true, false, 1, false)), 0);
    EXPECT_EQ(wrapped(PlanRoundRobins({Group(1, 4, 2)}, A4Area(false), true, true, 1, false)), 0)
        << "a group of two entries has no order of play";
}

TEST(GroupPrintPlanTest, TablesWidenToThePageButNeverNarrow)
{
    const auto width = [](const TGroupPrintPlan& APlan) {
        // The limits start the wrong way round so that the first frame replaces both. The callers
        // subtract them, which needs a plan with at least one frame.
        int left = INT_MAX;
        int right = INT_MIN;
        for (const TGroupPrintOp& op : APlan)
            if (op.What == TGroupPrintOp::Kind::Frame) {
                left = std::min(left, op.Box.left());
                right = std::max(right, op.Box.right());
            }
        return std::pair{left, right};
    };
    const TGroupPrintArea area = A4Area(false);
    const auto [left, right] = width(PlanRoundRobins(Groups(1, 4), area, true, false, 1, false));
    // With 4 places the table must fill the 719 available pixels, give or take 16 for columns of
    // whole pixels. With 40 places below, it must run past that width instead of squeezing its
    // columns.
    EXPECT_NEAR(right - left, area.AvailableWidth, 16);
    EXPECT_NEAR((left + right) / 2, area.CentreX, 2);
    const auto [wideLeft, wideRight] = width(PlanRoundRobins(Groups(1, 40), area, true, false, 1, false));
    EXPECT_GT(wideRight - wideLeft, area.AvailableWidth);
}

TEST(GroupPrintPlanTest, LongGroupsBreakBetweenRowsOnPreviewPagesButNotOnThePrinter)
{
    TGroupPrintArea area = A4Area(false);
    // The band is cut to 20 rows of 22 pixels, 440 in all, so 30 places cannot fit on one page. A
    // group that continues is listed on both of its pages, hence a size of 2.
    area.Bottom = area.Top + 20 * area.RowHeight(11);
    const std::vector<TPrintedGroup> groups{Group(1, 30, 30)};
    const TGroupPrintPlan preview = PlanRoundRobins(groups, area, true, false, 1, false);
    EXPECT_EQ(GroupsOnPages(preview).size(), 2u);
    for (const TGroupPrintOp& op : preview) {
        if (op.What == TGroupPrintOp::Kind::Frame) {
            EXPECT_LE(op.Box.bottom(), area.Bottom);
        }
    }
    // Only the flag changes. The same group in the same short band now has to stay on one page,
    // because the printer breaks between groups and not inside one.
    area.Printer = true;
    EXPECT_EQ(GroupsOnPages(PlanRoundRobins(groups, area, true, false, 1, false)).size(), 1u);
}


// A standings grid of AEntries entries (every one with a played match) and
// an order of play of AFixtures matches, the first won 2-1, the rest
// unplayed.
TPrintedStandings Standings(const QString& ATitle, int AEntries, int AFixtures)
{
    TPrintedStandings group;
    group.Title = ATitle;
    group.Headings = QStringList{u"Player"_s, u"180"_s, u"HiO"_s, u"P"_s, u"W"_s, u"D"_s,
                                 u"L"_s,      u"F"_s,   u"A"_s,   u"+/-"_s, u"Pts"_s};
    // Each row has ten cells for the ten headings after Player. The last one is 20 + r, so that
    // the points of a row, such as 24 for entry 4, are a text that occurs nowhere else in a small
    // plan.
    for (int r = 1; r <= AEntries; ++r) {
        group.Names << u"Entry %1"_s.arg(r);
        group.Cells.push_back(QStringList{u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"2"_s, u"1"_s, u"+1"_s,
                                          u"%1"_s.arg(20 + r)});
    }
    // Two matches make a round: (m + 1) / 2 gives 1, 1, 2, 2, 3, 3 for six matches. Only match 1
    // has legs, so one result is printed and the others must stay blank.
    for (int m = 1; m <= AFixtures; ++m)
        group.OrderOfPlay.push_back(
            {u"Left %1"_s.arg(m), u"Right %1"_s.arg(m), m == 1 ? 2 : 0, m == 1 ? 1 : 0, (m + 1) / 2, std::nullopt});
    return group;
}

// Returns the first text operation that equals AText, or null. The pointer leads into APlan and is
// valid only as long as that plan. Where a text occurs more than once, plan order decides: "1"
// finds the row number of entry 1 before the cells that also hold 1.
const TGroupPrintOp* TextOp(const TGroupPrintPlan& APlan, const QString& AText)
{
    const auto found = std::find_if(APlan.begin(), APlan.end(), [&](const TGroupPrintOp& AOp) {
        return AOp.What == TGroupPrintOp::Kind::Text && AOp.Text == AText;
    });
    return found == APlan.end() ? nullptr : &*found;
}

// An empty AText means no filter and counts all operations of the kind, so this cannot count texts
// that are empty.
int CountOps(const TGroupPrintPlan& APlan, TGroupPrintOp::Kind AKind, const QString& AText = QString())
{
    return int(std::count_if(APlan.begin(), APlan.end(), [&](const TGroupPrintOp& AOp) {
        return AOp.What == AKind && (AText.isEmpty() || AOp.Text == AText);
    }));
}

// The titles the page breaks of a plan give their pages.
QStringList BreakTitles(const TGroupPrintPlan& APlan)
{
    // Each break adds one element, an empty one where a group merely continues, so the length of
    // the list is the number of pages less one.
    QStringList titles;
    for (const TGroupPrintOp& op : APlan)
        if (op.What == TGroupPrintOp::Kind::NewPage)
            titles << op.Text;
    return titles;
}

TEST(StandingsPrintPlanTest, AGroupPrintsItsGridCentredAndItsOrderOfPlayUnderIt)
{
    const TGroupPrintArea area = A4Area(false);
    // Every length is cut to whole pixels by itself before it is added or multiplied: mm(8) is 30,
    // so ten columns are 300 pixels and not 302. Working out mm(80) instead would miss the
    // expected width.
    const auto mm = [&](double AMm) { return int(AMm * area.PixelsPerMm); };
    const TGroupPrintPlan plan = PlanRoundRobinMulti(Standings(u"League"_s, 4, 6), area, true);
    ASSERT_EQ(GroupsOnPages(plan).size(), 1u);

    // The heading row: number, name and ten 8 mm columns, grey, centred.
    int left = INT_MAX;
    int right = 0;
    for (const TGroupPrintOp& op : plan)
        if (op.What == TGroupPrintOp::Kind::Fill && op.Box.top() == area.Top) {
            left = std::min(left, op.Box.left());
            right = std::max(right, op.Box.right());
        }
    EXPECT_EQ(CountOps(plan, TGroupPrintOp::Kind::Fill) - 6, 12) << "two boxes and ten columns, then one a match";
    EXPECT_NEAR((left + right) / 2.0, area.CentreX, 1.0);
    // The grid is 30 + 241 + 300 = 571 pixels wide.
    EXPECT_NEAR(right - left, mm(8) + mm(64) + 10 * mm(8), 2);
    const TGroupPrintOp* player = TextOp(plan, u"Player"_s);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->Bold);
    EXPECT_EQ(player->Size, 10);
    EXPECT_EQ(player->Box.width(), mm(64));
    EXPECT_EQ(TextOp(plan, u"Pts"_s)->Size, 9);
    EXPECT_TRUE(TextOp(plan, u"Pts"_s)->Align & Qt::AlignRight);

    // The rows: the first 1.3 rows below the heading, then one row apart.
    const TGroupPrintOp* first = TextOp(plan, u"Entry 1"_s);
    const TGroupPrintOp* second = TextOp(plan, u"Entry 2"_s);
    ASSERT_TRUE(first && second);
    // mm(4) is 15, and 1.3 * 15 = 19.5 rounds up to 20, which puts entry 1 at 98 + 20 = 118 and
    // entry 2 at 133.
    EXPECT_EQ(first->Box.top(), area.Top + int(std::lround(1.3 * mm(4))));
    EXPECT_EQ(second->Box.top() - first->Box.top(), mm(4));
    EXPECT_FALSE(first->Bold);
    const TGroupPrintOp* number = TextOp(plan, u"1"_s);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Size, 8);
    EXPECT_EQ(number->Box.width(), mm(8) - mm(2));
    EXPECT_TRUE(TextOp(plan, u"24"_s)->Align & Qt::AlignRight);

    // The order of play: an empty row, then 3 mm rows in small print; a
    // match without legs shows no result.
    const TGroupPrintOp* match = TextOp(plan, u"Left 1 v Right 1"_s);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->Size, 8);
    EXPECT_EQ(match->Box.width(), mm(76));
    // Entry 4 stands at 163. Its own row of 15 and an empty row of 11 put the first match at 189,
    // so the gap has the height of a match row and not of an entry row.
    EXPECT_EQ(match->Box.top(), TextOp(plan, u"Entry 4"_s)->Box.top() + mm(4) + mm(3));
    EXPECT_EQ(TextOp(plan, u"Left 2 v Right 2"_s)->Box.top() - match->Box.top(), mm(3));
    ASSERT_NE(TextOp(plan, u"2-1"_s), nullptr);
    EXPECT_TRUE(TextOp(plan, u"2-1"_s)->Align & Qt::AlignHCenter);
    EXPECT_EQ(CountOps(plan, TGroupPrintOp::Kind::Text, u"0-0"_s), 0);
    EXPECT_EQ(CountOps(plan, TGroupPrintOp::Kind::Text, u"Round"_s), 6);
    EXPECT_GT(TextOp(plan, u"Round"_s)->Box.width(), mm(8)) << "small centred texts are not cut at 8 mm";

    // The order of play can be missing for two reasons, not asked for or no matches at all. Both
    // must leave the grid whole with its 12 heading fills and print no part of the match list.
    for (const TGroupPrintPlan& without : {PlanRoundRobinMulti(Standings(u"League"_s, 4, 6), area, false),
                                           PlanRoundRobinMulti(Standings(u"League"_s, 4, 0), area, true)}) {
        EXPECT_EQ(TextOp(without, u"Left 1 v Right 1"_s), nullptr);
        EXPECT_EQ(CountOps(without, TGroupPrintOp::Kind::Text, u"Round"_s), 0);
        EXPECT_EQ(CountOps(without, TGroupPrintOp::Kind::Fill), 12);
        ASSERT_NE(TextOp(without, u"Entry 4"_s), nullptr);
    }
}

TEST(StandingsPrintPlanTest, ARowWithoutAnEntryPrintsNoNumber)
{
    TPrintedStandings group = Standings(u"League"_s, 2, 0);
    // The extra row has neither cells nor a name. No other text of this plan is "3", so finding it
    // could only mean that the empty row was numbered.
    group.Cells.push_back(QStringList());
    const TGroupPrintPlan plan = PlanRoundRobinMulti(group, A4Area(false), true);
    EXPECT_NE(TextOp(plan, u"2"_s), nullptr);
    EXPECT_EQ(TextOp(plan, u"3"_s), nullptr);
}

TEST(StandingsPrintPlanTest, EachGroupBeginsANewPageTitledWithItsCaption)
{
    const std::vector<TPrintedStandings> groups{Standings(u"A"_s, 4, 6), Standings(u"B"_s, 3, 3),
                                                Standings(u"C"_s, 5, 10)};
    const TGroupPrintArea area = A4Area(true);
    const TGroupPrintPlan plan = PlanRoundRobinMultiGroups(groups, area, true);
    EXPECT_EQ(GroupsOnPages(plan), (std::vector<std::vector<int>>{{0}, {1}, {2}}));
    // The first group opens the plan without a break, so its title A does not appear among the
    // break titles.
    EXPECT_EQ(BreakTitles(plan), (QStringList{u"B"_s, u"C"_s}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(FirstTop(plan, k), area.Top) << "group " << k << " heads its page";
    EXPECT_EQ(CountOps(plan, TGroupPrintOp::Kind::Text, u"Player"_s), 3);
}

TEST(StandingsPrintPlanTest, OneGroupOfTheGroupsLayoutIsOnePageRun)
{
    const TPrintedStandings group = Standings(u"A"_s, 4, 6);
    const TGroupPrintPlan groups = PlanRoundRobinMultiGroups({group}, A4Area(false), true);
    EXPECT_EQ(CountOps(groups, TGroupPrintOp::Kind::NewPage), 0);
    const TGroupPrintPlan one = PlanRoundRobinMulti(group, A4Area(false), true);
    // The sizes must agree before the loop, which indexes both plans with one counter.
    ASSERT_EQ(groups.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i)
        EXPECT_EQ(groups[i].Box, one[i].Box);
    EXPECT_TRUE(PlanRoundRobinMultiGroups({}, A4Area(false), true).empty());
}

TEST(StandingsPrintPlanTest, ALongGroupContinuesOnNewPagesWithoutRepeatedHeadings)
{
    TGroupPrintArea area = A4Area(false);
    const auto mm = [&](double AMm) { return int(AMm * area.PixelsPerMm); };
    // Room for the heading and 20 entry rows on a page.
    area.Bottom = area.Top + int(std::lround(1.3 * mm(4))) + 20 * mm(4) + 1;
    const std::vector<TPrintedStandings> groups{Standings(u"A"_s, 30, 40), Standings(u"B"_s, 4, 6)};
    const TGroupPrintPlan plan = PlanRoundRobinMultiGroups(groups, area, true);
    const std::vector<std::vector<int>> pages = GroupsOnPages(plan);
    // Group A still has 10 rows of 15 pixels, a gap of 11 and 40 matches of 11 after page 1,
    // together 601 pixels for a band of 321. It therefore needs at least three pages, and group B
    // adds one.
    ASSERT_GE(pages.size(), 4u);
    EXPECT_EQ(pages.back(), std::vector<int>{1});
    EXPECT_EQ(pages[pages.size() - 2], std::vector<int>{0});
    // Continuation pages keep the group's title; only group B's page is
    // titled anew.
    QStringList titles = BreakTitles(plan);
    EXPECT_EQ(titles.takeLast(), u"B"_s);
    // There is one break fewer than pages, and takeLast has removed the one for B, so size - 2
    // untitled breaks remain.
    EXPECT_EQ(titles, QStringList(int(pages.size()) - 2, QString()));
    EXPECT_EQ(CountOps(plan, TGroupPrintOp::Kind::Text, u"Player"_s), 2);
    for (const TGroupPrintOp& op : plan) {
        if (op.What != TGroupPrintOp::Kind::NewPage) {
            EXPECT_LE(op.Box.bottom(), area.Bottom) << op.Text.toStdString();
        }
    }
    // Entry 21 opens page 2 at the band's top.
    const TGroupPrintOp* entry = TextOp(plan, u"Entry 21"_s);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Page, 2);
    // A continued page has no heading, so the entry stands at the very top and not 20 pixels below
    // it.
    EXPECT_EQ(entry->Box.top(), area.Top);
    EXPECT_EQ(TextOp(plan, u"Entry 20"_s)->Page, 1);
}

TEST(StandingsPrintPlanTest, AGroupThatFillsItsPageLeavesNoEmptyPageBehind)
{
    TGroupPrintArea area = A4Area(false);
    const auto mm = [&](double AMm) { return int(AMm * area.PixelsPerMm); };
    // Five rows fit; the step after the fifth reaches the band's bottom.
    area.Bottom = area.Top + int(std::lround(1.3 * mm(4))) + 5 * mm(4) + 1;
    const TGroupPrintPlan one = PlanRoundRobinMulti(Standings(u"A"_s, 5, 0), area, true);
    // A break may be planned only when another row follows. Breaking as soon as the page is full
    // would leave an empty page here, and between A and B in the last check.
    EXPECT_EQ(CountOps(one, TGroupPrintOp::Kind::NewPage), 0);
    // The temporary plan lives until the end of the whole expression, so the pointer from TextOp
    // may be used here but must not be stored.
    EXPECT_EQ(TextOp(PlanRoundRobinMulti(Standings(u"A"_s, 6, 0), area, true), u"Entry 6"_s)->Page, 2);
    const TGroupPrintPlan two =
        PlanRoundRobinMultiGroups({Standings(u"A"_s, 5, 0), Standings(u"B"_s, 5, 0)}, area, true);
    EXPECT_EQ(GroupsOnPages(two), (std::vector<std::vector<int>>{{0}, {1}}));
}

// The standings keep 4 mm a row and their order of play 3 mm a match
// whatever the font: a line taller than its row is drawn over it, never
// makes the row taller, so that the pages break where these rows put them.
// A group of 16 entries (120 matches) prints on 2 pages.
TEST(StandingsPrintPlanTest, TheRowsAreFourAndThreeMillimetresWhateverTheFont)
{
    struct Case {
        const char* font;
        int pixelsPerPoint;
    };
    // Match texts of 8 points become 8, 16 and 32 pixels high against a row of 11, so the first
    // font fits and the other two are taller than their rows.
    const Case cases[] = {{"fits the rows", 1}, {"taller than the rows", 2}, {"far taller", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        TGroupPrintArea area = A4Area(false);
        area.RowHeight = [&c](int APoints) { return APoints * c.pixelsPerPoint; };
        const auto mm = [&](double AMm) { return int(AMm * area.PixelsPerMm); };
        TPrintedStandings group = Standings(u"League"_s, 16, 120);
        // The second match is under way at 1-0, so the list also holds a match that has a count
        // but no result.
        group.OrderOfPlay[1].SoFar = TMatchSoFar{7, 1, 0, true};
        const TGroupPrintPlan plan = PlanRoundRobinMulti(group, area, true);
        EXPECT_EQ(TextOp(plan, u"Entry 2"_s)->Box.top() - TextOp(plan, u"Entry 1"_s)->Box.top(), mm(4));
        EXPECT_EQ(TextOp(plan, u"Entry 1"_s)->Box.height(), mm(4));
        EXPECT_EQ(TextOp(plan, u"Left 2 v Right 2"_s)->Box.top() - TextOp(plan, u"Left 1 v Right 1"_s)->Box.top(),
                  mm(3));
        EXPECT_EQ(TextOp(plan, u"Left 1 v Right 1"_s)->Box.height(), mm(3));
        EXPECT_EQ(TextOp(plan, u"Entry 1"_s)->Box.top(), area.Top + int(std::lround(1.3 * mm(4))));
        // The first match of page 2 at the band's top, the last one on it.
        EXPECT_EQ(GroupsOnPages(plan).size(), 2u);
        // The entries end at 118 + 16 * 15 = 358 and the matches start at 369, which leaves room
        // for 63 of them above 1063. The other 57 need 627 pixels and fit on page 2. Rows that
        // grew with the font would need more pages.
        const TGroupPrintOp* last = TextOp(plan, u"Left 120 v Right 120"_s);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->Page, 2);
        int pageTop = INT_MAX;
        for (const TGroupPrintOp& op : plan)
            if (op.What == TGroupPrintOp::Kind::Text && op.Page == 2)
                pageTop = std::min(pageTop, op.Box.top());
        EXPECT_EQ(pageTop, area.Top);
    }
}

}  // namespace
