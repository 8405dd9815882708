// The classic score window from the Enter of a visit to the window painted
// again with the visit's rows committed, the same for a visit typed into the
// window beside a plain window with the same widgets, and the end of a leg
// with all its rows (statistics, checkout, both saved legs, result, backup)
// committed; and the longest hold of the window's event loop while visits are
// typed with the caller on and a sound service that never answers.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/OpenClassicWindow.h"
#include "bench/support/PaintedWindow.h"
#include "bench/support/SilentSoundService.h"
#include "bench/support/TypedVisitWindows.h"
#include "engine/scoring/CallerSounds.h"
#include "platform/OnDemandLibrary.h"
#include "platform/SettingsStore.h"
#include "storage/db/ProgramFolders.h"
#include "tests/support/EventLoopHolds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <utility>

using namespace qov;
using qov::bench::MatchFile;
using qov::bench::OpenClassicWindow;
using qov::bench::PaintCounter;
using qov::bench::PaintPending;
using qov::bench::SilentSoundService;
using qov::bench::TurnReader;
using qov::bench::TypeIntoClassicWindow;
using qov::bench::TypeIntoPlainWindow;
using qov::bench::TypeKey;
using qov::test::EventLoopHolds;

namespace {

void BM_EnterVisit(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 1))
        return;
    OpenClassicWindow window(file);
    PaintCounter paints;
    for (auto _ : AState) {
        if (window.PointsToThrow() < 100) {
            AState.PauseTiming();
            paints.Pause();
            window.Enter(window.PointsToThrow());
            paints.Resume();
            AState.ResumeTiming();
            continue;
        }
        window.Enter(60);
    }
    paints.Report(AState);
}
BENCHMARK(BM_EnterVisit)->Unit(benchmark::kMillisecond);

// Visits of 60 typed into AWindow as the operator types them: the digits,
// then the Return, timed until the window is painted again. A leg near its
// end is checked out first, untimed. ATurn gives the side to throw and its
// points left, which every visit changes.
void TypeVisits(benchmark::State& AState, QWidget& AWindow, const TurnReader& ATurn)
{
    const auto type = [&AWindow](int AScore) {
        for (const QChar digit : QString::number(AScore))
            TypeKey(AWindow, Qt::Key(Qt::Key_0 + digit.digitValue()));
    };
    PaintCounter paints;
    for (auto _ : AState) {
        AState.PauseTiming();
        paints.Pause();
        if (const int left = ATurn().second; left < 100) {
            type(left);
            TypeKey(AWindow, Qt::Key_Return);
        }
        const std::pair<int, int> before = ATurn();
        type(60);
        paints.Resume();
        AState.ResumeTiming();
        TypeKey(AWindow, Qt::Key_Return);
        if (ATurn() == before) {
            AState.SkipWithError("the typed visit was not entered");
            break;
        }
    }
    paints.Report(AState);
}

void BM_TypedVisit(benchmark::State& AState)
{
    TypeIntoClassicWindow(AState, TypeVisits);
}
BENCHMARK(BM_TypedVisit)->Unit(benchmark::kMillisecond);

// The same visits in the plain window.
void BM_TypedVisitPlain(benchmark::State& AState)
{
    TypeIntoPlainWindow(AState, TypeVisits);
}
BENCHMARK(BM_TypedVisitPlain)->Unit(benchmark::kMillisecond);

// The same visits with the caller on and a sound service that never answers:
// the longest time the window's event loop was held while they were typed
// (the window only queues the calls; the sound worker waits on the service).
void BM_TypedVisitSilentSoundService(benchmark::State& AState)
{
    QTemporaryDir folder;
    UseSettingsFile(folder.filePath(QStringLiteral("settings.ini")));
    SetProgramFolder(folder.path() + u'/');
    QDir().mkpath(folder.filePath(QStringLiteral("qovsound")));
    for (const int score : {60, 100})
        QFile(SoundFile(QStringLiteral("an_") + QString::number(score))).open(QIODevice::WriteOnly);
    SetSoundOn(true);
    SetModuleFolder(QStringLiteral(TOLVANE_MODULE_DIR));
    {
        SilentSoundService service(QFile::encodeName(folder.filePath(QStringLiteral("pulse-native"))));
        if (!service.Listening()) {
            AState.SkipWithError("no socket for the silent sound service");
        } else {
            EventLoopHolds holds;
            TypeIntoClassicWindow(AState, TypeVisits);
            AState.counters["longest_hold_ms"] = double(holds.Longest());
        }
    }
    SetModuleFolder(QString());
    SetProgramFolder(QString());
    UseSettingsFile(QString());
}
BENCHMARK(BM_TypedVisitSilentSoundService)->Unit(benchmark::kMillisecond);

void BM_LegEnd(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 1))
        return;
    OpenClassicWindow window(file);
    PaintCounter paints;
    for (auto _ : AState) {
        AState.PauseTiming();
        paints.Pause();
        // Both sides down to 141, the side to throw checks out.
        for (const int score : {180, 180, 180, 180})
            window.Enter(score);
        paints.Resume();
        AState.ResumeTiming();
        window.Enter(141);
    }
    paints.Report(AState);
}
BENCHMARK(BM_LegEnd)->Unit(benchmark::kMillisecond);

}  // namespace
