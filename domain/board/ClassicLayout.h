#pragma once

#include "domain/scoring/MatchFormats.h"

#include <QRect>
#include <QSize>

namespace qov {

// The places of the classic score window's controls for a client size: the
// strip across the top, the two sheet frames, the statistics columns at the
// outer edges (or inside, beside the frames), the turn arrows and the input
// box between the frames, the buttons and panels under the input. Divisions
// round to the nearest pixel.

// The sizes that the window's controls bring along.
struct TClassicControlSizes {
    int StatusBarHeight = 0;
    int ArrowSize = 0;
    QSize ChangeFormat;   // cmdChangeF
    QSize TieBreak;       // cmdTieOn
    QSize HitsOnDouble;   // panHitsond
    QSize SwapSides;      // cmdSwitch
    int ShotHeight = 0;   // panShotL, panShotR
};

// What a layout keeps from the last one when the client is empty
// (minimised): the column width, the input's height and font size.
struct TClassicKept {
    int ColumnWidth = 0;
    int InputHeight = 0;
    int InputFontSize = 0;
};

struct TClassicLayout {
    QRect Top;                  // panTop
    QRect DataLeft, DataRight;  // panDataLeft, panDataRight
    bool DataVisible = true;
    QRect ScoreL, ScoreR;       // panScoreL, panScoreR
    QRect Sheet;                // strScore1 / strScore2 inside their frame
    QRect ShotL, ShotR;         // inside their frame
    QRect Arrow1, Arrow2;
    QRect Input;
    int InputFontSize = 0;      // points
    QRect ChangeFormat, TieBreak, HitsOnDouble, SwapSides;
    TClassicKept Kept;
};

// The placement of the statistics columns (Align\StatsPanels): -1 and 0 at
// the outer edges, 1 inside beside the frames, 2 hidden.
// The strip shows its sets boxes in set matches and in the County, Super
// League, Celtic Cup and Super League Pairs games.
bool StripShowsSets(TGameType AGameType);

TClassicLayout ClassicLayout(QSize AClient, int APlacement, const TClassicControlSizes& ASizes,
                             const TClassicKept& AKept = {});

}  // namespace qov
