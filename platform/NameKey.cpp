// The key of a name and the levels of a lookup by name. Most names are
// printable ASCII: their key is read unit by unit here, and two ASCII names
// are compared by their keys without building either. Every other name is
// read once, what shows nothing left out and every letter folded as it goes,
// and the key put in its canonical form by Qt; only a name of the few
// characters whose folding depends on their composition is put in its
// canonical form before it is folded too.

#include "platform/NameKey.h"

#include "platform/TextPoints.h"

#include <QChar>
#include <QVarLengthArray>

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace qov {

namespace {

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kBlackFlag = 0x1F3F4;
constexpr char32_t kFirstTag = 0xE0020;
constexpr char32_t kCancelTag = 0xE007F;

template <typename Unit>
char32_t UnitCode(Unit AUnit)
{
    if constexpr (sizeof(Unit) == 1)
        return static_cast<unsigned char>(AUnit);
    else
        return char32_t(AUnit);
}

bool IsAsciiWhiteSpace(char32_t AUnit)
{
    return AUnit == ' ' || (AUnit >= '\t' && AUnit <= '\r');
}

char32_t AsciiKeyUnit(char32_t AUnit)
{
    return AUnit == '`' ? '\'' : AUnit >= 'A' && AUnit <= 'Z' ? AUnit + ('a' - 'A') : AUnit;
}

constexpr int kBeyondAscii = -2;

// Reads the key of an ASCII text (controls included) one unit at a time.
template <typename Unit>
class AsciiKeyReader {
public:
    AsciiKeyReader(const Unit* AText, qsizetype ALength) : FText(AText), FLength(ALength) {}

    // The next unit of the key; -1 at its end, kBeyondAscii at a unit
    // beyond ASCII (where the text is no ASCII text).
    int Next()
    {
        bool blank = false;
        for (; FAt < FLength; ++FAt) {
            const char32_t unit = UnitCode(FText[FAt]);
            if (unit >= 0x80)
                return kBeyondAscii;
            if (IsAsciiWhiteSpace(unit)) {
                blank = true;
                continue;
            }
            if (unit < 0x20 || unit == 0x7F)
                continue;
            if (blank && FStarted)
                return ' ';
            ++FAt;
            FStarted = true;
            return int(AsciiKeyUnit(unit));
        }
        return -1;
    }

private:
    const Unit* FText;
    qsizetype FLength;
    qsizetype FAt = 0;
    bool FStarted = false;
};

template <typename Unit>
bool AllAscii(const Unit* AText, qsizetype ALength)
{
    return std::all_of(AText, AText + ALength, [](Unit AUnit) { return UnitCode(AUnit) < 0x80; });
}

enum class AsciiKeyMatch { Differs, Same, BeyondAscii };

// How the key of AText stands to AKey, an ASCII key, read as far as the
// text is ASCII. Where the ASCII part already differs, the whole key
// differs: a character beyond ASCII further on changes no earlier one
// into another ASCII letter.
template <typename Unit, typename KeyUnit>
AsciiKeyMatch CompareAsciiKey(const Unit* AText, qsizetype ALength, const KeyUnit* AKey, qsizetype AKeyLength)
{
    AsciiKeyReader<Unit> reader(AText, ALength);
    for (qsizetype i = 0; i <= AKeyLength; ++i) {
        const int unit = reader.Next();
        if (unit == kBeyondAscii)
            return AsciiKeyMatch::BeyondAscii;
        if (unit != (i < AKeyLength ? int(UnitCode(AKey[i])) : -1))
            return AsciiKeyMatch::Differs;
    }
    return AsciiKeyMatch::Same;
}

template <typename Points>
bool SameButCase(Points A, Points B)
{
    while (!A.AtEnd() && !B.AtEnd())
        if (FoldedLetter(A.Next()) != FoldedLetter(B.Next()))
            return false;
    return A.AtEnd() && B.AtEnd();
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
    return ACode >= kFirstTag && ACode < kCancelTag;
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

// Code points of a name; a name of up to 64 of them needs no heap block.
using CodeBuffer = QVarLengthArray<char32_t, 64>;

// The code points of a text, lone surrogates left out.
void AppendCodePoints(QStringView AText, CodeBuffer& ACodes)
{
    ACodes.reserve(AText.size());
    for (Utf16Points points(AText); !points.AtEnd();) {
        const char32_t code = points.Next();
        if (!QChar::isSurrogate(code))
            ACodes.push_back(code);
    }
}

// Gives AKeep every code point of the text [ABegin, AEnd) that a name keeps
// (ShownNameText), in order.
template <typename Keep>
void EachShownCode(const char32_t* ABegin, const char32_t* AEnd, Keep AKeep)
{
    char32_t last = 0;
    const auto keep = [&last, &AKeep](char32_t ACode) {
        last = ACode;
        AKeep(ACode);
    };
    for (const char32_t* at = ABegin; at != AEnd; ++at) {
        const char32_t code = *at;
        if (code < 0x80) {
            // Tabs and line breaks are blanks, other controls go.
            if (code >= u'\t' && code <= u'\r')
                keep(u' ');
            else if (code >= 0x20 && code != 0x7F)
                keep(code == u'`' ? char32_t(u'\'') : code);
            continue;
        }
        if (IsNonCharacter(code))
            continue;
        if (code == kZeroWidthJoiner || code == kZeroWidthNonJoiner) {
            if (at + 1 != AEnd && JoinsNeighbours(last, at[1]))
                keep(code);
            continue;
        }
        if (IsStandardVariationSelector(code) || IsMongolianVariationSelector(code)) {
            const bool mongolian = last >= 0x1800 && last <= 0x18AF && QChar::isLetter(last);
            if (IsStandardVariationSelector(code) ? IsVariationBase(last) : mongolian)
                keep(code);
            continue;
        }
        if (IsTag(code)) {
            // Tags show only as the flag of a subdivision; any other run of
            // them is hidden text and goes whole.
            const char32_t* end = std::find_if_not(at, AEnd, IsTag);
            const bool cancelled = end != AEnd && *end == kCancelTag;
            if (last == kBlackFlag && cancelled && IsSubdivisionFlagTag(std::u32string_view(at, std::size_t(end - at))))
                std::for_each(at, end + 1, keep);
            at = cancelled ? end : end - 1;
            continue;
        }
        if (IsLineBreakOrTab(code)) {
            keep(u' ');
            continue;
        }
        if (IsInvisibleCharacter(code) || QChar::category(code) == QChar::Other_Control)
            continue;
        keep(StandsForApostrophe(code) ? char32_t(u'\'') : code);
    }
}

// Folds the code points of a shown text (ShownNameText), given one at a
// time, into a key: each run of white space one blank and none at either end,
// a joiner only between pictographs, the tags kept, every other character
// that shows nothing left out and every letter without its case.
class KeyFolder {
public:
    explicit KeyFolder(CodeBuffer& AKey) : FKey(AKey) {}

    void Add(char32_t ACode)
    {
        // A joiner waits for the code point after it.
        if (FJoinerWaits) {
            FJoinerWaits = false;
            if (IsPictograph(ACode))
                Keep(kZeroWidthJoiner);
        }
        if (ACode < 0x80 ? IsAsciiWhiteSpace(ACode) : u_isUWhiteSpace(UChar32(ACode))) {
            FBlank = true;
            FBefore = 0;
            return;
        }
        if (ACode < 0x80) {
            FBefore = ACode;
            Keep(FoldedLetter(ACode));
            return;
        }
        if (ACode == kZeroWidthJoiner) {
            FJoinerWaits = IsPictograph(FBefore);
            FBefore = ACode;
            return;
        }
        if (!IsStandardVariationSelector(ACode))
            FBefore = ACode;
        if (IsTag(ACode) || ACode == kCancelTag)
            Keep(ACode);
        else if (!IsInvisibleCharacter(ACode) && !IsNonCharacter(ACode))
            Keep(FoldedLetter(ACode));
    }

    // The highest code point of the key: one below U+0300 is the last
    // that no other combines with, so such a key is in its canonical form.
    char32_t Highest() const { return FHighest; }

private:
    void Keep(char32_t ACode)
    {
        if (FBlank && !FKey.isEmpty())
            FKey.push_back(u' ');
        FBlank = false;
        FKey.push_back(ACode);
        FHighest = std::max(FHighest, ACode);
    }

    CodeBuffer& FKey;
    char32_t FBefore = 0;
    char32_t FHighest = 0;
    bool FBlank = false;
    bool FJoinerWaits = false;
};

constexpr char32_t kFirstComposing = 0x0300;

// Whether the key of a text holding ACode may differ when the text is put in
// its canonical form before it is folded: a letter whose case folding is not
// that of its canonical parts (the capital I with a dot above, the Greek
// letters with a ypogegrammeni or prosgegrammeni), a mark that composes one
// of them (the dot above, the ypogegrammeni) or makes a pictograph a
// character that is none (the long solidus overlay: the left right arrow with
// it is no pictograph, and a joiner before it joins nothing).
bool NeedsCanonicalFirst(char32_t ACode)
{
    return ACode == 0x0130 || ACode == 0x0307 || ACode == 0x0338 || ACode == 0x0345
           || (ACode >= 0x1F80 && ACode <= 0x1FFF);
}

// The key of the name of the code points ACodes (lone surrogates left out),
// in its canonical form.
QString KeyOfCodes(const CodeBuffer& ACodes)
{
    CodeBuffer key;
    key.reserve(ACodes.size());
    KeyFolder folder(key);
    if (std::none_of(ACodes.begin(), ACodes.end(), NeedsCanonicalFirst)) {
        // One pass: folding the text as it stands gives the key of its
        // canonical form.
        EachShownCode(ACodes.begin(), ACodes.end(), [&folder](char32_t ACode) { folder.Add(ACode); });
    } else {
        CodeBuffer shown;
        EachShownCode(ACodes.begin(), ACodes.end(), [&shown](char32_t ACode) { shown.push_back(ACode); });
        CodeBuffer canonical;
        AppendCodePoints(QString::fromUcs4(shown.data(), shown.size()).normalized(QString::NormalizationForm_C),
                         canonical);
        for (const char32_t code : canonical)
            folder.Add(code);
    }
    if (folder.Highest() < kFirstComposing) {
        QString text(key.size(), Qt::Uninitialized);
        std::transform(key.begin(), key.end(), text.data(), [](char32_t ACode) { return QChar(char16_t(ACode)); });
        return text;
    }
    return QString::fromUcs4(key.data(), key.size()).normalized(QString::NormalizationForm_C);
}

}  // namespace

bool IsDefaultIgnorable(char32_t ACode)
{
    return u_hasBinaryProperty(UChar32(ACode), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool IsInvisibleCharacter(char32_t ACode)
{
    // Two names that differ by these look the same, and a direction override
    // shows a name in another order than it is stored.
    return ACode == 0x2800 || IsDefaultIgnorable(ACode) || QChar::category(ACode) == QChar::Other_Format;
}

bool IsCombiningMark(char32_t ACode)
{
    const QChar::Category category = QChar::category(ACode);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
           || category == QChar::Mark_Enclosing;
}

bool IsPictograph(char32_t ACode)
{
    return u_hasBinaryProperty(UChar32(ACode), UCHAR_EXTENDED_PICTOGRAPHIC)
           || u_hasBinaryProperty(UChar32(ACode), UCHAR_EMOJI_MODIFIER);
}

bool IsNonCharacter(char32_t ACode)
{
    return (ACode >= 0xFDD0 && ACode <= 0xFDEF) || (ACode & 0xFFFE) == 0xFFFE;
}

bool StandsForApostrophe(char32_t ACode)
{
    return ACode == u'\u2019' || ACode == u'\u2018' || ACode == u'\u00B4' || ACode == u'`' || ACode == u'\u02BC';
}

char32_t FoldedLetter(char32_t ACode)
{
    if (ACode < 0x80)
        return ACode >= 'A' && ACode <= 'Z' ? ACode + ('a' - 'A') : ACode;
    return QChar::toCaseFolded(ACode);
}

bool IsSubdivisionFlagTag(std::u32string_view ATags)
{
    // The flags of subdivisions that Unicode recommends for general
    // interchange; fonts show no other.
    static constexpr std::array<std::u32string_view, 3> kShownFlags = {
        U"\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067",  // gbeng
        U"\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074",  // gbsct
        U"\U000E0067\U000E0062\U000E0077\U000E006C\U000E0073",  // gbwls
    };
    return std::find(kShownFlags.begin(), kShownFlags.end(), ATags) != kShownFlags.end();
}

QString ShownNameText(QStringView AText)
{
    CodeBuffer codes;
    AppendCodePoints(AText, codes);
    CodeBuffer kept;
    kept.reserve(codes.size());
    EachShownCode(codes.begin(), codes.end(), [&kept](char32_t ACode) { kept.push_back(ACode); });
    return QString::fromUcs4(kept.data(), kept.size());
}

QString NameKey(const QString& AName)
{
    const auto* units = reinterpret_cast<const char16_t*>(AName.utf16());
    if (AllAscii(units, AName.size())) {
        QString key(AName.size(), Qt::Uninitialized);
        QChar* out = key.data();
        AsciiKeyReader<char16_t> reader(units, AName.size());
        for (int unit = reader.Next(); unit >= 0; unit = reader.Next())
            *out++ = QChar(char16_t(unit));
        key.truncate(out - key.constData());
        return key;
    }
    CodeBuffer codes;
    AppendCodePoints(AName, codes);
    return KeyOfCodes(codes);
}

QByteArray NameKeyUtf8(QByteArrayView AName)
{
    if (AllAscii(AName.data(), AName.size())) {
        QByteArray key(AName.size(), Qt::Uninitialized);
        char* out = key.data();
        AsciiKeyReader<char> reader(AName.data(), AName.size());
        for (int unit = reader.Next(); unit >= 0; unit = reader.Next())
            *out++ = char(unit);
        key.truncate(out - key.constData());
        return key;
    }
    const std::string_view text(AName.data(), std::size_t(AName.size()));
    if (!IsUtf8(text))
        return NameKey(QString::fromUtf8(AName)).toUtf8();
    CodeBuffer codes;
    codes.reserve(AName.size());
    for (Utf8Points points(text); !points.AtEnd();)
        codes.push_back(points.Next());
    return KeyOfCodes(codes).toUtf8();
}

QString EarlierBuildsKey(const QString& AKey)
{
    // A key keeps a joiner only between pictographs and tags only as a flag.
    const auto dropped = [](char32_t ACode) {
        return ACode == kZeroWidthJoiner || IsTag(ACode) || ACode == kCancelTag;
    };
    CodeBuffer codes;
    AppendCodePoints(AKey, codes);
    if (std::none_of(codes.begin(), codes.end(), dropped))
        return AKey;
    CodeBuffer kept;
    kept.reserve(codes.size());
    std::copy_if(codes.begin(), codes.end(), std::back_inserter(kept), [&](char32_t ACode) { return !dropped(ACode); });
    return QString::fromUcs4(kept.data(), kept.size()).normalized(QString::NormalizationForm_C);
}

NameMatcher::NameMatcher(const QString& AAsked) : FAskedUtf8(AAsked.toUtf8())
{
    const QString key = NameKey(AAsked);
    FKeyUtf8 = key.toUtf8();
    FKeyAscii = AllAscii(FKeyUtf8.constData(), FKeyUtf8.size());
    if (const QString earlier = EarlierBuildsKey(key); earlier != key)
        FEarlierKeyUtf8 = earlier.toUtf8();
}

NameLevel NameMatcher::OfUtf8(std::string_view AStored) const
{
    const std::string_view asked(FAskedUtf8.constData(), std::size_t(FAskedUtf8.size()));
    if (FKeyAscii) {
        const AsciiKeyMatch match =
            CompareAsciiKey(AStored.data(), qsizetype(AStored.size()), FKeyUtf8.constData(), FKeyUtf8.size());
        if (match == AsciiKeyMatch::Differs)
            return NameLevel::Other;
        if (match == AsciiKeyMatch::Same)
            return AStored == asked                                      ? NameLevel::Same
                   : SameButCase(Utf8Points(AStored), Utf8Points(asked)) ? NameLevel::SameButCase
                                                                         : NameLevel::SameKey;
    }
    if (AStored == asked)
        return NameLevel::Same;
    if (SameButCase(Utf8Points(AStored), Utf8Points(asked)))
        return NameLevel::SameButCase;
    if (AllAscii(AStored.data(), qsizetype(AStored.size())))
        return NameLevel::Other;
    const QByteArray stored = NameKeyUtf8(QByteArrayView(AStored.data(), qsizetype(AStored.size())));
    if (stored == FKeyUtf8)
        return NameLevel::SameKey;
    return !FEarlierKeyUtf8.isEmpty() && stored == FEarlierKeyUtf8 ? NameLevel::SameEarlierKey : NameLevel::Other;
}

bool SameTextButCase(QStringView A, QStringView B)
{
    return SameButCase(Utf16Points(A), Utf16Points(B));
}

bool SameUtf8ButCase(std::string_view A, std::string_view B)
{
    return SameButCase(Utf8Points(A), Utf8Points(B));
}

QByteArray FoldedTextUtf8(std::string_view AText)
{
    // Folded, a code point takes at most twice the bytes it was read from: a
    // byte read as itself takes two, a letter of two bytes may fold to one of
    // three ("\u023A" to "\u2C65"), none of three folds beyond four.
    QByteArray folded(qsizetype(AText.size()) * 2, Qt::Uninitialized);
    char* out = folded.data();
    for (Utf8Points points(AText); !points.AtEnd();) {
        const char32_t code = FoldedLetter(points.Next());
        if (code < 0x80) {
            *out++ = char(code);
        } else if (code < 0x800) {
            *out++ = char(0xC0 | (code >> 6));
            *out++ = char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *out++ = char(0xE0 | (code >> 12));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        }
    }
    folded.truncate(out - folded.constData());
    return folded;
}

namespace {

// Whether a name is its own key but for case: a printable ASCII name without
// a grave accent, with single blanks between its words and none at its ends.
bool OwnKeyButCase(std::string_view AName)
{
    const auto plain = [](unsigned char AUnit) { return AUnit >= 0x20 && AUnit < 0x7F && AUnit != '`'; };
    return std::all_of(AName.begin(), AName.end(), [&](char AUnit) { return plain(AUnit); })
           && (AName.empty() || (AName.front() != ' ' && AName.back() != ' '))
           && AName.find("  ") == std::string_view::npos;
}

}  // namespace

QByteArray FoldedTextBesideKeyUtf8(std::string_view AName)
{
    if (OwnKeyButCase(AName))
        return {};
    return FoldedTextBesideKeyUtf8(AName, NameKeyUtf8(QByteArrayView(AName.data(), qsizetype(AName.size()))));
}

QByteArray FoldedTextBesideKeyUtf8(std::string_view AName, QByteArrayView AKey)
{
    if (OwnKeyButCase(AName))
        return {};
    QByteArray folded = FoldedTextUtf8(AName);
    if (folded == AKey)
        return {};
    return folded;
}

}  // namespace qov
