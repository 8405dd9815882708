#pragma once

#include <QString>

class QLineEdit;
class QMenu;
class QWidget;

namespace qov {

class TAutoplay;
class TAutoplayer;
class TQovStatusBar;
class TQovTopPanel;
class TScoreGrid;

// The computer opponent of a score window on the right sheet: the template
// computer player with its template menu, or the replaying computer player
// with its recorded legs, and their indicator on status panels 0 and 1. The
// chosen one throws exactly while the right side is to throw; the visit it
// types goes through the window's own input box, as the operator's does.
class TScoreWindowAutoplay {
public:
    // AWindow owns the players and the menu; the right side of AStrip shows
    // who threw the replayed leg.
    TScoreWindowAutoplay(QWidget& AWindow, TScoreGrid& ARightGrid, QLineEdit& AInput, TQovStatusBar& AStatus,
                         TQovTopPanel& AStrip);

    TAutoplay* apAutoplay = nullptr;
    TAutoplayer* apAutoplayBig = nullptr;
    QMenu* mnuAutoplay = nullptr;
    // Whether the computer plays the right side (AUTOPLAY).
    bool Active() const { return FActive; }
    // Whether the replaying player is the chosen one.
    bool Replaying() const;
    // The throw interval of both players.
    void SetInterval(unsigned AValue);

    // The player frozen or released for the window as the turn says, once
    // the running visit has been entered.
    void Resume(bool ARightThrows);
    // The computer stops; the template items lose their checks.
    void Stop();
    // The computer waits while the operator answers a panel of the window
    // (false when none plays), and plays on as the turn says once it is
    // answered.
    bool Pause();
    void Continue(bool ARightThrows);
    // Template ATemplateId (menu item AIndex with its caption) on or off;
    // the computer starts at the right side's next turn.
    void Select(int ATemplateId, int AIndex, const QString& ACaption, bool AOn, bool ARightThrows);
    // The template that the match set-up chose (menu item AIndex).
    void Choose(int ATemplateId, int AIndex, bool ARightThrows);
    // The replaying player is ready with its legs (ReplayReady): it plays
    // from the right side's next turn.
    void StartReplay(bool ARightThrows);
    // The operator chooses a recorded-legs file in the autoplay folder; its
    // legs go into the replaying player, which is then started by ReplayReady
    // to the window. Only while the right sheet has no visit in its leg.
    void OpenRecordedLegs();
    // A double click on the indicator: stops the computer, or offers the
    // templates when none plays.
    void IndicatorDoubleClick();
    // The templates read again into the menu.
    void FillMenu();

private:
    void Apply(bool ARightThrows);
    // The pop-ups closed and the input given back to the operator.
    void Release();
    // The replayed leg's player on the right side of the strip and sheet.
    void ChangeWho(const QString& AWho);

    QWidget& FWindow;
    TScoreGrid& FGrid;
    QLineEdit& FInput;
    TQovStatusBar& FStatus;
    TQovTopPanel& FStrip;
    bool FActive = false;
    bool FPaused = false;
    int FTemplate = 0;
};

}  // namespace qov
