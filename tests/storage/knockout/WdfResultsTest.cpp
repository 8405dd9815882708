/*
 * Checks how a finished knockout box turns into points for the countries of a linked WDF table. A
 * test builds a box by hand, passes it to SetWDFpoints and reads the country lines back through
 * Points. The Draw rows from SetUp matter as much as the box, because a loser earns points only
 * after winning a real match in the round before.
 */
#include "domain/util/EntryIds.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/knockout/TourFormats.h"
#include "storage/knockout/WdfResults.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A singles draw of 8 places linked to a table of three countries, with the
// points 100, 70, 40 and 20 for positions 1 to 4, and two quarter-finals won
// by the entries 11 and 12.
class WdfResultsTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Wdf (Title,Playertype) VALUES ('World Cup',0)"_s);
        FTable = Db().ScalarValue(u"SELECT max(Id) FROM Wdf"_s).toInt();
        for (int country : {101, 102, 103})
            Exec(u"INSERT INTO WdfLines (WdfId,Team) VALUES (?,?)"_s, {FTable, country});
        TQovTournaments tournament;
        tournament.Tournamentname = u"Cup singles"_s;
        tournament.Drawtype = 0;
        tournament.Groups = 1;
        tournament.WDFTable = FTable;
        ASSERT_TRUE(tournament.Save(Db(), 0));
        FTournament = tournament.Id;
        ASSERT_TRUE(SaveWdfMatchPoints(Db(), FTournament, 0, {100, 70, 40, 20}));
        AddRow(0, 11, 3);
        AddRow(0, 13, 1);
        AddRow(1, 12, 3);
        AddRow(1, 14, 2);
    }

    void AddRow(int AMatchnum, int APlayer, int ALegs)
    {
        Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Legswon) VALUES (?,?,?,?)"_s,
             {FTournament, AMatchnum, APlayer, ALegs});
    }

    // The semi-final of box index 4 between the entries 11 and 12.
    static TWdfBox SemiFinal(int ALegs1, int ALegs2)
    {
        // Matches are numbered on through the rounds: with 8 places, 0 to 3 are the
        // quarter-finals, 4 and 5 the semi-finals and 6 the final. Box 4 is therefore fed by
        // matches 0 and 1, the two that SetUp stores.
        TWdfBox box;
        box.MatchIndex = 4;
        box.Places = 8;
        box.Matchtype = 0;
        box.Done = true;
        box.EntryIds = {11, 12};
        box.Countries = {101, 102};
        box.Sides[0].Legs = ALegs1;
        box.Sides[1].Legs = ALegs2;
        return box;
    }

    int Points(int ACountry, const QString& AField)
    {
        return Db()
            .ScalarValue(u"SELECT %1 FROM WdfLines WHERE WdfId=? AND Team=?"_s.arg(AField), {FTable, ACountry})
            .toInt();
    }

    int FTable = 0;
    int FTournament = 0;
};

}  // namespace

TEST_F(WdfResultsTest, SemiFinalGivesWinnerAndLoserTheirPoints)
{
    // Entry 12 wins 3 to 1, so its country 102 gets the 70 of position 2, and the loser's country
    // 101 gets the 40 of position 3.
    Result<int> table = SetWDFpoints(Db(), FTournament, SemiFinal(1, 3));
    ASSERT_TRUE(table) << table.error().toStdString();
    EXPECT_EQ(table.value(), FTable);
    EXPECT_EQ(Points(102, u"S1"_s), 70);
    EXPECT_EQ(Points(101, u"S1"_s), 40);
    EXPECT_EQ(Points(103, u"S1"_s), 0);
    EXPECT_EQ(Points(101, u"TKo"_s), 0);
}

TEST_F(WdfResultsTest, LoserOfAByeGetsNothingAndAByeBoxCountsNot)
{
    // Match 1 now reads as entry 12 against a bye. Entry 12 reached the semi-final without beating
    // anyone, so losing there does not bring it the usual 40 points.
    Exec(u"UPDATE Draw SET PlayerId=? WHERE PlayerId=14"_s, {ByeId});
    ASSERT_TRUE(SetWDFpoints(Db(), FTournament, SemiFinal(3, 1)));
    EXPECT_EQ(Points(101, u"S1"_s), 70);
    EXPECT_EQ(Points(102, u"S1"_s), 0);

    TWdfBox bye = SemiFinal(3, 0);
    bye.EntryIds[1] = ByeId;
    bye.Countries = {103, 102};
    Result<int> table = SetWDFpoints(Db(), FTournament, bye);
    ASSERT_TRUE(table);
    EXPECT_EQ(table.value(), 0);
    EXPECT_EQ(Points(103, u"S1"_s), 0);
}

TEST_F(WdfResultsTest, WentThroughNeedsAWonMatchOfTwoRows)
{
    // Box 4 looks back at matches 0 and 1: entry 11 won there 3 to 1, entry 13 lost. Box 0 is in
    // the first round and has no earlier match, so the answer is false even though entry 11 won
    // box 0 itself.
    EXPECT_TRUE(WdfSideWentThrough(Db(), FTournament, 4, 11).value());
    EXPECT_FALSE(WdfSideWentThrough(Db(), FTournament, 4, 13).value());
    EXPECT_FALSE(WdfSideWentThrough(Db(), FTournament, 0, 11).value());
    // With a third row, match 1 no longer counts as a played match of two sides, although entry 12
    // still has the most legs.
    AddRow(1, 15, 0);
    EXPECT_FALSE(WdfSideWentThrough(Db(), FTournament, 4, 12).value());
}

TEST_F(WdfResultsTest, FailedWriteLeavesEveryLineAsItWas)
{
    // RAISE(ABORT) undoes only the failing statement. An earlier write to country 102's line would
    // stay unless both writes share a transaction that is rolled back.
    Exec(u"CREATE TRIGGER RefuseWdfLine BEFORE UPDATE ON WdfLines WHEN OLD.Team=101 "
         u"BEGIN SELECT RAISE(ABORT,'refused'); END"_s);
    const Result<int> table = SetWDFpoints(Db(), FTournament, SemiFinal(3, 1));
    EXPECT_FALSE(table);
    EXPECT_EQ(Points(101, u"S1"_s), 0);
    EXPECT_EQ(Points(102, u"S1"_s), 0);
}

// A country's second pair is told by the pair's own display name, whatever
// its team is called: its points go to "Pairs B", the first pair's to
// "Pairs A".
TEST_F(WdfResultsTest, APairsSecondPairIsToldByItsOwnDisplayName)
{
    Exec(u"INSERT INTO Teams (Id,Name,Shortname) VALUES (101,'Wales','WAL'), (102,'Eire','EIR')"_s);
    Exec(u"INSERT INTO Pairs (Id,Player1,Player2,TeamId,TeamName,DisplayName) VALUES "
         u"(11,1,2,101,'Wales','Wales B'), (12,3,4,102,'Eire','Eire A')"_s);
    TWdfBox box = SemiFinal(3, 1);
    box.Matchtype = 1;
    // The countries are emptied so that ReadWdfEntries has to find them through the pairs' TeamId.
    // The legs set by SemiFinal must survive that call, since they decide who gets 70 and who gets
    // 40.
    box.Countries = {};
    ASSERT_TRUE(ReadWdfEntries(Db(), box));
    EXPECT_EQ(box.Countries, (std::array<int, 2>{101, 102}));
    EXPECT_EQ(box.Sides[0].TeamName, u"Wales B"_s);
    ASSERT_TRUE(SetWDFpoints(Db(), FTournament, box));
    EXPECT_EQ(Points(101, u"P2"_s), 70);
    EXPECT_EQ(Points(101, u"P1"_s), 0);
    EXPECT_EQ(Points(102, u"P1"_s), 40);
}
