#pragma once

#include "domain/util/QovResult.h"

#include <vector>

namespace qov {

class DbConnection;

// The rows of table Fkeys: the score a function key enters, with or without
// Shift held.
struct TFunctionKeyRow {
    int Key = 0;  // 112 to 123: F1 to F12
    bool Shift = false;
    int Score = 0;
};

// The orders the rows are read in: the preferences list them by id, the
// score windows by key and then Shift.
enum class TFunctionKeyOrder { Id, KeyAndShift };

// Every row, in the order asked for.
Result<std::vector<TFunctionKeyRow>> ReadFunctionKeyRows(DbConnection& AConnection,
                                                         TFunctionKeyOrder AOrder = TFunctionKeyOrder::Id);

// Stores AScore as the score of the first row of the key and Shift state;
// false when the table has no such row.
Result<bool> SaveFunctionKey(DbConnection& AConnection, int AKey, bool AShift, int AScore);

}  // namespace qov
