#pragma once

#include "ui/scoring/ScoreWindowAccess.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QAction;
class QLineEdit;
class QMenu;
class QMdiArea;
class QPushButton;

namespace qov {

class ScoreSheet;
class TMatchRecorder;
class TQovFkeys;
class TQovLabel;
class TQovSetupGame;
class TQovStatusBar;
class TQovTeamData;
class TQovTopPanel;
class TScoreGrid;
struct TScoreWindowSides;
class TScoreWindowAutoplay;
class TScoreWindowCaller;
class TScoreWindowLive;
class TfrmStats;
class WinMessageEvent;

// The simple score window (Tag 2): the points left of each side in a very
// large label, the side's figures in labels around it, and the two score
// sheets hidden until the operator clicks a name on the strip. Visits,
// corrections, undo, leg ends and the match end follow the same rules as in
// the classic window: the match recorder holds them. It has no format
// change, restart, throws at doubles or floating scoreboard.
class TfrmScore : public QWidget, public TScoreWindowAccess {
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

    // A visit of the side to throw (APointsLeft: AValue is the points left).
    void EnterScore(int AValue, bool APointsLeft);
    void UndoLastVisit();
    // The side to throw: false = left.
    bool Side() const;
    // Marks whose turn it is. A minimised window is marked as any other.
    void Sett_pil(bool ASide);
    TfrmStats* StatsScreen() const;
    TScoreWindowAutoplay& Autoplay() const { return *FAutoplay; }
    TScoreWindowLive& LiveOutput() const { return *FLiveOut; }
    TScoreWindowCaller& Caller() const { return *FCaller; }

    // --- TScoreWindowAccess ------------------------------------------------------
    TScoreGrid& LeftSheet() override { return *sc1; }
    TScoreGrid& RightSheet() override { return *sc2; }
    bool LastSide() const override;
    TQovTopPanel* TopPanel() override { return panTop; }

    TQovTopPanel* panTop = nullptr;
    TScoreGrid* sc1 = nullptr;
    TScoreGrid* sc2 = nullptr;
    TQovLabel* txtRest1 = nullptr;
    TQovLabel* txtRest2 = nullptr;
    QLineEdit* txtInput = nullptr;
    QLabel* Arrow1 = nullptr;
    QLabel* arrow2 = nullptr;
    QPushButton* cmdTieOn = nullptr;
    TQovStatusBar* stBar = nullptr;
    // The captions and values of each side's figures, by kind: "DARTS",
    // "TONS", "TON+", "180", "BREAKS", "HIOUT", "BLEG".
    std::array<TQovLabel*, 7> labLeft{};
    std::array<TQovLabel*, 7> labRight{};
    std::array<TQovLabel*, 7> txtLeft{};
    std::array<TQovLabel*, 7> txtRight{};
    // The window's right-click menu: averages, sound, pentathlon points and
    // the average of the running leg.
    QMenu* mnuTurnOffAve = nullptr;
    QAction* mnuOnAve = nullptr;
    QAction* On1 = nullptr;
    QAction* mnuShpon = nullptr;
    QAction* mnuShocua = nullptr;
    // The status bar's live-scoring menu.
    QMenu* mnuMsg = nullptr;
    QAction* mnuHeader = nullptr;
    QAction* mnuSendOop = nullptr;
    QAction* mnuForce = nullptr;
    QAction* mnuLiveUrl = nullptr;
    // The input box's menu: "Swap sides" while nothing is scored.
    QMenu* mnuSwitch = nullptr;
    QAction* mnuSwapSide = nullptr;

protected:
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void CreateControls();
    void CreateMenus();
    // "Swap sides" of the input's menu, after the question.
    void mnuSwapSideClick();
    void PublishLiveScore();
    void ReadSettings();
    void ArrangeControls();
    void DrawArrows();
    void FocusInput();
    bool HandleMessage(WinMessageEvent& AMessage);
    // msg::scorewindow::Command: scSound, scSide, scShowSets, scUseHttp,
    // scTieBreak and scExportData.
    void RunCommand(int ACommand, qint64 AValue);
    // The figures of both sides from their sheets and the stored legs.
    void RefreshFigures();
    void TellUndoState();
    void FinishMatch();
    void ShowMatchStats();
    void CorrectScore(TScoreGrid& ASheet, int ARow);
    // A click on a name of the strip: that side's sheet over its label.
    void ToggleSheet(bool ARight);
    void SetTieBreak(bool AOn);
    void AfterVisit();
    void ShowFloatingWindow();
    void RefreshFloatingWindow();
    QWidget* MainWindow() const;
    // The sides put on the window: it keeps their team entries, whose members
    // the recorder credits, and their short names for the floating scoreboard.
    void KeepSides(TScoreWindowSides& ASides);
    // The players of the running leg or game of team and county sides, once
    // a leg has ended or been undone.
    void ShowPlayersOfLeg();

    std::unique_ptr<TMatchRecorder> FRecorder;
    std::unique_ptr<TQovFkeys> FKeys;
    std::unique_ptr<TScoreWindowAutoplay> FAutoplay;
    std::unique_ptr<TScoreWindowLive> FLiveOut;
    std::unique_ptr<TScoreWindowCaller> FCaller;
    QPointer<TfrmStats> FStats;
    bool FLoading = true;
    int FWindowColour = 2631720;
    // The legs played when the players of the running leg were shown.
    int FLegsShown = 0;
    // The team entries of a team of four, of county-type, Super League pairs
    // and triples sides.
    std::unique_ptr<TQovTeamData> rTeam1;
    std::unique_ptr<TQovTeamData> rTeam2;
    std::unique_ptr<TQovTeamData> rCounty1;
    std::unique_ptr<TQovTeamData> rCounty2;
    // The short names of the sides on the floating scoreboard.
    QString sLastL;
    QString sLastR;
};

// Starts the match of a set-up in a new simple score window, which stores
// its match log row, with the computer opponent the set-up chose and the
// format in upper case in status panel 2. The window becomes a child of
// AArea (a window of its own without one) and is shown; nullptr, and nothing
// open, when the match could not be started.
TfrmScore* OpenSimpleScoreWindow(const TQovSetupGame& ASetup, QMdiArea* AArea);

}  // namespace qov
