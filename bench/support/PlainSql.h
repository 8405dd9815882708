// Small steps of the plain sides that talk to the bare engine: a statement
// prepared from a text, and a cell of a row read as a Qt text.

#pragma once

#include <QString>

#include <sqlite3.h>

#include <string>

namespace qov::bench {

inline sqlite3_stmt* Prepare(sqlite3* ADb, const std::string& ASql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(ADb, ASql.c_str(), -1, &statement, nullptr);
    return statement;
}

// The text of a column of the row a bare statement stands on.
inline QString ColumnText(sqlite3_stmt* AStatement, int AColumn)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(AStatement, AColumn)),
                             sqlite3_column_bytes(AStatement, AColumn));
}

}  // namespace qov::bench
