#include "domain/knockout/TextToDraw.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TextDrawImport.h"
#include "engine/knockout/TournamentSheets.h"
#include "engine/players/RegisterSaving.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "tests/engine/knockout/PlayedDrawFixture.h"

#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

const QString kComposed = u"Jos\u00E9"_s;
const QString kDecomposed = u"Jose\u0301"_s;

// Names that differ only in how their letters are composed: "José" with the
// one character "é" and with "e" and a combining acute, "Kim" with the
// Kelvin sign. Each source finds each spelling's own row, and a row that a
// name in another spelling finds keeps its name and its parts in its own.
class NameSpellingTest : public PlayedDrawTest {
protected:
    void SetUp() override
    {
        PlayedDrawTest::SetUp();
        for (const char* table : {"Draw", "Tournament", "Pairs", "CountyTeam", "Players"})
            Exec(u"DELETE FROM %1"_s.arg(QLatin1StringView(table)));
        Exec(u"DELETE FROM Teams WHERE Name<>'NO TEAM'"_s);
        Team = AddTeam(u"Kent"_s, u"KEN"_s);
    }

    // Every stored row's Name, Firstname and Lastname, in the order of ids.
    QStringList StoredNames()
    {
        return Text(u"SELECT group_concat(Name||'|'||Firstname||'|'||Lastname, char(10))"
                    " FROM (SELECT * FROM Players ORDER BY Id)"_s)
            .split(u'\n');
    }

    int Team = 0;
};

TEST_F(NameSpellingTest, APlayersFileLineKeepsTheSpellingOfTheRowItFinds)
{
    const struct {
        QString StoredFirst;
        QString FileFirst;
    } cases[] = {
        {kDecomposed, kComposed},
        {kComposed, kDecomposed},
        {u"\u212Aim"_s, u"Kim"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.StoredFirst.toStdString());
        Exec(u"DELETE FROM Players"_s);
        AddPlayer(c.StoredFirst, u"Ruiz"_s, 0, Team, 1);
        const QStringList before = StoredNames();
        const QString file =
            TempFile(u"players.csv"_s, "\xEF\xBB\xBF" + u"0;%1;Ruiz;Kent;KEN;;;"_s.arg(c.FileFirst).toUtf8());
        const Result<TImportCounts> counts = ImportPlayers(Db(), file);
        ASSERT_TRUE(counts) << counts.error().toStdString();
        EXPECT_EQ(counts.value().Imported, 1);
        EXPECT_EQ(StoredNames(), before);
    }
}

// A Super League file stores a new player as it spells him, and a row of
// the name in another composition that the operator lets it overwrite keeps
// its text.
TEST_F(NameSpellingTest, ASuperLeagueFileStoresANewPlayerAsSpelt)
{
    TScoreXmlBody body;
    body.Format.PlayerLeft = u"Kent"_s;
    body.Format.PlayerRight = u"Harbour"_s;
    body.Format.GameType = u"SUPER LEAGUE"_s;
    body.Format.BoSets = 1;
    TScoreXmlLeg leg;
    leg.Left.Player = u" "_s + kDecomposed + u" Ruiz\u200B"_s;
    leg.Right.Player = u"Cy Fox"_s;
    body.Legs.push_back(leg);
    const Result<TScoreXmlTeamsImport> added = ImportScoreXmlTeams(body, {}, Db());
    ASSERT_TRUE(added) << added.error().toStdString();
    EXPECT_EQ(added.value().Saved, 2);
    EXPECT_EQ(StoredNames(), (QStringList{kDecomposed + u" Ruiz|"_s + kDecomposed + u"|Ruiz"_s, u"Cy Fox|Cy|Fox"_s}));

    Exec(u"DELETE FROM Players"_s);
    AddPlayer(kComposed, u"Ruiz"_s, 0, Team, 1);
    const QStringList before = StoredNames();
    const Result<TScoreXmlTeamsImport> asked = ImportScoreXmlTeams(body, {}, Db());
    ASSERT_TRUE(asked) << asked.error().toStdString();
    EXPECT_EQ(asked.value().TakenName, kComposed + u" Ruiz"_s);
    const Result<TScoreXmlTeamsImport> overwritten = ImportScoreXmlTeams(body, {TSameName::Overwrite}, Db());
    ASSERT_TRUE(overwritten) << overwritten.error().toStdString();
    EXPECT_EQ(StoredNames().mid(0, 1), before);
    const Result<TScoreXmlTeamsImport> another =
        ImportScoreXmlTeams(body, {TSameName::New, TSameName::Overwrite}, Db());
    ASSERT_TRUE(another) << another.error().toStdString();
    EXPECT_EQ(another.value().TakenName, QString());
    EXPECT_EQ(StoredNames().mid(0, 1), before);
    EXPECT_TRUE(StoredNames().contains(kDecomposed + u" Ruiz|"_s + kDecomposed + u"|Ruiz"_s));
}

TEST_F(NameSpellingTest, TheTextDrawAndItsResultsFindEachSpellingsOwnRow)
{
    const int composed = AddPlayer(kComposed, u"Ruiz"_s, 0, Team, 1);
    const int decomposed = AddPlayer(kDecomposed, u"Ruiz"_s, 0, Team, 2);
    const QStringList before = StoredNames();
    const Result<TTextDraw> draw = ParseDrawText(kComposed + u" Ruiz v Eve Elm\n"_s + kDecomposed
                                                     + u" Ruiz v Amy Ash\nCy Fox v Dan Oak\nGuy Yew v Hal Ivy\n"_s,
                                                 TTextImportKind::Draw);
    ASSERT_TRUE(draw) << draw.error().toStdString();
    DrawSheet sheet;
    sheet.SetAdoConnection(*FConnection);
    StoreSheetPlacements(sheet, Db());
    const Result<int> imported = ImportTextDraw(Db(), draw.value(), PlayedDrawSettings(0), sheet);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(sheet.GetDrawlabel(0)->PlayerId1(), composed);
    EXPECT_EQ(sheet.GetDrawlabel(1)->PlayerId1(), decomposed);

    const Result<TTextDraw> results = ParseDrawText(
        kDecomposed + u" Ruiz 2-1 Amy Ash\n"_s + kComposed + u" Ruiz 2-0 Eve Elm\n"_s, TTextImportKind::Results);
    ASSERT_TRUE(results) << results.error().toStdString();
    const Result<TTextResultsOutcome> outcome = ImportTextResults(Db(), results.value(), sheet);
    ASSERT_TRUE(outcome) << outcome.error().toStdString();
    EXPECT_EQ(outcome.value().Skipped, QStringList());
    EXPECT_EQ(outcome.value().Applied, 2);
    EXPECT_EQ(StoredNames().mid(0, 2), before);
}

// The register's dialog and its speed line (SavePlayerEntry), and the quick
// add-players window (SaveNamedPlayer).
TEST_F(NameSpellingTest, TheRegisterSavesEachSpellingInItsOwnRow)
{
    const std::pair<const char*, std::function<Result<int>(const QString&, int, TSameName)>> paths[] = {
        {"register dialog",
         [&](const QString& AFirst, int AId, TSameName ASameName) {
             TSinglesEntry entry;
             entry.PlayerId = AId;
             entry.TeamId = Team;
             entry.FirstName = AFirst;
             entry.LastName = u"Ruiz"_s;
             entry.EntryText = u"0"_s;
             return SavePlayerEntry(entry, ASameName, Db());
         }},
        {"quick add-players window",
         [&](const QString& AFirst, int, TSameName ASameName) {
             return SaveNamedPlayer(AFirst + u" Ruiz"_s, 0, Team, 0, ASameName, Db());
         }},
    };
    for (const auto& [name, save] : paths) {
        SCOPED_TRACE(name);
        Exec(u"DELETE FROM Players"_s);
        const int composed = AddPlayer(kComposed, u"Ruiz"_s, 0, Team, 1);
        const int decomposed = AddPlayer(kDecomposed, u"Ruiz"_s, 0, Team, 2);
        const QStringList both = StoredNames();
        // A typed name finds the row of its own spelling.
        EXPECT_EQ(save(kDecomposed, 0, TSameName::Ask).valueOr(-1), 0);
        EXPECT_EQ(save(kDecomposed, 0, TSameName::TakeOver).valueOr(-1), decomposed);
        EXPECT_EQ(save(kComposed, 0, TSameName::TakeOver).valueOr(-1), composed);
        EXPECT_EQ(StoredNames(), both);
        // The decomposed row saved unchanged stays as it was.
        if (std::string_view(name) == "register dialog") {
            EXPECT_EQ(save(kDecomposed, decomposed, TSameName::Ask).valueOr(-1), decomposed);
            EXPECT_EQ(StoredNames(), both);
        }
        // The only row of the name, in the other spelling, is found and
        // keeps its text.
        Exec(u"DELETE FROM Players WHERE Id=?"_s, {decomposed});
        const QStringList one = StoredNames();
        EXPECT_EQ(save(kDecomposed, 0, TSameName::TakeOver).valueOr(-1), composed);
        EXPECT_EQ(StoredNames(), one);
    }
}

}  // namespace
