// The key of a name is made in one pass over the name and one canonical
// form; the reference here makes it the long way, as its rule is written: the
// name as ShownNameText keeps it, put in its canonical form, folded letter by
// letter, put in its canonical form again. Both must give every name the same
// key, or a name would find another stored row than before.

#include "platform/NameKey.h"

#include "platform/TextPoints.h"
#include "tests/support/EmojiNames.h"

#include <QChar>
#include <QString>

#include <unicode/uchar.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

namespace reference {

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kBlackFlag = 0x1F3F4;
constexpr char32_t kFirstTag = 0xE0020;
constexpr char32_t kCancelTag = 0xE007F;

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

// The range stops short of the cancel tag, so a search for the first code that is no tag halts on
// the cancel tag that closes a flag.
bool IsTag(char32_t ACode)
{
    return ACode >= kFirstTag && ACode < kCancelTag;
}

// Marks, separators and controls are no base. A selector after another selector or after a
// combining mark is therefore dropped, and so is one at the start of a name, where the code before
// is given as 0, a control.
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

// A mark may stand before the joiner but not after it: in U+0915 U+094D U+200D U+0937 the joiner
// follows a mark and is kept for the letter after it.
bool JoinsNeighbours(char32_t ABefore, char32_t AAfter)
{
    const bool before = IsLetterOrPictograph(ABefore) || IsCombiningMark(ABefore);
    return before && IsLetterOrPictograph(AAfter);
}

// Gives the code that goes into the key for the one at AIndex, or 0 to leave it out. The 0 is free
// for this because ShownNameText has already dropped U+0000 with the other controls. ABefore comes
// from NameKey, which passes over standard variation selectors, so it is not always the code at
// AIndex - 1.
char32_t KeyCode(const std::vector<char32_t>& ACodes, std::size_t AIndex, char32_t ABefore)
{
    const char32_t code = ACodes[AIndex];
    if (code == kZeroWidthJoiner) {
        const bool next = AIndex + 1 < ACodes.size() && IsPictograph(ACodes[AIndex + 1]);
        return IsPictograph(ABefore) && next ? code : 0;
    }
    // Tags that get this far belong to a flag that ShownNameText kept whole. They are returned
    // ahead of the test for invisible characters, so that two flags of different subdivisions keep
    // different keys.
    if (IsTag(code) || code == kCancelTag)
        return code;
    if (IsInvisibleCharacter(code) || IsNonCharacter(code))
        return 0;
    // One code folds to one code, so sharp s cannot become "ss" and "Straße" stays apart from
    // "Strasse".
    return FoldedLetter(code);
}

std::vector<char32_t> CodePoints(QStringView AText)
{
    std::vector<char32_t> codes;
    // Next moves the reader on, so the loop has no step of its own.
    for (Utf16Points points(AText); !points.AtEnd();) {
        const char32_t code = points.Next();
        if (!QChar::isSurrogate(code))
            codes.push_back(code);
    }
    return codes;
}

// Each code is judged by the last code kept and, for joiners and tags, by the codes that follow in
// the input. What was dropped before it therefore has no say as its left neighbour.
QString ShownNameText(QStringView AText)
{
    const std::vector<char32_t> codes = CodePoints(AText);
    std::vector<char32_t> kept;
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
            // A Mongolian selector needs a letter of the Mongolian block before it: it stays after
            // U+1820 and goes after "A", where U+FE0F would stay.
            const bool mongolian = last() >= 0x1800 && last() <= 0x18AF && QChar::isLetter(last());
            if (IsStandardVariationSelector(code) ? IsVariationBase(last()) : mongolian)
                kept.push_back(code);
            continue;
        }
        if (IsTag(code)) {
            const auto begin = codes.begin() + std::ptrdiff_t(i);
            const auto end = std::find_if_not(begin, codes.end(), IsTag);
            const std::u32string_view tags(&*begin, std::size_t(end - begin));
            // The run is kept whole, with its cancel tag, or not at all: it must follow the black
            // flag, be closed, and spell a subdivision that shows as a flag.
            if (last() == kBlackFlag && end != codes.end() && *end == kCancelTag && IsSubdivisionFlagTag(tags))
                kept.insert(kept.end(), begin, end + 1);
            // Leaves i on the last code used up, as the loop then adds one. In "Ann", five tags, a
            // cancel tag and " Lee", the tags are at 3 to 7, so i becomes 8 and the blank at 9
            // comes next; without the cancel tag i becomes 7. The run holds at least the tag at i,
            // so the subtraction cannot go below zero.
            i = std::size_t(end - codes.begin()) - (end != codes.end() && *end == kCancelTag ? 0 : 1);
            continue;
        }
        // This has to come before the test for controls, which would drop a tab or line feed and
        // run two words together.
        if (IsLineBreakOrTab(code)) {
            kept.push_back(u' ');
            continue;
        }
        if (IsInvisibleCharacter(code) || QChar::category(code) == QChar::Other_Control)
            continue;
        kept.push_back(StandsForApostrophe(code) ? char32_t(u'\'') : code);
    }
    // The size must be passed, since the vector has no zero at its end to stop at.
    return QString::fromUcs4(kept.data(), qsizetype(kept.size()));
}

// Works on the composed shown text and folds code by code. A run of white space is only noted in
// blank and written as one space ahead of the next code kept, so "  Ann   Lee " gives "ann lee"
// with nothing at either end.
QString NameKey(const QString& AName)
{
    const std::vector<char32_t> codes = CodePoints(ShownNameText(AName).normalized(QString::NormalizationForm_C));
    std::vector<char32_t> folded;
    bool blank = false;
    char32_t before = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char32_t code = codes[i];
        if (u_isUWhiteSpace(UChar32(code))) {
            blank = true;
            // A pictograph on the far side of white space does not count as the neighbour of a
            // joiner.
            before = 0;
            continue;
        }
        const char32_t kept = KeyCode(codes, i, before);
        // With U+2764 U+FE0F U+200D the code before the joiner is still U+2764, so the selector
        // does not part the heart from what it joins. This is set before the check for 0, because
        // a code left out of the key counts as a neighbour too.
        if (!IsStandardVariationSelector(code))
            before = code;
        // blank stays as it is here, so a dropped code does not use up the space that is due.
        if (kept == 0)
            continue;
        if (blank && !folded.empty())
            folded.push_back(u' ');
        blank = false;
        folded.push_back(kept);
    }
    return QString::fromUcs4(folded.data(), qsizetype(folded.size())).normalized(QString::NormalizationForm_C);
}

}  // namespace reference

// Passing the size lets a U+0000 inside the text through; the test of every character starts with
// that code.
QString Text(const std::u32string& ACodes)
{
    return QString::fromUcs4(ACodes.data(), qsizetype(ACodes.size()));
}

// Writes each code point in hexadecimal, so that names which print alike can be told apart in a
// failure: "é" gives "e9 ", its decomposed form "65 301 ".
std::string Hex(const QString& AText)
{
    std::string hex;
    for (Utf16Points points(AText); !points.AtEnd();)
        hex += QString::number(uint(points.Next()), 16).toStdString() + ' ';
    return hex;
}

// Checks that the key, the key of the text in UTF-8 (where a lone surrogate
// is a question mark) and the shown text of AName are those of the
// reference.
void ExpectKeyOfReference(const QString& AName)
{
    const QString key = reference::NameKey(AName);
    // A failed assertion leaves this helper only; the loop of the caller goes on to its next name.
    ASSERT_EQ(NameKey(AName), key) << Hex(AName);
    const QByteArray utf8 = AName.toUtf8();
    // The reference starts from the decoded bytes and not from key: for "Ann" and a lone
    // surrogate, key is "ann" but the text in UTF-8 has the key "ann?".
    ASSERT_EQ(NameKeyUtf8(utf8), reference::NameKey(QString::fromUtf8(utf8)).toUtf8()) << Hex(AName);
    // Equal keys do not prove equal shown texts, as a non-joiner between letters is in the shown
    // text but not in the key.
    ASSERT_EQ(ShownNameText(AName), reference::ShownNameText(AName)) << Hex(AName);
}

TEST(NameKeyReference, HardNamesHaveTheKeyOfTheReference)
{
    const std::u32string family = U"\U0001F468\u200D\U0001F469\u200D\U0001F467";
    // The black flag, the tags of "gbsct" and the cancel tag. A tag is 0xE0000 plus the ASCII code
    // of its letter, so "g", 0x67, is U+E0067.
    const std::u32string scotland = U"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F";
    const std::u32string names[] = {
        // Combining marks, composed, decomposed and out of canonical order.
        U"Jos\u00E9",
        U"Jose\u0301",
        U"Ja\u0301\u0323n",
        U"Ja\u0323\u0301n",
        U"A\u030A\u0301sa",
        U"\u01FA",
        // The ypogegrammeni, whose case folding is a letter of its own.
        U"\u03B1\u0345",
        U"\u0391\u0345",
        U"\u1FB3",
        U"\u1FBC",
        U"\u0391\u0313\u0345",
        U"\u1F88 \u1F80",
        U"\u03B1\u0345\u0301",
        U"\u03B1\u0301\u0345",
        U"\u0345",
        U"Ann \u0345Lee",
        U"\u1FBE",
        U"\u03B1\u0399",
        // The capital I with a dot above, composed and not.
        U"\u0130stanbul",
        U"I\u0307stanbul",
        U"i\u0307stanbul",
        U"\u0131stanbul",
        U"I\u0323\u0307",
        // Hangul: syllables, conjoining letters, and letters parted by what
        // shows nothing.
        U"\uD55C\uAE00",
        U"\u1112\u1161\u11AB",
        U"\u1100\u200C\u1161",
        U"\u1100\uFE00\u1161",
        U"\u1100\u3164\u1161",
        U"\u115F\u1160",
        U"\uAC00\u11A8",
        // Emoji families, skin tones, flags and selectors.
        U"Fam " + family,
        U"Fam \U0001F468\u200D",
        U"\u200D\U0001F468",
        U"\U0001F468\u200D\u200D\U0001F469",
        U"\U0001F468\U0001F3FB\u200D\U0001F469",
        U"\U0001F600\u200D\u2194\u0338",
        U"\U0001F600\u200D\u21AE",
        U"\U0001F600\u0338\u200D\U0001F600",
        U"\u2194\u0338\u200D\U0001F600",
        U"\u2764\uFE0F\u200D\U0001F525",
        U"\U0001F468 \u200D\U0001F469",
        U"\U0001F468\uFE0F\u200D\U0001F469",
        U"Emoji " + scotland,
        U"Emoji \U0001F3F4\U000E0075\U000E0073\U000E0063\U000E0061\U000E007F",
        U"\U0001F1EC\U0001F1E7",
        U"Ann\U000E0041\U000E0042 Lee",
        U"A\uFE0F",
        U"\u0301\uFE0E",
        U"\u1820\u180B\u1821",
        U"A\u180B",
        U"\u6F22\U000E0100",
        // Controls, white space and what shows nothing.
        U"Ann\u0007 Lee\u007F",
        U"Ann\u0085Lee",
        U"\u0080\u009F",
        U"\tAnn\r\nLee\u2028Bo\u2029",
        U"  Ann\u00A0\u2003\u3000 Lee\u202F\u205F",
        U"\u2000\u2001x",
        U"\u00ADAnn\u200B\u2060\uFEFF",
        U"\u202EAnn\u202C",
        U"\u2800\u3164\uFFA0",
        U"\u0600\u0601Ann",
        U"\u034FAnn",
        // Sharp s, compatibility forms, and letters of several case foldings.
        U"Stra\u00DFe",
        U"STRA\u1E9EE",
        U"\uFB01sher",
        U"\uFF22\uFF4F\uFF42",
        U"Ali\u00B2",
        U"\u2161",
        U"\u3300",
        U"\u00B5\u03BC\u039C",
        U"\u017Fs",
        U"\u212Aelvin",
        U"\u2126hm",
        U"\u212Bsa",
        U"\u13A0\uAB70",
        U"\U00010400\U00010428",
        U"\u10A0\u1C90",
        U"\u0149",
        U"\u1E9B\u0323",
        // Apostrophe signs, non-characters and a name of nothing.
        U"O\u2019Hara D\u00B4Arcy O`Neil \u02BC\u2018",
        U"Ann\uFDD0\uFFFE\U0001FFFF",
        U"",
        U" ",
        U"\u200B",
        // Scripts that join and reorder.
        U"\u0639\u0644\u06CC\u200C\u0631\u0636\u0627",
        U"\u0915\u094D\u200D\u0937",
        U"\u0E01\u0E34\u0E48",
        U"\u05D0\u05B8\u05BC",
        U"\u05D0\u05BC\u05B8",
    };
    for (const std::u32string& name : names)
        ExpectKeyOfReference(Text(name));
    // Lone surrogates are left out, and bytes that are no UTF-8 read as
    // Qt reads them.
    ExpectKeyOfReference(u"Ann"_s + QChar(0xD800) + u" L\u00E9e"_s + QChar(0xDC00));
    // In turn: a byte that UTF-8 does not use, a sequence cut short, a continuation byte without a
    // lead, and a surrogate written as three bytes.
    for (const char* bytes : {"J\xC3\xBCrgen \xFF", "J\xC3", "\xC3\xA9\x80", "\xED\xA0\x80\xC3\xA9"})
        EXPECT_EQ(NameKeyUtf8(bytes), reference::NameKey(QString::fromUtf8(bytes)).toUtf8()) << bytes;
}

// Every character of Unicode, alone and among others that combine, join or
// fold with it.
TEST(NameKeyReference, EveryCharacterHasTheKeyOfTheReference)
{
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Non-characters are unassigned by category and so are skipped too; the hard names above
        // have some. Private use characters below 0xF0000 are still tried.
        if (QChar::isSurrogate(code) || QChar::category(code) == QChar::Other_NotAssigned
            || (code >= 0xF0000 && QChar::category(code) == QChar::Other_PrivateUse))
            continue;
        const std::u32string c(1, code);
        for (const std::u32string& name :
             {c, U"A" + c + U"\u0301 \U0001F600\u200D" + c + U"\u200D\U0001F466" + c + U"\u0345I" + c + U"\u0307"}) {
            const QString text = Text(name);
            ASSERT_EQ(NameKey(text), reference::NameKey(text)) << Hex(text);
        }
        // Its canonical parts, which the key composes again.
        const QString parts = Text(c).normalized(QString::NormalizationForm_D);
        if (parts != Text(c)) {
            const QString upper = parts.toUpper() + u"\u0301"_s;
            ASSERT_EQ(NameKey(parts), reference::NameKey(parts)) << Hex(parts);
            ASSERT_EQ(NameKey(upper), reference::NameKey(upper)) << Hex(upper);
        }
    }
}

// Names made at random of characters that combine, compose, join, fold,
// show nothing or are white space.
TEST(NameKeyReference, GeneratedNamesHaveTheKeyOfTheReference)
{
    std::vector<char32_t> pool = {u'A', u'a', u'I', u'i', u'S', u's', u'K', u' ', u'\t', u'\'', u'`', 0x7F, 0x07};
    // All of the combining marks go in, well over a third of the pool, so runs of several marks in
    // any order come up often.
    for (char32_t code = 0x0300; code <= 0x036F; ++code)
        pool.push_back(code);
    for (char32_t code = 0x0391; code <= 0x03C9; code += 3)
        pool.push_back(code);
    for (char32_t code = 0x1F00; code <= 0x1FFE; code += 5)
        pool.push_back(code);
    // U+200D is listed twice, which doubles its chance of being drawn.
    pool.insert(pool.end(),
                {0x00A0,  0x00AD,  0x00B4,  0x00B5,  0x00C5,  0x00DF,  0x00E9,  0x0130,  0x0131,  0x017F,  0x1E9E,
                 0x0085,  0x1100,  0x1161,  0x11A8,  0xAC00,  0xD55C,  0x3164,  0x115F,  0x200B,  0x200C,  0x200D,
                 0x200D,  0x2060,  0xFEFF,  0xFE0F,  0xFE0E,  0x180B,  0x1820,  0x2028,  0x2003,  0x3000,  0x2000,
                 0x2194,  0x0338,  0x21AE,  0x2764,  0x1F3F4, 0x1F600, 0x1F468, 0x1F469, 0x1F3FB, 0x1F1EC, 0xE0067,
                 0xE0062, 0xE0073, 0xE0063, 0xE0074, 0xE007F, 0xE0100, 0xFB01,  0xFF22,  0x00B2,  0x2126,  0x212A,
                 0x212B,  0x10400, 0x13A0,  0xFDD0,  0x0600,  0x094D,  0x0915,  0x05B8,  0x05BC});
    // The fixed seed makes every run with the same standard library try the same names, so a
    // failure can be repeated.
    std::mt19937 random(105);
    // Both bounds are included, hence the - 1; the pool must be complete by here, as its size is
    // read once.
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    for (int round = 0; round < 40000; ++round) {
        std::u32string name;
        // Counting down draws the length once; a draw in the condition would give a new length at
        // each step.
        for (int i = length(random); i > 0; --i)
            name += pool[pick(random)];
        ExpectKeyOfReference(Text(name));
    }
}

}  // namespace
