/*
 * Checks the entry number a new player, pair or triple gets when the stored numbers include a
 * text. StoreNumbersWithAText resets the register to a known state, one way of adding entries is
 * run, and the stored numbers are compared with the run that should follow the highest one. For
 * players, one table of named sources covers the dialog, typed lines, files, another database and
 * draws, so that all of them are held to the same rule. Pairs and triples are checked through the
 * speed line, and pairs also through the register dialog.
 */
#include "domain/knockout/TextToDraw.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/knockout/DrawExchange.h"
#include "engine/knockout/TextDrawImport.h"
#include "engine/players/RegisterSaving.h"
#include "engine/players/SpeedRegistration.h"
#include "tests/engine/knockout/PlayedDrawFixture.h"

#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A register whose numbers of entries an older file or a hand's edit left
// with a text among them: a new entry of any source is numbered after the
// highest number of its type, and the text counts as none.
class EntryNumbersTest : public PlayedDrawTest {
protected:
    // Players of type 0 numbered "n/a" and 7, one of type 1 numbered 30,
    // and nothing else.
    void StoreNumbersWithAText()
    {
        // Emptying these tables makes the method usable again and again within one test, whatever
        // the previous source has stored. The names are fixed words put into the text, since a
        // table name can't be bound.
        for (const char* table : {"Draw", "Tournament", "Pairs", "Triples", "CountyTeam", "Players"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        Exec(u"DELETE FROM Teams WHERE Name<>'NO TEAM'"_s);
        Team = AddTeam(u"Harbour DC"_s, u"HDC"_s);
        const int unnumbered = AddPlayer(u"Una"_s, u"Text"_s, 0, Team);
        // The text is written by an UPDATE after the player has been added.
        Exec(u"UPDATE Players SET Entry='n/a' WHERE Id=?"_s, {unnumbered});
        AddPlayer(u"Sev"_s, u"Seven"_s, 0, Team, 7);
        // The 30 is a trap: a source that looked for the highest number over all types would go on
        // with 31 instead of 8.
        AddPlayer(u"Thir"_s, u"Ty"_s, 1, Team, 30);
    }

    // The numbers of the players of type 0 the source added, in order.
    QString AddedNumbers()
    {
        // Leaves out the two stored players of type 0 by their last names, so no added player may
        // be called Text or Seven. The inner query sorts before the numbers are joined, which
        // gives for example "8,9" for two new players.
        return Text(u"SELECT GROUP_CONCAT(Entry) FROM (SELECT Entry FROM Players WHERE Playertype=0"
                    " AND Lastname NOT IN ('Text','Seven') ORDER BY Entry)"_s);
    }

    // The team name is the one StoreNumbersWithAText stores.
    static TRegisterPlayer SourcePlayer(const QString& AFirst, const QString& ALast, int ASourceId)
    {
        TRegisterPlayer player;
        player.FirstName = AFirst;
        player.LastName = ALast;
        player.TeamName = u"Harbour DC"_s;
        player.SourceId = ASourceId;
        return player;
    }

    int Team = 0;
};

TEST_F(EntryNumbersTest, EverySourceNumbersANewPlayerAfterTheHighestNumber)
{
    // A draw file of eight players, written before the register is cleared.
    DrawSheet played;
    const QString drawFile = TempPath(u"eight.dre"_s);
    // The eight players exist only in the file once the register is cleared, so importing it has
    // to add them again.
    ASSERT_TRUE(ExportDrawToFile(Db(), PlayedDraw(0, AddPlayers(8), played), drawFile));
    const QString playersFile =
        TempFile(u"players.csv"_s, "0;Ann;Lee;Harbour DC;HDC;;;\r\n0;Bob;Ray;Harbour DC;HDC;;;");

    // The lambdas capture by reference and run later, in the loop. They therefore read the Team of
    // the current pass, which StoreNumbersWithAText has just set; a copy taken here would hold an
    // outdated id. An ASSERT inside a lambda leaves only that lambda, not the test. To cover a
    // further way of adding players, add a name and a lambda.
    const std::pair<const char*, std::function<void()>> sources[] = {
        {"register dialog",
         [&] {
             TSinglesEntry entry;
             entry.TeamId = Team;
             entry.FirstName = u"Ann"_s;
             entry.LastName = u"Lee"_s;
             const Result<int> saved = SavePlayerEntry(entry, TSameName::New, Db());
             ASSERT_TRUE(saved) << saved.error().toStdString();
         }},
        {"typed speed line",
         [&] {
             const Result<TSpeedEntry> saved = SaveSpeedEntry(Db(), TSpeedKind::skPlayers, u"Ann Lee"_s, 0, Team);
             ASSERT_TRUE(saved) << saved.error().toStdString();
         }},
        {"speed file",
         [&] {
             const Result<TSpeedImport> imported =
                 ImportSpeedEntries(Db(), TSpeedKind::skPlayers, {u"Ann Lee"_s, u"Bob Ray"_s}, sifPlain, 0, Team);
             ASSERT_TRUE(imported) << imported.error().toStdString();
         }},
        {"players file",
         [&] {
             const Result<TImportCounts> counts = ImportPlayers(Db(), playersFile);
             ASSERT_TRUE(counts) << counts.error().toStdString();
             EXPECT_EQ(counts.value().Imported, 2);
         }},
        {"players of another database",
         [&] {
             const Result<TStoredPlayers> added =
                 ImportSourcePlayers({SourcePlayer(u"Ann"_s, u"Lee"_s, 4), SourcePlayer(u"Bob"_s, u"Ray"_s, 9)}, Db());
             ASSERT_TRUE(added) << added.error().toStdString();
             EXPECT_EQ(added.value().Count, 2);
         }},
        {"text draw",
         [&] {
             // Four matches with two names each bring in eight players.
             const Result<TTextDraw> parsed =
                 ParseDrawText(u"Ann Lee v Bob Ray\nCy Fox v Dan Oak\nEve Elm v Fay Ash\nGuy Yew v Hal Ivy\n"_s,
                               TTextImportKind::Draw);
             ASSERT_TRUE(parsed);
             DrawSheet sheet;
             // The sheet gets its connection and its placements before the import is handed the
             // sheet.
             sheet.SetAdoConnection(*FConnection);
             StoreSheetPlacements(sheet, Db());
             const Result<int> id = ImportTextDraw(Db(), parsed.value(), PlayedDrawSettings(0), sheet);
             ASSERT_TRUE(id) << id.error().toStdString();
         }},
        {"draw file",
         [&] {
             const Result<int> id = ImportDrawFile(Db(), drawFile);
             ASSERT_TRUE(id) << id.error().toStdString();
         }},
    };
    for (const auto& [name, source] : sources) {
        // Puts the name of the source into each failure message of this pass, as all passes share
        // the same checks.
        SCOPED_TRACE(name);
        // Each source starts from the same register with 7 as the highest number of type 0, so the
        // order of the table doesn't matter.
        StoreNumbersWithAText();
        source();
        const QString numbers = AddedNumbers();
        // GROUP_CONCAT over no rows gives NULL, so an empty text means that the source added
        // nobody. Stopping here is clearer than a failed comparison with "8", which the count of
        // commas plus one would lead to.
        ASSERT_FALSE(numbers.isEmpty());
        QStringList expected;
        // The expected run is as long as the number of players found: "8,9" has one comma, so i
        // takes 0 and 1 and gives 8 and 9. A gap, a repeated number or a wrong start makes the
        // texts differ.
        for (qsizetype i = 0; i < numbers.count(u',') + 1; ++i)
            expected << QString::number(8 + i);
        EXPECT_EQ(numbers, expected.join(u','));
        // Adding players must not rewrite the text that was there before.
        EXPECT_EQ(Text(u"SELECT Entry FROM Players WHERE Lastname='Text'"_s), u"n/a"_s);
    }
}

// The entries of pairs and triples follow the same rule: a new one of the
// speed window or the register dialog is numbered after the highest number of
// its type.
TEST_F(EntryNumbersTest, ANewPairOrTripleIsNumberedAfterTheHighestNumber)
{
    StoreNumbersWithAText();
    std::vector<int> players;
    // These players serve as members of the entries below and are stored with the number 0.
    for (const QString& last : {u"One"_s, u"Two"_s, u"Three"_s, u"Four"_s, u"Five"_s, u"Six"_s})
        players.push_back(AddPlayer(u"Pat"_s, last, 0, Team, 0));
    Exec(u"INSERT INTO Pairs (Player1,Player2,Playertype,DisplayName,Entry) VALUES (?,?,0,'Old','n/a')"_s,
         {players[0], players[1]});
    Exec(u"INSERT INTO Pairs (Player1,Player2,Playertype,DisplayName,Entry) VALUES (?,?,0,'Five',5)"_s,
         {players[2], players[3]});
    // The stored pairs carry "n/a" and 5, so the typed pair gets 5 + 1 = 6.
    const Result<TSpeedEntry> typed = SaveSpeedEntry(Db(), TSpeedKind::skPairs, u"Ann Lee/Bob Ray"_s, 0, Team);
    ASSERT_TRUE(typed) << typed.error().toStdString();
    EXPECT_EQ(Number(u"SELECT Entry FROM Pairs WHERE Id=?"_s, {typed.value().Id}), 6);

    TPairEntry entry;
    entry.Player1 = players[4];
    entry.Player2 = players[5];
    entry.TeamId = Team;
    entry.Display = u"Pats"_s;
    // The dialog goes on from the pair the speed line has just stored, 6 + 1 = 7, so this step
    // depends on the one before.
    const Result<int> saved = SavePairEntry(entry, Db());
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_EQ(Number(u"SELECT Entry FROM Pairs WHERE Id=?"_s, {saved.value()}), 7);
    EXPECT_EQ(Text(u"SELECT Entry FROM Pairs WHERE DisplayName='Old'"_s), u"n/a"_s);

    // Triples are numbered on their own: after "n/a" and 4 comes 5, although the pairs have
    // already reached 7.
    Exec(u"INSERT INTO Triples (Player1,Player2,Player3,Playertype,DisplayName,Entry)"
         " VALUES (?,?,?,0,'Old','n/a'),(?,?,?,0,'Four',4)"_s,
         {players[0], players[1], players[2], players[3], players[4], players[5]});
    const Result<TSpeedEntry> triple =
        SaveSpeedEntry(Db(), TSpeedKind::skTriples, u"Cy Fox/Dan Oak/Eve Elm"_s, 0, Team);
    ASSERT_TRUE(triple) << triple.error().toStdString();
    EXPECT_EQ(Number(u"SELECT Entry FROM Triples WHERE Id=?"_s, {triple.value().Id}), 5);
}

}  // namespace
