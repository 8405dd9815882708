/*
 * Drives the preview window as a user would: a report is drawn into it, then paged, zoomed, saved
 * as PDF and printed. The report comes from a callback that DrawReport runs with a canvas, and its
 * pages are in the preview when DrawReport returns. File names and dialogs are answered from a
 * script filled before each command, and printing is turned into PDF files so that its pages can
 * be counted and read. Those last checks need the PDF tools and stand at the end of their tests,
 * because a missing tool skips the rest.
 */
#include "ui/print/PreviewWindow.h"

#include "ui/print/NicePreview.h"
#include "ui/print/PageRangeWindow.h"
#include "ui/print/Printers.h"
#include "ui/reports/QovCanvas.h"

#include "tests/support/TestEnvironment.h"
#include "tests/ui/print/PdfTools.h"

#include <QDir>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

using namespace qov;

namespace {

// DrawPages puts the page number into the heading and the rows, so text read back from a PDF tells
// which page it came from.
class PreviewWindowTest : public test::TestEnvironment {
protected:
    // A printout of APages pages of text, lines and boxes.
    static void DrawPages(TQovCanvas& ACanvas, int APages)
    {
        ACanvas.SetTitle(QStringLiteral("Club championship"));
        ACanvas.SetFooter(QStringLiteral("Tolvane"));
        ACanvas.BeginDocument(28);
        for (int page = 1; page <= APages; ++page) {
            // The first page is already open after BeginDocument, so 20 pages take 19 breaks; a
            // break before page 1 would add an empty page.
            if (page > 1)
                ACanvas.PageBreak();
            // Set again for each page, since the rows below leave the smaller font behind.
            ACanvas.SetFont(12, true, Qt::black);
            int y = ACanvas.FAbsTopStart;
            ACanvas.PaintText(QRect(QPoint(40, y), QPoint(700, y + 24)), QStringLiteral("Page body %1").arg(page),
                              TAlignment::taLeftJustify, false);
            for (int row = 0; row < 20; ++row) {
                // Moves down before drawing, so the first row starts 30 below the heading's top.
                // Boxes are 26 high, which leaves a gap of 4, and the twentieth starts 600 below
                // the heading.
                y += 30;
                ACanvas.PaintRect(QRect(QPoint(40, y), QPoint(740, y + 26)), 1, Qt::black);
                ACanvas.SetFont(9, false, Qt::black);
                ACanvas.PaintText(QRect(QPoint(46, y), QPoint(400, y + 26)),
                                  QStringLiteral("Player %1, row %2").arg(page).arg(row + 1), TAlignment::taLeftJustify,
                                  false);
                // As tall as the box, so it divides the row into two cells without reaching into
                // the gap.
                ACanvas.PaintStraightLineV(420, y, 26, 1, Qt::black);
            }
        }
        ACanvas.EndDocument();
    }

    // A picture of the window under the display the tests run on, when the
    // run asks for them (TOLVANE_TEST_SHOTS names a folder).
    static void Shot(QWidget& AWindow, const QString& AName)
    {
        const QString folder = qEnvironmentVariable("TOLVANE_TEST_SHOTS");
        if (!folder.isEmpty())
            AWindow.grab().save(QDir(folder).filePath(AName + QStringLiteral(".png")));
    }
};

TEST_F(PreviewWindowTest, TwentyPagesShownZoomedPagedSavedAndPrinted)
{
    TfrmPreview window;
    window.resize(900, 700);
    window.show();
    // The page field reads 1 even before anything is drawn.
    EXPECT_EQ(window.PagesText(), QStringLiteral("1"));
    window.DrawReport(TPreviewSetup{}, nullptr, [](TQovCanvas& ACanvas) { DrawPages(ACanvas, 20); });
    TNicePreview& preview = window.Preview();
    EXPECT_EQ(preview.PageCount(), 20);
    EXPECT_FLOAT_EQ(preview.Magnification(), 1.0f);
    EXPECT_EQ(window.PagesText(), QStringLiteral("1"));
    Shot(window, QStringLiteral("01-first-page"));

    window.cmdNextClick();
    window.cmdNextClick();
    EXPECT_EQ(window.PagesText(), QStringLiteral("3"));
    Shot(window, QStringLiteral("02-page-3"));
    window.cmdLastClick();
    EXPECT_EQ(window.PagesText(), QStringLiteral("20"));
    window.cmdFirstClick();
    EXPECT_EQ(window.PagesText(), QStringLiteral("1"));

    // Zoom in: a click on a page magnifies it by a tenth around the point.
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("cmdZoomIn")), Qt::LeftButton);
    // The button changes what a click on a page does; the magnification stays as it is until a
    // page is clicked.
    EXPECT_EQ(preview.PreviewMode(), TPreviewMode::pmZoomIn);
    const QRect first = preview.Layout().PageRect(0);
    QTest::mouseClick(preview.viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_NEAR(preview.Magnification(), 1.1f, 0.0001);
    // The page rectangle is asked for again because the first zoom changed it. The steps are
    // added, not multiplied: 1.0, 1.1, 1.2, where multiplying would give 1.21 and miss the
    // tolerance.
    QTest::mouseClick(preview.viewport(), Qt::LeftButton, {}, preview.Layout().PageRect(0).center());
    EXPECT_NEAR(preview.Magnification(), 1.2f, 0.0001);
    Shot(window, QStringLiteral("03-zoomed"));
    window.cmdNormalClick();
    window.cmdNormviewClick();
    EXPECT_FLOAT_EQ(preview.Magnification(), 1.0f);

    // Saved as PDF with the pages 3 to 5.
    const QString saved = TempPath(QStringLiteral("range.pdf"));
    // Two answers for one command: the file name and the page range. The cast to a reference
    // throws if another kind of dialog appears.
    Script().Files({saved}).Dialog([](QDialog& ADialog) {
        dynamic_cast<TfrmPages&>(ADialog).SetRange(3, 5);
        return int(QDialog::Accepted);
    });
    window.PrintToPDF();
    const auto files = Script().Requests<FileRequest>();
    // ASSERT, because the next lines read the first entry.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].caption, QStringLiteral("Save As PDF"));
    EXPECT_EQ(files[0].fileName, QStringLiteral("Tolvane.pdf"));

    // Printed on a printer that writes PDF.
    const QString printed = TempPath(QStringLiteral("printed.pdf"));
    Script().Dialog([&printed](QDialog& ADialog) {
        auto& dialog = dynamic_cast<QPrintDialog&>(ADialog);
        // The dialog offers the preview's pages as its range.
        EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_EQ(dialog.minPage(), 1);
        EXPECT_EQ(dialog.maxPage(), 20);
        QPrinter* printer = dialog.printer();
        // Sends the output to a file in place of a device. It is done inside the dialog's answer,
        // as that is where the test gets hold of the printer that is used.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
        return int(QDialog::Accepted);
    });
    window.cmdPrintClick();
    // An answer left over would mean that a dialog was never opened.
    EXPECT_TRUE(Script().AllAnswersUsed());
    // Pages 4 to 6 of the dialog's range.
    const QString range = TempPath(QStringLiteral("printed-4-6.pdf"));
    Script().Dialog([&range](QDialog& ADialog) {
        QPrinter* printer = dynamic_cast<QPrintDialog&>(ADialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(range);
        // The range has to be switched on as well as filled in. Both ends count, so 4 to 6 gives
        // three pages.
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(4, 6);
        return int(QDialog::Accepted);
    });
    window.cmdPrintClick();

    // Copied before the tools are asked for, so the files are kept even where the rest is skipped.
    test::KeepForLooking(saved, QStringLiteral("window-pages-3-5.pdf"));
    test::KeepForLooking(printed, QStringLiteral("window-printed.pdf"));
    QOV_NEED_PDF_TOOLS();
    EXPECT_EQ(test::PdfPages(saved), 3);
    // With the count of three, finding page 3 before page 5 shows that the right part was saved
    // and in order.
    EXPECT_TRUE(test::InOrder(test::PdfText(saved), {QStringLiteral("Page body 3"), QStringLiteral("Page body 5")}));
    EXPECT_EQ(test::PdfPages(printed), 20);
    EXPECT_EQ(test::PdfPages(range), 3);
    EXPECT_TRUE(test::InOrder(test::PdfText(range), {QStringLiteral("Page body 4"), QStringLiteral("Page body 6")}));
    // Reads page 20 alone, so title, heading and last row must all stand on that one page.
    EXPECT_TRUE(test::InOrder(test::PdfText(printed, 20), {QStringLiteral("Club championship"),
                                                            QStringLiteral("Page body 20"),
                                                            QStringLiteral("Player 20, row 20")}));
}

TEST_F(PreviewWindowTest, WhileItDrawsTheWindowCountsPagesAndStaysOpen)
{
    TfrmPreview window;
    window.show();
    QStringList counts;
    // The checks stand inside the callback because the drawing state lasts only while it runs:
    // closing is refused and paging is disabled.
    window.DrawReport(TPreviewSetup{}, nullptr, [&window, &counts](TQovCanvas& ACanvas) {
        DrawPages(ACanvas, 3);
        EXPECT_TRUE(window.Drawing());
        EXPECT_FALSE(window.close());
        EXPECT_FALSE(window.findChild<QToolButton*>(QStringLiteral("cmdNext"))->isEnabled());
        counts << window.Preview().Title();
    });
    EXPECT_FALSE(window.Drawing());
    EXPECT_TRUE(window.isVisible());
    // Comparing with a list of one entry also proves that the callback ran, and ran once.
    EXPECT_EQ(counts, QStringList{QStringLiteral("Tolvane")});
    EXPECT_TRUE(window.findChild<QToolButton*>(QStringLiteral("cmdNext"))->isEnabled());
    EXPECT_EQ(window.Preview().PageCount(), 3);
}

TEST_F(PreviewWindowTest, CancelledQuestionsWriteNothing)
{
    TfrmPreview window;
    window.PrintToPDF();
    // With no pages drawn the command ends before it asks for a file name.
    EXPECT_TRUE(Script().Shown().empty());
    window.DrawReport(TPreviewSetup{}, nullptr, [](TQovCanvas& ACanvas) { DrawPages(ACanvas, 2); });
    // An empty list stands for a file question that was cancelled.
    Script().Files({});
    window.PrintToPDF();
    Script().Dialog([](QDialog&) { return int(QDialog::Rejected); });
    window.cmdPrintClick();
    // Both questions were really asked, so the missing files are due to the cancelling and not to
    // commands that did nothing.
    EXPECT_TRUE(Script().AllAnswersUsed());
    EXPECT_TRUE(QDir(TempPath(QString())).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(PreviewWindowTest, WithoutAPrinterPrintSaysSoAndTheSaveAsPdfStillWrites)
{
    Script().Printer(false);
    TfrmPreview window;
    window.DrawReport(TPreviewSetup{}, nullptr, [](TQovCanvas& ACanvas) { DrawPages(ACanvas, 1); });
    window.cmdPrintClick();
    // One message and no other: the list is compared whole.
    EXPECT_EQ(Script().MessageTexts(), QStringList{kNoPrinterText});
    EXPECT_TRUE(Script().Requests<FileRequest>().empty());

    const QString saved = TempPath(QStringLiteral("no-printer.pdf"));
    // Saving needs no printer, so the same window still asks for a name and writes its page.
    Script().Files({saved});
    window.PrintToPDF();
    EXPECT_TRUE(Script().AllAnswersUsed());
    QOV_NEED_PDF_TOOLS();
    EXPECT_EQ(test::PdfPages(saved), 1);
    EXPECT_TRUE(test::InOrder(test::PdfText(saved), {QStringLiteral("Page body 1")}));
}

}  // namespace
