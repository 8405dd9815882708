#pragma once

#include <QRect>
#include <QSize>

#include <utility>
#include <vector>

namespace qov {

// Where the boxes of a draw stand: first-round boxes one under another from
// a first top, with a gap of 20 pixels before each further group; every
// later box centred between the two boxes that feed it; round columns from
// x = 26 on, a box width plus WidthSpace apart. Match numbers stand left of
// their boxes.

struct TDrawLayoutParams {
    int Places = 32;
    int LabelWidth = 190;
    int LabelHeight = 30;
    int Space = 20;
    int WidthSpace = 20;
    int Groups = 1;
    // Top of the first box: Topstart when the boxes are built, the
    // description's bottom + 27 when they are re-placed after a size change.
    int FirstTop = 70;
    // Re-placing keeps the height of the first round (bottom of its last box
    // + 5); building takes the lowest box bottom + 2.
    bool Replacing = false;
};

struct TDrawGeometry {
    std::vector<QRect> Boxes;  // by box index
    QSize Size;                // width and height of the bracket
    // Left edge of each round column (index = round - 1).
    std::vector<int> ColumnLefts;
};

inline constexpr int MatchNumberWidth = 26;
inline constexpr int MatchNumberHeight = 18;
inline constexpr int FirstColumnLeft = 26;
inline constexpr int GroupGap = 20;

// A group count that every routine can divide by: at least 1 and at most
// one group per first-round box.
int UsableGroups(int AGroups, int APlaces);

TDrawGeometry LayOutBoxes(const TDrawLayoutParams& AParams);

// The boxes of a round whose vertical span meets ATop ... ABottom, as the
// first index and one past the last. Boxes of a round stand top to bottom,
// so a view of a large draw finds its boxes without walking them all.
std::pair<int, int> BoxesOfRoundBetween(const TDrawGeometry& AGeometry, int APlaces, int ARound, int ATop,
                                        int ABottom);
// The box under a point; -1 for none.
int BoxAt(const TDrawGeometry& AGeometry, int APlaces, const QPoint& APoint);

// The match-number label of a box.
QRect MatchNumberRect(const QRect& ABox);

// An even value: an odd one is raised by one.
inline int EvenSize(int AValue)
{
    return AValue % 2 == 0 ? AValue : AValue + 1;
}

}  // namespace qov
