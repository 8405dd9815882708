#include "ui/scoring/ScoreWindowShared.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/scoring/QovFkeys.h"
#include "platform/WinMessage.h"
#include "storage/db/DatabaseFile.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/ScoreWindowCaller.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/scoring/TopPanel.h"
#include "ui/scoring/TopPanelFlags.h"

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

bool AtLegStart(const ScoreSheet& ASheet)
{
    return ASheet.PointsLeft() == ASheet.StartPoints();
}

bool NothingScored(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    return ALeft.TotalPoints() == 0 && ARight.TotalPoints() == 0;
}

void ShowFloatingBoard(QWidget& AWindow, const ScoreSheet& ALeft)
{
    TQovFloatwin& board = Floatwin();
    if (board.Visible())
        board.Hide();
    board.Sourcehandle = &AWindow;
    board.SetBestOf(TQovFloatwin::GetSetFloatingWinBestOf(ALeft.GetBestOfLegSetsText().remove(u'.'), true));
    TfrmFloat* window = board.Show();
    const int sets = ALeft.IsSetActive() ? 1 : 0;
    window->Tag = sets;
    board.SetTheViewtype(0, sets);
    board.SetTheViewtype(9, sets);
}

void RefreshFloatingBoard(const QWidget& AWindow, const QString& ALeftName, const QString& ARightName,
                          const ScoreSheet& ALeft, const ScoreSheet& ARight, const TQovTopPanelData& AStrip,
                          bool ARightThrows, int ALeftDarts, int ARightDarts)
{
    TQovFloatwin& board = Floatwin();
    if (!board.Visible() || board.Sourcehandle != &AWindow)
        return;
    board.SetPlayers(ALeftName.isEmpty() ? ALeft.PlayerName() : ALeftName,
                     ARightName.isEmpty() ? ARight.PlayerName() : ARightName);
    board.SetPointsleft(ALeft.PointsLeft(), ARight.PointsLeft());
    board.SetSetsActive(ALeft.IsSetActive());
    board.SetLegs(AStrip.Legs.Leftvalue(), AStrip.Legs.Rightvalue());
    board.SetSets(AStrip.Sets.Leftvalue(), AStrip.Sets.Rightvalue());
    board.SetThrower(ARightThrows ? 1 : 0);
    board.SetDarts(ALeftDarts, ARightDarts);
    board.SetAverages(AStrip.Averages.Leftvalue, AStrip.Averages.Rightvalue);
}

bool HandleFloatingBoardMessage(const WinMessageEvent& AMessage, const std::function<void()>& AShow)
{
    if (AMessage.Msg != WM_USER + 30)
        return false;
    if (AMessage.LParam == 2)
        AShow();
    else
        Floatwin().SetOperation(int(AMessage.LParam));
    return true;
}

bool HandleSharedMessage(const WinMessageEvent& AMessage, TQovTopPanel& AStrip, std::unique_ptr<TQovFkeys>& AKeys,
                         TScoreWindowAutoplay& AAutoplay, TScoreWindowCaller& ACaller, TScoreWindowLive& ALive,
                         bool ARightThrows)
{
    switch (AMessage.Msg) {
    case WM_USER + 1:
        AKeys = LoadFkeys(*SharedConnection());
        return true;
    case WM_USER + 3:
        SetPanelFlagById(AStrip, int(AMessage.LParam), AMessage.WParam != 0);
        return true;
    case WM_USER + 4:
        AStrip.Data().ShowFlags = AMessage.WParam != 0;
        AStrip.Data().Repaint();
        return true;
    case WM_USER + 5:
        ACaller.bYouRequire = AMessage.LParam == 1;
        return true;
    case WM_USER + 15:
        AAutoplay.FillMenu();
        return true;
    case WM_USER + 25:
        AAutoplay.Choose(int(AMessage.WParam), int(AMessage.LParam), ARightThrows);
        return true;
    case WM_USER + 29:
        AAutoplay.StartReplay(ARightThrows);
        return true;
    case WM_USER + 54:
        ALive.ReloadFtpSettings();
        return true;
    default:
        return false;
    }
}

}  // namespace qov
