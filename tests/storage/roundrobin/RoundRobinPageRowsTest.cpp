/*
 * Checks how ranked groups are moved into a knockout draw and how a stored round robin is edited,
 * thinned out or deleted. The transfer tests build ranked lists in memory, turn them into rows
 * with BuildTransferRows and hand these to SaveTransferToDraw, whose outcome tells why nothing was
 * written. The other deletion tests put rows straight into the tables, call one function and count
 * what is left. They also store rows that have to survive, so a delete that reaches too far fails
 * as well.
 */
#include "storage/knockout/QovDraw.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "storage/roundrobin/RoundRobinEdit.h"
#include "storage/roundrobin/RoundRobinPageRows.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <set>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class RoundRobinPageRowsTest : public MatchDatabaseTest {
protected:
    // Reads the first value of a query as a number, so it also fetches a single column such as
    // PlayerId.
    int Count(const QString& ASql, const DbParams& AParams = {})
    {
        return Db().ScalarValue(ASql, AParams).toInt();
    }

    // A failed insert turns into id 0, which the check below reports; the test itself goes on with
    // that id.
    int NewRoundRobin(int AGroups, int APlayers)
    {
        TRoundRobinData settings;
        settings.Title = u"Group stage"_s;
        settings.Groups = AGroups;
        settings.Players = APlayers;
        settings.BestOfLegs = 3;
        settings.PointsWin = 2;
        const int id = TRoundRobinData::GetNewRoundRobinId(Db(), settings).valueOr(0);
        EXPECT_GT(id, 0);
        return id;
    }

    // The id is read back from the object, so Save has to fill it in for the new row.
    int NewTournament(int ADrawtype, int AMatchtype = 0)
    {
        TQovTournaments tournament;
        tournament.Tournamentname = u"Knockout %1"_s.arg(ADrawtype);
        tournament.Drawtype = ADrawtype;
        tournament.Matchtype = AMatchtype;
        EXPECT_TRUE(tournament.Save(Db(), 0));
        return tournament.Id;
    }

    // A cross-table result row of the entry at ALine against the place
    // AMatchnum, and an order-of-play fixture row.
    void CrossRow(int ARRId, int AGroup, int AEntry, int ALine, int AMatchnum)
    {
        // Opponent stays unset here: the other side of a result is named only by its place in
        // Matchnum.
        Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Line,Matchnum,Legfor) VALUES (?,?,?,?,?,2)"_s,
             {ARRId, AGroup, AEntry, ALine, AMatchnum});
    }
    void FixtureRow(int ARRId, int AGroup, int AHome, int AAway, int ALine)
    {
        // Matchnum 0 marks the row as a fixture, which lets the tests count results alone with
        // Matchnum>0.
        Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Matchnum,Round) VALUES (?,?,?,?,?,0,1)"_s,
             {ARRId, AGroup, AHome, AAway, ALine});
    }
};

// Ranked groups: entry 100 * group + place, best last.
std::vector<TRankList> RankedGroups(int AGroups, int AEntries)
{
    std::vector<TRankList> groups(static_cast<std::size_t>(AGroups));
    // Counting down pushes the winner last: group 2 with three entries becomes 203, 202, 201.
    for (int g = 1; g <= AGroups; ++g)
        for (int place = AEntries; place >= 1; --place)
            groups[std::size_t(g - 1)].push_back({QString(), 100 * g + place});
    return groups;
}

TEST_F(RoundRobinPageRowsTest, EveryEntryStandsOnItsSeededLineAndWinnersStayApart)
{
    for (int groups : {2, 3, 4, 8, 16}) {
        for (int perGroup = 1; perGroup <= 4; ++perGroup) {
            for (int drawtype = 0; drawtype <= 4; ++drawtype) {
                // Draw types 0 to 4 give 8, 16, 32, 64 and 128 places.
                const int places = 8 << drawtype;
                // Five entries a group are more than the four transferred at most, so somebody is
                // left out in each combination.
                const std::vector<TTransferRow> rows = BuildTransferRows(RankedGroups(groups, 5), perGroup);
                // Sixteen groups do not fit into 8 places, for example; the refusal of too many
                // rows has its own check in the next test.
                if (int(rows.size()) > places)
                    continue;
                const int tournament = NewTournament(drawtype);
                const Result<TTransferOutcome> saved = SaveTransferToDraw(Db(), tournament, places, rows);
                ASSERT_TRUE(saved) << saved.error().toStdString();
                const QString what = u"%1 groups x %2 into %3"_s.arg(groups).arg(perGroup).arg(places);
                if (groups == 3) {
                    // Every row has seed 1: refused, nothing written.
                    EXPECT_EQ(saved.value(), TTransferOutcome::SeedTwice) << what.toStdString();
                    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=?"_s, {tournament}), 0);
                    continue;
                }
                ASSERT_EQ(saved.value(), TTransferOutcome::Done) << what.toStdString();
                std::set<int> winnerBlocks;
                for (const TTransferRow& row : rows) {
                    // Here line.Seed is a match number counted from 1, while the Draw table counts
                    // matches from 0. Pos chooses the side: true is stored as Playerpos -1, false
                    // as 0.
                    const TQovSeeds line = TQovDraw::SeedPosInDraw(row.Seed, places);
                    EXPECT_EQ(Count(u"SELECT PlayerId FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=?"_s,
                                    {tournament, line.Seed - 1, line.Pos ? -1 : 0}),
                              row.Entry)
                        << what.toStdString() << " seed " << row.Seed;
                    // Numbers the places of the draw from 0, two to a match: match 3 with Pos
                    // false is 2 * 2 + 1 = 5.
                    const int position = 2 * (line.Seed - 1) + (line.Pos ? 0 : 1);
                    // The draw is cut into as many equal blocks as there are groups. With 4 groups
                    // and 16 places a block has 4 places, so position 5 lies in block 1.
                    if (row.Place == 1)
                        winnerBlocks.insert(position / (places / groups));
                }
                // There are only as many blocks as groups, so a full set means that no two group
                // winners share one.
                EXPECT_EQ(int(winnerBlocks.size()), groups) << what.toStdString();
                EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Seeding WHERE TournamentId=? AND Seedtype=0"_s, {tournament}),
                          int(rows.size()));
            }
        }
    }
}

TEST_F(RoundRobinPageRowsTest, NothingGoesIntoADrawThatIsNotEmpty)
{
    const int tournament = NewTournament(1);
    // A single occupied place is enough to refuse the whole transfer.
    Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId) VALUES (?,5,0,77)"_s, {tournament});
    const std::vector<TTransferRow> rows = BuildTransferRows(RankedGroups(4, 4), 2);
    // The fallback is the opposite of the expected value, so a database error fails the check too;
    // the outcomes below use Done in the same way.
    EXPECT_EQ(IsDrawEmptyForTransfer(Db(), tournament, -1).valueOr(true), false);
    EXPECT_EQ(SaveTransferToDraw(Db(), tournament, 16, rows).valueOr(TTransferOutcome::Done),
              TTransferOutcome::DrawNotEmpty);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=?"_s, {tournament}), 1);
    // Counted over all tournaments: the refused transfer must not leave seeds behind either.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Seeding"_s), 0);
    // Too many rows for the places, and an empty list.
    EXPECT_EQ(SaveTransferToDraw(Db(), NewTournament(0), 8, BuildTransferRows(RankedGroups(4, 4), 3))
                  .valueOr(TTransferOutcome::Done),
              TTransferOutcome::TooManyRows);
    // Each of these calls gets a new tournament, whose draw is empty, so the refusal can only come
    // from the number of rows. Above it is 4 groups times 3, 12 rows for 8 places; here both
    // groups have no entries.
    EXPECT_EQ(SaveTransferToDraw(Db(), NewTournament(0), 8, BuildTransferRows({{}, {}}, 2))
                  .valueOr(TTransferOutcome::Done),
              TTransferOutcome::NothingToSave);
}

TEST_F(RoundRobinPageRowsTest, ASingleEntryIsWritten)
{
    const int tournament = NewTournament(0);
    ASSERT_EQ(SaveTransferToDraw(Db(), tournament, 8, BuildTransferRows(RankedGroups(1, 3), 1))
                  .valueOr(TTransferOutcome::NothingToSave),
              TTransferOutcome::Done);
    // Seed 1 belongs on the first side of the first match, and entry 101 is the winner of group 1.
    EXPECT_EQ(Count(u"SELECT PlayerId FROM Draw WHERE TournamentId=? AND Matchnum=0 AND Playerpos=-1"_s, {tournament}),
              101);
}

TEST_F(RoundRobinPageRowsTest, TransferTournamentsMatchTheEntryType)
{
    const int singles = NewTournament(0, 0);
    const int triples = NewTournament(0, 5);
    const int teams = NewTournament(0, 6);
    // Match type 4 must not turn up for entry type 4: the two are numbered differently, and entry
    // type 4 belongs to match type 5.
    NewTournament(0, 4);
    const auto ids = [this](int AEntryType) {
        std::vector<int> list;
        for (const TQovTournaments& tournament : TransferTournaments(Db(), AEntryType).valueOr({}))
            list.push_back(tournament.Id);
        return list;
    };
    EXPECT_EQ(ids(0), std::vector<int>{singles});
    EXPECT_EQ(ids(4), std::vector<int>{triples});
    EXPECT_EQ(ids(7), std::vector<int>{teams});
    EXPECT_TRUE(ids(1).empty());
    // A tournament with match type 6 exists, but it belongs to entry type 7.
    EXPECT_TRUE(ids(6).empty());
}

TEST_F(RoundRobinPageRowsTest, EditingDeletesOnlyTheRemovedGroupsAndEntries)
{
    const int id = NewRoundRobin(4, 6);
    for (int g = 1; g <= 4; ++g)
        for (int line = 1; line <= 6; ++line)
            ASSERT_TRUE(TRoundRobinData::AddEditPlayerRoundRobin(Db(), 10 * g + line, line, g, id));
    // Group 1: the entries of lines 1 and 2 and of line 6 have results;
    // fixtures of the order of play sit on lines 7 and 9.
    CrossRow(id, 1, 11, 1, 2);
    CrossRow(id, 1, 12, 2, 1);
    // Entry 11 stays, but this result is against place 6, which the edit removes.
    CrossRow(id, 1, 11, 1, 6);
    CrossRow(id, 1, 16, 6, 1);
    FixtureRow(id, 1, 11, 12, 9);
    // Goes because its opponent is entry 16, although entry 13 stays.
    FixtureRow(id, 1, 13, 16, 7);
    FixtureRow(id, 3, 31, 32, 1);
    // One saved position involves the removed entry 16, the other lies in the removed group 4, so
    // neither may remain.
    Exec(u"INSERT INTO RRpos (RRId,RRGroup,Player,Opponent,Line) VALUES (?,1,13,16,1),(?,4,41,42,1)"_s, {id, id});

    TRoundRobinData stored = LoadRoundRobinData(Db(), id).valueOr({});
    TRoundRobinData edited = stored;
    edited.Title = u"Stage two"_s;
    edited.Groups = 2;
    edited.Players = 5;
    edited.BestOfLegs = 5;
    edited.Startfrom = 301;
    edited.PlayAllLegs = true;
    ASSERT_TRUE(StoreEditedRoundRobin(Db(), stored, edited));

    const TRoundRobinData reloaded = LoadRoundRobinData(Db(), id).valueOr({});
    EXPECT_EQ(reloaded.Title, u"Stage two"_s);
    EXPECT_EQ(reloaded.Groups, 2);
    EXPECT_EQ(reloaded.Players, 5);
    EXPECT_EQ(reloaded.BestOfLegs, 5);
    EXPECT_EQ(reloaded.Startfrom, 301);
    EXPECT_TRUE(reloaded.PlayAllLegs);
    // Two groups of five lines are left from four groups of six.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=?"_s, {id}), 10);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=? AND Line>5"_s, {id}), 0);
    // The results between lines 1 and 2 and the fixture on line 9 stay;
    // whatever involved entry 16 (line 6) and group 3 is gone.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Matchnum>0"_s, {id}), 2);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Player=11 AND Opponent=12"_s, {id}), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 3);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RRpos WHERE RRId=?"_s, {id}), 0);
}

TEST_F(RoundRobinPageRowsTest, ARemovedCrossTableEntryTakesItsResultsAlong)
{
    const int id = NewRoundRobin(2, 4);
    for (int line = 1; line <= 3; ++line)
        ASSERT_TRUE(TRoundRobinData::AddEditPlayerRoundRobin(Db(), line, line, 1, id));
    // Entry 9 has the same line number as entry 2, but in the other group. A delete by line alone
    // would take its result too.
    ASSERT_TRUE(TRoundRobinData::AddEditPlayerRoundRobin(Db(), 9, 2, 2, id));
    CrossRow(id, 1, 1, 1, 2);
    CrossRow(id, 1, 2, 2, 1);
    CrossRow(id, 1, 1, 1, 3);
    CrossRow(id, 1, 3, 3, 1);
    CrossRow(id, 2, 9, 2, 1);
    // Only the entry is named, so its group and line have to be found before its results can go:
    // those it scored itself and those scored against its place.
    ASSERT_TRUE(DeleteRoundRobinPlayer(Db(), id, 2));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=? AND Player=2"_s, {id}), 0);
    // What remains is the pair of results between places 1 and 3.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Groupnum=1"_s, {id}), 2);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Groupnum=2"_s, {id}), 1);
}

TEST_F(RoundRobinPageRowsTest, ADeletedRoundRobinLeavesNoRowsBehind)
{
    const int id = NewRoundRobin(2, 4);
    // A second round robin with the same rows shows that the delete keeps to one id.
    const int other = NewRoundRobin(1, 4);
    for (int rr : {id, other}) {
        ASSERT_TRUE(TRoundRobinData::AddEditPlayerRoundRobin(Db(), 1, 1, 1, rr));
        FixtureRow(rr, 1, 1, 2, 1);
        Exec(u"INSERT INTO RRpos (RRId,RRGroup,Player,Opponent,Line) VALUES (?,1,1,2,1)"_s, {rr});
        Exec(u"INSERT INTO Toss (RRId,iGroup,Player,Opponent,Board) VALUES (?,1,1,2,'3')"_s, {rr});
        Exec(u"INSERT INTO Seeding (TournamentId,Seedtype,Seed,PlayerId) VALUES (?,1,1,1)"_s, {rr});
    }
    // A knockout tournament's seed with the same id.
    Exec(u"INSERT INTO Seeding (TournamentId,Seedtype,Seed,PlayerId) VALUES (?,0,1,5)"_s, {id});
    ASSERT_TRUE(DeleteRoundRobinWithRows(Db(), id));
    for (const char* table : {"RoundRobinlines", "RoundRobinpoints", "RRpos", "Toss"}) {
        // The table name is put into the text because a placeholder can only stand for a value.
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM %1 WHERE RRId=?"_s.arg(QLatin1StringView(table)), {id}), 0) << table;
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM %1 WHERE RRId=?"_s.arg(QLatin1StringView(table)), {other}), 1) << table;
    }
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobin WHERE Id=?"_s, {id}), 0);
    // Seeding is shared with the knockout tournaments: the row with Seedtype 1 is gone, the one
    // with Seedtype 0 stays.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Seeding WHERE TournamentId=?"_s, {id}), 1);
}

}  // namespace
