#pragma once

#include "engine/shell/StartupRoutines.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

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
// match was restored. ADatabaseFiles, when given, receives the "*.qov" entries
// of the database folder as the check left it (DatabaseFilesInFolder).
bool StartupDatabaseCheck(TfrmMDImain& AMainWindow, DbConnection& AConnection, const QString& ARequestedFile,
                          QStringList* ADatabaseFiles = nullptr);

// After an abnormal end (the crash-recovery flag is set) asks whether to
// restore the match; on "Restore" the newest interrupted match of AConnection
// is handed to AResumeMatch (ResumeCrashedMatch). True when a match was
// resumed; on "Cancel", or without the flag, nothing changes.
bool OfferCrashRestore(const std::function<void(int AMatchId)>& AResumeMatch, DbConnection& AConnection);

// The screen's logical dots per inch across; -1 when there is no screen.
int GetScreenDpi();
// The large-fonts warning of the main window's first show: given at every
// start on a screen of more than 96 dots per inch (ADpi).
void WarnLargeFonts(int ADpi);

// The crash-recovery flag := whether a classic score window is open.
void UpdateRecoveryFlag(TfrmMDImain& AMainWindow);

// Closes every child window of the main window, the last first.
void CloseChildWindows(TfrmMDImain& AMainWindow);
// Closes every child whose Tag is not 499, the last first.
void CloseUnpinnedMdiChildren(TfrmMDImain& AMainWindow);

// Whether AObject's class, or one it derives from, carries the name AClass,
// in whatever namespace it is declared.
bool InheritsClass(const QObject* AObject, QLatin1StringView AClass);

// The program's main window among the top-level windows; nullptr when there
// is none.
QWidget* ProgramMainWindow();

// The Tag of a window: 1 the classic score window, 2 the simple one, 499 a
// window that the request to close windows leaves open; 0 without one.
int WindowTag(const QWidget* AForm);
void SetWindowTag(QWidget* AForm, int ATag);

// The forms of the main window's children, first to last, and the active
// (current) one or nullptr.
QList<QWidget*> ChildForms(const TfrmMDImain& AMainWindow);
QWidget* ActiveChildForm(const TfrmMDImain& AMainWindow);
// The children with Tag 1 or 2.
int CountScoreWindows(const TfrmMDImain& AMainWindow);

// Sends the message to every child of the class AClass, first to last.
void SendToChildren(const TfrmMDImain& AMainWindow, QLatin1StringView AClass, int AMsg, qint64 AWParam,
                    qint64 ALParam);

}  // namespace qov
