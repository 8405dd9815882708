#pragma once

#include "domain/print/PageGeometry.h"
#include "ui/print/PagePrimitives.h"
#include "ui/print/PageText.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <map>
#include <tuple>

class QPainter;

namespace qov {

// What the two report surfaces share: the report's texts and flags, the
// page metrics, the background picture, and the text and line primitives in
// surface pixels. TDartsReport draws on a printer (or a PDF writer) in
// device pixels, TQovCanvas on preview pages in preview pixels.
class TReportSurface : public TPagePrimitives {
public:
    TReportSurface() = default;
    TReportSurface(const TReportSurface&) = delete;
    TReportSurface& operator=(const TReportSurface&) = delete;

    // One line, vertically centred, clipped to the rectangle.
    int PaintText(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold);
    // The width AText takes on one line in the current font (0 without a
    // canvas).
    int TextWidth(const QString& AText, bool ABold);
    // The size of the current font, made smaller in half points (not below
    // AMinSize) until AText fits AWidth on one line.
    double FittingFontSize(const QString& AText, int AWidth, bool ABold, double AMinSize);
    // One line as PaintText at the fitting size of the rectangle's width; a
    // text too long even at AMinSize is cut with an ellipsis. As it never
    // runs over the width, it is drawn whole: in a rectangle lower than its
    // font's line it runs over the top and bottom rather than lose its
    // accents and descenders.
    int PaintTextFitted(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold, double AMinSize);
    // Wrapped from the rectangle's top.
    int PaintTextEx(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold);
    // Wrapped and centred vertically; a taller text ends at the rectangle's
    // bottom and runs over its top.
    int PaintTextExCenter(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold);
    // Measures only (the text as given: "No Team" and upper case are not
    // applied).
    int TextRectHeight(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold);
    // Measures into ARect and draws there (the text as given).
    int DrawTextRect(QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold);

    // The font for the texts that follow: "Tahoma" at ASize points.
    void SetFontSizeStyle(double ASize, bool ABold, bool AItalic = false, const QColor& AColor = Qt::black);

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue) { FTitle = AValue; }
    const QString& Footer() const { return FFooter; }
    void SetFooter(const QString& AValue) { FFooter = AValue; }
    const QString& Result() const { return FResult; }
    void SetResult(const QString& AValue) { FResult = AValue; }
    const QString& Printertitle() const { return FPrintertitle; }
    void SetPrintertitle(const QString& AValue) { FPrintertitle = AValue; }
    bool Uppercase() const { return FUpper; }
    void SetUppercase(bool AValue) { FUpper = AValue; }
    bool OwnFontsize() const { return FOwnFontsize; }
    void SetOwnFontsize(bool AValue) { FOwnFontsize = AValue; }
    int FontSizeDraw() const { return FFontSizeDraw; }
    void SetFontSizeDraw(int AValue) { FFontSizeDraw = AValue; }
    const QImage& Bitmap() const { return FBitmap; }
    // The page's picture; the header shows it with its white see-through.
    void SetBitmap(const QImage& AValue);
    int BitmapoffsetH() const { return FBitmapoffsetH; }
    void SetBitmapoffsetH(int AValue) { FBitmapoffsetH = AValue; }
    int BitmapoffsetV() const { return FBitmapoffsetV; }
    void SetBitmapoffsetV(int AValue) { FBitmapoffsetV = AValue; }
    float Zoom() const { return FZoom; }
    void SetZoom(float AValue) { FZoom = AValue; }
    int Width() const { return FPaperWidth; }
    int Height() const { return FPaperLength; }

    int FPages = 1;
    int FAbsTopStart = 0;
    int FAbsBottomStop = 0;
    int FHeaderBottom = 0;

protected:
    // The header picture: the stored picture in its proportions, else the
    // watermark, white see-through; then the stored picture on the page.
    void PaintPictures(const QRect& AHeaderBox, int AInsetVertical, QSize APage, int ACentreDrop);
    // The title centred in the header box at the font set, smaller where it
    // would run into the header picture at the box's left.
    void PaintHeaderTitle(const QRect& AHeaderBox, int AInsetVertical);
    // The fixed line naming the maker and the page stamp, in ABox.
    void PaintFooterLines(QRect ABox, int ALeftInset, int ARightInset, double ASize);

    QString FTitle;
    QString FFooter;
    QString FResult;
    QString FPrintertitle;
    bool FUpper = false;
    int FFontSizeDraw = 10;
    bool FOwnFontsize = false;
    TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;
    QImage FBitmap;
    // FBitmap as the header shows it, made once for every page.
    QImage FHeaderBitmap;
    int FBitmapoffsetH = 0;
    int FBitmapoffsetV = 0;
    float FZoom = 1;
    int FPaperWidth = 0;
    int FPaperLength = 0;
    int FPixelsPerX = 96;
    int FPixelsPerY = 96;
    QPoint FPaperSize;
    QPoint FPageRes;

private:
    // PaintText, drawn whole when AWhole (DrawTextLine).
    int PaintLine(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold, bool AWhole);
    // The font with bold added when asked; ClearStyle after drawing.
    void ApplyFont(bool ABold);
    void ClearStyle();
    QString Printed(const QString& AText) const;

    double FFontSize = 10;
    bool FFontBold = false;
    bool FFontItalic = false;
    QColor FFontColor = Qt::black;
    // The widths TextWidth measured, by the device's resolution, the font
    // (pixel size, bold, italic) and the printed text: a name is fitted size
    // by size and then drawn, and the captions of every page are the same.
    std::map<std::tuple<int, int, bool, bool, QString>, int> FTextWidths;
};

}  // namespace qov
