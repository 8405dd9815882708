#pragma once

#include "engine/scoring/SidePlayers.h"

#include <functional>

class QObject;

namespace qov {

class ScoreSheet;
class TQovSetupGame;
struct TScoreWindowSides;

// The two sheets and the singles sides of a new match taken from the match
// set-up. A handicap is taken off the left side's start score only.

// The sheet's match format from the set-up: the left sheet starts the match
// and carries the handicap; sets are played when the set-up says so.
void InitGridFromSetup(ScoreSheet& ASheet, const TQovSetupGame& ASetup);

// Both sheets of a match that a window sets up on its own: AOpponentTag (the
// replaying opponent's mark) := 1 when AMarkOpponent is set and there is one;
// AReset (the window's reset) runs before the sheets take the format. The
// left sheet starts the match; sets are played in the set formats (game types
// 1, 3, 5 and 6). Returns whether sets are played.
bool InitGridsFromSetup(const TQovSetupGame& ASetup, ScoreSheet& ALeft, ScoreSheet& ARight, int* AOpponentTag,
                        bool AMarkOpponent, const std::function<void()>& AReset);

// What a classic window keeps of a singles match set up by SetupFromSetupGame.
struct TSinglesSetup {
    // The players' caller sound files.
    TSideTexts SoundFiles;
    // The window shows its legend.
    bool Legends = false;
};

// The singles sides of a classic window from the set-up: both players on the
// sheets and the strip (names by the Settings\Name style, flags sent to
// AWindow), their last names and the caption (the set-up's title, else
// "left v right") in ASides, the pentathlon points on the strip as the set-up
// asks. A best-of legs match of a game type other than 1, 2 and 7 gets the
// tie-break (the command scTieBreak with 1 to AWindow) when
// Settings\Tiebreaklegs is on.
TSinglesSetup SetupFromSetupGame(QObject* AWindow, TScoreWindowSides& ASides, const TQovSetupGame& ASetup);

}  // namespace qov
