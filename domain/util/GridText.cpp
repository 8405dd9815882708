/*
 * Writes grid rows as the text of a file and supplies the order for sorting grid cells. For a
 * file, the name picks the format and GridFileText builds the whole text in memory; saving it is
 * left to the caller. For sorting, GridSortKey classes a cell once as number, moment or text, and
 * GridSortLess compares two finished keys without parsing again.
 */
#include "domain/util/GridText.h"

#include "domain/util/SheetCells.h"

#include <QLocale>

namespace qov {

using namespace Qt::StringLiterals;

// The ending is compared without regard to case, and a name with no known ending gives Csv.
TGridFileFormat GridFileFormat(const QString& AFileName)
{
    const QString name = AFileName.toLower();
    if (name.endsWith(u".htm"_s) || name.endsWith(u".html"_s))
        return TGridFileFormat::Html;
    if (name.endsWith(u".txt"_s))
        return TGridFileFormat::Text;
    if (name.endsWith(u".doc"_s))
        return TGridFileFormat::Word;
    return TGridFileFormat::Csv;
}

namespace {

// A cell as CSV: guarded against a formula, and quoted where it holds a
// comma, a quote or a line break.
QString csvCell(const QString& ACell)
{
    const QString text = FormulaGuardedText(ACell);
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // Inner quotes are doubled before the outer pair is added, or the outer ones would be doubled
    // too: a"b becomes "a""b".
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString htmlTable(const std::vector<QStringList>& ARows)
{
    QString html = u"<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n<table border=\"1\">\r\n"_s;
    bool header = true;
    for (const QStringList& row : ARows) {
        const QString tag = header ? u"th"_s : u"td"_s;
        html += u"<tr>"_s;
        for (const QString& cell : row)
            html += u"<%1>%2</%1>"_s.arg(tag, cell.toHtmlEscaped());
        html += u"</tr>\r\n"_s;
        header = false;
    }
    return html + u"</table>\r\n</body>\r\n</html>\r\n"_s;
}

}  // namespace

QString GridFileText(const std::vector<QStringList>& ARows, TGridFileFormat AFormat)
{
    // Word gets the same HTML table as Html.
    if (AFormat == TGridFileFormat::Html || AFormat == TGridFileFormat::Word)
        return htmlTable(ARows);
    QString text;
    for (const QStringList& row : ARows) {
        if (AFormat == TGridFileFormat::Text) {
            text += row.join(u'\t');
        } else {
            QStringList cells;
            for (const QString& cell : row)
                cells << csvCell(cell);
            text += cells.join(u',');
        }
        text += u"\r\n"_s;
    }
    return text;
}

namespace {

QDateTime ReadMoment(const QString& AText)
{
    // A cheap look first: a date has digits and a separator of its parts.
    if (AText.size() < 6 || AText.size() > 24 || !AText.at(0).isDigit()
        || !(AText.contains(u'/') || AText.contains(u'.') || AText.contains(u'-')))
        return {};
    // Built on the first call and kept. The locale's own short date comes first because the first
    // format that fits wins, so 03/04/2020 is read in the locale's order of day and month before
    // d/M/yyyy is tried.
    static const QStringList formats = [] {
        const QLocale locale;
        const QString date = locale.dateFormat(QLocale::ShortFormat);
        QStringList list;
        for (const QString& day :
             {date, QStringLiteral("yyyy-MM-dd"), QStringLiteral("d/M/yyyy"), QStringLiteral("d.M.yyyy")})
            for (const QString& time : {QStringLiteral(" HH:mm:ss"), QStringLiteral(" HH:mm"), QString()})
                list << day + time;
        list << locale.dateTimeFormat(QLocale::ShortFormat);
        return list;
    }();
    const QLocale locale;
    for (const QString& format : formats) {
        const QDateTime moment = locale.toDateTime(AText, format);
        if (moment.isValid())
            return moment;
    }
    return {};
}

}  // namespace

TGridSortKey GridSortKey(const QString& AText)
{
    TGridSortKey key;
    const QString text = AText.trimmed();
    bool number = false;
    key.Number = text.toDouble(&number);
    if (number) {
        key.Rank = 0;
        return key;
    }
    key.Moment = ReadMoment(text);
    if (key.Moment.isValid()) {
        key.Rank = 1;
        return key;
    }
    key.Text = AText;
    return key;
}

bool GridSortLess(const TGridSortKey& A, const TGridSortKey& B)
{
    // Different kinds are ordered by rank alone, numbers before moments, so values of unlike kinds
    // are never compared.
    if (A.Rank != B.Rank)
        return A.Rank < B.Rank;
    switch (A.Rank) {
    case 0:
        return A.Number < B.Number;
    case 1:
        return A.Moment < B.Moment;
    default:
        // Texts that differ just in case are equal here: neither is less than the other.
        return QString::compare(A.Text, B.Text, Qt::CaseInsensitive) < 0;
    }
}

}  // namespace qov
