#pragma once

#include <QString>

class QLineEdit;
class QMenu;
class QWidget;

namespace qov {

class TAutoplay;
class TQovStatusBar;
class TScoreGrid;

// The computer opponent of a score window: the template computer player on
// the right sheet, its template menu and its indicator on status panels 0
// and 1. It throws exactly while the right side is to throw; the visit it
// types goes through the window's own input box, as the operator's does.
class TScoreWindowAutoplay {
public:
    // AWindow owns the player and the menu.
    TScoreWindowAutoplay(QWidget& AWindow, TScoreGrid& ARightGrid, QLineEdit& AInput, TQovStatusBar& AStatus);

    TAutoplay* apAutoplay = nullptr;
    QMenu* mnuAutoplay = nullptr;
    // Whether the computer plays the right side (AUTOPLAY).
    bool Active() const { return FActive; }

    // The player frozen or released for the window as the turn says, once
    // the running visit has been entered.
    void Resume(bool ARightThrows);
    // The computer stops; the template items lose their checks.
    void Stop();
    // Template ATemplateId (menu item AIndex with its caption) on or off;
    // the computer starts at the right side's next turn.
    void Select(int ATemplateId, int AIndex, const QString& ACaption, bool AOn, bool ARightThrows);
    // The template that the match set-up chose (menu item AIndex).
    void Choose(int ATemplateId, int AIndex, bool ARightThrows);
    // A double click on the indicator: stops the computer, or offers the
    // templates when none plays.
    void IndicatorDoubleClick();
    // The templates read again into the menu.
    void FillMenu();

private:
    void Apply(bool ARightThrows);

    QWidget& FWindow;
    TScoreGrid& FGrid;
    QLineEdit& FInput;
    TQovStatusBar& FStatus;
    bool FActive = false;
    int FTemplate = 0;
};

}  // namespace qov
