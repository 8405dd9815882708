/*
 * Draws small reports on the printer surface and on the preview surface, saves them as PDF files
 * and reads text, word boxes and page size back. The printer side paints straight onto a
 * QPdfWriter, while the preview side paints on a canvas attached to a preview that then saves
 * itself. Both need the same order of calls: title and picture first, then BeginDocument, the page
 * texts with PageBreak between pages, and EndDocument before the file is read. Word boxes are
 * compared in millimetres or points, so positions in device pixels are converted first. The last
 * test draws nothing and checks how stored settings place the background picture.
 */
#include "domain/print/PageFrames.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/reports/DartsReport.h"
#include "ui/reports/QovCanvas.h"

#include "tests/support/TestEnvironment.h"
#include "tests/ui/print/PdfTools.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <optional>

using namespace qov;

namespace {

class ReportSurfacesTest : public test::TestEnvironment {};

// Leaves a two-page A4 file behind: one text on the first page, one after the page break. An
// ASSERT that fails in here ends only this helper, so the calling test goes on and fails later,
// when it looks for the words in the file.
void WritePrinterReport(const QString& AFile, int AResolution, TPrinterOrientation AOrientation)
{
    QPdfWriter writer(AFile);
    writer.setResolution(AResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     AOrientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait,
                                     QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter));
    TDartsReport report(&writer);
    report.SetTitle(QStringLiteral("Resultsheet"));
    report.SetFooter(QStringLiteral("Printed by Tolvane"));
    ASSERT_TRUE(report.BeginDocument(28, 15));
    report.SetFontSizeStyle(10, false);
    // The top is taken from FAbsTopStart and so moves with the resolution, while the left and
    // right edges and the height of 200 are fixed pixel numbers whatever AResolution is. The words
    // "No Team" are there to be dropped: the first test expects "Kent" alone.
    report.PaintText(QRect(QPoint(300, report.FAbsTopStart), QPoint(3000, report.FAbsTopStart + 200)),
                     QStringLiteral("Kent No Team"), TAlignment::taLeftJustify, true);
    report.PageBreak();
    report.PaintTextEx(QRect(QPoint(300, report.FAbsTopStart), QPoint(3000, report.FAbsTopStart + 400)),
                       QStringLiteral("Second page body"), TAlignment::taLeftJustify, false);
    report.EndDocument();
}

TEST_F(ReportSurfacesTest, PrinterReportReadsThePageAndFramesEveryPage)
{
    QPdfWriter writer(TempPath(QStringLiteral("metrics.pdf")));
    writer.setResolution(600);
    // At 600 dots per inch 4.233 mm is 4.233 / 25.4 * 600 = 99.99 pixels, which gives the print
    // offset of 100 checked below.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(4.233, 4.233, 4.233, 4.233), QPageLayout::Millimeter));
    TDartsReport report(&writer);
    // Width and height come in tenths of a millimetre and cover the whole sheet of 210 x 297 mm,
    // margins included.
    EXPECT_NEAR(report.Width(), 2100, 1);
    EXPECT_NEAR(report.Height(), 2970, 1);
    EXPECT_EQ(report.PrintOffset(), QPoint(100, 100));
    EXPECT_EQ(report.MmToPixX(25.4), 600);
    // Positions count from the printable area, so the offset of 100 pixels is taken off. From the
    // edge of the sheet, 28 mm is 661 pixels and 14 mm is 331. Both values must be ready before
    // BeginDocument is called.
    EXPECT_EQ(report.FAbsTopStart, 661 - 100);
    EXPECT_EQ(report.FHeaderBottom, 331 - 100);
    // Two sides of 10 mm are 20 mm, or 20 / 25.4 * 600 = 472 pixels.
    EXPECT_EQ(report.PageWidthAvail(10), report.PageRes().x() - 472);
    EXPECT_EQ(report.FontSizeDraw(), 10);

    // Without a writer the report has no page: it measures 0 and refuses to begin.
    TDartsReport none(nullptr);
    EXPECT_EQ(none.Width(), 0);
    EXPECT_FALSE(none.BeginDocument(28, 15));

    const QString file = TempPath(QStringLiteral("report.pdf"));
    WritePrinterReport(file, 600, TPrinterOrientation::poPortrait);
    test::KeepForLooking(file, QStringLiteral("printer-report.pdf"));
    // The checks above work on the report object alone; those from here on read the finished file
    // back.
    QOV_NEED_PDF_TOOLS();
    EXPECT_EQ(test::PdfPages(file), 2);
    const QString first = test::PdfText(file, 1);
    EXPECT_TRUE(test::InOrder(first, {QStringLiteral("Resultsheet"), QStringLiteral("Kent"),
                                      QStringLiteral("Printed by Tolvane"), QStringLiteral("Page 1 -")}));
    EXPECT_FALSE(first.contains(QStringLiteral("No Team")));
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 2), {QStringLiteral("Resultsheet"), QStringLiteral("Second page body"),
                                                        QStringLiteral("Page 2 -")}));
}

// Prints the same report at 300 and 1200 dots per inch. A font sized in device pixels would come
// out four times as tall on the coarse one.
TEST_F(ReportSurfacesTest, PrinterTextsHaveOneSizeOnEveryResolution)
{
    QOV_NEED_PDF_TOOLS();
    const QString coarse = TempPath(QStringLiteral("300.pdf"));
    const QString fine = TempPath(QStringLiteral("1200.pdf"));
    WritePrinterReport(coarse, 300, TPrinterOrientation::poPortrait);
    WritePrinterReport(fine, 1200, TPrinterOrientation::poPortrait);
    const std::optional<test::PdfWord> coarseTitle = test::PdfWordMatching(coarse, 1, QStringLiteral("Resultsheet"));
    const std::optional<test::PdfWord> fineTitle = test::PdfWordMatching(fine, 1, QStringLiteral("Resultsheet"));
    ASSERT_TRUE(coarseTitle && fineTitle);
    EXPECT_NEAR(coarseTitle->Box.height(), fineTitle->Box.height(), 0.5 * test::PointMm);
    // 14 points, bold.
    EXPECT_NEAR(fineTitle->Box.height(), 14 * 1.2 * test::PointMm, 4 * test::PointMm);
}

// The copyright and the page stamp of the footer keep the same room from the
// footer box's frame on either side, on a coarse printer and a fine one.
TEST_F(ReportSurfacesTest, FooterLinesStandClearOfTheFrameOnBothSides)
{
    QOV_NEED_PDF_TOOLS();
    for (const int resolution : {96, 600}) {
        SCOPED_TRACE(resolution);
        const QString file = TempPath(QStringLiteral("footer%1.pdf").arg(resolution));
        WritePrinterReport(file, resolution, TPrinterOrientation::poPortrait);
        const double pageWidth = QPageSize(QPageSize::A4).size(QPageSize::Point).width() * test::PointMm;
        const double frame = 10;  // the footer box stands 10 mm in from either edge
        const std::optional<test::PdfWord> copyright = test::PdfWordMatching(file, 1, QStringLiteral("Copyright"));
        // The stamp is found by its date, two digits, two digits and four digits parted by dots,
        // so the test doesn't depend on the day it runs.
        const std::optional<test::PdfWord> stamp =
            test::PdfWordMatching(file, 1, QStringLiteral("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}"));
        ASSERT_TRUE(copyright && stamp);
        const double left = copyright->Box.left();
        // Measured from the right edge of the sheet, so that it can be compared directly with the
        // left distance.
        const double right = pageWidth - stamp->Box.right();
        // Four points are about 1.4 mm of clear space inside the frame; the two sides may differ
        // by 1.5 points, about half a millimetre.
        EXPECT_GT(left - frame, 4 * test::PointMm);
        EXPECT_GT(right - frame, 4 * test::PointMm);
        EXPECT_NEAR(left, right, 1.5 * test::PointMm);
    }
}

// A long title beside the header picture shrinks so that it starts right of
// the picture (and stays centred), on the printer and on the preview.
TEST_F(ReportSurfacesTest, ALongHeaderTitleStandsClearOfTheHeaderPicture)
{
    QOV_NEED_PDF_TOOLS();
    const QString title = QStringLiteral("Zwolle Knockout Championship & Friends <27> - Singles 27 players");
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);

    const QString printed = TempPath(QStringLiteral("long-title.pdf"));
    double printedPictureRight = 0;
    {
        // The block destroys the report and then the writer before the file is read below.
        QPdfWriter writer(printed);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(4, 4, 4, 4),
                                         QPageLayout::Millimeter));
        TDartsReport report(&writer);
        report.SetTitle(title);
        report.SetBitmap(picture);
        ASSERT_TRUE(report.BeginDocument(28, 15));
        const QRect box = ReportPrinterHeaderBox(report.Page());
        // The rectangle counts from the printable area, so the print offset is added to reach the
        // edge of the sheet. Pixels then become millimetres: 600 of them are 25.4 mm.
        printedPictureRight =
            (HeaderPictureRect(box, 10, 10, picture.size()).right() + report.PrintOffset().x()) * 25.4 / 600;
        report.EndDocument();
    }
    const std::optional<test::PdfWord> printedFirst = test::PdfWordMatching(printed, 1, QStringLiteral("Zwolle"));
    const std::optional<test::PdfWord> printedLast = test::PdfWordMatching(printed, 1, QStringLiteral("players"));
    ASSERT_TRUE(printedFirst && printedLast);
    EXPECT_GT(printedFirst->Box.left(), printedPictureRight);
    const double pageWidth = QPageSize(QPageSize::A4).size(QPageSize::Millimeter).width();
    // A centred title leaves the same gap on both sides, so its first word's left gap must match
    // its last word's right gap within 2 mm.
    EXPECT_NEAR(printedFirst->Box.left(), pageWidth - printedLast->Box.right(), 2);

    // Declared before the canvas so that it outlives it: locals are destroyed in reverse order.
    TNicePreview preview;
    TQovCanvas canvas;
    AttachPreview(canvas, preview, TPreviewSetup{});
    canvas.SetTitle(title);
    canvas.SetBitmap(picture);
    ASSERT_TRUE(canvas.BeginDocument(20));
    canvas.EndDocument();
    const QString previewed = TempPath(QStringLiteral("long-title-preview.pdf"));
    ASSERT_TRUE(preview.SaveAsPDF(previewed));
    const std::optional<test::PdfWord> previewFirst = test::PdfWordMatching(previewed, 1, QStringLiteral("Zwolle"));
    ASSERT_TRUE(previewFirst);
    const TPreviewMargins margins{preview.MarginLeft, preview.MarginTop, preview.MarginRight, preview.MarginBottom};
    const QRect previewBox = ReportPreviewHeaderBox(preview.PageSize(), margins, preview.Dpi());
    // No offset is added here, unlike for the printer; the position is scaled by the sheet's 210
    // mm over the preview's width in pixels.
    const double previewPictureRight =
        HeaderPictureRect(previewBox, 10, 2, picture.size()).right() * pageWidth / preview.PageSize().width();
    EXPECT_GT(previewFirst->Box.left(), previewPictureRight);
}

TEST_F(ReportSurfacesTest, PreviewReportOnALandscapePage)
{
    TNicePreview preview;
    TQovCanvas canvas;
    EXPECT_EQ(canvas.Title(), QStringLiteral("Tolvane"));
    // 210 mm at 96 dots per inch are 793.7 pixels, rounded up to 794 on the unattached canvas.
    EXPECT_EQ(canvas.Width(), 794);
    TPreviewSetup setup;
    setup.MarginLeftRight = 6;
    setup.Orientation = TPrinterOrientation::poLandscape;
    AttachPreview(canvas, preview, setup);
    // Set up first, then assigned: the surface draws on landscape pages.
    EXPECT_EQ(canvas.Width(), 1122);
    // On the attached landscape page the same 210 mm are cut down to 793, and the 297 mm of the
    // width, 1122.5 pixels, to 1122.
    EXPECT_EQ(canvas.Height(), 793);
    EXPECT_EQ(canvas.FAbsBottomStop, 793 - 37 - 22);

    canvas.SetTitle(QStringLiteral("Draw sheet - Open singles"));
    canvas.SetFooter(QStringLiteral("Tolvane 1.0"));
    canvas.SetUppercase(true);
    ASSERT_TRUE(canvas.BeginDocument(28));
    // The title set on the canvas goes into the page header; the preview's own title doesn't
    // follow it.
    EXPECT_EQ(preview.Title(), QStringLiteral("Tolvane"));
    // BeginDocument has already opened the first page, so three pages take two breaks.
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            canvas.PageBreak();
        canvas.SetFont(10, false, Qt::black);
        canvas.PaintText(QRect(QPoint(40, canvas.FAbsTopStart), QPoint(600, canvas.FAbsTopStart + 20)),
                         QStringLiteral("Match %1 No Team").arg(page), TAlignment::taLeftJustify, false);
        canvas.PaintDrawName(QStringLiteral("Smith"), QStringLiteral("Jones"), 65.5, 2,
                             QRect(QPoint(40, 300), QPoint(240, 320)));
    }
    canvas.EndDocument();
    EXPECT_EQ(canvas.FPages, 3);
    EXPECT_EQ(canvas.FHeaderBottom, 22 + 26 + 3);

    const QString file = TempPath(QStringLiteral("canvas.pdf"));
    ASSERT_TRUE(preview.SaveAsPDF(file));
    test::KeepForLooking(file, QStringLiteral("preview-report.pdf"));
    QOV_NEED_PDF_TOOLS();
    EXPECT_EQ(test::PdfPages(file), 3);
    EXPECT_TRUE(test::PdfInfoField(file, QStringLiteral("Page size")).contains(QStringLiteral("842 x 595 pts (A4)")));
    const QString third = test::PdfText(file, 3);
    EXPECT_TRUE(test::InOrder(third, {QStringLiteral("DRAW SHEET - OPEN SINGLES"), QStringLiteral("MATCH 3"),
                                      QStringLiteral("(2)SMITH"), QStringLiteral("TOLVANE 1.0"), QStringLiteral("PAGE 3 -")}));
    // Searched in capitals because SetUppercase turns the page texts into capitals; a search for
    // "No Team" would pass even if the words were printed.
    EXPECT_FALSE(third.contains(QStringLiteral("NO TEAM")));
}

TEST_F(ReportSurfacesTest, TheBackgroundPictureFollowsTheSettings)
{
    // Bgpicposition ends up as the H offset and Bgpicpositionh as the V offset, the reverse of
    // what the second name suggests. The two different values, 100 and 50, would show a swap.
    Setting::Bgpicposition.Write(100);
    Setting::Bgpicpositionh.Write(50);
    // With true the canvas keeps an H offset of 0 although 100 is stored.
    const auto kept = CreateBackgroundCanvas(true, nullptr);
    EXPECT_EQ(kept->BitmapoffsetH(), 0);
    const auto placed = CreateBackgroundCanvas(false, nullptr);
    EXPECT_EQ(placed->BitmapoffsetH(), 100);
    EXPECT_EQ(placed->BitmapoffsetV(), 50);
    // The offsets are taken from the settings even when there is no picture to place.
    EXPECT_TRUE(placed->Bitmap().isNull());
    const auto report = CreateReportWithBackground(nullptr, true, nullptr);
    EXPECT_EQ(report->BitmapoffsetV(), 50);
}

}  // namespace
