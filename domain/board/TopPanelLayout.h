#pragma once

#include "domain/board/BoardPlan.h"

namespace qov {

// The areas of the scoreboard strip for a client size and its view flags.
// They are computed anew for every paint; the strip keeps none of them.

struct TTopPanelView {
    bool ShowSets = false;
    bool ShowPentPoints = false;
    bool Cricket = false;
    bool Avesizesmall = false;
};

struct TTopPanelAreas {
    int X = 0;   // the outer column
    int B1 = 0;  // bottom of the caption boxes
    int B2 = 0;  // top of the value boxes
    TBox CaptionStrip;
    TBox ValueArea;
    TBox NameBand;
    TBox TeamBand;
    TBox LeftTeamBox, RightTeamBox;
    TBox LeftNameBox, RightNameBox, BothNameBox;
    TBox LeftSetsBox, RightSetsBox, LegBox;
    TBox LeftLegsBox, RightLegsBox;
    TBox LeftGamesBox, RightGamesBox;
    TBox LeftPentBox, RightPentBox;
    TBox LeftAveCaption, RightAveCaption, LeftAve, RightAve;
    TBox LeftLegAve, RightLegAve;
    TBox LeftDartsCaption, RightDartsCaption, LeftDarts, RightDarts;
    TBox LeftPointsCaption, RightPointsCaption, LeftPoints, RightPoints;
    TBox LeftFlag, RightFlag;
};

TTopPanelAreas TopPanelAreas(int ACW, int ACH, const TTopPanelView& AView);

// The top edge of the name band of a strip ACH high.
int NameBandTop(int ACH);

// Playerheight: ATop := the bottom of the team band; the result is the
// height left below it for the big name line.
int TopPanelPlayerHeight(int ACW, int ACH, int& ATop);

// The strip's client height in a window whose client is AParentHeight high.
int TopPanelHeightFor(int AParentHeight);

// Where a flag of AGraphic's size is drawn in its box: the full width (top
// kept) for a wide one, the full height centred for a tall one.
TBox FlagRect(const TBox& ABox, const QSize& AGraphic);

}  // namespace qov
