/*
 * Reads a score file into plain records and writes such records as a score file. When reading, the
 * bytes pass through FeedXmlReader to TBodyReader, whose methods walk down from BODY to the single
 * visits on one shared stream reader; each begins on the start tag of its element and, when it
 * succeeds, leaves the stream at that element's end. A fault travels up as false with its first
 * text kept in Error, and no partly filled record is handed out. When writing, the whole document
 * is built as one string and encoded once at the end.
 */
#include "engine/publishing/ScoreXmlFile.h"

#include "platform/FileRead.h"
#include "platform/XmlText.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>
#include <optional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The ranges a value of the file may take.
constexpr int kMaxCount = 99999;
// Bounds STARTFROM from above and pointsinleg in both directions.
constexpr int kMaxPoints = 100000;
// Three treble twenties: 3 x 60.
constexpr int kMaxVisitScore = 180;

// Both ends belong to the range, so kFlag takes 0 and 1.
struct TRange {
    int Min;
    int Max;
};

constexpr TRange kCount{0, kMaxCount};
constexpr TRange kFlag{0, 1};

// Reads the document element BODY and what lies under it, finding elements
// and attributes by name, so that their order does not matter. The first
// element of a name counts; unknown elements are passed over. The first
// fault stops the reading and is kept in Error.
class TBodyReader {
public:
    // The stream reader is only borrowed: it must outlive this object and already hold the
    // document, not yet read past its document element.
    explicit TBodyReader(QXmlStreamReader& AXml) : X(AXml) {}

    // For one call only: it runs the stream to its end and moves the records out.
    std::optional<TScoreXmlBody> Read();
    // Stays empty unless Read gives std::nullopt.
    QString Error;

private:
    bool ReadFormat();
    bool ReadLegs();
    bool ReadLeg(TScoreXmlLeg& ALeg);
    bool ReadSide(TScoreXmlScores& ASide, const QString& AWhere);
    // The text of the element whose start was just read; false (with the
    // reason) when it holds elements or the XML breaks.
    bool ElementText(QString& AText);

    // AWhat gives the name of the value for the message, made only when the
    // value is refused.
    template <class TWhat>
    bool Number(QStringView AText, TRange ARange, int& AValue, const TWhat& AWhat);
    // A missing optional attribute leaves AValue as it was, which here is the default of the
    // record.
    bool Attribute(const QXmlStreamAttributes& AAttributes, QLatin1StringView AName, int& AValue, TRange ARange,
                   const QString& AWhere, bool ARequired);
    bool Fail(const QString& AText);
    bool XmlFault();

    QXmlStreamReader& X;
    // Filled piece by piece, and given out only after the whole document has passed.
    TScoreXmlBody FBody;
};

// The result is false in every case, so that a check can end with "return Fail(...)". A later text
// does not replace the first one.
bool TBodyReader::Fail(const QString& AText)
{
    if (Error.isEmpty())
        Error = AText;
    return false;
}

// The parser's text is put in last, so a percent sign in it cannot be taken for one of the places
// to fill.
bool TBodyReader::XmlFault()
{
    return Fail(u"it is not well-formed XML (line %1, column %2: %3)"_s.arg(X.lineNumber())
                    .arg(X.columnNumber())
                    .arg(X.errorString()));
}

template <class TWhat>
bool TBodyReader::Number(QStringView AText, TRange ARange, int& AValue, const TWhat& AWhat)
{
    bool isNumber = false;
    // Blanks around the number are allowed. A number too large for an int fails here already, so
    // 99999999999 is reported as not a whole number and not as out of range.
    const int value = AText.trimmed().toInt(&isNumber);
    // Quotes at most 20 characters of the value, which keeps a long text out of the message.
    if (!isNumber)
        return Fail(u"%1 is not a whole number (\"%2\")"_s.arg(AWhat(), AText.left(20)));
    if (value < ARange.Min || value > ARange.Max)
        return Fail(u"%1 is %2, outside %3 to %4"_s.arg(AWhat()).arg(value).arg(ARange.Min).arg(ARange.Max));
    AValue = value;
    return true;
}

bool TBodyReader::Attribute(const QXmlStreamAttributes& AAttributes, QLatin1StringView AName, int& AValue,
                            TRange ARange, const QString& AWhere, bool ARequired)
{
    const auto what = [&]() -> QString { return AWhere + u" attribute "_s + AName; };
    const QStringView value = AAttributes.value(AName);
    // An attribute given empty is there: only a missing one is missing.
    if (value.isNull() && !AAttributes.hasAttribute(AName))
        return !ARequired || Fail(what() + u" is missing"_s);
    // An attribute given empty comes here and is refused as not a whole number, even where it is
    // optional.
    return Number(value, ARange, AValue, what);
}

bool TBodyReader::ElementText(QString& AText)
{
    // A child element makes readElementText raise an error in the reader, so the one test below
    // covers that case and broken XML alike.
    AText = X.readElementText();
    return !X.hasError() || XmlFault();
}

std::optional<TScoreXmlBody> TBodyReader::Read()
{
    while (!X.atEnd() && !X.isStartElement()) {
        // A document type can stand only before the document element, so this loop is the one
        // place to look for it. Stopping here means that no entity declared in the file is
        // expanded.
        if (X.readNext() == QXmlStreamReader::DTD) {
            Fail(u"it declares a document type, which a score file never does"_s);
            return std::nullopt;
        }
    }
    // atEnd is also true after an error, so broken XML and a document without an element are told
    // apart here.
    if (X.hasError() || !X.isStartElement()) {
        if (X.hasError())
            XmlFault();
        else
            Fail(u"it holds no XML element"_s);
        return std::nullopt;
    }
    if (X.name() != "BODY"_L1) {
        Fail(u"its document element is %1, not BODY"_s.arg(X.name().left(40)));
        return std::nullopt;
    }
    bool haveFormat = false;
    bool haveLegs = false;
    // This also ends on an XML error, which is caught by the hasError test after the rest of the
    // document has been read.
    while (X.readNextStartElement()) {
        bool read = true;
        // A second FORMAT or LEGS falls through to the skipping below; otherwise the legs of a
        // second LEGS would be added to those of the first.
        if (X.name() == "FORMAT"_L1 && !haveFormat) {
            haveFormat = true;
            read = ReadFormat();
        } else if (X.name() == "LEGS"_L1 && !haveLegs) {
            haveLegs = true;
            read = ReadLegs();
        } else {
            X.skipCurrentElement();
        }
        if (!read)
            return std::nullopt;
    }
    // The rest of the document must be well-formed too.
    while (!X.atEnd())
        X.readNext();
    if (X.hasError()) {
        XmlFault();
        return std::nullopt;
    }
    // A missing LEGS needs no test of its own: it leaves 0 legs, which passes only when FORMAT
    // gives 0 too.
    if (!haveFormat) {
        Fail(u"it has no FORMAT"_s);
        return std::nullopt;
    }
    const auto held = static_cast<int>(FBody.Legs.size());
    // Compared only now, since LEGS may stand before FORMAT in the file.
    if (FBody.Format.Legs > held) {
        Fail(u"FORMAT gives %1 legs, but the file holds %2"_s.arg(FBody.Format.Legs).arg(held));
        return std::nullopt;
    }
    // The number in FORMAT decides: with 3 given and 5 held, the last two legs are dropped. It
    // cannot add empty legs, because a larger number was refused above.
    FBody.Legs.resize(static_cast<std::size_t>(FBody.Format.Legs));
    return std::move(FBody);
}

bool TBodyReader::ReadFormat()
{
    TScoreXmlFormat& format = FBody.Format;
    // Each entry points into FBody.Format, so a further element needs only a further row in the
    // table.
    struct TTextField {
        QLatin1StringView Name;
        QString* Value;
        bool Seen = false;
    };
    // These may be missing, and their text is taken as written: DATE is not checked to be a date.
    TTextField texts[] = {
        {"PLAYERLEFT"_L1, &format.PlayerLeft}, {"PLAYERRIGHT"_L1, &format.PlayerRight},
        {"DATE"_L1, &format.Date},             {"GAMETYPE"_L1, &format.GameType},
        {"MATCHTYPE"_L1, &format.MatchType},   {"MATCHTYPEX"_L1, &format.MatchTypeX},
        {"PLAYERTYPE"_L1, &format.PlayerType},
    };
    struct TNumberField {
        QLatin1StringView Name;
        int* Value;
        TRange Range;
        bool Seen = false;
    };
    // All of these must be given; the loop at the end names the first one that was not seen.
    TNumberField numbers[] = {
        {"BOLEGS"_L1, &format.BoLegs, kCount},
        {"BOSETS"_L1, &format.BoSets, kCount},
        {"STARTFROM"_L1, &format.StartFrom, {1, kMaxPoints}},
        {"THROWFIRST"_L1, &format.ThrowFirst, kFlag},
        {"LEGS"_L1, &format.Legs, {0, MaxScoreXmlLegs}},
    };
    while (X.readNextStartElement()) {
        // Copied, because the view from name() does not outlast the next read and the name is
        // still needed for the message.
        const QString name = X.name().toString();
        // An element already seen matches neither table, so a repeated one is skipped and the
        // first value stays.
        const auto text = std::find_if(std::begin(texts), std::end(texts),
                                       [&](const TTextField& AField) { return name == AField.Name && !AField.Seen; });
        const auto number = std::find_if(std::begin(numbers), std::end(numbers), [&](const TNumberField& AField) {
            return name == AField.Name && !AField.Seen;
        });
        if (text == std::end(texts) && number == std::end(numbers)) {
            X.skipCurrentElement();
            continue;
        }
        QString value;
        if (!ElementText(value))
            return false;
        if (text != std::end(texts)) {
            text->Seen = true;
            *text->Value = value;
        } else {
            number->Seen = true;
            if (!Number(value, number->Range, *number->Value, [&name]() -> QString { return u"FORMAT "_s + name; }))
                return false;
        }
    }
    // Must come before the search for missing fields: broken XML ends the loop early and would be
    // reported as a missing element.
    if (X.hasError())
        return XmlFault();
    for (const TNumberField& field : numbers)
        if (!field.Seen)
            return Fail(u"FORMAT has no %1"_s.arg(field.Name));
    return true;
}

bool TBodyReader::ReadLegs()
{
    while (X.readNextStartElement()) {
        if (X.name() != "LEG"_L1) {
            X.skipCurrentElement();
            continue;
        }
        // Tested before the leg is added, so the 1000th leg is refused without being stored.
        if (static_cast<int>(FBody.Legs.size()) >= MaxScoreXmlLegs)
            return Fail(u"it holds more than %1 legs"_s.arg(MaxScoreXmlLegs));
        // Added first and then filled in place: ReadLeg takes the position of the leg from the
        // size of the list, and the reference holds because ReadLeg adds no legs.
        FBody.Legs.emplace_back();
        if (!ReadLeg(FBody.Legs.back()))
            return false;
    }
    return !X.hasError() || XmlFault();
}

bool TBodyReader::ReadLeg(TScoreXmlLeg& ALeg)
{
    // Counts the legs by their place in the file, from 1, and not by num, which has not been read
    // yet and may itself be the fault.
    const QString where = u"LEG %1"_s.arg(FBody.Legs.size());
    // Fetched before the children are read, since the stream then moves on to their attributes.
    const QXmlStreamAttributes attributes = X.attributes();
    // num is required; setnum may be missing, as in a file written with EditorGrid, and then stays
    // 0.
    if (!Attribute(attributes, "num"_L1, ALeg.Num, kCount, where, true)
        || !Attribute(attributes, "setnum"_L1, ALeg.Setnum, kCount, where, false))
        return false;
    bool haveLeft = false;
    bool haveRight = false;
    while (X.readNextStartElement()) {
        bool read = true;
        if (X.name() == "LEFT"_L1 && !haveLeft) {
            haveLeft = true;
            read = ReadSide(ALeg.Left, where + u" LEFT"_s);
        } else if (X.name() == "RIGHT"_L1 && !haveRight) {
            haveRight = true;
            read = ReadSide(ALeg.Right, where + u" RIGHT"_s);
        } else {
            X.skipCurrentElement();
        }
        if (!read)
            return false;
    }
    if (X.hasError())
        return XmlFault();
    // When both sides are missing, the message names LEFT.
    if (!haveLeft || !haveRight)
        return Fail(where + (haveLeft ? u" has no RIGHT"_s : u" has no LEFT"_s));
    return true;
}

bool TBodyReader::ReadSide(TScoreXmlScores& ASide, const QString& AWhere)
{
    const QXmlStreamAttributes attributes = X.attributes();
    // The checks stop at the first refusal. codarts ends at 3, the darts of one visit; legs and
    // sets are optional because EditorGrid leaves them out.
    if (!Attribute(attributes, "start"_L1, ASide.Start, kFlag, AWhere, true)
        || !Attribute(attributes, "codarts"_L1, ASide.Codarts, {0, 3}, AWhere, true)
        || !Attribute(attributes, "darts"_L1, ASide.Darts, kCount, AWhere, true)
        || !Attribute(attributes, "pointsinleg"_L1, ASide.Pointsinleg, {-kMaxPoints, kMaxPoints}, AWhere, true)
        || !Attribute(attributes, "legs"_L1, ASide.Legs, kCount, AWhere, false)
        || !Attribute(attributes, "sets"_L1, ASide.Sets, kCount, AWhere, false))
        return false;
    // A missing name is no fault and gives an empty text.
    ASide.Player = attributes.value("player"_L1).toString();
    ASide.Team = attributes.value("team"_L1).toString();
    while (X.readNextStartElement()) {
        if (X.name() != "SCORE"_L1) {
            X.skipCurrentElement();
            continue;
        }
        // Tested before the text is read, so visit 301 is refused whatever it holds.
        if (ASide.Scores.size() >= MaxScoreXmlVisits)
            return Fail(u"%1 holds more than %2 visits"_s.arg(AWhere).arg(MaxScoreXmlVisits));
        QString text;
        int score = 0;
        // The score is appended only after it passes, hence the + 1: with four visits held, a
        // fault is reported at SCORE 5. Only the range is checked here, so 179 passes although
        // three darts cannot make it.
        if (!ElementText(text) || !Number(text, {0, kMaxVisitScore}, score, [&]() -> QString {
                return AWhere + u" SCORE %1"_s.arg(ASide.Scores.size() + 1);
            }))
            return false;
        ASide.Scores << score;
    }
    return !X.hasError() || XmlFault();
}

// One constant for the declaration, the escaping and the bytes, so that the three cannot disagree.
constexpr TextEncoding kScoreXmlEncoding = TextEncoding::Iso8859_15;

QString Escaped(const QString& AText)
{
    return XmlEscaped(AText, kScoreXmlEncoding);
}

// One element with a text on a line of its own.
void AddTextElement(QString& AOut, QLatin1StringView AIndent, QLatin1StringView AName, const QString& AText)
{
    AOut.append(AIndent).append(u'<').append(AName).append(u'>').append(Escaped(AText));
    AOut.append(u"</"_s).append(AName).append(u">\r\n"_s);
}

// Writes the blank before the name, so attributes can follow the tag name and each other directly.
void AddAttribute(QString& AOut, QLatin1StringView AName, const QString& AValue)
{
    AOut.append(u' ').append(AName).append(u"=\""_s).append(Escaped(AValue)).append(u'"');
}

void AddSide(QString& AOut, QLatin1StringView AName, const TScoreXmlScores& ASide, TScoreXmlFields AFields)
{
    AOut.append(u"      <"_s).append(AName);
    AddAttribute(AOut, "start"_L1, QString::number(ASide.Start));
    AddAttribute(AOut, "codarts"_L1, QString::number(ASide.Codarts));
    AddAttribute(AOut, "darts"_L1, QString::number(ASide.Darts));
    AddAttribute(AOut, "pointsinleg"_L1, QString::number(ASide.Pointsinleg));
    // The reader can do without these four, so it takes both forms of the file.
    if (AFields == TScoreXmlFields::Full) {
        AddAttribute(AOut, "legs"_L1, QString::number(ASide.Legs));
        AddAttribute(AOut, "sets"_L1, QString::number(ASide.Sets));
        AddAttribute(AOut, "player"_L1, ASide.Player);
        AddAttribute(AOut, "team"_L1, ASide.Team);
    }
    // A side without visits closes in its own start tag; the reader then finds no children and
    // leaves the list empty.
    if (ASide.Scores.isEmpty()) {
        AOut += u"/>\r\n"_s;
        return;
    }
    AOut += u">\r\n"_s;
    for (const int score : ASide.Scores)
        AOut += u"        <SCORE>"_s + QString::number(score) + u"</SCORE>\r\n"_s;
    AOut.append(u"      </"_s).append(AName).append(u">\r\n"_s);
}

}  // namespace

QByteArray ScoreXmlBytes(const TScoreXmlBody& ABody, TScoreXmlFields AFields)
{
    const TScoreXmlFormat& format = ABody.Format;
    QString out = XmlDeclaration(kScoreXmlEncoding) + u"\r\n<BODY>\r\n  <FORMAT>\r\n"_s;
    constexpr QLatin1StringView indent("    ");
    AddTextElement(out, indent, "PLAYERLEFT"_L1, format.PlayerLeft);
    AddTextElement(out, indent, "PLAYERRIGHT"_L1, format.PlayerRight);
    AddTextElement(out, indent, "BOLEGS"_L1, QString::number(format.BoLegs));
    AddTextElement(out, indent, "BOSETS"_L1, QString::number(format.BoSets));
    AddTextElement(out, indent, "DATE"_L1, format.Date);
    AddTextElement(out, indent, "GAMETYPE"_L1, format.GameType);
    AddTextElement(out, indent, "MATCHTYPE"_L1, format.MatchType);
    AddTextElement(out, indent, "MATCHTYPEX"_L1, format.MatchTypeX);
    AddTextElement(out, indent, "PLAYERTYPE"_L1, format.PlayerType);
    AddTextElement(out, indent, "STARTFROM"_L1, QString::number(format.StartFrom));
    AddTextElement(out, indent, "THROWFIRST"_L1, QString::number(format.ThrowFirst));
    // Counted from the legs themselves and not taken from format.Legs, because the reader refuses
    // a file that gives more legs than it holds.
    AddTextElement(out, indent, "LEGS"_L1, QString::number(ABody.Legs.size()));
    out += u"  </FORMAT>\r\n"_s;
    // Without legs the element is written in its short form, and the function ends here.
    if (ABody.Legs.empty()) {
        out += u"  <LEGS/>\r\n</BODY>\r\n"_s;
        return FromUnicode(out, kScoreXmlEncoding);
    }
    out += u"  <LEGS>\r\n"_s;
    for (const TScoreXmlLeg& leg : ABody.Legs) {
        out += u"    <LEG"_s;
        AddAttribute(out, "num"_L1, QString::number(leg.Num));
        if (AFields == TScoreXmlFields::Full)
            AddAttribute(out, "setnum"_L1, QString::number(leg.Setnum));
        out += u">\r\n"_s;
        AddSide(out, "LEFT"_L1, leg.Left, AFields);
        AddSide(out, "RIGHT"_L1, leg.Right, AFields);
        out += u"    </LEG>\r\n"_s;
    }
    out += u"  </LEGS>\r\n</BODY>\r\n"_s;
    return FromUnicode(out, kScoreXmlEncoding);
}

Result<void> SaveScoreXml(const TScoreXmlBody& ABody, const QString& AFilename, TScoreXmlFields AFields)
{
    QSaveFile file(AFilename);
    // The steps run from left to right and stop at the first that fails. QSaveFile writes to a
    // temporary file that takes the final name only in commit, so after a failure an older file of
    // that name is still whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(ScoreXmlBytes(ABody, AFields)) < 0 || !file.commit())
        return Failure{u"The file %1 cannot be written: %2"_s.arg(AFilename, file.errorString())};
    return {};
}

Result<TScoreXmlBody> ReadScoreXml(const QByteArray& ABytes)
{
    // Tested before the parser sees the bytes, and here as well as in LoadBODY, since this
    // function can be called without it.
    if (ABytes.size() > MaxScoreXmlBytes)
        return Failure{u"it is larger than %1 bytes"_s.arg(MaxScoreXmlBytes)};
    QXmlStreamReader xml;
    // An empty text means that the bytes were accepted; any other text is the reason for the
    // refusal.
    if (const QString refused = FeedXmlReader(xml, ABytes); !refused.isEmpty())
        return Failure{refused};
    TBodyReader reader(xml);
    std::optional<TScoreXmlBody> body = reader.Read();
    // The reader's texts start with "it" or the name of an element and have no full stop, because
    // LoadBODY sets them after a colon and adds the stop itself.
    if (!body)
        return Failure{reader.Error};
    return std::move(*body);
}

Result<TScoreXmlBody> LoadBODY(const QString& AFilename)
{
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{u"The file %1 cannot be opened: %2"_s.arg(AFilename, file.errorString())};
    const std::optional<QByteArray> bytes = ReadAtMost(file, MaxScoreXmlBytes);
    if (!bytes)
        return Failure{
            u"The file %1 is not a score file: it is larger than %2 bytes."_s.arg(AFilename).arg(MaxScoreXmlBytes)};
    Result<TScoreXmlBody> body = ReadScoreXml(*bytes);
    if (!body)
        return Failure{u"The file %1 is not a score file: %2."_s.arg(AFilename, body.error())};
    return body;
}

QString ScoreXmlFolder()
{
    const QString folder = Setting::ExpScores.Read();
    // The export folder is asked for only when the setting gives nothing.
    return folder.isEmpty() ? GetExportFolder(false) : folder;
}

}  // namespace qov
