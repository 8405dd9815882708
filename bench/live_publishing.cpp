// What the GUI thread spends to hand the snapshot of a visit to live
// publishing: the copy for the export table and the upload queued on the
// worker. The worker sends to a port where nobody listens, so no server
// slows the figure; the GUI thread never waits for it.

#include "exchange/LivePublisher.h"
#include "platform/SettingsStore.h"
#include "core/db/ProgramFolders.h"
#include "core/db/QovRegistry.h"
#include "platform/net/NetWorker.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace qov;

namespace {

TQovLivescore visitSnapshot(int AVisit)
{
    TQovLivescore s;
    s.MatchId = QStringLiteral("4711SMI");
    s.Player1 = QStringLiteral("JOHN O'BRIEN");
    s.Player2 = QStringLiteral("JANE DOE");
    s.Team1 = QStringLiteral("IRELAND");
    s.Team2 = QStringLiteral("ENGLAND");
    s.Score1 = 60;
    s.Left1 = 501 - AVisit % 400;
    s.Left2 = 321;
    s.Title = QStringLiteral("*");
    s.MsgText = QStringLiteral("*");
    s.Legstext = QStringLiteral("18, 21, 15, 24");
    s.Outshots = QStringLiteral("100, 40, 32, 121");
    s.Gameformat = QStringLiteral("Best of 11 legs.");
    s.TheUser = QStringLiteral("smith");
    s.Startfrom = 501;
    s.Scores1 = QStringLiteral("100,60,45,140,26");
    s.Scores2 = QStringLiteral("41,60,100,85");
    s.Updated = QDateTime::currentDateTime();
    return s;
}

void BM_QueueVisitSnapshot(benchmark::State& AState)
{
    QTemporaryDir dir;
    UseSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    SetProgramFolder(dir.path());
    NewRegistry(QString())->Write(QString::fromUtf16(LiveScoreHostKey), QStringLiteral("http://127.0.0.1:9"));
    NetWorker worker;
    LivePublisherOptions options;
    options.Timeouts = {100, 200};
    LivePublisher publisher(worker, options);
    int visit = 0;
    for (auto _ : AState) {
        TQovLivescore snapshot = visitSnapshot(++visit);
        publisher.StartLiveExport(snapshot);
        publisher.StartLiveUpload(std::move(snapshot));
        if (visit % 64 == 0) {
            // The export writes run after the window's own work; drop them
            // here untimed, as the event loop would between visits.
            AState.PauseTiming();
            QCoreApplication::removePostedEvents(nullptr);
            AState.ResumeTiming();
        }
    }
    QCoreApplication::removePostedEvents(nullptr);
    SetProgramFolder(QString());
}
BENCHMARK(BM_QueueVisitSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
