#include "engine/scoring/MatchEditorGrid.h"

#include "domain/util/FreeRoutines.h"

namespace qov {

namespace {

constexpr int kLeg = 1;
constexpr int kSide = 2;
constexpr int kDarts = 3;
constexpr int kPoints = 5;
constexpr int kLeft = 6;

void FillWhenEmpty(TEditorGridCells& AGrid, int ACol, int ARow, const QString& AText)
{
    if (AGrid.Cell(ACol, ARow).isEmpty())
        AGrid.SetCell(ACol, ARow, AText);
}

}  // namespace

bool IsEditorColumnEmpty(const TEditorGridCells& AGrid, int ACol)
{
    for (int row = 1; row < AGrid.RowCount(); ++row)
        if (!AGrid.Cell(ACol, row).isEmpty())
            return false;
    return true;
}

void RenumberEditorRows(TEditorGridCells& AGrid, int AStartScore)
{
    for (int row = 1; row < AGrid.RowCount(); ++row) {
        AGrid.SetCell(kLeg, row, QString::number((row + 1) / 2));
        AGrid.SetCell(kSide, row, row % 2 == 1 ? QStringLiteral("L") : QStringLiteral("R"));
        FillWhenEmpty(AGrid, kPoints, row, QStringLiteral("0"));
        FillWhenEmpty(AGrid, kLeft, row, QString::number(AStartScore));
        FillWhenEmpty(AGrid, kDarts, row, QStringLiteral("0"));
    }
}

bool HasFreeVisitCell(const TEditorGridCells& AGrid, int ARow, int AColCount)
{
    if (AColCount <= kEditorFirstVisitColumn)
        return false;
    for (int col = kEditorFirstVisitColumn; col < AColCount; ++col)
        if (AGrid.Cell(col, ARow).isEmpty())
            return true;
    return false;
}

int SumEditorVisits(const TEditorGridCells& AGrid, int ARow)
{
    int sum = 0;
    for (int col = kEditorFirstVisitColumn; col < AGrid.ColCount(); ++col)
        sum += StrToIntOrZero(AGrid.Cell(col, ARow));
    return sum;
}

int EditorRowDarts(const TEditorGridCells& AGrid, int ARow)
{
    int visits = 0;
    for (int col = kEditorFirstVisitColumn; col < AGrid.ColCount() && !AGrid.Cell(col, ARow).isEmpty(); ++col)
        ++visits;
    return 3 * visits;
}

bool IsLastVisitColumn(const TEditorGridCells& AGrid, int ARow, int ACol)
{
    for (int col = AGrid.ColCount() - 1; col >= ACol; --col)
        if (!AGrid.Cell(col, ARow).isEmpty())
            return col == ACol;
    return false;
}

bool HasPreviousVisit(const TEditorGridCells& AGrid, int ARow, int ACol)
{
    const int previous = ACol - 1;
    return previous > kEditorFirstVisitColumn && !AGrid.Cell(previous, ARow).isEmpty();
}

int FindEditorRowByMatch(int AMatchId, const TEditorGridCells& ARowsGrid, const TEditorGridCells& AObjectsGrid)
{
    for (int row = 1; row < ARowsGrid.RowCount(); ++row)
        if (AObjectsGrid.Object(1, row) == AMatchId)
            return row;
    return 0;
}

bool AllLegsDecided(const TEditorGridCells& AGrid, int AStartScore)
{
    if (AGrid.RowCount() <= 2)
        return false;
    const QString start = QString::number(AStartScore);
    for (int row = 1; row + 1 < AGrid.RowCount(); row += 2) {
        const QString left = AGrid.Cell(kPoints, row);
        const QString right = AGrid.Cell(kPoints, row + 1);
        if (left.isEmpty() || right.isEmpty() || (left != start && right != start))
            return false;
    }
    return true;
}

}  // namespace qov
