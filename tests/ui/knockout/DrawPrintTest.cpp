#include "domain/print/DrawPages.h"
#include "domain/util/EntryIds.h"
#include "engine/knockout/DrawSheet.h"
#include "storage/knockout/DrawRows.h"
#include "tests/ui/knockout/DrawWindowFixture.h"
#include "tests/ui/knockout/RecordingPainter.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/reports/DrawSheetReport.h"
#include "ui/reports/QovCanvas.h"
#include "ui/shell/ListViewWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class DrawPrintTest : public DrawWindowFixture {
protected:
    // A new tournament of the size index (the draw type) with its first
    // APlaces places filled from the register, from its third player on
    // (the first two belong to no team).
    int Create(int ASizeIndex, int APlaces)
    {
        Script().Choose(0);
        Script().Dialog([ASizeIndex](QDialog& ADialog) {
            ADialog.findChild<QComboBox*>(u"cmbNumPlayers"_s)->setCurrentIndex(ASizeIndex);
            ADialog.findChild<QLineEdit*>(u"txtTourname"_s)->setText(u"Spring Open"_s);
            ADialog.findChild<QLineEdit*>(u"txtDesc"_s)->setText(u"Singles"_s);
            return int(QDialog::Accepted);
        });
        Window->NewTournament();
        for (int i = 0; i < APlaces; ++i)
            EXPECT_FALSE(Main().InsertIntoFirstAvailable(Players[static_cast<std::size_t>(i) + 2]));
        Script().ClearShown();
        return Window->OpenTournamentId();
    }

    // The sheet drawn on a landscape preview as the preview command draws it.
    void DrawOn(TNicePreview& APreview, bool ASplit = false, bool AUpper = false)
    {
        const std::unique_ptr<TQovCanvas> canvas = CreateBackgroundCanvas(true, &Db());
        canvas->SetUppercase(AUpper);
        TPreviewSetup setup;
        setup.Orientation = TPrinterOrientation::poLandscape;
        AttachPreview(*canvas, APreview, setup);
        PrintPreviewDrawsheetEx16(*canvas, Main(), ASplit, Main().Groups());
        APreview.EndPage();
    }

    static std::vector<TRecordedText> RecordedTextsOfPage(const TNicePreview& APreview, int AIndex)
    {
        RecordingDevice device(APreview.PageSize());
        QPainter painter(&device);
        APreview.PlayPage(AIndex, painter, QRectF(QPointF(0, 0), QSizeF(APreview.PageSize())));
        painter.end();
        return device.Texts();
    }

    QStringList TextsOfPage(const TNicePreview& APreview, int AIndex)
    {
        QStringList texts;
        for (const TRecordedText& text : RecordedTextsOfPage(APreview, AIndex))
            texts << text.Text;
        return texts;
    }

    static int PdfPages(const QString& AFile)
    {
        QFile file(AFile);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray data = file.readAll();
        int pages = 0;
        for (qsizetype at = data.indexOf("/Type /Page"); at >= 0; at = data.indexOf("/Type /Page", at + 1)) {
            if (data.mid(at + 11, 1) != "s")
                ++pages;
        }
        return pages;
    }
};

// The preview has as many pages as the page arithmetic gives, and every
// page shows the entries of its matches.
TEST_F(DrawPrintTest, PrintedPagesFollowThePageArithmetic)
{
    for (const int size : {0, 2, 3, 4}) {
        const int places = 8 << size;
        SCOPED_TRACE(places);
        Create(size, std::min(places, 62));
        TQovDrawpages pages(Main().DrawType(), 1);
        pages.FillData();
        TNicePreview preview;
        DrawOn(preview);
        EXPECT_EQ(preview.PageCount(), pages.Pages());
        const QStringList first = TextsOfPage(preview, 0);
        EXPECT_TRUE(first.contains(Main().GetDrawlabel(0)->Player1())) << first.join(u'|').toStdString();
        EXPECT_TRUE(first.contains(Main().GetDrawlabel(0)->Player2()));
    }
    // 64 places: page 2 starts with the 17th match of the first round.
    const QStringList second = [this] {
        TNicePreview preview;
        DrawOn(preview);
        return TextsOfPage(preview, 1);
    }();
    const TDrawLabel& match17 = *Main().GetDrawlabel(16);
    EXPECT_TRUE(second.contains(match17.Player1()));
    EXPECT_FALSE(second.contains(Main().GetDrawlabel(0)->Player1()));
}

// The page ends with a winner box under the final: empty until the final is
// played, then the champion's name under the caption.
TEST_F(DrawPrintTest, TheWinnerOfTheFinalStandsInTheChampionBox)
{
    Create(0, 8);
    const auto pageTexts = [this] {
        TNicePreview preview;
        DrawOn(preview);
        return TextsOfPage(preview, 0);
    };
    EXPECT_TRUE(pageTexts().contains(u"CHAMPION"_s)) << "the box is there before the final";
    for (int index = 0; index < 6; ++index) {
        const TDrawLabel& box = *Main().GetDrawlabel(index);
        Main().SetSaveResult(box.PlayerId1(), box.PlayerId2(), 3, 1, index);
    }
    const TDrawLabel& final = *Main().GetDrawlabel(6);
    ASSERT_FALSE(final.Player2().isEmpty());
    const QStringList before = pageTexts();
    Main().SetSaveResult(final.PlayerId1(), final.PlayerId2(), 1, 3, 6);
    const QStringList after = pageTexts();
    // The name once more, in the box under the caption: drawn just before it.
    EXPECT_EQ(after.count(final.Player2()), before.count(final.Player2()) + 1);
    EXPECT_EQ(after.count(final.Player1()), before.count(final.Player1()));
    const qsizetype caption = after.indexOf(u"CHAMPION"_s);
    ASSERT_GT(caption, 0);
    EXPECT_EQ(after[caption - 1], final.Player2());
}

// Every round caption and every name of the first round ends before the
// next column begins, in upper case too: none is cut off at its column.
TEST_F(DrawPrintTest, CaptionsAndNamesFitTheirColumns)
{
    Create(2, 31);
    const int longName = AddPlayer(u"Maximiliana Bergqvist-Oppenheimer"_s, u"Wolfensteinsson"_s, 0, 1);
    ASSERT_FALSE(Main().InsertIntoFirstAvailable(longName));
    for (const bool upper : {false, true}) {
        SCOPED_TRACE(upper ? "upper case" : "as typed");
        TNicePreview preview;
        DrawOn(preview, false, upper);
        const std::vector<TRecordedText> texts = RecordedTextsOfPage(preview, 0);
        std::vector<TRecordedText> captions;
        for (const TRecordedText& text : texts)
            if (text.Text.contains(u"Best of"_s, Qt::CaseInsensitive))
                captions.push_back(text);
        ASSERT_EQ(captions.size(), 5u);
        std::sort(captions.begin(), captions.end(),
                  [](const TRecordedText& A, const TRecordedText& B) { return A.Baseline.x() < B.Baseline.x(); });
        for (std::size_t i = 0; i + 1 < captions.size(); ++i)
            EXPECT_LT(captions[i].Baseline.x() + captions[i].Width, captions[i + 1].Baseline.x())
                << captions[i].Text.toStdString();
        int names = 0;
        for (const TRecordedText& text : texts)
            if (text.Baseline.x() < captions[1].Baseline.x()
                && (text.Text.startsWith(u"Player"_s, Qt::CaseInsensitive)
                    || text.Text.startsWith(u"Maximiliana"_s, Qt::CaseInsensitive))) {
                ++names;
                EXPECT_LT(text.Baseline.x() + text.Width, captions[1].Baseline.x()) << text.Text.toStdString();
            }
        EXPECT_EQ(names, 32);
    }
}

// The printer's pages in landscape; a range of pages prints only those.
TEST_F(DrawPrintTest, PrinterPagesAndRangeOnAPdfWriter)
{
    Create(4, 62);
    const QString file = TempPath(u"draw.pdf"_s);
    {
        QPdfWriter writer(file);
        const TDrawPrintOptions options = MainSheetPrintOptions(Main(), true, false, 10);
        EXPECT_FALSE(options.Split);
        PrintKnockoutDrawSheetOn(writer, Main(), options, 2, 3, Db());
        EXPECT_EQ(writer.pageLayout().orientation(), QPageLayout::Portrait);
    }
    EXPECT_EQ(PdfPages(file), 2);
    const QString all = TempPath(u"all.pdf"_s);
    ASSERT_TRUE(WriteDrawSheetPdf(Main(), FinalsPrintOptions(false, false, 10), all, Db()));
    EXPECT_EQ(PdfPages(all), 5);
}

TEST_F(DrawPrintTest, ClearAsksAndDeletesTheDrawRowsOnly)
{
    const int id = Create(2, 8);
    Script().Choose(1);
    Window->Command(u"cmdClear"_s)->trigger();
    EXPECT_EQ(Main().GetDrawlabel(0)->PlayerId1(), Players[2]);
    Script().Choose(0);
    Window->Command(u"cmdClear"_s)->trigger();
    EXPECT_EQ(Main().GetDrawlabel(0)->PlayerId1(), 0);
    EXPECT_EQ(Text(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=?"_s, {id}), u"0"_s);
    EXPECT_EQ(Text(u"SELECT COUNT(*) FROM Tournament WHERE Id=?"_s, {id}), u"1"_s);
}

TEST_F(DrawPrintTest, CommandsFollowTheOpenTournament)
{
    for (const char* name : {"cmdPrint", "cmdClear", "mnuUpPDF"})
        EXPECT_FALSE(Window->Command(QLatin1StringView(name))->isEnabled()) << name;
    for (const char* name : {"cmdPrintPrview", "mnuPre", "mnuSavePdf", "cmsJpg"})
        EXPECT_TRUE(Window->Command(QLatin1StringView(name))->isEnabled()) << name;
    Window->Command(u"mnuPre"_s)->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"Preview of draw sheets only available when a drawsheet is loaded !"_s});
    Create(0, 8);
    for (const char* name : {"cmdPrint", "cmdClear", "mnuUpPDF", "mnuPrintA", "mnuAlpToPDF", "mnuResExcel"})
        EXPECT_TRUE(Window->Command(QLatin1StringView(name))->isEnabled()) << name;
    Window->Command(u"mnuResExcel"_s)->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"Sorry, the results can only be printed when all matches are completed !"_s});
}

// "List view": one row a match, the bye on the right.
TEST_F(DrawPrintTest, ListViewOfTheOpenDraw)
{
    Create(0, 7);
    ASSERT_FALSE(Main().InsertIntoFirstAvailable(ByeId));
    Window->ShowDrawListView(Window->OpenTournamentId());
    TfrmListView* list = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<TfrmListView*>(widget))
            list = found;
    }
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TournamentId(), Window->OpenTournamentId());
    EXPECT_EQ(list->windowTitle(), u"Spring Open * Singles"_s);
    ASSERT_GE(list->strGrid->rowCount(), 4);
    EXPECT_EQ(list->strGrid->item(0, 2)->text(), Main().GetDrawlabel(0)->Player1());
    EXPECT_EQ(list->strGrid->item(0, 3)->text(), Main().GetDrawlabel(0)->Player2());
    EXPECT_EQ(list->strGrid->item(3, 3)->text(), u"bye"_s);
    delete list;
}

// The statistics page: choosing a tournament enables its commands and sets
// the print title; showing fills the grid with its stored matches.
TEST_F(DrawPrintTest, StatsPageShowsTheStoredMatchesOfTheChosenTournament)
{
    const int id = Create(0, 8);
    const int match = static_cast<int>(Insert(u"INSERT INTO Matchlog (Title,MatchType,Playertype,Gametype) "
                                              u"VALUES ('m',0,0,0)"_s));
    ASSERT_TRUE(UpdateBoxMatchId(Db(), id, 0, match));
    for (const auto& [player, won, left] : {std::tuple{Players[2], 1, 0}, std::tuple{Players[3], 0, 81}})
        Exec(u"INSERT INTO Savedlegs (FMatchId,FPlayerId,FLegnum,FLegswon,FSetsWon,FTotalInLeg,FDartsUsed,"
             u"FPointsleft,FTeamId) VALUES (?,?,1,?,0,?,15,?,0)"_s,
             {match, player, won, 501 - left, left});
    Window->RefillTournamentList();
    auto* combo = Window->findChild<QComboBox*>(u"cmdTour"_s);
    auto* show = Window->findChild<QPushButton*>(u"cmdShowStats"_s);
    EXPECT_FALSE(show->isEnabled());
    combo->setCurrentIndex(combo->findData(id));
    EXPECT_TRUE(show->isEnabled());
    EXPECT_EQ(Window->findChild<QLineEdit*>(u"txtSheader"_s)->text(), u"Stats - Spring Open - Singles"_s);
    show->click();
    const TQovGrid& grid = Window->StatsGrid();
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(2, 1), u"Player No3"_s);
    EXPECT_EQ(grid.Cells(5, 1), u"15"_s);
    EXPECT_EQ(grid.Cells(5, 0), u"Leg 1"_s);
    EXPECT_EQ(grid.Cells(2, 2), u"Player No4"_s);
    EXPECT_EQ(grid.item(1, 3)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid.item(0, 3)->background().color(), QColor(0x33, 0xCC, 0x33));
    EXPECT_EQ(Window->findChild<QLabel*>(u"labTour"_s)->text(), u"Spring Open - Singles"_s);
}

}  // namespace
