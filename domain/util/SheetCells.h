#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace qov {

// What a grid cell's text becomes in a spreadsheet: a whole number, a
// decimal number, a date or plain text, read with the separators of a
// locale. A text that looks like a number but does not read as one (such
// as a result "4-2") stays text, so that no cell is written as a 0 it never
// held.
enum class TSheetCellKind { Integer, Decimal, Text, Date };

// Which texts are dates: only a date of ten characters (the locale's short
// form with a four-digit year), or also a date with a two-digit year and a
// date followed by its time ("HH:mm" or "HH:mm:ss" after a blank).
enum class TSheetDates { TenCharacters, AlsoShortYearsAndTimes };

struct TSheetCell {
    TSheetCellKind Kind = TSheetCellKind::Text;
    double Number = 0;  // Integer and Decimal
    QDate Date;         // Date
    QTime Time{0, 0};   // Date: its time of day, when the text gives one
    // The Excel number format of the cell; empty for text.
    QString NumberFormat;
};

// AThousands: numbers are shown with a thousands separator.
TSheetCell SheetCellOf(const QString& AText, const QLocale& ALocale, bool AThousands = false,
                       TSheetDates ADates = TSheetDates::AlsoShortYearsAndTimes);

// The one guard of the text files a spreadsheet opens (the players and
// pairs files, a grid saved as CSV): a text that a spreadsheet would run as
// a formula (it begins, after any apostrophes, with "=", "+", "-" or "@")
// gets one apostrophe before it, so that it opens as text; any other text
// stays as it is.
QString FormulaGuardedText(const QString& AText);
// A text read back: the apostrophe FormulaGuardedText put before a formula
// is dropped again.
QString FormulaUnguardedText(const QString& AText);

// Cells of a row shown as one cell with the first cell's text: from column
// Col over Cols columns (row and column from 0).
struct TCellSpan {
    int Row = 0;
    int Col = 0;
    int Cols = 1;
};

// The edges of a cell that carry a thin continuous line.
enum TCellEdge : unsigned { ceLeft = 1, ceTop = 2, ceRight = 4, ceBottom = 8 };

// How a cell of a laid-out sheet looks.
struct TCellStyle {
    bool Bold = false;
    // Points; 0 for the book's default font size.
    double FontSize = 0;
    // 0xRRGGBB; none for the automatic colour.
    std::optional<unsigned> FontColor;
    // An Excel number format ("@" for text); empty for the general one.
    QString NumberFormat;
    unsigned Edges = 0;
    bool operator==(const TCellStyle&) const = default;
};

// One cell of a laid-out sheet (row and column from 0): a number, or else
// its text (an empty text with a style is a blank cell that shows it).
struct TStyledCell {
    int Row = 0;
    int Col = 0;
    QString Text;
    std::optional<double> Number;
    TCellStyle Style;
};

// A sheet laid out cell by cell, with the widths of its columns (in
// characters) and the heights of its rows (in points) that differ from the
// default.
struct TStyledSheet {
    QString Name;
    std::vector<TStyledCell> Cells;
    std::map<int, double> ColumnWidths;
    std::map<int, double> RowHeights;
};

// The most characters a cell of a workbook holds.
inline constexpr int WorkbookCellMax = 32767;

// What a workbook written tells beyond its file.
struct TWorkbookWritten {
    // The cells whose text was longer than a cell holds, cut to fit.
    int CutCells = 0;
};

}  // namespace qov
