#pragma once

class QApplication;

namespace qov {

// The program after its application object and dialog layer exist: refuses a
// second copy and an unsupported system, creates the data module and the main
// window, shows the splash and the main window and runs the message loop.
// Returns the process's exit code.
int RunTolvane(QApplication& AApplication);

}  // namespace qov
