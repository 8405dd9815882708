#pragma once

#include "core/db/QovField.h"

#include <QLatin1StringView>

#include <span>

namespace qov {

// The declaration of one table as data: its columns in order, its mode and
// the columns indexed when the table is made. The table declarations of
// core/Tables*.cpp are written in this form.

struct FieldDecl {
    int type = qftLong;
    const char* name = "";
    int length = 0;             // text length, or the default of a number column
    const char* defaultText = "";
};

enum class TableMode {
    CreateOrUpgrade,  // a missing table is made, an existing one gets its missing columns
    CreateOnly,       // a missing table is made (with its default rows), an existing one is left alone
};

struct TableDecl {
    QLatin1StringView name;
    TableMode mode;
    std::span<const FieldDecl> fields;
    std::span<const char* const> indexes = {};
};

// The field list of a declaration, in column order.
TQovFieldList FieldListOf(const TableDecl& ATable);

}  // namespace qov
