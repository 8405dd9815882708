/*
 * Writes an .xlsx workbook through libxlsxwriter, whose functions are looked up at run time. The
 * constructor fetches the function table and starts a book under a temporary name; AddSheet hands
 * out the index by which the writing methods find their sheet, and Save closes the book and
 * renames it to its final name. Writing methods return nothing: the first error is kept in FError
 * and makes Save fail. FBook is null when the start failed and again after Save, and the other
 * methods then do nothing, so FApi is not touched without a book.
 */
#include "engine/files/XlsxBook.h"

#include "platform/OnDemandLibrary.h"

#include <xlsxwriter.h>

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qov {

struct XlsxFunctions {
    decltype(&workbook_new) NewBook = nullptr;
    decltype(&lxw_workbook_free) FreeBook = nullptr;
    decltype(&workbook_close) CloseBook = nullptr;
    decltype(&workbook_add_worksheet) AddSheet = nullptr;
    decltype(&workbook_add_format) AddFormat = nullptr;
    decltype(&format_set_bold) SetBold = nullptr;
    decltype(&format_set_font_size) SetFontSize = nullptr;
    decltype(&format_set_font_color) SetFontColor = nullptr;
    decltype(&format_set_num_format) SetNumberFormat = nullptr;
    decltype(&format_set_left) SetLeft = nullptr;
    decltype(&format_set_top) SetTop = nullptr;
    decltype(&format_set_right) SetRight = nullptr;
    decltype(&format_set_bottom) SetBottom = nullptr;
    decltype(&worksheet_write_blank) WriteBlank = nullptr;
    decltype(&worksheet_write_string) WriteString = nullptr;
    decltype(&worksheet_write_number) WriteNumber = nullptr;
    decltype(&worksheet_write_datetime) WriteDateTime = nullptr;
    decltype(&worksheet_set_column) SetColumn = nullptr;
    decltype(&worksheet_set_row) SetRow = nullptr;
    decltype(&worksheet_set_h_pagebreaks) SetPageBreaks = nullptr;
    decltype(&lxw_strerror) ErrorText = nullptr;
};

namespace {

// Fills the whole table or reports false: the chain stops at the first name that cannot be
// resolved. A function added to XlsxFunctions needs its line here too, or its pointer stays null
// and the first call through it crashes.
bool fillXlsx(OnDemandLibrary& ALibrary, XlsxFunctions& AFunctions)
{
    return ALibrary.Resolve("workbook_new", AFunctions.NewBook)
           && ALibrary.Resolve("lxw_workbook_free", AFunctions.FreeBook)
           && ALibrary.Resolve("workbook_close", AFunctions.CloseBook)
           && ALibrary.Resolve("workbook_add_worksheet", AFunctions.AddSheet)
           && ALibrary.Resolve("workbook_add_format", AFunctions.AddFormat)
           && ALibrary.Resolve("format_set_bold", AFunctions.SetBold)
           && ALibrary.Resolve("format_set_font_size", AFunctions.SetFontSize)
           && ALibrary.Resolve("format_set_font_color", AFunctions.SetFontColor)
           && ALibrary.Resolve("format_set_num_format", AFunctions.SetNumberFormat)
           && ALibrary.Resolve("format_set_left", AFunctions.SetLeft)
           && ALibrary.Resolve("format_set_top", AFunctions.SetTop)
           && ALibrary.Resolve("format_set_right", AFunctions.SetRight)
           && ALibrary.Resolve("format_set_bottom", AFunctions.SetBottom)
           && ALibrary.Resolve("worksheet_write_blank", AFunctions.WriteBlank)
           && ALibrary.Resolve("worksheet_write_string", AFunctions.WriteString)
           && ALibrary.Resolve("worksheet_write_number", AFunctions.WriteNumber)
           && ALibrary.Resolve("worksheet_write_datetime", AFunctions.WriteDateTime)
           && ALibrary.Resolve("worksheet_set_column", AFunctions.SetColumn)
           && ALibrary.Resolve("worksheet_set_row", AFunctions.SetRow)
           && ALibrary.Resolve("worksheet_set_h_pagebreaks", AFunctions.SetPageBreaks)
           && ALibrary.Resolve("lxw_strerror", AFunctions.ErrorText);
}

constexpr int kSheetNameMax = LXW_SHEETNAME_MAX;

// Whether XML 1.0 can carry the character: tab, line feed, carriage return
// and the characters from the blank on, but for the surrogates (paired ones
// are taken as one character) and U+FFFE, U+FFFF.
bool XmlCarries(char16_t ACode)
{
    return ACode == u'\t' || ACode == u'\n' || ACode == u'\r' || (ACode >= 0x20 && ACode < 0xD800)
           || (ACode >= 0xE000 && ACode < 0xFFFE);
}

// The text without the characters XML 1.0 cannot carry, and at most AMax
// characters long (a pair of surrogates is not parted); ACut tells whether
// it was cut.
QString CarriedText(const QString& AText, qsizetype AMax, bool& ACut)
{
    ACut = false;
    // Surrogates fail this test even when paired, so a text with an emoji takes the loop below
    // although nothing may be dropped from it.
    const bool carried =
        std::all_of(AText.cbegin(), AText.cend(), [](QChar AChar) { return XmlCarries(AChar.unicode()); });
    if (carried && AText.size() <= AMax)
        return AText;
    QString text;
    text.reserve(std::min(AText.size(), AMax));
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText[i];
        const bool pair = c.isHighSurrogate() && i + 1 < AText.size() && AText[i + 1].isLowSurrogate();
        if (!pair && !XmlCarries(c.unicode()))
            continue;
        // A dropped character never gets here, so it neither uses up room nor counts as a cut.
        // With AMax 5 and four characters kept, a pair would make 6: the text ends at four and
        // ACut is set.
        if (text.size() + (pair ? 2 : 1) > AMax) {
            ACut = true;
            break;
        }
        text += c;
        if (pair)
            text += AText[++i];
    }
    return text;
}

// The name as a sheet may carry it: no []:*?/\, no apostrophe at either end,
// at most 31 characters.
QString SheetNameOf(const QString& AName)
{
    bool cut = false;
    // With the name's own length as the limit nothing is cut here; this step only drops what XML
    // cannot carry.
    QString name = CarriedText(AName, AName.size(), cut);
    for (QChar& c : name)
        if (QStringView(u"[]:*?/\\").contains(c))
            c = u' ';
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    name = name.left(kSheetNameMax);
    // The apostrophes at the end go after the cut to 31, since the cut itself can bring one from
    // the middle of the name to its end.
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.trimmed();
}

}  // namespace

// The book is built under the name with ".part", so a file already at AFileName stays as it is
// until Save has a complete one to put in its place. A failure here leaves FBook null and its
// reason in FError, which Save returns.
XlsxBook::XlsxBook(const QString& AFileName) : FFileName(AFileName), FPartName(AFileName + QStringLiteral(".part"))
{
    OnDemandLibrary& library = SystemLibrary(QString::fromLatin1(kXlsxWriterLibrary));
    FApi = library.Functions(&fillXlsx);
    if (!FApi) {
        FError = QStringLiteral("The workbook %1 could not be made: %2").arg(AFileName, library.Error());
        return;
    }
    FBook = FApi->NewBook(QFile::encodeName(FPartName).constData());
    if (!FBook)
        FError = QStringLiteral("The workbook %1 could not be made").arg(AFileName);
}

// Frees a book that was not saved. The file is written by closing the book, not by freeing it, so
// an abandoned book leaves no workbook behind.
XlsxBook::~XlsxBook()
{
    if (FBook)
        FApi->FreeBook(FBook);
}

// Returns the sheet's index, or -1 when there is no book or the library refuses the sheet. The
// writing methods ignore an index of -1, so a caller may go on and learn of the failure from Save.
int XlsxBook::AddSheet(const QString& AName)
{
    if (!FBook)
        return -1;
    QString name = SheetNameOf(AName);
    const QString base = name.isEmpty() ? QStringLiteral("Sheet") : name;
    // Sheet names must differ by more than case. A second "scores" beside "Scores" becomes "scores
    // 1", and an empty name becomes "Sheet 1". The base is shortened to make room: 31 characters
    // with the suffix " 1" keep 29 of their own, so the result never exceeds the limit.
    for (int number = 1; name.isEmpty() || FSheetNames.contains(name, Qt::CaseInsensitive); ++number) {
        const QString suffix = QStringLiteral(" %1").arg(number);
        name = base.left(kSheetNameMax - int(suffix.size())) + suffix;
    }
    lxw_worksheet* sheet = FApi->AddSheet(FBook, name.toUtf8().constData());
    if (!sheet) {
        if (FError.isEmpty())
            FError = QStringLiteral("The sheet \"%1\" could not be added").arg(name);
        return -1;
    }
    FSheets.push_back(sheet);
    FSheetNames << name;
    return int(FSheets.size()) - 1;
}

// The one check of book and index for the writing methods. After Save it gives null for each
// index, because the sheets belonged to the book that is gone.
lxw_worksheet* XlsxBook::Sheet(int AIndex)
{
    if (!FBook || AIndex < 0 || AIndex >= int(FSheets.size()))
        return nullptr;
    return FSheets[std::size_t(AIndex)];
}

// Gives the format for a style, made once per book and then reused; null stands for the library's
// default format. It uses FBook unchecked, so callers first make sure that Sheet gave them a
// sheet.
lxw_format* XlsxBook::CellFormat(const TCellStyle& AStyle)
{
    if (AStyle == TCellStyle())
        return nullptr;
    // The key holds every part of the style that is applied below; a part added to one must be
    // added to the other, or two styles would share a format. No colour is -1, which keeps it
    // apart from black (0). The number format stands last, so that a "|" or "%1" inside it cannot
    // disturb the other parts.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(AStyle.Bold)
                            .arg(AStyle.FontSize)
                            .arg(AStyle.FontColor ? qint64(*AStyle.FontColor) : -1)
                            .arg(AStyle.Edges)
                            .arg(AStyle.NumberFormat);
    if (lxw_format* known = FFormats.value(key, nullptr))
        return known;
    lxw_format* format = FApi->AddFormat(FBook);
    if (!format)
        return nullptr;
    if (AStyle.Bold)
        FApi->SetBold(format);
    if (AStyle.FontSize > 0)
        FApi->SetFontSize(format, AStyle.FontSize);
    if (AStyle.FontColor)
        FApi->SetFontColor(format, lxw_color_t(*AStyle.FontColor));
    if (!AStyle.NumberFormat.isEmpty())
        FApi->SetNumberFormat(format, AStyle.NumberFormat.toUtf8().constData());
    if (AStyle.Edges & ceLeft)
        FApi->SetLeft(format, LXW_BORDER_THIN);
    if (AStyle.Edges & ceTop)
        FApi->SetTop(format, LXW_BORDER_THIN);
    if (AStyle.Edges & ceRight)
        FApi->SetRight(format, LXW_BORDER_THIN);
    if (AStyle.Edges & ceBottom)
        FApi->SetBottom(format, LXW_BORDER_THIN);
    FFormats.insert(key, format);
    return format;
}

// Keeps the first error only, since later ones are often its consequences. A negative ARow marks a
// column's width and a negative ACol a row's height. Indexes count from 0 and the message from 1:
// row 4, column 2 is reported as "Cell 3 of row 5".
void XlsxBook::Remember(int AError, int ARow, int ACol)
{
    if (AError == LXW_NO_ERROR || !FError.isEmpty())
        return;
    const QString reason = QString::fromUtf8(FApi->ErrorText(lxw_error(AError)));
    if (ARow < 0)
        FError = QStringLiteral("Column %1 could not be sized: %2").arg(ACol + 1).arg(reason);
    else if (ACol < 0)
        FError = QStringLiteral("Row %1 could not be sized: %2").arg(ARow + 1).arg(reason);
    else
        FError = QStringLiteral("Cell %1 of row %2 could not be written: %3").arg(ACol + 1).arg(ARow + 1).arg(reason);
}

void XlsxBook::WriteText(int ASheet, int ARow, int ACol, const QString& AText, bool ABold)
{
    TCellStyle style;
    style.Bold = ABold;
    WriteText(ASheet, ARow, ACol, AText, style);
}

void XlsxBook::WriteText(int ASheet, int ARow, int ACol, const QString& AText, const TCellStyle& AStyle)
{
    lxw_worksheet* sheet = Sheet(ASheet);
    if (!sheet)
        return;
    lxw_format* format = CellFormat(AStyle);
    bool cut = false;
    const QString text = CarriedText(AText, WorkbookCellMax, cut);
    // An empty text, or one of which nothing could be carried, is written as a blank cell, so that
    // its borders still show.
    const int written =
        text.isEmpty() ? FApi->WriteBlank(sheet, lxw_row_t(ARow), lxw_col_t(ACol), format)
                       : FApi->WriteString(sheet, lxw_row_t(ARow), lxw_col_t(ACol), text.toUtf8().constData(), format);
    Remember(written, ARow, ACol);
    // Only a cell that was really written counts as cut; Save hands the number to the caller.
    if (cut && written == LXW_NO_ERROR)
        ++FWritten.CutCells;
}

void XlsxBook::WriteNumber(int ASheet, int ARow, int ACol, double AValue, const QString& ANumberFormat)
{
    TCellStyle style;
    style.NumberFormat = ANumberFormat;
    WriteNumber(ASheet, ARow, ACol, AValue, style);
}

void XlsxBook::WriteNumber(int ASheet, int ARow, int ACol, double AValue, const TCellStyle& AStyle)
{
    if (lxw_worksheet* sheet = Sheet(ASheet))
        Remember(FApi->WriteNumber(sheet, lxw_row_t(ARow), lxw_col_t(ACol), AValue, CellFormat(AStyle)), ARow, ACol);
}

void XlsxBook::WriteDateTime(int ASheet, int ARow, int ACol, const QDateTime& AValue, const QString& ANumberFormat)
{
    lxw_worksheet* sheet = Sheet(ASheet);
    if (!sheet)
        return;
    const QDate date = AValue.date();
    const QTime time = AValue.time();
    // The parts are taken as AValue shows them, without a change of time zone. Milliseconds go
    // into the fraction of the second: 12 s and 345 ms give 12.345.
    lxw_datetime value{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                       time.second() + time.msec() / 1000.0};
    TCellStyle style;
    style.NumberFormat = ANumberFormat;
    Remember(FApi->WriteDateTime(sheet, lxw_row_t(ARow), lxw_col_t(ACol), &value, CellFormat(style)), ARow, ACol);
}

void XlsxBook::SetColumnWidth(int ASheet, int ACol, double AWidth)
{
    // The same column is given as first and last, so just this one is sized; the row -1 tells
    // Remember that a column is meant.
    if (lxw_worksheet* sheet = Sheet(ASheet))
        Remember(FApi->SetColumn(sheet, lxw_col_t(ACol), lxw_col_t(ACol), AWidth, nullptr), -1, ACol);
}

void XlsxBook::SetRowHeight(int ASheet, int ARow, double AHeight)
{
    if (lxw_worksheet* sheet = Sheet(ASheet))
        Remember(FApi->SetRow(sheet, lxw_row_t(ARow), AHeight, nullptr), ARow, -1);
}

// Hands the library the rows as a list that it reads up to the first 0, so a 0 within ARows would
// end it early. An empty list changes nothing.
void XlsxBook::SetPageBreaks(int ASheet, const std::vector<int>& ARows)
{
    lxw_worksheet* sheet = Sheet(ASheet);
    if (!sheet || ARows.empty())
        return;
    // The list ends with a 0.
    std::vector<lxw_row_t> breaks(ARows.begin(), ARows.end());
    breaks.push_back(0);
    if (const lxw_error set = FApi->SetPageBreaks(sheet, breaks.data()); set != LXW_NO_ERROR && FError.isEmpty())
        FError = QStringLiteral("The page breaks could not be set: %1").arg(QString::fromUtf8(FApi->ErrorText(set)));
}

// Ends the book, whatever the outcome: FBook is null afterwards and no more can be written. On
// success the file stands under its final name and the result tells how many cells were cut.
Result<TWorkbookWritten> XlsxBook::Save()
{
    if (!FBook)
        return Failure{FError.isEmpty() ? QStringLiteral("The workbook %1 is already written").arg(FFileName) : FError};
    // An error noted while writing gives up the whole book: it is freed without being closed, and
    // a file already under the final name is left alone.
    if (!FError.isEmpty()) {
        FApi->FreeBook(FBook);
        FBook = nullptr;
        FSheets.clear();
        return Failure{FError};
    }
    if (FSheets.empty())
        AddSheet(QString());
    lxw_workbook* book = FBook;
    // CloseBook frees the book and its sheets even when it fails. The pointers are dropped first,
    // so that the destructor does not free the book a second time.
    FBook = nullptr;
    FSheets.clear();
    const lxw_error closed = FApi->CloseBook(book);
    if (closed != LXW_NO_ERROR) {
        QFile::remove(FPartName);
        return Failure{QStringLiteral("The workbook %1 could not be written: %2")
                           .arg(FFileName, QString::fromUtf8(FApi->ErrorText(closed)))};
    }
    std::error_code renamed;
    // This rename replaces an existing file, which QFile::rename would refuse to do. The paths are
    // passed as UTF-16, so names beyond ASCII survive, and the error code takes the place of an
    // exception.
    std::filesystem::rename(std::filesystem::path(FPartName.toStdU16String()),
                            std::filesystem::path(FFileName.toStdU16String()), renamed);
    if (renamed) {
        // The finished file could not take its name, for instance because the old one is held open
        // by another program on Windows; the temporary file is not left behind.
        QFile::remove(FPartName);
        return Failure{QStringLiteral("The workbook %1 could not be written: %2")
                           .arg(FFileName, QString::fromLocal8Bit(renamed.message()))};
    }
    return FWritten;
}

}  // namespace qov
