/*
 * Makes page fonts, measures and fits texts, and draws them on a painter as one line or wrapped.
 * Font sizes are worked out in pixels from points and the page's resolution. Fitting runs through
 * TPageTextMeasures, whose two maps keep the metrics per size and weight and the widths per text;
 * FitPageText uses a short-lived one for a single line. The wrapped functions measure first and
 * draw with the same flags and width, so that both break the lines alike.
 */
#include "ui/print/PageText.h"

#include "domain/paint/FontFit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

constexpr double PointsPerInch = 72.0;

// Takes right and bottom as edges, though QRect's own width() counts one pixel more: coordinates
// from 10 to 110 give a width of 100 here, not 101.
QRectF Area(const QRect& ARect)
{
    return QRectF(ARect.left(), ARect.top(), ARect.right() - ARect.left(), ARect.bottom() - ARect.top());
}

}  // namespace

QFont PageFont(const QString& AName, double APoints, double APixelsPerInch, bool ABold, bool AItalic)
{
    QFont font(AName);
    font.setStyleHint(QFont::SansSerif);
    // Qt takes only pixel sizes above 0, hence the floor of 1. 10 points at 96 pixels per inch are
    // 13.33 and give 13 pixels.
    font.setPixelSize(std::max(1, int(std::lround(APoints * APixelsPerInch / PointsPerInch))));
    font.setBold(ABold);
    font.setItalic(AItalic);
    return font;
}

QString ElidedPageText(const QFont& AFont, const QString& AText, int AWidth)
{
    return QFontMetricsF(AFont).elidedText(AText, Qt::ElideRight, std::max(AWidth, 0));
}

TFittedText FitPageText(const QString& AName, double APoints, double AMinPoints, double APixelsPerInch, bool ABold,
                        const QString& AText, int AWidth)
{
    return TPageTextMeasures(AName, APixelsPerInch).Fit(AText, APoints, AMinPoints, ABold, AWidth);
}

TPageTextMeasures::TPageTextMeasures(const QString& AName, double APixelsPerInch)
    : FName(AName), FPixelsPerInch(APixelsPerInch)
{
}

double TPageTextMeasures::Advance(const QString& AText, double APoints, bool ABold)
{
    auto key = std::make_tuple(APoints, ABold, AText);
    auto found = FAdvances.find(key);
    if (found == FAdvances.end())
        found = FAdvances.emplace(std::move(key), Metrics(APoints, ABold).horizontalAdvance(AText)).first;
    return found->second;
}

// The reference stays valid while further sizes are added, since std::map does not move its
// entries on insertion.
const QFontMetricsF& TPageTextMeasures::Metrics(double APoints, bool ABold)
{
    const auto key = std::pair(APoints, ABold);
    auto found = FMetrics.find(key);
    if (found == FMetrics.end())
        found = FMetrics.emplace(key, QFontMetricsF(PageFont(FName, APoints, FPixelsPerInch, ABold))).first;
    return found->second;
}

TFittedText TPageTextMeasures::Fit(const QString& AText, double APoints, double AMinPoints, bool ABold, int AWidth)
{
    // Sizes are measured through Advance, so fitting the same text again finds its widths in
    // FAdvances.
    const double points =
        ShrinkToWidth(APoints, AMinPoints, AWidth, [&](double ASize) { return Advance(AText, ASize, ABold); });
    return {points, Elided(AText, points, ABold, AWidth)};
}

QString TPageTextMeasures::Elided(const QString& AText, double APoints, bool ABold, int AWidth)
{
    // A text that fits comes back whole from the cut: it is not cut.
    if (Advance(AText, APoints, ABold) <= AWidth)
        return AText;
    return Metrics(APoints, ABold).elidedText(AText, Qt::ElideRight, std::max(AWidth, 0));
}

int AlignmentFlag(TAlignment AAlign)
{
    switch (AAlign) {
    case TAlignment::taRightJustify: return Qt::AlignRight;
    case TAlignment::taCenter: return Qt::AlignHCenter;
    case TAlignment::taLeftJustify: break;
    }
    return Qt::AlignLeft;
}

int DrawTextLine(QPainter& APainter, const QRect& ARect, const QString& AText, TAlignment AAlign, const QColor& AColor,
                 bool AWhole)
{
    // A text in a rectangle is clipped to it by the painter only where it
    // runs over: a clip of every text would weigh down every PDF page with a
    // clip path a text.
    const QPen pen = APainter.pen();
    APainter.setPen(AColor);
    APainter.drawText(Area(ARect),
                      AlignmentFlag(AAlign) | Qt::AlignVCenter | Qt::TextSingleLine | (AWhole ? Qt::TextDontClip : 0),
                      AText);
    APainter.setPen(pen);
    // The painter's own measures of its font: the font it has just drawn with.
    return APainter.fontMetrics().height();
}

QRect MeasureWrapped(QPainter& APainter, const QRect& ARect, const QString& AText, TAlignment AAlign)
{
    // Height 0 is only a starting value: the bounds may run below the rectangle given, as far as
    // the wrapped lines need.
    const QRectF bounds =
        APainter.boundingRect(QRectF(ARect.left(), ARect.top(), std::max(1, ARect.right() - ARect.left()), 0),
                              AlignmentFlag(AAlign) | Qt::AlignTop | Qt::TextWordWrap, AText);
    QRect measured;
    // setCoords makes right minus left the text's width, rounded up: bounds of 50.2 by 30 at (10,
    // 5) give a right of 61 and a bottom of 35.
    measured.setCoords(ARect.left(), ARect.top(), ARect.left() + int(std::ceil(bounds.width())),
                       ARect.top() + int(std::ceil(bounds.height())));
    return measured;
}

int DrawWrapped(QPainter& APainter, const QRect& ARect, const QString& AText, TAlignment AAlign, const QColor& AColor)
{
    const QRect measured = MeasureWrapped(APainter, ARect, AText, AAlign);
    APainter.save();
    APainter.setPen(AColor);
    // The area reaches down to the measured bottom when the text is higher than ARect, so that the
    // painter does not clip the last lines.
    const QRectF area(ARect.left(), ARect.top(), std::max(1, ARect.right() - ARect.left()),
                      std::max(ARect.bottom(), measured.bottom()) - ARect.top());
    APainter.drawText(area, AlignmentFlag(AAlign) | Qt::AlignTop | Qt::TextWordWrap, AText);
    APainter.restore();
    return measured.bottom() - measured.top();
}

}  // namespace qov
