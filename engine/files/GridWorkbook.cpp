/*
 * Lays tables of shown texts and ready-styled cells out as workbooks of one sheet through
 * XlsxBook, and prepares such tables beforehand. A table goes in with its header in sheet row 0
 * and its data from row 1, each text turned back into the number, date or text it reads as, while
 * a styled sheet brings its own positions, sizes and kinds. The helpers that measure, thin out or
 * stack tables give new values and leave their input as it was, so a caller can chain them before
 * the writing. The book lives for one call, and its Save gives the result.
 */
#include "engine/files/GridWorkbook.h"

#include "domain/util/SheetCells.h"
#include "engine/files/XlsxBook.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qov {

namespace {

// A screen width in pixels as the workbook's width in characters.
double CharactersOf(int APixels)
{
    // 72 pixels become 72 * 1.2 / 7.2 = 12 characters.
    return APixels * 1.2 / 7.2;
}

}  // namespace

Result<TWorkbookWritten> WriteSheetWorkbook(const TSheetTable& ATable, const QString& AFileName, const QLocale& ALocale)
{
    XlsxBook book(AFileName);
    const int sheet = book.AddSheet(ATable.SheetName);
    // A column beyond the end of ColumnPixels is given no width here.
    for (int col = 0; col < int(ATable.ColumnPixels.size()); ++col)
        book.SetColumnWidth(sheet, col, CharactersOf(ATable.ColumnPixels[std::size_t(col)]));
    for (int col = 0; col < ATable.Headers.size(); ++col)
        book.WriteText(sheet, 0, col, ATable.Headers[col], true);
    std::vector<int> breaks;
    // PageBreaks counts data rows, the sheet counts the header too: a break at data row 0 goes in
    // as sheet row 1.
    for (const int row : ATable.PageBreaks)
        breaks.push_back(row + 1);
    book.SetPageBreaks(sheet, breaks);
    for (int row = 0; row < int(ATable.Rows.size()); ++row) {
        const QStringList& cells = ATable.Rows[std::size_t(row)];
        for (int col = 0; col < cells.size(); ++col) {
            const TSheetCell cell = SheetCellOf(cells[col], ALocale, false, ATable.Dates);
            switch (cell.Kind) {
            case TSheetCellKind::Integer:
            case TSheetCellKind::Decimal:
                book.WriteNumber(sheet, row + 1, col, cell.Number, cell.NumberFormat);
                break;
            case TSheetCellKind::Date:
                book.WriteDateTime(sheet, row + 1, col, QDateTime(cell.Date, cell.Time), cell.NumberFormat);
                break;
            case TSheetCellKind::Text:
                // An empty text leaves its cell unwritten, and a text goes in as the grid showed
                // it.
                if (!cells[col].isEmpty())
                    book.WriteText(sheet, row + 1, col, cells[col]);
                break;
            }
        }
    }
    return book.Save();
}

Result<TWorkbookWritten> WriteStyledWorkbook(const TStyledSheet& ASheet, const QString& AFileName)
{
    XlsxBook book(AFileName);
    const int sheet = book.AddSheet(ASheet.Name);
    // Widths and heights go in as they stand, without the conversion from pixels that a grid's
    // table needs.
    for (const auto& [col, width] : ASheet.ColumnWidths)
        book.SetColumnWidth(sheet, col, width);
    for (const auto& [row, height] : ASheet.RowHeights)
        book.SetRowHeight(sheet, row, height);
    for (const TStyledCell& cell : ASheet.Cells) {
        // A cell with a number is written as that number, and its Text is then not used.
        if (cell.Number)
            book.WriteNumber(sheet, cell.Row, cell.Col, *cell.Number, cell.Style);
        else
            book.WriteText(sheet, cell.Row, cell.Col, cell.Text, cell.Style);
    }
    return book.Save();
}

std::vector<int> TextColumnPixels(const TSheetTable& ATable)
{
    std::vector<int> pixels;
    for (int column = 0; column < ATable.Headers.size(); ++column) {
        qsizetype longest = ATable.Headers[column].size();
        // Rows may be shorter than the header; a missing cell does not count towards the width.
        for (const QStringList& row : ATable.Rows)
            if (column < row.size())
                longest = std::max(longest, row[column].size());
        // A longest text of 10 characters gives 10 * 7 + 10 = 80 pixels.
        pixels.push_back(static_cast<int>(longest) * 7 + 10);
    }
    return pixels;
}

TSheetTable DataColumnsOnly(const TSheetTable& ATable)
{
    // The widest row counts, since a row may have more cells than there are headers, and kept is
    // indexed by the cells of the rows.
    qsizetype columns = ATable.Headers.size();
    for (const QStringList& cells : ATable.Rows)
        columns = std::max(columns, cells.size());
    std::vector<bool> kept(std::size_t(columns), false);
    // One cell with more than blanks in it keeps its column; a header alone does not.
    for (const QStringList& cells : ATable.Rows)
        for (qsizetype col = 0; col < cells.size(); ++col)
            kept[std::size_t(col)] = kept[std::size_t(col)] || !cells[col].trimmed().isEmpty();
    TSheetTable data;
    data.SheetName = ATable.SheetName;
    for (qsizetype col = 0; col < columns; ++col) {
        if (!kept[std::size_t(col)])
            continue;
        // QStringList::value gives an empty text for a column past the last header, where indexing
        // would be out of range.
        data.Headers << ATable.Headers.value(col);
        if (std::size_t(col) < ATable.ColumnPixels.size())
            data.ColumnPixels.push_back(ATable.ColumnPixels[std::size_t(col)]);
    }
    data.Rows.reserve(ATable.Rows.size());
    for (const QStringList& cells : ATable.Rows) {
        QStringList row;
        // A short row stays short: the cells it has move left over the dropped columns, and none
        // are added.
        for (qsizetype col = 0; col < cells.size(); ++col)
            if (kept[std::size_t(col)])
                row << cells[col];
        data.Rows.push_back(row);
    }
    return data;
}

TSheetTable StackSheetTables(const std::vector<TSheetTable>& ATables, const QString& ASheetName)
{
    // Headers stays empty, so WriteSheetWorkbook writes nothing into sheet row 0 and the first
    // table begins in row 1.
    TSheetTable stacked;
    stacked.SheetName = ASheetName;
    for (const TSheetTable& table : ATables) {
        stacked.Rows.insert(stacked.Rows.end(), table.Rows.begin(), table.Rows.end());
        stacked.Rows.emplace_back();
    }
    return stacked;
}

QString NumberedWorkbookName(const QString& AFolder, const QString& ABase)
{
    const QDir folder(AFolder);
    // The first gap is taken: with numbers 1 and 3 present the name gets 2. The name is not
    // reserved, so two calls without a file written between them give the same one.
    for (int number = 1;; ++number) {
        const QString name = folder.filePath(QStringLiteral("%1%2.xlsx").arg(ABase).arg(number));
        if (!QFileInfo::exists(name))
            return name;
    }
}

}  // namespace qov
