// Program start up to the shown main window with its database open, in
// process and offscreen: the data module, the main window's creation and its
// first show (database check, upgrade, shared connection). The splash, which
// stays up for its own three seconds by design, is not part of it.

#include "engine/shell/StartupRoutines.h"
#include "platform/SettingsStore.h"
#include "storage/db/Datamodule.h"
#include "storage/db/ProgramFolders.h"
#include "ui/shell/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Settings, program folder and Templates folder of one benchmark, inside a
// temporary folder.
class StartupPlace {
public:
    StartupPlace()
    {
        qov::UseSettingsFile(FDir.filePath(QStringLiteral("settings.ini")));
        qov::SetProgramFolder(FDir.filePath(QStringLiteral("program")));
        qov::SetTemplatesFolder(FDir.filePath(QStringLiteral("templates")));
    }
    ~StartupPlace()
    {
        qov::SetTemplatesFolder(QString());
        qov::SetProgramFolder(QString());
        qov::UseSettingsFile(QString());
    }

    // Starts over with empty settings and an empty program folder.
    void Clear()
    {
        qov::UseSettingsFile(FDir.filePath(QStringLiteral("settings%1.ini").arg(++FRound)));
        QDir(FDir.filePath(QStringLiteral("program"))).removeRecursively();
    }

private:
    QTemporaryDir FDir;
    int FRound = 0;
};

// The data module and the main window, created and shown as the program
// starts them.
class StartedProgram {
public:
    StartedProgram()
        : FWindow(FDatamodule, {QStringLiteral("tolvane")})
    {
        FWindow.show();
        QApplication::processEvents();
    }

    bool Started() const { return FWindow.Started(); }

private:
    qov::TdmDatamodule FDatamodule;
    qov::TfrmMDImain FWindow;
};

// One start whose closing is not timed.
void TimedStart(benchmark::State& AState)
{
    auto program = std::make_unique<StartedProgram>();
    benchmark::DoNotOptimize(program->Started());
    AState.PauseTiming();
    program.reset();
    AState.ResumeTiming();
}

// A start on the database of the last run.
void BM_StartWithExistingDatabase(benchmark::State& state)
{
    StartupPlace place;
    if (!StartedProgram().Started()) {
        state.SkipWithError("the first start failed");
        return;
    }
    for (auto _ : state)
        TimedStart(state);
}
BENCHMARK(BM_StartWithExistingDatabase)->Unit(benchmark::kMillisecond);

// The very first start: empty settings, no database folder; the default
// database file is created with every table.
void BM_FirstStart(benchmark::State& state)
{
    StartupPlace place;
    for (auto _ : state) {
        state.PauseTiming();
        place.Clear();
        state.ResumeTiming();
        TimedStart(state);
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

}  // namespace
