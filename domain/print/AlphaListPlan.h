#pragma once

#include <QString>

#include <array>
#include <vector>

namespace qov {

// One pair or triple of the register's alphabetical lists: its members'
// last and first names (the third empty for a pair), the paid mark, the
// team (a pair's team name, a triple's display name) and the entry number.
struct TEntryAlphaRow {
    std::array<QString, 3> Last;
    std::array<QString, 3> First;
    int Id = 0;
    bool Paid = false;
    QString Team;
    int Entry = 0;
};

// The rows in the order of the printed list: by entry number first with
// AByEntry, then by the members' last and first names in turn, compared
// without regard to letter case; an entry whose first member lacks a last
// or a first name is left out.
std::vector<TEntryAlphaRow> SortEntryAlphaRows(std::vector<TEntryAlphaRow> ARows, bool AByEntry);

// The alphabetical lists of a tournament on A4 pages of their own layout:
// a page header of 9 mm and a column header of 12 mm above the rows, a page
// footer of 6.2 mm below them, inside 10 mm margins.
struct TAlphaTemplatePlan {
    int RowsPerPage = 1;
    int Pages = 0;
    // The page (from 1) of row AIndex (from 0).
    int PageOfRow(int AIndex) const { return AIndex / RowsPerPage + 1; }
    // Whether the row shows its initial letter: the first row of a letter
    // and the first row of a page.
    bool ShowsLetter(const std::vector<QString>& ALetters, int AIndex) const;
};

// The plan of ARows rows of ARowMm millimetres each.
TAlphaTemplatePlan PlanAlphaTemplate(int ARows, double ARowMm);

}  // namespace qov
