#pragma once

#include <QString>

namespace qov {

// The main window's database commands: every way of changing which file is
// the current database (they close every child window first, because all of
// them hold data of the old file), new files, and the statistics rebuild.

class TfrmMDImain;

// "&Open": the database dialog, then ConfirmOpenDatabase.
void OpenDatabaseCommand(TfrmMDImain& AMainWindow);
// Asks whether to open AFilename (every window will be closed); on "Open"
// switches to it.
void ConfirmOpenDatabase(TfrmMDImain& AMainWindow, const QString& AFilename);
// A recent file chosen: the same question; "Cancel" is confirmed with
// "Operation cancelled !".
void OpenRecentDatabase(TfrmMDImain& AMainWindow, const QString& AFilename);
// A "Databases" item: the file of that name in the database folder; a name
// that is no file there is reported.
void OpenDatabaseFromMenu(TfrmMDImain& AMainWindow, const QString& ACaption);

// Switches the main window's connection to AFilename: a file that cannot be
// opened is reported with its reason before anything changes; otherwise
// every child is closed, the connection switches, the file joins the recent
// files and the status bar shows it. True when the file is open.
bool SwitchDatabaseClosingChildren(TfrmMDImain& AMainWindow, const QString& AFilename, bool ASilent);

// "New": a blank database named by the save dialog, then the switch to it.
void NewDatabaseCommand(TfrmMDImain& AMainWindow);

// Creates the next numbered database file of the database folder, refills
// the "Databases" menu and offers to switch to it. Nothing happens when all
// numbered names are taken.
void CreateNumberedDatabase(TfrmMDImain& AMainWindow);

// Asks whether to open the new file AFilename; on "Yes" every child window is
// closed and the main window's connection switches to the file.
void OfferActivateNewDatabase(const QString& AFilename, TfrmMDImain& AMainWindow);

// "Create Qov databases from file": one empty database in the export folder
// for every name of a chosen text file; the export folder is opened at the
// end.
void CreateDatabasesFromListCommand(TfrmMDImain& AMainWindow);

// "Rebuild all stats in current database", with the progress bar above the
// status bar.
void RebuildStatsCommand(TfrmMDImain& AMainWindow);

// "Download databases": the downloads window; a database it downloads to
// open becomes the current one as on every switch (all child windows closed,
// the downloads window too) and its register (BICC and youth "ready to go"
// files) or its match log opens.
void OpenDownloadsCommand(TfrmMDImain& AMainWindow);
// Create "ready to go" databases: the league window, kept open when the
// database changes; the database it makes and the operator opens becomes the
// current one (every other child window closed).
void OpenReadyToGoCommand(TfrmMDImain& AMainWindow);

// ReopenDatabase: the current file reconnected silently (missing tables and
// columns made again).
void ReopenDatabase(TfrmMDImain& AMainWindow);

}  // namespace qov
