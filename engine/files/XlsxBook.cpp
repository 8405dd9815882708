#include "engine/files/XlsxBook.h"

#include <xlsxwriter.h>

#include <QFile>

namespace qov {

namespace {

constexpr int kSheetNameMax = LXW_SHEETNAME_MAX;

// The name as a sheet may carry it: no []:*?/\, no apostrophe at either end,
// at most 31 characters.
QString SheetNameOf(const QString& AName)
{
    QString name = AName;
    for (QChar& c : name)
        if (QStringView(u"[]:*?/\\").contains(c))
            c = u' ';
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    name = name.left(kSheetNameMax);
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.trimmed();
}

}  // namespace

XlsxBook::XlsxBook(const QString& AFileName) : FFileName(AFileName)
{
    FBook = workbook_new(QFile::encodeName(AFileName).constData());
    if (!FBook)
        FError = QStringLiteral("The workbook %1 could not be made").arg(AFileName);
}

XlsxBook::~XlsxBook()
{
    if (FBook)
        lxw_workbook_free(FBook);
}

int XlsxBook::AddSheet(const QString& AName)
{
    if (!FBook)
        return -1;
    QString name = SheetNameOf(AName);
    const QString base = name.isEmpty() ? QStringLiteral("Sheet") : name;
    for (int number = 1; name.isEmpty() || FSheetNames.contains(name, Qt::CaseInsensitive); ++number) {
        const QString suffix = QStringLiteral(" %1").arg(number);
        name = base.left(kSheetNameMax - int(suffix.size())) + suffix;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(FBook, name.toUtf8().constData());
    if (!sheet) {
        if (FError.isEmpty())
            FError = QStringLiteral("The sheet \"%1\" could not be added").arg(name);
        return -1;
    }
    FSheets.push_back(sheet);
    FSheetNames << name;
    return int(FSheets.size()) - 1;
}

lxw_worksheet* XlsxBook::Sheet(int AIndex)
{
    if (!FBook || AIndex < 0 || AIndex >= int(FSheets.size()))
        return nullptr;
    return FSheets[std::size_t(AIndex)];
}

lxw_format* XlsxBook::CellFormat(bool ABold, const QString& ANumberFormat)
{
    if (!ABold && ANumberFormat.isEmpty())
        return nullptr;
    const QString key = (ABold ? QStringLiteral("b|") : QStringLiteral("-|")) + ANumberFormat;
    if (lxw_format* known = FFormats.value(key, nullptr))
        return known;
    lxw_format* format = workbook_add_format(FBook);
    if (!format)
        return nullptr;
    if (ABold)
        format_set_bold(format);
    if (!ANumberFormat.isEmpty())
        format_set_num_format(format, ANumberFormat.toUtf8().constData());
    FFormats.insert(key, format);
    return format;
}

void XlsxBook::Remember(int AError, int ARow, int ACol)
{
    if (AError == LXW_NO_ERROR || !FError.isEmpty())
        return;
    const QString reason = QString::fromUtf8(lxw_strerror(lxw_error(AError)));
    FError = ARow < 0 ? QStringLiteral("Column %1 could not be sized: %2").arg(ACol + 1).arg(reason)
                      : QStringLiteral("Cell %1 of row %2 could not be written: %3")
                            .arg(ACol + 1)
                            .arg(ARow + 1)
                            .arg(reason);
}

void XlsxBook::WriteText(int ASheet, int ARow, int ACol, const QString& AText, bool ABold)
{
    lxw_worksheet* sheet = Sheet(ASheet);
    if (!sheet)
        return;
    lxw_format* format = CellFormat(ABold, QString());
    const int written = AText.isEmpty()
        ? worksheet_write_blank(sheet, lxw_row_t(ARow), lxw_col_t(ACol), format)
        : worksheet_write_string(sheet, lxw_row_t(ARow), lxw_col_t(ACol), AText.toUtf8().constData(), format);
    Remember(written, ARow, ACol);
}

void XlsxBook::WriteNumber(int ASheet, int ARow, int ACol, double AValue, const QString& ANumberFormat)
{
    if (lxw_worksheet* sheet = Sheet(ASheet))
        Remember(worksheet_write_number(sheet, lxw_row_t(ARow), lxw_col_t(ACol), AValue,
                                        CellFormat(false, ANumberFormat)),
                 ARow, ACol);
}

void XlsxBook::WriteDateTime(int ASheet, int ARow, int ACol, const QDateTime& AValue, const QString& ANumberFormat)
{
    lxw_worksheet* sheet = Sheet(ASheet);
    if (!sheet)
        return;
    const QDate date = AValue.date();
    const QTime time = AValue.time();
    lxw_datetime value{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                       time.second() + time.msec() / 1000.0};
    Remember(worksheet_write_datetime(sheet, lxw_row_t(ARow), lxw_col_t(ACol), &value,
                                      CellFormat(false, ANumberFormat)),
             ARow, ACol);
}

void XlsxBook::SetColumnWidth(int ASheet, int ACol, double AWidth)
{
    if (lxw_worksheet* sheet = Sheet(ASheet))
        Remember(worksheet_set_column(sheet, lxw_col_t(ACol), lxw_col_t(ACol), AWidth, nullptr), -1, ACol);
}

Result<void> XlsxBook::Save()
{
    if (!FBook)
        return Failure{FError.isEmpty() ? QStringLiteral("The workbook %1 is already written").arg(FFileName) : FError};
    if (!FError.isEmpty()) {
        lxw_workbook_free(FBook);
        FBook = nullptr;
        FSheets.clear();
        return Failure{FError};
    }
    if (FSheets.empty())
        AddSheet(QString());
    lxw_workbook* book = FBook;
    FBook = nullptr;
    FSheets.clear();
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR)
        return Failure{QStringLiteral("The workbook %1 could not be written: %2")
                           .arg(FFileName, QString::fromUtf8(lxw_strerror(closed)))};
    return {};
}

}  // namespace qov
