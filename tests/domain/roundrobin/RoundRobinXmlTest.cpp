/*
 * Builds a small round robin document, writes it as XML bytes and checks the result in two ways:
 * against the full expected text, and by parsing the bytes with Qt's stream reader and collecting
 * the title and names. RRXmlDocument returns a new document on each call, so a test may overwrite
 * a title or a name before writing. GroupOfTable turns rows of text cells into the typed players
 * that the writer puts out, which is why its handling of odd cells is checked here as well.
 */
#include "domain/roundrobin/RoundRobinXml.h"
#include "platform/TextEncoding.h"
#include "platform/XmlText.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

using namespace qov;
using namespace qov::rrxml;
using namespace Qt::StringLiterals;

namespace {

TXMLRoundrobinType RRXmlDocument()
{
    TXMLRoundrobinType document;
    TXMLDataType& data = document.Data;
    // The ampersand, quotes and angle brackets all need escaping inside an attribute, so this one
    // title covers those entities.
    data.Title = u"Cup & \"Plate\" <2026>"_s;
    data.Playertype = 1;
    data.Groups = 2;
    data.Maxplayers = 3;
    data.Drawtype = 1;
    data.Bestof = 5;
    data.Ptswin = 2;
    data.Ptsdraw = 1;
    data.Ptsprleg = false;
    data.Wdftype = 2;
    data.Startfrom = 501;
    data.Rounds = 1;
    data.Layout = 0;
    data.Bestoflegs = true;
    data.Thedate = QDateTime(QDate(2014, 3, 2), QTime(19, 30, 0));
    // The cells run number, name, for, against, leg difference, won, draw, lost, points, position.
    // The third row holds null strings throughout, to show that an unfilled row is still written:
    // it comes out as player 3 with an empty name and zeros.
    document.Groups.push_back(GroupOfTable(1, false,
                                           {{u"1"_s, u"Åsa Öberg"_s, u"6"_s, u"1"_s, u"+5"_s, u"2"_s, u"0"_s, u"0"_s,
                                             u"4"_s, u"1"_s},
                                            {u"2"_s, u"Bob €"_s, u"1"_s, u"6"_s, u"-5"_s, u"0"_s, u"0"_s, u"2"_s,
                                             u"0"_s, u"2"_s},
                                            {QString(), QString(), QString(), QString(), QString(), QString(),
                                             QString(), QString(), QString(), QString()}}));
    // A group without rows must still appear, as a self-closed element with players="0".
    document.Groups.push_back(GroupOfTable(2, false, {}));
    return document;
}

TEST(RoundRobinXmlTest, WritesTheSettingsAndEveryRankedRowInOrder)
{
    const QByteArray bytes = RoundRobinXmlBytes(RRXmlDocument());
    // The comparison is exact, so CRLF line ends, the two-space indent and the order of the
    // attributes are part of what is fixed here. The cell "+5" is expected as legdiff="5", without
    // its sign.
    const QString expected =
        u"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n"
        "<Roundrobin>\r\n"
        "  <Data title=\"Cup &amp; &quot;Plate&quot; &lt;2026&gt;\" playertype=\"1\" Groups=\"2\" maxplayers=\"3\""
        " drawtype=\"1\" bestof=\"5\" ptswin=\"2\" ptsdraw=\"1\" ptsprleg=\"false\" wdftype=\"2\" startfrom=\"501\""
        " rounds=\"1\" layout=\"0\" bestoflegs=\"true\" thedate=\"2014-03-02T19:30:00\"/>\r\n"
        "  <Groups>\r\n"
        "    <Group name=\"Group 1\" num=\"1\" players=\"3\">\r\n"
        "      <Player num=\"1\" name=\"Åsa Öberg\" for=\"6\" against=\"1\" legdiff=\"5\" won=\"2\" draw=\"0\""
        " lost=\"0\" points=\"4\" pos=\"1\"/>\r\n"
        "      <Player num=\"2\" name=\"Bob €\" for=\"1\" against=\"6\" legdiff=\"-5\" won=\"0\" draw=\"0\""
        " lost=\"2\" points=\"0\" pos=\"2\"/>\r\n"
        "      <Player num=\"3\" name=\"\" for=\"0\" against=\"0\" legdiff=\"0\" won=\"0\" draw=\"0\" lost=\"0\""
        " points=\"0\" pos=\"0\"/>\r\n"
        "    </Group>\r\n"
        "    <Group name=\"Group 2\" num=\"2\" players=\"0\"/>\r\n"
        "  </Groups>\r\n"
        "</Roundrobin>\r\n"_s;
    EXPECT_EQ(ToUnicode(bytes, TextEncoding::Iso8859_15), expected);
    // One byte each for the letters the code page holds.
    EXPECT_TRUE(bytes.contains("\xC5sa \xD6" "berg"));
    // The euro sign is 0xA4 in ISO-8859-15 but has no place in ISO-8859-1, so this byte tells the
    // two encodings apart. The literal above is split before "berg" because a hex escape would
    // otherwise swallow the b and the e as further digits.
    EXPECT_TRUE(bytes.contains("Bob \xA4"));
}

TEST(RoundRobinXmlTest, AnXmlReaderGetsTheNamesBack)
{
    TXMLRoundrobinType document = RRXmlDocument();
    // The last character does not exist in ISO-8859-15, so it can survive the round trip only as a
    // character reference.
    document.Groups[0].Players[0].Name = u"<script>alert(1)</script> O'Neil & \"Co\" 雅"_s;
    QXmlStreamReader xml;
    ASSERT_TRUE(FeedXmlReader(xml, RoundRobinXmlBytes(document)).isEmpty());
    QStringList names;
    QString title;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == "Data"_L1)
            title = xml.attributes().value("title"_L1).toString();
        if (xml.name() == "Player"_L1)
            names << xml.attributes().value("name"_L1).toString();
    }
    // atEnd() also turns true on a parse error, so without this check a broken file would just end
    // the loop early.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, document.Data.Title);
    // Three names are expected: the unfilled third row gives an empty one, and the empty second
    // group gives none. A null QString compares equal to an empty one.
    EXPECT_EQ(names, (QStringList{document.Groups[0].Players[0].Name, u"Bob €"_s, QString()}));
}

TEST(RoundRobinXmlTest, GroupsAreNamedByNumberOrUpperCaseLetter)
{
    EXPECT_EQ(GroupName(2, false), u"Group 2"_s);
    EXPECT_EQ(GroupName(2, true), u"GROUP B"_s);
    EXPECT_EQ(GroupName(1, true), u"GROUP A"_s);
}

TEST(RoundRobinXmlTest, CellsThatAreNoNumberReadZero)
{
    // The row stops after six cells. The spaces around 4 and the plus before 12 must not hinder
    // the conversion, while "-" and "x" fall back to zero.
    const TXMLGroupType group =
        GroupOfTable(3, false, {{u"1"_s, u"Ann"_s, u"-"_s, u" 4 "_s, u"+12"_s, u"x"_s}});
    ASSERT_EQ(group.Players.size(), 1u);
    const TXMLPlayerType& p = group.Players[0];
    EXPECT_EQ(group.Num, 3);
    EXPECT_EQ(p.Num, 1);
    EXPECT_EQ(p.Name, u"Ann"_s);
    EXPECT_EQ(p.For, 0);
    EXPECT_EQ(p.Against, 4);
    EXPECT_EQ(p.Legdiff, 12);
    EXPECT_EQ(p.Won, 0);
    // Cells the row lacks read 0 too.
    EXPECT_EQ(p.Pos, 0);
}

// Characters XML 1.0 cannot hold, even as references, are left out of a
// title and a name, so the file reads back.
TEST(RoundRobinXmlTest, TextsWithNonCharactersStillMakeAFileThatReadsBack)
{
    TXMLRoundrobinType document = RRXmlDocument();
    document.Data.Title = u"Cup\uFFFE \uFFFFPlate\u0001"_s;
    document.Groups[0].Players[0].Name = u"Ann \uFFFELee\uFFFF"_s;
    QXmlStreamReader xml;
    ASSERT_TRUE(FeedXmlReader(xml, RoundRobinXmlBytes(document)).isEmpty());
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == "Data"_L1)
            texts << xml.attributes().value("title"_L1).toString();
        if (xml.name() == "Player"_L1)
            texts << xml.attributes().value("name"_L1).toString();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The first two texts are the title and the first player, in document order. The characters
    // are dropped without a substitute, so just the ordinary space remains between the words.
    EXPECT_EQ(texts.mid(0, 2), (QStringList{u"Cup Plate"_s, u"Ann Lee"_s}));
}

}  // namespace
