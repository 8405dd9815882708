/*
 * Carries out the main window's start in two stages and looks after its child windows.
 * PrepareStartup runs during the window's construction, before a database is connected;
 * StartupDatabaseCheck runs at the first show and uses the file name that the first stage took
 * from the command line. The other routines work on the list of MDI children, to set the recovery
 * flag or to close them.
 */
#include "shell/ui/MainRoutines.h"

#include "core/db/DatabaseFile.h"
#include "core/util/MessageBoxes.h"
#include "core/db/ProgramFolders.h"
#include "core/db/QovRegistry.h"
#include "core/db/SideDatabases.h"
#include "platform/WinMessage.h"
#include "shell/RecentFiles.h"
#include "shell/StartupDatabase.h"
#include "shell/ui/MainWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace qov {

namespace {

// Whether AObject's class, or one it derives from, carries the name AClass,
// in whatever namespace it is declared.
bool InheritsClass(const QObject* AObject, QLatin1StringView AClass)
{
    // A null object starts the loop with a null meta object and so gives false; a subwindow
    // without a widget needs no check by the caller.
    for (const QMetaObject* meta = AObject ? AObject->metaObject() : nullptr; meta; meta = meta->superClass()) {
        const QLatin1StringView name(meta->className());
        // The last "::" ends the namespace: "qov::TfrmMain" has it at 3, and the slice from 5 is
        // "TfrmMain".
        const qsizetype scope = name.lastIndexOf(QLatin1StringView("::"));
        if ((scope < 0 ? name : name.sliced(scope + 2)) == AClass)
            return true;
    }
    return false;
}

}  // namespace

TStartupCommandLine PrepareStartup(TfrmMDImain& AMainWindow, const QStringList& AArguments)
{
    EnsureAutoplayDatabase();
    CreateGlobalDatabase();
    EnsureTemplatesDatabase(GetTemplatesFolder());

    const TStartupCommandLine commandLine = ParseStartupCommandLine(AArguments);
    if (!commandLine.DatabaseFile.isEmpty())
        AddToRecentFiles(commandLine.DatabaseFile);

    if (RegBool(true, QStringLiteral("Layout"), QStringLiteral("ShowMaximized"), true)) {
        // The window's own event() handles this message; the value 2 selects the maximized state
        // there. Returning at once skips the normal size and position.
        SendMessage(&AMainWindow, WM_USER + 13, 0, 2);
        return commandLine;
    }
    AMainWindow.resize(NormalClientSize);
    // The resize comes first because the position is worked out from the frame size.
    if (const QScreen* screen = AMainWindow.screen())
        AMainWindow.move(NormalWindowPosition(AMainWindow.frameGeometry().size(), screen->availableGeometry(),
                                              screen->geometry().width()));
    return commandLine;
}

bool StartupDatabaseCheck(TfrmMDImain& AMainWindow, DbConnection& AConnection, const QString& ARequestedFile)
{
    const QString file = EnsureLastDatabase(ARequestedFile);
    if (!ConnectDatabase(AConnection, file)) {
        ShowError(QStringLiteral("ERROR: The database file is in use by another process. Program terminating"));
        AMainWindow.Terminate();
        return false;
    }
    AMainWindow.setWindowTitle(GetVersionFooter());
    // An accepted restore turns into false here, which makes the caller stop its first show.
    // ResumeMatch therefore has to be set before the window is shown.
    return !OfferCrashRestore(AMainWindow.ResumeMatch);
}

void UpdateRecoveryFlag(TfrmMDImain& AMainWindow)
{
    const QList<QMdiSubWindow*> children = AMainWindow.MdiArea()->subWindowList();
    const bool classicOpen = std::any_of(children.cbegin(), children.cend(), [](const QMdiSubWindow* AChild) {
        return InheritsClass(AChild->widget(), QLatin1StringView("TfrmMain"));
    });
    SetRecoveryFlag(classicOpen);
}

void CloseChildWindows(TfrmMDImain& AMainWindow)
{
    const QList<QMdiSubWindow*> children = AMainWindow.MdiArea()->subWindowList();
    // The list is a copy, so children that go away during the loop do not disturb the iteration.
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        (*child)->close();
}

}  // namespace qov
