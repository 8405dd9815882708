#pragma once

#include "ui/scoring/SoundWait.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace qov {

// The one thread of the program that calls into the sound service: the
// sound players only queue their sounds here, so that a sound service that
// does not answer never holds the thread that takes keys and paints.
//
// The thread runs an event loop of its own. Each player's output (its sound
// device) is made there with the player's first sound, used there, and
// freed there once the player has gone (Release): no object of the sound
// service is ever made, stopped or freed on another thread, nor inside a
// window's teardown. The sounds are played one after the other in the order
// they were queued, each read from its file there, once, and watched within
// its limits (TSoundPlay: a sound that has not started after the start limit
// is skipped, one that plays ends once the device has played it, or at the
// latest at its length and the margin). A sound that did not start in time
// takes the sounds queued behind it along: the service did not play them
// either. At the application's end the worker is told to stop and given a
// short time; a worker held by the sound service is left behind
// (StopAtExit).
class TSoundWorker {
public:
    // Makes a player's output; called on the worker's thread.
    using TOutputMaker = std::function<std::unique_ptr<TSoundOutput>()>;

    struct TSound {
        // Who queued it, for Silence, Busy and Release.
        const void* Owner = nullptr;
        // Makes the owner's output when it has none yet.
        TOutputMaker MakeOutput;
        QString File;
        TSoundWaitLimits Limits;
        // The sounds queued after it wait for its end; without it, a sound
        // queued after it takes its place at once.
        bool Wait = true;
    };

    // The worker, started with its first use.
    static TSoundWorker& Instance();

    // Queues ASound; never waits for the worker.
    void Post(TSound ASound);
    // Drops AOwner's queued sounds and stops the one of its sounds that
    // plays; never waits for the worker.
    void Silence(const void* AOwner);
    // AOwner has gone: as Silence, and its output is freed on the worker's
    // thread. Never waits for the worker.
    void Release(const void* AOwner);
    // Whether a sound of AOwner is queued or plays.
    bool Busy(const void* AOwner) const;

    // How long the application's end waits for the worker to stop.
    static constexpr std::chrono::milliseconds StopLimit{500};
    // Stops the worker, when it was ever started, within StopLimit. False
    // when the sound service still holds it: it is left behind, inside a
    // call into the service that may hold Qt Multimedia's global state, so
    // the process must end without tearing that state down.
    static bool StopAtExit();
    // Whether the worker was ever started, without starting it.
    static bool WasStarted();

    ~TSoundWorker();
    TSoundWorker(const TSoundWorker&) = delete;
    TSoundWorker& operator=(const TSoundWorker&) = delete;

private:
    TSoundWorker();
    // Stops the worker within StopLimit; idempotent. Whether it has ended.
    bool Stop();

    struct TState;
    std::shared_ptr<TState> FState;
    // Joined once it has ended, left to the process when it is held.
    std::thread FThread;
};

}  // namespace qov
