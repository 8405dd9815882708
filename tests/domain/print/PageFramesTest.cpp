/*
 * Checks the pixel arithmetic behind previews and printed pages, and the texts that go with them,
 * against fixed numbers. Frame tests place header, footer and picture boxes on a page from its
 * size, margins and resolution. Layout tests turn a zoom mode into a factor and a factor into
 * columns, rows and scroll offsets. The scrolling test changes one input step by step and feeds a
 * clicked point back as the anchor, so its steps depend on their order. Text tests cover file
 * names, score sheet splitting and report texts.
 */
#include "domain/print/PageFrames.h"
#include "domain/print/PreviewLayout.h"
#include "domain/print/PrintTexts.h"
#include "domain/reports/ReportText.h"
#include "tests/support/TestPrinters.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

// Builds a rectangle from its edges. setCoords takes right and bottom as the last pixel inside, so
// the width is ARight - ALeft + 1; QRect's constructor with four numbers takes width and height
// instead.
QRect Edges(int ALeft, int ATop, int ARight, int ABottom)
{
    QRect rect;
    rect.setCoords(ALeft, ATop, ARight, ABottom);
    return rect;
}

// 10 mm at 96 pixels per inch is 37.8, cut to 37.
constexpr TPreviewMargins TenMm{37, 37, 37, 37};
constexpr QSize A4At96{793, 1122};

}  // namespace

TEST(PageFrames, BandsOfAPreviewPage)
{
    // The bands lie between the margins: 793 - 37 = 756 is the right edge, and the footer ends at
    // 1122 - 37 = 1085.
    EXPECT_EQ(PreviewHeaderBand(A4At96, TenMm, 96), Edges(37, 37, 756, 55));
    EXPECT_EQ(PreviewFooterBand(A4At96, TenMm, 96), Edges(37, 1070, 756, 1085));
    // 0.7 mm inside the band, 3.15 times as wide as high.
    EXPECT_EQ(PreviewWatermarkRect(Edges(37, 37, 756, 55), 96), Edges(39, 39, 39 + 44, 53));
    EXPECT_EQ(ReportPreviewHeaderBox(A4At96, {37, 22, 37, 22}, 96), Edges(37, 22, 756, 22 + 26));
    EXPECT_EQ(ReportPreviewFooterBox(A4At96, {37, 22, 37, 22}, 96), Edges(37, 1100 - 18, 756, 1100));
}

TEST(PageFrames, BoxesOfAPrinterPageScaleWithThePaper)
{
    TPrinterPage a4;
    a4.PixelsPerX = a4.PixelsPerY = 600;
    a4.PrintOffset = {100, 100};
    // The printable part of an A4 sheet of 4961 x 7016 pixels, less the print offset of 100 on all
    // sides.
    a4.PageRes = {4761, 6816};
    a4.PaperWidth = 2100;
    a4.PaperLength = 2970;
    // Boxes are measured from the printable area, not from the paper's edge: 10 mm are 236 pixels,
    // less the offset of 100 leaves 136.
    EXPECT_EQ(ReportPrinterHeaderBox(a4), Edges(136, 136, 4761 - 136, 372));
    EXPECT_EQ(ReportPrinterFooterBox(a4), Edges(136, 6816 - 100 - 118, 4761 - 136, 6716));
    EXPECT_EQ(ReportPrinterSmallFooterBox(a4), Edges(136, 6816 - 94 - 24, 4761 - 136, 6816 - 24));
    const TPrintBand band = PrinterPrintArea(a4, 28, 15);
    // 28 mm are 661 pixels from the top of the paper. The offset is taken off because the
    // printer's origin already lies that far inside.
    EXPECT_EQ(band.Top, 661 - 100);
    EXPECT_EQ(band.Bottom, 6816 - 100 - 354);

    TPrinterPage a5 = a4;
    a5.PaperWidth = 1480;
    a5.PaperLength = 2100;
    // The scale lies between the ratios of the two sides, 1480 / 2100 = 0.705 and 2100 / 2970 =
    // 0.707. The box edge below is cut after scaling: 136 * 0.706 gives 96.
    EXPECT_FLOAT_EQ(a5.Scale(), 0.7060505f);
    EXPECT_EQ(ReportPrinterHeaderBox(a5).left(), int(136 * 0.7060505));

    // The two resolutions differ so that an exchange of axes shows. 25.4 mm is one inch, so a
    // result equals the resolution used: the Orient methods swap the axes on a landscape page,
    // MmToPixX does not.
    TPrinterPage landscape = a4;
    landscape.PixelsPerX = 600;
    landscape.PixelsPerY = 300;
    landscape.Landscape = true;
    EXPECT_EQ(landscape.MmToPixOrientX(25.4), 300);
    EXPECT_EQ(landscape.MmToPixOrientY(25.4), 600);
    EXPECT_EQ(landscape.MmToPixX(25.4), 600);
}

TEST(PageFrames, PicturesInTheHeaderAndOnThePage)
{
    const QRect box = Edges(37, 22, 756, 48);
    // Without a picture size the width is 3.15 times the height: 46 - 24 = 22 high gives 69. The
    // 200 x 100 picture below is twice as wide as high and gets 44.
    EXPECT_EQ(HeaderPictureRect(box, 10, 2), Edges(47, 24, 47 + 69, 46));
    // A picture keeps its proportions at the rectangle's height.
    EXPECT_EQ(HeaderPictureRect(box, 10, 2, QSize(200, 100)), Edges(47, 24, 47 + 44, 46));
    // 145 and 105: centre at mid-width, top at mid-height; a fifth of the page high.
    EXPECT_EQ(PagePictureRect(A4At96, QSize(200, 100), 145, 105, 9), Edges(396 - 224, 561, 396 + 224, 561 + 224));
    // 0 and 0: centred, the top ACentreDrop below the centred place.
    EXPECT_EQ(PagePictureRect(A4At96, QSize(200, 100), 0, 0, 9), Edges(172, 449 + 9, 172 + 448, 449 + 9 + 224));
    // A default QSize is invalid and has no proportions to keep, so the result is a null
    // rectangle.
    EXPECT_EQ(PagePictureRect(A4At96, QSize(), 0, 0, 9), QRect());
}

TEST(PageFrames, PageRangeStaysValidWhileTyping)
{
    // Both functions get the numbers as typed and have to agree on the result. A reversed pair is
    // exchanged, 7..5 to 5..7, and a zero counts as page 1 before that: 3..0 becomes 1..3.
    const struct {
        int from, to, last, newFrom, newTo;
    } cases[] = {{3, 5, 20, 3, 5}, {7, 5, 20, 5, 7}, {0, 5, 20, 1, 5}, {25, 30, 20, 1, 25}, {3, 2, 20, 2, 3},
                 {3, 0, 20, 1, 3}, {0, 0, 20, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(PageRangeFrom(c.from, c.to, c.last), c.newFrom) << c.from << ".." << c.to;
        EXPECT_EQ(PageRangeTo(c.from, c.to, c.last), c.newTo) << c.from << ".." << c.to;
    }
}

TEST(PreviewLayout, ZoomFactorsOfTheModes)
{
    const QSize client(1000, 700);
    const QSize page(793, 1122);
    // The width taken off the 1000 pixels for margins and gaps grows by 30 a page: 80 for one
    // page, 110 for two and 170 for four side by side.
    EXPECT_FLOAT_EQ(ZoomFactor(TZoomMode::zmFitToWidth, client, page, 20, 20), 920.0f / 793);
    EXPECT_FLOAT_EQ(ZoomFactor(TZoomMode::zmWholePage, client, page, 20, 20), 620.0f / 1122);
    EXPECT_FLOAT_EQ(ZoomFactor(TZoomMode::zmTwoPages, client, page, 20, 20), 890.0f / 2 / 793);
    EXPECT_FLOAT_EQ(ZoomFactor(TZoomMode::zmFourPages, client, page, 20, 20), 830.0f / 4 / 793);
    EXPECT_FLOAT_EQ(ZoomFactor(TZoomMode::zmActualSize, client, page, 20, 20), 1.0f);
}

TEST(PreviewLayout, PagesStandInColumnsAndScroll)
{
    TPreviewLayoutInput input;
    input.Client = {1000, 700};
    input.Page = {793, 1122};
    input.PageCount = 20;
    input.Magnification = 0.5f;
    TPreviewLayout layout = LayOutPages(input);
    // A page takes 396 x 561 pixels, with the halves cut off, and a gap of 30 makes its cell 426 x
    // 591. Two cells and a last gap need 882 of the 1000 pixels; the other 118 are split to centre
    // the columns.
    EXPECT_EQ(layout.PageW, 396);
    EXPECT_EQ(layout.PageH, 561);
    EXPECT_EQ(layout.PageCol, 2);
    EXPECT_EQ(layout.PageRow, 10);
    EXPECT_FALSE(layout.HorzBar);
    EXPECT_TRUE(layout.VertBar);
    EXPECT_EQ(layout.DeltaX, (1000 - (426 * 2 + 30)) / 2);
    EXPECT_EQ(layout.MaxVScroll, 10 * 591 + 30 - 700);
    // Pages count from 0, so page 3 is the second one in the second row.
    EXPECT_EQ(layout.PageRect(3), QRect(426 + layout.DeltaX + 30, 591 + 30, 396, 561));

    // A point of page 4 (from 0) clicked stays anchored in the middle.
    const TPageAnchor anchor = layout.PageAt(layout.PageRect(4).topLeft() + QPoint(100, 50), input.Page, 0.5f);
    EXPECT_EQ(anchor.Page, 4);
    // The anchor is held in unscaled page pixels, 100 / 0.5 = 200, so it stays right when the zoom
    // changes.
    EXPECT_EQ(anchor.X, 200);
    EXPECT_EQ(anchor.Y, 100);
    // A point in the gap before the first page belongs to no page.
    EXPECT_EQ(layout.PageAt(QPoint(5, 5), input.Page, 0.5f).Page, -1);

    input.Anchor = anchor;
    input.Magnification = 1.0f;
    layout = LayOutPages(input);
    EXPECT_EQ(layout.PageCol, 1);
    EXPECT_FALSE(layout.HorzBar);
    EXPECT_EQ(layout.HorzOffset, 0);
    // With one column page 4 starts after four cells of 1122 + 30 pixels. Adding the gap and the
    // anchor and taking off half the client height, 350, brings the clicked point to the middle.
    EXPECT_EQ(layout.VertOffset, 100 + 1152 * 4 - 350 + 30);
    // The page is now wider than the client. Reckoned like the vertical offset, the horizontal one
    // would be 200 + 30 - 300 = -70, so it is held at 0.
    input.Client = {600, 700};
    EXPECT_TRUE(LayOutPages(input).HorzBar);
    EXPECT_EQ(LayOutPages(input).HorzOffset, 0);

    input.WholePage = true;
    input.Magnification = 0.2f;
    // Three pages of this size would fit side by side, but the whole page mode keeps a single
    // column.
    EXPECT_EQ(LayOutPages(input).PageCol, 1);
    input.PageCount = 0;
    EXPECT_EQ(LayOutPages(input).PageRow, 0);

    // A fit into a client narrower than its margins gives a zoom at or
    // below zero: each page still takes a pixel and the columns are counted
    // (the count ran on past the largest int before).
    input.PageCount = 3;
    input.WholePage = false;
    input.Client = {100, 100};
    for (const float zoom : {0.0f, -0.1f, -40.0f}) {
        input.Magnification = zoom;
        layout = LayOutPages(input);
        EXPECT_EQ(layout.PageW, 1) << zoom;
        EXPECT_EQ(layout.PageH, 1) << zoom;
        // A page of 1 pixel and its gap make a cell of 31, and (100 - 30) / 31 gives 2 columns, so
        // 3 pages need 2 rows.
        EXPECT_EQ(layout.PageCol, 2) << zoom;
        EXPECT_EQ(layout.PageRow, 2) << zoom;
    }
}

TEST(PrintTexts, TitlesBecomeFileNames)
{
    EXPECT_EQ(CleanFileTitle(QStringLiteral("Smith vs Jones (Final)")), QStringLiteral("SmithJonesFinal"));
    EXPECT_EQ(CleanFileTitle(QStringLiteral("Group A - Men's Singles")), QStringLiteral("GroupAMensSingles"));
    EXPECT_EQ(CleanFileTitle(QStringLiteral("a,b:c/d\\e")), QStringLiteral("abcde"));
    // Besides the spaces, a match sheet title loses its v and the date.
    EXPECT_EQ(CleanMatchSheetTitle(QStringLiteral("Kent v Essex 12.03.2015")), QStringLiteral("KentEssex"));
    EXPECT_EQ(CleanGroupPrintTitle(QStringLiteral("Men's & Boys")), QStringLiteral("MensBoys"));
}

TEST(PrintTexts, ScoreSheetTextsSplitIntoScoresAndRests)
{
    TFakeGrid grid;
    grid.Darts = 15;
    // Scores and rests alternate, each closed by a semicolon, so four entries make two rows. Darts
    // was set before and must survive the split.
    SplitScoresheetText(grid, QStringLiteral("180;321;140;181;"));
    EXPECT_EQ(grid.ColCount, 2);
    EXPECT_EQ(grid.RowCount, 2);
    EXPECT_EQ(grid.Score, (std::vector<QString>{QStringLiteral("180"), QStringLiteral("140")}));
    EXPECT_EQ(grid.Rest, (std::vector<QString>{QStringLiteral("321"), QStringLiteral("181")}));
    EXPECT_EQ(grid.Darts, 15);

    // An empty text has to clear the rows of the previous split but keeps the two columns.
    SplitScoresheetText(grid, QString());
    EXPECT_EQ(grid.RowCount, 0);
    EXPECT_EQ(grid.ColCount, 2);
    EXPECT_TRUE(grid.Score.empty());
}

TEST(PrintTexts, FooterStampAndReportTexts)
{
    EXPECT_EQ(FooterPageStamp(3, QDate(2015, 2, 2)), QStringLiteral("Page 3 - Monday 02.02.2015"));
    EXPECT_EQ(ReportText(QStringLiteral("Smith No Team"), false), QStringLiteral("Smith "));
    // The words are removed as plain text, even from inside a longer word, and before the change
    // to capitals. The search respects case, so the lower-case text in the next check stays as it
    // is.
    EXPECT_EQ(ReportText(QStringLiteral("No Teamster smith"), true), QStringLiteral("STER SMITH"));
    EXPECT_EQ(ReportText(QStringLiteral("no team"), false), QStringLiteral("no team"));
    EXPECT_TRUE(BuildPrintFooter().contains(QStringLiteral(" - Tolvane v.")));
}
