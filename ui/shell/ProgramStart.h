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
// while it still holds the single-instance lock AInstance: the settings are
// written out. Once a sound was played, the sound worker is given a short
// time to stop, the lock is let go and the process ends here at once with
// AExitCode, without the application object's end and the static
// destructors: the teardown of Qt Multimedia and of the sound worker's
// thread may wait on the sound service. Otherwise it returns, and the caller
// lets the lock go.
void EndProgram(SingleInstance& AInstance, int AExitCode);

}  // namespace qov
