/*
 * Computes which board and start time each match of a knockout round gets, and the choices of
 * groups and sessions that lead there. PlanGroup lays out the rows of one group; a save carries
 * such a column of times to PlanBoardTimeWrites, which repeats it for each block of matches over
 * the range and moves on to the next boards. Draw data comes in only through the two callbacks,
 * and the results are returned, not stored.
 */
#include "domain/knockout/BoardTimePlan.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace qov {

namespace {

constexpr int MaxTimeGroups = 512;

// A count the planning divides by: below one it counts as one.
int AtLeastOne(int ACount)
{
    return std::max(1, ACount);
}

const std::array<const char*, 11> RoundScale = {"Last 2048", "Last 1024", "Last 512",      "Last 256",
                                                "Last 128",  "Last 64",   "Last 32",       "Last 16",
                                                "Quarter-finals", "Semi-finals", "Final"};

}  // namespace

std::vector<TBoardTimeRound> BoardTimeRounds(TDrawType AType)
{
    const int type = static_cast<int>(AType);
    std::vector<TBoardTimeRound> rounds;
    // Type 0 starts with 4 matches at scale 9, the quarter-finals, and type 8 with 1024 at scale
    // 1. The type must stay within 0 to 8, because the scale less one indexes the eleven names.
    int matches = 1 << (type + 2);
    for (int scale = 9 - type; scale <= 11; ++scale, matches /= 2)
        rounds.push_back({QStringLiteral("R%1 - %2 matches - %3")
                              .arg(scale)
                              .arg(matches)
                              .arg(QLatin1StringView(RoundScale[std::size_t(scale - 1)])),
                          matches});
    return rounds;
}

int DefaultTimeGroups(TDrawType AType)
{
    const int type = static_cast<int>(AType);
    // Types 0 to 2 come out at 2 groups, type 3 at 4, and each further type doubles that.
    const int groups = type == 0 ? 1 : type <= 2 ? 2 : 1 << (type - 1);
    return std::max(2, groups);
}

int StepTimeGroups(int AGroups, bool AUp)
{
    if (AUp)
        return std::min(MaxTimeGroups, std::max(2, AGroups) * 2);
    return AGroups > 2 ? (AGroups + 1) / 2 : 2;
}

int StepTimeSessions(int AValue, bool AUp)
{
    // A step up from 2 or down from 4 arrives here as 3, so the direction decides between 4 and 2.
    if (AValue == 3)
        return AUp ? 4 : 2;
    return TimeSessionsOf(AValue);
}

int TimeSessionsOf(int AStored)
{
    if (AStored <= 1)
        return 1;
    return AStored == 2 ? 2 : 4;
}

int SessionStartHour(int ASession)
{
    return ASession % 2 == 0 ? 15 : 11;
}

QString MoveTime(const QString& ATime, int AMinutes)
{
    const QStringList parts = ATime.split(u':');
    const int hour = parts.value(0).trimmed().toInt();
    const int minute = parts.value(1).left(2).toInt();
    constexpr int Day = 24 * 60;
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: "00:10" moved by -20 is -10, then 1430, which is "23:50".
    const int moved = (((hour * 60 + minute + AMinutes) % Day) + Day) % Day;
    return QStringLiteral("%1:%2").arg(moved / 60, 2, 10, QChar(u'0')).arg(moved % 60, 2, 10, QChar(u'0'));
}

std::optional<std::vector<TGroupPlanRow>> PlanGroup(int AMatches, int AGroups, int ABoardsPerGroup,
                                                     const QString& AStart, int AInterval)
{
    const int groups = AtLeastOne(AGroups);
    const int boards = AtLeastOne(ABoardsPerGroup);
    if (AMatches < groups)
        return std::nullopt;
    std::vector<TGroupPlanRow> plan;
    QString time = AStart;
    int board = 0;
    // With 16 matches, 4 groups and 2 boards there are 4 rows: boards 1, 2, 1, 2, the last two one
    // interval later. Matches left over by the division get no row.
    for (int row = 0; row < AMatches / groups; ++row) {
        ++board;
        plan.push_back({board, time});
        if (board == boards) {
            board = 0;
            time = MoveTime(time, AInterval);
        }
    }
    return plan;
}

TMatchRange SessionMatchRange(int AMatches, int ASessions, int ASession)
{
    const int m = AMatches;
    switch (TimeSessionsOf(ASessions)) {
    // The second half starts right after the first one's integer end, so an odd match goes to the
    // later session: 5 matches split into 1-2 and 3-5.
    case 2:
        return ASession == 2 ? TMatchRange{m / 2 + 1, m} : TMatchRange{1, m / 2};
    case 4:
        switch (ASession) {
        case 2:
            return {m / 4 + 1, m / 2};
        case 3:
            return {m / 2 + 1, 3 * (m / 4)};
        case 4:
            return {3 * (m / 4) + 1, m};
        default:
            return {1, m / 4};
        }
    default:
        return {1, m};
    }
}

namespace {

// The first-round box a second-round match's time is checked against.
int FirstRoundBoxOf(const TBoardTimeSave& ASave, int AMatch)
{
    const int r = ASave.FirstRoundMatches;
    const int perGroup = r / AtLeastOne(ASave.SheetGroups);
    const int d = AMatch - r;
    if (d <= perGroup / 2)
        return 2 * perGroup - 1;
    // A group of fewer than two first-round matches has a half of 0, which the next line could not
    // divide by.
    const int half = AtLeastOne(perGroup / 2);
    const int q = AMatch != ASave.LastMatch ? half * (d / half + 1) : half * (d / half);
    return 2 * q - 1;
}

}  // namespace

std::vector<TBoardTimeWrite> PlanBoardTimeWrites(const TBoardTimeSave& ASave,
                                                 const std::function<bool(int AMatch)>& AHasBye,
                                                 const std::function<std::optional<QString>(int ABox)>& ABoxTime)
{
    std::vector<TBoardTimeWrite> writes;
    if (ASave.Times.empty())
        return writes;
    const int boardsPerGroup = AtLeastOne(ASave.BoardsPerGroup);
    const int rows = int(ASave.Times.size());
    int b = ASave.FirstBoard;
    int f = 1;
    int offset = 0;
    int g = 0;
    int n = 0;
    // Four counters run along: b is the board before the offset, f the place in the round of
    // boards, g the plan row and n the matches of the block. A bye advances only n. With 4 rows
    // and 2 boards from board 1, matches 1 to 4 get boards 1, 2, 1, 2 and matches 5 to 8 get 3, 4,
    // 3, 4.
    for (int x = ASave.FirstMatch; x <= ASave.LastMatch; ++x) {
        if (AHasBye(x)) {
            writes.push_back({x, QStringLiteral("-"), QStringLiteral("-"), true});
        } else {
            TBoardTimeWrite write{x, QString::number(b + offset), ASave.Times[std::size_t(g)], false};
            if (++f > boardsPerGroup) {
                b = ASave.FirstBoard;
                f = 1;
            } else {
                ++b;
            }
            if (ASave.SecondRound) {
                const std::optional<QString> boxTime = ABoxTime(FirstRoundBoxOf(ASave, x));
                // The check is against the first time of the plan, not this match's own row time;
                // a box without a time leaves the row time alone.
                if (boxTime && *boxTime == ASave.Times.front())
                    write.Time = MoveTime(write.Time, ASave.Interval);
            }
            // Cleared last, after a possible move; a match with a bye keeps its "-" even then.
            if (ASave.BoardsOnly)
                write.Time.clear();
            writes.push_back(write);
            g = (g + 1) % rows;
        }
        if (++n % rows == 0) {
            b = ASave.FirstBoard;
            n = 0;
            offset += boardsPerGroup;
            f = 1;
            g = 0;
        }
    }
    return writes;
}

}  // namespace qov
