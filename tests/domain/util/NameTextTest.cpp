#include "domain/util/NameText.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

TEST(NameText, KeepsOnlyWhatAStoredNameMayHold)
{
    struct Case {
        QString Text;
        QString Expected;
    };
    const std::vector<Case> cases{
        {u"  Ann Lee  "_s, u"Ann Lee"_s},
        {u"\uFEFFAnn Lee"_s, u"Ann Lee"_s},
        {u"Ann\tLee\r\n"_s, u"Ann Lee"_s},
        {u"Ann\u0000\u0007\u001B Lee\u007F\u0085"_s, u"Ann Lee"_s},
        {u"Ann\uFFFE\uFFFF\uFDD0 Lee"_s, u"Ann Lee"_s},
        {u"\u202EeeL nnA\u202C \u2066Bo\u2069\u202A\u202B\u202D"_s, u"eeL nnA Bo"_s},
        {QString(u"Ann "_s + QChar(0xD800) + u"Lee"_s), u"Ann Lee"_s},
        {QString::fromUcs4(U"Zo\U0001F3AF\U0001FFFF\u00EB"), QString::fromUcs4(U"Zo\U0001F3AF\u00EB")},
        {u"Jean-Paul O'Neil-Dupont"_s, u"Jean-Paul O'Neil-Dupont"_s},
        // One apostrophe, whatever sign stood for it.
        {u"O\u00B4Hara"_s, u"O'Hara"_s},
        {u"O\u2019Malley\u2019s Arrows"_s, u"O'Malley's Arrows"_s},
        {u"\u2018Big\u2019 D`Arcy O\u02BCNeil"_s, u"'Big' D'Arcy O'Neil"_s},
        {u"Chlo\u00E9 D'Angelo"_s, u"Chlo\u00E9 D'Angelo"_s},
        {u"\u0001\u0002"_s, QString()},
        // Nothing that shows nothing: zero widths, marks, the soft hyphen.
        {u"Zed\u200B Look"_s, u"Zed Look"_s},
        {u"\u200FZed\u00AD Lo\u061Cok\u200E\u200C\u200D\u2060\u2063"_s, u"Zed Look"_s},
        {QString::fromUcs4(U"Zed\U000E0041 Look\U000E007F\U0001D173"), u"Zed Look"_s},
        {u"\u200B\u00AD"_s, QString()},
        // One form for a letter with its accent: the composed one.
        {u"Jose\u0301 Ruiz"_s, u"Jos\u00E9 Ruiz"_s},
        {u"Jos\u00E9 Ruiz"_s, u"Jos\u00E9 Ruiz"_s},
        {u"Zoe\u0308 A\u030Angstro\u0308m"_s, u"Zo\u00EB \u00C5ngstr\u00F6m"_s},
        // The blank fillers go as the format characters go.
        {u"\u3164 Lee"_s, u"Lee"_s},
        {u"Ann\u115F\u1160 Lee\uFFA0\u2800"_s, u"Ann Lee"_s},
        {u"\u3164"_s, QString()},
        {u"\u115F\u1160\uFFA0\u2800 \u3164"_s, QString()},
        // Marks with nothing to sit on show nothing.
        {u"\u0301\u0308\u20DD"_s, QString()},
        {u" \u0301 \u0302 "_s, QString()},
        {u"\u034F\uFE00\uFE0F"_s, QString()},
        {QString::fromUcs4(U"\u034F\U000E0100\u3164"), QString()},
        // Marks on letters stay.
        {u"\u00C5sa \u2764\uFE0F"_s, u"\u00C5sa \u2764\uFE0F"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanedName(c.Text), c.Expected) << c.Text.toStdString();
}

// What changes how a name shows stays as typed: joiners between letters or
// pictographs, a selector after its base, a tag sequence after its flag.
TEST(NameText, KeepsWhatChangesHowANameShows)
{
    const QString kept[] = {
        u"\u0639\u0644\u06CC\u200C\u0631\u0636\u0627"_s,                      // Persian, a non-joiner
        u"\u0915\u094D\u200D\u0937"_s,                                        // Devanagari, a joiner after a virama
        QString::fromUcs4(U"Bo \U0001F468\u200D\U0001F469\u200D\U0001F467"),  // a family
        QString::fromUcs4(U"Bo \U0001F469\U0001F3FD\u200D\U0001F4BB"),        // a skin tone, then a joiner
        QString::fromUcs4(U"Bo \u2764\uFE0F\u200D\U0001F525"),                // a selector, then a joiner
        QString::fromUcs4(U"Bo \U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"),
        u"Ann\uFE00"_s,
        QString::fromUcs4(U"\u8FBB\U000E0100 Lee"),
        u"\u182D\u180B\u1820"_s,  // Mongolian, a selector after its letter
    };
    for (const QString& name : kept)
        EXPECT_EQ(CleanedName(name), name) << name.toStdString();
}

// What shows nothing and joins nothing goes.
TEST(NameText, DropsWhatShowsNothingAndJoinsNothing)
{
    struct Case {
        const char* Why;
        QString Text;
        QString Expected;
    };
    const Case cases[] = {
        {"zero-width space", u"An\u200Bn"_s, u"Ann"_s},
        {"grapheme joiner", u"An\u034Fn"_s, u"Ann"_s},
        {"lone selectors", u"\uFE0FAnn \uFE0FLee"_s, u"Ann Lee"_s},
        {"selector after a selector", u"\u2764\uFE0F\uFE0F"_s, u"\u2764\uFE0F"_s},
        {"joiners at the ends", u"\u200DAnn\u200C"_s, u"Ann"_s},
        {"joiner before a blank", u"Ann\u200D Lee"_s, u"Ann Lee"_s},
        {"Khmer inherent vowels", u"Ann\u17B4\u17B5"_s, u"Ann"_s},
        {"Mongolian selector after a Latin letter", u"Ann\u180B"_s, u"Ann"_s},
        {"Mongolian vowel separator", u"Ann\u180E Lee"_s, u"Ann Lee"_s},
        {"byte order mark", u"\uFEFFAnn"_s, u"Ann"_s},
        {"tags without their cancel tag", QString::fromUcs4(U"\U0001F3F4\U000E0067\U000E0062"),
         QString::fromUcs4(U"\U0001F3F4")},
        {"tags after a letter", QString::fromUcs4(U"Ann\U000E0067\U000E007F"), u"Ann"_s},
        {"only a joiner and a selector", u"\u200D\uFE0F"_s, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanedName(c.Text), c.Expected) << c.Why;
}

TEST(NameText, ATextOfAZeroCharacterAControlANonCharacterOrALoneSurrogateIsNoText)
{
    const auto with = [](char16_t AUnit) { return QString(u"Bo"_s + QChar(AUnit) + u"x Two"_s); };
    const struct {
        QString Text;
        QString Fault;
    } cases[] = {
        {u"Box Two"_s, QString()},
        {QString(), QString()},
        {QString::fromUcs4(U"Kim \U0001F468\u200D\U0001F469"), QString()},
        {u"Bo\uFFFDx"_s, QString()},
        {with(0), u"holds a zero character"_s},
        {with(0xDCFF), u"holds bytes that are not text"_s},
        {with(0xD83C), u"holds bytes that are not text"_s},
        {QString(QChar(0xDFAF)), u"holds bytes that are not text"_s},
        {QString(u"Bo"_s + QChar(0xD83C)), u"holds bytes that are not text"_s},
        {QString(with(0xDC80) + QChar(0)), u"holds a zero character"_s},
        // What the cleaning would drop, so that "Bo\uFFFFx Two" met "Box Two".
        {with(0x85), u"holds the control character U+0085"_s},
        {with(0x80), u"holds the control character U+0080"_s},
        {with(0x9F), u"holds the control character U+009F"_s},
        {with(0xFFFF), u"holds the non-character U+FFFF"_s},
        {with(0xFFFE), u"holds the non-character U+FFFE"_s},
        {with(0xFDD0), u"holds the non-character U+FDD0"_s},
        {with(0xFDEF), u"holds the non-character U+FDEF"_s},
        {QString::fromUcs4(U"Bo\U0001FFFEx"), u"holds the non-character U+1FFFE"_s},
        {QString::fromUcs4(U"Bo\U0010FFFFx"), u"holds the non-character U+10FFFF"_s},
        {QString(with(0xDC80) + QChar(0x85)), u"holds the control character U+0085"_s},
        {QString(with(0xFFFF) + QChar(0)), u"holds the non-character U+FFFF"_s},
        // Their neighbours are letters.
        {with(0x7E), QString()},
        {with(0xA0), QString()},
        {with(0xFDCF), QString()},
        {with(0xFDF0), QString()},
        {with(0xFFFD), QString()},
        {QString::fromUcs4(U"Bo\U0001FFFDx"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotTextFault(c.Text), c.Fault) << c.Text.toStdString();
}

// Where in a text a zero character, a control character, a non-character,
// a lone surrogate or a pair of surrogates
// stands does not change what the text is: at its start, inside or across
// a group of four units, or among its last ones.
TEST(NameText, AFaultIsFoundWhereverItStands)
{
    const struct {
        const char* What;
        QString Units;
        QString Fault;
    } kinds[] = {
        {"a zero character", QString(QChar(0)), u"holds a zero character"_s},
        {"a lone high surrogate", QString(QChar(0xD83C)), u"holds bytes that are not text"_s},
        {"a lone low surrogate", QString(QChar(0xDC80)), u"holds bytes that are not text"_s},
        {"a control character", QString(QChar(0x85)), u"holds the control character U+0085"_s},
        {"a non-character", QString(QChar(0xFFFF)), u"holds the non-character U+FFFF"_s},
        {"a letter beyond ASCII", QString(QChar(0xE9)), QString()},
        {"a pair of surrogates", QString::fromUcs4(U"\U0001F3AF"), QString()},
        {"the highest letter before the surrogates", QString(QChar(0xD7FF)), QString()},
        {"the first letter after them", QString(QChar(0xE000)), QString()},
    };
    for (const auto& kind : kinds)
        for (int before = 0; before <= 9; ++before)
            for (const int after : {0, 1, 5}) {
                const QString text = QString(before, u'a') + kind.Units + QString(after, u'b');
                EXPECT_EQ(NotTextFault(text), kind.Fault)
                    << kind.What << ", " << before << " before, " << after << " after";
            }
}

// A spelling that differs from the cleaned name only in its composition is
// kept, also where the cleaning had other things to do to it.
TEST(NameText, KeepsASpellingOfAnotherCompositionOnly)
{
    struct Case {
        QString Raw;
        QString Expected;
    };
    const std::vector<Case> cases{
        {u" Jose\u0301 Ruiz "_s, u"Jose\u0301 Ruiz"_s},
        {u"Jose\u0301\tRuiz\r\n"_s, u"Jose\u0301 Ruiz"_s},
        {u"Jose\u0301\u200B Ruiz"_s, u"Jose\u0301 Ruiz"_s},
        {u"\u212Aim Lo"_s, u"\u212Aim Lo"_s},
        {u"Jos\u00E9\tRuiz"_s, u"Jos\u00E9 Ruiz"_s},
        {u"Ann\tLee"_s, u"Ann Lee"_s},
        {u"Ann Lee"_s, u"Ann Lee"_s},
        // An apostrophe's other sign is not a spelling of the name.
        {u"O\u2019Hara Jose\u0301"_s, u"O'Hara Jose\u0301"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpelledName(c.Raw), c.Expected) << c.Raw.toStdString();
}

// A name or its quote is cut between two characters as they show: never in
// half a pair of surrogates, never a letter without the marks on it.
TEST(NameText, CutsAndInitialsTakeWholeCharacters)
{
    const QString smile = QString::fromUcs4(U"\U0001F600");
    const QString family = QString::fromUcs4(U"\U0001F468\u200D\U0001F469");
    const struct {
        QString Text;
        qsizetype Units;
        QString Cut;
    } cuts[] = {
        {u"Ann Lee"_s, 30, u"Ann Lee"_s}, {u"Ann Lee"_s, 3, u"Ann"_s},
        {u"Ab"_s + smile, 3, u"Ab"_s},    {u"Ab"_s + smile, 4, u"Ab"_s + smile},
        {u"Jose\u0301"_s, 4, u"Jos"_s},   {u"Jose\u0301"_s, 5, u"Jose\u0301"_s},
        {u"Al "_s + family, 6, u"Al "_s}, {u"Al "_s + family, 8, u"Al "_s + family},
        {u"Ann"_s, 0, QString()},         {QString(), 3, QString()},
    };
    for (const auto& c : cuts)
        EXPECT_EQ(CutAtCharacter(c.Text, c.Units), c.Cut) << c.Text.toStdString() << " " << c.Units;
    const struct {
        QString Text;
        qsizetype Count;
        QString First;
    } initials[] = {
        {u"Ann"_s, 1, u"A"_s},
        {u"Ann"_s, 2, u"An"_s},
        {smile + u"x"_s, 1, smile},
        {u"E\u0301mile"_s, 1, u"E\u0301"_s},
        {u"E\u0301mile"_s, 2, u"E\u0301m"_s},
        {u"A"_s, 2, u"A"_s},
        {QString(), 1, QString()},
    };
    for (const auto& c : initials)
        EXPECT_EQ(FirstCharacters(c.Text, c.Count), c.First) << c.Text.toStdString() << " " << c.Count;
}
