/*
 * Swaps the two sides when the operator confirms it, except in a triples match.
 */
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/TopPanel.h"

#include <QPushButton>

namespace qov {

using namespace Qt::StringLiterals;

// --- The sides of the match ------------------------------------------------------------

void TfrmMain::cmdSwitchClick()
{
    if (AskYesNo(u"Yes"_s, u"Cancel"_s, u"Swap side ?"_s) == mrYes) {
        if (strScore1->Sheet().MatchType() == TMatchType::mtTriples) {
            ShowInfo(u"Not possible in a triples match (yet)!"_s);
        } else if (ExchangeSides()) {
            ShowPlayersOfLeg();
        }
    }
    // Runs after a refusal or a cancel as well, so the input has the keyboard back whatever was
    // answered.
    panTop->Data().Repaint();
    RefreshFloatingWindow();
    FocusInput();
}

}  // namespace qov
