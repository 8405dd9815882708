/*
 * Checks the set-up of a match in three steps: the sentence that describes a format, the rules
 * that turn box and list changes into a set-up record, and the two sides picked from a register of
 * players. Both fixtures own one Setup that the rules write into, so a test changes a box through
 * Rules and then reads the box, the caption and the record, which must agree. In the sides fixture
 * TMatchSetupSides works on the same Rules and Setup, and its picks flow back into the title, the
 * legs and the record. Rules.Create must run before the tests touch a box, and CompleteSetup comes
 * before the start question or the match row is made.
 */
#include "engine/setup/MatchFormatText.h"
#include "engine/setup/MatchSetupRules.h"
#include "engine/setup/MatchSetupSides.h"
#include "engine/setup/MatchStart.h"
#include "platform/DbConnection.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovSetupGame.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/support/TestPrinters.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Positions in the match type list, as MatchtypeChange takes them and cmdMatchtype holds them.
// They are not game types: position 1 is Pairs, which gives GameType 0 and MatchType 1, while
// GameType 1 is a match in sets. From 3 on the tests meet equal numbers, such as County 3 and
// Triples 10. Cricket, position 8, has no constant here and is passed as a plain 8.
constexpr int kSingles = 0;
constexpr int kPairs = 1;
constexpr int kTeamOf4 = 2;
constexpr int kCounty = 3;
constexpr int kSixNations = 4;
constexpr int kSuperLeague = 5;
constexpr int kCelticCup = 6;
constexpr int kPremier = 7;
constexpr int kSuperLeaguePairs = 9;
constexpr int kTriples = 10;

TEST(MatchFormatTextTest, DescribesEachFormat)
{
    struct Case {
        int gameType, legs, sets;
        bool playAll, setMatch;
        int handicap;
        bool compact;
        QString text;
    };
    // The wording turns on the legs count: 0 is unlimited, an odd 3 is a best-of, and an even 4 or
    // the play-all flag gives "Playing". For Six Nations 0 means all 25 legs instead. The Premier
    // League's 12 legs are won at 12 / 2 + 1 = 7, and a handicap of 40 starts the left player from
    // 501 - 40 = 461. Spaces and line ends count, since the whole string is compared.
    const Case cases[] = {
        {0, 0, 0, false, false, 0, false, u"Mens: Singles 501. Best of unlimited legs."_s},
        {0, 0, 0, false, false, 0, true, u"Best of unlimited legs"_s},
        {0, 3, 0, false, false, 0, false, u"Mens: Singles 501. Best of 3 legs. "_s},
        {0, 4, 0, false, false, 0, false, u"Mens: Singles 501. Playing 4 legs. "_s},
        {0, 5, 0, true, false, 0, false, u"Mens: Singles 501. Playing 5 legs. "_s},
        {1, 3, 5, false, true, 0, false, u"Mens: Singles 501. Best of 5 sets, 3 legs. "_s},
        {1, 1, 5, false, true, 0, false, u"Mens: Singles 501. Best of 5 sets, 1 leg. "_s},
        {1, 3, 0, true, true, 0, false, u"Mens: Singles 501. Best of unlimited sets, playing 3 legs. "_s},
        {3, 5, 12, false, true, 0, false, u"Mens: County singles 501. 12 sets, 5 legs. "_s},
        {4, 0, 0, false, false, 0, false, u"Mens: 5 players team Six Nations 501. Playing all 25 legs. "_s},
        {4, 25, 0, false, false, 0, false, u"Mens: 5 players team Six Nations 501. Best of 25 legs. "_s},
        {7, 12, 0, false, false, 0, false, u"Mens: Premier League 501. 12 legs, or first to 7 legs."_s},
        {8, 0, 0, false, false, 0, false, u"Mens: Cricket. Best of unlimited legs."_s},
        {9, 1, 4, false, true, 0, false, u"Mens: Super League Pairs 501. 4 pairs, best of 1 leg pr. set. "_s},
        {0, 3, 0, false, false, 40, false,
         u"Mens: Singles 501. Best of 3 legs. \r\nPlayer on the left plays with a handicap from  461.\r\n"_s},
    };
    for (const Case& c : cases) {
        // A new record for each row, so that no flag or handicap of the row before reaches the
        // next text.
        TQovSetupGame setup;
        setup.GameType = c.gameType;
        setup.GameFormat = 501;
        setup.BestOfLegs = c.legs;
        setup.BestOfSets = c.sets;
        setup.Playalllegs = c.playAll;
        setup.IsSetMatch = c.setMatch;
        setup.Handicap = c.handicap;
        // "Singles" is passed for every row, yet the County, Six Nations, Premier League and
        // cricket rows expect their own names, so the game type decides there. The failure note
        // gives game type and legs, which several rows share: 1/3 stands for two of them.
        EXPECT_EQ(MatchFormatText(u"Mens"_s, u"Singles"_s, setup, c.compact), c.text) << c.gameType << "/" << c.legs;
    }
}

// The format column of a new set-up, its side requests counted.
class MatchSetupRulesTest : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        // The counters are hooked up before Create, so requests made while it runs are counted
        // too. A test that cares about one change must therefore compare with the counts it found.
        TestEnvironment::SetUp();
        Rules.OnFillSides = [this](bool) { ++Fills; };
        Rules.OnClearSides = [this] { ++Clears; };
        Rules.Create(LastUsed);
    }

    QString Caption() const { return Rules.labMatchConfig; }

    // Spins the legs box from its value by its step, as the arrows do.
    int SpinUp()
    {
        // The first argument chooses the box: false for legs, true for sets. The second is the
        // value asked for, not a difference. The rules may move it to one the format allows, so
        // the box is read again afterwards instead of trusting the sum.
        Rules.SpinLegs(false, Rules.spLegs.Value + Rules.spLegs.Step);
        return Rules.spLegs.Value;
    }

    TQovSetupGame Setup;
    TQovLastUsed LastUsed;
    // Rules without a database: no stored team sizes.
    std::unique_ptr<DbConnection> NoDatabase = NewConnection();
    // Members are built in the order they are declared, so Setup and NoDatabase must stay above
    // Rules, which is constructed from both.
    TMatchSetupRules Rules{Setup, *NoDatabase};
    int Fills = 0;
    int Clears = 0;
};

TEST_F(MatchSetupRulesTest, AFirstRunShowsMenSinglesLegsUnlimitedFrom501)
{
    // Create has to end its loading state, or later changes would still count as part of the
    // loading.
    EXPECT_FALSE(Rules.Loading());
    EXPECT_EQ(Rules.cmdPlayertype, 0);
    EXPECT_EQ(Rules.cmdMatchtype, kSingles);
    EXPECT_EQ(Rules.cmbGametype, 0);
    EXPECT_EQ(Rules.spLegs.Value, 0);
    EXPECT_EQ(Rules.spFormat.Value, 501);
    EXPECT_FALSE(Rules.spSets.Enabled);
    EXPECT_TRUE(Rules.chkListAll.Visible);
    EXPECT_EQ(Caption(), u"Mens: Singles 501. Best of unlimited legs."_s);
    EXPECT_EQ(Setup.GameFormat, 501);
    EXPECT_EQ(Setup.GameType, 0);
    EXPECT_EQ(Setup.MatchType, 0);
}

TEST_F(MatchSetupRulesTest, SixNationsForWomenPlaysNineLegsOrBestOfNine)
{
    Rules.PlayertypeChange(1);
    Rules.MatchtypeChange(kSixNations);
    // Three players a side give 3 x 3 = 9 legs, as five give 25 in the men's text. The number is
    // fixed by the team size, so the box is locked and the tick box chooses how the nine are
    // played.
    EXPECT_EQ(Rules.spLegs.Value, 9);
    EXPECT_FALSE(Rules.spLegs.Enabled);
    EXPECT_EQ(Rules.cmbPlayers, QStringList{u"3"_s});
    EXPECT_EQ(Rules.chkSIxNat.Caption, u"Best of 9 legs"_s);
    EXPECT_TRUE(Rules.chkSIxNat.Enabled);
    EXPECT_FALSE(Rules.chkSIxNat.Checked);
    EXPECT_EQ(Setup.MatchType, 2);
    // The tick alters the stored legs while the box stays at 9: ticked stores 9, a best-of, and
    // cleared stores 0, which the caption spells out as all 9 legs.
    Rules.SixNatClick(true);
    EXPECT_EQ(Setup.BestOfLegs, 9);
    EXPECT_EQ(Caption(), u"Women: 3 players team Six Nations 501. Best of 9 legs. "_s);
    Rules.SixNatClick(false);
    EXPECT_EQ(Setup.BestOfLegs, 0);
    EXPECT_EQ(Caption(), u"Women: 3 players team Six Nations 501. Playing all 9 legs. "_s);
}

TEST_F(MatchSetupRulesTest, MixedPlayerTypesForceTheirFormats)
{
    // Starts from County so that the mixed type has a format to throw out. The game type must
    // follow the list back from 3 to 0, or the record would describe another match than the boxes
    // show.
    Rules.MatchtypeChange(kCounty);
    EXPECT_EQ(Setup.GameType, 3);
    Rules.PlayertypeChange(5);
    EXPECT_EQ(Rules.cmdMatchtype, kPairs) << "Mixed Pairs turns County into Pairs";
    EXPECT_EQ(Rules.cmbGametype, 0);
    EXPECT_EQ(Setup.GameType, 0);
    EXPECT_EQ(Setup.MatchType, 1);
    Rules.PlayertypeChange(6);
    EXPECT_EQ(Rules.cmdMatchtype, kTriples);
    EXPECT_EQ(Setup.GameType, 10);
    EXPECT_EQ(Setup.MatchType, 4);
    // The pull works both ways, and the later choice wins: a mixed type replaces the format, but
    // choosing singles afterwards replaces the mixed type.
    Rules.PlayertypeChange(5);
    Rules.MatchtypeChange(kSingles);
    EXPECT_EQ(Rules.cmdPlayertype, 0) << "singles of a mixed type are played by men";
}

TEST_F(MatchSetupRulesTest, TheLegsBoxRunsThroughTheValuesOfEachFormat)
{
    // Singles in legs: no even best-of.
    EXPECT_EQ(SpinUp(), 3);
    EXPECT_EQ(SpinUp(), 5);
    // Asks for 1 directly. Singles accept it, whereas the same request under County below ends on
    // 3.
    Rules.SpinLegs(false, 3 - 2);
    EXPECT_EQ(Rules.spLegs.Value, 1);
    // County skips 1.
    Rules.MatchtypeChange(kCounty);
    Rules.SpinLegs(false, 1);
    EXPECT_EQ(Rules.spLegs.Value, 3);
    // The Premier League runs over even values from 2 to 36.
    Rules.MatchtypeChange(kPremier);
    EXPECT_EQ(Rules.spLegs.Value, 12);
    EXPECT_EQ(SpinUp(), 14);
    // A value past the end is held at the limit, so 40 becomes 36.
    Rules.SpinLegs(false, 40);
    EXPECT_EQ(Rules.spLegs.Value, 36);
    // A team of four plays 17 or 33 legs.
    Rules.MatchtypeChange(kTeamOf4);
    EXPECT_EQ(Rules.spLegs.Value, 17);
    EXPECT_EQ(SpinUp(), 33);
    // 31 lies between the two allowed values. Coming down from 33 it must end on 17, not spring
    // back to 33.
    Rules.SpinLegs(false, 31);
    EXPECT_EQ(Rules.spLegs.Value, 17);
    // Twelve legs spun make the legends flag.
    Rules.MatchtypeChange(kPremier);
    // Leaves 12 first, so that the spin back to 12 is a real change and the flag can be seen off
    // before it goes on.
    EXPECT_EQ(SpinUp(), 14);
    EXPECT_FALSE(Setup.Legends);
    Rules.SpinLegs(false, 12);
    EXPECT_TRUE(Setup.Legends);
}

TEST_F(MatchSetupRulesTest, SetsMatchesStartAtFiveSetsOfFiveLegs)
{
    Rules.GametypeChange(1);
    EXPECT_EQ(Setup.GameType, 1);
    EXPECT_TRUE(Setup.IsSetMatch);
    // The switch to sets replaces the unlimited 0 legs of the first run with 5, because a set
    // needs a length.
    EXPECT_EQ(Rules.spLegs.Value, 5);
    EXPECT_EQ(Rules.spSets.Value, 5);
    EXPECT_TRUE(Rules.spSets.Enabled);
    EXPECT_EQ(Caption(), u"Mens: Singles 501. Best of 5 sets, 5 legs. "_s);
    // A sets box spun to 0 gives five legs; a legs box spun to 0 three.
    Rules.SpinLegs(false, 0);
    EXPECT_EQ(Rules.spLegs.Value, 3);
}

TEST_F(MatchSetupRulesTest, TheSuperLeaguePairsStartScoreIsRemembered)
{
    Rules.MatchtypeChange(kSuperLeaguePairs);
    EXPECT_EQ(Rules.spFormat.Value, 1001);
    // Changes the start score while Super League Pairs is chosen. Singles must still show 501
    // afterwards, which proves that the 701 is kept for the pairs format and does not leak into
    // the others.
    Rules.SpinFormat(701);
    Rules.MatchtypeChange(kSingles);
    EXPECT_EQ(Rules.spFormat.Value, 501);
    Rules.MatchtypeChange(kSuperLeaguePairs);
    EXPECT_EQ(Rules.spFormat.Value, 701);
    EXPECT_EQ(Setup.GameFormat, 701);
}

TEST_F(MatchSetupRulesTest, AChangeOfFormatClearsTheSidesAndRefillsTheLists)
{
    // Create may already have asked for sides, so the counts are taken here and the change is
    // measured as one more of each.
    const int fills = Fills;
    const int clears = Clears;
    // The title names the two sides, so it has to go when the sides are cleared; otherwise it
    // would name players who are no longer picked.
    Rules.txtMatchtitle = u"Ann v Bob"_s;
    Rules.MatchtypeChange(kPairs);
    EXPECT_EQ(Clears, clears + 1);
    EXPECT_EQ(Fills, fills + 1);
    EXPECT_TRUE(Rules.txtMatchtitle.isEmpty());
    EXPECT_FALSE(Rules.cmdPrintCEnabled);
    Rules.MatchtypeChange(kCounty);
    EXPECT_TRUE(Rules.cmdPrintCEnabled);
}

TEST_F(MatchSetupRulesTest, TheRememberedValuesComeBackInTheNextSetUp)
{
    // Format first, then sets, then the values: choosing a format or sets loads its own defaults,
    // 5 and 5 for sets, and would overwrite values spun earlier.
    Rules.MatchtypeChange(kPairs);
    Rules.GametypeChange(1);
    Rules.SpinLegs(true, 7);
    Rules.SpinLegs(false, 3);
    Rules.SpinFormat(701);
    Rules.PlayAllClick(true);
    // Saving takes two steps: the boxes are copied into LastUsed, and LastUsed is then written to
    // the settings. The read of cfStartFrom shows that the second step got there.
    Rules.StoreLastUsed(LastUsed);
    LastUsed.WriteSettingsToRegistry();
    EXPECT_EQ(Setting::cfStartFrom.Read(), 701);

    // A new record and a new last-used object, both made after the write, so that the values
    // checked below can have come from the stored settings alone and not from the first set-up's
    // memory.
    TQovSetupGame setup;
    TQovLastUsed lastUsed;
    TMatchSetupRules next(setup, *NoDatabase);
    next.Create(lastUsed);
    EXPECT_EQ(next.cmdMatchtype, kPairs);
    EXPECT_EQ(next.cmbGametype, 1);
    EXPECT_EQ(next.spSets.Value, 7);
    EXPECT_EQ(next.spLegs.Value, 3);
    EXPECT_EQ(next.spFormat.Value, 701) << "the start score outlasts the format's own 501";
    EXPECT_TRUE(next.chkPlayAll.Checked);
    EXPECT_TRUE(setup.Playalllegs);
    EXPECT_EQ(setup.GameFormat, 701);
    EXPECT_EQ(setup.MatchType, 1);
    // Three legs would read "best of" by themselves; the remembered play-all tick turns them into
    // "playing 3 legs".
    EXPECT_EQ(next.labMatchConfig, u"Mens: Pairs 701. Best of 7 sets, playing 3 legs. "_s);
}

TEST_F(MatchSetupRulesTest, TheStartQuestionAndMenuFollowTheFormat)
{
    Rules.SpinLegs(false, 3);
    // With 0 and -1 the question has no line about the computer; with 4 and 0 below that line is
    // put in front. The question is the format text plus "Is this correct ?", and the space
    // between them is the one that ends the format text.
    CompleteSetup(Rules, Setup, 0, -1);
    EXPECT_EQ(StartQuestion(Setup), u"Mens: Singles 501. Best of 3 legs. Is this correct ?"_s);
    CompleteSetup(Rules, Setup, 4, 0);
    EXPECT_TRUE(StartQuestion(Setup).startsWith(u"PLAYING AGINST THE COMPUTER\r\nMens: Singles"_s));

    TStartMenu menu = StartMenuState(Rules, Setup);
    EXPECT_TRUE(menu.ClassicEnabled);
    EXPECT_FALSE(menu.ChainEnabled) << "never for a legs match";
    EXPECT_TRUE(menu.SimpleEnabled);
    Rules.GametypeChange(1);
    // The menu state is a value worked out at the time of the call, so it is asked for again after
    // every change of format; the earlier copy does not follow.
    EXPECT_TRUE(StartMenuState(Rules, Setup).ChainEnabled);
    Rules.MatchtypeChange(8);
    menu = StartMenuState(Rules, Setup);
    EXPECT_EQ(menu.ClassicCaption, u"Start cricket match"_s);
    EXPECT_TRUE(menu.ClassicEnabled);
    EXPECT_FALSE(menu.ChainEnabled);
    // Cricket leaves one way to start: the classic entry under its own caption, with the chain and
    // simple entries off.
    EXPECT_FALSE(menu.SimpleEnabled);
    // Both windows play the team formats, which change players between
    // their games.
    for (const int format : {kTeamOf4, kCounty, kSixNations, kSuperLeague, kCelticCup, kSuperLeaguePairs}) {
        Rules.MatchtypeChange(format);
        CompleteSetup(Rules, Setup, 0, -1);
        menu = StartMenuState(Rules, Setup);
        EXPECT_TRUE(menu.ClassicEnabled) << format;
        EXPECT_TRUE(menu.SimpleEnabled) << format;
    }
}

// The two side lists of a set-up on a register of players and pairs.
class MatchSetupSidesTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the sides need its database, and Rules.Create comes
        // before the sides are built on the rules. No fill or clear handler is hooked up here, so
        // the tests call FillPlayerLists themselves.
        RegisterTest::SetUp();
        Rules.Create(LastUsed);
        Sides = std::make_unique<TMatchSetupSides>(Rules, Setup, Db());
        Team = AddTeam(u"Devon"_s, u"DEV"_s);
        Ann = AddPlayer(u"Ann"_s, u"Lee"_s, 0, Team);
        Bob = AddPlayer(u"Bob"_s, u"O'Hara"_s, 0, Team);
        // Cy has player type 1, unlike Ann and Bob with 0, so a list for men must leave Cy out.
        Cy = AddPlayer(u"Cy"_s, u"Dent"_s, 1, Team);
    }

    TQovSetupGame Setup;
    TQovLastUsed LastUsed;
    // Rules without a database: no stored team sizes.
    std::unique_ptr<DbConnection> NoDatabase = NewConnection();
    TMatchSetupRules Rules{Setup, *NoDatabase};
    // Declared below Rules and Setup so that it is destroyed before the objects it was built on.
    std::unique_ptr<TMatchSetupSides> Sides;
    // Register ids, filled in by SetUp. An id of 0 stands for an empty side, as the refused pick
    // below shows.
    int Team = 0, Ann = 0, Bob = 0, Cy = 0;
};

TEST_F(MatchSetupSidesTest, TheListsOfferThePlayersOfThePlayerType)
{
    ASSERT_TRUE(Sides->FillPlayerLists(false, 0));
    EXPECT_TRUE(Sides->bSingles);
    std::vector<int> ids;
    for (const TQovStringItem& item : Sides->Items())
        ids.push_back(item.Id);
    // Compares the order as well as the ids. With true as first argument the player type is
    // ignored, and Cy makes the list three long.
    EXPECT_EQ(ids, (std::vector<int>{Ann, Bob}));
    ASSERT_TRUE(Sides->FillPlayerLists(true, 0));
    EXPECT_EQ(Sides->Items().size(), 3u) << "every player type";
    Rules.PlayertypeChange(3);
    const Result<QString> girls = Sides->FillPlayerLists(false, 0);
    // An empty list is not a failure: the result holds a value, and that value is the notice to
    // show. An empty string means there is nothing to tell.
    ASSERT_TRUE(girls);
    EXPECT_EQ(girls.value(), u"No players or teams of the chosen type in database.\r\nPlease add before you continue"_s);
}

TEST_F(MatchSetupSidesTest, TheSameSideTwiceIsRefused)
{
    EXPECT_TRUE(Sides->Pick(TMatchSetupSides::Left, Ann).Accepted);
    EXPECT_FALSE(Sides->StartEnabled());
    const TWizardPick refused = Sides->Pick(TMatchSetupSides::Right, Ann);
    EXPECT_FALSE(refused.Accepted);
    EXPECT_EQ(refused.Info, u"Sorry, it's not allowed to have the same team on both sides !"_s);
    // A refused pick must leave no trace on an empty side: label and record both stay at 0, and
    // the start stays off.
    EXPECT_EQ(Sides->Label(TMatchSetupSides::Right).Tag, 0);
    EXPECT_EQ(Setup.PlayerRight, 0);
    EXPECT_FALSE(Sides->StartEnabled());

    EXPECT_TRUE(Sides->Pick(TMatchSetupSides::Right, Bob).Accepted);
    EXPECT_TRUE(Sides->StartEnabled());
    EXPECT_EQ(Sides->Label(TMatchSetupSides::Right).Value, u"Bob O'Hara"_s);
    EXPECT_EQ(Sides->Label(TMatchSetupSides::Right).Header, u"Devon"_s);
    // The title is put together from the two labels once both sides are filled.
    EXPECT_EQ(Rules.txtMatchtitle, u"Ann Lee v Bob O'Hara"_s);
    EXPECT_EQ(Setup.PlayerLeft, Ann);
    EXPECT_EQ(Setup.PlayerRight, Bob);
    // The left side cannot take the right side's player either, and keeps
    // its own.
    EXPECT_EQ(Sides->Pick(TMatchSetupSides::Left, Bob).Info,
              u"Sorry, it's not allowed to have the same team on both sides !"_s);
    EXPECT_EQ(Setup.PlayerLeft, Ann);

    // Sets the game type straight in the record, past the rules, to reach the wording for teams:
    // "teams" in place of "team". The refusal itself is the same.
    Setup.GameType = 5;
    EXPECT_EQ(Sides->Pick(TMatchSetupSides::Left, Bob).Info,
              u"Sorry, it's not allowed to have the same teams on both sides !"_s);

    // Clearing one side puts back its "TEAM" heading and leaves the other side's player alone, but
    // a single side is not enough to start.
    Sides->ClearSide(TMatchSetupSides::Right);
    EXPECT_EQ(Sides->Label(TMatchSetupSides::Right).Header, u"TEAM"_s);
    EXPECT_EQ(Sides->Label(TMatchSetupSides::Left).Tag, Ann);
    EXPECT_FALSE(Sides->StartEnabled());
}

TEST_F(MatchSetupSidesTest, TheRegisterOpensForTheEntriesOfTheFormat)
{
    struct Case {
        int playertype, format, entryType, teamSize;
    };
    // The entry type is the kind of register entry a side is picked from, and the team size is 0
    // where the format sets none. With player type 5, Six Nations gives entry type 1, the same as
    // Pairs, because the mixed type has its say over the format.
    const Case cases[] = {
        {0, kSingles, 0, 0},       {1, kPairs, 1, 0},          {0, kPremier, 0, 0},
        {0, kTeamOf4, 3, 0},       {1, kSixNations, 4, 0},     {0, 5, 5, 7},
        {1, kCounty, 6, 6},        {0, 6, 7, 0},               {0, kSuperLeaguePairs, 8, 4},
        {0, kTriples, 10, 0},      {5, kSixNations, 1, 0},     {6, kTriples, 10, 0},
    };
    for (const Case& c : cases) {
        // Player type before format, as each can change the other. The same Rules serve all rows,
        // so a row starts from what the one before left.
        Rules.PlayertypeChange(c.playertype);
        Rules.MatchtypeChange(c.format);
        const TRegisterEntry entry = Sides->RegisterEntry();
        EXPECT_EQ(entry.EntryType, c.entryType) << c.playertype << "/" << c.format;
        EXPECT_EQ(entry.TeamSize, c.teamSize) << c.playertype << "/" << c.format;
    }
}

// Women's county teams of 4 players, of a first-division county: the list
// for the first team size (6) is empty, but there is a size to choose, so no
// notice; the teams picked make it best of 5 legs, and the format line says so.
TEST_F(MatchSetupSidesTest, AWomensCountyMatchOffersTheTeamSizeAndItsHeadingFollowsThePickedTeams)
{
    Rules.PlayertypeChange(1);
    Rules.MatchtypeChange(kCounty);
    // One set for each player: a team of 6 gives 6 sets, and the team of 4 chosen below gives 4.
    ASSERT_EQ(Rules.spSets.Value, 6);
    const QString none = u"No players or teams of the chosen type in database.\r\nPlease add before you continue"_s;
    EXPECT_EQ(Sides->FillPlayerLists(false, 0).value(), none) << "no county team of any size yet";

    const int kent = AddTeam(u"Kent"_s, u"KEN"_s, 1, 1);
    std::vector<int> entries;
    for (const QString& name : {u"Kent A"_s, u"Essex A"_s}) {
        std::vector<int> members;
        for (int i = 0; i < 4; ++i)
            members.push_back(AddPlayer(name, QString::number(i), 1, kent));
        entries.push_back(AddCountyTeam(name, members, kent));
        // Marks the new county team as a women's team, so that the list for player type 1 can find
        // it.
        Exec(u"UPDATE CountyTeam SET Playertype=1 WHERE Id=?"_s, {entries.back()});
    }
    const Result<QString> sixes = Sides->FillPlayerLists(false, 0);
    ASSERT_TRUE(sixes);
    EXPECT_TRUE(sixes.value().isEmpty()) << "teams of 4 wait for their team size";
    EXPECT_TRUE(Sides->Items().empty());

    // Takes the position in the list of team sizes, not the size: 1 is the second entry, teams of
    // 4. The match becomes 4 sets of 3 legs until the teams are known.
    Rules.PlayersChange(1);
    ASSERT_TRUE(Sides->FillPlayerLists(false, 0));
    EXPECT_EQ(Sides->Items().size(), 2u);
    EXPECT_TRUE(Rules.labMatchConfig.contains(u"4 sets, 3 legs"_s)) << Rules.labMatchConfig.toStdString();
    EXPECT_TRUE(Sides->Pick(TMatchSetupSides::Left, entries[0]).Accepted);
    const TWizardPick right = Sides->Pick(TMatchSetupSides::Right, entries[1]);
    EXPECT_TRUE(right.Accepted);
    EXPECT_TRUE(right.Error.isEmpty()) << right.Error.toStdString();
    // The picks raise the legs from 3 to 5. Record, box and caption are checked one by one, since
    // a pick that changed the record alone would leave the window showing 3.
    EXPECT_EQ(Setup.BestOfLegs, 5);
    EXPECT_EQ(Rules.spLegs.Value, 5);
    EXPECT_TRUE(Rules.labMatchConfig.contains(u"4 sets, 5 legs"_s)) << Rules.labMatchConfig.toStdString();
}

TEST_F(MatchSetupSidesTest, TheMatchLogRowOfAStartKeepsTheFullStartScore)
{
    Rules.SpinLegs(false, 3);
    // A handicap of 100 would let the left player start from 501 - 100 = 401. The row must still
    // hold 501, the score of the format.
    Rules.SpinHcp(100);
    Sides->Pick(TMatchSetupSides::Left, Ann);
    Sides->Pick(TMatchSetupSides::Right, Bob);
    // Runs after both picks, so the players and the title they form are in place when the row is
    // written.
    CompleteSetup(Rules, Setup, 0, -1);
    const Result<int> match = CreateStartedMatchRow(Setup, Db());
    ASSERT_TRUE(match) << match.error().toStdString();
    EXPECT_EQ(Number(u"SELECT LegFormat FROM Matchlog WHERE Id=?"_s, {match.value()}), 501);
    EXPECT_EQ(Number(u"SELECT Gametype FROM Matchlog WHERE Id=?"_s, {match.value()}), 0);
    const QString title = Db().ScalarValue(u"SELECT Title FROM Matchlog WHERE Id=?"_s, {match.value()}).toString();
    EXPECT_EQ(title, u"Ann Lee v Bob O'Hara"_s);
}

}  // namespace
