// The longest time the event loop of the calling thread went without a turn,
// from a timer that fires at each: how long the window could take no key
// and paint nothing.

#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace qov::test {

class EventLoopHolds {
public:
    EventLoopHolds()
    {
        FTimer.setTimerType(Qt::PreciseTimer);
        FTimer.setInterval(1);
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer,
                         [this] { FLongest = std::max(FLongest, FClock.restart()); });
        FClock.start();
        FTimer.start();
    }
    // In milliseconds, up to now.
    qint64 Longest() const { return std::max(FLongest, FClock.elapsed()); }

private:
    QTimer FTimer;
    QElapsedTimer FClock;
    qint64 FLongest = 0;
};

}  // namespace qov::test
