#include "ui/scoring/SoundWorker.h"

#include "ui/scoring/WaveFile.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qov {

using namespace std::chrono_literals;

// Shared by the application and the worker thread, which keeps it when it is
// left behind at the end.
struct TSoundWorker::TState {
    std::mutex Mutex;
    std::condition_variable Wake;
    std::condition_variable Stopped;
    std::deque<TSound> Queue;
    bool Stopping = false;
    bool Finished = false;
    // The sound that plays: its owner, whether the next waits for it, and
    // its number, which tells an interruption for it from one that came late.
    const void* PlayingOwner = nullptr;
    bool PlayingWaited = true;
    quint64 PlayingSerial = 0;
    // Receives the interruptions in the worker thread while it is there.
    QObject* Receiver = nullptr;

    // On the worker thread only: ends the wait for the sound that plays.
    std::function<void()> Interrupt;
    quint64 WaitingSerial = 0;

    // With the lock held: the sound that plays is to end at once.
    void InterruptPlaying()
    {
        if (!PlayingOwner || !Receiver)
            return;
        QMetaObject::invokeMethod(
            Receiver,
            [this, serial = PlayingSerial] {
                if (WaitingSerial == serial && Interrupt)
                    Interrupt();
            },
            Qt::QueuedConnection);
    }

    void Run();
};

void TSoundWorker::TState::Run()
{
    QObject receiver;
    {
        std::lock_guard lock(Mutex);
        Receiver = &receiver;
    }
    for (;;) {
        TSound sound;
        {
            std::unique_lock lock(Mutex);
            PlayingOwner = nullptr;
            Wake.wait(lock, [this] { return Stopping || !Queue.empty(); });
            if (Stopping)
                break;
            sound = std::move(Queue.front());
            Queue.pop_front();
            PlayingOwner = sound.Owner;
            PlayingWaited = sound.Wait;
            WaitingSerial = ++PlayingSerial;
            // A sound not waited for gives way to the next at once.
            if (!sound.Wait && !Queue.empty())
                continue;
        }
        const TSoundWaitEnd end = WaitForSound(*sound.Output, sound.File, WaveFileDuration(sound.File).value_or(0ms),
                                               sound.Limits, &Interrupt);
        // The device goes here, on the thread that used it, when its player
        // has gone.
        sound.Output.reset();
        if (end == TSoundWaitEnd::NotStarted) {
            std::lock_guard lock(Mutex);
            Queue.clear();
        }
    }
    std::lock_guard lock(Mutex);
    Receiver = nullptr;
    PlayingOwner = nullptr;
    Finished = true;
    Stopped.notify_all();
}

namespace {

// Whether the worker was ever started, without starting it.
std::atomic<bool> WorkerStarted = false;

}  // namespace

TSoundWorker& TSoundWorker::Instance()
{
    static TSoundWorker worker;
    return worker;
}

bool TSoundWorker::StopAtExit()
{
    return !WorkerStarted || Instance().Stop();
}

TSoundWorker::TSoundWorker() : FState(std::make_shared<TState>())
{
    FThread = std::thread([state = FState] { state->Run(); });
    WorkerStarted = true;
    // The end of the application stops the worker before Qt goes.
    qAddPostRoutine([] { Instance().Stop(); });
}

TSoundWorker::~TSoundWorker()
{
    Stop();
}

void TSoundWorker::Post(TSound ASound)
{
    {
        std::lock_guard lock(FState->Mutex);
        if (FState->Stopping)
            return;
        FState->Queue.push_back(std::move(ASound));
        if (!FState->PlayingWaited)
            FState->InterruptPlaying();
    }
    FState->Wake.notify_one();
}

void TSoundWorker::Silence(const void* AOwner)
{
    std::lock_guard lock(FState->Mutex);
    std::erase_if(FState->Queue, [AOwner](const TSound& ASound) { return ASound.Owner == AOwner; });
    if (FState->PlayingOwner == AOwner)
        FState->InterruptPlaying();
}

bool TSoundWorker::Busy(const void* AOwner) const
{
    std::lock_guard lock(FState->Mutex);
    return FState->PlayingOwner == AOwner
           || std::any_of(FState->Queue.begin(), FState->Queue.end(),
                          [AOwner](const TSound& ASound) { return ASound.Owner == AOwner; });
}

bool TSoundWorker::Stop()
{
    std::unique_lock lock(FState->Mutex);
    if (!FState->Stopping) {
        FState->Stopping = true;
        FState->Queue.clear();
        FState->InterruptPlaying();
        FState->Wake.notify_all();
    }
    // A worker still held by the sound service after the limit is left to
    // end with the process.
    const bool finished = FState->Stopped.wait_for(lock, StopLimit, [this] { return FState->Finished; });
    lock.unlock();
    if (FThread.joinable()) {
        if (finished)
            FThread.join();
        else
            FThread.detach();
    }
    return finished;
}

}  // namespace qov
