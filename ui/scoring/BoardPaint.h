#pragma once

#include "domain/board/BoardPlan.h"

#include <QPixmap>

class QColor;
class QFont;
class QPainter;
class QRect;
class QString;

namespace qov {

// Carries out the drawing steps of a scoreboard paint; APictures are the
// left and the right flag.
void PaintBoardPlan(QPainter& APainter, const TBoardPlan& APlan, const QPixmap& ALeftPicture = {},
                    const QPixmap& ARightPicture = {});

// Draws AText in one line in ARect, placed and clipped as QPainter::drawText
// draws a single line with AAlignment, from a picture of the text kept for
// the next paint.
void DrawKeptTextLine(QPainter& APainter, const QRect& ARect, Qt::Alignment AAlignment, const QFont& AFont,
                  const QColor& AColor, const QString& AText);

}  // namespace qov
