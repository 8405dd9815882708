/*
 * Tests who plays which game of a team match, from the stored play orders up to the ids of the
 * players. TQovTeamOrder answers for one leg and TQovTeamOrders for a whole order, while the
 * deciding leg has a row of its own, written by SaveFinalTeamLeg and read back as game 17. The
 * tables below hold the expected places game by game, and Of turns an order into such a pair for
 * comparison. Later tests go from a place to a leg filter and to the member of an entry. Where a
 * test takes a table away, the reads that need it come first.
 */
#include "domain/scoring/MatchFormats.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/TeamOrders.h"
#include "tests/storage/db/RegisterFixture.h"

#include <utility>

using namespace qov;

namespace {

using Places = std::pair<int, int>;

// The default four-player order of a new file, game by game (home, away).
const Places kFourPlayerOrder[16] = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {2, 2}, {1, 4}, {4, 1}, {3, 3},
                                     {4, 4}, {1, 1}, {2, 3}, {3, 2}, {1, 3}, {2, 4}, {3, 1}, {4, 2}};
// The default Six Nations orders: men (player type 0) and women (1).
const Places kMenOrder[25] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {3, 4}, {4, 5}, {5, 1}, {1, 2},
                              {2, 3}, {5, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 1}, {2, 5}, {3, 1}, {4, 2},
                              {1, 4}, {5, 3}, {3, 2}, {1, 5}, {5, 4}, {2, 1}, {4, 3}};
const Places kWomenOrder[9] = {{1, 1}, {2, 2}, {3, 3}, {2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 1}, {1, 2}};

class TeamOrdersTest : public RegisterTest {
protected:
    // Left is the home place and right the away place, so one comparison with a table row checks
    // both sides.
    static Places Of(const TQovTeamOrder& AOrder) { return {AOrder.PlayerLeft(), AOrder.PlayerRight()}; }

    // A four- or five-player entry of the player type with the given members.
    int AddEntry(const QVector<int>& AMembers, int APlayertype = 0)
    {
        // The player type goes first and the members follow, with 0 for each place not given. A
        // team of four therefore has 0 as its Player5, which the test of places outside the entry
        // relies on.
        QVector<QVariant> values{APlayertype};
        for (int i = 0; i < 5; ++i)
            values << (i < AMembers.size() ? AMembers[i] : 0);
        return Insert(QStringLiteral("INSERT INTO FourPersTeam (Playertype,Player1,Player2,Player3,Player4,Player5)"
                                     " VALUES (?,?,?,?,?,?)"),
                      qov::DbParams{values[0], values[1], values[2], values[3], values[4], values[5]});
    }

    // The ids come back in the order of creation, so the player at place p of an entry built from
    // them is ids[p - 1].
    QVector<int> AddPlayers(int ACount, const QString& APrefix)
    {
        QVector<int> ids;
        for (int i = 1; i <= ACount; ++i)
            ids << AddPlayer(APrefix, QStringLiteral("Member%1").arg(i));
        return ids;
    }
};

TEST_F(TeamOrdersTest, EveryLegOfATeamOfFourFollowsTheOrderAndStartsAgainAfterSixteen)
{
    TQovTeamOrder order(*FConnection);
    // Forty legs run through the order twice and into a third round. Leg 17 gives index 16 % 16 =
    // 0, the first game again, and leg 40 gives 39 % 16 = 7, the pair (3, 3).
    for (int leg = 1; leg <= 40; ++leg) {
        ASSERT_TRUE(order.FillWhoIsPlayingThisLeg(leg, 1, TOrdertype::otFourPlayers));
        EXPECT_EQ(Of(order), kFourPlayerOrder[(leg - 1) % 16]) << "leg " << leg;
    }
    // Player type 0 gets the same four-player order as the type 1 used in the loop. Leg 32 is the
    // last game of the second round: 31 % 16 = 15, the pair (4, 2).
    ASSERT_TRUE(order.FillWhoIsPlayingThisLeg(17, 0, TOrdertype::otFourPlayers));
    EXPECT_EQ(Of(order), Places(1, 2));
    ASSERT_TRUE(order.FillWhoIsPlayingThisLeg(32, 0, TOrdertype::otFourPlayers));
    EXPECT_EQ(Of(order), Places(4, 2));
}

TEST_F(TeamOrdersTest, EveryLegOfASixNationsMatchFollowsTheOrderOfItsPlayerType)
{
    // One object serves both player types, so each fill has to replace the places left by the call
    // before.
    TQovTeamOrder order(*FConnection);
    for (int leg = 1; leg <= 25; ++leg) {
        ASSERT_TRUE(order.FillWhoIsPlayingThisLeg(leg, 0, TOrdertype::otSixNations));
        EXPECT_EQ(Of(order), kMenOrder[leg - 1]) << "men, leg " << leg;
    }
    for (int leg = 1; leg <= 9; ++leg) {
        ASSERT_TRUE(order.FillWhoIsPlayingThisLeg(leg, 1, TOrdertype::otSixNations));
        EXPECT_EQ(Of(order), kWomenOrder[leg - 1]) << "women, leg " << leg;
    }
    // The Six Nations order does not start again: a game it lacks names nobody.
    ASSERT_TRUE(order.FillWhoIsPlayingThisLeg(10, 1, TOrdertype::otSixNations));
    // The call has succeeded all the same: a missing game is reported by the places (0, 0), not by
    // an error.
    EXPECT_EQ(Of(order), Places(0, 0));
}

TEST_F(TeamOrdersTest, WithoutAnOpenConnectionNobodyPlays)
{
    const std::unique_ptr<DbConnection> closed = NewConnection();
    TQovTeamOrder order(*closed);
    // The sides are set beforehand so that (0, 0) below proves the call cleared them, rather than
    // left them as they were built.
    order.SetPlayerLeft(3);
    order.SetPlayerRight(4);
    EXPECT_TRUE(order.FillWhoIsPlayingThisLeg(1, 0, TOrdertype::otFourPlayers));
    EXPECT_EQ(Of(order), Places(0, 0));
    // Player takes 0 or 1 for the two sides and gives null for other indexes. Both objects exist
    // even though nobody was read.
    EXPECT_NE(order.Player(0), nullptr);
    EXPECT_NE(order.Player(1), nullptr);
    EXPECT_EQ(order.Player(2), nullptr);
    EXPECT_EQ(order.Player(-1), nullptr);
}

TEST_F(TeamOrdersTest, TheWholeOrderIsReadGameByGame)
{
    struct Case {
        TOrdertype type;
        int playertype;
        const Places* expected;
        int games;
    };
    const Case cases[] = {{TOrdertype::otFourPlayers, 1, kFourPlayerOrder, 16},
                          {TOrdertype::otSixNations, 0, kMenOrder, 25},
                          {TOrdertype::otSixNations, 1, kWomenOrder, 9}};
    for (const Case& c : cases) {
        // The first argument is the match whose deciding leg Lastleg gives. No deciding leg is
        // stored here, so Lastleg has the places (0, 0) further down.
        TQovTeamOrders orders(0, *FConnection);
        ASSERT_TRUE(orders.FillWhoPlayed(c.playertype, c.type));
        ASSERT_EQ(orders.Legs(), c.games);
        for (int leg = 1; leg <= c.games; ++leg)
            EXPECT_EQ(Of(*orders.WhoIsPlayingThisLeg(leg)), c.expected[leg - 1]) << c.games << " games, leg " << leg;
        // Legs count from 1, so 0 and the number after the last game both give null instead of an
        // order.
        EXPECT_EQ(orders.WhoIsPlayingThisLeg(0), nullptr);
        EXPECT_EQ(orders.WhoIsPlayingThisLeg(c.games + 1), nullptr);
        EXPECT_EQ(Of(orders.Lastleg()), Places(0, 0));
    }
}

TEST_F(TeamOrdersTest, TheDecidingLegIsStoredOnceAndReadBack)
{
    // The second save for match 7 replaces the players of the first, which is why one row is
    // counted and 12 and 23 are read back. Match 8 gets a row of its own.
    ASSERT_TRUE(SaveFinalTeamLeg(11, 22, 7, 101, 202, Db()).ok());
    ASSERT_TRUE(SaveFinalTeamLeg(12, 23, 7, 101, 202, Db()).ok());
    ASSERT_TRUE(SaveFinalTeamLeg(31, 32, 8, 103, 204, Db()).ok());
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM TeamMatchLog WHERE MatchId=7")), 1);

    TQovFinalTeamleg finalLeg;
    ASSERT_TRUE(finalLeg.Load(7, Db()));
    EXPECT_EQ(finalLeg.MathcId(), 7);
    // The deciding leg counts as game 17, the one after the sixteen of the four-player order.
    EXPECT_EQ(finalLeg.Matchnum(), 17);
    EXPECT_EQ(finalLeg.Player1(), 12);
    EXPECT_EQ(finalLeg.Player2(), 23);
    EXPECT_EQ(finalLeg.TeamId1(), 101);
    EXPECT_EQ(finalLeg.TeamId2(), 202);

    // Match 9 has no deciding leg. Loading it succeeds and must wipe what the same object still
    // holds from match 7, or old players would be taken for those of match 9.
    ASSERT_TRUE(finalLeg.Load(9, Db()));
    EXPECT_EQ(finalLeg.MathcId(), 0);
    EXPECT_EQ(finalLeg.Player1(), 0);
    EXPECT_EQ(finalLeg.Matchnum(), 0);

    // The same row is reached in two more ways: through a single order filled for match 8, and
    // through the list of orders built for match 7. In both, the places carry player ids instead
    // of places in a team.
    TQovTeamOrder order(*FConnection);
    ASSERT_TRUE(order.FillWhoPlayedLastLegInTeamMatch(8));
    EXPECT_EQ(Of(order), Places(31, 32));
    TQovTeamOrders orders(7, *FConnection);
    EXPECT_EQ(Of(orders.Lastleg()), Places(12, 23));
}

TEST_F(TeamOrdersTest, ADecidingLegIsNotSavedWhileAnotherWriterHoldsTheFile)
{
    // The returned object has to stay in a named variable, as the lock is meant to last over the
    // save below.
    const auto other = HoldWriteLock();
    EXPECT_FALSE(SaveFinalTeamLeg(11, 22, 7, 101, 202, Db()).ok());
}

TEST_F(TeamOrdersTest, TheOrderOfALegFollowsTheGameType)
{
    // Leg 4: game 4 of the four-player order, of the men's and of the
    // women's Six Nations order.
    auto order = GetTeamLegOrder(nullptr, static_cast<int>(TGameType::gtTeam), 4, 1, Db()).take();
    ASSERT_TRUE(order);
    // Given no order to fill, the call made a new one on the connection of the test.
    EXPECT_EQ(&order->Connection(), FConnection.get());
    EXPECT_EQ(Of(*order), Places(4, 3));
    // The address is kept to show that an order handed in is filled again and handed back, not
    // replaced by a new object.
    const TQovTeamOrder* kept = order.get();
    order = GetTeamLegOrder(std::move(order), static_cast<int>(TGameType::gtSixNations), 4, 1, Db()).take();
    EXPECT_EQ(order.get(), kept);
    EXPECT_EQ(Of(*order), Places(2, 1));
    order = GetTeamLegOrder(std::move(order), static_cast<int>(TGameType::gtSixNations), 4, 0, Db()).take();
    EXPECT_EQ(Of(*order), Places(4, 4));
    // These game types use the four-player order, which starts again after sixteen games: leg 20
    // is index 19 % 16 = 3, the pair (4, 3), just like leg 4.
    for (const TGameType type : {TGameType::gtCounty, TGameType::gtSuperLeague}) {
        order = GetTeamLegOrder(std::move(order), static_cast<int>(type), 20, 1, Db()).take();
        EXPECT_EQ(Of(*order), Places(4, 3));
    }
    // This comes last because no order can be read from here on.
    Exec(QStringLiteral("ALTER TABLE TeamPlayorder RENAME TO Gone"));
    EXPECT_FALSE(GetTeamLegOrder(nullptr, static_cast<int>(TGameType::gtTeam), 4, 1, Db()))
        << "an order that cannot be read is a failure";
}

TEST_F(TeamOrdersTest, TheLegFilterOfAPlaceListsItsGamesAndTheDecidingLeg)
{
    // In match 7 the deciding leg has 501 on the left and 602 on the right. The cases below vary
    // place, player and side around this row.
    ASSERT_TRUE(SaveFinalTeamLeg(501, 602, 7, 1, 2, Db()).ok());
    struct Case {
        int position;
        int player;
        bool left;
        bool deciding;
        const char* filter;
    };
    // The games are those in which the place stands on the asked side of the four-player order:
    // place 1 is at home in games 1, 6, 10 and 13. The list starts with 0 in each case, so place
    // 5, which the order lacks, still gives a valid IN list. Game 17 is added when the deciding
    // leg is asked for and the player is the one stored on that side, which 999 is not.
    const Case cases[] = {
        {1, 501, true, false, "FLegnum IN (0,1,6,10,13)"},
        {1, 501, true, true, "FLegnum IN (0,1,6,10,13,17)"},
        {1, 999, true, true, "FLegnum IN (0,1,6,10,13)"},
        {2, 602, false, true, "FLegnum IN (0,1,5,12,16,17)"},
        {4, 602, false, false, "FLegnum IN (0,3,6,9,14)"},
        {5, 501, true, false, "FLegnum IN (0)"},
        {5, 602, false, true, "FLegnum IN (0,17)"},
    };
    for (const Case& c : cases) {
        const Result<QString> filter = GetPlayerLegFilter(c.position, 7, c.player, c.left, c.deciding, Db());
        ASSERT_TRUE(filter.ok()) << filter.error().toStdString();
        EXPECT_EQ(filter.value(), QString::fromLatin1(c.filter)) << c.position << (c.left ? " left" : " right");
    }
    // Another match without a deciding leg never adds game 17.
    EXPECT_EQ(GetPlayerLegFilter(2, 8, 602, false, true, Db()).value(), QStringLiteral("FLegnum IN (0,1,5,12,16)"));
}

TEST_F(TeamOrdersTest, AnUnreadableDecidingLegReachesTheCallerWithTheEngineText)
{
    // With the table gone, the read of the deciding leg fails in the database. The error texts are
    // compared with each other below, so each caller has to pass on the text of Load unchanged.
    Exec(QStringLiteral("DROP TABLE TeamMatchLog"));
    TQovFinalTeamleg finalLeg;
    const Result<void> loaded = finalLeg.Load(7, Db());
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error().contains(QStringLiteral("TeamMatchLog"))) << loaded.error().toStdString();
    const Result<QString> filter = GetPlayerLegFilter(2, 7, 602, false, true, Db());
    ASSERT_FALSE(filter.ok());
    EXPECT_EQ(filter.error(), loaded.error());
    EXPECT_TRUE(GetPlayerLegFilter(2, 7, 602, false, false, Db()).ok()) << "without the deciding leg it is not read";
    TQovTeamOrder order(*FConnection);
    const Result<void> last = order.FillWhoPlayedLastLegInTeamMatch(7);
    ASSERT_FALSE(last.ok());
    EXPECT_EQ(last.error(), loaded.error());
}

TEST_F(TeamOrdersTest, ThePlayerOfALegIsTheMemberAtHisPlace)
{
    const QVector<int> home = AddPlayers(4, QStringLiteral("Home"));
    const QVector<int> away = AddPlayers(5, QStringLiteral("Away"));
    // The home entry has player type 0 and four members, the away entry type 1 and five. The type
    // picks the Six Nations order used further down.
    const int homeTeam = AddEntry(home);
    const int awayTeam = AddEntry(away, 1);
    // Members are chosen that game 1 would not give. If leg 17 started the order again, the places
    // (1, 2) would name home[0] and away[1] instead of home[2] and away[0].
    ASSERT_TRUE(SaveFinalTeamLeg(home[2], away[0], 7, homeTeam, awayTeam, Db()).ok());

    TQovTeamData entry;
    // The entry gets its connection after it is built, so this has to come before the first
    // lookup.
    entry.SetConnection(*FConnection);
    // The side picks the column of the order, not the team: both questions go to the home entry.
    // Leg 4 has the places (4, 3), so left gives home[3] and right gives home[2].
    for (int leg = 1; leg <= 16; ++leg) {
        const Places places = kFourPlayerOrder[leg - 1];
        EXPECT_EQ(entry.GetPlayerIdFromLeg(homeTeam, leg, 7, TOrdertype::otFourPlayers, TSide::siLeft).valueOr(-1),
                  home[places.first - 1])
            << "leg " << leg;
        EXPECT_EQ(entry.GetPlayerIdFromLeg(homeTeam, leg, 7, TOrdertype::otFourPlayers, TSide::siRight).valueOr(-1),
                  home[places.second - 1])
            << "leg " << leg;
    }
    EXPECT_EQ(entry.GetPlayerIdFromLeg(homeTeam, 17, 7, TOrdertype::otFourPlayers, TSide::siLeft).valueOr(-1), home[2]);
    EXPECT_EQ(entry.GetPlayerIdFromLeg(awayTeam, 17, 7, TOrdertype::otFourPlayers, TSide::siRight).valueOr(-1),
              away[0]);
    // The away entry plays the women's Six Nations order: game 5 is (3, 2).
    EXPECT_EQ(entry.GetPlayerIdFromLeg(awayTeam, 5, 7, TOrdertype::otSixNations, TSide::siLeft).valueOr(-1), away[2]);
    EXPECT_EQ(entry.GetPlayerIdFromLeg(awayTeam, 5, 7, TOrdertype::otSixNations, TSide::siRight).valueOr(-1), away[1]);

    // An order or an entry that cannot be read names nobody and says so.
    Exec(QStringLiteral("ALTER TABLE TeamPlayorder RENAME TO OrderGone"));
    EXPECT_TRUE(entry.GetPlayerIdFromLeg(homeTeam, 1, 7, TOrdertype::otFourPlayers, TSide::siLeft)
                    .error()
                    .contains(QStringLiteral("TeamPlayorder")));
    // The order table is already gone, yet the error for leg 17 has to name FourPersTeam: the
    // deciding leg does not need the play order, but it does need the entry.
    Exec(QStringLiteral("ALTER TABLE FourPersTeam RENAME TO TeamGone"));
    EXPECT_TRUE(entry.GetPlayerIdFromLeg(homeTeam, 17, 7, TOrdertype::otFourPlayers, TSide::siLeft)
                    .error()
                    .contains(QStringLiteral("FourPersTeam")));
}

TEST_F(TeamOrdersTest, APlaceOutsideTheEntryNamesNobody)
{
    const QVector<int> home = AddPlayers(4, QStringLiteral("Home"));
    const int homeTeam = AddEntry(home);
    // Orders changed by hand: a fifth place for a team of four, a place past
    // every member array, and negative places.
    Exec(QStringLiteral("UPDATE TeamPlayorder SET Player1=5,Player2=2000000000 WHERE Matchno=1"));
    // The condition is the game number alone, so the rows of every order with that number change.
    // The four-player order is the one read below.
    Exec(QStringLiteral("UPDATE TeamPlayorder SET Player1=-3,Player2=14 WHERE Matchno=2"));
    TQovTeamData entry;
    entry.SetConnection(*FConnection);
    // A failed read would give -1, so the expected 0 shows that such a place is a successful
    // answer naming nobody. Place 5 does exist in the row, but holds 0 for a team of four.
    for (const int leg : {1, 2})
        for (const TSide side : {TSide::siLeft, TSide::siRight})
            EXPECT_EQ(entry.GetPlayerIdFromLeg(homeTeam, leg, 0, TOrdertype::otFourPlayers, side).valueOr(-1), 0)
                << leg;
    // Game 3 was not changed and has the places (3, 4), so the left player is still the third
    // member.
    EXPECT_EQ(entry.GetPlayerIdFromLeg(homeTeam, 3, 0, TOrdertype::otFourPlayers, TSide::siLeft).valueOr(-1), home[2]);
}

}  // namespace
