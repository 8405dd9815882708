#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRect>
#include <QString>

#include <map>
#include <tuple>
#include <utility>

class QPainter;

namespace qov {

// Horizontal alignment of a text in its rectangle.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Text on a page the way every printout places it: a font whose size is
// fixed on the page (points at the page's pixels per inch, whatever device
// the page is later played on), one line centred vertically in a rectangle,
// or lines wrapped at a rectangle's width; ampersands drawn as they are.

// AName at APoints points on a page of APixelsPerInch; a name the machine
// lacks falls back to an installed font.
QFont PageFont(const QString& AName, double APoints, double APixelsPerInch, bool ABold = false, bool AItalic = false);

int AlignmentFlag(TAlignment AAlign);

// AText cut at its end with an ellipsis to AWidth pixels (nothing below 0)
// in AFont, so that it ends before the next column.
QString ElidedPageText(const QFont& AFont, const QString& AText, int AWidth);

// The smallest size the text of a list's row or of a sheet's cell shrinks to
// before it is cut.
constexpr double MinRowPoints = 6;

// A line in the font AName fitted to AWidth pixels: the size from APoints
// down in half points (not below AMinPoints) at which it fits, and the text,
// cut with an ellipsis only when it is too long even at AMinPoints.
struct TFittedText {
    double Points = 0;
    QString Text;
};
TFittedText FitPageText(const QString& AName, double APoints, double AMinPoints, double APixelsPerInch, bool ABold,
                        const QString& AText, int AWidth);

// The measures of texts in the font AName on a page of APixelsPerInch for a
// whole printout: each size and weight's metrics made once, and each text
// measured once per size and weight, as a list's rows repeat their teams,
// boards, times and groups.
class TPageTextMeasures {
public:
    TPageTextMeasures(const QString& AName, double APixelsPerInch);

    // The width of AText in pixels.
    double Advance(const QString& AText, double APoints, bool ABold);
    const QFontMetricsF& Metrics(double APoints, bool ABold);
    // AText fitted to AWidth pixels as FitPageText fits it.
    TFittedText Fit(const QString& AText, double APoints, double AMinPoints, bool ABold, int AWidth);
    // AText cut with an ellipsis to AWidth pixels; whole when it fits.
    QString Elided(const QString& AText, double APoints, bool ABold, int AWidth);

private:
    QString FName;
    double FPixelsPerInch;
    std::map<std::pair<double, bool>, QFontMetricsF> FMetrics;
    std::map<std::tuple<double, bool, QString>, double> FAdvances;
};

// One line, vertically centred in the rectangle, in AColor; gives the
// line's height. A text that runs over the rectangle is clipped to it,
// unless AWhole: then it is drawn whole, so that a line that fits the width
// of a box lower than its font's line keeps its accents and descenders.
int DrawTextLine(QPainter& APainter, const QRect& ARect, const QString& AText, TAlignment AAlign, const QColor& AColor,
                 bool AWhole = false);

// The rectangle that AText takes when wrapped at ARect's width from its
// top-left corner.
QRect MeasureWrapped(QPainter& APainter, const QRect& ARect, const QString& AText, TAlignment AAlign);

// AText wrapped at ARect's width from its top, in AColor; gives the height
// of the wrapped text.
int DrawWrapped(QPainter& APainter, const QRect& ARect, const QString& AText, TAlignment AAlign, const QColor& AColor);

}  // namespace qov
