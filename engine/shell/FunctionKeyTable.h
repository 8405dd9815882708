#pragma once

#include "domain/util/QovResult.h"

#include <vector>

namespace qov {

class DbConnection;

// The rows of table Fkeys as the preferences show and edit them.
struct TFunctionKeyRow {
    int Key = 0;  // 112 to 123: F1 to F12
    bool Shift = false;
    int Score = 0;
};

// Every row, in the order of the ids.
Result<std::vector<TFunctionKeyRow>> ReadFunctionKeyRows(DbConnection& AConnection);

// Stores AScore as the score of the first row of the key and Shift state;
// false when the table has no such row.
Result<bool> SaveFunctionKey(DbConnection& AConnection, int AKey, bool AShift, int AScore);

}  // namespace qov
