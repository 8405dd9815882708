/*
 * Checks how the side that throws first is drawn for each match and how it is stored. Scripted
 * numbers from Draws take the place of chance, so the expected L, R and N follow from the order of
 * the rows. The save test works on the Draw table and reads the Start column back for both places
 * of a box.
 */
#include "domain/knockout/DrawToss.h"
#include "storage/knockout/QovDrawData.h"
#include "tests/engine/knockout/KnockoutFixture.h"

#include <deque>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Draws handed out in order; the test fails when one too many is asked for.
std::function<int()> Draws(std::deque<int> AValues)
{
    // The numbers sit behind a shared pointer so that copies of the function go on drawing from
    // the same queue.
    return [values = std::make_shared<std::deque<int>>(std::move(AValues))] {
        if (values->empty()) {
            ADD_FAILURE() << "one draw too many";
            return 0;
        }
        const int value = values->front();
        values->pop_front();
        return value;
    };
}

QStringList Tosses(const std::vector<TDrawTossRow>& ARows)
{
    QStringList tosses;
    for (const TDrawTossRow& row : ARows)
        tosses << row.Toss;
    return tosses;
}

}  // namespace

TEST(DrawToss, TeamsTakeTurnsInThrowingFirstFromADrawnStart)
{
    // Team 1 on the left against team 2 in every match.
    std::vector<TDrawTossRow> rows;
    for (int box = 0; box < 5; ++box)
        rows.push_back({box, 1, 1, 2});
    // Boxes 0, 2 and 4 find both teams level and draw: 7 gives R, 4 and 10 give L. Boxes 1 and 3
    // go to the team that is behind, without a draw.
    TossDrawRows(rows, 0, true, Draws({7, 4, 10}));
    // Odd draw: team 2 first; then team 1 has thrown first fewer times, and
    // equal counts draw again.
    EXPECT_EQ(Tosses(rows), (QStringList{u"R"_s, u"L"_s, u"L"_s, u"R"_s, u"L"_s}));

    rows = {{0, 1, 11, 12}, {1, 1, 13, 14}, {2, 1, 15, 0}};
    // Without teams each full match takes its own draw; the match with an empty place gets N and
    // uses none.
    TossDrawRows(rows, 0, false, Draws({3, 8}));
    EXPECT_EQ(Tosses(rows), (QStringList{u"R"_s, u"L"_s, u"N"_s}));
}

TEST(DrawToss, OneRoundIsTossedAloneAndADoneTossIsSeen)
{
    std::vector<TDrawTossRow> rows{{0, 1, 1, 2, u"L"_s}, {1, 1, 3, 4}, {4, 2, 1, 3}, {5, 2, 2, 4}};
    // One tossed row is enough for its round to count as done; round 0 asks about all rounds.
    EXPECT_TRUE(IsDrawTossDone(rows, 1));
    EXPECT_FALSE(IsDrawTossDone(rows, 2));
    EXPECT_TRUE(IsDrawTossDone(rows, 0));
    TossDrawRows(rows, 2, false, Draws({1, 2}));
    EXPECT_EQ(Tosses(rows), (QStringList{u"L"_s, u"N"_s, u"R"_s, u"L"_s}));
}

class DrawTossSaveTest : public KnockoutDatabaseTest {};

TEST_F(DrawTossSaveTest, EveryTossedMatchStartsOnExactlyOneSideAndOtherRoundsKeepTheirStart)
{
    // Both places begin with Start 1, so the save has to clear one side as well.
    for (int box : {0, 1, 4})
        for (int upper : {-1, 0})
            Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Start) VALUES (?,?,?,?,1)"_s,
                 {Tournament, box, upper, 10 + box * 2 + (upper ? 0 : 1)});
    const std::vector<TDrawTossRow> rows{{0, 1, 1, 2, u"L"_s}, {1, 1, 3, 4, u"R"_s}, {4, 2, 1, 3, u"L"_s}};
    ASSERT_TRUE(SaveDrawTosses(Db(), Tournament, rows, 1));
    auto starts = [this](int ABox) {
        return u"%1%2"_s
            .arg(Number(u"SELECT Start FROM Draw WHERE Matchnum=? AND Playerpos=-1"_s, {ABox}))
            .arg(Number(u"SELECT Start FROM Draw WHERE Matchnum=? AND Playerpos=0"_s, {ABox}));
    };
    EXPECT_EQ(starts(0), u"10"_s);
    EXPECT_EQ(starts(1), u"01"_s);
    EXPECT_EQ(starts(4), u"11"_s);
    EXPECT_EQ(TQovDrawData::TossValFromTosschar(u"R"_s), 2);
}
