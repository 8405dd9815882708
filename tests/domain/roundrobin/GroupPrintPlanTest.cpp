#include "domain/roundrobin/GroupPrintPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    area.Top = int(26 * area.PixelsPerMm);
    area.Bottom = 1123 - int(16 * area.PixelsPerMm);
    area.AvailableWidth = 794 - int(20 * area.PixelsPerMm);
    area.CentreX = 794 / 2;
    area.PaperHeight = 1123;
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
    for (int p = 1; p <= AEntries; ++p)
        table.AddPlayer(u"Player %1"_s.arg(p), 100 + p, p);
    if (AResults)
        table.SetLegs(1, 2, 0, 2);
    return PrintedGroupOf(table, ANumber, AEntries >= 3 ? u"OOP: 1) A v B"_s : QString());
}

std::vector<TPrintedGroup> Groups(int ACount, int APlaces = 4)
{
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

int FirstTop(const TGroupPrintPlan& APlan, int AGroupIndex)
{
    for (const TGroupPrintOp& op : APlan)
        if (op.GroupIndex == AGroupIndex && op.What != TGroupPrintOp::Kind::NewPage)
            return op.Box.top();
    return -1;
}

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
        if (c.printed.empty())
            continue;
        EXPECT_EQ(choice.OnePerPage, c.onePerPage);
        EXPECT_EQ(choice.OneGroup, c.oneGroup);
        EXPECT_EQ(choice.PrintOOP, c.oop);
    }
    EXPECT_FALSE(GroupPrintChoice(0, 4, false, false).PrintOOP);
}

TEST(GroupPrintPlanTest, PagesAndGroupsPerPageForOneToSixteenGroups)
{
    for (const bool printer : {false, true}) {
        for (int n = 1; n <= 16; ++n) {
            SCOPED_TRACE(testing::Message() << (printer ? "printer " : "preview ") << n << " groups");
            const std::vector<TPrintedGroup> groups = Groups(n);
            const TGroupPrintArea area = A4Area(printer);

            EXPECT_EQ(GroupsOnPages(PlanRoundRobins(groups, area, true, true, 1, false)), Chunks(n, 1));

            const std::vector<std::vector<int>> several =
                GroupsOnPages(PlanRoundRobins(groups, area, false, true, 1, false));
            if (n == 2 || n % 4 == 0 || !printer) {
                EXPECT_EQ(several, Chunks(n, n == 2 ? 2 : 4));
            } else {
                // The printer lets groups follow each other and breaks only
                // between groups: every group once, in order, whole.
                std::vector<int> order;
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
    const int quarter = (area.Bottom - area.Top) / 4;
    const TGroupPrintPlan four = PlanRoundRobins(Groups(8), area, false, true, 5, false);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(FirstTop(four, k), area.Top + quarter * (k % 4)) << k;
    EXPECT_EQ(Captions(four), (QStringList{u"Group 5"_s, u"Group 6"_s, u"Group 7"_s, u"Group 8"_s, u"Group 9"_s,
                                           u"Group 10"_s, u"Group 11"_s, u"Group 12"_s}));

    const TGroupPrintPlan two = PlanRoundRobins(Groups(2), A4Area(true), false, true, 1, true);
    EXPECT_EQ(FirstTop(two, 1), 1123 / 2);
    EXPECT_EQ(Captions(two), (QStringList{u"Group A"_s, u"Group B"_s}));
}

TEST(GroupPrintPlanTest, ThePrinterCaptionsByTheGroupsOwnNumber)
{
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
    EXPECT_EQ(frames, 4 * (1 + 4 + 8)) << "every cell of every place is framed, the empty one too";
    const int fills = int(std::count_if(unplayed.begin(), unplayed.end(), [](const TGroupPrintOp& AOp) {
        return AOp.What == TGroupPrintOp::Kind::Fill;
    }));
    EXPECT_EQ(fills, (1 + 4 + 8) + 4) << "the heading row and the diagonal";

    const TGroupPrintPlan played = PlanRoundRobins({Group(1, 4, 4, true)}, A4Area(false), true, true, 1, false);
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
    EXPECT_EQ(wrapped(PlanRoundRobins(Groups(3), A4Area(false), true, true, 1, false)), 3);
    EXPECT_EQ(wrapped(PlanRoundRobins(Groups(3), A4Area(false), true, false, 1, false)), 0);
    EXPECT_EQ(wrapped(PlanRoundRobins({Group(1, 4, 2)}, A4Area(false), true, true, 1, false)), 0)
        << "a group of two entries has no order of play";
}

TEST(GroupPrintPlanTest, TablesWidenToThePageButNeverNarrow)
{
    const auto width = [](const TGroupPrintPlan& APlan) {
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
    EXPECT_NEAR(right - left, area.AvailableWidth, 16);
    EXPECT_NEAR((left + right) / 2, area.CentreX, 2);
    const auto [wideLeft, wideRight] = width(PlanRoundRobins(Groups(1, 40), area, true, false, 1, false));
    EXPECT_GT(wideRight - wideLeft, area.AvailableWidth);
}

TEST(GroupPrintPlanTest, LongGroupsBreakBetweenRowsOnPreviewPagesButNotOnThePrinter)
{
    TGroupPrintArea area = A4Area(false);
    area.Bottom = area.Top + 20 * area.RowHeight(11);
    const std::vector<TPrintedGroup> groups{Group(1, 30, 30)};
    const TGroupPrintPlan preview = PlanRoundRobins(groups, area, true, false, 1, false);
    EXPECT_EQ(GroupsOnPages(preview).size(), 2u);
    for (const TGroupPrintOp& op : preview) {
        if (op.What == TGroupPrintOp::Kind::Frame) {
            EXPECT_LE(op.Box.bottom(), area.Bottom);
        }
    }
    area.Printer = true;
    EXPECT_EQ(GroupsOnPages(PlanRoundRobins(groups, area, true, false, 1, false)).size(), 1u);
}

}  // namespace
