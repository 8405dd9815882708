/*
 * Reads three kinds of XML list, of divisions, fixtures and players, into vectors of records. Each
 * parser hands WalkDocument the expected root name and a callback, which sees the tokens in
 * document order and gathers its records in locals of the parser. A failure from the callback or
 * the reader ends the walk and is passed on, so a caller gets the complete result or an error, not
 * the part read so far.
 */
#include "domain/downloads/LeagueXml.h"

#include <QFileInfo>
#include <QXmlStreamReader>

#include <functional>

namespace qov {

namespace {

// Walks a document, calling AToken for every start element, end element
// and text; refuses a document type declaration, a document that is not
// well formed or has content after its root, and a root of another name.
Result<void> WalkDocument(const QByteArray& AXml, const QString& ARoot,
                          const std::function<Result<void>(QXmlStreamReader&)>& AToken)
{
    QXmlStreamReader xml(AXml);
    // The number of open elements; a start element met at 0 is a root.
    int depth = 0;
    bool rootSeen = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            return Failure{QStringLiteral("The document carries a document type declaration.")};
        case QXmlStreamReader::StartElement:
            if (depth == 0) {
                if (rootSeen)
                    return Failure{QStringLiteral("The document has content after its end.")};
                if (xml.name() != ARoot)
                    return Failure{QStringLiteral("The document is no %1 list.").arg(ARoot)};
                rootSeen = true;
            }
            ++depth;
            // A callback's refusal ends the walk at once and becomes the result of the walk.
            if (const Result<void> taken = AToken(xml); !taken)
                return taken;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (const Result<void> taken = AToken(xml); !taken)
                return taken;
            break;
        case QXmlStreamReader::Characters:
            if (const Result<void> taken = AToken(xml); !taken)
                return taken;
            break;
        default:
            break;
        }
    }
    // atEnd() is also true after an error, so the loop ends the same way for a broken or cut-off
    // document, and only this test tells them apart.
    if (xml.hasError())
        return Failure{QStringLiteral("The document cannot be read: %1 (line %2).")
                           .arg(xml.errorString())
                           .arg(xml.lineNumber())};
    if (!rootSeen)
        return Failure{QStringLiteral("The document is no %1 list.").arg(ARoot)};
    return {};
}

QString Attribute(const QXmlStreamReader& AXml, const char* AName)
{
    // An absent attribute gives an empty string, the same as an empty one.
    return AXml.attributes().value(QLatin1StringView(AName)).toString().trimmed();
}

int IntegerAttribute(const QXmlStreamReader& AXml, const char* AName)
{
    // Gives 0 for an absent attribute or one that is no integer.
    return Attribute(AXml, AName).toInt();
}

bool IsInsideWebRoot(const QString& APath)
{
    // Only a relative path with forward slashes passes; refusing the colon keeps out drive letters
    // and addresses with a scheme.
    if (APath.isEmpty() || APath.startsWith(u'/') || APath.startsWith(u'\\') || APath.contains(u':')
        || APath.contains(u'\\'))
        return false;
    // Doubled and trailing slashes give empty parts. "lists/div1.xml" passes, "lists/../div1.xml"
    // and "lists//div1.xml" do not.
    for (const QString& part : APath.split(u'/'))
        if (part.isEmpty() || part == u"..")
            return false;
    return true;
}

}  // namespace

Result<std::vector<TLeagueDivision>> ParseLeagueDivisions(const QByteArray& AXml)
{
    std::vector<TLeagueDivision> divisions;
    const Result<void> read = WalkDocument(AXml, QStringLiteral("Divisions"), [&](QXmlStreamReader& AXmlReader) -> Result<void> {
        if (!AXmlReader.isStartElement() || AXmlReader.name() != u"Divs")
            return {};
        TLeagueDivision division;
        division.Div = IntegerAttribute(AXmlReader, "Div");
        division.Name = Attribute(AXmlReader, "Divname");
        division.Filename = Attribute(AXmlReader, "Filename");
        // One bad path refuses the whole list, so each returned division has a Filename that
        // passed this test.
        if (!IsInsideWebRoot(division.Filename))
            return Failure{QStringLiteral("The division %1 names no fixture list of the web service: %2")
                               .arg(division.Name, division.Filename)};
        divisions.push_back(std::move(division));
        return {};
    });
    if (!read)
        return Failure{read.error()};
    return divisions;
}

Result<std::vector<TLeagueFixture>> ParseLeagueFixtures(const QByteArray& AXml)
{
    std::vector<TLeagueFixture> fixtures;
    // Season and date are set by the enclosing elements and copied into each match that follows,
    // until the next Division or Fixture replaces them.
    int season = 0;
    QDate date;
    bool inMatch = false;
    const Result<void> read =
        WalkDocument(AXml, QStringLiteral("Fixturedates"), [&](QXmlStreamReader& AReader) -> Result<void> {
            if (AReader.isCharacters()) {
                // The reader may deliver one text in several pieces, so they are appended. back()
                // is the open match, as inMatch is set only after its record is pushed.
                if (inMatch)
                    fixtures.back().Matchname += AReader.text();
                return {};
            }
            if (AReader.isEndElement()) {
                if (AReader.name() == u"match" && inMatch) {
                    // Done once the text is complete: line breaks and indentation inside it shrink
                    // to single blanks.
                    fixtures.back().Matchname = fixtures.back().Matchname.simplified();
                    inMatch = false;
                }
                return {};
            }
            if (AReader.name() == u"Division") {
                season = IntegerAttribute(AReader, "Season");
            } else if (AReader.name() == u"Fixture") {
                const QString text = Attribute(AReader, "date");
                date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
                if (!date.isValid())
                    return Failure{QStringLiteral("A fixture date is no date: %1").arg(text)};
            } else if (AReader.name() == u"match") {
                TLeagueFixture fixture;
                fixture.Date = date;
                fixture.Season = season;
                fixture.Num = IntegerAttribute(AReader, "num");
                fixture.Home = Attribute(AReader, "Home");
                fixture.Away = Attribute(AReader, "Away");
                // Backslashes are turned first so that fileName() cuts the folders on every
                // platform: "web\a\m12.xml" gives "m12.xml".
                fixture.Filename = QFileInfo(Attribute(AReader, "Filename").replace(u'\\', u'/')).fileName();
                fixtures.push_back(std::move(fixture));
                inMatch = true;
            }
            return {};
        });
    if (!read)
        return Failure{read.error()};
    return fixtures;
}

Result<std::vector<TLeaguePlayer>> ParseLeaguePlayers(const QByteArray& AXml, const QString& AHome,
                                                      const QString& AAway)
{
    std::vector<TLeaguePlayer> players;
    QString county;
    bool taking = false;
    QStringList taken;
    // The size of players when the current county began; a larger size later means that county
    // brought players.
    std::size_t countyStart = 0;
    const Result<void> read = WalkDocument(AXml, QStringLiteral("Players"), [&](QXmlStreamReader& AReader) -> Result<void> {
        if (!AReader.isStartElement())
            return {};
        if (AReader.name() == u"County") {
            // A county is settled only when the next one starts, and only if it brought players.
            // An empty first block of a county thus leaves a later, filled one to be taken, while
            // a further block after that is skipped.
            if (taking && players.size() > countyStart)
                taken << county;
            county = Attribute(AReader, "Shortname");
            // The comparison is exact, case included, and Shortname has been trimmed while AHome
            // and AAway are used as given.
            taking = (county == AHome || county == AAway) && !taken.contains(county);
            countyStart = players.size();
        } else if (AReader.name() == u"Player" && taking) {
            TLeaguePlayer player;
            player.County = county;
            player.Sex = IntegerAttribute(AReader, "sex");
            player.Firstname = Attribute(AReader, "Firstname");
            player.Lastname = Attribute(AReader, "Lastname");
            player.Display = Attribute(AReader, "Player");
            players.push_back(std::move(player));
        }
        return {};
    });
    if (!read)
        return Failure{read.error()};
    // Players stand in document order, not home before away; if neither county occurs, the result
    // is an empty list and no failure.
    return players;
}

}  // namespace qov
