/*
 * Prints the entry list's table and checks its columns, its page breaks and the room each text
 * gets. A TfrmShowp loads the list from the database, ListTable hands it over as a TSheetTable,
 * and PrintSheetTable draws that on a canvas attached to a TNicePreview. The preview's pages are
 * then counted, saved as PDF or replayed into a recording device. Since the table is a plain value
 * between those steps, tests change its rows and column widths without touching the window.
 */
#include "engine/files/GridWorkbook.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/knockout/RecordingPainter.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/players/EntryListWindow.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/reports/QovCanvas.h"
#include "ui/reports/SheetTableReport.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QPainter>

#include <algorithm>
#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

// A singles knockout of 128 places with its 64 first-round matches, the
// players of matches 0 and 5 marked paid on the upper place.
class EntryListPrintTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int club = AddTeam(u"Kent"_s, u"KEN"_s);
        Exec(u"INSERT INTO Tournament (Id,Name,Drawtype,Groups,Sessions) VALUES (1,'Open',4,1,1)"_s);
        Exec(u"INSERT INTO Tourformat (TournamentId,FormatFrom,FormatTo,BestOfLegs,BestOfSets) VALUES (1,0,200,5,0)"_s);
        for (int box = 0; box < 64; ++box) {
            // The last argument runs from 1 to 128 over the loop: box 0 takes 1 and 2, box 63
            // takes 127 and 128.
            const int upper = AddPlayer(u"Up%1"_s.arg(box), u"Kent"_s, 0, club, 2 * box + 1);
            const int lower = AddPlayer(u"Low%1"_s.arg(box), u"Kent"_s, 0, club, 2 * box + 2);
            // A match is two Draw rows with one Matchnum, the upper player at Playerpos -1 and the
            // lower at 0. A paid mark is stored as -1, and lower players get 0 throughout.
            Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Board,BTime,Paid) VALUES "
                 "(1,?,-1,?,'1','19:00',?),(1,?,0,?,'1','19:00',0)"_s,
                 {box, upper, box == 0 || box == 5 ? -1 : 0, box, lower});
        }
    }

    // The texts of the first page of the list's table on A4 portrait.
    std::vector<TRecordedText> FirstPageTexts(const TSheetTable& ATable)
    {
        TNicePreview preview;
        {
            // The inner block ends the canvas before the preview is read, and the preview,
            // declared outside it, outlives the canvas that draws into it.
            const std::unique_ptr<TQovCanvas> canvas = CreateBackgroundCanvas(true, &Db());
            AttachPreview(*canvas, preview, TPreviewSetup());
            canvas->SetTitle(ATable.SheetName);
            PrintSheetTable(*canvas, ATable);
        }
        // The device and the target rectangle both take the preview's page size, so the page is
        // replayed at its own scale.
        RecordingDevice device(preview.PageSize());
        QPainter painter(&device);
        preview.PlayPage(0, painter, QRectF(QPointF(0, 0), QSizeF(preview.PageSize())));
        painter.end();
        return device.Texts();
    }

    // The pages the list's table takes on A4 in the orientation.
    int PrintedPages(const TSheetTable& ATable, TPrinterOrientation AOrientation, const QString& AFile = QString())
    {
        TNicePreview preview;
        {
            const std::unique_ptr<TQovCanvas> canvas = CreateBackgroundCanvas(true, &Db());
            TPreviewSetup setup;
            setup.Orientation = AOrientation;
            AttachPreview(*canvas, preview, setup);
            canvas->SetTitle(ATable.SheetName);
            PrintSheetTable(*canvas, ATable);
        }
        // Saving uses the same preview that is counted below, so a caller can hold the file's page
        // count against the returned one.
        if (!AFile.isEmpty()) {
            EXPECT_TRUE(preview.SaveAsPDF(AFile));
            test::KeepForLooking(AFile, QFileInfo(AFile).fileName());
        }
        return preview.PageCount();
    }
};

TEST_F(EntryListPrintTest, TheListPrintsTheShownColumnsWithPaidMarks)
{
    TfrmShowp window(Db(), nullptr);
    window.setWindowTitle(u"Open - Men"_s);
    window.Init(1, 1, 1, -1, 4, u"Open"_s);
    ASSERT_NE(window.findChild<QAction*>(u"cmdPlist"_s), nullptr);
    const TSheetTable table = window.ListTable();
    EXPECT_EQ(table.SheetName, u"Open - Men"_s);
    // No, both players with paid mark and entry, board, time, marker,
    // group, round, print and start; the hidden columns are left out.
    EXPECT_EQ(table.Headers.size(), 14);
    ASSERT_EQ(table.Rows.size(), 64u);
    int paid = 0;
    for (const QStringList& row : table.Rows) {
        // Column 2 is the upper player's paid mark and column 5 the lower player's, which SetUp
        // leaves unpaid on every row.
        const bool marked = row[2] == u"X"_s;
        paid += marked;
        // Comparing two truth values fails both ways: for a mark on a wrong row and for Up0 or Up5
        // without one.
        EXPECT_EQ(marked, row[1] == u"Kent, Up0"_s || row[1] == u"Kent, Up5"_s) << row.join(u'|').toStdString();
        EXPECT_EQ(row[5], QString());
    }
    // The loop alone would pass if neither paid player were listed, so the total is checked as
    // well.
    EXPECT_EQ(paid, 2);
}

TEST_F(EntryListPrintTest, LongListsRunOverPagesWithTheHeaderOnEach)
{
    QOV_NEED_PDF_TOOLS();
    TfrmShowp window(Db(), nullptr);
    window.setWindowTitle(u"Open - Men"_s);
    window.Init(1, 1, 1, -1, 4, u"Open"_s);
    TSheetTable table = window.ListTable();
    const QString file = TempPath(u"entry-list.pdf"_s);
    const int portrait = PrintedPages(table, TPrinterOrientation::poPortrait, file);
    EXPECT_EQ(portrait, 2);
    EXPECT_EQ(test::PdfPages(file), portrait);
    for (int page = 1; page <= portrait; ++page)
        EXPECT_TRUE(test::InOrder(test::PdfText(file, page), {u"Open - Men"_s, u"No"_s, u"Player"_s, u"Opponent"_s}))
            << "page " << page;
    EXPECT_EQ(PrintedPages(table, TPrinterOrientation::poLandscape), 2);
    // Three times the rows: a landscape page holds fewer rows than a
    // portrait one.
    const std::vector<QStringList> rows = table.Rows;
    // The rows come from a copy, because a vector must not be given its own range to insert. Two
    // inserts take 64 rows to 192. With equally full pages, 4 portrait pages mean 48 to 63 rows
    // each and 6 landscape pages 32 to 38.
    table.Rows.insert(table.Rows.end(), rows.begin(), rows.end());
    table.Rows.insert(table.Rows.end(), rows.begin(), rows.end());
    EXPECT_EQ(PrintedPages(table, TPrinterOrientation::poPortrait), 4);
    EXPECT_EQ(PrintedPages(table, TPrinterOrientation::poLandscape), 6);
    table.Rows.resize(8);
    EXPECT_EQ(PrintedPages(table, TPrinterOrientation::poPortrait), 1);
}

// Each header and each cell ends before the next column begins, however
// narrow the grid's column is on the screen.
TEST_F(EntryListPrintTest, EveryHeaderAndCellFitsItsColumn)
{
    TfrmShowp window(Db(), nullptr);
    window.setWindowTitle(u"Open - Men"_s);
    window.Init(1, 1, 1, -1, 4, u"Open"_s);
    TSheetTable table = window.ListTable();
    // Eight rows fit on one portrait page, so the first page holds the whole table.
    table.Rows.resize(8);
    // This only caps the widths: a column of 80 pixels becomes 24, one of 20 stays 20.
    for (int& width : table.ColumnPixels)
        width = std::min(width, 24);
    const std::vector<TRecordedText> texts = FirstPageTexts(table);
    std::vector<double> lefts;
    // A negative value stands for a header not found, which the assertion after the loop turns
    // into a failure.
    double headerLine = -1;
    for (const TRecordedText& text : texts)
        if (text.Text == table.Headers.front())
            headerLine = text.Baseline.y();
    ASSERT_GE(headerLine, 0);
    // Exact equality of the doubles asks that the headers share one baseline. A header drawn off
    // it, or another text on it, changes the number of lefts and fails the size check.
    for (const TRecordedText& text : texts)
        if (text.Baseline.y() == headerLine)
            lefts.push_back(text.Baseline.x());
    std::sort(lefts.begin(), lefts.end());
    ASSERT_EQ(lefts.size(), std::size_t(table.Headers.size()));
    QStringList cells = table.Headers;
    for (const QStringList& row : table.Rows)
        cells << row;
    int checked = 0;
    // Text above the header line, such as a title, is passed over, and so is text below it that is
    // not a whole header or cell, such as a footer.
    for (const TRecordedText& text : texts) {
        if (text.Baseline.y() < headerLine || !cells.contains(text.Text))
            continue;
        // upper_bound finds the first column start strictly to the right of the text. With starts
        // at 10, 50 and 90, a text at 50 must end by 90, and one at 90 has no neighbour and is
        // skipped.
        const auto next = std::upper_bound(lefts.begin(), lefts.end(), text.Baseline.x());
        if (next == lefts.end())
            continue;
        ++checked;
        EXPECT_LE(text.Baseline.x() + text.Width, *next) << text.Text.toStdString();
    }
    // Guards against a loop that skipped nearly everything and so proved nothing.
    EXPECT_GT(checked, 8 * 8);
}
