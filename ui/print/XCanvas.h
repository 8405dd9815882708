#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace qov {

// Drawing on a printer page (or any paint device) in millimetres from the
// top left corner of the printable area.
class TXCanvas {
public:
    explicit TXCanvas(QPainter& APainter);

    // The width of the pen in device units.
    int PenWidth() const { return FPenWidth; }
    void SetPenWidth(int AWidth);

    // A rectangle with rounded corners (corner ellipses 60 device units
    // across), outlined with the pen.
    void PaintRoundRect(double ALeft, double ATop, double AWidth, double AHeight);

    // The font for the texts that follow; ASize in points.
    void SetFont(const QString& AName, int ASize, bool ABold);

    // One line of text centred in the rectangle.
    void TextRectangleCenter(double ALeft, double ATop, double AWidth, double AHeight, const QString& AText);

    // A rectangle given in millimetres, in device units.
    QRectF DeviceRect(double ALeft, double ATop, double AWidth, double AHeight) const;

private:
    QPainter& FPainter;
    double FUnitsPerMmX;
    double FUnitsPerMmY;
    int FPenWidth = 1;
};

}  // namespace qov
