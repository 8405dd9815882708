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
// short time, and its thread is left to the process, which ends at once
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
    // Stops the worker, when it was ever started, within StopLimit, and
    // leaves its thread to the process: the process must end right after
    // without tearing Qt Multimedia's global state down. A worker that the
    // sound service still holds is inside a call that may hold that state,
    // and even a worker that has stopped may still be held in the end of
    // its thread, where the sound library may wait for the service.
    static void StopAtExit();
    // Whether the worker was ever started, without starting it.
    static bool WasStarted();

    ~TSoundWorker();
    TSoundWorker(const TSoundWorker&) = delete;
    TSoundWorker& operator=(const TSoundWorker&) = delete;

private:
    TSoundWorker();
    // Tells the worker to stop and waits for that within StopLimit;
    // idempotent. Whether it has stopped.
    bool AskToStop();
    // As AskToStop, and joins the thread of a worker that has stopped.
    bool Stop();

    struct TState;
    std::shared_ptr<TState> FState;
    // Joined once it has ended, left to the process when it is held or the
    // process ends.
    std::thread FThread;
};

}  // namespace qov
