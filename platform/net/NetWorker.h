#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qov {

// One thread that runs network jobs one after the other, first in first out.
// Posting a job only queues it, so the GUI thread never waits for a server:
// every transfer a job makes is bounded by one deadline for its whole
// exchange, and the next job starts when it ends.
class NetWorker {
public:
    // With AMaxQueued above 0 at most that many jobs wait: a job posted to a
    // full queue pushes out the oldest waiting one.
    explicit NetWorker(int AMaxQueued = 0);
    // Aborts (below).
    ~NetWorker();
    NetWorker(const NetWorker&) = delete;
    NetWorker& operator=(const NetWorker&) = delete;

    void Post(std::function<void()> AJob);
    // Queues AJob in the place of a waiting job of the same key, so that only
    // the newest job of a key waits; a new key joins the end of the queue.
    void PostLatest(const QString& AKey, std::function<void()> AJob);
    // Jobs queued or running.
    int Pending() const;
    // Forgets the jobs that have not started, tells the running one's
    // transfer to stop at once (NetJobAborted), cuts the connections it has
    // open (NetJobSocketOpened) and waits for it to return. Jobs posted
    // afterwards are dropped.
    void Abort();

private:
    struct Job {
        QString Key;
        std::function<void()> Work;
    };
    void Queue(Job AJob);
    void Run();

    const int FMaxQueued;
    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<Job> FJobs;
    bool FRunning = false;
    bool FStop = false;
    std::atomic<bool> FAborted{false};
    // Readable once the worker is aborted, for transfers that wait in poll().
    int FAbortPipe[2] = {-1, -1};
    // The sockets the running job has open; the abort and the opening and
    // closing of a socket take turns.
    std::mutex FSocketMutex;
    std::vector<int> FSockets;
    std::thread FThread;

    friend bool NetJobAborted();
    friend int NetJobAbortFd();
    friend bool NetJobSocketOpened(int ASocket);
    friend void NetJobSocketClosing(int ASocket);
};

// For the transfers of a job: whether the worker running the calling thread's
// job is being aborted (always false outside a worker), and a descriptor that
// becomes readable then (-1 outside a worker).
bool NetJobAborted();
int NetJobAbortFd();
// For the transfers of a job, which open and close their sockets on the
// job's thread: a socket just opened, which an abort then cuts (shutdown) so
// that a transfer waiting on its server, however the server trickles, ends
// at once; false when the worker is aborted already (the socket is not to
// be used). And the same socket before it is closed.
bool NetJobSocketOpened(int ASocket);
void NetJobSocketClosing(int ASocket);

}  // namespace qov
