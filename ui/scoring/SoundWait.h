#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace qov {

struct TWaveSamples;

// A sound device that plays one sound at a time: the sound module's plays
// through Qt Multimedia. It is made, used and freed on the sound worker's
// thread only (SoundWorker.h), whose event loop calls it back.
class TSoundOutput {
public:
    virtual ~TSoundOutput() = default;
    // Plays ASamples in place of the sound before. AStarted is called once
    // the sound plays, AEnded once every sample has been played or the sound
    // cannot be played, and AProgressed each time the device has played
    // further into the sound; any may be empty, and AStarted and AEnded may
    // come before Start returns.
    virtual void Start(const TWaveSamples& ASamples, std::function<void()> AStarted, std::function<void()> AEnded,
                       std::function<void()> AProgressed = {}) = 0;
    // Stops the sound; its calls do not come any more.
    virtual void Stop() = 0;
};

// How long a sound may hold the sounds queued behind it.
struct TSoundWaitLimits {
    // A sound that has not started by then is skipped.
    std::chrono::milliseconds Start{1000};
    // Beyond its length, and beyond the last time the device played further
    // into it, a sound is waited for at most this long.
    std::chrono::milliseconds Margin{1000};
};

// The time after its start at which the wait for a sound of ALength ends:
// while it has not started, the start limit (or its length and the margin,
// when sooner); once it plays, its length and the margin, or the margin after
// ALastProgress (the time of the last step of the device into the sound),
// whichever is later, but never beyond SoundWaitCap. A loaded machine that
// feeds the device late makes a sound take longer than its length: it is
// waited for as long as it plays on.
std::chrono::milliseconds SoundWaitDeadline(bool AStarted, std::chrono::milliseconds ALength,
                                            const TSoundWaitLimits& ALimits,
                                            std::chrono::milliseconds ALastProgress = {});
// The longest wait for a playing sound of ALength, for a device that says it
// plays on without end.
std::chrono::milliseconds SoundWaitCap(std::chrono::milliseconds ALength, const TSoundWaitLimits& ALimits);

// Why a sound ended. A sound that ends without having started after the
// start limit (a device that took that long to say it cannot play) counts as
// not started.
enum class TSoundWaitEnd { Ended, NotStarted, TooLong, Interrupted };

// One sound played on an output and watched within its limits, without
// waiting: it starts the sound when made, and once the sound has ended, its
// deadline has come or it was interrupted it has an end and calls AOver
// (from the event loop of its thread, or at once from inside the
// constructor or Interrupt). Finish stops the sound; so does the end of the
// object.
class TSoundPlay {
public:
    TSoundPlay(TSoundOutput& AOutput, const TWaveSamples& ASamples, const TSoundWaitLimits& ALimits,
               std::function<void()> AOver);
    ~TSoundPlay();
    TSoundPlay(const TSoundPlay&) = delete;
    TSoundPlay& operator=(const TSoundPlay&) = delete;

    // Why the sound ended; nothing while it goes on.
    std::optional<TSoundWaitEnd> End() const;
    // Ends the sound as interrupted, unless it has ended already.
    void Interrupt();
    // Stops the sound on its output; idempotent.
    void Finish();

private:
    struct TState;
    std::shared_ptr<TState> FState;
};

}  // namespace qov
