// A window in the benchmarks as the operator sees it: shown and exposed, so
// that what it paints is painted, typed into as the operator types, and the
// paint events each step costs.

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace qov::bench {

// Shows AWindow and lets the event loop run until the window is exposed
// and its first paint is done.
inline void ShowPainted(QWidget& AWindow)
{
    AWindow.show();
    for (int round = 0; round < 1000 && !(AWindow.windowHandle() && AWindow.windowHandle()->isExposed()); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

// Lets the window paint what the last step asked to be painted again, as the
// event loop does after the operator's Return.
inline void PaintPending()
{
    QCoreApplication::processEvents();
}

// Types AKey on AWindow as the operator does: pressed and released on the
// window's screen window, so that the event loop delivers it to the widget
// with the focus; then what it asked to be painted is painted.
inline void TypeKey(QWidget& AWindow, Qt::Key AKey)
{
    QTest::keyClick(AWindow.windowHandle(), AKey);
    PaintPending();
}

// Counts the paint events of every widget while it lives, except while
// paused (with the timing); Report puts the paint events per iteration next
// to the times, and those of the widget painted most often.
class PaintCounter final : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    void Pause() { FCounting = false; }
    void Resume() { FCounting = true; }
    void Report(benchmark::State& AState) const
    {
        AState.counters["paints"] = benchmark::Counter(double(FPaints), benchmark::Counter::kAvgIterations);
        long long most = 0;
        for (const long long paints : FWidgetPaints)
            most = std::max(most, paints);
        AState.counters["most_of_a_widget"] = benchmark::Counter(double(most), benchmark::Counter::kAvgIterations);
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (FCounting && AEvent->type() == QEvent::Paint) {
            ++FPaints;
            ++FWidgetPaints[AWatched];
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    long long FPaints = 0;
    QHash<const QObject*, long long> FWidgetPaints;
    bool FCounting = true;
};

}  // namespace qov::bench
