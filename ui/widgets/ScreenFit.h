#pragma once

class QSize;
class QWidget;

namespace qov {

// The room a window has inside its frame on the screen it opens on (that of
// the window it opens over): the screen's free area, without panels and
// docks, less the window manager's frame.
QSize RoomOnScreen(const QWidget& AWindow);

// Marks a window without a layout that places its controls from its own
// size on every resize (the score and game windows): FitIntoRoom fits it by
// giving it a size, never by a scroll area.
void MarkArrangesToItsSize(QWidget& AWindow);

// Makes a window, or the form of a child window, fit ARoom before it shows.
// One whose content can shrink that far is made no larger than ARoom; the
// content of one that cannot (a layout's smallest size, or controls placed
// at fixed places) goes into a scroll area, its rows of buttons at the top
// and at the foot and its status line kept in view, and the window takes
// the room it needs up to ARoom. A window marked by MarkArrangesToItsSize is
// made no larger than ARoom, its own smallest size lowered to ARoom where
// that is smaller. A main window and a message box size themselves and are
// only made no larger.
void FitIntoRoom(QWidget& AWindow, const QSize& ARoom);

// FitIntoRoom with the room on the screen the window opens on; a window
// placed on that screen is moved, where needed, so that its frame lies
// whole in the screen's free area.
void FitToScreen(QWidget& AWindow);

}  // namespace qov
