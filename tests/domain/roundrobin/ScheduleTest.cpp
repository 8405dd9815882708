/*
 * Checks two generators of round robin fixtures by small literal tables and by counting over many
 * group sizes. GenerateRoundRobinSchedule returns a flat list of fixtures, which RRByRound
 * regroups by round; SetupMatches returns a table addressed by round and pairing, both from 1, in
 * which a Home of 0 marks an unused place. The two differ in where the bye stands: at home in the
 * list, away in the table. The counting tests collect the pairs that met and the slots busy in a
 * round, and compare the totals with n(n-1)/2.
 */
#include "domain/roundrobin/Schedule.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

using namespace qov;

namespace {

using TRRPairs = std::vector<std::pair<int, int>>;

// The fixtures of each round of a generated list, as (home, away).
std::map<int, TRRPairs> RRByRound(const TRRData& AData)
{
    // Fixtures are appended as they come, so the order within a round stays that of the list and
    // the literal comparisons below depend on it.
    std::map<int, TRRPairs> rounds;
    for (const TRRRound& fixture : AData.Data)
        rounds[fixture.Round].push_back({fixture.Home, fixture.Away});
    return rounds;
}

TEST(ScheduleTest, SmallGroupsGiveTheFixturesInTheirOrder)
{
    const std::map<int, TRRPairs> four = RRByRound(GenerateRoundRobinSchedule(4));
    EXPECT_EQ(four.at(1), (TRRPairs{{1, 4}, {2, 3}}));
    EXPECT_EQ(four.at(2), (TRRPairs{{1, 3}, {2, 4}}));
    EXPECT_EQ(four.at(3), (TRRPairs{{1, 2}, {3, 4}}));

    // Slot 1, then 2, then 3 rests against the bye, which stands at home.
    const std::map<int, TRRPairs> three = RRByRound(GenerateRoundRobinSchedule(3));
    EXPECT_EQ(three.at(1), (TRRPairs{{-1, 1}, {2, 3}}));
    EXPECT_EQ(three.at(2), (TRRPairs{{1, 3}, {-1, 2}}));
    EXPECT_EQ(three.at(3), (TRRPairs{{1, 2}, {-1, 3}}));

    // The smallest groups: two entries meet in a single round, one entry just rests against the
    // bye, and no entries give an empty list with zero rounds.
    EXPECT_EQ(RRByRound(GenerateRoundRobinSchedule(2)), (std::map<int, TRRPairs>{{1, {{1, 2}}}}));
    EXPECT_EQ(RRByRound(GenerateRoundRobinSchedule(1)), (std::map<int, TRRPairs>{{1, {{-1, 1}}}}));
    const TRRData none = GenerateRoundRobinSchedule(0);
    EXPECT_TRUE(none.Data.empty());
    EXPECT_EQ(none.Rounds, 0);
}

TEST(ScheduleTest, FixturesKeepTheGeneratedPairAndTheirRunningNumber)
{
    // With the bye, five entries fill six places, which makes three fixtures in each of five
    // rounds.
    const TRRData five = GenerateRoundRobinSchedule(5);
    EXPECT_EQ(five.Rounds, 5);
    EXPECT_EQ(five.MatchesInRound, 3);
    for (std::size_t i = 0; i < five.Data.size(); ++i) {
        const TRRRound& fixture = five.Data[i];
        EXPECT_EQ(fixture.Pos, int(i) + 1);
        // The lower slot goes to Home. This also explains why the bye, being -1, stands at home in
        // an odd group.
        EXPECT_EQ(fixture.Home, std::min(fixture.OrgHome, fixture.OrgAway));
        EXPECT_EQ(fixture.Away, std::max(fixture.OrgHome, fixture.OrgAway));
    }
    // Swap fills Home and Away from the generated pair the other way round, so 5-2 becomes 2-5;
    // Reverse then gives 5-2.
    TRRRound generated;
    generated.OrgHome = 5;
    generated.OrgAway = 2;
    generated.Swap();
    EXPECT_EQ(std::pair(generated.Home, generated.Away), std::pair(2, 5));
    generated.Reverse();
    EXPECT_EQ(std::pair(generated.Home, generated.Away), std::pair(5, 2));
}

// Every pair of a group meets once, nobody plays twice in a round and, in
// an odd group, every entry rests exactly once.
TEST(ScheduleTest, EveryGroupFrom2To32IsAFullRoundRobin)
{
    for (int n = 2; n <= 32; ++n) {
        const TRRData schedule = GenerateRoundRobinSchedule(n);
        std::set<std::pair<int, int>> met;
        std::map<int, int> rests;
        for (const auto& [round, fixtures] : RRByRound(schedule)) {
            // Emptied for every round, while met and rests add up over the whole schedule. The bye
            // is inserted like a slot, so two byes in one round would fail as well.
            std::set<int> playing;
            for (const auto& [home, away] : fixtures) {
                EXPECT_TRUE(playing.insert(home).second) << n << " round " << round;
                EXPECT_TRUE(playing.insert(away).second) << n << " round " << round;
                if (home == ByeSlot)
                    ++rests[away];
                else
                    EXPECT_TRUE(met.insert({home, away}).second) << n << ": " << home << "-" << away;
            }
        }
        // For n = 5 this is 10 pairs in 5 rounds, for n = 4 it is 6 pairs in 3 rounds.
        EXPECT_EQ(int(met.size()), n * (n - 1) / 2) << n;
        EXPECT_EQ(schedule.Rounds, n % 2 == 0 ? n - 1 : n) << n;
        if (n % 2 == 1) {
            EXPECT_EQ(int(rests.size()), n) << n;
            for (const auto& [slot, count] : rests)
                EXPECT_EQ(count, 1) << n << " slot " << slot;
        } else {
            EXPECT_TRUE(rests.empty()) << n;
        }
    }
}

TEST(OrderOfPlayScheduleTest, FourEntriesKeepTheLastSlotAlternating)
{
    const TRoundRobinAry table = SetupMatches(4);
    const auto pair = [&table](int ARound, int APairing) {
        return std::pair(table.At(ARound, APairing).Home, table.At(ARound, APairing).Away);
    };
    // Slot 4 plays home, away, home over the three rounds: 4-3, 2-4, 4-1.
    EXPECT_EQ(pair(1, 1), std::pair(1, 2));
    EXPECT_EQ(pair(1, 2), std::pair(4, 3));
    EXPECT_EQ(pair(2, 1), std::pair(3, 1));
    EXPECT_EQ(pair(2, 2), std::pair(2, 4));
    EXPECT_EQ(pair(3, 1), std::pair(2, 3));
    EXPECT_EQ(pair(3, 2), std::pair(4, 1));
    // Four entries use three rounds of two pairings, so round 4 and pairing 3 must still read as
    // unused.
    EXPECT_EQ(table.At(4, 1).Home, 0);
    EXPECT_EQ(table.At(1, 3).Home, 0);
}

TEST(OrderOfPlayScheduleTest, EveryGroupFrom2To72IsAFullRoundRobin)
{
    for (int n = 2; n <= 72; ++n) {
        const TRoundRobinAry table = SetupMatches(n);
        std::set<std::pair<int, int>> met;
        int byes = 0;
        // The limit is tested before the table is read, so a table filled up to its last round
        // does not cause a read beyond it. The pairing loop follows the same order.
        for (int round = 1; round <= MaxScheduleRounds && table.At(round, 1).Home != 0; ++round) {
            std::set<int> playing;
            for (int f = 1; f <= MaxSchedulePairings && table.At(round, f).Home != 0; ++f) {
                const TSchedulePairing& p = table.At(round, f);
                EXPECT_TRUE(playing.insert(p.Home).second) << n << " round " << round;
                // Here the slot at home rests. Away is skipped because the bye is neither a player
                // nor part of a pair to count.
                if (p.Away == ByeSlot) {
                    ++byes;
                    continue;
                }
                EXPECT_TRUE(playing.insert(p.Away).second) << n << " round " << round;
                // Home and away alternate in this table, so the pair is put in ascending order
                // first; otherwise 3-4 and 4-3 would count as two different pairs.
                EXPECT_TRUE(met.insert(std::minmax(p.Home, p.Away)).second) << n;
            }
        }
        EXPECT_EQ(int(met.size()), n * (n - 1) / 2) << n;
        EXPECT_EQ(byes, n % 2 == 1 ? n : 0) << n;
    }
    // Sizes outside 2 to 72 must give a table that is unused from its very first pairing.
    for (const int outside : {0, 1, 73}) {
        const TRoundRobinAry table = SetupMatches(outside);
        EXPECT_EQ(table.At(1, 1).Home, 0) << outside;
    }
}

}  // namespace
