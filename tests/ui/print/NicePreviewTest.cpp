/*
 * Fills a preview widget with numbered pages, then navigates, zooms, saves or prints it and reads
 * back the resulting state or file. Each test builds its own previews, and the text on a page
 * shows which pages reached a file. Printing goes through a QPrinter switched to PDF output, so
 * saved and printed results are read with the same helpers. What the user would be told is taken
 * from the messages the test script collects.
 */
#include "ui/print/NicePreview.h"

#include "ui/print/Printers.h"

#include "tests/support/TestEnvironment.h"
#include "tests/ui/print/PdfTools.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

using namespace qov;

namespace {

class NicePreviewTest : public test::TestEnvironment {
protected:
    // APages pages, each with its number written on it.
    void Fill(TNicePreview& APreview, int APages)
    {
        // Numbering starts at 1 on every call while the pages join those already there, so a
        // second Fill paints another "Sheet 1".
        for (int page = 1; page <= APages; ++page) {
            QPainter* canvas = APreview.BeginPage();
            canvas->setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
            canvas->drawText(QRect(0, 100, APreview.PageWidth(), 60), Qt::AlignCenter,
                             QStringLiteral("Sheet %1").arg(page));
            canvas->drawRect(QRect(50, 50, 200, 100));
            APreview.EndPage();
        }
    }

    // The printer of a print job (made by the print module), writing AFile
    // as PDF.
    static QPrinter& PdfPrinter(TPrinter& APrinter, const QString& AFile)
    {
        // The cast to a reference throws std::bad_cast if the device is no QPrinter. Format and
        // file name have to be set before PrintAll starts the job, and the returned reference must
        // not be used once the device is gone.
        auto& printer = dynamic_cast<QPrinter&>(*APrinter.Device());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(AFile);
        return printer;
    }
};

TEST_F(NicePreviewTest, StartsWithA4PortraitAt96DotsPerInch)
{
    TNicePreview preview;
    // A4 is 210 by 297 mm: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 = 1122.5, with the fraction
    // dropped. Likewise 10 mm are 37.8 and give 37 pixels.
    EXPECT_EQ(preview.PageWidth(), 793);
    EXPECT_EQ(preview.PageHeight(), 1122);
    EXPECT_EQ(preview.MarginLeft, 37);
    EXPECT_EQ(preview.MarginBottom, 37);
    EXPECT_EQ(preview.PageIndex(), -1);
    EXPECT_EQ(preview.PageCount(), 0);
    EXPECT_EQ(preview.Title(), QStringLiteral("Printing ..."));
    EXPECT_EQ(preview.MMtoPix(10), 37);

    // The resolution alone changes no page size; below 96 it is 96.
    preview.SetDpi(72);
    EXPECT_EQ(preview.Dpi(), 96);
    preview.SetDpi(300);
    EXPECT_EQ(preview.PageWidth(), 793);
    // Choosing the paper again, though it is still A4, works out the size at the new resolution:
    // 210 / 25.4 * 300 = 2480.3, so 2480.
    preview.SetPapertype(TPaperType::pA4);
    EXPECT_EQ(preview.PageWidth(), 2480);
    preview.SetDpi(96);
    // The orientation works out the size afresh too, so the 96 set just before already counts
    // here.
    preview.SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_EQ(preview.PageSize(), QSize(1122, 793));
}

TEST_F(NicePreviewTest, PagesKeepTheSizeTheyWereBegunWith)
{
    TNicePreview preview;
    Fill(preview, 1);
    preview.SetOrientation(TPrinterOrientation::poLandscape);
    Fill(preview, 1);
    EXPECT_EQ(preview.PageCount(), 2);
    // Every layout run (here: a new page) makes page 1 current.
    EXPECT_EQ(preview.PageIndex(), 1);

    const QString file = TempPath(QStringLiteral("mixed.pdf"));
    ASSERT_TRUE(preview.SaveAsPDF(file));
    QOV_NEED_PDF_TOOLS();
    EXPECT_EQ(test::PdfPages(file), 2);
    EXPECT_TRUE(test::PdfInfoField(file, QStringLiteral("Page size")).contains(QStringLiteral("842 x 595 pts (A4)")));
}

TEST_F(NicePreviewTest, NavigationStopsAtBothEnds)
{
    TNicePreview preview;
    preview.resize(900, 700);
    Fill(preview, 5);
    preview.ViewActualSize();
    int changes = 0;
    // Hooked up only after the pages are filled and the view is set, so the count holds nothing
    // but what navigation causes.
    preview.OnChange = [&changes] { ++changes; };
    preview.Prior();
    EXPECT_EQ(preview.PageIndex(), 1);
    EXPECT_EQ(changes, 0);
    preview.Next();
    preview.Next();
    EXPECT_EQ(preview.PageIndex(), 3);
    EXPECT_GT(changes, 0);
    preview.GotoLastPage();
    EXPECT_EQ(preview.PageIndex(), 5);
    preview.Next();
    EXPECT_EQ(preview.PageIndex(), 5);
    preview.GotoFirstPage();
    EXPECT_EQ(preview.PageIndex(), 1);
    EXPECT_EQ(preview.Layout().VertOffset, 0);
}

// The view follows the point of a page that zooming anchors; without one
// (none chosen yet, or a click beside the pages) a layout (here: a new
// page) shows the pages from their top again.
TEST_F(NicePreviewTest, WithoutAnAnchorALayoutShowsThePagesFromTheirTop)
{
    TNicePreview preview;
    preview.resize(500, 700);
    Fill(preview, 5);
    preview.Next();
    preview.Next();
    // The view has to be scrolled away from the top first, or the zero offsets below would prove
    // nothing.
    ASSERT_GT(preview.Layout().VertOffset, 0);
    Fill(preview, 1);
    EXPECT_EQ(preview.Layout().VertOffset, 0);
    EXPECT_EQ(preview.verticalScrollBar()->value(), 0);
}

TEST_F(NicePreviewTest, MagnificationStaysStrictlyBetweenATenthAndFive)
{
    TNicePreview preview;
    Fill(preview, 2);
    // Only a custom zoom keeps a magnification of its own.
    preview.SetPreviewMode(TPreviewMode::pmZoomIn);
    preview.SetMagnification(4.95f);
    EXPECT_FLOAT_EQ(preview.Magnification(), 4.95f);
    // A value out of range is ignored, not pulled to the nearest limit: 5.0 and then 0.1 both
    // leave 4.95 in place.
    preview.SetMagnification(5.0f);
    EXPECT_FLOAT_EQ(preview.Magnification(), 4.95f);
    preview.SetMagnification(0.1f);
    EXPECT_FLOAT_EQ(preview.Magnification(), 4.95f);
    preview.SetMagnification(0.5f);
    EXPECT_FLOAT_EQ(preview.Magnification(), 0.5f);
    // 793 * 0.5 = 396.5, cut to 396.
    EXPECT_EQ(preview.Layout().PageW, 396);
}

TEST_F(NicePreviewTest, SavesAPageRangeAsPdfWithTitleAndAuthor)
{
    TNicePreview preview;
    Fill(preview, 8);
    const QString file = TempPath(QStringLiteral("range.pdf"));
    // Both ends of the range count: 3 to 5 gives three pages.
    ASSERT_TRUE(preview.SaveAsPDF(file, 3, 5));
    QOV_NEED_PDF_TOOLS();
    EXPECT_EQ(test::PdfPages(file), 3);
    // The title in the file does not come from the preview's own Title, which still holds its
    // starting text here.
    EXPECT_EQ(test::PdfInfoField(file, QStringLiteral("Title")), QStringLiteral("Tolvane"));
    EXPECT_EQ(test::PdfInfoField(file, QStringLiteral("Author")), QStringLiteral("Tolvane"));
    EXPECT_TRUE(test::PdfInfoField(file, QStringLiteral("Page size")).contains(QStringLiteral("595 x 842 pts (A4)")));
    EXPECT_TRUE(test::InOrder(test::PdfText(file), {QStringLiteral("Sheet 3"), QStringLiteral("Sheet 4"),
                                                     QStringLiteral("Sheet 5")}));
    EXPECT_FALSE(test::PdfText(file).contains(QStringLiteral("Sheet 6")));
    // The streams are compressed.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains("/FlateDecode"));
}

TEST_F(NicePreviewTest, NothingToSaveWritesNoFileAndAFailureIsShown)
{
    TNicePreview preview;
    const QString empty = TempPath(QStringLiteral("empty.pdf"));
    EXPECT_FALSE(preview.SaveAsPDF(empty));
    EXPECT_FALSE(QFile::exists(empty));
    EXPECT_TRUE(Script().Shown().empty());

    Fill(preview, 2);
    // Two pages hold none of 3 to 5, and only the result tells so. The next call, into a folder
    // that does not exist, is the one that brings up the single message expected below.
    EXPECT_FALSE(preview.SaveAsPDF(TempPath(QStringLiteral("range.pdf")), 3, 5));
    EXPECT_FALSE(preview.SaveAsPDF(TempPath(QStringLiteral("no/such/folder/x.pdf"))));
    ASSERT_EQ(Script().MessageTexts().size(), 1);
    EXPECT_TRUE(Script().MessageTexts().first().contains(QStringLiteral("x.pdf")));
}

// Pages painted straight into the file: without a page of the range no file
// is left behind, and a file that cannot be written is told once.
TEST_F(NicePreviewTest, NothingWrittenStraightLeavesNoFileAndAFailureIsShown)
{
    // The first preview gets no page at all; the second gets two, both ahead of its range 3 to 5.
    const struct {
        int Pages;
        int First;
        int Last;
    } cases[] = {{0, 0, 0}, {2, 3, 5}};
    for (const auto& [pages, first, last] : cases) {
        SCOPED_TRACE(pages);
        TNicePreview preview;
        const QString file = TempPath(QStringLiteral("straight-%1.pdf").arg(pages));
        // The target has to be named before Fill, since the pages go into the file as they are
        // painted; SaveAsPDF comes last and its result tells whether anything was written.
        preview.WriteStraightToPDF(file, first, last);
        Fill(preview, pages);
        EXPECT_FALSE(preview.SaveAsPDF(file));
        EXPECT_FALSE(QFile::exists(file));
    }
    EXPECT_TRUE(Script().Shown().empty());

    TNicePreview preview;
    preview.WriteStraightToPDF(TempPath(QStringLiteral("no/such/folder/x.pdf")));
    Fill(preview, 2);
    // No name is given here, so the x.pdf in the message is the one handed to WriteStraightToPDF.
    EXPECT_FALSE(preview.SaveAsPDF(QString()));
    ASSERT_EQ(Script().MessageTexts().size(), 1);
    EXPECT_TRUE(Script().MessageTexts().first().contains(QStringLiteral("x.pdf")));
}

TEST_F(NicePreviewTest, PrintsEveryPageOnThePrinter)
{
    TNicePreview preview;
    preview.SetTitle(QStringLiteral("Round 1"));
    Fill(preview, 4);
    TPrinter printer(true);
    const QString file = TempPath(QStringLiteral("printed.pdf"));
    const QPrinter& pdf = PdfPrinter(printer, file);
    preview.PrintAll(printer);
    EXPECT_EQ(pdf.docName(), QStringLiteral("Round 1"));
    QOV_NEED_PDF_TOOLS();
    EXPECT_EQ(test::PdfPages(file), 4);
    EXPECT_TRUE(test::InOrder(test::PdfText(file), {QStringLiteral("Sheet 1"), QStringLiteral("Sheet 4")}));
    // The range the print dialog gave: pages 2 and 3 only.
    TPrinter range(true);
    const QString part = TempPath(QStringLiteral("range.pdf"));
    QPrinter& pdfRange = PdfPrinter(range, part);
    pdfRange.setPrintRange(QPrinter::PageRange);
    pdfRange.setFromTo(2, 3);
    preview.PrintAll(range);
    EXPECT_EQ(test::PdfPages(part), 2);
    const QString text = test::PdfText(part);
    EXPECT_TRUE(test::InOrder(text, {QStringLiteral("Sheet 2"), QStringLiteral("Sheet 3")}));
    EXPECT_FALSE(text.contains(QStringLiteral("Sheet 4")));
}

TEST_F(NicePreviewTest, PrintsThePagesOfThePrintersRange)
{
    QOV_NEED_PDF_TOOLS();
    TNicePreview preview;
    Fill(preview, 5);
    // A range is cut to the pages there are: 4 to 9 of five pages leaves 4 and 5, so two. In Qt 0
    // to 0 means that no range is set, and all five are printed.
    const struct {
        int From, To, Pages;
        QString First, Last;
    } cases[] = {{2, 3, 2, QStringLiteral("Sheet 2"), QStringLiteral("Sheet 3")},
                 {4, 9, 2, QStringLiteral("Sheet 4"), QStringLiteral("Sheet 5")},
                 {0, 0, 5, QStringLiteral("Sheet 1"), QStringLiteral("Sheet 5")}};
    for (const auto& c : cases) {
        TPrinter printer(true);
        const QString file = TempPath(QStringLiteral("range-%1.pdf").arg(c.From));
        // Without setPrintRange, the two numbers alone must be enough to pick the pages.
        PdfPrinter(printer, file).setFromTo(c.From, c.To);
        preview.PrintAll(printer);
        EXPECT_EQ(test::PdfPages(file), c.Pages) << c.From;
        const QString text = test::PdfText(file);
        EXPECT_TRUE(test::InOrder(text, {c.First, c.Last})) << c.From;
        // Each page carries the word once, so the count also catches a page missing or repeated
        // between the first and the last.
        EXPECT_EQ(text.count(QStringLiteral("Sheet")), c.Pages) << c.From;
    }
    // A range past the last page prints nothing.
    TPrinter printer(true);
    // 7 to 8 lies wholly past page 5, and the job must not leave even an empty file.
    PdfPrinter(printer, TempPath(QStringLiteral("past.pdf"))).setFromTo(7, 8);
    preview.PrintAll(printer);
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("past.pdf"))));
}

}  // namespace
