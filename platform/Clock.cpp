#include "platform/Clock.h"

#include <atomic>
#include <limits>

namespace qov {

namespace {

// The fixed time in milliseconds since the epoch, or kSystemClock.
constexpr qint64 kSystemClock = std::numeric_limits<qint64>::min();
std::atomic<qint64> FixedMSecs{kSystemClock};

}  // namespace

QDateTime CurrentDateTime()
{
    const qint64 fixed = FixedMSecs.load();
    return fixed == kSystemClock ? QDateTime::currentDateTime() : QDateTime::fromMSecsSinceEpoch(fixed);
}

QDate CurrentDate()
{
    return CurrentDateTime().date();
}

void FixClock(const QDateTime& AAt)
{
    FixedMSecs.store(AAt.isValid() ? AAt.toMSecsSinceEpoch() : kSystemClock);
}

}  // namespace qov
