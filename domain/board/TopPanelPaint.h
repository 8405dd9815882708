#pragma once

#include "domain/board/BoardPlan.h"

#include <QSize>

namespace qov {

class TQovTopPanelData;

// The paint of the scoreboard strip as drawing steps, in the order of the
// paint: background, name band with names, marker and team line, flags, the
// legs/sets caption strip, the value area, averages, cricket darts and
// points. Fitting leaves its sizes in the data's fonts, and the cricket view
// writes the hits into the averages, as a paint does. APictures are the
// sizes of the left and right flag pictures (empty for none).
TBoardPlan BuildTopPanelPlan(TQovTopPanelData& AData, int ACW, int ACH, double ADpi, const QSize& ALeftPicture = {},
                             const QSize& ARightPicture = {});

}  // namespace qov
