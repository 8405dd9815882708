/*
 * Tests the stored rows of round robins: the order of play with its results, the entry lines, the
 * settings, the tosses and saved orders, and the link between a fixture and its match. Each test
 * starts from the two round robins written by SetUp, calls one or more storage functions and then
 * reads the tables directly or through the matching load function. Many checks pack several
 * columns into one number, such as Line*100+Round, so that a single query compares them together.
 * Fixtures are looked up by their two entries, and some functions accept these either way round
 * while others do not.
 */
#include "storage/records/QovRestore.h"
#include "storage/roundrobin/FixtureRows.h"
#include "storage/roundrobin/GroupRows.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "storage/roundrobin/RoundRobinEdit.h"
#include "storage/roundrobin/RoundRobinLines.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Round robin 1, a singles group 1 of the entries 11..16 on lines 1..6, and
// round robin 2 of pairs.
class RoundRobinRowsTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO RoundRobin (Id,Title,Playertype,Drawtype,Groups,Players,BestOf) VALUES (1,'Club',0,0,2,6,5)"_s);
        Exec(u"INSERT INTO RoundRobin (Id,Title,Playertype,Drawtype,Groups,Players,BestOf) VALUES (2,'Pairs',1,1,1,4,5)"_s);
        for (int line = 1; line <= 6; ++line)
            Exec(u"INSERT INTO RoundRobinlines (RRId,Groupnum,Player,Line) VALUES (1,1,?,?)"_s, {10 + line, line});
    }

    // Order-of-play rows of group 1: fixture i (lines 1..n) is 10+i v 20+i.
    void AddFixtures(const std::vector<int>& ALines)
    {
        for (int line : ALines)
            Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Round) VALUES (1,1,?,?,?,1)"_s,
                 {10 + line, 20 + line, line});
    }

    // The home entries of group 1's order-of-play rows by line.
    std::vector<int> HomesByLine()
    {
        // Fixture i was stored with the home entry 10+i, so taking 10 off gives the line it
        // started on. A result of 1, 3, 2 means that the second and third fixtures changed places.
        DbQuery query(&Db());
        EXPECT_TRUE(query.Open(u"SELECT Player FROM RoundRobinpoints WHERE RRId=1 AND Groupnum=1 ORDER BY Line"_s));
        std::vector<int> homes;
        for (query.First(); !query.Eof(); query.Next())
            homes.push_back(query.AsInteger(0) - 10);
        return homes;
    }

    qint64 Count(const QString& ASql, const DbParams& AParams = {}) { return Number(ASql, AParams); }
};

TEST_F(RoundRobinRowsTest, AFixturesResultSetsItsFlags)
{
    // Expected flags for a result. No legs at all is not a draw: 0-0 leaves every flag at 0, while
    // 3-3 sets Draws.
    const struct {
        int For;
        int Against;
        int Won;
        int Lost;
        int Draws;
        int Points;
    } cases[] = {{0, 0, 0, 0, 0, 0}, {3, 3, 0, 0, 1, 0}, {3, 1, 1, 0, 0, 1}, {1, 3, 0, 1, 0, 0}};
    // The cases write to the same row one after the other, so each save must also clear the flags
    // of the result before it, as from the draw 3-3 to the win 3-1.
    for (const auto& c : cases) {
        // The legs against are passed before the legs for, and entry 12 before entry 11. Swapping
        // one of these pairs alone would turn the result round.
        ASSERT_TRUE(SaveFixtureResult(Db(), 4, 1, 1, 2, c.Against, c.For, 12, 11));
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=1"_s), 1) << "the row is edited, not added";
        EXPECT_EQ(Count(u"SELECT Legfor*1000+Legag FROM RoundRobinpoints"_s), c.For * 1000 + c.Against);
        // Each flag has its own decimal place: the win 3-1 gives 1001 for Won and Points, the draw
        // 10 and the loss 100.
        EXPECT_EQ(Count(u"SELECT Won*1000+Lost*100+Draws*10+Points FROM RoundRobinpoints"_s),
                  c.Won * 1000 + c.Lost * 100 + c.Draws * 10 + c.Points)
            << c.For << "-" << c.Against;
        EXPECT_EQ(Count(u"SELECT Line*100+Round FROM RoundRobinpoints"_s), 402);
    }
}

TEST_F(RoundRobinRowsTest, ACrossTableResultIsWrittenOnceWithTheDrawsGiven)
{
    // The last argument is the draws, stored as given. The second save finds the row of the first
    // by its line and match number and turns 3-1 into 2-2 with one draw: 2 legs for, 2 against, 1
    // draw and no win make 2210.
    ASSERT_TRUE(SaveRoundRobinPoints(Db(), 1, 11, 1, 1, 2, 3, 1, 0));
    ASSERT_TRUE(SaveRoundRobinPoints(Db(), 1, 11, 1, 1, 2, 2, 2, 1));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints"_s), 1);
    EXPECT_EQ(Count(u"SELECT Legfor*1000+Legag*100+Draws*10+Won FROM RoundRobinpoints WHERE Line=1 AND Matchnum=2"_s),
              2210);
}

TEST_F(RoundRobinRowsTest, MovingARowClosesUpTheRowsBetween)
{
    AddFixtures({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(MoveOrderOfPlayRow(Db(), 1, 1, 2, 5, 12, 22));
    EXPECT_EQ(HomesByLine(), (std::vector<int>{1, 3, 4, 5, 2, 6}));
    ASSERT_TRUE(MoveOrderOfPlayRow(Db(), 1, 1, 5, 2, 12, 22));
    EXPECT_EQ(HomesByLine(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Neighbours change places.
    ASSERT_TRUE(MoveOrderOfPlayRow(Db(), 1, 1, 3, 4, 13, 23));
    EXPECT_EQ(HomesByLine(), (std::vector<int>{1, 2, 4, 3, 5, 6}));
    // A line below 1 moves nothing.
    ASSERT_TRUE(MoveOrderOfPlayRow(Db(), 1, 1, 0, 4, 13, 23));
    EXPECT_EQ(HomesByLine(), (std::vector<int>{1, 2, 4, 3, 5, 6}));
    // After all the moves the six rows still have six different lines. A shared line would leave
    // the order of play undefined.
    EXPECT_EQ(Count(u"SELECT COUNT(DISTINCT Line) FROM RoundRobinpoints"_s), 6);
}

TEST_F(RoundRobinRowsTest, RenumberingClosesTheGaps)
{
    AddFixtures({1, 2, 4, 7});
    ASSERT_TRUE(RenumberOrderOfPlayLines(Db(), 1, 1));
    DbQuery query(&Db());
    ASSERT_TRUE(query.Open(u"SELECT Player,Line FROM RoundRobinpoints ORDER BY Line"_s));
    std::vector<std::pair<int, int>> rows;
    for (query.First(); !query.Eof(); query.Next())
        rows.emplace_back(query.AsInteger(0), query.AsInteger(1));
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{11, 1}, {12, 2}, {14, 3}, {17, 4}}));
}

TEST_F(RoundRobinRowsTest, DeletingFixturesAndEntriesKeepsTheOthers)
{
    AddFixtures({1, 2, 3});
    Exec(u"UPDATE RoundRobinpoints SET Legfor=3,Legag=1"_s);
    // Entry 12 now stands as Player in one row and as Opponent in another, so that deleting it has
    // to look at both columns.
    Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Round) VALUES (1,1,25,12,4,1)"_s);
    // The row holds 11 as Player and 21 as Opponent, but the call names 21 first: the fixture is
    // found either way round. Of the four rows three remain.
    ASSERT_TRUE(DeleteRoundRobinPoint(Db(), 1, 1, 1, 21, 11));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE Player=11"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints"_s), 3);
    ASSERT_TRUE(DeleteRoundRobinEntry(Db(), 12, 1));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE Player=12 OR Opponent=12"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE Player=12"_s), 0);
    // The other fixture keeps its result, the other entries their lines.
    EXPECT_EQ(Count(u"SELECT Legfor*10+Legag FROM RoundRobinpoints WHERE Player=13"_s), 31);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines"_s), 5);
    // Group 2 never had a fixture, while group 1 still has the one of entry 13.
    ASSERT_TRUE(IsGroupOrderOfPlayEmpty(Db(), 1, 2).value());
    ASSERT_FALSE(IsGroupOrderOfPlayEmpty(Db(), 1, 1).value());
}

TEST_F(RoundRobinRowsTest, DeletingARoundRobinKeepsTheKnockoutSeedsOfTheSameId)
{
    AddFixtures({1});
    // Both seeds have the tournament id 1, and Seedtype tells them apart: 1 belongs to the round
    // robin and 0 to a knockout with the same number. Deleting by the id alone would take the
    // knockout's seed as well.
    Exec(u"INSERT INTO Seeding (TournamentId,PlayerId,Seed,Seedtype) VALUES (1,11,1,1)"_s);
    Exec(u"INSERT INTO Seeding (TournamentId,PlayerId,Seed,Seedtype) VALUES (1,99,1,0)"_s);
    // With rpPoints the order of play goes and the entry lines stay. With rpAll the round robin
    // itself, its lines and its seeds go too.
    ASSERT_TRUE(DeleteRoundRobinData(Db(), 1, rpPoints));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines"_s), 6);
    ASSERT_TRUE(DeleteRoundRobinData(Db(), 1, rpAll));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobin WHERE Id=1"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Seeding"_s), 1);
    EXPECT_EQ(Count(u"SELECT PlayerId FROM Seeding"_s), 99);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobin"_s), 1);
}

TEST_F(RoundRobinRowsTest, AGroupsOrderOfPlayIsStoredWithItsLinesAndResults)
{
    std::vector<TOrderRow> rows(2);
    rows[0].Left.PlayerId = 11;
    rows[0].Left.Round = 1;
    rows[0].Left.Results.LegsFor = 2;
    rows[0].Left.Results.Legsagainst = 1;
    rows[0].Right.PlayerId = 12;
    rows[1].Left.PlayerId = 13;
    rows[1].Left.Round = 2;
    rows[1].Right.PlayerId = 11;
    ASSERT_TRUE(SaveGroupOrderOfPlay(Db(), rows, 1, 1));
    // Saving the same order again must not double the rows.
    ASSERT_TRUE(SaveGroupOrderOfPlay(Db(), rows, 1, 1));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints"_s), 2);
    EXPECT_EQ(Count(u"SELECT Line*1000+Legfor*100+Legag*10+Won FROM RoundRobinpoints WHERE Player=11"_s), 1211);
    EXPECT_EQ(Count(u"SELECT Line*10+Round FROM RoundRobinpoints WHERE Player=13"_s), 22);
    // An empty list leaves the stored order alone; it does not clear the group.
    ASSERT_TRUE(SaveGroupOrderOfPlay(Db(), {}, 1, 1));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints"_s), 2);
}

TEST_F(RoundRobinRowsTest, AnEditedRoundRobinKeepsEveryEditedSetting)
{
    // The record is loaded first and then changed, so the update gets the right id along with the
    // new settings.
    TRoundRobinData record = LoadRoundRobinData(Db(), 1).value();
    record.Title = u"Club cup"_s;
    record.Groups = 3;
    record.Players = 5;
    record.BestOfLegs = 7;
    record.PointsWin = 2;
    record.PointsDraw = 1;
    record.Pointprleg = true;
    record.Bolegs = false;
    record.Startfrom = 301;
    record.Rounds = 3;
    record.Layout = 1;
    record.PlayAllLegs = true;
    record.Seeds = 2;
    ASSERT_TRUE(UpdateRoundRobin(Db(), record));
    // A new read from the database is compared, so a setting that the update leaves out shows up
    // here.
    const TRoundRobinData stored = LoadRoundRobinData(Db(), 1).value();
    EXPECT_EQ(stored.Title, u"Club cup"_s);
    EXPECT_EQ(stored.Groups, 3);
    EXPECT_EQ(stored.Players, 5);
    EXPECT_EQ(stored.BestOfLegs, 7);
    EXPECT_EQ(stored.PointsWin, 2);
    EXPECT_EQ(stored.PointsDraw, 1);
    EXPECT_TRUE(stored.Pointprleg);
    EXPECT_FALSE(stored.Bolegs);
    EXPECT_EQ(stored.Startfrom, 301);
    EXPECT_EQ(stored.Rounds, 3);
    EXPECT_EQ(stored.Layout, 1);
    EXPECT_TRUE(stored.PlayAllLegs);
    EXPECT_EQ(stored.Seeds, 2);
}

TEST_F(RoundRobinRowsTest, TheListOfRoundRobinsIsNewestFirst)
{
    Exec(u"UPDATE RoundRobin SET TheDate='2026-01-01 10:00:00' WHERE Id=1"_s);
    Exec(u"UPDATE RoundRobin SET TheDate='2026-03-01 10:00:00' WHERE Id=2"_s);
    const std::vector<TRoundRobinData> list = ListRoundRobins(Db()).value();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Title, u"Pairs"_s);
    // The index counts from 1, and 0 means not found. Round robin 2 is list[0] and so has index 1;
    // an unknown id and an empty list both give 0.
    EXPECT_EQ(FindListIndexById(list, 2), 1);
    EXPECT_EQ(FindListIndexById(list, 1), 2);
    EXPECT_EQ(FindListIndexById(list, 9), 0);
    EXPECT_EQ(FindListIndexById({}, 1), 0);
}

TEST_F(RoundRobinRowsTest, CheckoutsAndMaximumsComeFromTheMatchesOfASinglesRoundRobin)
{
    // The result is the number of lines that got figures, so it is 0 as long as no match has
    // statistics.
    EXPECT_EQ(UpdateRRData(Db(), 1).value(), 0) << "no statistics";
    // Entry 11 has two matches, 50 and 51, with 12 and 13 as its opponents. The statistics belong
    // to a round robin through the MatchId of these rows.
    Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Matchnum,MatchId) VALUES (1,1,11,12,1,2,50)"_s);
    Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Matchnum,MatchId) VALUES (1,1,11,13,1,3,51)"_s);
    Exec(u"INSERT INTO Singlestats (MatchId,PlayerId,Maxs,BestShot) VALUES (50,11,2,100)"_s);
    Exec(u"INSERT INTO Singlestats (MatchId,PlayerId,Maxs,BestShot) VALUES (51,11,1,121)"_s);
    Exec(u"INSERT INTO Singlestats (MatchId,PlayerId,Maxs,BestShot) VALUES (50,12,4,60)"_s);
    // Match 77 is on no fixture, so these figures must not reach the line of entry 13.
    Exec(u"INSERT INTO Singlestats (MatchId,PlayerId,Maxs,BestShot) VALUES (77,13,9,170)"_s);
    EXPECT_EQ(UpdateRRData(Db(), 1).value(), 2);
    // The maximums are added up, 2 + 1 = 3, while the best checkout is the higher of 100 and 121,
    // which makes 3121. Entry 12 is stored as Opponent only and still gets its 4 and 60.
    EXPECT_EQ(Count(u"SELECT Maxs*1000+Outshot FROM RoundRobinlines WHERE Player=11"_s), 3121);
    EXPECT_EQ(Count(u"SELECT Maxs*1000+Outshot FROM RoundRobinlines WHERE Player=12"_s), 4060);
    EXPECT_EQ(Count(u"SELECT Maxs*1000+Outshot FROM RoundRobinlines WHERE Player=13"_s), 0);
    // A pairs round robin's lines hold pairs: player figures stay out.
    Exec(u"INSERT INTO RoundRobinlines (RRId,Groupnum,Player,Line) VALUES (2,1,11,1)"_s);
    // Match 50 has statistics for player 11, so a lookup by number alone would wrongly fill the
    // line of pair 11.
    Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,MatchId) VALUES (2,1,11,12,50)"_s);
    EXPECT_EQ(UpdateRRData(Db(), 2).value(), 0);
    EXPECT_EQ(Count(u"SELECT Maxs FROM RoundRobinlines WHERE RRId=2"_s), 0);
}

TEST_F(RoundRobinRowsTest, ALineFigureIsTypedIntoTheEntrysLine)
{
    ASSERT_TRUE(SetRoundRobinLineValue(Db(), 1, 12, 7, TLineFigure::Maxs));
    ASSERT_TRUE(SetRoundRobinLineValue(Db(), 1, 12, 140, TLineFigure::Outshot));
    // Entry 99 has no line. The call succeeds and writes nothing, as the sum of 7 below confirms.
    ASSERT_TRUE(SetRoundRobinLineValue(Db(), 1, 99, 5, TLineFigure::Maxs));
    EXPECT_EQ(Count(u"SELECT Maxs*1000+Outshot FROM RoundRobinlines WHERE Player=12"_s), 7140);
    EXPECT_EQ(Count(u"SELECT SUM(Maxs) FROM RoundRobinlines"_s), 7);
    EXPECT_FALSE(RRHasWdfTable(Db(), 1).value());
    // The table id doubles as the flag: the round robin has a table once Wdftable is set.
    Exec(u"UPDATE RoundRobin SET Wdftable=4 WHERE Id=1"_s);
    EXPECT_EQ(GetRRWdfTableId(Db(), 1).value(), 4);
    EXPECT_TRUE(RRHasWdfTable(Db(), 1).value());
}

TEST_F(RoundRobinRowsTest, AFixturesBoardTimeMarkerAndTossAreKeptInOneRow)
{
    // A fixture without a row gives Id 0, not an error. The result already carries the fixture's
    // key, since the copy saved below is found again under the same round robin, group and
    // entries.
    const TFixtureToss none = LoadFixtureToss(Db(), 1, 1, 11, 12).value();
    EXPECT_EQ(none.Id, 0);
    TFixtureToss toss = none;
    toss.Board = u"3"_s;
    toss.Time = u"19:30"_s;
    toss.Marker = u"Ann"_s;
    toss.Tossvalue = 2;
    ASSERT_TRUE(SaveFixtureToss(Db(), toss));
    // The Id in this copy is still 0, so the second save has to find the stored row by the
    // fixture's key and change it. Going by Id would add a second row.
    toss.Board = u"4"_s;
    ASSERT_TRUE(SaveFixtureToss(Db(), toss));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Toss"_s), 1);
    const TFixtureToss stored = LoadFixtureToss(Db(), 1, 1, 11, 12).value();
    EXPECT_GT(stored.Id, 0);
    EXPECT_EQ(stored.Board, u"4"_s);
    EXPECT_EQ(stored.Time, u"19:30"_s);
    EXPECT_EQ(stored.Marker, u"Ann"_s);
    EXPECT_EQ(stored.Tossvalue, 2);
    EXPECT_EQ(LoadFixtureToss(Db(), 1, 1, 12, 11).value().Id, 0) << "the fixture's sides are its key";
}

TEST_F(RoundRobinRowsTest, TheSavedOrderIsReadBackByLine)
{
    ASSERT_TRUE(SaveFixtureOrder(Db(), 1, 1, {{2, 11, 12}, {1, 13, 14}}));
    ASSERT_TRUE(SaveFixtureOrder(Db(), 1, 1, {{1, 15, 16}}));
    const std::vector<TSavedFixturePos> order = ReadStoredFixtures(Db(), 1, 1).value().Order(1);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].Line, 1);
    EXPECT_EQ(order[0].Player, 15);
    EXPECT_EQ(order[1].Player, 11);
    // The next line follows the entry lines of the group, 1 to 6 from SetUp, and not the two lines
    // of the saved order. A group without entries starts at 1.
    EXPECT_EQ(NextGroupLine(Db(), 1, 1).value(), 7);
    EXPECT_EQ(NextGroupLine(Db(), 1, 2).value(), 1);
}

// The tosses and orders of every group, or of one, come back as they were
// stored; of a fixture stored twice the first row counts, as the fixture's
// own read (LoadFixtureToss) takes it; another round robin's rows stay out.
TEST_F(RoundRobinRowsTest, TheStoredRowsOfAllGroupsAreReadAtOnce)
{
    ASSERT_TRUE(SaveFixtureToss(Db(), {1, 1, 11, 12, u"3"_s, u"19:30"_s, u"Ann"_s, 1, 0}));
    ASSERT_TRUE(SaveFixtureToss(Db(), {1, 2, 21, 22, u"5"_s, u"20:00"_s, u"Bob"_s, 2, 0}));
    ASSERT_TRUE(SaveFixtureToss(Db(), {2, 1, 11, 12, u"9"_s, QString(), QString(), 0, 0}));
    // The row is inserted directly because SaveFixtureToss would change the row already there
    // instead of adding a second one.
    Exec(u"INSERT INTO Toss (RRId,iGroup,Player,Opponent,Board) VALUES (1,1,11,12,'8')"_s);
    ASSERT_TRUE(SaveFixtureOrder(Db(), 1, 2, {{2, 21, 22}, {1, 23, 24}}));
    ASSERT_TRUE(SaveFixtureOrder(Db(), 2, 2, {{1, 25, 26}}));

    const TStoredFixtures all = ReadStoredFixtures(Db(), 1).value();
    // Four rows are stored, but the second row of fixture 11 v 12 and the row of round robin 2 do
    // not count.
    EXPECT_EQ(all.Tosses.size(), 2u);
    const TFixtureToss* first = all.Toss(1, 11, 12);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Board, u"3"_s);
    EXPECT_EQ(first->Id, LoadFixtureToss(Db(), 1, 1, 11, 12).value().Id);
    const TFixtureToss* second = all.Toss(2, 21, 22);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Time, u"20:00"_s);
    EXPECT_EQ(second->Marker, u"Bob"_s);
    EXPECT_EQ(second->Tossvalue, 2);
    EXPECT_EQ(all.Toss(1, 12, 11), nullptr) << "the fixture's sides are its key";
    ASSERT_EQ(all.Order(2).size(), 2u);
    EXPECT_EQ(all.Order(2)[0].Player, 23);
    EXPECT_EQ(all.Order(2)[1].Player, 21);
    // Group 1 has no saved order, which gives an empty list.
    EXPECT_TRUE(all.Order(1).empty());

    // The third argument limits the read to one group, so the toss of group 1 is not found in this
    // result.
    const TStoredFixtures group = ReadStoredFixtures(Db(), 1, 2).value();
    EXPECT_EQ(group.Tosses.size(), 1u);
    EXPECT_EQ(group.Toss(1, 11, 12), nullptr);
    EXPECT_NE(group.Toss(2, 21, 22), nullptr);
    EXPECT_EQ(group.Order(2).size(), 2u);
}

TEST_F(RoundRobinRowsTest, AStartedMatchIsRecordedOnBothSidesOfItsFixture)
{
    // The fixture gets one row for each side. The second call stands for a restart: it puts 71 in
    // place of 70 in both rows, so there are still two.
    ASSERT_TRUE(RecordStartedMatchId(Db(), 70, 12, 15, 1, 1));
    ASSERT_TRUE(RecordStartedMatchId(Db(), 71, 12, 15, 1, 1));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints"_s), 2);
    EXPECT_EQ(Count(u"SELECT Line*10+Matchnum FROM RoundRobinpoints WHERE Player=12 AND MatchId=71"_s), 25);
    EXPECT_EQ(Count(u"SELECT Line*10+Matchnum FROM RoundRobinpoints WHERE Player=15 AND MatchId=71"_s), 52);
    EXPECT_EQ(FixtureMatchId(Db(), 1, 1, 15, 12).value(), 71);
    EXPECT_EQ(FixtureMatchId(Db(), 1, 1, 11, 12).value(), 0);
    // Both rows carry match 71, and the one of entry 12, named first when the match was recorded,
    // is given back.
    const std::optional<TMatchPoints> points = ReadMatchPoints(Db(), 71).value();
    ASSERT_TRUE(points);
    EXPECT_EQ(points->Group, 1);
    EXPECT_EQ(points->Player, 12);
    // Match 70 was overwritten and 0 stands for no match. Both reads succeed with an empty
    // optional, which differs from a failed read.
    EXPECT_FALSE(ReadMatchPoints(Db(), 70).value());
    EXPECT_FALSE(ReadMatchPoints(Db(), 0).value());
    // An entry without a line plays from line 0.
    ASSERT_TRUE(RecordStartedMatchId(Db(), 72, 12, 99, 1, 1));
    EXPECT_EQ(Count(u"SELECT Line FROM RoundRobinpoints WHERE Player=99"_s), 0);
    const TLineAndGroup found = FindLineAndGroupOfEntry(Db(), 14, 1).value();
    EXPECT_EQ(found.Line, 4);
    EXPECT_EQ(found.Group, 1);
    EXPECT_EQ(FindLineAndGroupOfEntry(Db(), 99, 1).value().Line, 0);
}

// A fixture's match not ended is read from its backup as the match counts:
// its legs, or in a match in sets its sets and the legs of the set in play,
// seen from the fixture's Player whichever side of the match it plays.
TEST_F(RoundRobinRowsTest, AMatchNotEndedIsReadAsTheMatchCounts)
{
    struct Case {
        const char* name;
        bool sets;
        int player;
        TMatchSoFar expected;
    };
    // The match itself is the same in the last two cases. With entry 21 as Player, both the legs
    // 2-1 and the sets 1-3 are turned round to 1-2 and 3-1.
    const Case cases[] = {
        {"legs, the Player left", false, 11, {90, 2, 1, false, false, 0, 0}},
        {"sets, the Player left", true, 11, {90, 2, 1, false, true, 1, 3}},
        {"sets, the Player right", true, 21, {90, 1, 2, false, true, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture of the case before has the same match id 90, so it has to go before the next
        // one is added.
        Exec(u"DELETE FROM RoundRobinpoints"_s);
        Exec(
            u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Round,MatchId) VALUES (1,2,?,?,1,1,90)"_s,
            {c.player, c.player == 11 ? 21 : 11});
        TQovRestore backup;
        backup.MatchId = 90;
        backup.Setsmatch = c.sets;
        // The sides of the backup stay the same in every case; which entry the fixture holds as
        // Player is what changes.
        backup.Leftside.PlayerId = 11;
        backup.Rightside.PlayerId = 21;
        // Legs and sets get opposite leaders, so taking one for the other, or turning only one of
        // them round, gives a wrong result.
        backup.Leftside.Legs = 2;
        backup.Rightside.Legs = 1;
        backup.Leftside.Sets = c.sets ? 1 : 0;
        backup.Rightside.Sets = c.sets ? 3 : 0;
        ASSERT_TRUE(backup.Save(90, Db()));
        const Result<std::optional<TStoredMatchSoFar>> one = ReadMatchSoFar(Db(), 90);
        ASSERT_TRUE(one) << one.error().toStdString();
        ASSERT_TRUE(one.value());
        EXPECT_EQ(one.value()->Player, c.player);
        EXPECT_EQ(one.value()->Match, c.expected);
        // The read of the whole group has to give the same figures as the read of the single
        // match.
        const Result<std::vector<TStoredMatchSoFar>> group = ReadMatchesSoFar(Db(), 1, 2);
        ASSERT_TRUE(group);
        ASSERT_EQ(group.value().size(), 1u);
        EXPECT_EQ(group.value().front().Match, c.expected);
    }
}

TEST_F(RoundRobinRowsTest, AMatchIdGoesOnTheFixtureWhicheverSideIsStoredAsPlayer)
{
    AddFixtures({1});
    // The fixture is stored as 11 v 21 and the call names 21 first, yet the id lands on that row.
    ASSERT_TRUE(SetFixtureMatchId(Db(), 80, 21, 11, 1, 1, 1));
    EXPECT_EQ(Count(u"SELECT MatchId FROM RoundRobinpoints WHERE Player=11"_s), 80);
    // There is no fixture 11 v 22. Nothing is written and no row is added; the caller gets the
    // message instead.
    const Result<void> missing = SetFixtureMatchId(Db(), 81, 11, 22, 1, 1, 1);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), u"Save aborted, match not found in \"OOP\" !"_s);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE MatchId=81"_s), 0);
}

TEST_F(RoundRobinRowsTest, AMatchsLegsGoOnTheRowOfItsPlayerOnly)
{
    // Three rows that are easy to mix up: match 7 seen from each of its sides, and another match,
    // 8, of the same two entries. Only the row with both match 7 and Player 11 may change.
    Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Round,MatchId) VALUES (1,1,11,12,1,1,7)"_s);
    Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Round,MatchId) VALUES (1,1,12,11,2,1,7)"_s);
    Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Round,MatchId) VALUES (1,1,11,12,1,2,8)"_s);
    ASSERT_TRUE(WriteFixtureLegs(Db(), 7, 11, 12, 3, 1));
    EXPECT_EQ(Count(u"SELECT Legfor*10+Legag FROM RoundRobinpoints WHERE MatchId=7 AND Player=11"_s), 31);
    // IFNULL lets an untouched row count as 0 whether its legs are null or 0.
    EXPECT_EQ(Count(u"SELECT IFNULL(Legfor,0)+IFNULL(Legag,0) FROM RoundRobinpoints WHERE MatchId=7 AND Player=12"_s),
              0);
    EXPECT_EQ(Count(u"SELECT IFNULL(Legfor,0)+IFNULL(Legag,0) FROM RoundRobinpoints WHERE MatchId=8"_s), 0);
}

TEST_F(RoundRobinRowsTest, ALinesLegsAreReadByMatchNumber)
{
    // Match number 3 is stored before 2 to show that the read sorts by match number. The third row
    // belongs to group 2 and must stay out.
    Exec(
        u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Matchnum,Legfor) VALUES (1,1,11,13,1,3,2)"_s);
    Exec(
        u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Matchnum,Legfor) VALUES (1,1,11,12,1,2,3)"_s);
    Exec(
        u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,Matchnum,Legfor) VALUES (1,2,11,12,1,2,1)"_s);
    const Result<std::vector<TLineLegs>> legs = ReadLineLegs(Db(), 1, 1, 11, 1);
    ASSERT_TRUE(legs);
    ASSERT_EQ(legs.value().size(), 2u);
    EXPECT_EQ(legs.value()[0].Matchnum, 2);
    EXPECT_EQ(legs.value()[0].Legfor, 3);
    EXPECT_EQ(legs.value()[1].Matchnum, 3);
    // Entry 12 is stored only as Opponent, so its own line has no rows, and the read succeeds with
    // an empty list.
    EXPECT_TRUE(ReadLineLegs(Db(), 1, 1, 12, 2).value().empty());
}

}  // namespace
