/*
 * Exercises the match log records against a real database: creating, loading, saving, retitling,
 * copying and deleting matches, and how failures are told apart from missing matches. Tests build
 * their data with NewMatch, NewChain and AddPlayedRows, call the record code, then check the
 * outcome through a freshly loaded record or through plain SQL counts. RowsOf gives a per-table
 * row count, so a test can take it before an operation and compare it afterwards. The order
 * matters there: the picture has to be taken after the rows are added and before the call under
 * test.
 */
#include "storage/records/QovMatchlog.h"

#include "domain/util/QovUtil.h"
#include "platform/DbConnection.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <map>

using namespace qov;

namespace {

// Every table that keeps rows of a match, with its match id column.
const std::vector<std::pair<QString, QString>> kMatchTables = {
    {QStringLiteral("Matchlog"), QStringLiteral("Id")},          {QStringLiteral("SingleStats"), QStringLiteral("MatchId")},
    {QStringLiteral("Savedlegs"), QStringLiteral("FMatchId")},   {QStringLiteral("Hits"), QStringLiteral("MatchId")},
    {QStringLiteral("Restore"), QStringLiteral("MatchId")},      {QStringLiteral("DartsOut"), QStringLiteral("MatchId")},
    {QStringLiteral("TeamMatchLog"), QStringLiteral("MatchId")}, {QStringLiteral("Scores"), QStringLiteral("MatchId")},
    {QStringLiteral("Draw"), QStringLiteral("MatchId")},
};

// The helpers share the fixture's connection Db(). Rows are added with raw SQL rather than through
// the record classes, so the checks do not depend on the code they test.
class QovMatchlogTest : public MatchDatabaseTest {
protected:
    // Takes the game type before the match type, the reverse of the order in which
    // CreateMatchlogEntry receives them. NewMatch(title, 4, 2) therefore stores Gametype 4 and
    // MatchType 2. The start score is fixed at 501 and the date at 17 May 2024, 19:30, which later
    // tests rely on.
    int NewMatch(const QString& ATitle, int AGametype = 0, int AMatchType = 0)
    {
        const int id = CreateMatchlogEntry(ATitle, AMatchType, 501, QDateTime(QDate(2024, 5, 17), QTime(19, 30)), 0,
                                           AGametype, false, Db()).value();
        EXPECT_GT(id, 0);
        return id;
    }

    // A chain of matches: its MatchcueMain row, one Matchcue row per match and
    // the chain id in each match's row.
    int NewChain(const std::vector<int>& AMatches)
    {
        // The chain id must be read right after this insert, because the Matchcue inserts below
        // would replace the last insert id.
        Exec(QStringLiteral("INSERT INTO MatchcueMain (Title) VALUES('Friday')"));
        const int chain = int(Db().LastInsertId());
        int pos = 0;
        for (const int match : AMatches) {
            // Positions count from 1, as pos is raised before it is stored: three matches get 1, 2
            // and 3.
            Exec(QStringLiteral("INSERT INTO Matchcue (CueId,MatchId,Pos) VALUES(?,?,?)"), {chain, match, ++pos});
            TQovMatchlog record(Db());
            // SaveCueId works by the match id passed in, so the record needs no loading first.
            // Both the Matchcue row and this column have to name the chain, since deleting a match
            // must clear both.
            EXPECT_TRUE(record.SaveCueId(match, chain));
        }
        return chain;
    }

    // Two legs, statistics, checkouts, throws at doubles, visit scores, the
    // restore state, a deciding team leg and two knockout draw places.
    void AddPlayedRows(int AMatchId)
    {
        // Four rows: legs 1 and 2, each with side 0 and side 1. Side 0 holds player 11 of team 21
        // and side 1 holds player 12 of team 22. Only side 0 has FStartedMatch set, to -1, and
        // only side 1 has points left, 40. FormatAndSidesComeFromLegOne reads these values back.
        for (int leg = 1; leg <= 2; ++leg)
            for (int side = 0; side <= 1; ++side)
                Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,FBestOfLegs,"
                                    "FBestOfSets,FStartedMatch,FIsSetActive,FPointsleft) VALUES(?,?,?,?,?,5,2,?,-1,?)"),
                     {AMatchId, leg, side, 11 + side, 21 + side, side == 0 ? -1 : 0, side == 0 ? 0 : 40});
        for (const int player : {11, 12}) {
            Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts) VALUES(?,?,300,30)"),
                 {AMatchId, player});
            Exec(QStringLiteral("INSERT INTO Hits (MatchId,PlayerId,ThrowsOnDouble,Hits,Legnum) VALUES(?,?,4,1,1)"),
                 {AMatchId, player});
            Exec(QStringLiteral("INSERT INTO Scores (MatchId,PlayerId,Points,Row,Legnum) VALUES(?,?,60,1,1)"),
                 {AMatchId, player});
            // Matchnum 3 is the mark by which the delete test finds these places again once their
            // MatchId has been reset.
            Exec(QStringLiteral("INSERT INTO Draw (TournamentId,MatchId,Matchnum,PlayerId,Legswon) VALUES(1,?,3,?,2)"),
                 {AMatchId, player});
        }
        Exec(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Outshot,Darts) VALUES(?,11,40,15)"), {AMatchId});
        Exec(QStringLiteral("INSERT INTO Restore (MatchId,Title) VALUES(?,'x')"), {AMatchId});
        Exec(QStringLiteral("INSERT INTO TeamMatchLog (MatchId,Matchno) VALUES(?,17)"), {AMatchId});
    }

    // Counts rows only; a changed value inside a row does not show. After AddPlayedRows on a
    // logged match it gives 1 for Matchlog, 4 for Savedlegs, 2 each for SingleStats, Hits, Scores
    // and Draw, and 1 each for DartsOut, Restore and TeamMatchLog.
    std::map<QString, qint64> RowsOf(int AMatchId)
    {
        std::map<QString, qint64> rows;
        // Table and column names cannot be bound as parameters, so they are joined into the
        // statement from the constant list, while the match id is bound.
        for (const auto& [table, column] : kMatchTables)
            rows[table] = Number(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + column
                                     + QStringLiteral("=?"),
                                 {AMatchId});
        return rows;
    }
};

// Uses values that differ from one another for match type, player type and game type (1, 2, 3), so
// swapped arguments would show. The second entry checks that ids grow.
TEST_F(QovMatchlogTest, NewMatchIsLoggedWithItsFormatAndDefaults)
{
    const QDateTime date(QDate(2024, 5, 17), QTime(19, 30, 5));
    const int id = CreateMatchlogEntry(QStringLiteral("Ann O'Hara v Bob"), 1, 701, date, 2, 3, true, Db()).value();
    ASSERT_GT(id, 0);
    EXPECT_GT(CreateMatchlogEntry(QStringLiteral("next"), 0, 501, date, 0, 0, false, Db()).value(), id);

    TQovMatchlog match(Db());
    // Both fields are set to something other than the stored defaults, so the checks below pass
    // only if loading overwrites them.
    match.Showpentpoints = true;
    match.Cueid = 4;
    ASSERT_TRUE(match.FillMatchData(id, false).valueOr(false));
    EXPECT_EQ(match.MatchId, id);
    EXPECT_EQ(match.MatchTitle, QStringLiteral("Ann O'Hara v Bob"));
    EXPECT_EQ(match.Date, date);
    EXPECT_EQ(match.MatchType, 1);
    EXPECT_EQ(match.StartFrom, 701);
    EXPECT_EQ(match.Playertype, 2);
    EXPECT_EQ(match.Gametype, 3);
    EXPECT_TRUE(match.PlayallLegs);
    EXPECT_EQ(match.ResultLeft, 0);
    EXPECT_EQ(match.ResultRight, 0);
    EXPECT_FALSE(match.Showpentpoints);
    EXPECT_FALSE(match.Showtotallegs);
    EXPECT_EQ(match.Cueid, 0);
    EXPECT_EQ(GetMatchTitle(id, Db()).value(), QStringLiteral("Ann O'Hara v Bob"));
    // An unknown id is not an error for GetMatchTitle: it succeeds with this fixed text, which
    // callers must not mistake for a stored title.
    EXPECT_EQ(GetMatchTitle(id + 100, Db()).value(), QStringLiteral("No match found !"));
}

// Save is given 0 here, yet the record already carries the id it was loaded with. That id decides,
// so the row is edited and the table still holds one match; only a record without an id leads to a
// new row.
TEST_F(QovMatchlogTest, SavingAnExistingMatchEditsItsRow)
{
    TQovMatchlog match(Db());
    ASSERT_TRUE(match.FillMatchData(NewMatch(QStringLiteral("first")), false));
    const int id = match.MatchId;
    match.ResultLeft = 3;
    match.ResultRight = 1;
    match.Showtotallegs = true;
    ASSERT_TRUE(match.Save(0));

    EXPECT_EQ(match.MatchId, id);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Matchlog")), 1);
    TQovMatchlog loaded(Db());
    ASSERT_TRUE(loaded.FillMatchData(id, false).valueOr(false));
    EXPECT_EQ(loaded.ResultLeft, 3);
    EXPECT_EQ(loaded.ResultRight, 1);
    EXPECT_TRUE(loaded.Showtotallegs);
}

// A record without a date is dated when it is saved, over a stored row as
// when it is added: the row is never left without a date nor with the old
// one.
TEST_F(QovMatchlogTest, ARecordWithoutADateIsDatedWhenSavedOverItsRow)
{
    // StoredUndated clears the date in the table; Loaded says whether the record is read from it
    // first. Either way the record reaches Save with an invalid date, which the ASSERT before
    // saving confirms.
    const struct {
        const char* Case;
        bool StoredUndated;
        bool Loaded;
    } cases[] = {
        {"a loaded row that has no date", true, true},
        {"a record of no date saved over a dated row", false, false},
    };
    for (const auto& test : cases) {
        const int id = NewMatch(QStringLiteral("dated"));
        if (test.StoredUndated)
            Exec(QStringLiteral("UPDATE Matchlog SET TheDate=NULL WHERE Id=?"), {id});
        TQovMatchlog match(Db());
        if (test.Loaded) {
            ASSERT_TRUE(match.FillMatchData(id, false).valueOr(false)) << test.Case;
        }
        ASSERT_FALSE(match.Date.isValid()) << test.Case;
        match.MatchTitle = QStringLiteral("saved");
        // The window is a second wider at both ends, so a time that loses its milliseconds on the
        // way through the database still falls inside. The date NewMatch stored, in May 2024, lies
        // before it, so keeping the old date would fail the check.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        // The id is passed explicitly because in the second case the record was never loaded and
        // does not know which row it replaces.
        ASSERT_TRUE(match.Save(id)) << test.Case;
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        TQovMatchlog loaded(Db());
        ASSERT_TRUE(loaded.FillMatchData(id, false).valueOr(false)) << test.Case;
        EXPECT_EQ(loaded.MatchTitle, QStringLiteral("saved")) << test.Case;
        EXPECT_GE(loaded.Date, before) << test.Case;
        EXPECT_LE(loaded.Date, after) << test.Case;
    }
}

// Titles with quotes, with text that reads like SQL, with non-ASCII letters and with nothing at
// all must come back unchanged. The other match proves that only the row with the given id is
// touched. A null QString compares equal to an empty one, so the last title may be read back as
// either.
TEST_F(QovMatchlogTest, RetitlingStoresTheTitleExactly)
{
    const int other = NewMatch(QStringLiteral("untouched"));
    const int id = NewMatch(QStringLiteral("old"));
    for (const QString& title : {QStringLiteral("O'Neil's 'final'"), QStringLiteral("x'); DELETE FROM Matchlog; --"),
                                 QStringLiteral("Zoë \"Z\" Ørsted - Ćosić"), QString()}) {
        ASSERT_TRUE(TQovMatchlog::SetMatchTitle(id, title, Db()));
        EXPECT_EQ(GetMatchTitle(id, Db()).value(), title);
    }
    EXPECT_EQ(GetMatchTitle(other, Db()).value(), QStringLiteral("untouched"));
}

// A set flag is stored as -1, not 1, so SQL that compares these columns with 1 would miss it.
// Clearing Totallegs afterwards while Pentpoints stays set shows that the two setters do not
// disturb each other.
TEST_F(QovMatchlogTest, DisplayFlagsAreStoredAsFlags)
{
    const int id = NewMatch(QStringLiteral("m"));
    ASSERT_TRUE(TQovMatchlog::SetShowPentathlonPoints(id, true, Db()));
    ASSERT_TRUE(TQovMatchlog::SetShowTotallegswon(id, true, Db()));
    EXPECT_EQ(Number(QStringLiteral("SELECT Pentpoints FROM Matchlog WHERE Id=?"), {id}), -1);
    EXPECT_EQ(Number(QStringLiteral("SELECT Totallegs FROM Matchlog WHERE Id=?"), {id}), -1);
    ASSERT_TRUE(TQovMatchlog::SetShowTotallegswon(id, false, Db()));
    TQovMatchlog match(Db());
    ASSERT_TRUE(match.FillMatchData(id, false).valueOr(false));
    EXPECT_TRUE(match.Showpentpoints);
    EXPECT_FALSE(match.Showtotallegs);
}

TEST_F(QovMatchlogTest, ResultIsStoredInTheLogAndTheDraw)
{
    const int id = NewMatch(QStringLiteral("quarter final"));
    AddPlayedRows(id);
    // A draw place whose match 999 has no Matchlog row. Its 5 legs must survive the refused update
    // at the end.
    Exec(QStringLiteral("INSERT INTO Draw (TournamentId,MatchId,PlayerId,Legswon) VALUES(1,999,11,5)"));

    // The scores pair up with the players by position: 4 goes to ResultLeft and to the draw place
    // of player 11, 2 goes to ResultRight and to that of player 12.
    ASSERT_TRUE(TQovMatchlog::Updateresult(id, 4, 2, 11, 12, Db()));
    TQovMatchlog match(Db());
    ASSERT_TRUE(match.FillMatchData(id, false).valueOr(false));
    EXPECT_EQ(match.ResultLeft, 4);
    EXPECT_EQ(match.ResultRight, 2);
    EXPECT_EQ(Number(QStringLiteral("SELECT Legswon FROM Draw WHERE MatchId=? AND PlayerId=11"), {id}), 4);
    EXPECT_EQ(Number(QStringLiteral("SELECT Legswon FROM Draw WHERE MatchId=? AND PlayerId=12"), {id}), 2);

    // A match that is not logged changes nothing, not even its draw places.
    EXPECT_FALSE(TQovMatchlog::Updateresult(999, 1, 1, 11, 12, Db()));
    EXPECT_EQ(Number(QStringLiteral("SELECT Legswon FROM Draw WHERE MatchId=999")), 5);
}

// Two matches get identical rows, so a delete that forgot its match condition would show in the
// counts of the kept one.
TEST_F(QovMatchlogTest, DeletingAMatchRemovesEveryRowOfItAndKeepsTheDrawPlaces)
{
    const int kept = NewMatch(QStringLiteral("kept"));
    const int id = NewMatch(QStringLiteral("deleted"));
    AddPlayedRows(kept);
    AddPlayedRows(id);
    const auto keptBefore = RowsOf(kept);

    ASSERT_TRUE(TQovMatchlog::DeleteMatch(id, Db()));

    for (const auto& [table, rows] : RowsOf(id))
        EXPECT_EQ(rows, 0) << table.toStdString();
    EXPECT_EQ(RowsOf(kept), keptBefore);
    // The deleted match's two draw places are still there but freed: match id and legs are 0 while
    // Matchnum keeps its 3. This is also why the Draw count by match id is 0 above. The kept
    // match's places still carry their own id and are not counted here.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE MatchId=0 AND Legswon=0 AND Matchnum=3")), 2);
}

// Finds the tables from the schema instead of a fixed list, so a table added later with a MatchId
// or FMatchId column is checked without changing this test. Such a table must then be handled by
// DeleteMatch or, if its ids mean something else, be named in otherLogs.
TEST_F(QovMatchlogTest, ADeletedMatchLeavesNoRowInAnyTableThatNamesAMatch)
{
    // MatchId of these tables counts the sessions of the practice games, not
    // the matches of the log.
    const QStringList otherLogs = {QStringLiteral("RTBoardData"), QStringLiteral("Scoring24Data")};
    const int kept = NewMatch(QStringLiteral("kept"));
    const int id = NewMatch(QStringLiteral("deleted"));
    std::vector<std::pair<QString, QString>> columns;
    const std::optional<QStringList> tables = Db().TableNames();
    ASSERT_TRUE(tables);
    for (const QString& table : *tables) {
        if (otherLogs.contains(table, Qt::CaseInsensitive))
            continue;
        for (const QString& column : Db().ColumnNames(table).value_or(QStringList()))
            if (column.compare(QStringLiteral("MatchId"), Qt::CaseInsensitive) == 0
                || column.compare(QStringLiteral("FMatchId"), Qt::CaseInsensitive) == 0)
                columns.emplace_back(table, column);
    }
    // Guards the loops below: with an empty or short list they would pass without checking
    // anything.
    ASSERT_GE(columns.size(), 10u) << "every table of a match's rows is found";
    const auto count = [&](const std::pair<QString, QString>& AColumn, int AMatchId) {
        return Number(QStringLiteral("SELECT COUNT(*) FROM ") + AColumn.first + QStringLiteral(" WHERE ")
                          + AColumn.second + QStringLiteral("=?"),
                      {AMatchId});
    };
    // Only the match id is given, so the other columns of these tables must accept being left out.
    // One row per match and column makes the expected count for the kept match exactly 1.
    for (const auto& column : columns)
        for (const int match : {kept, id})
            Exec(QStringLiteral("INSERT INTO ") + column.first + QStringLiteral(" (") + column.second
                     + QStringLiteral(") VALUES(?)"),
                 {match});
    // Taken after the inserts and before the delete. Compared with the totals afterwards, they
    // tell a row that was detached from one that was removed.
    const qint64 drawPlaces = Number(QStringLiteral("SELECT COUNT(*) FROM Draw"));
    const qint64 fixtures = Number(QStringLiteral("SELECT COUNT(*) FROM RoundRobinpoints"));

    ASSERT_TRUE(TQovMatchlog::DeleteMatch(id, Db()));

    // Matchlog is checked on its own because its key column is named Id and the search above does
    // not pick it up.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Matchlog WHERE Id=?"), {id}), 0);
    for (const auto& column : columns) {
        EXPECT_EQ(count(column, id), 0) << column.first.toStdString();
        EXPECT_EQ(count(column, kept), 1) << column.first.toStdString();
    }
    // Places in draws and round-robin fixtures stay, without the match.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw")), drawPlaces);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RoundRobinpoints")), fixtures);
}

// A failure late in the delete must undo the steps already done, otherwise a match would be left
// with part of its rows.
TEST_F(QovMatchlogTest, DeletingAMatchIsAllOrNothing)
{
    const int id = NewMatch(QStringLiteral("m"));
    AddPlayedRows(id);
    const auto before = RowsOf(id);
    // The last table of the cascade is gone, so the delete fails at its end.
    Exec(QStringLiteral("ALTER TABLE Scores RENAME TO ScoresGone"));

    EXPECT_FALSE(TQovMatchlog::DeleteMatch(id, Db()));

    // The name has to be restored before counting, since RowsOf also reads Scores.
    Exec(QStringLiteral("ALTER TABLE ScoresGone RENAME TO Scores"));
    EXPECT_EQ(RowsOf(id), before);
}

TEST_F(QovMatchlogTest, WhileAnotherConnectionWritesADeleteOrResultWritesNothingAndSaysSo)
{
    const int id = NewMatch(QStringLiteral("m"));
    AddPlayedRows(id);
    const auto before = RowsOf(id);
    // Kept in a variable for the rest of the test, so that both calls below meet the lock.
    const auto writer = HoldWriteLock();

    const qov::Result<void> deleted = TQovMatchlog::DeleteMatch(id, Db());
    const qov::Result<void> result = TQovMatchlog::Updateresult(id, 4, 2, 11, 12, Db());
    // Both calls report a busy database with the same opening words, so a caller can show the
    // error text as it is. Pointers are used to run one set of checks over the two results.
    for (const qov::Result<void>* outcome : {&deleted, &result}) {
        EXPECT_FALSE(*outcome);
        EXPECT_TRUE(outcome->error().startsWith(QStringLiteral("The database is busy, nothing was written.")))
            << outcome->error().toStdString();
    }
    EXPECT_EQ(RowsOf(id), before);
}

// Deletes the middle match, so neither the first nor the last place in the chain is a special
// case. The chain goes as a whole: its MatchcueMain row, its Matchcue rows and the CueId of the
// two remaining matches, which stay in the log with 0. The second chain shows that only the chain
// of the deleted match is affected.
TEST_F(QovMatchlogTest, DeletingAMatchOfAChainDeletesTheChainAndDetachesItsOtherMatches)
{
    const int first = NewMatch(QStringLiteral("one"));
    const int second = NewMatch(QStringLiteral("two"));
    const int third = NewMatch(QStringLiteral("three"));
    const int other = NewMatch(QStringLiteral("other chain"));
    const int chain = NewChain({first, second, third});
    const int otherChain = NewChain({other});

    ASSERT_TRUE(TQovMatchlog::DeleteMatch(second, Db()));

    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM MatchcueMain WHERE Id=?"), {chain}), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Matchcue WHERE CueId=?"), {chain}), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Matchlog WHERE Id IN (?,?) AND CueId=0"), {first, third}), 2);
    EXPECT_EQ(Number(QStringLiteral("SELECT CueId FROM Matchlog WHERE Id=?"), {other}), otherChain);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Matchcue WHERE CueId=?"), {otherChain}), 1);
}

TEST_F(QovMatchlogTest, FirstMatchOfAChainIsMarkedFirst)
{
    const int first = NewMatch(QStringLiteral("one"));
    const int second = NewMatch(QStringLiteral("two"));
    NewChain({first, second});
    const int alone = NewMatch(QStringLiteral("alone"));

    // For the two chained matches startFlag is the opposite of the expected value, so loading must
    // really write the flag, to true as well as to false. The match without a chain is tried with
    // both values and must keep each.
    struct Case {
        int id;
        bool startFlag;
        bool first;
    };
    // Without a chain the flag is left as it was.
    for (const Case& c : {Case{first, false, true}, Case{second, true, false}, Case{alone, true, true},
                          Case{alone, false, false}}) {
        TQovMatchlog match(Db());
        match.IsFirstInCue = c.startFlag;
        ASSERT_TRUE(match.FillMatchData(c.id, false).valueOr(false));
        EXPECT_EQ(match.IsFirstInCue, c.first) << c.id;
    }
}

// With the second argument true, FillMatchData also reads the stored first leg: side 0 becomes
// PlayerLeft and side 1 becomes PlayerRight.
TEST_F(QovMatchlogTest, FormatAndSidesComeFromLegOne)
{
    const int played = NewMatch(QStringLiteral("played"));
    AddPlayedRows(played);
    const int fresh = NewMatch(QStringLiteral("no leg yet"));

    TQovMatchlog byPlayer(Db());
    ASSERT_TRUE(byPlayer.FillMatchData(played, true).valueOr(false));
    EXPECT_EQ(byPlayer.BestOfLegs, 5);
    EXPECT_EQ(byPlayer.BestOfSets, 2);
    EXPECT_TRUE(byPlayer.Started);
    EXPECT_TRUE(byPlayer.IsSetMatch);
    EXPECT_EQ(byPlayer.PlayerLeft, 11);
    EXPECT_EQ(byPlayer.PlayerRight, 12);

    TQovMatchlog byTeam(Db());
    // The third argument names the column the sides are read from. Left out, it yields the player
    // ids 11 and 12; with FTeamId the same legs give 21 and 22.
    ASSERT_TRUE(byTeam.FillMatchData(played, true, QStringLiteral("FTeamId")).valueOr(false));
    EXPECT_EQ(byTeam.PlayerLeft, 21);
    EXPECT_EQ(byTeam.PlayerRight, 22);

    // A match whose first leg is not stored keeps what the record held.
    ASSERT_TRUE(byTeam.FillMatchData(fresh, true).valueOr(false));
    EXPECT_EQ(byTeam.MatchTitle, QStringLiteral("no leg yet"));
    EXPECT_EQ(byTeam.BestOfLegs, 5);
    EXPECT_EQ(byTeam.PlayerLeft, 21);
    EXPECT_TRUE(byTeam.Started);
}

TEST_F(QovMatchlogTest, MissingMatchLeavesTheRecordAsItWas)
{
    TQovMatchlog match(Db());
    match.MatchTitle = QStringLiteral("kept");
    match.MatchId = 77;
    // A missing match is a success holding false, not an error. valueOr(true) makes the difference
    // visible: a failed read would yield true here and fail the check.
    EXPECT_FALSE(match.FillMatchData(0, true).valueOr(true));
    EXPECT_EQ(match.MatchTitle, QStringLiteral("kept"));
    EXPECT_EQ(match.MatchId, 77);

    // Legs left behind by a deleted log row, and a chain the record still
    // names, change nothing either.
    const int earlier = NewMatch(QStringLiteral("earlier"));
    const int chain = NewChain({earlier});
    AddPlayedRows(9999);
    // Match 9999 is not the first of this chain, so evaluating the chain would turn IsFirstInCue
    // to false. That it stays true shows loading stops once the log row is not found.
    match.Cueid = chain;
    match.IsFirstInCue = true;
    EXPECT_FALSE(match.FillMatchData(9999, true).valueOr(true));
    EXPECT_EQ(match.MatchId, 77);
    EXPECT_EQ(match.BestOfLegs, 0);
    EXPECT_EQ(match.PlayerLeft, 0);
    EXPECT_FALSE(match.Started);
    EXPECT_TRUE(match.IsFirstInCue);
}

// Two of the three matches fall on 17 May at different times, so they must merge into one entry.
// With the placeholder in front that makes three items.
TEST_F(QovMatchlogTest, MatchDaysAreListedOnceEachNewestFirst)
{
    for (const QDateTime& date : {QDateTime(QDate(2024, 5, 17), QTime(19, 30)), QDateTime(QDate(2024, 6, 1), QTime(9, 0)),
                                  QDateTime(QDate(2024, 5, 17), QTime(23, 59, 59))})
        ASSERT_GT(CreateMatchlogEntry(QStringLiteral("m"), 0, 501, date, 0, 0, false, Db()).value(), 0);

    // An entry from an earlier fill, which must be replaced and not added to.
    qov::TQovItemList days{{QStringLiteral("stale"), 5}};
    ASSERT_TRUE(TQovMatchlog::FillMatchDates(days, Db()));
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days[0], (qov::TQovListItem{QStringLiteral("<select date>"), 0}));
    // The day is carried as a number counted from 30 December 1899. 1 January 2024 is 45292; 1
    // June is 152 days later, giving 45444, and 17 May is 137 days later, giving 45429.
    EXPECT_EQ(days[1].Object, 45444);
    EXPECT_EQ(days[2].Object, 45429);
    EXPECT_FALSE(days[2].Text.isEmpty());

    qov::DbConnection closed;
    // The old days are dropped even when the fill fails, so a list never goes on showing days from
    // an earlier connection.
    EXPECT_FALSE(TQovMatchlog::FillMatchDates(days, closed));
    EXPECT_EQ(days.size(), 1) << "only \"<select date>\" is left";
}

// Only the combination of Gametype 4 and MatchType 2 counts. The first two matches have one of the
// two values each and are not enough, and the title plays no part. The log is searched, not the
// record, which is never loaded here.
TEST_F(QovMatchlogTest, SixNationsMatchIsFound)
{
    TQovMatchlog match(Db());
    NewMatch(QStringLiteral("team of four"), 2, 2);
    NewMatch(QStringLiteral("singles six nations game"), 4, 0);
    EXPECT_FALSE(match.HasSixNations());
    NewMatch(QStringLiteral("Wales v Scotland"), 4, 2);
    EXPECT_TRUE(match.HasSixNations());
}

TEST_F(QovMatchlogTest, RecordWithoutUsableConnectionReportsAndWritesNothing)
{
    // Two separate states: a record that was given no connection, and below one whose connection
    // exists but was not opened. They report different texts.
    TQovMatchlog none;
    none.MatchTitle = QStringLiteral("lost");
    EXPECT_EQ(none.Save(0).error(), QStringLiteral("Connection not assigned !"));
    EXPECT_EQ(none.FillMatchData(1, true).error(), QStringLiteral("Connection not assigned !"));

    auto closed = qov::NewConnection();
    TQovMatchlog notOpen(*closed);
    EXPECT_EQ(notOpen.Save(0).error(), QStringLiteral("Connection not connected !"));
    EXPECT_EQ(notOpen.SaveCueId(1, 2).error(), QStringLiteral("Connection not connected !"));
    EXPECT_EQ(notOpen.FillMatchData(1, false).error(), QStringLiteral("Connection not connected !"));
    EXPECT_FALSE(notOpen.HasSixNations());

    // Errors are handed back to the caller only; no message box appears.
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Matchlog")), 0);
}

TEST_F(QovMatchlogTest, UnreadableLogIsAFailureNotAMissingMatch)
{
    const int id = NewMatch(QStringLiteral("hidden"));
    AddPlayedRows(id);
    Exec(QStringLiteral("ALTER TABLE Savedlegs RENAME TO SavedlegsGone"));
    // The legs table is read only when legs are asked for. The same match therefore fails with
    // true as second argument and loads normally with false.
    TQovMatchlog match(Db());
    const qov::Result<bool> withLegs = match.FillMatchData(id, true);
    ASSERT_FALSE(withLegs);
    EXPECT_FALSE(withLegs.error().isEmpty());
    EXPECT_TRUE(match.FillMatchData(id, false).valueOr(false));

    Exec(QStringLiteral("ALTER TABLE Matchlog RENAME TO MatchlogGone"));
    // The unreadable table gives an error, whereas an unknown id gives the "No match found !" text
    // as a value.
    const qov::Result<QString> title = GetMatchTitle(id, Db());
    ASSERT_FALSE(title);
    EXPECT_FALSE(title.error().isEmpty());
}

TEST_F(QovMatchlogTest, MatchIsCopiedIntoAnotherFile)
{
    const auto target = OpenNewDatabase(TempPath(QStringLiteral("export.qov")));
    ASSERT_TRUE(target);
    // Takes an id in the source file first, so the match to be copied has a higher id there than
    // the one it receives in the empty target.
    Exec(QStringLiteral("INSERT INTO Matchlog (Title) VALUES('filler')"));
    TQovMatchlog source(Db());
    ASSERT_TRUE(source.FillMatchData(NewMatch(QStringLiteral("Ann v Bob")), false));
    // Set on the record but not saved to the source file. Finding them in the copy shows that the
    // record's fields are written, not the stored source row.
    source.ResultLeft = 3;
    source.ResultRight = 2;

    ASSERT_TRUE(SaveMatchlogCopy(source, *target));
    // Copying replaces the record's id with the one given in the target. From here on source names
    // a row of the other file, so saving it to its own connection afterwards would address the
    // wrong match.
    EXPECT_EQ(source.MatchId, 1);

    TQovMatchlog copy(*target);
    ASSERT_TRUE(copy.FillMatchData(source.MatchId, false).valueOr(false));
    EXPECT_EQ(copy.MatchTitle, QStringLiteral("Ann v Bob"));
    EXPECT_EQ(copy.StartFrom, 501);
    EXPECT_EQ(copy.ResultLeft, 3);
    EXPECT_EQ(copy.ResultRight, 2);
    EXPECT_EQ(copy.Date, QDateTime(QDate(2024, 5, 17), QTime(19, 30)));
}

}  // namespace
