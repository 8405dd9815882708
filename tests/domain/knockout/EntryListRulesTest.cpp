#include "domain/knockout/EntryListRules.h"
#include "domain/knockout/EntryNames.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

TEST(EntryListRules, RoundOfDrawMatchCountsTheBoxesRoundByRound)
{
    struct Case {
        int box;
        int drawtype;
        int round;
    } const cases[] = {
        {0, 0, 1}, {3, 0, 1}, {4, 0, 2}, {5, 0, 2}, {6, 0, 3}, {7, 0, 4},  // 8 places; 7 is beyond the final
        {15, 2, 1}, {16, 2, 2}, {24, 2, 3}, {30, 2, 5}, {31, 2, 6},        // 32 places
        {1023, 8, 1}, {1024, 8, 2}, {2046, 8, 11},                         // 2048 places
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundOfDrawMatch(c.box, c.drawtype), c.round) << c.box << " of type " << c.drawtype;
}

TEST(EntryListRules, AStoredGroupCountOfZeroCountsAsOneGroup)
{
    EXPECT_EQ(EntryListGroups(0), 1);
    EXPECT_EQ(EntryListGroups(-3), 1);
    EXPECT_EQ(EntryListGroups(4), 4);
}

TEST(EntryListRules, RoundMenusOfferEachRoundWhereTheRoundColumnChanges)
{
    EXPECT_EQ(RoundMenuRounds({u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"3"_s}), (std::vector<int>{1, 2, 3}));
    // The grid is expected sorted by round: a round coming back gives a second item.
    EXPECT_EQ(RoundMenuRounds({u"1"_s, u"2"_s, u"1"_s}), (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(RoundMenuRounds({}).empty());
    EXPECT_EQ(RoundMenuRounds({QString(), u"2"_s}), (std::vector<int>{2}));
}

TEST(EntryListRules, TheCardsOfARoundAreExactlyItsRowsInGridOrder)
{
    const QStringList rounds{u"1"_s, u"2"_s, u"1"_s, QString(), u"2"_s, u"12"_s};
    EXPECT_EQ(RowsOfRound(rounds, 2), (std::vector<int>{2, 5}));
    EXPECT_EQ(RowsOfRound(rounds, 1), (std::vector<int>{1, 3}));
    EXPECT_TRUE(RowsOfRound(rounds, 3).empty());
}

TEST(EntryListRules, TheCardRangeFromMToNPrintsExactlyThoseMatches)
{
    // The range counts the list's rows, one match a row, whatever the print
    // option puts on a page.
    struct Case {
        int rows;
        int from;
        int to;
        int limit;
        std::vector<int> printed;
    } const cases[] = {
        {7, 1, 7, 7, {1, 2, 3, 4, 5, 6, 7}},
        {7, 2, 3, 7, {2, 3}},
        {7, 4, 4, 7, {4}},
        {16, 9, 16, 16, {9, 10, 11, 12, 13, 14, 15, 16}},
        // A range running past the list stops at its last row; a list of
        // one row and an empty one.
        {7, 6, 9, 7, {6, 7}},
        {1, 1, 1, 1, {1}},
        {0, 1, 1, 1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CardRangeLimit(c.rows), c.limit) << c.rows << " rows";
        EXPECT_EQ(CardRangeRows(c.from, c.to, c.rows), c.printed) << c.from << " to " << c.to;
    }
}

TEST(MemberNames, EveryFormatOfAPairsMembers)
{
    TTeamNameParts pair;
    pair.FirstNames = {QStringLiteral("Ann"), QStringLiteral("Bob")};
    pair.LastNames = {QStringLiteral("Lee"), QStringLiteral("Hart")};
    pair.Display = QStringLiteral("Riverside A");
    pair.TeamShort = QStringLiteral("RIV");
    pair.TeamName = QStringLiteral("Riverside");
    const struct {
        TPairformat Format;
        const char* Name;
    } cases[] = {
        {TPairformat::pfFirstletterLastname, "A.Lee/B.Hart"},
        {TPairformat::pfFirstTwoLettersLastname, "An.Lee/Bo.Hart"},
        {TPairformat::pfFullName, "Ann Lee/Bob Hart"},
        {TPairformat::pfLastnames, "Lee/Hart"},
        {TPairformat::pfDisplay, "Riverside A"},
        {TPairformat::pfLastnamesShortT, "Lee/Hart RIV"},
        {TPairformat::pfFirstletterLastnameShortT, "A.Lee/B.Hart RIV"},
        {TPairformat::pfFullNameDisplay, "Ann Lee/Bob Hart"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemberNamesFormatted(pair, c.Format), QString::fromLatin1(c.Name)) << int(c.Format);
    // Without a display name the team's name stands in; a member with a
    // one-letter name gives no name at all.
    pair.Display.clear();
    EXPECT_EQ(MemberNamesFormatted(pair, TPairformat::pfDisplay), QStringLiteral("Riverside"));
    pair.FirstNames[1] = QStringLiteral("B");
    EXPECT_EQ(MemberNamesFormatted(pair, TPairformat::pfFullName), QString());
}
