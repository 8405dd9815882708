/*
 * Follows a pair of players while it is put together, edited and stored. The first player placed
 * brings the team and the display name; later calls change single parts, and CanSave and Changed
 * are derived from the state that results. Each test runs its calls on one builder, so the order
 * of the lines matters.
 */
#include "domain/players/PairBuilder.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

TEST(PairBuilder, DoubleClicksFillTheFirstEmptyPlaceAndRefuseOnePlayerTwice)
{
    TPairBuilder pair(0);
    EXPECT_EQ(pair.FreePlace(), 0);
    // The result goes with the team: true here, where the pair takes over team 3, and false below,
    // where it keeps it.
    EXPECT_TRUE(pair.Place(0, 7, u"Ann Lee"_s, 3, u"Riverside"_s));
    EXPECT_EQ(pair.TeamId(), 3);
    EXPECT_EQ(pair.Display(), u"Riverside"_s);
    EXPECT_EQ(pair.FreePlace(), 1);
    // Player 7 already sits in place 0, so place 1 refuses him.
    EXPECT_EQ(pair.PlaceRefusal(7, u"Ann Lee"_s, 1), u"Operation aborted, Ann Lee already exist in this pair!"_s);
    EXPECT_TRUE(pair.PlaceRefusal(8, u"Bob Hart"_s, 1).isEmpty());
    // The second player's team does not replace the pair's.
    EXPECT_FALSE(pair.Place(1, 8, u"Bob Hart"_s, 4, u"Essex"_s));
    EXPECT_EQ(pair.TeamId(), 3);
    EXPECT_EQ(pair.FreePlace(), -1);
    // A drop replaces the player of its place; a drop on his own place is
    // no refusal.
    EXPECT_TRUE(pair.PlaceRefusal(8, u"Bob Hart"_s, 1).isEmpty());
    pair.Place(1, 9, u"Cy Fox"_s, 4, u"Essex"_s);
    EXPECT_EQ(pair.At(1).Name, u"Cy Fox"_s);
}

TEST(PairBuilder, APairCanBeSavedWithTwoPlayersATeamAndADisplayName)
{
    TPairBuilder pair(1);
    EXPECT_FALSE(pair.CanSave());
    pair.Place(0, 7, u"Ann Lee"_s, 3, u"Riverside"_s);
    EXPECT_FALSE(pair.CanSave());
    pair.Place(1, 8, u"Bob Hart"_s, 3, u"Riverside"_s);
    EXPECT_TRUE(pair.CanSave());
    // A display name of blanks counts as empty.
    pair.SetDisplay(u"  "_s);
    EXPECT_FALSE(pair.CanSave());
    // SetTeam also replaces the display name, which is why the pair can be saved again without
    // another SetDisplay.
    pair.SetTeam(4, u"Essex"_s);
    EXPECT_TRUE(pair.CanSave());
    EXPECT_EQ(pair.Display(), u"Essex"_s);
}

TEST(PairBuilder, OnlyPlayersTeamOrTypeCountAsAChange)
{
    TPairBuilder pair(0);
    EXPECT_FALSE(pair.Changed());
    // Loading fills both places and the team without counting as a change.
    pair.Load(5, {{{7, u"Ann Lee"_s}, {8, u"Bob Hart"_s}}}, 3, u"Riverside"_s, 12, true);
    EXPECT_FALSE(pair.Changed());
    pair.SetDisplay(u"Riverside A"_s);
    EXPECT_FALSE(pair.Changed());
    pair.Place(1, 9, u"Cy Fox"_s, 3, u"Riverside"_s);
    EXPECT_TRUE(pair.Changed());
    // An edit of the display name after a change keeps the change.
    pair.SetDisplay(u"Riverside B"_s);
    EXPECT_TRUE(pair.Changed());
    // MarkStored makes the present state the unchanged one, so the next SetTeam counts anew.
    pair.MarkStored();
    EXPECT_FALSE(pair.Changed());
    pair.SetTeam(4, u"Essex"_s);
    EXPECT_TRUE(pair.Changed());

    pair.Clear();
    EXPECT_FALSE(pair.Changed());
    EXPECT_EQ(pair.Id(), 0);
    EXPECT_EQ(pair.Entry(), 0);
    EXPECT_EQ(pair.Playertype(), 0);
    EXPECT_EQ(pair.FreePlace(), 0);
}
