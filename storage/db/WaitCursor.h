#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace qov {

// Shows the hourglass while a long task runs (when there is a screen), and
// the normal cursor again when the task ends on any path.
class WaitCursor {
public:
    WaitCursor() : FShown(qGuiApp != nullptr)
    {
        if (FShown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (FShown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool FShown;
};

}  // namespace qov
