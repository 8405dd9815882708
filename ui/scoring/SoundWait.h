#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace qov {

// A sound device that plays one wave file at a time: the sound module's
// plays through Qt Multimedia.
class TSoundOutput {
public:
    virtual ~TSoundOutput() = default;
    // Plays AFile in place of the sound before. AStarted is called once the
    // sound plays, AEnded once it has stopped or cannot be played; either
    // may be empty, and either may come before Start returns.
    virtual void Start(const QString& AFile, std::function<void()> AStarted, std::function<void()> AEnded) = 0;
    // Stops the sound; its calls do not come any more.
    virtual void Stop() = 0;
};

// How long a sound that is waited for may hold the window.
struct TSoundWaitLimits {
    // A sound that has not started by then is skipped.
    std::chrono::milliseconds Start{1000};
    // Beyond its length a sound is waited for at most this long.
    std::chrono::milliseconds Margin{1000};
};

// The time after its start at which the wait for a sound of ALength ends:
// its length and the margin, and the start limit before then while it has
// not started.
std::chrono::milliseconds SoundWaitDeadline(bool AStarted, std::chrono::milliseconds ALength,
                                            const TSoundWaitLimits& ALimits);

// Why a wait for a sound ended. A sound that ends without having started
// after the start limit (a device that took that long to say it cannot play)
// counts as not started.
enum class TSoundWaitEnd { Ended, NotStarted, TooLong, Interrupted };

// Plays AFile of ALength on AOutput and waits, in a local event loop that
// takes no user input, until the sound has ended, its deadline has come or
// it is interrupted; the sound is stopped then. While the wait goes on,
// *AInterrupt (when given) ends it: a call from an event of the waiting
// thread.
TSoundWaitEnd WaitForSound(TSoundOutput& AOutput, const QString& AFile, std::chrono::milliseconds ALength,
                           const TSoundWaitLimits& ALimits, std::function<void()>* AInterrupt = nullptr);

}  // namespace qov
