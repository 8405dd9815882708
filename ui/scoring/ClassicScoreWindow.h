#pragma once

#include "domain/board/ClassicLayout.h"
#include "engine/scoring/CallerSounds.h"
#include "ui/scoring/ScoreWindowBase.h"

#include <array>
#include <memory>

class QFrame;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QRegion;
class QSpinBox;

namespace qov {

class DbConnection;
class ScoreSheet;
class WinMessageEvent;
class TQovDataPanel;
class TQovSetupGame;
class TSheetRowNames;
class TScoreGrid;

// The classic score window (Tag 1): a child of the main window in which the
// operator scores one match visit by visit. Two score sheets stand side by
// side under the scoreboard strip, a statistics column at each outer edge,
// and the input box with the two turn arrows between the sheets. The match
// recorder takes every visit, correction and undo and writes the match's
// rows; the window shows the sheets, the strip and the columns, marks whose
// turn it is and ends the match.
class TfrmMain : public TScoreWindowBase {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* AParent = nullptr);
    ~TfrmMain() override;

    // --- What an opener does with a fresh window ----------------------------
    // Both sheets are set up (InitMatch, players, names, match id): asks who
    // starts, marks the turn, fills the strip and the format text.
    void StartMatch();
    // The same for sheets whose sides are on the strip already: the strip
    // keeps its names and teams and the window takes ACaption. AStarter 1 or
    // 2 names the side that throws first (left, right) instead of asking.
    void StartMatch(const QString& ACaption, int AStarter = 0);

    // --- TScoreWindowAccess --------------------------------------------------
    TScoreGrid& LeftSheet() override { return *strScore1; }
    TScoreGrid& RightSheet() override { return *strScore2; }

    // --- Public operations ------------------------------------------------------
    // Places the statistics columns: -1 and 0 at the outer edges, 1 inside
    // beside the sheets, 2 hidden.
    void AlignPanels(int APlacement);
    // Shows or hides the sets boxes of the strip.
    void Showsets(bool AShow);
    // Marks whose turn it is (false: the left side); AKeepArrows leaves the
    // arrows as they are.
    void Sett_pil(bool ASide, bool AKeepArrows);
    void EnterScore(int AValue, bool APointsLeft) override;
    void UndoLastVisit() override;
    // The layout in force.
    const TClassicLayout& Layout() const { return FLayout; }
    // How the window opens: maximised when the preferences say so or the
    // last classic window closed maximised, else normal.
    Qt::WindowStates OpeningState() const { return FOpeningState; }
    // The player of the caller's sounds (the program's own by default).
    void SetSoundPlayer(std::unique_ptr<TSoundPlayer> APlayer);

    // --- Format change, restart and resume (ClassicScoreFormat.cpp) ----------
    // "Edit format": the format dialog, then the stored match and both
    // sheets follow the format chosen.
    void ChangeFormat();
    // "Restart this match": after the question, a new stored match on the
    // same sides from the start score asked.
    void ResetMatch();
    // The turn and the undo states start afresh.
    void Reset();
    // Both sheets start a new match.
    void NewMatch();
    // Fills the fresh window with the interrupted match AMatchId from its
    // backup; false (nothing changed) when the match has none.
    bool DoRestore(int AMatchId);
    // Settings\float: shows the floating scoreboard when it is on.
    void ReadFloatReg();
    // TeamDataChanged: the county or Super League pairs teams
    // read again, with the players of the running game on the strip.
    void CountyTeamsReloaded();
    // The pair of each Super League pairs team that plays set ASetsPlayed
    // (0-based) on the strip and the sheets; nothing after the last set.
    void ShowSuperLeaguePairs(int ASetsPlayed, int ABestOfSets);

    // --- Menus, computer opponent, live output (ClassicScoreMenus.cpp) -------
    void ShowFloatingWindow() override;
    void RefreshFloatingWindow();
    // The chosen computer opponent throws exactly while the right side is to
    // throw.
    void ResumeAutoplay();
    void StopAutoplay();

    // The controls, named as the window's design names them.
    TQovDataPanel* panDataLeft = nullptr;
    TQovDataPanel* panDataRight = nullptr;
    QFrame* panScoreL = nullptr;
    QFrame* panScoreR = nullptr;
    TScoreGrid* strScore1 = nullptr;
    TScoreGrid* strScore2 = nullptr;
    QLabel* panShotL = nullptr;
    QLabel* panShotR = nullptr;
    QPushButton* cmdSwitch = nullptr;
    QFrame* panHitsond = nullptr;
    QSpinBox* numThrows = nullptr;
    QLabel* imgLeft = nullptr;
    QLabel* imgRight = nullptr;
    QPushButton* cmdChangeF = nullptr;
    QMenu* mnuSettings = nullptr;
    QAction* mnuEdf = nullptr;
    QAction* mnuRestart = nullptr;
    // Hidden items; enabled while the program is logged on to Facebook (the
    // post) or not (the log-on).
    QAction* actPostFacebook = nullptr;
    QAction* actLogonFB = nullptr;
    QAction* mnuOnDbl = nullptr;
    QAction* mnuShowFloat = nullptr;
    QAction* mnuImportScores = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    // The messages and commands that only the classic window answers; the
    // others as both windows answer them.
    bool HandleMessage(WinMessageEvent& AMessage) override;
    void RunCommand(int ACommand, qint64 AValue) override;
    void MarkTurn() override;
    void ShowMatchStats() override;
    void FinishMatch() override;
    void ArrangeControls() override;

private:
    void CreateMenus();
    void UpdateFacebookActions();
    // Saves the window's picture as the Facebook picture file and asks the
    // main window to post it.
    void PostScreenshotToFacebook();
    // Scores are being imported (the command scImporting, kept in the tag of
    // "Import scores").
    bool Importing() const;
    // The floating scoreboard, the live output and the computer opponent
    // follow a visit, an undo or a correction.
    void AfterVisit();
    void CreateControls();
    void ReadSettings();
    void DrawArrows();
    // Not while the throws-at-doubles panel is open.
    void FocusInput() override;
    // The frame of side ASide (0 left, 1 right) around its sheet in AColour:
    // the border colour marks the side to throw.
    void SetFrameColour(int ASide, int AColour);
    void PaintFrame(QFrame& AFrame, const QRegion& ARegion);
    // The strip, the columns and the status bar after a leg end or an undo.
    void RefreshMatchFigures();
    void ChangeOrder();
    // "Swap sides" before the first visit: the two sides change places.
    void cmdSwitchClick();
    // The checkout suggestion of the sheet's points left in its strip, when
    // ATips (the setting that shows them, read by the caller).
    void ShowShotTip(QLabel& AShot, const ScoreSheet& ASheet, bool ATips);
    // The sheets' tie-break question was answered; the button shows it.
    void ShowTieBreak(bool AOn, const QString& ACaption);
    // The tie-break button: both sheets and the main window's check follow.
    void SetTieBreak(bool AOn);
    void CorrectScore(TScoreGrid& ASheet, int ARow) override;
    // A double click on the input enters its number as the points left.
    void txtInputDblClick();
    // Opens the throws-at-doubles panel for side ASide's visit thrown from
    // APointsBefore, when those points were a finish; true when it opened.
    // A computer opponent waits until it is answered.
    bool AskThrowsOnDouble(int ASide, int APointsBefore, bool AGameShot);
    // Enter in the panel: 1 to 3 throws are saved, 0 closes it.
    void numThrowsEnterPressed();

    // Team, county and triples sides.
    // A resumed match: the legs won against the throw in the columns and what
    // the chain's other matches brought.
    void ShowRestoredFigures(DbConnection& AConnection);
    // The BREAKS columns: in a county-type match the legs each team won
    // against the throw, as the other columns count the team's figures; else
    // (or with the statistics reset game by game) those of the two players.
    void ShowBreaks(DbConnection& AConnection);
    // RefreshStrip: the games the county teams won, the strip and the columns.
    void RefreshStrip();
    // The players of the running leg or game on the strip and the sheets.
    void ShowPlayersOfLeg();
    // A game of a county-type match is over: the next pairing, the screen of
    // the game.
    void ChangeCountyPlayer(int ASetsPlayed);
    QString SheetRowName(TScoreGrid& ASheet, int APlayer, int ARow);

    TClassicLayout FLayout;

    // Settings read at creation.
    bool bBullthrow = false;
    // Throws at doubles are registered.
    bool bShowHits = false;
    // The darts of an imported checkout; -1: the operator is asked.
    int iNumD = -1;
    // The visit whose throws at doubles are asked was the game shot.
    int iIsGameShot = 0;
    int cBorder = 0x00FFFF;
    // The players of the game that has just ended.
    int iPl1 = 0;
    int iPl2 = 0;
    bool bShowNamesInSS = true;
    std::unique_ptr<TSheetRowNames> FRowNames;
    Qt::WindowStates FOpeningState = Qt::WindowNoState;
    // The colours of panScoreL and panScoreR.
    std::array<int, 2> FFrameColours{};
};

}  // namespace qov
