/*
 * Checks that a match can be resumed from the backup written as it is played, and that writing it
 * reuses prepared statements. A match is played through the fixture's recorder, a second pair of
 * sheets with its own recorder restores it from the same database, and both pairs are compared by
 * a full copy of their state. Two tests watch the SQLite connection directly to see which
 * statements run and how often. The rest cover a missing backup, an unreadable one, and a backup
 * made with the sheets in either order.
 */
#include "engine/scoring/MatchBackup.h"

#include "engine/scoring/Starters.h"
#include "platform/DbEngine.h"
#include "storage/records/QovMatchlog.h"
#include "tests/engine/play/RecorderFixture.h"

#include <sqlite3.h>

#include <map>
#include <set>
#include <vector>

namespace {

// Everything of a sheet that a resumed match must give back.
struct SheetState {
    QString Visits;
    // The numbers carry no names: their order is the one in StateOf, and that is how a position in
    // a failure message is looked up.
    std::vector<int> Values;
    bool operator==(const SheetState&) const = default;
};

// GoogleTest prints a value with this operator when a comparison fails. It has to stay in the
// namespace of SheetState to be found.
std::ostream& operator<<(std::ostream& AStream, const SheetState& A)
{
    AStream << A.Visits.toStdString() << " [";
    for (const int value : A.Values)
        AStream << value << ' ';
    return AStream << ']';
}

// A value that is not listed here is not compared, so new sheet data that a backup must keep needs
// an entry. Flags and enumerations are cast to int to fit the one vector.
SheetState StateOf(const ScoreSheet& A)
{
    return {RecorderTest::Visits(A),
            {A.PointsLeft(), A.DartsUsed(), A.TotalInLeg(), A.StartPoints(), A.CurrentPos(), A.TotalPoints(),
             A.TotalDarts(), A.LegsWon(), A.SetsWon(), A.Totalegswon(), A.LegNum(), A.Tons(), A.TonPlus(),
             A.Maximums(), A.HighestOutshot(), A.BestLeg(), A.PlayerId(), A.PairPlayer1(), A.PairPlayer2(),
             A.TeamId(), A.MatchID(), A.BestOfLegs(), A.BestOfSets(), int(A.IsSetActive()), int(A.StartedMatch()),
             int(A.GameType()), int(A.MatchType()), int(A.PlayerType()), int(A.Playalllegs())}};
}

}  // namespace

class MatchBackup : public RecorderTest {
protected:
    // Fresh sheets, as a new score window has them, with their own recorder.
    struct Resumed {
        ScoreSheet Left;
        ScoreSheet Right;
        // Declared after the sheets and so destroyed before them, since the recorder is built on
        // both.
        std::unique_ptr<TMatchRecorder> Recorder;

        explicit Resumed(DbConnection& AConnection)
        {
            Left.SetOpponentGrid(&Right);
            Right.SetOpponentGrid(&Left);
            Left.SetSidePos(TScoreside::ssLeft);
            Right.SetSidePos(TScoreside::ssRight);
            Recorder = std::make_unique<TMatchRecorder>(Left, Right, AConnection);
        }
    };

    // The sheets alone do not say whose turn it is; the recorder's side completes the comparison.
    void ExpectSameSheets(const Resumed& AResumed)
    {
        EXPECT_EQ(StateOf(AResumed.Left), StateOf(Left));
        EXPECT_EQ(StateOf(AResumed.Right), StateOf(Right));
        EXPECT_EQ(AResumed.Recorder->Side(), Recorder->Side()) << "whose turn";
    }

    // A nine-dart leg for the side to throw, the other side scoring 60.
    void NineDarter()
    {
        Throw(180, 0);
        Throw(60, 0);
        Throw(180, 0);
        Throw(60, 0);
        Checkout(141, 3);
    }
};

TEST_F(MatchBackup, AMatchInterruptedMidLegComesBackExactly)
{
    Format(TMatchType::mtSingles, 3, 3, TGameType::gtSetMatch);
    Left.SetPlayerId(11);
    Right.SetPlayerId(22);
    NineDarter();  // leg 1 of set 1 to the left
    NineDarter();  // leg 2 to the right, which started it
    // Two legs are done, so the left starts again: it throws 100 and 26 around the right's 140,
    // which leaves the right, side 1, to throw.
    Throw(100, 0);
    Throw(140, 0);
    Throw(26, 0);
    ASSERT_EQ(Recorder->Side(), 1);

    Resumed resumed(Db());
    // valueOr(false) makes a read failure and a missing backup both stop the test here.
    ASSERT_TRUE(resumed.Recorder->Restore(Match).valueOr(false));
    ExpectSameSheets(resumed);

    // Both go on alike: the next visit is the right side's.
    for (TMatchRecorder* recorder : {Recorder.get(), resumed.Recorder.get()})
        ASSERT_TRUE(recorder->EnterScore(45).value());
    ExpectSameSheets(resumed);
}

// The credit and the backup after each visit run the updates prepared once
// for the match, however many other statements the connection runs between
// the visits.
TEST_F(MatchBackup, EveryVisitOfAMatchIsWrittenByUpdatesPreparedOnce)
{
    Format(TMatchType::mtSingles, 3);
    Left.SetPlayerId(11);
    Right.SetPlayerId(22);
    // Of each update run: the runs of its statement before it, by the
    // engine's own count.
    std::map<QByteArray, std::vector<int>> earlierRuns;
    sqlite3* db = Db().handle()->db;
    // The callback is called as a statement starts to run and receives the map through the context
    // pointer. SQLite keeps a run counter per prepared statement, and the 0 in the status call
    // reads it without resetting it.
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* ARuns, void* AStatement, void*) {
            auto* statement = static_cast<sqlite3_stmt*>(AStatement);
            const QByteArray sql(sqlite3_sql(statement));
            for (const char* table : {"UPDATE Restore ", "UPDATE SingleStats "})
                if (sql.startsWith(table))
                    (*static_cast<std::map<QByteArray, std::vector<int>>*>(ARuns))[table].push_back(
                        sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_RUN, 0));
            return 0;
        },
        &earlierRuns);
    constexpr int kVisits = 6;
    for (int visit = 0; visit < kVisits; ++visit) {
        Throw(60, visit % 2 == 0 ? 11 : 22);
        // The statements of other tasks between two visits.
        for (int other = 0; other < 70; ++other)
            Number(QStringLiteral("SELECT ?+") + QString::number(other), {visit});
    }
    // Tracing ends before the final checks run statements of their own and before the map goes out
    // of scope.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    ASSERT_EQ(earlierRuns.size(), 2u);
    for (const auto& [table, runs] : earlierRuns) {
        ASSERT_EQ(runs.size(), std::size_t(kVisits)) << table.constData();
        // The count must grow by one per visit: a first value of 0 has to be followed by 1, 2 and
        // so on to 5. A statement prepared again would begin at 0 once more.
        for (int visit = 1; visit < kVisits; ++visit)
            EXPECT_EQ(runs[std::size_t(visit)], runs[0] + visit) << table.constData() << " visit " << visit;
    }
    CheckRows("six visits");
}

// The visits and the leg end of a match run statements prepared when the
// match started: none is prepared while the operator enters them.
TEST_F(MatchBackup, AMatchsVisitsAndLegEndRunStatementsPreparedAtItsStart)
{
    Format(TMatchType::mtSingles, 3);
    Left.SetPlayerId(11);
    Right.SetPlayerId(22);
    sqlite3* db = Db().handle()->db;
    struct Prepared {
        std::set<sqlite3_stmt*> AtStart;
        std::vector<QByteArray> Later;
    } prepared;
    // Walks all statements that the connection holds after Format and the player ids are set.
    // Later runs are recognised by their pointer, so this list has to be complete before the first
    // visit.
    for (sqlite3_stmt* statement = sqlite3_next_stmt(db, nullptr); statement;
         statement = sqlite3_next_stmt(db, statement))
        prepared.AtStart.insert(statement);
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* APrepared, void* AStatement, void*) {
            auto& seen = *static_cast<Prepared*>(APrepared);
            auto* statement = static_cast<sqlite3_stmt*>(AStatement);
            const QByteArray sql(sqlite3_sql(statement));
            // The transactions' own statements are no writes of the match.
            const bool control = sql.startsWith("BEGIN") || sql.startsWith("COMMIT") || sql.startsWith("SAVEPOINT")
                                 || sql.startsWith("RELEASE") || sql.startsWith("ROLLBACK");
            // Remembers the text of a statement that was not there at the start, so the failure
            // can name it.
            if (!control && !seen.AtStart.count(statement))
                seen.Later.push_back(sql);
            return 0;
        },
        &prepared);
    // A complete nine-dart leg, so the statements for the leg end run as well as those for the
    // visits.
    Throw(180, 11);
    Throw(60, 22);
    Throw(180, 11);
    Throw(60, 22);
    Checkout(141, 3);
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    EXPECT_EQ(Left.LegsWon(), 1);
    for (const QByteArray& sql : prepared.Later)
        ADD_FAILURE() << "prepared after the start: " << sql.constData();
}

TEST_F(MatchBackup, ResumingAfterALegEndGivesTheNextStarterTheTurn)
{
    Format(TMatchType::mtSingles, 5);
    Left.SetPlayerId(11);
    Right.SetPlayerId(22);
    NineDarter();
    // The left started and won the first leg, so the right starts the second although no visit of
    // it has been thrown.
    ASSERT_EQ(Recorder->Side(), 1);
    Resumed resumed(Db());
    ASSERT_TRUE(resumed.Recorder->Restore(Match).valueOr(false));
    ExpectSameSheets(resumed);
    EXPECT_EQ(resumed.Left.Totalegswon(), 1);
}

TEST_F(MatchBackup, EachSideResumesFromItsOwnStartScore)
{
    Format(TMatchType::mtDoubles, 3);
    Left.SetPairPlayer1(1);
    Left.SetPairPlayer2(2);
    Right.SetPairPlayer1(3);
    Right.SetPairPlayer2(4);
    // A handicap of 100 on the left.
    Left.InitMatch(401, 0, 1, 0, 3, 0, false, false, true);
    Left.InitNewLeg();
    // The second argument is the player expected to throw: 1 for the left pair, 3 for the right,
    // then 2 as the left's partner.
    Throw(60, 1);
    Throw(100, 3);
    Throw(41, 2);

    Resumed resumed(Db());
    ASSERT_TRUE(resumed.Recorder->Restore(Match).valueOr(false));
    ExpectSameSheets(resumed);
    EXPECT_EQ(resumed.Left.StartPoints(), 401);
    EXPECT_EQ(resumed.Right.StartPoints(), 501);
    EXPECT_EQ(resumed.Left.PairPlayer2(), 2);
    EXPECT_EQ(resumed.Right.PairPlayer1(), 3);
}

TEST_F(MatchBackup, WithoutABackupNothingIsTouched)
{
    Resumed resumed(Db());
    // A player id makes the sheet differ from a fresh one, so a restore that cleared it would be
    // noticed.
    resumed.Left.SetPlayerId(5);
    const SheetState before = StateOf(resumed.Left);
    // valueOr(true) makes a read failure fail this check: a missing backup has to be a successful
    // answer of false.
    EXPECT_FALSE(resumed.Recorder->Restore(4711).valueOr(true));
    EXPECT_EQ(StateOf(resumed.Left), before);
}

TEST_F(MatchBackup, AnUnreadableBackupIsAFailureAndTouchesNothing)
{
    Resumed resumed(Db());
    resumed.Left.SetPlayerId(5);
    const SheetState before = StateOf(resumed.Left);
    // Renaming the table makes the read itself fail, which must stay distinct from finding no
    // backup.
    ASSERT_TRUE(Db().Execute(QStringLiteral("ALTER TABLE Restore RENAME TO RestoreGone")));
    const Result<bool> restored = resumed.Recorder->Restore(4711);
    EXPECT_FALSE(restored);
    EXPECT_FALSE(restored.error().isEmpty());
    EXPECT_EQ(StateOf(resumed.Left), before);
}

TEST_F(MatchBackup, EitherOrderOfTheSheetsBacksUpTheSameState)
{
    Format(TMatchType::mtSingles, 3);
    Left.SetPlayerId(11);
    Right.SetPlayerId(22);
    Throw(100, 0);
    Throw(60, 0);
    const TQovRestore leftFirst = BackupState(Left, Right, true);
    const TQovRestore rightFirst = BackupState(Right, Left, true);
    // Each visit is stored as its score and the rest after it: 100 leaves 401, and 60 leaves 441.
    // The left's visits land in Leftside whichever sheet is passed first.
    EXPECT_EQ(leftFirst.Leftside.Scorestext, QStringLiteral("100;401;"));
    EXPECT_EQ(rightFirst.Leftside.Scorestext, QStringLiteral("100;401;"));
    EXPECT_EQ(rightFirst.Rightside.Scorestext, QStringLiteral("60;441;"));
    EXPECT_EQ(rightFirst.Leftside.PlayerId, 11);
    // The stored backup carries the match's title, also after the match was
    // renamed.
    ASSERT_TRUE(BackupMatch(Right, Left, true, Db()));
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT Title FROM Restore WHERE MatchId=?"), {Left.MatchID()}).toString(),
              QStringLiteral("Left v Right"));
    ASSERT_TRUE(TQovMatchlog::SetMatchTitle(Left.MatchID(), QStringLiteral("Right v Left"), Db()));
    // The title is taken again with each backup, so the rename shows up after this one.
    ASSERT_TRUE(BackupMatch(Right, Left, true, Db()));
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT Title FROM Restore WHERE MatchId=?"), {Left.MatchID()}).toString(),
              QStringLiteral("Right v Left"));
    // The second backup updated the match's row and did not add another.
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Restore")).toInt(), 1);
    EXPECT_FALSE(rightFirst.Myturn) << "the record's own turn flag is never set by a backup";
}
