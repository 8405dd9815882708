#include "ui/shell/ProgramStart.h"

#include "domain/util/MessageBoxes.h"
#include "engine/publishing/ExchangeWorker.h"
#include "engine/shell/StartupRoutines.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "storage/db/Datamodule.h"
#include "storage/db/ProgramFolders.h"
#include "ui/scoring/SoundWorker.h"
#include "ui/shell/AboutWindow.h"
#include "ui/shell/MainWindow.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>

#include <unistd.h>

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

    int exitCode = 0;
    {
        TdmDatamodule datamodule;
        TfrmMDImain mainWindow(datamodule, QApplication::arguments());
        {
            TfrmA splash;
            splash.InitAbout(true);
            Dialogs().runDialog(splash);
        }
        mainWindow.show();
        if (!mainWindow.Terminated()) {
            exitCode = AApplication.exec();
            // A transfer that still waits for its server must not hold the
            // exit.
            StopExchangeWorkers();
        }
    }
    EndProgram(instance, exitCode);
    return exitCode;
}

void EndProgram(SingleInstance& AInstance, int AExitCode)
{
    SettingsStore().sync();
    if (!TSoundWorker::WasStarted())
        return;
    // Once a sound was played, nothing of the sound library may go at the
    // process's end: the end of the sound worker's thread, the application
    // object's and the libraries' own ends may each wait for a sound service
    // that does not answer, and Qt Multimedia's end leaves the thread of its
    // service without that thread's lock, which now and then aborts the
    // process. What the program wrote to its output goes out first, and the
    // lock goes last, so that the next copy starts on written settings.
    TSoundWorker::StopAtExit();
    std::fflush(nullptr);
    AInstance.Release();
    ::_exit(AExitCode);
}

}  // namespace qov
