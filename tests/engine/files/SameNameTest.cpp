/*
 * Runs names that differ only in letter case, Unicode composition, blanks or invisible characters
 * through the ways a player or team gets into the register, and checks that they meet one row. The
 * first test resets the register before each entry of a table of imports and lookups, runs the
 * entry, then applies one shared check to the stored rows. The second starts with no players and
 * puts both spellings into a single file, so the match has to happen between two lines rather than
 * against an old row.
 */
#include "engine/files/MatchImportPlayers.h"
#include "engine/files/PairsFile.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterImport.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/players/SpeedRegistration.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "tests/storage/db/RegisterFixture.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A register written by an earlier build, which kept names as they came: the
// player "José Man" with his accent typed as a mark of its own, in the team
// "Zürich" spelt the same way. Every import and lookup that meets the name
// in another spelling finds these rows and adds none.
class SameNameTest : public RegisterTest {
protected:
    void StoreAsAnEarlierBuild()
    {
        // Pairs and CountyTeam hold ids of players and teams, so they are emptied before the
        // tables they point to.
        for (const char* table : {"Pairs", "CountyTeam", "Players", "Teams"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        // U+0308 is a combining mark after a plain u, while most of the imports below bring the
        // single character U+00FC. The strings are unequal until they are normalized. The team
        // goes in first because the player needs its id.
        StoredTeam = AddTeam(u"Zu\u0308rich"_s, u"ZUR"_s);
        StoredPlayer = AddPlayer(u"Jose\u0301"_s, u"Man"_s, 0, StoredTeam, 1);
    }

    // Counts the rows that NameLevel relates to AName at whatever level, as it gives NULL for
    // names that are not alike. The table name is put into the SQL text because SQLite binds
    // values only, not identifiers.
    qint64 Named(const QString& ATable, const QString& AName)
    {
        return Number(u"SELECT COUNT(*) FROM %1 WHERE NameLevel(Name,?) IS NOT NULL"_s.arg(ATable), {AName});
    }

    // Still one José Man, the stored row, and one Zürich.
    void ExpectTheStoredRows()
    {
        EXPECT_EQ(Named(u"Players"_s, u"Jos\u00E9 Man"_s), 1);
        // The count alone would still pass if an import deleted the old row and wrote a new one,
        // so the id is compared too. With one matching row, MIN(Id) is simply its id.
        EXPECT_EQ(Number(u"SELECT MIN(Id) FROM Players WHERE NameLevel(Name,'Jos\u00E9 Man') IS NOT NULL"_s),
                  StoredPlayer);
        EXPECT_EQ(Named(u"Teams"_s, u"Z\u00FCrich"_s), 1);
        EXPECT_EQ(Number(u"SELECT MIN(Id) FROM Teams WHERE NameLevel(Name,'Z\u00FCrich') IS NOT NULL"_s), StoredTeam);
    }

    // Starts with the UTF-8 byte order mark and puts CRLF between the lines, with none after the
    // last.
    QString Utf8File(const QString& AName, const QStringList& ALines)
    {
        return TempFile(AName, "\xEF\xBB\xBF" + ALines.join(u"\r\n"_s).toUtf8());
    }

    // One leg in which only the left side is known to the register: Harbour and Cy Fox are new
    // after each reset.
    static TScoreXmlBody SuperLeague()
    {
        TScoreXmlBody body;
        body.Format.PlayerLeft = u"Z\u00FCrich"_s;
        body.Format.PlayerRight = u"Harbour"_s;
        body.Format.GameType = u"SUPER LEAGUE"_s;
        body.Format.BoSets = 1;
        TScoreXmlLeg leg;
        leg.Left.Player = u"Jos\u00E9 Man"_s;
        leg.Right.Player = u"Cy Fox"_s;
        body.Legs.push_back(leg);
        return body;
    }

    // Both ids are set again by each reset. The lambdas of the import table capture by reference,
    // so they read the ids of their own round, not the zeros present when the table is built.
    int StoredTeam = 0;
    int StoredPlayer = 0;
};

TEST_F(SameNameTest, EveryImportFindsANameStoredInAnotherSpelling)
{
    // A failed ASSERT inside a lambda leaves only that lambda; the loop still checks the stored
    // rows and goes on to the next entry.
    const std::pair<const char*, std::function<void()>> imports[] = {
        {"players file",
         [&] {
             const Result<TImportCounts> counts =
                 ImportPlayers(Db(), Utf8File(u"players.csv"_s, {u"0;JOS\u00C9;Man;Z\u00FCrich;ZUR;;;"_s}));
             ASSERT_TRUE(counts) << counts.error().toStdString();
             // Imported counts the line although it adds no row: the player it names is already
             // stored.
             EXPECT_EQ(counts.value().Imported, 1);
         }},
        {"pairs file",
         [&] {
             // One pair takes three lines: the pair's own, then its two players. The team is
             // decomposed capitals in the first and composed in the others, yet both must lead to
             // the one stored team.
             const Result<TPairsImportCounts> counts =
                 ImportPairs(Db(), Utf8File(u"pairs.csv"_s, {u"0;0;ZU\u0308RICH;Z\u00FCrich A;ZUR;"_s,
                                                             u"1;0;Jos\u00E9;Man;Z\u00FCrich;ZUR;"_s,
                                                             u"2;0;Amy;West;Z\u00FCrich;ZUR;"_s}));
             ASSERT_TRUE(counts) << counts.error().toStdString();
             EXPECT_EQ(counts.value().Added, 1);
             // The pair stands on the stored player.
             EXPECT_EQ(Number(u"SELECT Player1 FROM Pairs"_s), StoredPlayer);
             EXPECT_EQ(Number(u"SELECT TeamId FROM Pairs"_s), StoredTeam);
         }},
        {"players of another database file",
         [&] {
             TRegisterPlayer player;
             player.FirstName = u"jos\u00E9"_s;
             player.LastName = u"man"_s;
             player.TeamName = u"Z\u00FCrich"_s;
             const Result<TStoredPlayers> added = ImportSourcePlayers({player}, Db());
             ASSERT_TRUE(added) << added.error().toStdString();
             // Count is 0 for a player who meets his stored row, unlike Imported of the players
             // file, which is 1 in the same case.
             EXPECT_EQ(added.value().Count, 0);
         }},
        {"BDO Super League player file",
         [&] {
             const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers(
                 "<Players><D><Team Teamname=\"Z\xC3\xBCrich\"><Player Firstname=\"Jos\xC3\xA9\" Lastname=\"Man\" "
                 "iSex=\"0\" PlayerId=\"7\"/></Team></D></Players>");
             ASSERT_TRUE(read) << read.error().toStdString();
             ASSERT_TRUE(ImportBdoXmlPlayers(read.value().Players, Db()));
         }},
        {"Super League score file",
         [&] {
             // The stored name is asked about first, then taken over.
             const Result<TScoreXmlTeamsImport> asked = ImportScoreXmlTeams(SuperLeague(), {}, Db());
             ASSERT_TRUE(asked) << asked.error().toStdString();
             // The question is a successful result with TakenName filled. The name is expected
             // composed, as the score file spells it, not as the row holds it.
             EXPECT_EQ(asked.value().TakenName, u"Jos\u00E9 Man"_s);
             const Result<TScoreXmlTeamsImport> imported =
                 ImportScoreXmlTeams(SuperLeague(), {TSameName::Overwrite}, Db());
             ASSERT_TRUE(imported) << imported.error().toStdString();
             EXPECT_EQ(imported.value().Saved, 2);
             EXPECT_EQ(Number(u"SELECT Player1 FROM CountyTeam WHERE TeamId=?"_s, {StoredTeam}), StoredPlayer);
         }},
        {"speed registration",
         [&] {
             // Differs from the stored name in case and also has two blanks between the words; it
             // must still lead to the question.
             const Result<TSpeedEntry> asked =
                 SaveSpeedEntry(Db(), TSpeedKind::skPlayers, u"JOSE\u0301  MAN"_s, 0, StoredTeam);
             ASSERT_TRUE(asked) << asked.error().toStdString();
             EXPECT_FALSE(asked.value().TakenName.isEmpty());
             const Result<TSpeedEntry> saved =
                 SaveSpeedEntry(Db(), TSpeedKind::skPlayers, u"Jos\u00E9 Man"_s, 0, StoredTeam, {TSameName::Overwrite});
             ASSERT_TRUE(saved) << saved.error().toStdString();
             EXPECT_EQ(saved.value().Id, StoredPlayer);
         }},
        {"match import",
         [&] {
             auto source = OpenNewDatabase(TempPath(u"source.qov"_s));
             ASSERT_TRUE(source);
             // Ids 500, 41 and 42 belong to the source database alone. MapSingles has to replace
             // the players' ids in the match with those of the register.
             ASSERT_TRUE(source->Execute(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (500,'Z\u00FCrich','ZUR')"_s));
             ASSERT_TRUE(
                 source->Execute(u"INSERT INTO Players (Id,Name,Firstname,Lastname,Team,Entry) VALUES"
                                 " (41,'Jos\u00E9 Man','Jos\u00E9','Man',500,1),(42,'Bo Ray','Bo','Ray',500,2)"_s));
             TQovImportPlayers match;
             ASSERT_TRUE(match.FillSingles(41, 42, *source));
             RegisterImport players(Db());
             ASSERT_TRUE(players.Load());
             const Result<void> mapped = MapSingles(match, Db(), players);
             ASSERT_TRUE(mapped) << mapped.error().toStdString();
             EXPECT_EQ(match.Player1().PlayerId(), StoredPlayer);
             // The new player joins the stored team.
             EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Id=?"_s, {match.Player2().PlayerId()}), StoredTeam);
         }},
        {"lookups of the register",
         [&] {
             EXPECT_EQ(PlayerIdByName(Db(), u"jos\u00E9 man"_s).valueOr(0), StoredPlayer);
             TTeam team;
             team.SetConnection(Db());
             // TeamExist also loads the team it finds, so Id() is read after it.
             ASSERT_TRUE(team.TeamExist(u"Z\u00DCRICH"_s).valueOr(false));
             EXPECT_EQ(team.Id(), StoredTeam);
             TQovPlayer player;
             player.SetConnection(Db());
             player.SetFirstName(u"Jos\u00E9"_s);
             player.SetLastName(u"Man"_s);
             player.Team().SetId(StoredTeam);
             // The player is given no id, so the save can reach the stored row only through his
             // name and team.
             EXPECT_EQ(player.SavePlayer(TSameName::TakeOver, false).valueOr(0), StoredPlayer);
         }},
    };
    for (const auto& [name, import] : imports) {
        SCOPED_TRACE(name);
        StoreAsAnEarlierBuild();
        import();
        ExpectTheStoredRows();
    }
}

// Names that look the same are one player, whatever shows nothing in them.
TEST_F(SameNameTest, APlayersFileOfLookAlikeNamesStoresEachNameOnce)
{
    // The first six look-alikes add a character that draws nothing, inside the name or at its end.
    // The last two swap the blank for a no-break space and the straight apostrophe for a curly
    // one.
    const std::pair<QString, QString> names[] = {
        {u"Ann"_s, u"An\u034Fn"_s},
        {u"Ann"_s, u"An\uFE0Fn"_s},
        {u"Ann"_s, u"Ann\uFE00"_s},
        {u"Ann"_s, QString::fromUcs4(U"Ann\U000E0100")},
        {u"Ann"_s, u"Ann\u17B4"_s},
        {u"Ann"_s, u"Ann\u180B"_s},
        {u"Ann Marie"_s, u"Ann\u00A0Marie"_s},
        {u"Ann'e"_s, u"Ann\u2019e"_s},
    };
    for (const auto& [first, lookAlike] : names) {
        SCOPED_TRACE(lookAlike.toStdString());
        // The check below counts the whole table, so players of the previous pair must be gone.
        Exec(u"DELETE FROM Players"_s);
        const Result<TImportCounts> counts =
            ImportPlayers(Db(), Utf8File(u"players.csv"_s, {u"0;%1;Lee;Kent;KEN;;;"_s.arg(first),
                                                            u"0;%1;Lee;Kent;KEN;;;"_s.arg(lookAlike)}));
        ASSERT_TRUE(counts) << counts.error().toStdString();
        // The two lines are one player, counted once.
        EXPECT_EQ(counts.value().Imported, 1);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 1);
    }
}

}  // namespace
