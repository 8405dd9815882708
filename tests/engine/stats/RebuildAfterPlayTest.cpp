// The statistics rows that a match writes while it is played are the rows
// that the rebuild of every match makes from its stored legs: for every kind
// of match, the rebuild of a played match, also of one whose rows went wrong,
// gives back exactly what play wrote.

#include "engine/stats/AllStatsRebuild.h"
#include "tests/engine/play/RecorderFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// One row of SingleStats or DartsOut, its columns in order.
using StatsRow = std::vector<qint64>;

class RebuildAfterPlay : public RecorderTest {
public:
    // How a case plays its match, and the players it must leave a row for.
    struct Case {
        const char* Name;
        void (RebuildAfterPlay::*Play)();
        int Players;
    };

    // The helpers and the matches are public for the table of cases.

    // One leg of the side to throw: the two sides alternate, and the last
    // score is the checkout, thrown in ACheckoutDarts darts.
    void Leg(const std::vector<int>& AScores, int ACheckoutDarts = 3)
    {
        for (std::size_t i = 0; i + 1 < AScores.size(); ++i)
            Throw(AScores[i], 0);
        Checkout(AScores.back(), ACheckoutDarts);
    }

    void AddPlayers(std::initializer_list<int> AIds, int APlayertype = 0)
    {
        for (const int id : AIds) {
            AddPlayer(id, QStringLiteral("P%1 Player").arg(id));
            Exec(QStringLiteral("UPDATE Players SET Playertype=? WHERE Id=?"), {APlayertype, id});
        }
    }

    void SetPair(ScoreSheet& ASheet, int APair, int APlayer1, int APlayer2)
    {
        ASheet.SetPlayerId(APair);
        ASheet.SetPairPlayer1(APlayer1);
        ASheet.SetPairPlayer2(APlayer2);
    }

    // Singles, best of 3 legs: a leg with every band, one checked out in two
    // darts, and a visit corrected.
    void PlaySingles()
    {
        AddPlayers({7, 8});
        Format(TMatchType::mtSingles, 3);
        Left.SetPlayerId(7);
        Right.SetPlayerId(8);
        Leg({100, 60, 140, 26, 180, 45, 81});
        Throw(180, 0);
        Throw(100, 0);
        Script().Number(140);
        ASSERT_TRUE(Recorder->CorrectScore(0, 0));
        Leg({180, 100, 100, 60, 41}, 2);
        Leg({60, 180, 60, 180, 60, 141});
    }

    void PlayPairsMatch() { PlayPairs(); }

    // Triples (500 against 600), best of 3 legs: the members take their
    // turns through the legs.
    void PlayTriples()
    {
        AddPlayers({51, 52, 53, 61, 62, 63});
        Exec(QStringLiteral("INSERT INTO Triples (Id,Player1,Player2,Player3) VALUES (500,51,52,53),(600,61,62,63)"));
        Format(TMatchType::mtTriples, 3);
        SetTripleSides();
        Leg({100, 60, 140, 60, 100, 180, 60, 41, 101});
        Leg({60, 100, 60, 140, 60, 180, 60, 60, 60, 21}, 2);
    }

    void PlayTeamOfFourMatch() { PlayTeamOfFour(); }

    // Six Nations of women (teams of three, nine legs by their order): the
    // Lions (101 to 103) against the Bulls (201 to 203).
    void PlaySixNations()
    {
        constexpr int women = 1;
        AddPlayers({101, 102, 103, 201, 202, 203}, women);
        Exec(QStringLiteral("INSERT INTO FourPersTeam (Id,Display,Player1,Player2,Player3,Playertype) "
                            "VALUES (1,'Lions',101,102,103,1),(2,'Bulls',201,202,203,1)"));
        Format(TMatchType::mtTeam, 0, 0, TGameType::gtSixNations, women);
        SetTeamSides({101, 102, 103, 0, 0}, {201, 202, 203, 0, 0});
        for (int leg = 1; leg <= 9; ++leg)
            Leg(leg % 3 == 0 ? std::vector<int>{100, 140, 180, 60, 100, 60, 121} : std::vector{180, 60, 180, 60, 141});
        EXPECT_TRUE(MatchFinished(Left, Right));
    }

    // A county-style match of three games, best of 3 legs each; the left
    // side's first player comes back for the third game, so that he plays
    // two blocks of legs.
    void PlayGames(TGameType AGame)
    {
        AddPlayers({21, 22, 31, 32, 33});
        Format(TMatchType::mtSingles, 3, 3, AGame);
        const std::array<std::pair<int, int>, 3> games = {{{21, 31}, {22, 32}, {21, 33}}};
        Left.SetPlayerId(games[0].first);
        Right.SetPlayerId(games[0].second);
        Recorder->OnChangeCountyplayer = [this, games](ScoreSheet&, int ASetsPlayed) {
            if (ASetsPlayed >= int(games.size()))
                return;
            Left.SetPlayerId(games[std::size_t(ASetsPlayed)].first);
            Right.SetPlayerId(games[std::size_t(ASetsPlayed)].second);
        };
        for (int game = 0; game < 3; ++game) {
            Leg({100, 60, 140, 60, 180, 60, 81});
            Leg({180, 100, 180, 100, 100, 100, 41}, 2);
            Leg({60, 180, 60, 180, 60, 141});
        }
        EXPECT_TRUE(MatchFinished(Left, Right));
    }
    void PlayCounty() { PlayGames(TGameType::gtCounty); }
    void PlaySuperLeague() { PlayGames(TGameType::gtSuperLeague); }

    // Super League pairs: a new pair on each side for the second set, the
    // left side's first player in both.
    void PlaySuperLeaguePairs()
    {
        AddPlayers({1, 2, 3, 4, 5, 6});
        Exec(QStringLiteral("INSERT INTO Pairs (Id,Player1,Player2) VALUES (100,1,2),(200,3,4),(300,1,5),(400,6,3)"));
        Format(TMatchType::mtDoubles, 1, 2, TGameType::gtSuperLeaguePairs);
        SetPair(Left, 100, 1, 2);
        SetPair(Right, 200, 3, 4);
        Recorder->OnChangeCountyplayer = [this](ScoreSheet&, int ASetsPlayed) {
            if (ASetsPlayed != 1)
                return;
            SetPair(Left, 300, 1, 5);
            SetPair(Right, 400, 6, 3);
        };
        Leg({100, 60, 140, 60, 180, 60, 81});
        Leg({180, 100, 100, 100, 100, 100, 121});
    }

    std::vector<StatsRow> Rows(const QString& ASql) { return Rows(ASql, {Match}); }
    std::vector<StatsRow> Rows(const QString& ASql, const DbParams& AParams)
    {
        std::vector<StatsRow> rows;
        auto query = Query();
        EXPECT_TRUE(query->Open(ASql, AParams));
        for (query->First(); !query->Eof(); query->Next()) {
            StatsRow row;
            for (int column = 0; column < query->FieldCount(); ++column)
                row.push_back(query->AsInt64(column));
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<StatsRow> PlayerRows()
    {
        return Rows(QStringLiteral("SELECT PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,Maxs,BestShot "
                                   "FROM SingleStats WHERE MatchId=? ORDER BY PlayerId"));
    }
    std::vector<StatsRow> CheckoutRows()
    {
        return Rows(QStringLiteral("SELECT Legnum,PlayerId,Darts,Outshot,LegFormat,MatchType,Playertype "
                                   "FROM DartsOut WHERE MatchId=? ORDER BY Legnum,PlayerId"));
    }

    void RebuildAll()
    {
        const Result<TRebuildAllResult> rebuilt = RebuildAllMatchStats({}, Db());
        ASSERT_TRUE(rebuilt) << rebuilt.error().toStdString();
        EXPECT_TRUE(rebuilt.value().Ok()) << rebuilt.value().FirstError.toStdString();
    }
};

void PrintTo(const RebuildAfterPlay::Case& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class RebuildAfterPlayOfEachKind : public RebuildAfterPlay,
                                   public ::testing::WithParamInterface<RebuildAfterPlay::Case> {};

TEST_P(RebuildAfterPlayOfEachKind, GivesBackTheRowsThatPlayWrote)
{
    (this->*GetParam().Play)();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<StatsRow> players = PlayerRows();
    const std::vector<StatsRow> checkouts = CheckoutRows();
    ASSERT_EQ(int(players.size()), GetParam().Players);
    ASSERT_FALSE(checkouts.empty());

    RebuildAll();
    EXPECT_EQ(PlayerRows(), players) << "a rebuild of right rows";
    EXPECT_EQ(CheckoutRows(), checkouts) << "a rebuild of right rows";

    // Rows as an interrupted program leaves them: counters taken back below
    // zero, a checkout lost, another counted twice.
    Exec(QStringLiteral("UPDATE SingleStats SET Points=-60,Darts=Darts-3 WHERE MatchId=?"), {Match});
    Exec(QStringLiteral("DELETE FROM DartsOut WHERE Id=(SELECT MIN(Id) FROM DartsOut WHERE MatchId=?)"), {Match});
    Exec(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Outshot,Darts,Legnum) "
                        "SELECT MatchId,PlayerId,Outshot,Darts,Legnum FROM DartsOut WHERE MatchId=?"),
         {Match});
    RebuildAll();
    EXPECT_EQ(PlayerRows(), players) << "a rebuild of broken rows";
    EXPECT_EQ(CheckoutRows(), checkouts) << "a rebuild of broken rows";
}

// A match whose rows the rebuild does not make keeps what play wrote, but a
// broken row goes from it as from every match; so does a checkout of a
// match that is no longer logged.
TEST_F(RebuildAfterPlay, BrokenRowsOfEveryMatchAndCheckoutsOfDeletedMatchesGo)
{
    PlayPairs(TMatchType::mtMixedDoubles);
    ASSERT_FALSE(HasFatalFailure());
    const auto allPlayerRows = [this] {
        return Rows(QStringLiteral("SELECT MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,Maxs,BestShot "
                                   "FROM SingleStats ORDER BY MatchId,PlayerId"),
                    {});
    };
    const auto allCheckoutRows = [this] {
        return Rows(QStringLiteral("SELECT MatchId,Legnum,PlayerId,Darts,Outshot,LegFormat,MatchType,Playertype "
                                   "FROM DartsOut ORDER BY MatchId,Legnum,PlayerId"),
                    {});
    };
    const std::vector<StatsRow> players = allPlayerRows();
    const std::vector<StatsRow> checkouts = allCheckoutRows();
    ASSERT_EQ(players.size(), 4u);
    ASSERT_EQ(checkouts.size(), 2u);

    Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Darts,Points) VALUES (?,1,-3,-60)"), {Match});
    Exec(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Outshot,Darts,Legnum,MatchType) "
                        "VALUES (?,3,170,9,1,0)"),
         {Match + 1});
    RebuildAll();
    EXPECT_EQ(allPlayerRows(), players);
    EXPECT_EQ(allCheckoutRows(), checkouts);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RebuildAfterPlayOfEachKind,
    ::testing::Values(RebuildAfterPlay::Case{"Singles", &RebuildAfterPlay::PlaySingles, 2},
                      RebuildAfterPlay::Case{"Pairs", &RebuildAfterPlay::PlayPairsMatch, 4},
                      RebuildAfterPlay::Case{"Triples", &RebuildAfterPlay::PlayTriples, 6},
                      RebuildAfterPlay::Case{"TeamOfFour", &RebuildAfterPlay::PlayTeamOfFourMatch, 8},
                      RebuildAfterPlay::Case{"County", &RebuildAfterPlay::PlayCounty, 5},
                      RebuildAfterPlay::Case{"SixNations", &RebuildAfterPlay::PlaySixNations, 6},
                      RebuildAfterPlay::Case{"SuperLeague", &RebuildAfterPlay::PlaySuperLeague, 5},
                      RebuildAfterPlay::Case{"SuperLeaguePairs", &RebuildAfterPlay::PlaySuperLeaguePairs, 6}),
    [](const ::testing::TestParamInfo<RebuildAfterPlay::Case>& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
