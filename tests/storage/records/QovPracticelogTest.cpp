/*
 * Checks the practice log: matches are opened with GetNewMatchId, visits are added with AddScore,
 * and the static functions list, total and delete them. RTBoardData holds the visits and
 * RTBoardLog the matches with their stored totals, so several tests compare what is computed from
 * the visits with what the log row says. Visits are told apart by match, player, side, leg and
 * line, and repeating that combination replaces the earlier visit.
 */
#include "storage/records/QovPracticelog.h"

#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

namespace qov {
namespace {

class Practicelog : public MatchDatabaseTest {
protected:
    int AddPlayer(const QString& AName, int APlayertype)
    {
        Exec(QStringLiteral("INSERT INTO Players (Name, Lastname, Playertype) VALUES (?, ?, ?)"),
             {AName, AName, APlayertype});
        // The row just inserted has the highest id, as nothing else writes to the table in
        // between.
        return int(Number(QStringLiteral("SELECT MAX(ID) FROM Players")));
    }

    // A new practice match of the players in a log of its own.
    std::unique_ptr<TQovPracticelog> NewMatch(int APlayer1, int APlayer2)
    {
        auto log = std::make_unique<TQovPracticelog>(*FConnection);
        // A second player of 0 makes it a match of one player.
        const Result<int> id = log->GetNewMatchId(APlayer1, APlayer2, TPracticetype::ptRoundTheBoard);
        EXPECT_TRUE(id.ok()) << id.error().toStdString();
        // Visits are written under the id held by the log object, so it has to be set before the
        // first AddScore.
        log->SetMatchId(id.valueOr(0));
        return log;
    }

    // The order here runs from player to points, while AddScore wants hits and points first and
    // the player near the end. All are plain ints, so the compiler would not notice a swap.
    void Visit(TQovPracticelog& ALog, int APlayer, int ASide, int ALeg, int ALine, int AHits, int APoints)
    {
        const Result<void> added = ALog.AddScore(AHits, APoints, ALeg, ASide, ALine, APlayer, 3);
        ASSERT_TRUE(added.ok()) << added.error().toStdString();
    }
};

TEST_F(Practicelog, VisitsAreOneRowPerLineSideLegAndPlayerAndTheTotalsFollow)
{
    const int anna = AddPlayer(QStringLiteral("Anna"), 1);
    const int bert = AddPlayer(QStringLiteral("Bert"), 0);
    auto log = NewMatch(anna, bert);
    Visit(*log, anna, 0, 1, 1, 2, 4);
    Visit(*log, anna, 0, 2, 1, 1, 2);   // the same line in another leg: a row of its own
    Visit(*log, anna, 0, 1, 1, 3, 6);   // the same line, side and leg again: overwritten
    Visit(*log, bert, 1, 1, 1, 1, 2);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RTBoardData")), 3);
    // In leg 1 the 6 replaces the 4, and leg 2 adds 2, which makes 8; adding the overwritten visit
    // too would give 12.
    EXPECT_EQ(TQovPracticelog::GetSumPointsByPlayer(anna, log->MatchId(), Db()).valueOr(-1), 8);

    const Result<std::vector<TPracticeLogRow>> rows = TQovPracticelog::ListMatches(-1, Db());
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value().size(), 1u);
    const TPracticeLogRow& row = rows.value().front();
    EXPECT_EQ(row.Title, QStringLiteral("Anna vs. Bert"));
    EXPECT_EQ(row.PointsText(), QStringLiteral("8-2"));
    // A woman against a man: player type 4, shown as "All".
    EXPECT_EQ(row.Playertype, 4);
    EXPECT_EQ(PracticePlayertypeText(row.Playertype), QStringLiteral("All"));
    EXPECT_EQ(PracticetypeText(row.Gametype), QStringLiteral("Round the board"));
}

// With one player the points text has no dash and no second number: 40 + 36 + 48 gives "124", not
// "124-0".
TEST_F(Practicelog, OnePlayerShowsTheLeftTotalOnlyAndLegsReadLatestFirst)
{
    const int anna = AddPlayer(QStringLiteral("Anna"), 1);
    auto log = NewMatch(anna, 0);
    Visit(*log, anna, 0, 1, 14, 20, 40);
    Visit(*log, anna, 0, 2, 14, 18, 36);
    Visit(*log, anna, 0, 3, 10, 20, 48);
    const Result<QStringList> legs = TQovPracticelog::GetPointsByLegs(anna, log->MatchId(), Db());
    ASSERT_TRUE(legs.ok());
    // Leg 3 comes first, then 2 and 1, the reverse of the order in which they were played.
    EXPECT_EQ(legs.value(), (QStringList{QStringLiteral("48"), QStringLiteral("36"), QStringLiteral("40")}));
    const auto rows = TQovPracticelog::ListMatches(0, Db());
    ASSERT_TRUE(rows.ok());
    EXPECT_EQ(rows.value().front().PointsText(), QStringLiteral("124"));
    EXPECT_EQ(PracticePlayertypeText(rows.value().front().Playertype), QStringLiteral("Women"));
}

TEST_F(Practicelog, HighscoresAreOneRowPerPlayerLegBestFirstAndALegCanBeDeleted)
{
    const int anna = AddPlayer(QStringLiteral("Anna"), 1);
    const int bert = AddPlayer(QStringLiteral("Bert"), 0);
    auto log = NewMatch(anna, bert);
    Visit(*log, anna, 0, 1, 1, 2, 4);
    Visit(*log, anna, 0, 1, 2, 3, 10);
    Visit(*log, bert, 1, 1, 1, 3, 6);
    Visit(*log, anna, 0, 2, 1, 1, 2);
    const auto scores = TQovPracticelog::ListRTBHighscores(Db());
    ASSERT_TRUE(scores.ok());
    std::vector<std::pair<QString, int>> seen;
    for (const TRtbHighscoreRow& row : scores.value())
        seen.emplace_back(row.Name, row.Points);
    // Anna's leg 1 has visits of 4 and 10 and counts as 10, not as their sum of 14. Her two legs
    // are separate rows, with Bert's 6 between them.
    EXPECT_EQ(seen, (std::vector<std::pair<QString, int>>{
                        {QStringLiteral("Anna"), 10}, {QStringLiteral("Bert"), 6}, {QStringLiteral("Anna"), 2}}));
    EXPECT_EQ(scores.value().front().Leg, 1);
    EXPECT_EQ(scores.value().front().PlayerId, anna);

    // The result is the number of visits removed. A second call finds none and returns 0, which is
    // a success; -1 would mean failure.
    EXPECT_EQ(TQovPracticelog::DeleteRTBLeg(log->MatchId(), anna, 1, Db()).valueOr(-1), 2);
    EXPECT_EQ(TQovPracticelog::DeleteRTBLeg(log->MatchId(), anna, 1, Db()).valueOr(-1), 0);
    EXPECT_EQ(TQovPracticelog::ListRTBHighscores(Db()).value().size(), 2u);
    // The log keeps its stored total until the side's next visit.
    EXPECT_EQ(TQovPracticelog::ListMatches(-1, Db()).value().front().LegSetL, 12);
}

// Both matches have the same player and an identical visit, so nothing but the match id separates
// their rows.
TEST_F(Practicelog, DeletingAMatchRemovesItsVisitsAndOnlyItsOwn)
{
    const int anna = AddPlayer(QStringLiteral("Anna"), 1);
    auto first = NewMatch(anna, 0);
    auto second = NewMatch(anna, 0);
    Visit(*first, anna, 0, 1, 1, 2, 4);
    Visit(*second, anna, 0, 1, 1, 2, 4);
    EXPECT_EQ(TQovPracticelog::DeleteMatchFromLog(first->MatchId(), Db()).valueOr(-1), 1);
    EXPECT_EQ(TQovPracticelog::DeleteMatchFromLog(first->MatchId(), Db()).valueOr(-1), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RTBoardData")), 1);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RTBoardLog")), 1);
}

TEST_F(Practicelog, AVisitThatCannotBeWrittenLeavesNothing)
{
    const int anna = AddPlayer(QStringLiteral("Anna"), 1);
    auto log = NewMatch(anna, 0);
    const auto other = HoldWriteLock();
    // AddScore is called directly because the Visit helper asserts success, and here the failure
    // is what is expected.
    EXPECT_FALSE(log->AddScore(2, 4, 1, 0, 1, anna, 3).ok());
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RTBoardData")), 0);
}

TEST(PracticeTexts, PlayerTypesOutsideTheFourReadAll)
{
    const std::pair<int, const char*> cases[] = {{0, "Mens"}, {1, "Women"}, {2, "Boys"}, {3, "Girls"},
                                                  {4, "All"},  {-1, "All"},  {99, "All"}};
    for (const auto& [type, text] : cases)
        EXPECT_EQ(PracticePlayertypeText(type), QString::fromLatin1(text)) << type;
    EXPECT_EQ(PracticetypeText(0), QStringLiteral("Round the board"));
    // An unknown practice type gives an empty text, unlike an unknown player type, which reads
    // "All".
    EXPECT_EQ(PracticetypeText(3), QString());
}

}  // namespace
}  // namespace qov
