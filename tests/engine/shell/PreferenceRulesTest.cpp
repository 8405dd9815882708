/*
 * Checks how menu colour schemes and function-key scores reach storage. A scheme is written by
 * number and read back setting by setting, so a refused number can be told from a partly written
 * scheme. Key scores are saved into and read from the Fkeys table through the fixture's
 * connection, where the order of the rows decides which one an edit reaches.
 */
#include "engine/shell/MenuColourSchemes.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/scoring/FunctionKeyRows.h"

#include "tests/storage/db/MatchDatabaseFixture.h"

using namespace qov;

namespace {

class PreferenceRulesTest : public MatchDatabaseTest {
protected:
    static std::array<int, 10> MenuColours()
    {
        // The array index equals the index in Setting::MenuColours, so the expected lists below
        // are in the order of the settings.
        std::array<int, 10> colours{};
        for (size_t i = 0; i < colours.size(); ++i)
            colours[i] = Setting::MenuColours[i].Read();
        return colours;
    }
};

TEST_F(PreferenceRulesTest, AMenuSchemeStoresItsTenColours)
{
    const std::array<int, 10> defaults = MenuColours();
    // The numbers on either side of 1 and 2 are refused before any colour is written; the
    // comparison with the earlier values would show a partial write.
    EXPECT_FALSE(WriteMenuColourScheme(0));
    EXPECT_FALSE(WriteMenuColourScheme(3));
    EXPECT_EQ(MenuColours(), defaults);

    ASSERT_TRUE(WriteMenuColourScheme(2));
    const std::array<int, 10> blue{16448250, 15656925, 12961221, 7214336, 14599640,
                                   15658729, 15722724, 14599608, 8421504, 16777215};
    EXPECT_EQ(MenuColours(), blue);

    ASSERT_TRUE(WriteMenuColourScheme(1));
    const std::array<int, 10> sand{16777215, 5685498, 557032, 279161, 13741512,
                                   5160442, 8704507, 3979257, -16777192, 4210752};
    EXPECT_EQ(MenuColours(), sand);
    EXPECT_EQ(MenuColourSchemeNames().value(1), QStringLiteral("New style (sand)"));
}

TEST_F(PreferenceRulesTest, FunctionKeyRowsComeInTheOrderOfTheirIds)
{
    const Result<std::vector<TFunctionKeyRow>> rows = ReadFunctionKeyRows(Db());
    ASSERT_TRUE(rows) << rows.error().toStdString();
    // Fatal on a mismatch, because the fixed indexes up to 23 below would run past a shorter
    // vector.
    ASSERT_EQ(rows.value().size(), 24u);
    EXPECT_EQ(rows.value()[0].Key, 112);
    EXPECT_FALSE(rows.value()[0].Shift);
    EXPECT_EQ(rows.value()[0].Score, 60);
    EXPECT_EQ(rows.value()[1].Key, 112);
    EXPECT_TRUE(rows.value()[1].Shift);
    EXPECT_EQ(rows.value()[1].Score, 26);
    EXPECT_EQ(rows.value()[23].Key, 123);
    EXPECT_EQ(rows.value()[23].Score, 177);
}

TEST_F(PreferenceRulesTest, SavingAKeyChangesOnlyItsFirstRow)
{
    // A second row for the shifted F1, added later: the first one is edited.
    ASSERT_TRUE(Db().Execute(QStringLiteral("INSERT INTO Fkeys (Fkey,Keyvalue,Shift) VALUES (112,7,-1)")));

    // The result answers two questions: whether the statement worked, and, in value(), whether a
    // row was found for the key.
    const Result<bool> saved = SaveFunctionKey(Db(), 112, true, 100);
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_TRUE(saved.value());
    const std::vector<TFunctionKeyRow> rows = ReadFunctionKeyRows(Db()).value();
    EXPECT_EQ(rows[0].Score, 60);
    EXPECT_EQ(rows[1].Score, 100);
    // The 24 rows hold indexes 0 to 23, so the added row, having the highest id, is read at 24 and
    // keeps its 7.
    EXPECT_EQ(rows[24].Score, 7);

    // A key without a row is no error: the call succeeds and holds false.
    const Result<bool> missing = SaveFunctionKey(Db(), 130, false, 100);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing.value());
}

}  // namespace
