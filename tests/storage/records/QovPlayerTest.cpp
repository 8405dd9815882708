/*
 * Checks player records against a database file: saving under the different answers to a name
 * clash, numbering, loading, renaming, deleting, and what happens when the connection is closed or
 * the file is locked. A test builds an unsaved record with NewPlayer, lets SavePlayer write it,
 * and then reads the tables with plain SQL, so the record's own state and the stored row are
 * compared separately. Rows that must exist beforehand are inserted directly. The tests of
 * splitting and formatting names need no database and use a lighter fixture. Failures are expected
 * as a Result carrying a text, with no message box shown.
 */
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "tests/storage/db/RegisterFixture.h"

#include <map>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class PlayerTest : public RegisterTest {
protected:
    // A player record on the test database with the two names.
    std::unique_ptr<TQovPlayer> NewPlayer(const QString& AFirst, const QString& ALast, int APlayertype = 0)
    {
        // The record is not stored yet: its id stays 0 until SavePlayer succeeds.
        auto player = std::make_unique<TQovPlayer>();
        // Without a connection SavePlayer fails with "Connection not assigned !" before it writes
        // anything.
        player->SetConnection(*FConnection);
        player->SetFirstName(AFirst);
        player->SetLastName(ALast);
        player->SetPlayertype(APlayertype);
        return player;
    }

    // Counts by the full stored name, so a second player saved under the same name shows up as 2.
    qint64 PlayersNamed(const QString& AName)
    {
        return Number(QStringLiteral("SELECT COUNT(*) FROM Players WHERE Name=?"), {AName});
    }
};

// The next entry is the highest of the same player type plus one, and a type without players
// starts at 1. Type 0 holds 2 and 3, so it gives 4; type 1 holds 7 and gives 8; type 3 is empty
// and gives 1.
TEST_F(PlayerTest, SavingANewPlayerAppendsHisRowWithTheNextEntryOfHisType)
{
    AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0, 7);
    AddPlayer(QStringLiteral("Bob"), QStringLiteral("Day"), 0, 0, 2);
    AddPlayer(QStringLiteral("Cid"), QStringLiteral("Roe"), 0, 0, 3);

    struct Case {
        int playertype;
        int entry;
    };
    // The last name carries the type, so no case finds the row of an earlier one and takes it over
    // instead of appending.
    for (const Case& c : {Case{0, 4}, Case{1, 8}, Case{3, 1}}) {
        auto player = NewPlayer(QStringLiteral("John"), QStringLiteral("Smith %1").arg(c.playertype), c.playertype);
        ASSERT_TRUE(player->SavePlayer(TSameName::TakeOver, false));
        EXPECT_GT(player->PlayerId(), 0);
        // Exist tells whether the save met a row of that name beforehand, not whether the record
        // is stored now. It is false here although the row has just been written.
        EXPECT_FALSE(player->Exist());
        EXPECT_EQ(player->Entry(), c.entry) << "player type " << c.playertype;
        EXPECT_EQ(player->PName(), QStringLiteral("John Smith %1").arg(c.playertype));
        EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Players WHERE Id=?"), {player->PlayerId()}),
                  player->PName());
        EXPECT_EQ(Number(QStringLiteral("SELECT Entry FROM Players WHERE Id=?"), {player->PlayerId()}), c.entry);
    }
}

// The highest entry has to be right at the moment of the save. A number remembered from the
// previous save would be wrong after the UPDATE below and after the other connection's INSERT.
TEST_F(PlayerTest, ANewPlayersEntryFollowsTheWritesOfEitherConnection)
{
    const int ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0, 7);
    AddPlayer(QStringLiteral("Bob"), QStringLiteral("Day"), 1, 0, 5);
    // The lambda uses EXPECT_TRUE because the ASSERT macros return without a value, which a
    // function returning the entry cannot do.
    const auto saveNew = [&](const QString& ALast) {
        auto player = NewPlayer(QStringLiteral("New"), ALast, 1);
        EXPECT_TRUE(player->SavePlayer(TSameName::New, false));
        return player->Entry();
    };
    // Ann's 7 is the highest of type 1, not Bob's 5, although Bob was added later.
    EXPECT_EQ(saveNew(QStringLiteral("One")), 8);
    EXPECT_EQ(saveNew(QStringLiteral("Two")), 9);
    // The holders of the highest lowered by this connection, a higher one
    // added by another.
    Exec(QStringLiteral("UPDATE Players SET Entry=2 WHERE Entry IN (8,9)"));
    // With 8 and 9 lowered to 2, Ann's 7 is the highest again, so 8 is given out a second time.
    EXPECT_EQ(saveNew(QStringLiteral("Three")), 8);
    Exec(QStringLiteral("DELETE FROM Players WHERE Id=?"), {ann});
    // Ann's 7 is gone, but "Three" still holds 8, so the next entry is 9.
    EXPECT_EQ(saveNew(QStringLiteral("Four")), 9);
    // A second connection to the same file. Its row with entry 20 is unknown to the first
    // connection until that one reads the table again; counting on from its own last 9 would give
    // 10 instead of 21.
    auto other = NewConnection();
    other->SetConnectionString(QStringLiteral("Data Source=") + FFile + u';');
    ASSERT_TRUE(other->Open());
    ASSERT_TRUE(other->Execute(QStringLiteral("INSERT INTO Players (Name,Playertype,Entry) VALUES ('Cy Orr',1,20)")));
    EXPECT_EQ(saveNew(QStringLiteral("Five")), 21);
}

TEST_F(PlayerTest, AStoredNameIsOverwrittenSilentlyOrAsTheOperatorChooses)
{
    const int stored = AddPlayer(QStringLiteral("John"), QStringLiteral("Smith"));

    // The names differ from the stored ones in letter case alone, which still counts as the same
    // player.
    auto silent = NewPlayer(QStringLiteral("john"), QStringLiteral("SMITH"));
    ASSERT_TRUE(silent->SavePlayer(TSameName::TakeOver, false));
    EXPECT_TRUE(silent->Exist());
    // Taking over means the record adopts the id of the stored row and updates it, so the table
    // still has one row.
    EXPECT_EQ(silent->PlayerId(), stored);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players")), 1);
    EXPECT_TRUE(Script().Shown().empty());

    // Asked: nothing is written until the operator has answered.
    auto asked = NewPlayer(QStringLiteral("John"), QStringLiteral("Smith"));
    asked->Team().SetId(4);
    // A question is not a failure: the Result is ok with the value 0, which no saved player has as
    // id. The caller must test for 0 before it treats the value as an id.
    const Result<int> pending = asked->SavePlayer(TSameName::Ask, false);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending.value(), 0);
    EXPECT_TRUE(asked->Exist());
    EXPECT_EQ(PlayersNamed(QStringLiteral("John Smith")), 1);
    // The save shows no question itself. SameNameText makes the text from the name, and the caller
    // puts it to the operator.
    EXPECT_EQ(SameNameText(asked->PName()),
              QStringLiteral("Player John Smith exist. Overwrite or create new player with same name ?"));

    struct Case {
        TSameName answer;
        qint64 rows;
        bool sameRow;
    };
    // Overwrite keeps the single row and its id; New adds a second row of the same name with an id
    // of its own.
    for (const Case& c : {Case{TSameName::Overwrite, 1, true}, Case{TSameName::New, 2, false}}) {
        // Drops what earlier steps added, so that each answer starts from the stored row alone.
        // Without it a row left by one case would count in the next.
        Db().Execute(QStringLiteral("DELETE FROM Players WHERE Id<>?"), {stored});
        auto player = NewPlayer(QStringLiteral("John"), QStringLiteral("Smith"));
        player->Team().SetId(4);
        // The fallback -1 keeps a failed save apart from the 0 of a pending question.
        ASSERT_EQ(player->SavePlayer(TSameName::Ask, false).valueOr(-1), 0);
        // The answer goes to a second call on the same record, which still carries the names from
        // the first.
        const Result<int> saved = player->SavePlayer(c.answer, false);
        ASSERT_TRUE(saved) << saved.error().toStdString();
        EXPECT_EQ(saved.value(), player->PlayerId());
        EXPECT_EQ(PlayersNamed(QStringLiteral("John Smith")), c.rows);
        EXPECT_EQ(player->PlayerId() == stored, c.sameRow);
    }
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(PlayerTest, BlanksAroundTheNamesAreNotStored)
{
    auto player = NewPlayer(QStringLiteral("  John "), QStringLiteral(" Smith  "));
    ASSERT_TRUE(player->SavePlayer(TSameName::TakeOver, false));
    EXPECT_EQ(player->PName(), QStringLiteral("John Smith"));
    // The initial is taken after trimming; from the raw "  John " it would be a blank.
    EXPECT_EQ(player->FirstLast(), QStringLiteral("J.Smith"));
    // The columns are read from the table, since a record could show trimmed names and still have
    // written the blanks.
    auto query = Query();
    ASSERT_TRUE(query->Open(QStringLiteral("SELECT * FROM Players WHERE Id=?"), {player->PlayerId()}));
    EXPECT_EQ(query->AsString(QStringLiteral("Name")), QStringLiteral("John Smith"));
    EXPECT_EQ(query->AsString(QStringLiteral("Firstname")), QStringLiteral("John"));
    EXPECT_EQ(query->AsString(QStringLiteral("Lastname")), QStringLiteral("Smith"));
}

// A team object carries two ids that are set independently, and the player's row has room for one.
// The larger wins, so an id left at 0 never hides the one that is set.
TEST_F(PlayerTest, TheTeamColumnHoldsTheLargerOfTheTwoTeamIds)
{
    struct Case {
        int teamId;
        int id;
        int stored;
    };
    // Both set, 5 and 3, store 5; with one of them 0 the other is stored, 7 or 2, whichever side
    // it is on.
    for (const Case& c : {Case{5, 3, 5}, Case{0, 7, 7}, Case{2, 0, 2}}) {
        // The stored number in the last name keeps the three players distinct, so every case
        // appends its own row.
        auto player = NewPlayer(QStringLiteral("Tom"), QStringLiteral("Team%1").arg(c.stored));
        player->Team().SetTeamId(c.teamId);
        player->Team().SetId(c.id);
        ASSERT_TRUE(player->SavePlayer(TSameName::TakeOver, false));
        EXPECT_EQ(Number(QStringLiteral("SELECT Team FROM Players WHERE Id=?"), {player->PlayerId()}), c.stored);
    }
}

// A round trip: one record is saved with many fields set, and two fresh records read it back, one
// by id and one by name. Both must agree on every value.
TEST_F(PlayerTest, LoadingReadsTheWholeRowAndTheTeam)
{
    const int team = AddTeam(QStringLiteral("Devon Dragons"), QStringLiteral("DDR"));
    // The apostrophe in the name would end an SQL string literal if the name were pasted into a
    // statement instead of bound as a parameter.
    auto saved = NewPlayer(QStringLiteral("Mary"), QStringLiteral("O'Neil"), 1);
    // Only the id of the team is given here. The team name expected below has to come from the
    // team's own row during loading.
    saved->Team().SetId(team);
    saved->SetPlayer(QStringLiteral("BICC-17"));
    saved->SetSoundfile(QStringLiteral("mary"));
    saved->SetSuf(QStringLiteral("jr"));
    saved->SetPaid(true);
    saved->SetTourfilter(4);
    saved->SetDateOfBirth(QDate(1990, 5, 17));
    ASSERT_TRUE(saved->SavePlayer(TSameName::TakeOver, false));

    TQovPlayer byId;
    byId.SetConnection(*FConnection);
    TQovPlayer byName;
    byName.SetConnection(*FConnection);
    ASSERT_TRUE(byId.LoadPlayerFromDatabase(saved->PlayerId()));
    // The search ignores letter case, while the loaded name must come back in the spelling that
    // was stored.
    ASSERT_TRUE(byName.LoadPlayerFromName(QStringLiteral("MARY o'neil")));
    for (const TQovPlayer* loaded : {&byId, &byName}) {
        EXPECT_EQ(loaded->PlayerId(), saved->PlayerId());
        EXPECT_EQ(loaded->PName(), QStringLiteral("Mary O'Neil"));
        EXPECT_EQ(loaded->FirstLast(), QStringLiteral("M.O'Neil"));
        EXPECT_EQ(loaded->Playertype(), 1);
        EXPECT_EQ(loaded->Player(), QStringLiteral("BICC-17"));
        EXPECT_EQ(loaded->Soundfile(), QStringLiteral("mary"));
        EXPECT_EQ(loaded->Suf(), QStringLiteral("jr"));
        EXPECT_TRUE(loaded->Paid());
        // The entry was never set by the test; the save assigned it, so it is compared with the
        // saved record.
        EXPECT_EQ(loaded->Entry(), saved->Entry());
        EXPECT_EQ(loaded->Tourfilter(), 4);
        EXPECT_EQ(loaded->DateOfBirth(), QDate(1990, 5, 17));
        EXPECT_EQ(loaded->Team().Id(), team);
        EXPECT_EQ(loaded->Team().TeamName(), QStringLiteral("Devon Dragons"));
    }
    EXPECT_TRUE(Script().Shown().empty());
}

// SQLite's built-in case folding covers the ASCII letters alone, so Å and å would count as
// different there. The search by name needs a folding of its own for such letters.
TEST_F(PlayerTest, NamesAreFoundInAnyLetterCaseBeyondAscii)
{
    AddPlayer(QStringLiteral("Åsa"), QStringLiteral("Ødegård"));
    TQovPlayer player;
    player.SetConnection(*FConnection);
    EXPECT_TRUE(player.LoadPlayerFromName(QStringLiteral("ÅSA ØDEGÅRD")));
    EXPECT_EQ(player.LastName(), QStringLiteral("Ødegård"));
}

TEST_F(PlayerTest, AMissingPlayerIsAFailureWithItsTextAndNoBox)
{
    TQovPlayer player;
    player.SetConnection(*FConnection);
    // A value from earlier use. A failed load must clear it, or the caller would go on showing a
    // player who was not found.
    player.SetPName(QStringLiteral("left over"));
    // The text names what was searched for: the id here, the name in the second search.
    EXPECT_EQ(player.LoadPlayerFromDatabase(99).error(), QStringLiteral("Player 99 not found !"));
    EXPECT_TRUE(player.PName().isEmpty());
    EXPECT_EQ(player.LoadPlayerFromName(QStringLiteral("Nobody")).error(), QStringLiteral("Player Nobody not found !"));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

// Two states are told apart by their texts: no connection given at all, and a connection that was
// given but not opened. In both the tasks fail before touching a table.
TEST_F(PlayerTest, WithoutAUsableConnectionNothingHappens)
{
    TQovPlayer player;
    player.SetFirstName(QStringLiteral("John"));
    player.SetLastName(QStringLiteral("Smith"));
    EXPECT_EQ(player.SavePlayer(TSameName::TakeOver, false).error(), QStringLiteral("Connection not assigned !"));
    EXPECT_EQ(player.LoadPlayerFromDatabase(1).error(), QStringLiteral("Connection not assigned !"));

    // The connection string is valid and the file exists; the missing Open is the one thing that
    // makes the tasks fail.
    auto closed = NewConnection();
    closed->SetConnectionString(QStringLiteral("Data Source=") + FFile + u';');
    player.SetConnection(*closed);
    EXPECT_EQ(player.SavePlayer(TSameName::TakeOver, false).error(), QStringLiteral("Connection not connected !"));
    EXPECT_EQ(player.RenumberEntries(0).error(), QStringLiteral("Connection not connected !"));
    // DeletePlayer is static and takes the connection as an argument, so it has to check the
    // connection itself.
    EXPECT_EQ(TQovPlayerSmall::DeletePlayer(1, *closed).error(), QStringLiteral("Connection not connected !"));
    // Every task hands back its failure and leaves the telling to the window.
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    // Counted through the fixture's own open connection, as the closed one cannot be read.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players")), 0);
    // SetConnection on the player hands the connection on to his team as well, so that the team
    // can be loaded with him.
    EXPECT_EQ(player.Team().Connection(), closed.get());
}

// The second argument of SavePlayer decides whether saved legs follow a new name. They follow for
// match type 0 with game types 0, 1, 3 and 7; other game types, other match types and other
// players keep the old name.
TEST_F(PlayerTest, ARenameReachesOnlyTheSavedLegsOfHisSingleMatches)
{
    auto player = NewPlayer(QStringLiteral("John"), QStringLiteral("Smith"));
    ASSERT_TRUE(player->SavePlayer(TSameName::TakeOver, false));
    const int id = player->PlayerId();
    struct Leg {
        int playerId;
        int matchType;
        int gametype;
        bool renamed;
    };
    // The rows after the first four differ from a renamed one in a single respect: game type 2 or
    // 4, match type 1, or another player id.
    const Leg legs[] = {{id, 0, 0, true},  {id, 0, 1, true},  {id, 0, 3, true},  {id, 0, 7, true},
                        {id, 0, 2, false}, {id, 0, 4, false}, {id, 1, 0, false}, {id + 1, 0, 0, false}};
    for (const Leg& leg : legs)
        Insert(QStringLiteral("INSERT INTO Savedlegs (FPlayerName,FPlayerId,FMatchType,FGametype) VALUES (?,?,?,?)"),
               {QStringLiteral("John Smith"), leg.playerId, leg.matchType, leg.gametype});

    player->SetFirstName(QStringLiteral("Jon"));
    ASSERT_TRUE(player->SavePlayer(TSameName::TakeOver, false));
    // Saved with false, the player is now Jon, but no leg has changed.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FPlayerName='Jon Smith'")), 0);

    player->SetFirstName(QStringLiteral("Jonny"));
    // The legs still say "John Smith" although the player was called Jon in between. They must
    // therefore be found by player id; a search for the previous name would miss them.
    ASSERT_TRUE(player->SavePlayer(TSameName::TakeOver, true));
    auto query = Query();
    // Ordered by id, the rows come back as they were inserted, so the query and the array move in
    // step. The Next at the end of the loop keeps them together.
    ASSERT_TRUE(query->Open(QStringLiteral("SELECT FPlayerName FROM Savedlegs ORDER BY Id")));
    for (const Leg& leg : legs) {
        EXPECT_EQ(query->AsString(QStringLiteral("FPlayerName")),
                  leg.renamed ? QStringLiteral("Jonny Smith") : QStringLiteral("John Smith"))
            << "match type " << leg.matchType << ", game type " << leg.gametype;
        query->Next();
    }
}

// These tests work on strings in memory, so no database is set up.
class PlayerNames : public qov::test::TestEnvironment {};

TEST_F(PlayerNames, SplitNameFollowsTheBlanks)
{
    struct Case {
        const char16_t* name;
        const char16_t* first;
        const char16_t* last;
    };
    // The cut is normally at the last blank: "Anna Maria Smith" gives "Anna Maria" and "Smith". A
    // word "Mac" or "Mc", or an opening bracket, starts the last name earlier, and the first such
    // word counts, as in "Mac Mc Lean". The spelling matters: "ian mac donald" is cut at the last
    // blank. Doubled blanks at the cut vanish.
    const Case cases[] = {
        {u"Madonna", u"keep", u"keep"},
        {u"Ian Mac Donald", u"Ian", u"Mac Donald"},
        {u"Ian Mc Gregor", u"Ian", u"Mc Gregor"},
        {u"Jean Mc Gregor Brown", u"Jean", u"Mc Gregor Brown"},
        {u"Anna Mac Mc Lean", u"Anna", u"Mac Mc Lean"},
        {u"John Smith", u"John", u"Smith"},
        {u"John  Smith", u"John", u"Smith"},
        {u"John (The Hammer) Smith", u"John", u"(The Hammer) Smith"},
        {u"Anna Maria Smith", u"Anna Maria", u"Smith"},
        {u"Anna Maria  Smith", u"Anna Maria", u"Smith"},
        {u"ian mac donald", u"ian mac", u"donald"},
    };
    for (const Case& c : cases) {
        TQovPlayer player;
        // Preset values show whether SplitName touched the parts. For "Madonna", a name without a
        // blank, both must survive.
        player.SetFirstName(QStringLiteral("keep"));
        player.SetLastName(QStringLiteral("keep"));
        player.SplitName(QString::fromUtf16(c.name));
        EXPECT_EQ(player.FirstName(), QString::fromUtf16(c.first)) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(player.LastName(), QString::fromUtf16(c.last)) << QString::fromUtf16(c.name).toStdString();
        // The split alone: a name without a blank has neither part.
        const TPlayerName split = SplitPlayerName(QString::fromUtf16(c.name));
        // In the table "keep" marks the name that cannot be split. There the method leaves the
        // record alone, whereas the free function has nothing to keep and returns two empty parts.
        const bool kept = QStringView(c.first) == u"keep";
        EXPECT_EQ(split.FirstName, kept ? QString() : QString::fromUtf16(c.first));
        EXPECT_EQ(split.LastName, kept ? QString() : QString::fromUtf16(c.last));
    }

    TQovPlayer longName;
    longName.SplitName(QStringLiteral("Al ") + QString(300, u'x'));
    // A part holds at most 255 UTF-16 units, so 300 letters lose 45.
    EXPECT_EQ(longName.LastName().size(), 255);
    // The rest is cut as it shows, never in half a character: what shows
    // nothing goes first.
    const QString tagged = QString::fromUcs4(U"Ann \U0001F600") + QString::fromUcs4(U"\U000E0061").repeated(300);
    // The emoji is followed by 300 tag characters, which show nothing and take two units each.
    // They are dropped and the visible character stays whole.
    EXPECT_EQ(SplitPlayerName(tagged).LastName, QString::fromUcs4(U"\U0001F600"));
    const QString emojis = u"Al "_s + QString::fromUcs4(U"\U0001F600").repeated(200);
    // Each emoji takes two UTF-16 units. 127 of them make 254, and one more would need 256, so the
    // cut stops one unit short of the limit rather than split a pair.
    EXPECT_EQ(SplitPlayerName(emojis).LastName, QString::fromUcs4(U"\U0001F600").repeated(127));
}

TEST_F(PlayerNames, FormatsOfTheName)
{
    TQovPlayer player;
    // The full name is set by hand because nothing is saved here; a save would build it from the
    // two parts.
    player.SetPName(QStringLiteral("John Smith"));
    player.SetFirstName(QStringLiteral("John"));
    player.SetLastName(QStringLiteral("Smith"));
    player.Team().SetDisplay(QStringLiteral("Devon A"));
    player.Team().SetTeamName(QStringLiteral("Devon"));
    player.Team().SetTeamShort(QStringLiteral("DEV"));

    // Formats 4 and 7 use the display text of the team, 5 and 6 its short name. Format 1 takes two
    // letters of the first name where 0 takes one.
    const std::pair<int, const char16_t*> formats[] = {
        {0, u"J.Smith"}, {1, u"Jo.Smith"},          {2, u"John Smith"},         {3, u"Smith"},
        {4, u"Devon A"}, {5, u"Smith DEV"},         {6, u"J.Smith DEV"},        {7, u"John Smith, Devon A"},
        {8, u"John Smith"},
    };
    for (const auto& [format, text] : formats)
        EXPECT_EQ(player.GetPlayernameFormated(static_cast<TPairformat>(format)), QString::fromUtf16(text))
            << "format " << format;

    EXPECT_EQ(player.GetPlayernameForCard(false), QStringLiteral("John Smith"));
    EXPECT_EQ(player.GetPlayernameForCard(true), QStringLiteral("John Smith, Devon A"));
    // With no display text the card falls back to the team name.
    player.Team().SetDisplay(QString());
    EXPECT_EQ(player.GetPlayernameForCard(true), QStringLiteral("John Smith, Devon"));
    // A player without a team shows his name alone.
    for (const QString& none : {QStringLiteral("No Team"), QStringLiteral("NO TEAM"), QString()}) {
        // "No Team" counts as having no team in any letter case, just like an empty name;
        // otherwise it would be printed on the card.
        player.Team().SetTeamName(none);
        EXPECT_EQ(player.GetPlayernameForCard(true), QStringLiteral("John Smith")) << none.toStdString();
    }
    player.Team().SetTeamName(QStringLiteral("Devon"));
    EXPECT_EQ(player.LastFirst(QStringLiteral(", ")), QStringLiteral("Smith, John"));

    player.SetFirstName(QString());
    // An empty first name must not be indexed for its initial. The dot remains, giving ".Smith".
    EXPECT_EQ(player.GetPlayernameFormated(TPairformat::pfFirstletterLastname), QStringLiteral(".Smith"));
}

// The old entries 9, 9 and 1 of type 2 hold a duplicate and are out of order. They become 1, 2 and
// 3 by ascending id, so the player who had 1 now has 3. The player of type 1 keeps his 5.
TEST_F(PlayerTest, RenumberingGivesOneTypeTheEntriesInIdOrder)
{
    const int first = AddPlayer(QStringLiteral("A"), QStringLiteral("One"), 2, 0, 9);
    const int other = AddPlayer(QStringLiteral("B"), QStringLiteral("Two"), 1, 0, 5);
    const int second = AddPlayer(QStringLiteral("C"), QStringLiteral("Three"), 2, 0, 9);
    const int third = AddPlayer(QStringLiteral("D"), QStringLiteral("Four"), 2, 0, 1);

    TQovPlayer player;
    player.SetConnection(*FConnection);
    ASSERT_TRUE(player.RenumberEntries(2));
    const std::pair<int, int> expected[] = {{first, 1}, {second, 2}, {third, 3}, {other, 5}};
    for (const auto& [id, entry] : expected)
        EXPECT_EQ(Number(QStringLiteral("SELECT Entry FROM Players WHERE Id=?"), {id}), entry);
}

// Every row of every table of the file, one text a table, but the logs of
// changed players and teams (rowids that the index of names reads) and
// their numbering.
std::map<QString, QStringList> TableContents(DbConnection& AConnection)
{
    std::map<QString, QStringList> contents;
    for (const QString& table : AConnection.TableNames().value_or(QStringList())) {
        // Left out because saving or deleting a player may change these logs, which would show up
        // as a difference that the comparison is not about.
        if (table.endsWith(QStringLiteral("NameKeysLog")))
            continue;
        DbQuery query(&AConnection);
        EXPECT_TRUE(query.Open(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) << table.toStdString();
        // Indexing the map creates the entry even for a table without rows, so a later lookup with
        // at() finds every table that was read.
        QStringList& rows = contents[table];
        for (query.First(); !query.Eof(); query.Next()) {
            QStringList values;
            for (int i = 0; i < query.FieldCount(); ++i)
                values << query.Value(i).toString();
            // SQLite keeps its automatic numbers in a table whose first column is a table name.
            // This drops the rows there that belong to the logs.
            if (!values.first().endsWith(QStringLiteral("NameKeysLog")))
                rows << values.join(u'|');
        }
    }
    return contents;
}

// Player, pair and triple numbers overlap, so a row with the player's number need not be his. The
// test fills the tables with that number, deletes the player, and compares every table before and
// after: exactly his own rows may go.
TEST_F(PlayerTest, DeletingAPlayerRemovesHisRowsAndNoRowOfAPairTripleOrOtherPlayerOfTheSameNumber)
{
    const int kept = AddPlayer(QStringLiteral("Kept"), QStringLiteral("Player"));
    // The extra player moves the next id on, so that in a fresh database the deleted player has
    // number 3, which is also the number of the triples match.
    AddPlayer(QStringLiteral("Spare"), QStringLiteral("Player"));
    const int gone = AddPlayer(QStringLiteral("Gone"), QStringLiteral("Player"));
    // A pair and a triple carry the same number as the player.
    Insert(QStringLiteral("INSERT INTO Pairs (Id,Player1,Player2) VALUES (?,?,?)"), {gone, kept, gone});
    Insert(QStringLiteral("INSERT INTO Triples (Id,Player1,Player2,Player3) VALUES (?,?,?,?)"), {gone, kept, gone, kept});
    // Matches 1 .. 4: singles, pairs, triples, team.
    for (const int type : {0, 1, 4, 2})
        Insert(QStringLiteral("INSERT INTO Matchlog (MatchType) VALUES (?)"), {type});
    // Every table gets a row whose numbers all equal the player's id: in
    // DartsOut that is a mixed-pairs checkout, in SingleStats the triple's
    // statistics of the triples match, elsewhere rows of other things.
    for (const QString& table : Db().TableNames().value_or(QStringList())) {
        auto info = Query();
        ASSERT_TRUE(info->Open(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
        QStringList columns;
        // Takes the integer columns except the primary key, which is left to the database so that
        // the new row cannot collide with an existing one.
        for (info->First(); !info->Eof(); info->Next())
            if (info->AsString(QStringLiteral("type")).startsWith(QStringLiteral("INTEGER"), Qt::CaseInsensitive)
                && info->AsInteger(QStringLiteral("pk")) == 0)
                columns << info->AsString(QStringLiteral("name"));
        // An INSERT with an empty column list is not valid SQL.
        if (columns.isEmpty())
            continue;
        // One value and one placeholder per column; the two counts must match.
        DbParams params;
        for (int i = 0; i < columns.size(); ++i)
            params.positional << gone;
        Insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
               params);
    }
    struct Row {
        int player;
        int match;
        int matchType;
        bool deleted;
    };
    // Checkouts in a single (type 0) and a team match (type 2) belong to the player. Types 1 and 4
    // are pairs and triples, where the same number means the pair or the triple.
    const Row rows[] = {
        {gone, 1, 0, true},   {gone, 4, 2, true},   {gone, 2, 1, false},  {gone, 3, 4, false},
        {kept, 1, 0, false},  {kept, 4, 2, false},
    };
    for (const Row& row : rows)
        Insert(QStringLiteral("INSERT INTO DartsOut (PlayerId,MatchId,MatchType,Outshot) VALUES (?,?,?,40)"),
               {row.player, row.match, row.matchType});
    // The partners of a pair are credited as players; a triple as itself.
    for (const int match : {1, 2, 3, 4})
        for (const int id : {gone, kept})
            Insert(QStringLiteral("INSERT INTO SingleStats (PlayerId,MatchId,Points) VALUES (?,?,1)"), {id, match});
    // This row stays: Savedlegs is not among the tables with removals below, so its expected
    // difference is 0.
    Insert(QStringLiteral("INSERT INTO Savedlegs (FPlayerId,FMatchId) VALUES (?,1)"), {gone});

    const std::map<QString, QStringList> before = TableContents(Db());
    // Id 0 stands for no stored player. The call must fail and leave the tables exactly as they
    // were.
    EXPECT_FALSE(TQovPlayerSmall::DeletePlayer(0, *FConnection));
    EXPECT_EQ(TableContents(Db()), before);

    ASSERT_TRUE(TQovPlayerSmall::DeletePlayer(gone, *FConnection));
    const std::map<QString, QStringList> after = TableContents(Db());
    // One player row, two checkouts (types 0 and 2) and three statistics (matches 1, 2 and 4). Any
    // table not listed must lose nothing.
    const std::map<QString, int> removed = {{QStringLiteral("Players"), 1}, {QStringLiteral("DartsOut"), 2},
                                            {QStringLiteral("SingleStats"), 3}};
    for (const auto& [table, rowsBefore] : before) {
        const QStringList& rowsAfter = after.at(table);
        const int expected = removed.contains(table) ? removed.at(table) : 0;
        // The difference in size alone would miss a row that was altered in place, so the
        // remaining rows are also looked up among the old ones.
        EXPECT_EQ(rowsBefore.size() - rowsAfter.size(), expected) << table.toStdString();
        // What stays is unchanged.
        for (const QString& row : rowsAfter)
            EXPECT_TRUE(rowsBefore.contains(row)) << table.toStdString() << ": " << row.toStdString();
    }
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players WHERE Id=?"), {gone}), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM DartsOut WHERE PlayerId=? AND MatchType IN (0,2)"), {gone}), 0);
    // Two rows are left, both for the triples match 3: one from the filling of all tables and one
    // from the loop over the matches.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM SingleStats WHERE PlayerId=?"), {gone}), 2);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM SingleStats WHERE PlayerId=? AND MatchId<>3"), {gone}), 0);
}

// With the file locked by another writer, saving, renumbering and deleting must each report a
// failure and leave no partial change behind.
TEST_F(PlayerTest, WhileAnotherConnectionWritesNoTaskWritesAnythingAndEachSaysSo)
{
    const int stored = AddPlayer(QStringLiteral("Kept"), QStringLiteral("Player"), 2, 0, 9);
    Insert(QStringLiteral("INSERT INTO DartsOut (PlayerId,Outshot) VALUES (?,40)"), {stored});
    // Held in a variable to the end of the test, so the lock covers all three tasks and the checks
    // after them.
    const auto writer = HoldWriteLock();

    auto player = NewPlayer(QStringLiteral("New"), QStringLiteral("Player"), 2);
    const Result<int> saved = player->SavePlayer(TSameName::TakeOver, true);
    EXPECT_FALSE(saved);
    // Just the beginning is compared, as more text may follow it.
    EXPECT_TRUE(saved.error().startsWith(QStringLiteral("The database is busy, nothing was written."))) << saved.error().toStdString();
    // The record is as it was: no id, no entry, no rebuilt name.
    EXPECT_EQ(player->PlayerId(), 0);
    // The highest entry of type 2 is 9, so a record changed too early would show 10 here.
    EXPECT_EQ(player->Entry(), 0);

    TQovPlayer renumber;
    renumber.SetConnection(*FConnection);
    EXPECT_FALSE(renumber.RenumberEntries(2));
    EXPECT_FALSE(TQovPlayerSmall::DeletePlayer(stored, *FConnection));

    // Reading is still possible while the other connection holds its lock, so the tables can be
    // checked right away.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players")), 1);
    EXPECT_EQ(Number(QStringLiteral("SELECT Entry FROM Players WHERE Id=?"), {stored}), 9);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM DartsOut")), 1);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

}  // namespace
