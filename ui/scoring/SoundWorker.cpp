#include "ui/scoring/SoundWorker.h"

#include "ui/scoring/WaveFile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qov {

using namespace std::chrono_literals;

// Shared by the application and the worker thread, which keeps it when it is
// left behind at the end.
struct TSoundWorker::TState {
    std::mutex Mutex;
    std::condition_variable Stopped;
    std::deque<TSound> Queue;
    // The owners that have gone; their outputs are still to be freed.
    std::vector<const void*> Released;
    bool Stopping = false;
    bool Finished = false;
    // The sound that plays (from its reading to its end): its owner, whether
    // the next waits for it, and whether it is to end at once.
    const void* PlayingOwner = nullptr;
    bool PlayingWaited = true;
    bool InterruptAsked = false;
    // Takes the calls of the other threads into the worker's event loop
    // while that loop runs; a call is queued there once until it ran.
    QObject* Receiver = nullptr;
    bool StepQueued = false;

    // On the worker thread only.
    QEventLoop* Loop = nullptr;
    std::map<const void*, std::unique_ptr<TSoundOutput>> Outputs;
    std::unique_ptr<TSoundPlay> Playing;

    // With the lock held: the worker is to look at the queue again.
    void Wake()
    {
        if (!Receiver || StepQueued)
            return;
        StepQueued = true;
        QMetaObject::invokeMethod(Receiver, [this] { Step(); }, Qt::QueuedConnection);
    }

    // With the lock held: the sound that plays is to end at once.
    void InterruptPlaying()
    {
        if (!PlayingOwner)
            return;
        InterruptAsked = true;
        Wake();
    }

    void Run();
    void Step();
    // The outputs of the owners that have gone, but for the one whose sound
    // plays, which goes once that sound has ended.
    void FreeReleased(std::unique_lock<std::mutex>& ALock);
};

void TSoundWorker::TState::Run()
{
    QEventLoop loop;
    QObject receiver;
    Loop = &loop;
    {
        std::lock_guard lock(Mutex);
        Receiver = &receiver;
        Wake();
    }
    loop.exec();
    {
        std::lock_guard lock(Mutex);
        Receiver = nullptr;
    }
    // Every device goes here, on the thread that made and used it: the sound
    // that plays stops, the outputs go, and the devices they stopped are
    // freed after the calls their service still had for them.
    Playing.reset();
    Outputs.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Loop = nullptr;
    std::lock_guard lock(Mutex);
    PlayingOwner = nullptr;
    Finished = true;
    Stopped.notify_all();
}

void TSoundWorker::TState::FreeReleased(std::unique_lock<std::mutex>& ALock)
{
    std::vector<std::unique_ptr<TSoundOutput>> gone;
    std::erase_if(Released, [this, &gone](const void* AOwner) {
        if (Playing && AOwner == PlayingOwner)
            return false;
        if (const auto output = Outputs.find(AOwner); output != Outputs.end()) {
            gone.push_back(std::move(output->second));
            Outputs.erase(output);
        }
        return true;
    });
    ALock.unlock();
    gone.clear();
    ALock.lock();
}

// Runs in the worker's event loop whenever something changed: a sound
// queued, silenced or released, or the sound that plays came to its end.
void TSoundWorker::TState::Step()
{
    std::unique_lock lock(Mutex);
    StepQueued = false;
    for (;;) {
        if (Stopping) {
            if (Loop)
                Loop->quit();
            return;
        }
        if (Playing) {
            if (std::exchange(InterruptAsked, false)) {
                lock.unlock();
                Playing->Interrupt();
                lock.lock();
                continue;
            }
            const std::optional<TSoundWaitEnd> end = Playing->End();
            if (!end) {
                FreeReleased(lock);
                return;
            }
            std::unique_ptr<TSoundPlay> ended = std::move(Playing);
            lock.unlock();
            ended.reset();
            lock.lock();
            PlayingOwner = nullptr;
            if (*end == TSoundWaitEnd::NotStarted)
                Queue.clear();
            continue;
        }
        FreeReleased(lock);
        if (Stopping)
            continue;
        if (Queue.empty())
            return;
        TSound sound = std::move(Queue.front());
        Queue.pop_front();
        // A sound not waited for gives way to the next at once.
        if (!sound.Wait && !Queue.empty())
            continue;
        PlayingOwner = sound.Owner;
        PlayingWaited = sound.Wait;
        InterruptAsked = false;
        lock.unlock();
        const std::optional<TWaveSamples> samples = ReadWaveSamples(sound.File);
        std::unique_ptr<TSoundOutput>& output = Outputs[sound.Owner];
        if (samples && !output && sound.MakeOutput)
            output = sound.MakeOutput();
        if (samples && output)
            Playing = std::make_unique<TSoundPlay>(*output, *samples, sound.Limits, [this] {
                std::lock_guard wake(Mutex);
                Wake();
            });
        lock.lock();
        // A file that cannot be played is skipped.
        if (!Playing)
            PlayingOwner = nullptr;
    }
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

void TSoundWorker::StopAtExit()
{
    if (!WorkerStarted)
        return;
    TSoundWorker& worker = Instance();
    worker.AskToStop();
    if (worker.FThread.joinable())
        worker.FThread.detach();
}

bool TSoundWorker::WasStarted()
{
    return WorkerStarted;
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
    std::lock_guard lock(FState->Mutex);
    if (FState->Stopping)
        return;
    FState->Queue.push_back(std::move(ASound));
    if (!FState->PlayingWaited)
        FState->InterruptPlaying();
    FState->Wake();
}

void TSoundWorker::Silence(const void* AOwner)
{
    std::lock_guard lock(FState->Mutex);
    std::erase_if(FState->Queue, [AOwner](const TSound& ASound) { return ASound.Owner == AOwner; });
    if (FState->PlayingOwner == AOwner)
        FState->InterruptPlaying();
}

void TSoundWorker::Release(const void* AOwner)
{
    std::lock_guard lock(FState->Mutex);
    std::erase_if(FState->Queue, [AOwner](const TSound& ASound) { return ASound.Owner == AOwner; });
    if (FState->PlayingOwner == AOwner)
        FState->InterruptPlaying();
    FState->Released.push_back(AOwner);
    FState->Wake();
}

bool TSoundWorker::Busy(const void* AOwner) const
{
    std::lock_guard lock(FState->Mutex);
    return FState->PlayingOwner == AOwner
           || std::any_of(FState->Queue.begin(), FState->Queue.end(),
                          [AOwner](const TSound& ASound) { return ASound.Owner == AOwner; });
}

bool TSoundWorker::AskToStop()
{
    std::unique_lock lock(FState->Mutex);
    if (!FState->Stopping) {
        FState->Stopping = true;
        FState->Queue.clear();
        FState->Wake();
    }
    return FState->Stopped.wait_for(lock, StopLimit, [this] { return FState->Finished; });
}

bool TSoundWorker::Stop()
{
    const bool finished = AskToStop();
    // A worker still held by the sound service after the limit is left to
    // end with the process.
    if (FThread.joinable()) {
        if (finished)
            FThread.join();
        else
            FThread.detach();
    }
    return finished;
}

}  // namespace qov
