#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <map>

#include <gtest/gtest.h>

using namespace qov;

namespace {

TEST(TextEncoding, CodePagesDifferWhereTheyShould)
{
    struct Case {
        QString text;
        TextEncoding encoding;
        QByteArray bytes;
    };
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
    EXPECT_EQ(FromUnicode(QStringLiteral("a\u0141b\u4E2Dc\U0001F3AFd"), TextEncoding::Windows1252),
              QByteArray("a?b?c?d"));
    EXPECT_EQ(FromUnicode(QStringLiteral("\u00A4"), TextEncoding::Iso8859_15), QByteArray("?"));
}

TEST(TextEncoding, UndefinedWindowsBytesReadAsControlCharacters)
{
    EXPECT_EQ(ToUnicode(QByteArray("a\x81" "b\x9D"), TextEncoding::Windows1252),
              QStringLiteral("a\u0081b\u009D"));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(ToUnicode(all, TextEncoding::Iso8859_15).size(), 256);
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
        EXPECT_EQ(text[b].unicode(), found == differs.end() ? char16_t(b) : found->second) << b;
    }
}

TEST(TextEncoding, DeclaredNamesAreRecognised)
{
    EXPECT_EQ(EncodingFromName(QStringLiteral("ISO-8859-15")), TextEncoding::Iso8859_15);
    EXPECT_EQ(EncodingFromName(QStringLiteral(" iso8859-15 ")), TextEncoding::Iso8859_15);
    EXPECT_EQ(EncodingFromName(QStringLiteral("Windows-1252")), TextEncoding::Windows1252);
    EXPECT_EQ(EncodingFromName(QStringLiteral("CP1252")), TextEncoding::Windows1252);
    EXPECT_EQ(EncodingFromName(QStringLiteral("utf-8")), std::nullopt);
    EXPECT_EQ(EncodingFromName(EncodingName(TextEncoding::Iso8859_15)), TextEncoding::Iso8859_15);
    EXPECT_EQ(EncodingFromName(EncodingName(AnsiEncoding)), TextEncoding::Windows1252);
}

}  // namespace
