/*
 * Checks the routines around a round robin group: restoring a saved fixture order, choosing
 * markers, building names and titles, and finding a group for a seed or a random entry. Small
 * helpers turn pairs of numbers into fixture lists and read pairs or markers back, so that
 * expected values stand as plain lists. One helper fills the ids of the players and another their
 * lines in the group, because the fixture order is matched by id and the markers are chosen by
 * line.
 */
#include "domain/roundrobin/GroupRoutines.h"

#include "domain/roundrobin/Schedule.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TQovRoundList RRFixtures(const std::vector<std::pair<int, int>>& APairs)
{
    TQovRoundList list;
    for (const auto& [home, away] : APairs) {
        TQovRound round;
        round.HomeId = home;
        round.AwayId = away;
        list.push_back(round);
    }
    return list;
}

std::vector<std::pair<int, int>> RRPairs(const TQovRoundList& AList)
{
    std::vector<std::pair<int, int>> pairs;
    for (const TQovRound& round : AList)
        pairs.push_back({round.HomeId, round.AwayId});
    return pairs;
}

TEST(SavedFixtureOrderTest, SavedLinesReorderTheFixtures)
{
    const TQovRoundList list = RRFixtures({{1, 2}, {3, 4}, {1, 3}, {2, 4}});
    const TQovRoundList moved = ApplySavedFixtureOrder(list, {{1, 2, 4}, {2, 1, 3}});
    EXPECT_EQ(RRPairs(moved), (std::vector<std::pair<int, int>>{{2, 4}, {1, 3}, {3, 4}, {1, 2}}));
    // An order that matches changes nothing.
    EXPECT_EQ(RRPairs(ApplySavedFixtureOrder(list, {{1, 1, 2}, {2, 3, 4}})), RRPairs(list));
}

// A saved pair that is no fixture, or a line beyond the list, is skipped:
// the first fixture is not exchanged in its place.
TEST(SavedFixtureOrderTest, UnknownPairsAndLinesAreSkipped)
{
    const TQovRoundList list = RRFixtures({{1, 2}, {3, 4}, {1, 3}});
    QStringList skipped;
    const TQovRoundList result = ApplySavedFixtureOrder(list, {{2, 7, 8}, {9, 1, 3}, {0, 1, 2}}, &skipped);
    EXPECT_EQ(RRPairs(result), RRPairs(list));
    EXPECT_EQ(skipped.size(), 3);
    EXPECT_EQ(FindRoundIndex(list, 7, 8), -1);
    EXPECT_EQ(FindRoundIndex(list, 1, 2), 0);
}

// Fixtures between the lines given.
TQovRoundList PlaceFixtures(const std::vector<std::pair<int, int>>& APairs)
{
    // Sets the lines Home and Away and leaves the ids alone, unlike RRFixtures.
    TQovRoundList list;
    for (const auto& [home, away] : APairs) {
        TQovRound round;
        round.Home = home;
        round.Away = away;
        list.push_back(round);
    }
    return list;
}

// "P1", "P2", ... for the lines of a group.
QStringList LineNames(int AEntries)
{
    QStringList names;
    for (int line = 1; line <= AEntries; ++line)
        names << u"P%1"_s.arg(line);
    return names;
}

std::vector<int> Markers(const TQovRoundList& AList)
{
    std::vector<int> markers;
    for (const TQovRound& round : AList)
        markers.push_back(round.Marker);
    return markers;
}

// The marker is the entry with the fewest duties so far, the highest line
// among equals; from six entries on the fixtures go in pairs of positions.
TEST(GroupRoutinesTest, MarkersGoToTheFewestDutiesAndTheHighestLine)
{
    struct Case {
        int Entries;
        std::vector<std::pair<int, int>> Fixtures;
        std::vector<int> Markers;
    };
    const Case cases[] = {
        {3, {{1, 2}, {1, 3}, {2, 3}}, {3, 2, 1}},
        {4, {{1, 2}, {3, 4}, {1, 3}, {2, 4}, {1, 4}, {2, 3}}, {4, 2, 4, 3, 3, 1}},
        // Positions 0 and 1 and positions 2 and 3 are pairs; position 4 has
        // no partner and excludes only its own two.
        {6, {{1, 2}, {3, 4}, {5, 6}, {1, 3}, {2, 4}}, {6, 5, 4, 2, 3}},
    };
    for (const Case& c : cases) {
        TQovRoundList list = PlaceFixtures(c.Fixtures);
        const QStringList names = LineNames(c.Entries);
        AssignMarkersForGroup(list, names);
        EXPECT_EQ(Markers(list), c.Markers) << c.Entries << " entries";
        // Lines count from 1 and the names from 0, hence the - 1.
        for (const TQovRound& round : list)
            EXPECT_EQ(round.Markerplayer, names.value(round.Marker - 1)) << c.Entries << " entries";
    }
}

// A group of 8 plays its 28 fixtures two at a time, the last pair being
// positions 26 and 27; a group of 7 leaves its last fixture (position 20)
// alone. No marker plays in either fixture of its pair.
TEST(GroupRoutinesTest, MarkersOfLargeGroupsStandOutsideBothFixturesOfTheirPair)
{
    for (const int entries : {6, 7, 8, 9}) {
        std::vector<std::pair<int, int>> pairs;
        // With an odd number of entries the schedule pairs one of them with ByeSlot in each round.
        // Those are no matches and would shift the positions that form pairs.
        for (const TRRRound& fixture : GenerateRoundRobinSchedule(entries).Data)
            if (fixture.Home != ByeSlot && fixture.Away != ByeSlot)
                pairs.push_back({fixture.Home, fixture.Away});
        ASSERT_EQ(int(pairs.size()), entries * (entries - 1) / 2);
        TQovRoundList list = PlaceFixtures(pairs);
        AssignMarkersForGroup(list, LineNames(entries));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int marker = list[i].Marker;
            ASSERT_GE(marker, 1) << entries << " entries, position " << i;
            // Positions 2 and 3 point at each other. The last position of an odd list, such as 20
            // of 21, gets a partner beyond the end, which the size check below passes over.
            const std::size_t partner = i % 2 == 1 ? i - 1 : i + 1;
            for (const std::size_t j : {i, partner}) {
                if (j < list.size()) {
                    EXPECT_TRUE(marker != list[j].Home && marker != list[j].Away)
                        << entries << " entries: the marker of position " << i << " plays at position " << j;
                }
            }
        }
    }
}

TEST(GroupRoutinesTest, GroupsOfTwoOrNoFixturesGetNoMarkers)
{
    TQovRoundList two = PlaceFixtures({{1, 2}});
    AssignMarkersForGroup(two, LineNames(2));
    // With two entries nobody is free to mark, so the marker stays 0 and has no name.
    EXPECT_EQ(Markers(two), std::vector<int>{0});
    EXPECT_TRUE(two[0].Markerplayer.isEmpty());
    TQovRoundList none;
    AssignMarkersForGroup(none, LineNames(5));
    EXPECT_TRUE(none.empty());
}

TEST(GroupRoutinesTest, NamesAndTexts)
{
    // Only the initial is made a capital and the surname stays as typed. A name of one word is
    // returned unchanged.
    EXPECT_EQ(AbbreviateName(u"john smith"_s), u"J.smith"_s);
    EXPECT_EQ(AbbreviateName(u"Al"_s), u"Al"_s);
    EXPECT_EQ(AbbreviateName(u"Cher"_s), u"Cher"_s);
    TQovRound round;
    round.Homeplayer = u"John Smith"_s;
    round.Awayplayer = u"Peter Jones"_s;
    round.Markerplayer = u"Anna Lee"_s;
    EXPECT_EQ(OrderOfPlayText({round}), u"OOP: 1) J.Smith v P.Jones - M: A.Lee "_s);
    EXPECT_EQ(GroupTitle({}, 3, false), u"Group 3"_s);
    EXPECT_EQ(GroupTitle({}, 3, true), u"Group C"_s);
    EXPECT_EQ(GroupTitle(u"Open"_s, 2, false), u"Open - Group 2"_s);
}

TEST(GroupRoutinesTest, GroupCounts)
{
    for (const int groups : {1, 2, 4, 8, 16, 32, 64, 128})
        EXPECT_TRUE(IsPowerOfTwoGroupCount(groups)) << groups;
    // 256 is a power of two but lies above the largest accepted count, 128.
    for (const int groups : {0, 3, 6, 256})
        EXPECT_FALSE(IsPowerOfTwoGroupCount(groups)) << groups;
    EXPECT_TRUE(TransferPossibleForGroups(true, 32));
    // A transfer stops at 32 groups although 64 is an accepted group count, and without the flag
    // it is refused for any size.
    EXPECT_FALSE(TransferPossibleForGroups(true, 64));
    EXPECT_FALSE(TransferPossibleForGroups(false, 4));
}

TEST(SeedToGroupTest, SeedsByGroupCount)
{
    struct Case {
        int Groups;
        std::vector<int> Seeds;
        int Group;
    };
    // The seeds run through the groups and back. With 4 groups, seeds 1 and 8, 4 and 5, 3 and 6,
    // and 2 and 7 share a group, each pair adding up to 9. Seeds out of range, such as 0 or 33 for
    // 8 groups, fall to group 1, and so do all seeds tried with 3 groups.
    const Case cases[] = {
        {8, {2, 15, 18, 31}, 8}, {8, {33, 0, 1}, 1}, {3, {1, 2, 5, 9}, 1}, {4, {1, 8, 9, 16}, 1},
        {4, {4, 5, 12, 13}, 2}, {4, {3, 6, 11, 14}, 3}, {4, {2, 7, 10, 15}, 4}, {64, {2}, 64},
        {64, {3}, 17}, {64, {129}, 1}, {128, {2, 127}, 128}, {128, {129}, 1},
    };
    for (const Case& c : cases)
        for (const int seed : c.Seeds)
            EXPECT_EQ(SeedToGroupnum(seed, c.Groups), c.Group) << c.Groups << " groups, seed " << seed;
}

TEST(GroupRoutinesTest, RandomInsertTakesAGroupWithTheFewestEntries)
{
    const std::vector<TGroupFill> groups{{3, false}, {2, false}, {2, false}, {4, false}};
    // The function passed in replaces the random choice: it gets the number of equally small
    // groups, here 2, and returns which one to take. 0 gives index 1 and ACount - 1 gives index 2.
    EXPECT_EQ(PickGroupForRandomInsert(groups, [](int) { return 0; }), 1);
    EXPECT_EQ(PickGroupForRandomInsert(groups, [](int ACount) { return ACount - 1; }), 2);
    // A full group is passed over even when it has fewer entries, and -1 says that all are full.
    EXPECT_EQ(PickGroupForRandomInsert({{3, true}, {5, false}}, [](int) { return 0; }), 1);
    EXPECT_EQ(PickGroupForRandomInsert({{3, true}, {3, true}}, [](int) { return 0; }), -1);
}

}  // namespace
