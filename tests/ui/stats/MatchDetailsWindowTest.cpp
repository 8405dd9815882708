#include "ui/stats/LegStatsWindow.h"
#include "ui/stats/MatchDetailsWindow.h"

#include "storage/records/QovMatchlog.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/Printers.h"
#include "ui/print/TablePrintout.h"
#include "ui/widgets/QovGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

#include <optional>

using namespace qov;
using namespace Qt::StringLiterals;

// A stored singles match of two legs, Ann 2-0 against Bob: leg 1 Ann in 9
// darts (180, 180, 141), leg 2 Ann in 12 darts (100, 140, 180, 81).
class DetailsWindows : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Players (Id,Name,Playertype) VALUES (11,'Ann Lee',0),(22,'Bob Ray',0)"_s);
        Exec(u"INSERT INTO Matchlog (Id,Title,TheDate,MatchType,Gametype,Playertype,LegSetL,LegSetR) "
             u"VALUES (7,'Ann v Bob',?,0,0,0,2,0)"_s,
             {QDateTime(QDate(2026, 5, 2), QTime(20, 0))});
        Leg(1, 11, u"180;321;180;141;141;0;"_s, 0, 9, 501);
        Leg(1, 22, u"60;441;60;381;"_s, 1, 6, 120);
        Leg(2, 11, u"100;401;140;261;180;81;81;0;"_s, 0, 12, 501);
        Leg(2, 22, u"45;456;45;411;45;366;"_s, 1, 9, 135);
        Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,Maxs) VALUES "
             u"(7,11,1002,21,2,2,1,2,3),(7,22,255,15,2,0,0,0,0)"_s);
        Exec(u"INSERT INTO DartsOut (Id,MatchId,PlayerId,Darts,Outshot,Legnum,LegFormat,PlayerType,MatchType,TheDate) "
             u"VALUES (1,7,11,9,141,1,501,0,0,?),(2,7,11,12,81,2,501,0,0,?)"_s,
             {QDateTime(QDate(2026, 5, 2), QTime(20, 0)), QDateTime(QDate(2026, 5, 2), QTime(20, 30))});
    }

    // Closes the print previews shown, each of one page; gives their number.
    static int CloseOnePagePreviews()
    {
        int previews = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TfrmPreview*>(widget); preview && preview->isVisible()) {
                ++previews;
                EXPECT_EQ(preview->Preview().PageCount(), 1);
                preview->close();
            }
        return previews;
    }

    void Leg(int ALeg, int APlayer, const QString& AText, int ASide, int ADarts, int APoints)
    {
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FMatchType,FGametype,FPointsleft,"
             u"FDartsUsed,FTotalInLeg,FGameFormat,Gridtext) VALUES (7,?,?,?,0,0,?,?,?,501,?)"_s,
             {ALeg, ASide, APlayer, 501 - APoints, ADarts, APoints, AText});
    }
};

TEST_F(DetailsWindows, TheDetailsOfAMatchOpenAsAChildAtTheSizeOfTheirKind)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    OpenMatchDetails(&main, 7, Db());
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* child = area->subWindowList().front();
    auto* window = qobject_cast<TfrmMatchDetails*>(child->widget());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), u"Match details"_s);
    EXPECT_EQ(window->Title(), u"Ann v Bob"_s);
    EXPECT_EQ(window->Kind(), 0);
    // 645 x 280, wider when the font needs wider columns.
    EXPECT_EQ(child->height(), 280);
    EXPECT_GE(child->width(), 645);

    TQovGrid& grid = window->Grid();
    ASSERT_EQ(grid.RowCount(), 9);
    EXPECT_EQ(grid.Cells(0, 0), u"Players"_s);
    EXPECT_EQ(grid.Cells(0, 1), u"Ann Lee"_s);
    // 1002 points in 21 darts.
    EXPECT_EQ(grid.Cells(3, 1), u"47.71"_s);
    // The result cell: white and bold on red.
    const QTableWidgetItem* result = grid.item(0, 2);
    EXPECT_EQ(result->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(result->foreground().color(), QColor(Qt::white));
    EXPECT_TRUE(result->font().bold());
    // The "Darts" header spans the row; the legs texts span from column 1.
    EXPECT_EQ(grid.Cells(0, 3), u"Darts"_s);
    EXPECT_EQ(grid.columnSpan(2, 0), grid.ColCount());
    EXPECT_EQ(grid.columnSpan(3, 1), grid.ColCount() - 1);
    EXPECT_EQ(grid.Cells(1, 4), u"9,12,"_s);
    EXPECT_EQ(grid.Objects(0, 2), DetailsShadeObject);

    // The grid is saved as the file the dialog gives.
    const QString file = TempPath(u"details.csv"_s);
    Script().Files({file});
    window->SaveAs();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(saved.readAll()).contains(u"Ann Lee"_s));

    // A match that is not stored opens nothing.
    OpenMatchDetails(&main, 99, Db());
    EXPECT_EQ(area->subWindowList().size(), 1);

    // Print asks for the printer, where there is one, and opens no window;
    // a cancelled dialog prints nothing.
    bool asked = false;
    if (AnyPrinter())
        Script().Dialog([&asked](QDialog&) {
            asked = true;
            return int(QDialog::Rejected);
        });
    window->Print();
    EXPECT_EQ(asked, AnyPrinter());
    EXPECT_EQ(area->subWindowList().size(), 1);
}

// The window grows for its columns once its figures are read, but no
// further than the visible part of a small area.
TEST_F(DetailsWindows, TheGrownWindowStaysWithinTheArea)
{
    test::ShownMainWindowWithArea shown({420, 240});
    QMdiArea* area = shown.Area;
    QMainWindow& main = shown.Main;
    OpenMatchDetails(&main, 7, Db());
    ASSERT_EQ(area->subWindowList().size(), 1);
    const QMdiSubWindow& child = *area->subWindowList().front();
    EXPECT_TRUE(area->viewport()->rect().contains(child.geometry()))
        << child.width() << "x" << child.height() << " in " << area->viewport()->width() << "x"
        << area->viewport()->height();
}

// The window prints its own grid in the singles layout: the heading, the
// names and the darts of the legs won whole beside the player's name.
TEST_F(DetailsWindows, ThePrintoutShowsTheWindowsGridInTheLayoutOfItsKind)
{
    QOV_NEED_PDF_TOOLS();
    QString darts = u"9,12,"_s;
    for (int leg = 3; leg <= 14; ++leg) {
        Leg(leg, 11, u"501;0;"_s, 0, 10 + leg, 501);
        darts += QString::number(10 + leg) + u',';
    }
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    OpenMatchDetails(&main, 7, Db());
    ASSERT_EQ(area->subWindowList().size(), 1);
    auto* window = qobject_cast<TfrmMatchDetails*>(area->subWindowList().front()->widget());
    ASSERT_TRUE(window);
    ASSERT_EQ(window->Grid().Cells(1, 4), darts);
    EXPECT_EQ(window->PrintType(), 0);
    const TDetailsPrintGrid grid = window->PrintGrid();
    ASSERT_EQ(grid.RowCount(), 9);
    EXPECT_EQ(grid.Cell(0, 0), u"Players"_s);
    EXPECT_EQ(grid.ColWidths[0], window->Grid().ColWidths(0));

    const QString file = TempPath(u"details.pdf"_s);
    {
        QPdfWriter writer(file);
        writer.setResolution(600);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter));
        window->PrintOn(writer);
    }
    EXPECT_EQ(test::PdfPages(file), 1);
    const QString text = test::PdfText(file);
    EXPECT_TRUE(test::InOrder(text, {u"Ann v Bob"_s, u"Players"_s, u"Ann Lee"_s, u"Bob Ray"_s, u"Darts"_s}));
    const std::optional<test::PdfWord> name = test::PdfWordMatching(file, 1, u"Lee"_s);
    const std::optional<test::PdfWord> list = test::PdfWordMatching(file, 1, QRegularExpression::escape(darts));
    ASSERT_TRUE(list) << "the darts of the legs won are cut:\n" << text.toStdString();
    ASSERT_TRUE(name);
    EXPECT_GT(list->Box.left(), name->Box.right());
}

TEST_F(DetailsWindows, TheLegStatisticsListLegsOrCheckoutsAndNameTheirMatch)
{
    TfrmLegs* window = OpenLegStats(nullptr, 0, 501, Db());
    EXPECT_EQ(window->windowTitle(), u"Legs stats"_s);
    EXPECT_EQ(window->Header(), u"Legs stats"_s);
    EXPECT_EQ(window->SelectedFormat(), 501);
    EXPECT_EQ(window->StatusText(), u"2 records"_s);
    // Fewest darts first.
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 0), u"Darts"_s);
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 1), u"9"_s);
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colName, 1), u"Ann Lee"_s);
    EXPECT_TRUE(window->MatchInfoOfRow(1).startsWith(u"Ann v Bob\r\nDate: "_s));
    EXPECT_TRUE(window->MatchInfoOfRow(1).endsWith(u"\r\nGametype: Mens Singles"_s));

    // Checkouts: highest first.
    window->ShowLegsOrShots(1);
    EXPECT_EQ(window->windowTitle(), u"Outshot stats"_s);
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 0), u"Outshot"_s);
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 1), u"141"_s);
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 2), u"81"_s);

    // The list prints in a print preview of its own.
    window->Print();
    EXPECT_EQ(CloseOnePagePreviews(), 1);

    // Another player type has no rows; the list keeps one empty row.
    window->PlayerTypes().setCurrentIndex(1);
    window->RunQuery();
    EXPECT_EQ(window->StatusText(), u"1 records"_s);
    EXPECT_EQ(window->MatchInfoOfRow(1), QString());

    // A deleted match is named as such.
    window->PlayerTypes().setCurrentIndex(0);
    window->RunQuery();
    Exec(u"DELETE FROM Matchlog WHERE Id=7"_s);
    EXPECT_EQ(window->MatchInfoOfRow(1), u"Match not found !\r\nMatch probably deleted from log."_s);
    window->close();
}

// A list opened for a start score that no stored leg has: the format box
// has no choice and the list of legs is empty.
TEST_F(DetailsWindows, AListOpenedForAStartScoreShowsItsOwnColumnAndFormat)
{
    TfrmLegs* window = OpenLegStats(nullptr, 1, 301, Db());
    EXPECT_EQ(window->windowTitle(), u"Outshot stats"_s);
    EXPECT_EQ(window->Header(), u"Outshot stats"_s);
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 0), u"Shot"_s);
    // Every start score's checkouts, highest first.
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 1), u"141"_s);
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 2), u"81"_s);
    EXPECT_EQ(window->StatusText(), u"2 records"_s);
    // No stored leg starts from 301: the format box has no choice.
    EXPECT_EQ(window->Formats().currentIndex(), -1);
    window->close();

    TfrmLegs* legs = OpenLegStats(nullptr, 0, 301, Db());
    EXPECT_EQ(legs->Formats().currentIndex(), -1);
    EXPECT_EQ(legs->Grid().Cells(TfrmLegs::colValue, 0), u"Darts"_s);
    EXPECT_EQ(legs->Grid().Cells(TfrmLegs::colValue, 1), QString());
    legs->close();
}

// The outshot statistics open with the opener's title "Shot" over their
// values, which the legs-or-shots box then names "Outshot"; the window tells
// how to reach a match.
TEST_F(DetailsWindows, TheOutshotStatisticsOpenUnderShotAndSayHowToViewAMatch)
{
    TfrmLegs* window = OpenLegStats(nullptr, 1, 501, Db());
    EXPECT_EQ(window->windowTitle(), u"Outshot stats"_s);
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 0), u"Shot"_s);
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 1), u"141"_s);
    QStringList labels;
    for (const QLabel* label : window->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(u"Doubleclick on player to view match"_s)) << labels.join(u'|').toStdString();
    window->ShowLegsOrShots(1);
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 0), u"Outshot"_s);
    window->ShowLegsOrShots(0);
    EXPECT_EQ(window->Grid().Cells(TfrmLegs::colValue, 0), u"Darts"_s);

    // An empty list prints its headings.
    window->PlayerTypes().setCurrentIndex(1);
    window->RunQuery();
    ASSERT_EQ(window->Grid().Cells(TfrmLegs::colValue, 1), QString());
    window->Print();
    EXPECT_EQ(CloseOnePagePreviews(), 1);
    window->close();
}

// A table printout whose title holds a date proposes a PDF file name
// without its slashes.
TEST_F(DetailsWindows, SaveAsPdfProposesTheCleanedTitleAndWritesTheFile)
{
    TTablePrint table;
    table.Title = u"Ann v Bob 02/05/2026"_s;
    table.Columns = {{u"Leg"_s, 10, TSheetAlign::Right}, {u"Darts"_s, 30, TSheetAlign::Left}};
    table.Rows.push_back({u"1"_s, u"15"_s});
    QWidget owner;
    TfrmPreview* preview = ShowTablePrintout(owner, table);
    ASSERT_TRUE(preview);

    const QString file = TempPath(u"details.pdf"_s);
    Script().Files({file});
    preview->PrintToPDF();
    const std::vector<FileRequest> asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().fileName, u"AnnBob02052026.pdf"_s);
    EXPECT_GT(QFile(file).size(), 0);
}
