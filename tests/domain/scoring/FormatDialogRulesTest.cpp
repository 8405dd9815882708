/*
 * Checks, without opening a window, the rules that turn match settings into a text and those that
 * pick one player of each team. The text test compares results with a table. The pick tests drive
 * one TFinalLegPick through several CheckReleased calls and read its state in between, so each
 * step builds on the ones before it.
 */
#include "domain/scoring/FormatDialogRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using namespace qov;

namespace {

TEST(FormatDialogRulesTest, FormatTextOfTheChoice)
{
    struct Case {
        bool Legs;
        bool UnlimitedLegs;
        int BestOfLegs;
        bool UnlimitedSets;
        int Sets;
        int LegsPerSet;
        QString Text;
    };
    // The rows also fill values that must be ignored: the first passes 7 legs, but unlimited legs
    // wins.
    const std::vector<Case> cases = {
        {true, true, 7, false, 3, 5, u"Best of unlimited legs"_s},
        {true, false, 7, true, 3, 5, u"Best of 7 legs"_s},
        {false, true, 7, true, 3, 5, u"Best of 5 legs, unlimited sets"_s},
        {false, true, 7, false, 3, 5, u"Best of 3 sets, 5 legs"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeFormatText(c.Legs, c.UnlimitedLegs, c.BestOfLegs, c.UnlimitedSets, c.Sets, c.LegsPerSet),
                  c.Text);
}

TFinalLegPick TwoTeams()
{
    TFinalLegPick pick;
    for (int team = 0; team < 2; ++team)
        for (int index = 0; index < 4; ++index)
            pick.Teams[std::size_t(team)].Players[std::size_t(index)] = {
                QStringLiteral("%1 %2").arg(team == 0 ? u"A"_s : u"B"_s).arg(index + 1), (team + 1) * 10 + index + 1};
    // Ids carry team and position: team 1, index 3 becomes "B 4" with id 24. CheckReleased counts
    // positions from 1, so position 2 of team 0 has id 12.
    return pick;
}

TEST(FormatDialogRulesTest, OnePlayerOfEachTeamEnablesOk)
{
    TFinalLegPick pick = TwoTeams();
    pick.CheckReleased(0, 2, true);
    EXPECT_FALSE(pick.OkEnabled());
    pick.CheckReleased(1, 4, true);
    EXPECT_TRUE(pick.OkEnabled());
    EXPECT_EQ(pick.Teams[0].GroupTag, 2);
    EXPECT_EQ(pick.Teams[1].GroupTag, 4);
    EXPECT_EQ(pick.Teams[0].FinalId, 12);
    EXPECT_EQ(pick.Teams[1].FinalId, 24);
    EXPECT_EQ(pick.Teams[1].FinalName, u"B 4"_s);

    // Another player of the left team replaces the first pick.
    pick.CheckReleased(0, 3, true);
    EXPECT_EQ(pick.Teams[0].Checked, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(pick.Teams[0].FinalId, 13);

    // Unchecking clears the choice and disables OK; the position stays.
    pick.CheckReleased(0, 3, false);
    EXPECT_FALSE(pick.OkEnabled());
    EXPECT_EQ(pick.Teams[0].FinalName, u""_s);
    EXPECT_EQ(pick.Teams[0].FinalId, 0);
    EXPECT_EQ(pick.Teams[0].GroupTag, 3);
}

TEST(FormatDialogRulesTest, PlayerWithoutIdCannotBePicked)
{
    TFinalLegPick pick = TwoTeams();
    // Without an id the player's position is still stored as GroupTag, but OK stays off.
    pick.Teams[1].Players[0].Id = 0;
    pick.CheckReleased(0, 1, true);
    pick.CheckReleased(1, 1, true);
    EXPECT_FALSE(pick.OkEnabled());
    // Positions outside 1 to 4 change nothing.
    pick.CheckReleased(1, 5, true);
    pick.CheckReleased(2, 1, true);
    EXPECT_EQ(pick.Teams[1].GroupTag, 1);
}

}  // namespace
