/*
 * Draws the part of a bracket that meets a given area, entirely in sheet coordinates. Three passes
 * share one painter: labels, then boxes with their match numbers, then the connecting lines. The
 * box and line passes go round by round, skip columns outside the area and narrow each round down
 * to the boxes at the right height. That relies on the geometry keeping the boxes of a round in
 * index order from top to bottom.
 */
#include "ui/knockout/DrawSheetPainter.h"

#include "domain/knockout/BoxNumbering.h"
#include "engine/knockout/DrawSheet.h"

#include <QPainter>

#include <algorithm>
#include <ranges>

namespace qov {

namespace {

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// Rounds down: top 100 and height 41 give 120. Both ends of the connecting lines use it, so they
// meet on the same pixel.
int MiddleOf(const QRect& ABox)
{
    return ABox.top() + ABox.height() / 2;
}

void PaintLabels(QPainter& APainter, const DrawSheet& ASheet, const TSheetFonts& AFonts, const QRect& AArea)
{
    APainter.setPen(Qt::black);
    if (ASheet.TitleRect().intersects(AArea)) {
        APainter.setFont(AFonts.Top);
        APainter.drawText(ASheet.TitleRect(), TextFlags, ASheet.Title());
    }
    if (ASheet.DescriptionRect().intersects(AArea)) {
        APainter.setFont(AFonts.Desc);
        APainter.drawText(ASheet.DescriptionRect(), TextFlags, ASheet.Description());
    }
    APainter.setFont(AFonts.Label);
    for (const TSheetLabel& label : ASheet.RoundLabels())
        if (label.Rect.intersects(AArea))
            APainter.drawText(label.Rect, TextFlags, label.Caption);
    APainter.setFont(AFonts.Group);
    for (const TSheetLabel& label : ASheet.GroupLabels())
        if (label.Rect.intersects(AArea))
            APainter.drawText(label.Rect, TextFlags, label.Caption);
}

void PaintBoxes(QPainter& APainter, const DrawSheet& ASheet, const TSheetFonts& AFonts,
                const TBoxPaintFonts& ABoxFonts, const QColor& AOwnBoxColour, const QRect& AArea)
{
    const TDrawGeometry& geometry = ASheet.Geometry();
    const int places = ASheet.Places();
    const int width = ASheet.LabelWidth();
    for (int round = 1; round <= static_cast<int>(geometry.ColumnLefts.size()); ++round) {
        const int left = geometry.ColumnLefts[static_cast<std::size_t>(round - 1)];
        // Match numbers stand left of the boxes, so a column begins MatchNumberWidth + 1 pixels
        // before its left edge. left + width is the first pixel past the boxes, hence the "<=" on
        // that side.
        if (left - MatchNumberWidth - 1 > AArea.right() || left + width <= AArea.left())
            continue;
        // The range is half open: the box at "to" is no longer painted.
        const auto [from, to] = BoxesOfRoundBetween(geometry, places, round, AArea.top(), AArea.bottom());
        for (int index = from; index < to; ++index) {
            const QRect box = geometry.Boxes[static_cast<std::size_t>(index)];
            const QRect number = MatchNumberRect(box);
            // Number and box are tested separately, because a narrow area may touch only one of
            // them.
            if (number.intersects(AArea)) {
                // Font and pen are set again for each number, since PaintDrawBox works on the same
                // painter in between.
                APainter.setFont(AFonts.Number);
                APainter.setPen(Qt::black);
                APainter.drawText(number, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                                  QString::number(index + 1));
            }
            if (box.intersects(AArea))
                PaintDrawBox(APainter, *ASheet.GetDrawlabel(index), box, ABoxFonts, AOwnBoxColour);
        }
    }
}

// The lines from the two boxes that feed a box: along the middle of each
// feeder to the box's left edge, then down (or up) that edge to its middle.
void PaintLines(QPainter& APainter, const DrawSheet& ASheet, const QRect& AArea)
{
    const TDrawGeometry& geometry = ASheet.Geometry();
    const int places = ASheet.Places();
    const int width = ASheet.LabelWidth();
    APainter.setPen(QPen(ASheet.Linecolor(), 1));
    const auto boxAt = [&geometry](int AIndex) { return geometry.Boxes[static_cast<std::size_t>(AIndex)]; };
    // Starts at 2, as the boxes of the first round have no feeders.
    for (int round = 2; round <= static_cast<int>(geometry.ColumnLefts.size()); ++round) {
        // The gap between two columns: with the previous column at 40 and a LabelWidth of 150, it
        // starts at 191.
        const int from = geometry.ColumnLefts[static_cast<std::size_t>(round - 2)] + width + 1;
        const int to = geometry.ColumnLefts[static_cast<std::size_t>(round - 1)];
        if (from > AArea.right() || to < AArea.left())
            continue;
        // Boxes of the round whose feeders' middles span into the area.
        const int first = FirstBoxOfRound(places, round);
        const int end = first + BoxesInRound(places, round);
        const auto indexes = std::views::iota(first, end);
        // A binary search for the first box whose lower feeder is not above the area; for 1024
        // boxes it takes about ten tests. It needs the feeders' middles to grow with the box
        // index.
        const auto start = std::ranges::partition_point(indexes, [&](int ABox) {
            return MiddleOf(boxAt(FirstFeedingBox(places, ABox) + 1)) < AArea.top();
        });
        for (auto it = start; it != indexes.end(); ++it) {
            const int feeder = FirstFeedingBox(places, *it);
            // Once the upper feeder lies below the area, all later boxes of the round do too.
            // Looking at the feeders alone is enough as long as a box's middle lies between
            // theirs.
            if (MiddleOf(boxAt(feeder)) > AArea.bottom())
                break;
            const QRect next = boxAt(*it);
            for (const int m : {feeder, feeder + 1}) {
                const QRect box = boxAt(m);
                const int y = MiddleOf(box);
                // For feeders with middles at 100 and 200 and a next box with its middle at 150,
                // this draws level lines at 100 and 200; the next call joins each to 150 along the
                // box's left edge.
                APainter.drawLine(box.left() + box.width() + 1, y, next.left(), y);
                APainter.drawLine(next.left(), y, next.left(), MiddleOf(next));
            }
        }
    }
}

}  // namespace

// The lines come last because their upright parts run on the boxes' own left edge, where a box
// painted later could cover them.
void PaintDrawSheet(QPainter& APainter, const DrawSheet& ASheet, const TSheetFonts& AFonts,
                    const TBoxPaintFonts& ABoxFonts, const QColor& AOwnBoxColour, const QRect& AArea)
{
    PaintLabels(APainter, ASheet, AFonts, AArea);
    PaintBoxes(APainter, ASheet, AFonts, ABoxFonts, AOwnBoxColour, AArea);
    PaintLines(APainter, ASheet, AArea);
}

}  // namespace qov
