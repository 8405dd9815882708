#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace qov {

class TCustomDrawLabel;

// How a text of a box is placed in its rectangle.
enum class TRecttype { rtBoardTime = 0, rtLegs = 1, rtDrawlabel = 2, rtAverage = 3 };

// Draws the texts of one box: made for one paint of one box.
class TPainthelper {
public:
    explicit TPainthelper(QPainter& ACanvas) : Canvas(ACanvas) {}

    QPainter& Canvas;
    QRect Rect;
    TRecttype Recttype = TRecttype::rtDrawlabel;

    // The text in Rect, single line, aligned by Recttype, in the canvas's
    // font and pen.
    void DrawText(const QString& AText) const;
    int Flags() const;
};

// The fonts and measures every box of a sheet is painted with, taken once
// from the box font so that a large draw paints quickly.
struct TBoxPaintFonts {
    explicit TBoxPaintFonts(const QFont& ABoxFont);

    QFont Name;
    QFont ByeName;
    QFont BoardTime;
    QFont BoardWord;
    QFont BoardNumber;
    QFont Legs;
    QFont Average;
    // Width of "99" in the box font: the legs column is 2 pixels wider.
    int NineNine = 0;
    int NameHeight = 0;

    int Scorewidth() const { return NineNine + 2; }
};

// Paints a box into its rectangle: state colour and frame, names with
// seeds, board and time, the legs column and the averages. AOwnColour is
// the colour of a box in no particular state.
void PaintDrawBox(QPainter& APainter, const TCustomDrawLabel& ABox, const QRect& ARect, const TBoxPaintFonts& AFonts,
                  const QColor& AOwnColour);

}  // namespace qov
