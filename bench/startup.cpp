// Program start up to the shown main window with its database open, in
// process and offscreen: the data module, the main window's creation and its
// first show (database check, upgrade, shared connection). The splash, which
// stays up for its own three seconds by design, is not part of it. Beside
// it a plain program's start, and the peak memory of a start beside that of
// a minimal Qt program, each started in a process of its own.

#include "bench/support/StartMemory.h"
#include "engine/shell/MainBackground.h"
#include "engine/shell/MainMenu.h"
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
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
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

// Plain starts: the window made by AMakeWindow (nullptr when it cannot be
// made), then the program's own database file (copied from a first start)
// opened on a connection with one read of a table, so that both sides read
// the same schema from the same file, and the window shown, in process.
void PlainStarts(benchmark::State& AState,
                 const std::function<std::unique_ptr<QMainWindow>(const QString& ADatabase)>& AMakeWindow)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("plain.qov"));
    {
        StartupPlace place;
        // The program is closed before the copy, so that its file holds every
        // change the start made.
        const bool started = StartedProgram().Started();
        if (!started || !QFile::copy(qov::GetDatabaseFilename(), copy)) {
            AState.SkipWithError("no database file");
            return;
        }
    }
    for (auto _ : AState) {
        std::unique_ptr<QMainWindow> window = AMakeWindow(copy);
        if (!window) {
            AState.SkipWithError("the window could not be made");
            break;
        }
        window->resize(1024, 768);
        qov::DbConnection connection;
        connection.SetConnectionString(QString(), copy);
        if (!connection.Open() || !connection.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Players")).isValid()) {
            AState.SkipWithError("the file did not open");
            break;
        }
        window->show();
        QApplication::processEvents();
        AState.PauseTiming();
        connection.Close();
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

// The central area of the plain window: the logo at the bottom right over
// the area's own background, two bands, a version line and the legend.
class PlainMdiArea : public QMdiArea {
public:
    explicit PlainMdiArea(const QImage& ALogo) : FLogo(ALogo) {}

protected:
    void paintEvent(QPaintEvent* AEvent) override
    {
        QMdiArea::paintEvent(AEvent);
        QPainter painter(viewport());
        const QRect area = viewport()->rect();
        painter.drawImage(area.right() - FLogo.width(), area.bottom() - FLogo.height(), FLogo);
        painter.fillRect(QRect(0, area.bottom() - 40, area.width(), 12), QColor(0, 0, 128));
        painter.fillRect(QRect(0, area.bottom() - 28, area.width(), 4), QColor(192, 192, 192));
        painter.setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
        painter.drawText(QPoint(10, 20), QStringLiteral("Version 1.0.0"));
        painter.setFont(QFont(QStringLiteral("Tahoma"), 10));
        const QStringList legend = qov::LegendTexts();
        for (int row = 0; row < legend.size(); ++row)
            painter.drawText(QPoint(10, 40 + 16 * row), legend.at(row));
    }

private:
    QImage FLogo;
};

// The plain program's start with the window the program shows, made with
// bare Qt calls: the same menus and items (captions, keys, hints), a status
// bar of the same panels (a link, the database, a button, a filler and a
// hidden progress bar), an MDI area painting the logo, the logo as the
// window's icon.
std::unique_ptr<QMainWindow> PlainSameWindow(const QString& ADatabase)
{
    const std::vector<qov::TMainMenuItem>& items = qov::MainMenuItems();
    auto window = std::make_unique<QMainWindow>();
    QMenu* barMenu = nullptr;
    QMenu* subMenu = nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const qov::TMainMenuItem& item = items[i];
        QMenu* parent = subMenu ? subMenu : barMenu;
        if (item.Entry == qov::TMainMenuEntry::Menu) {
            const bool sub = barMenu && qov::OpensSubmenu(items, i);
            QMenu* menu = sub ? barMenu->addMenu(item.Caption) : window->menuBar()->addMenu(item.Caption);
            menu->menuAction()->setVisible(!item.Hidden);
            if (sub) {
                subMenu = menu;
            } else {
                barMenu = menu;
                subMenu = nullptr;
            }
        } else if (item.Entry == qov::TMainMenuEntry::EndMenu) {
            subMenu = nullptr;
        } else if (item.Entry == qov::TMainMenuEntry::Separator) {
            parent->addSeparator();
        } else {
            auto* action = new QAction(item.Caption, parent);
            action->setShortcut(QKeySequence::fromString(item.Shortcut, QKeySequence::PortableText));
            action->setStatusTip(item.Hint);
            action->setVisible(!item.Hidden);
            parent->addAction(action);
        }
    }
    QStatusBar* status = window->statusBar();
    status->setSizeGripEnabled(false);
    auto* progress = new QProgressBar(status);
    progress->setVisible(false);
    status->addPermanentWidget(progress);
    auto* link = new QLabel(QStringLiteral("<a href=\"https://example.org\">example.org</a>"), status);
    link->setOpenExternalLinks(true);
    link->setFixedWidth(162);
    status->addWidget(link);
    auto* file = new QLabel(ADatabase, status);
    file->setFixedWidth(392);
    status->addWidget(file);
    auto* button = new QToolButton(status);
    button->setText(QStringLiteral("FW"));
    button->setFixedWidth(30);
    status->addWidget(button);
    status->addWidget(new QLabel(status), 1);
    QImage logo;
    logo.load(QStringLiteral(":/qovlogojpg"), "JPEG");
    window->setWindowIcon(QIcon(QPixmap::fromImage(logo)));
    window->setCentralWidget(new PlainMdiArea(logo));
    if (logo.isNull())
        return nullptr;
    return window;
}

void BM_StartPlainSameWindow(benchmark::State& state)
{
    PlainStarts(state, PlainSameWindow);
}
BENCHMARK(BM_StartPlainSameWindow)->Unit(benchmark::kMillisecond);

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
