#pragma once

#include "ui/scoring/ScoreWindowBase.h"

#include <array>
#include <memory>

class QAction;
class QMenu;
class QMdiArea;

namespace qov {

class ScoreSheet;
class TQovLabel;
class TQovSetupGame;
class TQovTopPanel;
class TScoreGrid;
class WinMessageEvent;

// The simple score window (Tag 2): the points left of each side in a very
// large label, the side's figures in labels around it, and the two score
// sheets hidden until the operator clicks a name on the strip. Visits,
// corrections, undo, leg ends and the match end follow the same rules as in
// the classic window: the match recorder holds them. It has no format
// change, restart, throws at doubles or floating scoreboard.
class TfrmScore : public TScoreWindowBase {
    Q_OBJECT

public:
    explicit TfrmScore(QWidget* AParent = nullptr);
    ~TfrmScore() override;

    // The match of a set-up (SetupMatch): its match log row, both sheets,
    // the sides and who starts. False when its row cannot be stored.
    bool SetupMatch(const TQovSetupGame& ASetup);
    // The interrupted match AMatchId from its backup (RestoreMatch); false
    // when it has none.
    bool RestoreMatch(int AMatchId);
    // TeamSides (team of four) and PairsSides (pairs, Super League pairs):
    // the sides of the set-up on the sheets and the strip, and the caption.
    void SetupEntrySides(const TQovSetupGame& ASetup);

    void EnterScore(int AValue, bool APointsLeft) override;
    void UndoLastVisit() override;
    // Marks whose turn it is. A minimised window is marked as any other.
    void Sett_pil(bool ASide);

    // --- TScoreWindowAccess ------------------------------------------------------
    TScoreGrid& LeftSheet() override { return *sc1; }
    TScoreGrid& RightSheet() override { return *sc2; }
    TQovTopPanel* TopPanel() override { return panTop; }

    TScoreGrid* sc1 = nullptr;
    TScoreGrid* sc2 = nullptr;
    TQovLabel* txtRest1 = nullptr;
    TQovLabel* txtRest2 = nullptr;
    // The captions and values of each side's figures, by kind: "DARTS",
    // "TONS", "TON+", "180", "BREAKS", "HIOUT", "BLEG".
    std::array<TQovLabel*, 7> labLeft{};
    std::array<TQovLabel*, 7> labRight{};
    std::array<TQovLabel*, 7> txtLeft{};
    std::array<TQovLabel*, 7> txtRight{};
    // The input box's menu: "Swap sides" while nothing is scored.
    QMenu* mnuSwitch = nullptr;
    QAction* mnuSwapSide = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    // The messages and commands that only the simple window answers (of the
    // commands: scExportData); the others as both windows answer them.
    bool HandleMessage(WinMessageEvent& AMessage) override;
    void RunCommand(int ACommand, qint64 AValue) override;
    void MarkTurn() override;
    void ShowMatchStats() override;
    void ShowFloatingWindow() override;
    void FinishMatch() override;
    void ArrangeControls() override;

private:
    void CreateControls();
    void CreateMenus();
    // "Swap sides" of the input's menu, after the question.
    void mnuSwapSideClick();
    void ReadSettings();
    void DrawArrows();
    void FocusInput() override;
    // The figures of both sides from their sheets and the stored legs.
    void RefreshFigures();
    void CorrectScore(TScoreGrid& ASheet, int ARow) override;
    // A click on a name of the strip: that side's sheet over its label.
    void ToggleSheet(bool ARight);
    void SetTieBreak(bool AOn);
    void AfterVisit();
    void RefreshFloatingWindow();
    // The players of the running leg or game of team and county sides, once
    // a leg has ended or been undone.
    void ShowPlayersOfLeg();
    // A game of a county-type match is over (ASetsPlayed games played): the
    // next pairing, the "BREAKS" from 0 when the statistics start again with
    // every game, the game's result on the live page while live scoring runs
    // and the screen of the game.
    void ChangeCountyPlayer(const ScoreSheet& ASheet, int ASetsPlayed);

    // The legs played when the players of the running leg were shown.
    int FLegsShown = 0;
    // The players of the game that has just ended, left first.
    std::array<int, 2> FGamePlayers{};
};

// Starts the match of a set-up in a new simple score window, which stores
// its match log row, with the computer opponent the set-up chose and the
// format in upper case in status panel 2. The window becomes a child of
// AArea (a window of its own without one) and is shown; nullptr, and nothing
// open, when the match could not be started.
TfrmScore* OpenSimpleScoreWindow(const TQovSetupGame& ASetup, QMdiArea* AArea);

}  // namespace qov
