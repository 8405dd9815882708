/*
 * Runs queued jobs on one thread and lets another thread stop the running one. FMutex guards the
 * queue with FStop and FRunning, FSocketMutex the list of open sockets. The free functions find
 * their worker through a thread-local pointer that Run sets, so a job's transfers need no
 * reference to it.
 */
#include "platform/net/NetWorker.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qov {

namespace {

// The worker whose job runs on this thread.
thread_local NetWorker* tCurrentWorker = nullptr;

}  // namespace

NetWorker::NetWorker(int AMaxQueued) : FMaxQueued(AMaxQueued)
{
    // The pipe must exist before the thread starts, as jobs read its descriptor without a lock.
    if (::pipe2(FAbortPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        FAbortPipe[0] = FAbortPipe[1] = -1;
    FThread = std::thread([this] { Run(); });
}

NetWorker::~NetWorker()
{
    Abort();
    for (const int fd : FAbortPipe)
        if (fd >= 0)
            ::close(fd);
}

void NetWorker::Post(std::function<void()> AJob)
{
    Queue({QString(), std::move(AJob)});
}

void NetWorker::PostLatest(const QString& AKey, std::function<void()> AJob)
{
    {
        std::lock_guard lock(FMutex);
        // The running job has left the queue already, so a new job of its key waits behind it.
        for (Job& waiting : FJobs)
            if (!AKey.isEmpty() && waiting.Key == AKey) {
                waiting.Work = std::move(AJob);
                return;
            }
    }
    Queue({AKey, std::move(AJob)});
}

void NetWorker::Queue(Job AJob)
{
    {
        std::lock_guard lock(FMutex);
        if (FStop)
            return;
        // The running job does not count: with a limit of 3 and A, B, C waiting, posting D leaves
        // B, C, D.
        if (FMaxQueued > 0 && int(FJobs.size()) >= FMaxQueued)
            FJobs.pop_front();
        FJobs.push_back(std::move(AJob));
    }
    FWake.notify_one();
}

int NetWorker::Pending() const
{
    std::lock_guard lock(FMutex);
    return int(FJobs.size()) + (FRunning ? 1 : 0);
}

// Must not be called from a job, since a thread cannot join itself. A second call, such as the
// destructor's, returns early.
void NetWorker::Abort()
{
    {
        std::lock_guard lock(FMutex);
        if (FStop && !FThread.joinable())
            return;
        FStop = true;
        FJobs.clear();
    }
    {
        // Setting the flag under the socket lock leaves no gap: a socket is either listed and cut
        // here, or refused by NetJobSocketOpened.
        std::lock_guard sockets(FSocketMutex);
        FAborted = true;
        for (const int socket : FSockets)
            ::shutdown(socket, SHUT_RDWR);
    }
    if (FAbortPipe[1] >= 0)
        (void)!::write(FAbortPipe[1], "x", 1);
    FWake.notify_all();
    if (FThread.joinable())
        FThread.join();
}

void NetWorker::Run()
{
    tCurrentWorker = this;
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(FMutex);
            FRunning = false;
            FWake.wait(lock, [this] { return FStop || !FJobs.empty(); });
            if (FStop)
                return;
            job = std::move(FJobs.front().Work);
            FJobs.pop_front();
            FRunning = true;
        }
        job();
    }
}

bool NetJobAborted()
{
    return tCurrentWorker && tCurrentWorker->FAborted.load();
}

int NetJobAbortFd()
{
    return tCurrentWorker ? tCurrentWorker->FAbortPipe[0] : -1;
}

bool NetJobSocketOpened(int ASocket)
{
    if (!tCurrentWorker)
        return true;
    NetWorker& worker = *tCurrentWorker;
    std::lock_guard sockets(worker.FSocketMutex);
    if (worker.FAborted)
        return false;
    worker.FSockets.push_back(ASocket);
    return true;
}

void NetJobSocketClosing(int ASocket)
{
    if (!tCurrentWorker)
        return;
    NetWorker& worker = *tCurrentWorker;
    std::lock_guard sockets(worker.FSocketMutex);
    // Must happen before the close, or an abort could shut down an unrelated socket that got the
    // same number.
    std::erase(worker.FSockets, ASocket);
}

}  // namespace qov
