/*
 * Turns a draw of rounds and boxes into HTML in three forms: a list with one table per round, a
 * bracket page whose cells a script writes while it loads, and a bracket page that reloads itself
 * and is laid out on a grid before any line is made. The two bracket forms flatten the rounds with
 * BoxesOf and work out from a box's index the row it stands in. Texts of the draw go through
 * HtmlText before markup is joined to them, so the text held in a cell is finished HTML and must
 * not be escaped again. Nothing is kept between calls.
 */
#include "domain/knockout/DrawHtml.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/paint/WinColor.h"
#include "domain/util/QovVersion.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

const QString kCrLf = u"\r\n"_s;
// Only the opening tag, with %1 for the font size in points; whoever uses it adds the text and the
// closing tag.
const QString kDivLine = u"<div style=\"font-size: %1pt; color: black; style: bold; font-family: Tahoma\">"_s;

// The boxes of the draw in box order.
std::vector<const TXMLMatchType*> BoxesOf(const TXMLDrawType& ADraw)
{
    // The pointers lead into ADraw, so they are good only while the draw lives and its rounds are
    // unchanged. The bracket pages use the position in this vector as the box index, which relies
    // on the rounds standing in playing order.
    std::vector<const TXMLMatchType*> boxes;
    for (const TXMLRoundType& round : ADraw.Rounds) {
        for (const TXMLMatchType& match : round.Matches)
            boxes.push_back(&match);
    }
    return boxes;
}

QString WebLink()
{
    const QString address = u"https://"_s + GetWebSiteAddress();
    return u"<a href=\"%1\">%1</a>"_s.arg(HtmlText(address));
}

QString HtmlColour(int AColour)
{
    return ColorToHtml(AColour).toLower();
}

// --- The script bracket page ------------------------------------------------

struct TScriptCell {
    int Height;
    int Width;
    // The front part of three style class names: the page's function t appends wi, wt and ws for
    // the left, middle and right part of the cell, so lc uses .lcwi, .lcwt and .lcws.
    QString Kind;
    // Finished HTML like Right, since ScriptCellLine puts both into the script as they are.
    QString Text;
    QString Right;
};

// Gives one call of the page's function t. The texts are filled in last and by a single arg call,
// which replaces its places in one pass; a name such as "%6" would otherwise be taken for a place
// still to be filled. They stand between single quotes, so they must not hold a bare quote or
// backslash, which HtmlText turns into references.
QString ScriptCellLine(const TScriptCell& ACell)
{
    return u"t(%1,%2,%3, '%4', '', '%5', '%6');"_s.arg(1)
        .arg(ACell.Height)
        .arg(ACell.Width)
        .arg(ACell.Kind, ACell.Text, ACell.Right);
}

void AddScriptRow(QStringList& ALines, const std::vector<TScriptCell>& ACells)
{
    // Each row has its own script element inside the tr, because document.write puts its output
    // where the script stands.
    ALines << u"<tr>"_s << u"<script>"_s;
    for (const TScriptCell& cell : ACells)
        ALines << ScriptCellLine(cell);
    ALines << u"</script>"_s << u"</tr>"_s;
}

TScriptCell BoxCell(const TXMLMatchType& ABox, int AWidth)
{
    return {35, AWidth, u"lc"_s, HtmlText(ABox.Player) + u"<BR>"_s + HtmlText(ABox.Opponent),
            u"%1<BR>%2"_s.arg(ABox.LegSetL).arg(ABox.LegSetR)};
}

// The body row ARow (1 .. P-1) of a draw of 16 or 32 places.
std::vector<TScriptCell> BracketRow(const std::vector<const TXMLMatchType*>& ABoxes, int APlaces, int ARow, int AWidth)
{
    // A box of round r stands in row h * (2k + 1) with h = 2^(r-1), halfway between the two boxes
    // that feed it. With 16 places the first round takes rows 1, 3 ... 15, the second 2, 6, 10 and
    // 14, the third 4 and 12, and the final row 8. ABoxes must hold all P - 1 boxes of the draw.
    const int rounds = RoundCount(APlaces);
    std::vector<TScriptCell> cells;
    if (ARow % 2 == 1)
        cells.push_back(BoxCell(*ABoxes[static_cast<std::size_t>((ARow - 1) / 2)], AWidth));
    else
        cells.push_back({35, AWidth, u"ec"_s, {}, {}});
    // Each later round adds exactly a spacer and a cell, whatever the row, so that the columns
    // stay aligned with the heading rows.
    for (int round = 2; round <= rounds; ++round) {
        const int h = 1 << (round - 1);
        QString spacer = u"ne"_s;
        TScriptCell cell{35, AWidth, u"ec"_s, {}, {}};
        for (int k = 0; k < BoxesInRound(APlaces, round); ++k) {
            const int boxRow = h * (2 * k + 1);
            // The rows of the two feeding boxes. The third-round box in row 4 has h = 4, so they
            // are 2 and 6, and the connecting line runs between them.
            const int upper = boxRow - h / 2;
            const int lower = boxRow + h / 2;
            if (ARow == boxRow) {
                // In round 2 the feeding boxes are in the rows directly above and below, so one
                // spacer holds the whole bracket.
                spacer = round == 2 ? u"brd"_s : u"ne"_s;
                cell = BoxCell(*ABoxes[static_cast<std::size_t>(FirstBoxOfRound(APlaces, round) + k)], AWidth);
            } else if (round >= 3 && ARow > upper && ARow < lower) {
                // From round 3 on the bracket covers several rows: its line starts under the upper
                // feeding box and the mcl cells carry it down by their left border. For the box in
                // row 4 these are rows 3 and 5, while row 4 holds the box itself.
                spacer = ARow == upper + 1 ? u"brl"_s : u"ne"_s;
                cell.Kind = u"mcl"_s;
            } else if (round >= 3 && ARow == lower) {
                spacer = u"brl"_s;
            }
        }
        cells.push_back({35, 25, spacer, {}, {}});
        cells.push_back(cell);
    }
    return cells;
}

// Writes the name, the opening brace, each declaration and the closing brace on lines of their
// own; AOpen and AClose are there for the rules whose braces carry a trailing blank.
void AddStyleClass(QStringList& ALines, const QString& AName, const QStringList& ADeclarations,
                   const QString& AOpen = u"{"_s, const QString& AClose = u"}"_s)
{
    ALines << AName << AOpen << ADeclarations << AClose;
}

void AddScriptStyles(QStringList& ALines)
{
    const QString top = u"border-top: #000000 1px solid;"_s;
    const QString bottom = u"border-bottom: #000000 1px solid;"_s;
    const QString left = u"border-left: #000000 1px solid;"_s;
    const QString right = u"border-right: #000000 1px solid;"_s;
    ALines << u"body, table, td, tr "_s << u"{ "_s << u"\tfont-family: Arial;"_s << u"\tfont-size: 8pt;"_s
           << u"\tcolor: #000000;"_s << u"\tbackground-color: #FFFFFF;"_s << u"}"_s;
    const QString family = u"font-family: Arial;"_s;
    ALines << u"h1 { %1 font-size: 14pt;}"_s.arg(family) << u"h2 { %1 font-size: 14pt; font-style:italic}"_s.arg(family)
           << u"h3 { %1 font-size: 12pt;}"_s.arg(family) << u"h4 { %1 font-size: 12pt; font-style:italic}"_s.arg(family)
           << u"h5 { %1 font-size: 10pt; font-weight:bold}"_s.arg(family)
           << u"h6 { %1 font-size: 10pt; font-style:italic}"_s.arg(family)
           << u"p { text-indent: 2.5em; text-align: justify}"_s << u"ol, ul { text-align: justify; margin-top: 5px}"_s
           << u"a { text-decoration: none; cursor: hand}"_s << u"a:hover { text-decoration: underline; cursor: hand}"_s
           << u"img { border-width: 0px;}"_s;
    AddStyleClass(ALines, u"table.qovtable"_s, {u"empty-cells: show;"_s, u"border: 0px;"_s, u"border-collapse : collapse;"_s});
    struct TClass {
        const char16_t* Name;
        const char16_t* Size;
        const char16_t* Colour;
        const char16_t* Background;
        // Declarations that follow the alignment, in the order they are written.
        QStringList Other;
        bool Left = false;
    };
    const QString pad3030 = u"padding: 3px 0px 3px 3px;"_s;
    const QString pad3000 = u"padding: 3px 0px 3px 0px;"_s;
    const QString pad3330 = u"padding: 3px 3px 3px 0px;"_s;
    const QString width0 = u"width: 0px;"_s;
    const std::vector<TClass> classes{
        {u".hcwi", u"8.25pt", u"#ffffff", u"#9ea0b2", {top, bottom, u"padding: 3px 0px 3px 2px;"_s, width0, left + u' '}},
        {u".hcwt ", u"8.25pt", u"#ffffff", u"#9ea0b2 ", {top, bottom, u"padding: 3px 0px 3px 2px;"_s}},
        {u".hcws", u"8.25pt", u"#ffffff", u"#9ea0b2", {top, bottom, u"padding: 3px 3px 3px 2px;"_s, width0, right}},
        {u".newi", u"8pt", u"#000000", u"#FFFFFF", {pad3030, width0}},
        {u".newt", u"8pt", u"#000000", u"#FFFFFF", {pad3000}},
        {u".news", u"8pt", u"#000000", u"#FFFFFF", {pad3330, width0}},
        {u".mcwi", u"8pt", u"#000000", u"#E6E6E6", {pad3030, width0}},
        {u".mclwi", u"8pt", u"#000000", u"#E6E6E6", {pad3030, width0, left}},
        {u".mcwt", u"8pt", u"#000000", u"#E6E6E6", {pad3000}},
        {u".mcws", u"8pt", u"#000000", u"#E6E6E6", {pad3330, width0}},
        {u".lcwi", u"8pt", u"#FFFFFF", u"#000000", {top, bottom, u"padding: 3px 0px 3px 2px;"_s, u"width: 18px;"_s, left}},
        {u".lcwt", u"8pt", u"#00000", u"#ffffff", {top, bottom, u"padding: 1px 0px 1px 2px;"_s}, true},
        {u".lcws", u"8pt", u"#FFFFFF", u"#000000", {top, bottom, pad3330, u"width: 18px;"_s, right}},
        {u".ecwi", u"8pt", u"#000000", u"#E6E6E6", {pad3030, width0}},
        {u".ecwt", u"8pt", u"#000000", u"#E6E6E6", {pad3000}},
        {u".ecws ", u"8pt", u"#000000", u"#E6E6E6", {pad3330, width0}},
    };
    for (const TClass& style : classes) {
        QStringList declarations{u"font-family: Arial;"_s, u"font-size: %1;"_s.arg(QStringView(style.Size)),
                                 u"color: %1;"_s.arg(QStringView(style.Colour)),
                                 u"background-color: %1;"_s.arg(QStringView(style.Background).trimmed())};
        // The page's own spelling: a few lines carry a trailing blank.
        if (QStringView(style.Background).endsWith(u' '))
            declarations.back() += u' ';
        if (style.Left)
            declarations << u"text-align: left;"_s;
        else
            declarations << u"text-align: center;"_s << u"vertical-align: center;"_s;
        declarations << style.Other;
        // The name keeps its trailing blank, which also decides how the opening brace is spelled,
        // so trimming it here would change two lines of the page.
        const QString name = QString::fromUtf16(style.Name);
        AddStyleClass(ALines, name, declarations, name.endsWith(u' ') ? u"{ "_s : u"{"_s,
                      name == u".hcwi" ? u"} "_s : u"}"_s);
    }
    // The two bracket spacers have a rule for their middle part only. brd has a line above, right
    // and below and is complete in one row; brl has none below, since its bracket goes on in other
    // rows.
    AddStyleClass(ALines, u".brdwt"_s, {u"background-color: #ffffff;"_s, top, right, bottom, u"padding: 0px 0px 0px 0px;"_s});
    AddStyleClass(ALines, u".brlwt"_s, {u"background-color: #ffffff;"_s, top, right, u"padding: 0px 0px 0px 0px;"_s});
}

// --- The bracket page with refresh ------------------------------------------

enum class TCellKind { Empty, Header, Name, Result };

struct TRefreshCell {
    TCellKind Kind = TCellKind::Empty;
    QString Html;  // escaped content, <br> between lines
    // Read for Header and Result cells only; a Name cell is written without an alignment.
    bool Centred = false;
};

}  // namespace

// Gives text that can stand in element content, in a quoted attribute and in a single-quoted
// script string that document.write writes out. The result is plain ASCII, so it reads the same
// under whatever charset the page declares.
QString HtmlText(const QString& AText)
{
    QString html;
    html.reserve(AText.size());
    // Going by code points joins surrogate pairs, so a character beyond U+FFFF becomes one
    // reference, not two halves that mean nothing alone.
    for (const char32_t code : AText.toUcs4()) {
        switch (code) {
        case U'&': html += u"&amp;"_s; break;
        case U'<': html += u"&lt;"_s; break;
        case U'>': html += u"&gt;"_s; break;
        case U'"': html += u"&quot;"_s; break;
        case U'\'': html += u"&#39;"_s; break;
        case U'\\': html += u"&#92;"_s; break;
        // A line break would end a script string early, so each of these becomes a blank; CR LF
        // gives two. The other control characters are dropped below.
        case U'\r':
        case U'\n':
        case U'\t': html += u' '; break;
        default:
            if (code < 0x20 || code == 0x7F)
                break;
            if (code < 0x80)
                html += QChar(static_cast<char16_t>(code));
            else
                html += u"&#%1;"_s.arg(static_cast<uint>(code));
        }
    }
    return html;
}

// Gives a fragment in a div for use within another page, with CR LF after every line, the last one
// included. A round without matches still gets its heading and an empty table.
QString DrawListHtml(const TXMLDrawType& ADraw)
{
    QStringList lines{u"<div>"_s, u"<h3 style=\"font-family:arial;\">%1 -  %2</h3>"_s.arg(HtmlText(ADraw.Name),
                                                                                           HtmlText(ADraw.Description))};
    for (const TXMLRoundType& round : ADraw.Rounds) {
        lines << u"<h4 style=\"font-family:arial;\">Round %1 - %2</h4>"_s.arg(round.Roundnum).arg(HtmlText(round.Description))
              << u"<table class=\"games\" style=\"width: 600px;font-family:arial;\">"_s << u"<head>"_s << u"<tr>"_s
              << u"<th>No</th>"_s << u"<th  style=\"text-align:left;\">Player 1</th>"_s << u"<th>Result</th>"_s
              << u"<th  style=\"text-align:left;\">Player 2</th>"_s << u"<th>Board</th>"_s << u"<th>Time</th>"_s
              << u"</tr>"_s << u"</head>"_s;
        for (const TXMLMatchType& match : round.Matches) {
            lines << u"<tr class=\"match\">"_s << u"<td style=\"text-align:center;\">%1</td>"_s.arg(match.Matchnum)
                  << u"<td style=\"text-align:left;\">%1</td>"_s.arg(HtmlText(match.Player))
                  << u"<td style=\"text-align:center;\">%1:%2</td>"_s.arg(match.LegSetL).arg(match.LegSetR)
                  << u"<td style=\"text-align:left;\">%1</td>"_s.arg(HtmlText(match.Opponent))
                  << u"<td style=\"text-align:center;\">%1</td>"_s.arg(HtmlText(match.Board))
                  << u"<td style=\"text-align:center;\">%1</td>"_s.arg(HtmlText(match.Time)) << u"</tr>"_s;
        }
        lines << u"</table>"_s;
    }
    lines << u"</div>"_s;
    return lines.join(kCrLf) + kCrLf;
}

// ACharset is written directly after "text/html; ", so it has to be the whole parameter, as in
// charset=utf-8. The heading rows follow the rounds present in ADraw, the body rows follow its
// number of places.
QString DrawBracketScriptPage(const TXMLDrawType& ADraw, bool APairs, const QString& ACharset)
{
    const int width = APairs ? 250 : 180;
    // Drawtype is the number of places here (8, 16, 32 ...), not the ordinal 0 to 8 that the
    // database stores.
    const int places = ADraw.Drawtype;
    const int rounds = static_cast<int>(ADraw.Rounds.size());
    QStringList lines{u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">"_s,
                      u"<html>"_s, u"<head>"_s,
                      u"<meta http-equiv=\"Content-Type\" content=\"text/html; %1\">"_s.arg(HtmlText(ACharset)),
                      u"<meta name=\"GENERATOR\" content=\"Tolvane\">"_s,
                      u"<title>%1</title>"_s.arg(HtmlText(ADraw.Name)), u"<style type=\"text/css\">"_s};
    AddScriptStyles(lines);
    lines << u"</style>"_s << u"<script language=\"JavaScript\" type=\"text/javascript\">"_s
          << u"function t(r, h, w, c, i, t, s)"_s << u"{"_s << u"if (i.length==0) {i='';}"_s
          << u"if (t.length==0) {t='';}"_s << u"if (s.length==0) {s='';}"_s
          << u"document.write('<td rowspan=\"' + r + '\">');"_s
          << u"document.write('<table class=\"qovtable\" cellpadding=0 cellspacing=0 height=\"' + h + '\" width=\"' + w + '\"><tr>');"_s
          << u"document.write('<td class=\"' + c + 'wi\">' + i + '</td>');"_s
          << u"document.write('<td class=\"' + c + 'wt\">' + t + '</td>');"_s
          << u"document.write('<td class=\"' + c + 'ws\">' + s + '</td>');"_s << u"document.write('</tr></table>');"_s
          << u"document.write('</td>');"_s << u"} "_s << u"</script>"_s << u"</head>"_s << u"<body> "_s
          << u"<h1>%1</h1>"_s.arg(HtmlText(ADraw.Name))
          << u"<table border=0 cellpadding=0 cellspacing=0 width=\"%1\">"_s.arg(130 * rounds);
    std::vector<TScriptCell> names;
    std::vector<TScriptCell> spacers;
    // Both heading rows get 2 * rounds - 1 cells: one per round, with a 25 wide spacer between
    // neighbours.
    for (int round = 0; round < rounds; ++round) {
        if (round > 0) {
            names.push_back({25, 25, u"ne"_s, {}, {}});
            spacers.push_back({15, 25, u"ne"_s, {}, {}});
        }
        names.push_back({25, width, u"hc"_s, HtmlText(ADraw.Rounds[static_cast<std::size_t>(round)].Description), {}});
        spacers.push_back({15, width, u"ce"_s, {}, {}});
    }
    AddScriptRow(lines, names);
    AddScriptRow(lines, spacers);
    const std::vector<const TXMLMatchType*> boxes = BoxesOf(ADraw);
    if (places == 8) {
        std::vector<TScriptCell> row{{35, width, u"lc"_s, u"1"_s, {}}};
        for (int number = 2; number <= 3; ++number) {
            row.push_back({35, 25, u"ne"_s, {}, {}});
            row.push_back({35, width, u"ec"_s, QString::number(number), {}});
        }
        AddScriptRow(lines, row);
    } else if (places == 16 || places == 32) {
        // A draw of P places has P - 1 body rows, 15 for 16 places. Above 32 places the table ends
        // after its two heading rows.
        for (int row = 1; row < places; ++row)
            AddScriptRow(lines, BracketRow(boxes, places, row, width));
    }
    lines << u"</table>"_s << u"<br>"_s
          << u"Created with <a href=\"https://%1\">Tolvane</a><br>"_s.arg(HtmlText(GetWebSiteAddress()))
          << u"</body>"_s << u"</html>"_s;
    return lines.join(kCrLf) + kCrLf;
}

// Places every box in a grid of cells first and then writes the grid row by row, since the boxes
// come round by round but HTML needs them by row. The lines are returned unjoined, after
// StripDrawHtmlLines has gone over them.
QStringList DrawRefreshPageLines(const TXMLDrawType& ADraw, const TDrawRefreshPage& APage)
{
    const int places = ADraw.Drawtype;
    const int rounds = RoundCount(places);
    // A name and a result column per round, and a last one that stays empty: 7 columns for 8
    // places.
    const int columns = 2 * rounds + 1;
    std::vector<std::vector<TRefreshCell>> grid(static_cast<std::size_t>(places),
                                                std::vector<TRefreshCell>(static_cast<std::size_t>(columns)));
    // Takes the column first, although the grid is stored by rows.
    auto cell = [&grid](int AColumn, int ARow) -> TRefreshCell& {
        return grid[static_cast<std::size_t>(ARow)][static_cast<std::size_t>(AColumn)];
    };
    auto label = [&APage](int ARound) {
        return ARound - 1 < APage.RoundLabels.size() ? HtmlText(APage.RoundLabels[ARound - 1]) : QString();
    };
    const int perGroup = APage.Groups > 0 ? places / APage.Groups : 0;
    const bool showGroups = perGroup >= 1 && !APage.NoGroup;
    cell(0, 0) = {TCellKind::Header, u"<br>"_s + label(1) + (showGroups ? u"<br><b>GROUP 1</b>"_s : QString()), false};
    cell(1, 0) = {TCellKind::Header, u"<br>Res"_s, true};
    const std::vector<const TXMLMatchType*> boxes = BoxesOf(ADraw);
    int x = 0;
    int y = 1;
    int step = 2;
    int round = 1;
    // The number of first-round boxes, 4 for 8 places.
    int threshold = (places - 2) / 2 + 1;
    int group = 1;
    int tableWidth = 222;
    for (int s = 0; s <= places - 2 && s < static_cast<int>(boxes.size()); ++s) {
        // With 8 places s = 4 opens round 2 and halves the threshold to 2, then s = 6 opens round
        // 3. The halved value finds the next start because a round with n boxes begins at a
        // multiple of n and the following one n boxes later.
        if (s > 0 && s % threshold == 0) {
            threshold /= 2;
            ++round;
            // The first box of a round stands in row 2^(round-1) and the next ones follow at twice
            // that distance: rows 1, 3, 5, 7, then 2 and 6, then 4. The row above the first box is
            // free for the round's header.
            y = 1 << (round - 1);
            x += 2;
            step *= 2;
            cell(x, y - 1) = {TCellKind::Header, u"<br>"_s + label(round), false};
            cell(x + 1, y - 1) = {TCellKind::Header, u"<br>Res"_s, true};
            tableWidth += 222;
        }
        // Here s counts rows of the first column, where each pair of rows holds one box and so two
        // places. With 16 places and 2 groups, GROUP 2 goes into row 8, just above box 4 in row 9.
        if (showGroups && s > 0 && s % perGroup == 0)
            cell(0, s) = {TCellKind::Header, u"<br><b>GROUP %1</b>"_s.arg(++group), false};
        const TXMLMatchType& box = *boxes[static_cast<std::size_t>(s)];
        const bool first = !box.Player.isEmpty();
        const bool second = !box.Opponent.isEmpty();
        QString names = u"-"_s;
        if (first && second)
            names = HtmlText(box.Player) + u"<br>"_s + HtmlText(box.Opponent);
        else if (first)
            names = HtmlText(box.Player) + u"<br>*"_s;
        else if (second)
            names = u"*<br>"_s + HtmlText(box.Opponent);
        cell(x, y) = {TCellKind::Name, names, false};
        cell(x + 1, y) = {TCellKind::Result,
                          box.LegSetL + box.LegSetR < 1 ? u"-<br>-"_s : u"%1<br>%2"_s.arg(box.LegSetL).arg(box.LegSetR),
                          true};
        y += step;
    }

    QStringList lines{u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"_s, u"<html>"_s, u"<head>"_s,
                      u"<meta http-equiv=\"content-type\" content=\"text/html; %1\">"_s.arg(HtmlText(APage.Charset)),
                      u"<meta http-equiv=\"refresh\" content=\"%1\">"_s.arg(APage.Refresh),
                      u"<meta http-equiv=\"cache-control\" content=\"no-cache\">"_s,
                      u"<meta name=\"copyright\" content=\"%1\">"_s.arg(HtmlText(GetCopyright())),
                      u"<meta name=\"description\" content=\"\">"_s, u"<meta name=\"keywords\" content=\"Tolvane\">"_s,
                      u"</head>"_s, u"<body style=\"background-color: %1\">"_s.arg(HtmlColour(APage.Background)),
                      kDivLine.arg(8) + u"Updated %1</div>"_s.arg(HtmlText(APage.Updated)),
                      kDivLine.arg(16) + HtmlText(ADraw.Name) + u"</div>"_s,
                      kDivLine.arg(13) + HtmlText(APage.Description) + u"</div>"_s,
                      kDivLine.arg(7) + WebLink() + u"</div><br>"_s};
    // The table export: a style rule per kind of cell, one cell per line.
    lines << u"<style type=\"text/css\">"_s << u"td.c0 {background-color: #FFFFFF;}"_s
          << u"td.hd {background-color:#ffffff; color:#000000;}"_s
          << u"td.pl {background-color:%1; color:%2;}"_s.arg(HtmlColour(APage.PlayerColour), HtmlColour(APage.PlayerText))
          << u"td.rs {background-color:%1; color:%2; font-weight:bold;}"_s.arg(HtmlColour(APage.ResultColour),
                                                                              HtmlColour(APage.ResultText))
          << u"</style>"_s << u"<table border=\"0\" cellpadding=\"3\" cellspacing=\"0\" WIDTH=\"100%\">"_s;
    for (int row = 0; row < places; ++row) {
        lines << (row == 0 ? u"<tr>"_s : u"<tr style=\"height: 40px\">"_s);
        for (int column = 0; column < columns; ++column) {
            const TRefreshCell& item = cell(column, row);
            // The last column has an even index too but holds no names, so it is kept narrow. A
            // round takes 200 + 22, the 222 that tableWidth adds for it.
            const int cellWidth = column % 2 == 0 && column < columns - 1 ? 200 : 22;
            const QString align = item.Centred ? u" align=\"center\""_s : QString();
            switch (item.Kind) {
            case TCellKind::Empty:
                lines << u"<td class=\"c0\" width=\"%1\"><br></td>"_s.arg(cellWidth);
                break;
            case TCellKind::Header:
                lines << u"<td class=\"hd\" width=\"%1\"%2>%3</td>"_s.arg(cellWidth).arg(align, item.Html);
                break;
            case TCellKind::Name:
                lines << u"<td class=\"pl\" width=\"%1\">%2</td>"_s.arg(cellWidth).arg(item.Html);
                break;
            case TCellKind::Result:
                lines << u"<td class=\"rs\" width=\"%1\"%2>%3</td>"_s.arg(cellWidth).arg(align, item.Html);
                break;
            }
        }
        lines << u"</tr>"_s;
    }
    lines << u"</table>"_s << u"<br><p>"_s << kDivLine.arg(7) << u"</div>"_s << u"</body>"_s << u"</html>"_s;
    lines = StripDrawHtmlLines(lines, APage.Background);
    // Only the table tag spells WIDTH in capitals, and quotes within texts are already references,
    // so no other line is touched. Three rounds give 666.
    for (QString& line : lines)
        line.replace(u"WIDTH=\"100%\""_s, u"WIDTH=\"%1\""_s.arg(tableWidth));
    return lines;
}

// Puts the page colour in place of white and drops the empty cells at the end of each row. Empty
// cells to the left of a filled one stay, as they hold it in its column. It expects one cell per
// line and the row's closing tag on its own line.
QStringList StripDrawHtmlLines(const QStringList& ALines, int AColour)
{
    // Matches by exact spelling, with the blanks and capitals of the td.c0 rule; the td.hd rule is
    // written differently and so stays white.
    const QString white = u" {background-color: #FFFFFF;"_s;
    const QString colour = u" {background-color: "_s + HtmlColour(AColour) + u';';
    QStringList kept;
    bool atRowEnd = false;
    // Going backwards meets the closing tag of a row before its last cells, so one flag is enough
    // to know which empty cells are trailing.
    for (qsizetype i = ALines.size() - 1; i >= 0; --i) {
        QString line = ALines[i];
        line.replace(white, colour);
        if (atRowEnd && line.contains(u"<td class=\"c0\" width="_s) && line.contains(u"><br></td>"_s))
            continue;
        // Any line that is kept clears the flag unless it closes a row. A dropped cell skips this
        // step, so a whole run of empty cells goes.
        atRowEnd = line.contains(u"</tr>"_s);
        kept.prepend(line);
    }
    return kept;
}

}  // namespace qov
