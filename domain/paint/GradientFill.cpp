/*
 * Cuts a rectangle into solid colour bands that together look like a gradient. Both fills divide
 * the difference of the end colours by the number of steps and let Mix compute the colour of each
 * band from the start colour. They differ in their edges: the label bands may overlap and
 * therefore rely on being painted in list order, while the menu bands meet exactly.
 */
#include "domain/paint/GradientFill.h"

#include "platform/DelphiFormat.h"

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

int Channel(int AStart, double AStep, double AFactor)
{
    // Rounds the whole offset from the start rather than adding up rounded steps, so the error
    // does not grow from band to band.
    return std::clamp(AStart + static_cast<int>(Round(AFactor * AStep)), 0, 255);
}

QColor Mix(const QColor& AStart, const double ASteps[3], double AFactor)
{
    return QColor(Channel(AStart.red(), ASteps[0], AFactor), Channel(AStart.green(), ASteps[1], AFactor),
                  Channel(AStart.blue(), ASteps[2], AFactor));
}

}  // namespace

std::vector<TGradientBand> LabelGradientBands(const QRect& ARect, int ASteps, const QColor& AStart,
                                              const QColor& AEnd, bool AHorizontal)
{
    const int steps = std::max(ASteps, 1);
    // The steps stay fractional: a difference of 10 over 32 bands is 0.3125 per band, which an
    // integer division would turn into 0 and so into no gradient.
    const double channel[3] = {double(AEnd.red() - AStart.red()) / steps, double(AEnd.green() - AStart.green()) / steps,
                               double(AEnd.blue() - AStart.blue()) / steps};
    // Edges as the classic rectangles have them: right and bottom exclusive.
    const int left = ARect.left();
    const int top = ARect.top();
    const int right = ARect.left() + ARect.width();
    const int bottom = ARect.top() + ARect.height();
    const double size = double(AHorizontal ? ARect.width() : ARect.height()) / steps;
    std::vector<TGradientBand> bands;
    bands.reserve(static_cast<size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        const int p = static_cast<int>(Round(i * size));
        // The extra pixel closes gaps left by rounding. For 10 pixels in 3 steps the bands start
        // at 0, 3 and 7 and end before 4, 7 and 11, the last cut to 10; without it pixel 6 would
        // stay unpainted.
        const int end = p + static_cast<int>(std::trunc(size)) + 1;
        QRect band = AHorizontal ? QRect(QPoint(left + p, top), QPoint(std::min(right, left + end) - 1, bottom - 1))
                                 : QRect(QPoint(left, top + p), QPoint(right - 1, std::min(bottom, top + end) - 1));
        // The factor starts at 0, so the first band has the pure start colour and the last stays
        // one step short of the end: 0 to 100 in 4 steps gives 0, 25, 50, 75.
        bands.push_back({band, Mix(AStart, channel, i)});
    }
    return bands;
}

std::vector<TGradientBand> MenuGradientBands(const QRect& ARect, int ASteps, const QColor& AStart,
                                             const QColor& AEnd, bool AVertical)
{
    std::vector<TGradientBand> bands;
    if (ASteps < 1)
        return bands;
    const double channel[3] = {double(AEnd.red() - AStart.red()) / ASteps,
                               double(AEnd.green() - AStart.green()) / ASteps,
                               double(AEnd.blue() - AStart.blue()) / ASteps};
    const int length = AVertical ? ARect.height() : ARect.width();
    bands.reserve(static_cast<size_t>(ASteps));
    for (int k = 0; k < ASteps; ++k) {
        const int from = static_cast<int>(Round(double(k) * length / ASteps));
        const int to = static_cast<int>(Round(double(k + 1) * length / ASteps));
        // With more steps than pixels some bands round to nothing and are left out, so the list
        // can be shorter than ASteps: 1 pixel in 3 steps keeps only the band for k = 1.
        if (to <= from)
            continue;
        const QRect band = AVertical ? QRect(ARect.left(), ARect.top() + from, ARect.width(), to - from)
                                     : QRect(ARect.left() + from, ARect.top(), to - from, ARect.height());
        bands.push_back({band, Mix(AStart, channel, k + 1)});
    }
    return bands;
}

int LabelGradientSteps(const QSize& ASize, bool AVertical)
{
    return std::max(32, (AVertical ? ASize.height() : ASize.width()) / 4);
}

}  // namespace qov
