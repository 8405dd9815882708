/*
 * Pins the results of TQovUtil's text routines, list fillers and file replacement by comparing
 * them with literal values. Many tests walk a table of inputs and expected results and stream the
 * input into the failure message, so that one bad row can be told from the rest. The fillers write
 * into a TQovItemList owned by the caller, which two helpers split into texts and objects for
 * comparison. The file tests use a fixture that writes raw bytes to a temporary path, lets the
 * routine rewrite the file and compares bytes again. The last test changes the default locale of
 * the process and must put it back.
 */
#include "domain/util/QovUtil.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qov::TQovItemList;
using namespace qov;

namespace {

// Both helpers keep the order of the list, so entry i here and entry i of objects() come from the
// same item.
QStringList texts(const TQovItemList& AList)
{
    QStringList result;
    for (const auto& item : AList)
        result << item.Text;
    return result;
}

QList<int> objects(const TQovItemList& AList)
{
    QList<int> result;
    for (const auto& item : AList)
        result << item.Object;
    return result;
}

}  // namespace

TEST(QovUtilTexts, CodeTextsAreUpperCasedAndEmptyOutsideTheirTables)
{
    // The place in the list is the code passed in, so an entry put in the middle shifts the codes
    // after it. TRIPLES is match type 4 because N/A takes 3.
    const QStringList playerTypes = {u"MENS"_s,        u"WOMEN"_s,       u"BOYS"_s,         u"GIRLS"_s,
                                     u"MIXED YOUTH"_s, u"MIXED PAIRS"_s, u"MIXED TRIPLES"_s};
    for (int i = 0; i < playerTypes.size(); ++i)
        EXPECT_EQ(TQovUtil::PlayertypeToText(i), playerTypes.at(i)) << i;
    const QStringList matchTypes = {u"SINGLES"_s, u"PAIRS"_s, u"TEAM"_s, u"N/A"_s, u"TRIPLES"_s};
    for (int i = 0; i < matchTypes.size(); ++i)
        EXPECT_EQ(TQovUtil::MatchTypeToText(i), matchTypes.at(i)) << i;
    // These are the codes just outside the tables: 7 follows the player types 0 to 6, -1 lies
    // below them, and 5 follows the match types 0 to 4. QString() compares equal to an empty text
    // whether or not it is null.
    EXPECT_EQ(TQovUtil::PlayertypeToText(7), QString());
    EXPECT_EQ(TQovUtil::PlayertypeToText(-1), QString());
    EXPECT_EQ(TQovUtil::MatchTypeToText(5), QString());
    EXPECT_EQ(TQovUtil::LegSetText(false), u"LEGS"_s);
    EXPECT_EQ(TQovUtil::LegSetText(true), u"SETS"_s);
}

TEST(QovUtilTexts, GameTypeTextFollowsMatchTypeUnlessTheGameOverrides)
{
    struct Case {
        int gameType;
        int matchType;
        QString text;
    };
    // Game type 4 appears twice because its own text depends on the match type: with 2 it gives
    // SIX NATIONS, with 0 it falls back to the match type's SINGLES. Games 5 and 9 share match
    // type 1 and still differ from each other and from its plain PAIRS.
    const Case cases[] = {
        {0, 0, u"SINGLES"_s},        {1, 0, u"SINGLES"_s},      {2, 2, u"TEAM OF 4"_s},
        {4, 2, u"SIX NATIONS"_s},    {9, 1, u"SUPER LEAGUE PAIRS"_s}, {0, 1, u"PAIRS"_s},
        {10, 4, u"TRIPLES"_s},       {0, 4, u"TRIPLES"_s},      {3, 2, u"COUNTY"_s},
        {5, 1, u"SUPER LEAGUE"_s},   {6, 2, u"CELTIC CUP"_s},   {7, 0, u"PREMIER LEAGUE"_s},
        {8, 0, u"SINGLES"_s},        {4, 0, u"SINGLES"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQovUtil::GameTypeToText(c.gameType, c.matchType), c.text)
            << "game " << c.gameType << " match " << c.matchType;
}

TEST(QovUtilTexts, SmallTextRoutines)
{
    // The letter tells the result from the side of the first argument, so swapping the scores
    // turns W into L.
    EXPECT_EQ(TQovUtil::WinDrawLose(3, 1), u"W"_s);
    EXPECT_EQ(TQovUtil::WinDrawLose(1, 3), u"L"_s);
    EXPECT_EQ(TQovUtil::WinDrawLose(2, 2), u"D"_s);

    // Only a single capital L or R counts. Lower case, an empty text and "LR" give the same 0 as
    // "N", so a caller can't tell an unknown text from N by the value.
    const std::pair<QString, int> tosses[] = {{u"N"_s, 0}, {u"L"_s, 1}, {u"R"_s, 2}, {u"l"_s, 0},
                                               {u"r"_s, 0}, {QString(), 0}, {u"LR"_s, 0}};
    for (const auto& [text, value] : tosses)
        EXPECT_EQ(TQovUtil::Tossvalue(text), value) << text.toStdString();

    EXPECT_EQ(TQovUtil::FirstChar(u"mens"_s), u"M"_s);
    EXPECT_EQ(TQovUtil::FirstChar(u"ølstykke"_s), u"Ø"_s);
    EXPECT_EQ(TQovUtil::FirstChar(QString()), QString());

    // The second text wins when it has content, and the first is only the fallback.
    EXPECT_EQ(TQovUtil::ReturnNotBlank(u"first"_s, u"second"_s), u"second"_s);
    EXPECT_EQ(TQovUtil::ReturnNotBlank(u"first"_s, QString()), u"first"_s);
}

TEST(QovUtilTexts, Num2CharGivesADistinctCodeToEveryNumber)
{
    // Codes run in blocks of 26: the letter comes from (n - 1) % 26, the number behind it from (n
    // - 1) / 26, left out when it is 0. For 52 that is 51 % 26 = 25 and 51 / 26 = 1, so Z1; 53
    // starts the next block with A2. The rows sit at the block ends, where a slip by one would
    // show. Numbers below 1 have no code.
    const std::pair<int, QString> cases[] = {{1, u"A"_s},   {26, u"Z"_s},  {27, u"A1"_s}, {51, u"Y1"_s},
                                             {52, u"Z1"_s}, {53, u"A2"_s}, {77, u"Y2"_s}, {78, u"Z2"_s},
                                             {0, QString()}, {-3, QString()}};
    for (const auto& [number, code] : cases)
        EXPECT_EQ(TQovUtil::Num2Char(number), code) << number;

    // A set drops repeats, so its size falls below 2000 as soon as two numbers get the same code.
    // This covers the stretch between the block ends picked above.
    QSet<QString> seen;
    for (int n = 1; n <= 2000; ++n)
        seen.insert(TQovUtil::Num2Char(n));
    EXPECT_EQ(seen.size(), 2000) << "two numbers share a code";
}

TEST(QovUtilTexts, CapitalizeStringUpperCasesAfterSeparatorsOnly)
{
    // A letter is raised after a single blank, point, hyphen or apostrophe, and the other letters
    // are lowered, as "JOHN SMITH" shows. After two separators in a row it stays low: "a  b" gives
    // "A  b", and "st. john" keeps its small j where "st.john" gets a capital.
    const std::pair<QString, QString> cases[] = {
        {u"o'neil-smith"_s, u"O'Neil-Smith"_s},
        {u"JOHN SMITH"_s, u"John Smith"_s},
        {u"a  b"_s, u"A  b"_s},
        {u"st.john"_s, u"St.John"_s},
        {u"st. john"_s, u"St. john"_s},
        {u"émile zola"_s, u"Émile Zola"_s},
        // A possessive "'s" ends its word; a name after an apostrophe starts one.
        {u"o'malley's arrows"_s, u"O'Malley's Arrows"_s},
        {u"O'MALLEY'S"_s, u"O'Malley's"_s},
        {u"the kings's-head"_s, u"The Kings's-Head"_s},
        {u"o'shea d'souza"_s, u"O'Shea D'Souza"_s},
        {u"chloé d'angelo"_s, u"Chloé D'Angelo"_s},
        {QString(), QString()},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TQovUtil::CapitalizeString(text), expected) << text.toStdString();
}

TEST(QovUtilTexts, FormatPlayerlistLayouts)
{
    struct Case {
        int sort;
        QString team;
        QString suffix;
        QString line;
    };
    // Layouts 0 to 5 come in pairs, the even one with the surname first and the odd one with the
    // first name first: 0 and 1 put the player before the team, 2 and 3 the team before the
    // player, 4 and 5 the short team name. Layout 6 starts with the number padded to four digits
    // and leaves the suffix out; 9 gives the bare name. "No Team" in either spelling drops the
    // team, but the suffix still follows the name.
    const Case cases[] = {
        {0, u"Darts Club"_s, u"Jr"_s, u"Smith, John - Darts Club Jr"_s},
        {1, u"Darts Club"_s, QString(), u"John Smith - Darts Club"_s},
        {1, u"No Team"_s, QString(), u"John Smith"_s},
        {0, u"NO TEAM"_s, u"Jr"_s, u"Smith, John Jr"_s},
        {2, u"Darts Club"_s, u"Jr"_s, u"Darts Club Jr - Smith, John"_s},
        {3, u"Darts Club"_s, QString(), u"Darts Club - John Smith"_s},
        {4, u"Darts Club"_s, QString(), u"DC - Smith, John"_s},
        {5, u"Darts Club"_s, u"Jr"_s, u"DC Jr - John Smith"_s},
        {6, u"Darts Club"_s, u"Jr"_s, u"0012 - John Smith, Darts Club"_s},
        {9, u"Darts Club"_s, QString(), u"Smith, John"_s},
    };
    // The number 12, the player's names and the short name DC are the same for each row, so a
    // difference between rows comes from the layout, the team or the suffix.
    for (const Case& c : cases)
        EXPECT_EQ(TQovUtil::FormatPlayerlist(c.sort, 12, u"John"_s, u"Smith"_s, c.team, u"DC"_s, c.suffix), c.line)
            << "layout " << c.sort;
}

TEST(QovUtilTexts, CountyTeamSizesAndFormats)
{
    // Player type, choice: team size, best-of legs.
    struct Case {
        int playerType;
        int choice;
        int players;
        int bestOf;
    };
    // The same pair of codes goes to both functions, and a pair outside their tables gives 0 from
    // both: type 4, choice 3 and type -1 stand for the three ways to miss.
    const Case cases[] = {{0, 0, 12, 5}, {0, 1, 6, 5},  {0, 2, 13, 5}, {1, 0, 6, 5}, {1, 1, 4, 3},
                          {1, 2, 7, 5},  {2, 0, 9, 3},  {2, 2, 5, 5},  {3, 0, 3, 3}, {3, 2, 7, 3},
                          {4, 0, 0, 0},  {0, 3, 0, 0},  {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TQovUtil::PlayersInTeam(c.playerType, c.choice), c.players) << c.playerType << "/" << c.choice;
        EXPECT_EQ(TQovUtil::BestOfLegs(c.playerType, c.choice), c.bestOf) << c.playerType << "/" << c.choice;
    }

    // Men's and women's first and second match by division.
    struct Division {
        int division;
        int menFirst, womenFirst, menSecond, womenSecond;
    };
    // The rows lie around the changes. The men's second match drops from 7 to 5 after division 1,
    // the women's second from 5 to 3 between divisions 5 and 6, while the first matches stay at 7
    // and 5 throughout.
    const Division divisions[] = {{1, 7, 5, 7, 5}, {2, 7, 5, 5, 5}, {5, 7, 5, 5, 5}, {6, 7, 5, 5, 3}, {7, 7, 5, 5, 3}};
    for (const Division& d : divisions) {
        // The arguments are player type, division and match, with matches counted from 0, so a
        // last argument of 1 asks for the second match.
        EXPECT_EQ(TQovUtil::BestOfLegsEx(0, d.division, 0), d.menFirst) << d.division;
        EXPECT_EQ(TQovUtil::BestOfLegsEx(1, d.division, 0), d.womenFirst) << d.division;
        EXPECT_EQ(TQovUtil::BestOfLegsEx(0, d.division, 1), d.menSecond) << d.division;
        EXPECT_EQ(TQovUtil::BestOfLegsEx(1, d.division, 1), d.womenSecond) << d.division;
    }
    // Divisions run from 1 to 7, which puts 0 and 8 just outside. Player type 2 gives 0 even in a
    // valid division.
    EXPECT_EQ(TQovUtil::BestOfLegsEx(0, 0, 0), 0);
    EXPECT_EQ(TQovUtil::BestOfLegsEx(0, 8, 0), 0);
    EXPECT_EQ(TQovUtil::BestOfLegsEx(2, 1, 1), 0);
}

TEST(QovUtilTexts, TypeListsCarryTheirIndexes)
{
    // The list starts with a foreign item to show that a filler replaces the content instead of
    // adding to it.
    TQovItemList list{{u"old"_s, 99}};
    TQovUtil::FillPlayerTypes(0, 3, list, false);
    EXPECT_EQ(texts(list), QStringList({u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s}));
    EXPECT_EQ(objects(list), QList<int>({0, 1, 2, 3}));

    // The bounds are inclusive, and each object is the type's own code, not its place in the list:
    // the first entry here carries 4.
    TQovUtil::FillPlayerTypes(4, 6, list, false);
    EXPECT_EQ(texts(list), QStringList({u"Mixed Youth"_s, u"Mixed Pairs"_s, u"Mixed Triples"_s}));
    EXPECT_EQ(objects(list), QList<int>({4, 5, 6}));

    // With the flag set, one closing "All" entry stands in for the mixed types 4 to 6. It carries
    // object 4, which means Mixed Youth when the flag is off, so a reader of the object must know
    // how the list was filled.
    TQovUtil::FillPlayerTypes(2, 6, list, true);
    EXPECT_EQ(texts(list), QStringList({u"Boys"_s, u"Girls"_s, u"All"_s}));
    EXPECT_EQ(objects(list), QList<int>({2, 3, 4}));

    // An upper bound past the table is cut at the last type, leaving the seven that exist.
    TQovUtil::FillPlayerTypes(0, 20, list, false);
    EXPECT_EQ(list.size(), 7);

    TQovUtil::FillTeamTypes(0, 2, list);
    EXPECT_EQ(texts(list), QStringList({u"Teams and countries"_s, u"Counties - BICC"_s, u"All"_s}));
    TQovUtil::FillTeamTypes(3, 5, list);
    EXPECT_EQ(texts(list), QStringList({u"Teams-Country"_s, u"BICC County"_s, u"Super League"_s}));
    EXPECT_EQ(objects(list), QList<int>({3, 4, 5}));

    TQovUtil::FillTriplesTypes(0, 2, list);
    EXPECT_EQ(texts(list), QStringList({u"Men's Triples"_s, u"Womens Triples"_s, u"Mixed Triples"_s}));
    EXPECT_EQ(objects(list), QList<int>({0, 1, 2}));
    TQovUtil::FillTriplesTypes(1, 2, list);
    EXPECT_EQ(texts(list), QStringList({u"Womens Triples"_s, u"Mixed Triples"_s}));
    EXPECT_EQ(objects(list), QList<int>({1, 2}));

    // A lower bound above the upper one still clears the list, which held two triples types until
    // this call.
    TQovUtil::FillTeamTypes(2, 1, list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(QovUtilTexts, DivisionAndCountyLists)
{
    TQovItemList list{{u"old"_s, 1}};
    TQovUtil::FillDivisions(list);
    // Place 0 is a prompt, so Premier Division sits at 1 and the last entry at 7, the same range
    // that BestOfLegsEx answers. The two blanks in the Scotland entries are part of the expected
    // text.
    EXPECT_EQ(texts(list), QStringList({u"<select division>"_s, u"Premier Division"_s, u"Division 1"_s,
                                        u"Division 2"_s, u"Division 3"_s, u"Division 4"_s, u"Scotland  North"_s,
                                        u"Scotland  South"_s}));

    TQovUtil::FillNumberOfCountyPlayers(0, list);
    EXPECT_EQ(texts(list), QStringList({u"12"_s, u"6"_s}));
    TQovUtil::FillNumberOfCountyPlayers(3, list);
    EXPECT_EQ(texts(list), QStringList({u"3"_s, u"5"_s, u"7"_s}));
    // A type without sizes empties the list, so the three entries from the call before don't
    // linger.
    TQovUtil::FillNumberOfCountyPlayers(5, list);
    EXPECT_TRUE(list.isEmpty());

    // The entries are the county name with a team code behind a prompt. Type 3 has one team where
    // the types before it have two.
    TQovUtil::FillCountyTeamTypes(0, u"Kent"_s, list);
    EXPECT_EQ(texts(list), QStringList({u"<select team>"_s, u"Kent MA"_s, u"Kent MB"_s}));
    TQovUtil::FillCountyTeamTypes(1, u"Kent"_s, list);
    EXPECT_EQ(texts(list), QStringList({u"<select team>"_s, u"Kent WA"_s, u"Kent WB"_s}));
    TQovUtil::FillCountyTeamTypes(2, u"Kent"_s, list);
    EXPECT_EQ(texts(list), QStringList({u"<select team>"_s, u"Kent U18"_s, u"Kent U21"_s}));
    TQovUtil::FillCountyTeamTypes(3, u"Kent"_s, list);
    EXPECT_EQ(texts(list), QStringList({u"<select team>"_s, u"Kent Ladies"_s}));
    // An unknown type or an empty county name leaves not even the prompt, so callers must cope
    // with a list of no entries.
    TQovUtil::FillCountyTeamTypes(4, u"Kent"_s, list);
    EXPECT_TRUE(list.isEmpty());
    TQovUtil::FillCountyTeamTypes(0, QString(), list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(QovUtilTexts, ReplaceIgnoresCase)
{
    // Both spellings are found and the replacement goes in as given. An empty search text must
    // leave the text as it is, although an empty text could be said to match at each position.
    EXPECT_EQ(TQovUtil::Replace(u"Width=100% WIDTH=100%"_s, u"width=100%"_s, u"WIDTH=80"_s), u"WIDTH=80 WIDTH=80"_s);
    EXPECT_EQ(TQovUtil::Replace(u"abc"_s, QString(), u"x"_s), u"abc"_s);
    EXPECT_EQ(TQovUtil::Replace(u"Ærø ÆRØ"_s, u"ærø"_s, u"x"_s), u"x x"_s);
}

TEST(QovUtilTexts, RemoveFromTextTakesWordsInOrderAndEmptyWordsRemoveCommas)
{
    // The title-cleaning list of file names, ending with a backquote item and
    // two empty items.
    const QString titleList = u"*, vs , v ,-,&,+, ,/,\\,:,;,',\u00B4,(,),.,`,,,"_s;
    // The items work one after another on what the earlier ones left: " vs " joins O'Neil and Ann,
    // then hyphen, blank, apostrophe, brackets and point go, and the empty items at the end take
    // the comma after "(Final)".
    EXPECT_EQ(TQovUtil::RemoveFromText(u"John O'Neil vs Ann-Marie (Final), 13.7."_s, titleList),
              u"JohnONeilAnnMarieFinal137"_s);
    // " vs " goes before the blanks: the word is removed whole, ignoring case.
    EXPECT_EQ(TQovUtil::RemoveFromText(u"A VS B"_s, u" vs , "_s), u"AB"_s);
    // No empty item: the commas stay.
    EXPECT_EQ(TQovUtil::RemoveFromText(u"a, b & c"_s, u" ,&,/,\\"_s), u"a,bc"_s);
    // A leading comma is an empty item; a single trailing one is not.
    EXPECT_EQ(TQovUtil::RemoveFromText(u"a,b"_s, u",x"_s), u"ab"_s);
    EXPECT_EQ(TQovUtil::RemoveFromText(u"a,b"_s, u"x,"_s), u"a,b"_s);
    EXPECT_EQ(TQovUtil::RemoveFromText(QString(), u"x"_s), QString());
    // Letters beyond ASCII ignore case too; signs match only themselves.
    EXPECT_EQ(TQovUtil::RemoveFromText(u"\u00C6r\u00F8-\u00E6R\u00D8 \u2160\u2170"_s, u"\u00E6r\u00F8,-,\u2170"_s),
              u" "_s);
    EXPECT_EQ(TQovUtil::RemoveFromText(u"A.B-C D"_s, u" ,-,."_s), u"ABCD"_s);
}

TEST(QovUtilTexts, ApostrophesAndListItems)
{
    // Each apostrophe is doubled, the form it needs inside an SQL string literal.
    EXPECT_EQ(TQovUtil::ReplaceApostrophe(u"O'Neil's"_s), u"O''Neil''s"_s);

    TQovItemList list{{u"Mens"_s, 0}, {u"Women"_s, 1}, {u"women"_s, 2}};
    // Two items match "WOMEN" when case is ignored, yet only the first, object 1, is removed. The
    // result tells whether something was removed.
    EXPECT_TRUE(TQovUtil::RemoveItemFromList(list, u"WOMEN"_s));
    EXPECT_EQ(objects(list), QList<int>({0, 2}));
    EXPECT_FALSE(TQovUtil::RemoveItemFromList(list, u"Boys"_s));
    EXPECT_EQ(list.size(), 2);
}

TEST(QovUtilTexts, StripValueFromTagTakesTheFirstValue)
{
    // The first text after the leading tags is the value, so the second table cell is ignored.
    // Quotes don't protect a ">": in the link row the tag ends after x, y and the quote count as
    // text, and the next ">" is dropped.
    const std::pair<QString, QString> cases[] = {
        {u"<b>Hello</b>"_s, u"Hello"_s},
        {u"<td><b>12</b></td><td>34</td>"_s, u"12"_s},
        {u"plain text"_s, u"plain text"_s},
        {u"<a href=\"x>y\">link</a>"_s, u"y\"link"_s},
        {QString(), QString()},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TQovUtil::StripValueFromTag(text), value) << text.toStdString();
}

TEST(QovUtilTexts, SplitPairAndTriples)
{
    QString a, b, c;
    // Only the first slash splits; later ones stay in the second name. Both parts lose their outer
    // blanks.
    EXPECT_TRUE(TQovUtil::SplitPair(u" Ann Lee / Bo Ek / x"_s, a, b));
    EXPECT_EQ(a, u"Ann Lee"_s);
    EXPECT_EQ(b, u"Bo Ek / x"_s);
    // The old value makes sure that a failed split clears both names instead of leaving them as
    // they were.
    a = u"stale"_s;
    EXPECT_FALSE(TQovUtil::SplitPair(u"Ann Lee"_s, a, b));
    EXPECT_TRUE(a.isEmpty() && b.isEmpty());
    EXPECT_TRUE(TQovUtil::SplitPair(u"A/"_s + QString(300, u'b'), a, b));
    EXPECT_EQ(b.size(), 255);
    // What shows nothing goes before the cut, which takes whole characters.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    // The 300 invisible characters take two UTF-16 units each, 600 in all. As they go before the
    // cut to 255 units, only "Bo " and the smile remain, 5 units.
    EXPECT_TRUE(TQovUtil::SplitPair(u"A/Bo "_s + smile + QString::fromUcs4(U"\U000E0061").repeated(300), a, b));
    EXPECT_EQ(b, u"Bo "_s + smile);
    // A smile takes two units, so 127 of them make 254. A 128th would need 256, and cutting at 255
    // would leave half a character.
    EXPECT_TRUE(TQovUtil::SplitPair(u"A/"_s + smile.repeated(200), a, b));
    EXPECT_EQ(b, smile.repeated(127));

    struct Case {
        QString text;
        bool ok;
        QStringList names;
    };
    // Exactly three parts are needed, and one closing separator adds none, so "A/B/C/" passes.
    // "\n\r" counts as two breaks: an empty part between A and B makes four, and the split fails.
    const Case cases[] = {
        {u"A / B / C"_s, true, {u"A"_s, u"B"_s, u"C"_s}},
        {u"A/B/C/"_s, true, {u"A"_s, u"B"_s, u"C"_s}},
        {u"A/B"_s, false, {QString(), QString(), QString()}},
        {u"A/B/C/D"_s, false, {QString(), QString(), QString()}},
        {u"A B C"_s, false, {QString(), QString(), QString()}},
        // A line break parts names too, "\r\n" as one break.
        {u"A\r\nB/C"_s, true, {u"A"_s, u"B"_s, u"C"_s}},
        {u"A\n\rB/C"_s, false, {QString(), QString(), QString()}},
        {u"A\rB/C\n"_s, true, {u"A"_s, u"B"_s, u"C"_s}},
    };
    for (const Case& t : cases) {
        // The names are refilled for each row, so that a failing split has to clear all three
        // itself.
        a = b = c = u"stale"_s;
        EXPECT_EQ(TQovUtil::SplitTriples(t.text, a, b, c), t.ok) << t.text.toStdString();
        EXPECT_EQ(QStringList({a, b, c}), t.names) << t.text.toStdString();
    }
}

// Supplies a page file with chosen bytes. Each call of WriteFile uses the same name and overwrites
// the earlier content, so a test must finish with one page before it writes the next.
class QovUtilTextFile : public qov::test::TestEnvironment {
protected:
    QString WriteFile(const QByteArray& ABytes)
    {
        const QString name = TempPath(u"page.html"_s);
        // Opened without the Text flag, so the bytes, "\r\n" included, reach the disk unchanged.
        // The file is closed when this object goes out of scope, before the caller uses the name.
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
        return name;
    }

};

TEST_F(QovUtilTextFile, ReplacesInTheFileAndKeepsItsEncoding)
{
    const QString utf8 = WriteFile(u"<TABLE width=\"100%\">\r\nÆblegrød\r\n<table WIDTH=\"100%\">"_s.toUtf8());
    EXPECT_TRUE(TQovUtil::ReplaceInTextFile(utf8, u"WIDTH=\"100%\""_s, u"WIDTH=\"640\""_s));
    EXPECT_EQ(test::FileBytes(utf8), u"<TABLE WIDTH=\"640\">\r\nÆblegrød\r\n<table WIDTH=\"640\">"_s.toUtf8());

    // The byte E9 followed by a blank is not valid UTF-8. Read as UTF-8 and written back, it would
    // turn into a replacement character, so the comparison of bytes shows that the file's own
    // encoding was kept.
    const QString latin1 = WriteFile(QByteArray("caf\xe9 WIDTH=\"100%\""));
    EXPECT_TRUE(TQovUtil::ReplaceInTextFile(latin1, u"width=\"100%\""_s, u"WIDTH=\"90\""_s));
    EXPECT_EQ(test::FileBytes(latin1), QByteArray("caf\xe9 WIDTH=\"90\""));
}

TEST_F(QovUtilTextFile, EmptyOrMissingFiles)
{
    // An empty file counts as success with nothing to replace, while a file that doesn't exist
    // gives false.
    const QString empty = WriteFile(QByteArray());
    EXPECT_TRUE(TQovUtil::ReplaceInTextFile(empty, u"a"_s, u"b"_s));
    EXPECT_TRUE(test::FileBytes(empty).isEmpty());
    EXPECT_FALSE(TQovUtil::ReplaceInTextFile(TempPath(u"missing.html"_s), u"a"_s, u"b"_s));
}

// Two decimals, rounded as the program's Format rounds, with the decimal
// separator of the locale in use.
TEST(QovUtilTexts, FloatToTextUsesTheLocalesDecimalSeparator)
{
    // A default-built QLocale copies the current default, so it must be taken before the first
    // change. setDefault acts on the whole process, and without the restore below later tests
    // would run with German separators.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TQovUtil::FloatToText(3.14159f), u"3.14"_s);
    EXPECT_EQ(TQovUtil::FloatToText(-0.5f), u"-0.50"_s);
    EXPECT_EQ(TQovUtil::FloatToText(100.0f), u"100.00"_s);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TQovUtil::FloatToText(3.14159f), u"3,14"_s);
    QLocale::setDefault(before);
}
