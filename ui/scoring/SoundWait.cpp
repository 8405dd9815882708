#include "ui/scoring/SoundWait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace qov {

using namespace std::chrono_literals;

std::chrono::milliseconds SoundWaitDeadline(bool AStarted, std::chrono::milliseconds ALength,
                                            const TSoundWaitLimits& ALimits)
{
    const std::chrono::milliseconds end = std::max(ALength, 0ms) + ALimits.Margin;
    return AStarted ? end : std::min(ALimits.Start, end);
}

TSoundWaitEnd WaitForSound(TSoundOutput& AOutput, const QString& AFile, std::chrono::milliseconds ALength,
                           const TSoundWaitLimits& ALimits, std::function<void()>* AInterrupt)
{
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    bool started = false;
    bool ended = false;
    bool interrupted = false;
    if (AInterrupt)
        *AInterrupt = [&] {
            interrupted = true;
            loop.quit();
        };
    const auto setDeadline = [&] {
        const std::chrono::milliseconds left =
            SoundWaitDeadline(started, ALength, ALimits) - std::chrono::milliseconds(clock.elapsed());
        deadline.start(std::max(left, 0ms));
    };
    clock.start();
    AOutput.Start(
        AFile,
        [&] {
            if (started || ended)
                return;
            started = true;
            setDeadline();
        },
        [&] {
            ended = true;
            loop.quit();
        });
    if (!ended) {
        setDeadline();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (AInterrupt)
        *AInterrupt = nullptr;
    const bool late = !started && std::chrono::milliseconds(clock.elapsed()) > ALimits.Start;
    const TSoundWaitEnd end = interrupted ? TSoundWaitEnd::Interrupted
                              : ended     ? (late ? TSoundWaitEnd::NotStarted : TSoundWaitEnd::Ended)
                              : started   ? TSoundWaitEnd::TooLong
                                          : TSoundWaitEnd::NotStarted;
    AOutput.Stop();
    return end;
}

}  // namespace qov
