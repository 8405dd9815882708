#pragma once

#include "domain/util/QovResult.h"

#include <functional>

namespace qov {

class NetWorker;

// The worker thread of the program's transfers that the operator starts: FTP,
// mail, Facebook and database uploads run on it one after the other.
NetWorker& ExchangeWorker();

// The worker of the live-score uploads, apart from the others, so that a
// live server that is down never holds up a transfer the operator started.
// Only the newest waiting snapshot of a match stays queued, and at most
// LiveQueueLimit jobs wait.
NetWorker& LiveWorker();
inline constexpr int LiveQueueLimit = 16;

// The worker of the update check and download, which may take minutes.
NetWorker& UpdateWorker();

// Stops the workers at the program's end: waiting jobs are dropped and a
// running transfer ends at once.
void StopExchangeWorkers();

// Runs AStep on the GUI thread's event loop (settings, dialogs and the
// desktop belong to it); from a worker this is how results come back.
void RunOnGuiThread(std::function<void()> AStep);

// Runs AWork on the exchange worker, then ADone with its outcome on the GUI
// thread.
void RunExchangeJob(std::function<Result<void>()> AWork, std::function<void(const Result<void>&)> ADone);

}  // namespace qov
