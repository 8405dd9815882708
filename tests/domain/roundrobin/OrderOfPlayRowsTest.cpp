/*
 * Pins down the texts, toss rules, fixtures and print menus behind group sheets, comparing them
 * with values worked out by hand. The toss tests pass in a scripted source of draws, so the even
 * or odd outcome of each drawn row is known beforehand. TossGroupRows changes the rows in place,
 * and the tests read the result back from the same vector. Small helpers flatten rows and menu
 * items into string lists, so order and content are compared in one step.
 */
#include "domain/roundrobin/GroupPrinting.h"
#include "domain/roundrobin/GroupRoutines.h"
#include "domain/roundrobin/GroupTable.h"
#include "domain/roundrobin/OrderOfPlayRows.h"

#include <gtest/gtest.h>

#include <deque>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TEST(OrderOfPlayRowTextTest, BoardTimeAndMarkerJoinAsTheSheetsShowThem)
{
    // The gaps are part of the expected text: a time without a board keeps four leading spaces, a
    // marker alone keeps two. Trimming the result would break both cases.
    const struct {
        QString Board;
        QString Time;
        QString Marker;
        QString Text;
    } cases[] = {
        {u"3"_s, u"19:30"_s, u"Ann"_s, u"3  Time: 19:30  Marker: Ann"_s},
        {u"3"_s, QString(), QString(), u"3"_s},
        {QString(), u"19:30"_s, QString(), u"    Time: 19:30"_s},
        {QString(), QString(), u"Ann"_s, u"  Marker: Ann"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OopRowBoardTimeMarkerText(c.Board, c.Time, c.Marker), c.Text);
    EXPECT_EQ(TossText(1), u"L"_s);
    EXPECT_EQ(TossText(2), u"R"_s);
    EXPECT_EQ(TossText(0), u"N"_s);
    EXPECT_EQ(TossText(5), u"N"_s);
}

TEST(OrderOfPlayRowTextTest, OnlyAnEvenBestOfMayEndLevel)
{
    EXPECT_FALSE(IsLegalMatchResult(2, 2, RoundRobinResultFormat(5)));
    EXPECT_FALSE(IsLegalMatchResult(2, 2, RoundRobinResultFormat(5, true)));
    EXPECT_TRUE(IsLegalMatchResult(3, 1, RoundRobinResultFormat(5)));
    EXPECT_TRUE(IsLegalMatchResult(3, 3, RoundRobinResultFormat(6)));
    EXPECT_TRUE(IsLegalMatchResult(3, 3, RoundRobinResultFormat(6, true)));
    EXPECT_TRUE(IsLegalMatchResult(0, 0, RoundRobinResultFormat(6)));
}

// A scripted draw of 0..99.
std::function<int()> Draws(std::deque<int> AValues)
{
    // The queue sits behind a shared pointer because a std::function can be copied: copies must go
    // on with one script, not each restart it. It also lets the lambda, whose call operator is
    // const, pop values.
    return [values = std::make_shared<std::deque<int>>(std::move(AValues))] {
        EXPECT_FALSE(values->empty()) << "more draws than scripted";
        // EXPECT_FALSE records the failure but does not stop the call, and front() on an empty
        // deque is undefined, so 0 is returned instead.
        if (values->empty())
            return 0;
        const int value = values->front();
        values->pop_front();
        return value;
    };
}

std::vector<TTossRow> FourEntries()
{
    // The schedule of four places.
    return {{1, 4, false, u"N"_s}, {2, 3, false, u"N"_s}, {1, 3, false, u"N"_s},
            {4, 2, false, u"N"_s}, {1, 2, false, u"N"_s}, {3, 4, false, u"N"_s}};
}

QStringList Tosses(const std::vector<TTossRow>& ARows)
{
    QStringList texts;
    for (const TTossRow& row : ARows)
        texts << row.Toss;
    return texts;
}

TEST(GroupTossTest, TheFirstHalfIsDrawnAndTheRestGoesToWhoStartedLess)
{
    std::vector<TTossRow> rows = FourEntries();
    // Rows 1 and 2 drawn: place 1 (even) and place 3 (odd) start. Row 3 (1 v
    // 3): both started once, drawn odd: place 3. Row 4 (4 v 2): neither has
    // started, drawn even: place 4. Row 5 (1 v 2): place 2 has not started.
    // Row 6 (3 v 4): place 4 started less.
    TossGroupRows(rows, 4, Draws({10, 7, 3, 42}));
    // Four draws settle six rows, since rows 5 and 6 follow from the start counts. Places 1 and 2
    // end with one start each, places 3 and 4 with two.
    EXPECT_EQ(Tosses(rows), (QStringList{u"L"_s, u"R"_s, u"R"_s, u"L"_s, u"R"_s, u"R"_s}));
}

TEST(GroupTossTest, ByesAndEntriesOutsideTheGroupAreLeftAlone)
{
    std::vector<TTossRow> rows = FourEntries();
    rows[0].Bye = true;
    rows[4].AwayPlace = -1;
    TossGroupRows(rows, 4, Draws({1, 2, 4}));
    EXPECT_EQ(rows[0].Toss, u"N"_s);
    EXPECT_EQ(rows[4].Toss, u"N"_s);
    // Rows that cannot be tossed keep N without making the toss count as undone.
    EXPECT_TRUE(IsTossDone(rows));
    std::vector<TTossRow> untouched = FourEntries();
    // With a group size of 0 nothing may be drawn: the empty script would fail the test on the
    // first call.
    TossGroupRows(untouched, 0, Draws({}));
    EXPECT_FALSE(IsTossDone(untouched));
}

TEST(GroupFixturesTest, AGroupPlaysEveryPairOnceWithoutByes)
{
    const struct {
        int Entries;
        std::size_t Fixtures;
    } cases[] = {{2, 0}, {3, 3}, {4, 6}, {5, 10}};
    // Two entries give no fixtures at all; in the larger cases the count is n(n-1)/2, so 5 entries
    // give 10.
    for (const auto& c : cases) {
        TGroupTable table;
        table.SetPlayers(8);
        for (int place = 1; place <= c.Entries; ++place)
            table.AddPlayer(u"P%1"_s.arg(place), 100 + place, place);
        EXPECT_EQ(GroupEntryCount(table), c.Entries);
        const TQovRoundList fixtures = GroupFixtures(table);
        EXPECT_EQ(fixtures.size(), c.Fixtures) << c.Entries;
        for (const TQovRound& fixture : fixtures) {
            EXPECT_EQ(fixture.HomeId, 100 + fixture.Home);
            EXPECT_EQ(fixture.Awayplayer, u"P%1"_s.arg(fixture.Away));
        }
    }
}

QStringList Captions(const std::vector<TGroupPrintItem>& AItems)
{
    QStringList captions;
    for (const TGroupPrintItem& item : AItems)
        captions << (item.SeparatorBefore ? u"-|"_s : QString()) + item.Caption + u"#%1"_s.arg(item.Tag);
    return captions;
}

TEST(GroupPrintMenuTest, PagesOfSeveralGroupsOnlyForSmallOneCycleCrossTables)
{
    // Single groups are tagged from 0, the item for all groups is 100, and a shared page is 100
    // plus its last group, so groups 5-8 give 108.
    EXPECT_EQ(Captions(GroupPrintMenuItems(8, 0, 1, 6, false, false)),
              (QStringList{u"Group 1#0"_s, u"Group 2#1"_s, u"Group 3#2"_s, u"Group 4#3"_s, u"Group 5#4"_s,
                           u"Group 6#5"_s, u"Group 7#6"_s, u"Group 8#7"_s, u"All groups, one page pr. group#100"_s,
                           u"-|Groups 1-4 on one page#104"_s, u"Groups 5-8 on one page#108"_s}));
    EXPECT_EQ(GroupPrintMenuItems(8, 0, 1, 9, false, false).size(), 9u);
    EXPECT_EQ(GroupPrintMenuItems(8, 0, 1, 9, true, false).size(), 11u) << "a WDF table allows large groups";
    EXPECT_EQ(GroupPrintMenuItems(8, 1, 1, 6, false, false).size(), 9u) << "not for the multi-group layout";
    EXPECT_EQ(Captions(GroupPrintMenuItems(1, 0, 1, 6, false, true)), QStringList{u"Group A#0"_s});
    EXPECT_EQ(Captions(GroupPrintMenuItems(2, 0, 1, 6, false, false)).last(), u"-|Groups 1-2 on one page#102"_s);
    EXPECT_EQ(Captions(GroupPrintMenuItems(16, 0, 1, 6, false, false)).last(), u"Groups 13-16 on one page#116"_s);
    // Twenty groups get only the first shared page, whereas 16 groups get pages up to 13-16.
    EXPECT_EQ(Captions(GroupPrintMenuItems(20, 0, 1, 6, false, false)).last(), u"-|Groups 1-4 on one page#104"_s);
    EXPECT_EQ(GroupPrintMenuItems(6, 0, 1, 6, false, false).size(), 7u);
}

TEST(GroupPrintMenuTest, APageHoldsItsGroupsAndAColumnPrintsWider)
{
    // The argument is the number of the page's last group, so 8 gives 5 to 8. Numbers that end no
    // page, here 3 and 0, give an empty list.
    EXPECT_EQ(GroupsOnOnePage(8), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(GroupsOnOnePage(2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(GroupsOnOnePage(3).empty());
    EXPECT_TRUE(GroupsOnOnePage(0).empty());
    EXPECT_EQ(PrintedColumnWidth(100), 230);
    // The factor is 2.3 and the width a whole number: 64 gives 147.2, which becomes 147.
    EXPECT_EQ(PrintedColumnWidth(64), 147);
}

}  // namespace
