#pragma once

#include "domain/util/QovResult.h"
#include "ui/scoring/ScoreWindowAccess.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <utility>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace qov {

class DbConnection;
class TMatchRecorder;
class TQovDataPanelData;
class TQovFkeys;
class TQovStatusBar;
class TQovSetupGame;
class TQovTeamData;
class TQovTopPanel;
struct TScoreWindowSides;
class TScoreWindowAutoplay;
class TScoreWindowCaller;
class TScoreWindowLive;
class TfrmStats;
class WinMessageEvent;

// What the classic (TfrmMain) and the simple (TfrmScore) score window are
// alike: the match recorder over their two sheets, the caller, the computer
// opponent and the live output, the strip's options and the live-scoring menu
// of the status bar, the input box and the turn arrows, the way of a visit
// through the recorder, and the private messages both answer the same way.
// Each window builds the rest of its controls and says how it enters a visit,
// marks the turn, takes a visit back, corrects one, focuses its input, shows
// the statistics and the floating scoreboard, ends the match and lays itself
// out.
class TScoreWindowBase : public QWidget, public TScoreWindowAccess {
public:
    ~TScoreWindowBase() override;

    // The side to throw: false = left.
    bool Side() const;
    bool LastSide() const override;
    // The statistics screen of the match, while it is open.
    TfrmStats* StatsScreen() const;
    // The computer opponent of the right side, the live output and the
    // caller's sounds.
    TScoreWindowAutoplay& Autoplay() const { return *FAutoplay; }
    TScoreWindowLive& LiveOutput() const { return *FLiveOut; }
    TScoreWindowCaller& Caller() const { return *FCaller; }
    // The sides put on the window: it keeps their team entries, whose members
    // the recorder credits, and their short names for the floating scoreboard.
    void KeepSides(TScoreWindowSides& ASides);
    // The caption for the pairing of a leg (none: the caption stays); a match
    // with a title of its own keeps its title.
    void ShowLegCaption(const QString& APairing);
    // The live snapshot to the export table and the live upload, as switched
    // on.
    void PublishLiveScore();
    // Whether the window plays the match AMatchId: false from its close on.
    bool PlaysMatch(int AMatchId);
    // The window plays a match restored from its backup: the tournament
    // windows and the orders of play are told, as for a match started, so
    // that its fixture shows it in play again.
    void TellMatchResumed();
    // A visit of the side to throw (APointsLeft: AValue is the points left).
    virtual void EnterScore(int AValue, bool APointsLeft) = 0;
    // Takes the last visit back; the turn goes to the side that threw it.
    virtual void UndoLastVisit() = 0;

    // The controls both windows have, named as the design names them.
    TQovTopPanel* panTop = nullptr;
    QLineEdit* txtInput = nullptr;
    QLabel* Arrow1 = nullptr;
    QLabel* arrow2 = nullptr;
    QPushButton* cmdTieOn = nullptr;
    TQovStatusBar* stBar = nullptr;
    // The window's right-click menu with the strip's options: averages,
    // sound, pentathlon points and the average of the running leg.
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

protected:
    // A score window of the given Tag (1 classic, 2 simple) that closes for
    // good.
    TScoreWindowBase(QWidget* AParent, int ATag);

    // The match recorder over both sheets: at the match end the computer
    // opponent stops and FinishMatch runs; each sheet's averages follow its
    // visits on the strip and on the statistics panels given (none: null).
    void CreateRecorder(TQovDataPanelData* ALeftPanel, TQovDataPanelData* ARightPanel);
    // The strip's options added to mnuTurnOffAve.
    void AddStripMenuItems();
    // The computer opponent of the right sheet, the live output, the status
    // bar's live-scoring menu and its clicks; the window's right-click menus
    // (mnuTurnOffAve, created before, and the status bar's) give the input
    // its focus back when they close.
    void CreateLiveScoring();
    // Once AMenu has closed (Escape, a click elsewhere or a choice), the
    // input box takes the focus (FocusInput), whatever took it while the
    // menu was open, so that the keys typed next enter a visit.
    void FocusInputAfter(QMenu& AMenu);
    // The two sheets linked as opponents (a click on a score corrects it
    // through CorrectScore), the caller announcing their scores.
    void LinkSheets();
    // The input box of the visits (bound to both sheets) with the caller on
    // it, and the two turn arrows, whose clicks this window filters.
    void CreateInputAndArrows();
    // The turn arrows point at the side to throw (ARightThrows: the right
    // one; kept in their Tags) and are drawn ASize pixels large. The four
    // pictures are drawn once for a size and window colour.
    void PointArrows(bool ARightThrows);
    void PaintArrows(int ASize);
    // The end of the construction: the function keys read, the controls laid
    // out.
    void FinishCreation();
    // The window closes: it plays its match no more, and a match not ended
    // is told to the tournament windows and the orders of play, whose
    // fixture shows it as not finished.
    void LeaveMatch();
    // After the match end: the statistics screen when Settings\ShowStats is
    // on (not for a County match), else "GAME SHOT AND THE MATCH...".
    void AnnounceMatchEnd();
    // The statistics screen of the match, with the legs each side won against
    // the throw (the strip's teams stand for the players of a Super League
    // pairs match).
    void OpenStatsScreen(const QString& ALeftBreaks, const QString& ARightBreaks);

    // The keys both windows answer, in the input box and wherever else the
    // focus is: "-" takes the last visit back, End and the keypad's point
    // enter the points left of the side to throw as its checkout, "+" brings
    // the focus back to the input, the keypad's "*" moves the caret left and
    // its "/" deletes, a function key enters its score. True when the key was
    // one of them; none while the input is disabled.
    bool ScoreKeyDown(int AKey, Qt::KeyboardModifiers AModifiers);
    // The input box takes the focus when it can.
    virtual void FocusInput() = 0;

    // A private message goes to HandleMessage; a key press that reaches the
    // window to ScoreKeyDown.
    bool event(QEvent* AEvent) override;
    // The private messages both windows answer alike (a window answers its
    // own first and passes the others on here); false for an unknown one.
    virtual bool HandleMessage(WinMessageEvent& AMessage);
    // The commands of msg::scorewindow::Command both windows answer alike:
    // scSound, scSide, scShowSets, scUseHttp and scTieBreak.
    virtual void RunCommand(int ACommand, qint64 AValue);
    void contextMenuEvent(QContextMenuEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

    // What each window does its own way.
    // Marks whose turn it is after an undo.
    virtual void MarkTurn() = 0;
    // A click on the score of row ARow of ASheet: its correction.
    virtual void CorrectScore(TScoreGrid& ASheet, int ARow) = 0;
    virtual void ShowMatchStats() = 0;
    virtual void ShowFloatingWindow() = 0;
    // The match is over (the computer opponent has stopped).
    virtual void FinishMatch() = 0;
    virtual void ArrangeControls() = 0;

    // A visit of the side to throw through the recorder (APointsLeft: AValue
    // is the points left); the main window learns whether there is a score
    // to undo and the input box is emptied. A refused visit is shown (and
    // stops the computer opponent once the match is over); otherwise the
    // recorder's answer whether the visit counted.
    Result<bool> RecordVisit(int AValue, bool APointsLeft);
    // The last visit taken back through the recorder, and the leg average of
    // its side shown anew; a failure is shown. Whether a visit was taken back.
    bool RecordUndo();
    // The visit in row ARow of ASheet corrected through the recorder; a
    // failure is shown.
    void RecordCorrection(TScoreGrid& ASheet, int ARow);
    // The live output and the computer opponent follow a visit, an undo or
    // a correction.
    void FollowVisit();
    // The two sides change places on the sheets, the strip and the caption,
    // with their team entries and short names; false, and the reason shown,
    // when they cannot.
    bool ExchangeSides();
    // The sides of the match AMatchId that the recorder restored, on the
    // sheets and the strip (the games of a County match below player type 4
    // as Settings\ShowTL says), kept, the pentathlon menu item ticked as the
    // strip shows them, and the match's title as the caption;
    // false, after showing the error, when the title cannot be read.
    bool PutRestoredSidesOn(int AMatchId, DbConnection& AConnection);
    // The county teams of a County, Super League or Celtic Cup match from
    // the set-up, with the games on the strip as Settings\ShowTL says (County
    // below player type 4).
    void CountySetup(const TQovSetupGame& ASetup);
    // The games the county teams of a County match won, on the strip while
    // it shows games.
    void CountGamesOnStrip();
    // A team of four level before its deciding leg: the notice, and the
    // operator chooses the two players who throw it (the recorder's
    // OnTeamTieBreak, and a match resumed at that leg without a choice).
    void TeamTieBreak();

    QWidget* MainWindow() const;
    // UndoEnabled to the main window: whether there is a score to undo.
    void TellUndoState();

    std::unique_ptr<TMatchRecorder> FRecorder;
    std::unique_ptr<TQovFkeys> FKeys;
    std::unique_ptr<TScoreWindowCaller> FCaller;
    std::unique_ptr<TScoreWindowAutoplay> FAutoplay;
    std::unique_ptr<TScoreWindowLive> FLiveOut;
    QPointer<TfrmStats> FStats;
    bool FLoading = true;
    bool FLeft = false;
    int FWindowColour = 0x282828;
    // The arrows' pictures [right arrow][filled] for FArrowKey (size, colour).
    std::array<std::array<QPixmap, 2>, 2> FArrowPictures;
    std::pair<int, int> FArrowKey{0, 0};
    // The team entries of a team of four, of county-type, Super League pairs
    // and triples sides.
    std::unique_ptr<TQovTeamData> rTeam1;
    std::unique_ptr<TQovTeamData> rTeam2;
    std::unique_ptr<TQovTeamData> rCounty1;
    std::unique_ptr<TQovTeamData> rCounty2;
    // The short names of the sides, also on the floating scoreboard.
    QString sLastL;
    QString sLastR;
};

}  // namespace qov
