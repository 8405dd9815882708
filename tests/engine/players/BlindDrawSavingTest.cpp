/*
 * Checks how a blind draw ends up in the register. Players() adds numbered players, Draw() groups
 * them with DrawBlind, and SaveBlindDraw stores the groups as pairs or triples under a given team.
 * LeaveOutEnteredPlayers comes before the draw: it takes those who already stand in a stored entry
 * of the same kind and type out of the list. A save that fails must leave the table as it was.
 */
#include "domain/util/RandomEngine.h"
#include "engine/players/BlindDrawSaving.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class BlindDrawSavingTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // The base goes first, so that the team is added to a register that is already set up.
        RegisterTest::SetUp();
        FNoTeam = AddTeam(u"No Team"_s, QString());
    }

    // FNext runs on from call to call, so no two players of a test share a name: Players(4, 0)
    // makes F0 to F3, and Players(3, 1) after it makes F4 to F6.
    std::vector<TBlindPlayer> Players(int ACount, int APlayertype = 0)
    {
        std::vector<TBlindPlayer> players;
        for (int i = 0; i < ACount; ++i, ++FNext)
            players.push_back({AddPlayer(u"F%1"_s.arg(FNext), u"L%1"_s.arg(FNext), APlayertype, FNoTeam), APlayertype});
        return players;
    }

    // Both engines are made anew with fixed seeds on each call, so one call doesn't shift the
    // random numbers of the next. The tests check counts and names of entries, not who is drawn
    // with whom.
    TBlindDraw Draw(TBlindDrawKind AKind, const std::vector<TBlindPlayer>& AListed)
    {
        TQovRandomEngine engine(11);
        TQovRandomEngine women(12);
        return DrawBlind(AKind, AListed, engine, women);
    }

    QStringList Displays(const QString& ATable)
    {
        QStringList names;
        auto query = Query();
        // A table name can't be bound as a query parameter, so it is put into the text. Ordering
        // by Id lists the entries in the order of their ids.
        EXPECT_TRUE(query->Open(u"SELECT DisplayName FROM %1 ORDER BY Id"_s.arg(ATable)));
        for (query->First(); !query->Eof(); query->Next())
            names << query->AsString(u"DisplayName"_s);
        return names;
    }

    int FNoTeam = 0;
    int FNext = 0;
};

TEST_F(BlindDrawSavingTest, TenPlayersGiveFivePairsNumberedFromOneAboveTheHighestPairId)
{
    // The stored pair has id 6, so the five new names run from 6 + 1 = 7 to 11. Counting the rows
    // instead would start at 2.
    Insert(u"INSERT INTO Pairs (Id,Player1,Player2,DisplayName) VALUES (6,0,0,'Old')"_s);
    const TBlindDraw draw = Draw(TBlindDrawKind::bdPairs, Players(10));
    const Result<int> created = SaveBlindDraw(draw, TBlindDrawKind::bdPairs, FNoTeam, 0, *FConnection);
    ASSERT_TRUE(created) << created.error().toStdString();
    EXPECT_EQ(created.value(), 5);
    EXPECT_EQ(Displays(u"Pairs"_s), (QStringList{u"Old"_s, u"BlindPair 7"_s, u"BlindPair 8"_s, u"BlindPair 9"_s,
                                                 u"BlindPair 10"_s, u"BlindPair 11"_s}));
    // The old pair was inserted without Paid and TeamId, so the five counted are the new ones:
    // each is marked as paid and belongs to the team passed in.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs WHERE Paid<>0 AND TeamId=?"_s, {FNoTeam}), 5);
}

TEST_F(BlindDrawSavingTest, MixedTriplesAreStoredAsMixedAndAnEmptyTableStartsAtOne)
{
    // Four players of type 0 and three of type 1 make seven, enough for two triples of three with
    // one player left over.
    std::vector<TBlindPlayer> listed = Players(4, 0);
    const std::vector<TBlindPlayer> women = Players(3, 1);
    listed.insert(listed.end(), women.begin(), women.end());
    const TBlindDraw draw = Draw(TBlindDrawKind::bdMixedTriples, listed);
    ASSERT_EQ(SaveBlindDraw(draw, TBlindDrawKind::bdMixedTriples, FNoTeam, 2, *FConnection).value(), 2);
    EXPECT_EQ(Displays(u"Triples"_s), (QStringList{u"BT 1"_s, u"BT 2"_s}));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Triples WHERE Playertype=2"_s), 2);
}

TEST_F(BlindDrawSavingTest, AGroupTheRegisterRefusesLeavesNothingSaved)
{
    // Six players give three pairs, and only the last one is spoilt below. The count of 0
    // therefore shows that the two good pairs are not kept either: the draw is saved as a whole or
    // not at all.
    const std::vector<TBlindPlayer> listed = Players(6);
    TBlindDraw draw = Draw(TBlindDrawKind::bdPairs, listed);
    // A group the box routine would not have completed.
    draw.Groups.back().back() = 0;
    EXPECT_FALSE(SaveBlindDraw(draw, TBlindDrawKind::bdPairs, FNoTeam, 0, *FConnection));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 0);
    // Without a team nothing is complete.
    EXPECT_FALSE(SaveBlindDraw(Draw(TBlindDrawKind::bdPairs, listed), TBlindDrawKind::bdPairs, 0, 0, *FConnection));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 0);
}

TEST_F(BlindDrawSavingTest, PlayersInAStoredEntryOfTheTypeAreLeftOutOfTheDraw)
{
    std::vector<TBlindPlayer> listed = Players(8);
    // Reads from listed, which stays unchanged because each call below works on its own copy. The
    // indexes thus keep naming the same players.
    const auto id = [&](std::size_t AIndex) { return listed.at(AIndex).Id; };
    // A pair of the type; a deleted pair, a pair of another type and a
    // triple of the type keep their players in a pairs draw.
    Insert(u"INSERT INTO Pairs (Player1,Player2,Playertype,Deleted) VALUES (?,?,0,0)"_s, {id(0), id(1)});
    Insert(u"INSERT INTO Pairs (Player1,Player2,Playertype,Deleted) VALUES (?,?,0,-1)"_s, {id(2), id(3)});
    Insert(u"INSERT INTO Pairs (Player1,Player2,Playertype,Deleted) VALUES (?,?,5,0)"_s, {id(4), id(5)});
    Insert(u"INSERT INTO Triples (Player1,Player2,Player3,Playertype,Deleted) VALUES (?,?,?,0,0)"_s,
           {id(5), id(6), id(7)});

    std::vector<TBlindPlayer> pairs = listed;
    // Only players 0 and 1 stand in a live pair of type 0, so 2 of 8 go and 6 remain. The list
    // keeps its order, which puts player 2 in front.
    const Result<int> leftOut = LeaveOutEnteredPlayers(pairs, TBlindDrawKind::bdPairs, 0, *FConnection);
    ASSERT_TRUE(leftOut) << leftOut.error().toStdString();
    EXPECT_EQ(leftOut.value(), 2);
    ASSERT_EQ(pairs.size(), 6u);
    EXPECT_EQ(pairs.front().Id, id(2));

    // Drawn and saved again, no player stands in two pairs of the type.
    ASSERT_EQ(
        SaveBlindDraw(Draw(TBlindDrawKind::bdPairs, pairs), TBlindDrawKind::bdPairs, FNoTeam, 0, *FConnection).value(),
        3);
    // UNION ALL keeps repeated ids, so a player in two pairs gives two rows and is caught by
    // HAVING COUNT(*)>1. A plain UNION would merge them and the check could not fail.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM (SELECT P FROM (SELECT Player1 AS P FROM Pairs WHERE Deleted=0 AND "
                     "Playertype=0 UNION ALL SELECT Player2 FROM Pairs WHERE Deleted=0 AND Playertype=0) "
                     "GROUP BY P HAVING COUNT(*)>1)"_s),
              0);

    std::vector<TBlindPlayer> triples = listed;
    // For a triples draw only the stored triple counts: players 5, 6 and 7 are left out, while
    // those of the pairs stay.
    EXPECT_EQ(LeaveOutEnteredPlayers(triples, TBlindDrawKind::bdTriples, 0, *FConnection).value(), 3);
    // Mixed triples are stored as type 2: the triple of type 0 takes no one out.
    std::vector<TBlindPlayer> mixed = listed;
    EXPECT_EQ(LeaveOutEnteredPlayers(mixed, TBlindDrawKind::bdMixedTriples, 1, *FConnection).value(), 0);
}

}  // namespace
