/*
 * Drives knockout draws through their conversions: lines of text are parsed into a draw or refused
 * with a message, a draw is written as XML bytes and read back, and the same draw structure is
 * rendered as three kinds of HTML. The tests share constant sample text and small builders but no
 * changing state, so they can run in any order. Tables of cases feed one loop per rule, and a
 * trace names the case that failed. Text and markup are compared literally, so a change in
 * wording, spacing, numbering or line ends of the output shows up here.
 */
#include "domain/knockout/DrawHtml.h"
#include "domain/knockout/DrawXml.h"
#include "domain/knockout/TextToDraw.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QStringList>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Every line is closed with CR LF, the last one too. The text therefore ends in a line end, which
// the parser must not count as a further empty line: Filler(8) has to come out as 8 lines.
QString Lines(const QStringList& ALines)
{
    return ALines.join(u"\r\n"_s) + u"\r\n"_s;
}

QStringList Filler(int ACount)
{
    QStringList lines;
    for (int i = 1; i <= ACount; ++i)
        lines << u"Anne Player%1 v Bob Other%1"_s.arg(QChar(u'A' + i % 26));
    return lines;
}

// Holds all five characters that markup gives a meaning: both angle brackets, the apostrophe, the
// ampersand and the double quote. One value thus exercises every escape of the XML and HTML
// writers.
const QString Evil = u"<script>alert(1)</script> O'Neil & \"Co\""_s;

// Builds an unplayed draw whose matches halve from round to round: 8 places give 4 + 2 + 1 = 7
// matches in 3 rounds, 2048 places give 2047 matches. Tests fill in just the matches they look at.
TXMLDrawType DrawOf(int APlaces)
{
    TXMLDrawType draw;
    draw.Id = 7;
    draw.Name = u"Kent Open"_s;
    draw.Description = u"Singles"_s;
    draw.Updated = u"2026-12-13T12:00:00"_s;
    // Drawtype is the number of places itself here, unlike the small code that RoundOfDrawMatch
    // takes, where 0 stands for 8 places and 8 for 2048.
    draw.Drawtype = APlaces;
    draw.Rounds = EmptyDrawRounds(APlaces);
    return draw;
}

}  // namespace

// The line forms of the text import: names, legs, byes and hyphens.
TEST(TextToDraw, ReadsEveryLineForm)
{
    struct Case {
        QString Line;
        QString First;
        int Legs1;
        // The lower-case word "bye" is a marker for an expected bye, however the input spells it;
        // "Smith BYE" expects the same marker. Legs that the line does not give are expected as 0.
        QString Second;
        int Legs2;
    };
    // A hyphen separates the sides only where it stands between leg counts. "Jean-Paul Dupont 3-2
    // Ann Lee" splits at 3-2 and keeps the hyphen of the first name, while in "Jones 1 - 3 Smith"
    // the spaced hyphen separates two names, so the digits stay in them and both leg counts are 0.
    const std::vector<Case> cases{
        {u"Smith 3 v 1 Jones"_s, u"Smith"_s, 3, u"Jones"_s, 1},
        {u"Smith v bye"_s, u"Smith"_s, 0, u"bye"_s, 0},
        {u"Smith bye"_s, u"Smith"_s, 0, u"bye"_s, 0},
        {u"Smith BYE"_s, u"Smith"_s, 0, u"bye"_s, 0},
        {u"Jean-Paul Dupont 3-2 Ann Lee"_s, u"Jean-Paul Dupont"_s, 3, u"Ann Lee"_s, 2},
        {u"Ann-Marie v Bob"_s, u"Ann-Marie"_s, 0, u"Bob"_s, 0},
        {u"Player2 v Jones"_s, u"Player"_s, 2, u"Jones"_s, 0},
        {u"Player2 v 1Other"_s, u"Player"_s, 2, u"Other"_s, 1},
        // Digits away from the separator belong to the name.
        {u"Ann0 Lee v Bob0 Ray"_s, u"Ann0 Lee"_s, 0, u"Bob0 Ray"_s, 0},
        {u"Ann7 Lee 3 v 1 Bob7 Ray"_s, u"Ann7 Lee"_s, 3, u"Bob7 Ray"_s, 1},
        {u"R2D2 Unit v C3 Po"_s, u"R2D2 Unit"_s, 0, u"C3 Po"_s, 0},
        // A byte order mark, control characters and tabs are no part of a name.
        {u"\uFEFFAnn\u0001 Lee\t3 v 1 Bob\u0007 Ray"_s, u"Ann Lee"_s, 3, u"Bob Ray"_s, 1},
        {u"Jones 1-3 Smith"_s, u"Jones"_s, 1, u"Smith"_s, 3},
        {u"Jones 1 - 3 Smith"_s, u"Jones 1"_s, 0, u"3 Smith"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        // The Results kind accepts a single line, which the Draw kind would refuse for its count.
        // The bare line feed also shows that a line need not end in CR LF.
        const Result<TTextDraw> parsed = ParseDrawText(c.Line + u'\n', TTextImportKind::Results);
        // ASSERT leaves the test here, so value() is not reached for a line that failed to parse.
        ASSERT_TRUE(parsed) << parsed.error().toStdString();
        const TTextDrawLine& line = parsed.value().Lines.at(0);
        EXPECT_EQ(line.First.Name, c.First);
        EXPECT_EQ(line.First.Legs, c.Legs1);
        EXPECT_EQ(line.Second.Bye, c.Second == u"bye"_s);
        // A bye is translated back to the marker before comparing, so this check does not depend
        // on what Name holds for a bye.
        EXPECT_EQ(line.Second.Bye ? u"bye"_s : line.Second.Name, c.Second);
        EXPECT_EQ(line.Second.Legs, c.Legs2);
    }
}

// Where the legs are digits written against a name, the parser says so
// with what it read, so that a name ending in digits is not taken as a
// result unseen; legs written apart from the names need no word.
TEST(TextToDraw, SaysWhereItTookDigitsOfANameAsLegs)
{
    struct Case {
        QString Line;
        QStringList Notes;
    };
    // A note is due only for the side whose digits touch the name. In "Dupont3-2 Ann Lee" the 3 is
    // attached and gets a note, but the 2 stands apart from Ann and gets none. Digits inside a
    // word, as in "R4y", are no legs, and a name facing a bye gets no note. One leg is written in
    // the singular.
    const std::vector<Case> cases{
        {u"Ann0x Lee2 v Bob0 R4y"_s, {u"Line 1: \"Ann0x Lee2\" is read as \"Ann0x Lee\" with 2 legs."_s}},
        {u"Player2 v 1Other"_s,
         {u"Line 1: \"Player2\" is read as \"Player\" with 2 legs."_s,
          u"Line 1: \"1Other\" is read as \"Other\" with 1 leg."_s}},
        {u"Jean-Paul Dupont3-2 Ann Lee"_s,
         {u"Line 1: \"Jean-Paul Dupont3\" is read as \"Jean-Paul Dupont\" with 3 legs."_s}},
        {u"Smith 3 v 1 Jones"_s, {}},
        {u"Jones 1-3 Smith"_s, {}},
        {u"Ann0 Lee v Bob0 Ray"_s, {}},
        {u"Smith2 bye"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        const Result<TTextDraw> parsed = ParseDrawText(c.Line + u'\n', TTextImportKind::Results);
        ASSERT_TRUE(parsed) << parsed.error().toStdString();
        EXPECT_EQ(parsed.value().Notes, c.Notes);
    }
    QStringList lines = Filler(8);
    lines[5] = u"Kim Lee7 v Al Fox"_s;
    const Result<TTextDraw> draw = ParseDrawText(Lines(lines), TTextImportKind::Draw);
    ASSERT_TRUE(draw) << draw.error().toStdString();
    EXPECT_EQ(draw.value().Notes, QStringList{u"Line 6: \"Kim Lee7\" is read as \"Kim Lee\" with 7 legs."_s});
}

TEST(TextToDraw, TakesTheBestOfFromTheFirstLineThatIsNoBye)
{
    // The filler lines carry no legs, so the expected 3 can come only from the second line, with
    // its 3 v 1; the bye before it has to be passed over.
    QStringList lines = Filler(8);
    lines[0] = u"Kim bye"_s;
    lines[1] = u"Smith 3 v 1 Jones"_s;
    // Adds two blank lines after the closing line end. Blank lines at the end are dropped and the
    // count stays 8, whereas an empty line between others is refused.
    const Result<TTextDraw> parsed = ParseDrawText(Lines(lines) + u"\r\n\r\n"_s, TTextImportKind::Draw);
    ASSERT_TRUE(parsed) << parsed.error().toStdString();
    EXPECT_EQ(parsed.value().BestOf, 3);
    EXPECT_EQ(parsed.value().Lines.size(), 8u);
}

// Each malformed file is refused as a whole, naming the line at fault.
TEST(TextToDraw, RefusesMalformedFilesNamingTheLine)
{
    // Puts one faulty line into an otherwise valid draw of 8 lines. ALine counts from 1 as the
    // messages do, so the number passed is the number expected in the error.
    auto with = [](int ALine, const QString& AText) {
        QStringList lines = Filler(8);
        lines[ALine - 1] = AText;
        return Lines(lines);
    };
    struct Case {
        QString Text;
        TTextImportKind Kind;
        QString Expected;
    };
    const std::vector<Case> cases{
        {Lines(Filler(3)), TTextImportKind::Draw, u"holds 3 lines"_s},
        {Lines(Filler(6)), TTextImportKind::Draw, u"holds 6 lines"_s},
        {Lines(Filler(2048)), TTextImportKind::Draw, u"holds 2048 lines"_s},
        {QString(), TTextImportKind::Results, u"holds 0 lines"_s},
        {with(5, u"Smith and Jones"_s), TTextImportKind::Draw, u"Line 5 (\"Smith and Jones\") cannot be split"_s},
        {with(3, u"Smith v Jones v Brown"_s), TTextImportKind::Draw, u"Line 3"_s},
        {with(2, u"Ann-Marie-Louise Bob"_s), TTextImportKind::Draw, u"Line 2"_s},
        {with(4, u"3 v Jones"_s), TTextImportKind::Draw, u"Line 4 (\"3 v Jones\") lacks a name"_s},
        {with(6, u""_s), TTextImportKind::Draw, u"Line 6 is empty"_s},
        {with(7, u"bye v bye"_s), TTextImportKind::Draw, u"Line 7"_s},
        {with(1, u"Smith 12345 v 1 Jones"_s), TTextImportKind::Draw, u"Line 1"_s},
        {with(2, u"Neg Ative -3 v 1 Cid Fox"_s), TTextImportKind::Draw,
         u"Line 2 (\"Neg Ative -3 v 1 Cid Fox\") holds legs"_s},
        {with(3, u"Cid Fox 1 v +2 Neg Ative"_s), TTextImportKind::Draw, u"Line 3"_s},
        {with(8, u"\u0001\u0002 v Bob Ray"_s), TTextImportKind::Draw, u"Line 8"_s},
        // A zero character would be dropped so that the name met another;
        // a lone surrogate stands for bytes that were no text.
        {with(6, u"Bo\u0000x Two v Eve Elm"_s), TTextImportKind::Draw, u"Line 6 holds a zero character."_s},
        {with(2, u"Bo"_s + QChar(0xDCFF) + u"x Two v Eve Elm"_s), TTextImportKind::Results,
         u"Line 2 holds bytes that are not text."_s},
        {with(5, u"Bo\uFFFFx Two v Eve Elm"_s), TTextImportKind::Draw, u"Line 5 holds the non-character U+FFFF."_s},
        {with(3, u"Bo\u0085x Two 3 v 1 Eve Elm"_s), TTextImportKind::Results,
         u"Line 3 holds the control character U+0085."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        const Result<TTextDraw> parsed = ParseDrawText(c.Text, c.Kind);
        ASSERT_FALSE(parsed);
        EXPECT_TRUE(parsed.error().contains(c.Expected)) << parsed.error().toStdString();
    }
    // The counterpart to the refused counts: powers of two pass, up to 1024 lines, which with two
    // sides to a line fill 2048 places.
    for (const int count : {4, 8, 1024})
        EXPECT_TRUE(ParseDrawText(Lines(Filler(count)), TTextImportKind::Draw)) << count;
}

TEST(DrawXml, WritesRoundsInOrderAndReadsThemBack)
{
    TXMLDrawType draw = DrawOf(8);
    draw.Name = Evil + u" \u20AC \u0142"_s;
    draw.Rounds[0].Matches[0].Player = Evil;
    draw.Rounds[0].Matches[0].LegSetL = 3;
    // Tabs and line ends of an attribute would read back as blanks.
    draw.Rounds[0].Matches[0].Opponent = u"Tab\tand\r\nlines\n"_s;
    // Rounds[2] is the final of an 8-place draw, so a value in the last round is checked on the
    // way back as well as those in the first.
    draw.Rounds[2].Matches[0].Board = u"4"_s;
    const QByteArray bytes = DrawXmlBytes(draw);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<Draw>\r\n  <Tournament>"));
    EXPECT_TRUE(bytes.contains("<Description>Quarter-finals</Description>"));
    EXPECT_TRUE(bytes.contains("\xA4 &#322;"));  // the euro sign in the code page, the l with stroke referenced
    // Match numbers run on through the rounds instead of starting again: 4 + 2 matches come before
    // the final, which is therefore number 7. Empty names and zero legs are written out, not
    // omitted.
    EXPECT_TRUE(bytes.contains("<Match Matchnum=\"7\" Player=\"\" LegSetL=\"0\""));
    const Result<TXMLDrawType> read = ReadDrawXml(bytes);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read.value().Name, draw.Name);
    EXPECT_EQ(read.value().Rounds.size(), 3u);
    EXPECT_EQ(read.value().Rounds[0].Matches[0].Player, Evil);
    EXPECT_EQ(read.value().Rounds[0].Matches[0].LegSetL, 3);
    // Holds only because the writer turns the tab, CR and LF into character references; an XML
    // parser normalises raw ones in an attribute to blanks.
    EXPECT_EQ(read.value().Rounds[0].Matches[0].Opponent, draw.Rounds[0].Matches[0].Opponent);
    EXPECT_EQ(read.value().Rounds[2].Description, u"Final"_s);
    EXPECT_EQ(read.value().Rounds[2].Matches[0].Board, u"4"_s);
    EXPECT_EQ(DrawOf(2048).Rounds.front().Description, u"Last 2048"_s);
    EXPECT_EQ(DrawOf(2048).Rounds.back().Matches.back().Matchnum, 2047);
}

// A whole 2048-place draw with every kind of text a name can hold, byte for
// byte: markup, letters of the code page, letters it lacks, tabs and line
// ends (referenced), characters XML cannot hold (left out).
TEST(DrawXml, A2048DrawIsWrittenByteForByte)
{
    TXMLDrawType draw = DrawOf(2048);
    draw.Name = Evil + u" \u20AC \u0142"_s;
    draw.Description = u"Singles\tday <2>"_s;
    const QStringList names{u"Anne Smith-KEN"_s,
                            Evil,
                            u"Zo\u00EB M\u00FCller-Stra\u00DFe"_s,
                            u"\u0160koda \u0152uvre \u20AC \u00A4"_s,
                            u"\u0141ukasz \u03A9 \U0001F3AF"_s,
                            u"Tab\tand\u0001control\uFFFE\r\n"_s,
                            QString()};
    // Counts matches across all rounds from 0, so box n is the match with Matchnum n + 1. Every
    // field below derives from it, which makes each expected element computable by hand.
    int box = 0;
    for (TXMLRoundType& round : draw.Rounds) {
        for (TXMLMatchType& match : round.Matches) {
            // The seven names repeat every seven boxes, and the box number at the end makes each
            // player distinct. The opponent is taken three names further on without a number, so
            // for box 3 it is the empty name.
            match.Player = names[box % names.size()] + QString::number(box);
            match.Opponent = names[(box + 3) % names.size()];
            match.LegSetL = box % 4;
            match.LegSetR = box % 3;
            match.Board = box % 5 == 0 ? QString() : QString::number(box % 40 + 1);
            match.Time = box % 7 == 0 ? u"00:00"_s : u"19:30"_s;
            match.BestOfLegs = 5 + box % 3 * 2;
            match.BestOfSets = box % 11 == 0 ? 3 : 0;
            ++box;
        }
    }
    const QByteArray bytes = DrawXmlBytes(draw);
    // Box 2: legs 2 % 4 = 2 and 2 % 3 = 2, board 2 % 40 + 1 = 3, best of 5 + 2 * 2 = 9 legs. The
    // literal is split after \xDF because a hex escape takes in every hex digit that follows, and
    // "e2" would become part of it.
    EXPECT_TRUE(bytes.contains("      <Match Matchnum=\"3\" Player=\"Zo\xEB M\xFCller-Stra\xDF"
                               "e2\" LegSetL=\"2\" "
                               "Opponent=\"Tab&#9;andcontrol&#13;&#10;\" LegSetR=\"2\" Board=\"3\" Time=\"19:30\" "
                               "BestOfLegs=\"9\" BestOfSets=\"0\"/>\r\n"));
    // Box 3: in ISO-8859-15 the byte A4 is the euro sign, so the currency sign U+00A4 has no byte
    // of its own and must be written as &#164;. Without that, both would read back as the euro.
    EXPECT_TRUE(bytes.contains("      <Match Matchnum=\"4\" Player=\"\xA6koda \xBCuvre \xA4 &#164;3\" LegSetL=\"3\" "
                               "Opponent=\"\" LegSetR=\"0\" Board=\"4\" Time=\"19:30\" BestOfLegs=\"5\" "
                               "BestOfSets=\"0\"/>\r\n"));
    // Box 4: the last character lies beyond U+FFFF and is two QChars in the string, yet it must
    // give one reference, 127919 for U+1F3AF, not one for each surrogate.
    EXPECT_TRUE(bytes.contains("      <Match Matchnum=\"5\" Player=\"&#321;ukasz &#937; &#127919;4\" LegSetL=\"0\" "
                               "Opponent=\"Anne Smith-KEN\" LegSetR=\"1\" Board=\"5\" Time=\"19:30\" "
                               "BestOfLegs=\"7\" BestOfSets=\"0\"/>\r\n"));
    // Box 5: U+0001 and U+FFFE vanish without a substitute, so "and" meets "control". The board is
    // empty because 5 % 5 is 0.
    EXPECT_TRUE(bytes.contains("      <Match Matchnum=\"6\" Player=\"Tab&#9;andcontrol&#13;&#10;5\" LegSetL=\"1\" Opponent=\""
                               "&lt;script&gt;alert(1)&lt;/script&gt; O&apos;Neil &amp; &quot;Co&quot;\" LegSetR=\"2\" "
                               "Board=\"\" Time=\"19:30\" BestOfLegs=\"9\" BestOfSets=\"0\"/>\r\n"));
    // Size and digest cover all 2047 matches, including those not spelt out above. Any intended
    // change of the format alters both; the elements checked before them show more readably what
    // differs.
    EXPECT_EQ(bytes.size(), 379423);
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
              "83fa2da68b2876e7f8dde82456cf46c206ae749c978e1e9152bdec4c4215c6e4");
}

TEST(DrawXml, RefusesABrokenFileNamingTheElement)
{
    const QByteArray good = DrawXmlBytes(DrawOf(8));
    // Works on a copy, so good stays intact for the other cases. QByteArray::replace changes every
    // occurrence: the LegSetL case spoils all seven matches.
    auto changed = [&good](const char* AFrom, const char* ATo) { return QByteArray(good).replace(AFrom, ATo); };
    struct Case {
        QByteArray Bytes;
        QString Expected;
    };
    // Match 5 is the first of the second round, so the number check must carry on across rounds.
    // The case with one round cuts the file just before the second Round element and closes the
    // open elements again; it is well-formed, and fails because 8 places need 3 rounds. A document
    // type is refused even when its entity is never used.
    const std::vector<Case> cases{
        {changed("<Drawtype>8</Drawtype>", "<Drawtype>12</Drawtype>"), u"Drawtype is 12"_s},
        {changed("LegSetL=\"0\"", "LegSetL=\"x\""), u"LegSetL of Match is not a whole number"_s},
        {changed("Matchnum=\"5\"", "Matchnum=\"9\""), u"numbered 9 where 5 belongs"_s},
        {changed("<Roundnum>2</Roundnum>", "<Roundnum>two</Roundnum>"), u"Roundnum is not a whole number"_s},
        {changed("</Draw>", ""), u"not well-formed"_s},
        {changed("<Tournament>", "<Turnament>"), u"Turnament stands where Tournament belongs"_s},
        {good.left(good.indexOf("    <Round>", good.indexOf("    <Round>") + 5)) + "  </Data>\r\n</Draw>\r\n",
         u"holds 1 rounds"_s},
        {changed("<Draw>", "<!DOCTYPE Draw [<!ENTITY a \"b\">]><Draw>"), u"document type"_s},
        {good + good.mid(good.indexOf("<Draw>")), u"content follows the element Draw"_s},
        {good + "<Other/>", u"content follows the element Draw"_s},
        {good + "trailing text", u"content follows the element Draw"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        const Result<TXMLDrawType> read = ReadDrawXml(c.Bytes);
        ASSERT_FALSE(read);
        EXPECT_TRUE(read.error().contains(c.Expected)) << read.error().toStdString();
        // Errors must also say where they arose, so each message begins with the line.
        EXPECT_TRUE(read.error().startsWith(u"line "_s)) << read.error().toStdString();
    }
    // Blanks and comments after the document are no content.
    EXPECT_TRUE(ReadDrawXml(good + "\r\n<!-- written by hand -->\r\n  \r\n"));
}

// Names, titles and texts reach every page as text, never as markup.
TEST(DrawHtml, EscapesEveryTextOfThePages)
{
    TXMLDrawType draw = DrawOf(16);
    draw.Name = Evil;
    draw.Description = Evil;
    for (TXMLRoundType& round : draw.Rounds)
        for (TXMLMatchType& match : round.Matches)
            match.Player = match.Opponent = match.Board = match.Time = Evil;
    const QString escaped = u"&lt;script&gt;alert(1)&lt;/script&gt; O&#39;Neil &amp; &quot;Co&quot;"_s;
    TDrawRefreshPage page;
    page.Description = Evil;
    // One label for each of the four rounds of 16 places, so the labels are tested for escaping
    // too.
    page.RoundLabels = QStringList(4, Evil);
    for (const QString& html : {DrawListHtml(draw), DrawBracketScriptPage(draw, false, u"charset=utf-8"_s),
                                DrawRefreshPageLines(draw, page).join(u'\n')}) {
        // Searches for the end of the sample text rather than a bare script tag, which a page may
        // rightly contain as its own.
        EXPECT_FALSE(html.contains(u"alert(1)</script>"_s));
        EXPECT_FALSE(html.contains(u"O'Neil"_s));
        EXPECT_TRUE(html.contains(escaped));
    }
    // HtmlText goes beyond the markup characters: the backslash and é become numeric references
    // and a line feed becomes a blank. In a quoted script string, such as the arguments of the
    // t(...) calls, a raw backslash would start an escape and a raw line end would break the
    // string.
    EXPECT_EQ(HtmlText(u"\\ \u00e9\n"_s), u"&#92; &#233; "_s);
}

TEST(DrawHtml, TheListViewHasARoundHeadingAndATablePerRound)
{
    const QString html = DrawListHtml(DrawOf(8));
    EXPECT_TRUE(html.startsWith(u"<div>\r\n<h3 style=\"font-family:arial;\">Kent Open -  Singles</h3>"_s));
    for (const char16_t* heading : {u"Round 1 - Quarter-finals", u"Round 2 - Semi-finals", u"Round 3 - Final"})
        EXPECT_TRUE(html.contains(QString::fromUtf16(heading)));
    // One row for each match of the three tables: 4 + 2 + 1 = 7.
    EXPECT_EQ(html.count(u"<tr class=\"match\">"_s), 7);
}

// An 8-place draw: 7 columns, boxes in rows 1, 3, 5, 7 / 2, 6 / 4, trailing
// empty cells dropped, the table 666 px wide and the page colour in the rule.
TEST(DrawHtml, TheRefreshPagePlacesTheBoxesAsTheSheet)
{
    TXMLDrawType draw = DrawOf(8);
    // Only the opponent is set, so the missing player must appear as "*" above Lee, unlike box 0,
    // where both sides are missing and a single "-" is shown.
    draw.Rounds[0].Matches[1].Opponent = u"Lee"_s;
    draw.Rounds[0].Matches[2].Player = u"Ann"_s;
    draw.Rounds[0].Matches[2].Opponent = u"Bob"_s;
    draw.Rounds[0].Matches[2].LegSetL = 3;
    draw.Rounds[0].Matches[2].LegSetR = 1;
    TDrawRefreshPage page;
    page.Background = 0x0000FF;  // red as a Windows colour
    page.Groups = 1;
    const QStringList lines = DrawRefreshPageLines(draw, page);
    const QString html = lines.join(u'\n');
    EXPECT_TRUE(html.contains(u"WIDTH=\"666\""_s));
    // A Windows colour keeps red in its lowest byte and blue in its highest, HTML the other way
    // round. The bytes must be swapped: 0x0000FF becomes #ff0000, where copying the digits would
    // give blue.
    EXPECT_TRUE(html.contains(u"td.c0 {background-color: #ff0000;"_s));
    EXPECT_EQ(html.count(u"GROUP"_s), 1);
    EXPECT_TRUE(html.contains(u">*<br>Lee</td>"_s));
    EXPECT_TRUE(html.contains(u">Ann<br>Bob</td>"_s));
    EXPECT_TRUE(html.contains(u">3<br>1</td>"_s));
    // No row ends with an empty cell; the unplayed box 0 shows "-" over "-".
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Relies on each cell being a line of its own, so the line before the end of a row is its
        // last cell; class c0 marks the empty ones. The loop starts at 1 because it looks one line
        // back.
        if (lines[i] == u"</tr>"_s) {
            EXPECT_FALSE(lines[i - 1].contains(u"class=\"c0\""_s)) << i;
        }
    }
    // This indexOf compares whole lines and gives -1 if none matches; the assertion below then
    // stops the test before the next line is looked up. The legs cell directly follows the name
    // cell.
    const qsizetype firstBox = lines.indexOf(u"<td class=\"pl\" width=\"200\">-</td>"_s);
    ASSERT_GT(firstBox, 0);
    EXPECT_TRUE(lines[firstBox + 1].contains(u"-<br>-"_s));
    // NoGroup overrides Groups, which is still 1 here.
    page.NoGroup = true;
    EXPECT_FALSE(DrawRefreshPageLines(draw, page).join(u'\n').contains(u"GROUP"_s));
}

TEST(DrawHtml, TheScriptPageWritesEveryBoxOnce)
{
    TXMLDrawType draw = DrawOf(16);
    int box = 0;
    for (TXMLRoundType& round : draw.Rounds)
        for (TXMLMatchType& match : round.Matches)
            match.Player = u"Box%1x"_s.arg(box++);
    const QString html = DrawBracketScriptPage(draw, true, u"charset=utf-8"_s);
    // 16 places give 8 + 4 + 2 + 1 = 15 boxes, numbered 0 to 14.
    for (int i = 0; i <= 14; ++i)
        EXPECT_EQ(html.count(u"Box%1x"_s.arg(i)), 1) << i;
    // The empty opponent still leaves its <BR> behind the player, and an unplayed match shows 0
    // over 0 here, where the refresh page shows dashes.
    EXPECT_TRUE(html.contains(u"t(1,35,250, 'lc', '', 'Box0x<BR>', '0<BR>0');"_s));
    EXPECT_EQ(html.count(u"'brd'"_s), 4);
}

// The header and end cell classes keep the page's own spelling, trailing
// blanks included.
TEST(DrawHtml, TheScriptPageStyleSheetIsWrittenAsTheClassesAreSpelt)
{
    const QStringList lines = DrawBracketScriptPage(DrawOf(8), false, u"charset=utf-8"_s).split(u"\r\n"_s);
    // Finds the line equal to AName, trailing blank included, so ".hcwt " and ".hcwt" are
    // different names. It returns up to 14 lines from there: index 0 is the selector, 1 the
    // opening brace. Shorter rules end sooner, at index 11 or 10, and the rest of the slice
    // belongs to whatever follows. A class that is not found gives an empty list.
    const auto classLines = [&lines](const QString& AName) {
        const qsizetype at = lines.indexOf(AName);
        return at < 0 ? QStringList() : lines.mid(at, 14);
    };
    EXPECT_EQ(classLines(u".hcwi"_s).first(2), (QStringList{u".hcwi"_s, u"{"_s}));
    // value() yields an empty string beyond the end of the list, so a shortened rule fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(classLines(u".hcwi"_s).value(12), u"border-left: #000000 1px solid; "_s);
    EXPECT_EQ(classLines(u".hcwi"_s).value(13), u"} "_s);
    const QStringList header = classLines(u".hcwt "_s);
    ASSERT_FALSE(header.isEmpty());
    EXPECT_EQ(header.value(1), u"{ "_s);
    EXPECT_EQ(header.value(5), u"background-color: #9ea0b2; "_s);
    EXPECT_EQ(header.value(11), u"}"_s);
    const QStringList end = classLines(u".ecws "_s);
    ASSERT_FALSE(end.isEmpty());
    EXPECT_EQ(end.value(1), u"{ "_s);
    EXPECT_EQ(end.value(5), u"background-color: #E6E6E6;"_s);
    EXPECT_EQ(end.value(10), u"}"_s);
    EXPECT_EQ(classLines(u".lcwt"_s).value(4), u"color: #00000;"_s);
}
