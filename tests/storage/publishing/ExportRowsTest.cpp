/*
 * Checks that WriteExportRow keeps a single row in the Export table, adding it the first time and
 * overwriting it the next, and that it refuses an unknown column.
 */
#include "storage/publishing/ExportRows.h"

#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

class ExportRowsTest : public MatchDatabaseTest { };

TEST_F(ExportRowsTest, TheExportRowIsAddedOnceAndThenRewritten)
{
    Exec(QStringLiteral("CREATE TABLE Export (Id INTEGER PRIMARY KEY AUTOINCREMENT, Player1 TEXT, Score1 INTEGER)"));
    const TExportValue first[] = {{"Player1", QStringLiteral("Ann")}, {"Score1", 501}};
    ASSERT_TRUE(WriteExportRow(Db(), first));
    const TExportValue second[] = {{"Player1", QStringLiteral("Bob")}, {"Score1", 321}};
    ASSERT_TRUE(WriteExportRow(Db(), second));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Export")), 1);
    EXPECT_EQ(Number(QStringLiteral("SELECT Score1 FROM Export")), 321);
    // Darts9 is not a column of the table created above. The error has to name it, so that the
    // caller can tell which value did not fit.
    const TExportValue unknown[] = {{"Player1", QStringLiteral("Cy")}, {"Darts9", 3}};
    const Result<void> refused = WriteExportRow(Db(), unknown);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("Darts9"))) << refused.error().toStdString();
}

}  // namespace
