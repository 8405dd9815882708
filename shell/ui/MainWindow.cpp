/*
 * Ties the main window to the shared database connection and to the program's start. The
 * constructor installs the connection hooks and then prepares the start; the first show opens the
 * database, which fires the hooks before and after the connect. Messages from other parts arrive
 * as WinMessageEvent objects and are turned into window states or a recovery flag update. The
 * destructor undoes the hooks and frees the global database.
 */
#include "shell/ui/MainWindow.h"

#include "core/db/DatabaseFile.h"
#include "core/db/Datamodule.h"
#include "core/db/QovDatabase.h"
#include "core/util/QovJPEGBitmap.h"
#include "core/db/QovRegistry.h"
#include "platform/DbConnection.h"
#include "platform/WinMessage.h"
#include "shell/ui/DatabaseCommands.h"
#include "shell/ui/MainRoutines.h"
#include "shell/ui/ProgramResources.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

#include <utility>

namespace qov {

namespace {

// QPointer turns null by itself when the window is destroyed, so no destructor has to reset it.
QPointer<TfrmMDImain> TheMainWindow;

}  // namespace

TfrmMDImain* frmMDImain()
{
    return TheMainWindow.data();
}

TfrmMDImain::TfrmMDImain(TdmDatamodule& ADatamodule, const QStringList& AArguments, QWidget* AParent)
    : QMainWindow(AParent), FDatamodule(ADatamodule)
{
    LoadProgramResources();
    FMdiArea = new QMdiArea(this);
    setCentralWidget(FMdiArea);
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuClose = mnuFile->addAction(QStringLiteral("E&xit"));
    connect(mnuClose, &QAction::triggered, this, &TfrmMDImain::Terminate);
    FDatabasePanel = new QLabel(this);
    statusBar()->addWidget(FDatabasePanel, 1);

    // Both hooks capture this window, and the data module is only held by reference. The
    // destructor has to clear them, or a later connect would call into a destroyed window.
    FDatamodule.adoConn.BeforeConnect = [this](DbConnection& AConnection) { adoConnBeforeConnect(AConnection); };
    FDatamodule.adoConn.AfterConnect = [this](DbConnection& AConnection) { adoConnAfterConnect(AConnection); };

    FCommandLine = PrepareStartup(*this, AArguments);

    GetVersionStrings(sVersion, sSmallVer);
    // Set only after PrepareStartup, so frmMDImain() does not yet return this window while the
    // preparations run.
    TheMainWindow = this;
    statusBar()->setVisible(true);
    TQovJPEGBitmap::GetJPEGresourceAsBitmapEx(QStringLiteral("qovlogojpg"), imgLogo);
    ShowDatabaseInStatusBar();
}

TfrmMDImain::~TfrmMDImain()
{
    FDatamodule.adoConn.BeforeConnect = nullptr;
    FDatamodule.adoConn.AfterConnect = nullptr;
    SetRecoveryFlag(false);
    FreeGlobalDatabase();
}

void TfrmMDImain::Terminate()
{
    // exit() has no effect before the event loop runs; the flag keeps the request for that case.
    FTerminated = true;
    QCoreApplication::exit(0);
}

void TfrmMDImain::ShowDatabaseInStatusBar()
{
    FDatabasePanel->setText(GetDatabaseFilename());
}

bool TfrmMDImain::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QMainWindow::event(AEvent);
    const auto* message = static_cast<WinMessageEvent*>(AEvent);
    if (message->Msg == WM_USER + 7 && message->LParam == 4) {
        UpdateRecoveryFlag(*this);
    } else if (message->Msg == WM_USER + 13) {
        // Minimized and maximized are both removed first, so that the new state replaces the old
        // one while other bits such as full screen survive.
        const Qt::WindowStates plain = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        switch (message->LParam) {
        case 0:
            setWindowState(plain);
            break;
        case 1:
            setWindowState(plain | Qt::WindowMinimized);
            break;
        case 2:
            setWindowState(plain | Qt::WindowMaximized);
            break;
        default:
            break;
        }
    }
    // Every WinMessageEvent counts as handled, including those with a number or value that is not
    // acted on.
    return true;
}

void TfrmMDImain::showEvent(QShowEvent* AEvent)
{
    QMainWindow::showEvent(AEvent);
    if (FShown)
        return;
    // Set before FormShow, because a window can get several show events and the start must run
    // once, even if another arrives while it is still busy.
    FShown = true;
    FormShow();
}

void TfrmMDImain::FormShow()
{
    if (!StartupDatabaseCheck(*this, FDatamodule.adoConn, FCommandLine.DatabaseFile))
        return;
    FStarted = true;
    ShowDatabaseInStatusBar();
}

void TfrmMDImain::closeEvent(QCloseEvent* AEvent)
{
    CloseChildWindows(*this);
    AEvent->accept();
}

void TfrmMDImain::adoConnBeforeConnect(DbConnection& AConnection)
{
    TQovDatabase::WriteDbHeader(ExtractDataSource(AConnection.ConnectionString()), true);
}

void TfrmMDImain::adoConnAfterConnect(DbConnection&)
{
    // The request is cleared before it is acted on. CreateNumberedDatabase can switch the
    // connection to the new file, which fires this hook again; with the flag still set, that inner
    // call would create yet another database.
    const bool newDatabase = std::exchange(FCommandLine.NewDatabase, false);
    if (newDatabase)
        CreateNumberedDatabase(*this);
    FDatamodule.ActivateTables();
}

}  // namespace qov
