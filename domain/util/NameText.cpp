#include "domain/util/NameText.h"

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
    // Most texts hold neither a zero character nor a surrogate: four units
    // at a time tell, each lane of 16 bits tested for a zero itself and
    // after the bits that make a surrogate are kept and turned.
    const char16_t* units = AText.utf16();
    const auto size = std::size_t(AText.size());
    constexpr std::uint64_t kOnes = 0x0001000100010001U;
    constexpr std::uint64_t kTops = 0x8000800080008000U;
    const auto anyZero = [](std::uint64_t AFour) { return ((AFour - kOnes) & ~AFour & kTops) != 0; };
    bool suspect = false;
    std::size_t at = 0;
    for (std::uint64_t four = 0; !suspect && at + 4 <= size; at += 4) {
        std::memcpy(&four, units + at, sizeof four);
        suspect = anyZero(four) || anyZero((four & 0xF800F800F800F800U) ^ 0xD800D800D800D800U);
    }
    for (; !suspect && at < size; ++at)
        suspect = units[at] == 0 || (units[at] & 0xF800) == 0xD800;
    if (!suspect)
        return QString();
    bool lone = false;
    for (qsizetype at = 0; at < AText.size(); ++at) {
        const QChar ch = AText[at];
        if (ch.unicode() == 0)
            return QStringLiteral("holds a zero character");
        if (ch.isHighSurrogate() && at + 1 < AText.size() && AText[at + 1].isLowSurrogate())
            ++at;
        else if (ch.isSurrogate())
            lone = true;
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

}  // namespace qov
