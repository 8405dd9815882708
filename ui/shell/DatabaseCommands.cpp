/*
 * Carries out the main window's database commands: opening, creating, switching and reopening
 * files, and rebuilding the stats. The commands that ask the operator first end in
 * SwitchDatabaseClosingChildren, which checks the file, closes the child windows, switches the
 * main connection and then reports. Reopening and the ready-to-go window call SwitchDatabase
 * themselves, because they treat the open windows differently. They all work on the one connection
 * held by the main window's data module, and the status bar is refreshed after each switch.
 */
#include "ui/shell/DatabaseCommands.h"

#include "domain/util/MessageBoxes.h"
#include "engine/shell/DatabaseCommands.h"
#include "engine/shell/StatsRebuild.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/Datamodule.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/WaitCursor.h"
#include "storage/records/QovMatchlog.h"
#include "ui/downloads/DownloadWindow.h"
#include "ui/downloads/ReadyToGoWindow.h"
#include "ui/players/RegisterWindow.h"
#include "ui/shell/MainRoutines.h"
#include "ui/shell/MainWindow.h"
#include "ui/stats/MatchLogWindow.h"
#include "ui/widgets/HistoryList.h"
#include "ui/widgets/QovDialog.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressBar>
#include <QStatusBar>

namespace qov {

namespace {

// Starts with a line break because it is appended directly to a question.
const QString ClosingWarning = QStringLiteral("\r\nALL OPEN WINDOWS WILL BE CLOSED !!");

DbConnection& MainConnection(TfrmMDImain& AMainWindow)
{
    return AMainWindow.Datamodule().adoConn;
}

// The path of the file now open, or an empty string when the connection is closed, so that a stale
// name is not compared with the new file.
QString OpenFile(TfrmMDImain& AMainWindow)
{
    const DbConnection& connection = MainConnection(AMainWindow);
    return connection.Connected() ? connection.FileName() : QString();
}

// What the operator hears of a switch: why it failed, or, unless the switch
// is silent, that the file is loaded.
void ShowSwitchOutcome(const Result<void>& ASwitched, const QString& AFilename, bool ASilent)
{
    if (!ASwitched)
        ShowRecordError(ASwitched.error(), nullptr);
    else if (!ASilent)
        ShowInfo(QStringLiteral("Database %1 succesfully loaded").arg(AFilename));
}

}  // namespace

bool SwitchDatabaseClosingChildren(TfrmMDImain& AMainWindow, const QString& AFilename, bool ASilent)
{
    // The windows hold data of the open file: they stay open when the new
    // file cannot be opened.
    if (const QString problem = DatabaseFileProblem(AFilename, OpenFile(AMainWindow)); !problem.isEmpty()) {
        ShowError(DatabaseLoadFailure(AFilename, problem));
        return false;
    }
    // From here on there is no way back for the windows: if the switch itself fails after the
    // check has passed, they are closed all the same.
    CloseChildWindows(AMainWindow);
    const Result<void> switched =
        SwitchDatabase(AFilename, MainConnection(AMainWindow), &AMainWindow.mnuHistory->List(), ASilent);
    // Runs after a failed switch too, and before the message, so the bar is already up to date
    // while the operator reads it.
    AMainWindow.ShowDatabaseInStatusBar();
    ShowSwitchOutcome(switched, AFilename, ASilent);
    // Callers that open windows on the new data depend on this result, as the downloads handler
    // does.
    return switched.ok();
}

void OpenDatabaseCommand(TfrmMDImain& AMainWindow)
{
    TQovDialog dialog(TQovFiletypes::ftDatabase);
    dialog.SetTitle(QStringLiteral("Open database"));
    dialog.SetInitdir(GetDatabaseFolder());
    if (dialog.Open())
        ConfirmOpenDatabase(AMainWindow, dialog.Filename());
}

// Asks before the switch because it closes the windows; any answer but mrYes leaves everything as
// it is, without a message.
void ConfirmOpenDatabase(TfrmMDImain& AMainWindow, const QString& AFilename)
{
    if (AskYesNo(QStringLiteral("Open"), QStringLiteral("Cancel"),
                 QStringLiteral("Open database %1?").arg(AFilename) + ClosingWarning)
        == mrYes)
        SwitchDatabaseClosingChildren(AMainWindow, AFilename, false);
}

// Differs from ConfirmOpenDatabase in that a refusal is confirmed with a message.
void OpenRecentDatabase(TfrmMDImain& AMainWindow, const QString& AFilename)
{
    if (AskYesNo(QStringLiteral("Open"), QStringLiteral("Cancel"),
                 QStringLiteral("Open ") + AFilename + QStringLiteral(" ?") + ClosingWarning)
        == mrYes)
        SwitchDatabaseClosingChildren(AMainWindow, AFilename, false);
    else
        ShowInfo(QStringLiteral("Operation cancelled !"));
}

void OpenDatabaseFromMenu(TfrmMDImain& AMainWindow, const QString& ACaption)
{
    // The caption has to be the bare file name, since it is joined to the database folder as it
    // stands. A file removed after the menu was filled, or a folder of that name, ends in the
    // error below.
    const QString file = GetDatabaseFolder() + QLatin1Char('/') + ACaption;
    if (QFileInfo(file).isFile())
        ConfirmOpenDatabase(AMainWindow, file);
    else
        ShowError(file + QStringLiteral(" does not exist !"));
}

void NewDatabaseCommand(TfrmMDImain& AMainWindow)
{
    ShowInfo(QStringLiteral("IF ANSWERING YES TO SET THE NEW DATABASE AS ACTIVE, ALL OPEN WINDOWS IN TOLVANE WILL BE "
                            "CLOSED !"));
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Create a new blank database ?")) != mrYes)
        return;
    TQovDialog dialog(TQovFiletypes::ftDatabase);
    const QString initDir = TQovDatabase::GetInitDir();
    // Creates the folder if it is missing, so that the dialog can start in it.
    QDir().mkpath(initDir);
    dialog.SetInitdir(initDir);
    if (!dialog.Save())
        return;
    const QString file = dialog.Filename();
    // The chosen folder is remembered before the file is created, so it is kept even when the
    // creation fails.
    TQovDatabase::SetInitDir(QFileInfo(file).absolutePath());
    // Three outcomes: an error, true for a file that was already there, and false for one newly
    // made. The last two both go on to the switch, so choosing an existing file opens it.
    const Result<bool> existed = CreateChosenDatabaseFile(file);
    if (!existed) {
        ShowRecordError(existed.error(), nullptr);
        return;
    }
    if (existed.value())
        ShowInfo(QStringLiteral("No database created. Using existing database ") + file);
    SwitchDatabaseClosingChildren(AMainWindow, file, false);
}

void CreateNumberedDatabase(TfrmMDImain& AMainWindow)
{
    const QString file = NextNumberedDatabaseName(GetDatabaseFolder());
    // With no free name, or when the file cannot be created, the command ends here without a
    // message and the menu stays unchanged.
    if (file.isEmpty() || !OpenCreateDatabaseFile(file))
        return;
    // Filled before the offer, so that the new file is listed even if the operator declines to
    // open it.
    AMainWindow.FillDatabasesMenu();
    OfferActivateNewDatabase(file, AMainWindow);
}

// Expects a file that already exists: declining keeps both that file and the database now open.
void OfferActivateNewDatabase(const QString& AFilename, TfrmMDImain& AMainWindow)
{
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("No"),
                 QStringLiteral("Database %1 has been created.").arg(AFilename)
                     + QStringLiteral("\r\nOpen the new database and set the database to active ?"))
        != mrYes)
        return;
    SwitchDatabaseClosingChildren(AMainWindow, AFilename, false);
}

// Needs nothing from the main window, as no database is switched. The export folder serves both as
// the dialog's starting point and as the folder handed on for the new files.
void CreateDatabasesFromListCommand(TfrmMDImain&)
{
    const QString folder = GetExportFolder(true);
    TQovDialog dialog(TQovFiletypes::ftTextfile);
    dialog.SetTitle(QStringLiteral("Open textfile with Qov filenames"));
    dialog.SetInitdir(folder);
    // Override cursors form a stack, so this must be matched by exactly one restore on every path;
    // a return added in between would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (dialog.Open()) {
        const TDatabasesFromList made = CreateDatabasesFromList(dialog.Filename(), folder);
        // Errors and successes are reported separately, so a list that worked in part shows its
        // errors first and then the number created.
        for (const QString& error : made.Errors)
            ShowError(error);
        if (made.Count > 0)
            ShowInfo(QStringLiteral("Created %1 empty databases from textfile %2").arg(made.Count).arg(dialog.Filename()));
    }
    QGuiApplication::restoreOverrideCursor();
    ShellExecute(folder, TQovShellOperation::soOpen);
}

void RebuildStatsCommand(TfrmMDImain& AMainWindow)
{
    if (AskYesNo(QStringLiteral("Rebuild"), QStringLiteral("Cancel"),
                 QStringLiteral("Rebuild all stats in database ?\r\nWARNING: This process may take a couple of "
                                "minutes to complete !"))
        != mrYes)
        return;
    QProgressBar* bar = AMainWindow.pBar;
    const QWidget* client = AMainWindow.centralWidget();
    // Puts the bar 2 pixels above the status bar: with the status bar at 700 and a bar 20 high,
    // the top is 678 and the bar ends at 698.
    const int top = AMainWindow.statusBar()->geometry().top() - bar->sizeHint().height() - 2;
    bar->setGeometry(1, top, client->width() - 1, bar->sizeHint().height());
    bar->setValue(0);
    bar->setVisible(true);
    bar->raise();
    // While the rebuild runs, the window repaints but takes no input, so no
    // command starts inside it; the wait cursor shows until it returns.
    const Result<void> rebuilt = [bar] {
        // Lives in the lambda so that the normal cursor is back before the closing message
        // appears.
        const WaitCursor wait;
        return RebuildAllStats(
            [bar](int ADone, int ACount) {
                // The total is known only from the callback, so the maximum is set on each call,
                // ahead of the value, which must lie within the range.
                bar->setMaximum(ACount);
                bar->setValue(ADone);
                // Qt holds the excluded input back rather than dropping it: clicks made meanwhile
                // are delivered once events are processed normally again.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            *SharedConnection());
    }();
    bar->setVisible(false);
    if (rebuilt)
        ShowInfo(QStringLiteral("Stats succesfully rebuilt !"));
    else
        ShowError(QStringLiteral("The stats could not be rebuilt completely !\r\n") + rebuilt.error());
}

// Loads the current database file again without a question and without closing windows. The switch
// is silent, so the operator hears of a failure only.
void ReopenDatabase(TfrmMDImain& AMainWindow)
{
    const QString file = GetDatabaseFilename();
    const Result<void> switched = SwitchDatabase(file, MainConnection(AMainWindow), &AMainWindow.mnuHistory->List(), true);
    AMainWindow.ShowDatabaseInStatusBar();
    ShowSwitchOutcome(switched, file, true);
    // Without a shared connection there is nothing to query, and the command keeps its former
    // state. Otherwise it follows the data of the file just loaded.
    if (SharedConnection()) {
        TQovMatchlog matchlog(*SharedConnection());
        AMainWindow.SetCommandEnabled(QStringLiteral("mnuSixN"), matchlog.HasSixNations());
    }
}

namespace {

// A ready-made database becomes the current one; the windows kept open on a
// database change (the ready-to-go window) stay.
void SwitchKeepingPinnedWindows(TfrmMDImain& AMainWindow, const QString& ADatabase)
{
    CloseUnpinnedMdiChildren(AMainWindow);
    const Result<void> switched =
        SwitchDatabase(ADatabase, MainConnection(AMainWindow), &AMainWindow.mnuHistory->List(), false);
    AMainWindow.ShowDatabaseInStatusBar();
    ShowSwitchOutcome(switched, ADatabase, false);
}

}  // namespace

void OpenDownloadsCommand(TfrmMDImain& AMainWindow)
{
    TfrmDownload* window = OpenDownloadWindow(AMainWindow.MdiArea());
    SetWindowTag(window, 499);
    // Like every other switch, a downloaded database closes all windows, this
    // one among them.
    window->OnOpenDatabase = [&AMainWindow](const QString& ADatabase, int ACategory) {
        // After a failed switch no window is opened, since it would show data of a file that was
        // not loaded.
        if (!SwitchDatabaseClosingChildren(AMainWindow, ADatabase, false))
            return;
        // Category 5 opens the player register with 0 as its third argument and category 6 with 2;
        // the others open the match log.
        if (ACategory == 5 || ACategory == 6)
            OpenPlayerRegister(AMainWindow.MdiArea(), nullptr, ACategory == 5 ? 0 : 2, 6);
        else
            OpenMatchLog(AMainWindow.MdiArea(), MainConnection(AMainWindow));
    };
}

void OpenReadyToGoCommand(TfrmMDImain& AMainWindow)
{
    TfrmRtg* window = OpenReadyToGoWindow(AMainWindow.MdiArea());
    SetWindowTag(window, 499);
    // Uses the switch that spares pinned windows, so that this window outlasts the change it
    // starts.
    window->OnOpenDatabase = [&AMainWindow](const QString& ADatabase) {
        SwitchKeepingPinnedWindows(AMainWindow, ADatabase);
    };
}

}  // namespace qov
