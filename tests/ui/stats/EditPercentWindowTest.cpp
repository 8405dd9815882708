/*
 * Checks the window that corrects throws and hits on doubles, using one stored match. The grid
 * sums a player's Hits rows over the legs, while LoadRow fills a panel for each side from the leg
 * 1 row alone. AddThrow and SaveSide then work on one side's panel, and saving refreshes the grid
 * but leaves the panel filled.
 */
#include "ui/stats/EditPercentWindow.h"

#include "platform/DbQuery.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/widgets/NumEdit.h"
#include "ui/widgets/QovGrid.h"

#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

// Anna (11) beat Bert (12) 3-1; Anna has Hits rows for legs 2 and 1 (stored
// in that order), Bert none.
class EditPercentWindow : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Players (Id,Name) VALUES (11,'Anna'),(12,'Bert')"_s);
        Exec(u"INSERT INTO Matchlog (Id,Title,TheDate,MatchType,GameType,LegSetL,LegSetR) VALUES "
             u"(1,'Anna - Bert',?,0,0,3,1)"_s,
             {QDateTime(QDate(2026, 3, 1), QTime(20, 0))});
        // Savedlegs ties the players to their sides: 0 is Anna on the left, 1 is Bert on the
        // right. The window's methods take the same side numbers.
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId) VALUES (1,1,0,11),(1,1,1,12)"_s);
        Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon) VALUES "
             u"(1,11,900,60,4,3),(1,12,700,60,4,1)"_s);
        // Leg 2 is inserted first, so code that simply took the first row found would load 6 and 1
        // instead of leg 1's 4 and 2. The sums are 10 throws and 3 hits, hence 30.00 in the grid.
        Exec(u"INSERT INTO Hits (MatchId,PlayerId,Legnum,ThrowsOnDouble,Hits) VALUES (1,11,2,6,1),(1,11,1,4,2)"_s);
    }
};

TEST_F(EditPercentWindow, ListsTheMatchAndLoadsTheLegOneFigures)
{
    TfrmEditPercent window(Db());
    TQovGrid& grid = window.Grid();
    EXPECT_EQ(grid.Cells(TfrmEditPercent::colTitle, 1), u"Anna - Bert"_s);
    EXPECT_EQ(grid.Cells(TfrmEditPercent::colResult, 1), u"3-1"_s);
    EXPECT_EQ(grid.Cells(TfrmEditPercent::colThrows, 1), u"10-"_s) << "Anna's sum; Bert has no rows";
    EXPECT_EQ(grid.Cells(TfrmEditPercent::colPercent, 1), u"30.00-0.00"_s);

    window.LoadRow(0);
    EXPECT_EQ(window.PlayerName(0), QString()) << "the header row loads nothing";
    window.LoadRow(1);
    EXPECT_EQ(window.PlayerName(0), u"Anna"_s);
    EXPECT_EQ(window.PlayerName(1), u"Bert"_s);
    EXPECT_EQ(window.Throws(0).iValue(), 4) << "the leg-1 row it also writes";
    EXPECT_EQ(window.Hits(0).iValue(), 2);
    EXPECT_EQ(window.PercentText(0), u"50.00"_s);
    EXPECT_EQ(window.Throws(1).iValue(), 0);
    EXPECT_EQ(window.Hits(1).iValue(), 1) << "the legs won";
    EXPECT_EQ(window.PercentText(1), u"0"_s);

    // The left player's hits are his legs won: typing changes nothing; the
    // right player's may be typed.
    window.Hits(0).selectAll();
    // The text is selected first so that a typed digit would replace the value and not be added to
    // it.
    QTest::keyClicks(&window.Hits(0), u"7"_s);
    EXPECT_EQ(window.Hits(0).iValue(), 2);
    window.Hits(1).selectAll();
    QTest::keyClicks(&window.Hits(1), u"7"_s);
    EXPECT_EQ(window.Hits(1).iValue(), 7);
}

TEST_F(EditPercentWindow, PlusAndSaveWriteOneSideOnly)
{
    TfrmEditPercent window(Db());
    window.LoadRow(1);
    window.Hits(1).SetiValue(0);
    window.AddThrow(1);
    // The zero texts differ by place: "0" after loading, "0,00" with a comma after AddThrow, and
    // "0.00" in the grid.
    EXPECT_EQ(window.PercentText(1), u"0,00"_s) << "no hits, no percentage";
    window.Throws(1).SetiValue(9);
    window.Hits(1).SetiValue(4);
    // The throw is counted before the percentage is worked out: 9 becomes 10, and 4 hits in 10
    // give 40.00.
    window.AddThrow(1);
    EXPECT_EQ(window.PercentText(1), u"40.00"_s);
    window.SaveSide(1);
    EXPECT_EQ(window.Grid().Cells(TfrmEditPercent::colThrows, 1), u"10-10"_s);
    EXPECT_EQ(window.Grid().Cells(TfrmEditPercent::colPercent, 1), u"30.00-40.00"_s);
    EXPECT_EQ(window.Throws(1).iValue(), 10) << "the panel keeps its values";
    DbQuery query(&Db());
    ASSERT_TRUE(query.Open(u"SELECT COUNT(*) AS N,MAX(Legnum) AS L FROM Hits WHERE MatchId=1 AND PlayerId=12"_s));
    // Bert had no Hits row, so saving must have inserted exactly one, for leg 1.
    EXPECT_EQ(query.AsInteger(u"N"_s), 1);
    EXPECT_EQ(query.AsInteger(u"L"_s), 1);
}
