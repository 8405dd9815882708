/*
 * Hands out three process-wide transfer workers, each built by the first call that asks for it,
 * and carries their outcomes back through the GUI thread's event loop. RunExchangeJob joins the
 * two halves.
 */
#include "engine/publishing/ExchangeWorker.h"

#include "platform/net/NetWorker.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace qov {

NetWorker& ExchangeWorker()
{
    static NetWorker worker;
    return worker;
}

NetWorker& LiveWorker()
{
    static NetWorker worker(LiveQueueLimit);
    return worker;
}

NetWorker& UpdateWorker()
{
    static NetWorker worker;
    return worker;
}

void StopExchangeWorkers()
{
    UpdateWorker().Abort();
    LiveWorker().Abort();
    ExchangeWorker().Abort();
}

void RunOnGuiThread(std::function<void()> AStep)
{
    // The step is queued even when the caller is already on the GUI thread, so it runs after the
    // caller returns; without an application object it is dropped.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(AStep), Qt::QueuedConnection);
}

void RunExchangeJob(std::function<Result<void>()> AWork, std::function<void(const Result<void>&)> ADone)
{
    ExchangeWorker().Post([work = std::move(AWork), done = std::move(ADone)] {
        const Result<void> result = work();
        if (done)
            RunOnGuiThread([done, result] { done(result); });
    });
}

}  // namespace qov
