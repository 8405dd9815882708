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
// 1, 3, 5, 6 and 9) and in any set-up played in sets. Returns whether sets are
// played.
bool InitGridsFromSetup(const TQovSetupGame& ASetup, ScoreSheet& ALeft, ScoreSheet& ARight, int* AOpponentTag,
                        bool AMarkOpponent, const std::function<void()>& AReset);

// What a classic window keeps of a singles match set up by SetupFromSetupGame.
struct TSinglesSetup {
    // The players' caller sound files.
    TSideTexts SoundFiles;
    // The window shows its legend.
    bool Legends = false;
};

// The left and the right sheet of a match linked as opponents, each on its
// side, with the standard ton values and no corrections of their own.
void LinkMatchSheets(ScoreSheet& ALeft, ScoreSheet& ARight);

// Both sheets at the start of new match AMatchId of the set-up.
void StartMatchSheets(ScoreSheet& ALeft, ScoreSheet& ARight, const TQovSetupGame& ASetup, int AMatchId);

// Whether a singles match of the set-up asks for a tie-break in legs: a
// best-of legs match of a game type other than 1, 2 and 7 while
// Settings\Tiebreaklegs is on.
bool TieBreakInLegs(const TQovSetupGame& ASetup);

// The singles sides of a classic window from the set-up: both players on the
// sheets and the strip (names by the Settings\Name style, flags sent to
// AWindow), their last names and the caption (the set-up's title, else
// "left v right") in ASides, the pentathlon points on the strip as the set-up
// asks. A match with a tie-break in legs (TieBreakInLegs) gets it by the
// command scTieBreak with 1 to AWindow.
TSinglesSetup SetupFromSetupGame(QObject* AWindow, TScoreWindowSides& ASides, const TQovSetupGame& ASetup);

}  // namespace qov
