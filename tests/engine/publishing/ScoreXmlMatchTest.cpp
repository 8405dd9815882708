// A score file stored as a new match without a window: the whole match in
// one transaction, or nothing of it.

#include "engine/publishing/ScoreXmlFile.h"
#include "engine/publishing/ScoreXmlMatch.h"
#include "platform/DbEngine.h"
#include "storage/records/QovSetupGame.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <sqlite3.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class ScoreXmlMatchTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (1,'Al One','Al','One'),"
             "(2,'Ed Five','Ed','Five')"_s);
        Setup.GameFormat = 501;
        Setup.BestOfLegs = 3;
        Setup.PlayerLeft = 1;
        Setup.PlayerRight = 2;
        Setup.Matchtitle = u"*"_s;
        Setup.MatchtitleIsPrefix = true;
        Setup.Starter = 1;
        Setup.StartTime = QDateTime(QDate(2026, 3, 1), QTime(19, 30));
    }

    // A leg the starter's opponent loses or wins: the winner throws 180,
    // 180 and checks out 141 with the third dart, the loser 60 a visit.
    void AddLeg(bool ALeftStarts, bool ALeftWins)
    {
        TScoreXmlLeg leg;
        leg.Num = int(Body.Legs.size()) + 1;
        TScoreXmlScores& winner = ALeftWins ? leg.Left : leg.Right;
        TScoreXmlScores& loser = ALeftWins ? leg.Right : leg.Left;
        winner.Scores = {180, 180, 141};
        winner.Codarts = 3;
        // The loser throws after each visit of a winner who started, else
        // before each of them.
        loser.Scores = ALeftStarts == ALeftWins ? QVector<int>{60, 60} : QVector<int>{60, 60, 60};
        leg.Left.Start = ALeftStarts ? 0 : 1;
        leg.Right.Start = leg.Left.Start;
        Body.Legs.push_back(leg);
        Body.Format.Legs = int(Body.Legs.size());
    }

    // The rows of every table a stored match writes, counted.
    QString Counts()
    {
        QStringList counts;
        for (const char* table : {"Matchlog", "Savedlegs", "SingleStats", "DartsOut", "Restore", "Hits"})
            counts << u"%1 %2"_s.arg(QLatin1String(table))
                          .arg(Number(u"SELECT COUNT(*) FROM %1"_s.arg(QLatin1String(table))));
        return counts.join(u", "_s);
    }

    TQovSetupGame Setup;
    TScoreXmlBody Body;
};

TEST_F(ScoreXmlMatchTest, TheMatchIsStoredWholeWithItsLegsStatisticsAndResult)
{
    AddLeg(true, true);
    AddLeg(false, false);
    AddLeg(true, true);
    const Result<int> stored = StoreMatchFromScoreXml(Body, Setup, Db());
    ASSERT_TRUE(stored) << stored.error().toStdString();
    const int match = stored.value();
    EXPECT_EQ(Number(u"SELECT LegSetL*10+LegSetR FROM Matchlog WHERE Id=?"_s, {match}), 21);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog WHERE Id=? AND Title LIKE '*%' AND "
                     "TheDate='2026-03-01 19:30:00'"_s,
                     {match}),
              1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=?"_s, {match}), 6);
    // Al: 501 + 120 + 501 points in 9 + 6 + 9 darts; Ed: 120 + 501 + 120 in
    // 6 + 9 + 6; each best shot 141.
    EXPECT_EQ(Number(u"SELECT Points*1000+Darts FROM SingleStats WHERE MatchId=? AND PlayerId=1"_s, {match}), 1122024);
    EXPECT_EQ(Number(u"SELECT Points*1000+Darts FROM SingleStats WHERE MatchId=? AND PlayerId=2"_s, {match}), 741021);
    EXPECT_EQ(Number(u"SELECT SUM(Legswon*10+LegsPlayed) FROM SingleStats WHERE MatchId=?"_s, {match}), 36);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM DartsOut WHERE MatchId=? AND Outshot=141 AND Darts=9"_s, {match}), 3);
    // The checkouts carry the match's date, not the moment it was entered.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM DartsOut WHERE MatchId=? AND TheDate='2026-03-01 19:30:00'"_s, {match}), 3);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Restore WHERE MatchId=?"_s, {match}), 0)
        << "a finished match is not offered for resumption";
    EXPECT_TRUE(Script().Shown().empty()) << "the file gives the darts of every checkout";
}

// A singles match gets its row once it is played, with its result: no row
// is written twice, no savepoint is opened and no draw or round robin is
// looked up for a match that nothing can refer to yet.
TEST_F(ScoreXmlMatchTest, ASinglesMatchWritesEachRowOnceWithoutSavepoints)
{
    AddLeg(true, true);
    AddLeg(false, false);
    Exec(u"CREATE TRIGGER Updated BEFORE UPDATE ON Matchlog BEGIN SELECT RAISE(ABORT,'updated'); END"_s);
    QStringList statements;
    sqlite3* db = Db().handle()->db;
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* AStatements, void* AStatement, void*) {
            static_cast<QStringList*>(AStatements)
                ->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(AStatement))));
            return 0;
        },
        &statements);
    const Result<int> stored = StoreMatchFromScoreXml(Body, Setup, Db());
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_EQ(Number(u"SELECT LegSetL*10+LegSetR FROM Matchlog WHERE Id=?"_s, {stored.value()}), 11);
    for (const QString& statement : statements) {
        EXPECT_FALSE(statement.startsWith(u"SAVEPOINT"_s, Qt::CaseInsensitive)) << statement.toStdString();
        EXPECT_FALSE(statement.contains(u"FROM Draw"_s)) << statement.toStdString();
    }
}

TEST_F(ScoreXmlMatchTest, TheMatchEndsWhereItsFormatSays)
{
    for (int leg = 0; leg < 4; ++leg)
        AddLeg(leg % 2 == 0, true);
    // Best of three: the legs after 2-0 are left out.
    const Result<int> over = StoreMatchFromScoreXml(Body, Setup, Db());
    ASSERT_TRUE(over) << over.error().toStdString();
    EXPECT_EQ(Number(u"SELECT LegSetL*10+LegSetR FROM Matchlog WHERE Id=?"_s, {over.value()}), 20);
    EXPECT_EQ(Number(u"SELECT MAX(FLegnum) FROM Savedlegs WHERE FMatchId=?"_s, {over.value()}), 2);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Restore WHERE MatchId=?"_s, {over.value()}), 0);
    // Best of nine: all four legs count, and the match can be resumed as a
    // match played to 4-0 can.
    Setup.BestOfLegs = 9;
    const Result<int> running = StoreMatchFromScoreXml(Body, Setup, Db());
    ASSERT_TRUE(running) << running.error().toStdString();
    EXPECT_EQ(Number(u"SELECT LegSetL*10+LegSetR FROM Matchlog WHERE Id=?"_s, {running.value()}), 40);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Restore WHERE MatchId=?"_s, {running.value()}), 1);
}

TEST_F(ScoreXmlMatchTest, AFailureAnywhereLeavesTheDatabaseAsItWas)
{
    AddLeg(true, true);
    AddLeg(false, false);
    AddLeg(true, true);
    const QString before = Counts();
    struct Case {
        const char* Name;
        QString Trigger;
    };
    const Case cases[] = {
        {"the second leg's rows", u"CREATE TRIGGER Fail BEFORE INSERT ON Savedlegs WHEN NEW.FLegnum=2 "
                                  "BEGIN SELECT RAISE(ABORT,'disk full'); END"_s},
        {"the last checkout", u"CREATE TRIGGER Fail BEFORE INSERT ON DartsOut WHEN NEW.LegNum=3 "
                              "BEGIN SELECT RAISE(ABORT,'disk full'); END"_s},
        {"the second statistics row", u"CREATE TRIGGER Fail BEFORE INSERT ON SingleStats WHEN NEW.PlayerId=2 "
                                      "BEGIN SELECT RAISE(ABORT,'disk full'); END"_s},
        {"the match row with its result", u"CREATE TRIGGER Fail BEFORE INSERT ON Matchlog "
                                          "BEGIN SELECT RAISE(ABORT,'disk full'); END"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(c.Trigger);
        const Result<int> stored = StoreMatchFromScoreXml(Body, Setup, Db());
        ASSERT_FALSE(stored);
        EXPECT_TRUE(stored.error().contains(u"disk full"_s)) << stored.error().toStdString();
        EXPECT_EQ(Counts(), before);
        Exec(u"DROP TRIGGER Fail"_s);
    }
    // A refused visit stores nothing either.
    Body.Legs[1].Right.Scores[0] = 179;
    const Result<int> refused = StoreMatchFromScoreXml(Body, Setup, Db());
    ASSERT_FALSE(refused);
    EXPECT_EQ(Counts(), before);
    // Another program's write lock: nothing begins.
    Body.Legs[1].Right.Scores[0] = 180;
    {
        const auto other = HoldWriteLock();
        EXPECT_FALSE(StoreMatchFromScoreXml(Body, Setup, Db()));
    }
    EXPECT_EQ(Counts(), before);
    // The connection is left in no transaction: the next save lands.
    EXPECT_TRUE(StoreMatchFromScoreXml(Body, Setup, Db()));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 1);
}

}  // namespace
