#include "domain/util/NameText.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qov {

namespace {

// A combining mark, a blank, or what shows nothing of its own: a text of
// nothing else shows nothing.
bool ShowsNothingAlone(char32_t ACode)
{
    return IsCombiningMark(ACode) || QChar::category(ACode) == QChar::Separator_Space || IsInvisibleCharacter(ACode);
}

// Whether AText holds only printable ASCII other than the backquote: then
// only its blanks at either end go.
bool IsPlainName(const QString& AText)
{
    return !AText.isEmpty() && std::all_of(AText.cbegin(), AText.cend(), [](QChar AChar) {
        return AChar.unicode() >= 0x20 && AChar.unicode() < 0x7F && AChar != u'`';
    });
}

}  // namespace

bool ShowsNothing(QStringView AText)
{
    const QList<uint> codes = AText.toUcs4();
    return std::all_of(codes.cbegin(), codes.cend(), [](uint ACode) { return ShowsNothingAlone(ACode); });
}

QString NotTextFault(QStringView AText)
{
    // Most texts are ASCII without a zero character: four units at a time
    // tell, each lane of 16 bits tested for a zero and for a bit above ASCII.
    const char16_t* units = AText.utf16();
    const auto size = std::size_t(AText.size());
    constexpr std::uint64_t kOnes = 0x0001000100010001U;
    constexpr std::uint64_t kTops = 0x8000800080008000U;
    const auto anyZero = [](std::uint64_t AFour) { return ((AFour - kOnes) & ~AFour & kTops) != 0; };
    bool suspect = false;
    std::size_t at = 0;
    for (std::uint64_t four = 0; !suspect && at + 4 <= size; at += 4) {
        std::memcpy(&four, units + at, sizeof four);
        suspect = anyZero(four) || (four & 0xFF80FF80FF80FF80U) != 0;
    }
    for (; !suspect && at < size; ++at)
        suspect = units[at] == 0 || units[at] >= 0x80;
    if (!suspect)
        return QString();
    const auto named = [](const char* AWhat, char32_t ACode) {
        return QStringLiteral("holds the %1 U+%2")
            .arg(QLatin1StringView(AWhat), QString::number(uint(ACode), 16).toUpper().rightJustified(4, u'0'));
    };
    bool lone = false;
    for (qsizetype at = 0; at < AText.size(); ++at) {
        const QChar ch = AText[at];
        char32_t code = ch.unicode();
        if (code == 0)
            return QStringLiteral("holds a zero character");
        if (ch.isHighSurrogate() && at + 1 < AText.size() && AText[at + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(ch, AText[++at]);
        } else if (ch.isSurrogate()) {
            lone = true;
            continue;
        }
        if (code >= 0x80 && code <= 0x9F)
            return named("control character", code);
        if (IsNonCharacter(code))
            return named("non-character", code);
    }
    return lone ? QStringLiteral("holds bytes that are not text") : QString();
}

QString CleanedName(const QString& AText)
{
    if (IsPlainName(AText))
        return AText.trimmed();
    const QString cleaned = ShownNameText(AText).trimmed();
    if (ShowsNothing(cleaned) || NameKey(cleaned).isEmpty())
        return QStringLiteral("");
    return cleaned.normalized(QString::NormalizationForm_C);
}

QString KeptSpelling(const QString& ARaw, const QString& ACleaned)
{
    if (IsPlainName(ARaw))
        return ACleaned;
    // The source's spelling with what else the cleaning does (a tab a blank,
    // a zero width gone) done to it, so that only the composition is kept.
    const QString spelt = ShownNameText(ARaw).trimmed();
    return spelt != ACleaned && spelt.normalized(QString::NormalizationForm_C) == ACleaned ? spelt : ACleaned;
}

QString SpelledName(const QString& AText)
{
    return KeptSpelling(AText, CleanedName(AText));
}

QString CutAtCharacter(QStringView AText, qsizetype AUnits)
{
    if (AText.size() <= AUnits)
        return AText.toString();
    if (AUnits <= 0)
        return QString();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, AText);
    characters.setPosition(AUnits);
    const qsizetype end = characters.isAtBoundary() ? AUnits : characters.toPreviousBoundary();
    return AText.first(std::max<qsizetype>(end, 0)).toString();
}

QString CutName(const QString& AText, qsizetype AUnits)
{
    return AText.size() <= AUnits ? AText : CutAtCharacter(ShownNameText(AText), AUnits);
}

QString FirstCharacters(QStringView AText, qsizetype ACount)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, AText);
    qsizetype end = 0;
    for (qsizetype counted = 0; counted < ACount; ++counted) {
        const qsizetype next = characters.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return AText.first(end).toString();
}

}  // namespace qov
