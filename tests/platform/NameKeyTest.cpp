#include "platform/NameKey.h"

#include "platform/DbConnection.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

struct SameName {
    const char* Why;
    QString Typed;
    QString Stored;
};

// Names that look the same: each pair is one name.
const std::vector<SameName>& LookAlikes()
{
    static const std::vector<SameName> names{
        {"grapheme joiner", u"An\u034Fn"_s, u"Ann"_s},
        {"emoji selector", u"An\uFE0Fn"_s, u"Ann"_s},
        {"text selector after the name", u"Ann\uFE00"_s, u"Ann"_s},
        {"ideographic selector", QString::fromUcs4(U"Ann\U000E0100"), u"Ann"_s},
        {"Khmer inherent vowel", u"Ann\u17B4"_s, u"Ann"_s},
        {"Mongolian selector", u"Ann\u180B"_s, u"Ann"_s},
        {"no-break space", u"Ann\u00A0Marie"_s, u"Ann Marie"_s},
        {"runs of white space", u"  Ann \t\u2003 Marie\n"_s, u"Ann Marie"_s},
        {"zero widths and the byte order mark", u"\uFEFFAn\u200Bn Ma\u200Crie\u200D"_s, u"Ann Marie"_s},
        {"case", u"ANN MARIE"_s, u"ann marie"_s},
        {"case beyond ASCII", u"\u00C5SA STRA\u00DFE"_s, u"\u00E5sa strasse"_s},
        {"decomposed accent", u"Jose\u0301 Man"_s, u"Jos\u00E9 Man"_s},
        {"decomposed umlaut", u"Zu\u0308rich"_s, u"Z\u00FCrich"_s},
        {"compatibility forms", u"\uFF21nn \uFB01sher"_s, u"Ann fisher"_s},
        {"apostrophe signs", u"O\u2019Hara D\u00B4Arcy O`Neil"_s, u"o'hara d'arcy o'neil"_s},
        {"controls", u"Ann\u0007 Lee\u007F"_s, u"Ann Lee"_s},
        {"direction marks", u"\u202EAnn\u202C Lee\u200E"_s, u"Ann Lee"_s},
        {"Persian with its non-joiner", u"\u0639\u0644\u06CC\u200C\u0631\u0636\u0627"_s,
         u"\u0639\u0644\u06CC\u0631\u0636\u0627"_s},
    };
    return names;
}

TEST(NameKey, NamesThatLookTheSameHaveOneKey)
{
    for (const SameName& name : LookAlikes()) {
        SCOPED_TRACE(name.Why);
        EXPECT_EQ(NameKey(name.Typed), NameKey(name.Stored));
        EXPECT_EQ(NameKeyUtf8(name.Typed.toUtf8()), NameKey(name.Stored).toUtf8());
    }
}

TEST(NameKey, OtherNamesKeepTheirOwnKeys)
{
    const std::pair<QString, QString> others[] = {
        {u"Ann"_s, u"Anna"_s},           {u"Ann Marie"_s, u"AnnMarie"_s}, {u"Jose Man"_s, u"Jos\u00E9 Man"_s},
        {u"Zurich"_s, u"Z\u00FCrich"_s}, {u"O'Hara"_s, u"OHara"_s},
    };
    for (const auto& [one, other] : others)
        EXPECT_NE(NameKey(one), NameKey(other)) << one.toStdString() << " / " << other.toStdString();
    EXPECT_EQ(NameKey(u"  Ann   Lee "_s), u"ann lee"_s);
    EXPECT_EQ(NameKey(u"\u3164 \u200B\u2800\uFEFF"_s), QString());
    EXPECT_EQ(NameKey(QString()), QString());
}

// The characters that show nothing, as names and download names take them.
TEST(NameKey, DefaultIgnorableAndInvisibleCharacters)
{
    for (const char32_t code : {0x00AD, 0x034F, 0x115F, 0x17B4, 0x17B5, 0x180B, 0x180E, 0x200B, 0x200C, 0x200D, 0x2060,
                                0x3164, 0xFE00, 0xFE0F, 0xFEFF, 0xFFA0, 0xE0041, 0xE0100})
        EXPECT_TRUE(IsDefaultIgnorable(code)) << std::hex << uint(code);
    for (const char32_t code : {0x0041, 0x0301, 0x00A0, 0x0600, 0x2800, 0x1F3F4})
        EXPECT_FALSE(IsDefaultIgnorable(code)) << std::hex << uint(code);
    // Format characters and the blank braille pattern show nothing either.
    for (const char32_t code : {0x0600, 0x2800, 0x202E, 0x034F})
        EXPECT_TRUE(IsInvisibleCharacter(code)) << std::hex << uint(code);
    EXPECT_FALSE(IsInvisibleCharacter(0x0301));
}

class NameKeySqlTest : public test::TestEnvironment {};

// The statements of the register compare names by the function NameKey of
// every connection: the same keys as in memory, NULL for NULL.
TEST_F(NameKeySqlTest, TheFunctionOfEveryConnectionGivesTheSameKeys)
{
    const QString file = TempPath(u"keys.qov"_s);
    ASSERT_TRUE(DbConnection::CreateFile(file));
    DbConnection connection;
    connection.SetConnectionString(u"Data Source="_s + file + u';');
    ASSERT_TRUE(connection.Open()) << connection.LastError().toStdString();
    for (const SameName& name : LookAlikes()) {
        SCOPED_TRACE(name.Why);
        EXPECT_EQ(connection.ScalarValue(u"SELECT NameKey(:Name)"_s, DbParams().bind(u"Name"_s, name.Typed)).toString(),
                  NameKey(name.Stored));
        EXPECT_EQ(connection
                      .ScalarValue(u"SELECT NameKey(:Typed)=NameKey(:Stored)"_s,
                                   DbParams().bind(u"Typed"_s, name.Typed).bind(u"Stored"_s, name.Stored))
                      .toInt(),
                  1);
    }
    EXPECT_TRUE(connection.ScalarValue(u"SELECT NameKey(NULL) IS NULL"_s).toBool());
}

}  // namespace
