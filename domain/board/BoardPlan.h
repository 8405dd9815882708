#pragma once

#include "domain/paint/FontFit.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace qov {

// A rectangle as the scoreboards compute it: left, top, right, bottom with
// the right and bottom edges outside the box.
struct TBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    TBox Shrunk(int ABy) const { return {Left + ABy, Top + ABy, Right - ABy, Bottom - ABy}; }
    QRect ToRect() const { return QRect(Left, Top, Width(), Height()); }
    bool operator==(const TBox&) const = default;
};

// A font of the scoreboards: Arial, bold unless said otherwise, its size in
// points and its colour (a Windows colour value). The size of a font of x
// points is drawn as a character height of Round(x / 72 x dpi) pixels.
struct TBoardFont {
    int Size = 8;
    int Color = 0;
    bool Bold = true;
};

// One drawing step of a scoreboard paint. A widget carries the steps out in
// order with a painter; tests read them.
struct TBoardOp {
    enum class Kind { Fill, Gradient, RoundFrame, Line, Ellipse, Text, Picture };
    Kind What = Kind::Fill;
    TBox Box;
    QColor Color;
    QColor ColorTo;       // Gradient: the end colour
    bool Horizontal = false;
    int Steps = 0;        // Gradient
    QSize Corner;         // RoundFrame: the corner ellipse
    QPoint From;          // Line
    QPoint To;
    QString Text;         // Text
    int PixelSize = 0;    // Text: the character height
    bool Bold = true;
    int Side = 0;         // Picture: 0 left, 1 right
};

using TBoardPlan = std::vector<TBoardOp>;

// Adds the drawing steps of the shared primitives to a plan.
class TBoardPainter {
public:
    TBoardPainter(TBoardPlan& APlan, double ADpi) : FPlan(APlan), FDpi(ADpi) {}

    double Dpi() const { return FDpi; }
    void Fill(const TBox& ABox, const QColor& AColor);
    void Gradient(const TBox& ABox, const QColor& AStart, const QColor& AEnd, bool AHorizontal);
    // The box grown by 1 pixel, outlined with corners of ACorner.
    void RoundFrame(const TBox& ABox, const QColor& AColor, const QSize& ACorner);
    void Line(const QPoint& AFrom, const QPoint& ATo, const QColor& AColor);
    void Circle(const TBox& ABox, const QColor& AColor);
    // One line, centred both ways, clipped to the box.
    void CentredText(const TBox& ABox, const QString& AText, const TBoardFont& AFont);
    void Picture(const TBox& ABox, int ASide);

    // Measures a text in a font of the given size in points.
    TTextMeasure Measure(const QString& AText, bool ABold) const;
    int TextWidth(const QString& AText, const TBoardFont& AFont) const;

private:
    TBoardPlan& FPlan;
    double FDpi;
};

// The gradient steps of a scoreboard box: a quarter of its height, at least 32.
int BoardGradientSteps(const TBox& ABox);

// The font-size rules of the scoreboards (sizes in points).
// Text fit: the size from which the text just fits the box's width (from a
// font of the box's height) and whose line is no taller than the box;
// AFont's size for an empty text.
int BoardTextFit(const TBoardPainter& APainter, const TBox& ABox, const QString& AText, const TBoardFont& AFont);
// Name shrink: smaller only when the text is wider than the box - 16.
int BoardNameShrink(const TBoardPainter& APainter, const TBoardFont& AFont, const QString& AText, int AWidth);
// Ink fit: AFont's size, or the largest below it, at which the text drawn
// centred in a box of AHeight (as CentredText draws it) keeps all its ink
// inside that height: the accents over capitals ("CHLOÉ") too.
int BoardInkFit(const TBoardPainter& APainter, const TBoardFont& AFont, const QString& AText, int AHeight);
// Number shrink: smaller only for a number above 9 wider than the box.
int BoardNumberShrink(const TBoardPainter& APainter, const TBoardFont& AFont, int AValue, int AWidth);

}  // namespace qov
