#pragma once

#include "domain/util/QovResult.h"

namespace qov {

class DbConnection;
class TQovTopPanelData;

// The sides of the round-the-board practice window: who plays on each side of
// the strip and which controls a state of the game enables.

// Which side's names and id the strip loses: 0 left, 1 right, 2 both; any
// other value none.
void ClearRtbSideNames(TQovTopPanelData& AStrip, int AWhich);

// A player onto side 0 (left) or 1 (right) of the strip: his full name, his
// team's name unless it is "NO TEAM" (in any letter case), his id. Nothing
// for an id of 0 or less. A failure, the strip unchanged, when the player
// cannot be read.
Result<void> ShowRtbPlayer(int APlayerId, TQovTopPanelData& AStrip, int ASide, DbConnection& AConnection);

// The controls a game state (0 to 5) enables; each arrow follows its panel,
// the enter button the hit input.
struct TRtbEnabled {
    bool LeftPanel = false;
    bool RightPanel = false;
    bool HitInput = false;
    bool operator==(const TRtbEnabled&) const = default;
};
TRtbEnabled RtbEnabledInState(int AState);

// A new round-the-board practice match of the players (0 for none) in the
// practice log of the connection given; returns its id.
Result<int> NewRtbMatchId(int APlayer1, int APlayer2, DbConnection& AConnection);

}  // namespace qov
