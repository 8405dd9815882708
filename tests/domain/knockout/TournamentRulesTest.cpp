/*
 * Checks the rules for setting up and drawing a knockout tournament. Many of them take a size
 * index from 0 to 8, standing for draws of 8 to 2048 places, from which rounds, seeds, byes,
 * groups and box ranges follow. Boxes are numbered from 0 through the rounds, so a draw of n
 * places has boxes 0 to n - 2 and ends with the final. The later tests cover the finals sheet made
 * of the last 32 places, the random draw and the limits on editing settings.
 */
#include "domain/knockout/TournamentRules.h"
#include "domain/util/RandomEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace qov;

TEST(NewTournamentRules, RoundsRankingPointsSeedsAndByesOfEachSize)
{
    struct Case {
        int Index;
        QString Text;
        QStringList Rounds;
        int Points;
        int Seeds;
        int Byes;
    };
    const Case cases[] = {
        {0, QStringLiteral("4-8"), {QStringLiteral("Round 1"), QStringLiteral("Semi-finals"), QStringLiteral("Final")}, 4, 8, 3},
        {1, QStringLiteral("9-16"),
         {QStringLiteral("Round 1"), QStringLiteral("Quarter-finals"), QStringLiteral("Semi-finals"), QStringLiteral("Final")},
         5, 16, 7},
        {2, QStringLiteral("17-32"),
         {QStringLiteral("Round 1"), QStringLiteral("Round 2"), QStringLiteral("Quarter-finals"),
          QStringLiteral("Semi-finals"), QStringLiteral("Final")},
         6, 32, 15},
        {3, QStringLiteral("33-64"),
         {QStringLiteral("Round 1"), QStringLiteral("Round 2"), QStringLiteral("Last 16"), QStringLiteral("Quarter-finals"),
          QStringLiteral("Semi-finals"), QStringLiteral("Final")},
         7, 64, 31},
        {8, QStringLiteral("1025-2048"),
         {QStringLiteral("Round 1"), QStringLiteral("Round 2"), QStringLiteral("Last 512"), QStringLiteral("Last 256"),
          QStringLiteral("Last 128"), QStringLiteral("Last 64"), QStringLiteral("Last 32"), QStringLiteral("Last 16"),
          QStringLiteral("Quarter-finals"), QStringLiteral("Semi-finals"), QStringLiteral("Final")},
         10, 512, 1023},
    };
    // Places double with each index, and one bye fewer than half the places is allowed: index 3
    // has 64 places and 31 byes. Seeds equal the places in the small draws but stand at 512 for
    // the 2048 places of index 8, so they cannot be derived from the places alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(DrawSizeText(c.Index), c.Text);
        EXPECT_EQ(RoundNamesOfSize(c.Index), c.Rounds);
        EXPECT_EQ(RankingPositionsOfSize(c.Index), c.Points);
        EXPECT_EQ(MaxSeedsOfSize(c.Index), c.Seeds);
        EXPECT_EQ(ByeMaximum(PlacesOfSize(c.Index)), c.Byes);
    }
    // A draw has index + 3 rounds, which also holds for the two sizes whose names are not listed
    // above.
    EXPECT_EQ(RoundNamesOfSize(6).size(), 9);
    EXPECT_EQ(RoundNamesOfSize(7).size(), 10);
}

TEST(NewTournamentRules, GroupsOfferedBySize)
{
    EXPECT_TRUE(GroupChoicesOfSize(0).Counts.empty());
    EXPECT_TRUE(GroupChoicesOfSize(1).Counts.empty());
    const std::vector<std::pair<std::vector<int>, int>> expected{
        {{1, 2, 4}, 1}, {{2, 4, 8}, 2}, {{2, 4, 8}, 4}, {{4, 8, 16}, 8}, {{8, 16, 32}, 16}, {{16, 32, 64}, 32}, {{32, 64, 128}, 64}};
    // Groups start at index 2, hence the offset into the expected list. The preselected count
    // doubles with each size, from 1 at index 2 to 64 at index 8, and is not always the middle
    // choice: index 3 offers 2, 4 and 8 and preselects 2.
    for (int index = 2; index <= 8; ++index) {
        const TGroupChoice choice = GroupChoicesOfSize(index);
        EXPECT_EQ(choice.Counts, expected[static_cast<std::size_t>(index - 2)].first) << index;
        EXPECT_EQ(choice.Preselected, expected[static_cast<std::size_t>(index - 2)].second) << index;
    }
}

TEST(NewTournamentRules, SeedsStepThroughPowersOfTwoUpToTheMaximum)
{
    std::vector<int> up;
    // The assignment inside the call feeds each result into the next step. Seven steps are more
    // than needed to reach 32, so the last two show that the maximum holds.
    for (int seeds = 0, i = 0; i < 7; ++i)
        up.push_back(seeds = SeedsAfterStep(seeds, true, 32));
    EXPECT_EQ(up, (std::vector<int>{2, 4, 8, 16, 32, 32, 32}));
    std::vector<int> down;
    for (int seeds = 8, i = 0; i < 4; ++i)
        down.push_back(seeds = SeedsAfterStep(seeds, false, 32));
    // Below 2 comes 0, as a single seed is not offered, and 0 stays 0.
    EXPECT_EQ(down, (std::vector<int>{4, 2, 0, 0}));
    EXPECT_EQ(SeedsAfterStep(256, true, 512), 512);
    EXPECT_EQ(SeedsAfterStep(4, true, 8), 8);
}

TEST(NewTournamentRules, SessionsSkipThree)
{
    // The counts run 1, 2, 4, and a step past either end leaves the value unchanged.
    EXPECT_EQ(SessionsAfterStep(1, true), 2);
    EXPECT_EQ(SessionsAfterStep(2, true), 4);
    EXPECT_EQ(SessionsAfterStep(4, true), 4);
    EXPECT_EQ(SessionsAfterStep(4, false), 2);
    EXPECT_EQ(SessionsAfterStep(2, false), 1);
    EXPECT_EQ(SessionsAfterStep(1, false), 1);
}

TEST(NewTournamentRules, TypedPlayersSetTheByes)
{
    EXPECT_EQ(ByesForPlayers(8, 5), 3);
    // The result is optional: a full draw gives a value of 0 byes, while the two checks below
    // expect no value at all, for too few and for too many players.
    EXPECT_EQ(ByesForPlayers(8, 8), 0);
    EXPECT_FALSE(ByesForPlayers(8, 3));
    EXPECT_FALSE(ByesForPlayers(8, 9));
    // Half the places would need one bye more than allowed: the most allowed.
    EXPECT_EQ(ByesForPlayers(8, 4), 3);
}

TEST(NewTournamentRules, PlayerTypeAndMatchTypeMoveTogether)
{
    struct Case {
        TTypeChoice Before;
        bool MatchChosen;
        TTypeChoice After;
    };
    // The flag tells which list was used last. A chosen match type is kept and the player type
    // follows it; a chosen player type normally pulls the match type along.
    const Case cases[] = {
        {{tpMens, tmMixedYouth}, true, {tpMixedYouth, tmMixedYouth}},
        {{tpMens, tmMixedPairs}, true, {tpMixedPairs, tmMixedPairs}},
        {{tpGirls, tmTeams}, true, {tpMens, tmTeams}},
        {{tpGirls, tmTriples}, true, {tpMixedTriples, tmTriples}},
        {{tpLadies, tmTriples}, true, {tpLadies, tmTriples}},
        {{tpMixedYouth, tmFourPlayersTeam}, true, {tpMens, tmFourPlayersTeam}},
        {{tpGirls, tmFourPlayersTeam}, true, {tpGirls, tmFourPlayersTeam}},
        {{tpMixedYouth, tmSingles}, false, {tpMixedYouth, tmMixedYouth}},
        {{tpMixedPairs, tmSingles}, false, {tpMixedPairs, tmMixedPairs}},
        {{tpMixedTriples, tmPairs}, false, {tpMixedTriples, tmTriples}},
        {{tpGirls, tmTriples}, false, {tpBoys, tmTriples}},
        {{tpMixedTriples, tmTriples}, false, {tpMixedTriples, tmTriples}},
        {{tpGirls, tmSingles}, false, {tpGirls, tmSingles}},
    };
    for (const Case& c : cases) {
        // The same pair can end differently by the list used: girls with triples become mixed
        // triples when the match type was chosen, but boys with triples when the player type was.
        // In the second case the player type just chosen is itself replaced.
        const TTypeChoice after = c.MatchChosen ? AfterMatchtypeChosen(c.Before) : AfterPlayertypeChosen(c.Before);
        EXPECT_EQ(after.Playertype, c.After.Playertype) << c.Before.Playertype << "/" << c.Before.Matchtype;
        EXPECT_EQ(after.Matchtype, c.After.Matchtype) << c.Before.Playertype << "/" << c.Before.Matchtype;
    }
    EXPECT_FALSE(PlayertypeListEnabled({tpMixedYouth, tmMixedYouth}));
    EXPECT_FALSE(PlayertypeListEnabled({tpMens, tmTeams}));
    EXPECT_TRUE(PlayertypeListEnabled({tpLadies, tmPairs}));
}

TEST(TournamentFormats, RoundRangesCoverEveryBoxOnce)
{
    // The last argument lists best-of legs and sets from the first round to the final. Eight
    // places play four, two and one boxes, which gives the ranges 0 to 3, 4 to 5 and 6 to 6.
    const TTourData eight = RoundFormatsOfDraw(7, 501, 0, {{3, 0}, {5, 0}, {7, 3}});
    EXPECT_EQ(eight.TournamentId, 7);
    EXPECT_EQ(eight.Startfrom, 501);
    ASSERT_EQ(eight.Count, 3);
    // The formats count from 1, so an entry's index is its round number.
    EXPECT_EQ(eight.Data[1].FormatFrom, 0);
    EXPECT_EQ(eight.Data[1].FormatTo, 3);
    EXPECT_EQ(eight.Data[2].FormatFrom, 4);
    EXPECT_EQ(eight.Data[2].FormatTo, 5);
    EXPECT_EQ(eight.Data[3].FormatFrom, 6);
    EXPECT_EQ(eight.Data[3].FormatTo, 6);
    EXPECT_EQ(eight.Data[3].BestOfLegs, 7);
    EXPECT_EQ(eight.Data[3].BestOfSets, 3);
    for (int type = 0; type <= 8; ++type) {
        // An empty format list still has to produce all the ranges.
        const TTourData data = RoundFormatsOfDraw(1, 501, type, {});
        const int places = PlacesOfSize(type);
        EXPECT_EQ(data.Count, type + 3);
        int next = 0;
        for (int round = 1; round <= data.Count; ++round) {
            // Each range must start right after the one before it, which rules out gaps and
            // overlaps at once.
            EXPECT_EQ(data.Data[static_cast<std::size_t>(round)].FormatFrom, next);
            next = data.Data[static_cast<std::size_t>(round)].FormatTo + 1;
        }
        // The ranges end at box places - 2, so the next free number is places - 1, the number of
        // matches in a knockout.
        EXPECT_EQ(next, places - 1) << type;
    }
    EXPECT_EQ(RoundFormatsOfDraw(1, 501, 8, {}).Data[11].FormatFrom, 2046);
}

TEST(TournamentFormats, FinalsTakeTheLastFiveRoundsOnFixedRanges)
{
    TTourData header;
    header.TournamentId = 4;
    header.Count = 6;
    header.Startfrom = 701;
    // The list starts with the final and goes back to the first round. Each entry holds its box
    // range, then its best-of legs: the final is box 62 over 11 legs.
    const std::vector<TTourFormat> lastFirst{{62, 62, 11, 0}, {60, 61, 9, 0}, {56, 59, 7, 0}, {48, 55, 5, 0},
                                             {32, 47, 3, 0},  {0, 31, 1, 0}};
    // The first five entries are taken in reverse, so entry 1 gets 3 legs and entry 5 gets 11.
    // Their ranges are replaced by those of a 32-place draw, and the first round with its single
    // leg drops out.
    const TTourData finals = FinalsFormats(header, lastFirst);
    // Count is carried over from the header and stays 6, although five entries are filled.
    EXPECT_EQ(finals.Count, 6);
    EXPECT_EQ(finals.Startfrom, 701);
    const int legs[] = {3, 5, 7, 9, 11};
    const int from[] = {0, 16, 24, 28, 30};
    const int to[] = {15, 23, 27, 29, 30};
    for (int entry = 1; entry <= 5; ++entry) {
        EXPECT_EQ(finals.Data[static_cast<std::size_t>(entry)].BestOfLegs, legs[entry - 1]);
        EXPECT_EQ(finals.Data[static_cast<std::size_t>(entry)].FormatFrom, from[entry - 1]);
        EXPECT_EQ(finals.Data[static_cast<std::size_t>(entry)].FormatTo, to[entry - 1]);
    }
}

TEST(TournamentFormats, WdfPositionsOfAnEightPlaceDraw)
{
    // Match numbers count from 1 here, so the final of eight places is match 7, where the box
    // ranges call it 6. Positions 1 and 2 are the winner and the loser of that one match.
    const TWdfPosition first = WdfPositionOf(1, 0);
    EXPECT_EQ(first.Matchnum, 7);
    EXPECT_TRUE(first.Win);
    EXPECT_EQ(first.Roundnum, 3);
    EXPECT_EQ(WdfPositionOf(2, 0).Matchnum, 7);
    EXPECT_FALSE(WdfPositionOf(2, 0).Win);
    EXPECT_EQ(WdfPositionOf(2, 0).Roundnum, 3);
    // From position 3 on, each position points to the first match of the round before: the
    // semi-finals start at match 5, round 1 at match 1.
    EXPECT_EQ(WdfPositionOf(3, 0).Matchnum, 5);
    EXPECT_EQ(WdfPositionOf(3, 0).Roundnum, 2);
    EXPECT_EQ(WdfPositionOf(4, 0).Matchnum, 1);
    EXPECT_EQ(WdfPositionOf(4, 0).Roundnum, 1);
    // Going back from the final, the rounds have 1, 2, 4 and more matches. Position 10 starts 2^9
    // - 2 = 510 matches before the last one, at 1537.
    EXPECT_EQ(WdfPositionOf(10, 8).Matchnum, 2047 - 510);
}

TEST(TournamentFormats, MatchNumbersOfRoundsAndShortRoundNames)
{
    EXPECT_EQ(MatchNumFromRound(1, 1), 0);
    // Sixteen places have 8 boxes in round 1 and 4 in round 2, so round 3 starts at box 12,
    // counted from 0.
    EXPECT_EQ(MatchNumFromRound(3, 1), 12);
    EXPECT_EQ(MatchNumFromRound(5, 1), -1);
    // Size index 9 is past the largest draw and gives -1, as does a round the draw does not have.
    EXPECT_EQ(MatchNumFromRound(2, 9), -1);
    EXPECT_EQ(RoundAbbreviation(9, 1), QStringLiteral("QF"));
    EXPECT_EQ(RoundAbbreviation(2047, 8), QStringLiteral("Final"));
    EXPECT_EQ(RoundAbbreviation(1, 3), QStringLiteral("L64"));
    EXPECT_EQ(RoundAbbreviation(1, 8), QStringLiteral("L2048"));
    // The abbreviation counts matches from 1: with 16 places, 13 and 14 are the semi-finals and 15
    // is the final. A result of MatchNumFromRound counts from 0 and would need 1 added before it
    // is passed here.
    EXPECT_EQ(RoundAbbreviation(14, 1), QStringLiteral("SF"));
    // Match numbers outside the draw, and sizes that do not exist, fall back to the final.
    EXPECT_EQ(RoundAbbreviation(0, 1), QStringLiteral("Final"));
    EXPECT_EQ(RoundAbbreviation(16, 1), QStringLiteral("Final"));
    EXPECT_EQ(RoundAbbreviation(3, 12), QStringLiteral("Final"));
}

TEST(DrawGroups, SixtyFourPlacesInTwoGroups)
{
    const std::vector<int> groups = FirstRoundGroups(64, 2);
    const auto groupOf = [&](int AIndex) { return groups[static_cast<std::size_t>(AIndex)]; };
    // Each round is divided anew between the groups, the first half of its boxes going to group 1:
    // 16 of 32 in round 1, then 8 of 16, 4 of 8 and 2 of 4.
    for (int i = 0; i <= 15; ++i)
        EXPECT_EQ(groupOf(i), 1) << i;
    for (int i = 16; i <= 31; ++i)
        EXPECT_EQ(groupOf(i), 2) << i;
    for (int i = 32; i <= 39; ++i)
        EXPECT_EQ(groupOf(i), 1) << i;
    for (int i = 40; i <= 47; ++i)
        EXPECT_EQ(groupOf(i), 2) << i;
    EXPECT_EQ(groupOf(51), 1);
    EXPECT_EQ(groupOf(52), 2);
    EXPECT_EQ(groupOf(57), 1);
    EXPECT_EQ(groupOf(58), 2);
    // The semi-finals and the final belong to no group, which is written as 0.
    for (int i = 60; i <= 62; ++i)
        EXPECT_EQ(groupOf(i), 0) << i;
}

TEST(DrawGroups, SmallDrawsAndImpossibleGroupCounts)
{
    const std::vector<int> small = FirstRoundGroups(32, 2);
    // With 32 places no box gets a group, even though two were asked for.
    EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](int g) { return g == 0; }));
    // No groups is one group; more groups than boxes is one group per box.
    for (const int count : {0, -3, 1}) {
        const std::vector<int> groups = FirstRoundGroups(128, count);
        EXPECT_TRUE(std::all_of(groups.begin(), groups.begin() + 64, [](int g) { return g == 1; })) << count;
    }
    const std::vector<int> many = FirstRoundGroups(64, 500);
    EXPECT_EQ(many[0], 1);
    EXPECT_EQ(many[1], 0);
}

TEST(FinalsSheet, EveryBoxOfTheLastThirtyTwoHasItsFinalsBox)
{
    // The finals box is the index minus (places - 32), as the last 31 boxes of a draw form a draw
    // of 32 places: 62 - 32 = 30. Boxes of earlier rounds give -1.
    EXPECT_EQ(FinalsIndexOf(64, 62), 30);
    EXPECT_EQ(FinalsIndexOf(64, 33), 1);
    EXPECT_EQ(FinalsIndexOf(64, 32), 0);
    EXPECT_EQ(FinalsIndexOf(64, 31), -1);
    EXPECT_EQ(FinalsIndexOf(128, 96), 0);
    EXPECT_EQ(FinalsIndexOf(2048, 2046), 30);
    EXPECT_EQ(FinalsIndexOf(2048, 2016), 0);
    EXPECT_EQ(FinalsIndexOf(32, 5), 5);
    // A draw with fewer than 32 places has no finals sheet, so none of its boxes is mapped.
    EXPECT_EQ(FinalsIndexOf(16, 5), -1);
    for (const int places : {64, 256, 2048}) {
        int mapped = 0;
        for (int index = 0; index <= places - 2; ++index)
            mapped += FinalsIndexOf(places, index) >= 0 ? 1 : 0;
        // Exactly 31 hits show that the mapping starts at the right box whatever the size.
        EXPECT_EQ(mapped, 31) << places;
    }
}

// Over many seeds of the engine: fixed places keep their entries and the
// others are a permutation of the free places.
TEST(RandomDraw, FixedPlacesStayAndTheOthersArePermuted)
{
    for (const int places : {8, 32, 256}) {
        std::vector<bool> fixed(static_cast<std::size_t>(places), false);
        // Every third place is fixed, and the last one too. With eight places that fixes 1, 4, 7
        // and 8 and leaves 2, 3, 5 and 6 free.
        for (int p = 0; p < places; p += 3)
            fixed[static_cast<std::size_t>(p)] = true;
        fixed.back() = true;
        std::set<std::vector<int>> seen;
        for (quint32 seed = 1; seed <= 300; ++seed) {
            TQovRandomEngine engine(seed);
            const std::vector<int> order = RandomDrawOrder(fixed, engine);
            ASSERT_EQ(order.size(), fixed.size());
            std::vector<int> free;
            std::vector<int> taken;
            for (int p = 1; p <= places; ++p) {
                // The order is indexed from 0 but holds place numbers from 1: entry p - 1 tells
                // from which place the entry now on place p comes.
                const int from = order[static_cast<std::size_t>(p - 1)];
                if (fixed[static_cast<std::size_t>(p - 1)]) {
                    ASSERT_EQ(from, p) << "seed " << seed;
                    continue;
                }
                ASSERT_FALSE(fixed[static_cast<std::size_t>(from - 1)]) << "seed " << seed;
                free.push_back(p);
                taken.push_back(from);
            }
            std::sort(taken.begin(), taken.end());
            // The free places were collected in rising order, so only the taken ones need sorting.
            // Equal lists mean that each free place is used exactly once.
            ASSERT_EQ(taken, free) << "seed " << seed;
            seen.insert(order);
        }
        // Eight places leave four free ones: all 24 orders come up.
        EXPECT_EQ(seen.size(), places == 8 ? 24u : 300u) << places;
    }
}

TEST(RandomDraw, EightPlacesWithSeedsAndByes)
{
    // Seeds on places 1 and 8, byes on 4 and 5.
    const std::vector<bool> fixed{true, false, false, true, true, false, false, true};
    std::set<int> seenOnTwo;
    for (quint32 seed = 1; seed <= 200; ++seed) {
        TQovRandomEngine engine(seed);
        const std::vector<int> order = RandomDrawOrder(fixed, engine);
        EXPECT_EQ(order[0], 1);
        EXPECT_EQ(order[3], 4);
        EXPECT_EQ(order[4], 5);
        EXPECT_EQ(order[7], 8);
        seenOnTwo.insert(order[1]);
    }
    // Place 2 is among its own results, so a free entry may stay where it is; the fixed places
    // never turn up.
    EXPECT_EQ(seenOnTwo, (std::set<int>{2, 3, 6, 7}));
    TQovRandomEngine engine(3);
    // A draw without places gives an empty order.
    EXPECT_TRUE(RandomDrawOrder({}, engine).empty());
}

namespace {

TEST(TournamentSettingsRules, WhatASettingsEditMayChange)
{
    struct Case {
        int Drawtype;
        int Groups;
        bool Sessions;
        bool Finals;
    };
    const Case cases[] = {
        {0, 4, false, false}, {1, 4, false, false}, {2, 1, false, false}, {2, 2, true, false},
        {3, 1, false, false}, {3, 4, true, true},   {8, 64, true, true},  {9, 4, false, false},
    };
    // Sessions need a draw type from 2 to 8 and more than one group, while finals follow only from
    // type 3 on. Type 2 with two groups therefore allows sessions without finals, and type 9 is
    // out of range for both.
    for (const Case& c : cases) {
        EXPECT_EQ(SessionsEditable(c.Drawtype, c.Groups), c.Sessions) << c.Drawtype << "/" << c.Groups;
        EXPECT_EQ(FinalsFollowSettings(c.Drawtype, c.Groups), c.Finals) << c.Drawtype << "/" << c.Groups;
    }
    EXPECT_EQ(FinalsTitle(QStringLiteral("Kent Open")), QStringLiteral("The Finals - Kent Open"));
}

TEST(TournamentSettingsRules, PairsAndTriplesNeedWiderBoxes)
{
    for (const int wide : {tmPairs, tmMixedYouth, tmMixedPairs, tmTriples}) {
        // 230 is a minimum, not a fixed width: 190 and 150 are raised to it, while 250 is kept.
        EXPECT_EQ(BoxWidthForMatchtype(wide, 190), 230) << wide;
        EXPECT_EQ(BoxWidthForMatchtype(wide, 150), 230) << wide;
        EXPECT_EQ(BoxWidthForMatchtype(wide, 250), 250) << wide;
    }
    // Team matches count as narrow like singles and keep the width they are given.
    for (const int narrow : {tmSingles, tmFourPlayersTeam, tmTeams})
        EXPECT_EQ(BoxWidthForMatchtype(narrow, 190), 190) << narrow;
}

}  // namespace
