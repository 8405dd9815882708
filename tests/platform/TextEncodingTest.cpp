/*
 * Checks the conversion between Unicode text and bytes in two code pages, Windows-1252 and ISO
 * 8859-15, and the reading of files whose encoding must be found out. FromUnicode and ToUnicode
 * are tested against each other and against fixed bytes, DecodeText with and without a leading
 * mark, and IsUtf8 with sequences at shifting positions. Characters a code page lacks are lost as
 * question marks, while stray bytes in a marked file stay distinguishable.
 */
#include "platform/TextEncoding.h"
#include "platform/TextPoints.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TEST(TextEncoding, CodePagesDifferWhereTheyShould)
{
    struct Case {
        QString text;
        TextEncoding encoding;
        QByteArray bytes;
    };
    // The euro sign tells the two apart: 0x80 in Windows-1252, 0xA4 in ISO 8859-15. Literals such
    // as "\xC5" "berg" are split because a hex escape takes every hex digit that follows, and b
    // and e are such digits.
    const Case cases[] = {
        {QStringLiteral("Darts 501"), TextEncoding::Windows1252, QByteArray("Darts 501")},
        {QStringLiteral("Jörg Åberg"), TextEncoding::Windows1252, QByteArray("J\xF6rg \xC5" "berg")},
        {QStringLiteral("€5"), TextEncoding::Windows1252, QByteArray("\x80" "5")},
        {QStringLiteral("€5"), TextEncoding::Iso8859_15, QByteArray("\xA4" "5")},
        {QStringLiteral("“Š”"), TextEncoding::Windows1252, QByteArray("\x93\x8A\x94")},
        {QStringLiteral("Š"), TextEncoding::Iso8859_15, QByteArray("\xA6")},
        {QString(), TextEncoding::Iso8859_15, QByteArray()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromUnicode(c.text, c.encoding), c.bytes) << c.text.toStdString();
        EXPECT_EQ(ToUnicode(c.bytes, c.encoding), c.text) << c.text.toStdString();
    }
}

TEST(TextEncoding, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // The last foreign character, U+1F3AF, is two UTF-16 units but must give one question mark,
    // not two.
    EXPECT_EQ(FromUnicode(QStringLiteral("a\u0141b\u4E2Dc\U0001F3AFd"), TextEncoding::Windows1252),
              QByteArray("a?b?c?d"));
    // ISO 8859-15 has the euro sign at 0xA4, so the currency sign U+00A4 has no byte there.
    EXPECT_EQ(FromUnicode(QStringLiteral("\u00A4"), TextEncoding::Iso8859_15), QByteArray("?"));
}

TEST(TextEncoding, UndefinedWindowsBytesReadAsControlCharacters)
{
    // Windows-1252 assigns nothing to 0x81 and 0x9D; they read as the code points of the same
    // number, so no byte is dropped.
    EXPECT_EQ(ToUnicode(QByteArray("a\x81" "b\x9D"), TextEncoding::Windows1252),
              QStringLiteral("a\u0081b\u009D"));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(ToUnicode(all, TextEncoding::Iso8859_15).size(), 256);
    // Each byte has a character of its own, so the way to text and back loses nothing.
    EXPECT_EQ(FromUnicode(ToUnicode(all, TextEncoding::Iso8859_15), TextEncoding::Iso8859_15), all);
}

TEST(TextEncoding, EveryLatin9ByteReadsAsItsCharacter)
{
    // Latin-1 but for eight places.
    const std::map<int, char16_t> differs{{0xA4, u'\u20AC'}, {0xA6, u'\u0160'}, {0xA8, u'\u0161'}, {0xB4, u'\u017D'},
                                          {0xB8, u'\u017E'}, {0xBC, u'\u0152'}, {0xBD, u'\u0153'}, {0xBE, u'\u0178'}};
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = ToUnicode(all, TextEncoding::Iso8859_15);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        const auto found = differs.find(b);
        // Outside the eight places the code point equals the byte, as in Latin-1.
        EXPECT_EQ(text[b].unicode(), found == differs.end() ? char16_t(b) : found->second) << b;
    }
}

// A file's mark decides its reading; in a file marked UTF-8 each byte that
// is no part of a valid sequence reads as the lone surrogate U+DC00 plus the
// byte, and a lone surrogate of a file marked UTF-16 stays, so that two
// files of other bytes never read as one text.
TEST(TextEncoding, BytesThatAreNoTextInAMarkedFileReadAsLoneSurrogates)
{
    const auto units = [](std::initializer_list<char16_t> AUnits) {
        QString text;
        for (const char16_t unit : AUnits)
            text += QChar(unit);
        return text;
    };
    const QByteArray utf8("\xEF\xBB\xBF");
    const QByteArray utf16("\xFF\xFE");
    // A stray byte b reads as 0xDC00 + b: 0xFF gives U+DCFF, and E2 82 without its third byte
    // gives U+DCE2 U+DC82, after which reading goes on at the x. The odd last byte of a UTF-16
    // file is treated alike: x is 0x78 and gives U+DC78. Lengths are passed where the bytes hold a
    // zero, which would otherwise end the literal.
    const struct {
        const char* Name;
        QByteArray Mark;
        QByteArray Bytes;
        QString Expected;
    } cases[] = {
        {"UTF-8", utf8, "J\xC3\xBCrgen \xF0\x9F\x8E\xAF", QString::fromUcs4(U"J\u00FCrgen \U0001F3AF")},
        {"UTF-8 with a zero byte", utf8, QByteArray("Bo\0x", 4), units({u'B', u'o', 0, u'x'})},
        {"a byte that starts nothing", utf8, "Bo\xFFx\xC3\xBC", units({u'B', u'o', 0xDCFF, u'x', 0xFC})},
        {"a sequence cut short", utf8, "B\xE2\x82x\xE2\x82", units({u'B', 0xDCE2, 0xDC82, u'x', 0xDCE2, 0xDC82})},
        {"an overlong sequence", utf8, "\xC0\xAF", units({0xDCC0, 0xDCAF})},
        {"an encoded surrogate", utf8, "\xED\xA0\x80", units({0xDCED, 0xDCA0, 0xDC80})},
        {"UTF-16 with a lone surrogate", utf16, QByteArray("B\0\0\xD8x\0", 6), units({u'B', 0xD800, u'x'})},
        {"UTF-16 big-endian", "\xFE\xFF", QByteArray("\0B\xD8\x3C\xDF\xAF", 6), QString::fromUcs4(U"B\U0001F3AF")},
        {"UTF-16 with an odd byte", utf16, QByteArray("B\0x", 3), units({u'B', 0xDC78})},
        // Without a mark, bytes that are not UTF-8 are the code page's.
        {"no mark", {}, "Bo\xFF", u"Bo\u00FF"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeText(c.Mark + c.Bytes, AnsiEncoding), c.Expected) << c.Name;
}

// Whether bytes are UTF-8 does not depend on where a sequence stands among
// the letters of ASCII around it: at the start, inside a run of eight or
// across two, or at the end.
TEST(TextEncoding, BytesAreUtf8WhereverTheirSequenceStands)
{
    // The refused ones have the outer form of UTF-8 or part of it: C0 80 spends two bytes on
    // U+0000, ED A0 80 would be U+D800, and F4 90 80 80 would be U+110000, one past the last code
    // point.
    const struct {
        const char* What;
        std::string_view Bytes;
        bool Utf8;
    } sequences[] = {
        {"a letter of two bytes", "\xC3\xA9", true},
        {"a letter of four bytes", "\xF0\x9F\x8E\xAF", true},
        {"a follower alone", "\x80", false},
        {"a lead without its follower", "\xC3", false},
        {"a letter longer than it needs", "\xC0\x80", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
    };
    for (const auto& sequence : sequences) {
        // Up to 17 letters before move the sequence through two runs of eight and into a third.
        // With 7 before, a sequence of two bytes lies across the border, at offsets 7 and 8.
        for (std::size_t before = 0; before <= 17; ++before) {
            // With none after, the sequence ends the text, so a lead byte at the end must not be
            // completed from beyond it.
            for (const std::size_t after : {std::size_t(0), std::size_t(1), std::size_t(9)}) {
                const std::string text =
                    std::string(before, 'a') + std::string(sequence.Bytes) + std::string(after, 'b');
                EXPECT_EQ(IsUtf8(text), sequence.Utf8)
                    << sequence.What << ", " << before << " before, " << after << " after";
            }
        }
    }
    // Five full runs of eight with no other byte, and then no bytes at all: both count as UTF-8.
    EXPECT_TRUE(IsUtf8(std::string(40, 'a')));
    EXPECT_TRUE(IsUtf8(std::string_view()));
}

TEST(TextEncoding, DeclaredNamesAreRecognised)
{
    EXPECT_EQ(EncodingFromName(QStringLiteral("ISO-8859-15")), TextEncoding::Iso8859_15);
    // Case, outer spaces and the hyphen after ISO make no difference.
    EXPECT_EQ(EncodingFromName(QStringLiteral(" iso8859-15 ")), TextEncoding::Iso8859_15);
    EXPECT_EQ(EncodingFromName(QStringLiteral("Windows-1252")), TextEncoding::Windows1252);
    EXPECT_EQ(EncodingFromName(QStringLiteral("CP1252")), TextEncoding::Windows1252);
    // UTF-8 is not one of these code pages, so its name gives no value and the caller has to
    // handle it apart.
    EXPECT_EQ(EncodingFromName(QStringLiteral("utf-8")), std::nullopt);
    // The name given out for an encoding must be one that is recognised when read back.
    EXPECT_EQ(EncodingFromName(EncodingName(TextEncoding::Iso8859_15)), TextEncoding::Iso8859_15);
    EXPECT_EQ(EncodingFromName(EncodingName(AnsiEncoding)), TextEncoding::Windows1252);
}

}  // namespace
