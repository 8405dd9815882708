#pragma once

#include "ui/knockout/PaintHelper.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;

namespace qov {

class DrawSheet;

// The fonts of the texts a draw sheet paints.
struct TSheetFonts {
    QFont Top;     // the title
    QFont Desc;    // the description
    QFont Label;   // the round labels
    QFont Group;   // the group labels
    QFont Number;  // the match numbers
};

// Paints what of a draw sheet lies in AArea (sheet coordinates): the title
// and description, round and group labels, match numbers, the boxes, and
// the lines that join each box to the next. Only the boxes of each round
// that meet the area are looked at, so a view of a 2048-place draw paints
// as quickly as one of 8 places.
void PaintDrawSheet(QPainter& APainter, const DrawSheet& ASheet, const TSheetFonts& AFonts,
                    const TBoxPaintFonts& ABoxFonts, const QColor& AOwnBoxColour, const QRect& AArea);

}  // namespace qov
