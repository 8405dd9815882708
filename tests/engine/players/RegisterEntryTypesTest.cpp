/*
 * Pins the fixed rules behind the register's entry types by calling the functions with plain
 * arguments, without a database or fixture. The first test walks a table of types and compares
 * text, save kind, message and team type with what RegEntryTypeInfo returns. The others feed
 * sample arguments to the functions that give member counts, county sizes, the player types on
 * offer and the teams whose players are listed. Expected values are written out rather than
 * computed, so a changed rule shows up as a failing row.
 */
#include "engine/players/RegisterEntryTypes.h"
#include "platform/WindowMessages.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;
using enum TRegEntryType;

// The rows must stand in the order in which the register offers the types, because their texts are
// gathered on the way and compared as one list with RegEntryTypeTexts() at the end.
TEST(RegisterEntryTypes, EachTypeHasItsTextTableListAndMessage)
{
    struct Case {
        TRegEntryType type;
        const char* text;
        TSaveTeamtype save;
        int message;
        int teamtype;
    };
    // Types can share a save kind: Super League and County are both saved as stCountySuperLeague,
    // and the team type, 5 against 3, tells them apart.
    const Case cases[] = {
        {etSingles, "Singles", TSaveTeamtype::stSingles, msg::matchsetup::SinglesSaved, 0},
        {etPairs, "Pairs", TSaveTeamtype::stPairs, msg::matchsetup::PairsSaved, 0},
        {etTriples, "Triples", TSaveTeamtype::stTriples, msg::matchsetup::TriplesSaved, 0},
        {etTeamOf4, "Team of 4", TSaveTeamtype::stFourFiveplayers, msg::matchsetup::TeamOfFourSaved, 0},
        {etSixNations, "Six Nations", TSaveTeamtype::stFourFiveplayers, msg::matchsetup::SixNationsSaved, 0},
        {etSuperLeague, "Super League", TSaveTeamtype::stCountySuperLeague, msg::matchsetup::SuperLeagueSaved, 5},
        {etCounty, "County", TSaveTeamtype::stCountySuperLeague, msg::matchsetup::CountySaved, 3},
        {etCelticCup, "Celtic Cup", TSaveTeamtype::stCeltic, msg::matchsetup::CelticCupSaved, 6},
        {etSuperLeaguePairs, "Super League Pairs", TSaveTeamtype::stSuperLeaguePairs, msg::matchsetup::SinglesSaved, 9},
    };
    QStringList texts;
    for (const Case& c : cases) {
        const TRegEntryTypeInfo& info = RegEntryTypeInfo(c.type);
        EXPECT_EQ(info.Text, QString::fromLatin1(c.text));
        EXPECT_EQ(info.SaveType, c.save) << c.text;
        EXPECT_EQ(info.Message, c.message) << c.text;
        EXPECT_EQ(info.Teamtype, c.teamtype) << c.text;
        // Singles is the one row without a list type, so a caller must know the optional is filled
        // before dereferencing it.
        EXPECT_EQ(info.ListType.has_value(), c.type != etSingles) << c.text;
        texts << info.Text;
    }
    EXPECT_EQ(RegEntryTypeTexts(), texts);
    // There are nine types, so 12 lies beyond them, and the lookup falls back to singles instead
    // of failing.
    EXPECT_EQ(RegEntryTypeOf(12), etSingles);
}

// The third argument sizes Super League teams and Super League pairs, the fourth sizes counties.
// Triples ignore both: with sizes 7 and 12 the count is still 3.
TEST(RegisterEntryTypes, MemberCountsFollowThePlayerTypeAndTheSizes)
{
    EXPECT_EQ(RegMemberCount(etSingles, 0, 7, 12), 2);
    EXPECT_EQ(RegMemberCount(etTriples, 2, 7, 12), 3);
    EXPECT_EQ(RegMemberCount(etTeamOf4, 1, 7, 12), 4);
    EXPECT_EQ(RegMemberCount(etSixNations, 0, 7, 12), 5);
    EXPECT_EQ(RegMemberCount(etSixNations, 1, 7, 12), 3);
    // The men's count of 13 comes from neither of the sizes passed in.
    EXPECT_EQ(RegMemberCount(etCelticCup, 0, 7, 12), 13);
    EXPECT_EQ(RegMemberCount(etCelticCup, 1, 7, 12), 7);
    EXPECT_EQ(RegMemberCount(etSuperLeague, 0, 9, 12), 9);
    EXPECT_EQ(RegMemberCount(etSuperLeaguePairs, 0, 4, 12), 4);
    EXPECT_EQ(RegMemberCount(etCounty, 3, 7, 5), 5);
    // Only the sized kinds list their saved entries by size.
    EXPECT_EQ(RegSavedEntriesSize(etCounty, 6), 6);
    EXPECT_EQ(RegSavedEntriesSize(etCelticCup, 7), 7);
    // Zero means that size plays no part: the 4 passed in is dropped.
    EXPECT_EQ(RegSavedEntriesSize(etTeamOf4, 4), 0);
}

TEST(RegisterEntryTypes, CountySizesPerPlayerType)
{
    const struct {
        int playertype;
        // The brace lists below fill this struct in the order its fields are declared, so
        // reordering those fields changes what the numbers mean.
        TCountySizeLimits limits;
    } cases[] = {{0, {6, 12, 6, 12}}, {1, {4, 6, 2, 6}}, {2, {5, 9, 2, 9}}, {3, {3, 5, 2, 3}}};
    for (const auto& c : cases) {
        const TCountySizeLimits limits = CountySizeLimits(c.playertype);
        EXPECT_EQ(limits.Minimum, c.limits.Minimum) << c.playertype;
        EXPECT_EQ(limits.Maximum, c.limits.Maximum) << c.playertype;
        EXPECT_EQ(limits.Step, c.limits.Step) << c.playertype;
        EXPECT_EQ(limits.Start, c.limits.Start) << c.playertype;
    }
}

TEST(RegisterEntryTypes, PlayerTypesOfferedPerEntryType)
{
    // Keeps the display texts only, so the comparisons that use it check wording and order but not
    // the values behind the items.
    const auto texts = [](const TQovItemList& AItems) {
        QStringList list;
        for (const TQovListItem& item : AItems)
            list << item.Text;
        return list;
    };
    EXPECT_EQ(texts(PlayerTypesForEntryType(etPairs, false)),
              QStringList({u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s, u"Mixed Youth"_s, u"Mixed Pairs"_s}));
    EXPECT_EQ(texts(PlayerTypesForEntryType(etTriples, false)),
              QStringList({u"Men's Triples"_s, u"Womens Triples"_s, u"Mixed Triples"_s}));
    EXPECT_EQ(texts(PlayerTypesForEntryType(etSixNations, false)), QStringList({u"Mens"_s, u"Women"_s}));
    EXPECT_EQ(texts(PlayerTypesForEntryType(etCounty, false)), QStringList({u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s}));
    // Passing true puts an item with the value -1 in front, so women move to position 2 but keep
    // the value 1.
    const TQovItemList all = PlayerTypesForEntryType(etCelticCup, true);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0], (TQovListItem{u"<show all>"_s, -1}));
    EXPECT_EQ(all[2], (TQovListItem{u"Women"_s, 1}));
}

TEST(RegisterEntryTypes, WhichTeamsPlayersAreListed)
{
    using enum TTeamlisttype;
    // For a county with team type 1, divisions 6 and 7 select the two Scottish lists and division
    // 5 the ordinary counties. With team type -1 even division 6 gives the ordinary counties.
    const struct {
        TRegEntryType type;
        int teamType;
        int division;
        TTeamlisttype kind;
    } cases[] = {
        {etSingles, RegTeamTypeAll, 0, tltAll},       {etPairs, 0, 0, tltTeams},
        {etTeamOf4, 1, 0, tltAllCounties},            {etSixNations, 0, 0, tltTeams},
        {etCelticCup, -1, 0, tltTeams},               {etCounty, 1, 0, tltCounties},
        {etCounty, 1, 5, tltCounties},                {etCounty, 1, 6, tltScotlandNorth},
        {etCounty, 1, 7, tltScotlandSouth},           {etCounty, -1, 6, tltCounties},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegPlayerTeamKind(c.type, c.teamType, c.division), c.kind)
            << int(c.type) << " " << c.teamType << " " << c.division;
    // Mixed triples list men and women.
    EXPECT_EQ(RegPlayerListTypeIndex(etTriples, 2), 5);
    // Here the player type passes through unchanged, unlike the triples above, where 2 becomes 5.
    EXPECT_EQ(RegPlayerListTypeIndex(etPairs, 4), 4);
}
