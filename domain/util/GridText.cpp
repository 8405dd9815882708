#include "domain/util/GridText.h"

namespace qov {

using namespace Qt::StringLiterals;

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

QString csvCell(const QString& ACell)
{
    if (!ACell.contains(u',') && !ACell.contains(u'"') && !ACell.contains(u'\n') && !ACell.contains(u'\r'))
        return ACell;
    QString quoted = ACell;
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

TGridSortKey::TGridSortKey(const QString& AText) : Text(AText)
{
    bool ok = false;
    const double value = AText.trimmed().toDouble(&ok);
    if (ok)
        Number = value;
}

bool GridSortLess(const TGridSortKey& A, const TGridSortKey& B)
{
    if (A.Number && B.Number)
        return *A.Number < *B.Number;
    if (A.Number || B.Number)
        return bool(A.Number);
    return QString::compare(A.Text, B.Text, Qt::CaseInsensitive) < 0;
}

}  // namespace qov
