/*
 * Tests the tour filters: adding, renaming, counting and deleting them, and what that does to the
 * players who refer to them by id. Results are checked through the selection list the program
 * fills and through the Tourfilter column of Players.
 */
#include "storage/records/QovList.h"
#include "storage/records/Tourfilters.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class TourfiltersTest : public RegisterTest {
protected:
    // The prompt text is the first item of the list, so it is part of each expected result.
    QStringList Listed()
    {
        TQovStringList list;
        EXPECT_TRUE(TQovList::FillTourfilter(Db(), list, TFilterlisttype::ftSingles, u"<select filter>"_s));
        return ItemTexts(list);
    }
};

TEST_F(TourfiltersTest, FiltersAreAddedRenamedAndCounted)
{
    const Result<int> first = AddTourfilter(Db(), u"Juniors"_s);
    const Result<int> second = AddTourfilter(Db(), u"Seniors"_s);
    ASSERT_TRUE(first && second);
    // A row with Filter 1 is counted below but stays out of the singles list.
    Exec(u"INSERT INTO Tourfilter (Name,Filter) VALUES ('Other kind',1)"_s);
    EXPECT_EQ(Listed(), (QStringList{u"<select filter>"_s, u"Seniors"_s, u"Juniors"_s}));
    EXPECT_EQ(CountTourfilters(Db()).valueOr(0), 3);

    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s);
    Exec(u"UPDATE Players SET Tourfilter=? WHERE Id=?"_s, {first.value(), ann});
    ASSERT_TRUE(RenameTourfilter(Db(), first.value(), u"Youth"_s));
    // The list does not go by name: Youth keeps the place Juniors had, after Seniors.
    EXPECT_EQ(Listed(), (QStringList{u"<select filter>"_s, u"Seniors"_s, u"Youth"_s}));
    EXPECT_EQ(Number(u"SELECT Tourfilter FROM Players WHERE Id=?"_s, {ann}), first.value());
}

// Deleting a filter takes every player out of it, also when its row is
// already gone; a failed delete changes nothing.
TEST_F(TourfiltersTest, DeletingAFilterClearsItsPlayers)
{
    const int juniors = AddTourfilter(Db(), u"Juniors"_s).valueOr(0);
    const int seniors = AddTourfilter(Db(), u"Seniors"_s).valueOr(0);
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s);
    const int bob = AddPlayer(u"Bob"_s, u"Day"_s);
    Exec(u"UPDATE Players SET Tourfilter=? WHERE Id=?"_s, {juniors, ann});
    Exec(u"UPDATE Players SET Tourfilter=? WHERE Id=?"_s, {seniors, bob});

    ASSERT_TRUE(DeleteTourfilter(Db(), juniors));
    EXPECT_EQ(Listed(), (QStringList{u"<select filter>"_s, u"Seniors"_s}));
    EXPECT_EQ(Number(u"SELECT Tourfilter FROM Players WHERE Id=?"_s, {ann}), 0);
    EXPECT_EQ(Number(u"SELECT Tourfilter FROM Players WHERE Id=?"_s, {bob}), seniors);

    // No filter 77 exists, so the player holds a reference to a missing row.
    Exec(u"UPDATE Players SET Tourfilter=77 WHERE Id=?"_s, {ann});
    ASSERT_TRUE(DeleteTourfilter(Db(), 77));
    EXPECT_EQ(Number(u"SELECT Tourfilter FROM Players WHERE Id=?"_s, {ann}), 0);

    // The trigger makes each update of Players fail, so the delete cannot clear Bob's filter. The
    // filter row has to survive too, or he would point to nothing. It stays in place, so this step
    // is last.
    Exec(u"CREATE TRIGGER NoClearing BEFORE UPDATE ON Players BEGIN SELECT RAISE(ABORT,'locked'); END"_s);
    EXPECT_FALSE(DeleteTourfilter(Db(), seniors));
    EXPECT_EQ(Listed(), (QStringList{u"<select filter>"_s, u"Seniors"_s}));
    EXPECT_EQ(Number(u"SELECT Tourfilter FROM Players WHERE Id=?"_s, {bob}), seniors);
}

}  // namespace
