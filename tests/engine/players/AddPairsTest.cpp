/*
 * Checks that a pair built from two picked players is stored, opened again and changed in a
 * register database. LoadPairMember reads each player with his team, a TPairBuilder holds the two
 * places, SaveBuiltPair writes the pair and returns its row id, and LoadBuiltPair fills a fresh
 * builder from that id, so that the next save changes the same row. Pairs are counted through
 * Pairs() and, where a deleted row matters, in the table itself.
 */
#include "domain/players/PairBuilder.h"
#include "engine/players/AddPairs.h"
#include "tests/engine/players/PairsRegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class AddPairsTest : public PairsRegisterTest {
protected:
    // The pair of the two players as the window builds it from picks.
    TPairBuilder Picked(int AFirst, int ASecond)
    {
        TPairBuilder pair(0);
        for (const auto& [place, id] : {std::pair{0, AFirst}, std::pair{1, ASecond}}) {
            // The helper returns a value, so the fatal ASSERT macros can't be used here; a failed
            // load is reported and the code runs on.
            const Result<TPairMember> member = LoadPairMember(Db(), id);
            EXPECT_TRUE(member) << member.error().toStdString();
            pair.Place(place, member.value().Id, member.value().Name, member.value().TeamId, member.value().TeamName);
        }
        return pair;
    }
};

}  // namespace

TEST_F(AddPairsTest, APickedPlayerBringsHisNameAndTeam)
{
    const Result<TPairMember> member = LoadPairMember(Db(), Cy);
    ASSERT_TRUE(member) << member.error().toStdString();
    EXPECT_EQ(member.value().Name, u"Cy Fox"_s);
    EXPECT_EQ(member.value().TeamId, Essex);
    EXPECT_EQ(member.value().TeamName, u"Essex"_s);
}

TEST_F(AddPairsTest, APairIsSavedOnceOpenedAgainAndUpdated)
{
    TPairBuilder pair = Picked(Ann, Bob);
    const Result<int> saved = SaveBuiltPair(Db(), pair);
    ASSERT_TRUE(saved) << saved.error().toStdString();
    // Joining the columns with || checks them all at once, and a NULL in one of them would make
    // the whole text NULL. No display name was set, so the team's name is stored.
    EXPECT_EQ(Text(u"SELECT Player1 || '|' || Player2 || '|' || TeamId || '|' || DisplayName || '|' || Entry FROM "
                   "Pairs WHERE Id=?"_s,
                   {saved.value()}),
              u"%1|%2|%3|Riverside|1"_s.arg(Ann).arg(Bob).arg(River));

    // The same two players once more, in either order: no second pair.
    EXPECT_EQ(SaveBuiltPair(Db(), Picked(Bob, Ann)).error(), u"This pair is stored already!"_s);
    EXPECT_EQ(Pairs(), 1);

    // Opened again, given another partner and display name: the row is
    // updated, its entry number kept.
    TPairBuilder opened(0);
    ASSERT_TRUE(LoadBuiltPair(Db(), saved.value(), opened));
    EXPECT_EQ(opened.At(1).Name, u"Bob Hart"_s);
    EXPECT_FALSE(opened.Changed());
    opened.Place(1, Cy, u"Cy Fox"_s, Essex, u"Essex"_s);
    opened.SetDisplay(u"Mixed A"_s);
    ASSERT_TRUE(SaveBuiltPair(Db(), opened));
    EXPECT_EQ(Pairs(), 1);
    EXPECT_EQ(Text(u"SELECT Player2 || '|' || DisplayName || '|' || Entry FROM Pairs WHERE Id=?"_s, {saved.value()}),
              u"%1|Mixed A|1"_s.arg(Cy));
}

TEST_F(AddPairsTest, AnIncompletePairIsRefusedAndADeletedPairIsNoDuplicate)
{
    TPairBuilder half(0);
    half.Place(0, Ann, u"Ann Lee"_s, River, u"Riverside"_s);
    EXPECT_EQ(SaveBuiltPair(Db(), half).error(), u"Save aborted, pair is not complete!"_s);
    EXPECT_EQ(Pairs(), 0);

    const Result<int> saved = SaveBuiltPair(Db(), Picked(Ann, Bob));
    ASSERT_TRUE(saved);
    ASSERT_TRUE(DeleteBuiltPair(Db(), saved.value()));
    EXPECT_EQ(Pairs(), 0);
    // The row is still in the table, while Pairs() no longer counts it. That is why the same two
    // players can be saved once more below.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 1);
    EXPECT_TRUE(SaveBuiltPair(Db(), Picked(Ann, Bob)));
    EXPECT_EQ(Pairs(), 1);
}
