#pragma once

#include "domain/util/QovResult.h"

#include <functional>

namespace qov {

class NetWorker;

// The one worker thread of the program's network transfers: live-score
// uploads, FTP, mail and database uploads run on it one after the other.
NetWorker& ExchangeWorker();

// Runs AStep on the GUI thread's event loop (settings, dialogs and the
// desktop belong to it); from a worker this is how results come back.
void RunOnGuiThread(std::function<void()> AStep);

// Runs AWork on the exchange worker, then ADone with its outcome on the GUI
// thread.
void RunExchangeJob(std::function<Result<void>()> AWork, std::function<void(const Result<void>&)> ADone);

}  // namespace qov
