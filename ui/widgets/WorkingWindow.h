#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qov {

// The small tool window "Working....." centred on the screen: the text
// labTxt over the progress indicator aProg (running until given a range),
// with room of AExtraHeight below them; it frees itself when closed.
QWidget* ShowWorkingWindow(const QString& AText, int AExtraHeight = 0);

// The working window with AText and the wait cursor while a task runs on the
// window's own thread: shown and drawn before the task takes the thread, and
// closed when the guard ends. No input reaches the windows while it is
// drawn.
class WorkingWindowShown {
public:
    explicit WorkingWindowShown(const QString& AText);
    ~WorkingWindowShown();
    WorkingWindowShown(const WorkingWindowShown&) = delete;
    WorkingWindowShown& operator=(const WorkingWindowShown&) = delete;

private:
    QPointer<QWidget> FWindow;
};

}  // namespace qov
