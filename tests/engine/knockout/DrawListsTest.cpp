/*
 * Checks the printed match list of a knockout draw and the position labels of its standings. The
 * match-list tests insert draw rows into the fixture's database, read them back for an eight-place
 * draw and compare each row as one line joined by bars. The position labels need no database.
 */
#include "engine/knockout/DrawLists.h"

#include "domain/util/EntryIds.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class DrawListsTest : public RegisterTest {
protected:
    // ABox counts from 0, while the listed match number counts from 1. Playerpos -1 marks the
    // upper place and 0 the lower.
    void Place(int ABox, int AEntry, bool AUpper, int ALegs = 0, const QString& ABoard = u"0"_s,
               const QString& ATime = u"00:00"_s)
    {
        Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Playerpos,Legswon,Board,BTime) VALUES (1,?,?,?,?,?,?)"_s,
             {ABox, AEntry, AUpper ? -1 : 0, ALegs, ABoard, ATime});
    }

    QStringList Lines(int AMatchtype = 0)
    {
        // Tournament 1 must match the id that Place writes, or the list would come back empty.
        const Result<std::vector<TDrawListRow>> rows = DrawListRows(
            Db(), 1, AMatchtype, TDrawType::dr8, TSinglesnameshow::snFirstLast, TPairsnameshow::pnLastLastShort);
        EXPECT_TRUE(rows) << rows.error().toStdString();
        QStringList lines;
        for (const TDrawListRow& row : rows.value())
            lines << QStringList{QString::number(row.MatchNumber), row.Round, row.Player1, row.Player2,
                                 row.HasResult ? LegsResultText(row.Result) : QString(), row.Board, row.Time}
                         .join(u'|');
        return lines;
    }
};

// A bye stands on the right whichever side it was placed on; a box with one
// entry shows "*" for the other; a played box its result, board and time.
TEST_F(DrawListsTest, MatchesInOrderWithTheByeOnTheRight)
{
    const int team = AddTeam(u"Kent"_s, u"KEN"_s);
    const int ann = AddPlayer(u"Ann"_s, u"Adams"_s, 0, team);
    const int bob = AddPlayer(u"Bob"_s, u"Brown"_s, 0, team);
    const int cy = AddPlayer(u"Cy"_s, u"Cole"_s, 0, team);
    Place(0, ByeId, true);
    Place(0, ann, false);
    Place(1, bob, true, 3, u"4"_s, u"19:30"_s);
    Place(1, cy, false, 1, u"4"_s, u"19:30"_s);
    Place(2, cy, true);
    // No player is added under 4711, so the row must still appear, as "Unknown". Rows left at
    // board "0" and time "00:00" show both as blank.
    Place(3, 4711, true);
    Place(4, ann, false);
    EXPECT_EQ(Lines(), (QStringList{u"1|QF|Ann Adams|bye|||"_s, u"2|QF|Bob Brown|Cy Cole|3-1|4|19:30"_s,
                                    u"3|QF|Cy Cole|*|0-0||"_s, u"4|QF|Unknown|*|0-0||"_s, u"5|SF|Ann Adams|*|0-0||"_s}));
}

TEST_F(DrawListsTest, EmptyDrawHasNoRows)
{
    EXPECT_TRUE(Lines().isEmpty());
}

// 1, 2, 3-4, an empty cell, 5-8 and three empty cells for eight entries.
TEST(StandingPositions, BlocksDoubleAfterTheFinalists)
{
    EXPECT_EQ(StandingPositions(8), (QStringList{u"1"_s, u"2"_s, u"3-4"_s, QString(), u"5-8"_s, QString(), QString(),
                                                 QString()}));
    // A block keeps its full label when entries run out inside it: three entries still give "3-4".
    EXPECT_EQ(StandingPositions(3), (QStringList{u"1"_s, u"2"_s, u"3-4"_s}));
    EXPECT_EQ(StandingPositions(1), QStringList{u"1"_s});
    EXPECT_TRUE(StandingPositions(0).isEmpty());
    EXPECT_EQ(StandingPositions(16).value(8), u"9-16"_s);
}

}  // namespace
