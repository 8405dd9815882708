#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qov {

// One thread that runs network jobs one after the other, first in first out.
// Posting a job only queues it, so the GUI thread never waits for a server:
// every transfer a job makes is bounded by its own time-outs, and the next
// job starts when it ends.
class NetWorker {
public:
    NetWorker();
    // Forgets the jobs that have not started and waits for the running one,
    // which its time-outs bound.
    ~NetWorker();
    NetWorker(const NetWorker&) = delete;
    NetWorker& operator=(const NetWorker&) = delete;

    void Post(std::function<void()> AJob);
    // Jobs queued or running.
    int Pending() const;

private:
    void Run();

    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<std::function<void()>> FJobs;
    bool FRunning = false;
    bool FStop = false;
    std::thread FThread;
};

}  // namespace qov
