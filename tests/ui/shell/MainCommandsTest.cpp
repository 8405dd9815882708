#include "engine/publishing/LivePublisher.h"
#include "engine/shell/MainMenu.h"
#include "engine/shell/RecentFiles.h"
#include "engine/shell/StatsRebuild.h"
#include "platform/DbConnection.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "platform/Zip.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/Datamodule.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/downloads/DownloadWindow.h"
#include "ui/games/ConfigAutoplay.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/PentathlonPage.h"
#include "ui/players/RegisterWindow.h"
#include "ui/publishing/DlgLiveScore.h"
#include "ui/scoring/ConfigMatch.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/MatchCueWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAccess.h"
#include "ui/shell/DatabaseCommands.h"
#include "ui/shell/MainCommands.h"
#include "ui/shell/MainRoutines.h"
#include "ui/stats/LegStatsWindow.h"
#include "ui/stats/MatchLogModel.h"
#include "ui/stats/MatchLogWindow.h"
#include "ui/stats/SixNationsWindow.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/HistoryList.h"
#include "ui/widgets/QovGrid.h"

#include "tests/support/DesktopSink.h"
#include "tests/ui/shell/MainWindowFixture.h"
#include "tests/ui/support/ShownTexts.h"
#include "tests/ui/support/TopLevelWindows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

using namespace qov;

namespace {

// A score window as the main window sees one: two sheets, the side of the
// last score, and the messages it receives.
class FakeScoreWindow : public QWidget, public TScoreWindowAccess {
public:
    FakeScoreWindow()
    {
        SetWindowTag(this, 1);
        FLeft.Sheet().SetOpponentGrid(&FRight.Sheet());
        FRight.Sheet().SetOpponentGrid(&FLeft.Sheet());
    }

    TScoreGrid& LeftSheet() override { return FLeft; }
    TScoreGrid& RightSheet() override { return FRight; }
    bool LastSide() const override { return FLastSide; }

    bool FLastSide = false;
    std::vector<std::pair<int, qint64>> FMessages;

protected:
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() != WinMessageEvent::eventType())
            return QWidget::event(AEvent);
        const auto* message = static_cast<WinMessageEvent*>(AEvent);
        FMessages.emplace_back(message->Msg, message->LParam);
        return true;
    }

private:
    TScoreGrid FLeft;
    TScoreGrid FRight;
};

class MainCommandsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(DatabaseFolder()));
        ASSERT_TRUE(CreateNewDatabaseFile(DefaultFile()));
    }

    void TearDown() override
    {
        SetRebuildAllStatsRoutine(nullptr);
        MainWindowTest::TearDown();
    }

    TfrmMDImain& Started()
    {
        TfrmMDImain& window = Start();
        EXPECT_TRUE(window.Started());
        Script().ClearShown();
        return window;
    }

    QPointer<QMdiSubWindow> OpenChild(QWidget* AForm, int ATag = 0)
    {
        SetWindowTag(AForm, ATag);
        QMdiSubWindow* child = FWindow->MdiArea()->addSubWindow(AForm);
        child->show();
        FWindow->MdiArea()->setActiveSubWindow(child);
        return child;
    }

    QString Database(const QString& AName) const
    {
        const QString file = TempPath(AName);
        EXPECT_TRUE(CreateNewDatabaseFile(file));
        return file;
    }

    void Trigger(const QString& AName) { FWindow->Action(AName)->trigger(); }

    // The last child window of the main window that is a T, or null.
    template <class T>
    T* ChildForm() const
    {
        T* form = nullptr;
        for (QWidget* child : ChildForms(*FWindow))
            if (auto* found = dynamic_cast<T*>(child))
                form = found;
        return form;
    }
};

TEST_F(MainCommandsTest, MenusListEveryCommandWithItsCaptionShortcutAndState)
{
    TfrmMDImain& window = Started();
    const std::vector<TMainMenuItem>& items = MainMenuItems();
    const std::vector<QKeySequence> keys = ShortcutOwners(items);
    for (size_t i = 0; i < items.size(); ++i) {
        const TMainMenuItem& item = items[i];
        if (item.Entry == TMainMenuEntry::EndMenu)
            continue;
        QAction* action = window.Action(item.Name);
        ASSERT_NE(action, nullptr) << item.Name.toStdString();
        if (item.Entry != TMainMenuEntry::Item)
            continue;
        EXPECT_EQ(action->text().section(QLatin1Char('\t'), 0, 0), item.Caption) << item.Name.toStdString();
        EXPECT_EQ(action->shortcut(), keys[i]) << item.Name.toStdString();
        if (keys[i].isEmpty() && !item.Shortcut.isEmpty()) {
            EXPECT_EQ(QKeySequence(action->text().section(QLatin1Char('\t'), 1), QKeySequence::NativeText),
                      QKeySequence::fromString(item.Shortcut, QKeySequence::PortableText))
                << item.Name.toStdString();
        }
        EXPECT_EQ(action->isVisible(), !item.Hidden) << item.Name.toStdString();
        // A hidden item takes no input at all; the Facebook log-off waits for
        // a log-on.
        if (!item.Hidden) {
            EXPECT_EQ(action->isEnabled(),
                      !PendingMainMenuCommands().contains(item.Name) && item.Name != u"mnuLogoffFace")
                << item.Name.toStdString();
        }
        EXPECT_EQ(action->statusTip(), item.Hint) << item.Name.toStdString();
    }

    QStringList bar;
    for (QAction* menu : window.menuBar()->actions())
        if (menu->isVisible())
            bar << menu->text();
    EXPECT_EQ(bar, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("Practice"),
                                QStringLiteral("&Tools"), QStringLiteral("&Downloads"), QStringLiteral("&View"),
                                QStringLiteral("&Settings"), QStringLiteral("Inf&o"), QStringLiteral("Databases"),
                                QStringLiteral("&Window")}));
    EXPECT_EQ(window.Menu(QStringLiteral("mnuSpeedReg"))->actions().size(), 3);
    EXPECT_TRUE(window.Menu(QStringLiteral("Tools1"))->actions().contains(window.Action(QStringLiteral("mnuSpeedReg"))));
    EXPECT_EQ(window.Action(QStringLiteral("N2"))->text(), QStringLiteral("General"));
    // A pending command stays disabled whatever enables it.
    window.SetCommandEnabled(QStringLiteral("mnuLp"), true);
    EXPECT_FALSE(window.Action(QStringLiteral("mnuLp"))->isEnabled());
    EXPECT_FALSE(window.windowIcon().isNull());
}

TEST_F(MainCommandsTest, SharedShortcutOpensTheDatabaseDialogNotTheOutshots)
{
    TfrmMDImain& window = Started();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Script().Files({});
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(Script().Shown().size(), 1u);
    EXPECT_EQ(Script().Shown().front().kind, QStringLiteral("file"));
    EXPECT_EQ(Script().Shown().front().caption, QStringLiteral("Open database"));
}

TEST_F(MainCommandsTest, CtrlTOpensTheTournamentWindowAsAChild)
{
    TfrmMDImain& window = Started();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    TfrmDraw* draw = ChildForm<TfrmDraw>();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->objectName(), QStringLiteral("frmDraw"));
    EXPECT_EQ(draw->windowTitle(), QStringLiteral("Tournament mode"));
    EXPECT_EQ(draw->CurrentPage(), TDrawPage::Tournaments);
    // On the Draw page with a tournament that does not exist: told, nothing open.
    TfrmDraw* opened = window.OpenDrawWindow(4711, 1);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->OpenTournamentId(), 0);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Tournament not found !")});
}

// "Exit" ends the program without closing its windows; a tournament window
// maximised then comes back maximised at the next start.
TEST_F(MainCommandsTest, AMaximisedTournamentWindowComesBackMaximisedAfterExitAndAStart)
{
    TfrmMDImain& window = Started();
    TfrmDraw* draw = window.OpenDrawWindow(0, 0);
    ASSERT_NE(draw, nullptr);
    ASSERT_EQ(Setting::Ws.Read(), 0);
    ChildFrame(*draw).showMaximized();
    QTimer::singleShot(0, &window, [&window] { window.mnuClose->trigger(); });
    QCoreApplication::exec();
    ASSERT_TRUE(window.Terminated());
    EXPECT_TRUE(draw->isVisible()) << "Exit closes no window";
    EXPECT_EQ(Setting::Ws.Read(), 2);

    Stop();
    TfrmMDImain& again = Started();
    TfrmDraw* reopened = again.OpenDrawWindow(0, 0);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(ChildFrame(*reopened).isMaximized());
}

// The match set-up has a form of a fixed size: it opens at that size while
// the tournament window is maximised, which stays so behind it, and a window
// that grows opened next is maximised again. Maximised by hand, the set-up's
// form keeps the top left corner.
TEST_F(MainCommandsTest, AFixedSizeFormOpensAtItsSizeBesideAMaximisedWindow)
{
    TfrmMDImain& window = Started();
    TfrmDraw* draw = window.OpenDrawWindow(0, 0);
    ASSERT_NE(draw, nullptr);
    ChildFrame(*draw).showMaximized();
    TfrmConfigMatch* wizard = ShowMatchSetup(*SharedConnection(), window.MdiArea());
    ASSERT_NE(wizard, nullptr);
    auto& setup = static_cast<QMdiSubWindow&>(ChildFrame(*wizard));
    EXPECT_FALSE(setup.isMaximized());
    EXPECT_TRUE(ChildFrame(*draw).isMaximized());

    Trigger(QStringLiteral("Matchlog2"));
    TfrmMatchLog* log = ChildForm<TfrmMatchLog>();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(ChildFrame(*log).isMaximized());

    setup.showMaximized();
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(setup.layout(), nullptr);
    EXPECT_EQ(wizard->pos(), setup.layout()->contentsRect().topLeft());
}

TEST_F(MainCommandsTest, CtrlAltROpensTheTournamentWindowOnItsRoundRobinPage)
{
    TfrmMDImain& window = Started();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(window.Action(QStringLiteral("mnuRR"))->isEnabled());
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    TfrmDraw* draw = ChildForm<TfrmDraw>();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->CurrentPage(), TDrawPage::RoundRobin);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(MainCommandsTest, CtrlAltEOpensTheTournamentWindowOnItsPentathlonPage)
{
    TfrmMDImain& window = Started();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(window.Action(QStringLiteral("mnuPent"))->isEnabled());
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    TfrmDraw* draw = ChildForm<TfrmDraw>();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->CurrentPage(), TDrawPage::Pentathlon);
    EXPECT_EQ(draw->PentathlonPage().LoadedId(), 0);
    // From the match log's list: the pentathlon is loaded.
    DbConnection& db = *SharedConnection();
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Pent (Title) VALUES ('Winter')")));
    const int id = static_cast<int>(db.LastInsertId());
    TfrmDraw* opened = window.OpenDrawWindow(id, 4);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->CurrentPage(), TDrawPage::Pentathlon);
    EXPECT_EQ(opened->PentathlonPage().LoadedId(), id);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(MainCommandsTest, RecentDatabaseOpensFromTheMenuAfterClosingTheChildren)
{
    TfrmMDImain& window = Started();
    const QString club = Database(QStringLiteral("club.qov"));
    window.mnuHistory->addFilename(club);
    ASSERT_EQ(window.mnuHistory->Count(), 1);
    QAction* entry = window.mnuHistory->getItem(0);
    EXPECT_EQ(entry->text(), QStringLiteral("club.qov"));
    EXPECT_EQ(entry->parent(), window.mnuFile);

    // Cancel changes nothing and says so.
    QPointer<QMdiSubWindow> child = OpenChild(new QWidget);
    Script().Choose(1);
    entry->trigger();
    EXPECT_EQ(Script().Shown().front().text,
              QStringLiteral("Open %1 ?\r\nALL OPEN WINDOWS WILL BE CLOSED !!").arg(club));
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Operation cancelled !")});
    EXPECT_TRUE(child && child->isVisible());
    EXPECT_EQ(OpenFile(), DefaultFile());

    Script().ClearShown();
    Script().Choose(0);
    entry->trigger();
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Database %1 succesfully loaded").arg(club)});
    EXPECT_TRUE(!child || !child->isVisible());
    EXPECT_EQ(OpenFile(), club);
    EXPECT_EQ(CurrentSetting(), club);
    EXPECT_EQ(window.mnuHistory->getItem(0)->text(), QStringLiteral("club.qov"));
}

// A database the downloads window opens closes every window, the downloads
// window among them, as every other switch does, and its match log opens.
TEST_F(MainCommandsTest, ADownloadedDatabaseOpensAfterClosingEveryWindow)
{
    TfrmMDImain& window = Started();
    QPointer<QMdiSubWindow> pinned = OpenChild(new QWidget, 499);
    QPointer<QMdiSubWindow> plain = OpenChild(new QWidget);
    Trigger(QStringLiteral("mnuDownlDb"));
    QPointer<TfrmDownload> downloads = window.MdiArea()->findChild<TfrmDownload*>();
    ASSERT_TRUE(downloads);
    const QString club = Database(QStringLiteral("club.qov"));
    downloads->OnOpenDatabase(club, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Database %1 succesfully loaded").arg(club)});
    EXPECT_EQ(OpenFile(), club);
    EXPECT_FALSE(downloads);
    EXPECT_TRUE(!pinned || !pinned->isVisible());
    EXPECT_TRUE(!plain || !plain->isVisible());
    const QList<QWidget*> open = ChildForms(window);
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(qobject_cast<TfrmMatchLog*>(open.constFirst()));
}

TEST_F(MainCommandsTest, AFileThatCannotBeOpenedIsExplainedAndChangesNothing)
{
    TfrmMDImain& window = Started();
    const QString text = TempPath(QStringLiteral("text.qov"));
    WriteTextFile(text);
    const QString held = Database(QStringLiteral("held.qov"));
    DbConnection other;
    other.SetConnectionString(DatabaseConnectionString(held));
    ASSERT_TRUE(other.Open());
    const QString gone = TempPath(QStringLiteral("gone.qov"));
    QPointer<QMdiSubWindow> child = OpenChild(new QWidget);

    const std::pair<QString, QString> cases[] = {
        {text, QStringLiteral("The file is not a Tolvane database.")},
        {held, QStringLiteral("The file is in use by another process.")},
        {gone, QStringLiteral("The file does not exist.")},
    };
    for (const auto& [file, reason] : cases) {
        Script().ClearShown();
        Script().Files({file}).Choose(0);
        Trigger(QStringLiteral("mnuOpenDb"));
        EXPECT_EQ(Script().Shown().at(1).text,
                  QStringLiteral("Open database %1?\r\nALL OPEN WINDOWS WILL BE CLOSED !!").arg(file));
        EXPECT_EQ(Script().MessageTexts(),
                  QStringList{QStringLiteral("Database %1 failed to load!\r\n").arg(file) + reason});
        EXPECT_TRUE(child && child->isVisible()) << file.toStdString();
        EXPECT_EQ(OpenFile(), DefaultFile());
        EXPECT_TRUE(FDatamodule->adoConn.Connected());
        EXPECT_EQ(CurrentSetting(), DefaultFile());
        EXPECT_EQ(window.mnuHistory->Count(), 0);
    }
}

TEST_F(MainCommandsTest, DatabasesMenuListsTheFolderAndReportsANameThatIsNoFile)
{
    TfrmMDImain& window = Started();
    ASSERT_EQ(window.dbMenu->actions().size(), 1);
    const QString other = DatabaseFolder() + QStringLiteral("/other.qov");
    ASSERT_TRUE(CreateNewDatabaseFile(other));
    ASSERT_TRUE(QDir().mkpath(DatabaseFolder() + QStringLiteral("/odd.qov")));
    window.FillDatabasesMenu();
    QHash<QString, QAction*> items;
    for (QAction* item : window.dbMenu->actions())
        items.insert(item->text(), item);
    ASSERT_EQ(items.size(), 3);

    items.value(QStringLiteral("odd.qov"))->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{DatabaseFolder() + QStringLiteral("/odd.qov does not exist !")});

    Script().ClearShown();
    Script().Choose(0);
    items.value(QStringLiteral("other.qov"))->trigger();
    EXPECT_EQ(OpenFile(), other);
}

// A file whose name holds a "&" shows whole in the menu and opens from it.
TEST_F(MainCommandsTest, DatabasesMenuShowsANameWithAnAmpersandWhole)
{
    TfrmMDImain& window = Started();
    const QString club = DatabaseFolder() + QStringLiteral("/Smith & Sons.qov");
    ASSERT_TRUE(CreateNewDatabaseFile(club));
    window.FillDatabasesMenu();
    QAction* shown = nullptr;
    for (QAction* item : window.dbMenu->actions())
        if (item->iconText() == QStringLiteral("Smith & Sons.qov"))
            shown = item;
    ASSERT_NE(shown, nullptr);
    Script().Choose(0);
    shown->trigger();
    EXPECT_EQ(OpenFile(), club);
}

// A file downloaded or made while the program runs is in the menu when it
// next opens, and the menu lists the files by name.
TEST_F(MainCommandsTest, DatabasesMenuShowsFilesMadeDuringTheSessionInOrderOfName)
{
    TfrmMDImain& window = Started();
    for (const QString& name : {QStringLiteral("zeta.qov"), QStringLiteral("Alpha.qov"), QStringLiteral("beta.qov")})
        ASSERT_TRUE(CreateNewDatabaseFile(DatabaseFolder() + u'/' + name));
    Q_EMIT window.dbMenu->aboutToShow();
    QStringList names;
    for (const QAction* item : window.dbMenu->actions())
        names << item->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha.qov"), QStringLiteral("beta.qov"),
                                  QStringLiteral("tolvane.qov"), QStringLiteral("zeta.qov")}));
}

TEST_F(MainCommandsTest, NewDatabaseIsNamedByTheDialogAndOpened)
{
    Started();
    const QString made = TempPath(QStringLiteral("made.qov"));
    Script().Choose(0).Files({made});
    Trigger(QStringLiteral("mnuCreateDb"));
    EXPECT_EQ(
        Script().MessageTexts(),
        (QStringList{QStringLiteral("IF ANSWERING YES TO SET THE NEW DATABASE AS ACTIVE, ALL OPEN WINDOWS IN TOLVANE "
                                    "WILL BE CLOSED !"),
                     QStringLiteral("Database %1 succesfully loaded").arg(made)}));
    EXPECT_EQ(OpenFile(), made);
    EXPECT_TRUE(FDatamodule->adoConn.TableNames()
                    .value_or(QStringList())
                    .contains(QStringLiteral("Players"), Qt::CaseInsensitive));

    // "No" makes nothing.
    Script().ClearShown();
    Script().Choose(1);
    Trigger(QStringLiteral("mnuCreateDb"));
    EXPECT_EQ(OpenFile(), made);
    EXPECT_TRUE(Script().AllAnswersUsed());
}

TEST_F(MainCommandsTest, DatabasesFromAListAreMadeInTheExportFolderWhichIsShown)
{
    Started();
    test::DesktopSink desktop({QStringLiteral("file"), QStringLiteral("https")});
    const QString list = TempPath(QStringLiteral("names.txt"));
    QFile out(list);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("club\nclub.qov\nC:\\other\\club2.txt\n");
    out.close();

    Script().Files({list});
    Trigger(QStringLiteral("mnuQovDbs"));
    EXPECT_EQ(Script().Shown().front().caption, QStringLiteral("Open textfile with Qov filenames"));
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("Created 3 empty databases from textfile %1").arg(list)});
    const QString exportFolder = GetExportFolder(false);
    EXPECT_TRUE(QFileInfo(exportFolder + QStringLiteral("/club2.txt.qov")).isFile());
    ASSERT_EQ(desktop.Opened.size(), 1);
    EXPECT_EQ(QDir::cleanPath(desktop.Opened.front().toLocalFile()), exportFolder);

    // Cancelled: no message, the folder is still shown.
    Script().ClearShown();
    Script().Files({});
    Trigger(QStringLiteral("mnuQovDbs"));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(desktop.Opened.size(), 2);
}

TEST_F(MainCommandsTest, RebuildShowsItsProgressAndReportsFailureAsFailure)
{
    TfrmMDImain& window = Started();
    std::vector<std::pair<int, int>> seen;
    Result<void> result;
    SetRebuildAllStatsRoutine([&](const TRebuildProgress& AProgress, DbConnection&) -> Result<void> {
        EXPECT_TRUE(QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor)
            << "the wait cursor shows while the rebuild runs";
        for (int i = 1; i <= 3; ++i) {
            AProgress(i, 3);
            EXPECT_TRUE(window.pBar->isVisible());
            seen.emplace_back(window.pBar->value(), window.pBar->maximum());
        }
        return result;
    });

    Script().Choose(1);
    Trigger(QStringLiteral("mnuRebuild"));
    EXPECT_TRUE(seen.empty());

    Script().Choose(0);
    Trigger(QStringLiteral("mnuRebuild"));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_FALSE(window.pBar->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Stats succesfully rebuilt !")});

    Script().ClearShown();
    result = Failure{QStringLiteral("1 of 3 matches were left as they were")};
    Script().Choose(0);
    Trigger(QStringLiteral("mnuRebuild"));
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("The stats could not be rebuilt completely !\r\n"
                                                                  "1 of 3 matches were left as they were")});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a failed rebuild gives the cursor back too";

    // The routine of the program itself runs on an empty database.
    SetRebuildAllStatsRoutine(nullptr);
    EXPECT_TRUE(RebuildAllStats({}, *SharedConnection()));
    SharedConnection()->Execute(QStringLiteral("ALTER TABLE Matchlog RENAME TO Gone"));
    EXPECT_FALSE(RebuildAllStats({}, *SharedConnection())) << "matches that cannot be listed are a failure";
    SharedConnection()->Execute(QStringLiteral("ALTER TABLE Gone RENAME TO Matchlog"));
}

TEST_F(MainCommandsTest, BackupPutsTheDatabaseIntoAZipBesideItAndNamesIt)
{
    Started();
    Trigger(QStringLiteral("mnuBackup"));
    const QStringList shown = Script().MessageTexts();
    ASSERT_EQ(shown.size(), 1);
    const QString prefix = QStringLiteral(" backed up to file ");
    ASSERT_TRUE(shown.front().contains(prefix)) << shown.front().toStdString();
    const QString archive = shown.front().mid(shown.front().indexOf(prefix) + prefix.size());
    EXPECT_TRUE(archive.endsWith(QStringLiteral(".zip"))) << archive.toStdString();
    EXPECT_TRUE(QFileInfo::exists(archive)) << archive.toStdString();
}

// The maker's upload server in a few lines, served by the test's event loop:
// takes "senddb", answers "qovdb" and keeps the archive that follows.
class UploadListener : public QObject {
public:
    UploadListener()
    {
        EXPECT_TRUE(FServer.listen(QHostAddress::LocalHost));
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = FServer.nextPendingConnection();
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                *received += socket->readAll();
                if (*received == "senddb\r\n") {
                    socket->write("qovdb\r\n");
                    received->clear();
                    return;
                }
                if (received->size() < 8)
                    return;
                const qint32 size = qFromBigEndian<qint32>(received->constData());
                const qint32 nameLength = qFromBigEndian<qint32>(received->constData() + 4);
                if (received->size() < 8 + nameLength + size)
                    return;
                Archives << received->mid(8 + nameLength, size);
                socket->write("thanks\r\n");
                socket->disconnectFromHost();
            });
        });
    }
    int Port() const { return FServer.serverPort(); }
    QList<QByteArray> Archives;

private:
    QTcpServer FServer;
};

// A port of this machine where nobody listens.
int ClosedPort()
{
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    return server.serverPort();
}

// What a live-score publisher was asked to send.
class RecordingPublisher : public TLiveSnapshotSink {
public:
    void StartLiveUpload(TQovLivescore) override {}
    void StartLiveExport(TQovLivescore) override {}
    void StartLiveTextUpload(const QString& AUser, const QString& ASerial, bool AShowBrowser) override
    {
        TextUploads << QStringList{AUser, ASerial, AShowBrowser ? QStringLiteral("browser") : QString()};
    }
    QList<QStringList> TextUploads;
};

class MainUploadCommandsTest : public MainCommandsTest {
protected:
    void SetUp() override
    {
        MainCommandsTest::SetUp();
        NewRegistry(QString())->Write(QString::fromUtf16(LiveScoreUserKey), QStringLiteral("smith"));
        NewRegistry(QString())->Write(QString::fromUtf16(LiveScoreIdKey), QStringLiteral("4711"));
        auto settings = NewRegistry(QStringLiteral("Settings"));
        settings->Write(QStringLiteral("UploadHost"), QStringLiteral("127.0.0.1"));
        settings->Write(QStringLiteral("MailHost"), QStringLiteral("127.0.0.1"));
    }

    void UploadTo(int APort) { NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("UploadPort"), APort); }

    // The messages of a command whose transfer runs on the worker.
    QStringList MessagesOf(const QString& ACommand)
    {
        Script().ClearShown();
        Trigger(ACommand);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Script().MessageTexts().isEmpty(); }, 30000)) << ACommand.toStdString();
        return Script().MessageTexts();
    }

    // The first line of the note inside an uploaded archive, and its entries.
    std::pair<QString, QStringList> NoteOf(const QByteArray& AArchive)
    {
        const QString name = TempPath(QStringLiteral("received.zip"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AArchive);
        file.close();
        const QString folder = TempPath(QStringLiteral("received"));
        QDir(folder).removeRecursively();
        EXPECT_TRUE(Unzip(name, folder));
        QFile note(folder + QStringLiteral("/n.txt"));
        EXPECT_TRUE(note.open(QIODevice::ReadOnly));
        return {QString::fromUtf8(note.readLine()).trimmed(), ZipEntryNames(name)};
    }

    static QStringList ZipsIn(const QString& AFolder) { return QDir(AFolder).entryList({QStringLiteral("*.zip")}); }
};

TEST_F(MainUploadCommandsTest, UploadsCarryTheInstallationsIdentityAndLeaveNoArchiveBehind)
{
    Started();
    UploadListener server;
    UploadTo(server.Port());
    // The working window shows while the transfer runs and goes with it.
    Trigger(QStringLiteral("mnuUpload"));
    EXPECT_EQ(test::WorkingWindowTexts(), QStringList{QStringLiteral("UPLOADING.....")});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Script().MessageTexts().isEmpty(); }, 30000));
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Upload done !")});
    EXPECT_TRUE(test::WorkingWindowTexts().isEmpty());
    ASSERT_EQ(server.Archives.size(), 1);
    const auto [databaseNote, databaseEntries] = NoteOf(server.Archives.at(0));
    EXPECT_EQ(databaseNote, QStringLiteral("smith - 4711"));
    EXPECT_EQ(databaseEntries, (QStringList{QFileInfo(DefaultFile()).fileName(), QStringLiteral("n.txt")}));
    EXPECT_TRUE(ZipsIn(DatabaseFolder()).isEmpty());

    const QString chosen = TempPath(QStringLiteral("results.csv"));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a;b\r\n");
    file.close();
    Script().Files({chosen});
    EXPECT_EQ(MessagesOf(QStringLiteral("mnuUploadAny")), QStringList{QStringLiteral("Upload done !")});
    ASSERT_EQ(server.Archives.size(), 2);
    const auto [fileNote, fileEntries] = NoteOf(server.Archives.at(1));
    EXPECT_EQ(fileNote, QStringLiteral("smith-4711"));
    EXPECT_EQ(fileEntries, (QStringList{QStringLiteral("results.csv"), QStringLiteral("n.txt")}));
    EXPECT_EQ(ZipsIn(TempPath(QString())), QStringList{QStringLiteral("received.zip")});

    // Cancelling the file choice sends nothing.
    Script().ClearShown();
    Script().Files({});
    Trigger(QStringLiteral("mnuUploadAny"));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_TRUE(Script().AllAnswersUsed());
}

TEST_F(MainUploadCommandsTest, ADeadUploadOrMailServerIsReportedAndTheArchiveStillGoes)
{
    Started();
    UploadTo(ClosedPort());
    for (const char* command : {"mnuUpload", "mnuMailDb"}) {
        const QStringList shown = MessagesOf(QString::fromLatin1(command));
        ASSERT_EQ(shown.size(), 1) << command;
        EXPECT_NE(shown.front(), QStringLiteral("Upload done !")) << command;
        EXPECT_FALSE(shown.front().contains(QStringLiteral("successfully"))) << command;
        EXPECT_EQ(Script().Shown().front().kind, QStringLiteral("message"));
        EXPECT_TRUE(ZipsIn(DatabaseFolder()).isEmpty()) << command;
        EXPECT_TRUE(test::WorkingWindowTexts().isEmpty()) << command;
    }
}

TEST_F(MainUploadCommandsTest, LiveScoreTitleIsEditedAndPublishedOnlyWhenTheOperatorSaysSo)
{
    Started();
    auto publisher = std::make_unique<RecordingPublisher>();
    RecordingPublisher& sent = *publisher;
    SetLivePublishing(std::move(publisher));
    const auto saveTitle = [](const QString& ATitle) {
        return [ATitle](QDialog& ADialog) {
            static_cast<TfrmDlgLiveScore&>(ADialog).txtTitle->setText(ATitle);
            return int(QDialog::Accepted);
        };
    };
    Script().Dialog(saveTitle(QStringLiteral("Club final"))).Choose(1);
    Trigger(QStringLiteral("mnuLiveSet"));
    EXPECT_EQ(NewRegistry(QStringLiteral("Settings"))->Read(QStringLiteral("FTPHeader"), QString()),
              QStringLiteral("Club final"));
    EXPECT_TRUE(sent.TextUploads.isEmpty());

    Script().Dialog(saveTitle(QStringLiteral("Semi final"))).Choose(0);
    Trigger(QStringLiteral("mnuLiveSet"));
    EXPECT_EQ(Script().Shown().back().text, QStringLiteral("Publish title and text to your live scoring page?"));
    EXPECT_EQ(sent.TextUploads, (QList<QStringList>{{QStringLiteral("smith"), QStringLiteral("4711"),
                                                     QStringLiteral("browser")}}));

    // Cancelling the dialog asks nothing more.
    Script().Dialog([](QDialog&) { return int(QDialog::Rejected); });
    Trigger(QStringLiteral("mnuLiveSet"));
    EXPECT_EQ(sent.TextUploads.size(), 1);
    EXPECT_TRUE(Script().AllAnswersUsed());
    SetLivePublishing(nullptr);
}

TEST_F(MainCommandsTest, ConfigureAutoplayOpensTheTemplateEditorAndTellsTheScoreWindows)
{
    Started();
    auto* score = new FakeScoreWindow;
    OpenChild(score, 1);
    auto* other = new FakeScoreWindow;
    OpenChild(other, 0);
    Trigger(QStringLiteral("mnuConfigAuto"));
    TfrmConfigAutoplay* editor = ChildForm<TfrmConfigAutoplay>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Create or edit practice templates"));
    EXPECT_GT(editor->lstSavePractice->count(), 0);
    EXPECT_EQ(score->FMessages, (std::vector<std::pair<int, qint64>>{{msg::scorewindow::TemplatesChanged, 0}}));
    EXPECT_TRUE(other->FMessages.empty());
}

TEST_F(MainCommandsTest, TheLegStatisticsStartFromTheActiveScoreWindowsStartScore)
{
    TfrmMDImain& window = Started();
    EXPECT_EQ(CurrentStartScore(window), 501) << "without a score window";
    auto* score = new FakeScoreWindow;
    score->LeftSheet().Sheet().SetGameFormat(301);
    QPointer<QMdiSubWindow> scoreChild = OpenChild(score, 1);
    EXPECT_EQ(CurrentStartScore(window), 301);

    // Another window in front: of Tag 0 the statistics open for 501, of any
    // other Tag they do not open.
    OpenChild(new QWidget);
    EXPECT_EQ(CurrentStartScore(window), 501) << "an active window of Tag 0";
    OpenChild(new QWidget, 5);
    EXPECT_EQ(CurrentStartScore(window), std::nullopt) << "an active window of another Tag";
    Trigger(QStringLiteral("Outshots1"));
    EXPECT_EQ(ChildForm<TfrmLegs>(), nullptr);
    window.MdiArea()->setActiveSubWindow(scoreChild);
    Trigger(QStringLiteral("Outshots1"));
    EXPECT_NE(ChildForm<TfrmLegs>(), nullptr);
}

TEST_F(MainCommandsTest, ReopenRequestReconnectsSilentlyAndMakesMissingTablesAgain)
{
    TfrmMDImain& window = Started();
    ASSERT_TRUE(FDatamodule->adoConn.Execute(QStringLiteral("DROP TABLE Hits")));
    SendMessage(&window, msg::mainwindow::ReopenDatabase);
    EXPECT_TRUE(Script().Shown().empty()) << Script().MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(FDatamodule->adoConn.Connected());
    EXPECT_TRUE(FDatamodule->adoConn.TableNames()
                    .value_or(QStringList())
                    .contains(QStringLiteral("Hits"), Qt::CaseInsensitive));

    // With the current file deleted it does nothing.
    ASSERT_TRUE(QFile::remove(DefaultFile()));
    SendMessage(&window, msg::mainwindow::ReopenDatabase);
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(MainCommandsTest, MatchCommandsNeedAnActiveScoreWindow)
{
    TfrmMDImain& window = Started();
    const QString noMatch = QStringLiteral("No match started !\r\nChoose \"New Match\" from File menu.");
    const QString notActive =
        QStringLiteral("No match window is active or in focus !\r\nActivate a match window and try again.");
    for (const char* command : {"mnuUndo", "M1_4"}) {
        Script().ClearShown();
        Trigger(QString::fromLatin1(command));
        EXPECT_EQ(Script().MessageTexts(), QStringList{noMatch}) << command;
    }
    // The hidden tie-break item is reached from code only.
    Script().ClearShown();
    ToggleTieBreak(window);
    EXPECT_EQ(Script().MessageTexts(), QStringList{noMatch});
    EXPECT_FALSE(window.mnuTieBreak->isChecked());
    // Opening "&Edit" follows the score windows.
    Q_EMIT window.Menu(QStringLiteral("Edit1"))->aboutToShow();
    EXPECT_FALSE(window.mnuUndo->isEnabled());

    auto* score = new FakeScoreWindow;
    OpenChild(score, 1);
    OpenChild(new QWidget);
    Q_EMIT window.Menu(QStringLiteral("Edit1"))->aboutToShow();
    EXPECT_TRUE(window.mnuUndo->isEnabled());
    Script().ClearShown();
    Trigger(QStringLiteral("mnuUndo"));
    EXPECT_EQ(Script().MessageTexts(), QStringList{notActive});
    EXPECT_TRUE(score->FMessages.empty());
}

TEST_F(MainCommandsTest, UndoTieBreakAndTitleActOnTheActiveScoreWindow)
{
    TfrmMDImain& window = Started();
    auto* score = new FakeScoreWindow;
    OpenChild(score, 2);

    // No score in the leg yet: the side + 2.
    score->FLastSide = true;
    Trigger(QStringLiteral("mnuUndo"));
    ScoreSheet& left = score->LeftSheet().Sheet();
    left.InitMatch(501, 0, 0, 0, 5, 0, false, false, true);
    left.InitNewLeg();
    left.InsertScore(100, 3, -1, false);
    Trigger(QStringLiteral("mnuUndo"));
    EXPECT_EQ(score->FMessages, (std::vector<std::pair<int, qint64>>{
                                    {msg::scorewindow::UndoVisit, 3},
                                    {msg::scorewindow::TurnAfterUndo, 1},
                                    {msg::scorewindow::UndoVisit, 1},
                                    {msg::scorewindow::TurnAfterUndo, 1}}));

    // The tie-break reaches the sheets only in a match of sets.
    ToggleTieBreak(window);
    EXPECT_TRUE(window.mnuTieBreak->isChecked());
    EXPECT_FALSE(score->LeftSheet().Sheet().TieBreak());
    score->LeftSheet().Sheet().SetSetActive(true);
    ToggleTieBreak(window);
    EXPECT_FALSE(window.mnuTieBreak->isChecked());
    ToggleTieBreak(window);
    EXPECT_TRUE(score->LeftSheet().Sheet().TieBreak() && score->RightSheet().Sheet().TieBreak());
    SendMessage(&window, msg::mainwindow::TieBreakChecked, 0, 0);
    EXPECT_FALSE(window.mnuTieBreak->isChecked());

    // The title: stored only when changed and longer than one character.
    ASSERT_TRUE(FDatamodule->adoConn.Execute(QStringLiteral("INSERT INTO Matchlog (Title) VALUES ('Old')")));
    score->LeftSheet().Sheet().SetMatchID(static_cast<int>(FDatamodule->adoConn.LastInsertId()));
    const auto storedTitle = [this] {
        return FDatamodule->adoConn.ScalarValue(QStringLiteral("SELECT Title FROM Matchlog")).toString();
    };
    Script().Text(QStringLiteral("X")).Text(QStringLiteral("Old")).Text(QStringLiteral("Final"));
    for (int i = 0; i < 3; ++i)
        Trigger(QStringLiteral("M1_4"));
    EXPECT_EQ(Script().Shown().back().caption, QStringLiteral("Matchtitle"));
    EXPECT_EQ(storedTitle(), QStringLiteral("Final"));
    EXPECT_EQ(score->windowTitle(), QStringLiteral("Final"));

    // A window without a match asks nothing.
    score->LeftSheet().Sheet().SetMatchID(0);
    Script().ClearShown();
    Trigger(QStringLiteral("M1_4"));
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(MainCommandsTest, AMatchTitleTypedShowsAsTypedInTheChildsFrameAndTheWindowMenu)
{
    TfrmMDImain& window = Started();
    auto* score = new FakeScoreWindow;
    QPointer<QMdiSubWindow> frame = OpenChild(score, 2);
    frame->resize(900, 300);
    ASSERT_TRUE(FDatamodule->adoConn.Execute(QStringLiteral("INSERT INTO Matchlog (Title) VALUES ('Old')")));
    score->LeftSheet().Sheet().SetMatchID(static_cast<int>(FDatamodule->adoConn.LastInsertId()));
    const QString title = QStringLiteral("Ann & Bob <b>[*] v [*][*] Cy");
    Script().Text(title);
    Trigger(QStringLiteral("M1_4"));
    EXPECT_EQ(FDatamodule->adoConn.ScalarValue(QStringLiteral("SELECT Title FROM Matchlog")).toString(), title);
    EXPECT_EQ(test::ShownWindowTitle(*frame), title);
    ListChildWindows(window);
    EXPECT_EQ(test::ShownCaption(window.mnuMdiWindows->actions().back()->text()), title);
}

TEST_F(MainCommandsTest, MessagesOfTheChildrenAreHandled)
{
    TfrmMDImain& window = Started();
    QPointer<QMdiSubWindow> pinned = OpenChild(new QWidget, 499);
    QPointer<QMdiSubWindow> plain = OpenChild(new QWidget);
    SendMessage(&window, msg::mainwindow::Command, 0, msg::mainwindow::mcCloseUnpinned);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pinned && pinned->isVisible());
    EXPECT_TRUE(!plain || !plain->isVisible());

    SendMessage(&window, msg::mainwindow::UndoEnabled, 0, 0);
    EXPECT_FALSE(window.mnuUndo->isEnabled());
    SendMessage(&window, msg::mainwindow::UndoEnabled, 0, 1);
    EXPECT_TRUE(window.mnuUndo->isEnabled());

    Script().ClearShown();
    Trigger(QStringLiteral("mnuDbInfo"));
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Current database: %1").arg(DefaultFile())});
}

TEST_F(MainCommandsTest, FloatingBoardOpensFromItsActionAndItsTextsAreEdited)
{
    TfrmMDImain& window = Started();
    window.ShowFloatingPopup(QPoint(10, 21));
    EXPECT_FALSE(window.Action(QStringLiteral("mnuShave"))->isEnabled());
    EXPECT_TRUE(window.Action(QStringLiteral("actShowFW"))->isEnabled());
    window.popMain->hide();

    Trigger(QStringLiteral("actShowFW"));
    ASSERT_TRUE(Floatwin().Visible());
    EXPECT_EQ(Floatwin().Float()->windowTitle(), QStringLiteral("FLOATWIN"));
    Trigger(QStringLiteral("actHideFW"));
    EXPECT_FALSE(Floatwin().Alive());

    Script().Text(QStringLiteral("Club night")).Text(std::nullopt);
    Trigger(QStringLiteral("mniSetFlt"));
    Trigger(QStringLiteral("mniAdda"));
    EXPECT_EQ(TQovFloatwin::GetSetFlotingWinDesc(QString(), false, true), QStringLiteral("Club night"));
    EXPECT_EQ(TQovFloatwin::GetSetFlotingWinDesc(QString(), false, false), QString());
    EXPECT_EQ(Script().Shown().at(1).text, QStringLiteral("Add description:"));

    // The board goes with the main window.
    Trigger(QStringLiteral("actShowFW"));
    Stop();
    EXPECT_FALSE(Floatwin().Alive());
}

TEST_F(MainCommandsTest, MatchChainCommandBrowsesTheChains)
{
    Started();
    bool browsing = false;
    Script().Dialog([&](QDialog& ADialog) {
        const auto* chains = qobject_cast<TfrmMatchcue*>(&ADialog);
        browsing = chains && chains->iMatchId == 0
            && chains->windowTitle() == QStringLiteral("Super League - Match Chain");
        return 2;
    });
    Trigger(QStringLiteral("mnuSlcue"));
    EXPECT_TRUE(browsing);
}

TEST_F(MainCommandsTest, LegendRowsRunTheirCommands)
{
    TfrmMDImain& window = Started();
    QWidget* viewport = window.MdiArea()->viewport();
    // Row 6: "&Open".
    Script().Files({});
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, 95));
    ASSERT_EQ(Script().Shown().size(), 1u);
    EXPECT_EQ(Script().Shown().front().caption, QStringLiteral("Open database"));
    // Row 7 and the space beside a row do nothing.
    Script().ClearShown();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, 110));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(151, 95));
    EXPECT_TRUE(Script().Shown().empty());
    // Row 3: "Download databases".
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, 45));
    ASSERT_EQ(window.MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window.MdiArea()->subWindowList().front()->widget()->windowTitle(),
              QStringLiteral("Download Tolvane databases"));
    window.MdiArea()->subWindowList().front()->close();
    QCoreApplication::processEvents();
    // Row 2: "&New match" opens the match set-up (and, on this empty
    // database, the register beside it).
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, 30));
    ASSERT_EQ(window.MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(window.MdiArea()->subWindowList().front()->widget()->windowTitle(), QStringLiteral("Match setup"));
}

TEST_F(MainCommandsTest, MatchLogOpensAsAChildAndFollowsNewMatches)
{
    TfrmMDImain& window = Started();
    Trigger(QStringLiteral("Matchlog2"));
    ASSERT_EQ(window.MdiArea()->subWindowList().size(), 1);
    auto* log = qobject_cast<TfrmMatchLog*>(window.MdiArea()->subWindowList().front()->widget());
    ASSERT_NE(log, nullptr);
    const int before = log->Model().RowCount();
    ASSERT_TRUE(SharedConnection()->Execute(
        QStringLiteral("INSERT INTO Matchlog (Title,TheDate) VALUES ('Late match','2030-01-01 20:00:00')")));
    // A score window that stored a match tells the main window, which
    // refreshes the match log.
    SendMessage(&window, msg::mainwindow::Command, 0, msg::mainwindow::mcMatchLogChanged);
    EXPECT_EQ(log->Model().Cells(TfrmMatchLog::colTitle, 1), QStringLiteral("Late match"));
    EXPECT_GE(log->Model().RowCount(), before);
    // The Window menu lists it under its caption, the "&" shown as such.
    ListChildWindows(window);
    const QList<QAction*> items = window.mnuMdiWindows->actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.back()->text(), QStringLiteral("Match && tournament log"));
    EXPECT_EQ(items.back()->iconText(), QStringLiteral("Match & tournament log"));
}

TEST_F(MainCommandsTest, SixNationsStatsOpenOnlyWithASixNationsMatchInTheLog)
{
    TfrmMDImain& window = Started();
    // A team match of another game and a Six Nations game that is no team
    // match do not count.
    ASSERT_TRUE(SharedConnection()->Execute(
        QStringLiteral("INSERT INTO Matchlog (Title,MatchType,Gametype) VALUES ('Clubs',2,2),('Singles',0,4)")));
    Trigger(QStringLiteral("mnuSixN"));
    const auto messages = Script().Requests<MessageRequest>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().kind, MsgKind::Information);
    EXPECT_EQ(messages.front().text, QStringLiteral("Operation aborted, no Six Nation matches in the database!"));
    EXPECT_TRUE(window.MdiArea()->subWindowList().isEmpty());

    Script().ClearShown();
    ASSERT_TRUE(SharedConnection()->Execute(
        QStringLiteral("INSERT INTO Matchlog (Title,MatchType,Gametype) VALUES ('Wales v Scotland',2,4)")));
    Trigger(QStringLiteral("mnuSixN"));
    EXPECT_TRUE(Script().Shown().empty()) << Script().MessageTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(window.MdiArea()->subWindowList().size(), 1);
    EXPECT_NE(qobject_cast<TfrmSixnations*>(window.MdiArea()->subWindowList().front()->widget()), nullptr);
}

// Types AText into the window, as the keyboard does: to where it has the
// keyboard.
void TypeInto(QWindow& AWindow, const QString& AText)
{
    for (const QChar c : AText)
        QTest::keyClick(&AWindow, c.toLatin1());
}

// A window that a key of the menu opens has its first box ready for the
// keys typed at once after the key: they reach that box (the register's
// "Full name"), not a button of its tool bar.
TEST_F(MainCommandsTest, AWindowAKeyOpensTakesTheKeysTypedAtOnceInItsFirstBox)
{
    TfrmMDImain& window = Started();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto closeChildren = [&window] {
        for (QMdiSubWindow* child : window.MdiArea()->subWindowList())
            delete child;
    };
    struct Case {
        const char* Name;
        QKeyCombination Key;
        const char* Box;  // the object name of the box, where it has one
    };
    const Case cases[] = {
        {"Add players and teams", Qt::ControlModifier | Qt::Key_P, "txtSpeedReg"},
        {"the register a new match opens first", Qt::ControlModifier | Qt::Key_N, "txtSpeedReg"},
        {"speed register of singles", Qt::ControlModifier | Qt::AltModifier | Qt::Key_N, "txtName"},
        {"speed register of pairs", Qt::ControlModifier | Qt::AltModifier | Qt::Key_P, "txtName"},
        {"speed register of triples", Qt::ControlModifier | Qt::AltModifier | Qt::Key_T, "txtName"},
        {"legs", Qt::ControlModifier | Qt::Key_L, ""},
        {"averages by match", Qt::ControlModifier | Qt::Key_E, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        closeChildren();
        QTest::keyClick(window.windowHandle(), c.Key.key(), c.Key.keyboardModifiers());
        TypeInto(*window.windowHandle(), QStringLiteral("Zoe Q"));
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_NE(window.MdiArea()->activeSubWindow(), nullptr);
        EXPECT_TRUE(window.MdiArea()->activeSubWindow()->isAncestorOf(box));
        EXPECT_EQ(box->objectName(), QLatin1StringView(c.Box));
        // A box that shows a text of its own (a title) takes the keys after it.
        EXPECT_TRUE(box->text().endsWith(QStringLiteral("Zoe Q"))) << box->text().toStdString();
    }
    // In the register the line typed at once is taken by its Enter: without
    // a team it is refused, and comes back to the box.
    closeChildren();
    Script().ClearShown();
    QTest::keyClick(window.windowHandle(), Qt::Key_P, Qt::ControlModifier);
    TypeInto(*window.windowHandle(), QStringLiteral("Carl Cole"));
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("No team selected!")});
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Carl Cole"));
}

TEST_F(MainCommandsTest, AddPlayersOpensTheRegisterOrAsksTheOpenWizard)
{
    TfrmMDImain& window = Started();
    // The legend's first row is the command too.
    QTest::mouseClick(window.MdiArea()->viewport(), Qt::LeftButton, {}, QPoint(20, 15));
    ASSERT_EQ(window.MdiArea()->subWindowList().size(), 1);
    auto* reg = qobject_cast<TfrmRegPl*>(window.MdiArea()->subWindowList().front()->widget());
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->windowTitle(), QStringLiteral("Add players and teams"));
    EXPECT_EQ(reg->EntryType(), TRegEntryType::etSingles);

    // While the match wizard is open among the children it opens the
    // register itself.
    struct Wizard : QWidget {
        QList<int> Messages;
        bool event(QEvent* AEvent) override
        {
            if (AEvent->type() != WinMessageEvent::eventType())
                return QWidget::event(AEvent);
            Messages << static_cast<WinMessageEvent*>(AEvent)->Msg;
            return true;
        }
    };
    auto* wizard = new Wizard;
    wizard->setWindowTitle(QStringLiteral("Match setup"));
    window.MdiArea()->addSubWindow(wizard)->show();
    Trigger(QStringLiteral("mnuSubAdd"));
    EXPECT_EQ(wizard->Messages, QList<int>{msg::matchsetup::AddPlayers});
    EXPECT_EQ(window.MdiArea()->subWindowList().size(), 2);
}

}  // namespace
