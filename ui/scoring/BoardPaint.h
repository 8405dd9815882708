#pragma once

#include "domain/board/BoardPlan.h"

#include <QPixmap>

class QPainter;

namespace qov {

// Carries out the drawing steps of a scoreboard paint; APictures are the
// left and the right flag.
void PaintBoardPlan(QPainter& APainter, const TBoardPlan& APlan, const QPixmap& ALeftPicture = {},
                    const QPixmap& ARightPicture = {});

}  // namespace qov
