/*
 * Turns plain text into paired sides, one match per line, or into a failure message for the
 * operator. The text is cut into lines and their number is checked before any line is read. Each
 * line is then split into two raw sides, the legs are taken from the ends that face the separator,
 * and the line is kept if both sides have a name and are not both byes. The first failure returns
 * at once and drops what was gathered, so the caller gets a complete draw or none.
 */
#include "domain/knockout/TextToDraw.h"

#include "domain/util/NameText.h"

#include <QStringList>

#include <algorithm>

#include <optional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// A knockout of 2048 places plays 1024 + 512 + ... + 1 = 2047 matches.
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
    // Tried first so that hyphens in names do not matter: "Jean-Paul 3 v 2 Lee" is split here and
    // does not reach the hyphen rules. A second " v " leaves more than two parts and refuses the
    // line.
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
    // A lone hyphen is the separator whatever stands around it, so "Smith-Jones" gives two sides
    // without legs.
    const qsizetype hyphens = ALine.count(u'-');
    if (hyphens == 1) {
        const qsizetype at = ALine.indexOf(u'-');
        return TRawSides{ALine.left(at), ALine.mid(at + 1), false};
    }
    // With several hyphens, the first one between two ASCII digits separates: "Jean-Paul 3-2
    // Jones" becomes "Jean-Paul 3" and "2 Jones". The loop bounds keep the reads at both
    // neighbours inside the line.
    for (qsizetype at = 1; hyphens > 1 && at + 1 < ALine.size(); ++at) {
        // QChar::isDigit also accepts digits of other scripts, hence the added tests against 0x80.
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

// Name and legs of a side: the legs are the digits written next to the
// separator, at the very end of the first side or the very start of the
// second ("Smith 3", "Player2"; "2 Jones", "1Other"); every other digit
// belongs to the name ("Ann0 Lee"). Nothing when the legs have too many
// digits or a sign.
std::optional<TTextDrawSide> SideOf(const QString& ASide, bool AFromEnd)
{
    const qsizetype size = ASide.size();
    qsizetype digits = 0;
    while (digits < size && IsAsciiDigit(ASide[AFromEnd ? size - 1 - digits : digits]))
        ++digits;
    // The limit also keeps toInt below from overflowing; "Lee 1234" is refused here.
    if (digits > kMaxLegDigits)
        return std::nullopt;
    // A sign on the legs: "Lee -3" before the separator, "+2 Ray" after it.
    const auto isSign = [&ASide](qsizetype AAt) { return ASide[AAt] == u'-' || ASide[AAt] == u'+'; };
    // At the end of a side the sign stands before the counted digits. At the start it stops the
    // count at 0, so the first two characters are tested directly.
    if (AFromEnd ? digits > 0 && digits < size && isSign(size - 1 - digits)
                 : size > 1 && isSign(0) && IsAsciiDigit(ASide[1]))
        return std::nullopt;
    TTextDrawSide side;
    // A side of digits alone, such as "3", leaves no name; ParseDrawText refuses the line for
    // that.
    side.Name = SpelledName(AFromEnd ? ASide.left(size - digits) : ASide.mid(digits));
    side.Legs = digits > 0 ? (AFromEnd ? ASide.right(digits) : ASide.left(digits)).toInt() : 0;
    // The size test guards the read of the character beside the legs: "Lee2" sets the flag, "Lee
    // 2" does not.
    side.LegsFromName = digits > 0 && digits < size && !ASide[AFromEnd ? size - 1 - digits : digits].isSpace();
    side.Bye = side.Name.compare(u"bye"_s, Qt::CaseInsensitive) == 0;
    return side;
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
    // Only blank lines at the end are dropped, so a final newline does not upset the count; a
    // blank line further up is still refused below.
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
        if (const QString fault = NotTextFault(lines[i]); !fault.isEmpty())
            return Failure{u"Line %1 %2."_s.arg(number).arg(fault)};
        const QString line = SpelledName(lines[i]);
        if (line.isEmpty())
            return Failure{u"Line %1 is empty."_s.arg(number)};
        const std::optional<TRawSides> sides = SplitLine(line);
        if (!sides)
            return Failure{u"Line %1 (\"%2\") cannot be split into two names: write them as \"Smith v Jones\", "
                           "\"Smith 3-2 Jones\" or \"Smith bye\"."_s.arg(number)
                               .arg(CutAtCharacter(line, 60))};
        TTextDrawLine parsed;
        parsed.Line = number;
        // These lines bypass SideOf, so digits stay in the name: "Player2 bye" keeps "Player2" and
        // adds no note.
        if (sides->ByeLine) {
            parsed.First = {SpelledName(sides->First), 0, false};
            parsed.Second = {u"bye"_s, 0, true};
        } else {
            const std::optional<TTextDrawSide> first = SideOf(sides->First, true);
            const std::optional<TTextDrawSide> second = SideOf(sides->Second, false);
            if (!first || !second)
                return Failure{
                    u"Line %1 (\"%2\") holds legs that are not a whole number of at most %3 digits."_s.arg(number)
                        .arg(CutAtCharacter(line, 60))
                        .arg(kMaxLegDigits)};
            parsed.First = *first;
            parsed.Second = *second;
            for (const auto& [side, raw] :
                 {std::pair{&parsed.First, &sides->First}, std::pair{&parsed.Second, &sides->Second}})
                if (side->LegsFromName)
                    draw.Notes << u"Line %1: \"%2\" is read as \"%3\" with %4 %5."_s.arg(number)
                                      .arg(CutAtCharacter(raw->trimmed(), 60), CutAtCharacter(side->Name, 60))
                                      .arg(side->Legs)
                                      .arg(side->Legs == 1 ? u"leg"_s : u"legs"_s);
            if (!bestOfFound) {
                // The higher legs are the winner's: "Smith 3-2 Jones" gives 3. Later lines do not
                // change the value.
                draw.BestOf = std::max(first->Legs, second->Legs);
                bestOfFound = true;
            }
        }
        if (parsed.First.Name.isEmpty() || parsed.Second.Name.isEmpty())
            return Failure{u"Line %1 (\"%2\") lacks a name on one side."_s.arg(number).arg(CutAtCharacter(line, 60))};
        if (parsed.First.Bye && parsed.Second.Bye)
            return Failure{u"Line %1 (\"%2\") pairs two byes."_s.arg(number).arg(CutAtCharacter(line, 60))};
        draw.Lines.push_back(std::move(parsed));
    }
    return draw;
}

}  // namespace qov
