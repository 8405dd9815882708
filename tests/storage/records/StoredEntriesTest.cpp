/*
 * Checks StoredEntryOfPlayers against a few stored pairs and one triple. SetUp writes the rows
 * before each test, and the test then walks a table of player lists, comparing the entry number
 * that comes back, where 0 means that no stored entry matches.
 */
#include "storage/records/StoredEntries.h"

#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

class StoredEntriesTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        // Pairs 1 (10,20), 2 (30,40) of type 1, 3 (10,20) of type 2 and a
        // deleted pair 4 (50,60); triple 1 (10,20,30).
        const QVariantList pairs[] = {{10, 20, 1, 0}, {30, 40, 1, 0}, {10, 20, 2, 0}, {50, 60, 1, -1}};
        // The inserts give no Id, so the numbers 1 and 3 expected below rest on the rows being
        // numbered in insert order.
        for (const QVariantList& pair : pairs)
            Exec(QStringLiteral("INSERT INTO Pairs (Player1,Player2,Playertype,Deleted) VALUES (?,?,?,?)"),
                 {pair[0], pair[1], pair[2], pair[3]});
        Exec(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3,Playertype,Deleted) VALUES (10,20,30,1,0)"));
    }
};

TEST_F(StoredEntriesTest, TheSamePlayersInAnyOrderAreTheStoredEntry)
{
    struct Case {
        TEntryTable table;
        std::vector<int> players;
        int type;
        // Id of an entry to leave out of the search; 0 leaves none out.
        int except;
        int found;
    };
    const Case cases[] = {
        {TEntryTable::etPairTable, {10, 20}, 1, 0, 1},
        {TEntryTable::etPairTable, {20, 10}, 1, 0, 1},
        {TEntryTable::etPairTable, {10, 20}, 2, 0, 3},
        {TEntryTable::etPairTable, {10, 20}, 1, 1, 0},  // the pair being edited
        {TEntryTable::etPairTable, {10, 10}, 1, 0, 0},  // one player twice
        {TEntryTable::etPairTable, {10, 30}, 1, 0, 0},
        {TEntryTable::etPairTable, {50, 60}, 1, 0, 0},  // deleted
        {TEntryTable::etTripleTable, {30, 10, 20}, 1, 0, 1},
        {TEntryTable::etTripleTable, {10, 20, 20}, 1, 0, 0},
    };
    // A failed read becomes -1, which no case expects, so an error cannot pass for the answer 0.
    for (const Case& c : cases)
        EXPECT_EQ(StoredEntryOfPlayers(Db(), c.table, c.players, c.type, c.except).valueOr(-1), c.found)
            << c.players.front() << "," << c.players.back() << " type " << c.type;
}

}  // namespace
