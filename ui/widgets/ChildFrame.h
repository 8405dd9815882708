#pragma once

#include "ui/widgets/ScreenFit.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qov {

// The frame a window shows in: its child-window frame inside the main
// window, else the window itself. A window that closes itself closes this,
// so that no empty child frame is left behind.
inline QWidget& ChildFrame(QWidget& AWindow)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(AWindow.parentWidget());
    return frame ? static_cast<QWidget&>(*frame) : AWindow;
}

// Gives the keyboard to the first box of a window just shown that takes a
// typed text (in the order of its focus chain, the boxes of its tool bars
// left out), unless the window gave it to such a box itself: the keys typed
// at once after the command that opened it reach that box, not a button or
// list that the keyboard would otherwise fall on. A window without such a
// box keeps the keyboard where it is.
void GiveFirstBoxTheKeyboard(QWidget& AWindow);

// Shows a window as a child of the main window's area (on its own without
// one, fitted to its screen); it is deleted when closed. Gives its frame. A
// window that was given a size opens at that size, not at the smallest its
// layout allows. Its first box has the keyboard.
inline QWidget& ShowAsChild(QWidget& AWindow, QMdiArea* AArea)
{
    if (!AArea) {
        AWindow.setAttribute(Qt::WA_DeleteOnClose);
        FitToScreen(AWindow);
        AWindow.show();
        GiveFirstBoxTheKeyboard(AWindow);
        return AWindow;
    }
    const bool sized = AWindow.testAttribute(Qt::WA_Resized);
    const QSize size = AWindow.size();
    QMdiSubWindow* child = AArea->addSubWindow(&AWindow);
    child->setAttribute(Qt::WA_DeleteOnClose);
    if (sized)
        child->resize(size);
    child->show();
    GiveFirstBoxTheKeyboard(AWindow);
    return *child;
}

// The visible part of an area once no child sticks out of it: its viewport
// without the scroll bars that a child larger than the area shows.
QSize RoomInArea(const QMdiArea& AArea);

// Moves and, where needed, shrinks a child window so that it lies whole in
// the area's room (not below the smallest size its form allows: a form whose
// smallest size does not fit scrolls inside its frame); a maximised or
// minimised child, or one of an area not shown, is left as it is.
void FitIntoArea(QMdiSubWindow& AChild, const QMdiArea& AArea);

// Gives the frame a window shows in the size ASize, kept whole in the room
// of its area as FitIntoArea keeps it (on its own, within the room on its
// screen): for a window that grows for what it shows once it is open. The
// frame is resized once, to the fitted size, so that a window may call this
// from its own resize handler.
void ResizeChildFrame(QWidget& AWindow, const QSize& ASize);

// Shows a window of a fixed size like a dialog: a child of the main window's
// area, centred in it (on its own, centred on the screen), with a close and a
// minimise button and no maximise button; it is deleted when closed. Gives
// its frame. Where the area is smaller than the window, its top left corner
// stays in view.
QWidget& ShowCentredChild(QWidget& AWindow, QMdiArea* AArea);

}  // namespace qov
