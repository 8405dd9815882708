/*
 * Holds the steps common to the score windows: pairing the sheets, showing the window, testing for
 * an untouched leg or match, and answering shared messages. LinkScoreSheets belongs before play,
 * since it sets the sides and opponents and routes clicks to the window's correction.
 */
#include "scoring/ui/ScoreWindowShared.h"

#include "platform/WinMessage.h"
#include "scoring/sheet/ScoreSheet.h"
#include "scoring/support/QovFkeys.h"
#include "scoring/ui/ScoreGrid.h"
#include "scoring/ui/ScoreWindowAutoplay.h"
#include "scoring/ui/TopPanel.h"
#include "scoring/ui/TopPanelFlags.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qov {

void LinkScoreSheets(TScoreGrid& ALeft, TScoreGrid& ARight,
                     const std::function<void(TScoreGrid& ASheet, int ARow)>& ACorrect)
{
    ScoreSheet& left = ALeft.Sheet();
    ScoreSheet& right = ARight.Sheet();
    left.SetOpponentGrid(&right);
    right.SetOpponentGrid(&left);
    left.SetSidePos(TScoreside::ssLeft);
    right.SetSidePos(TScoreside::ssRight);
    for (TScoreGrid* grid : {&ALeft, &ARight}) {
        grid->Sheet().SetAllowEdit(false);
        grid->Sheet().SetTonValue(100);
        grid->Sheet().SetTonPlusValue(140);
        // The handler keeps its own copy of ACorrect, so it outlives this call; whatever ACorrect
        // refers to must live as long as the grids.
        grid->SetOnClickCell([ACorrect](TScoreGrid& ASender, int ARow, int ACol) {
            if (ACol == 0)
                ACorrect(ASender, ARow);
        });
    }
}

void ShowScoreWindow(QWidget* AWindow, QMdiArea* AArea)
{
    if (AArea) {
        QMdiSubWindow* child = AArea->addSubWindow(AWindow);
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->show();
    } else {
        AWindow->show();
    }
}

// A visit of 0 changes nothing here: with 501 of 501 left the side still counts as at the start.
bool AtLegStart(const ScoreSheet& ASheet)
{
    return ASheet.PointsLeft() == ASheet.StartPoints();
}

// Looks at the points of the match, not the leg, so it stays false when a new leg begins after
// scoring.
bool NothingScored(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    return ALeft.TotalPoints() == 0 && ARight.TotalPoints() == 0;
}

bool HandleSharedMessage(const WinMessageEvent& AMessage, TQovTopPanel& AStrip, std::unique_ptr<TQovFkeys>& AKeys,
                         TScoreWindowAutoplay& AAutoplay)
{
    switch (AMessage.Msg) {
    case WM_USER + 1:
        AKeys = LoadFkeys();
        return true;
    case WM_USER + 3:
        // WParam is the side, 0 or not, and LParam the flag id.
        SetPanelFlagById(AStrip, int(AMessage.LParam), AMessage.WParam != 0);
        return true;
    case WM_USER + 4:
        AStrip.Data().ShowFlags = AMessage.WParam != 0;
        AStrip.Data().Repaint();
        return true;
    case WM_USER + 15:
        AAutoplay.FillMenu();
        return true;
    default:
        // Tells the window to handle the message itself, as with the WM_USER + 44 that CountySetup
        // sends.
        return false;
    }
}

}  // namespace qov
