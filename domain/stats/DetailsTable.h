#pragma once

#include <QString>

#include <vector>

namespace qov {

// The table of the match details window as plain data: its columns, its
// rows of cells (row 0 is the header row of the column titles), the merged
// blocks of a row, and the rules by which the window aligns and colours the
// cells. The window paints it; the figures' routines fill it.

struct TDetailsColumn {
    QString Header;
    int Width = 0;
};

// A cell's object: 0 none, 1 a header-style cell, above 1 the cell's
// background as an RGB value.
inline constexpr int DetailsHeaderObject = 1;
// The shading of every other row (red 234, green 244, blue 255).
inline constexpr int DetailsShadeObject = (234 << 16) | (244 << 8) | 255;

struct TDetailsCell {
    QString Text;
    int Object = 0;
    bool Bold = false;
    // The window breaks a wide text at commas.
    bool Wrap = false;
};

// Cells of one row merged from a column over a number of columns.
struct TDetailsSpan {
    int Row = 0;
    int Col = 0;
    int Cols = 0;
};

// The layout kinds of the window.
enum class TDetailsKind {
    Singles = 0,
    Pairs = 1,
    TeamOfFour = 2,
    SixNations = 3,
    Triples = 4,
    SuperLeaguePairs = 9,
};

class TDetailsTable {
public:
    // The column set: titles and widths; the rows keep their number.
    void SetColumns(const std::vector<TDetailsColumn>& AColumns);
    // Rows counted with the header row 0; new rows are empty, rows beyond
    // are dropped with their merged blocks.
    void SetRowCount(int ARows);

    int RowCount() const { return static_cast<int>(FRows.size()); }
    int ColCount() const { return static_cast<int>(FColumns.size()); }
    const std::vector<TDetailsColumn>& Columns() const { return FColumns; }

    // The cell; a cell outside the table reads empty, and writing one
    // changes nothing.
    const TDetailsCell& Cell(int ACol, int ARow) const;
    QString Text(int ACol, int ARow) const { return Cell(ACol, ARow).Text; }
    void SetText(int ACol, int ARow, const QString& AText);
    void SetNumber(int ACol, int ARow, int AValue) { SetText(ACol, ARow, QString::number(AValue)); }
    // A header-style cell with its text.
    void SetHeaderCell(int ACol, int ARow, const QString& AText, bool ABold);
    // Marks the cell's text to be broken at commas where it is wide.
    void SetWrap(int ACol, int ARow);
    // Every cell of the row shaded when ACounter is odd.
    void ShadeRow(int ARow, int ACounter);

    // The whole row merged from column 0; the row merged from column 1 to the
    // last; AColumns columns merged from column 1 (as far as there are).
    void MergeWhole(int ARow);
    void MergeFromColumn1(int ARow);
    void MergeColumns1To(int ARow, int AColumns);
    const std::vector<TDetailsSpan>& Spans() const { return FSpans; }
    // Whether the cell lies in a merged block.
    bool InSpan(int ACol, int ARow) const;
    // The last row of figures (the player rows) whose cells the window
    // centres in the team layouts.
    int LastFigureRow() const { return FLastFigureRow; }
    void SetLastFigureRow(int ARow) { FLastFigureRow = ARow; }
    // 1 for the layouts whose result stands in column 1, else 0.
    int Tag() const { return FTag; }
    void SetTag(int AValue) { FTag = AValue; }
    // Whether cell 0 of row 1 holds a text: the table has a data row.
    bool HasData() const { return !Text(0, 1).isEmpty(); }

    // Text rows as the grid's writers take them: the header row and then
    // every data row.
    std::vector<std::vector<QString>> Texts() const;

private:
    TDetailsCell* At(int ACol, int ARow);
    void Merge(int ARow, int ACol, int ACols);

    std::vector<TDetailsColumn> FColumns;
    std::vector<std::vector<TDetailsCell>> FRows;
    std::vector<TDetailsSpan> FSpans;
    int FLastFigureRow = 0;
    int FTag = 0;
};

// The column sets of the layouts.
std::vector<TDetailsColumn> SinglesDetailsColumns();
std::vector<TDetailsColumn> PairsDetailsColumns();
std::vector<TDetailsColumn> TeamDetailsColumns();

// Whether the window centres a cell of the table: by the layout kind, the
// table's tag, its last row of figures and whether the cell lies in a merged
// block. Only columns 1 to 10 are ever centred.
bool DetailsCellCentred(const TDetailsTable& ATable, int AKind, int ACol, int ARow);

// Whether the cell is a result cell of the two total rows, drawn white and
// bold on red.
bool DetailsResultCell(int AKind, int AGridTag, int ACol, int ARow);

// A text measured wider than 420 pixels (ATextWidth) broken into lines: once
// at least 80 characters have passed since the last break, the next comma
// becomes a line break. A narrower text comes back as it is.
QString WrapDetailsText(const QString& AText, int ATextWidth);

}  // namespace qov
