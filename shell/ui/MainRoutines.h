#pragma once

#include "shell/StartupRoutines.h"

#include <QString>
#include <QStringList>

namespace qov {

// The start-up steps of the main window and the routines around its children.

class DbConnection;
class TfrmMDImain;

// The preparations of the main window's creation: the program-wide database
// object, the database file of the Templates folder, the command line (a
// database file named there goes to the recent files) and the window layout.
// Returns what the command line asks of the start.
TStartupCommandLine PrepareStartup(TfrmMDImain& AMainWindow, const QStringList& AArguments);

// The database check of the first show: finds the file (ARequestedFile, else
// the current one, else the default), opens it on AConnection, sets the
// window caption and offers the crash restore. False when the first show
// must stop: the connection did not open (the program then terminates) or a
// match was restored.
bool StartupDatabaseCheck(TfrmMDImain& AMainWindow, DbConnection& AConnection, const QString& ARequestedFile);

// The crash-recovery flag := whether a classic score window is open.
void UpdateRecoveryFlag(TfrmMDImain& AMainWindow);

// Closes every child window of the main window, the last first.
void CloseChildWindows(TfrmMDImain& AMainWindow);

}  // namespace qov
