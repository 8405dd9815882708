/*
 * Draws and measures report text in surface pixels and paints the parts that page headers and
 * footers share. SetFontSizeStyle stores a font, ApplyFont passes it to the painter, and the paint
 * calls then reset bold and italic, so a style lasts for one text while size and colour stay.
 * Measuring with TextWidth or FittingFontSize keeps the style for the drawing that follows. While
 * FCanvas is null the text calls return without drawing.
 */
#include "ui/reports/ReportSurface.h"

#include "domain/paint/FontFit.h"
#include "domain/print/PageFrames.h"
#include "domain/print/PrintTexts.h"
#include "domain/reports/ReportText.h"
#include "domain/util/QovVersion.h"
#include "platform/Clock.h"
#include "ui/print/Watermark.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

// The smallest size a long title of a page header shrinks to.
constexpr double HeaderTitleMinSize = 8;

}  // namespace

void TReportSurface::SetFontSizeStyle(double ASize, bool ABold, bool AItalic, const QColor& AColor)
{
    FFontSize = ASize;
    FFontBold = ABold;
    FFontItalic = AItalic;
    FFontColor = AColor;
}

void TReportSurface::ApplyFont(bool ABold)
{
    // Uses FCanvas unchecked, so callers test it first. Bold applies if either the stored style or
    // the argument asks for it.
    FCanvas->setFont(PageFont(QStringLiteral("Tahoma"), FFontSize, FPixelsPerY, FFontBold || ABold, FFontItalic));
}

void TReportSurface::ClearStyle()
{
    FFontBold = false;
    FFontItalic = false;
}

QString TReportSurface::Printed(const QString& AText) const
{
    return ReportText(AText, FUpper);
}

int TReportSurface::PaintText(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold)
{
    return PaintLine(ARect, AText, AAlign, ABold, false);
}

int TReportSurface::PaintLine(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold, bool AWhole)
{
    if (!FCanvas)
        return 0;
    ApplyFont(ABold);
    const int height = DrawTextLine(*FCanvas, ARect, Printed(AText), AAlign, FFontColor, AWhole);
    ClearStyle();
    return height;
}

int TReportSurface::TextWidth(const QString& AText, bool ABold)
{
    if (!FCanvas)
        return 0;
    ApplyFont(ABold);
    const QFont& font = FCanvas->font();
    // The key holds the printed text, not AText, since switching upper case can change the width.
    auto key =
        std::make_tuple(FCanvas->device()->logicalDpiY(), font.pixelSize(), font.bold(), font.italic(), Printed(AText));
    const auto found = FTextWidths.find(key);
    if (found != FTextWidths.end())
        return found->second;
    // Rounded up, so 100.2 counts as 101 and a fraction of a pixel cannot make a text seem to fit.
    // The text is read from the key before the key is moved into the map.
    const int width = int(std::ceil(QFontMetricsF(font, FCanvas->device()).horizontalAdvance(std::get<4>(key))));
    FTextWidths.emplace(std::move(key), width);
    return width;
}

double TReportSurface::FittingFontSize(const QString& AText, int AWidth, bool ABold, double AMinSize)
{
    const double size = FFontSize;
    if (!FCanvas)
        return size;
    // TextWidth measures at FFontSize, so each trial size is put there and the original restored
    // below.
    const double fitting = ShrinkToWidth(size, AMinSize, AWidth, [&](double ASize) {
        FFontSize = ASize;
        return TextWidth(AText, ABold);
    });
    FFontSize = size;
    return fitting;
}

int TReportSurface::PaintTextFitted(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold,
                                    double AMinSize)
{
    const double size = FFontSize;
    FFontSize = FittingFontSize(AText, ARect.width(), ABold, AMinSize);
    // Too long even at the smallest size: cut with an ellipsis rather than
    // run over what stands beside it.
    QString text = AText;
    if (FCanvas && TextWidth(AText, ABold) > ARect.width()) {
        ApplyFont(ABold);
        // The text is cut in its printed form, the one whose width was measured.
        text = QFontMetricsF(FCanvas->font(), FCanvas->device()).elidedText(Printed(AText), Qt::ElideRight, ARect.width());
    }
    const int height = PaintLine(ARect, text, AAlign, ABold, true);
    FFontSize = size;
    return height;
}

int TReportSurface::PaintTextEx(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold)
{
    if (!FCanvas)
        return 0;
    ApplyFont(ABold);
    const int height = DrawWrapped(*FCanvas, ARect, Printed(AText), AAlign, FFontColor);
    ClearStyle();
    return height;
}

int TReportSurface::PaintTextExCenter(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold)
{
    if (!FCanvas)
        return 0;
    ApplyFont(ABold);
    const QString text = Printed(AText);
    QRect measured = MeasureWrapped(*FCanvas, ARect, text, AAlign);
    // The room left below the text. If positive, half of it moves the text down: in a rectangle
    // from 0 to 99, a text measured from 0 to 59 gives 40, then 20, and starts at 20. If negative
    // it is used whole: a text down to 129 gives -30 and starts at -30, which brings its end back
    // to 99.
    int d = ARect.bottom() - measured.bottom();
    if (d > 0)
        d /= 2;
    // Worked out before moveTop, which shifts the bottom edge as well.
    const int bottom = measured.bottom() + d + 1;
    measured.moveTop(measured.top() + d);
    measured.setBottom(bottom);
    // The measured rectangle may be narrower, and alignment needs the full width.
    measured.setLeft(ARect.left());
    measured.setRight(ARect.right());
    const int height = DrawWrapped(*FCanvas, measured, text, AAlign, FFontColor);
    ClearStyle();
    return height;
}

int TReportSurface::TextRectHeight(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold)
{
    if (!FCanvas)
        return 0;
    ApplyFont(ABold);
    const QRect measured = MeasureWrapped(*FCanvas, ARect, AText, AAlign);
    ClearStyle();
    // QRect's bottom is inclusive, so this is one less than height(): 0 to 59 gives 59.
    return measured.bottom() - measured.top();
}

int TReportSurface::DrawTextRect(QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold)
{
    if (!FCanvas)
        return 0;
    ApplyFont(ABold);
    ARect = MeasureWrapped(*FCanvas, ARect, AText, AAlign);
    DrawWrapped(*FCanvas, ARect, AText, AAlign, FFontColor);
    ClearStyle();
    return ARect.bottom() - ARect.top();
}

void TReportSurface::SetBitmap(const QImage& AValue)
{
    FBitmap = AValue;
    // A null image empties the header's picture too, and PaintPictures then falls back to the
    // watermark.
    FHeaderBitmap = AValue.isNull() ? QImage() : WhiteSeeThrough(AValue);
}

void TReportSurface::PaintPictures(const QRect& AHeaderBox, int AInsetVertical, QSize APage, int ACentreDrop)
{
    // The same picture on every page: a file holds it once.
    if (FBitmap.isNull()) {
        // Without a stored picture nothing is drawn on the page outside the header.
        PrintBitmap(HeaderPictureRect(AHeaderBox, 10, AInsetVertical), SeeThroughWatermark());
        return;
    }
    PrintBitmap(HeaderPictureRect(AHeaderBox, 10, AInsetVertical, FBitmap.size()), FHeaderBitmap);
    PrintBitmap(PagePictureRect(APage, FBitmap.size(), FBitmapoffsetH, FBitmapoffsetV, ACentreDrop), FBitmap);
}

void TReportSurface::PaintHeaderTitle(const QRect& AHeaderBox, int AInsetVertical)
{
    // As far in from the right as the picture reaches from the left, so that
    // the title stays centred.
    const int picture = HeaderPictureRect(AHeaderBox, 10, AInsetVertical, FBitmap.size()).right() - AHeaderBox.left();
    // If the picture ends 110 pixels into the box, the title gets the box less 110 on each side.
    PaintTextFitted(AHeaderBox.adjusted(picture, 0, -picture, 0), FTitle, TAlignment::taCenter, true,
                    HeaderTitleMinSize);
}

void TReportSurface::PaintFooterLines(QRect ABox, int ALeftInset, int ARightInset, double ASize)
{
    // ABox is a copy, so the insets do not reach the caller's rectangle.
    ABox.setLeft(ABox.left() + ALeftInset);
    ABox.setRight(ABox.right() - ARightInset);
    SetFontSizeStyle(ASize, false);
    PaintText(ABox, GetCopyright(), TAlignment::taLeftJustify, false);
    SetFontSizeStyle(ASize, false);
    PaintText(ABox, FooterPageStamp(FPages, CurrentDate()), TAlignment::taRightJustify, false);
}

}  // namespace qov
