#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/MatchRecorder.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "engine/scoring/SidePlayers.h"
#include "storage/db/DatabaseFile.h"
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
        } else {
            const Result<QString> title = SwapSides(strScore1->Sheet(), strScore2->Sheet(), panTop->Data(), *SharedConnection());
            if (title) {
                setWindowTitle(title.value());
                std::swap(sLastL, sLastR);
                // The team entries change sides with their players.
                TSideMembers members = FRecorder->Members();
                SwapSideEntries(rTeam1, rTeam2, rCounty1, rCounty2, members);
                FRecorder->SetMembers(members);
                ShowPlayersOfLeg();
            } else {
                ShowError(title.error());
            }
        }
    }
    panTop->Data().Repaint();
    FocusInput();
}

}  // namespace qov
