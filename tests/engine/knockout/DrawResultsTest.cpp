#include "domain/knockout/BoxNumbering.h"
#include "engine/knockout/KnockoutResult.h"
#include "tests/engine/knockout/KnockoutFixture.h"

using namespace qov;

namespace {

class DrawResultsTest : public DrawDatabaseTest {
protected:
    // A full first round of the draw type: entries 1 ... P in place order,
    // stored as the draw window stores them.
    QVector<int> FillDraw(TDrawType AType, int ABestOf)
    {
        Sheet->SetDrawType(AType);
        const QVector<int> players = AddPlayers(Sheet->Places());
        for (const int player : players)
            Sheet->InsertIntoFirstAvailable(player);
        BestOfLegs(ABestOf);
        return players;
    }

    TDrawLabel& Box(int AIndex) { return *Sheet->GetDrawlabel(AIndex); }

    // The legs a place has in the Draw table.
    qint64 StoredLegs(int AIndex, int APlayer)
    {
        return Number(QStringLiteral("SELECT Legswon FROM Draw WHERE Matchnum=? AND PlayerId=?"), {AIndex, APlayer});
    }
};

}  // namespace

TEST(DrawResults, EveryWinnerOfEveryDrawSizeIsCarriedToTheFinal)
{
    for (int type = 0; type <= 8; ++type) {
        DrawSheet sheet;
        sheet.SetTournamentId(1);
        sheet.SetDrawType(TDDrawhelper::IntToDrawtype(type));
        const int places = sheet.Places();
        SCOPED_TRACE(places);
        // Entry n stands in place n (counted from 1, upper before lower).
        for (int place = 1; place <= places; ++place)
            sheet.InsertPlayer(place, (place - 1) / 2, 0, 0, 0, false, place % 2 == 1, false);
        // Round by round the entry with the smaller number wins 1-0 (best
        // of 0: one leg wins).
        const int rounds = RoundCount(places);
        for (int round = 1; round <= rounds; ++round) {
            const int first = FirstBoxOfRound(places, round);
            for (int index = first; index < first + BoxesInRound(places, round); ++index) {
                TDrawLabel& box = *sheet.GetDrawlabel(index);
                // Box j of round r holds the best of its two halves of 2^r places.
                const int j = index - first;
                ASSERT_EQ(box.PlayerId1(), j * (1 << round) + 1) << index;
                ASSERT_EQ(box.PlayerId2(), j * (1 << round) + (1 << (round - 1)) + 1) << index;
                box.SetLegs1(1);
            }
        }
        EXPECT_EQ(sheet.GetDrawlabel(places - 2)->PlayerId1(), 1);
        EXPECT_EQ(sheet.GetDrawlabel(places - 2)->PlayerId2(), places / 2 + 1);
        EXPECT_TRUE(sheet.IsDrawFull());
    }
}

TEST_F(DrawResultsTest, AWinningResultMovesTheWinnerIntoItsPlaceOfTheNextBox)
{
    const QVector<int> players = FillDraw(TDrawType::dr16, 5);
    Box(2).SetLegs1(3);
    EXPECT_EQ(Box(9).PlayerId1(), players[4]);
    Box(3).SetLegs2(3);
    EXPECT_EQ(Box(9).PlayerId2(), players[7]);
    EXPECT_EQ(Box(9).Player2(), QStringLiteral("First8 Last8-KEN"));
    EXPECT_TRUE(DrawRows().contains(QStringLiteral("9:U:%1:0").arg(players[4])));
    EXPECT_TRUE(DrawRows().contains(QStringLiteral("9:L:%1:0").arg(players[7])));
    // Not yet a win, and the final moves nobody.
    Box(4).SetLegs1(2);
    EXPECT_EQ(Box(10).PlayerId1(), 0);
    Box(14).SetLegs1(3);
    EXPECT_EQ(Box(14).Legs1(), 3);
    // A box without a format is won by one leg.
    Sheet->SetTourdataValue(TTourData());
    Sheet->InsertPlayer(players[10], 5, 0, 0, 0, false, true, false);
    Box(5).SetLegs2(1);
    EXPECT_EQ(Box(10).PlayerId2(), players[11]);
}

TEST_F(DrawResultsTest, ABoxWhoseEntryWentOnWithoutAResultIsAWalkover)
{
    const QVector<int> players = FillDraw(TDrawType::dr8, 5);
    Sheet->MovePlayerToNextPos(0, players[0], true);
    EXPECT_TRUE(Sheet->IsInNextRound(0));
    Sheet->SetIsWalkover();
    EXPECT_TRUE(Box(0).IsWalkover());
    EXPECT_FALSE(Box(1).IsWalkover());
    EXPECT_EQ(Box(0).StateColour(Qt::white), DefaultWalkoverColour);
    // A result entered later keeps the mark; a played box is no walk-over.
    Box(0).SetMatchId(5);
    ASSERT_TRUE(ApplyKnockoutResult(Db(), *Sheet, {0, 0, 3, 0}));
    EXPECT_TRUE(Box(0).IsWalkover());
    EXPECT_EQ(Box(0).StateColour(Qt::white), DefaultWalkoverColour);
    Sheet->MovePlayerToNextPos(1, players[2], true);
    Box(1).SetLegs1(1);
    EXPECT_FALSE(Sheet->IsInNextRound(1));
    Sheet->CheckForWO(1);
    EXPECT_FALSE(Box(1).IsWalkover());
    Sheet->Clear(0);
    EXPECT_FALSE(Box(0).IsWalkover());
    // Not while a first-round place is empty.
    Sheet->MovePlayerToNextPos(2, players[4], true);
    Sheet->SetIsWalkover();
    EXPECT_FALSE(Box(2).IsWalkover());
}

TEST_F(DrawResultsTest, BoardAndTimeAreStoredForBothPlaces)
{
    FillDraw(TDrawType::dr8, 5);
    EXPECT_TRUE(Sheet->ApplyBoardTime(2, 2, QStringLiteral("7"), QStringLiteral("19:30")));
    EXPECT_EQ(Box(2).Board(), QStringLiteral("7"));
    EXPECT_EQ(Box(2).Time(), QStringLiteral("19:30"));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE Matchnum=2 AND Board='7' AND BTime='19:30'")), 2);
    // A box of the second round has no rows yet: both are made.
    EXPECT_TRUE(Sheet->ApplyBoardTime(5, 5, QStringLiteral("2"), QStringLiteral("20:00")));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE Matchnum=5 AND Board='2'")), 2);
    DbConnection closed;
    Sheet->SetAdoConnection(closed);
    EXPECT_FALSE(Sheet->ApplyBoardTime(5, 5, QStringLiteral("3"), QStringLiteral("20:00")));
    // A refused write comes back with the engine's text.
    Sheet->SetAdoConnection(Db());
    Exec(QStringLiteral("CREATE TRIGGER NoBoard BEFORE UPDATE ON Draw BEGIN SELECT RAISE(ABORT,'locked'); END"));
    const Result<void> refused = Sheet->ApplyBoardTime(2, 2, QStringLiteral("8"), QStringLiteral("19:45"));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("locked")));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE Matchnum=2 AND Board='7'")), 2);
    EXPECT_EQ(Box(5).Board(), QStringLiteral("3"));
}

TEST_F(DrawResultsTest, APressOnTheLegsTellsTheWindowOnlyOverAnEntry)
{
    const QVector<int> players = FillDraw(TDrawType::dr8, 5);
    std::vector<std::pair<int, int>> told;
    Sheet->OnClickedResult = [&](TDrawLabel& ABox, int ALegs, int APlayer) {
        told.emplace_back(ABox.Index(), APlayer);
        EXPECT_EQ(ALegs, 0);
    };
    Sheet->ClickedResult(1, false);
    Sheet->ClickedResult(5, true);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, players[3]}}));
    EXPECT_EQ(StoredLegs(1, players[3]), 0);
}

TEST_F(DrawResultsTest, AWinnerAlreadyInPlaceIsNotWrittenAgain)
{
    FillDraw(TDrawType::dr8, 5);
    ASSERT_TRUE(ApplyKnockoutResult(Db(), *Sheet, {0, 0, 3, 1}));
    Exec(QStringLiteral("DELETE FROM Draw WHERE Matchnum=4"));
    Sheet->GetScoreSet(Box(0));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE Matchnum=4")), 0);
}

TEST_F(DrawResultsTest, FormatsComeFromTheRangeOfTheBoxInAnyOfElevenRanges)
{
    Sheet->SetDrawType(TDrawType::dr2048);
    TTourData formats;
    formats.TournamentId = Tournament;
    formats.Count = 11;
    // Ranges counted by match number, one per round, the final best of 21.
    for (int round = 1; round <= 11; ++round) {
        const int first = FirstBoxOfRound(2048, round);
        formats.Data[static_cast<std::size_t>(round)] = {first + 1, first + BoxesInRound(2048, round),
                                                         round + 10, 0};
    }
    Sheet->SetTourdataValue(formats);
    EXPECT_EQ(Sheet->GetPlayFormatFromIndex(2046).BestOfLegs, 21);
    EXPECT_EQ(Sheet->GetPlayFormatFromIndex(0).BestOfLegs, 11);
    EXPECT_EQ(Sheet->GetPlayFormatFromIndex(2047).BestOfLegs, 0);
    Sheet->SetTourdata();
    EXPECT_EQ(Sheet->GetDrawlabel(2046)->BestOfLegs(), 21);
    EXPECT_EQ(Sheet->GetDrawlabel(1024)->BestOfLegs(), 12);
    // Ranges that do not start at 1 count box indexes.
    formats.Data[1] = {0, 10, 3, 0};
    Sheet->SetTourdataValue(formats);
    EXPECT_EQ(Sheet->GetPlayFormatFromIndex(10).BestOfLegs, 3);
    Sheet->SetFinalsTourdata();
    EXPECT_EQ(Sheet->Tourdata().Count, 5);
}
