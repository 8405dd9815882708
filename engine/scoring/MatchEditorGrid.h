#pragma once

#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace qov {

class DbConnection;
struct TScoreXmlBody;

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

// The editor's grid as plain rows of texts (row 0 the header): what the
// editor window shows and its rules work on.
class TEditorRows : public TEditorGridCells {
public:
    // A header row and one empty leg, with the seven columns before the
    // visits.
    TEditorRows();
    int RowCount() const override { return int(FRows.size()); }
    int ColCount() const override { return FColCount; }
    QString Cell(int ACol, int ARow) const override;
    void SetCell(int ACol, int ARow, const QString& AText) override;
    int Object(int, int) const override { return 0; }

    // ACount empty rows before row ARow (ARow = RowCount appends).
    void InsertRows(int ARow, int ACount);
    void RemoveRows(int ARow, int ACount);
    // One visit column more at the right, headed by the darts after it.
    void AddColumn();
    void RemoveColumn(int ACol);
    // Every data row removed, the columns back to the seven before the visits.
    void Clear();

private:
    QVector<QStringList> FRows;
    int FColCount = kEditorFirstVisitColumn;
};

// The format of the edited match as the editor's controls show it.
struct TEditorFormat {
    int StartFrom = 501;
    int BestOfLegs = 0;
    int BestOfSets = 0;
    // The legs/sets list: 0 "Legs", 1 "Sets".
    int LegsOrSets = 0;
    // The kind of match of the set-up's list (0 "Singles" ... 10 "Triples").
    int Kind = 0;
    // The stored match type (TMatchType).
    int MatchType = 0;
    int PlayerType = 0;
    // 0 the left side threw first in the match, 1 the right side.
    int ThrowFirst = 0;
    QDateTime Date;
};

// A stored match read for the editor: its format, the names of its sides
// and its rows, two a leg, each leg's rows named by who threw it.
struct TEditorMatch {
    TEditorFormat Format;
    QString LeftName;
    QString RightName;
    TEditorRows Rows;
};

// Reads match AMatchId for the editor; std::nullopt when it has no stored
// legs. A failure when it cannot be read.
Result<std::optional<TEditorMatch>> LoadMatchForEditor(int AMatchId, DbConnection& AConnection);

// What the editor must tell or ask after a visit cell was edited; the grid
// has been made consistent already (a refused visit becomes 0, Points and
// Left follow the row's visits).
struct TEditorCellOutcome {
    // Error boxes, in order.
    QStringList Errors;
    // An information box.
    QString Info;
    // The row checked out: the darts of the finishing visit are asked
    // (EditorCheckoutDarts) when the row has a visit before it.
    bool AskDarts = false;
};

// The rules after visit cell (ACol, ARow) was edited, with the start score
// AStartFrom: an illegal score, a sum above the start score, two winners of
// one leg and an illegal checkout are refused; a row that does not check
// out counts its darts again.
TEditorCellOutcome EditorCellDone(TEditorGridCells& AGrid, int ACol, int ARow, int AStartFrom);
// Whether cell (ACol, ARow) may be edited: a visit cell whose visits to its
// left are all filled, and an empty one only while the row has not checked
// out.
bool EditorCanEditCell(const TEditorGridCells& AGrid, int ACol, int ARow, int AStartFrom);
// The darts of the row's leg before its finishing visit: 3 a visit; 0 when
// the row has a single visit (its darts are not asked).
int EditorDartsBeforeCheckout(const TEditorGridCells& AGrid, int ARow);
// The finishing visit took ADarts darts (1 to 3): the row's Darts become the
// darts before it plus ADarts; the information text telling them.
QString EditorCheckoutDarts(TEditorGridCells& AGrid, int ARow, int ADarts);
// The End key in visit cell (ACol, ARow): the row's points left go into the
// cell as its checkout when they can be checked out and the other side has
// not won the leg; the message otherwise (empty when the cell was written or
// nothing applies).
QString EditorEndKey(TEditorGridCells& AGrid, int ACol, int ARow, int AStartFrom);

// The score file of the editor's grid and format (the names of its first
// two rows as the sides), legs numbered from 1, without sets, legs and names
// of the players.
TScoreXmlBody EditorGridToScoreXml(const TEditorGridCells& AGrid, const TEditorFormat& AFormat);

// The game type of the match the editor stores: the kind of match for the
// team kinds (2 to 7 and 9), else the legs/sets choice.
int EditorNewGameType(const TEditorFormat& AFormat);

}  // namespace qov
