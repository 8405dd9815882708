#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace qov {

// The unprintable edge of a device in millimetres (left, top): a printer's
// or PDF writer's printable area offset, 0 for a device without paper, and
// 6 mm when there is no device to ask.
struct TGutters {
    double Left = 0;
    double Top = 0;
};
TGutters DeviceGutters(const QPaintDevice* ADevice);

// Drawing on a printer page (or any paint device) in millimetres from the
// physical edge of the paper: positions are moved by an extra margin and
// back by the printer's gutter, so a position means the same place on paper
// on every printer.
class TXCanvas {
public:
    explicit TXCanvas(QPainter& APainter);

    // The width of the pen in device units.
    int PenWidth() const { return FPenWidth; }
    void SetPenWidth(int AWidth);
    double GutterLeft() const { return FGutters.Left; }
    double GutterTop() const { return FGutters.Top; }
    // An extra offset of every position, whole millimetres.
    void SetMargin(int ALeft, int ATop);

    // A rectangle with rounded corners (corner ellipses 60 device units
    // across), outlined with the pen.
    void PaintRoundRect(double ALeft, double ATop, double AWidth, double AHeight);

    // The font for the texts that follow; ASize in points.
    void SetFont(const QString& AName, int ASize, bool ABold);

    // One line of text centred in the rectangle.
    void TextRectangleCenter(double ALeft, double ATop, double AWidth, double AHeight, const QString& AText);

    // A position in millimetres in device pixels, rounded.
    int DeviceX(double AMillimetre) const;
    int DeviceY(double AMillimetre) const;
    // A rectangle given in millimetres, in device units: its corner a
    // position, its width and height lengths.
    QRectF DeviceRect(double ALeft, double ATop, double AWidth, double AHeight) const;

private:
    QPainter& FPainter;
    double FUnitsPerMmX;
    double FUnitsPerMmY;
    TGutters FGutters;
    int FMarginLeft = 0;
    int FMarginTop = 0;
    int FPenWidth = 1;
};

}  // namespace qov
