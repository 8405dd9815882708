#include "platform/net/NetWorker.h"

namespace qov {

NetWorker::NetWorker() : FThread([this] { Run(); }) {}

NetWorker::~NetWorker()
{
    {
        std::lock_guard lock(FMutex);
        FStop = true;
        FJobs.clear();
    }
    FWake.notify_all();
    FThread.join();
}

void NetWorker::Post(std::function<void()> AJob)
{
    {
        std::lock_guard lock(FMutex);
        FJobs.push_back(std::move(AJob));
    }
    FWake.notify_one();
}

int NetWorker::Pending() const
{
    std::lock_guard lock(FMutex);
    return int(FJobs.size()) + (FRunning ? 1 : 0);
}

void NetWorker::Run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(FMutex);
            FRunning = false;
            FWake.wait(lock, [this] { return FStop || !FJobs.empty(); });
            if (FStop)
                return;
            job = std::move(FJobs.front());
            FJobs.pop_front();
            FRunning = true;
        }
        job();
    }
}

}  // namespace qov
