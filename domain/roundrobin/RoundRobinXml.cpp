/*
 * Turns ranked group tables into the bytes of an XML document. GroupOfTable converts the text
 * cells of one table into a typed group, and RoundRobinXmlBytes writes a filled TXMLRoundrobinType
 * as a list of lines that is joined and encoded once at the end. Attribute values go through the
 * RRAttribute overloads, which do the escaping, so the writer only strings elements together. No
 * state is kept between calls; groups and players appear in the order of their vectors.
 */
#include "domain/roundrobin/RoundRobinXml.h"

#include "domain/util/QovUtil.h"
#include "platform/XmlText.h"

namespace qov::rrxml {

using namespace Qt::StringLiterals;

namespace {

// The declaration, the escaping and the final conversion all use this constant. They must agree,
// or the bytes would not match the encoding the declaration announces.
constexpr TextEncoding kRoundRobinXmlEncoding = TextEncoding::Iso8859_15;

// One attribute as ' name="value"', the value escaped for the file.
QString RRAttribute(QLatin1StringView AName, const QString& AValue)
{
    // Both arguments go into one arg call, which replaces the markers in a single pass. With
    // chained calls, a value such as a title containing "%2" would itself be taken for a marker.
    return u" %1=\"%2\""_s.arg(AName, XmlEscaped(AValue, kRoundRobinXmlEncoding));
}

QString RRAttribute(QLatin1StringView AName, int AValue)
{
    return RRAttribute(AName, QString::number(AValue));
}

QString RRFlag(QLatin1StringView AName, bool AValue)
{
    return RRAttribute(AName, AValue ? u"true"_s : u"false"_s);
}

int RRCellInteger(const QStringList& ACells, int ACol)
{
    bool ok = false;
    // QStringList::value gives an empty string for a column the row lacks, so a short row reads 0
    // there and is not an out-of-range access.
    const int value = ACells.value(ACol).trimmed().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

QString GroupName(int AGroup, bool ALetters)
{
    // The upper-casing covers the whole text, so the word "Group" changes too, which it does not
    // in the numbered form.
    return ALetters ? (u"Group "_s + TQovUtil::Num2Char(AGroup)).toUpper() : u"Group %1"_s.arg(AGroup);
}

TXMLGroupType GroupOfTable(int AGroup, bool ALetters, const std::vector<QStringList>& ARows)
{
    TXMLGroupType group;
    group.Name = GroupName(AGroup, ALetters);
    group.Num = AGroup;
    int num = 0;
    for (const QStringList& cells : ARows) {
        TXMLPlayerType player;
        // The number is the row's place in ARows, counted from 1. Cell 0 is not read; the ranked
        // position comes from column 9 and may differ from this number.
        player.Num = ++num;
        player.Name = cells.value(1);
        player.For = RRCellInteger(cells, 2);
        player.Against = RRCellInteger(cells, 3);
        player.Legdiff = RRCellInteger(cells, 4);
        player.Won = RRCellInteger(cells, 5);
        player.Draw = RRCellInteger(cells, 6);
        player.Lost = RRCellInteger(cells, 7);
        player.Points = RRCellInteger(cells, 8);
        player.Pos = RRCellInteger(cells, 9);
        group.Players.push_back(player);
    }
    return group;
}

QByteArray RoundRobinXmlBytes(const TXMLRoundrobinType& ARoundRobin)
{
    const TXMLDataType& d = ARoundRobin.Data;
    QStringList lines{XmlDeclaration(kRoundRobinXmlEncoding), u"<Roundrobin>"_s};
    // The Groups attribute is the number from the settings and is not derived from the group list
    // written below, so the caller has to keep the two in step.
    lines << u"  <Data"_s + RRAttribute("title"_L1, d.Title) + RRAttribute("playertype"_L1, d.Playertype)
                 + RRAttribute("Groups"_L1, d.Groups) + RRAttribute("maxplayers"_L1, d.Maxplayers)
                 + RRAttribute("drawtype"_L1, d.Drawtype) + RRAttribute("bestof"_L1, d.Bestof)
                 + RRAttribute("ptswin"_L1, d.Ptswin) + RRAttribute("ptsdraw"_L1, d.Ptsdraw)
                 + RRFlag("ptsprleg"_L1, d.Ptsprleg) + RRAttribute("wdftype"_L1, d.Wdftype)
                 + RRAttribute("startfrom"_L1, d.Startfrom) + RRAttribute("rounds"_L1, d.Rounds)
                 + RRAttribute("layout"_L1, d.Layout) + RRFlag("bestoflegs"_L1, d.Bestoflegs)
                 + RRAttribute("thedate"_L1, TQovUtil::DateTimeToXML(d.Thedate)) + u"/>"_s;
    // An empty list is written as one self-closing element, and the closing tag further down is
    // tied to the same condition. Change both together, or the tags no longer pair up.
    if (ARoundRobin.Groups.empty())
        lines << u"  <Groups/>"_s;
    else
        lines << u"  <Groups>"_s;
    for (const TXMLGroupType& group : ARoundRobin.Groups) {
        const QString head = u"    <Group"_s + RRAttribute("name"_L1, group.Name) + RRAttribute("num"_L1, group.Num)
                             + RRAttribute("players"_L1, static_cast<int>(group.Players.size()));
        if (group.Players.empty()) {
            lines << head + u"/>"_s;
            continue;
        }
        lines << head + u">"_s;
        for (const TXMLPlayerType& p : group.Players)
            lines << u"      <Player"_s + RRAttribute("num"_L1, p.Num) + RRAttribute("name"_L1, p.Name)
                         + RRAttribute("for"_L1, p.For) + RRAttribute("against"_L1, p.Against)
                         + RRAttribute("legdiff"_L1, p.Legdiff) + RRAttribute("won"_L1, p.Won)
                         + RRAttribute("draw"_L1, p.Draw) + RRAttribute("lost"_L1, p.Lost)
                         + RRAttribute("points"_L1, p.Points) + RRAttribute("pos"_L1, p.Pos) + u"/>"_s;
        lines << u"    </Group>"_s;
    }
    if (!ARoundRobin.Groups.empty())
        lines << u"  </Groups>"_s;
    lines << u"</Roundrobin>"_s;
    // The join puts line ends only between lines; the extra one ends the last line.
    return FromUnicode(lines.join(u"\r\n"_s) + u"\r\n"_s, kRoundRobinXmlEncoding);
}

}  // namespace qov::rrxml
