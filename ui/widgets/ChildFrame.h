#pragma once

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

}  // namespace qov
