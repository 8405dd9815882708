#pragma once

#include "domain/knockout/DrawHelper.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qov {

// The rules of planning boards and start times for one round of a knockout
// draw: the draw is split into groups playing side by side on their own
// boards; inside a group the round's matches go round the group's boards,
// and the start time moves on by an interval every time all of them are used.
// A count of groups, boards or sessions below one counts as one.

// One round of the round list: its line text, its number of matches.
struct TBoardTimeRound {
    QString Text;
    int Matches = 0;
};

// The rounds of a draw from the first round to the final, on the scale of
// eleven names "Last 2048" .. "Final": "R%d - %d matches - %s".
std::vector<TBoardTimeRound> BoardTimeRounds(TDrawType AType);

// Groups a draw of that size starts with (2 at least).
int DefaultTimeGroups(TDrawType AType);

// The groups after a press on the up (doubling, at most 512) or the down
// button (halving while above 2, rounding up).
int StepTimeGroups(int AGroups, bool AUp);

// The sessions after a step of the spin edit to AValue: only 1, 2 and 4 are
// kept, a step onto 3 goes on in the direction of the step.
int StepTimeSessions(int AValue, bool AUp);
// A stored number of sessions as the window takes it (1, 2 or 4).
int TimeSessionsOf(int AStored);

// Start hour of a session (from 1): two days of two sessions.
int SessionStartHour(int ASession);

// "hh:mm" moved by AMinutes (backwards for a negative number); the hours
// wrap at midnight. A text that is no time counts as "00:00".
QString MoveTime(const QString& ATime, int AMinutes);

// One row of a group's plan: the board index in the group (from 1) and the
// start time.
struct TGroupPlanRow {
    int Board = 0;
    QString Time;
};

// The plan of one group for a round of AMatches matches: AMatches div the
// groups rows, going round the boards of the group and moving the time on
// after the last board. Nothing when the round has fewer matches than groups.
std::optional<std::vector<TGroupPlanRow>> PlanGroup(int AMatches, int AGroups, int ABoardsPerGroup,
                                                     const QString& AStart, int AInterval);

// The match numbers (from 1 within the round) session ASession of
// ASessions plays of a round of AMatches matches.
struct TMatchRange {
    int First = 0;
    int Last = 0;
};
TMatchRange SessionMatchRange(int AMatches, int ASessions, int ASession);

// What "Save to drawsheet" writes: the match numbers are counted over the
// whole draw from 1 (match n is box n - 1).
struct TBoardTimeSave {
    int FirstMatch = 0;
    int LastMatch = 0;
    int FirstBoard = 1;
    int BoardsPerGroup = 1;
    // The "Time" column of the plan, one per row.
    std::vector<QString> Times;
    bool BoardsOnly = false;
    int Interval = 0;
    // The second round keeps clear of the first: a match whose first-round
    // box still starts at the plan's first time starts one interval later.
    bool SecondRound = false;
    int FirstRoundMatches = 0;
    int SheetGroups = 1;
};

// One match's board and time; "-" in both for a match with a bye.
struct TBoardTimeWrite {
    int Match = 0;
    QString Board;
    QString Time;
    bool HasBye = false;
};

// The writes of a save in match order. AHasBye tells whether a match (by its
// number) has a bye on a side, ABoxTime the time of a box (by its index;
// nothing when the draw has no such box). A match with a bye takes neither a
// board nor a plan row; each group of matches starts again at the first
// board of its own block and the plan's first time.
std::vector<TBoardTimeWrite> PlanBoardTimeWrites(const TBoardTimeSave& ASave,
                                                 const std::function<bool(int AMatch)>& AHasBye,
                                                 const std::function<std::optional<QString>(int ABox)>& ABoxTime);

}  // namespace qov
