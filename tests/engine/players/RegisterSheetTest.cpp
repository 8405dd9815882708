/*
 * Checks the table behind the register's workbook and the flags and titles of the printed or
 * exported lists. The sheet test fills a register, asks RegisterPlayersSheet for one player type
 * and compares headers and rows as text. The other tests need no database: they pass menu tags,
 * type names and numbers to plain functions and compare what comes back.
 */
#include "engine/players/RegisterSheet.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class RegisterSheetTest : public RegisterTest {};

// The workbook of the men's register: by last and first name, the team's
// name and short name, "X" for those who have paid; other types left out.
TEST_F(RegisterSheetTest, ThePlayersSheetListsOneTypeByName)
{
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    const int azur = AddTeam(u"Côte d'Azur"_s, u"CDA"_s);
    // The players are added in an order that differs from the expected one, so the rows can only
    // match if the sheet sorts them.
    AddPlayer(u"Zoé"_s, u"Lefèvre"_s, 0, azur);
    const int paid = AddPlayer(u"Seán"_s, u"O'Brien"_s, 0, kent);
    AddPlayer(u"Ann"_s, u"Abbott"_s, 0, kent);
    // Eve has player type 1 and must be missing from the sheet for type 0.
    AddPlayer(u"Eve"_s, u"Woman"_s, 1, kent);
    // Gives every player a known state first, so that the -1 set next, the stored form of true,
    // marks one payer only.
    Exec(u"UPDATE Players SET Paid=0"_s);
    Exec(u"UPDATE Players SET Paid=-1 WHERE Id=?"_s, {paid});
    const Result<TSheetTable> sheet = RegisterPlayersSheet(Db(), 0);
    ASSERT_TRUE(sheet) << sheet.error().toStdString();
    EXPECT_EQ(sheet.value().SheetName, u"Players"_s);
    EXPECT_EQ(sheet.value().Headers,
              (QStringList{u"PT"_s, u"Firstname"_s, u"Lastname"_s, u"Team"_s, u"ST"_s, u"Paid"_s}));
    const std::vector<QStringList> expected = {
        {u"0"_s, u"Ann"_s, u"Abbott"_s, u"Kent"_s, u"KEN"_s, u""_s},
        {u"0"_s, u"Zoé"_s, u"Lefèvre"_s, u"Côte d'Azur"_s, u"CDA"_s, u""_s},
        {u"0"_s, u"Seán"_s, u"O'Brien"_s, u"Kent"_s, u"KEN"_s, u"X"_s},
    };
    EXPECT_EQ(sheet.value().Rows, expected);
    // One width for each of the six headers.
    EXPECT_EQ(sheet.value().ColumnPixels.size(), 6u);
    // A type without players is a success with no rows, not an error.
    const Result<TSheetTable> none = RegisterPlayersSheet(Db(), 3);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none.value().Rows.empty());
}

TEST(RegisterListFlags, EachItemPassesItsFlags)
{
    struct Case {
        int Tag;
        bool Paid, Entry, NonPaidOnly;
    };
    // Tag 1 turns on Paid, 2 Entry and 3 both. Tag 4 is no further bit: it shows the same as 3 but
    // keeps only those who have not paid.
    for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, false, true, false},
                          Case{3, true, true, false}, Case{4, true, true, true}}) {
        const TRegisterListFlags flags = PlayersListFlags(c.Tag);
        EXPECT_EQ(flags.Paid, c.Paid) << c.Tag;
        EXPECT_EQ(flags.Entry, c.Entry) << c.Tag;
        EXPECT_EQ(flags.NonPaidOnly, c.NonPaidOnly) << c.Tag;
    }
    // Pairs use the same meaning for tags 0 to 3, and none of these sets NonPaidOnly.
    for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, false, true, false},
                          Case{3, true, true, false}}) {
        const TRegisterListFlags flags = PairsListFlags(c.Tag);
        EXPECT_EQ(flags.Paid, c.Paid) << c.Tag;
        EXPECT_EQ(flags.Entry, c.Entry) << c.Tag;
        EXPECT_FALSE(flags.NonPaidOnly) << c.Tag;
    }
}

TEST(RegisterListFlags, TitlesOfTheLists)
{
    EXPECT_EQ(PairsListTitle(u"Girls"_s, 3), u"Girls Pairs"_s);
    EXPECT_EQ(PairsListTitle(u"Mens"_s, 0), u"Mens Pairs"_s);
    // Types 4 and 5 keep their name as it is; adding the word would turn the last case into "Mixed
    // Pairs Pairs".
    EXPECT_EQ(PairsListTitle(u"Mixed Youth"_s, 4), u"Mixed Youth"_s);
    EXPECT_EQ(PairsListTitle(u"Mixed Pairs"_s, 5), u"Mixed Pairs"_s);
    // The second text is put in lower case, as it no longer starts the title.
    EXPECT_EQ(PlayersListExportTitle(u"Mens"_s, u"Singles"_s), u"Mens singles"_s);
}

}  // namespace
