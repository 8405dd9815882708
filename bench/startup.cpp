// Program start up to the shown main window with its database open, in
// process and offscreen: the data module, the main window's creation and its
// first show (database check, upgrade, shared connection). The splash, which
// stays up for its own three seconds by design, is not part of it. Beside
// it a plain program's start, and the peak memory of a start beside that of
// a minimal Qt program, each started in a process of its own.

#include "bench/support/StartMemory.h"
#include "engine/shell/StartupRoutines.h"
#include "platform/DbConnection.h"
#include "platform/SettingsStore.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/Datamodule.h"
#include "storage/db/ProgramFolders.h"
#include "ui/shell/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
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

// A plain program's start beside it: a shown main window with a menu bar
// and the program's own database file (made by a first start) opened on a
// connection with one read of a table, so that both sides read the same
// schema from the same file, in process.
void BM_StartPlain(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("plain.qov"));
    {
        StartupPlace place;
        if (!StartedProgram().Started() || !QFile::copy(qov::GetDatabaseFilename(), copy)) {
            state.SkipWithError("no database file");
            return;
        }
    }
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        window->menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open"));
        window->resize(1024, 768);
        qov::DbConnection connection;
        connection.SetConnectionString(QString(), copy);
        if (!connection.Open() || !connection.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Players")).isValid()) {
            state.SkipWithError("the file did not open");
            break;
        }
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        connection.Close();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartPlain)->Unit(benchmark::kMillisecond);

// The peak resident memory in KiB of a process started with the option
// for AWhich; 0 when it did not tell.
double PeakMemoryOf(const QString& AWhich)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(qov::bench::kStartMemoryOption) + AWhich});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return 0;
    return process.readAllStandardOutput().trimmed().toDouble();
}

// Peak memory of a start on the database of the last run (made by a first
// start before) and of a minimal Qt program, in MiB, and their ratio.
void BM_PeakMemoryAtStart(benchmark::State& AState)
{
    QTemporaryDir folder;
    const QString program = QStringLiteral("program=") + folder.path();
    double programKiB = PeakMemoryOf(program);
    double plainKiB = 0;
    for (auto _ : AState) {
        programKiB = PeakMemoryOf(program);
        plainKiB = PeakMemoryOf(QStringLiteral("plain"));
    }
    if (programKiB <= 0 || plainKiB <= 0) {
        AState.SkipWithError("a start did not tell its memory");
        return;
    }
    AState.counters["program_MiB"] = programKiB / 1024;
    AState.counters["plain_MiB"] = plainKiB / 1024;
    AState.counters["ratio"] = programKiB / plainKiB;
}
BENCHMARK(BM_PeakMemoryAtStart)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int qov::bench::PrintPeakMemoryAtStart(const QString& AWhich)
{
    if (AWhich.startsWith(QLatin1StringView("program="))) {
        const QDir folder(AWhich.mid(8));
        qov::UseSettingsFile(folder.filePath(QStringLiteral("settings.ini")));
        qov::SetProgramFolder(folder.filePath(QStringLiteral("program")));
        qov::SetTemplatesFolder(folder.filePath(QStringLiteral("templates")));
        const bool started = StartedProgram().Started();
        qov::SetTemplatesFolder(QString());
        qov::SetProgramFolder(QString());
        qov::UseSettingsFile(QString());
        if (!started)
            return 1;
    } else if (AWhich == QLatin1StringView("plain")) {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open"));
        window.resize(1024, 768);
        window.show();
        QApplication::processEvents();
    } else {
        return 1;
    }
    // The high-water mark of this process's own memory: getrusage would
    // also count the benchmark process it was forked from.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) {
            std::printf("%s\n", line.mid(6).trimmed().split(' ').front().constData());
            return 0;
        }
    return 1;
}
