#pragma once

#include "domain/knockout/DrawXml.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

// The HTML pages of a knockout draw, made from the draw as the draw XML file
// holds it. Every name, title and text of the draw is escaped: it shows as
// text in the browser, never as markup or script. Characters beyond ASCII
// are written as character references, so the page reads the same under
// every character set it may declare.

// The text escaped for HTML content or a double- or single-quoted
// attribute: markup characters, quotation marks, the backslash and every
// character beyond ASCII as references, line breaks as blanks. The result
// may also stand inside a JavaScript string literal.
QString HtmlText(const QString& AText);

// The list-view fragment: a heading with the tournament, then one table per
// round listing its matches; no html, head or body element of its own.
QString DrawListHtml(const TXMLDrawType& ADraw);

// The stand-alone bracket page whose cells a small script writes: the round
// headers for every draw, the bracket's body for 8, 16 and 32 places. Cells
// are 250 px wide for pairs, else 180 px. ACharset is the declared character
// set text ("charset=utf-8").
QString DrawBracketScriptPage(const TXMLDrawType& ADraw, bool APairs, const QString& ACharset);

// What the bracket page with refresh needs besides the draw.
struct TDrawRefreshPage {
    QString Charset;  // "charset=iso-8859-1" ...
    int Refresh = 180;
    int Background = 0xFFFFFF;  // Windows colour values
    int PlayerColour = 0xFFFFFF;
    int PlayerText = 0;
    int ResultColour = 0xFFFFFF;
    int ResultText = 0;
    int Groups = 0;
    bool NoGroup = false;
    // The best-of label of each round, the first round first.
    QStringList RoundLabels;
    // "Updated ..." time text.
    QString Updated;
    QString Description;
};

// The lines of the bracket page with refresh: a table of a name and a result
// column per round, P rows, the boxes placed as on the sheet, restyled
// (page colour, trailing empty cells dropped) and the table's width set to
// 222 px per round.
QStringList DrawRefreshPageLines(const TXMLDrawType& ADraw, const TDrawRefreshPage& APage);

// The restyling pass: the white of the export's style rule becomes the page
// colour, and the empty cells at the end of every table row are dropped.
QStringList StripDrawHtmlLines(const QStringList& ALines, int AColour);

}  // namespace qov
