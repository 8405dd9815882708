#pragma once

#include <QString>

namespace qov {

// The match editor's grid as its routines see it: row 0 the header, then two
// rows per leg (left side on odd rows, right side on even rows), the columns
// Player (0), Leg (1), Side (2), Darts (3), Shot (4), Points (5), Left (6)
// and one column per visit from column 7 on. The editor window lets its grid
// answer through this.
class TEditorGridCells {
public:
    virtual ~TEditorGridCells() = default;
    virtual int RowCount() const = 0;
    virtual int ColCount() const = 0;
    virtual QString Cell(int ACol, int ARow) const = 0;
    virtual void SetCell(int ACol, int ARow, const QString& AText) = 0;
    // The number kept with a cell (a match id in column 1), 0 when none.
    virtual int Object(int ACol, int ARow) const = 0;
};

inline constexpr int kEditorFirstVisitColumn = 7;

// The column is empty in every data row.
bool IsEditorColumnEmpty(const TEditorGridCells& AGrid, int ACol);
// Numbers the legs and sides of the data rows (1 L, 1 R, 2 L, ...) and fills
// empty Points and Darts with 0 and an empty Left with the start score.
void RenumberEditorRows(TEditorGridCells& AGrid, int AStartScore);
// With more than seven columns: a visit cell of the row is empty.
bool HasFreeVisitCell(const TEditorGridCells& AGrid, int ARow, int AColCount);
// The sum of the row's visits.
int SumEditorVisits(const TEditorGridCells& AGrid, int ARow);
// Three darts for each visit of the row up to its first empty visit cell.
int EditorRowDarts(const TEditorGridCells& AGrid, int ARow);
// The last visit of the row (searched from the right down to ACol) stands in
// column ACol.
bool IsLastVisitColumn(const TEditorGridCells& AGrid, int ARow, int ACol);
// The cell left of ACol holds a visit and lies beyond column 7.
bool HasPreviousVisit(const TEditorGridCells& AGrid, int ARow, int ACol);
// The first data row (of the rows of ARowsGrid) whose column-1 object in
// AObjectsGrid is the match; 0 when none.
int FindEditorRowByMatch(int AMatchId, const TEditorGridCells& ARowsGrid, const TEditorGridCells& AObjectsGrid);
// Every leg has both Points filled, one of them the start score; false with
// no leg.
bool AllLegsDecided(const TEditorGridCells& AGrid, int AStartScore);

}  // namespace qov
