// Program start up to the shown main window with its database open, in
// process and offscreen: the data module, the main window's creation and its
// first show (database check, upgrade, shared connection). The splash, which
// stays up for its own three seconds by design, is not part of it. Beside
// it a plain program's start, and the peak memory and loaded libraries of a
// start beside those of a minimal Qt program that shows the same window
// (bench/plain), each started in a process of its own.

#include "bench/support/PlainSql.h"
#include "bench/support/PlainWindow.h"
#include "bench/support/ProcessFigures.h"
#include "bench/support/StartMemory.h"
#include "engine/shell/MainBackground.h"
#include "engine/shell/MainMenu.h"
#include "engine/shell/StartupRoutines.h"
#include "platform/SettingsStore.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/Datamodule.h"
#include "storage/db/ProgramFolders.h"
#include "ui/shell/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Settings, program folder and Templates folder of one benchmark, inside a
// temporary folder of its own or in AFolder.
class StartupPlace {
public:
    explicit StartupPlace(const QString& AFolder = QString()) : FFolder(AFolder.isEmpty() ? FDir.path() : AFolder)
    {
        qov::UseSettingsFile(FFolder.filePath(QStringLiteral("settings.ini")));
        qov::SetProgramFolder(FFolder.filePath(QStringLiteral("program")));
        qov::SetTemplatesFolder(FFolder.filePath(QStringLiteral("templates")));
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
        qov::UseSettingsFile(FFolder.filePath(QStringLiteral("settings%1.ini").arg(++FRound)));
        QDir(FFolder.filePath(QStringLiteral("program"))).removeRecursively();
    }

private:
    QTemporaryDir FDir;
    QDir FFolder;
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
    QSize WindowSize() const { return FWindow.size(); }

private:
    qov::TdmDatamodule FDatamodule;
    qov::TfrmMDImain FWindow;
};

// The timed part of one start: a function of its own, so that callgrind
// counts it alone (`--toggle-collect='*StartProgram*'`).
[[gnu::noinline]] std::unique_ptr<StartedProgram> StartProgram()
{
    return std::make_unique<StartedProgram>();
}

// One start whose closing is not timed.
void TimedStart(benchmark::State& AState)
{
    std::unique_ptr<StartedProgram> program = StartProgram();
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

using MakeWindow = std::function<std::unique_ptr<QMainWindow>(const QString& ADatabase)>;

// One plain start, the timed part (a function of its own for callgrind's
// `--toggle-collect='*StartPlainProgram*'`): the window made by AMakeWindow,
// then the program's own database file opened with the bare engine with one
// read of a table, so that both sides read the same schema from the same
// file, and the window shown. False when the window could not be made or the
// file did not open; ADb is open (or null) either way.
[[gnu::noinline]] bool StartPlainProgram(const MakeWindow& AMakeWindow, const QString& ACopy,
                                         std::unique_ptr<QMainWindow>& AWindow, sqlite3*& ADb)
{
    AWindow = AMakeWindow(ACopy);
    if (!AWindow)
        return false;
    // Shown as the program shows its window on a start with the default
    // settings: maximised.
    AWindow->setWindowState(Qt::WindowMaximized);
    // The file opened as the program keeps it (write-ahead log, normal
    // syncs) with the bare engine.
    sqlite3_stmt* count = nullptr;
    const bool read =
        sqlite3_open_v2(QFile::encodeName(ACopy).constData(), &ADb, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(ADb, "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)
               == SQLITE_OK
        && (count = qov::bench::Prepare(ADb, "SELECT COUNT(*) FROM Players")) != nullptr
        && sqlite3_step(count) == SQLITE_ROW;
    sqlite3_finalize(count);
    if (!read)
        return false;
    AWindow->show();
    QApplication::processEvents();
    return true;
}

// Plain starts (StartPlainProgram) on the program's own database file, copied
// from a first start, in process.
void PlainStarts(benchmark::State& AState, const MakeWindow& AMakeWindow)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("plain.qov"));
    QSize programSize;
    {
        StartupPlace place;
        // The program is closed before the copy, so that its file holds every
        // change the start made.
        bool started = false;
        {
            const StartedProgram program;
            started = program.Started();
            programSize = program.WindowSize();
        }
        if (!started || !QFile::copy(qov::GetDatabaseFilename(), copy)) {
            AState.SkipWithError("no database file");
            return;
        }
    }
    // One start before the timed ones: its window is the size of the
    // program's.
    {
        std::unique_ptr<QMainWindow> window;
        sqlite3* db = nullptr;
        const bool started = StartPlainProgram(AMakeWindow, copy, window, db);
        sqlite3_close(db);
        if (!started || window->size() != programSize) {
            AState.SkipWithError("the plain window is not shown as the program's");
            return;
        }
    }
    for (auto _ : AState) {
        std::unique_ptr<QMainWindow> window;
        sqlite3* db = nullptr;
        if (!StartPlainProgram(AMakeWindow, copy, window, db)) {
            sqlite3_close(db);
            AState.SkipWithError(window ? "the file did not open" : "the window could not be made");
            break;
        }
        AState.PauseTiming();
        sqlite3_close(db);
        window.reset();
        AState.ResumeTiming();
    }
}

// A plain program's start beside it: a main window with a menu bar of one
// item.
void BM_StartPlain(benchmark::State& state)
{
    PlainStarts(state, [](const QString&) {
        auto window = std::make_unique<QMainWindow>();
        window->menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open"));
        return window;
    });
}
BENCHMARK(BM_StartPlain)->Unit(benchmark::kMillisecond);

// What the program's main window shows, for the plain window.
qov::bench::PlainWindowContent ProgramWindowContent()
{
    using qov::bench::PlainMenuEntry;
    qov::bench::PlainWindowContent content;
    const std::vector<qov::TMainMenuItem>& items = qov::MainMenuItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const qov::TMainMenuItem& item = items[i];
        PlainMenuEntry entry;
        switch (item.Entry) {
        case qov::TMainMenuEntry::Menu:
            entry.Entry = PlainMenuEntry::Menu;
            break;
        case qov::TMainMenuEntry::EndMenu:
            entry.Entry = PlainMenuEntry::EndMenu;
            break;
        case qov::TMainMenuEntry::Separator:
            entry.Entry = PlainMenuEntry::Separator;
            break;
        default:
            entry.Entry = PlainMenuEntry::Item;
        }
        entry.Caption = item.Caption;
        entry.Shortcut = item.Shortcut;
        entry.Hint = item.Hint;
        entry.Hidden = item.Hidden;
        entry.Submenu = item.Entry == qov::TMainMenuEntry::Menu && qov::OpensSubmenu(items, i);
        content.Menus.push_back(entry);
    }
    content.Legend = qov::LegendTexts();
    return content;
}

// The plain program's start with the window the program shows, made with
// bare Qt calls.
void BM_StartPlainSameWindow(benchmark::State& state)
{
    const qov::bench::PlainWindowContent content = ProgramWindowContent();
    PlainStarts(state,
                [&content](const QString& ADatabase) { return qov::bench::PlainSameWindow(ADatabase, content); });
}
BENCHMARK(BM_StartPlainSameWindow)->Unit(benchmark::kMillisecond);

// The peak resident memory in KiB and the loaded libraries of a started
// process, as it prints them; zeros when it did not tell.
struct StartFigures {
    double KiB = 0;
    double Libraries = 0;
};

StartFigures FiguresOf(const QString& AProgram, const QStringList& AArguments)
{
    QProcess process;
    process.start(AProgram, AArguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        return {};
    return {figures.front().toDouble(), figures.back().toDouble()};
}

double Median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    return AValues[AValues.size() / 2];
}

// Peak memory and loaded libraries of a start on the database of the last
// run (made by a first start before) and of the plain program
// (bench_plain_start beside this one) on a copy of that database, the
// medians of five starts of each, and the ratio of the memories.
void BM_PeakMemoryAtStart(benchmark::State& AState)
{
    QTemporaryDir folder;
    const QStringList program{QString::fromLatin1(qov::bench::kStartMemoryOption) + folder.path()};
    const QString self = QCoreApplication::applicationFilePath();
    const QString plainProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_plain_start");
    const QString plainDatabase = folder.filePath(QStringLiteral("plain.qov"));
    const QString content = folder.filePath(QStringLiteral("window.txt"));
    QFile contentFile(content);
    bool ready = FiguresOf(self, program).KiB > 0 && contentFile.open(QIODevice::WriteOnly)
                 && contentFile.write(qov::bench::PlainWindowText(ProgramWindowContent())) > 0;
    contentFile.close();
    {
        StartupPlace place(folder.path());
        ready = ready && QFile::copy(qov::GetDatabaseFilename(), plainDatabase);
    }
    if (!ready) {
        AState.SkipWithError("the first start failed");
        return;
    }
    std::vector<double> programKiB, plainKiB, programLibraries, plainLibraries;
    for (auto _ : AState) {
        for (int start = 0; start < 5; ++start) {
            const StartFigures ours = FiguresOf(self, program);
            const StartFigures plain = FiguresOf(plainProgram, {plainDatabase, content});
            if (ours.KiB <= 0 || plain.KiB <= 0) {
                AState.SkipWithError("a start did not tell its memory");
                return;
            }
            programKiB.push_back(ours.KiB);
            plainKiB.push_back(plain.KiB);
            programLibraries.push_back(ours.Libraries);
            plainLibraries.push_back(plain.Libraries);
        }
    }
    AState.counters["program_MiB"] = Median(programKiB) / 1024;
    AState.counters["plain_MiB"] = Median(plainKiB) / 1024;
    AState.counters["ratio"] = Median(programKiB) / Median(plainKiB);
    AState.counters["program_libraries"] = Median(programLibraries);
    AState.counters["plain_libraries"] = Median(plainLibraries);
}
BENCHMARK(BM_PeakMemoryAtStart)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int qov::bench::PrintPeakMemoryAtStart(const QString& AFolder)
{
    bool started = false;
    {
        StartupPlace place(AFolder);
        started = StartedProgram().Started();
    }
    return started ? PrintStartFigures() : 1;
}
