/*
 * Writes a knockout draw as XML bytes and reads such bytes back under strict rules. The reader
 * goes forward through the elements in exactly the order the writer puts them: Tournament with the
 * number of places, then Data with its rounds and matches. The number of places comes first
 * because it fixes how many rounds and matches must follow. The first fault ends the reading, and
 * its text travels through Error into the Failure, so a caller gets a whole draw or none. A change
 * to the element order or the names must be made on both sides.
 */
#include "domain/knockout/DrawXml.h"

#include "domain/knockout/BoxNumbering.h"
#include "platform/XmlText.h"

#include <QXmlStreamReader>

#include <optional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The declaration, the escaping and the final conversion to bytes all use this one value; if they
// differed, the file would declare an encoding its bytes do not have.
constexpr TextEncoding kDrawXmlEncoding = TextEncoding::Iso8859_15;

QString Esc(const QString& AText)
{
    return XmlEscaped(AText, kDrawXmlEncoding);
}

// Accepts the powers of two from 8 to 2048 and nothing between them, so 16 passes while 12 and
// 4096 do not.
bool IsDrawPlaceCount(int APlaces)
{
    for (int places = 8; places <= 2048; places *= 2) {
        if (places == APlaces)
            return true;
    }
    return false;
}

// Reads the elements of a draw file in their order, keeping the first fault
// with the line it stands on.
class TDrawXmlReader {
public:
    explicit TDrawXmlReader(QXmlStreamReader& AXml) : X(AXml) {}

    std::optional<TXMLDrawType> Read();
    QString Error;

private:
    bool Fail(const QString& AText)
    {
        // Only the first fault is kept, so a caller may report again on the way out without hiding
        // the real cause.
        if (Error.isEmpty())
            Error = u"line %1: %2"_s.arg(X.lineNumber()).arg(AText);
        // The constant false lets a caller report and leave in one statement.
        return false;
    }
    bool XmlFault()
    {
        return Fail(u"it is not well-formed XML (%1)"_s.arg(X.errorString()));
    }
    // The next start element under the current one; false at its end (or on
    // a fault, then with Error set).
    bool NextChild();
    bool Expect(QLatin1StringView AName);
    bool IntegerText(QLatin1StringView AName, int& AValue);
    bool Text(QLatin1StringView AName, QString& AValue);
    bool IntegerAttribute(const QXmlStreamAttributes& AAttributes, QLatin1StringView AName, int& AValue);
    bool ReadTournament(TXMLDrawType& ADraw);
    bool ReadRound(TXMLRoundType& ARound, int& ANextMatch);
    bool ReadMatch(TXMLMatchType& AMatch);

    QXmlStreamReader& X;
};

// Works only if the child found before has been read up to its end tag. Otherwise that end tag
// would be taken for the end of the parent. A false result has two meanings, so callers look at
// Error to tell a normal end from a fault.
bool TDrawXmlReader::NextChild()
{
    while (!X.atEnd()) {
        switch (X.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
            return false;
        case QXmlStreamReader::DTD:
            return Fail(u"the file carries a document type declaration"_s);
        // Blanks are let through because the line breaks and indents between elements arrive as
        // characters too.
        case QXmlStreamReader::Characters:
            if (!X.isWhitespace())
                return Fail(u"text \"%1\" stands outside an element of its own"_s.arg(X.text().left(20)));
            break;
        default:
            break;
        }
    }
    // atEnd() is also true after a parser error, so the loop stops there and the error is turned
    // into a message here.
    return X.hasError() ? XmlFault() : false;
}

bool TDrawXmlReader::Expect(QLatin1StringView AName)
{
    // With Error still empty the parent simply ended too early; otherwise NextChild has already
    // named the fault.
    if (!NextChild())
        return Error.isEmpty() ? Fail(u"the element %1 is missing"_s.arg(AName)) : false;
    if (X.name() != AName)
        return Fail(u"the element %1 stands where %2 belongs"_s.arg(X.name(), AName));
    return true;
}

bool TDrawXmlReader::Text(QLatin1StringView AName, QString& AValue)
{
    if (!Expect(AName))
        return false;
    // readElementText() raises an error on a nested element. On success it stops at the end tag,
    // which is where the next NextChild call must start.
    AValue = X.readElementText();
    return !X.hasError() || Fail(u"the element %1 holds more than text (%2)"_s.arg(AName, X.errorString()));
}

bool TDrawXmlReader::IntegerText(QLatin1StringView AName, int& AValue)
{
    QString text;
    if (!Text(AName, text))
        return false;
    bool isNumber = false;
    // Blanks around the number are allowed, but an empty element fails. A negative number passes
    // here, unlike in IntegerAttribute.
    AValue = text.trimmed().toInt(&isNumber);
    return isNumber || Fail(u"the element %1 is not a whole number (\"%2\")"_s.arg(AName, text.left(20)));
}

bool TDrawXmlReader::IntegerAttribute(const QXmlStreamAttributes& AAttributes, QLatin1StringView AName, int& AValue)
{
    // A missing attribute would read as an empty value, so it is tested first to get a message of
    // its own.
    if (!AAttributes.hasAttribute(AName))
        return Fail(u"the element Match lacks its attribute %1"_s.arg(AName));
    bool isNumber = false;
    const QStringView text = AAttributes.value(AName);
    AValue = text.trimmed().toInt(&isNumber);
    return (isNumber && AValue >= 0)
           || Fail(u"the attribute %1 of Match is not a whole number (\"%2\")"_s.arg(AName, text.left(20)));
}

bool TDrawXmlReader::ReadTournament(TXMLDrawType& ADraw)
{
    // The chain of || reads from left to right and stops at the first failure, so this order is
    // the order required in the file.
    if (!Expect("Tournament"_L1) || !IntegerText("Id"_L1, ADraw.Id) || !Text("Name"_L1, ADraw.Name)
        || !Text("Description"_L1, ADraw.Description) || !Text("Updated"_L1, ADraw.Updated)
        || !IntegerText("Drawtype"_L1, ADraw.Drawtype))
        return false;
    // Must come before the number is used: Read derives the round count and the boxes per round
    // from it.
    if (!IsDrawPlaceCount(ADraw.Drawtype))
        return Fail(u"the element Drawtype is %1, not a draw of 8, 16, ... 2048 places"_s.arg(ADraw.Drawtype));
    // This call also consumes the end tag of Tournament, without which the search for Data would
    // stop at that tag.
    if (NextChild())
        return Fail(u"the element %1 does not belong in Tournament"_s.arg(X.name()));
    return Error.isEmpty();
}

bool TDrawXmlReader::ReadMatch(TXMLMatchType& AMatch)
{
    if (X.name() != "Match"_L1)
        return Fail(u"the element %1 stands where Match belongs"_s.arg(X.name()));
    const QXmlStreamAttributes attributes = X.attributes();
    if (!IntegerAttribute(attributes, "Matchnum"_L1, AMatch.Matchnum)
        || !IntegerAttribute(attributes, "LegSetL"_L1, AMatch.LegSetL)
        || !IntegerAttribute(attributes, "LegSetR"_L1, AMatch.LegSetR)
        || !IntegerAttribute(attributes, "BestOfLegs"_L1, AMatch.BestOfLegs)
        || !IntegerAttribute(attributes, "BestOfSets"_L1, AMatch.BestOfSets))
        return false;
    // The text attributes are optional: a missing one gives an empty string, while the numbers
    // above must be present.
    AMatch.Player = attributes.value("Player"_L1).toString();
    AMatch.Opponent = attributes.value("Opponent"_L1).toString();
    AMatch.Board = attributes.value("Board"_L1).toString();
    AMatch.Time = attributes.value("Time"_L1).toString();
    // Moves past the end of Match, which the parser reports for the short form with a closing
    // slash as well.
    if (NextChild())
        return Fail(u"the element Match %1 holds an element %2"_s.arg(AMatch.Matchnum).arg(X.name()));
    return Error.isEmpty();
}

bool TDrawXmlReader::ReadRound(TXMLRoundType& ARound, int& ANextMatch)
{
    if (!IntegerText("Roundnum"_L1, ARound.Roundnum) || !Text("Description"_L1, ARound.Description))
        return false;
    while (NextChild()) {
        TXMLMatchType match;
        if (!ReadMatch(match))
            return false;
        // Numbers run on through the whole draw, because the caller keeps the counter across
        // rounds. In a draw of 8 places the rounds hold 1 to 4, 5 to 6 and 7, so a gap, a repeat
        // or a swap is refused.
        if (match.Matchnum != ANextMatch)
            return Fail(u"the element Match is numbered %1 where %2 belongs"_s.arg(match.Matchnum).arg(ANextMatch));
        ++ANextMatch;
        ARound.Matches.push_back(std::move(match));
    }
    return Error.isEmpty();
}

std::optional<TXMLDrawType> TDrawXmlReader::Read()
{
    TXMLDrawType draw;
    if (!Expect("Draw"_L1) || !ReadTournament(draw) || !Expect("Data"_L1))
        return std::nullopt;
    const std::size_t rounds = std::size_t(RoundCount(draw.Drawtype));
    draw.Rounds.reserve(rounds);
    int nextMatch = 1;
    while (NextChild()) {
        if (X.name() != "Round"_L1) {
            Fail(u"the element %1 stands where Round belongs"_s.arg(X.name()));
            return std::nullopt;
        }
        const std::size_t index = draw.Rounds.size();
        // Checked before BoxesInRound is asked, so that it never gets a round beyond the final.
        if (index >= rounds) {
            Fail(u"a draw of %1 places has only %2 rounds"_s.arg(draw.Drawtype).arg(rounds));
            return std::nullopt;
        }
        const int roundnum = int(index) + 1;
        const std::size_t boxes = std::size_t(BoxesInRound(draw.Drawtype, roundnum));
        TXMLRoundType round;
        round.Matches.reserve(boxes);
        if (!ReadRound(round, nextMatch))
            return std::nullopt;
        // The round's own number and its match count must both fit its position; a round out of
        // order fails even if its matches are numbered correctly.
        if (round.Roundnum != roundnum || round.Matches.size() != boxes) {
            Fail(u"the element Round %1 holds %2 matches where round %3 of %4 places has %5"_s.arg(round.Roundnum)
                     .arg(round.Matches.size())
                     .arg(roundnum)
                     .arg(draw.Drawtype)
                     .arg(boxes));
            return std::nullopt;
        }
        draw.Rounds.push_back(std::move(round));
    }
    // The loop also ends on a fault, so this comes before the rounds are counted.
    if (!Error.isEmpty())
        return std::nullopt;
    if (draw.Rounds.size() != rounds) {
        Fail(u"the element Data holds %1 rounds where a draw of %2 places has %3"_s.arg(draw.Rounds.size())
                 .arg(draw.Drawtype)
                 .arg(rounds));
        return std::nullopt;
    }
    // Consumes the end tag of Draw. If NextChild has already set a fault, the Fail below changes
    // nothing, because the first text stays.
    if (NextChild() || !Error.isEmpty()) {
        Fail(u"the element %1 does not belong after Data"_s.arg(X.name()));
        return std::nullopt;
    }
    // Only blanks, comments and processing instructions may follow the
    // document element. The bytes are given whole, so running out of them
    // here is the end of the document.
    while (!X.atEnd()) {
        const QXmlStreamReader::TokenType token = X.readNext();
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::DTD
            || (token == QXmlStreamReader::Characters && !X.isWhitespace())) {
            Fail(u"content follows the element Draw"_s);
            return std::nullopt;
        }
    }
    if (X.hasError() && X.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        Fail(u"content follows the element Draw (%1)"_s.arg(X.errorString()));
        return std::nullopt;
    }
    return draw;
}

}  // namespace

// Builds the rounds with the same running match numbers that ReadRound demands. Matches get only a
// number; their other fields keep their defaults.
std::vector<TXMLRoundType> EmptyDrawRounds(int APlaces)
{
    std::vector<TXMLRoundType> rounds;
    const int count = RoundCount(APlaces);
    int box = 0;
    for (int round = 1; round <= count; ++round) {
        TXMLRoundType added;
        added.Roundnum = round;
        // RoundName gets the number of rounds still to come: 2, 1 and 0 for the three rounds of 8
        // places.
        added.Description = RoundName(count - round);
        for (int i = 0; i < BoxesInRound(APlaces, round); ++i) {
            TXMLMatchType match;
            match.Matchnum = ++box;
            added.Matches.push_back(match);
        }
        rounds.push_back(std::move(added));
    }
    return rounds;
}

// Writes the draw as it is given, without checking it: a draw with a missing round or match still
// gives bytes, but ReadDrawXml refuses them.
QByteArray DrawXmlBytes(const TXMLDrawType& ADraw)
{
    // One text appended piece by piece: a box costs no formatting pass of
    // its own.
    const QString crlf = u"\r\n"_s;
    QString text = XmlDeclaration(kDrawXmlEncoding) % crlf % u"<Draw>"_s % crlf % u"  <Tournament>"_s % crlf
                   % u"    <Id>"_s % QString::number(ADraw.Id) % u"</Id>"_s % crlf % u"    <Name>"_s % Esc(ADraw.Name)
                   % u"</Name>"_s % crlf % u"    <Description>"_s % Esc(ADraw.Description) % u"</Description>"_s % crlf
                   % u"    <Updated>"_s % Esc(ADraw.Updated) % u"</Updated>"_s % crlf % u"    <Drawtype>"_s
                   % QString::number(ADraw.Drawtype) % u"</Drawtype>"_s % crlf % u"  </Tournament>"_s % crlf
                   % u"  <Data>"_s % crlf;
    qsizetype boxes = 0;
    for (const TXMLRoundType& round : ADraw.Rounds)
        boxes += qsizetype(round.Matches.size());
    // An estimate of 160 characters per match, which saves repeated growing of the text; longer
    // names only make it grow again.
    text.reserve(text.size() + boxes * 160);
    for (const TXMLRoundType& round : ADraw.Rounds) {
        text += u"    <Round>"_s % crlf % u"      <Roundnum>"_s % QString::number(round.Roundnum) % u"</Roundnum>"_s
                % crlf % u"      <Description>"_s % Esc(round.Description) % u"</Description>"_s % crlf;
        for (const TXMLMatchType& match : round.Matches)
            text += u"      <Match Matchnum=\""_s % QString::number(match.Matchnum) % u"\" Player=\""_s
                    % Esc(match.Player) % u"\" LegSetL=\""_s % QString::number(match.LegSetL) % u"\" Opponent=\""_s
                    % Esc(match.Opponent) % u"\" LegSetR=\""_s % QString::number(match.LegSetR) % u"\" Board=\""_s
                    % Esc(match.Board) % u"\" Time=\""_s % Esc(match.Time) % u"\" BestOfLegs=\""_s
                    % QString::number(match.BestOfLegs) % u"\" BestOfSets=\""_s % QString::number(match.BestOfSets)
                    % u"\"/>"_s % crlf;
        text += u"    </Round>"_s % crlf;
    }
    text += u"  </Data>"_s % crlf % u"</Draw>"_s % crlf;
    return FromUnicode(text, kDrawXmlEncoding);
}

// The size is tested before any parsing, and a file of exactly the limit still passes. Each
// failing path of Read sets Error first, so the Failure carries a reason.
Result<TXMLDrawType> ReadDrawXml(const QByteArray& ABytes)
{
    if (ABytes.size() > MaxDrawXmlBytes)
        return Failure{u"it is larger than %1 bytes"_s.arg(MaxDrawXmlBytes)};
    QXmlStreamReader xml;
    // An empty text from FeedXmlReader means the bytes were taken; any other text is the reason
    // for refusing them.
    if (const QString refused = FeedXmlReader(xml, ABytes); !refused.isEmpty())
        return Failure{refused};
    TDrawXmlReader reader(xml);
    std::optional<TXMLDrawType> draw = reader.Read();
    if (!draw)
        return Failure{reader.Error};
    return std::move(*draw);
}

}  // namespace qov
