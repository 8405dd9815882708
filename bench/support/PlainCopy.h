// The rows of a match copied with bare statements of the engine: the read of
// a table's rows and the insert of the same columns (all but the Id).

#pragma once

#include "bench/support/PlainSql.h"

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace qov::bench {

// The columns of a read row but its Id, and the statement inserting them
// into the same table of ATarget.
struct PlainCopy {
    sqlite3_stmt* Read = nullptr;
    sqlite3_stmt* Insert = nullptr;
    std::vector<int> Columns;
    std::map<std::string, int> Bound;
};

inline PlainCopy PrepareCopy(sqlite3* ASource, sqlite3* ATarget, const std::string& ATable,
                             const std::string& AMatchColumn)
{
    PlainCopy copy;
    copy.Read = Prepare(ASource, "SELECT * FROM " + ATable + " WHERE " + AMatchColumn + "=? ORDER BY rowid");
    std::string names;
    std::string marks;
    for (int column = 0; column < sqlite3_column_count(copy.Read); ++column) {
        const std::string name = sqlite3_column_name(copy.Read, column);
        if (sqlite3_stricmp(name.c_str(), "Id") == 0)
            continue;
        copy.Bound[name] = int(copy.Columns.size()) + 1;
        copy.Columns.push_back(column);
        names += (names.empty() ? "" : ",") + name;
        marks += marks.empty() ? "?" : ",?";
    }
    copy.Insert = Prepare(ATarget, "INSERT INTO " + ATable + " (" + names + ") VALUES (" + marks + ")");
    return copy;
}

}  // namespace qov::bench
