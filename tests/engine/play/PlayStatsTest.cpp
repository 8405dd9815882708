/*
 * Checks the figures kept while a match is scored and the results worked out from them. Small
 * helpers send visits, corrections and leg ends for the sheet FSheet to AddScoreToStats, and Row
 * reads a player's SingleStats row back for comparison. Other tests write checkouts and throws at
 * doubles, or store whole legs and ask for averages and scores per set. The rest covers refused
 * writes, figures that cannot be read, players without an id, and two connections writing to the
 * same rows at once.
 */
#include "engine/play/PlayStats.h"

#include "domain/scoring/ScoreSheet.h"
#include "platform/DbConnection.h"
#include "storage/db/QovRegistry.h"
#include "storage/stats/QovStats.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <QLocale>

#include <array>
#include <thread>

using namespace qov;

namespace {

// The counters of one SingleStats row, in column order.
struct StatsRow {
    // The order of the fields matters to the tests: expected rows are written as bare lists, and
    // Row fills its result in the same order.
    qint64 Points = 0, Darts = 0, LegsPlayed = 0, Legswon = 0, Tons = 0, Tonplus = 0, Maxs = 0, BestShot = 0;
    bool operator==(const StatsRow&) const = default;
};

std::ostream& operator<<(std::ostream& AStream, const StatsRow& A)
{
    return AStream << "{points " << A.Points << ", darts " << A.Darts << ", legs " << A.LegsPlayed << "/" << A.Legswon
                   << ", bands " << A.Tons << "/" << A.Tonplus << "/" << A.Maxs << ", best " << A.BestShot << "}";
}

class PlayStatsTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        // Match 7 is also what Row looks for by default; a test that moves the sheet to another
        // match has to pass that id.
        FSheet.SetMatchID(7);
    }

    StatsRow Row(int APlayerId, int AMatchId = 7)
    {
        auto query = Query();
        EXPECT_TRUE(query->Open(QStringLiteral("SELECT * FROM SingleStats WHERE MatchId=? AND PlayerId=?"),
                                {AMatchId, APlayerId}));
        EXPECT_LE(query->RecordCount(), 1);
        const auto v = [&query](const char16_t* AColumn) { return query->AsInt64(QString::fromUtf16(AColumn)); };
        return {v(u"Points"), v(u"Darts"), v(u"LegsPlayed"), v(u"Legswon"),
                v(u"Tons"),   v(u"Tonplus"), v(u"Maxs"),     v(u"BestShot")};
    }

    // Score-window events, as the windows report them.
    void Visit(int APlayer, int AScore) { ASSERT_TRUE(AddScoreToStats(FSheet, APlayer, AScore, 3, 0, 0, 0, Db())); }
    void TakeBack(int APlayer, int AScore) { ASSERT_TRUE(AddScoreToStats(FSheet, APlayer, -AScore, -3, 0, 0, 0, Db())); }
    // The checkout visit has already been entered with three darts, so ACorrection takes off those
    // not thrown: -1 for a checkout with the second dart.
    void LegWon(int APlayer, int ACheckout, int ACorrection)
    {
        ASSERT_TRUE(AddScoreToStats(FSheet, APlayer, 0, ACorrection, 1, 1, ACheckout, Db()));
    }
    void LegLost(int APlayer) { ASSERT_TRUE(AddScoreToStats(FSheet, APlayer, 0, 0, 1, 0, 0, Db())); }

    // One side of a stored leg.
    void Leg(int AMatchId, int ALeg, int ASide, int APlayer, int ADarts, int APoints, int ASetsWon, int APointsleft)
    {
        Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FDartsUsed,FTotalInLeg,"
                            "FSetsWon,FPointsleft) VALUES(?,?,?,?,?,?,?,?)"),
             {AMatchId, ALeg, ASide, APlayer, ADarts, APoints, ASetsWon, APointsleft});
    }

    // Sets of first to two legs between players 11 and 12: 11 wins the first
    // set (legs 1 and 2), 12 the second (legs 3 and 4), and the third set is
    // running (leg 5).
    void SetsMatch(int AMatchId)
    {
        // The sets won are those after the leg, so the step from 0 to 1 in legs 2 and 4 marks the
        // end of a set. Player 11 keeps that 1 in legs 3 to 5.
        Leg(AMatchId, 1, 0, 11, 15, 501, 0, 0);
        Leg(AMatchId, 1, 1, 12, 15, 400, 0, 101);
        Leg(AMatchId, 2, 0, 11, 18, 501, 1, 0);
        Leg(AMatchId, 2, 1, 12, 18, 420, 0, 81);
        Leg(AMatchId, 3, 0, 11, 21, 450, 1, 51);
        Leg(AMatchId, 3, 1, 12, 21, 501, 0, 0);
        Leg(AMatchId, 4, 0, 11, 12, 300, 1, 201);
        Leg(AMatchId, 4, 1, 12, 12, 501, 1, 0);
        Leg(AMatchId, 5, 0, 11, 9, 200, 1, 301);
        Leg(AMatchId, 5, 1, 12, 9, 180, 1, 321);
    }

    ScoreSheet FSheet;
};

TEST_F(PlayStatsTest, VisitCountsItsScoreBand)
{
    struct Case {
        int score;
        StatsRow row;
    };
    // The scores sit on the edges of the bands: 100 to 139, 140 to 179, and 180 alone. A visit
    // counts in one band at most, so 180 does not raise Tonplus.
    const std::array<Case, 7> cases = {{
        {0, {0, 3, 0, 0, 0, 0, 0, 0}},
        {99, {99, 3, 0, 0, 0, 0, 0, 0}},
        {100, {100, 3, 0, 0, 1, 0, 0, 0}},
        {139, {139, 3, 0, 0, 1, 0, 0, 0}},
        {140, {140, 3, 0, 0, 0, 1, 0, 0}},
        {179, {179, 3, 0, 0, 0, 1, 0, 0}},
        {180, {180, 3, 0, 0, 0, 0, 1, 0}},
    }};
    for (const Case& c : cases) {
        // A match id of its own for each score, so no case adds to the row of the one before.
        FSheet.SetMatchID(100 + c.score);
        Visit(11, c.score);
        EXPECT_EQ(Row(11, FSheet.MatchID()), c.row) << "score " << c.score;
    }
    EXPECT_EQ(FSheet.Tons() + FSheet.TonPlus() + FSheet.Maximums(), 0)
        << "entering a visit leaves the sheet's counters";
}

TEST_F(PlayStatsTest, TakenBackVisitLowersItsBandInTheRowAndOnTheSheet)
{
    struct Case {
        int score;
        StatsRow row;
        std::array<int, 3> sheet;  // tons, ton-plus, maximums after it
    };
    // No visit was stored before, so the row falls below zero: the amounts are added as they are
    // and not held at 0. A 60 belongs to no band and leaves the sheet's counters alone.
    const std::array<Case, 4> cases = {{
        {60, {-60, -3, 0, 0, 0, 0, 0, 0}, {2, 2, 2}},
        {100, {-100, -3, 0, 0, -1, 0, 0, 0}, {1, 2, 2}},
        {177, {-177, -3, 0, 0, 0, -1, 0, 0}, {2, 1, 2}},
        {180, {-180, -3, 0, 0, 0, 0, -1, 0}, {2, 2, 1}},
    }};
    for (const Case& c : cases) {
        FSheet.SetMatchID(200 + c.score);
        FSheet.SetTons(2);
        FSheet.SetTonPlus(2);
        FSheet.SetMaximums(2);
        TakeBack(11, c.score);
        EXPECT_EQ(Row(11, FSheet.MatchID()), c.row) << "score " << c.score;
        EXPECT_EQ((std::array{FSheet.Tons(), FSheet.TonPlus(), FSheet.Maximums()}), c.sheet) << "score " << c.score;
    }
}

TEST_F(PlayStatsTest, RowFollowsVisitsCorrectionsAndLegEnds)
{
    Visit(11, 100);
    Visit(12, 60);
    Visit(11, 140);
    Visit(12, 26);
    TakeBack(11, 140);  // corrected to 41
    Visit(11, 41);
    Visit(11, 180);
    Visit(11, 40);
    LegWon(11, 40, -1);  // checked out with the second dart
    LegLost(12);
    // Points are 100 + 140 - 140 + 41 + 180 + 40 = 361. Four visits remain, so the darts are 12
    // less the 1 not thrown. The withdrawn 140 leaves Tonplus at 0.
    EXPECT_EQ(Row(11), (StatsRow{361, 11, 1, 1, 1, 0, 1, 40}));
    EXPECT_EQ(Row(12), (StatsRow{86, 6, 1, 0, 0, 0, 0, 0}));

    // The best checkout is kept at its highest.
    LegLost(11);
    LegWon(12, 121, 0);
    LegWon(11, 32, -2);
    LegLost(12);
    // The correction of -2 brings 11 darts down to 9. The checkout of 32 counts as a won leg but
    // does not replace the 40.
    EXPECT_EQ(Row(11), (StatsRow{361, 9, 3, 2, 1, 0, 1, 40}));
    EXPECT_EQ(Row(12), (StatsRow{86, 6, 3, 1, 0, 0, 0, 121}));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM SingleStats")), 2);
}

TEST_F(PlayStatsTest, CheckoutRowIsWrittenForAWonLegOfAStoredMatch)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDateTime date(QDate(2024, 11, 3), QTime(21, 5, 9));
    // EXPECT and not ASSERT, since a return here would leave the German locale set for later
    // tests. The second and third calls, without a player or without a match, succeed but write
    // nothing.
    EXPECT_TRUE(AddDartsOut(11, 7, 14, 121, 501, 0, 1, 3, date, Db()));
    EXPECT_TRUE(AddDartsOut(0, 7, 9, 170, 501, 0, 1, 4, date, Db()));
    EXPECT_TRUE(AddDartsOut(11, 0, 9, 170, 501, 0, 1, 4, date, Db()));
    QLocale::setDefault(previous);

    auto query = Query();
    ASSERT_TRUE(query->Open(QStringLiteral("SELECT * FROM DartsOut")));
    ASSERT_EQ(query->RecordCount(), 1);
    EXPECT_EQ(query->AsInteger(QStringLiteral("Outshot")), 121);
    EXPECT_EQ(query->AsInteger(QStringLiteral("Darts")), 14);
    EXPECT_EQ(query->AsDateTime(QStringLiteral("TheDate")), date);
    EXPECT_EQ(query->AsInteger(QStringLiteral("PlayerId")), 11);
    EXPECT_EQ(query->AsInteger(QStringLiteral("LegFormat")), 501);
    EXPECT_EQ(query->AsInteger(QStringLiteral("Playertype")), 1);
    EXPECT_EQ(query->AsInteger(QStringLiteral("MatchId")), 7);
    EXPECT_EQ(query->AsInteger(QStringLiteral("MatchType")), 0);
    EXPECT_EQ(query->AsInteger(QStringLiteral("Legnum")), 3);
}

TEST_F(PlayStatsTest, ARefusedWriteReachesTheCallerWithTheEngineText)
{
    // The triggers turn down each insert with a text that names its table, so a message can be
    // matched to its write. The single arg() fills in all three %1.
    for (const char* table : {"SingleStats", "DartsOut", "Hits"})
        Exec(QStringLiteral("CREATE TRIGGER Refuse%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT,'refused %1'); END")
                 .arg(QLatin1StringView(table)));
    const QDateTime date(QDate(2024, 11, 3), QTime(21, 5, 9));
    // The three writes run here, while the array is filled; the loop below only looks at their
    // results.
    const struct {
        const char* table;
        Result<void> written;
    } cases[] = {
        {"SingleStats", CreditStats(7, {11, 60, 3}, Db())},
        {"DartsOut", AddDartsOut(11, 7, 14, 121, 501, 0, 1, 3, date, Db())},
        {"Hits", AddHitsRow(7, 11, 3, 1, Db())},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.written.ok()) << c.table;
        EXPECT_TRUE(c.written.error().startsWith(QStringLiteral("Could not write to the database")))
            << c.written.error().toStdString();
        EXPECT_TRUE(c.written.error().contains(QStringLiteral("refused %1").arg(QLatin1StringView(c.table))))
            << c.written.error().toStdString();
        EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1StringView(c.table))), 0) << c.table;
    }
}

TEST_F(PlayStatsTest, NoRowIsWrittenForNobody)
{
    // A side whose player is not known (a deciding team leg without its
    // chosen players) has id 0: its visits, leg ends and throws at doubles
    // go nowhere, by whichever routine they come.
    Visit(0, 100);
    LegWon(0, 40, -1);
    // All of these calls report success: a missing player is no error, there is just nothing to
    // store. Negative ids count as nobody too.
    ASSERT_TRUE(CreditStats(7, {0, 60, 3}, Db()));
    ASSERT_TRUE(AddHitsRow(7, 0, 3, 1, Db()));
    ASSERT_TRUE(AddHitsRow(7, -1, 3, 1, Db()));
    TQovStats stats;
    stats.SetDarts(3);
    stats.SetPoints(60);
    ASSERT_TRUE(stats.Edit(7, 0, Db(), false));
    ASSERT_TRUE(stats.Save(7, 0, Db()));
    ASSERT_TRUE(stats.Save(7, -2, Db()));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM SingleStats")), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Hits")), 0);
}

TEST_F(PlayStatsTest, ThrowsAtDoublesAddUpPerPlayerAndGiveTheCheckoutPercentage)
{
    ASSERT_TRUE(AddHitsRow(7, 11, 3, 0, Db()));
    ASSERT_TRUE(AddHitsRow(7, 11, 2, 1, Db()));
    ASSERT_TRUE(AddHitsRow(7, 12, 3, 1, Db()));
    ASSERT_TRUE(AddHitsRow(8, 11, 1, 1, Db()));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Hits WHERE MatchId=7 AND PlayerId=11 AND Legnum=1")), 1);

    float left = -1;
    float right = -1;
    ASSERT_TRUE(GetDoubleHitPercents(7, 11, 12, left, right, Db()));
    // Both calls for player 11 add up to 1 hit in 5 throws, which is 20 percent. The throw of
    // match 8 must stay out; with it the result would be 2 of 6, a third.
    EXPECT_FLOAT_EQ(left, 20.0f);
    EXPECT_FLOAT_EQ(right, 100.0f / 3.0f);

    // No throws at a double give 0, with rows (all throws 0) or without.
    Exec(QStringLiteral("INSERT INTO Hits (MatchId,PlayerId,ThrowsOnDouble,Hits,Legnum) VALUES(9,11,0,0,1)"));
    left = right = -1;
    // Player 11 has a row with 0 throws and player 12 has none; neither may end in a division by
    // zero.
    ASSERT_TRUE(GetDoubleHitPercents(9, 11, 12, left, right, Db()));
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(right, 0.0f);
}

TEST_F(PlayStatsTest, AveragesOfTheFinishedSets)
{
    SetsMatch(7);
    // Neither side's set count rises in match 8. In match 9 a set is won with 0 darts, which must
    // give 0.00 instead of a division by zero.
    Leg(8, 1, 0, 11, 15, 501, 0, 0);
    Leg(8, 1, 1, 12, 15, 300, 0, 201);
    Leg(9, 1, 0, 11, 0, 0, 1, 0);
    Leg(9, 1, 1, 12, 3, 501, 0, 0);

    struct Case {
        int match;
        int player;
        bool threeDarts;
        QString text;
    };
    // Player 11 scores 1002 with 33 darts in the first set, 30.36 a dart, and 750 with 33 in the
    // second, 22.73. The running leg 5 is left out. For three darts the factor comes before the
    // rounding: 3006 / 33 gives 91.09, while 3 times 30.36 would be 91.08.
    const std::array<Case, 5> cases = {{
        {7, 11, false, QStringLiteral("30.36-22.73")},
        {7, 12, false, QStringLiteral("24.85-30.36")},
        {7, 11, true, QStringLiteral("91.09-68.18")},
        {8, 11, false, QString()},  // a legs match ends no set
        {9, 11, false, QStringLiteral("0.00")},
    }};
    for (const Case& c : cases) {
        qov::RegWriteBool(QStringLiteral("Average"), QStringLiteral("Average3"), c.threeDarts);
        QString text = QStringLiteral("stale");
        ASSERT_TRUE(SetAveragesText(c.match, c.player, text, Db()));
        EXPECT_EQ(text, c.text) << "match " << c.match << " player " << c.player;
    }
}

TEST_F(PlayStatsTest, ScoresOfEachSetUpToTheLegThatDecidedIt)
{
    SetsMatch(7);
    QVector<TScoreData> scores(4);
    ASSERT_TRUE(GetSetScores(7, 11, Db(), scores));
    ASSERT_EQ(scores.size(), 3);
    const auto set = [&scores](int AIndex) {
        const TScoreData& s = scores[AIndex];
        return std::array{s.Points1, s.Darts1, s.Points2};
    };
    // The first two figures are the player's sums over the set, here 501 + 501 points and 15 + 18
    // darts. The last is 1 for a set the player won, and 0 for one that was lost or, like the
    // third, is still running.
    EXPECT_EQ(set(0), (std::array{1002, 33, 1}));
    EXPECT_EQ(set(1), (std::array{750, 33, 0}));
    EXPECT_EQ(set(2), (std::array{200, 9, 0}));

    // A player without legs in the match is no failure: the call succeeds and clears the three
    // entries left from before.
    ASSERT_TRUE(GetSetScores(7, 99, Db(), scores));
    EXPECT_TRUE(scores.isEmpty());
}

TEST_F(PlayStatsTest, FiguresThatCannotBeReadAreAFailure)
{
    SetsMatch(7);
    qov::DbConnection closed;
    QVector<TScoreData> scores;
    EXPECT_FALSE(GetSetScores(7, 11, closed, scores));
    QString text;
    EXPECT_FALSE(SetAveragesText(7, 11, text, closed));
    float left = 0;
    float right = 0;
    EXPECT_FALSE(GetDoubleHitPercents(7, 11, 12, left, right, closed));
    EXPECT_FALSE(StoredBestShot(7, 11, closed));
    EXPECT_EQ(StoredBestShot(7, 11, Db()).valueOr(-1), 0) << "a player without a statistics row";
}

}  // namespace

// Two copies of the program scoring on one file: each adds its visits
// through its own connection, at the same time, to the same players' rows.
// Every visit must land once, and the first visits make one row per player.
TEST_F(PlayStatsTest, TwoConnectionsOnOneFileLoseNoVisit)
{
    const std::unique_ptr<DbConnection> other = NewConnection();
    other->SetConnectionString(QStringLiteral("Data Source=") + FFile + u';');
    ASSERT_TRUE(other->Open());
    constexpr int kVisits = 250;
    const auto play = [](DbConnection* AConnection, int APoints, bool* AOk) {
        for (int visit = 0; visit < kVisits; ++visit) {
            for (const int player : {11, 12}) {
                // A new object for each visit, so Edit is handed the amounts of that visit alone
                // and has to add them to the row.
                TQovStats stats;
                stats.SetDarts(3);
                stats.SetPoints(APoints);
                stats.SetTons(APoints >= 100 ? 1 : 0);
                // Rises from 0 to 249, so the row must end with the highest value, whichever
                // thread writes last.
                stats.SetBestShot(visit);
                if (!stats.Edit(7, player, *AConnection, false))
                    *AOk = false;
            }
        }
    };
    bool firstOk = true;
    bool secondOk = true;
    std::thread first(play, FConnection.get(), 60, &firstOk);
    std::thread second(play, other.get(), 100, &secondOk);
    first.join();
    second.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
    // One visit from each thread adds 60 + 100 points, 6 darts and one ton. After 250 of them a
    // player has 40000 points, 1500 darts and 250 tons.
    for (const int player : {11, 12})
        EXPECT_EQ(Row(player), (StatsRow{kVisits * 160, kVisits * 6, 0, 0, kVisits, 0, 0, kVisits - 1}))
            << "player " << player;
}
