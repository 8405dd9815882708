/*
 * Checks the functions that fill pick lists with players, teams, team entries, leagues and
 * tournament filters. The fixture builds a small register in an open database, and nearly every
 * test calls a fill function and compares the texts, ids and attached objects left in the shared
 * FItems. A fill replaces what FItems held, so each check has to follow its own fill. Rows that a
 * test inserts itself come on top of the common register and count in its later lists. The last
 * two tests need no database: they cover the release of item objects and the escaping of typed
 * filter text.
 */
#include "domain/util/FreeRoutines.h"
#include "storage/records/PlayerLists.h"
#include "storage/records/QovList.h"
#include "storage/records/QovTeam.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A small register: teams of every kind, players of every class, names and
// team names with an apostrophe, a percent sign and an underscore.
class PickListTest : public RegisterTest {
protected:
    // The base class has to set up first, because the statements here need its open connection.
    // Teams is then emptied, so that the lists hold only the seven teams added below. The ids are
    // kept in fields because the database hands them out and the tests compare against them.
    void SetUp() override
    {
        RegisterTest::SetUp();
        Exec(u"DELETE FROM Teams"_s);
        // The number after the short name sets the kind of team. The expected lists show 0 and 2
        // as ordinary teams, 2 also as Super League, and 1 as a county. For a county the last
        // number tells Devon (0) from the northern Scottish Angus (6) and the southern Ayrshire
        // (7).
        kent = AddTeam(u"Kent"_s, u"KEN"_s, 0);
        oneills = AddTeam(u"O'Neill's"_s, u"ONL"_s, 0);
        percent = AddTeam(u"100% Club"_s, u"HUN"_s, 2);
        devon = AddTeam(u"Devon"_s, u"DEV"_s, 1, 0);
        angus = AddTeam(u"Angus"_s, u"ANG"_s, 1, 6);
        ayr = AddTeam(u"Ayrshire"_s, u"AYR"_s, 1, 7);
        noTeam = AddTeam(u"No Team"_s, u""_s, 0);
        // The arguments after the names are the class (0 men, 1 ladies, 2 boys, 3 girls), the team
        // id and the entry number. Entry numbers deliberately run in another order than the names,
        // so a list sorted by entry cannot be mistaken for one sorted by name.
        smith = AddPlayer(u"John"_s, u"Smith"_s, 0, kent, 3);
        smithers = AddPlayer(u"Sam"_s, u"Smithers"_s, 0, angus, 1);
        lee = AddPlayer(u"Ann"_s, u"Lee"_s, 1, devon, 2);
        ohara = AddPlayer(u"Bob"_s, u"O'Hara"_s, 2, oneills, 4);
        smUnderscore = AddPlayer(u"Tim"_s, u"Sm_th"_s, 3, percent, 5);
        // Only this player gets a suffix, which shows where each text form puts it or drops it.
        Exec(u"UPDATE Players SET Suf='Jr' WHERE Id=?"_s, {smith});
        // A player whose team is not in the register is never listed.
        AddPlayer(u"Lost"_s, u"Soul"_s, 0, 999);
    }

    // Gives a fresh list object for each call. It writes through the pointer into FItems, so the
    // result outlives the temporary.
    TQovList List() { return TQovList(&FItems, *FConnection); }

    QStringList Texts() const { return ItemTexts(FItems); }

    // Keeps the order of the items, so comparing with it checks the sorting as well as the
    // selection.
    QList<int> Ids() const
    {
        QList<int> ids;
        for (const TQovStringItem& item : FItems)
            ids << item.Id;
        return ids;
    }

    // Inserts one undeleted team entry and returns its id. Members go into Player1, Player2 and so
    // on in their given order, and places beyond the list are left out of the INSERT. "Kent A"
    // with two members gives the columns Deleted,Playertype,TeamName,DisplayName,Player1,Player2
    // and the values 0,0,'Kent',? and the two ids. AExtraColumns and AExtraValues must name
    // equally many items.
    int AddEntry(const QString& ATable, const QString& ADisplayColumn, const QString& ADisplay, int APlayertype,
                 const QList<int>& AMembers, const QString& AExtraColumns = {}, const QString& AExtraValues = {})
    {
        QString columns = u"Deleted,Playertype,TeamName,"_s + ADisplayColumn;
        // TeamName gets the first word of the display name and is written straight into the SQL
        // between quotes, so that word must not contain an apostrophe. The full display name is
        // bound to the question mark instead.
        QString values = u"0,%1,'%2',?"_s.arg(APlayertype).arg(ADisplay.section(u' ', 0, 0));
        for (int i = 0; i < AMembers.size(); ++i) {
            // Place columns count from 1 while the list counts from 0.
            columns += u",Player%1"_s.arg(i + 1);
            values += u",%1"_s.arg(AMembers[i]);
        }
        if (!AExtraColumns.isEmpty()) {
            columns += u',' + AExtraColumns;
            values += u',' + AExtraValues;
        }
        // The three-argument form of arg replaces all markers in one pass, so text that has been
        // put in is not searched for markers again.
        return Insert(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(ATable, columns, values), {ADisplay});
    }

    // Owns the items and the player objects attached to them. A pointer taken out of an item is
    // valid only until the next fill.
    TQovStringList FItems;
    int kent = 0, oneills = 0, percent = 0, devon = 0, angus = 0, ayr = 0, noTeam = 0;
    int smith = 0, smithers = 0, lee = 0, ohara = 0, smUnderscore = 0;
};

// Runs one table through FillPlayerList to show that class, team kind and typed filter narrow the
// list together, while the sort number picks both the order and the form of the text.
TEST_F(PickListTest, PlayerListsByClassTeamKindFilterAndSortOrder)
{
    using enum TPlayerlisttype;
    using enum TTeamlisttype;
    using enum TQovFilter;
    struct Case {
        TPlayerlisttype kind;
        int sort;
        TQovFilter filterType;
        QString filter;
        TTeamlisttype teams;
        QStringList texts;
    };
    // Sort 0 gives "Smith, John - Kent Jr", sort 1 "John Smith - Kent Jr", sort 4 starts with the
    // team's short name and moves the suffix behind it, and sort 6 starts with the four-digit
    // entry number and has no suffix. An empty filter text leaves nobody out. The filter rows use
    // wildcard characters on purpose: taken as a LIKE pattern, "Sm_" would also find Smith and
    // Smithers, "10%C" would find "100% Club", and "%" would find everybody. "mith" finds nobody
    // because a match must begin at the start of the name.
    const Case cases[] = {
        {ptlAll, 0, flTeam, {}, tltAll,
         {u"Lee, Ann - Devon"_s, u"O'Hara, Bob - O'Neill's"_s, u"Sm_th, Tim - 100% Club"_s,
          u"Smith, John - Kent Jr"_s, u"Smithers, Sam - Angus"_s}},
        {ptlMens, 1, flTeam, {}, tltAll, {u"John Smith - Kent Jr"_s, u"Sam Smithers - Angus"_s}},
        {ptlLadies, 0, flTeam, {}, tltAll, {u"Lee, Ann - Devon"_s}},
        {ptlBoys, 0, flTeam, {}, tltAll, {u"O'Hara, Bob - O'Neill's"_s}},
        {ptlGirls, 0, flTeam, {}, tltAll, {u"Sm_th, Tim - 100% Club"_s}},
        {ptlMensLadies, 0, flTeam, {}, tltAll,
         {u"Lee, Ann - Devon"_s, u"Smith, John - Kent Jr"_s, u"Smithers, Sam - Angus"_s}},
        {ptlBoysGirls, 0, flTeam, {}, tltAll, {u"O'Hara, Bob - O'Neill's"_s, u"Sm_th, Tim - 100% Club"_s}},
        {ptlAll, 6, flTeam, {}, tltAll,
         {u"0001 - Sam Smithers, Angus"_s, u"0002 - Ann Lee, Devon"_s, u"0003 - John Smith, Kent"_s,
          u"0004 - Bob O'Hara, O'Neill's"_s, u"0005 - Tim Sm_th, 100% Club"_s}},
        {ptlAll, 4, flTeam, {}, tltAll,
         {u"ANG - Smithers, Sam"_s, u"DEV - Lee, Ann"_s, u"HUN - Sm_th, Tim"_s, u"KEN Jr - Smith, John"_s,
          u"ONL - O'Hara, Bob"_s}},
        // Kinds of team.
        {ptlAll, 0, flTeam, {}, tltTeams,
         {u"O'Hara, Bob - O'Neill's"_s, u"Sm_th, Tim - 100% Club"_s, u"Smith, John - Kent Jr"_s}},
        {ptlAll, 0, flTeam, {}, tltCounties, {u"Lee, Ann - Devon"_s}},
        {ptlAll, 0, flTeam, {}, tltScotlandNorth, {u"Smithers, Sam - Angus"_s}},
        {ptlAll, 0, flTeam, {}, tltScotlandSouth, {}},
        {ptlAll, 0, flTeam, {}, tltAllCounties, {u"Lee, Ann - Devon"_s, u"Smithers, Sam - Angus"_s}},
        {ptlAll, 0, flTeam, {}, tltSuperLeague, {u"Sm_th, Tim - 100% Club"_s}},
        // The typed text filters as typed, from the start of the name, in any letter case.
        {ptlAll, 0, flPlayername, u"smith"_s, tltAll, {u"Smith, John - Kent Jr"_s, u"Smithers, Sam - Angus"_s}},
        {ptlAll, 0, flPlayername, u"Sm_"_s, tltAll, {u"Sm_th, Tim - 100% Club"_s}},
        {ptlAll, 0, flPlayername, u"O'H"_s, tltAll, {u"O'Hara, Bob - O'Neill's"_s}},
        {ptlAll, 0, flPlayername, u"%"_s, tltAll, {}},
        {ptlAll, 0, flPlayername, u"mith"_s, tltAll, {}},
        {ptlAll, 0, flTeam, u"100%"_s, tltAll, {u"Sm_th, Tim - 100% Club"_s}},
        {ptlAll, 0, flTeam, u"10%C"_s, tltAll, {}},
        {ptlAll, 0, flTeam, u"o'neill's"_s, tltAll, {u"O'Hara, Bob - O'Neill's"_s}},
        {ptlAll, 0, flTeam, u"%s"_s, tltAll, {}},
        {ptlMens, 0, flTeam, u"Kent"_s, tltTeams, {u"Smith, John - Kent Jr"_s}},
    };
    for (const Case& c : cases) {
        // The final true asks for plain ids in the items; the next test covers both settings.
        const Result<void> filled = List().FillPlayerList(c.kind, c.sort, c.filterType, c.filter, c.teams, true);
        ASSERT_TRUE(filled) << filled.error().toStdString();
        EXPECT_EQ(Texts(), c.texts) << "kind " << static_cast<int>(c.kind) << ", sort " << c.sort << ", filter "
                                    << c.filter.toStdString() << ", teams " << static_cast<int>(c.teams);
    }
}

// The last argument of FillPlayerList decides what an item carries: true gives just the player's
// id, false attaches a small player object with id, class and team.
TEST_F(PickListTest, PlayerItemsCarryTheIdOrASmallPlayer)
{
    ASSERT_TRUE(List().FillPlayerList(TPlayerlisttype::ptlMens, 0, TQovFilter::flTeam, {}, TTeamlisttype::tltAll,
                                      true));
    EXPECT_EQ(Ids(), (QList<int>{smith, smithers}));
    EXPECT_FALSE(FItems[0].Small);

    ASSERT_TRUE(List().FillPlayerList(TPlayerlisttype::ptlLadies, 0, TQovFilter::flTeam, {}, TTeamlisttype::tltAll,
                                      false));
    // ASSERT rather than EXPECT, since the lines below index the first item and dereference its
    // object.
    ASSERT_EQ(FItems.size(), 1u);
    ASSERT_TRUE(FItems[0].Small);
    EXPECT_EQ(FItems[0].Small->Id(), lee);
    EXPECT_EQ(FItems[0].Small->Playertype(), 1);
    EXPECT_EQ(FItems[0].Small->Teamid(), devon);
    EXPECT_FALSE(FItems[0].Player);
}

// ptlAllNoNames shows ids as text but attaches the full player record instead of the small one.
TEST_F(PickListTest, AllPlayersWithoutNamesShowTheirIdsAndCarryTheirRecords)
{
    // tltTeams keeps out Lee of Devon and Smithers of Angus, whose teams are counties, so three
    // players remain.
    ASSERT_TRUE(List().FillPlayerList(TPlayerlisttype::ptlAllNoNames, 0, TQovFilter::flTeam, {},
                                      TTeamlisttype::tltTeams, false));
    // The ids stand in the order of the hidden last names, O'Hara, Sm_th, Smith. Smith was added
    // first and still comes last, which is why the record is read from index 2.
    EXPECT_EQ(Texts(), (QStringList{QString::number(ohara), QString::number(smUnderscore), QString::number(smith)}));
    // Only borrowed: the item keeps ownership of the record.
    const TQovPlayer* player = FItems[2].Player.get();
    ASSERT_TRUE(player);
    EXPECT_EQ(FItems[2].Id, smith);
    EXPECT_EQ(player->PlayerId(), smith);
    EXPECT_EQ(player->PName(), u"John Smith"_s);
    EXPECT_EQ(player->FirstName(), u"John"_s);
    EXPECT_EQ(player->LastName(), u"Smith"_s);
    EXPECT_EQ(player->Suf(), u"Jr"_s);
    EXPECT_EQ(player->Entry(), 3);
    EXPECT_EQ(player->Team().TeamName(), u"Kent"_s);
    EXPECT_EQ(player->Team().TeamShort(), u"KEN"_s);
    EXPECT_FALSE(FItems[2].Small);
}

// Covers the narrower player lists: by tournament filter, by a single team and by the lines of a
// round robin.
TEST_F(PickListTest, PlayersOfATournamentFilterATeamAndARoundRobin)
{
    Exec(u"UPDATE Players SET Tourfilter=5 WHERE Id IN (?,?)"_s, {lee, smithers});
    // Picks the two players marked with filter 5 in the line above. The leading 1 gives the same
    // "first name, last name" form as sort 1, and false attaches small player objects.
    ASSERT_TRUE(List().FillPlayerListTourFilter(1, 5, false));
    EXPECT_EQ(Texts(), (QStringList{u"Ann Lee - Devon"_s, u"Sam Smithers - Angus"_s}));
    ASSERT_TRUE(FItems[1].Small);
    EXPECT_EQ(FItems[1].Small->Id(), smithers);

    // The last argument is a team id here. Kent leaves only Smith, while the 0 in the second call
    // stands for no restriction and lists both men.
    ASSERT_TRUE(TQovList::FillPlayerListEx(*FConnection, FItems, TPlayerlisttype::ptlAll, 0, kent));
    EXPECT_EQ(Texts(), QStringList{u"Smith, John - Kent Jr"_s});
    EXPECT_EQ(Ids(), QList<int>{smith});
    ASSERT_TRUE(TQovList::FillPlayerListEx(*FConnection, FItems, TPlayerlisttype::ptlMens, 0, 0));
    EXPECT_EQ(Ids(), (QList<int>{smith, smithers}));

    // Round robin 7 gets two players in different groups and round robin 8 gets one, so a list
    // that ignored the round robin id would show all three.
    Exec(u"INSERT INTO RoundRobinlines (RRId,Groupnum,Player) VALUES (7,2,?),(7,1,?),(8,1,?)"_s,
         {smith, lee, ohara});
    // With true the group number is added behind the team and suffix; the call for round robin 8
    // passes false and gets the plain text.
    ASSERT_TRUE(TQovList::FillPlayerListFromRR(*FConnection, FItems, true, 7, 0));
    EXPECT_EQ(Texts(), (QStringList{u"Lee, Ann - Devon - Group 1"_s, u"Smith, John - Kent Jr - Group 2"_s}));
    EXPECT_EQ(Ids(), (QList<int>{lee, smith}));
    ASSERT_TRUE(TQovList::FillPlayerListFromRR(*FConnection, FItems, false, 8, 0));
    EXPECT_EQ(Texts(), QStringList{u"O'Hara, Bob - O'Neill's"_s});
}

// Stores one entry for each kind of list, plus deleted ones, and checks that every fill kind picks
// exactly its own entries and formats their members.
TEST_F(PickListTest, TeamEntriesOfEveryKind)
{
    const int brown = AddPlayer(u"Peter"_s, u"Brown"_s, 0, kent);
    const int pair = AddEntry(u"Pairs"_s, u"DisplayName"_s, u"Kent A"_s, 0, {smith, brown});
    // A 0 marks an empty place. The expected text "Devon L - A. Lee" shows that it adds neither a
    // name nor a slash.
    const int ladiesPair = AddEntry(u"Pairs"_s, u"DisplayName"_s, u"Devon L"_s, 1, {lee, 0});
    // Has the same class and members as "Kent A", so only the Deleted mark can keep it out of the
    // expected pairs.
    Exec(u"UPDATE Pairs SET Deleted=-1 WHERE Id=?"_s,
         {AddEntry(u"Pairs"_s, u"DisplayName"_s, u"Gone"_s, 0, {smith, brown})});
    // This entry and the next differ only in the fifth place. With 0 there it belongs to the lists
    // of four, and with a player there to the Six Nations list.
    const int four = AddEntry(u"FourPersTeam"_s, u"Display"_s, u"Kent Four"_s, 0, {smith, brown, lee, ohara, 0});
    const int five = AddEntry(u"FourPersTeam"_s, u"Display"_s, u"Kent Five"_s, 0, {smith, brown, lee, ohara, smithers});
    // For class 1 the Six Nations list takes an entry with an empty fifth place: this one has
    // three players and is still expected.
    const int three = AddEntry(u"FourPersTeam"_s, u"Display"_s, u"Wales W"_s, 1, {lee, smith, brown, 0, 0});
    // A deleted team without a fifth place: its filter holds an OR.
    Exec(u"UPDATE FourPersTeam SET Deleted=-1,Player5=NULL WHERE Id=?"_s,
         {AddEntry(u"FourPersTeam"_s, u"Display"_s, u"Kent Gone"_s, 0, {smith, brown, lee, ohara})});
    // Stored with class 2 but looked up with player type 6 in the table below, so for triples the
    // two numbers need not agree.
    const int triple = AddEntry(u"Triples"_s, u"DisplayName"_s, u"Kent T"_s, 2, {smith, brown, lee});
    // CountyTeam holds several kinds of entry, told apart by Teamtype: 3 for county, 6 for Celtic,
    // 5 for Super League and 9 for Super League pairs. Players separates county teams of five from
    // those of six.
    const int county = AddEntry(u"CountyTeam"_s, u"DisplayName"_s, u"Devon C"_s, 0, {lee, smith, brown, ohara, smithers},
                                u"Teamtype,Players"_s, u"3,5"_s);
    const int countySix =
        AddEntry(u"CountyTeam"_s, u"DisplayName"_s, u"Devon Six"_s, 0, {lee}, u"Teamtype,Players"_s, u"3,6"_s);
    const int celtic = AddEntry(u"CountyTeam"_s, u"DisplayName"_s, u"Celts"_s, 0, {lee, smith}, u"Teamtype"_s, u"6"_s);
    const int super = AddEntry(u"CountyTeam"_s, u"DisplayName"_s, u"Supers"_s, 0, {smith}, u"Teamtype"_s, u"5"_s);
    const int superPairs = AddEntry(u"CountyTeam"_s, u"DisplayName"_s, u"Super P"_s, 0, {smith}, u"Teamtype"_s, u"9"_s);

    using enum TListfilltype;
    // The fields up to nameOnly are passed to FillList in this order; texts and ids are what
    // FItems must hold afterwards.
    struct Case {
        TListfilltype kind;
        int playertype;
        int players;
        bool fullName;
        bool nameOnly;
        QStringList texts;
        QList<int> ids;
    };
    // Player type -1 takes entries of every class, so the ladies' pair joins the list. A players
    // value above 0 appears in brackets, and for pairs it also limits the members: with 1, "Kent
    // A(1) - J. Smith" drops Brown. fullName writes out first names instead of initials, and
    // nameOnly gives the display name alone in capitals. The Super League pairs entry shows no
    // members although it has one.
    const Case cases[] = {
        {lfPairs, 0, 0, false, false, {u"Kent A - J. Smith/P. Brown"_s}, {pair}},
        {lfPairs, 0, 0, true, false, {u"Kent A - John Smith/Peter Brown"_s}, {pair}},
        {lfPairs, 0, 0, false, true, {u"KENT A"_s}, {pair}},
        {lfPairs, -1, 0, false, false, {u"Devon L - A. Lee"_s, u"Kent A - J. Smith/P. Brown"_s}, {ladiesPair, pair}},
        {lfPairs, 0, 1, false, false, {u"Kent A(1) - J. Smith"_s}, {pair}},
        {lfFourPlayers, 0, 0, false, false, {u"Kent Four - J. Smith/P. Brown/A. Lee/B. O'Hara"_s}, {four}},
        {lfSixNations, 0, 0, false, false, {u"Kent Five - J. Smith/P. Brown/A. Lee/B. O'Hara/S. Smithers"_s}, {five}},
        {lfSixNations, 1, 0, false, false, {u"Wales W - A. Lee/J. Smith/P. Brown"_s}, {three}},
        {lfTriples, 6, 0, false, false, {u"Kent T - J. Smith/P. Brown/A. Lee"_s}, {triple}},
        {lfCounty, 0, 5, false, false, {u"Devon C(5) - A. Lee/J. Smith/P. Brown/B. O'Hara/S. Smithers"_s}, {county}},
        {lfCounty, 0, 6, false, false, {u"Devon Six(6) - A. Lee"_s}, {countySix}},
        {lfCeltic, -1, 0, false, false, {u"Celts - A. Lee/J. Smith"_s}, {celtic}},
        {lfSuper, 0, 0, false, true, {u"SUPERS"_s}, {super}},
        {lfSuperPairs, 0, 0, false, false, {u"Super P"_s}, {superPairs}},
    };
    for (const Case& c : cases) {
        const Result<void> filled = List().FillList(c.kind, c.playertype, c.players, c.fullName, c.nameOnly, 0);
        ASSERT_TRUE(filled) << filled.error().toStdString();
        EXPECT_EQ(Texts(), c.texts) << "kind " << static_cast<int>(c.kind);
        EXPECT_EQ(Ids(), c.ids) << "kind " << static_cast<int>(c.kind);
    }

    // The Player column takes a pair's id here, whereas the player lists read a player's id from
    // the same column.
    Exec(u"INSERT INTO RoundRobinlines (RRId,Groupnum,Player) VALUES (4,1,?)"_s, {ladiesPair});
    ASSERT_TRUE(TQovList::FillPairsListFromRR(*FConnection, FItems, 4));
    EXPECT_EQ(Texts(), QStringList{u"Devon L - Ann Lee"_s});
    EXPECT_EQ(Ids(), QList<int>{ladiesPair});
    // Lists only the men's pair: the ladies' pair has another class, and the third pair is marked
    // deleted.
    ASSERT_TRUE(ListEntries(FItems, 0, 0, lfPairs, false, Db()));
    EXPECT_EQ(Ids(), QList<int>{pair});
}

// Covers the plain team lists and the lists used for placing, which offer only teams that are not
// yet in a given draw or round robin.
TEST_F(PickListTest, TeamsByKindAndTheTeamsNotYetPlaced)
{
    using enum TTeamlisttype;
    struct Case {
        TTeamlisttype kind;
        QStringList texts;
    };
    const Case cases[] = {
        {tltTeams, {u"<select team from list>"_s, u"100% Club"_s, u"Kent"_s, u"No Team"_s, u"O'Neill's"_s}},
        {tltCounties, {u"<select team from list>"_s, u"Devon"_s}},
        {tltScotlandSouth, {u"<select team from list>"_s, u"Ayrshire"_s}},
        {tltScotlandNorth, {u"<select team from list>"_s, u"Angus"_s}},
        {tltAllCounties, {u"<select team from list>"_s, u"Angus"_s, u"Ayrshire"_s, u"Devon"_s}},
        {tltSuperLeague, {u"<select team from list>"_s, u"100% Club"_s}},
    };
    for (const Case& c : cases) {
        // The first flag puts the prompt on top of the list, and the second, tried after the loop,
        // turns the names into capitals.
        ASSERT_TRUE(List().FillTeamList(c.kind, true, false));
        EXPECT_EQ(Texts(), c.texts) << static_cast<int>(c.kind);
    }
    ASSERT_TRUE(List().FillTeamList(tltAllCounties, false, true));
    EXPECT_EQ(Texts(), (QStringList{u"ANGUS"_s, u"AYRSHIRE"_s, u"DEVON"_s}));
    EXPECT_EQ(Ids(), (QList<int>{angus, ayr, devon}));

    // The plain list above shows this team as "No Team". Once its name is in capitals, the lists
    // for placing are expected to leave it out.
    Exec(u"UPDATE Teams SET Name='NO TEAM' WHERE Id=?"_s, {noTeam});
    // Tournament 3 gets Kent and a bye, tournament 4 the only Super League team. The bye must
    // still be offered for tournament 3, so being drawn already does not use it up, unlike Kent.
    Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId) VALUES (3,0,?),(3,0,?),(4,0,?)"_s, {kent, ByeId, percent});
    ASSERT_TRUE(List().FillTeamTourList(tltTeams, 3, true));
    EXPECT_EQ(Texts(), (QStringList{u"bye"_s, u"100% Club"_s, u"O'Neill's"_s}));
    EXPECT_EQ(Ids(), (QList<int>{ByeId, percent, oneills}));
    // The only team of this kind is already drawn and false leaves out the bye, so nothing
    // remains.
    ASSERT_TRUE(List().FillTeamTourList(tltSuperLeague, 4, false));
    EXPECT_TRUE(FItems.empty());

    Exec(u"INSERT INTO RoundRobinlines (RRId,Groupnum,Player) VALUES (9,1,?)"_s, {devon});
    // Devon is already in round robin 9, which leaves the two Scottish counties below the bye.
    ASSERT_TRUE(List().FillTeamRRList(tltAllCounties, 9, true));
    EXPECT_EQ(Texts(), (QStringList{u"bye"_s, u"Angus"_s, u"Ayrshire"_s}));

    // ListTeams takes a position instead of a team kind. Position 1 must start with Angus, so it
    // covers the Scottish counties too and not just Devon. Position 5 lists every team.
    const std::pair<int, QString> firstTeams[] = {{0, u"100% Club"_s}, {1, u"Angus"_s}, {5, u"100% Club"_s}};
    for (const auto& [index, first] : firstTeams) {
        ASSERT_TRUE(ListTeams(FItems, index, false, Db()));
        ASSERT_FALSE(FItems.empty());
        EXPECT_EQ(FItems[0].Text, first) << index;
    }
    ASSERT_TRUE(ListTeams(FItems, 5, false, Db()));
    // All seven teams from SetUp, including the one renamed to capitals.
    EXPECT_EQ(FItems.size(), 7u);
}

TEST_F(PickListTest, TeamTypesLeaguesAndTournamentFilters)
{
    // Gives three fixed texts and returns no result to check.
    List().FillTeamType();
    EXPECT_EQ(Texts(), (QStringList{u"Teams-Country"_s, u"BICC County"_s, u"Super League"_s}));

    // The earlier date is inserted first, so the expected list, latest date first, cannot come
    // from insertion order.
    const int spring = Insert(u"INSERT INTO Leagues (Name,dDate) VALUES ('Spring','2024-03-01 00:00:00')"_s);
    const int autumn = Insert(u"INSERT INTO Leagues (Name,dDate) VALUES ('Autumn','2024-09-01 00:00:00')"_s);
    ASSERT_TRUE(List().FillLeagues());
    EXPECT_EQ(Texts(), (QStringList{u"<select league from list>"_s, u"Autumn"_s, u"Spring"_s}));
    // The prompt carries id 0, which tells it from a stored league.
    EXPECT_EQ(Ids(), (QList<int>{0, autumn, spring}));

    const int older = Insert(u"INSERT INTO Tourfilter (Name,Filter,TheDate) VALUES ('Older',0,'2024-01-01 10:00:00')"_s);
    const int newer = Insert(u"INSERT INTO Tourfilter (Name,Filter,TheDate) VALUES ('Newer',0,'2024-05-01 10:00:00')"_s);
    // Has the latest date of the three but another Filter value, so it would be on top if the list
    // ignored the kind.
    Insert(u"INSERT INTO Tourfilter (Name,Filter,TheDate) VALUES ('Other kind',1,'2024-06-01 10:00:00')"_s);
    ASSERT_TRUE(TQovList::FillTourfilter(*FConnection, FItems, TFilterlisttype::ftSingles, u"<select filter>"_s));
    EXPECT_EQ(Texts(), (QStringList{u"<select filter>"_s, u"Newer"_s, u"Older"_s}));
    EXPECT_EQ(Ids(), (QList<int>{0, newer, older}));
}

TEST_F(PickListTest, UtilityListsOnTheGivenConnection)
{
    // ListPlayers takes a position for the class: 4 gives boys and girls, 5 men and ladies, and -1
    // everybody. Position 7 also gives everybody, but attaches full records even though plain ids
    // are asked for.
    ASSERT_TRUE(ListPlayers(FItems, TQovFilter::flTeam, 4, 0, {}, TTeamlisttype::tltAll, true, Db()));
    EXPECT_EQ(Ids(), (QList<int>{ohara, smUnderscore}));
    ASSERT_TRUE(ListPlayers(FItems, TQovFilter::flTeam, 5, 0, {}, TTeamlisttype::tltAll, true, Db()));
    EXPECT_EQ(Ids(), (QList<int>{lee, smith, smithers}));
    ASSERT_TRUE(ListPlayers(FItems, TQovFilter::flTeam, -1, 0, {}, TTeamlisttype::tltAll, true, Db()));
    EXPECT_EQ(FItems.size(), 5u);
    ASSERT_TRUE(ListPlayers(FItems, TQovFilter::flTeam, 7, 0, {}, TTeamlisttype::tltAll, true, Db()));
    ASSERT_EQ(FItems.size(), 5u);
    EXPECT_TRUE(FItems[0].Player);

    // "*" sets no restriction. In this list of all classes, ladies and girls are marked with (W);
    // the list of class 1 further down shows Lee without it.
    ASSERT_TRUE(ListPlayersWithTeams(FItems, -1, true, u"*"_s, Db()));
    EXPECT_EQ(Texts(), (QStringList{u"Lee, Ann (W) - Devon"_s, u"O'Hara, Bob - O'Neill's"_s,
                                    u"Sm_th, Tim (W) - 100% Club"_s, u"Smith, John - Kent Jr"_s,
                                    u"Smithers, Sam - Angus"_s}));
    ASSERT_TRUE(FItems[0].Small);
    EXPECT_EQ(FItems[0].Small->Id(), lee);
    EXPECT_EQ(FItems[0].Small->Playertype(), 1);
    ASSERT_TRUE(ListPlayersWithTeams(FItems, 1, false, {}, Db()));
    EXPECT_EQ(Texts(), QStringList{u"Lee, Ann - Devon"_s});
    EXPECT_EQ(Ids(), QList<int>{lee});
    EXPECT_FALSE(FItems[0].Small);
    // The percent sign must count as typed text here, also when more text follows it.
    for (const QString& filter : {u"100%"_s, u"100% C"_s}) {
        ASSERT_TRUE(ListPlayersWithTeams(FItems, -1, false, filter, Db()));
        EXPECT_EQ(Ids(), QList<int>{smUnderscore}) << filter.toStdString();
    }
    // As wildcards, "1_0" would find "100% Club" and "%d" would find Devon, so both have to give
    // an empty list. "O'" must find O'Neill's without its apostrophe ending the SQL text.
    for (const QString& filter : {u"1_0"_s, u"%d"_s, u"O'"_s}) {
        ASSERT_TRUE(ListPlayersWithTeams(FItems, -1, false, filter, Db()));
        EXPECT_EQ(Ids(), filter == u"O'"_s ? QList<int>{ohara} : QList<int>{}) << filter.toStdString();
    }

    const int brown = AddPlayer(u"Peter"_s, u"Brown"_s, 0, kent);
    const int pair = AddEntry(u"Pairs"_s, u"DisplayName"_s, u"Kent A"_s, 0, {smith, brown});
    // Deleted in the next line, yet expected in the wizard's list, unlike in FillList. Its empty
    // second place leaves a trailing slash in "P.Brown/".
    const int gone = AddEntry(u"Pairs"_s, u"DisplayName"_s, u"Kent B"_s, 0, {brown, 0});
    Exec(u"UPDATE Pairs SET Deleted=-1 WHERE Id=?"_s, {gone});
    ASSERT_TRUE(ListPairsForWizard(FItems, false, 0, Db()));
    EXPECT_EQ(Texts(), (QStringList{u"Kent A - J.Smith/P.Brown"_s, u"Kent B - P.Brown/"_s}));
    EXPECT_EQ(Ids(), (QList<int>{pair, gone}));
    ASSERT_TRUE(ListPairsForWizard(FItems, true, 0, Db()));
    EXPECT_EQ(FItems[0].Text, u"Kent A - John Smith/Peter Brown"_s);
}

// A missing connection or list counts as success with nothing to show, not as an error. Old items
// must still go, so that no outdated choices stay on offer.
TEST_F(PickListTest, WithoutAnOpenConnectionTheListsStayEmpty)
{
    // Created but never opened.
    DbConnection closed;
    FItems.push_back({u"old"_s, 1, std::make_unique<TQovPlayerSmall>(), nullptr});
    TQovList list(&FItems, closed);
    EXPECT_TRUE(list.FillPlayerList(TPlayerlisttype::ptlAll, 0, TQovFilter::flTeam, {}, TTeamlisttype::tltAll, true));
    EXPECT_TRUE(FItems.empty());
    // Put back because the fill before has just emptied the list; otherwise the next check would
    // prove nothing.
    FItems.push_back({u"old"_s, 1, nullptr, nullptr});
    EXPECT_TRUE(list.FillTeamTourList(TTeamlisttype::tltAll, 1, true));
    EXPECT_TRUE(FItems.empty());
    EXPECT_TRUE(TQovList::FillTourfilter(closed, FItems, TFilterlisttype::ftSingles, u"<select filter>"_s));
    EXPECT_TRUE(FItems.empty());
    // Without a target list the call has nowhere to write and must return before using the
    // pointer.
    TQovList noList(nullptr, *FConnection);
    EXPECT_TRUE(noList.FillTeamList(TTeamlisttype::tltAll, true, false));
    EXPECT_TRUE(ListPlayersWithTeams(FItems, -1, true, {}, closed));
    EXPECT_TRUE(FItems.empty());
}

// With an open connection a failed query must come back as an error that names the cause, here the
// dropped table.
TEST_F(PickListTest, ADatabaseErrorReachesTheCaller)
{
    Exec(u"DROP TABLE Leagues"_s);
    const Result<void> filled = List().FillLeagues();
    EXPECT_FALSE(filled);
    EXPECT_TRUE(filled.error().contains(u"Leagues"_s)) << filled.error().toStdString();
}

// FreeItemObjects releases both kinds of attached object but leaves texts and ids in place, while
// FreeQovPlayerSmall empties the whole list.
TEST(PickListItems, FreeingObjectsKeepsTheItems)
{
    TQovStringList items;
    items.push_back({u"a"_s, 4, std::make_unique<TQovPlayerSmall>(), nullptr});
    items.push_back({u"b"_s, 5, nullptr, std::make_unique<TQovPlayer>()});
    FreeItemObjects(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(ItemTexts(items), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(items[1].Id, 5);
    EXPECT_FALSE(items[0].Small);
    EXPECT_FALSE(items[1].Player);
    TQovList::FreeQovPlayerSmall(items);
    EXPECT_TRUE(items.empty());
}

// A backslash goes before each percent sign, underscore and backslash, and one unescaped % is
// added at the end to match any continuation. Without the C++ escapes, 100%_a\b' becomes
// 100\%\_a\\b'%. The apostrophe stays as it is, and empty text gives a lone %, which matches every
// name.
TEST(LikePattern, EscapesTheWildcardsOfTheTypedText)
{
    EXPECT_EQ(LikePrefixPattern(u"Sm"_s), u"Sm%"_s);
    EXPECT_EQ(LikePrefixPattern(u"100%_a\\b'"_s), u"100\\%\\_a\\\\b'%"_s);
    EXPECT_EQ(LikePrefixPattern(QString()), u"%"_s);
}

}  // namespace
