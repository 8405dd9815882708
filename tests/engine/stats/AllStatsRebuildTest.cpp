#include "domain/scoring/MatchFormats.h"
#include "engine/stats/AllStatsRebuild.h"
#include "platform/DbQuery.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

using namespace qov;

namespace {

// Score-sheet texts of one side of a leg, and what they count.
const QString kWonWithBands = QStringLiteral("100;401;140;261;180;81;81;0;");  // 1 ton, 1 ton-plus, 1 max; out 81
const QString kLostPlain = QStringLiteral("60;441;60;381;60;321;");
const QString kWonWithTons = QStringLiteral("100;401;100;301;100;201;101;100;100;0;");  // 5 tons; out 100
const QString kLostWithMax = QStringLiteral("180;321;45;276;");                          // 1 max

class AllStatsRebuild : public MatchDatabaseTest {
protected:
    void AddMatch(int AId, TMatchType AType, TGameType AGame = TGameType::gtLegMatch)
    {
        Exec(QStringLiteral("INSERT INTO Matchlog (Id,MatchType,Gametype,TheDate) VALUES(?,?,?,'2024-05-04 20:00:00')"),
             {AId, static_cast<int>(AType), static_cast<int>(AGame)});
    }

    // One side of one leg, with running counters that are wrong on purpose.
    void AddLeg(int AMatch, int ALeg, int ASide, int AEntry, const QString& AGridtext, int APointsLeft, int ADarts)
    {
        Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,Gridtext,FPointsleft,"
                            "FDartsUsed,FTotalInLeg,FGameFormat,FTons,FTonplus,FMaximums) "
                            "VALUES(?,?,?,?,?,?,?,?,501,9,9,9)"),
             {AMatch, ALeg, ASide, AEntry, AGridtext, APointsLeft, ADarts, 501 - APointsLeft});
    }

    // Three legs between players 7 (left) and 8 (right): 7 wins legs 1 and 3.
    void AddSinglesMatch(int AMatch)
    {
        AddMatch(AMatch, TMatchType::mtSingles);
        AddLeg(AMatch, 1, 0, 7, kWonWithBands, 0, 11);
        AddLeg(AMatch, 1, 1, 8, kLostPlain, 321, 9);
        AddLeg(AMatch, 2, 0, 7, kLostPlain, 321, 9);
        AddLeg(AMatch, 2, 1, 8, kWonWithTons, 0, 15);
        AddLeg(AMatch, 3, 0, 7, kWonWithBands, 0, 11);
        AddLeg(AMatch, 3, 1, 8, kLostWithMax, 276, 6);
    }

    // Stale rows as an interrupted program leaves them.
    void AddStaleRows(int AMatch)
    {
        Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Darts,Points) VALUES(?,7,-3,-60)"), {AMatch});
        Exec(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Outshot,Darts,Legnum) VALUES(?,7,170,9,9)"),
             {AMatch});
    }

    // LegsPlayed, Legswon, Darts, Points, Tons, Tonplus, Maxs, BestShot; all
    // -1 when the row is missing.
    std::array<int, 8> Stats(int AMatch, int APlayer)
    {
        auto query = Query();
        if (!query->Open(QStringLiteral("SELECT * FROM SingleStats WHERE MatchId=? AND PlayerId=?"), {AMatch, APlayer})
            || query->IsEmpty())
            return {-1, -1, -1, -1, -1, -1, -1, -1};
        EXPECT_EQ(query->RecordCount(), 1) << "match " << AMatch << " player " << APlayer;
        std::array<int, 8> row{};
        int i = 0;
        for (const char* column :
             {"LegsPlayed", "Legswon", "Darts", "Points", "Tons", "Tonplus", "Maxs", "BestShot"})
            row[static_cast<size_t>(i++)] = query->AsInteger(QString::fromLatin1(column));
        return row;
    }

    // The checkouts of a match: player, leg, outshot, darts, match type.
    std::vector<std::array<int, 5>> Checkouts(int AMatch)
    {
        auto query = Query();
        EXPECT_TRUE(query->Open(QStringLiteral("SELECT * FROM DartsOut WHERE MatchId=? ORDER BY Legnum,PlayerId"),
                                {AMatch}));
        std::vector<std::array<int, 5>> rows;
        for (query->First(); !query->Eof(); query->Next())
            rows.push_back({query->AsInteger(QStringLiteral("PlayerId")), query->AsInteger(QStringLiteral("Legnum")),
                            query->AsInteger(QStringLiteral("Outshot")), query->AsInteger(QStringLiteral("Darts")),
                            query->AsInteger(QStringLiteral("MatchType"))});
        return rows;
    }

    // The running counters (tons, ton-plus, 180s) of one side's legs.
    std::vector<std::array<int, 3>> Counters(int AMatch, int ASide)
    {
        auto query = Query();
        EXPECT_TRUE(query->Open(QStringLiteral("SELECT FTons,FTonplus,FMaximums FROM Savedlegs "
                                               "WHERE FMatchId=? AND FScoreside=? ORDER BY FLegnum"),
                                {AMatch, ASide}));
        std::vector<std::array<int, 3>> rows;
        for (query->First(); !query->Eof(); query->Next())
            rows.push_back({query->AsInteger(QStringLiteral("FTons")), query->AsInteger(QStringLiteral("FTonplus")),
                            query->AsInteger(QStringLiteral("FMaximums"))});
        return rows;
    }

    TRebuildAllResult Rebuild()
    {
        FProgress.clear();
        const Result<TRebuildAllResult> result =
            RebuildAllMatchStats([this](int ADone, int ACount) { FProgress.emplace_back(ADone, ACount); }, Db());
        EXPECT_TRUE(result) << "the matches could not be listed: " << result.error().toStdString();
        return result.valueOr(TRebuildAllResult{});
    }

    std::vector<std::pair<int, int>> FProgress;
};

using Counts = std::vector<std::array<int, 3>>;

TEST_F(AllStatsRebuild, SinglesMatchGetsItsRowsCheckoutsAndRunningCounters)
{
    AddSinglesMatch(1);
    AddStaleRows(1);
    Exec(QStringLiteral("INSERT INTO Players (Id,Name,Playertype) VALUES(7,'Ann',1)"));

    const TRebuildAllResult result = Rebuild();
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.Matches, 1);
    EXPECT_EQ(FProgress, (std::vector<std::pair<int, int>>{{1, 1}}));

    // The broken row of negative darts is gone and recomputed.
    EXPECT_EQ(Stats(1, 7), (std::array{3, 2, 31, 501 + 180 + 501, 2, 2, 2, 81}));
    EXPECT_EQ(Stats(1, 8), (std::array{3, 1, 30, 180 + 501 + 225, 5, 0, 1, 100}));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM SingleStats")), 2);
    // One checkout per won leg; the stale one is gone. The type is the
    // player's (1 for Ann, 0 for a player not registered).
    EXPECT_EQ(Checkouts(1), (std::vector<std::array<int, 5>>{{7, 1, 81, 11, 0}, {8, 2, 100, 15, 0}, {7, 3, 81, 11, 0}}));
    EXPECT_EQ(Number(QStringLiteral("SELECT SUM(Playertype) FROM DartsOut WHERE PlayerId=7")), 2);
    EXPECT_EQ(Counters(1, 0), (Counts{{1, 1, 1}, {1, 1, 1}, {2, 2, 2}}));
    EXPECT_EQ(Counters(1, 1), (Counts{{0, 0, 0}, {5, 0, 0}, {5, 0, 1}}));

    // Rebuilding again changes nothing, and writes nothing: the rows are
    // right already.
    const qint64 changesBefore = Number(QStringLiteral("SELECT total_changes()"));
    ASSERT_TRUE(Rebuild().Ok());
    EXPECT_EQ(Number(QStringLiteral("SELECT total_changes()")), changesBefore);
    EXPECT_EQ(Stats(1, 7), (std::array{3, 2, 31, 501 + 180 + 501, 2, 2, 2, 81}));
    EXPECT_EQ(Checkouts(1).size(), 3u);

    // A checkout or a counter that went wrong is written right again.
    Exec(QStringLiteral("UPDATE DartsOut SET Darts=99 WHERE Legnum=2"));
    Exec(QStringLiteral("UPDATE SingleStats SET Tons=NULL WHERE PlayerId=7"));
    ASSERT_TRUE(Rebuild().Ok());
    EXPECT_EQ(Checkouts(1), (std::vector<std::array<int, 5>>{{7, 1, 81, 11, 0}, {8, 2, 100, 15, 0}, {7, 3, 81, 11, 0}}));
    EXPECT_EQ(Stats(1, 7), (std::array{3, 2, 31, 501 + 180 + 501, 2, 2, 2, 81}));
}

TEST_F(AllStatsRebuild, CheckoutsCarryTheMatchDateAndLegFormatAndNoDateForAMatchWithout)
{
    AddSinglesMatch(1);
    AddSinglesMatch(2);
    Exec(QStringLiteral("UPDATE Matchlog SET TheDate=NULL WHERE Id=2"));

    ASSERT_TRUE(Rebuild().Ok());
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM DartsOut WHERE MatchId=1 AND LegFormat=501 "
                                    "AND TheDate='2024-05-04 20:00:00'")),
              3);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM DartsOut WHERE MatchId=2 AND LegFormat=501 "
                                    "AND TheDate IS NULL")),
              3);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM DartsOut")), 6);
}

TEST_F(AllStatsRebuild, CountersPairLegsBySideWhenALegHasOneSideOnly)
{
    // Leg 2 was stored for the right side only; the left side's counters go
    // on from its own leg 1 to its leg 3.
    AddMatch(1, TMatchType::mtSingles);
    AddLeg(1, 1, 0, 7, kWonWithBands, 0, 11);
    AddLeg(1, 1, 1, 8, kLostWithMax, 276, 6);
    AddLeg(1, 2, 1, 8, kWonWithTons, 0, 15);
    AddLeg(1, 3, 0, 7, kWonWithBands, 0, 11);
    AddLeg(1, 3, 1, 8, kLostWithMax, 276, 6);
    // The next match starts from 0.
    AddSinglesMatch(2);

    ASSERT_TRUE(Rebuild().Ok());
    EXPECT_EQ(Counters(1, 0), (Counts{{1, 1, 1}, {2, 2, 2}}));
    EXPECT_EQ(Counters(1, 1), (Counts{{0, 0, 1}, {5, 0, 1}, {5, 0, 2}}));
    EXPECT_EQ(Counters(2, 0), (Counts{{1, 1, 1}, {1, 1, 1}, {2, 2, 2}}));
}

TEST_F(AllStatsRebuild, CountyMatchGivesEachBlockOfLegsItsPlayersRow)
{
    // Left: A (id 21) legs 1-2, B (id 22) leg 3; right: C (id 23) throughout.
    AddMatch(1, TMatchType::mtSingles, TGameType::gtCounty);
    AddLeg(1, 1, 0, 21, kWonWithBands, 0, 11);
    AddLeg(1, 1, 1, 23, kLostPlain, 321, 9);
    AddLeg(1, 2, 0, 21, kLostWithMax, 276, 6);
    AddLeg(1, 2, 1, 23, kWonWithTons, 0, 15);
    AddLeg(1, 3, 0, 22, kWonWithBands, 0, 11);
    AddLeg(1, 3, 1, 23, kLostPlain, 321, 9);

    ASSERT_TRUE(Rebuild().Ok());
    EXPECT_EQ(Stats(1, 21), (std::array{2, 1, 17, 501 + 225, 1, 1, 2, 81}));
    EXPECT_EQ(Stats(1, 22), (std::array{1, 1, 11, 501, 1, 1, 1, 81}));
    EXPECT_EQ(Stats(1, 23), (std::array{3, 1, 33, 180 + 501 + 180, 5, 0, 0, 100}));
    EXPECT_EQ(Checkouts(1), (std::vector<std::array<int, 5>>{{21, 1, 81, 11, 0}, {23, 2, 100, 15, 0}, {22, 3, 81, 11, 0}}));
}

TEST_F(AllStatsRebuild, FailedMatchIsCountedKeepsItsRowsAndTheOthersAreRebuilt)
{
    AddSinglesMatch(1);
    AddSinglesMatch(2);
    AddSinglesMatch(3);
    // A pairs match whose pair is not registered cannot be rebuilt either.
    AddMatch(4, TMatchType::mtDoubles);
    AddLeg(4, 1, 0, 99, kWonWithBands, 0, 11);
    for (const int match : {1, 2, 3, 4})
        AddStaleRows(match);
    // Match 2's statistics rows cannot be written.
    Exec(QStringLiteral("CREATE TRIGGER Broken BEFORE UPDATE ON SingleStats WHEN NEW.MatchId=2 "
                        "BEGIN SELECT RAISE(ABORT,'broken'); END"));
    Exec(QStringLiteral("CREATE TRIGGER BrokenNew BEFORE INSERT ON SingleStats WHEN NEW.MatchId=2 "
                        "BEGIN SELECT RAISE(ABORT,'broken'); END"));

    const TRebuildAllResult result = Rebuild();
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Matches, 4);
    EXPECT_EQ(result.FailedMatches, (std::vector<int>{2, 4}));
    EXPECT_TRUE(result.FirstError.contains(QStringLiteral("broken"))) << result.FirstError.toStdString();
    EXPECT_EQ(FProgress, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));

    for (const int match : {1, 3}) {
        EXPECT_EQ(Stats(match, 7), (std::array{3, 2, 31, 501 + 180 + 501, 2, 2, 2, 81})) << "match " << match;
        EXPECT_EQ(Checkouts(match).size(), 3u) << "match " << match;
        EXPECT_EQ(Counters(match, 0), (Counts{{1, 1, 1}, {1, 1, 1}, {2, 2, 2}})) << "match " << match;
    }
    // The failed matches are as they were: none of their rows was deleted
    // or half rewritten, but for the broken rows, which go from every match
    // before the matches are rebuilt.
    for (const int match : {2, 4}) {
        EXPECT_EQ(Stats(match, 7), (std::array{-1, -1, -1, -1, -1, -1, -1, -1})) << "match " << match;
        EXPECT_EQ(Checkouts(match), (std::vector<std::array<int, 5>>{{7, 9, 170, 9, 0}})) << "match " << match;
        EXPECT_EQ(Counters(match, 0).front(), (std::array{9, 9, 9})) << "match " << match;
    }
}

TEST_F(AllStatsRebuild, AFailedMatchOfALaterBatchFailsAloneAndEveryMatchIsTold)
{
    // Matches without legs up to the end of the first batch, then three
    // played ones across the batches' border.
    const int border = static_cast<int>(RebuildBatchMatches);
    for (int match = 1; match < border; ++match)
        AddMatch(match, TMatchType::mtSingles);
    for (const int match : {border, border + 1, border + 2}) {
        AddSinglesMatch(match);
        AddStaleRows(match);
    }
    Exec(QStringLiteral("CREATE TRIGGER Broken BEFORE INSERT ON SingleStats WHEN NEW.MatchId=? "
                        "BEGIN SELECT RAISE(ABORT,'broken'); END")
             .replace(u'?', QString::number(border + 1)));

    const TRebuildAllResult result = Rebuild();
    EXPECT_EQ(result.Matches, border + 2);
    EXPECT_EQ(result.FailedMatches, std::vector<int>{border + 1});
    ASSERT_EQ(FProgress.size(), static_cast<size_t>(border + 2));
    EXPECT_EQ(FProgress.back(), std::make_pair(border + 2, border + 2));
    for (const int match : {border, border + 2})
        EXPECT_EQ(Stats(match, 7), (std::array{3, 2, 31, 501 + 180 + 501, 2, 2, 2, 81})) << "match " << match;
    EXPECT_EQ(Stats(border + 1, 7), (std::array{-1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Checkouts(border + 1), (std::vector<std::array<int, 5>>{{7, 9, 170, 9, 0}}));
}

TEST_F(AllStatsRebuild, MatchesNotRebuiltKeepTheirRowsButBrokenOnesAndUnloggedCheckoutsGo)
{
    AddSinglesMatch(1);
    // Mixed doubles and an ordinary team match: their rows are not rebuilt,
    // so they stay; only their leg counters are recounted.
    AddMatch(2, TMatchType::mtMixedDoubles);
    AddLeg(2, 1, 0, 31, kWonWithBands, 0, 11);
    AddMatch(3, TMatchType::mtTeam, TGameType::gtLegMatch);
    AddLeg(3, 1, 0, 41, kWonWithBands, 0, 11);
    // 50 and 51: matches no longer logged.
    for (const int match : {2, 3, 50}) {
        AddStaleRows(match);
        Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Darts,Points,LegsPlayed) VALUES(?,9,30,501,2)"),
             {match});
    }
    Exec(QStringLiteral("UPDATE DartsOut SET MatchType=5-MatchId WHERE MatchId IN (2,3)"));
    // Checkouts of no logged match: of singles, pairs and team matches they
    // go, of mixed doubles and triples they stay.
    for (const int type : {1, 2, 3, 4})
        Exec(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Outshot,Darts,Legnum,MatchType) "
                            "VALUES(51,7,100,9,?,?)"),
             {type, type});

    ASSERT_TRUE(Rebuild().Ok());
    EXPECT_EQ(Checkouts(1).size(), 3u);
    EXPECT_EQ(Checkouts(2), (std::vector<std::array<int, 5>>{{7, 9, 170, 9, 3}}));
    EXPECT_EQ(Checkouts(3), (std::vector<std::array<int, 5>>{{7, 9, 170, 9, 2}}));
    EXPECT_TRUE(Checkouts(50).empty());
    EXPECT_EQ(Checkouts(51), (std::vector<std::array<int, 5>>{{7, 3, 100, 9, 3}, {7, 4, 100, 9, 4}}));
    for (const int match : {2, 3, 50}) {
        EXPECT_EQ(Stats(match, 7), (std::array{-1, -1, -1, -1, -1, -1, -1, -1})) << "match " << match;
        EXPECT_EQ(Stats(match, 9), (std::array{2, 0, 30, 501, 0, 0, 0, 0})) << "match " << match;
    }
    EXPECT_EQ(Counters(2, 0), (Counts{{1, 1, 1}}));
    EXPECT_EQ(Counters(3, 0), (Counts{{1, 1, 1}}));
}

TEST_F(AllStatsRebuild, EmptyFileIsNoFailureButAnUnreadableMatchListIs)
{
    // Without matches, the broken rows still go; the checkouts are left.
    AddStaleRows(50);
    const TRebuildAllResult result = Rebuild();
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.Matches, 0);
    EXPECT_TRUE(FProgress.empty());
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM SingleStats")), 0);
    EXPECT_EQ(Checkouts(50).size(), 1u);

    Exec(QStringLiteral("ALTER TABLE Matchlog RENAME TO Gone"));
    EXPECT_FALSE(RebuildAllMatchStats({}, Db()));
}

}  // namespace
