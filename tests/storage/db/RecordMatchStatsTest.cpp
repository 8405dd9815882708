#include "storage/db/QovRegistry.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/stats/QovPlayerStats.h"
#include "storage/stats/QovStats.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;

namespace {

// One side of one stored leg.
struct LegSide {
    int Leg = 0;
    int Side = 0;
    int Player = 0;
    const char* Gridtext = "";
    int PointsLeft = 0;
    int Darts = 0;
    int Team = 0;
    int TotalInLeg = 0;
    int SetsWon = 0;
};

// A small singles match (1) and a pairs match (2) stored as the score
// windows store them, with the figures worked out by hand in the tests.
//
// Match 1, Anna against Bert, three legs of 501:
//   leg 1  Anna 100 140 180 41 40 (won, 15 darts)   Bert 60 60 60 60 (261 left)
//   leg 2  Anna 45 85 26 (345 left)                  Bert 180 180 81 60 (won, 12 darts)
//   leg 3  Anna 26 100 100 100 135 40 (won, 18)      Bert 100 41 60 60 60 (180 left)
// Match 2, pair Carl/Dora against pair Erik/Fay; the pairs' players throw in
// turn, Carl and Erik first:
//   leg 1  100 60 140 177 24 (won, 15 darts, Carl checks out 24)   60 60 60 60
//   leg 2  45 45 45 (366 left)   180 100 121 100 (won, 12 darts, Fay checks out 100)
class RecordMatchStatsTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        FAnna = AddPlayer(QStringLiteral("Anna"), QStringLiteral("Berg"));
        FBert = AddPlayer(QStringLiteral("Bert"), QStringLiteral("Lund"));
        FCarl = AddPlayer(QStringLiteral("Carl"), QStringLiteral("Moss"));
        FDora = AddPlayer(QStringLiteral("Dora"), QStringLiteral("Nash"));
        FErik = AddPlayer(QStringLiteral("Erik"), QStringLiteral("Ohm"));
        FFay = AddPlayer(QStringLiteral("Fay"), QStringLiteral("Penn"));
        FCarlDora = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'CD')"),
                           {FCarl, FDora});
        FErikFay = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'EF')"),
                          {FErik, FFay});

        AddLegs(1, {{1, 0, FAnna, "100;401;140;261;180;81;41;40;40;0;", 0, 15},
                    {1, 1, FBert, "60;441;60;381;60;321;60;261;", 261, 12},
                    {2, 0, FAnna, "45;456;85;371;26;345;", 345, 9},
                    {2, 1, FBert, "180;321;180;141;81;60;60;0;", 0, 12},
                    {3, 0, FAnna, "26;475;100;375;100;275;100;175;135;40;40;0;", 0, 18},
                    {3, 1, FBert, "100;401;41;360;60;300;60;240;60;180;", 180, 15}});
        AddStats(1, FAnna, 1158, 42, 3, 2, 5, 1, 1);
        AddStats(1, FBert, 1062, 39, 3, 1, 1, 0, 2);
        AddCheckout(1, FAnna, 1, 15, 40);
        AddCheckout(1, FBert, 2, 12, 60);
        AddCheckout(1, FAnna, 3, 18, 40);

        AddLegs(2, {{1, 0, FCarlDora, "100;401;60;341;140;201;177;24;24;0;", 0, 15, 0, 501, 1},
                    {1, 1, FErikFay, "60;441;60;381;60;321;60;261;", 261, 12, 0, 240, 0},
                    {2, 0, FCarlDora, "45;456;45;411;45;366;", 366, 9, 0, 135, 1},
                    {2, 1, FErikFay, "180;321;100;221;121;100;100;0;", 0, 12, 0, 501, 1}});
        // Each partner's row as the statistics rebuild writes it: his own
        // visits, three darts each (the checkout's darts for the last), and
        // every leg the pair won.
        AddStats(2, FCarl, 354, 15, 2, 1, 1, 1, 0);
        AddStats(2, FDora, 282, 9, 2, 1, 0, 1, 0);
        AddCheckout(2, FCarl, 1, 15, 24);
        AddCheckout(2, FFay, 2, 12, 100);
    }

    void AddLegs(int AMatch, const std::vector<LegSide>& ALegs)
    {
        for (const LegSide& leg : ALegs)
            Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,Gridtext,FPointsleft,"
                                "FDartsUsed,FTeamId,FTotalInLeg,FSetsWon) VALUES(?,?,?,?,?,?,?,?,?,?)"),
                 {AMatch, leg.Leg, leg.Side, leg.Player, QString::fromLatin1(leg.Gridtext), leg.PointsLeft, leg.Darts,
                  leg.Team, leg.TotalInLeg, leg.SetsWon});
    }

    void AddStats(int AMatch, int APlayer, int APoints, int ADarts, int ALegs, int AWon, int ATons, int ATonplus,
                  int AMaxs)
    {
        Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,"
                            "Maxs,BestShot) VALUES(?,?,?,?,?,?,?,?,?,99)"),
             {AMatch, APlayer, APoints, ADarts, ALegs, AWon, ATons, ATonplus, AMaxs});
    }

    void AddCheckout(int AMatch, int APlayer, int ALeg, int ADarts, int AOutshot)
    {
        Exec(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Legnum,Darts,Outshot) VALUES(?,?,?,?,?)"),
             {AMatch, APlayer, ALeg, ADarts, AOutshot});
    }

    std::unique_ptr<TQovPlayer> LoadedPlayer(int AId)
    {
        auto player = std::make_unique<TQovPlayer>();
        player->SetConnection(*FConnection);
        EXPECT_TRUE(player->LoadPlayerFromDatabase(AId));
        return player;
    }

    std::unique_ptr<TQovPairs> LoadedPair(int AId)
    {
        auto pair = std::make_unique<TQovPairs>();
        pair->SetConnection(*FConnection);
        EXPECT_TRUE(pair->FillPair(AId, 0));
        return pair;
    }

    // A county entry (Teamtype 3) of the players, loaded with them.
    std::unique_ptr<TQovTeamData> LoadedEntry(const QVector<int>& APlayers, int ATeam = 0)
    {
        QString columns = QStringLiteral("TeamId,Teamtype,Players");
        QString marks = QStringLiteral("?,3,?");
        qov::DbParams params{ATeam, int(APlayers.size())};
        for (int i = 0; i < APlayers.size(); ++i) {
            columns += QStringLiteral(",Player%1").arg(i + 1);
            marks += QStringLiteral(",?");
            params.positional << APlayers[i];
        }
        const int id = Insert(QStringLiteral("INSERT INTO CountyTeam (%1) VALUES (%2)").arg(columns, marks), params);
        auto entry = std::make_unique<TQovTeamData>();
        entry->SetConnection(*FConnection);
        EXPECT_TRUE(entry->FillTheTeam(id, TSaveTeamtype::stCountySuperLeague, true));
        return entry;
    }

    struct Figures {
        int darts, points, legs, won, tons, tonPlus, max, max177, hiOut, bestLeg, points9;
        bool win;
        float ave, tonAve, tonAvePrLeg;
    };

    static void ExpectFigures(const TQovPlayerStats& AStats, const Figures& AWanted, const char* AWho)
    {
        SCOPED_TRACE(AWho);
        EXPECT_EQ(AStats.Darts(), AWanted.darts);
        EXPECT_EQ(AStats.Points(), AWanted.points);
        EXPECT_EQ(AStats.Legsplayed(), AWanted.legs);
        EXPECT_EQ(AStats.Won(), AWanted.won);
        EXPECT_EQ(AStats.Tons(), AWanted.tons);
        EXPECT_EQ(AStats.TonPlus(), AWanted.tonPlus);
        EXPECT_EQ(AStats.Max(), AWanted.max);
        EXPECT_EQ(AStats.Max177(), AWanted.max177);
        EXPECT_EQ(AStats.HiOut(), AWanted.hiOut);
        EXPECT_EQ(AStats.BestLeg(), AWanted.bestLeg);
        EXPECT_EQ(AStats.Points9(), AWanted.points9);
        EXPECT_EQ(AStats.Win(), AWanted.win);
        EXPECT_NEAR(AStats.Ave(), AWanted.ave, 1e-4);
        EXPECT_NEAR(AStats.TonAve(), AWanted.tonAve, 1e-4);
        EXPECT_NEAR(AStats.TonAvePrLeg(), AWanted.tonAvePrLeg, 1e-4);
    }

    int FAnna = 0, FBert = 0, FCarl = 0, FDora = 0, FErik = 0, FFay = 0;
    int FCarlDora = 0, FErikFay = 0;
};

TEST_F(RecordMatchStatsTest, APlayersFiguresOfASinglesMatch)
{
    const auto anna = LoadedPlayer(FAnna);
    const auto bert = LoadedPlayer(FBert);
    for (TQovPlayer* player : {anna.get(), bert.get()}) {
        ASSERT_TRUE(player->FillPlayerStats(player->PlayerId(), 1));
        ASSERT_TRUE(player->FillExtraStats(1));
    }
    // Anna: 1158 points in 42 darts; tons 100 100 100 100 135, ton-plus
    // 140, one 180 (sum 855); first nine 420 + 156 + 226.
    ExpectFigures(anna->PlayerStats(), {42, 1158, 3, 2, 5, 1, 1, 0, 40, 15, 802, true, 1158.0f / 42, 8.55f, 7.0f / 3},
                  "Anna");
    EXPECT_EQ(anna->PlayerStats().Shotstext(), QStringLiteral("40,*,40,"));
    EXPECT_EQ(anna->PlayerStats().Legstext(), QStringLiteral("15,*,18,"));
    EXPECT_EQ(anna->PlayerStats().Totalstext(), QStringLiteral("7+1"));
    // Bert: one ton, two 180s (sum 460); first nine 180 + 441 + 201.
    ExpectFigures(bert->PlayerStats(), {39, 1062, 3, 1, 1, 0, 2, 0, 60, 12, 822, false, 1062.0f / 39, 4.6f, 1.0f},
                  "Bert");
    EXPECT_EQ(bert->PlayerStats().Shotstext(), QStringLiteral("*,60,*,"));
    EXPECT_EQ(bert->PlayerStats().Legstext(), QStringLiteral("*,12,*,"));
    EXPECT_EQ(bert->PlayerStats().Totalstext(), QStringLiteral("3+2"));
}

TEST_F(RecordMatchStatsTest, VisitsAreCountedInAScoreBand)
{
    const auto anna = LoadedPlayer(FAnna);
    struct Case {
        int from, to, player, count;
    };
    const Case cases[] = {
        {180, 180, 0, 1},      {180, 180, FBert, 2}, {100, 139, 0, 5}, {100 + 256, 139, 0, 5},
        {0, 255, FBert, 13},   {140, 179, FBert, 0}, {60, 60, FBert, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anna->GetNumOfScoresFromMatch(1, c.from, c.to, c.player), c.count) << c.from << ".." << c.to;
    EXPECT_EQ(anna->GetNumOfScoresFromMatch(0, 0, 255, 0), 0);
}

TEST_F(RecordMatchStatsTest, APlayerWithoutLegsPlayedHasNoVisitsPerLeg)
{
    // A row written at the first visit of a match, before any leg ended.
    const int gus = AddPlayer(QStringLiteral("Gus"), QStringLiteral("Rye"));
    AddStats(5, gus, 60, 3, 0, 0, 0, 0, 0);
    const auto player = LoadedPlayer(gus);
    player->PlayerStats().SetTonAvePrLeg(7);
    ASSERT_TRUE(player->FillPlayerStats(gus, 5));
    EXPECT_EQ(player->PlayerStats().TonAvePrLeg(), 0.0f);
    EXPECT_FALSE(player->PlayerStats().Win());
    EXPECT_FLOAT_EQ(player->PlayerStats().Ave(), 20.0f);
}

TEST_F(RecordMatchStatsTest, APairsFiguresShareOutItsVisits)
{
    const auto pair = LoadedPair(FCarlDora);
    ASSERT_TRUE(pair->FillPairStats(FCarlDora, 2, true));
    const TQovPlayerStats& carl = pair->Player(0)->PlayerStats();
    const TQovPlayerStats& dora = pair->Player(1)->PlayerStats();
    // Carl threw 100 140 24 and 45 45; Dora 60 177 and 45 (177 is a
    // near-maximum). Their own rows hold no legs, so the ton sums come from
    // the pair's legs.
    ExpectFigures(carl, {15, 354, 2, 1, 1, 1, 0, 0, 24, 15, 0, false, 354.0f / 15, 2.4f, 1.0f}, "Carl");
    ExpectFigures(dora, {9, 282, 2, 1, 0, 1, 0, 1, 0, 0, 0, false, 282.0f / 9, 1.77f, 0.5f}, "Dora");
    ExpectFigures(pair->PlayerStats(), {24, 636, 2, 1, 1, 2, 0, 1, 24, 15, 0, false, 26.5f, 4.17f, 0.0f}, "pair");
    const TQovPlayerStats* all[] = {&carl, &dora, &pair->PlayerStats()};
    for (const TQovPlayerStats* stats : all) {
        EXPECT_EQ(stats->Shotstext(), QStringLiteral("24,*,"));
        EXPECT_EQ(stats->Legstext(), QStringLiteral("15,*,"));
    }

    // Not as a team, only checkouts stored for the pair itself count.
    const auto apart = LoadedPair(FCarlDora);
    ASSERT_TRUE(apart->FillPairStats(FCarlDora, 2, false));
    EXPECT_EQ(apart->PlayerStats().Shotstext(), QStringLiteral("*,*,"));
    EXPECT_EQ(apart->Player(1)->PlayerStats().Legstext(), QStringLiteral("*,*,"));
}

TEST_F(RecordMatchStatsTest, ATeamOfSinglePlayersSumsItsMembers)
{
    const int gus = AddPlayer(QStringLiteral("Gus"), QStringLiteral("Rye"));
    AddStats(1, gus, 100, 9, 1, 0, 0, 0, 0);
    const auto entry = LoadedEntry({FAnna, FBert, gus});
    ASSERT_TRUE(entry->FillAllPlayerStats(1));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(entry->Player(i)->FillExtraStats(1));
    entry->FillTeamStats();
    // Gus won no leg: the team's best leg is Bert's 12, not 0.
    ExpectFigures(entry->Stats(),
                  {90, 2320, 7, 3, 6, 1, 3, 0, 60, 12, 1624, false, 2320.0f / 90, 0.0f, 10.0f / 7}, "team");

    entry->Player(0)->PlayerStats().SetBestLeg(0);
    entry->Player(1)->PlayerStats().SetBestLeg(0);
    entry->FillTeamStats();
    EXPECT_EQ(entry->Stats().BestLeg(), 0);
}

TEST_F(RecordMatchStatsTest, ATripleCountsItsLegsOnce)
{
    struct Case {
        int legs, won, adjustedLegs, adjustedWon;
    };
    const Case cases[] = {{9, 4, 3, 4}, {9, 6, 3, 2}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        TQovTeamData triple;
        triple.SetPlayers(3);
        triple.Stats().SetLegsplayed(c.legs);
        triple.Stats().SetWon(c.won);
        triple.AdjustTriplesStats();
        EXPECT_EQ(triple.Stats().Legsplayed(), c.adjustedLegs);
        EXPECT_EQ(triple.Stats().Won(), c.adjustedWon);
    }
    TQovTeamData four;
    four.SetPlayers(4);
    four.Stats().SetLegsplayed(9);
    four.AdjustTriplesStats();
    EXPECT_EQ(four.Stats().Legsplayed(), 9);
}

TEST_F(RecordMatchStatsTest, ATeamOfPairsSumsThePairsPlayers)
{
    // A super league entry of pairs holding the one pair Carl/Dora.
    const int id = Insert(QStringLiteral("INSERT INTO CountyTeam (Teamtype,Players,Player1,DisplayName) "
                                         "VALUES (9,1,?,'Pairs')"),
                          {FCarlDora});
    TQovTeamData entry;
    entry.SetConnection(*FConnection);
    EXPECT_TRUE(entry.FillTheTeam(id, TSaveTeamtype::stSuperLeaguePairs, true));
    ASSERT_TRUE(entry.FillAllPairsStats(2));
    // The ton average is per player: (2.40 + 1.77) / 2.
    ExpectFigures(entry.Stats(), {24, 636, 2, 1, 1, 2, 0, 1, 24, 15, 0, false, 26.5f, 2.085f, 1.5f}, "entry");
    EXPECT_EQ(entry.Stats().Shotstext(), QStringLiteral("24,*,"));
    EXPECT_EQ(entry.Stats().Legstext(), QStringLiteral("15,*,"));
    // Set 1: 501 in 15 darts; set 2: 135 in 9 darts.
    EXPECT_EQ(entry.AveragePrSetText(), QStringLiteral("33.40-15.00"));

    RegWriteBool(QStringLiteral("Average"), QStringLiteral("Average3"), true);
    ASSERT_TRUE(entry.FillPairsTeamAveragePrSet(2));
    EXPECT_EQ(entry.AveragePrSetText(), QStringLiteral("100.20-45.00"));
}

TEST_F(RecordMatchStatsTest, ASetWithoutDartsOfThePairsHasTheAverageZero)
{
    AddLegs(6, {{1, 0, FCarlDora, "", 501, 0, 0, 0, 1}, {2, 0, FCarlDora, "", 0, 12, 0, 501, 2}});
    const int id = Insert(QStringLiteral("INSERT INTO CountyTeam (Teamtype,Players,Player1) VALUES (9,1,?)"),
                          {FCarlDora});
    TQovTeamData entry;
    entry.SetConnection(*FConnection);
    EXPECT_TRUE(entry.FillTheTeam(id, TSaveTeamtype::stSuperLeaguePairs, true));
    ASSERT_TRUE(entry.FillPairsTeamAveragePrSet(6));
    EXPECT_EQ(entry.AveragePrSetText(), QStringLiteral("0.00-41.75"));
}

TEST_F(RecordMatchStatsTest, TheBestPerformersAreTheWinnersWithTheBestAverage)
{
    struct Member {
        const char* name;
        bool win;
        float ave;
    };
    struct Case {
        std::vector<Member> members;
        int avetype;
        const char* text;
    };
    const Case cases[] = {
        {{{"Ann", true, 20.5f}, {"Bob", true, 25.25f}, {"Cid", false, 30.0f}}, 1, " Kent - Bob 25.25 * "},
        {{{"Ann", true, 25.25f}, {"Bob", true, 25.25f}}, 1, " Kent - Ann 25.25 * Bob 25.25 * "},
        {{{"Ann", true, 20.0f}}, 3, " Kent - Ann 60.00 * "},
        {{{"Ann", false, 20.0f}}, 1, " Kent - None"},
    };
    for (const Case& c : cases) {
        TQovTeamData entry;
        entry.Team().SetDisplay(QStringLiteral("Kent"));
        entry.SetAvetype(c.avetype);
        entry.SetPlayers(int(c.members.size()));
        for (int i = 0; i < int(c.members.size()); ++i) {
            entry.Player(i)->SetPName(QString::fromLatin1(c.members[i].name));
            entry.Player(i)->PlayerStats().SetWin(c.members[i].win);
            entry.Player(i)->PlayerStats().SetAve(c.members[i].ave);
        }
        EXPECT_EQ(entry.GetOutstandingPerfText(), QString::fromLatin1(c.text));
    }
}

TEST_F(RecordMatchStatsTest, LegsWonAgainstTheDartsAndCountyMatchesWon)
{
    const int team = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"), 1);
    const auto home = LoadedEntry({FAnna}, team);
    const int away = LoadedEntry({FBert})->Id();
    // Leg 1 won in more darts than the other side used, legs 2 and 3 in
    // fewer and in as many.
    AddLegs(7, {{1, 0, FAnna, "", 0, 15, home->Id()}, {1, 1, FBert, "", 40, 12, away},
                {2, 0, FAnna, "", 0, 18, home->Id()}, {2, 1, FBert, "", 40, 21, away},
                {3, 0, FAnna, "", 0, 15, home->Id()}, {3, 1, FBert, "", 40, 15, away},
                {4, 0, FAnna, "", 40, 15, home->Id()}, {4, 1, FBert, "", 0, 15, away}});
    EXPECT_EQ(home->LegsWonAgainstTheDarts(7, 0).valueOr(-1), 2);
    EXPECT_EQ(home->LegsWonAgainstTheDarts(7, 2).valueOr(-1), 1);

    // County matches: the sets won by five entries of the team; the first
    // four count.
    for (int sets = 1; sets <= 5; ++sets) {
        const int entry = LoadedEntry({FAnna}, team)->Id();
        Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FGametype,FTeamId,FSetsWon) VALUES (?,3,?,?),(?,3,?,0)"),
             {100 + sets, entry, sets, 100 + sets, entry});
    }
    EXPECT_EQ(home->GetMatchesWon().valueOr(-1), 1 + 2 + 3 + 4);

    TQovTeamData noTeam;
    noTeam.SetConnection(*FConnection);
    EXPECT_EQ(noTeam.LegsWonAgainstTheDarts(7, 0).valueOr(-1), 0);
    EXPECT_EQ(noTeam.GetMatchesWon().valueOr(-1), 0);

    // Legs that cannot be read are a failure, not none.
    Exec(QStringLiteral("ALTER TABLE Savedlegs RENAME TO Gone"));
    EXPECT_FALSE(home->LegsWonAgainstTheDarts(7, 0));
    EXPECT_FALSE(home->GetMatchesWon());
    Exec(QStringLiteral("ALTER TABLE Gone RENAME TO Savedlegs"));
}

TEST_F(RecordMatchStatsTest, TheStatisticsRowOfAMatchIsLoaded)
{
    TQovStats stats;
    ASSERT_TRUE(stats.Load(1, FAnna, Db()));
    EXPECT_EQ(stats.MatchId(), 1);
    EXPECT_EQ(stats.PlayerId(), FAnna);
    EXPECT_GT(stats.Id(), 0);
    EXPECT_EQ(stats.Darts(), 42);
    EXPECT_EQ(stats.Points(), 1158);
    EXPECT_EQ(stats.Legsplayed(), 3);
    EXPECT_EQ(stats.LegsWon(), 2);
    EXPECT_EQ(stats.Tons(), 5);
    EXPECT_EQ(stats.TonPlus(), 1);
    EXPECT_EQ(stats.Max(), 1);
    // The highest checkout of the match, not the stored 99.
    EXPECT_EQ(stats.BestShot(), 40);
    EXPECT_TRUE(stats.Won());
    EXPECT_FLOAT_EQ(stats.Average(), 1158.0f / 42);
    EXPECT_FLOAT_EQ(stats.Average3(), 3 * 1158.0f / 42);

    stats.Declegswon(1);
    EXPECT_EQ(stats.LegsWon(), 1);

    // A player without checkouts has no best shot; no row changes nothing.
    TQovStats dora;
    ASSERT_TRUE(dora.Load(2, FDora, Db()));
    EXPECT_EQ(dora.BestShot(), 0);
    ASSERT_TRUE(dora.Load(2, FAnna, Db()));
    EXPECT_EQ(dora.PlayerId(), FDora);
}

TEST_F(RecordMatchStatsTest, LegsAndStatisticsAreCountedFromTheStoredLegs)
{
    EXPECT_EQ(TQovStats::NumberOfLegsPlayed(1, FAnna, Db()).value(), 3);
    EXPECT_EQ(TQovStats::NumberOfLegsPlayed(2, FCarlDora, Db()).value(), 2);
    EXPECT_EQ(TQovStats::NumberOfLegsPlayed(3, FAnna, Db()).value(), 0);

    TQovStats stats;
    ASSERT_TRUE(stats.Loadsinglestats(1, FBert, Db()));
    EXPECT_EQ(stats.Legsplayed(), 3);
    EXPECT_EQ(stats.LegsWon(), 1);
    EXPECT_EQ(stats.Darts(), 39);
    EXPECT_EQ(stats.Points(), 1062);
    EXPECT_EQ(stats.Tons(), 1);
    EXPECT_EQ(stats.Max(), 2);
    EXPECT_EQ(stats.BestShot(), 60);
    EXPECT_EQ(Number(QStringLiteral("SELECT Darts FROM SingleStats WHERE MatchId=1 AND PlayerId=?"), {FBert}), 39);
}

TEST_F(RecordMatchStatsTest, AFailedReadReachesTheCallerWithTheEngineText)
{
    Exec(QStringLiteral("DROP TABLE SingleStats"));
    Exec(QStringLiteral("DROP TABLE Savedlegs"));
    TQovStats stats;
    TQovPlayerStats figures;
    TQovPlayer player;
    player.SetConnection(Db());
    player.SetPlayerId(FAnna);
    const struct {
        const char* read;
        const char* table;
        Result<void> outcome;
    } cases[] = {
        {"Load", "SingleStats", stats.Load(1, FAnna, Db())},
        {"Loadsinglestats", "Savedlegs", stats.Loadsinglestats(1, FBert, Db())},
        {"FillPlayerstats", "SingleStats", figures.FillPlayerstats(1, FAnna, Db(), true)},
        {"FillMatchFigures", "SingleStats", figures.FillMatchFigures(1, FAnna, FAnna, Db())},
        {"FillAllStats", "SingleStats", figures.FillAllStats(FAnna, -1, Db())},
        {"TQovPlayer::FillPlayerStats", "SingleStats", player.FillPlayerStats(FAnna, 1)},
        {"TQovPlayer::FillExtraStats", "Savedlegs", player.FillExtraStats(1)},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.outcome.ok()) << c.read;
        EXPECT_TRUE(c.outcome.error().contains(QLatin1StringView(c.table), Qt::CaseInsensitive))
            << c.read << ": " << c.outcome.error().toStdString();
    }
}

TEST(PlayerStatsTotals, IncrementsAndTheTotalsText)
{
    struct Case {
        int tons, tonPlus, max, max177;
        const char* text;
    };
    const Case cases[] = {{3, 2, 0, 0, "5"}, {4, 1, 1, 0, "6+1"}, {0, 0, 0, 0, ""}, {1, 1, 0, 2, "2+2"}};
    for (const Case& c : cases) {
        TQovPlayerStats stats;
        stats.IncTons(c.tons);
        stats.IncTonPlus(c.tonPlus);
        stats.IncMaximums(c.max);
        stats.IncMax177(c.max177);
        EXPECT_EQ(stats.Totalstext(), QString::fromLatin1(c.text));
    }
    TQovPlayerStats stats;
    stats.IncDarts(9);
    stats.IncDarts(3);
    stats.IncPoints(140);
    stats.IncSixtyPlus(2);
    stats.IncPoints9(100);
    stats.AddShotsText(QStringLiteral("40,"));
    stats.AddShotsText(QStringLiteral("*,"));
    stats.AddLegsText(QStringLiteral("15,"));
    EXPECT_EQ(stats.Darts(), 12);
    EXPECT_EQ(stats.Points(), 140);
    EXPECT_EQ(stats.SixtyPlus(), 2);
    EXPECT_EQ(stats.Points9(), 100);
    EXPECT_EQ(stats.Shotstext(), QStringLiteral("40,*,"));
    EXPECT_EQ(stats.Legstext(), QStringLiteral("15,"));
}

// Check-outs of pairs and triples matches name the entry, whose id is no
// player's however often the numbers agree: Alan Ash (player 1) and pair 1
// of Bob Birch and Carl Cole, Bob (player 2) and pair 2 of Alan and Dave
// Dale, triple 1 of Bob, Carl and Dave.
//   match 1, pairs:   pair 1 checks out 141 in 15 darts (Bob threw it),
//                     pair 2 checks out 61 in 18 darts (Alan threw it)
//   match 2, singles: Alan checks out 100 in 12 and 40 in 20, Bob 121 in 16
//   match 3, triples: triple 1 checks out 170 in 9 darts (Bob threw it)
class CheckoutOwnersTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        FAlan = AddPlayer(QStringLiteral("Alan"), QStringLiteral("Ash"));
        FBob = AddPlayer(QStringLiteral("Bob"), QStringLiteral("Birch"));
        FCarl = AddPlayer(QStringLiteral("Carl"), QStringLiteral("Cole"));
        FDave = AddPlayer(QStringLiteral("Dave"), QStringLiteral("Dale"));
        ASSERT_EQ(FAlan, 1);
        ASSERT_EQ(FBob, 2);
        Insert(QStringLiteral("INSERT INTO Pairs (Id,Player1,Player2,DisplayName) VALUES (1,?,?,'BC'),(2,?,?,'AD')"),
               {FBob, FCarl, FAlan, FDave});
        Insert(QStringLiteral("INSERT INTO Triples (Id,Player1,Player2,Player3,Displayname) VALUES (1,?,?,?,'BCD')"),
               {FBob, FCarl, FDave});

        AddCheckout(1, 1, 1, 15, 141, 1);
        AddCheckout(1, 2, 2, 18, 61, 1);
        AddStats(1, FBob, 141);
        AddStats(1, FCarl, 0);
        AddStats(1, FAlan, 61);
        AddStats(1, FDave, 0);

        AddCheckout(2, FAlan, 1, 12, 100, 0);
        AddCheckout(2, FBob, 2, 16, 121, 0);
        AddCheckout(2, FAlan, 3, 20, 40, 0);
        AddStats(2, FAlan, 99);
        AddStats(2, FBob, 99);

        AddCheckout(3, 1, 1, 9, 170, 4);
        AddStats(3, FBob, 170);
        AddStats(3, FAlan, 0);
    }

    void AddCheckout(int AMatch, int AId, int ALeg, int ADarts, int AOutshot, int AMatchType)
    {
        Exec(QStringLiteral(
                 "INSERT INTO DartsOut (MatchId,PlayerId,Legnum,Darts,Outshot,MatchType) VALUES(?,?,?,?,?,?)"),
             {AMatch, AId, ALeg, ADarts, AOutshot, AMatchType});
    }

    void AddStats(int AMatch, int APlayer, int ABestShot)
    {
        Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,BestShot) "
                            "VALUES(?,?,300,30,2,1,?)"),
             {AMatch, APlayer, ABestShot});
    }

    int FAlan = 0;
    int FBob = 0;
    int FCarl = 0;
    int FDave = 0;
};

// A player's highest checkout and fewest darts of a match, as the match
// sheets and statistics screens read them: his own check-outs in singles;
// in a pairs or triples match the best shot his row was credited with, and
// no fewest darts of his own.
TEST_F(CheckoutOwnersTest, APlayersCheckoutFiguresComeFromHisOwnCheckoutsOnly)
{
    const struct {
        const char* Case;
        int Match;
        int Player;
        int HiOut;
        int BestLeg;
    } cases[] = {{"Alan in the pairs match, not pair 1's 141", 1, 1, 61, 0},
                 {"Bob in the pairs match, not pair 2's 61", 1, 2, 141, 0},
                 {"Carl in the pairs match", 1, 3, 0, 0},
                 {"Alan in the singles match", 2, 1, 100, 12},
                 {"Bob in the singles match", 2, 2, 121, 16},
                 {"Alan in the triples match, not triple 1's 170", 3, 1, 0, 0},
                 {"Bob in the triples match", 3, 2, 170, 0}};
    for (const auto& c : cases) {
        TQovPlayerStats figures;
        ASSERT_TRUE(figures.FillPlayerstats(c.Match, c.Player, Db(), true)) << c.Case;
        EXPECT_EQ(figures.HiOut(), c.HiOut) << c.Case;
        EXPECT_EQ(figures.BestLeg(), c.BestLeg) << c.Case;
        TQovStats row;
        ASSERT_TRUE(row.Load(c.Match, c.Player, Db())) << c.Case;
        EXPECT_EQ(row.BestShot(), c.HiOut) << c.Case;
    }
}

// The detailed figures of a pair in a pairs match: the pair's own
// check-outs in its texts, each partner's highest checkout his own.
TEST_F(CheckoutOwnersTest, APairsFiguresTakeThePairsCheckoutsAndNoPlayersOfTheSameId)
{
    TQovPairs pair;
    pair.SetConnection(*FConnection);
    ASSERT_TRUE(pair.FillPair(2, 0));
    ASSERT_TRUE(pair.FillPairStats(2, 1, false));
    EXPECT_EQ(pair.Player(0)->PlayerId(), FAlan);
    EXPECT_EQ(pair.Player(0)->PlayerStats().HiOut(), 61);
    EXPECT_EQ(pair.Player(1)->PlayerStats().HiOut(), 0);
    EXPECT_EQ(pair.PlayerStats().HiOut(), 61);
    EXPECT_EQ(pair.PlayerStats().BestLeg(), 18);
    EXPECT_EQ(pair.PlayerStats().Shotstext(), QStringLiteral("*,61,"));
    EXPECT_EQ(pair.PlayerStats().Legstext(), QStringLiteral("*,18,"));

    // Filled as a pair of a team, the pair's own check-out is still its
    // own, and pair 2's is not Bob's, however his id reads.
    TQovPairs team;
    team.SetConnection(*FConnection);
    ASSERT_TRUE(team.FillPair(1, 0));
    ASSERT_TRUE(team.FillPairStats(1, 1, true));
    EXPECT_EQ(team.PlayerStats().Shotstext(), QStringLiteral("141,*,"));
    EXPECT_EQ(team.Player(0)->PlayerStats().HiOut(), 141);
    EXPECT_EQ(team.PlayerStats().BestLeg(), 15);
}

}  // namespace
