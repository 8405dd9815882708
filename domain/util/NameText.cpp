#include "domain/util/NameText.h"

#include <algorithm>
#include <vector>

namespace qov {

namespace {

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kCancelTag = 0xE007F;

// A combining mark, a blank, or what shows nothing of its own: a text of
// nothing else shows nothing.
bool ShowsNothingAlone(char32_t ACode)
{
    return IsCombiningMark(ACode) || QChar::category(ACode) == QChar::Separator_Space || IsInvisibleCharacter(ACode);
}

bool IsLineBreakOrTab(char32_t ACode)
{
    return ACode == u'\t' || ACode == u'\n' || ACode == u'\r' || ACode == u'\v' || ACode == u'\f'
           || ACode == QChar::LineSeparator || ACode == QChar::ParagraphSeparator;
}

bool IsStandardVariationSelector(char32_t ACode)
{
    return (ACode >= 0xFE00 && ACode <= 0xFE0F) || (ACode >= 0xE0100 && ACode <= 0xE01EF);
}

bool IsMongolianVariationSelector(char32_t ACode)
{
    return (ACode >= 0x180B && ACode <= 0x180D) || ACode == 0x180F;
}

bool IsTag(char32_t ACode)
{
    return ACode >= 0xE0020 && ACode <= 0xE007E;
}

// A character that a variation selector can choose the look of: a letter,
// digit, symbol or punctuation.
bool IsVariationBase(char32_t ACode)
{
    switch (QChar::category(ACode)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
        return true;
    default:
        return false;
    }
}

bool IsLetterOrPictograph(char32_t ACode)
{
    return QChar::isLetter(ACode) || IsPictograph(ACode);
}

// Whether a joiner after ABefore (0: none) and before AAfter joins or
// parts two things that show: a letter (or a mark on one, such as a virama)
// or a pictograph (with its modifier or presentation selector) before it, a
// letter or pictograph after it.
bool JoinsNeighbours(char32_t ABefore, char32_t AAfter)
{
    const bool before = IsLetterOrPictograph(ABefore) || IsCombiningMark(ABefore);
    return before && IsLetterOrPictograph(AAfter);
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

QString CleanedName(const QString& AText)
{
    if (IsPlainName(AText))
        return AText.trimmed();
    std::vector<char32_t> codes;
    codes.reserve(std::size_t(AText.size()));
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText[i];
        if (c.isHighSurrogate() && i + 1 < AText.size() && AText[i + 1].isLowSurrogate()) {
            codes.push_back(QChar::surrogateToUcs4(c, AText[i + 1]));
            ++i;
        } else if (!c.isSurrogate()) {
            codes.push_back(c.unicode());
        }
    }
    std::vector<char32_t> kept;
    kept.reserve(codes.size());
    const auto last = [&kept]() -> char32_t { return kept.empty() ? 0 : kept.back(); };
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char32_t code = codes[i];
        if (IsNonCharacter(code))
            continue;
        if (code == kZeroWidthJoiner || code == kZeroWidthNonJoiner) {
            if (i + 1 < codes.size() && JoinsNeighbours(last(), codes[i + 1]))
                kept.push_back(code);
            continue;
        }
        if (IsStandardVariationSelector(code) || IsMongolianVariationSelector(code)) {
            const bool mongolian = last() >= 0x1800 && last() <= 0x18AF && QChar::isLetter(last());
            if (IsStandardVariationSelector(code) ? IsVariationBase(last()) : mongolian)
                kept.push_back(code);
            continue;
        }
        if (IsTag(code)) {
            const auto end = std::find_if_not(codes.begin() + std::ptrdiff_t(i), codes.end(), IsTag);
            if (IsPictograph(last()) && end != codes.end() && *end == kCancelTag) {
                kept.insert(kept.end(), codes.begin() + std::ptrdiff_t(i), end + 1);
                i = std::size_t(end - codes.begin());
            }
            continue;
        }
        if (IsLineBreakOrTab(code)) {
            kept.push_back(u' ');
            continue;
        }
        if (IsInvisibleCharacter(code) || QChar::category(code) == QChar::Other_Control)
            continue;
        kept.push_back(StandsForApostrophe(code) ? char32_t(u'\'') : code);
    }
    const QString cleaned = QString::fromUcs4(kept.data(), qsizetype(kept.size())).trimmed();
    if (ShowsNothing(cleaned) || NameKey(cleaned).isEmpty())
        return QStringLiteral("");
    return cleaned.normalized(QString::NormalizationForm_C);
}

}  // namespace qov
