/*
 * Checks how the matches of a knockout round are spread over boards and start times. PlanGroup
 * lays out the rows of one group, and PlanTimes takes the times from them to fill the plan of a
 * TBoardTimeSave. PlanBoardTimeWrites then repeats that plan for each group over the range from
 * FirstMatch to LastMatch, asking one callback about byes and another about the time of a
 * first-round box. The helpers flatten its result into lists, so that a whole round is compared as
 * one string. The remaining tests cover the choices made before planning: rounds, groups, sessions
 * and the clock.
 */
#include "domain/knockout/BoardTimePlan.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

QStringList Boards(const std::vector<TBoardTimeWrite>& AWrites)
{
    QStringList boards;
    for (const TBoardTimeWrite& write : AWrites)
        boards << write.Board;
    return boards;
}

QStringList Times(const std::vector<TBoardTimeWrite>& AWrites)
{
    QStringList times;
    for (const TBoardTimeWrite& write : AWrites)
        times << write.Time;
    return times;
}

std::vector<QString> PlanTimes(const std::vector<TGroupPlanRow>& APlan)
{
    std::vector<QString> times;
    for (const TGroupPlanRow& row : APlan)
        times.push_back(row.Time);
    return times;
}

// The neutral callbacks: no match has a bye, and no first-round box has a time that could hold the
// second round back.
const auto NoByes = [](int) { return false; };
const auto NoBoxTimes = [](int) { return std::optional<QString>(); };

}  // namespace

TEST(BoardTimePlan, RoundsRunFromTheFirstRoundToTheFinal)
{
    std::vector<TBoardTimeRound> rounds = BoardTimeRounds(TDrawType::dr8);
    ASSERT_EQ(rounds.size(), 3u);
    // Rounds are numbered so that the final is R11 whatever the size of the draw. A draw of 8 has
    // three rounds and so begins at R9, while a draw of 2048 uses the numbers from R1 on.
    EXPECT_EQ(rounds[0].Text, QStringLiteral("R9 - 4 matches - Quarter-finals"));
    EXPECT_EQ(rounds[1].Text, QStringLiteral("R10 - 2 matches - Semi-finals"));
    EXPECT_EQ(rounds[2].Text, QStringLiteral("R11 - 1 matches - Final"));
    EXPECT_EQ(rounds[2].Matches, 1);

    rounds = BoardTimeRounds(TDrawType::dr2048);
    ASSERT_EQ(rounds.size(), 11u);
    EXPECT_EQ(rounds[0].Text, QStringLiteral("R1 - 1024 matches - Last 2048"));
    // Index 7 is seven halvings after the first round: 1024 / 128 = 8 matches.
    EXPECT_EQ(rounds[7].Text, QStringLiteral("R8 - 8 matches - Last 16"));
}

TEST(BoardTimePlan, GroupsStartByDrawSizeAndStayBetweenTwoAnd512)
{
    // Indexed by the number of the draw type, so it relies on the types being numbered from 0 to 8
    // by size. From type 2 on the count doubles with each type; the smaller draws stay at 2.
    const int expected[] = {2, 2, 2, 4, 8, 16, 32, 64, 128};
    for (int type = 0; type <= 8; ++type)
        EXPECT_EQ(DefaultTimeGroups(static_cast<TDrawType>(type)), expected[type]) << type;

    // A step up doubles and stops at 512. A step down halves, rounding up (5 gives 3, not 2), and
    // stops at 2.
    const std::tuple<int, bool, int> steps[] = {{2, true, 4},   {256, true, 512}, {512, true, 512},
                                                {2, false, 2},  {3, false, 2},    {5, false, 3},
                                                {512, false, 256}};
    for (const auto& [groups, up, result] : steps)
        EXPECT_EQ(StepTimeGroups(groups, up), result) << groups << " " << up;
}

TEST(BoardTimePlan, SessionsTakeOnlyOneTwoAndFour)
{
    // 3 is no session count, so it is passed over in the direction of the step: up gives 4, down
    // gives 2. 2 is a valid count and stands, even on a step up.
    EXPECT_EQ(StepTimeSessions(3, true), 4);
    EXPECT_EQ(StepTimeSessions(3, false), 2);
    EXPECT_EQ(StepTimeSessions(2, true), 2);
    // Stored numbers outside the set are brought into it: 0 becomes 1, and 3 and 7 become 4.
    for (const auto& [stored, sessions] : {std::pair{0, 1}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {7, 4}})
        EXPECT_EQ(TimeSessionsOf(stored), sessions) << stored;
    // Odd sessions start at 11 and even ones at 15, so sessions 3 and 4 repeat the hours of 1 and
    // 2.
    EXPECT_EQ(SessionStartHour(1), 11);
    EXPECT_EQ(SessionStartHour(2), 15);
    EXPECT_EQ(SessionStartHour(3), 11);
    EXPECT_EQ(SessionStartHour(4), 15);
}

TEST(BoardTimePlan, TimesMoveByTheIntervalAndWrapAtMidnight)
{
    EXPECT_EQ(MoveTime(QStringLiteral("11:00"), 20), QStringLiteral("11:20"));
    EXPECT_EQ(MoveTime(QStringLiteral("11:50"), 20), QStringLiteral("12:10"));
    EXPECT_EQ(MoveTime(QStringLiteral("23:50"), 20), QStringLiteral("00:10"));
    EXPECT_EQ(MoveTime(QStringLiteral("00:10"), -20), QStringLiteral("23:50"));
    // A move by 0 still rewrites the time with two digits for the hour. A text that is no time
    // counts as midnight, so 5 minutes on gives 00:05.
    EXPECT_EQ(MoveTime(QStringLiteral("9:00"), 0), QStringLiteral("09:00"));
    EXPECT_EQ(MoveTime(QStringLiteral("late"), 5), QStringLiteral("00:05"));
}

TEST(BoardTimePlan, AGroupGoesRoundItsBoardsAndMovesOnAfterTheLast)
{
    // A draw of 8: 4 matches in 2 groups of 2 boards, one row each.
    const std::optional<std::vector<TGroupPlanRow>> eight = PlanGroup(4, 2, 2, QStringLiteral("11:00"), 20);
    ASSERT_TRUE(eight);
    ASSERT_EQ(eight->size(), 2u);
    EXPECT_EQ((*eight)[0].Board, 1);
    EXPECT_EQ((*eight)[1].Board, 2);
    EXPECT_EQ((*eight)[1].Time, QStringLiteral("11:00"));

    // 14 matches in 2 groups make 7 rows for a group. On 3 boards they fill two full turns, at
    // 11:00 and 11:20, and the seventh row starts a third turn on board 1 at 11:40.
    const std::optional<std::vector<TGroupPlanRow>> three = PlanGroup(14, 2, 3, QStringLiteral("11:00"), 20);
    ASSERT_TRUE(three);
    const std::vector<QString> expected = {u"11:00"_s, u"11:00"_s, u"11:00"_s, u"11:20"_s,
                                           u"11:20"_s, u"11:20"_s, u"11:40"_s};
    EXPECT_EQ(PlanTimes(*three), expected);
    EXPECT_EQ(three->back().Board, 1);

    // Fewer matches than groups: no plan.
    EXPECT_FALSE(PlanGroup(1, 2, 2, QStringLiteral("11:00"), 20));
    // No groups or boards count as one.
    const std::optional<std::vector<TGroupPlanRow>> none = PlanGroup(3, 0, 0, QStringLiteral("11:00"), 10);
    ASSERT_TRUE(none);
    EXPECT_EQ(PlanTimes(*none), (std::vector<QString>{u"11:00"_s, u"11:10"_s, u"11:20"_s}));
}

TEST(BoardTimePlan, SessionsShareTheRoundsMatches)
{
    struct Case {
        int Sessions, Session, First, Last;
    };
    // With 16 matches, 4 sessions take 4 each, so session 3 has matches 9 to 12. With one session
    // the session number is ignored, and 0 sessions count as one.
    const Case cases[] = {{1, 1, 1, 16},  {1, 3, 1, 16},  {2, 1, 1, 8},    {2, 2, 9, 16}, {4, 1, 1, 4},
                          {4, 2, 5, 8},   {4, 3, 9, 12},  {4, 4, 13, 16},  {0, 1, 1, 16}};
    for (const Case& c : cases) {
        const TMatchRange range = SessionMatchRange(16, c.Sessions, c.Session);
        EXPECT_EQ(range.First, c.First) << c.Sessions << "/" << c.Session;
        EXPECT_EQ(range.Last, c.Last) << c.Sessions << "/" << c.Session;
    }
}

TEST(BoardTimePlan, EveryGroupPlaysOnItsOwnBlockOfBoardsAtTheSameTimes)
{
    // Round 1 of a draw of 32 in 4 groups of 2 boards from board 1.
    TBoardTimeSave save;
    save.FirstMatch = 1;
    save.LastMatch = 16;
    save.BoardsPerGroup = 2;
    save.Interval = 20;
    // The save is given no number of groups: the length of the plan sets it. 16 matches in 4
    // groups give 4 times, so after every 4 matches the next group begins, two boards further on.
    save.Times = PlanTimes(*PlanGroup(16, 4, 2, QStringLiteral("11:00"), 20));
    const std::vector<TBoardTimeWrite> writes = PlanBoardTimeWrites(save, NoByes, NoBoxTimes);
    EXPECT_EQ(Boards(writes).join(u','), QStringLiteral("1,2,1,2,3,4,3,4,5,6,5,6,7,8,7,8"));
    EXPECT_EQ(Times(writes).mid(0, 8).join(u','),
              QStringLiteral("11:00,11:00,11:20,11:20,11:00,11:00,11:20,11:20"));

    // From board 10, boards only: no times.
    save.FirstBoard = 10;
    save.BoardsOnly = true;
    const std::vector<TBoardTimeWrite> boardsOnly = PlanBoardTimeWrites(save, NoByes, NoBoxTimes);
    // The first group has boards 10 and 11 for its four matches, and the fifth match opens the
    // block of 12 and 13.
    EXPECT_EQ(Boards(boardsOnly).mid(0, 6).join(u','), QStringLiteral("10,11,10,11,12,13"));
    for (const TBoardTimeWrite& write : boardsOnly)
        EXPECT_TRUE(write.Time.isEmpty());

    // Session 2 of 2: the second half, each group starting on its block again.
    save.BoardsOnly = false;
    save.FirstBoard = 1;
    // Match 9 would open the third group, on boards 5 and 6, if the whole round were planned at
    // once. Planned as a session of its own it starts again on board 1.
    save.FirstMatch = 9;
    const std::vector<TBoardTimeWrite> second = PlanBoardTimeWrites(save, NoByes, NoBoxTimes);
    ASSERT_EQ(second.size(), 8u);
    EXPECT_EQ(second.front().Match, 9);
    EXPECT_EQ(Boards(second).join(u','), QStringLiteral("1,2,1,2,3,4,3,4"));
}

TEST(BoardTimePlan, AMatchWithAByeTakesNeitherBoardNorTime)
{
    TBoardTimeSave save;
    save.FirstMatch = 1;
    save.LastMatch = 4;
    save.BoardsPerGroup = 2;
    save.Times = {u"11:00"_s, u"11:00"_s, u"11:20"_s, u"11:20"_s};
    const std::vector<TBoardTimeWrite> writes = PlanBoardTimeWrites(
        save, [](int AMatch) { return AMatch == 2; }, NoBoxTimes);
    // The bye uses up no place in the plan. Match 3 takes the second place (board 2 at 11:00) and
    // match 4 the third (board 1 at 11:20), so the fourth time stays unused.
    EXPECT_EQ(Boards(writes).join(u','), QStringLiteral("1,-,2,1"));
    EXPECT_EQ(Times(writes).join(u','), QStringLiteral("11:00,-,11:00,11:20"));
    EXPECT_TRUE(writes[1].HasBye);
    // Without a plan nothing is written.
    save.Times.clear();
    EXPECT_TRUE(PlanBoardTimeWrites(save, NoByes, NoBoxTimes).empty());
}

TEST(BoardTimePlan, TheSecondRoundStartsLaterWhereTheFirstStillPlaysAtItsTime)
{
    // Round 2 of a draw of 32 in 2 groups: its first-round box is checked.
    TBoardTimeSave save;
    save.FirstMatch = 17;
    save.LastMatch = 24;
    save.BoardsPerGroup = 2;
    save.Interval = 20;
    save.SecondRound = true;
    save.FirstRoundMatches = 16;
    save.SheetGroups = 2;
    save.Times = {u"11:00"_s, u"11:00"_s, u"11:20"_s, u"11:20"_s};
    std::vector<int> asked;
    // Notes which first-round box is asked about and reports it as playing at 11:00, the very time
    // the second round would start.
    const auto busy = [&asked](int ABox) {
        asked.push_back(ABox);
        return std::optional<QString>(u"11:00"_s);
    };
    // The whole plan moves on by one interval of 20 minutes: 11:00 becomes 11:20 and 11:20 becomes
    // 11:40, in both groups.
    EXPECT_EQ(Times(PlanBoardTimeWrites(save, NoByes, busy)).join(u','),
              QStringLiteral("11:20,11:20,11:40,11:40,11:20,11:20,11:40,11:40"));
    // Box 15 is the last of the 16 first-round matches when boxes are counted from 0.
    for (const int box : asked)
        EXPECT_EQ(box, 15);
    // A first-round time that differs from the start of the plan, here 12:00, moves nothing, even
    // though it is later.
    const auto later = [](int) { return std::optional<QString>(u"12:00"_s); };
    EXPECT_EQ(Times(PlanBoardTimeWrites(save, NoByes, later)).join(u','),
              QStringLiteral("11:00,11:00,11:20,11:20,11:00,11:00,11:20,11:20"));

    // A sheet without groups, or with fewer first-round matches than two
    // per group, counts its groups and the step as one.
    for (const int groups : {0, 16}) {
        save.SheetGroups = groups;
        EXPECT_EQ(PlanBoardTimeWrites(save, NoByes, busy).size(), 8u) << groups;
    }
}
