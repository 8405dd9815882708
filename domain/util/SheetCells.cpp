#include "domain/util/SheetCells.h"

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

}  // namespace

TSheetCell SheetCellOf(const QString& AText, const QLocale& ALocale, bool AThousands)
{
    TSheetCell cell;
    if (AText.trimmed().isEmpty())
        return cell;
    if (AText.size() == 10) {
        const QString format = FullYearDateFormat(ALocale);
        if (const QDate date = ALocale.toDate(AText, format); date.isValid()) {
            cell.Kind = TSheetCellKind::Date;
            cell.Date = date;
            // Excel writes the month as "m" and reads it so between day and year.
            cell.NumberFormat = format.toLower();
            return cell;
        }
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
