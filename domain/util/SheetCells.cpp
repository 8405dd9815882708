#include "domain/util/SheetCells.h"

#include <QRegularExpression>

namespace qov {

namespace {

// The locale's short date format with a four-digit year: what a date cell
// of ten characters is read with.
QString FullYearDateFormat(const QLocale& ALocale)
{
    QString format = ALocale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

// A date of ten characters in the locale's short format with a four-digit
// year.
std::optional<QDate> TenCharacterDate(const QString& AText, const QLocale& ALocale)
{
    if (AText.size() == 10)
        if (const QDate date = ALocale.toDate(AText, FullYearDateFormat(ALocale)); date.isValid())
            return date;
    return std::nullopt;
}

// A date in the locale's short format. A two-digit year is read within the
// hundred years that end twenty years from now, as a date of the program's
// own lists is.
std::optional<QDate> ShortDate(const QString& AText, const QLocale& ALocale)
{
    if (const std::optional<QDate> date = TenCharacterDate(AText, ALocale))
        return date;
    const QString format = ALocale.dateFormat(QLocale::ShortFormat);
    // Short texts such as "1.2.3" are numbers or scores, not dates.
    if (format.contains(QStringLiteral("yyyy")) || AText.size() < 6)
        return std::nullopt;
    QDate date = ALocale.toDate(AText, format);
    if (!date.isValid())
        return std::nullopt;
    const int latest = QDate::currentDate().year() + 20;
    while (date.year() <= latest - 100)
        date = date.addYears(100);
    return date;
}

// A date, or a date, a blank and the time "HH:mm" or "HH:mm:ss" (as the
// program writes a date with its time).
struct TDateAndTime {
    QDate Date;
    QTime Time{0, 0};
    QString TimeFormat;  // empty for a date alone
};

std::optional<TDateAndTime> DateAndTime(const QString& AText, const QLocale& ALocale, TSheetDates ADates)
{
    if (ADates == TSheetDates::TenCharacters) {
        const std::optional<QDate> date = TenCharacterDate(AText, ALocale);
        if (!date)
            return std::nullopt;
        TDateAndTime read;
        read.Date = *date;
        return read;
    }
    static const QRegularExpression withTime(QStringLiteral("^(.+) (\\d\\d:\\d\\d(:\\d\\d)?)$"));
    const QRegularExpressionMatch match = withTime.match(AText);
    TDateAndTime read;
    if (match.hasMatch()) {
        const QString timeText = match.captured(2);
        read.TimeFormat = timeText.size() == 8 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm");
        read.Time = QTime::fromString(timeText, read.TimeFormat);
        if (!read.Time.isValid())
            return std::nullopt;
    }
    const std::optional<QDate> date = ShortDate(match.hasMatch() ? match.captured(1) : AText, ALocale);
    if (!date)
        return std::nullopt;
    read.Date = *date;
    return read;
}

// The kind the characters of the text make, before anything is read.
TSheetCellKind KindOfCharacters(const QString& AText, const QLocale& ALocale)
{
    const QString decimal = ALocale.decimalPoint();
    const QString group = ALocale.groupSeparator();
    bool digitsAndMinus = true;
    bool numeric = true;
    int decimals = 0;
    int minus = 0;
    qsizetype lastGroup = -1;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        const bool digitOrMinus = c.isDigit() || c == u'-';
        digitsAndMinus = digitsAndMinus && digitOrMinus;
        const bool isDecimal = decimal.size() == 1 && c == decimal.at(0);
        const bool isGroup = group.size() == 1 && c == group.at(0);
        numeric = numeric && (digitOrMinus || isDecimal || isGroup);
        if (isGroup) {
            // A group separator stands three digits after the one before it,
            // never first.
            if (i == 0 || (lastGroup >= 0 && i - lastGroup < 4))
                numeric = false;
            lastGroup = i;
        }
        decimals += isDecimal ? 1 : 0;
        minus += c == u'-' ? 1 : 0;
    }
    if (minus > 1 || decimals > 1)
        return TSheetCellKind::Text;
    if (digitsAndMinus)
        return TSheetCellKind::Integer;
    return numeric ? TSheetCellKind::Decimal : TSheetCellKind::Text;
}

// Whether the text, after any apostrophes it begins with, begins with a
// character that makes a spreadsheet's cell a formula.
bool FormulaAfterApostrophes(const QString& AText)
{
    qsizetype first = 0;
    while (first < AText.size() && AText.at(first) == u'\'')
        ++first;
    return first < AText.size() && QStringLiteral("=+-@").contains(AText.at(first));
}

}  // namespace

QString FormulaGuardedText(const QString& AText)
{
    return FormulaAfterApostrophes(AText) ? u'\'' + AText : AText;
}

QString FormulaUnguardedText(const QString& AText)
{
    return AText.startsWith(u'\'') && FormulaAfterApostrophes(AText) ? AText.mid(1) : AText;
}

TSheetCell SheetCellOf(const QString& AText, const QLocale& ALocale, bool AThousands, TSheetDates ADates)
{
    TSheetCell cell;
    if (AText.trimmed().isEmpty())
        return cell;
    if (const std::optional<TDateAndTime> when = DateAndTime(AText.trimmed(), ALocale, ADates)) {
        cell.Kind = TSheetCellKind::Date;
        cell.Date = when->Date;
        cell.Time = when->Time;
        // Excel writes the month as "m" and reads it so between day and
        // year; after hours "mm" are minutes.
        cell.NumberFormat = FullYearDateFormat(ALocale).toLower();
        if (!when->TimeFormat.isEmpty())
            cell.NumberFormat += u' ' + when->TimeFormat.toLower();
        return cell;
    }
    const TSheetCellKind kind = KindOfCharacters(AText, ALocale);
    if (kind == TSheetCellKind::Text)
        return cell;
    bool read = false;
    const QString text = AText.trimmed();
    const double value = kind == TSheetCellKind::Integer ? double(text.toLongLong(&read)) : ALocale.toDouble(text, &read);
    if (!read)
        return cell;
    cell.Kind = kind;
    cell.Number = value;
    const bool thousands = AThousands || text.contains(ALocale.groupSeparator());
    if (kind == TSheetCellKind::Integer || value == 0)
        cell.NumberFormat = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
    else
        cell.NumberFormat = thousands ? QStringLiteral("#,##0.00;[Red]-#,##0.00") : QStringLiteral("0.00;[Red]-0.00");
    return cell;
}

}  // namespace qov
