/*
 * Links the two sheets of a score window, shows the window and drives the floating scoreboard.
 * That board is a single object reached through Floatwin(): ShowFloatingBoard records its owner in
 * Sourcehandle, and RefreshFloatingBoard writes only while the calling window is that owner, so
 * several open windows can refresh without overwriting each other. The other functions keep no
 * state here; they read the sheets passed in or put a box before the user.
 */
#include "ui/scoring/ScoreWindowShared.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/SheetsFromSetup.h"
#include "platform/Dialogs.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/widgets/ScreenFit.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qov {

void LinkScoreSheets(TScoreGrid& ALeft, TScoreGrid& ARight,
                     const std::function<void(TScoreGrid& ASheet, int ARow)>& ACorrect)
{
    LinkMatchSheets(ALeft.Sheet(), ARight.Sheet());
    for (TScoreGrid* grid : {&ALeft, &ARight}) {
        grid->SetOnClickCell([ACorrect](TScoreGrid& ASender, int ARow, int ACol) {
            if (ACol == 0)
                ACorrect(ASender, ARow);
        });
    }
}

void ShowScoreWindow(QWidget* AWindow, QMdiArea* AArea, Qt::WindowStates AState)
{
    if (AArea) {
        QMdiSubWindow* child = AArea->addSubWindow(AWindow);
        // The frame deletes itself on closing and takes AWindow, its child, with it, so no pointer
        // to AWindow may be used after that.
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->setWindowState(AState);
        child->show();
    } else {
        FitToScreen(*AWindow);
        AWindow->setWindowState(AState);
        AWindow->show();
    }
}

bool AtLegStart(const ScoreSheet& ASheet)
{
    // Compares points, not visits: a side that threw and scored 0 still has 501 of 501 left and
    // counts as being at the start.
    return ASheet.PointsLeft() == ASheet.StartPoints();
}

bool NothingScored(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    return ALeft.TotalPoints() == 0 && ARight.TotalPoints() == 0;
}

void ShowFloatingBoard(QWidget& AWindow, const ScoreSheet& ALeft)
{
    TQovFloatwin& board = Floatwin();
    // Hidden first, so that the board never shows this window's match under the previous owner's
    // figures.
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

bool AskLeftSideStarts(bool ARightDefault)
{
    ChoiceRequest request;
    request.text = QStringLiteral("Who starts the match ?");
    request.buttons = {QStringLiteral("Left side"), QStringLiteral("Right side")};
    request.defaultIndex = ARightDefault ? 1 : 0;
    request.cancelIndex = request.defaultIndex;
    const int answer = Dialogs().choose(request);
    // A negative answer counts as the default: with ARightDefault, -1 becomes 1 and the result is
    // false, the right side.
    return (answer < 0 ? request.defaultIndex : answer) == 0;
}

void ShowFinalLegBullNotice()
{
    ShowInfo(QStringLiteral("This is the final leg. Throw for the bull to decide who will start the final leg "
                            "!\r\n(Double-click on the red arrow beside the scoreinput box if you need to change "
                            "the throwing order)"));
}

}  // namespace qov
