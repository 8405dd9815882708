/*
 * Checks how the settings of a stored knockout tournament are edited and how its final standings
 * are printed. The first fixture stores a tournament, loads it into a main and a finals sheet and
 * runs the edit against a scripted dialog, whose answer must be queued before the call that opens
 * it. The outcome is then read from the sheets, the database rows and the messages logged for the
 * window. The second fixture writes a finished draw straight into the tables and reads the
 * standings back as text from the PDFs made of it.
 */
#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/TourFormats.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/support/MessageLog.h"
#include "ui/knockout/DrawResultsPrint.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/NewTournamentDialog.h"
#include "ui/knockout/TournamentSettingsEdit.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPdfWriter>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class TournamentSettingsEditTest : public RegisterTest {
protected:
    // Builds a tournament whose numbers tell one round or position from another, then loads it.
    // ADrawtype 3 gives 3 + 3 = 6 rounds with 5, 7, 9, 11, 13 and 15 legs, the last one with a 3
    // as its second value; the ranking points run 10, 20, 30 and so on. The tests compare the
    // dialog with these values, so a change here must be carried over to them.
    int Open(int ADrawtype, int AGroups = 0, int AByes = 0)
    {
        TNewTournament settings;
        settings.Name = u"Kent Open"_s;
        settings.Description = u"Singles"_s;
        settings.Drawtype = ADrawtype;
        const TGroupChoice groups = GroupChoicesOfSize(ADrawtype);
        // A count given by the caller wins; otherwise the size's preselected count is taken, or 1
        // group when the size offers no choice.
        settings.Groups = AGroups > 0 ? AGroups : groups.Counts.empty() ? 1 : groups.Preselected;
        settings.Sessions = settings.Groups > 1 ? 2 : 1;
        settings.Startfrom = 501;
        settings.Seeds = 4;
        for (int round = 0; round < ADrawtype + 3; ++round)
            settings.Rounds.push_back({5 + 2 * round, round == ADrawtype + 2 ? 3 : 0});
        for (int position = 1; position <= RankingPositionsOfSize(ADrawtype); ++position)
            settings.RankingPoints.push_back(10 * position);
        DrawSheet created;
        created.SetAdoConnection(Db());
        const int id = CreateTournament(Db(), settings, created).valueOr(0);
        EXPECT_GT(id, 0);
        Main.Sheet().SetAdoConnection(Db());
        Finals.Sheet().SetAdoConnection(Db());
        EXPECT_TRUE(LoadTournamentIntoSheets(Db(), id, Main.Sheet(), Finals.Sheet()));
        // The byes are not among the settings above, so they are set once the main sheet is loaded
        // and can tell its group count.
        Main.Sheet().SetByePlayers(AByes, Main.Sheet().Groups(), 1);
        return id;
    }

    template <class T>
    static T* Child(QDialog& ADialog, const QString& AName)
    {
        T* child = ADialog.findChild<T*>(AName);
        EXPECT_NE(child, nullptr) << AName.toStdString();
        return child;
    }
    static QSpinBox* Spin(QDialog& ADialog, const QString& AName) { return Child<QSpinBox>(ADialog, AName); }

    TDrawSheet Main;
    TDrawSheet Finals;
    test::MessageLog Window;
};

// The dialog shows the tournament with its shape locked; what the operator
// changes lands in the sheets and rows, and the window hears what to reload.
TEST_F(TournamentSettingsEditTest, TheDialogShowsTheTournamentAndOkAppliesIt)
{
    const int id = Open(3, 0, 5);
    // The lambda runs while the dialog is open: it first compares the fields, then changes four of
    // them, and its return value becomes the dialog's result.
    Script().Dialog([](QDialog& ADialog) {
        EXPECT_NE(qobject_cast<TfrmNewTournament*>(&ADialog), nullptr);
        EXPECT_EQ(ADialog.windowTitle(), u"Edit tournament settings"_s);
        EXPECT_EQ(Spin(ADialog, u"spBye"_s)->value(), 5);
        // A draw of 64 places less 5 byes leaves 59 players.
        EXPECT_EQ(ADialog.findChild<QPushButton*>(u"txtNumPlayers"_s)->text(), u"59"_s);
        for (const QString& locked : {u"cmbNumPlayers"_s, u"cmbPlayerType"_s, u"cmdMatchtype"_s})
            EXPECT_FALSE(Child<QComboBox>(ADialog, locked)->isEnabled()) << locked.toStdString();
        EXPECT_FALSE(Spin(ADialog, u"spBye"_s)->isEnabled());
        EXPECT_EQ(Child<QComboBox>(ADialog, u"cmbNumPlayers"_s)->currentIndex(), 3);
        EXPECT_EQ(Child<QLineEdit>(ADialog, u"txtTourname"_s)->text(), u"Kent Open"_s);
        EXPECT_EQ(Child<QLineEdit>(ADialog, u"txtDesc"_s)->text(), u"Singles"_s);
        EXPECT_EQ(Spin(ADialog, u"spStartfrom"_s)->value(), 501);
        EXPECT_TRUE(Spin(ADialog, u"spSessions"_s)->isEnabled());
        EXPECT_EQ(Spin(ADialog, u"spSessions"_s)->value(), 2);
        EXPECT_EQ(Child<QComboBox>(ADialog, u"cmbGroups"_s)->currentData().toInt(), 2);
        EXPECT_EQ(Spin(ADialog, u"spSeeds"_s)->value(), 4);
        EXPECT_EQ(Spin(ADialog, u"spSeeds"_s)->maximum(), MaxSeedsOfSize(3));
        EXPECT_EQ(Spin(ADialog, u"lR1"_s)->value(), 5);
        EXPECT_EQ(Spin(ADialog, u"lR6"_s)->value(), 15);
        EXPECT_TRUE(Child<QCheckBox>(ADialog, u"chkS6"_s)->isChecked());
        EXPECT_EQ(Spin(ADialog, u"sR6"_s)->value(), 3);
        EXPECT_EQ(Spin(ADialog, u"spP1"_s)->value(), 10);
        EXPECT_EQ(Spin(ADialog, u"spP7"_s)->value(), 70);

        Child<QLineEdit>(ADialog, u"txtTourname"_s)->setText(u"Kent Masters"_s);
        auto* groups = Child<QComboBox>(ADialog, u"cmbGroups"_s);
        groups->setCurrentIndex(groups->findData(4));
        Spin(ADialog, u"lR1"_s)->setValue(9);
        Spin(ADialog, u"spP1"_s)->setValue(99);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(EditTournamentSettings(Main, Finals, &Window, Db()));
    EXPECT_TRUE(Script().AllAnswersUsed());

    // The list is compared whole and in order, each entry being two parameters joined by a colon.
    // The 4 in 5:4 is the group count just chosen.
    EXPECT_EQ(Window.Params(msg::drawwindow::Reload), (QStringList{u"0:%1"_s.arg(id), u"5:4"_s, u"1:%1"_s.arg(id), u"7:0"_s,
                                           u"2:%1"_s.arg(id)}));
    EXPECT_EQ(Main.Sheet().Title(), u"Kent Masters"_s);
    EXPECT_EQ(Main.Sheet().Groups(), 4);
    EXPECT_EQ(Finals.Sheet().Title(), u"The Finals - Kent Masters"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tournament WHERE Id=? AND Name='Kent Masters' AND Groups=4"_s, {id}), 1);
    // Data counts the rounds from 1, so Data[1] holds the 9 legs entered in lR1.
    EXPECT_EQ(LoadTourFormat(Db(), id).value().Data[1].BestOfLegs, 9);
    EXPECT_EQ(LoadWdfMatchPoints(Db(), id, 3, 1).valueOr({}), std::vector<int>{99});
}

// The rounds of an 8-place draw are stored on their ranges of boxes with the
// legs of their spin boxes; the sessions of a small draw stay locked.
TEST_F(TournamentSettingsEditTest, TheRoundsOfASmallDrawLandOnTheirBoxes)
{
    // Drawtype 0 has to come first: the reload list at the end of the loop is compared whole, and
    // messages of an earlier edit could stand in the same log.
    for (const int drawtype : {0, 1}) {
        const int id = Open(drawtype);
        Script().Dialog([](QDialog& ADialog) {
            EXPECT_FALSE(Spin(ADialog, u"spSessions"_s)->isEnabled());
            Spin(ADialog, u"lR1"_s)->setValue(3);
            Spin(ADialog, u"lR2"_s)->setValue(7);
            Spin(ADialog, u"lR3"_s)->setValue(11);
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(EditTournamentSettings(Main, Finals, &Window, Db()));
        if (drawtype != 0)
            continue;
        const TTourData formats = LoadTourFormat(Db(), id).value();
        ASSERT_EQ(formats.Count, 3);
        // Boxes are numbered on through the rounds: 8 places give 4 boxes in round 1 (0 to 3), 2
        // in round 2 (4 and 5) and the final in box 6.
        const std::pair<int, int> ranges[] = {{0, 3}, {4, 5}, {6, 6}};
        const int legs[] = {3, 7, 11};
        for (int round = 1; round <= 3; ++round) {
            EXPECT_EQ(formats.Data[round].FormatFrom, ranges[round - 1].first);
            EXPECT_EQ(formats.Data[round].FormatTo, ranges[round - 1].second);
            EXPECT_EQ(formats.Data[round].BestOfLegs, legs[round - 1]);
        }
        EXPECT_EQ(Window.Params(msg::drawwindow::Reload), (QStringList{u"0:%1"_s.arg(id), u"7:0"_s}));
    }
}

TEST_F(TournamentSettingsEditTest, CancelAndASheetWithoutTournamentChangeNothing)
{
    const int id = Open(3);
    Script().Dialog([](QDialog& ADialog) {
        // The name is changed before the dialog is rejected, so the checks below show that an
        // entered value is dropped, not just that nothing was entered.
        Child<QLineEdit>(ADialog, u"txtTourname"_s)->setText(u"Kent Masters"_s);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditTournamentSettings(Main, Finals, &Window, Db()));
    EXPECT_TRUE(Window.Params(msg::drawwindow::Reload).isEmpty());
    EXPECT_EQ(Main.Sheet().Title(), u"Kent Open"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tournament WHERE Id=? AND Name='Kent Open'"_s, {id}), 1);

    // These sheets have no tournament. No answer is queued for their call, and the count of one
    // shown dialog at the end proves that it returned without opening another.
    TDrawSheet empty;
    TDrawSheet emptyFinals;
    EXPECT_FALSE(EditTournamentSettings(empty, emptyFinals, &Window, Db()));
    EXPECT_TRUE(Script().AllAnswersUsed());
    EXPECT_EQ(Script().Shown().size(), 1u);
}

// The printed results of a finished draw of 8 singles.
class DrawResultsPrintTest : public RegisterTest {
protected:
    // Stores seven players and a finished draw in which a bye takes the eighth place. Ann1 beats
    // Ann3 in box 4 and Ann7 in the final, and Ann7 beats Ann5 in box 5. The order expected of the
    // printed list follows from these results.
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
        std::vector<int> p;
        for (int i = 1; i <= 7; ++i)
            p.push_back(AddPlayer(u"Ann%1"_s.arg(i), u"Lee"_s, 0, kent));
        Exec(u"UPDATE Players SET Player='Champ' WHERE Id=?"_s, {p[0]});
        Id = Insert(u"INSERT INTO Tournament (Name,Description,MatchType,Drawtype,Groups) "
                    "VALUES ('Kent Open','Singles',0,0,1)"_s);
        // Each row is a box: first entry, its legs, second entry, its legs. The last row reads
        // Ann7 2, Ann1 3, so the winner of the final stands second and cannot be told by position.
        const int boxes[][4] = {{p[0], 3, p[1], 1}, {p[2], 3, ByeId, 0}, {p[3], 2, p[4], 3}, {p[5], 0, p[6], 3},
                                {p[0], 3, p[2], 2}, {p[4], 1, p[6], 3}, {p[6], 2, p[0], 3}};
        for (int box = 0; box < 7; ++box)
            Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Legswon) "
                 "VALUES (?,?,-1,?,?),(?,?,0,?,?)"_s,
                 {Id, box, boxes[box][0], boxes[box][1], Id, box, boxes[box][2], boxes[box][3]});
        // The sheet gets the id and the heading texts, but its boxes are not filled here, so the
        // standings have to come from the database rows.
        Sheet.Sheet().SetTournamentId(Id);
        Sheet.Sheet().SetTitle(u"Kent Open"_s);
        Sheet.Sheet().SetDescription(u"Singles"_s);
    }

    TDrawSheet Sheet;
    int Id = 0;
};

TEST_F(DrawResultsPrintTest, TheStandingsArePrintedInPortraitUnderTheirPlaces)
{
    const QString file = TempPath(u"results.pdf"_s);
    {
        // The writer's scope ends before the PDF is read, so that the file is complete by then.
        QPdfWriter writer(file);
        writer.setResolution(600);
        // Landscape on purpose: the page must come out upright all the same, and the writer must
        // have its own orientation back after the call.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(4, 4, 4, 4),
                                         QPageLayout::Millimeter));
        const Result<void> printed = PrintDrawResultsOn(writer, Sheet.Sheet(), Db());
        ASSERT_TRUE(printed) << printed.error().toStdString();
        EXPECT_EQ(writer.pageLayout().orientation(), QPageLayout::Landscape);
    }
    test::KeepForLooking(file, u"draw-results.pdf"_s);
    QOV_NEED_PDF_TOOLS();
    EXPECT_EQ(test::PdfPages(file), 1);
    // A4 upright measures 210 x 297 mm, which is 595 x 842 points.
    EXPECT_TRUE(test::PdfInfoField(file, u"Page size"_s).contains(u"595 x 842"_s));
    const QString text = test::PdfText(file);
    // Entries beaten in the same round share a range of places, the one from the later box first:
    // Ann5 lost in box 5 and Ann3 in box 4. Under 5-8 come the losers of boxes 3, 2 and 0; the bye
    // beaten in box 1 is left out.
    EXPECT_TRUE(test::InOrder(text, {u"Kent Open-Singles"_s, u"1"_s, u"Ann1 Lee"_s, u"Kent"_s, u"Champ"_s, u"2"_s,
                                     u"Ann7 Lee"_s, u"3-4"_s, u"Ann5 Lee"_s, u"Ann3 Lee"_s, u"5-8"_s, u"Ann6 Lee"_s,
                                     u"Ann4 Lee"_s, u"Ann2 Lee"_s}));
    EXPECT_FALSE(text.contains(u"bye"_s, Qt::CaseInsensitive));
}

// The preview shows the same list, titled "title - description", with the
// team also for triples; without standings it shows one framed page.
TEST_F(DrawResultsPrintTest, ThePreviewShowsTheStandings)
{
    QMdiArea area;
    TfrmPreview* preview = ShowDrawResultsPreview(Sheet, Db(), &area);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Preview().PageCount(), 1);
    const QString file = TempPath(u"preview.pdf"_s);
    ASSERT_TRUE(preview->Preview().SaveAsPDF(file));
    test::KeepForLooking(file, u"draw-results-preview.pdf"_s);

    const int triple = Insert(u"INSERT INTO Triples (Player1,Player2,Player3,DisplayName) "
                               "SELECT MIN(Id),MIN(Id)+1,MIN(Id)+2,'Trio' FROM Players"_s);
    Exec(u"UPDATE Tournament SET MatchType=5"_s);
    // Leaves just the final, box 6, whose two places the next updates give to the triple and a
    // bye.
    Exec(u"DELETE FROM Draw WHERE Matchnum<6"_s);
    Exec(u"UPDATE Draw SET PlayerId=? WHERE Playerpos=-1"_s, {triple});
    Exec(u"UPDATE Draw SET PlayerId=? WHERE Playerpos=0"_s, {ByeId});
    TfrmPreview* triples = ShowDrawResultsPreview(Sheet, Db(), &area);
    const QString triplesFile = TempPath(u"triples.pdf"_s);
    ASSERT_TRUE(triples->Preview().SaveAsPDF(triplesFile));

    Exec(u"UPDATE Tournament SET MatchType=6"_s);
    TfrmPreview* none = ShowDrawResultsPreview(Sheet, Db(), &area);
    EXPECT_EQ(none->Preview().PageCount(), 1);
    const QString noneFile = TempPath(u"none.pdf"_s);
    ASSERT_TRUE(none->Preview().SaveAsPDF(noneFile));

    QOV_NEED_PDF_TOOLS();
    EXPECT_TRUE(test::InOrder(test::PdfText(file), {u"Kent Open - Singles"_s, u"1"_s, u"Ann1 Lee"_s, u"Kent"_s,
                                                    u"Champ"_s, u"2"_s, u"Ann7 Lee"_s, u"3-4"_s, u"5-8"_s,
                                                    u"Ann2 Lee"_s, u"Page 1"_s}));
    EXPECT_TRUE(test::InOrder(test::PdfText(triplesFile), {u"1"_s, u"A.Lee-A.Lee-A.Lee"_s, u"Trio"_s}));
    const QString empty = test::PdfText(noneFile);
    EXPECT_TRUE(test::InOrder(empty, {u"Kent Open - Singles"_s, u"Page 1"_s}));
    EXPECT_FALSE(empty.contains(u"Ann"_s));
}

TEST_F(DrawResultsPrintTest, NothingIsPrintedWithoutStandingsOrAfterCancel)
{
    Exec(u"UPDATE Tournament SET MatchType=6"_s);
    const QString file = TempPath(u"none.pdf"_s);
    {
        QPdfWriter writer(file);
        EXPECT_TRUE(PrintDrawResultsOn(writer, Sheet.Sheet(), Db()));
    }
    EXPECT_FALSE(QFile::exists(file) && QFile(file).size() > 0);

    // The match type is still 6 here, so the used answer shows that the dialog comes up even when
    // there are no standings to print.
    Script().Dialog([](QDialog&) { return int(QDialog::Rejected); });
    PrintDrawResults(Sheet, Db());
    EXPECT_TRUE(Script().AllAnswersUsed());
}

}  // namespace
