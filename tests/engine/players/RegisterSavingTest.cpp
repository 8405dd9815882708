/*
 * Checks what the register accepts, refuses and writes when players, pairs, teams and team entries
 * are saved. The tests fill an entry struct or a TTeam, pass it to a save function with the test
 * database, and then read the result back through the record classes or with plain SQL. A save
 * returns a Result: an error text when the input is refused, the row's id when it is written, or 0
 * when the operator has to be asked first. Refusals are also checked against the tables, which
 * must stay as they were. The shared fixture supplies the team Kent and players with running
 * names.
 */
#include "domain/util/MessageBoxes.h"
#include "engine/players/RegisterSaving.h"
#include "storage/records/PlayerLists.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "tests/storage/db/RegisterFixture.h"

#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;
using enum TRegEntryType;

namespace {

// Adds the team Kent and builders for players and team entries to the register fixture. GoogleTest
// makes a new object for each test, so the name counter starts at 0 every time.
class RegisterSavingTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because AddTeam writes into the register it prepares.
        RegisterTest::SetUp();
        FKent = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"), 1, 2);
    }

    // APlayers new men of Kent.
    std::vector<int> Men(int ACount, int APlayertype = 0)
    {
        // FNextName runs on across calls, so a second call within one test gives new names and not
        // namesakes. The first call for two players gives First0 Last0 and First1 Last1.
        std::vector<int> ids;
        for (int i = 0; i < ACount; ++i, ++FNextName)
            ids.push_back(AddPlayer(QStringLiteral("First%1").arg(FNextName), QStringLiteral("Last%1").arg(FNextName),
                                    APlayertype, FKent));
        return ids;
    }

    // Builds a complete entry that a test can then spoil in one field. The id is left at its
    // default, so saving the entry adds a row; a test that wants to overwrite sets Id itself.
    TTeamEntry Team(TRegEntryType AType, std::vector<int> AMembers, int APlayertype = 0)
    {
        TTeamEntry entry;
        entry.Type = AType;
        entry.Members = std::move(AMembers);
        entry.Playertype = APlayertype;
        entry.TeamId = FKent;
        entry.Display = QStringLiteral("Kent A");
        // A men's county without a division is refused, so counties get one here and the other
        // types get 0.
        entry.Division = AType == etCounty ? 2 : 0;
        return entry;
    }

    // AConfirm stands for the operator's yes to overwriting. It matters for an entry that is
    // already stored: with false the save succeeds with the value 0 and writes nothing.
    Result<int> Save(const TTeamEntry& AEntry, bool AConfirm = true)
    {
        return SaveTeamEntry(AEntry, AConfirm, Db());
    }

    // Gives the texts of the saved entries of one type. The type must have a list type, as the
    // optional is dereferenced unchecked, so etSingles must not be passed. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    QStringList Listed(TRegEntryType AType, int APlayertype, int ASize)
    {
        TQovStringList list;
        EXPECT_TRUE(ListEntries(list, APlayertype, ASize, *RegEntryTypeInfo(AType).ListType, false, Db()));
        return ItemTexts(list);
    }

    int FKent = 0;
    int FNextName = 0;
};

TEST_F(RegisterSavingTest, ASinglesPlayerIsSavedAndLoadedBackWithEveryField)
{
    TSinglesEntry entry;
    entry.TeamId = FKent;
    entry.FirstName = QStringLiteral("Ann");
    // The apostrophe shows that a quote character in a name survives the way into the database and
    // back.
    entry.LastName = QStringLiteral("O'Hara");
    entry.PlayerNumber = QStringLiteral("B123");
    entry.Soundfile = QStringLiteral("ann");
    entry.Suffix = QStringLiteral("Jr");
    entry.Paid = true;
    // The number arrives as typed text and is read back below as the integer 17.
    entry.EntryText = QStringLiteral("17");
    entry.Playertype = 1;
    entry.DateOfBirth = QDate(1990, 5, 4);
    // Without a namesake in the register, Ask saves straight away and returns the new id.
    const Result<int> saved = SavePlayerEntry(entry, TSameName::Ask, Db());
    ASSERT_TRUE(saved) << saved.error().toStdString();

    TQovPlayer player;
    player.SetConnection(Db());
    ASSERT_TRUE(player.LoadPlayerFromDatabase(saved.value()));
    EXPECT_EQ(player.PName(), QStringLiteral("Ann O'Hara"));
    EXPECT_EQ(player.Team().TeamName(), QStringLiteral("Kent"));
    EXPECT_EQ(player.Player(), QStringLiteral("B123"));
    EXPECT_EQ(player.Soundfile(), QStringLiteral("ann"));
    EXPECT_EQ(player.Suf(), QStringLiteral("Jr"));
    EXPECT_TRUE(player.Paid());
    EXPECT_EQ(player.Entry(), 17);
    EXPECT_EQ(player.Playertype(), 1);
    EXPECT_EQ(player.DateOfBirth(), QDate(1990, 5, 4));

    // Edited: the same row takes the new name.
    entry.PlayerId = saved.value();
    entry.LastName = QStringLiteral("Lee");
    // Text that is no number does not stop the save.
    entry.EntryText = QStringLiteral("x");
    // With PlayerId set the save updates that row and returns the same id; the count of 1 below
    // shows that no second row was added.
    ASSERT_EQ(SavePlayerEntry(entry, TSameName::Ask, Db()).value(), saved.value());
    // Name holds first and last name joined, so an edit of the last name alone has to rewrite it
    // too.
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Players WHERE Id=?"), {saved.value()}), QStringLiteral("Ann Lee"));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players")), 1);
}

TEST_F(RegisterSavingTest, AnIncompletePlayerIsNotSaved)
{
    const struct {
        const char* what;
        int team;
        QString first;
        QString last;
    } cases[] = {
        {"no team", 0, QStringLiteral("Ann"), QStringLiteral("Lee")},
        {"blank first name", FKent, QStringLiteral("  "), QStringLiteral("Lee")},
        {"no last name", FKent, QStringLiteral("Ann"), QString()},
    };
    // The three gaps share one message, so the label in each row is what tells the failures apart.
    for (const auto& c : cases) {
        TSinglesEntry entry;
        entry.TeamId = c.team;
        entry.FirstName = c.first;
        entry.LastName = c.last;
        const Result<int> saved = SavePlayerEntry(entry, TSameName::Ask, Db());
        ASSERT_FALSE(saved) << c.what;
        EXPECT_EQ(saved.error(), QString::fromUtf16(SinglesIncompleteText)) << c.what;
    }
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players")), 0);
}

// A name that is no text (a zero character, a control character or a
// non-character, which cleaning would drop so that "Bo\0x" met "Box", or a
// lone surrogate, bytes that were no text) is refused wherever it enters the
// register, and nothing is written.
TEST_F(RegisterSavingTest, ANameThatIsNoTextIsRefusedWhereverItEntersTheRegister)
{
    // Box Two is the player that a cleaned "Bo\0x" Two would hit. As the dialog path saves with
    // Overwrite, a name cleaned instead of refused would change his row.
    AddPlayer(u"Box"_s, u"Two"_s, 0, FKent);
    // Each pair holds a name and the part of the error text that must name its fault. 0xDC80 is a
    // low surrogate without its high half, so it encodes no character.
    const std::pair<QString, QString> names[] = {
        {u"Bo"_s + QChar(u'\0') + u"x"_s, u"holds a zero character"_s},
        {u"Bo"_s + QChar(0xDC80) + u"x"_s, u"holds bytes that are not text"_s},
        {u"Bo\uFFFFx"_s, u"holds the non-character U+FFFF"_s},
        {u"Bo\uFDD0x"_s, u"holds the non-character U+FDD0"_s},
        {u"Bo\u0085x"_s, u"holds the control character U+0085"_s},
    };
    // These snapshots are compared after each refusal, so an added row and a changed name would
    // both show.
    const QString players = Text(u"SELECT group_concat(Name) FROM Players"_s);
    const QString teams = Text(u"SELECT group_concat(Name) FROM Teams"_s);
    // The lambdas have different types, and std::function lets them share one array. Each path
    // takes only the bad name and fills in valid values for the rest, so the name is the sole
    // reason for a refusal.
    const std::pair<const char*, std::function<Result<int>(const QString&)>> paths[] = {
        {"register dialog",
         [&](const QString& AName) {
             TSinglesEntry entry;
             entry.TeamId = FKent;
             entry.FirstName = AName;
             entry.LastName = u"Two"_s;
             return SavePlayerEntry(entry, TSameName::Overwrite, Db());
         }},
        {"quick add-players window",
         [&](const QString& AName) { return SaveNamedPlayer(u"Ann "_s + AName, 0, FKent, 0, TSameName::New, Db()); }},
        {"team dialog",
         [&](const QString& AName) {
             TTeam team;
             team.SetConnection(Db());
             team.SetTeamName(AName);
             team.SetTeamShort(u"BOX"_s);
             // False marks a new team, true an edited one that is already stored.
             return SaveEditedTeam(team, false, Db());
         }},
    };
    for (const auto& [path, save] : paths) {
        for (const auto& [name, fault] : names) {
            SCOPED_TRACE(path);
            const Result<int> saved = save(name);
            ASSERT_FALSE(saved);
            EXPECT_TRUE(saved.error().contains(fault)) << saved.error().toStdString();
            EXPECT_EQ(Text(u"SELECT group_concat(Name) FROM Players"_s), players);
            EXPECT_EQ(Text(u"SELECT group_concat(Name) FROM Teams"_s), teams);
        }
    }
}

// A long name is cleaned before it is cut or measured: a name followed by
// invisible tags is the name, and the quote of a name beyond its column
// holds whole characters only.
TEST_F(RegisterSavingTest, ALongNameIsCleanedBeforeItIsCutOrMeasured)
{
    const QString smile = QString::fromUcs4(U"\U0001F600");
    // A tag character takes two UTF-16 units, so the 300 tags add 600 units. Measured before
    // cleaning, the name would be far beyond its column; cleaned, only the smile is left.
    const QString tags = QString::fromUcs4(U"\U000E0061").repeated(300);
    const Result<int> saved = SaveNamedPlayer(u"Ann "_s + smile + tags, 0, FKent, 0, TSameName::New, Db());
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_EQ(Text(u"SELECT Lastname FROM Players WHERE Id=?"_s, {saved.value()}), smile);

    // The smile takes two units, so 29 letters and a smile make 31 against a limit of 30. A cut at
    // 30 would split the smile, so the quote ends after the 29 letters.
    const QString letters(29, u'k');
    const struct {
        QString First;
        QString Last;
        QString Expected;
    } cases[] = {
        {u"Ann"_s, letters + smile, u"The last name \""_s + letters + u"...\" is longer than 30 characters."_s},
        {QString(19, u'f') + u"q\u0301"_s, u"Lee"_s,
         u"The first name \""_s + QString(19, u'f') + u"...\" is longer than 20 characters."_s},
    };
    for (const auto& c : cases) {
        TSinglesEntry entry;
        entry.TeamId = FKent;
        entry.FirstName = c.First;
        entry.LastName = c.Last;
        EXPECT_EQ(SavePlayerEntry(entry, TSameName::New, Db()).error(), c.Expected);
        // StoredPlayerName must give the same text as the save, so that both judge a name by one
        // rule.
        EXPECT_EQ(StoredPlayerName(c.First, c.Last).error(), c.Expected);
    }
}

TEST_F(RegisterSavingTest, ANamesakeIsOverwrittenOnlyWhenTheOperatorSaysSo)
{
    const int ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, FKent);
    TSinglesEntry entry;
    entry.TeamId = FKent;
    entry.FirstName = QStringLiteral("Ann");
    entry.LastName = QStringLiteral("Lee");
    entry.Suffix = QStringLiteral("Sr");

    // A namesake is no error under Ask: the result is a success with the value 0, which callers
    // must not take for a player id.
    const Result<int> asked = SavePlayerEntry(entry, TSameName::Ask, Db());
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked.value(), 0) << "the window asks first";
    EXPECT_EQ(Text(QStringLiteral("SELECT Suf FROM Players WHERE Id=?"), {ann}), QString());
    // No message box has been shown: asking is left to the caller.
    EXPECT_TRUE(Script().Shown().empty());

    // Overwrite returns the id of the stored namesake, whose row takes the new suffix; no second
    // Ann Lee appears.
    ASSERT_EQ(SavePlayerEntry(entry, TSameName::Overwrite, Db()).value(), ann);
    EXPECT_EQ(Text(QStringLiteral("SELECT Suf FROM Players WHERE Id=?"), {ann}), QStringLiteral("Sr"));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Players")), 1);
}

TEST_F(RegisterSavingTest, APairIsSavedWithItsPlayersAndNumbered)
{
    const std::vector<int> women = Men(2, 1);
    // The "0" as entry text leaves the numbering to the save, which gives 1 to the first pair in
    // an empty table.
    TPairEntry entry{0, women[0], women[1], 1, FKent, QStringLiteral("Kent Ladies"), true, QStringLiteral("0")};
    const Result<int> saved = SavePairEntry(entry, Db());
    ASSERT_TRUE(saved) << saved.error().toStdString();

    TQovPairs pair;
    pair.SetConnection(Db());
    EXPECT_TRUE(pair.FillPair(saved.value(), 0));
    EXPECT_EQ(pair.Player(0)->PlayerId(), women[0]);
    EXPECT_EQ(pair.Player(1)->PlayerId(), women[1]);
    EXPECT_EQ(pair.Team().Id(), FKent);
    EXPECT_EQ(pair.Team().Display(), QStringLiteral("Kent Ladies"));
    EXPECT_EQ(pair.PlayerType(), 1);
    EXPECT_TRUE(pair.Paid());
    EXPECT_EQ(pair.Entry(), 1);
    // The list shows the display name and then each player as initial and last name. Last0 and
    // Last1 depend on these two being the first players this test creates.
    EXPECT_EQ(Listed(etPairs, 1, 0), QStringList(QStringLiteral("Kent Ladies - F. Last0/F. Last1")));

    // Each row leaves out or blanks one thing. The prompt text of the team selection counts as no
    // display name, so an untouched selection cannot be saved as a name.
    const struct {
        const char* what;
        TPairEntry entry;
    } incomplete[] = {
        {"one player", {0, women[0], 0, 1, FKent, QStringLiteral("X"), false, {}}},
        {"no team", {0, women[0], women[1], 1, 0, QStringLiteral("X"), false, {}}},
        {"blank display", {0, women[0], women[1], 1, FKent, QStringLiteral("  "), false, {}}},
        {"select text", {0, women[0], women[1], 1, FKent, QString::fromUtf16(SelectTeamText), false, {}}},
    };
    for (const auto& c : incomplete) {
        const Result<int> refused = SavePairEntry(c.entry, Db());
        ASSERT_FALSE(refused) << c.what;
        EXPECT_EQ(refused.error(), QString::fromUtf16(PairIncompleteText)) << c.what;
    }
    // The one row is the pair saved at the start.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Pairs")), 1);
}

TEST_F(RegisterSavingTest, EveryTeamEntryTypeIsSavedAndLoadedBackWithItsMembers)
{
    const struct {
        TRegEntryType type;
        int playertype;
        int size;
    } cases[] = {
        {etTriples, 0, 3},    {etTeamOf4, 0, 4},  {etSixNations, 0, 5}, {etSixNations, 1, 3},
        {etSuperLeague, 0, 7}, {etCounty, 0, 12}, {etCounty, 3, 5},     {etCelticCup, 1, 7},
        {etSuperLeaguePairs, 0, 4},
    };
    // For each type the entry is saved, loaded through the record class, compared member by member
    // and looked up in its list. The sizes in the table must match the member count of the type
    // and player type, such as 5 for men's and 3 for women's Six Nations.
    for (const auto& c : cases) {
        const TRegEntryTypeInfo& info = RegEntryTypeInfo(c.type);
        std::vector<int> members = Men(c.size, c.playertype);
        // Some types have pairs as members, so their ids must come from Pairs and not from
        // Players. Each player is paired with himself here, which is enough to get distinct pair
        // rows.
        if (info.MembersArePairs) {
            std::vector<int> pairs;
            for (int id : members)
                pairs.push_back(Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,TeamId,Playertype)"
                                                      " VALUES (?,?,?,?)"),
                                       {id, id, FKent, c.playertype}));
            // From here on members holds what the entry stores, and the comparison after loading
            // uses the same ids.
            members = pairs;
        }
        TTeamEntry entry = Team(c.type, members, c.playertype);
        const Result<int> saved = Save(entry);
        ASSERT_TRUE(saved) << info.Text.toStdString() << ": " << saved.error().toStdString();

        TQovTeamData loaded;
        loaded.SetConnection(Db());
        EXPECT_TRUE(loaded.FillTheTeam(saved.value(), info.SaveType, true));
        // This must hold before the members are compared, as the loop below reads them from the
        // loaded record.
        ASSERT_EQ(loaded.Id(), saved.value()) << info.Text.toStdString();
        EXPECT_EQ(loaded.Team().Id(), FKent);
        EXPECT_EQ(loaded.Team().Display(), QStringLiteral("Kent A"));
        EXPECT_EQ(loaded.PlayerType(), c.playertype);
        for (int i = 0; i < c.size; ++i) {
            const int id = info.MembersArePairs ? loaded.Pair(i)->Id() : loaded.Player(i)->PlayerId();
            // Comparing by position shows that the order of the members is kept, not just the set
            // of them.
            EXPECT_EQ(id, members[std::size_t(i)]) << info.Text.toStdString() << " member " << i;
        }
        // The entry is listed among the saved entries of its kind.
        const int size = RegSavedEntriesSize(c.type, c.size);
        // Sized types are looked up with their size, the others with 0. Exactly one entry is
        // expected, which relies on the clean-up below.
        EXPECT_EQ(Listed(c.type, c.playertype, size).size(), 1) << info.Text.toStdString();
        // Types with the same save kind share a table, as Team of 4 and Six Nations share
        // FourPersTeam. Emptying it after each round keeps an earlier entry out of the next count.
        Exec(QStringLiteral("DELETE FROM ") + (info.SaveType == TSaveTeamtype::stTriples ? QStringLiteral("Triples")
                                               : info.SaveType == TSaveTeamtype::stFourFiveplayers
                                                   ? QStringLiteral("FourPersTeam")
                                                   : QStringLiteral("CountyTeam")));
    }
}

TEST_F(RegisterSavingTest, AnIncompleteTeamIsNotSaved)
{
    const std::vector<int> men = Men(3);
    const struct {
        const char* what;
        TTeamEntry entry;
    } cases[] = {
        {"empty member", Team(etTriples, {men[0], 0, men[2]})},
        {"no members", Team(etTeamOf4, {})},
        {"no display", [&] { auto e = Team(etTriples, men); e.Display.clear(); return e; }()},
        {"no team", [&] { auto e = Team(etTriples, men); e.TeamId = 0; return e; }()},
        {"county without division", [&] { auto e = Team(etCounty, men); e.Division = 0; return e; }()},
    };
    for (const auto& c : cases) {
        const Result<int> refused = Save(c.entry);
        ASSERT_FALSE(refused) << c.what;
        EXPECT_EQ(refused.error(), QString::fromUtf16(TeamIncompleteText)) << c.what;
    }
    // Boys and girls counties have no division.
    TTeamEntry boys = Team(etCounty, Men(5, 2), 2);
    // Team() puts counties in division 2, so it has to be cleared by hand for this case.
    boys.Division = 0;
    EXPECT_TRUE(Save(boys));
    // The boys' entry is the only row: the refused county and triples left nothing behind.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM CountyTeam")), 1);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Triples")), 0);
}

TEST_F(RegisterSavingTest, AStoredEntryIsOverwrittenOnlyWhenConfirmedAndKeepsItsKind)
{
    TTeamEntry league = Team(etSuperLeague, Men(7));
    const Result<int> first = Save(league);
    ASSERT_TRUE(first);
    // Setting the id turns the next save from an insert into an overwrite of this row.
    league.Id = first.value();
    league.Display = QStringLiteral("Kent B");

    // Unconfirmed, the call succeeds with 0 and the stored name stays Kent A, just as Ask does for
    // a player with a namesake.
    const Result<int> unconfirmed = Save(league, false);
    ASSERT_TRUE(unconfirmed);
    EXPECT_EQ(unconfirmed.value(), 0) << "the window asks first";
    EXPECT_EQ(Text(QStringLiteral("SELECT DisplayName FROM CountyTeam")), QStringLiteral("Kent A"));

    ASSERT_EQ(Save(league).value(), first.value());
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM CountyTeam")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT DisplayName FROM CountyTeam")), QStringLiteral("Kent B"));
    // Still a Super League entry, listed as one.
    EXPECT_EQ(Number(QStringLiteral("SELECT Teamtype FROM CountyTeam")), 5);
    EXPECT_EQ(Listed(etSuperLeague, 0, 7).size(), 1);
}

TEST_F(RegisterSavingTest, TriplesAreNumberedUnlessANumberIsTypedAndKeepItWhenEdited)
{
    TTeamEntry typed = Team(etTriples, Men(3));
    typed.EntryText = QStringLiteral("40");
    typed.Paid = true;
    const Result<int> first = Save(typed);
    ASSERT_TRUE(first);
    // No number is typed here, so the save gives the one after the stored 40, which is 41.
    const Result<int> second = Save(Team(etTriples, Men(3)));
    ASSERT_TRUE(second);
    EXPECT_EQ(Number(QStringLiteral("SELECT Entry FROM Triples WHERE Id=?"), {first.value()}), 40);
    EXPECT_EQ(Number(QStringLiteral("SELECT Entry FROM Triples WHERE Id=?"), {second.value()}), 41);
    // True is stored as -1 in this column, so SQL that looks for 1 would miss paid entries.
    EXPECT_EQ(Number(QStringLiteral("SELECT Paid FROM Triples WHERE Id=?"), {first.value()}), -1);

    // Edited with the number shown in the window: the number stays.
    typed.Id = first.value();
    typed.Display = QStringLiteral("Kent C");
    // EntryText still holds 40. An edit must not draw a new number, although 41 has been given out
    // since.
    ASSERT_TRUE(Save(typed));
    EXPECT_EQ(Number(QStringLiteral("SELECT Entry FROM Triples WHERE Id=?"), {first.value()}), 40);
}

}  // namespace

// A name typed into the team dialog that the register cleans (a zero-width
// space, a letter and its accent typed apart) is written in its cleaned form
// into the team's row and every place that keeps its name, so that the next
// rename still finds them all.
TEST_F(RegisterSavingTest, AnEditedTeamNameIsCleanedAlikeInItsRowItsEntriesAndItsLegs)
{
    // A failed save becomes 0 here, and the check below then stops the test before the id is used.
    const int pair = Save(Team(etPairs, Men(2))).valueOr(0);
    ASSERT_GT(pair, 0);
    Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,FMatchType,FCountry) VALUES"
         " (1,1,0,?,?,1,'Kent')"_s,
         {pair, pair});
    // The texts of the team's row, its pair and its leg.
    const auto texts = [&] {
        // In SQL, joining with NULL gives NULL, so a missing row in any of the three places makes
        // the whole text differ from what is expected.
        return Text(u"SELECT (SELECT Name FROM Teams WHERE Id=?)||'|'||(SELECT TeamName FROM Pairs WHERE Id=?)||'|'||"
                    " (SELECT FCountry FROM Savedlegs)"_s,
                    {FKent, pair});
    };
    ASSERT_EQ(texts(), u"Kent|Kent|Kent"_s);
    // The renames build on one another: each starts from the name stored by the one before. A
    // place missed in one round would no longer match the old name in the next, and the last round
    // leads back to Kent.
    const struct {
        QString Typed;
        QString Stored;
    } renames[] = {
        {u"Kent\u200B Town"_s, u"Kent Town"_s},
        {u"Ko\u0308ln"_s, u"K\u00F6ln"_s},
        {u"Kent"_s, u"Kent"_s},
    };
    for (const auto& rename : renames) {
        SCOPED_TRACE(rename.Stored.toStdString());
        TTeam team;
        team.SetConnection(Db());
        // The id has to be set before LoadTeam, which looks the row up by it.
        team.SetId(FKent);
        ASSERT_TRUE(team.LoadTeam(TLoadTeamBy::ltLoadById));
        team.SetTeamName(rename.Typed);
        const Result<int> saved = SaveEditedTeam(team, true, Db());
        ASSERT_TRUE(saved) << saved.error().toStdString();
        // The save also puts the cleaned name back into the caller's object, so it agrees with the
        // row.
        EXPECT_EQ(team.TeamName(), rename.Stored);
        // QString::arg replaces every %1 in the text, so one argument fills all three places.
        EXPECT_EQ(texts(), u"%1|%1|%1"_s.arg(rename.Stored));
    }
}

// A team name that is blank once cleaned (blanks, zero-width spaces) is
// refused with the register's message, for a stored team renamed and for a
// new one, and nothing is written.
TEST_F(RegisterSavingTest, ABlankTeamNameIsRefusedWithItsMessage)
{
    // Id, name and short name are joined so that a changed short name would show as well as a new
    // row.
    const QString before = Text(u"SELECT group_concat(Id || ':' || Name || ':' || ShortName) FROM Teams"_s);
    for (const QString& blank : {QString(), u"   "_s, u"\u200B\u200B"_s}) {
        // Kent's id takes the path of a stored team, 0 that of a new one, which has nothing to
        // load.
        for (const int id : {FKent, 0}) {
            SCOPED_TRACE(id);
            TTeam team;
            team.SetConnection(Db());
            team.SetId(id);
            if (id > 0) {
                ASSERT_TRUE(team.LoadTeam(TLoadTeamBy::ltLoadById));
            }
            team.SetTeamName(blank);
            // A valid short name leaves the blank name as the only reason to refuse, and BLK would
            // show in the snapshot if it were written.
            team.SetTeamShort(u"BLK"_s);
            const Result<int> saved = SaveEditedTeam(team, id > 0, Db());
            ASSERT_FALSE(saved);
            EXPECT_EQ(saved.error(), u"Teamname blank !"_s);
            EXPECT_EQ(Text(u"SELECT group_concat(Id || ':' || Name || ':' || ShortName) FROM Teams"_s), before);
        }
    }
}
