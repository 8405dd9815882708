#include "ui/shell/ProgramStart.h"

#include "domain/util/MessageBoxes.h"
#include "engine/publishing/ExchangeWorker.h"
#include "engine/shell/StartupRoutines.h"
#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"
#include "storage/db/Datamodule.h"
#include "storage/db/ProgramFolders.h"
#include "ui/shell/AboutWindow.h"
#include "ui/shell/MainWindow.h"

#include <QApplication>

namespace qov {

bool AcquireInstanceLock(SingleInstance& AInstance)
{
    if (AInstance.TryAcquire())
        return true;
    MessageBoxError(QStringLiteral("Instance of this application is already running."),
                    QStringLiteral("Application already running"));
    return false;
}

bool OperatingSystemSupported()
{
    if (GetWindowsVersion() >= 5)
        return true;
    ShowError(QStringLiteral("OS plattform not supported !"));
    return false;
}

int RunTolvane(QApplication& AApplication)
{
    QApplication::setApplicationName(ApplicationTitle());
    SingleInstance instance(SingleInstance::DefaultLockFile(QStringLiteral("Tolvane")));
    if (!AcquireInstanceLock(instance))
        return 0;
    if (!OperatingSystemSupported())
        return 1;

    TdmDatamodule datamodule;
    TfrmMDImain mainWindow(datamodule, QApplication::arguments());
    {
        TfrmA splash;
        splash.InitAbout(true);
        Dialogs().runDialog(splash);
    }
    mainWindow.show();
    if (mainWindow.Terminated())
        return 0;
    const int exitCode = AApplication.exec();
    // A transfer that still waits for its server must not hold the exit.
    StopExchangeWorkers();
    return exitCode;
}

}  // namespace qov
