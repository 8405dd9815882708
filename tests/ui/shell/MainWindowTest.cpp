#include "ui/shell/MainWindow.h"

#include "engine/shell/DatabaseCommands.h"
#include "engine/shell/RecentFiles.h"
#include "platform/DbConnection.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "platform/WindowMessages.h"
#include "platform/WorkFolder.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/Datamodule.h"
#include "storage/db/NameKeys.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/shell/MainRoutines.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/HistoryList.h"

#include "tests/support/NonFiles.h"
#include "tests/ui/shell/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

using namespace qov;

namespace qov::test {

// Children that carry the class names of the two score windows.
class TfrmMain : public QWidget {
    Q_OBJECT
};

class TfrmScore : public QWidget {
    Q_OBJECT
};

}  // namespace qov::test

namespace {

const QString Terminating = QStringLiteral("ERROR: The database file is in use by another process. Program terminating");

TEST_F(MainWindowTest, FirstStartWithEmptySettingsMakesAndOpensTheDefaultDatabase)
{
    TfrmMDImain& window = Create();
    // The window starts maximised unless the settings say otherwise.
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    window.show();

    EXPECT_TRUE(window.Started());
    EXPECT_FALSE(window.Terminated());
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("The last used database was not found.\r\nA new copy of the default "
                                         "database was created (")
                          + DefaultFile() + QLatin1Char(')')});
    EXPECT_EQ(OpenFile(), DefaultFile());
    EXPECT_EQ(CurrentSetting(), DefaultFile());
    EXPECT_EQ(SharedConnection(), &FDatamodule->adoConn);
    EXPECT_TRUE(FDatamodule->tbPlayers.Active());
    EXPECT_TRUE(FDatamodule->tbTeams.Active());
    EXPECT_EQ(window.windowTitle(), GetVersionFooter());
    EXPECT_TRUE(QFileInfo(TempPath(QStringLiteral("templates/tolvane.qov"))).isFile());
    EXPECT_FALSE(window.imgLogo.isNull());
    EXPECT_TRUE(window.sVersion.contains(window.sSmallVer));
    EXPECT_EQ(frmMDImain(), &window);

    const QList<QLabel*> labels = window.statusBar()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(),
                            [this](const QLabel* ALabel) { return ALabel->text() == DefaultFile(); }));

    // The next start finds the file and says nothing.
    Stop();
    EXPECT_EQ(frmMDImain(), nullptr);
    Script().ClearShown();
    EXPECT_TRUE(Start().Started());
    EXPECT_TRUE(Script().Shown().empty());
}

const QString LargeFonts = QStringLiteral(
    "Your screen is set to use \"Large fonts\".\r\nTolvane does not support the use of large fonts.\r\nYou "
    "may experience problems with the fonts in some screens or text boxes.");

TEST_F(MainWindowTest, LargeFontsWarningIsGivenAboveNinetySixDotsPerInchAtEveryStart)
{
    // A value that marked the warning as given once changes nothing.
    SettingsStore().setValue(QStringLiteral("Qov/Settings/LargeFontsWarned"), QStringLiteral("1"));
    const struct {
        int dpi;
        bool warned;
    } cases[] = {{-1, false}, {72, false}, {96, false}, {97, true}, {120, true}, {120, true}, {144, true}};
    for (const auto& c : cases) {
        Script().ClearShown();
        WarnLargeFonts(c.dpi);
        const auto messages = Script().Requests<MessageRequest>();
        ASSERT_EQ(messages.size(), c.warned ? 1u : 0u) << c.dpi;
        if (c.warned) {
            EXPECT_EQ(messages.front().kind, MsgKind::Information);
            EXPECT_EQ(messages.front().text, LargeFonts);
        }
    }
}

TEST_F(MainWindowTest, FirstShowChecksTheScreensDotsPerInch)
{
    // The offscreen screen has the normal 96 dots per inch: no warning at
    // the first start nor at the next.
    ASSERT_EQ(GetScreenDpi(), 96);
    EXPECT_TRUE(Start().Started());
    EXPECT_FALSE(Script().MessageTexts().contains(LargeFonts));
    Stop();
    Script().ClearShown();
    EXPECT_TRUE(Start().Started());
    EXPECT_TRUE(Script().Shown().empty());
}

// A screen of 144 dots per inch: Qt keeps its logical dpi at 96 and scales
// it by 1.5. QT_FONT_DPI is read as the application starts, so the case runs
// in a process of its own that the next case starts.
constexpr char kLargeScreenVariable[] = "TOLVANE_TEST_LARGE_SCREEN";

TEST_F(MainWindowTest, LargeScreenInAProcessOfItsOwn)
{
    if (!qEnvironmentVariableIsSet(kLargeScreenVariable))
        GTEST_SKIP() << "runs in the process that the next case starts";
    EXPECT_EQ(GetScreenDpi(), 144);
    EXPECT_TRUE(Start().Started());
    EXPECT_TRUE(Script().MessageTexts().contains(LargeFonts));
    // Every first show warns again.
    Stop();
    Script().ClearShown();
    EXPECT_TRUE(Start().Started());
    EXPECT_EQ(Script().MessageTexts(), QStringList{LargeFonts});
}

TEST(LargeFonts, AScreenOfMoreThanNinetySixDotsPerInchIsWarnedOf)
{
    const qov::test::CaseRun run =
        qov::test::RunCaseAlone(QStringLiteral("MainWindowTest.LargeScreenInAProcessOfItsOwn"),
                                {{QString::fromLatin1(kLargeScreenVariable), QStringLiteral("1")},
                                 {QStringLiteral("QT_FONT_DPI"), QStringLiteral("144")},
                                 {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}});
    EXPECT_TRUE(run.Passed) << run.Output.toStdString();
}

TEST_F(MainWindowTest, WindowThatDoesNotStartMaximisedHasTheNormalSize)
{
    RegWriteBool(QStringLiteral("Layout"), QStringLiteral("ShowMaximized"), false);
    TfrmMDImain& window = Create();
    EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.size(), NormalClientSize);
}

TEST_F(MainWindowTest, WindowStateMessageSetsNormalMinimisedOrMaximised)
{
    RegWriteBool(QStringLiteral("Layout"), QStringLiteral("ShowMaximized"), false);
    TfrmMDImain& window = Create();
    struct Case {
        qint64 lParam;
        Qt::WindowStates expected;
    };
    const Case cases[] = {
        {2, Qt::WindowMaximized},
        {3, Qt::WindowMaximized},  // other values change nothing
        {1, Qt::WindowMinimized},
        {0, Qt::WindowNoState},
        {-1, Qt::WindowNoState},
    };
    for (const Case& c : cases) {
        SendMessage(&window, msg::mainwindow::WindowState, 0, c.lParam);
        EXPECT_EQ(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), c.expected) << c.lParam;
    }
}

// Without a window manager nothing maximises the window: it takes the
// screen's free area itself.
TEST_F(MainWindowTest, AMaximisedWindowFillsTheScreensFreeArea)
{
    RegWriteBool(QStringLiteral("Layout"), QStringLiteral("ShowMaximized"), false);
    TfrmMDImain& window = Create();
    ASSERT_NE(window.screen(), nullptr);
    SendMessage(&window, msg::mainwindow::WindowState, 0, msg::mainwindow::wsMaximised);
    EXPECT_EQ(window.geometry(), window.screen()->availableGeometry());
}

// A child window opens whole inside the visible part of the area, shrunk
// where the area is smaller, whatever its opener made of it.
TEST_F(MainWindowTest, AChildOpensInsideTheVisibleArea)
{
    RegWriteBool(QStringLiteral("Layout"), QStringLiteral("ShowMaximized"), false);
    TfrmMDImain& window = Start();
    window.resize(800, 500);
    QMdiArea& area = *window.MdiArea();
    const QRect visible = area.viewport()->rect();
    const struct {
        QSize Size;
        QPoint At;
    } cases[] = {{{618, 454}, {500, 300}}, {{2000, 1500}, {0, 0}}, {{200, 100}, {-50, -40}}, {{200, 100}, {30, 20}}};
    for (const auto& c : cases) {
        auto* child = new QWidget;
        child->resize(c.Size);
        QWidget& frame = ShowAsChild(*child, &area);
        frame.move(c.At);
        QCoreApplication::sendPostedEvents(&frame, QEvent::MetaCall);
        EXPECT_TRUE(visible.contains(frame.geometry())) << c.Size.width() << "x" << c.Size.height();
        if (visible.contains(QRect(c.At, frame.size()))) {
            EXPECT_EQ(frame.pos(), c.At) << "a child in view stays where it is";
        }
        frame.close();
    }
}

// A form that cannot shrink to the visible part of the area scrolls inside
// its frame, its tool bar in view; the frame lies whole in the area.
TEST_F(MainWindowTest, AChildThatCannotShrinkToTheAreaScrollsInsideItsFrame)
{
    RegWriteBool(QStringLiteral("Layout"), QStringLiteral("ShowMaximized"), false);
    TfrmMDImain& window = Start();
    window.resize(800, 500);
    QMdiArea& area = *window.MdiArea();
    auto* form = new QWidget;
    auto* rows = new QVBoxLayout(form);
    auto* tools = new QToolBar(form);
    tools->addAction(QStringLiteral("Print"));
    rows->addWidget(tools);
    auto* sheet = new QWidget(form);
    sheet->setMinimumSize(1500, 1200);
    rows->addWidget(sheet);
    QWidget& frame = ShowAsChild(*form, &area);
    QCoreApplication::sendPostedEvents(&frame, QEvent::MetaCall);
    EXPECT_TRUE(area.viewport()->rect().contains(frame.geometry()));
    auto* scrolled = form->findChild<QScrollArea*>();
    ASSERT_NE(scrolled, nullptr);
    EXPECT_TRUE(scrolled->isAncestorOf(sheet));
    EXPECT_FALSE(scrolled->isAncestorOf(tools));
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(form->parentWidget()), &frame);
}

// A frame's place and size for a failure's message.
std::string Placed(const QRect& AFrame)
{
    return std::to_string(AFrame.width()) + "x" + std::to_string(AFrame.height()) + "+" + std::to_string(AFrame.x())
           + "+" + std::to_string(AFrame.y());
}

// Whether a frame lies whole in the screen's free area. On a screen scaled
// by a fraction (large fonts) the platform gives a frame in whole pixels
// rounded outwards: a pixel on each side is the rounding, not the frame.
bool InFreeArea(const QRect& AFrame, const QScreen& AScreen)
{
    const qreal scale = AScreen.devicePixelRatio();
    const int rounding = scale == std::floor(scale) ? 0 : 1;
    return AScreen.availableGeometry().marginsAdded({rounding, rounding, rounding, rounding}).contains(AFrame);
}

// The part of AControl that shows inside AOuter, one of the widgets it lies
// in: its rectangle cut by each widget between them (a scroll area's
// viewport among them), in AOuter's coordinates.
QRect ShownPart(const QWidget& AControl, const QWidget& AOuter)
{
    QRect shown(AControl.mapTo(&AOuter, QPoint(0, 0)), AControl.size());
    for (const QWidget* above = AControl.parentWidget(); above && above != &AOuter; above = above->parentWidget())
        shown &= QRect(above->mapTo(&AOuter, QPoint(0, 0)), above->size());
    return shown & AOuter.rect();
}

// A child that opens larger than the area shows the area's scroll bars until
// it is fitted: it is fitted to the area's room without them, and never to
// less than its form needs; a form that cannot fit even so scrolls inside
// its frame. Each case gives how much less than the room the form needs.
TEST_F(MainWindowTest, AChildLargerThanTheAreaFitsItsRoomWithoutScrollBarsAndIsNeverCut)
{
    RegWriteBool(QStringLiteral("Layout"), QStringLiteral("ShowMaximized"), false);
    TfrmMDImain& window = Start();
    window.resize(800, 500);
    QMdiArea& area = *window.MdiArea();
    QWidget& probe = ShowAsChild(*new QWidget, &area);
    const QMargins decoration = probe.contentsMargins();
    probe.close();
    const QSize room = RoomInArea(area);
    for (const int spare : {4, 0, -40}) {
        auto* form = new QWidget;
        auto* rows = new QVBoxLayout(form);
        rows->setContentsMargins(0, 0, 0, 0);
        auto* sheet = new QWidget(form);
        sheet->setMinimumSize(room.shrunkBy(decoration) - QSize(spare, spare));
        rows->addWidget(sheet);
        form->resize(2000, 1500);
        QWidget& frame = ShowAsChild(*form, &area);
        QCoreApplication::processEvents();
        EXPECT_TRUE(QRect(QPoint(), room).contains(frame.geometry()))
            << spare << ": " << Placed(frame.geometry()) << " in " << Placed(QRect(QPoint(), room));
        EXPECT_GE(form->width(), form->minimumSizeHint().width()) << spare;
        EXPECT_GE(form->height(), form->minimumSizeHint().height()) << spare;
        auto* scrolled = form->findChild<QScrollArea*>(QStringLiteral("scrolledContent"));
        EXPECT_EQ(scrolled != nullptr, spare < 0) << spare;
        // The area hides its scroll bars on a call queued once the child fits.
        QCoreApplication::processEvents();
        EXPECT_FALSE(area.horizontalScrollBar()->isVisible()) << spare;
        EXPECT_FALSE(area.verticalScrollBar()->isVisible()) << spare;
        frame.close();
    }
}

// The main window, maximised or at its normal size, lies whole in the
// screen's free area, and its smallest size leaves it room there.
TEST_F(MainWindowTest, TheMainWindowFitsTheScreen)
{
    for (const bool maximised : {true, false}) {
        RegWriteBool(QStringLiteral("Layout"), QStringLiteral("ShowMaximized"), maximised);
        TfrmMDImain& window = Start();
        QCoreApplication::processEvents();
        const QScreen& screen = *window.screen();
        EXPECT_TRUE(InFreeArea(window.frameGeometry(), screen))
            << (maximised ? "maximised: " : "normal: ") << Placed(window.frameGeometry()) << " on "
            << Placed(screen.availableGeometry());
        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
        EXPECT_TRUE(QRect(QPoint(), screen.availableSize()).contains(QRect(QPoint(), least)))
            << Placed(QRect(QPoint(), least));
        Stop();
    }
}

// Every window of the main menus opens over the maximised main window as a
// user opens it, the tournament window at the place and size it had on a
// larger screen: a child's frame lies whole in the visible part of the
// area, a window of its own in the screen's free area. The tournament
// window's pages shrink to the area: none of its pages needs the whole
// window to scroll.
TEST_F(MainWindowTest, EveryWindowOfTheMainMenusFitsTheScreen)
{
    Setting::Dx.Write(300);
    Setting::Dy.Write(200);
    Setting::Dw.Write(1900);
    Setting::Dh.Write(1400);
    TfrmMDImain& window = Start();
    QCoreApplication::processEvents();
    QMdiArea& area = *window.MdiArea();
    for (const char* command :
         {"M1_2",      "mnuRR",      "mnuPent",  "mnuSubAdd",  "mnuMaintain",  "mnuSRegSng",       "mnuSRegP",
          "mnuSRt",    "mnuImport",  "mnuFlags", "mnuPercent", "mnuMatchEdit", "mnuRoundtheboard", "mnuScRtc",
          "mnuPlog",   "mnuHighRTB", "Legs1",    "Outshots1",  "mnuAve",       "mnuAveDetail",     "mnuSave",
          "Matchlog2", "Preference1"}) {
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        window.Action(QString::fromLatin1(command))->trigger();
        QCoreApplication::processEvents();
        // The area hides its scroll bars on a call queued once the child fits.
        QCoreApplication::processEvents();
        const QList<QMdiSubWindow*> children = area.subWindowList();
        ASSERT_LE(children.size(), 1) << command;
        for (QMdiSubWindow* child : children) {
            EXPECT_TRUE(area.viewport()->rect().contains(child->geometry()))
                << command << ": " << Placed(child->geometry()) << " in " << Placed(area.viewport()->rect());
            const QSize least = child->minimumSizeHint();
            EXPECT_TRUE(child->width() >= least.width() && child->height() >= least.height())
                << command << ": " << Placed(child->geometry()) << " cuts its form, which needs " << least.width()
                << "x" << least.height();
            // A status line shows whole, never scrolled out of the window.
            for (const QStatusBar* line : child->findChildren<QStatusBar*>()) {
                if (line->isVisibleTo(child)) {
                    EXPECT_EQ(ShownPart(*line, *area.viewport()),
                              QRect(line->mapTo(area.viewport(), QPoint(0, 0)), line->size()))
                        << command << ": " << line->objectName().toStdString();
                }
            }
            if (qobject_cast<TfrmDraw*>(child->widget())) {
                EXPECT_EQ(child->widget()->findChild<QScrollArea*>(QStringLiteral("scrolledContent")), nullptr)
                    << command;
            }
            child->close();
        }
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->isVisible() && !before.contains(shown)) {
                EXPECT_TRUE(InFreeArea(shown->frameGeometry(), *shown->screen()))
                    << command << ": " << Placed(shown->frameGeometry()) << " on "
                    << Placed(shown->screen()->availableGeometry());
                shown->close();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Laptop screens at large font settings, each in a process of its own (the
// platform's screen and the fonts' dots per inch are set as it starts).
TEST(LargeFonts, TheMainWindowAndTheWindowsOfItsMenusFitLaptopScreens)
{
    for (const char* testCase : {"TheMainWindowFitsTheScreen", "EveryWindowOfTheMainMenusFitsTheScreen"})
        for (const QString& screen : {QStringLiteral("1280x800"), QStringLiteral("1366x768")})
            for (const QString& dpi : {QStringLiteral("120"), QStringLiteral("144")}) {
                const qov::test::CaseRun run = qov::test::RunCaseAlone(
                    QStringLiteral("MainWindowTest.") + QLatin1StringView(testCase),
                    {{QStringLiteral("QT_QPA_PLATFORM"),
                      QStringLiteral("offscreen:configfile=")
                          + qov::test::FixturePath(QStringLiteral("screens/%1.json").arg(screen))},
                     {QStringLiteral("QT_FONT_DPI"), dpi}});
                EXPECT_TRUE(run.Passed) << testCase << " on " << screen.toStdString() << " at " << dpi.toStdString()
                                        << " dpi\n"
                                        << run.Output.toStdString();
            }
}

// "Arrange" tiles the children side by side; where they need more room than
// the area has, the area scrolls to them and the main window keeps its size
// (it would otherwise grow past the screen).
TEST_F(MainWindowTest, ArrangeKeepsTheWindowsSizeAndScrollsToChildrenThatDoNotFit)
{
    RegWriteBool(QStringLiteral("Layout"), QStringLiteral("ShowMaximized"), false);
    TfrmMDImain& window = Start();
    window.resize(1280, 760);
    QMdiArea& area = *window.MdiArea();
    for (int i = 0; i < 2; ++i) {
        auto* child = new QWidget;
        child->setMinimumSize(700, 400);
        ShowAsChild(*child, &area);
    }
    QCoreApplication::sendPostedEvents();

    window.Action(QStringLiteral("Arrange1"))->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.size(), QSize(1280, 760));
    int right = 0;
    for (const QMdiSubWindow* child : area.subWindowList())
        right = std::max(right, child->geometry().right());
    EXPECT_GT(right, area.viewport()->width());
    EXPECT_EQ(area.horizontalScrollBar()->maximum(), right + 1 - area.viewport()->width());
}

TEST_F(MainWindowTest, DatabaseOnTheCommandLineIsOpenedAndRemembered)
{
    const QString club = TempPath(QStringLiteral("club.qov"));
    ASSERT_TRUE(CreateNewDatabaseFile(club));

    TfrmMDImain& window = Start({Program, club});

    EXPECT_TRUE(window.Started());
    EXPECT_EQ(OpenFile(), club);
    EXPECT_EQ(CurrentSetting(), club);
    EXPECT_EQ(RecentFiles(), QStringList{club});
    ASSERT_EQ(window.mnuHistory->Count(), 1);
    EXPECT_EQ(window.mnuHistory->getItem(0)->text(), QStringLiteral("club.qov"));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

// Once the started window is idle, the event loop keys the register's names
// of the program's connection a part at a time.
TEST_F(MainWindowTest, TheRegistersNamesAreKeyedOnceTheWindowIsIdle)
{
    const QString club = TempPath(QStringLiteral("club.qov"));
    ASSERT_TRUE(CreateNewDatabaseFile(club));
    {
        const std::unique_ptr<DbConnection> db = NewConnection();
        db->SetConnectionString(QStringLiteral("Data Source=") + club + u';');
        ASSERT_TRUE(db->Open());
        ASSERT_TRUE(
            db->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<900)"
                                       " INSERT INTO Players (Name) SELECT 'Player '||i FROM n")));
    }
    Start({Program, club});
    DbConnection& db = FDatamodule->adoConn;
    ASSERT_EQ(FillNameKeys(db, PlayerNames, 1), NameKeysFill::Partly);
    for (int round = 0; round < 100; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(FillNameKeys(db, PlayerNames, 1), NameKeysFill::Whole);
    EXPECT_EQ(FillNameKeys(db, TeamNames, 1), NameKeysFill::Whole);
}

// The start's cleaning of the database folder removes what runs of the
// program left there when they were killed (the private copy of an import's
// source, the staging folder of a download, the work folder of a backup) and
// nothing else: a folder of the copies' name of the operator's, links of the
// three names to folders with files (one of them such a leftover elsewhere)
// and the copy that another running program reads keep every file.
TEST_F(MainWindowTest, TheStartRemovesOnlyWhatKilledRunsLeftInTheDatabaseFolder)
{
    ASSERT_TRUE(QDir().mkpath(DatabaseFolder()));
    const QString source = TempPath(QStringLiteral("program/played.qov"));
    ASSERT_TRUE(CreateNewDatabaseFile(source));
    // A program that reads the source for an import, as far as its private
    // copy in the database folder; it holds the copy until its input ends.
    const auto startReader = [&](QProcess& AReader) {
        AReader.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tolvane_source_kill_driver"),
                      {source, QStringLiteral("1"), QStringLiteral("hold")});
        while (!AReader.canReadLine() && AReader.waitForReadyRead(30000)) {
        }
        return AReader.readLine().startsWith("visit 1 ");
    };
    QProcess killed;
    ASSERT_TRUE(startReader(killed));
    const QStringList killedCopy = test::NamesIn(DatabaseFolder());
    ASSERT_EQ(killedCopy.size(), 1);
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(30000));
    QProcess reading;
    ASSERT_TRUE(startReader(reading));
    QStringList readingCopy = test::NamesIn(DatabaseFolder());
    readingCopy.removeOne(killedCopy.at(0));
    ASSERT_EQ(readingCopy.size(), 1);
    const QString liveCopy = DatabaseFolder() + u'/' + readingCopy.at(0);

    QStringList gone{DatabaseFolder() + u'/' + killedCopy.at(0) + QStringLiteral("/source.qov")};
    QStringList kept{TempPath(QStringLiteral("mine/a.txt")), DatabaseFolder() + QStringLiteral("/.source-notes/a.txt"),
                     DatabaseFolder() + QStringLiteral("/.source-notes/sub/b.txt"),
                     liveCopy + QStringLiteral("/source.qov")};
    for (const QString& file : kept.mid(0, 3))
        test::WriteFileBytes(file, "the operator's");
    for (const QString& prefix :
         {QStringLiteral(".source-"), QStringLiteral(".download-"), QStringLiteral(".qovbackup-")}) {
        // What a killed run left, in the database folder and elsewhere.
        for (const QString& parent : {DatabaseFolder(), TempPath(QStringLiteral("elsewhere"))}) {
            ASSERT_TRUE(QDir().mkpath(parent));
            WorkFolder left(parent, prefix);
            test::WriteFileBytes(left.filePath(QStringLiteral("part")), "part");
            (parent == DatabaseFolder() ? gone : kept) << left.filePath(QStringLiteral("part"));
            left.Keep();
        }
        const QString target =
            prefix == QStringLiteral(".source-") ? QFileInfo(kept.last()).path() : TempPath(QStringLiteral("mine"));
        ASSERT_TRUE(QFile::link(target, DatabaseFolder() + u'/' + prefix + QStringLiteral("link")));
        kept << DatabaseFolder() + u'/' + prefix + QStringLiteral("link");
    }

    EXPECT_TRUE(Start().Started());
    for (const QString& file : gone)
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).path())) << file.toStdString();
    for (const QString& file : kept)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(test::FileBytes(kept.at(1)), "the operator's");
    EXPECT_TRUE(QFileInfo(DefaultFile()).isFile());

    // The reader, done, removes its copy itself.
    reading.closeWriteChannel();
    ASSERT_TRUE(reading.waitForFinished(30000));
    EXPECT_EQ(reading.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(reading.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(liveCopy));
}

TEST_F(MainWindowTest, BadFileOnTheCommandLineIsExplainedAndTheStartGoesOnWithTheLastGoodDatabase)
{
    ASSERT_TRUE(QDir().mkpath(DatabaseFolder()));
    ASSERT_TRUE(CreateNewDatabaseFile(DefaultFile()));
    const QString club = TempPath(QStringLiteral("club.qov"));
    ASSERT_TRUE(CreateNewDatabaseFile(club));
    SetDatabaseFilename(club);
    const QString bad = TempPath(QStringLiteral("bad.qov"));
    WriteTextFile(bad);
    const QString gone = TempPath(QStringLiteral("gone.qov"));

    struct Case {
        QString file;
        QString reason;
    };
    for (const Case& c : {Case{bad, QStringLiteral("The file is not a Tolvane database.")},
                          Case{gone, QStringLiteral("The file does not exist.")}}) {
        Script().ClearShown();
        TfrmMDImain& window = Start({Program, c.file});

        EXPECT_TRUE(window.Started()) << c.file.toStdString();
        EXPECT_FALSE(window.Terminated());
        EXPECT_EQ(Script().MessageTexts(),
                  QStringList{QStringLiteral("Database %1 failed to load!\r\n").arg(c.file) + c.reason});
        EXPECT_EQ(OpenFile(), club);
        EXPECT_EQ(CurrentSetting(), club);
        EXPECT_TRUE(RecentFiles().isEmpty());
        EXPECT_EQ(window.mnuHistory->Count(), 0);
        Stop();
    }
}

TEST_F(MainWindowTest, CorruptLastDatabaseFallsBackToTheDefaultOne)
{
    ASSERT_TRUE(QDir().mkpath(DatabaseFolder()));
    ASSERT_TRUE(CreateNewDatabaseFile(DefaultFile()));
    const QString corrupt = TempPath(QStringLiteral("corrupt.qov"));
    WriteTextFile(corrupt);
    SetDatabaseFilename(corrupt);

    TfrmMDImain& window = Start();

    EXPECT_TRUE(window.Started());
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("Database %1 failed to load!\r\nThe file is not a Tolvane database.")
                              .arg(corrupt)});
    EXPECT_EQ(OpenFile(), DefaultFile());
    EXPECT_EQ(CurrentSetting(), DefaultFile());
}

TEST_F(MainWindowTest, WithoutAnyDatabaseThatOpensTheStartTerminatesInOrder)
{
    ASSERT_TRUE(QDir().mkpath(DatabaseFolder()));
    WriteTextFile(DefaultFile());

    TfrmMDImain& window = Start();

    EXPECT_TRUE(window.Terminated());
    EXPECT_EQ(Script().MessageTexts(),
              (QStringList{QStringLiteral("Database %1 failed to load!\r\nThe file is not a Tolvane database.")
                               .arg(DefaultFile()),
                           QStringLiteral("ERROR: No database could be opened. Program terminating")}));
    EXPECT_EQ(window.windowTitle(), QString());
    // The window is still destroyed in order: the recovery flag is cleared.
    SetRecoveryFlag(true);
    Stop();
    EXPECT_FALSE(GetRecoveryFlag());
}

TEST_F(MainWindowTest, FileHeldByAnotherProcessEndsTheStartWithTheInUseMessage)
{
    const QString club = TempPath(QStringLiteral("club.qov"));
    ASSERT_TRUE(CreateNewDatabaseFile(club));
    // Another program's connection: it holds the file as long as it is open.
    DbConnection other;
    other.SetConnectionString(DatabaseConnectionString(club));
    ASSERT_TRUE(other.Open());

    TfrmMDImain& window = Start({Program, club});

    EXPECT_TRUE(window.Terminated());
    EXPECT_EQ(Script().MessageTexts(), QStringList{Terminating});
    EXPECT_FALSE(FDatamodule->adoConn.Connected());
    EXPECT_TRUE(RecentFiles().isEmpty());
}

class NewDatabaseRequestTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(DatabaseFolder()));
        ASSERT_TRUE(CreateNewDatabaseFile(DefaultFile()));
        ASSERT_TRUE(CreateNewDatabaseFile(DatabaseFolder() + QStringLiteral("/tolvane1.qov")));
        FNumbered = DatabaseFolder() + QStringLiteral("/tolvane2.qov");
    }

    QString FNumbered;
};

TEST_F(NewDatabaseRequestTest, DeclinedOfferLeavesTheNewFileBesideTheOpenOne)
{
    Script().Choose(1);
    TfrmMDImain& window = Start({Program, QStringLiteral("/NEWDB")});

    EXPECT_TRUE(window.Started());
    EXPECT_TRUE(QFileInfo(FNumbered).isFile());
    ASSERT_EQ(Script().Shown().size(), 1u);
    EXPECT_EQ(Script().Shown().front().text,
              QStringLiteral("Database %1 has been created.\r\nOpen the new database and set the database to active ?")
                  .arg(FNumbered));
    EXPECT_EQ(OpenFile(), DefaultFile());
    EXPECT_EQ(CurrentSetting(), DefaultFile());

    // Only the first connection acts on the request.
    EXPECT_FALSE(window.NewDatabasePending());
    EXPECT_TRUE(SwitchDatabase(DefaultFile(), FDatamodule->adoConn, nullptr, true));
    EXPECT_FALSE(QFileInfo::exists(DatabaseFolder() + QStringLiteral("/tolvane3.qov")));
}

TEST_F(NewDatabaseRequestTest, AcceptedOfferSwitchesToTheNewFile)
{
    Script().Choose(0);
    TfrmMDImain& window = Start({Program, QStringLiteral("/newdb")});

    EXPECT_TRUE(window.Started());
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Database %1 succesfully loaded").arg(FNumbered)});
    EXPECT_EQ(OpenFile(), FNumbered);
    EXPECT_EQ(CurrentSetting(), FNumbered);
    EXPECT_EQ(SharedConnection(), &FDatamodule->adoConn);
    EXPECT_TRUE(FDatamodule->tbPlayers.Active());
    EXPECT_EQ(RecentFiles().value(0), FNumbered);
    EXPECT_TRUE(FDatamodule->adoConn.TableNames()
                    .value_or(QStringList())
                    .contains(QStringLiteral("Players"), Qt::CaseInsensitive));
}

TEST_F(NewDatabaseRequestTest, NoRequestMakesNoFile)
{
    EXPECT_TRUE(Start().Started());
    EXPECT_FALSE(QFileInfo::exists(FNumbered));
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(MainWindowTest, CrashRestoreAtStartResumesTheNewestMatchAndStopsTheFirstShow)
{
    ASSERT_TRUE(QDir().mkpath(DatabaseFolder()));
    ASSERT_TRUE(CreateNewDatabaseFile(DefaultFile()));
    {
        DbConnection raw;
        raw.SetConnectionString(DatabaseConnectionString(DefaultFile()));
        ASSERT_TRUE(raw.Open());
        ASSERT_TRUE(raw.Execute(QStringLiteral("INSERT INTO Restore (MatchId, Matchdate, Title) VALUES (?, ?, ?)"),
                                {77, QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("Final")}));
    }
    SetRecoveryFlag(true);
    Script().Choose(0);

    TfrmMDImain& window = Create();
    std::vector<int> resumed;
    window.ResumeMatch = [&resumed](int AMatchId) { resumed.push_back(AMatchId); };
    window.show();

    EXPECT_EQ(resumed, std::vector<int>{77});
    EXPECT_FALSE(window.Started());
    EXPECT_FALSE(window.Terminated());
    EXPECT_FALSE(GetRecoveryFlag());
    EXPECT_TRUE(FDatamodule->adoConn.Connected());
}

TEST_F(MainWindowTest, ExitEndsTheLoopWithoutClosingTheChildren)
{
    TfrmMDImain& window = Start();
    QPointer<QMdiSubWindow> child = window.MdiArea()->addSubWindow(new QWidget);
    child->show();

    ASSERT_EQ(window.mnuClose->text(), QStringLiteral("E&xit"));
    window.mnuClose->trigger();

    EXPECT_TRUE(window.Terminated());
    EXPECT_TRUE(child && child->isVisible());
}

// A child that notes the order in which the children are closed.
class NotingChild : public QWidget {
public:
    NotingChild(QString AName, QStringList& AClosed) : FName(std::move(AName)), FClosed(AClosed) {}

protected:
    void closeEvent(QCloseEvent* AEvent) override
    {
        FClosed << FName;
        AEvent->accept();
    }

private:
    QString FName;
    QStringList& FClosed;
};

TEST_F(MainWindowTest, ClosingTheWindowClosesEveryChildLastFirst)
{
    TfrmMDImain& window = Start();
    QStringList closed;
    for (const QString& name : {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")})
        window.MdiArea()->addSubWindow(new NotingChild(name, closed))->show();

    EXPECT_TRUE(window.close());
    EXPECT_EQ(closed, (QStringList{QStringLiteral("third"), QStringLiteral("second"), QStringLiteral("first")}));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, RecoveryFlagFollowsTheOpenClassicScoreWindowsAndIsClearedAtTheEnd)
{
    TfrmMDImain& window = Start();
    window.MdiArea()->addSubWindow(new test::TfrmScore)->show();
    QPointer<QMdiSubWindow> classic = window.MdiArea()->addSubWindow(new test::TfrmMain);
    classic->show();

    // Other requests of the same message leave the flag alone.
    SendMessage(&window, msg::mainwindow::Command, 0, msg::mainwindow::mcMatchLogChanged);
    EXPECT_FALSE(GetRecoveryFlag());
    SendMessage(&window, msg::mainwindow::Command, 0, msg::mainwindow::mcRecoveryFlag);
    EXPECT_TRUE(GetRecoveryFlag());

    classic->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(classic.isNull());
    SendMessage(&window, msg::mainwindow::Command, 0, msg::mainwindow::mcRecoveryFlag);
    EXPECT_FALSE(GetRecoveryFlag());

    SetRecoveryFlag(true);
    Stop();
    EXPECT_FALSE(GetRecoveryFlag());
    EXPECT_EQ(GlobalDatabase(), nullptr);
}

TEST_F(MainWindowTest, SharedConnectionOpensAFileLeftWithTheClosedMarker)
{
    Start();
    DbConnection& connection = FDatamodule->adoConn;
    connection.Close();
    TQovDatabase::WriteDbHeader(DefaultFile(), false);
    ASSERT_EQ(TQovDatabase::DatabaseValidation(DefaultFile()), TDbReturnval::rvClosed);

    EXPECT_TRUE(connection.Open()) << connection.LastError().toStdString();
    connection.Close();
    EXPECT_EQ(TQovDatabase::DatabaseValidation(DefaultFile()), TDbReturnval::rvOpen);
}

TEST_F(MainWindowTest, SharedConnectionOpensAnotherFileLeftWithTheClosedMarker)
{
    Start();
    const QString other = TempPath(QStringLiteral("other.qov"));
    ASSERT_TRUE(CreateNewDatabaseFile(other));
    TQovDatabase::WriteDbHeader(other, false);
    ASSERT_EQ(TQovDatabase::DatabaseValidation(other), TDbReturnval::rvClosed);
    DbConnection& connection = FDatamodule->adoConn;
    connection.Close();

    // The marker of the file named in the connection string is opened, not
    // that of the file the connection had open before.
    connection.SetConnectionString(DatabaseConnectionString(other), other);
    EXPECT_TRUE(connection.Open()) << connection.LastError().toStdString();
    connection.Close();
    EXPECT_EQ(TQovDatabase::DatabaseValidation(other), TDbReturnval::rvOpen);
}

}  // namespace

#include "MainWindowTest.moc"
