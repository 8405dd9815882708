// A score file played into an offscreen classic score window.

#include "ui/publishing/ScoreXmlImport.h"

#include "engine/publishing/ScoreXmlFile.h"
#include "engine/scoring/MatchRecorder.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/TopPanel.h"
#include "ui/stats/CountyStatsScreen.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPointer>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Opens a classic score window on the test's database and feeds it score files, either directly or
// through its menu item. Questions are answered from a script that is filled beforehand, and the
// results are read from the sheets and the stored rows.
class ScoreXmlImportTest : public ScoreWindowTest {
protected:
    // A best of five legs between Ann (left) and Bob; Ann starts.
    void Open()
    {
        // The format and the answer are set before the window opens, so both are in place when it
        // needs them.
        Format(5);
        Script().Choose(0);
        Frm = OpenClassicScoreWindow(Setup, nullptr, Db());
        ASSERT_TRUE(Frm);
    }
    // Deleting the window clears the QPointer, so Frm is null until the next window is opened.
    void Close() { delete Frm.data(); }
    // Turned on beforehand so that a test can tell whether the import switched the sound off or
    // left it alone.
    void SoundOn() { SendMessage(Frm, msg::scorewindow::Command, msg::scorewindow::scSound, 1); }
    static QString Fixture(const char* AName) { return test::FixturePath(u"scorexml/"_s + QLatin1String(AName)); }
    // Read from the left sheet, so the window must still be open: take the id before Close.
    int MatchId() const { return Frm->strScore1->Sheet().MatchID(); }
    // The mode is kept in the Tag property of the menu item; a property that was never set reads
    // as 0, which means no import.
    bool ImportMode() const { return Frm->mnuImportScores->property("Tag").toInt() != 0; }
    // The darts question of each of ACount checkouts stays open until the
    // window answers it with the file's darts.
    void LeaveDartsToTheWindow(int ACount)
    {
        for (int i = 0; i < ACount; ++i)
            Script().WhileShown([] {});
    }

    QPointer<TfrmMain> Frm;
};

// Plays the file twice, first by typing its visits and then by importing it into a second match,
// and compares the rows the two matches stored.
TEST_F(ScoreXmlImportTest, AReplayStoresWhatTypingTheSameVisitsStores)
{
    const Result<TScoreXmlBody> file = LoadBODY(Fixture("match.xml"));
    ASSERT_TRUE(file) << file.error().toStdString();

    Open();
    for (const TScoreXmlLeg& leg : file.value().Legs) {
        // Start indexes the sides: 0 when the left player throws first, 1 when the right one does.
        const int firstSide = leg.Left.Start;
        const TScoreXmlScores* sides[] = {&leg.Left, &leg.Right};
        // Visits alternate from the starter, and visit / 2 is the thrower's own visit number. With
        // three visits by the starter the bound is six; if the other side has only two, visit 5
        // finds 5 / 2 = 2 past its end and the leg is over.
        for (qsizetype visit = 0; visit < sides[firstSide]->Scores.size() * 2; ++visit) {
            const int side = (firstSide + visit) % 2;
            const TScoreXmlScores& thrower = *sides[side];
            if (visit / 2 >= thrower.Scores.size())
                break;
            // Side() is true when the right player is to throw. A mismatch here would put later
            // scores on the wrong sheet, so the test stops.
            ASSERT_EQ(Frm->Side(), side == 1) << "leg " << leg.Num << ", visit " << visit;
            // The answer must be queued before the last score is typed, because entering that
            // score raises the question of the darts used.
            if (thrower.Codarts > 0 && visit / 2 == thrower.Scores.size() - 1)
                Script().Darts(thrower.Codarts);
            Type(Frm->txtInput, QString::number(thrower.Scores[visit / 2]));
        }
    }
    const QStringList typed = StoredRows(MatchId());
    ASSERT_TRUE(Script().AllAnswersUsed());
    EXPECT_EQ(Frm->strScore1->Sheet().LegsWon(), 3);
    Close();

    Open();
    SoundOn();
    LeaveDartsToTheWindow(3);
    ImportScoresFromXML(Frm, Frm->mnuImportScores, Fixture("match.xml"));
    EXPECT_TRUE(Script().AllAnswersUsed());
    EXPECT_EQ(StoredRows(MatchId()), typed);
    EXPECT_EQ(Frm->strScore1->Sheet().LegsWon(), 3);
    // The import has ended, the sound stays off and the command is back.
    EXPECT_FALSE(ImportMode());
    EXPECT_FALSE(Frm->On1->isChecked());
    EXPECT_TRUE(Frm->mnuImportScores->isEnabled());
    EXPECT_TRUE(Script().MessageTexts().filter(u"not a score file"_s).isEmpty());
}

TEST_F(ScoreXmlImportTest, AFileWithMoreLegsThanTheMatchStopsAtItsEnd)
{
    // The file's 3-0 into a best of three: the third leg is refused once and
    // nothing of it is stored.
    Format(3);
    Script().Choose(0);
    Frm = OpenClassicScoreWindow(Setup, nullptr, Db());
    ASSERT_TRUE(Frm);
    // Only two checkouts are reached before the match is won, so a third scripted answer would
    // stay unused.
    LeaveDartsToTheWindow(2);
    ImportScoresFromXML(Frm, Frm->mnuImportScores, Fixture("match.xml"));
    EXPECT_TRUE(Script().AllAnswersUsed());
    EXPECT_EQ(Script().MessageTexts(), QStringList{MatchOverText()});
    EXPECT_EQ(Frm->strScore1->Sheet().LegsWon(), 2);
    EXPECT_EQ(Frm->strScore1->Sheet().PointsLeft(), 501);
    // Two legs with one row for each side make four; a stored third leg would make it six.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=?"_s, {MatchId()}), 4);
    EXPECT_EQ(Number(u"SELECT LegSetL FROM Matchlog WHERE Id=?"_s, {MatchId()}), 2);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM DartsOut WHERE MatchId=?"_s, {MatchId()}), 2);
    EXPECT_FALSE(ImportMode());
}

TEST_F(ScoreXmlImportTest, TheMenuItemAsksForTheFileAndKeepsItsFolder)
{
    Open();
    EXPECT_TRUE(Frm->mnuImportScores->isEnabled());
    Script().Files({Fixture("match.xml")});
    LeaveDartsToTheWindow(3);
    Frm->mnuImportScores->trigger();
    const std::vector<FileRequest> asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].save);
    EXPECT_EQ(asked[0].caption, u"Open Qov XML import file"_s);
    // No folder has been stored by an import yet, so the question opens in the export folder.
    EXPECT_EQ(asked[0].initialDir, GetExportFolder(false));
    EXPECT_EQ(asked[0].filter, u"XML file (*.xml);;All files (*)"_s);
    // absolutePath gives no slash at the end, while the setting is stored with one.
    EXPECT_EQ(Setting::ExpScores.Read(), QFileInfo(Fixture("match.xml")).absolutePath() + u'/');
    EXPECT_EQ(Frm->strScore1->Sheet().LegsWon(), 3);

    // The next question opens in that folder; a cancelled one changes nothing.
    Close();
    Open();
    // An empty list stands for a cancelled file question.
    Script().Files({});
    Frm->mnuImportScores->trigger();
    EXPECT_EQ(Script().Requests<FileRequest>().back().initialDir, Setting::ExpScores.Read());
    EXPECT_EQ(Frm->strScore1->Sheet().GetCurrentpos(), 0);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(ScoreXmlImportTest, AFaultyFileIsRefusedBeforeTheMatchIsTouched)
{
    for (const char* name : {"score_out_of_range.xml", "legs_beyond_file.xml", "doctype.xml", "not_xml.xml"}) {
        SCOPED_TRACE(name);
        Open();
        SoundOn();
        // One visit of 60 leaves 441 and passes the turn to Bob, a state in which a reset or a
        // stray score would show.
        Type(Frm->txtInput, u"60"_s);
        // Drops what was shown while opening and in earlier rounds, so that the count below covers
        // this import alone.
        Script().ClearShown();
        ImportScoresFromXML(Frm, Frm->mnuImportScores, Fixture(name));
        const QStringList messages = Script().MessageTexts();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(u"The file "_s + Fixture(name) + u" is not a score file: "_s))
            << messages[0].toStdString();
        EXPECT_EQ(Frm->strScore1->Sheet().PointsLeft(), 441);
        EXPECT_EQ(Frm->strScore2->Sheet().PointsLeft(), 501);
        EXPECT_TRUE(Frm->Side());
        EXPECT_TRUE(Frm->On1->isChecked()) << "the sound is left as it was";
        EXPECT_FALSE(ImportMode());
        Close();
    }
}

TEST_F(ScoreXmlImportTest, TheWindowAnswersTheDartsOnlyWhileScoresAreImported)
{
    Open();
    // Preset darts without an import: the operator answers as usual.
    SendMessage(Frm, msg::scorewindow::Command, msg::scorewindow::scCheckoutDarts, 2);
    WinLeg(Frm->txtInput, Frm->strScore1->Sheet(), Frm->strScore2->Sheet(), 0, [this] { return Frm->Side() ? 1 : 0; });
    // Three full visits make nine darts; had the preset 2 been used, the leg would count eight.
    EXPECT_EQ(Frm->strScore1->Sheet().BestLeg(), 9);

    SendMessage(Frm, msg::scorewindow::Command, msg::scorewindow::scImporting, 1);
    EXPECT_TRUE(ImportMode());
    SendMessage(Frm, msg::scorewindow::Command, msg::scorewindow::scCheckoutDarts, 2);
    // Starter 0 has Ann throw first, so the scores below alternate between her and Bob. Her 180,
    // 180 and 100 make 460 and leave the 41 that is sent last.
    SendMessage(Frm, msg::scorewindow::Command, msg::scorewindow::scLegStarter, 0);
    LeaveDartsToTheWindow(1);
    for (const int score : {180, 0, 180, 0, 100, 0})
        SendMessage(Frm, msg::scorewindow::EnterVisit, score, 0);
    SendMessage(Frm, msg::scorewindow::EnterVisit, 41, 0);
    SendMessage(Frm, msg::scorewindow::Command, msg::scorewindow::scImporting, 0);
    EXPECT_FALSE(ImportMode());
    EXPECT_EQ(Frm->strScore1->Sheet().LegsWon(), 2);
    // Three visits of three darts and the two preset ones make 11, so the first leg's 9 stays the
    // best.
    EXPECT_EQ(Frm->strScore1->Sheet().BestLeg(), 9) << "the second leg took 11 darts";
    EXPECT_TRUE(Script().AllAnswersUsed());
}

TEST_F(ScoreXmlImportTest, AnImportedCountyGameGoesOnToTheNextPairingWithoutItsScreen)
{
    const int home[] = {Ann, AddPlayer(u"Cy"_s, u"Cole"_s)};
    const int away[] = {Bob, AddPlayer(u"Di"_s, u"Dale"_s)};
    Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2) VALUES (5,'Devon',2,?,?),(6,'Kent',2,?,?)"_s,
         {home[0], home[1], away[0], away[1]});
    Setup.GameType = 3;
    // One leg decides a pairing, so the single leg of the file is enough to bring on the next one.
    Setup.BestOfLegs = 1;
    Setup.BestOfSets = 2;
    Setup.IsSetMatch = true;
    // In this game the sides are ids of CountyTeam rows, not of players.
    Setup.PlayerLeft = 5;
    Setup.PlayerRight = 6;
    Script().Choose(0);
    Frm = OpenClassicScoreWindow(Setup, nullptr, Db());
    ASSERT_TRUE(Frm);

    LeaveDartsToTheWindow(1);
    ImportScoresFromXML(Frm, Frm->mnuImportScores, Fixture("first_leg.xml"));
    // Cy and Di, the second player of each team, must now be on the sheets.
    EXPECT_EQ(Frm->strScore1->Sheet().PlayerId(), home[1]);
    EXPECT_EQ(Frm->strScore2->Sheet().PlayerId(), away[1]);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<TfrmCstats*>(window)) {
            ADD_FAILURE() << "the screen of the game opened during the import";
            // Deleted here so that the failure does not leave a window behind for later tests.
            delete screen;
        }
}

}  // namespace
