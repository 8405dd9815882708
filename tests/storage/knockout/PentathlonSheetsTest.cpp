/*
 * Checks the stored pentathlon sheets: creating them, saving lines and points, loading them with
 * totals and ranks, and deleting them. SetUp builds two pentathlons through the storage calls
 * themselves, so each test starts from known row counts and can tell whether a change spilled over
 * from one to the other. The tests then act on one sheet and look at the result either through
 * LoadPentathlonSheet or directly in the Pent, Pentlines and Pentpoints tables.
 */
#include "storage/knockout/PentathlonSheets.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Two pentathlons; the first has players on lines 1 and 2 with points.
class PentathlonSheetsTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (1,'Anna Berg','Anna','Berg'),"
             "(2,'Bo Lind','Bo','Lind'),(3,'Cay Moe','Cay','Moe')"_s);
        FFirst = NewPentathlon(Db(), u"Winter"_s, QDateTime(QDate(2026, 12, 1), QTime(19, 30))).value();
        FSecond = NewPentathlon(Db(), u"Spring"_s, QDateTime::currentDateTime()).value();
        // The pairs are line then player, whereas SavePentathlonLine takes the player before the
        // line.
        for (const auto& [line, player] : {std::pair{1, 1}, std::pair{2, 2}})
            ASSERT_TRUE(SavePentathlonLine(Db(), FFirst, player, line, TPentLineOperation::plSave));
        ASSERT_TRUE(SavePentathlonLine(Db(), FSecond, 3, 1, TPentLineOperation::plSave));
        ASSERT_TRUE(SavePentathlonPoints(Db(), FFirst, 1, 2, 3, 1));
        ASSERT_TRUE(SavePentathlonPoints(Db(), FFirst, 1, 3, 2, 1));
        ASSERT_TRUE(SavePentathlonPoints(Db(), FFirst, 2, 2, 4, 2));
        ASSERT_TRUE(SavePentathlonPoints(Db(), FSecond, 3, 2, 9, 1));
    }

    int Count(const QString& ATable, int APent)
    {
        // Pent is keyed by its own Id, while the two other tables refer to it through PentId.
        const QString key = ATable == u"Pent" ? u"Id"_s : u"PentId"_s;
        return Db().ScalarValue(u"SELECT COUNT(*) FROM %1 WHERE %2=?"_s.arg(ATable, key), {APent}).toInt();
    }

    int FFirst = 0;
    int FSecond = 0;
};

TEST_F(PentathlonSheetsTest, NewPentathlonKeepsTitleAndDate)
{
    EXPECT_GT(FSecond, FFirst);
    EXPECT_EQ(Db().ScalarValue(u"SELECT Title FROM Pent WHERE Id=?"_s, {FFirst}).toString(), u"Winter"_s);
    EXPECT_EQ(Db().ScalarValue(u"SELECT TheDate FROM Pent WHERE Id=?"_s, {FFirst}).toString(),
              u"2026-12-01 19:30:00"_s);
}

TEST_F(PentathlonSheetsTest, TheSheetIsLoadedTotalledAndRanked)
{
    TPentSheet sheet;
    ASSERT_TRUE(LoadPentathlonSheet(Db(), FFirst, sheet));
    EXPECT_EQ(sheet.Line(1)->Name, u"Anna Berg"_s);
    EXPECT_EQ(sheet.Line(2)->PlayerId, 2);
    EXPECT_FALSE(sheet.Line(3)->HasPlayer());
    EXPECT_EQ(sheet.Line(1)->Cells[7], 5);
    EXPECT_EQ(sheet.Line(1)->Cells[31], 5);
    EXPECT_EQ(sheet.Line(1)->Position, 1);
    EXPECT_EQ(sheet.Line(2)->Position, 2);
    EXPECT_EQ(PentathlonSheetTotal(sheet), 9);
}

TEST_F(PentathlonSheetsTest, SavingAgainUpdatesTheRowsInsteadOfAddingOnes)
{
    ASSERT_TRUE(SavePentathlonPoints(Db(), FFirst, 1, 2, 7, 1));
    ASSERT_TRUE(SavePentathlonLine(Db(), FFirst, 3, 2, TPentLineOperation::plSave));
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM Pentpoints WHERE PentId=? AND Line=1 AND Col=2"_s, {FFirst})
                  .toInt(),
              1);
    EXPECT_EQ(Db().ScalarValue(u"SELECT Points FROM Pentpoints WHERE PentId=? AND Line=1 AND Col=2"_s, {FFirst})
                  .toInt(),
              7);
    EXPECT_EQ(Count(u"Pentlines"_s, FFirst), 2);
    EXPECT_EQ(Db().ScalarValue(u"SELECT PlayerId FROM Pentlines WHERE PentId=? AND Line=2"_s, {FFirst}).toInt(), 3);
}

TEST_F(PentathlonSheetsTest, DeletingTouchesOnlyThatPentathlon)
{
    ASSERT_TRUE(DeletePentathlonLineAndPoints(Db(), FFirst, 1));
    EXPECT_EQ(Count(u"Pentlines"_s, FFirst), 1);
    EXPECT_EQ(Count(u"Pentpoints"_s, FFirst), 1);
    // Deleting a whole pentathlon needs neither player nor line, so both are passed as 0. The rows
    // go from all three tables, and the second pentathlon keeps its one row in each.
    ASSERT_TRUE(SavePentathlonLine(Db(), FFirst, 0, 0, TPentLineOperation::plDeletePent));
    for (const QString& table : {u"Pent"_s, u"Pentlines"_s, u"Pentpoints"_s}) {
        EXPECT_EQ(Count(table, FFirst), 0) << table.toStdString();
        EXPECT_EQ(Count(table, FSecond), 1) << table.toStdString();
    }
    ASSERT_TRUE(SavePentathlonLine(Db(), FSecond, 0, 0, TPentLineOperation::plDeleteAll));
    EXPECT_EQ(Count(u"Pentlines"_s, FSecond), 0);
}

TEST_F(PentathlonSheetsTest, AFailedDeleteWritesNothing)
{
    {
        // The lock lives in this inner block, so it is released before the counts below. Both
        // deletes must report failure while it is held and leave the 1, 2 and 3 rows of SetUp in
        // place.
        const auto lock = HoldWriteLock();
        EXPECT_FALSE(SavePentathlonLine(Db(), FFirst, 0, 0, TPentLineOperation::plDeletePent));
        EXPECT_FALSE(DeletePentathlonLineAndPoints(Db(), FFirst, 1));
    }
    EXPECT_EQ(Count(u"Pent"_s, FFirst), 1);
    EXPECT_EQ(Count(u"Pentlines"_s, FFirst), 2);
    EXPECT_EQ(Count(u"Pentpoints"_s, FFirst), 3);
}

TEST_F(PentathlonSheetsTest, RowsOutsideTheSheetAndGonePlayersAreSkipped)
{
    Exec(u"INSERT INTO Pentlines (PentId,Line,PlayerId) VALUES (?,3,99),(?,25,3)"_s, {FFirst, FFirst});
    Exec(u"INSERT INTO Pentpoints (PentId,Line,Col,PlayerId,Points) VALUES (?,1,31,1,500),(?,1,7,1,500),"
         "(?,40,2,1,5),(?,2,3,2,-6)"_s,
         {FFirst, FFirst, FFirst, FFirst});
    TPentSheet sheet;
    ASSERT_TRUE(LoadPentathlonSheet(Db(), FFirst, sheet));
    EXPECT_FALSE(sheet.Line(3)->HasPlayer());
    EXPECT_EQ(sheet.FirstFreeSheetLine(), 3);
    EXPECT_EQ(sheet.Line(1)->Cells[31], 5);
    EXPECT_EQ(sheet.Line(2)->Cells[31], 4);
}

}  // namespace
