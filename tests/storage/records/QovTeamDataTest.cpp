/*
 * Exercises the record of a team entry against a test database: rows are saved or inserted, then
 * read back, often through a second record, so that the compared values have passed through the
 * tables. The kind given to save, fill, find and delete decides which table is used and whether
 * the members are players or pairs. A find that matches nothing succeeds with 0, while a table
 * that cannot be read or written is a failure, and many tests hold these two apart. A smaller
 * fixture at the end fills one record in memory and checks name formats and clearing without a
 * connection.
 */
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;

namespace {

class TeamDataTest : public RegisterTest {
protected:
    // Hands out an independent record on the fixture's connection. A test that saves with one and
    // loads with another proves that the values came from the database and were not left over in
    // memory.
    std::unique_ptr<TQovTeamData> NewEntry()
    {
        auto entry = std::make_unique<TQovTeamData>();
        entry->SetConnection(*FConnection);
        return entry;
    }

    // Players "First<n> Last<n>" of the team, their ids in order.
    QVector<int> AddPlayers(int ACount, int ATeam = 0)
    {
        QVector<int> ids;
        // The names count from 1 and the returned list from 0, so ids[0] belongs to "First1 Last1"
        // and ids[2] to "First3 Last3".
        for (int i = 1; i <= ACount; ++i)
            ids << AddPlayer(QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i), 0, ATeam);
        return ids;
    }
};

TEST_F(TeamDataTest, EveryKindIsStoredAndLoadedWithItsMembers)
{
    const int team = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"), 1, 0);
    // Thirteen players, because the largest case below fills 13 places; the smaller ones take the
    // first few of the same list.
    const QVector<int> players = AddPlayers(13, team);
    struct Case {
        TSaveTeamtype kind;
        int members;
        const char* table;
    };
    // CountyTeam serves two kinds, which differ in what a load gives back. The four and five
    // person teams share one kind as well, and there the number of members has to come back from
    // the stored row.
    const Case cases[] = {{TSaveTeamtype::stCountySuperLeague, 13, "CountyTeam"},
                          {TSaveTeamtype::stCeltic, 8, "CountyTeam"},
                          {TSaveTeamtype::stTriples, 3, "Triples"},
                          {TSaveTeamtype::stFourFiveplayers, 5, "FourPersTeam"},
                          {TSaveTeamtype::stFourFiveplayers, 4, "FourPersTeam"},
                          {TSaveTeamtype::stPairs, 2, "Pairs"}};
    for (const Case& c : cases) {
        const int kind = static_cast<int>(c.kind);
        auto entry = NewEntry();
        // The id has to be set first, since the load looks the team up by it. Display name and
        // division follow the load, so nothing it fills in can replace the values meant for the
        // entry.
        entry->Team().SetId(team);
        ASSERT_TRUE(entry->Team().LoadTeam(TLoadTeamBy::ltLoadById).valueOr(false));
        entry->Team().SetDisplay(QStringLiteral("Kent A"));
        entry->Team().SetDivision(2);
        entry->SetPlayers(c.members);
        entry->SetPlayerType(1);
        entry->SetTeamtype(3);
        entry->SetMatch(1);
        // The members go in backwards: with 3 members, places 0, 1 and 2 get players[2],
        // players[1] and players[0]. A load that sorted by id instead of keeping the places would
        // fail the checks below.
        for (int i = 0; i < c.members; ++i)
            entry->SetPlayer(i, players[c.members - 1 - i]);
        // An id of 0 asks for a new row. The new id is returned and also put into the record.
        const Result<int> saved = entry->SaveTeam(0, c.kind);
        ASSERT_TRUE(saved) << "kind " << kind << ": " << saved.error().toStdString();
        const int id = saved.value();
        ASSERT_GT(id, 0) << "kind " << kind;
        EXPECT_EQ(entry->Id(), id);
        // The entry's row keeps its own copy of the team name, next to the display name "Kent A"
        // that was set for this entry.
        EXPECT_EQ(Text(QStringLiteral("SELECT TeamName FROM %1 WHERE Id=?").arg(QLatin1String(c.table)), {id}),
                  QStringLiteral("Kent"));

        auto loaded = NewEntry();
        EXPECT_TRUE(loaded->FillTheTeam(id, c.kind, true));
        EXPECT_EQ(loaded->Id(), id) << "kind " << kind;
        EXPECT_EQ(loaded->Players(), c.members) << "kind " << kind;
        EXPECT_EQ(loaded->PlayerType(), 1);
        EXPECT_EQ(loaded->Team().Id(), team);
        EXPECT_EQ(loaded->Team().TeamName(), QStringLiteral("Kent"));
        EXPECT_EQ(loaded->Team().Display(), QStringLiteral("Kent A")) << "kind " << kind;
        // Reads the backward order again: with 3 members, member 0 is players[2], whose last name
        // is "Last3", and member 2 is "Last1".
        for (int i = 0; i < c.members; ++i) {
            EXPECT_EQ(loaded->Player(i)->PlayerId(), players[c.members - 1 - i]) << "kind " << kind << ", member " << i;
            EXPECT_EQ(loaded->Player(i)->LastName(), QStringLiteral("Last%1").arg(c.members - i));
        }
        // Match and division were set for each kind before saving, but come back just for the
        // county entry. A Celtic entry lies in the same table and still loads 0 for both, while
        // the team type 3 returns for the two of them.
        const bool county = c.kind == TSaveTeamtype::stCountySuperLeague;
        EXPECT_EQ(loaded->Match(), county ? 1 : 0) << "kind " << kind;
        if (c.kind == TSaveTeamtype::stCountySuperLeague || c.kind == TSaveTeamtype::stCeltic) {
            EXPECT_EQ(loaded->Teamtype(), 3);
            EXPECT_EQ(loaded->Team().Division(), county ? 2 : 0);
        }
    }
}

TEST_F(TeamDataTest, ASuperLeagueEntryOfPairsLoadsItsPairs)
{
    const QVector<int> players = AddPlayers(4);
    const int first = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'One')"),
                             {players[0], players[1]});
    const int second = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'Two')"),
                              {players[2], players[3]});
    auto entry = NewEntry();
    entry->SetPlayers(2);
    entry->SetTeamtype(9);
    entry->Team().SetDisplay(QStringLiteral("Pairs side"));
    // The pair created later takes place 0, so the places cannot be confused with the order of the
    // ids.
    entry->SetPair(0, second);
    entry->SetPair(1, first);
    const int id = entry->SaveTeam(0, TSaveTeamtype::stSuperLeaguePairs).valueOr(0);
    // For this kind the column Player1 holds the id of a pair, not of a player. The same number
    // read as a player would name somebody else, which is why the kind has to be passed along with
    // the id.
    EXPECT_EQ(Number(QStringLiteral("SELECT Player1 FROM CountyTeam WHERE Id=?"), {id}), second);

    auto loaded = NewEntry();
    EXPECT_TRUE(loaded->FillTheTeam(id, TSaveTeamtype::stSuperLeaguePairs, true));
    EXPECT_EQ(loaded->Players(), 2);
    EXPECT_EQ(loaded->Teamtype(), 9);
    EXPECT_EQ(loaded->Pair(0)->Id(), second);
    EXPECT_EQ(loaded->Pair(0)->Team().Display(), QStringLiteral("Two"));
    // Place 1 holds the pair made of players[0] and players[1], so its second member is
    // players[1]. The entry's own player places stay empty, as its members are pairs.
    EXPECT_EQ(loaded->Pair(1)->Player(1)->PlayerId(), players[1]);
    EXPECT_EQ(loaded->Player(0)->PlayerId(), 0);

    // The same entry is found by its pairs in their places.
    EXPECT_EQ(loaded->TeamExist(0, TSaveTeamtype::stSuperLeaguePairs).valueOr(-1), id);
    // The same two pairs in swapped places are a different entry. The lookup then succeeds with 0;
    // a failure would show as the fallback -1.
    loaded->SetPair(0, first);
    loaded->SetPair(1, second);
    EXPECT_EQ(loaded->TeamExist(0, TSaveTeamtype::stSuperLeaguePairs).valueOr(-1), 0);
}

TEST_F(TeamDataTest, AFifthPlaceDecidesTheSizeOfAFourPersonTeam)
{
    // Both rows share their first four players and differ in Player5 alone: 0 gives a team of
    // four, a player id gives a team of five.
    const QVector<int> players = AddPlayers(5);
    const int four = Insert(QStringLiteral("INSERT INTO FourPersTeam (Player1,Player2,Player3,Player4,Player5)"
                                           " VALUES (?,?,?,?,0)"),
                            {players[0], players[1], players[2], players[3]});
    const int five = Insert(QStringLiteral("INSERT INTO FourPersTeam (Player1,Player2,Player3,Player4,Player5)"
                                           " VALUES (?,?,?,?,?)"),
                            {players[0], players[1], players[2], players[3], players[4]});
    for (const auto& [id, size] : {std::pair{four, 4}, std::pair{five, 5}}) {
        auto entry = NewEntry();
        // With false as last argument no member is loaded, so place 0 stays at id 0. The size is
        // known all the same, because it comes from the entry's row.
        EXPECT_TRUE(entry->FillTheTeam(id, TSaveTeamtype::stFourFiveplayers, false));
        EXPECT_EQ(entry->Players(), size);
        EXPECT_EQ(entry->Player(0)->PlayerId(), 0);
    }
}

TEST_F(TeamDataTest, AFivePersonTeamSavedWithFourPlayersLoadsWithFour)
{
    const QVector<int> players = AddPlayers(5);
    auto entry = NewEntry();
    entry->SetPlayers(5);
    for (int i = 0; i < 5; ++i)
        entry->SetPlayer(i, players[i]);
    const int id = entry->SaveTeam(0, TSaveTeamtype::stFourFiveplayers).valueOr(0);
    ASSERT_GT(id, 0);
    // Place 4 of the record still holds the fifth player; just the count goes down. Saving under
    // the known id updates the same row and has to write 0 to Player5, otherwise the next load
    // would count five again.
    entry->SetPlayers(4);
    ASSERT_EQ(entry->SaveTeam(id, TSaveTeamtype::stFourFiveplayers).valueOr(0), id);

    auto loaded = NewEntry();
    EXPECT_TRUE(loaded->FillTheTeam(id, TSaveTeamtype::stFourFiveplayers, true));
    EXPECT_EQ(loaded->Players(), 4);
    EXPECT_EQ(loaded->Player(3)->PlayerId(), players[3]);
    EXPECT_EQ(Number(QStringLiteral("SELECT Player5 FROM FourPersTeam WHERE Id=?"), {id}), 0);
}

TEST_F(TeamDataTest, ShiftedMemberIdsAreTakenBack)
{
    const QVector<int> players = AddPlayers(3);
    // The stored ids lie 100000 above the registered ones. The record subtracts its shift before
    // it looks a member up: players[2] + 100000 - 100000 finds players[2], hence "First3".
    const int triple = Insert(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3) VALUES (?,?,?)"),
                              {players[0] + 100000, players[1] + 100000, players[2] + 100000});
    auto entry = NewEntry();
    // The shift must be set before the fill, which applies it while loading the members.
    entry->SetDecPlayerId(100000);
    EXPECT_TRUE(entry->FillTheTeam(triple, TSaveTeamtype::stTriples, true));
    EXPECT_EQ(entry->Player(2)->PlayerId(), players[2]);
    EXPECT_EQ(entry->Player(2)->FirstName(), QStringLiteral("First3"));
}

TEST_F(TeamDataTest, ANewTripleGetsTheNextEntryOfItsType)
{
    // Entry numbers run separately for each player type. Type 2 stands at 4, so the new triple
    // gets 5; the 11 of type 0 does not count.
    Insert(QStringLiteral("INSERT INTO Triples (Playertype,Entry) VALUES (2,4)"));
    Insert(QStringLiteral("INSERT INTO Triples (Playertype,Entry) VALUES (0,11)"));
    auto entry = NewEntry();
    entry->SetPlayerType(2);
    entry->SetPlayers(3);
    entry->SetPaid(true);
    const int id = entry->SaveTeam(0, TSaveTeamtype::stTriples).valueOr(0);
    EXPECT_EQ(entry->Entry(), 5);
    EXPECT_EQ(Number(QStringLiteral("SELECT Entry FROM Triples WHERE Id=?"), {id}), 5);
    // A true flag is stored as -1, not 1, so a query on this column must not compare with 1.
    EXPECT_EQ(Number(QStringLiteral("SELECT Paid FROM Triples WHERE Id=?"), {id}), -1);
}

TEST_F(TeamDataTest, AMissingEntryChangesNothing)
{
    auto entry = NewEntry();
    entry->SetId(3);
    entry->SetPlayers(2);
    entry->Team().SetDisplay(QStringLiteral("kept"));
    // An id without a row is a success that leaves the record alone. A caller who needs to know
    // whether something was loaded has to look at the record's id, which here is still 3 and not
    // 999.
    EXPECT_TRUE(entry->FillTheTeam(999, TSaveTeamtype::stCountySuperLeague, true));
    EXPECT_EQ(entry->Id(), 3);
    EXPECT_EQ(entry->Players(), 2);
    EXPECT_EQ(entry->Team().Display(), QStringLiteral("kept"));
}

TEST_F(TeamDataTest, AnEqualEntryIsFoundByTeamMembersAndDisplayName)
{
    const int team = AddTeam(QStringLiteral("Wales"), QStringLiteral("WAL"));
    const QVector<int> players = AddPlayers(3);
    auto entry = NewEntry();
    entry->Team().SetId(team);
    entry->Team().SetTeamId(team);
    // The apostrophe is there on purpose: the name has to survive both the save and the comparison
    // in the lookup without ending an SQL string early.
    entry->Team().SetDisplay(QStringLiteral("Y Ddraig's"));
    entry->SetPlayers(3);
    for (int i = 0; i < 3; ++i)
        entry->SetPlayer(i, players[i]);
    const int stored = entry->SaveTeam(0, TSaveTeamtype::stTriples).valueOr(0);

    // A match needs the same team, the same players in the same places and the same display name.
    // Another team id, or members 1 and 2 swapped as below, gives 0.
    EXPECT_EQ(entry->TeamExist(team, TSaveTeamtype::stTriples).valueOr(-1), stored);
    EXPECT_EQ(entry->TeamExist(team + 1, TSaveTeamtype::stTriples).valueOr(-1), 0);
    entry->SetPlayer(1, players[2]);
    entry->SetPlayer(2, players[1]);
    EXPECT_EQ(entry->TeamExist(team, TSaveTeamtype::stTriples).valueOr(-1), 0);

    // No connection, or entries that cannot be read, is a failure, not "none".
    TQovTeamData unconnected;
    EXPECT_FALSE(unconnected.TeamExist(team, TSaveTeamtype::stTriples));
    // Renaming the table makes the read fail while the connection stays open. Taken for "none",
    // such a failure could lead a caller to store the same entry a second time.
    Exec(QStringLiteral("ALTER TABLE Triples RENAME TO TriplesGone"));
    const Result<int> unreadable = entry->TeamExist(team, TSaveTeamtype::stTriples);
    EXPECT_FALSE(unreadable);
    EXPECT_FALSE(unreadable.error().isEmpty());
}

TEST_F(TeamDataTest, TriplesAreFoundByTheirPlayersInOrder)
{
    const QVector<int> players = AddPlayers(3);
    const int triple = Insert(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3,DisplayName)"
                                             " VALUES (?,?,?,'Trio')"),
                              {players[0], players[1], players[2]});
    auto entry = NewEntry();
    // The order of the three ids counts: with the first two swapped the stored triple is not found
    // and the answer is 0.
    EXPECT_EQ(entry->LoadTriplesByPlayerIds(players[1], players[0], players[2], true).valueOr(-1), 0);
    // With false the id is returned but the record is not filled, so the display name is still
    // empty. The same call with true then loads the name and the members.
    EXPECT_EQ(entry->LoadTriplesByPlayerIds(players[0], players[1], players[2], false).valueOr(-1), triple);
    EXPECT_TRUE(entry->Team().Display().isEmpty());
    EXPECT_EQ(entry->LoadTriplesByPlayerIds(players[0], players[1], players[2], true).valueOr(-1), triple);
    EXPECT_EQ(entry->Team().Display(), QStringLiteral("Trio"));
    EXPECT_EQ(entry->Player(1)->LastName(), QStringLiteral("Last2"));
}

TEST_F(TeamDataTest, DeletingMarksEntriesAndProtectsPlayersWithLegs)
{
    const int pair = Insert(QStringLiteral("INSERT INTO Pairs (Player1) VALUES (1)"));
    const int county = Insert(QStringLiteral("INSERT INTO CountyTeam (Players) VALUES (4)"));
    const int triple = Insert(QStringLiteral("INSERT INTO Triples (Player1) VALUES (1)"));
    const int played = AddPlayer(QStringLiteral("Has"), QStringLiteral("Legs"));
    const int fresh = AddPlayer(QStringLiteral("No"), QStringLiteral("Legs"));
    // The saved legs name the pair as a player and the county entry as a team. Neither stops the
    // deletion of those two below; legs protect single players.
    Insert(QStringLiteral("INSERT INTO Savedlegs (FPlayerId,FTeamId) VALUES (?,?)"), {pair, county});
    Insert(QStringLiteral("INSERT INTO Savedlegs (FPlayerId) VALUES (?)"), {played});

    auto entry = NewEntry();
    EXPECT_TRUE(entry->DeleteCountyTeam(pair, TSaveTeamtype::stPairs));
    EXPECT_TRUE(entry->DeleteCountyTeam(county, TSaveTeamtype::stCountySuperLeague));
    EXPECT_TRUE(entry->DeleteCountyTeam(triple, TSaveTeamtype::stTriples));
    // These kinds keep their row, which is marked with -1 in Deleted. The id therefore still leads
    // to a row afterwards.
    for (const auto& [table, id] : {std::pair{"Pairs", pair}, std::pair{"CountyTeam", county}, std::pair{"Triples", triple}})
        EXPECT_EQ(Number(QStringLiteral("SELECT Deleted FROM %1 WHERE Id=?").arg(QLatin1String(table)), {id}), -1)
            << table;

    // A single player is handled differently: with saved legs the deletion is refused and the row
    // stays, without them the row is really removed.
    const Result<void> refused = entry->DeleteCountyTeam(played, TSaveTeamtype::stSingles);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error().startsWith(
        QStringLiteral("ERROR: This team/pair/player could not be deleted because it has data assigned.\r\n")));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players WHERE Id=?"), {played}), 1);

    EXPECT_TRUE(entry->DeleteCountyTeam(fresh, TSaveTeamtype::stSingles));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players WHERE Id=?"), {fresh}), 0);
    // The logic tells no one; the window that deletes shows the failure.
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(TeamDataTest, WhileAnotherWriterHoldsTheFileNothingIsWritten)
{
    const int triple =
        Insert(QStringLiteral("INSERT INTO Triples (Playertype,Entry,DisplayName) VALUES (2,4,'Stored')"));
    const int county = Insert(QStringLiteral("INSERT INTO CountyTeam (Players) VALUES (4)"));
    const int player = AddPlayer(QStringLiteral("No"), QStringLiteral("Legs"));
    // The lock is taken after the inserts above, since they have to write to the same file
    // themselves.
    const auto writer = HoldWriteLock();

    // Compares the beginning of the message, so that further text may follow it. The second
    // argument tells which of the calls went wrong.
    const auto expectBusy = [](const QString& AError, const char* AWhat) {
        EXPECT_TRUE(AError.startsWith(QStringLiteral("The database is busy, nothing was written.")))
            << AWhat << ": " << AError.toStdString();
    };
    auto fresh = NewEntry();
    fresh->SetPlayerType(2);
    fresh->SetPlayers(3);
    const Result<int> added = fresh->SaveTeam(0, TSaveTeamtype::stTriples);
    EXPECT_FALSE(added);
    expectBusy(added.error(), "new triple");
    // The record is as it was: no id, no entry number handed out.
    EXPECT_EQ(fresh->Id(), 0);
    EXPECT_EQ(fresh->Entry(), 0);

    auto known = NewEntry();
    // An update, a deletion that marks a row and one that removes a row must all be refused with
    // the same message as the new triple.
    known->Team().SetDisplay(QStringLiteral("Renamed"));
    expectBusy(known->SaveTeam(triple, TSaveTeamtype::stTriples).error(), "stored triple");
    expectBusy(known->DeleteCountyTeam(county, TSaveTeamtype::stCountySuperLeague).error(), "county entry");
    expectBusy(known->DeleteCountyTeam(player, TSaveTeamtype::stSingles).error(), "single player");

    // Reading still works while the other writer holds the file, so the rows can be compared at
    // once: one triple with its old name, the county entry unmarked and the player still there.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Triples")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT DisplayName FROM Triples WHERE Id=?"), {triple}), QStringLiteral("Stored"));
    EXPECT_EQ(Number(QStringLiteral("SELECT Deleted FROM CountyTeam WHERE Id=?"), {county}), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players WHERE Id=?"), {player}), 1);
    EXPECT_TRUE(Script().Shown().empty());
}

// Every kind of entry: a member who is not registered is an empty place, but
// an entry, team or member that cannot be read is a failure.
TEST_F(TeamDataTest, AnEntryThatCannotBeReadIsAFailure)
{
    const int team = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"));
    const QVector<int> players = AddPlayers(3, team);
    // The second member's id is moved by 500 to one that is not registered. The entry still loads,
    // with an empty place between two filled ones.
    const int triple = Insert(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3,TeamId,DisplayName)"
                                             " VALUES (?,?,?,?,'Trio')"),
                              {players[0], players[1] + 500, players[2], team});
    auto entry = NewEntry();
    ASSERT_TRUE(entry->FillTheTeam(triple, TSaveTeamtype::stTriples, true));
    EXPECT_EQ(entry->Player(0)->LastName(), QStringLiteral("Last1"));
    EXPECT_EQ(entry->Player(1)->PlayerId(), 0);
    EXPECT_EQ(entry->Player(2)->LastName(), QStringLiteral("Last3"));

    struct Case {
        const char* table;
        bool members;
    };
    // The flag tells whether a fill without members still succeeds when the table is gone. Triples
    // and Teams are needed in either case, Players just for the members.
    for (const Case& c : {Case{"Triples", false}, Case{"Teams", false}, Case{"Players", true}}) {
        const QString table = QString::fromLatin1(c.table);
        // A rename keeps the rows and their ids, so giving the old name back at the end of the
        // round restores what the next case needs.
        Exec(QStringLiteral("ALTER TABLE %1 RENAME TO Gone").arg(table));
        const Result<void> filled = entry->FillTheTeam(triple, TSaveTeamtype::stTriples, true);
        // The error has to name the table that could not be read, which also shows that the fill
        // got as far as that table.
        EXPECT_TRUE(filled.error().contains(table)) << c.table << ": " << filled.error().toStdString();
        // Without its members the entry reads no player.
        EXPECT_EQ(entry->FillTheTeam(triple, TSaveTeamtype::stTriples, false).ok(), c.members) << c.table;
        EXPECT_FALSE(entry->LoadTriplesByPlayerIds(players[0], players[1] + 500, players[2], true)) << c.table;
        Exec(QStringLiteral("ALTER TABLE Gone RENAME TO %1").arg(table));
    }
    EXPECT_EQ(entry->LoadTriplesByPlayerIds(players[0], players[1] + 500, players[2], true).valueOr(-1), triple);

    // A closed connection leaves the record as it was.
    FConnection->Close();
    // Over an open connection a missing id such as 999 counts as success. Here the closed
    // connection must be noticed first, and the record keeps the id from the earlier load.
    EXPECT_EQ(entry->FillTheTeam(999, TSaveTeamtype::stTriples, true).error(),
              QStringLiteral("Connection not connected !"));
    EXPECT_EQ(entry->Id(), triple);
    EXPECT_EQ(GetTeamDisplayName(triple, Db()).error(), QStringLiteral("Connection not connected !"));
}

TEST_F(TeamDataTest, AMemberGivesTheEntryHisTeamsFlag)
{
    const int team = AddTeam(QStringLiteral("Flagged"), QStringLiteral("FLG"));
    Db().Execute(QStringLiteral("UPDATE Teams SET Flagid=5 WHERE Id=?"), {team});
    const int player = AddPlayer(QStringLiteral("Flag"), QStringLiteral("Bearer"), 0, team);
    auto entry = NewEntry();
    ASSERT_TRUE(entry->LoadPlayer(0, player));
    // The entry has no flag yet, so it takes the 5 of the player's team. Once a flag is set, here
    // 2, loading another member does not replace it.
    EXPECT_EQ(entry->Team().FlagId(), 5);
    entry->Team().SetFlagId(2);
    ASSERT_TRUE(entry->LoadPlayer(1, player));
    EXPECT_EQ(entry->Team().FlagId(), 2);
}

TEST_F(TeamDataTest, AMemberIsLoadedOrAnEmptyPlaceAndAReadErrorIsReported)
{
    const int player = AddPlayer(QStringLiteral("Read"), QStringLiteral("Able"));
    // The same player fills both places, so one registered player is enough to check the second
    // member of a pair.
    const int pair = Insert(QStringLiteral("INSERT INTO Pairs (Player1, Player2) VALUES (?, ?)"), {player, player});
    auto entry = NewEntry();
    ASSERT_TRUE(entry->LoadPlayer(0, player));
    EXPECT_EQ(entry->Player(0)->LastName(), QStringLiteral("Able"));
    ASSERT_TRUE(entry->LoadPlayer(1, player + 100)) << "a player who is not registered is an empty place";
    EXPECT_TRUE(entry->Player(1)->LastName().isEmpty());
    ASSERT_TRUE(entry->LoadPair(0, pair));
    EXPECT_EQ(entry->Pair(0)->Player(1)->LastName(), QStringLiteral("Able"));

    Exec(QStringLiteral("ALTER TABLE Players RENAME TO Gone"));
    EXPECT_FALSE(entry->LoadPlayer(2, player));
    // The row in Pairs can still be read, but its members cannot, and that makes the whole pair a
    // failure. The pair record used on its own below reports it in the same way.
    EXPECT_FALSE(entry->LoadPair(1, pair));
    TQovPairs alone;
    alone.SetConnection(*FConnection);
    EXPECT_FALSE(alone.LoadPlayer(0, player));
    Exec(QStringLiteral("ALTER TABLE Gone RENAME TO Players"));
}

TEST_F(TeamDataTest, TheDisplayNameOfACountyEntry)
{
    const int id = Insert(QStringLiteral("INSERT INTO CountyTeam (DisplayName) VALUES ('Kent B')"));
    EXPECT_EQ(GetTeamDisplayName(id, Db()).valueOr(QString()), QStringLiteral("Kent B"));
    // An unknown id is a success with the text "NOT FOUND". The fallback is an empty string, so a
    // failed read could not pass for it.
    EXPECT_EQ(GetTeamDisplayName(id + 1, Db()).valueOr(QString()), QStringLiteral("NOT FOUND"));
}

// Needs no database: the single entry is filled in memory with three members, a team name and a
// short name. The display name is left empty, and a test that wants one sets it itself.
class TeamDataNames : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        const std::pair<const char16_t*, const char16_t*> names[] = {
            {u"John", u"Smith"}, {u"Mary", u"Jones"}, {u"Peter", u"Wright"}};
        int i = 0;
        for (const auto& [first, last] : names) {
            FEntry.Player(i)->SetFirstName(QString::fromUtf16(first));
            FEntry.Player(i)->SetLastName(QString::fromUtf16(last));
            // The full name is a field of its own and is not put together from first and last
            // name, so it has to be set as well.
            FEntry.Player(i)->SetPName(QString::fromUtf16(first) + u' ' + QString::fromUtf16(last));
            ++i;
        }
        FEntry.SetPlayers(3);
        FEntry.Team().SetTeamName(QStringLiteral("Kent"));
        FEntry.Team().SetTeamShort(QStringLiteral("KEN"));
    }
    TQovTeamData FEntry;
};

TEST_F(TeamDataNames, FormatsOfTheMembersNames)
{
    // For John Smith, format 0 takes one letter of the first name and format 1 takes two, giving
    // "J.Smith" and "Jo.Smith". Formats 5 and 6 add the short team name once at the end, and
    // format 4 leaves the members out.
    const std::pair<int, const char16_t*> formats[] = {
        {0, u"J.Smith/M.Jones/P.Wright"},
        {1, u"Jo.Smith/Ma.Jones/Pe.Wright"},
        {2, u"John Smith/Mary Jones/Peter Wright"},
        {3, u"Smith/Jones/Wright"},
        {4, u"Kent"},
        {5, u"Smith/Jones/Wright KEN"},
        {6, u"J.Smith/M.Jones/P.Wright KEN"},
        {7, u"John Smith/Mary Jones/Peter Wright"},
    };
    for (const auto& [format, text] : formats)
        EXPECT_EQ(FEntry.GetPlayerNamesFormated(static_cast<TPairformat>(format)), QString::fromUtf16(text))
            << "format " << format;
    FEntry.Team().SetDisplay(QStringLiteral("Kent A"));
    EXPECT_EQ(FEntry.GetPlayerNamesFormated(TPairformat::pfDisplay), QStringLiteral("Kent A"));

    // The list is numbered from 1, and the separator stands between the names, not after the last
    // one.
    EXPECT_EQ(FEntry.Listplayers(QStringLiteral("; ")),
              QStringLiteral("1. John Smith; 2. Mary Jones; 3. Peter Wright"));
}

TEST_F(TeamDataNames, AShortNameOfOneMemberEmptiesEveryFormat)
{
    FEntry.Player(1)->SetFirstName(QStringLiteral("J"));
    // One first name of a single letter is enough to empty the whole text, even in format 4, which
    // shows nothing but the team name.
    for (int format = 0; format <= 7; ++format)
        EXPECT_TRUE(FEntry.GetPlayerNamesFormated(static_cast<TPairformat>(format)).isEmpty()) << "format " << format;
    // The first name gets two letters again, so that the single-letter last name of another member
    // is the short one left for the last check.
    FEntry.Player(1)->SetFirstName(QStringLiteral("Jo"));
    FEntry.Player(2)->SetLastName(QStringLiteral("W"));
    EXPECT_TRUE(FEntry.GetPlayerNamesFormated(TPairformat::pfLastnames).isEmpty());
}

TEST_F(TeamDataNames, ClearingKeepsPaymentAndEntry)
{
    FEntry.SetPaid(true);
    FEntry.SetEntry(7);
    FEntry.SetId(4);
    FEntry.SetDecPlayerId(100000);
    // A new record starts with 0 here, but clearing sets 1, so a cleared record is not the same as
    // a new one.
    EXPECT_EQ(FEntry.Avetype(), 0);
    FEntry.Clear();
    EXPECT_EQ(FEntry.Players(), 0);
    EXPECT_EQ(FEntry.Id(), 0);
    EXPECT_EQ(FEntry.DecPlayerId(), 0);
    EXPECT_EQ(FEntry.Avetype(), 1);
    // Payment and entry number outlive the clear. Whoever uses the record again for another entry
    // has to set both anew.
    EXPECT_TRUE(FEntry.Paid());
    EXPECT_EQ(FEntry.Entry(), 7);
    EXPECT_TRUE(FEntry.Player(0)->FirstName().isEmpty());
    // Places run from 0 to 12, matching the 13 members of the largest entry. An index outside the
    // range gives a null pointer, which the caller must check before using it.
    EXPECT_EQ(FEntry.Player(13), nullptr);
    EXPECT_EQ(FEntry.Pair(-1), nullptr);
}

}  // namespace
