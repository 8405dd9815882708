/*
 * Draws with the print canvases, page primitives and preview, then checks what reached the page.
 * Drawing goes to an image whose pixels are probed, to a PDF that is read back as text, or to a
 * preview that is replayed into an image or saved as a PDF. At factor 1 the images from
 * TenthMmPage have a pixel for each tenth of a millimetre, so page coordinates and pixel positions
 * carry the same numbers. Painters mostly live in an inner block, because drawing must be finished
 * before the image or file is read.
 */
#include "domain/print/DeviceCaps.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PagePrimitives.h"
#include "ui/print/PageRangeWindow.h"
#include "ui/print/PageText.h"
#include "ui/print/PreCanvas.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PrintCanvas.h"
#include "ui/print/PrintRoutines.h"
#include "ui/print/PrinterMetrics.h"
#include "ui/print/XCanvas.h"
#include "ui/reports/ReportSurface.h"

#include "tests/support/TestEnvironment.h"
#include "tests/ui/print/PdfTools.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QSpinBox>
#include <QTest>

using namespace qov;

namespace {

class PrintSurfacesTest : public test::TestEnvironment {};

// The top left quarter of a white A4 page with AFactor pixels for each tenth
// of a millimetre.
QImage TenthMmPage(int AFactor = 1)
{
    QImage page(2100 * AFactor / 2, 2970 * AFactor / 2, QImage::Format_RGB32);
    // 10000 dots per metre are 10 to the millimetre, or 254 to the inch. A painter on the image
    // takes its resolution from these values, so the pixel count and the density must grow by the
    // same factor.
    page.setDotsPerMeterX(10000 * AFactor);
    page.setDotsPerMeterY(10000 * AFactor);
    page.fill(Qt::white);
    return page;
}

// The first and last rows with a dark pixel inside AArea; (-1, -1) without.
std::pair<int, int> InkRows(const QImage& APage, const QRect& AArea)
{
    int first = -1;
    int last = -1;
    // QRect's right and bottom are inclusive, hence <=. The area is clamped to the page because a
    // pixel outside the image cannot be read.
    for (int y = std::max(0, AArea.top()); y <= std::min(APage.height() - 1, AArea.bottom()); ++y)
        for (int x = std::max(0, AArea.left()); x <= std::min(APage.width() - 1, AArea.right()); ++x)
            if (qGray(APage.pixel(x, y)) < 128) {
                // One dark pixel settles a row, so the scan leaves it at once. The first such row
                // stays in first while last moves on: ink in rows 120 to 160 gives (120, 160).
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

// Builds a rectangle from its four edges, since QRect's own constructor takes a width and a
// height. The edges are kept as given: on a y-up page the bottom is the smaller number, so -100 to
// -300 gives a height of -199.
QRect Edges(int ALeft, int ATop, int ARight, int ABottom)
{
    QRect rect;
    rect.setCoords(ALeft, ATop, ARight, ABottom);
    return rect;
}

// In mmLoMetric y runs upwards from the page's top, so a y of -100 falls on pixel row 100 and the
// shapes can be probed at the same numbers without the sign.
TEST_F(PrintSurfacesTest, FillsLeaveTheBrushClearAndFramesKeepTheirPenColour)
{
    QImage page = TenthMmPage();
    {
        QPainter painter(&page);
        TPrintCanvas canvas(painter);
        canvas.SetMapMode(TMapMode::mmLoMetric);
        FillRectColor(canvas, Edges(100, -100, 500, -300), Qt::red);
        EXPECT_TRUE(canvas.BrushClear);
        canvas.PenWidth = 2;
        // The frame is drawn 5 wide with a pen of 2: the width must come back to 2, but blue stays
        // as the pen's colour. The green line after it must put back both.
        FrameRectangle(canvas, Edges(600, -100, 1000, -300), 5, Qt::blue);
        EXPECT_EQ(canvas.PenWidth, 2);
        EXPECT_EQ(canvas.PenColor, QColor(Qt::blue));
        PaintStraightLine(canvas, true, 900, -100, -200, 4, Qt::green);
        EXPECT_EQ(canvas.PenWidth, 2);
        EXPECT_EQ(canvas.PenColor, QColor(Qt::blue));
        EXPECT_TRUE(canvas.Transparent);
    }
    EXPECT_EQ(page.pixelColor(300, 200), QColor(Qt::red));
    // The frame after the fill is only an outline.
    EXPECT_EQ(page.pixelColor(800, 200), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(600, 200), QColor(Qt::blue));
    // A negative length runs down the y-up page: from 10 mm to 30 mm.
    EXPECT_EQ(page.pixelColor(900, 250), QColor(Qt::green));
    EXPECT_EQ(page.pixelColor(900, 350), QColor(Qt::white));
    SetTransparentBackground(nullptr);
}

TEST_F(PrintSurfacesTest, TextBlocksStartAtTheTopOrStandCentred)
{
    QImage page = TenthMmPage();
    const QRect block = Edges(100, -100, 1000, -600);
    {
        QPainter painter(&page);
        TPrintCanvas canvas(painter);
        canvas.SetMapMode(TMapMode::mmLoMetric);
        SetCanvasFont(canvas, 50, fsNone, Qt::black, QStringLiteral("Tahoma"));
        PaintTextBlock(canvas, QStringLiteral("At the top"), block, TAlignment::taLeftJustify);
        // Moving y by -700 goes down the page: rows 100 to 600 become 800 to 1300, whose middle is
        // the 1050 expected below.
        const QRect right = block.translated(0, -700);
        PaintTextBlockCentered(canvas, QStringLiteral("In the middle"), right, TAlignment::taRightJustify);
    }
    const auto top = InkRows(page, QRect(100, 100, 900, 500));
    ASSERT_GE(top.first, 0);
    EXPECT_LT(top.first, 100 + 30);
    const auto middle = InkRows(page, QRect(100, 800, 900, 500));
    ASSERT_GE(middle.first, 0);
    EXPECT_NEAR((middle.first + middle.second) / 2, 1050, 30);
}

TEST_F(PrintSurfacesTest, TextHeightsAreTenthsOfAMillimetreOnEveryResolution)
{
    std::vector<double> heights;
    for (const int factor : {1, 4}) {
        QImage page = TenthMmPage(factor);
        {
            QPainter painter(&page);
            TPrintCanvas canvas(painter);
            canvas.SetMapMode(TMapMode::mmLoMetric);
            SetCanvasFont(canvas, 80, fsBold, Qt::black, QStringLiteral("Tahoma"));
            PaintTextLine(canvas, QStringLiteral("HEIGHT"), Edges(100, -100, 1000, -300), TAlignment::taLeftJustify, 1);
        }
        const auto rows = InkRows(page, QRect(0, 0, page.width(), page.height()));
        // Without ink InkRows gives (-1, -1), which the height below would count as one row, so
        // the test stops here.
        ASSERT_GE(rows.first, 0);
        heights.push_back(double(rows.second - rows.first + 1) / factor);
    }
    EXPECT_NEAR(heights[0], heights[1], 3);
    EXPECT_GT(heights[0], 40);
}

TEST_F(PrintSurfacesTest, APrinterTestPageAsPdf)
{
    const QString file = TempPath(QStringLiteral("printer.pdf"));
    {
        QPdfWriter writer(file);
        writer.setResolution(600);
        // A margin of 4.233 mm is 100 dots at 600 to the inch: 4.233 / 25.4 * 600 = 99.99.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(4.233, 4.233, 4.233, 4.233), QPageLayout::Millimeter));
        TQovDevicecaps caps;
        caps.FillDeviceCaps(DeviceMetricsOf(writer));
        // A4 as the PDF writer knows it: 595 x 842 points.
        EXPECT_NEAR(caps.Paperwidth, 2100, 1);
        // 842 points are 842 / 72 * 254 = 2970.4 tenths of a millimetre and 595 points are 2099.0,
        // so a tolerance of one covers the rounding to points.
        EXPECT_NEAR(caps.Paperheight, 2970, 1);
        EXPECT_EQ(caps.Offset, QPoint(42, 42));
        QPainter painter(&writer);
        TPrintCanvas canvas(painter);
        canvas.SetMapMode(TMapMode::mmLoMetric);
        SetCanvasFont(canvas, 50, fsBold, Qt::black, QStringLiteral("Tahoma"));
        PaintFramedText(canvas, caps.GetHeaderRect(), QStringLiteral("Averages table"), TAlignment::taCenter, 3, 20, Qt::black);
        PaintWatermark(canvas, caps.GetHeaderBitmapRect());
        PaintDropShadow(canvas, caps.GetHeaderRect(), 8, Qt::black);
        SetCanvasFont(canvas, 40, fsNone, Qt::black, QStringLiteral("Tahoma"));
        PaintTextBlock(canvas, QStringLiteral("First line of the body"),
                       Edges(caps.Left, -300, caps.Right, -600), TAlignment::taLeftJustify);
        PaintGreyBox(canvas, Edges(caps.Left, -700, caps.Left + 500, -900), 3);
        PaintTextLine(canvas, QStringLiteral("The footer line"), caps.GetFooterRect(), TAlignment::taCenter, 1);
    }
    test::KeepForLooking(file, QStringLiteral("printer-routines.pdf"));
    QOV_NEED_PDF_TOOLS();
    EXPECT_EQ(test::PdfPages(file), 1);
    EXPECT_TRUE(test::PdfInfoField(file, QStringLiteral("Page size")).contains(QStringLiteral("595 x 842 pts (A4)")));
    EXPECT_TRUE(test::InOrder(test::PdfText(file), {QStringLiteral("Averages table"), QStringLiteral("First line of the body"),
                                                     QStringLiteral("The footer line")}));
}

TEST_F(PrintSurfacesTest, APreviewPageWithHeaderWatermarkAndFooter)
{
    TNicePreview preview;
    TQovPreCanvas canvas(&preview);
    // A4 at 96 dots to the inch, cut to whole pixels: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96
    // = 1122.5.
    EXPECT_EQ(canvas.Width(), 793);
    EXPECT_EQ(canvas.Height(), 1122);
    EXPECT_EQ(canvas.FAbsBottomStop, 1122 - 37 - 37);
    SetupHiddenPreview(preview, TPrinterOrientation::poPortrait, 96);
    // The canvas is handed the preview again after its setup. The body may then run from 105 to
    // 1063, where the bottom limit was 1048 before.
    canvas.SetPreview(&preview);
    EXPECT_EQ(canvas.FAbsTopStart, 105);
    EXPECT_EQ(canvas.FAbsBottomStop, 1063);

    canvas.Title = QStringLiteral("Alphabetical list");
    canvas.Footer = QStringLiteral("Tolvane footer");
    for (int page = 1; page <= 2; ++page) {
        canvas.NewPage();
        canvas.FPages = page;
        canvas.PaintPageHeaderWatermark();
        canvas.SetFont(10, true, Qt::black, QStringLiteral("Tahoma"));
        const QRect body = Edges(40, canvas.FAbsTopStart, 700, canvas.FAbsTopStart + 200);
        const int measured = canvas.PaintTextEx(body, QStringLiteral("Body of page %1").arg(page), TAlignment::taLeftJustify, false);
        EXPECT_GT(measured, 0);
        EXPECT_LT(measured, 200);
        // Measuring alone must agree with the height that painting returned for the same box and
        // text, or space reserved by measuring would not match what is printed.
        EXPECT_EQ(canvas.TextRectHeight(body, QStringLiteral("Body of page %1").arg(page), TAlignment::taLeftJustify, false), measured);
        canvas.PaintFramedRectangle(Edges(40, 400, 300, 440), 2, QColor(234, 244, 255), Qt::black);
        canvas.PaintPageFooter(true);
        preview.EndPage();
    }
    // The header runs from its rule in row 22 down to row 40. The watermark is looked for between
    // them, in rows 25 to 36.
    EXPECT_EQ(canvas.FHeaderBottom, 22 + 18);

    QImage shown(preview.PageSize(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        // Pages are counted from 0 here, while the PDF reader below counts from 1.
        preview.PlayPage(0, painter, QRectF(QPointF(0, 0), preview.PageSize()));
    }
    // The header's rule and the watermark at its left.
    EXPECT_LT(qGray(shown.pixel(400, 22)), 128);
    EXPECT_GE(InkRows(shown, QRect(40, 25, 40, 12)).first, 0);

    const QString file = TempPath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(preview.SaveAsPDF(file));
    test::KeepForLooking(file, QStringLiteral("preview-page.pdf"));
    QOV_NEED_PDF_TOOLS();
    EXPECT_EQ(test::PdfPages(file), 2);
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 1), {QStringLiteral("Alphabetical list"), QStringLiteral("page 1"),
                                                        QStringLiteral("Body of page 1"), QStringLiteral("Tolvane footer"),
                                                        QStringLiteral("Page 1 -")}));
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 2), {QStringLiteral("page 2"), QStringLiteral("Body of page 2"),
                                                        QStringLiteral("Page 2 -")}));
}

TEST_F(PrintSurfacesTest, CentredTextTallerThanItsBoxEndsJustBelowIt)
{
    TNicePreview preview;
    TQovPreCanvas canvas(&preview);
    canvas.NewPage();
    canvas.SetFont(12, false, Qt::black, QStringLiteral("Tahoma"));
    const QRect box = Edges(100, 500, 220, 520);
    const int height = canvas.PaintTextExCenter(box, QStringLiteral("  two words words words  "), TAlignment::taLeftJustify, false);
    const QRect tall = Edges(100, 700, 700, 900);
    canvas.PaintTextExCenter(tall, QStringLiteral("middle"), TAlignment::taCenter, false);
    preview.EndPage();
    EXPECT_GT(height, 20);

    QImage shown(preview.PageSize(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        preview.PlayPage(0, painter, QRectF(QPointF(0, 0), preview.PageSize()));
    }
    // The scan reaches well above and below the box, so ink running out on either side is seen.
    // The block must grow upwards: it starts above the top edge at 500 and ends at most two rows
    // past the bottom edge at 520.
    const auto overflow = InkRows(shown, QRect(100, 400, 130, 200));
    EXPECT_LT(overflow.first, 500);
    EXPECT_LE(overflow.second, 522);
    const auto centred = InkRows(shown, QRect(100, 700, 600, 200));
    EXPECT_NEAR((centred.first + centred.second) / 2, 800, 6);
}

TEST_F(PrintSurfacesTest, MillimetreCanvasMeasuresFromThePapersEdge)
{
    QPdfWriter writer(TempPath(QStringLiteral("x.pdf")));
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(4.233, 4.233, 4.233, 4.233), QPageLayout::Millimeter));
    QPainter painter(&writer);
    TXCanvas canvas(painter);
    EXPECT_NEAR(canvas.GutterLeft(), 4.233, 0.001);
    // Positions count from the paper's edge but device dots from the printable area, so the gutter
    // comes off: (20 - 4.233) / 25.4 * 600 = 372.4, rounded to 372.
    EXPECT_EQ(canvas.DeviceX(20), 372);
    canvas.SetMargin(5, 0);
    // The margin moves positions 5 mm to the right: (25 - 4.233) / 25.4 * 600 = 490.6, rounded up
    // to 491.
    EXPECT_EQ(canvas.DeviceX(20), 491);
    // Width and height are lengths: a box asked for 265 mm is 265 mm wide.
    EXPECT_NEAR(canvas.DeviceRect(10, 10, 265, 100).width(), 265 / 25.4 * 600, 1);
    painter.end();

    QImage plain(600, 600, QImage::Format_RGB32);
    // 23622 dots per metre are 600 to the inch, so 25.4 mm come to 600 dots. An image has no
    // margins, which leaves the gutter at 0.
    plain.setDotsPerMeterX(23622);
    QPainter imagePainter(&plain);
    TXCanvas onImage(imagePainter);
    EXPECT_EQ(onImage.GutterLeft(), 0);
    EXPECT_EQ(onImage.DeviceX(25.4), 600);
    EXPECT_EQ(DeviceGutters(nullptr).Left, 6);
}

// A line of text in a box: a text that fits stands whole in it, one that
// runs over is cut at the box's edge, and the painter's pen is left as it
// was.
TEST_F(PrintSurfacesTest, ALineOfTextIsCutAtItsBoxOnlyWhereItRunsOver)
{
    QImage page = TenthMmPage();
    const QRect fits = Edges(100, 100, 700, 200);
    const QRect over = Edges(100, 300, 400, 340);
    {
        QPainter painter(&page);
        const QPen pen(Qt::blue, 3);
        painter.setPen(pen);
        painter.setFont(PageFont(QStringLiteral("Tahoma"), 20, 254));
        DrawTextLine(painter, fits, QStringLiteral("Fits"), TAlignment::taLeftJustify, Qt::black);
        DrawTextLine(painter, over, QStringLiteral("WWWWWWWWWWWW"), TAlignment::taLeftJustify, Qt::black);
        EXPECT_EQ(painter.pen(), pen);
    }
    EXPECT_GE(InkRows(page, fits).first, 0);
    EXPECT_GE(InkRows(page, over).first, 0);
    // Nothing beyond the box's right edge, nor above or below it.
    EXPECT_EQ(InkRows(page, QRect(over.right() + 1, 250, 500, 200)).first, -1);
    // Rows 250 to 299 end just above the box, and the next check starts in row 341, right after
    // its inclusive bottom edge at 340.
    EXPECT_EQ(InkRows(page, QRect(100, 250, 300, over.top() - 250)).first, -1);
    EXPECT_EQ(InkRows(page, QRect(100, over.bottom() + 1, 300, 100)).first, -1);
}

// A rectangle's outline is its four lines, as PaintLine draws each, and the
// painter's pen is left as it was.
TEST_F(PrintSurfacesTest, ARectangleIsItsFourLines)
{
    QImage asRectangle = TenthMmPage();
    QImage asLines = TenthMmPage();
    const QPen pen(Qt::green, 2);
    for (QImage* page : {&asRectangle, &asLines}) {
        QPainter painter(page);
        painter.setPen(pen);
        TPagePrimitives primitives;
        primitives.SetCanvas(&painter);
        // The left edges fall at 100, 300 and 800, so the three shapes stay apart and within the
        // page's 1050 pixels.
        for (const int width : {1, 3, 8}) {
            const int left = 100 * width;
            if (page == &asRectangle) {
                primitives.PaintRect(left, 100, left + 60, 180, width, Qt::red);
            } else {
                primitives.PaintLine(left, 100, left + 60, 100, width, Qt::red);
                primitives.PaintLine(left, 180, left + 60, 180, width, Qt::red);
                primitives.PaintLine(left, 100, left, 180, width, Qt::red);
                primitives.PaintLine(left + 60, 100, left + 60, 180, width, Qt::red);
            }
        }
        EXPECT_EQ(painter.pen(), pen);
    }
    // Shows that something was drawn, as two blank pages would also compare equal.
    EXPECT_EQ(asRectangle.pixelColor(100, 140), QColor(Qt::red));
    EXPECT_EQ(asRectangle, asLines);
}

// The width of a text in the report's font follows the size, the weight and
// the upper case of the report, however often it is asked.
TEST_F(PrintSurfacesTest, AReportMeasuresEachTextInItsOwnFont)
{
    QImage page = TenthMmPage();
    QPainter painter(&page);
    TReportSurface surface;
    surface.SetCanvas(&painter);
    const QString text = QStringLiteral("Winner of group");
    const auto width = [&](double ASize, bool ABold) {
        surface.SetFontSizeStyle(ASize, false);
        return surface.TextWidth(text, ABold);
    };
    const int small = width(10, false);
    EXPECT_GT(small, 0);
    EXPECT_GT(width(20, false), small + small / 2);
    EXPECT_GT(width(10, true), small);
    // Asking again at size 10 after the larger and the bold text catches a remembered width that
    // belongs to another font.
    EXPECT_EQ(width(10, false), small);
    surface.SetUppercase(true);
    EXPECT_GT(width(10, false), small);
    // Fitting a long text takes it down to a size at which it fits.
    surface.SetUppercase(false);
    surface.SetFontSizeStyle(20, false);
    // The room given is exactly the width measured at size 10, so the search from 20 must stop at
    // 10. Upper case is off again because small was measured without it.
    EXPECT_DOUBLE_EQ(surface.FittingFontSize(text, small, false, 6), 10);
}

TEST_F(PrintSurfacesTest, PageRangeWindowKeepsTheRangeValid)
{
    TfrmPages window(20);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pages"));
    EXPECT_EQ(window.From(), 1);
    EXPECT_EQ(window.To(), 20);
    window.SetRange(7, 5);
    // With the range at 7 to 5, a key released in the first field must bring it down to the last
    // page, 5. Below, a last page of 40 comes back to the 20 there are.
    QTest::keyRelease(window.numFrom, Qt::Key_7);
    EXPECT_EQ(window.From(), 5);
    window.SetRange(3, 40);
    QTest::keyRelease(window.numTo, Qt::Key_0);
    EXPECT_EQ(window.To(), 20);

    Script().Dialog([](QDialog& ADialog) {
        auto& pages = dynamic_cast<TfrmPages&>(ADialog);
        pages.SetRange(3, 5);
        return int(QDialog::Accepted);
    });
    const TPageRange range = ShowPageRangeDialog(12);
    EXPECT_EQ(range.From, 3);
    EXPECT_EQ(range.To, 5);
}

}  // namespace
