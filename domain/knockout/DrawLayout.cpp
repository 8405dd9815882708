/*
 * Computes the rectangles of a bracket and finds boxes in them again. LayOutBoxes walks the boxes
 * in index order, round after round, because a later box takes its top from two boxes placed
 * before it. The searches rely on that result: one left edge per round, one width for all boxes
 * and tops that grow within a round.
 */
#include "domain/knockout/DrawLayout.h"

#include "domain/knockout/BoxNumbering.h"

#include <algorithm>

namespace qov {

int UsableGroups(int AGroups, int APlaces)
{
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in
    // order. With 32 places, 0 groups become 1 and 40 become 16.
    return std::clamp(AGroups, 1, std::max(1, APlaces / 2));
}

TDrawGeometry LayOutBoxes(const TDrawLayoutParams& AParams)
{
    TDrawGeometry geometry;
    const int places = AParams.Places;
    const int firstRoundBoxes = places / 2;
    const int groups = UsableGroups(AParams.Groups, places);
    const int boxesPerGroup = firstRoundBoxes / groups;
    geometry.Boxes.resize(static_cast<std::size_t>(std::max(0, places - 1)));
    geometry.ColumnLefts.push_back(FirstColumnLeft);

    int runningTop = AParams.FirstTop;
    int columnLeft = FirstColumnLeft;
    int roundCounter = 0;
    int groupGap = 0;
    int lowest = 0;
    int height = 0;
    for (int m = 0; m <= places - 2; ++m) {
        // True at the first box of each later round: for 32 places at m = 16, 24, 28 and 30, as
        // roundCounter goes from 0 to 3.
        if (m == places - (places >> (roundCounter + 1))) {
            // QRect::bottom() is the last row inside the box, so 1 is added to reach its real
            // lower edge before the margin of 5.
            if (m == firstRoundBoxes)
                height = geometry.Boxes[static_cast<std::size_t>(m - 1)].bottom() + 1 + 5;
            columnLeft += AParams.LabelWidth + AParams.WidthSpace;
            geometry.ColumnLefts.push_back(columnLeft);
            ++roundCounter;
        }
        int top;
        if (m < firstRoundBoxes) {
            // The gap adds up: with 32 places and 4 groups it grows by 20 before boxes 4, 8 and
            // 12.
            if (groups >= 2 && m > 0 && m % boxesPerGroup == 0)
                groupGap += GroupGap;
            top = runningTop + groupGap;
            runningTop += AParams.LabelHeight + AParams.Space;
        } else {
            const QRect& upper = geometry.Boxes[static_cast<std::size_t>(FirstFeedingBox(places, m))];
            const QRect& lower = geometry.Boxes[static_cast<std::size_t>(FirstFeedingBox(places, m) + 1)];
            // With equal heights this is the middle of the two tops: feeding boxes at 70 and 120,
            // both 30 high, give 70 + (150 - 70 - 30) / 2 = 95.
            top = upper.top() + ((lower.top() + lower.height()) - upper.top() - upper.height()) / 2;
        }
        const QRect box(columnLeft, top, AParams.LabelWidth, AParams.LabelHeight);
        geometry.Boxes[static_cast<std::size_t>(m)] = box;
        if (m == places - 2)
            geometry.Size.setWidth(box.width() + columnLeft + 5);
        if (top > lowest)
            lowest = top + box.height() + 2;
    }
    geometry.Size.setHeight(AParams.Replacing ? height : lowest);
    return geometry;
}

std::pair<int, int> BoxesOfRoundBetween(const TDrawGeometry& AGeometry, int APlaces, int ARound, int ATop,
                                        int ABottom)
{
    const int first = FirstBoxOfRound(APlaces, ARound);
    const int end = first + BoxesInRound(APlaces, ARound);
    const auto boxes = AGeometry.Boxes.begin();
    const auto from = std::partition_point(boxes + first, boxes + end,
                                           [ATop](const QRect& ABox) { return ABox.bottom() < ATop; });
    // The search starts at the first hit, so the range is empty rather than reversed when the span
    // falls between two boxes.
    const auto to =
        std::partition_point(from, boxes + end, [ABottom](const QRect& ABox) { return ABox.top() <= ABottom; });
    return {static_cast<int>(from - boxes), static_cast<int>(to - boxes)};
}

int BoxAt(const TDrawGeometry& AGeometry, int APlaces, const QPoint& APoint)
{
    if (AGeometry.Boxes.empty())
        return -1;
    const int width = AGeometry.Boxes.front().width();
    for (int round = 1; round <= static_cast<int>(AGeometry.ColumnLefts.size()); ++round) {
        const int left = AGeometry.ColumnLefts[static_cast<std::size_t>(round - 1)];
        if (APoint.x() < left || APoint.x() >= left + width)
            continue;
        const auto [from, to] = BoxesOfRoundBetween(AGeometry, APlaces, round, APoint.y(), APoint.y());
        return from < to ? from : -1;
    }
    return -1;
}

QRect MatchNumberRect(const QRect& ABox)
{
    return QRect(ABox.left() - MatchNumberWidth - 1, ABox.top() + (ABox.height() - MatchNumberHeight) / 2,
                 MatchNumberWidth, MatchNumberHeight);
}

}  // namespace qov
