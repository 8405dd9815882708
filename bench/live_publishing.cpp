// What the GUI thread spends on the live snapshot of a visit: building it
// from the two score sheets, the strip and the stored match (legs won against
// the throw, the checkouts), and handing it to the export table and the
// upload queue. The worker sends to a port where nobody listens, so no
// server slows the figure; the GUI thread never waits for it.

#include "bench/support/BenchMatchFile.h"
#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/publishing/LivePublisher.h"
#include "engine/scoring/LiveSnapshot.h"
#include "platform/SettingsStore.h"
#include "platform/net/NetWorker.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace qov;

namespace {

void BM_BuildAndQueueVisitSnapshot(benchmark::State& AState)
{
    QTemporaryDir dir;
    UseSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    SetProgramFolder(dir.path());
    auto settings = NewRegistry(QStringLiteral("Settings"));
    settings->Write(QString::fromUtf16(LiveScoreHostKey), QStringLiteral("http://127.0.0.1:9"));
    settings->Write(QStringLiteral("FTPText"), QStringLiteral("Board 1: O'Brien v Doe\r\nBoard 2: Smith v Jones"));
    bench::MatchFile file;
    if (!file.FillOtherMatches(AState, 4))
        return;
    // The running match: ten legs stored, the eleventh on the sheets.
    const int match = file.PlayedMatch(10, 11, 12);

    ScoreSheet left;
    ScoreSheet right;
    left.SetOpponentGrid(&right);
    right.SetOpponentGrid(&left);
    right.SetSidePos(TScoreside::ssRight);
    for (ScoreSheet* sheet : {&left, &right}) {
        sheet->InitNewMatch();
        sheet->InitMatch(501, 0, 0, 0, 21, 0, false, false, sheet == &left);
        sheet->InitNewLeg();
        sheet->SetMatchID(match);
    }
    left.SetPlayerId(11);
    right.SetPlayerId(12);
    left.SetPlayerCountry(QStringLiteral("Ireland"));
    right.SetPlayerCountry(QStringLiteral("England"));
    for (int visit = 0; visit < 4; ++visit) {
        left.InsertScore(60, 3, -1, false);
        right.InsertScore(45, 3, -1, false);
    }
    TQovTopPanelData strip;
    strip.Legs.SetLeftvalue(6);
    strip.Legs.SetRightvalue(4);
    const TLiveSnapshotSides sides{strip,
                                   left,
                                   right,
                                   true,
                                   0,
                                   0,
                                   QStringLiteral("John O'Brien"),
                                   QStringLiteral("Jane Doe"),
                                   QString(),
                                   QString(),
                                   QStringLiteral("4711"),
                                   QStringLiteral("smith"),
                                   false};

    NetWorker worker;
    LivePublisherOptions options;
    options.Timeouts = {100, 200};
    LivePublisher publisher(worker, options);
    TLiveSnapshotBuilder builder(file.Db());
    int visit = 0;
    for (auto _ : AState) {
        builder.PublishLiveSnapshot(sides, true, true, publisher);
        if (++visit % 64 == 0) {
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
BENCHMARK(BM_BuildAndQueueVisitSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
