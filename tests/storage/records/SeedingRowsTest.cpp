/*
 * Checks reading and deleting the seeds of a tournament by their type. The fixture opens a
 * database file in the temporary folder with nothing but a Seeding table and four rows in it, so
 * the row counts in the tests are exact. A missing type and type 0 are to be treated as the same.
 */
#include "storage/records/SeedingRows.h"

#include "platform/DbConnection.h"
#include "tests/support/TestEnvironment.h"

using namespace qov;

namespace {

class SeedingRowsTest : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        const QString file = TempPath(QStringLiteral("seeds.qov"));
        // The file has to exist and the connection string has to be set before Open. The
        // assertions stop the setup at the first step that fails.
        ASSERT_TRUE(DbConnection::CreateFile(file));
        connection.SetConnectionString(QStringLiteral("Data Source=") + file + QLatin1Char(';'));
        ASSERT_TRUE(connection.Open());
        ASSERT_TRUE(connection.Execute(QStringLiteral(
            "CREATE TABLE Seeding (Id INTEGER PRIMARY KEY AUTOINCREMENT, TournamentId INTEGER, PlayerId INTEGER,"
            " Seed INTEGER, Seedtype INTEGER)")));
        // Tournament 1: two knockout seeds (one stored without a type) and a
        // round robin seed; tournament 2 one seed.
        const QVariantList rows[] = {{1, 10, 2, QVariant()}, {1, 11, 1, 0}, {1, 12, 3, 1}, {2, 13, 1, QVariant()}};
        for (const QVariantList& row : rows)
            ASSERT_TRUE(connection.Execute(
                QStringLiteral("INSERT INTO Seeding (TournamentId, PlayerId, Seed, Seedtype) VALUES (?, ?, ?, ?)"),
                {row[0], row[1], row[2], row[3]}));
    }

    DbConnection connection;
};

// Keeps the order in which the rows were read, so a comparison with its result checks the sorting
// too.
std::vector<int> PlayersOf(const Result<std::vector<TSeedingRow>>& ARows)
{
    std::vector<int> players;
    for (const TSeedingRow& row : ARows.value())
        players.push_back(row.PlayerId);
    return players;
}

TEST_F(SeedingRowsTest, ReadsTheSeedsOfATypeBySeedAndCountsAMissingTypeAsZero)
{
    const Result<std::vector<TSeedingRow>> knockout = ReadSeedingRows(connection, 1, 0);
    ASSERT_TRUE(knockout) << knockout.error().toStdString();
    // Player 10 was inserted first but has seed 2, so 11 with seed 1 comes before him. His type is
    // null, and he is still found under type 0.
    EXPECT_EQ(PlayersOf(knockout), (std::vector<int>{11, 10}));
    EXPECT_EQ(knockout.value().front().Seed, 1);
    EXPECT_GT(knockout.value().front().Id, 0);
    EXPECT_EQ(PlayersOf(ReadSeedingRows(connection, 1, 1)), (std::vector<int>{12}));
    EXPECT_TRUE(ReadSeedingRows(connection, 3, 0).value().empty());
}

TEST_F(SeedingRowsTest, DeletesOnlyThePlayersSeedOfTheType)
{
    // The only seed of player 12 has type 1. Asking for type 0 succeeds and reports 0 deleted
    // rows; the second call removes one, which leaves three of four.
    EXPECT_EQ(DeleteSeedingRow(connection, 1, 12, 0).valueOr(-1), 0);
    EXPECT_EQ(DeleteSeedingRow(connection, 1, 12, 1).valueOr(-1), 1);
    EXPECT_EQ(connection.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Seeding")).toInt(), 3);
}

TEST_F(SeedingRowsTest, AMissingTableIsReported)
{
    ASSERT_TRUE(connection.Execute(QStringLiteral("DROP TABLE Seeding")));
    EXPECT_FALSE(ReadSeedingRows(connection, 1, 0));
    EXPECT_FALSE(DeleteSeedingRow(connection, 1, 10, 0));
}

}  // namespace
