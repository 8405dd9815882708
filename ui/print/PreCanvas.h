#pragma once

#include "domain/print/PageGeometry.h"
#include "ui/print/PagePrimitives.h"
#include "ui/print/PageText.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

class QPainter;

namespace qov {

class TNicePreview;

// The drawing object of the printouts drawn on preview pages: the page
// geometry taken from a preview, the page being drawn, the page number, and
// the primitives and the page frame (header band with title and date stamp,
// watermark, footer band with the footer, the rights line and the page
// stamp). Coordinates are page pixels of the preview.
class TQovPreCanvas : public TPagePrimitives {
public:
    explicit TQovPreCanvas(TNicePreview* APreview);

    // Takes the preview's geometry (copied, not followed: assign again after
    // changing the preview's paper, orientation or margins).
    void SetPreview(TNicePreview* APreview);
    TNicePreview* Preview() const { return FNicepreview; }
    void SetDrawingArea(double AMillimetres);

    // Begins the next preview page and draws on it.
    void NewPage();

    int PaintText(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold);
    // One line as PaintText, its size made smaller in half points (not below
    // AMinSize) until it fits the rectangle's width; a text too long even at
    // AMinSize is cut with an ellipsis.
    int PaintTextFitted(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold, double AMinSize);
    int PaintTextEx(QRect ARect, const QString& AText, TAlignment AAlign, bool ABold);
    int PaintTextExCenter(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold);
    int TextRectHeight(const QRect& ARect, const QString& AText, TAlignment AAlign, bool ABold);

    void PaintFramedRectangle(const QRect& ARect, int ABorderSize, const QColor& AFillColor, const QColor& AFrameColor);
    void SetFont(double ASize, bool ABold, const QColor& AColour, const QString& AFontName);

    void PaintPageHeader();
    void PaintPageFooter(bool ALines);
    void PaintPageHeaderWatermark();

    int Width() const { return FPaperWidth; }
    int Height() const { return FPaperLength; }
    int FPages = 1;
    int FAbsTopStart = 0;
    int FAbsBottomStop = 0;
    int FHeaderBottom = 90;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    QString Printertitle;
    QString Footer;
    QString Title;
    bool Uppercase = false;

private:
    // The font as set, with the primitive's bold flag.
    void ApplyFont(bool ABold);
    int FontDpi() const;

    QPointer<TNicePreview> FNicepreview;
    int FPaperWidth = 794;
    int FPaperLength = 1100;
    QPoint FPageRes;
    QString FFontName = QStringLiteral("Tahoma");
    double FFontSize = 8;
    QColor FFontColor = Qt::black;
    // The font last set on the painter, made again only when its name,
    // size, weight or resolution changes: the texts of a list's rows share
    // a few fonts.
    struct MadeFont {
        QString Name;
        double Size = 0;
        bool Bold = false;
        int Dpi = 0;
        QFont Font;
    };
    MadeFont FMadeFont;
};

}  // namespace qov
