#pragma once

#include "storage/db/QovField.h"

#include <QLatin1StringView>

#include <initializer_list>
#include <span>

namespace qov {

// The declaration of one table as data: its columns in order, its mode and
// the columns indexed when the table is made. The table declarations of
// core/Tables*.cpp are written in this form.

struct FieldDecl {
    constexpr FieldDecl(int AType, const char* AName, int ALength = 0, const char* ADefaultText = "")
        : type(AType), name(AName), length(ALength), defaultText(ADefaultText)
    {
    }
    // A column named by a constant of ColumnNames.h.
    constexpr FieldDecl(int AType, QLatin1StringView AName, int ALength = 0, const char* ADefaultText = "")
        : FieldDecl(AType, AName.data(), ALength, ADefaultText)
    {
    }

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

// An index that the lookups of a table need beyond the indexes it is made
// with. Upgrade steps create these with "IF NOT EXISTS", so new and existing
// files get them alike; the name is "idx", the table, the columns and the
// suffix, followed by a number where a table or view of the file holds it. With a collation its columns are ordered by it, not by their own
// (a text column's NOCASE, which the connection registers); with a condition
// (where "%1" stands for the first column) it holds only the rows that meet
// it.
struct IndexDecl {
    QLatin1StringView table;
    std::span<const char* const> columns;
    QLatin1StringView collation = {};
    QLatin1StringView where = {};
    QLatin1StringView suffix = {};
};

// The field list of a declaration, in column order.
TQovFieldList FieldListOf(const TableDecl& ATable);

// The declared length of the text column AColumn of the table ATable among
// ATables; 0 when it is none of them or no text column.
int DeclaredTextLength(std::initializer_list<const TableDecl*> ATables, QLatin1StringView ATable,
                       QLatin1StringView AColumn);

// The declared length of a text column of the register tables (Players,
// Teams, Pairs, Triples, FourPersTeam); 0 for any other column. The engine keeps no length, so a
// reader of outside data checks it before it stores a text.
int RegisterTextLength(QLatin1StringView ATable, QLatin1StringView AColumn);
// The same of the tables of a stored match (Matchlog, Savedlegs).
int MatchTextLength(QLatin1StringView ATable, QLatin1StringView AColumn);
// The same of a knockout tournament's row (Tournament).
int TournamentTextLength(QLatin1StringView ATable, QLatin1StringView AColumn);

}  // namespace qov
