/*
 * Runs a report over the pages of a preview: it copies the preview's geometry, opens and closes
 * pages, and draws the framed header and footer around the body. SetPreview comes first, then
 * BeginDocument, PageBreak as often as needed, and EndDocument. In between, FCanvas holds the
 * painter of the open page, which the inherited text and line calls draw on. The page count FPages
 * feeds the footer's stamp.
 */
#include "ui/reports/QovCanvas.h"

#include "domain/print/PageFrames.h"
#include "domain/print/PrintTexts.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/print/NicePreview.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

namespace qov {

namespace {

TPreviewMargins MarginsOf(const TNicePreview& APreview)
{
    return {APreview.MarginLeft, APreview.MarginTop, APreview.MarginRight, APreview.MarginBottom};
}

}  // namespace

TQovCanvas::TQovCanvas()
{
    FPaperWidth = 794;
    FPaperLength = 1100;
    FPaperSize = {794, 1100};
    FTitle = QStringLiteral("Tolvane");
    FHeaderBottom = 38 + 52;
}

TQovCanvas::~TQovCanvas()
{
    FCanvas = nullptr;
}

void TQovCanvas::SetPreview(TNicePreview* AValue)
{
    // Null only drops the pointer; the sizes copied earlier stay.
    FNicepreview = AValue;
    if (!AValue)
        return;
    FPixelsPerX = FPixelsPerY = AValue->Dpi();
    FPageRes = {AValue->PageWidth(), AValue->PageHeight()};
    FPaperSize = FPageRes;
    FPaperWidth = FPageRes.x();
    FPaperLength = FPageRes.y();
    FOrientation = AValue->Orientation();
    SetPrintArea(28);
}

void TQovCanvas::SetPrintArea(double ATop)
{
    if (!FNicepreview)
        return;
    FAbsTopStart = FNicepreview->MMtoPix(ATop);
    // Both limits count from the page's top edge: with a page 1100 pixels high, a bottom margin of
    // 40 and 10 mm at 38 pixels, the band stops at 1022.
    FAbsBottomStop = FNicepreview->PageHeight() - FNicepreview->MMtoPix(10) - FNicepreview->MarginBottom;
}

void TQovCanvas::SetFont(double ASize, bool ABold, const QColor& AColor)
{
    SetFontSizeStyle(ASize, ABold, false, AColor);
}

void TQovCanvas::PrintHeader()
{
    if (!FCanvas || !FNicepreview)
        return;
    FBitmapoffsetH = Setting::Bgpicposition.Read();
    FBitmapoffsetV = Setting::Bgpicpositionh.Read();
    const TNicePreview& preview = *FNicepreview;
    QRect box = ReportPreviewHeaderBox(preview.PageSize(), MarginsOf(preview), preview.Dpi());
    FHeaderBottom = box.bottom() + preview.MMtoPix(1);
    const int shadow = preview.MMtoPix(0.7);
    // Two strokes 0.7 mm thick and 0.45 mm apart overlap into one shadow; the box frame is painted
    // afterwards and lies on top.
    for (const double drop : {0.55, 1.0}) {
        PaintStraightLineH(box.left() + 10, box.bottom() + preview.MMtoPix(drop), box.right() - box.left() - 7, shadow,
                           Qt::black);
        PaintStraightLineV(box.right() + preview.MMtoPix(drop), box.top() + 9, box.bottom() - box.top() - 6, shadow,
                           Qt::black);
    }
    PaintRect(box, preview.MMtoPix(0.3), Qt::black);
    SetFont(14, true, Qt::black);
    PaintHeaderTitle(box, 2);
    SetFontSizeStyle(5, false, true);
    // Narrowed just for the stamp and widened again below, because the pictures are placed from
    // the full box.
    box.setRight(box.right() - 10);
    PaintText(box, HeaderDateStamp(), TAlignment::taRightJustify, false);
    box.setRight(box.right() + 10);
    PaintPictures(box, 2, preview.PageSize(), preview.MMtoPix(2.5));
}

void TQovCanvas::PrintFooter()
{
    if (!FCanvas || !FNicepreview)
        return;
    const TNicePreview& preview = *FNicepreview;
    const QRect box = ReportPreviewFooterBox(preview.PageSize(), MarginsOf(preview), preview.Dpi());
    const int shadow = preview.MMtoPix(0.7);
    for (const double drop : {0.55, 1.0}) {
        PaintStraightLineH(box.left() + 10, box.bottom() + preview.MMtoPix(drop), box.right() - box.left() - 7, shadow,
                           Qt::black);
        PaintStraightLineV(box.right() + preview.MMtoPix(drop), box.top() + 9, preview.MMtoPix(5) - 6, shadow,
                           Qt::black);
    }
    PaintRect(box, preview.MMtoPix(0.3), Qt::black);
    SetFont(8, true, Qt::black);
    PaintText(box, FFooter, TAlignment::taCenter, false);
    PaintFooterLines(box, 10, 12, 6);
}

void TQovCanvas::PaintDrawName(const QString& AName, const QString& AOther, double AValue, int ASeed,
                               const QRect& ARect)
{
    if (!FCanvas)
        return;
    const double size = FOwnFontsize ? FFontSizeDraw : 8;
    SetFont(size, false, Qt::black);
    // SetFont merely records the font, so the painter needs it set here before the names can be
    // measured.
    FCanvas->setFont(PageFont(QStringLiteral("Tahoma"), size, FPixelsPerY));
    const QFontMetrics metrics(FCanvas->font(), FCanvas->device());
    const int width = ARect.right() - ARect.left();
    double used = size;
    // AOther is measured too, so two calls with the names swapped choose the same size: 8 goes to
    // 7, an own size of 10 to 9. There is one step at most; PaintText clips what is still too
    // long.
    if (metrics.horizontalAdvance(AName) > width || metrics.horizontalAdvance(AOther) > width)
        used = FOwnFontsize ? FFontSizeDraw - 1 : 7;
    SetFont(used, false, Qt::black);
    const QString name = ASeed > 0 ? QStringLiteral("(%1)%2").arg(ASeed).arg(AName) : AName;
    PaintText(ARect, name, TAlignment::taLeftJustify, false);
    // A value of zero or less is left out.
    if (AValue > 0) {
        SetFont(used - 2, false, Qt::black);
        QRect valueRect = ARect;
        valueRect.setRight(valueRect.right() - 6);
        PaintText(valueRect, QLocale().toString(AValue, 'f', 2), TAlignment::taRightJustify, false);
    }
    SetFont(size, false, Qt::black);
}

bool TQovCanvas::BeginDocument(double ATop)
{
    if (!FNicepreview)
        return false;
    FCanvas = FNicepreview->BeginPage();
    FPages = 1;
    SetPrintArea(ATop);
    if (FPrintertitle.isEmpty())
        FPrintertitle = QStringLiteral("Tolvane");
    FNicepreview->SetTitle(FPrintertitle);
    PrintHeader();
    return true;
}

void TQovCanvas::PageBreak()
{
    if (!FNicepreview)
        return;
    // The footer stamps FPages, so it is printed before the count goes up; the new painter must be
    // in FCanvas before the next header is drawn.
    PrintFooter();
    ++FPages;
    FNicepreview->EndPage();
    FCanvas = FNicepreview->BeginPage();
    PrintHeader();
}

void TQovCanvas::EndDocument()
{
    if (!FNicepreview)
        return;
    PrintFooter();
    FNicepreview->EndPage();
    // Without a painter, later text calls return 0 instead of drawing on a finished page.
    FCanvas = nullptr;
}

}  // namespace qov
