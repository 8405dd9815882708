#include "domain/knockout/TextToDraw.h"

#include <QStringList>

#include <algorithm>

#include <optional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxResultLines = 2047;
constexpr int kMaxLegDigits = 3;

struct TRawSides {
    QString First;
    QString Second;
    bool ByeLine = false;
};

bool IsByeLine(const QString& ALine)
{
    return ALine.endsWith(u" bye"_s, Qt::CaseInsensitive) || ALine.indexOf(u"v bye"_s, 2, Qt::CaseInsensitive) >= 2;
}

// The two sides of a line, or std::nullopt when it cannot be split into two.
std::optional<TRawSides> SplitLine(const QString& ALine)
{
    if (ALine.contains(u" v "_s)) {
        const QStringList parts = ALine.split(u" v "_s);
        if (parts.size() != 2)
            return std::nullopt;
        return TRawSides{parts[0], parts[1], false};
    }
    if (IsByeLine(ALine)) {
        const qsizetype at = ALine.indexOf(u" bye"_s, 0, Qt::CaseInsensitive);
        return TRawSides{ALine.left(at), u"bye"_s, true};
    }
    const qsizetype hyphens = ALine.count(u'-');
    if (hyphens == 1) {
        const qsizetype at = ALine.indexOf(u'-');
        return TRawSides{ALine.left(at), ALine.mid(at + 1), false};
    }
    for (qsizetype at = 1; hyphens > 1 && at + 1 < ALine.size(); ++at) {
        if (ALine[at] == u'-' && ALine[at - 1].isDigit() && ALine[at + 1].isDigit()
            && ALine[at - 1].unicode() < 0x80 && ALine[at + 1].unicode() < 0x80)
            return TRawSides{ALine.left(at), ALine.mid(at + 1), false};
    }
    return std::nullopt;
}

bool IsAsciiDigit(QChar AChar)
{
    return AChar >= u'0' && AChar <= u'9';
}

// Name and legs of a side read from its separator: the first side from its
// end, the second from its start. Digits up to the first blank are the legs;
// from that blank on everything is the name.
std::optional<TTextDrawSide> SideOf(const QString& ASide, bool AFromEnd)
{
    QString digits;
    QString name;
    bool inName = false;
    const qsizetype size = ASide.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = ASide[AFromEnd ? size - 1 - i : i];
        if (!inName && c == u' ')
            inName = true;
        if (!inName && IsAsciiDigit(c))
            digits += c;
        else
            name += c;
    }
    if (AFromEnd) {
        std::reverse(digits.begin(), digits.end());
        std::reverse(name.begin(), name.end());
    }
    if (digits.size() > kMaxLegDigits)
        return std::nullopt;
    TTextDrawSide side;
    side.Name = name.trimmed();
    side.Legs = digits.toInt();
    side.Bye = side.Name.compare(u"bye"_s, Qt::CaseInsensitive) == 0;
    return side;
}

// The number formed by the digits at the very end (or start) of a text.
int EdgeNumber(const QString& AText, bool AAtEnd)
{
    QString digits;
    const qsizetype size = AText.size();
    for (qsizetype i = 0; i < size && digits.size() < kMaxLegDigits; ++i) {
        const QChar c = AText[AAtEnd ? size - 1 - i : i];
        if (!IsAsciiDigit(c))
            break;
        digits += c;
    }
    if (AAtEnd)
        std::reverse(digits.begin(), digits.end());
    return digits.toInt();
}

bool IsDrawLineCount(qsizetype ACount)
{
    for (int count = 4; count <= 1024; count *= 2) {
        if (count == ACount)
            return true;
    }
    return false;
}

}  // namespace

Result<TTextDraw> ParseDrawText(const QString& AText, TTextImportKind AKind)
{
    QStringList lines = AText.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (AKind == TTextImportKind::Draw && !IsDrawLineCount(lines.size()))
        return Failure{u"The file holds %1 lines; a draw is read from 4, 8, 16 ... 1024 lines, one for each "
                       "first-round match."_s.arg(lines.size())};
    if (AKind == TTextImportKind::Results && (lines.isEmpty() || lines.size() > kMaxResultLines))
        return Failure{u"The file holds %1 lines; results are read from 1 to %2 lines."_s.arg(lines.size())
                           .arg(kMaxResultLines)};
    TTextDraw draw;
    bool bestOfFound = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            return Failure{u"Line %1 is empty."_s.arg(number)};
        const std::optional<TRawSides> sides = SplitLine(line);
        if (!sides)
            return Failure{u"Line %1 (\"%2\") cannot be split into two names: write them as \"Smith v Jones\", "
                           "\"Smith 3-2 Jones\" or \"Smith bye\"."_s.arg(number).arg(line.left(60))};
        TTextDrawLine parsed;
        parsed.Line = number;
        if (sides->ByeLine) {
            parsed.First = {sides->First.trimmed(), 0, false};
            parsed.Second = {u"bye"_s, 0, true};
        } else {
            const std::optional<TTextDrawSide> first = SideOf(sides->First, true);
            const std::optional<TTextDrawSide> second = SideOf(sides->Second, false);
            if (!first || !second)
                return Failure{u"Line %1 (\"%2\") holds legs of more than %3 digits."_s.arg(number)
                                   .arg(line.left(60))
                                   .arg(kMaxLegDigits)};
            parsed.First = *first;
            parsed.Second = *second;
            if (!bestOfFound) {
                draw.BestOf = std::max(EdgeNumber(sides->First, true), EdgeNumber(sides->Second, false));
                bestOfFound = true;
            }
        }
        if (parsed.First.Name.isEmpty() || parsed.Second.Name.isEmpty())
            return Failure{u"Line %1 (\"%2\") lacks a name on one side."_s.arg(number).arg(line.left(60))};
        if (parsed.First.Bye && parsed.Second.Bye)
            return Failure{u"Line %1 (\"%2\") pairs two byes."_s.arg(number).arg(line.left(60))};
        draw.Lines.push_back(std::move(parsed));
    }
    return draw;
}

}  // namespace qov
