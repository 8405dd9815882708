#pragma once

#include "domain/util/QovResult.h"
#include "domain/util/SheetCells.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace qov {

// The functions of libxlsxwriter, loaded with the first book
// (SystemLibrary of OnDemandLibrary.h), so a start does without it.
struct XlsxFunctions;
inline constexpr char kXlsxWriterLibrary[] = "libxlsxwriter.so.4";

// An Excel workbook (xlsx) being written: sheets, cells of text, numbers and
// dates, column widths, row heights and cell styles. Nothing reaches the
// disk until Save; a book dropped unsaved writes no file, and a Save that
// fails leaves no part of the file behind (an earlier file of the name stays
// as it was). A text is written as a cell can hold it: the characters that
// XML 1.0 cannot carry (NUL and the other control characters but tab and
// line breaks, U+FFFE, U+FFFF, a lone surrogate) are left out, and a text
// longer than WorkbookCellMax is cut to fit, which Save tells. A cell that
// cannot be written (a row or column beyond the sheet) is remembered and
// makes Save fail with its reason.
class XlsxBook {
public:
    explicit XlsxBook(const QString& AFileName);
    ~XlsxBook();
    XlsxBook(const XlsxBook&) = delete;
    XlsxBook& operator=(const XlsxBook&) = delete;

    // A new sheet after the others; gives its index (from 0), or -1 when the
    // book was saved or could not be made. The name is made fit for a sheet:
    // characters a sheet name cannot hold become blanks, it is cut to 31
    // characters, and a name already taken (or an empty one) gets a number.
    int AddSheet(const QString& AName);

    // Rows and columns from 0. ANumberFormat is an Excel number format
    // ("0", "0.00", "dd/mm/yyyy"); empty for the general one.
    void WriteText(int ASheet, int ARow, int ACol, const QString& AText, bool ABold = false);
    void WriteNumber(int ASheet, int ARow, int ACol, double AValue, const QString& ANumberFormat = QString());
    void WriteDateTime(int ASheet, int ARow, int ACol, const QDateTime& AValue, const QString& ANumberFormat);
    // A cell in its own style; an empty text writes a blank cell that shows
    // the style.
    void WriteText(int ASheet, int ARow, int ACol, const QString& AText, const TCellStyle& AStyle);
    void WriteNumber(int ASheet, int ARow, int ACol, double AValue, const TCellStyle& AStyle);
    // The width of a column in characters of the default font.
    void SetColumnWidth(int ASheet, int ACol, double AWidth);
    // The height of a row in points.
    void SetRowHeight(int ASheet, int ARow, double AHeight);
    // A printed page begins above each of the rows (from 1, in rising order).
    void SetPageBreaks(int ASheet, const std::vector<int>& ARows);

    // Writes the file; tells how many texts were cut. The book is finished
    // either way: later writes do nothing and a second Save fails.
    Result<TWorkbookWritten> Save();

private:
    lxw_worksheet* Sheet(int AIndex);
    lxw_format* CellFormat(const TCellStyle& AStyle);
    void Remember(int AError, int ARow, int ACol);

    QString FFileName;
    // The book is written here and renamed to FFileName once it is whole.
    QString FPartName;
    const XlsxFunctions* FApi = nullptr;
    lxw_workbook* FBook = nullptr;
    std::vector<lxw_worksheet*> FSheets;
    QStringList FSheetNames;
    QHash<QString, lxw_format*> FFormats;
    QString FError;
    TWorkbookWritten FWritten;
};

}  // namespace qov
