/*
 * Draws the texts, filled frames, header and footer of a printout on the pages of a preview.
 * SetPreview copies the page size, title and orientation, while resolution and margins are read
 * from the preview at each use. NewPage must come before painting: it fetches the painter that the
 * other methods draw with, and without one they do nothing, the text methods giving 0. SetFont
 * only records a font, which ApplyFont puts on the painter just before a text is measured or
 * drawn.
 */
#include "ui/print/PreCanvas.h"

#include "domain/print/PageFrames.h"
#include "domain/print/PrintTexts.h"
#include "domain/util/QovVersion.h"
#include "platform/Clock.h"
#include "ui/print/NicePreview.h"
#include "ui/print/Watermark.h"

#include <QPainter>

namespace qov {

TQovPreCanvas::TQovPreCanvas(TNicePreview* APreview)
{
    SetPreview(APreview);
}

void TQovPreCanvas::SetPreview(TNicePreview* APreview)
{
    // A null preview clears the pointer and stops there: page size, title, orientation and drawing
    // area keep their last values.
    FNicepreview = APreview;
    if (!APreview)
        return;
    FPageRes = {APreview->PageWidth(), APreview->PageHeight()};
    Orientation = APreview->Orientation();
    Printertitle = APreview->Title();
    FPaperWidth = APreview->PageWidth();
    FPaperLength = APreview->PageHeight();
    SetDrawingArea(28);
}

void TQovPreCanvas::SetDrawingArea(double AMillimetres)
{
    if (!FNicepreview)
        return;
    // The bottom limit leaves 10 mm plus the bottom margin free; that margin is in pixels already,
    // so it is not converted.
    FAbsTopStart = FNicepreview->MMtoPix(AMillimetres);
    FAbsBottomStop = FNicepreview->PageHeight() - FNicepreview->MMtoPix(10) - FNicepreview->MarginBottom;
}

void TQovPreCanvas::NewPage()
{
    if (FNicepreview)
        FCanvas = FNicepreview->BeginPage();
}

// The weight given here is not kept: each painting method passes its own ABold to ApplyFont.
void TQovPreCanvas::SetFont(double ASize, bool, const QColor& AColour, const QString& AFontName)
{
    FFontSize = ASize;
    FFontColor = AColour;
    FFontName = AFontName;
}

int TQovPreCanvas::FontDpi() const
{
    return FNicepreview ? FNicepreview->Dpi() : 96;
}

void TQovPreCanvas::ApplyFont(bool ABold)
{
    const int dpi = FontDpi();
    // FMadeFont starts with Dpi 0, which no real resolution matches, so the first call makes the
    // font.
    if (FMadeFont.Dpi != dpi || FMadeFont.Size != FFontSize || FMadeFont.Bold != ABold || FMadeFont.Name != FFontName)
        FMadeFont = {FFontName, FFontSize, ABold, dpi, PageFont(FFontName, FFontSize, dpi, ABold)};
    // A font set again would be looked up again for every text drawn in it.
    if (FCanvas->font() != FMadeFont.Font)
        FCanvas->setFont(FMadeFont.Font);
}

int TQovPreCanvas::PaintText(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold)
{
    if (!FCanvas)
        return 0;
    ApplyFont(ABold);
    return DrawTextLine(*FCanvas, ARect, AText, AAlign, FFontColor);
}

int TQovPreCanvas::PaintTextFitted(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold,
                                   double AMinSize)
{
    if (!FCanvas)
        return 0;
    // The width the line is drawn in: from the left to the right edge.
    const TFittedText fitted =
        FitPageText(FFontName, FFontSize, AMinSize, FontDpi(), ABold, AText, ARect.right() - ARect.left());
    // PaintText takes its size from FFontSize, so the fitted size stands there for this one call.
    // Without putting the old size back, later texts would be drawn in the shrunken one.
    const double size = FFontSize;
    FFontSize = fitted.Points;
    const int height = PaintText(ARect, fitted.Text, AAlign, ABold);
    FFontSize = size;
    return height;
}

int TQovPreCanvas::PaintTextEx(QRect ARect, const QString& AText, TAlignment AAlign, bool ABold)
{
    if (!FCanvas)
        return 0;
    ApplyFont(ABold);
    return DrawWrapped(*FCanvas, ARect, AText, AAlign, FFontColor);
}

int TQovPreCanvas::PaintTextExCenter(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold)
{
    if (!FCanvas)
        return 0;
    ApplyFont(ABold);
    const QString text = AText.trimmed();
    QRect measured = MeasureWrapped(*FCanvas, ARect, text, AAlign);
    // Room left over is halved to centre the text; a negative value stays whole and moves a text
    // that is too high up until its bottom meets the rectangle's. In a rectangle 200 by 100 at (0,
    // 0), a centred text of 80 by 40 leaves 60, so its top goes to 30 and its left to 60.
    int free = ARect.bottom() - measured.bottom();
    if (free > 0)
        free /= 2;
    // Worked out before moveTop, which shifts the bottom as well and would make the offset count
    // twice.
    const int bottom = measured.bottom() + free + 1;
    measured.moveTop(measured.top() + free);
    measured.setBottom(bottom);
    const int width = measured.right() - measured.left();
    const int given = ARect.right() - ARect.left();
    if (AAlign == TAlignment::taRightJustify) {
        measured.moveLeft(ARect.right() - width);
    } else if (AAlign == TAlignment::taCenter && width < given) {
        measured.moveLeft(ARect.left() + (given - width) / 2);
    }
    // Wraps a second time, now at the measured width; as that was rounded up, it is not narrower
    // than the text it was measured from.
    return DrawWrapped(*FCanvas, measured, text, AAlign, FFontColor);
}

int TQovPreCanvas::TextRectHeight(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold)
{
    if (!FCanvas)
        return 0;
    ApplyFont(ABold);
    const QRect measured = MeasureWrapped(*FCanvas, ARect, AText, AAlign);
    return measured.bottom() - measured.top();
}

void TQovPreCanvas::PaintFramedRectangle(const QRect& ARect, int ABorderSize, const QColor& AFillColor,
                                         const QColor& AFrameColor)
{
    if (!FCanvas)
        return;
    FCanvas->fillRect(QRectF(QPointF(ARect.left(), ARect.top()), QPointF(ARect.right(), ARect.bottom())), AFillColor);
    PaintRect(ARect, ABorderSize, AFrameColor);
}

// Changes the recorded font and leaves it at 5 points, so a caller sets its own font again before
// painting the body. FHeaderBottom gets the lower edge of the band, for placing what follows.
void TQovPreCanvas::PaintPageHeader()
{
    if (!FCanvas || !FNicepreview)
        return;
    const TPreviewMargins margins{FNicepreview->MarginLeft, FNicepreview->MarginTop, FNicepreview->MarginRight,
                                  FNicepreview->MarginBottom};
    QRect band = PreviewHeaderBand(FNicepreview->PageSize(), margins, FNicepreview->Dpi());
    const int rule = FNicepreview->MMtoPix(0.5);
    PaintStraightLineH(band.left(), band.top(), band.right() - band.left(), rule, Qt::black);
    PaintStraightLineH(band.left(), band.bottom(), band.right() - band.left(), rule, Qt::black);
    FHeaderBottom = band.bottom();
    SetFont(10, false, Qt::black, QStringLiteral("Tahoma"));
    PaintText(band, Title, TAlignment::taCenter, false);
    SetFont(5, false, Qt::black, QStringLiteral("Tahoma"));
    // The stamp shares the band with the title and stands 10 pixels in from its right edge; the
    // rules above were drawn at full width.
    band.setRight(band.right() - 10);
    PaintText(band, QStringLiteral("%1 - page %2").arg(HeaderDateStamp()).arg(FPages), TAlignment::taRightJustify,
              false);
}

// ALines governs only the two rules; the three texts are drawn either way. Like the header, it
// changes the recorded font, here to 6 points at the end.
void TQovPreCanvas::PaintPageFooter(bool ALines)
{
    if (!FCanvas || !FNicepreview)
        return;
    const TPreviewMargins margins{FNicepreview->MarginLeft, FNicepreview->MarginTop, FNicepreview->MarginRight,
                                  FNicepreview->MarginBottom};
    QRect band = PreviewFooterBand(FNicepreview->PageSize(), margins, FNicepreview->Dpi());
    if (ALines) {
        const int rule = FNicepreview->MMtoPix(0.5);
        PaintStraightLineH(band.left(), band.top(), band.right() - band.left(), rule, Qt::black);
        PaintStraightLineH(band.left(), band.bottom(), band.right() - band.left(), rule, Qt::black);
    }
    SetFont(8, false, Qt::black, QStringLiteral("Tahoma"));
    PaintText(band, Footer, TAlignment::taCenter, false);
    band.setLeft(band.left() + 10);
    band.setRight(band.right() - 1);
    SetFont(6, false, Qt::black, QStringLiteral("Tahoma"));
    PaintText(band, GetCopyright(), TAlignment::taLeftJustify, false);
    PaintText(band, FooterPageStamp(FPages, CurrentDate()), TAlignment::taRightJustify, false);
}

void TQovPreCanvas::PaintPageHeaderWatermark()
{
    PaintPageHeader();
    if (!FCanvas || !FNicepreview)
        return;
    const TPreviewMargins margins{FNicepreview->MarginLeft, FNicepreview->MarginTop, FNicepreview->MarginRight,
                                  FNicepreview->MarginBottom};
    // Worked out afresh, as PaintPageHeader keeps its band to itself. The picture is painted after
    // the header's rules and texts, so it lies over them where they meet.
    const QRect band = PreviewHeaderBand(FNicepreview->PageSize(), margins, FNicepreview->Dpi());
    PrintBitmap(PreviewWatermarkRect(band, FNicepreview->Dpi()), WatermarkPicture());
}

}  // namespace qov
