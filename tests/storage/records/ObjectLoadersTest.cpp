/*
 * Checks the functions that load a stored record by its id and hand it over inside a result. Three
 * outcomes are kept apart: a stored row gives the record that its class's own load method would
 * give, an id of 0 or a missing row gives an empty record, and an unreadable table or closed
 * connection gives a failure. The fixtures write the rows first, in the order in which they refer
 * to each other. The last tests follow the legs of a match to the county teams and members who
 * played them.
 */
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/TeamOrders.h"
#include "storage/stats/QovPlayerStats.h"
#include "storage/stats/QovStats.h"
#include "tests/storage/db/RegisterFixture.h"

#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A register with a team, two players, their pair and a four-player entry,
// and one match of the two players with statistics and a deciding leg.
class ObjectLoadersTest : public RegisterTest {
protected:
    // Later rows carry the ids of earlier ones, so the order is fixed: team, players, pair and
    // entry, match, figures.
    void SetUp() override
    {
        // The base comes first, since the inserts below need its open connection.
        RegisterTest::SetUp();
        FTeam = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"), 1, 2);
        FAnna = AddPlayer(QStringLiteral("Anna"), QStringLiteral("Berg"), 1, FTeam);
        FBert = AddPlayer(QStringLiteral("Bert"), QStringLiteral("Lund"), 0, FTeam);
        FPair = Insert(QStringLiteral("INSERT INTO Pairs (TeamId,Player1,Player2,DisplayName) VALUES (?,?,?,'AB')"),
                       {FTeam, FAnna, FBert});
        // Two players fill the four places, each standing twice.
        FEntry = Insert(QStringLiteral("INSERT INTO FourPersTeam (TeamId,Player1,Player2,Player3,Player4,Display) "
                                       "VALUES (?,?,?,?,?,'Kent A')"),
                        {FTeam, FAnna, FBert, FAnna, FBert});
        FMatch = CreateMatchlogEntry(QStringLiteral("Anna v Bert"), 0, 501, QDateTime(QDate(2024, 3, 9), QTime(20, 0)),
                                     1, 0, false, Db()).value();
        // The figures are Anna's alone. Bert has no row, which the test of missing rows relies on.
        Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons) "
                            "VALUES (?,?,501,15,1,1,2)"),
             {FMatch, FAnna});
        Exec(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot) VALUES (?,?,15,81)"),
             {FMatch, FAnna});
        // The same entry stands on both sides. A fatal failure here also keeps the test body from
        // running.
        ASSERT_TRUE(SaveFinalTeamLeg(FAnna, FBert, FMatch, FEntry, FEntry, Db()).ok());
    }

    // They stay 0 until SetUp has stored the rows, and 0 is the id for which the loaders read
    // nothing.
    int FTeam = 0, FAnna = 0, FBert = 0, FPair = 0, FEntry = 0, FMatch = 0;
};

// Each block fills a record by its class's own method, loads the same row through the loader and
// compares the two. Fixed values are checked besides, because two records that were both left
// empty would also agree.
TEST_F(ObjectLoadersTest, EveryLoaderGivesTheRecordItsOwnLoadGives)
{
    TQovPlayer player;
    // The record reads through the connection it is given, so this has to come before the load;
    // the loader does it by itself, as the comparison of the connections shows.
    player.SetConnection(*FConnection);
    ASSERT_TRUE(player.LoadPlayerFromDatabase(FAnna));
    // take() moves the record out of the result, and the test owns it from here on.
    const auto loadedPlayer = LoadPlayer(FAnna, Db()).take();
    EXPECT_EQ(loadedPlayer->Connection(), FConnection.get());
    EXPECT_EQ(loadedPlayer->PlayerId(), player.PlayerId());
    EXPECT_EQ(loadedPlayer->PName(), player.PName());
    EXPECT_EQ(loadedPlayer->Playertype(), player.Playertype());
    EXPECT_EQ(loadedPlayer->Team().TeamName(), player.Team().TeamName());

    TQovPairs pair;
    pair.SetConnection(*FConnection);
    EXPECT_TRUE(pair.FillPair(FPair, 0));
    const auto loadedPair = LoadPair(FPair, Db()).take();
    EXPECT_EQ(loadedPair->Hash(), pair.Hash());
    // Players of a pair count from 0, so 1 is the second one, Bert.
    EXPECT_EQ(loadedPair->Player(1)->PName(), QStringLiteral("Bert Lund"));

    TTeam team;
    team.SetConnection(*FConnection);
    team.SetId(FTeam);
    // valueOr(false) turns an error into false, so an error stops the test just as a team that was
    // not found does.
    ASSERT_TRUE(team.LoadTeam(TLoadTeamBy::ltLoadById).valueOr(false));
    const auto loadedTeam = LoadTeamRecord(FTeam, Db()).take();
    EXPECT_EQ(loadedTeam->TeamName(), team.TeamName());
    EXPECT_EQ(loadedTeam->TeamShort(), QStringLiteral("KEN"));
    EXPECT_EQ(loadedTeam->Division(), team.Division());

    TQovTeamData entry;
    entry.SetConnection(*FConnection);
    EXPECT_TRUE(entry.FillTheTeam(FEntry, TSaveTeamtype::stFourFiveplayers, true));
    // Both ways to load the entry must agree when the members are asked for. The records are bound
    // by reference, because the elements of an initializer list are const and cannot be moved out.
    for (const auto& loaded : {LoadTeamData(FEntry, TSaveTeamtype::stFourFiveplayers, Db()).take(),
                               FillTeamData(FEntry, true, TSaveTeamtype::stFourFiveplayers, Db()).take()}) {
        EXPECT_EQ(loaded->Id(), entry.Id());
        // Places are counted here, not people: Anna and Bert each fill two of the four.
        EXPECT_EQ(loaded->Players(), 4);
        EXPECT_EQ(loaded->Team().Display(), QStringLiteral("Kent A"));
        EXPECT_EQ(loaded->Listplayers(QStringLiteral("/")), entry.Listplayers(QStringLiteral("/")));
    }
    // Without its members the entry names nobody.
    EXPECT_EQ(FillTeamData(FEntry, false, TSaveTeamtype::stFourFiveplayers, Db()).value()->Player(0)->PlayerId(), 0);

    TQovMatchlog match(*FConnection);
    ASSERT_TRUE(match.FillMatchData(FMatch, false).valueOr(false));
    const auto loadedMatch = LoadMatchlog(FMatch, Db()).take();
    EXPECT_EQ(loadedMatch->MatchId, match.MatchId);
    EXPECT_EQ(loadedMatch->MatchTitle, match.MatchTitle);
    EXPECT_EQ(loadedMatch->Date, match.Date);

    TQovFinalTeamleg finalLeg;
    ASSERT_TRUE(finalLeg.Load(FMatch, Db()));
    const auto loadedFinal = LoadFinalTeamLeg(FMatch, Db()).take();
    EXPECT_EQ(loadedFinal->Player1(), finalLeg.Player1());
    EXPECT_EQ(loadedFinal->Player2(), FBert);
    EXPECT_EQ(loadedFinal->Matchnum(), 17);

    TQovStats stats;
    ASSERT_TRUE(stats.Load(FMatch, FAnna, Db()));
    const auto loadedStats = LoadStats(FMatch, FAnna, Db()).take();
    EXPECT_EQ(loadedStats->Id(), stats.Id());
    EXPECT_EQ(loadedStats->Points(), 501);
    // The best shot comes from the DartsOut row, as the insert into SingleStats names no checkout.
    EXPECT_EQ(loadedStats->BestShot(), 81);

    TQovPlayerStats playerStats;
    ASSERT_TRUE(playerStats.FillPlayerstats(FMatch, FAnna, Db(), true));
    const auto loadedPlayerStats = LoadPlayerStats(FMatch, FAnna, true, Db()).take();
    EXPECT_EQ(loadedPlayerStats->Points(), playerStats.Points());
    EXPECT_EQ(loadedPlayerStats->Tons(), 2);
    // The 81 is again the Outshot of the DartsOut row, so this loader has to read both tables.
    EXPECT_EQ(loadedPlayerStats->HiOut(), 81);
    EXPECT_EQ(loadedPlayerStats->BestLeg(), 15);

    // The date is a lower bound that includes its own day. The match was on 9 March 2024: asking
    // from the 9th finds its 15 darts, asking from the 10th finds none. A null date sets no such
    // bound.
    const auto allStats = LoadPlayerAllStats(FAnna, -1, QDate(), Db()).take();
    EXPECT_EQ(allStats->Darts(), 15);
    EXPECT_EQ(LoadPlayerAllStats(FAnna, 0, QDate(2024, 3, 9), Db()).value()->Darts(), 15);
    EXPECT_EQ(LoadPlayerAllStats(FAnna, 0, QDate(2024, 3, 10), Db()).value()->Darts(), 0);

    // A new order reads no stored row, so it comes directly and not inside a result.
    const auto order = NewTeamOrder(Db());
    EXPECT_EQ(&order->Connection(), FConnection.get());
    EXPECT_EQ(order->PlayerLeft(), 0);
}

TEST_F(ObjectLoadersTest, AnIdOfZeroGivesAnEmptyRecord)
{
    // Rows with the id 0 would be found if the loaders read them.
    Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points) VALUES (0,0,99)"));
    // If the loader read this row, Player1 would be 5 and not 0.
    Exec(QStringLiteral("INSERT INTO TeamMatchLog (MatchId,Player1) VALUES (0,5)"));
    EXPECT_EQ(LoadPlayer(0, Db()).value()->PName(), QString());
    EXPECT_EQ(LoadPair(0, Db()).value()->Id(), 0);
    EXPECT_EQ(LoadTeamRecord(0, Db()).value()->TeamName(), QString());
    EXPECT_EQ(LoadTeamData(0, TSaveTeamtype::stFourFiveplayers, Db()).value()->Players(), 0);
    EXPECT_EQ(LoadMatchlog(0, Db()).value()->MatchTitle, QString());
    EXPECT_EQ(LoadFinalTeamLeg(0, Db()).value()->Player1(), 0);
    EXPECT_EQ(LoadStats(0, FAnna, Db()).value()->Points(), 0);
    // One id of 0 is enough to get an empty record, even though the match itself has a row for
    // Anna.
    EXPECT_EQ(LoadStats(FMatch, 0, Db()).value()->Points(), 0);
    // Both ids are 0 here, so the row with 99 points stored above would match if it were looked
    // up.
    EXPECT_EQ(LoadPlayerStats(0, 0, true, Db()).value()->Points(), 0);
    EXPECT_EQ(LoadPlayerAllStats(0, -1, QDate(), Db()).value()->Points(), 0);
}

TEST_F(ObjectLoadersTest, AnEntryThatCannotBeReadIsAFailure)
{
    // The rows of the pair and of the entry stay readable; what is gone is the team they refer to.
    // A record with half its data must not pass as loaded.
    Exec(QStringLiteral("ALTER TABLE Teams RENAME TO TeamsGone"));
    EXPECT_FALSE(LoadPair(FPair, Db()));
    EXPECT_FALSE(LoadTeamData(FEntry, TSaveTeamtype::stFourFiveplayers, Db()));
    // Leaving out the members does not spare the reading of the team.
    EXPECT_FALSE(FillTeamData(FEntry, false, TSaveTeamtype::stFourFiveplayers, Db()));
    // Id 0 reads nothing, so it cannot fail.
    EXPECT_TRUE(LoadPair(0, Db()));
    EXPECT_TRUE(LoadTeamData(0, TSaveTeamtype::stFourFiveplayers, Db()));
}

TEST_F(ObjectLoadersTest, ARecordThatCannotBeReadIsAFailureNotAnEmptyRecord)
{
    // Each loader is asked for a stored record while a table it reads is
    // renamed away, or while its connection is closed (no table).
    struct Case {
        // Names the case in the failure output.
        const char* Loader;
        // The table that is renamed away; null means that the connection is closed instead.
        const char* Table;
        // Runs the loader and tells whether it succeeded. It is called twice per case, before and
        // after the break, so it must load afresh each time.
        std::function<bool()> Loads;
    };
    // The lambdas capture the fixture and read its ids when they are called. Some loaders occur
    // more than once because they read several tables, and the loss of any listed one must be
    // noticed: a player needs his own row and that of his team.
    const Case cases[] = {
        {"player, table gone", "Players",
         [this] { return LoadPlayer(FAnna, Db()).ok(); }},
        {"player, his team gone", "Teams",
         [this] { return LoadPlayer(FAnna, Db()).ok(); }},
        {"player, connection closed", nullptr,
         [this] { return LoadPlayer(FAnna, Db()).ok(); }},
        {"deciding leg", "TeamMatchLog",
         [this] { return LoadFinalTeamLeg(FMatch, Db()).ok(); }},
        {"deciding leg, connection closed", nullptr,
         [this] { return LoadFinalTeamLeg(FMatch, Db()).ok(); }},
        {"statistics row", "SingleStats",
         [this] { return LoadStats(FMatch, FAnna, Db()).ok(); }},
        {"figures of a match", "SingleStats",
         [this] { return LoadPlayerStats(FMatch, FAnna, true, Db()).ok(); }},
        {"checkouts of a match", "DartsOut",
         [this] { return LoadPlayerStats(FMatch, FAnna, true, Db()).ok(); }},
        {"figures of all matches", "SingleStats",
         [this] { return LoadPlayerAllStats(FAnna, -1, QDate(), Db()).ok(); }},
        {"figures of each match", "SingleStats",
         [this] { return ListPlayerMatchStats(FAnna, -1, QDate(), Db()).ok(); }},
        {"county sides", "Savedlegs",
         [this] { return LoadMatchCounties(FMatch, Db()).ok(); }},
        {"county sides, connection closed", nullptr,
         [this] { return LoadMatchCounties(FMatch, Db()).ok(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Loader);
        // Without this a loader that always failed would pass. It also shows that the case before
        // was put back in order.
        ASSERT_TRUE(c.Loads()) << "readable before it is broken";
        const QString table = c.Table ? QString::fromLatin1(c.Table) : QString();
        // arg() fills both places of %1, so Players becomes PlayersGone; the G ends the number of
        // the place marker.
        if (c.Table)
            Exec(u"ALTER TABLE %1 RENAME TO %1Gone"_s.arg(table));
        else
            FConnection->Close();
        EXPECT_FALSE(c.Loads());
        // The break is undone before the next case, which expects whole tables and an open
        // connection.
        if (c.Table)
            Exec(u"ALTER TABLE %1Gone RENAME TO %1"_s.arg(table));
        else
            ASSERT_TRUE(FConnection->Open());
    }
}

TEST_F(ObjectLoadersTest, AMissingRowIsAnEmptyRecordNotAFailure)
{
    // Bert was the last player added, so an id this far above his has no row.
    const int nobody = FBert + 100;
    const auto player = LoadPlayer(nobody, Db());
    ASSERT_TRUE(player);
    // The id asked for is not kept: an empty record has the id 0, by which a caller can tell that
    // nothing was found.
    EXPECT_EQ(player.value()->PlayerId(), 0);
    EXPECT_EQ(player.value()->PName(), QString());
    EXPECT_EQ(LoadFinalTeamLeg(FMatch + 1, Db()).value()->Player1(), 0);
    // Bert is a stored player and the match exists, but there is no row of figures for the two
    // together.
    EXPECT_EQ(LoadStats(FMatch, FBert, Db()).value()->Points(), 0);
    EXPECT_EQ(LoadPlayerStats(FMatch, FBert, true, Db()).value()->Points(), 0);
    EXPECT_EQ(LoadPlayerAllStats(FBert, -1, QDate(), Db()).value()->Points(), 0);
    EXPECT_TRUE(ListPlayerMatchStats(FBert, -1, QDate(), Db()).value().empty());
    // SetUp stores no team leg for this match, so there is nobody to put on either side. That is
    // still a success, while a missing Savedlegs table is a failure.
    EXPECT_EQ(LoadMatchCounties(FMatch, Db()).value()->Team1().Id(), 0);
}

TEST_F(ObjectLoadersTest, PentathlonsAreListedNewestFirst)
{
    const int first = Insert(QStringLiteral("INSERT INTO Pent (Title) VALUES ('Spring')"));
    const int second = Insert(QStringLiteral("INSERT INTO Pent (Title) VALUES ('Autumn')"));
    // The entry from before must not survive the call.
    TQovItemList list{{QStringLiteral("old"), 7}};
    ASSERT_TRUE(ListPentathlons(list, true, Db()));
    // Newest means stored last: Autumn has the higher id and precedes Spring. The flag puts a
    // prompt with the id 0 in front, an id that no stored row has here.
    EXPECT_EQ(list, TQovItemList({{QStringLiteral("<select from list>"), 0},
                                  {QStringLiteral("Autumn"), second},
                                  {QStringLiteral("Spring"), first}}));
    ASSERT_TRUE(ListPentathlons(list, false, Db()));
    // Two entries show that the list was emptied again and the prompt left out; added to the three
    // from before it would hold five.
    EXPECT_EQ(list.size(), 2);
}

// Two county teams and a match whose legs name who played each leg.
class MatchCountiesTest : public RegisterTest {
protected:
    // The ids of the first ACount members in their order. The caller gives the count, which must
    // not exceed the places the team has.
    static std::vector<int> MemberIds(const TQovTeamData& ATeam, int ACount)
    {
        std::vector<int> ids;
        for (int i = 0; i < ACount; ++i)
            ids.push_back(ATeam.Player(i)->PlayerId());
        return ids;
    }
};

// A run is a series of legs in a row by one player. The home side has four runs by three players,
// so counting runs would give one member too many.
TEST_F(MatchCountiesTest, EveryPlayerOfTheLegsIsOneMemberWithHisFiguresHoweverManyRunsHePlayed)
{
    std::vector<int> home;
    std::vector<int> away;
    for (int i = 1; i <= 3; ++i) {
        home.push_back(AddPlayer(QStringLiteral("Home"), QStringLiteral("No%1").arg(i)));
        away.push_back(AddPlayer(QStringLiteral("Away"), QStringLiteral("No%1").arg(i)));
    }
    const int devon = AddCountyTeam(QStringLiteral("Devon"), home);
    const int kent = AddCountyTeam(QStringLiteral("Kent"), away);
    const int match = CreateMatchlogEntry(QStringLiteral("Devon v Kent"), 0, 501, QDateTime::currentDateTime(), 0,
                                          3, false, Db()).value();
    // The home side fields its first player in legs 1-2 and again in leg 9.
    const int homeBy[9] = {0, 0, 1, 1, 1, 2, 2, 2, 0};
    // homeBy holds an index into home for each leg, counted from 0, so leg 9 reads homeBy[8] and
    // gets the first player again. The away side changes after three legs each: (leg - 1) / 3 is 0
    // for legs 1 to 3, 1 for 4 to 6 and 2 for 7 to 9.
    for (int leg = 1; leg <= 9; ++leg)
        StoreTeamLeg(match, leg, devon, home[std::size_t(homeBy[leg - 1])], kent, away[std::size_t((leg - 1) / 3)]);
    // Figures are stored once per match and player, not per run.
    Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts) VALUES (?,?,1002,45)"),
         {match, home[0]});

    const auto counties = LoadMatchCounties(match, Db()).take();
    EXPECT_EQ(counties->Connection(), FConnection.get());
    // A reference to the team inside the record, so the totals filled below through counties are
    // seen through left as well.
    const TQovTeamData& left = counties->Team1();
    EXPECT_EQ(left.Id(), devon);
    EXPECT_EQ(left.Team().Display(), u"Devon"_s);
    EXPECT_EQ(left.Team().County(), 1);
    // The first player's second run (leg 9) is no member of its own: his
    // figures are those of the whole match and the team counts them once.
    EXPECT_EQ(left.Players(), 3);
    // The members stand in the order of their first leg, which is the order in which they were
    // added.
    EXPECT_EQ(MemberIds(left, 3), home);
    EXPECT_EQ(left.Player(0)->PName(), u"Home No1"_s);
    EXPECT_EQ(left.Player(0)->PlayerStats().Points(), 1002);
    counties->Team1().FillTeamStats();
    // With the first player in twice the total would be 2004.
    EXPECT_EQ(left.Stats().Points(), 1002);
    EXPECT_EQ(MemberIds(counties->Team2(), 3), away);

    // Another kind of entry, or a leg without its team, loads no team.
    TQovCounties fours;
    // The loader takes no team type, so the record is set up by hand here; the type has to be set
    // before the legs are read.
    fours.SetConnection(*FConnection);
    fours.SetTeamtype(TSaveTeamtype::stFourFiveplayers);
    // The call succeeds although the kind does not fit the match; the teams just stay empty.
    ASSERT_TRUE(fours.FillWhoPlayedTheMatch(match));
    EXPECT_EQ(fours.Team1().Id(), 0);
    const int unfinished = CreateMatchlogEntry(QStringLiteral("Devon v ?"), 0, 501, QDateTime::currentDateTime(), 0,
                                               3, false, Db()).value();
    // The 0 is the team of the right side. The left side has its team, yet it is not loaded
    // either, since both are needed.
    StoreTeamLeg(unfinished, 1, devon, home[0], 0, away[0]);
    EXPECT_EQ(LoadMatchCounties(unfinished, Db()).value()->Team1().Id(), 0);
    EXPECT_EQ(LoadMatchCounties(0, Db()).value()->Team1().Id(), 0);
}

// Here no player has two legs in a row, so merging neighbouring legs alone would leave thirty
// members instead of two.
TEST_F(MatchCountiesTest, TwoPlayersTakingTurnsAreTwoMembers)
{
    const int first = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"));
    const int second = AddPlayer(QStringLiteral("Bea"), QStringLiteral("Ray"));
    const int devon = AddCountyTeam(QStringLiteral("Devon"), {first, second});
    // Ann belongs to both teams, so the same player id appears on both sides of every leg and must
    // be collected for each side separately.
    const int kent = AddCountyTeam(QStringLiteral("Kent"), {first});
    const int match = CreateMatchlogEntry(QStringLiteral("Devon v Kent"), 0, 501, QDateTime::currentDateTime(), 0,
                                          3, false, Db()).value();
    // Thirty legs, the two players taking turns: thirty runs, two players.
    for (int leg = 1; leg <= 30; ++leg)
        StoreTeamLeg(match, leg, devon, leg % 2 != 0 ? first : second, kent, first);
    TQovCounties counties;
    counties.SetConnection(*FConnection);
    ASSERT_TRUE(counties.FillWhoPlayedTheMatch(match));
    EXPECT_EQ(counties.Team1().Players(), 2);
    // Leg 1 is odd and gives the first player, leg 2 the second, which fixes their order.
    EXPECT_EQ(MemberIds(counties.Team1(), 2), (std::vector<int>{first, second}));
    EXPECT_EQ(MemberIds(counties.Team2(), 1), (std::vector<int>{first}));
}

}  // namespace
