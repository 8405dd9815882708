#pragma once

#include "domain/knockout/BoardTimePlan.h"
#include "domain/util/QovResult.h"

#include <functional>

namespace qov {

class DbConnection;
class DrawSheet;

// "Save to drawsheet" of the boards and times window: the planned boards and
// times go into the boxes of the sheet and both Draw rows of every match (a
// match with a bye gets "-" in its rows and keeps its box). One transaction:
// on a failure nothing is written and the boxes stay as they were.
// AProgress is told the number of matches done after each one.
Result<void> SaveBoardsAndTimes(DbConnection& AConnection, DrawSheet& ASheet, const TBoardTimeSave& ASave,
                                const std::function<void(int ADone)>& AProgress = {});

}  // namespace qov
