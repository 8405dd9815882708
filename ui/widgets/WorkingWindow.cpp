/*
 * Puts up a small busy window before a task that blocks the event loop. ShowWorkingWindow builds
 * and shows it; WorkingWindowShown wraps that call, waits briefly for the window to appear and
 * closes it in its destructor. The guard has to be made before the task starts, since the blocked
 * loop would not draw the window.
 */
#include "ui/widgets/WorkingWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

namespace qov {

QWidget* ShowWorkingWindow(const QString& AText, int AExtraHeight)
{
    auto* working = new QWidget(nullptr, Qt::Tool);
    working->setAttribute(Qt::WA_DeleteOnClose);
    working->setWindowTitle(QStringLiteral("Working....."));
    working->setFixedSize(295, 66 + AExtraHeight);
    auto* labTxt = new QLabel(AText, working);
    labTxt->setObjectName(QStringLiteral("labTxt"));
    labTxt->setTextFormat(Qt::PlainText);
    labTxt->setGeometry(8, 8, 279, 20);
    auto* aProg = new QProgressBar(working);
    aProg->setObjectName(QStringLiteral("aProg"));
    aProg->setRange(0, 0);
    aProg->setGeometry(8, 36, 279, 20);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        working->move(screen->availableGeometry().center() - working->rect().center());
    working->show();
    return working;
}

WorkingWindowShown::WorkingWindowShown(const QString& AText) : FWindow(ShowWorkingWindow(AText))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window is drawn once the display shows it: its events are handled
    // until then, a fifth of a second at most, then it is painted at once.
    constexpr int kMostMilliseconds = 200;
    QElapsedTimer waited;
    waited.start();
    do {
        // User input stays queued here. Handling the other events may close the window, so FWindow
        // is tested again after each round.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } while (FWindow && FWindow->windowHandle() && !FWindow->windowHandle()->isExposed()
             && waited.elapsed() < kMostMilliseconds);
    if (FWindow)
        FWindow->repaint();
}

WorkingWindowShown::~WorkingWindowShown()
{
    if (FWindow)
        FWindow->close();
    // Override cursors form a stack, so this call pairs with the one in the constructor.
    QApplication::restoreOverrideCursor();
}

}  // namespace qov
