/*
 * Checks the life of a WDF table: creating, filling, ranking, clearing and deleting it, and
 * linking it to a tournament or a round robin. Points come in through a knockout box, a group's
 * final ranking or a direct save, and Ranked then loads and ranks the lines for comparison. A
 * ranking that cannot be written is told either by an error or by a successful result holding
 * false, so the tests look at both.
 */
#include "storage/knockout/QovTournaments.h"
#include "storage/knockout/TourFormats.h"
#include "storage/knockout/WdfAssign.h"
#include "storage/knockout/WdfResults.h"
#include "storage/knockout/WdfTables.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A men's table of three countries with a singles player and a team entry of
// each.
class WdfTablesTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        const Result<int> table = CreateWdfTable(Db(), 0, u"World Cup  2026 - Mens"_s);
        ASSERT_TRUE(table) << table.error().toStdString();
        FTable = table.value();
        // Each pass appends to all three vectors, so one index means the same country in
        // FCountries, FPlayers and FTeamEntries. Tests rely on this when they enter a player or
        // team and check the country.
        for (int c = 1; c <= 3; ++c) {
            Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES (?,?,0)"_s, {u"Country%1"_s.arg(c), u"C%1"_s.arg(c)});
            FCountries.push_back(Db().ScalarValue(u"SELECT max(Id) FROM Teams"_s).toInt());
            ASSERT_TRUE(AddTeamToWdfTable(Db(), FTable, FCountries.back(), c));
            Exec(u"INSERT INTO Players (Firstname,Lastname,Team,Suf) VALUES ('P','L',?,'A')"_s, {FCountries.back()});
            FPlayers.push_back(Db().ScalarValue(u"SELECT max(Id) FROM Players"_s).toInt());
            Exec(u"INSERT INTO FourPersTeam (TeamID) VALUES (?)"_s, {FCountries.back()});
            FTeamEntries.push_back(Db().ScalarValue(u"SELECT max(Id) FROM FourPersTeam"_s).toInt());
        }
    }

    // LoadWdfLines reads the lines, and RankWdfTable then sorts them and sets the positions. A
    // failed load is reported with EXPECT_TRUE, because ASSERT_TRUE cannot be used in a function
    // that returns a value, and the caller then gets an empty vector.
    std::vector<TWdfTableRow> Ranked()
    {
        Result<std::vector<TWdfTableRow>> rows = LoadWdfLines(Db(), FTable, 0);
        EXPECT_TRUE(rows);
        std::vector<TWdfTableRow> ranked = rows ? rows.value() : std::vector<TWdfTableRow>{};
        RankWdfTable(ranked, true);
        return ranked;
    }

    int FTable = 0;
    std::vector<int> FCountries;
    std::vector<int> FPlayers;
    std::vector<int> FTeamEntries;
};

// A final of the knockout and a team group's final ranking fill the table;
// the two leaders tie and share first place.
TEST_F(WdfTablesTest, FilledFromAKnockoutAndARoundRobinAndRanked)
{
    TQovTournaments tournament;
    tournament.Tournamentname = u"Cup singles"_s;
    tournament.Drawtype = 0;
    tournament.Groups = 1;
    tournament.WDFTable = FTable;
    ASSERT_TRUE(tournament.Save(Db(), 0));
    ASSERT_TRUE(SaveWdfMatchPoints(Db(), tournament.Id, 0, {12, 7, 4, 2}));
    // The runner-up won its semi-final.
    Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Legswon) VALUES (?,4,?,3), (?,4,999,1)"_s,
         {tournament.Id, FPlayers[1], tournament.Id});
    TWdfBox final;
    // With 8 places box 6 is the final, fed by boxes 4 and 5. Only the runner-up has a Draw row
    // for its semi-final: its 7 points need that earlier win, while the winner gets its 12 without
    // one.
    final.MatchIndex = 6;
    final.Places = 8;
    final.Done = true;
    final.EntryIds = {FPlayers[0], FPlayers[1]};
    ASSERT_TRUE(ReadWdfEntries(Db(), final));
    final.Sides[0].Legs = 4;
    final.Sides[1].Legs = 2;
    const Result<int> knockout = SetWDFpoints(Db(), tournament.Id, final);
    ASSERT_TRUE(knockout) << knockout.error().toStdString();
    EXPECT_EQ(knockout.value(), FTable);

    // The entries are listed in their final order, each with its round robin points. First place
    // adds a bonus of 3 and second place 2. Third place adds nothing, so Country1 stays at the 12
    // points of its won final.
    const Result<bool> written = SaveRankingPointsToWdf(
        Db(), FTable, 1, {{FTeamEntries[1], 2}, {FTeamEntries[2], 1}, {FTeamEntries[0], 0}}, 0);
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_TRUE(written.value());

    const std::vector<TWdfTableRow> ranked = Ranked();
    ASSERT_EQ(ranked.size(), 3u);
    // Country1: 12 (won the final); Country2: 7 + RR 2 + bonus 3 = 12; Country3: RR 1 + bonus 2 = 3.
    EXPECT_EQ(ranked[0].Total, 12);
    EXPECT_EQ(ranked[1].Total, 12);
    EXPECT_EQ(ranked[0].Position, 1);
    EXPECT_EQ(ranked[1].Position, 1);
    // Two countries share position 1, so the next one is 3, not 2. Only this row's team is
    // compared, which leaves open the order of the two tied leaders.
    EXPECT_EQ(ranked[2].Team, FCountries[2]);
    EXPECT_EQ(ranked[2].Position, 3);
    EXPECT_EQ(ranked[2].Total, 3);
}

TEST_F(WdfTablesTest, RankingIntoAMissingTableOrWithoutLinesWritesNothing)
{
    const Result<bool> missing = SaveRankingPointsToWdf(Db(), FTable + 50, 1, {{FTeamEntries[0], 3}}, 0);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), u"WDF table not found !"_s);
    // Without its line, the entry's country has nowhere to take points. That is a success with the
    // value false, unlike the missing table above, which is an error.
    ASSERT_TRUE(DeleteWdfTableLine(Db(), FTable, FCountries[0]));
    const Result<bool> written = SaveRankingPointsToWdf(Db(), FTable, 1, {{FTeamEntries[0], 3}}, 0);
    ASSERT_TRUE(written);
    EXPECT_FALSE(written.value());
    // A type that does not fit the kind writes nothing either.
    const Result<bool> wrongKind = SaveRankingPointsToWdf(Db(), FTable, 3, {{FPlayers[1], 3}}, 0);
    ASSERT_TRUE(wrongKind);
    EXPECT_FALSE(wrongKind.value());
}

TEST_F(WdfTablesTest, LinesRenumberTeamsLeaveAndPointsClear)
{
    // The lines now stand at 5, 10 and 15. Loading them through Ranked has to store 1, 2 and 3 in
    // the rows again, so a load is not a pure read.
    Exec(u"UPDATE WdfLines SET Line=Line*5, S1=4 WHERE WdfId=?"_s, {FTable});
    ASSERT_EQ(Ranked().size(), 3u);
    EXPECT_EQ(Db().ScalarValue(u"SELECT group_concat(Line) FROM (SELECT Line FROM WdfLines WHERE WdfId=? ORDER BY Line)"_s,
                               {FTable})
                  .toString(),
              u"1,2,3"_s);
    Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES ('NO TEAM','NT',0), ('Zeta','Z',0), ('County','CO',1)"_s);
    const Result<std::vector<std::pair<int, QString>>> free = ListTeamsNotInWdfTable(Db(), FTable);
    ASSERT_TRUE(free);
    std::vector<QString> names;
    for (const auto& team : free.value())
        names.push_back(team.second);
    EXPECT_EQ(std::count(names.begin(), names.end(), u"Zeta"_s), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), u"NO TEAM"_s), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), u"County"_s), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), u"Country1"_s), 0);

    // Every country holds 4 points in S1, so 9 more in TKo lift Country2 to 13 and to the top. Id
    // is not a points column and has to be refused, or a save could overwrite a line's key.
    ASSERT_TRUE(SaveWdfPoints(Db(), FTable, FCountries[1], u"TKo"_s, 9));
    EXPECT_FALSE(SaveWdfPoints(Db(), FTable, FCountries[1], u"Id"_s, 9));
    EXPECT_EQ(Ranked()[0].Team, FCountries[1]);
    ASSERT_TRUE(ClearWdfPoints(Db(), FTable));
    for (const TWdfTableRow& row : Ranked()) {
        EXPECT_EQ(row.Total, 0);
        EXPECT_EQ(row.Position, 1);
    }
    // Deleting a table keeps its lines; a new table does not see them.
    ASSERT_TRUE(DeleteWdfTable(Db(), FTable));
    EXPECT_EQ(Db().ScalarValue(u"SELECT count(*) FROM WdfLines WHERE WdfId=?"_s, {FTable}).toInt(), 3);
    const Result<int> fresh = CreateWdfTable(Db(), 3, u"Girls"_s);
    ASSERT_TRUE(fresh);
    const Result<std::vector<TWdfTableRow>> lines = LoadWdfLines(Db(), fresh.value(), 3);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines.value().empty());
    const Result<std::vector<TWdfTableInfo>> tables = ListWdfTables(Db());
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables.value().size(), 1u);
    EXPECT_EQ(tables.value()[0].Kind, 3);
}

TEST_F(WdfTablesTest, ARoundRobinOrATournamentIsLinkedToATable)
{
    Exec(u"UPDATE Wdf SET RRId=77 WHERE Id=?"_s, {FTable});
    Exec(u"INSERT INTO RoundRobin (Title,Groups,Players) VALUES ('Teams',2,4)"_s);
    const int rr = Db().ScalarValue(u"SELECT max(Id) FROM RoundRobin"_s).toInt();
    ASSERT_TRUE(AssignRoundRobinToWdfTable(Db(), rr, 1, FTable));
    EXPECT_EQ(Number(u"SELECT Wdftype FROM RoundRobin WHERE Id=?"_s, {rr}), 1);
    EXPECT_EQ(Number(u"SELECT Wdftable FROM RoundRobin WHERE Id=?"_s, {rr}), FTable);
    EXPECT_EQ(Number(u"SELECT RRId FROM Wdf WHERE Id=?"_s, {FTable}), 0);

    // A round robin that is gone: a failure, and nothing of it written.
    Exec(u"UPDATE Wdf SET RRId=77 WHERE Id=?"_s, {FTable});
    // rr is the highest id, so rr + 1 has no row. The reset of RRId to 0 seen above must not
    // remain when the round robin is missing, hence the 77 expected afterwards.
    const Result<void> gone = AssignRoundRobinToWdfTable(Db(), rr + 1, 1, FTable);
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error(), u"Round Robin not found !"_s);
    EXPECT_EQ(Number(u"SELECT RRId FROM Wdf WHERE Id=?"_s, {FTable}), 77);

    Exec(u"INSERT INTO Tournament (Name,Description,Drawtype,Groups) VALUES ('Cup','Singles',1,1)"_s);
    const int tournament = Db().ScalarValue(u"SELECT max(Id) FROM Tournament"_s).toInt();
    ASSERT_TRUE(AssignTournamentToWdfTable(Db(), tournament, FTable));
    EXPECT_EQ(Number(u"SELECT Wdftable FROM Tournament WHERE Id=?"_s, {tournament}), FTable);
    EXPECT_FALSE(AssignTournamentToWdfTable(Db(), tournament + 1, FTable));
}

TEST_F(WdfTablesTest, AnAssignmentThatCannotBeginWritesNothing)
{
    Exec(u"INSERT INTO RoundRobin (Title,Groups,Players) VALUES ('Teams',2,4)"_s);
    const int rr = Db().ScalarValue(u"SELECT max(Id) FROM RoundRobin"_s).toInt();
    {
        // The lock is tied to this named object, and the inner block ends its life before the row
        // is read back. As an unnamed temporary it would be gone before the assignment is tried.
        const auto other = HoldWriteLock();
        EXPECT_FALSE(AssignRoundRobinToWdfTable(Db(), rr, 1, FTable));
    }
    EXPECT_EQ(Number(u"SELECT Wdftable FROM RoundRobin WHERE Id=?"_s, {rr}), 0);
}

}  // namespace
