/*
 * Checks that a player's SingleStats row for one match can be recomputed from the legs stored in
 * Savedlegs. A test first inserts legs, each with its visits, points left and darts, then calls a
 * rebuild function or a TQovStats method, and reads the row back to compare it with totals worked
 * out by hand. Singles legs belong to one player, while pairs and triples legs are stored under an
 * entry id and must be split among the partners by turn. The last tests cover missing entries or
 * players and a write that the database refuses.
 */
#include "engine/stats/MatchStatsRebuild.h"
#include "platform/DbQuery.h"
#include "storage/stats/QovStats.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace qov;

namespace {

constexpr int kMatch = 5;
constexpr int kOtherMatch = 6;

// A SingleStats row as the rebuild writes it.
struct RebuildRow {
    // The expected rows below are positional: legs played, legs won, darts, points, three score
    // bands, best shot. Reordering these fields would silently change what each literal means.
    int LegsPlayed = 0;
    int Legswon = 0;
    int Darts = 0;
    int Points = 0;
    // The bands do not overlap: in these tests visits of 100 and 101 count in Tons, 140 and 141 in
    // Tonplus, and 180 in Maxs only.
    int Tons = 0;
    int Tonplus = 0;
    int Maxs = 0;
    // Highest checkout, not highest visit: a player with three 180s and a 141 finish is expected
    // to have 141. It stays 0 without a checkout.
    int BestShot = 0;

    bool operator==(const RebuildRow&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RebuildRow; a failed comparison then prints readable fields.
void PrintTo(const RebuildRow& ARow, std::ostream* AOut)
{
    *AOut << "legs " << ARow.LegsPlayed << "/" << ARow.Legswon << ", darts " << ARow.Darts << ", points "
          << ARow.Points << ", bands " << ARow.Tons << "/" << ARow.Tonplus << "/" << ARow.Maxs << ", best "
          << ARow.BestShot;
}

// Exec, Query, Db and Number come from the base fixture. The row counts in the tests rely on
// SingleStats being empty when a test starts.
class MatchStatsRebuild : public MatchDatabaseTest {
protected:
    // One side of one leg: the entry id, its score-sheet text, the points
    // left and the darts thrown.
    void AddLeg(int AMatch, int ALeg, int ASide, int AEntry, const QString& AGridtext, int APointsLeft, int ADarts)
    {
        Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,Gridtext,FPointsleft,"
                            "FDartsUsed) VALUES(?,?,?,?,?,?,?)"),
             {AMatch, ALeg, ASide, AEntry, AGridtext, APointsLeft, ADarts});
    }

    // A singles match of three legs between players 7 (left) and 8 (right).
    void AddSinglesMatch()
    {
        // The text alternates points scored and points left, counting down from 501: 100 leaves
        // 401, 140 leaves 261, 180 leaves 81, and 81 leaves 0. Eleven darts are three full visits
        // plus a two-dart checkout.
        AddLeg(kMatch, 1, 0, 7, QStringLiteral("100;401;140;261;180;81;81;0;"), 0, 11);
        AddLeg(kMatch, 1, 1, 8, QStringLiteral("60;441;60;381;60;321;"), 321, 9);
        // A lost leg: four visits of 45 make 180, so 321 remain after 12 darts. These points and
        // darts still count towards the totals.
        AddLeg(kMatch, 2, 0, 7, QStringLiteral("45;456;45;411;45;366;45;321;"), 321, 12);
        AddLeg(kMatch, 2, 1, 8, QStringLiteral("100;401;100;301;100;201;101;100;100;0;"), 0, 15);
        AddLeg(kMatch, 3, 0, 7, QStringLiteral("180;321;180;141;141;0;"), 0, 9);
        AddLeg(kMatch, 3, 1, 8, QStringLiteral("26;475;26;449;"), 449, 6);
    }

    void AddPlayer(int AId, const QString& AName)
    {
        Exec(QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES(?,?,?,?)"),
             {AId, AName, AName, AName});
    }

    std::optional<RebuildRow> Row(int AMatch, int APlayer)
    {
        auto query = Query();
        // A failed query and an absent row both give nullopt, so a test expecting no row cannot
        // tell the two apart.
        if (!query->Open(QStringLiteral("SELECT * FROM SingleStats WHERE MatchId=? AND PlayerId=?"), {AMatch, APlayer})
            || query->IsEmpty())
            return std::nullopt;
        // Guards against a rebuild that adds a second row for the same match and player instead of
        // replacing the first.
        EXPECT_EQ(query->RecordCount(), 1);
        const auto value = [&query](const char* AColumn) { return query->AsInteger(QString::fromLatin1(AColumn)); };
        return RebuildRow{value("LegsPlayed"), value("Legswon"), value("Darts"),   value("Points"),
                        value("Tons"),       value("Tonplus"), value("Maxs"),    value("BestShot")};
    }

    qint64 StatsRows() { return Number(QStringLiteral("SELECT COUNT(*) FROM SingleStats")); }
};

TEST_F(MatchStatsRebuild, SinglesRowsAreRecomputedFromTheLegsOfEachSide)
{
    AddSinglesMatch();
    // Running rows gone wrong, and a row of another match that must stay.
    Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,BestShot) "
                        "VALUES(?,7,-60,-3,9,9,170)"),
         {kMatch});
    Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed) VALUES(?,7,99,9,1)"),
         {kOtherMatch});

    ASSERT_TRUE(RebuildMatchPlayerStats(kMatch, 7, Db()));
    ASSERT_TRUE(RebuildMatchPlayerStats(kMatch, 8, Db()));

    // Darts are 11 + 12 + 9 = 32 and points 501 + 180 + 501 = 1182. The wrong starting values,
    // such as the best shot of 170, must leave no trace.
    EXPECT_EQ(Row(kMatch, 7), (RebuildRow{3, 2, 32, 1182, 1, 2, 3, 141}));
    EXPECT_EQ(Row(kMatch, 8), (RebuildRow{3, 1, 30, 733, 5, 0, 0, 100}));
    EXPECT_EQ(Row(kOtherMatch, 7), (RebuildRow{1, 0, 9, 99, 0, 0, 0, 0}));
    EXPECT_EQ(StatsRows(), 3);

    // Rebuilding again gives the same rows, not doubled ones.
    ASSERT_TRUE(RebuildMatchPlayerStats(kMatch, 7, Db()));
    EXPECT_EQ(Row(kMatch, 7), (RebuildRow{3, 2, 32, 1182, 1, 2, 3, 141}));
    EXPECT_EQ(StatsRows(), 3);
}

TEST_F(MatchStatsRebuild, TheObjectFollowsTheWrittenRow)
{
    AddSinglesMatch();
    // The object starts with wrong values to show that the rebuild replaces them instead of adding
    // to them.
    TQovStats stats;
    stats.SetDarts(500);
    stats.SetLegsWon(4);
    ASSERT_TRUE(stats.RebuildSingleStats(kMatch, 8, Db()));
    EXPECT_EQ(stats.Darts(), 30);
    EXPECT_EQ(stats.LegsWon(), 1);
    EXPECT_FALSE(stats.Won());
    EXPECT_FLOAT_EQ(stats.Average(), 733.0f / 30.0f);
    EXPECT_EQ(stats.Id(),
              Number(QStringLiteral("SELECT Id FROM SingleStats WHERE MatchId=? AND PlayerId=8"), {kMatch}));

    // The same object is reused for the other side, so the result must follow the new row: player
    // 7 won two of the three legs, player 8 only one.
    ASSERT_TRUE(stats.RebuildSingleStats(kMatch, 7, Db()));
    EXPECT_TRUE(stats.Won());
}

TEST_F(MatchStatsRebuild, APlayerWithoutLegsInTheMatchGetsAnEmptyRow)
{
    AddSinglesMatch();
    ASSERT_TRUE(RebuildMatchPlayerStats(kMatch, 9, Db()));
    // The row must exist with zeros; a missing row would be nullopt and fail this comparison.
    EXPECT_EQ(Row(kMatch, 9), RebuildRow{});
}

TEST_F(MatchStatsRebuild, ALegWithoutScoreSheetTextAddsItsDartsAndWinButNoVisits)
{
    AddLeg(kMatch, 1, 0, 7, QStringLiteral("180;321;180;141;141;0;"), 0, 9);
    AddLeg(kMatch, 2, 0, 7, QString(), 0, 18);
    ASSERT_TRUE(RebuildMatchPlayerStats(kMatch, 7, Db()));
    // Darts are 9 + 18 = 27 and both legs count as won, but the 501 points and the bands come from
    // the first leg alone.
    EXPECT_EQ(Row(kMatch, 7), (RebuildRow{2, 2, 27, 501, 0, 1, 2, 141}));
}

TEST_F(MatchStatsRebuild, PairsPartnersGetTheVisitsTheyThrew)
{
    // Partner 1 throws the even visits, partner 2 the odd ones.
    AddLeg(kMatch, 1, 0, 30, QStringLiteral("100;401;60;341;140;201;180;21;21;0;"), 0, 14);
    // A lost leg of two visits: 60 goes to player 7 and 45 to player 8, three darts each.
    AddLeg(kMatch, 2, 0, 30, QStringLiteral("60;441;45;396;"), 396, 6);
    AddLeg(kMatch, 3, 0, 30, QStringLiteral("100;401;100;301;100;201;100;101;61;40;40;0;"), 0, 18);
    TQovStats stats;
    ASSERT_TRUE(stats.RebuildPairsStats(kMatch, 30, 7, 8, Db()));

    // The checkout of leg 1 took two darts: its thrower loses one.
    EXPECT_EQ(Row(kMatch, 7), (RebuildRow{3, 2, 20, 582, 3, 1, 0, 21}));
    // Player 8 threw 60 and 180, then 45, then 100, 100 and 40: 525 points in six visits of three
    // darts. Both partners are credited with the two won legs, whoever checked out.
    EXPECT_EQ(Row(kMatch, 8), (RebuildRow{3, 2, 18, 525, 2, 0, 1, 40}));
    EXPECT_EQ(StatsRows(), 2);
}

TEST_F(MatchStatsRebuild, APartnerWhoMadeNoCheckoutHasNoBestShot)
{
    AddLeg(kMatch, 1, 0, 30, QStringLiteral("100;401;60;341;140;201;180;21;20;1;1;0;"), 0, 18);
    ASSERT_TRUE(TQovStats().RebuildPairsStats(kMatch, 30, 7, 8, Db()));
    // Player 7 threw 100, 140 and 20; the closing visit of 1 was player 8's, so only that partner
    // gets a best shot.
    EXPECT_EQ(Row(kMatch, 7)->BestShot, 0);
    EXPECT_EQ(Row(kMatch, 8)->BestShot, 1);
    EXPECT_EQ(Row(kMatch, 7)->Legswon, 1);
    EXPECT_EQ(Row(kMatch, 8)->Legswon, 1);
}

TEST_F(MatchStatsRebuild, TriplesPartnersThrowInTurn)
{
    AddPlayer(7, QStringLiteral("Anna"));
    AddPlayer(8, QStringLiteral("Bert"));
    AddPlayer(9, QStringLiteral("Cleo"));
    Exec(QStringLiteral("INSERT INTO Triples (Id,Player1,Player2,Player3) VALUES(40,7,8,9)"));
    AddLeg(kMatch, 1, 1, 40, QStringLiteral("100;401;140;261;180;81;60;21;21;0;"), 0, 14);

    ASSERT_TRUE(RebuildMatchTriplesStats(kMatch, 40, Db()));
    // Five visits rotate 7, 8, 9, 7, 8. Player 7 scores 100 + 60 with six darts, and player 8
    // scores 140 + 21 with five because the checkout took two.
    EXPECT_EQ(Row(kMatch, 7), (RebuildRow{1, 1, 6, 160, 1, 0, 0, 0}));
    EXPECT_EQ(Row(kMatch, 8), (RebuildRow{1, 1, 5, 161, 0, 1, 0, 21}));
    EXPECT_EQ(Row(kMatch, 9), (RebuildRow{1, 1, 3, 180, 0, 0, 1, 0}));
}

TEST_F(MatchStatsRebuild, ThePairIsLoadedForItsPlayers)
{
    AddPlayer(7, QStringLiteral("Anna"));
    AddPlayer(8, QStringLiteral("Bert"));
    Exec(QStringLiteral("INSERT INTO Pairs (Id,Player1,Player2) VALUES(30,7,8)"));
    AddLeg(kMatch, 1, 0, 30, QStringLiteral("100;401;60;341;140;201;180;21;21;0;"), 0, 14);

    // Only the entry id is passed here, so the partners must be found through the Pairs row,
    // unlike RebuildPairsStats, which is given both player ids.
    ASSERT_TRUE(RebuildMatchPairsStats(kMatch, 30, Db()));
    EXPECT_EQ(Row(kMatch, 7), (RebuildRow{1, 1, 8, 261, 1, 1, 0, 21}));
    EXPECT_EQ(Row(kMatch, 8), (RebuildRow{1, 1, 6, 240, 0, 0, 1, 0}));
}

TEST_F(MatchStatsRebuild, NoRowIsWrittenForAnEntryOrPlayerThatIsNotThere)
{
    AddPlayer(7, QStringLiteral("Anna"));
    // The second partner's player row was deleted.
    Exec(QStringLiteral("INSERT INTO Pairs (Id,Player1,Player2) VALUES(30,7,8)"));
    AddLeg(kMatch, 1, 0, 30, QStringLiteral("100;401;60;341;140;201;180;21;21;0;"), 0, 14);

    EXPECT_FALSE(RebuildMatchPairsStats(kMatch, 31, Db()));
    EXPECT_FALSE(RebuildMatchTriplesStats(kMatch, 40, Db()));
    EXPECT_FALSE(RebuildMatchPlayerStats(kMatch, 0, Db()));
    EXPECT_EQ(StatsRows(), 0);

    // One missing partner does not fail the rebuild: the remaining player still gets a row, and
    // none is written under a zero or negative id.
    ASSERT_TRUE(RebuildMatchPairsStats(kMatch, 30, Db()));
    EXPECT_TRUE(Row(kMatch, 7).has_value());
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM SingleStats WHERE PlayerId<=0")), 0);
    EXPECT_EQ(StatsRows(), 1);
}

TEST_F(MatchStatsRebuild, ThePartnersRowsLandTogetherOrNotAtAll)
{
    AddLeg(kMatch, 1, 0, 30, QStringLiteral("100;401;60;341;140;201;180;21;21;0;"), 0, 14);
    // Points of 1 mark the old row; a completed rebuild would replace them with 261.
    Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points) VALUES(?,7,1)"), {kMatch});
    // The trigger makes the insert for player 8 fail, which forces an error partway through
    // writing the pair.
    Exec(QStringLiteral("CREATE TRIGGER RefusePlayer8 BEFORE INSERT ON SingleStats WHEN NEW.PlayerId=8 "
                        "BEGIN SELECT RAISE(ABORT,'refused'); END"));

    const Result<void> refused = TQovStats().RebuildPairsStats(kMatch, 30, 7, 8, Db());
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().contains(QStringLiteral("refused"))) << refused.error().toStdString();
    // The old value must survive, so nothing written for player 7 may remain once the partner's
    // insert is refused.
    EXPECT_EQ(Row(kMatch, 7)->Points, 1);
    EXPECT_FALSE(Row(kMatch, 8).has_value());
}

}  // namespace
