/*
 * Checks the fixed pentathlon schedule, in which 20 lines meet on 10 boards over 24 rounds.
 * BuildPentathlonSchedule returns the entries as one flat list, round by round and board by board,
 * and Board finds an entry in it by round and board. The tests verify that the rounds are
 * complete, that the pairings form a round robin, and which game and text belong to a round
 * number.
 */
#include "domain/knockout/PentathlonSchedule.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Rounds and boards count from 1, the list from 0: round 22, board 1 is entry 21 * 10 + 0 = 210.
// Nothing is range-checked, and the result refers into the list, so the list must outlive it.
const TQovPentdata& Board(const std::vector<TQovPentdata>& ASchedule, int ARound, int ABoard)
{
    return ASchedule[static_cast<size_t>((ARound - 1) * PentathlonBoards + ABoard - 1)];
}

TEST(PentathlonScheduleTest, EveryLinePlaysOnceInEveryRound)
{
    const std::vector<TQovPentdata> schedule = BuildPentathlonSchedule();
    ASSERT_EQ(schedule.size(), 240u);
    for (int round = 1; round <= PentathlonRounds; ++round) {
        // A multiset keeps duplicates, so a line drawn twice in a round shows as a count of 2
        // instead of vanishing.
        std::multiset<int> lines;
        for (int board = 1; board <= PentathlonBoards; ++board) {
            const TQovPentdata& entry = Board(schedule, round, board);
            EXPECT_EQ(entry.Match, round);
            EXPECT_EQ(entry.Board, board);
            EXPECT_EQ(entry.Matchtype, PentathlonMatchType(round));
            lines.insert(entry.Player(0));
            lines.insert(entry.Player(1));
            // Only the first two of the four player entries are used; the others stay 0.
            EXPECT_EQ(entry.Player(2), 0);
            EXPECT_EQ(entry.Player(3), 0);
        }
        for (int line = 1; line <= PentathlonPlayers; ++line)
            EXPECT_EQ(lines.count(line), 1u) << "round " << round << " line " << line;
    }
}

// The rounds of 501 meet every pair once; each other game repeats the round
// before it with the sides exchanged.
TEST(PentathlonScheduleTest, RoundsOf501AreARoundRobinAndTheOtherGamesRepeatThemReversed)
{
    const std::vector<TQovPentdata> schedule = BuildPentathlonSchedule();
    std::set<std::pair<int, int>> pairs;
    int rounds501 = 0;
    for (int round = 1; round <= PentathlonRounds; ++round) {
        if (PentathlonMatchType(round) != TQovPentMatchType::pmt501) {
            for (int board = 1; board <= PentathlonBoards; ++board) {
                // This looks one round back, so round 1 has to be a 501 round.
                EXPECT_EQ(Board(schedule, round, board).Player(0), Board(schedule, round - 1, board).Player(1));
                EXPECT_EQ(Board(schedule, round, board).Player(1), Board(schedule, round - 1, board).Player(0));
            }
            // Repeated rounds are left out of the pair count, where their pairs would show up as
            // second meetings.
            continue;
        }
        ++rounds501;
        for (int board = 1; board <= PentathlonBoards; ++board) {
            const int a = Board(schedule, round, board).Player(0);
            const int b = Board(schedule, round, board).Player(1);
            // minmax puts the smaller line first, so 3 v 7 and 7 v 3 count as the same pair.
            EXPECT_TRUE(pairs.insert(std::minmax(a, b)).second) << a << " v " << b << " twice";
        }
    }
    EXPECT_EQ(rounds501, 19);
    // Twenty lines make 20 * 19 / 2 = 190 pairs, and 19 rounds of 10 boards offer just as many
    // places. With no pair twice, none is missing.
    EXPECT_EQ(pairs.size(), 190u);
    EXPECT_EQ(Board(schedule, 1, 1).Player(0), 1);
    EXPECT_EQ(Board(schedule, 1, 1).Player(1), 2);
    // Round 22 is a repeat, so by the rule above round 21 has 14 v 5 on this board.
    EXPECT_EQ(Board(schedule, 22, 1).Player(0), 5);
    EXPECT_EQ(Board(schedule, 22, 1).Player(1), 14);
}

TEST(PentathlonScheduleTest, GamesOfTheRounds)
{
    const struct {
        int Round;
        QString Text;
        bool Is01;
    } cases[] = {
        {1, u"Two legs 501"_s, true},    {5, u"One leg 1001"_s, true},   {10, u"Shanghi"_s, false},
        {11, u"Two legs 501"_s, true},   {14, u"One leg 2001"_s, true},  {18, u"Halve-It"_s, false},
        {22, u"RtB on Doubles"_s, false}, {0, u"Two legs 501"_s, true},  {25, u"Two legs 501"_s, true},
    };
    // Rounds 0 and 25 lie outside the schedule and read as two legs of 501. The 1001 and 2001
    // rounds count as 01 games although they are not 501 rounds.
    for (const auto& c : cases) {
        EXPECT_EQ(PentathlonMatchTypeText(c.Round), c.Text) << c.Round;
        EXPECT_EQ(PentathlonIs01(c.Round), c.Is01) << c.Round;
    }
    const TQovItemList items = PentathlonRoundItems();
    ASSERT_EQ(items.size(), 25);
    // The entry for all rounds comes first with value 0, so an item's index equals its round
    // number.
    EXPECT_EQ(items[0], (TQovListItem{u"List all rounds"_s, 0}));
    EXPECT_EQ(items[1], (TQovListItem{u"01 - Two legs 501"_s, 1}));
    EXPECT_EQ(items[5], (TQovListItem{u"05 - One leg 1001"_s, 5}));
    EXPECT_EQ(items[24], (TQovListItem{u"24 - Two legs 501"_s, 24}));
}

TEST(PentathlonScheduleTest, PlayersOutsideTheFourEntriesReadZeroAndAreNotWritten)
{
    TQovPentdata entry;
    entry.SetPlayer(4, 7);
    entry.SetPlayer(-1, 7);
    entry.SetPlayer(3, 9);
    // Writes to 4 and -1 are dropped without a fault and do not spill into entries 3 or 0.
    EXPECT_EQ(entry.Player(4), 0);
    EXPECT_EQ(entry.Player(-1), 0);
    EXPECT_EQ(entry.Player(3), 9);
    EXPECT_EQ(entry.Player(0), 0);
}

}  // namespace
