#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/TournamentRules.h"
#include "engine/knockout/DrawFiles.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TextDrawImport.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbTransaction.h"
#include "platform/NameKey.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/QovDraw.h"
#include "storage/knockout/QovTournaments.h"
#include "tests/engine/knockout/PlayedDrawFixture.h"
#include "tests/storage/support/LikeNames.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class DrawFilesTest : public PlayedDrawTest {
protected:
    // The draw text read and imported onto ASheet as a new tournament of
    // ASettings; its id.
    Result<int> ImportText(const QString& AText, DrawSheet& ASheet,
                           const TNewTournament& ASettings = PlayedDrawSettings(0))
    {
        const Result<TTextDraw> parsed = ParseDrawText(AText, TTextImportKind::Draw);
        if (!parsed)
            return Failure{parsed.error()};
        ASheet.SetAdoConnection(*FConnection);
        StoreSheetPlacements(ASheet, Db());
        return ImportTextDraw(Db(), parsed.value(), ASettings, ASheet);
    }
};

// Draws of every size with results, seeds, boards and times: the XML file
// read back holds every box as the sheet shows it.
TEST_F(DrawFilesTest, EveryDrawSizeRoundTripsThroughTheXmlFile)
{
    const std::vector<int> players = AddPlayers(2048, EvilPlayerName);
    for (int drawtype = 0; drawtype <= 8; ++drawtype) {
        SCOPED_TRACE(drawtype);
        DrawSheet sheet;
        const int id = PlayedDraw(drawtype, players, sheet);
        const QString file = TempPath(u"draw%1.xml"_s.arg(drawtype));
        ASSERT_TRUE(WriteDrawXml(Db(), sheet, file));
        const Result<TXMLDrawType> read = LoadDrawXml(file);
        ASSERT_TRUE(read) << read.error().toStdString();
        const TXMLDrawType& draw = read.value();
        EXPECT_EQ(draw.Id, id);
        EXPECT_EQ(draw.Name, u"Kent Open %1"_s.arg(drawtype));
        EXPECT_EQ(draw.Drawtype, sheet.Places());
        int index = 0;
        for (const TXMLRoundType& round : draw.Rounds) {
            for (const TXMLMatchType& match : round.Matches) {
                const TDrawLabel& box = *sheet.GetDrawlabel(index++);
                ASSERT_EQ(match.Matchnum, index);
                EXPECT_EQ(match.Player, box.Player1()) << index;
                EXPECT_EQ(match.Opponent, box.Player2()) << index;
                EXPECT_EQ(match.LegSetL, box.Legs1()) << index;
                EXPECT_EQ(match.LegSetR, box.Legs2()) << index;
                EXPECT_EQ(match.Board, box.Board()) << index;
                EXPECT_EQ(match.Time, box.Time()) << index;
                EXPECT_EQ(match.BestOfLegs, box.BestOfLegs()) << index;
                EXPECT_EQ(match.BestOfSets, box.BestOfSets()) << index;
            }
        }
        EXPECT_EQ(index, sheet.Places() - 1);
        EXPECT_TRUE(draw.Rounds[0].Matches[0].Player.startsWith(EvilPlayerName));
        EXPECT_EQ(draw.Rounds[0].Matches[3].Board, u"4"_s);
        EXPECT_EQ(draw.Rounds.back().Matches.back().BestOfSets, 3);
    }
}

TEST_F(DrawFilesTest, AutosaveWritesTheDefaultFileOnlyWhenSwitchedOn)
{
    const std::vector<int> players = AddPlayers(8);
    DrawSheet sheet;
    PlayedDraw(0, players, sheet);
    const QString file = DefaultDrawFileName(sheet, u".xml"_s);
    EXPECT_TRUE(file.endsWith(u"/KentOpen0"_s + sheet.IdPlayertype() + u".xml"_s)) << file.toStdString();
    QFile::remove(file);
    Setting::AutosavedrawtoXML.Write(false);
    EXPECT_EQ(AutosaveDrawXml(Db(), sheet).valueOr(true), false);
    EXPECT_FALSE(QFile::exists(file));
    Setting::AutosavedrawtoXML.Write(true);
    EXPECT_EQ(AutosaveDrawXml(Db(), sheet).valueOr(false), true);
    EXPECT_TRUE(LoadDrawXml(file));
    Setting::AutosavedrawtoXML.Write(false);
}

TEST_F(DrawFilesTest, TheListViewIsMadeFromTheXmlFileWhichIsThenDeleted)
{
    const std::vector<int> players = AddPlayers(8, EvilPlayerName);
    DrawSheet sheet;
    PlayedDraw(0, players, sheet);
    const QString html = TempPath(u"list.html"_s);
    ASSERT_TRUE(SaveDrawHtmlList(Db(), sheet, html));
    EXPECT_FALSE(QFile::exists(TempPath(u"list.xml"_s)));
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("<h4 "), 3);
    EXPECT_TRUE(bytes.contains("&lt;script&gt;alert(1)&lt;/script&gt; O&#39;Neil &amp; &quot;Co&quot;"));
    EXPECT_FALSE(LoadDrawXml(html));
}

// A draw of 8 lines with a bye and results: one tournament of 16 places, the
// players saved once (a known name is taken), winners carried on.
TEST_F(DrawFilesTest, ATextDrawBecomesANewTournament)
{
    const int known = AddPlayer(u"Ann"_s, u"Lee"_s);
    const QString text = u"Ann Lee 3-1 Bob Ray\nCid Fox v bye\nDan Oak 0 v 3 Eve Elm\nFay Ash v Guy Yew\n"
                         "Hal Ivy v Ian Bay\nJo Kay v Kim Lim\nLeo Moe v Max Ned\nNia Ora v Ole Pat\n"_s;
    const Result<TTextDraw> parsed = ParseDrawText(text, TTextImportKind::Draw);
    ASSERT_TRUE(parsed) << parsed.error().toStdString();
    TNewTournament settings = PlayedDrawSettings(1);
    settings.Rounds[0] = {5, 0};
    ASSERT_EQ(TextDrawPlaces(parsed.value()), 16);
    DrawSheet sheet;
    sheet.SetAdoConnection(*FConnection);
    StoreSheetPlacements(sheet, Db());
    const Result<int> id = ImportTextDraw(Db(), parsed.value(), settings, sheet);
    ASSERT_TRUE(id) << id.error().toStdString();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tournament"_s), 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name='Ann Lee'"_s), 1);
    EXPECT_EQ(sheet.GetDrawlabel(0)->PlayerId1(), known);
    EXPECT_EQ(sheet.GetDrawlabel(0)->Legs1(), 3);
    EXPECT_EQ(sheet.GetDrawlabel(1)->PlayerId2(), ByeId);
    // Box 0's winner and box 2's winner moved on.
    EXPECT_EQ(sheet.GetDrawlabel(8)->PlayerId1(), known);
    EXPECT_EQ(sheet.GetDrawlabel(9)->Player1(), sheet.GetDrawlabel(2)->Player2());
    // The player of the bye line moved on too, stored in his new place.
    const int byePlayer = sheet.GetDrawlabel(1)->PlayerId1();
    EXPECT_EQ(sheet.GetDrawlabel(8)->PlayerId2(), byePlayer);
    EXPECT_EQ(Number(u"SELECT PlayerId FROM Draw WHERE TournamentId=? AND Matchnum=8 AND Playerpos=0"_s, {id.value()}),
              byePlayer);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND Matchnum<8"_s, {id.value()}), 16);

    // Results by name in either order; an unknown name, two sides of one
    // name and a result the box cannot take are skipped and told.
    const Result<TTextDraw> results =
        ParseDrawText(u"Guy Yew 3-2 Fay Ash\nZed Unknown 3-0 Hal Ivy\nJo Kay 1-3 Leo Moe\nHal Ivy 3-3 Ian Bay\n"
                      "Hal Ivy 3-1 hal ivy\n"_s,
                      TTextImportKind::Results);
    ASSERT_TRUE(results);
    const Result<TTextResultsOutcome> outcome = ImportTextResults(Db(), results.value(), sheet);
    ASSERT_TRUE(outcome) << outcome.error().toStdString();
    EXPECT_EQ(outcome.value().Applied, 1);
    EXPECT_EQ(outcome.value().Skipped,
              (QStringList{u"Line 2: no player is named \"Zed Unknown\"."_s,
                           u"Line 3: no box of the draw holds Jo Kay and Leo Moe."_s,
                           u"Line 4: This match is played best of 5.\r\nBoth players can not win the same number "
                           u"of legs.\r\nPlease enter the correct number of legs won."_s,
                           u"Line 5: both players are named Hal Ivy; the two cannot be told apart."_s}));
    EXPECT_EQ(sheet.GetDrawlabel(4)->Legs1() + sheet.GetDrawlabel(4)->Legs2(), 0);
    EXPECT_EQ(sheet.GetDrawlabel(3)->Legs1(), 2);
    EXPECT_EQ(sheet.GetDrawlabel(3)->Legs2(), 3);
}

TEST_F(DrawFilesTest, ATextDrawThatCannotBeStoredWritesNothing)
{
    const Result<TTextDraw> parsed = ParseDrawText(u"A B v C D\nE F v G H\nI J v K L\nM N v O P\n"_s,
                                                   TTextImportKind::Draw);
    ASSERT_TRUE(parsed);
    DrawSheet sheet;
    sheet.SetAdoConnection(*FConnection);
    StoreSheetPlacements(sheet, Db());
    // Without the team "NO TEAM".
    Exec(u"DELETE FROM Teams WHERE Name='NO TEAM'"_s);
    const Result<int> refused = ImportTextDraw(Db(), parsed.value(), PlayedDrawSettings(0), sheet);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(u"NO TEAM"_s));
    // A database that refuses the draw rows halfway.
    AddTeam(u"NO TEAM"_s, u"NOT"_s);
    const qint64 teams = Number(u"SELECT COUNT(*) FROM Teams"_s);
    Exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON Draw WHEN NEW.Matchnum=3 "
         "BEGIN SELECT RAISE(ABORT,'disk full'); END"_s);
    const Result<int> failed = ImportTextDraw(Db(), parsed.value(), PlayedDrawSettings(0), sheet);
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().contains(u"disk full"_s));
    EXPECT_EQ(sheet.TournamentId(), 0);
    for (const char* table : {"Tournament", "Tourformat", "Draw", "Players"})
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM "_s + QLatin1StringView(table)), 0) << table;
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams"_s), teams);
}

// Hostile draw texts: each is refused naming its line(s), writes nothing,
// and leaves the sheet without a tournament.
TEST_F(DrawFilesTest, ATextDrawThatBreaksADrawRuleIsRefusedNamingTheLines)
{
    const QString filler = u"Hal Ivy v Ian Bay\nJo Kay v Kim Lim\nLeo Moe v Max Ned\n"_s;
    struct Case {
        QString Text;
        QString Expected;
    };
    const std::vector<Case> cases{
        {u"Ann Lee 2-1 Fay Ash\nCid Fox v bye\nAnn Lee 2-1 Guy Yew\n"_s + filler.section(u'\n', 0, 0) + u'\n',
         u"Lines 1 and 3 both name Ann Lee"_s},
        {u"Tie Man 99-99 Dan Oak\n"_s + filler, u"Line 1: This match is played best of 3."_s},
        {u"Bob Ray v Cid Fox\nWin Man 3-1 Dan Oak\n"_s + filler.section(u'\n', 0, 1) + u'\n',
         u"Line 2: Illegal result"_s},
        {u"Bob Ray v Cid Fox\nDan Oak v Ann "_s + QString(300, u'x') + u"\n"_s + filler.section(u'\n', 0, 1) + u'\n',
         u"Line 2: The last name \""_s},
        {u"Bob Ray v Cid Fox\n"_s + QString(30, u'y') + u" Oak v Eve Elm\n"_s + filler.section(u'\n', 0, 1) + u'\n',
         u"Line 2: The first name"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        const Result<TTextDraw> parsed = ParseDrawText(c.Text, TTextImportKind::Draw);
        ASSERT_TRUE(parsed) << parsed.error().toStdString();
        TNewTournament settings = PlayedDrawSettings(0);
        settings.Rounds[0] = {3, 0};
        DrawSheet sheet;
        sheet.SetAdoConnection(*FConnection);
        StoreSheetPlacements(sheet, Db());
        const Result<int> refused = ImportTextDraw(Db(), parsed.value(), settings, sheet);
        ASSERT_FALSE(refused);
        EXPECT_TRUE(refused.error().contains(c.Expected)) << refused.error().toStdString();
        EXPECT_EQ(sheet.TournamentId(), 0);
        for (const char* table : {"Tournament", "Draw", "Players"})
            EXPECT_EQ(Number(u"SELECT COUNT(*) FROM "_s + QLatin1StringView(table)), 0) << table;
    }
}

// A draw text names players and nothing more: the stored players it finds
// (by their own spelling, or one alike) are placed as they are stored, of
// their teams and player types with their entry numbers, and only the new
// ones are added to "NO TEAM" with the draw's player type and the next
// entry numbers of that type.
TEST_F(DrawFilesTest, ATextDrawPlacesTheStoredPlayersAsTheyAreStored)
{
    const int harbour = AddTeam(u"Harbour DC"_s, u"HDC"_s);
    const int dockside = AddTeam(u"Dockside"_s, u"DOC"_s);
    const std::vector<int> stored{
        AddPlayer(u"Ann"_s, u"Smith"_s, 1, harbour, 1), AddPlayer(u"Bea"_s, u"Cole"_s, 1, dockside, 2),
        AddPlayer(u"Sam"_s, u"Lee"_s, 0, harbour, 1),   AddPlayer(u"Tom"_s, u"Ray"_s, 0, dockside, 2),
        AddPlayer(u"Cy"_s, u"Fox"_s, 0, harbour, 3),
    };
    const QString rows = u"SELECT P.Name||'|'||P.Firstname||'|'||P.Lastname||'|'||P.Playertype||'|'||P.Entry||'|'"
                         "||T.Name FROM Players P JOIN Teams T ON T.Id=P.Team WHERE P.Id=?"_s;
    QStringList before;
    for (const int id : stored)
        before << Text(rows, {id});
    DrawSheet sheet;
    const Result<int> id =
        ImportText(u"Ann Smith v Sam Lee\nbea cole v Tom Ray\nCy Fox 2-0 Ed New\nFlo New v Gus New\n"_s, sheet);
    ASSERT_TRUE(id) << id.error().toStdString();

    QStringList after;
    for (const int player : stored)
        after << Text(rows, {player});
    EXPECT_EQ(after, before);
    const std::vector<int> placed{sheet.GetDrawlabel(0)->PlayerId1(), sheet.GetDrawlabel(1)->PlayerId1(),
                                  sheet.GetDrawlabel(0)->PlayerId2(), sheet.GetDrawlabel(1)->PlayerId2(),
                                  sheet.GetDrawlabel(2)->PlayerId1()};
    EXPECT_EQ(placed, stored);
    EXPECT_EQ(QueryRows(Db(), u"SELECT P.Name,P.Playertype,P.Entry,T.Name FROM Players P JOIN Teams T ON T.Id=P.Team"
                              " WHERE P.Id>%1 ORDER BY P.Id"_s.arg(stored.back())),
              (QStringList{u"Ed New|0|4|No Team"_s, u"Flo New|0|5|No Team"_s, u"Gus New|0|6|No Team"_s}));
    // No two players of a type hold one entry number.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM (SELECT 1 FROM Players GROUP BY Playertype,Entry HAVING COUNT(*)>1)"_s), 0);
}

// Two spellings of a new name (a composed and a decomposed "José", another
// letter case) are two players of the draw, each added as spelt, as every
// import of many players keeps them; the results find each by its spelling.
TEST_F(DrawFilesTest, TwoSpellingsOfANewNameAreTwoPlayersOfATextDraw)
{
    DrawSheet sheet;
    const Result<int> id = ImportText(
        u"Jos\u00E9 Ruiz v Cid Fox\nJose\u0301 Ruiz v Dan Oak\nAnn Lee v Eve Elm\nann lee v Fay Ash\n"_s, sheet);
    ASSERT_TRUE(id) << id.error().toStdString();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 8);
    const QStringList spellings{u"Jos\u00E9 Ruiz"_s, u"Jose\u0301 Ruiz"_s, u"Ann Lee"_s, u"ann lee"_s};
    for (int box = 0; box < 4; ++box)
        EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {sheet.GetDrawlabel(box)->PlayerId1()}),
                  spellings[box]);

    const Result<TTextDraw> results =
        ParseDrawText(u"Jose\u0301 Ruiz 2-0 Dan Oak\nann lee 2-1 Fay Ash\n"_s, TTextImportKind::Results);
    ASSERT_TRUE(results);
    const Result<TTextResultsOutcome> outcome = ImportTextResults(Db(), results.value(), sheet);
    ASSERT_TRUE(outcome) << outcome.error().toStdString();
    EXPECT_EQ(outcome.value().Applied, 2) << outcome.value().Skipped.join(u' ').toStdString();
    EXPECT_EQ(sheet.GetDrawlabel(1)->Legs1(), 2);
    EXPECT_EQ(sheet.GetDrawlabel(3)->Legs1(), 2);
    EXPECT_EQ(sheet.GetDrawlabel(0)->Legs1() + sheet.GetDrawlabel(2)->Legs1(), 0);
}

// The lines name players: the draw is singles without byes whatever match
// type and byes the settings name, so the sheet shows the players' names.
TEST_F(DrawFilesTest, ATextDrawIsSinglesWithoutByesWhateverTheSettings)
{
    const Result<TTextDraw> parsed = ParseDrawText(
        u"Ann Lee v Bob Ray\nCid Fox v bye\nDan Oak v Eve Elm\nFay Ash v Guy Yew\n"_s, TTextImportKind::Draw);
    ASSERT_TRUE(parsed);
    for (const int matchtype : {int(tmPairs), int(tmTeams)}) {
        SCOPED_TRACE(matchtype);
        Exec(u"DELETE FROM Tournament"_s);
        Exec(u"DELETE FROM Draw"_s);
        TNewTournament settings = PlayedDrawSettings(0, matchtype);
        settings.Byes = 2;
        DrawSheet sheet;
        sheet.SetAdoConnection(*FConnection);
        StoreSheetPlacements(sheet, Db());
        const Result<int> id = ImportTextDraw(Db(), parsed.value(), settings, sheet);
        ASSERT_TRUE(id) << id.error().toStdString();
        EXPECT_EQ(Number(u"SELECT MatchType FROM Tournament WHERE Id=?"_s, {id.value()}), tmSingles);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND PlayerId=?"_s, {id.value(), ByeId}), 1);
        DrawSheet main;
        DrawSheet finals;
        main.SetAdoConnection(*FConnection);
        ASSERT_TRUE(LoadTournamentIntoSheets(Db(), id.value(), main, finals));
        EXPECT_TRUE(main.GetDrawlabel(0)->Player1().startsWith(u"Ann Lee"_s))
            << main.GetDrawlabel(0)->Player1().toStdString();
        EXPECT_TRUE(main.GetDrawlabel(3)->Player2().startsWith(u"Guy Yew"_s));
    }
}

// Digits in names are names: eight lines of different players make eight
// boxes of sixteen players without a result.
// A name of one word is kept as that word, a first name alone, as a players
// file line of a first name alone stores it: a new one is added so, a stored
// one is taken, and the results find them; no player of a blank name.
TEST_F(DrawFilesTest, ANameOfOneWordIsKeptAsAFirstName)
{
    const int cher = AddPlayer(u"Cher"_s, QString());
    QString text = u"Madonna v Cy Three\nCher v Bo Lee\n"_s;
    for (int i = 0; i < 6; ++i)
        text += u"Ann%1 Lee v Bob%1 Ray\n"_s.arg(i);
    TNewTournament settings = PlayedDrawSettings(1);
    settings.Rounds[0] = {5, 0};
    DrawSheet sheet;
    const Result<int> id = ImportText(text, sheet, settings);
    ASSERT_TRUE(id) << id.error().toStdString();
    EXPECT_EQ(Text(u"SELECT Name || '|' || Firstname || '|' || Lastname FROM Players WHERE Id=?"_s,
                   {sheet.GetDrawlabel(0)->PlayerId1()}),
              u"Madonna |Madonna|"_s);
    EXPECT_EQ(sheet.GetDrawlabel(1)->PlayerId1(), cher);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE TRIM(Name)='' OR TRIM(Firstname)=''"_s), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 16);

    const Result<TTextDraw> results =
        ParseDrawText(u"Madonna 3-1 Cy Three\nBo Lee 3-0 cher\n"_s, TTextImportKind::Results);
    ASSERT_TRUE(results);
    const Result<TTextResultsOutcome> outcome = ImportTextResults(Db(), results.value(), sheet);
    ASSERT_TRUE(outcome) << outcome.error().toStdString();
    EXPECT_EQ(outcome.value().Applied, 2) << outcome.value().Skipped.join(u'|').toStdString();
    EXPECT_EQ(sheet.GetDrawlabel(0)->Legs1(), 3);
    EXPECT_EQ(sheet.GetDrawlabel(1)->Legs2(), 3);
}

TEST_F(DrawFilesTest, DigitsInsideNamesMakeDifferentPlayers)
{
    QString text;
    for (int i = 0; i < 8; ++i)
        text += u"Ann%1 Lee v Bob%1 Ray\n"_s.arg(i);
    DrawSheet sheet;
    const Result<int> id = ImportText(text, sheet, PlayedDrawSettings(1));
    ASSERT_TRUE(id) << id.error().toStdString();
    EXPECT_EQ(Number(u"SELECT COUNT(DISTINCT Name) FROM Players"_s), 16);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name='Bob7 Ray'"_s), 1);
    EXPECT_EQ(Number(u"SELECT SUM(Legswon) FROM Draw"_s), 0);
}

// The two bracket pages of a 32-place draw in a real browser: no script
// error, every box in the document, the hostile name shown as text.
TEST_F(DrawFilesTest, TheBracketPagesOpenInHeadlessChromium)
{
    const QString browser = QStandardPaths::findExecutable(u"chromium-headless-shell"_s);
    if (browser.isEmpty())
        GTEST_SKIP() << "chromium-headless-shell is not installed (scripts/packages.txt installs it): "
                        "the bracket pages were not opened in a browser";
    const std::vector<int> players = AddPlayers(32, EvilPlayerName);
    DrawSheet sheet;
    PlayedDraw(2, players, sheet);
    const QString scriptPage = TempPath(u"bracket.html"_s);
    const QString refreshPage = TempPath(u"refresh.html"_s);
    ASSERT_TRUE(SaveDrawHtmlBracket(Db(), sheet, scriptPage));
    ASSERT_TRUE(SaveDrawHtmlPage(Db(), sheet, refreshPage));
    for (const QString& page : {scriptPage, refreshPage}) {
        SCOPED_TRACE(page.toStdString());
        QProcess chromium;
        chromium.start(browser, {u"--no-sandbox"_s, u"--disable-gpu"_s, u"--enable-logging=stderr"_s, u"--v=0"_s,
                                 u"--virtual-time-budget=2000"_s, u"--dump-dom"_s, u"file://"_s + page});
        ASSERT_TRUE(chromium.waitForFinished(60000));
        const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
        const QString log = QString::fromUtf8(chromium.readAllStandardError());
        EXPECT_FALSE(log.contains(u"Uncaught"_s)) << log.toStdString();
        EXPECT_FALSE(log.contains(u"CONSOLE"_s)) << log.toStdString();
        // The name as text: escaped in the document, never an element.
        EXPECT_TRUE(dom.contains(u"&lt;script&gt;alert(1)&lt;/script&gt; O'Neil &amp; \"Co\""_s)) << dom.left(3000).toStdString();
        EXPECT_FALSE(dom.contains(u"<script>alert(1)"_s));
        for (int index = 0; index <= sheet.GetMaxMatches(); ++index) {
            const TDrawLabel& box = *sheet.GetDrawlabel(index);
            for (const QString& name : {box.Player1(), box.Player2()}) {
                if (!name.isEmpty() && !name.contains(u'<')) {
                    EXPECT_TRUE(dom.contains(name)) << index;
                }
            }
        }
        if (page == scriptPage) {
            EXPECT_EQ(dom.count(u"class=\"lcwt\""_s), 31);
        }
    }
}

}  // namespace

// Two players of like names that the register holds as two rows (by an
// earlier build, or by this one at the answer "New") each keep their row in
// a text draw, and a result line goes into the box of the name it spells;
// into a register without them the draw adds a row for each name that is
// not the other's by its key.
TEST_F(DrawFilesTest, PlayersOfLikeNamesKeepTheirOwnRowsInATextDraw)
{
    for (const LikeNames& like : LikeNamePairs()) {
        for (const int stored : {0, 1, 2}) {
            SCOPED_TRACE(std::string(like.What) + " stored " + std::to_string(stored));
            for (const QString& table : {u"Draw"_s, u"Tourformat"_s, u"Tournament"_s, u"Players"_s})
                Exec(u"DELETE FROM %1"_s.arg(table));
            const std::array<int, 2> ids =
                stored == 0 ? std::array<int, 2>{} : StoreLikeNames(Db(), like, stored == 2, 0);
            const QString text = u"%1 v Cid Fox\n%2 v Dan Oak\nEve Elm v Fay Ash\nGuy Yew v Hal Ivy\n"_s.arg(
                like.FullName(0), like.FullName(1));
            const Result<TTextDraw> parsed = ParseDrawText(text, TTextImportKind::Draw);
            ASSERT_TRUE(parsed) << parsed.error().toStdString();
            DrawSheet sheet;
            sheet.SetAdoConnection(*FConnection);
            StoreSheetPlacements(sheet, Db());
            TNewTournament settings = PlayedDrawSettings(0);
            settings.Rounds[0] = {5, 0};
            const Result<int> id = ImportTextDraw(Db(), parsed.value(), settings, sheet);
            if (stored == 0 && NameKey(like.FullName(0)) == NameKey(like.FullName(1))
                && like.FullName(0).toCaseFolded() != like.FullName(1).toCaseFolded()) {
                // Two spellings of one name that differ only in what shows
                // nothing (a no-break space, joiners) and that no two rows
                // hold apart are one player, named twice; two in another
                // letter case are two players, as in every import.
                ASSERT_FALSE(id);
                EXPECT_TRUE(id.error().startsWith(u"Lines 1 and 2 both name"_s)) << id.error().toStdString();
                continue;
            }
            ASSERT_TRUE(id) << id.error().toStdString();
            for (int index : {0, 1}) {
                const int player = sheet.GetDrawlabel(index)->PlayerId1();
                if (stored != 0) {
                    EXPECT_EQ(player, ids[std::size_t(index)]);
                }
                EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {player}), like.FullName(index));
            }
            EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 8);

            const Result<TTextDraw> results =
                ParseDrawText(u"%1 3-1 Dan Oak\n"_s.arg(like.FullName(1)), TTextImportKind::Results);
            ASSERT_TRUE(results);
            const Result<TTextResultsOutcome> outcome = ImportTextResults(Db(), results.value(), sheet);
            ASSERT_TRUE(outcome) << outcome.error().toStdString();
            EXPECT_EQ(outcome.value().Applied, 1) << outcome.value().Skipped.join(u' ').toStdString();
            EXPECT_EQ(sheet.GetDrawlabel(1)->Legs1(), 3);
            EXPECT_EQ(sheet.GetDrawlabel(0)->Legs1(), 0);
        }
    }
}
