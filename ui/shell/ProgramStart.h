#pragma once

class QApplication;

namespace qov {

class SingleInstance;

// Takes the single-instance lock. When another copy holds it: the error box
// "Instance of this application is already running." captioned "Application
// already running", and false.
bool AcquireInstanceLock(SingleInstance& AInstance);

// The operating-system check: below level 5 the error box "OS plattform not
// supported !" and false.
bool OperatingSystemSupported();

// The program after its application object and dialog layer exist: refuses a
// second copy and an unsupported system, creates the data module and the main
// window, shows the splash and the main window and runs the message loop;
// then ends as EndProgram does. Returns the process's exit code.
int RunTolvane(QApplication& AApplication);

// The program's end once its windows have gone and its files are closed,
// while it still holds the single-instance lock: the settings are written
// out and the sound worker is stopped. When the sound service holds that
// worker, the process ends here at once with AExitCode: the teardown of
// Qt Multimedia would wait on the service, and the lock goes only with the
// process. Otherwise it returns, and the caller lets the lock go.
void EndProgram(int AExitCode);

// The end of the process once the application object has gone, with
// AExitCode. Once a sound was played, the sound library's own end would
// race the thread of its sound service (it leaves the service without that
// thread's lock, which now and then aborts the process after all its work is
// done): the process then ends here, without the libraries' static
// destructors. Otherwise it returns AExitCode for main to return.
int EndProcess(int AExitCode);

}  // namespace qov
