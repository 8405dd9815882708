/*
 * Checks that boards and times for a range of matches reach both the boxes of the draw sheet and
 * their stored rows. The fixture fills a first round with one bye and sets up the save options,
 * which each test may change before it saves. Rows and boxes are compared separately, because they
 * may differ: a bye gets dashes in its rows only, and a failed save must leave both as they were.
 */
#include "domain/util/EntryIds.h"
#include "engine/knockout/BoardTimeSave.h"
#include "tests/engine/knockout/KnockoutFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A draw of 8 with its first round filled; the second box holds a bye.
class BoardTimeSaveTest : public DrawDatabaseTest {
protected:
    void SetUp() override
    {
        DrawDatabaseTest::SetUp();
        Sheet->SetDrawType(TDrawType::dr8);
        const QVector<int> players = AddPlayers(7);
        // Entries fill upper then lower places in order, so box 0 holds players 0 and 1, box 1
        // player 2 and the bye, box 2 players 3 and 4, and box 3 players 5 and 6.
        for (int i = 0; i < 2; ++i)
            Sheet->InsertIntoFirstAvailable(players[i]);
        Sheet->InsertIntoFirstAvailable(players[2]);
        Sheet->InsertIntoFirstAvailable(ByeId);
        for (int i = 3; i < 7; ++i)
            Sheet->InsertIntoFirstAvailable(players[i]);
        // Matches count from 1, so 1 to 4 are the boxes 0 to 3.
        Save.FirstMatch = 1;
        Save.LastMatch = 4;
        Save.BoardsPerGroup = 2;
        Save.Interval = 20;
        Save.Times = {u"11:00"_s, u"11:00"_s};
    }

    // "board/time" of both rows of a box.
    QStringList Rows(int ABox)
    {
        QStringList rows;
        auto query = Query();
        // The upper place is stored as -1 and the lower as 0, so this order lists the upper row
        // first.
        EXPECT_TRUE(query->Open(u"SELECT Board,BTime FROM Draw WHERE TournamentId=? AND Matchnum=? ORDER BY Playerpos"_s,
                                {Tournament, ABox}));
        for (query->First(); !query->Eof(); query->Next())
            rows << query->AsString(u"Board"_s) + u'/' + query->AsString(u"BTime"_s);
        return rows;
    }

    TBoardTimeSave Save;
};

}  // namespace

TEST_F(BoardTimeSaveTest, BoardsAndTimesGoIntoTheBoxesAndBothRowsAndAByeGetsDashes)
{
    std::vector<int> progress;
    ASSERT_TRUE(SaveBoardsAndTimes(Db(), *Sheet, Save, [&progress](int ADone) { progress.push_back(ADone); }));
    // Progress is reported once per match, the bye's match included.
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Rows(0), (QStringList{u"1/11:00"_s, u"1/11:00"_s}));
    EXPECT_EQ(Rows(1), (QStringList{u"-/-"_s, u"-/-"_s}));
    // The bye's match takes no board but counts in its group: the second
    // group starts on its own block.
    EXPECT_EQ(Rows(2), (QStringList{u"3/11:00"_s, u"3/11:00"_s}));
    // With two boards per group, boards 1 and 2 belong to the first group and 3 and 4 to the
    // second; board 2 stays unused because of the bye.
    EXPECT_EQ(Rows(3), (QStringList{u"4/11:00"_s, u"4/11:00"_s}));
    EXPECT_EQ(Sheet->GetDrawlabel(0)->Board(), u"1"_s);
    EXPECT_EQ(Sheet->GetDrawlabel(3)->Time(), u"11:00"_s);
    EXPECT_EQ(Sheet->GetDrawlabel(1)->Board(), u"0"_s) << "the bye's box keeps its board";

    // Boards only: the times are emptied.
    Save.BoardsOnly = true;
    ASSERT_TRUE(SaveBoardsAndTimes(Db(), *Sheet, Save));
    EXPECT_EQ(Rows(0), (QStringList{u"1/"_s, u"1/"_s}));
    EXPECT_TRUE(Sheet->GetDrawlabel(0)->Time().isEmpty());
}

TEST_F(BoardTimeSaveTest, AFailedSaveWritesNothingAndKeepsTheBoxes)
{
    // The trigger refuses the last of the four boxes, when the earlier ones have already been
    // written. Box 0 can show its old values only if the whole save is rolled back and the boxes
    // are not changed ahead of it.
    Exec(u"CREATE TRIGGER NoBoard BEFORE UPDATE ON Draw WHEN NEW.Matchnum=3 BEGIN SELECT RAISE(ABORT,'locked'); END"_s);
    const Result<void> saved = SaveBoardsAndTimes(Db(), *Sheet, Save);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().contains(u"locked"_s)) << saved.error().toStdString();
    EXPECT_EQ(Rows(0), (QStringList{u"0/00:00"_s, u"0/00:00"_s}));
    EXPECT_EQ(Sheet->GetDrawlabel(0)->Board(), u"0"_s);
}
