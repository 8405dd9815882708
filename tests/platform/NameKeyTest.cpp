#include "platform/NameKey.h"

#include "platform/DbConnection.h"
#include "tests/support/EmojiNames.h"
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
        {"case beyond ASCII", u"\u00C5SA STRA\u00DFE"_s, u"\u00E5sa stra\u00DFe"_s},
        {"decomposed accent", u"Jose\u0301 Man"_s, u"Jos\u00E9 Man"_s},
        {"decomposed umlaut", u"Zu\u0308rich"_s, u"Z\u00FCrich"_s},
        {"apostrophe signs", u"O\u2019Hara D\u00B4Arcy O`Neil"_s, u"o'hara d'arcy o'neil"_s},
        {"controls", u"Ann\u0007 Lee\u007F"_s, u"Ann Lee"_s},
        {"direction marks", u"\u202EAnn\u202C Lee\u200E"_s, u"Ann Lee"_s},
        {"Persian with its non-joiner", u"\u0639\u0644\u06CC\u200C\u0631\u0636\u0627"_s,
         u"\u0639\u0644\u06CC\u0631\u0636\u0627"_s},
        {"joiner between letters", u"An\u200Dn"_s, u"Ann"_s},
        {"capital sharp s", u"STRA\u1E9EE"_s, u"stra\u00DFe"_s},
        {"angstrom sign", u"\u212Bsa"_s, u"\u00E5sa"_s},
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

// Names a reader tells apart: what makes them show differently stays in
// the key, and no compatibility form is the letter it stands in for.
const std::vector<SameName>& NamesApart()
{
    static const std::vector<SameName> names{
        {"other letters", u"Ann"_s, u"Anna"_s},
        {"a blank", u"Ann Marie"_s, u"AnnMarie"_s},
        {"an accent", u"Jose Man"_s, u"Jos\u00E9 Man"_s},
        {"an umlaut", u"Zurich"_s, u"Z\u00FCrich"_s},
        {"an apostrophe", u"O'Hara"_s, u"OHara"_s},
        {"sharp s", u"Hans Stra\u00DFe"_s, u"Hans Strasse"_s},
        {"ligature", u"\uFB01sher"_s, u"fisher"_s},
        {"full-width letters", u"\uFF22\uFF4F\uFF42 Hill"_s, u"Bob Hill"_s},
        {"superscript digit", u"Ali\u00B2 Khan"_s, u"Ali2 Khan"_s},
        {"subscript digit", u"Ali\u2082 Khan"_s, u"Ali2 Khan"_s},
        {"circled digit", u"Ali \u2460"_s, u"Ali 1"_s},
        {"Roman numeral", u"Henry \u2161"_s, u"Henry II"_s},
        {"trade mark", u"Dart\u2122"_s, u"DartTM"_s},
        {"fraction", u"Ann \u00BD"_s, u"Ann 1/2"_s},
        {"mathematical letter", QString::fromUcs4(U"\U0001D400nn"), u"Ann"_s},
        {"flags of two subdivisions",
         QString::fromUcs4(U"Ann \U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"),
         QString::fromUcs4(U"Ann \U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F")},
        {"a family and three pictographs", QString::fromUcs4(U"Ann \U0001F468\u200D\U0001F469\u200D\U0001F467"),
         QString::fromUcs4(U"Ann \U0001F468\U0001F469\U0001F467")},
    };
    return names;
}

TEST(NameKey, NamesThatShowDifferentlyKeepTheirOwnKeys)
{
    for (const SameName& name : NamesApart()) {
        SCOPED_TRACE(name.Why);
        EXPECT_NE(NameKey(name.Typed), NameKey(name.Stored));
        EXPECT_NE(NameKeyUtf8(name.Typed.toUtf8()), NameKeyUtf8(name.Stored.toUtf8()));
    }
    EXPECT_EQ(NameKey(u"  Ann   Lee "_s), u"ann lee"_s);
    EXPECT_EQ(NameKey(u"\u3164 \u200B\u2800\uFEFF"_s), QString());
    EXPECT_EQ(NameKey(QString()), QString());
}

// "Fam " and an emoji family, its pictographs joined by AJoiner.
QString Fam(const std::u32string& AJoiner)
{
    return u"Fam "_s + EmojiFamily(AJoiner);
}

// "Emoji " and the flag of ACode.
QString Flag(const std::u32string& ACode)
{
    return u"Emoji "_s + SubdivisionFlag(ACode);
}

// A stored name stands to an asked one by the best level that holds, the
// same in memory and in SQL.
TEST(NameKey, LevelsOfALookupByName)
{
    const struct {
        QString Stored;
        QString Asked;
        NameLevel Level;
    } cases[] = {
        {u"Bob Hill"_s, u"Bob Hill"_s, NameLevel::Same},
        {u"BOB HILL"_s, u"Bob Hill"_s, NameLevel::SameButCase},
        {u"\u00C5sa Stra\u00DFe"_s, u"\u00E5SA STRA\u00DFE"_s, NameLevel::SameButCase},
        {u"Bob  Hill "_s, u"bob hill"_s, NameLevel::SameKey},
        {u"Ann\u00A0Marie Lee"_s, u"Ann Marie Lee"_s, NameLevel::SameKey},
        {u"Jose\u0301 Man"_s, u"JOS\u00C9 MAN"_s, NameLevel::SameKey},
        {u"O\u2019Hara"_s, u"o'hara"_s, NameLevel::SameKey},
        {u"Bob\u200B Hill"_s, u"Bob Hill"_s, NameLevel::SameKey},
        {u"Bob Hill"_s, u"Bob\u200B Hill"_s, NameLevel::SameKey},
        {u"\u212Aelvin"_s, u"kelvin"_s, NameLevel::SameButCase},
        {u"Bob \u2003Hill"_s, u"bob hill"_s, NameLevel::SameKey},
        {u"Josf\u0301"_s, u"Jose"_s, NameLevel::Other},
        {u"Jose\u0301"_s, u"Jose"_s, NameLevel::Other},
        {u"Hans Strasse"_s, u"Hans Stra\u00DFe"_s, NameLevel::Other},
        {u"\uFF22\uFF4F\uFF42 Hill"_s, u"Bob Hill"_s, NameLevel::Other},
        {u"Bob Hil"_s, u"Bob Hill"_s, NameLevel::Other},
        {u"Bob Hill"_s, u"Bob Hil"_s, NameLevel::Other},
        // A text of one case may have another key: "α" with the combining
        // ypogegrammeni composes, "αΙ" does not.
        {u"\u03B1\u0345"_s, u"\u03B1\u0399"_s, NameLevel::SameButCase},
        {u"\u03B1\u0399"_s, u"\u03B1\u0345"_s, NameLevel::SameButCase},
        {u"\u1FB3"_s, u"\u03B1\u0345"_s, NameLevel::SameKey},
        // Earlier builds stored an emoji family without its joiners and a
        // flag without its tag letters; a name finds such a row, never the
        // other way round, never another flag.
        {Fam(U""), Fam(U"\u200D"), NameLevel::SameEarlierKey},
        {Fam(U"").toUpper(), Fam(U"\u200D"), NameLevel::SameEarlierKey},
        {Fam(U"\u200D"), Fam(U""), NameLevel::Other},
        {Flag(U""), Flag(U"gbsct"), NameLevel::SameEarlierKey},
        {Flag(U"gbeng"), Flag(U"gbsct"), NameLevel::Other},
        {Flag(U"gbsct"), Flag(U""), NameLevel::Other},
        {Flag(U"gbsct"), Flag(U"gbsct"), NameLevel::Same},
    };
    for (const auto& [stored, asked, level] : cases) {
        SCOPED_TRACE(stored.toStdString() + " / " + asked.toStdString());
        const NameMatcher matcher(asked);
        const QByteArray utf8 = stored.toUtf8();
        EXPECT_EQ(matcher.OfUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size()))), level);
    }
}

// Tags show only as the flag of a subdivision after the black flag; any
// other run of them is hidden text that a name never keeps.
TEST(NameKey, TagsAreKeptOnlyAsTheFlagOfASubdivision)
{
    const auto tags = [](const char* AText) {
        std::u32string run;
        for (const char* c = AText; *c; ++c)
            run += char32_t(0xE0000 + static_cast<unsigned char>(*c));
        return run;
    };
    const std::u32string flag = U"\U0001F3F4";
    const std::u32string cancel = U"\U000E007F";
    const auto text = [](const std::u32string& AText) {
        return QString::fromUcs4(AText.data(), qsizetype(AText.size()));
    };
    // Only England, Scotland and Wales show as flags of their own; the flag
    // of any other subdivision shows as the black flag alone.
    for (const char* code : {"gbeng", "gbsct", "gbwls"}) {
        const QString shown = text(U"Ann " + flag + tags(code) + cancel);
        EXPECT_TRUE(IsSubdivisionFlagTag(tags(code))) << code;
        EXPECT_EQ(ShownNameText(shown), shown) << code;
    }
    for (const char* code : {"usca", "ustx", "gbnir", "frbre", "gbxyz", "droptable", "gbsc", "gbscta", "GBSCT"}) {
        EXPECT_FALSE(IsSubdivisionFlagTag(tags(code))) << code;
        EXPECT_EQ(ShownNameText(text(U"Ann " + flag + tags(code) + cancel)), text(U"Ann " + flag)) << code;
    }
    EXPECT_EQ(NameKey(text(U"Ann " + flag + tags("usca") + cancel)),
              NameKey(text(U"Ann " + flag + tags("ustx") + cancel)));
    const std::u32string many(300, U'\U000E0061');
    const std::pair<std::u32string, QString> hidden[] = {
        {U"Ann \U0001F600" + many, text(U"Ann \U0001F600")},
        {U"Ann " + flag + tags("drop table") + cancel, text(U"Ann " + flag)},
        {U"Ann " + flag + tags("drop table"), text(U"Ann " + flag)},
        {U"Ann" + tags("gbsct") + cancel + U" Lee", u"Ann Lee"_s},
        {U"Ann \U0001F600" + tags("gbsct") + cancel, text(U"Ann \U0001F600")},
    };
    for (const auto& [typed, shown] : hidden) {
        EXPECT_EQ(ShownNameText(text(typed)), shown);
        EXPECT_EQ(NameKey(text(typed)), NameKey(shown));
    }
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

// The statements of the register find names by the function NameLevel of
// every connection: the levels of NameMatcher, NULL for another name or
// NULL.
TEST_F(NameKeySqlTest, TheFunctionOfEveryConnectionGivesTheLevels)
{
    const QString file = TempPath(u"keys.qov"_s);
    ASSERT_TRUE(DbConnection::CreateFile(file));
    DbConnection connection;
    connection.SetConnectionString(u"Data Source="_s + file + u';');
    ASSERT_TRUE(connection.Open()) << connection.LastError().toStdString();
    const auto level = [&](const QString& AStored, const QString& AAsked) {
        return connection.ScalarValue(u"SELECT NameLevel(:Stored,:Asked)"_s,
                                      DbParams().bind(u"Stored"_s, AStored).bind(u"Asked"_s, AAsked));
    };
    for (const SameName& name : LookAlikes()) {
        SCOPED_TRACE(name.Why);
        const QByteArray stored = name.Stored.toUtf8();
        const NameLevel inMemory =
            NameMatcher(name.Typed).OfUtf8(std::string_view(stored.constData(), std::size_t(stored.size())));
        EXPECT_NE(inMemory, NameLevel::Other);
        EXPECT_EQ(level(name.Stored, name.Typed).toInt(), int(inMemory));
    }
    EXPECT_EQ(level(Fam(U""), Fam(U"\u200D")).toInt(), int(NameLevel::SameEarlierKey));
    EXPECT_TRUE(level(Fam(U"\u200D"), Fam(U"")).isNull());
    EXPECT_TRUE(connection.ScalarValue(u"SELECT NameLevel('Ann',NULL) IS NULL"_s).toBool());
    EXPECT_TRUE(connection.ScalarValue(u"SELECT NameLevel('Ann','Bob') IS NULL"_s).toBool());
    EXPECT_EQ(connection.ScalarValue(u"SELECT NameLevel('ANN','Ann')"_s).toInt(), 1);
}

// Rows of one key, stored as earlier builds stored them: each name finds its
// own row, whichever was stored first; a name of another spelling of the
// key finds the row of its case first, then the lowest id.
TEST_F(NameKeySqlTest, ANameFindsItsOwnRowFirst)
{
    DbConnection connection;
    OpenNamesTable(connection, TempPath(u"levels.qov"_s));
    const QString names[] = {u"Ann Marie Lee"_s, u"ANN MARIE LEE"_s, u"Ann\u00A0Marie Lee"_s, u"ann marie lee"_s};
    for (const QString& name : names)
        ASSERT_TRUE(connection.Execute(u"INSERT INTO T (Name) VALUES (?)"_s, DbParams{name}));
    const auto found = [&](const QString& AName) {
        return connection
            .ScalarValue(
                u"SELECT Id FROM T WHERE NameLevel(Name,:N) IS NOT NULL ORDER BY NameLevel(Name,:N),Id LIMIT 1"_s,
                DbParams().bind(u"N"_s, AName))
            .toInt();
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(found(names[i]), i + 1) << names[i].toStdString();
    EXPECT_EQ(found(u"Ann Marie LEE"_s), 1);
    EXPECT_EQ(found(u"ANN\u00A0MARIE LEE"_s), 3);
    EXPECT_EQ(found(u"Ann  Marie Lee"_s), 1);
    EXPECT_EQ(found(u"Ann Marie"_s), 0);
}

TEST(NameKey, AFoldedTextBesideTheKeyIsKeptOnlyWhereItDiffers)
{
    const auto utf8 = [](const QString& AText) {
        const QByteArray bytes = AText.toUtf8();
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    };
    struct Case {
        QString Name;
        QString Folded;  // empty: the folded text is the key
    };
    const Case cases[] = {
        {QStringLiteral("Ann Smith"), {}},
        {QStringLiteral("ANN SMITH"), {}},
        {QString(), {}},
        {QStringLiteral(" Ann Smith"), QStringLiteral(" ann smith")},
        {QStringLiteral("Ann  Smith"), QStringLiteral("ann  smith")},
        {QStringLiteral("Ann\tSmith"), QStringLiteral("ann\tsmith")},
        {QStringLiteral("O`Neil"), QStringLiteral("o`neil")},
        {QStringLiteral("J\u00FCrgen M\u00FCLLER"), {}},
        {QStringLiteral("Ju\u0308rgen"), QStringLiteral("ju\u0308rgen")},
        {QStringLiteral("\u03B1\u0345 Eleni"), QStringLiteral("\u03B1\u03B9 eleni")},
        {QStringLiteral("\u023A Zora"), {}},
        {QStringLiteral("Zoe\u200B Park"), QStringLiteral("zoe\u200B park")},
    };
    for (const Case& c : cases) {
        const QByteArray folded = FoldedTextBesideKeyUtf8(utf8(c.Name));
        EXPECT_EQ(folded.isNull(), c.Folded.isEmpty()) << c.Name.toStdString();
        if (!c.Folded.isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(folded), c.Folded) << c.Name.toStdString();
        }
    }
}

}  // namespace
