/*
 * Checks that names with emoji are matched to register rows stored in an older, shorter spelling,
 * whichever import brings them. StoreAsAnEarlierBuild resets the register to one team and two
 * players in that spelling and notes their ids; a table of sources is then run one by one against
 * it, and the rows are checked for having been found and not doubled. The second test follows a
 * team's new spelling into its pairs and saved legs, and the third makes sure that rows in both
 * spellings are kept apart.
 */
#include "domain/knockout/TextToDraw.h"
#include "engine/files/PairsFile.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TextDrawImport.h"
#include "engine/knockout/TournamentSheets.h"
#include "engine/players/SpeedRegistration.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "tests/engine/knockout/PlayedDrawFixture.h"
#include "tests/support/EmojiNames.h"

#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The full spelling of the family, with the joiner U+200D between its pictographs;
// EmojiFamily(U"") gives the short one.
const QString kJoined = EmojiFamily(U"\u200D");
// The flag with its tag letters; SubdivisionFlag(U"") gives the black flag alone.
const QString kScotland = u"Emoji "_s + SubdivisionFlag(U"gbsct");

// A register written by the builds that dropped the joiners between
// pictographs and a flag's tag letters: the player "<family> Family" stored
// without the joiners, in the team "Emoji <flag of Scotland>" stored as the
// black flag alone, with Bob Ray of the same team. Every source that names
// them in their full spelling finds these rows and adds none.
class EarlierBuildNamesTest : public PlayedDrawTest {
protected:
    void StoreAsAnEarlierBuild()
    {
        // Draws and pairs are emptied before the players and teams they refer to. This runs before
        // every source, because the sources of a test share one database and would otherwise find
        // each other's rows.
        for (const char* table : {"Draw", "Tournament", "Pairs", "CountyTeam", "Players"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        // The "NO TEAM" row belongs to the register itself and stays.
        Exec(u"DELETE FROM Teams WHERE Name<>'NO TEAM'"_s);
        StoredTeam = AddTeam(u"Emoji "_s + SubdivisionFlag(U""), u"EMO"_s);
        // The ids are noted anew at every reset, so a check has to read these fields after it and
        // not keep an older copy.
        StoredPlayer = AddPlayer(EmojiFamily(U""), u"Family"_s, 0, StoredTeam, 1);
        Bob = AddPlayer(u"Bob"_s, u"Ray"_s, 0, StoredTeam, 2);
    }

    // Still one player of the family, the stored one, and one team of the
    // flag's name.
    void ExpectTheStoredRows()
    {
        // The first count catches an added row, the second one that was deleted and written again
        // under a new id. The team count uses LIKE, so it sees the short and the full spelling
        // alike.
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Family'"_s), 1);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Id=?"_s, {StoredPlayer}), 1);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name LIKE 'Emoji%'"_s), 1);
    }

    // For sources that name the team by its text: the player must still hang on the stored team's
    // id.
    void ExpectInTheStoredTeam()
    {
        EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Id=?"_s, {StoredPlayer}), StoredTeam);
    }

    // Starts with the UTF-8 byte order mark and ends lines with CR LF; the mark tells a reader
    // that the bytes are UTF-8, on which the emoji depend.
    QString Utf8File(const QString& AName, const QStringList& ALines)
    {
        return TempFile(AName, "\xEF\xBB\xBF" + ALines.join(u"\r\n"_s).toUtf8());
    }

    // A text draw of the player against Bob Ray, not played yet, and three more
    // pairings, on ASheet.
    Result<int> TextDraw(DrawSheet& ASheet)
    {
        // Four pairings make a draw of eight, with the family and Bob Ray in the first one, so
        // they are looked up at draw label 0.
        const Result<TTextDraw> parsed =
            ParseDrawText(kJoined + u" Family v Bob Ray\nCy Fox v Dan Oak\nEve Elm v Fay Ash\nGuy Yew v Hal Ivy\n"_s,
                          TTextImportKind::Draw);
        if (!parsed)
            return Failure{parsed.error()};
        // The sheet gets its connection and placements before the import, which builds the draw on
        // it.
        ASheet.SetAdoConnection(*FConnection);
        StoreSheetPlacements(ASheet, Db());
        return ImportTextDraw(Db(), parsed.value(), PlayedDrawSettings(0), ASheet);
    }

    // Ids of the rows made by the last StoreAsAnEarlierBuild.
    int StoredTeam = 0;
    int StoredPlayer = 0;
    int Bob = 0;
};

TEST_F(EarlierBuildNamesTest, EverySourceFindsTheRowsStoredWithoutJoinersAndTags)
{
    // The lambdas read the id fields when they are called, so the table can be built before the
    // rows exist. An ASSERT inside one leaves only that lambda; the check of the stored rows after
    // it still runs.
    const std::pair<const char*, std::function<void()>> sources[] = {
        {"players file",
         [&] {
             const Result<TImportCounts> counts =
                 ImportPlayers(Db(), Utf8File(u"players.csv"_s, {u"0;%1;Family;%2;EMO;;;"_s.arg(kJoined, kScotland)}));
             ASSERT_TRUE(counts) << counts.error().toStdString();
             EXPECT_EQ(counts.value().Imported, 1);
             ExpectInTheStoredTeam();
         }},
        {"speed window",
         [&] {
             // Without an answer for an existing name nothing is decided yet: TakenName tells that
             // the short spelling was recognised. The second call answers Overwrite and must land
             // on the stored id.
             const Result<TSpeedEntry> asked =
                 SaveSpeedEntry(Db(), TSpeedKind::skPlayers, kJoined + u" Family"_s, 0, StoredTeam);
             ASSERT_TRUE(asked) << asked.error().toStdString();
             EXPECT_FALSE(asked.value().TakenName.isEmpty());
             const Result<TSpeedEntry> saved = SaveSpeedEntry(Db(), TSpeedKind::skPlayers, kJoined + u" Family"_s, 0,
                                                              StoredTeam, {TSameName::Overwrite});
             ASSERT_TRUE(saved) << saved.error().toStdString();
             EXPECT_EQ(saved.value().Id, StoredPlayer);
         }},
        {"speed file",
         [&] {
             // Here the team comes as text, in its full spelling, so both the player and the team
             // have to be matched.
             const Result<TSpeedImport> imported =
                 ImportSpeedEntries(Db(), TSpeedKind::skPlayers, {kJoined + u" Family;"_s + kScotland}, sifTeamNames, 0,
                                    0, {TSameName::Overwrite});
             ASSERT_TRUE(imported) << imported.error().toStdString();
             ASSERT_EQ(imported.value().Saved.size(), 1u);
             EXPECT_EQ(imported.value().Saved[0].Id, StoredPlayer);
             ExpectInTheStoredTeam();
         }},
        {"text draw",
         [&] {
             DrawSheet sheet;
             const Result<int> id = TextDraw(sheet);
             ASSERT_TRUE(id) << id.error().toStdString();
             // The draw itself must point at the stored ids; counting rows would not show a label
             // linked to the wrong player.
             EXPECT_EQ(sheet.GetDrawlabel(0)->PlayerId1(), StoredPlayer);
             EXPECT_EQ(sheet.GetDrawlabel(0)->PlayerId2(), Bob);
         }},
        {"results text",
         [&] {
             // A draw the earlier build made from the same text.
             DrawSheet sheet;
             ASSERT_TRUE(TextDraw(sheet));
             // Puts the short spelling back whatever the draw import has written to the row, so
             // the results text, which is joined, again meets a name without joiners.
             Exec(u"UPDATE Players SET Name=?, Firstname=? WHERE Id=?"_s,
                  {QString(EmojiFamily(U"") + u" Family"_s), EmojiFamily(U""), StoredPlayer});
             const Result<TTextDraw> results =
                 ParseDrawText(kJoined + u" Family 2-1 Bob Ray\n"_s, TTextImportKind::Results);
             ASSERT_TRUE(results);
             const Result<TTextResultsOutcome> outcome = ImportTextResults(Db(), results.value(), sheet);
             ASSERT_TRUE(outcome) << outcome.error().toStdString();
             // Compared as a list, so a failure prints which result was skipped.
             EXPECT_EQ(outcome.value().Skipped, QStringList());
             EXPECT_EQ(outcome.value().Applied, 1);
         }},
    };
    for (const auto& [name, source] : sources) {
        SCOPED_TRACE(name);
        StoreAsAnEarlierBuild();
        source();
        ExpectTheStoredRows();
    }
}

// Every source whose team text finds the team stored without its flag's tag
// letters renames it, and its pairs and saved legs follow it by its id, as
// after a rename in the team dialog.
TEST_F(EarlierBuildNamesTest, AnImportThatRenamesATeamRenamesItsEntriesAndLegs)
{
    const QString earlier = u"Emoji "_s + SubdivisionFlag(U"");
    // UTF-8 bytes, since the XML below is put together from byte strings.
    const QByteArray flag = kScotland.toUtf8();
    const std::pair<const char*, std::function<void()>> sources[] = {
        {"players file",
         [&] {
             ASSERT_TRUE(ImportPlayers(Db(), Utf8File(u"players.csv"_s, {u"0;Cy;Fox;%1;EMO;;;"_s.arg(kScotland)})));
         }},
        {"pairs file",
         [&] {
             // Three lines describe one pair: the pair's own, then one for each of its two
             // players, all with the team in full spelling.
             ASSERT_TRUE(ImportPairs(Db(), Utf8File(u"pairs.csv"_s, {u"0;0;%1;Scots A;EMO;"_s.arg(kScotland),
                                                                     u"1;0;Cy;Fox;%1;EMO;"_s.arg(kScotland),
                                                                     u"2;0;Dan;Oak;%1;EMO;"_s.arg(kScotland)})));
         }},
        {"players of another database file",
         [&] {
             TRegisterPlayer player;
             player.FirstName = u"Cy"_s;
             player.LastName = u"Fox"_s;
             player.TeamName = kScotland;
             player.SourceId = 7;
             ASSERT_TRUE(ImportSourcePlayers({player}, Db()));
         }},
        {"BDO Super League player file",
         [&] {
             const Result<TBdoXmlPlayers> read =
                 ReadBdoXmlPlayers("<Players><D><Team Teamname=\"" + flag
                                   + "\"><Player Firstname=\"Cy\" Lastname=\"Fox\" iSex=\"0\" PlayerId=\"7\"/>"
                                     "</Team></D></Players>");
             ASSERT_TRUE(read) << read.error().toStdString();
             ASSERT_TRUE(ImportBdoXmlPlayers(read.value().Players, Db()));
         }},
        {"Super League score file",
         [&] {
             // In this file the team names stand in the format's left and right player, while the
             // people are named in the legs.
             TScoreXmlBody body;
             body.Format.PlayerLeft = kScotland;
             body.Format.PlayerRight = u"Harbour"_s;
             body.Format.GameType = u"SUPER LEAGUE"_s;
             body.Format.BoSets = 1;
             TScoreXmlLeg leg;
             leg.Left.Player = u"Cy Fox"_s;
             leg.Right.Player = u"Dan Oak"_s;
             body.Legs.push_back(leg);
             const Result<TScoreXmlTeamsImport> imported = ImportScoreXmlTeams(body, {}, Db());
             ASSERT_TRUE(imported) << imported.error().toStdString();
             // One leg with one player on either side gives two saved players.
             EXPECT_EQ(imported.value().Saved, 2);
         }},
    };
    for (const auto& [name, source] : sources) {
        SCOPED_TRACE(name);
        StoreAsAnEarlierBuild();
        // The reset does not empty this table; legs of the round before would raise the count of 2
        // checked below.
        Exec(u"DELETE FROM Savedlegs"_s);
        // The pair keeps its own copy of the team's name, in the short spelling, which is what
        // could be left behind by a rename.
        const int pair = Insert(u"INSERT INTO Pairs (Player1,Player2,TeamId,TeamName,DisplayName) VALUES (?,?,?,?,?)"_s,
                                {StoredPlayer, Bob, StoredTeam, earlier, u"F/R"_s});
        // Two legs with the old name: one of the player, carrying the team's id, and one of the
        // pair, carrying the pair's id in both id columns. By id, the second leads to the team
        // only through the pair's row.
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FMatchType,FGametype,FTeamId,FPlayerId,FCountry)"
             " VALUES (1,1,0,0,0,?,?,?),(2,1,0,1,0,?,?,?)"_s,
             {StoredTeam, StoredPlayer, earlier, pair, pair, earlier});
        source();
        EXPECT_EQ(Text(u"SELECT Name FROM Teams WHERE Id=?"_s, {StoredTeam}), kScotland);
        EXPECT_EQ(Text(u"SELECT TeamName FROM Pairs WHERE Id=?"_s, {pair}), kScotland);
        // BINARY compares the exact characters, so a leg still in the short spelling cannot count
        // as renamed through the column's own collation.
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FCountry=? COLLATE BINARY"_s, {kScotland}), 2);
        ExpectTheStoredRows();
    }
}

// A register of the builds since: the family and the flag stored whole, and
// beside them the spellings of the earlier builds. Each spelling finds its
// own row; the spelling without joiners or tags never takes the whole one.
TEST_F(EarlierBuildNamesTest, TheRowsOfBothBuildsStayApart)
{
    StoreAsAnEarlierBuild();
    // The second family row, in full spelling and in the same team, so only the joiners tell the
    // two apart.
    const int joined = AddPlayer(kJoined, u"Family"_s, 0, StoredTeam, 3);
    // The upper-case name must find the joined row too: case is overlooked in matching, but
    // missing joiners are not when a whole spelling is there.
    const std::pair<QString, int> names[] = {
        {kJoined + u" Family"_s, joined},
        {EmojiFamily(U"") + u" Family"_s, StoredPlayer},
        {kJoined + u" FAMILY"_s, joined},
    };
    for (const auto& [name, id] : names) {
        SCOPED_TRACE(name.toStdString());
        // Overwrite is given because every one of these names is already taken; the id returned
        // shows which row was chosen.
        const Result<TSpeedEntry> saved =
            SaveSpeedEntry(Db(), TSpeedKind::skPlayers, name, 0, StoredTeam, {TSameName::Overwrite});
        ASSERT_TRUE(saved) << saved.error().toStdString();
        EXPECT_EQ(saved.value().Id, id);
    }
    // The two family rows and Bob: three saves have added nobody.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 3);
}

}  // namespace
