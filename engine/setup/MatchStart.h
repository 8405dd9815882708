#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;
class TMatchSetupRules;
class TQovSetupGame;

// The items of the match set-up's Start menu.
struct TStartMenu {
    // "Classic score sheet", or "Start cricket match" for Cricket.
    QString ClassicCaption;
    bool ClassicEnabled = false;
    // "Add match to Super League chain and start".
    bool ChainEnabled = false;
    // "Simple score sheet".
    bool SimpleEnabled = false;
};

// Whether the classic score window can play the format of the set-up from
// its first to its last visit: every format but Cricket.
bool ClassicWindowPlays(const TQovSetupGame& ASetup);

// The Start menu for the set-up as it stands; "Start cricket match" opens
// the cricket window.
TStartMenu StartMenuState(const TMatchSetupRules& ARules, const TQovSetupGame& ASetup);

// Completes the set-up from the window's fields before a start: the start
// score, the handicap, sets or legs, the shown totals and pentathlon points,
// and the chosen computer template (its id and its place among the
// templates). The stored-match opponent is cleared.
void CompleteSetup(const TMatchSetupRules& ARules, TQovSetupGame& ASetup, int AAutoplayLevel, int AAutoplayIndex);

// "Mens: Singles 501. Best of 3 legs. Is this correct ?", with "PLAYING
// AGINST THE COMPUTER" in front when the computer plays.
QString StartQuestion(const TQovSetupGame& ASetup);

// The match log row of the match about to start, with the pentathlon points
// and total legs options; gives its id. A match entered whole gets its row
// at the end, with its result (legs or sets won by each side).
Result<int> CreateStartedMatchRow(const TQovSetupGame& ASetup, DbConnection& AConnection, int AResultLeft = 0,
                                  int AResultRight = 0);

}  // namespace qov
