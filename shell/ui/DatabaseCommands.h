#pragma once

#include <QString>

namespace qov {

// The database commands of the main window that the program start uses.

class TfrmMDImain;

// Creates the next numbered database file of the database folder and offers
// to switch to it. Nothing happens when all numbered names are taken.
void CreateNumberedDatabase(TfrmMDImain& AMainWindow);

// Asks whether to open the new file AFilename; on "Yes" every child window is
// closed and the main window's connection switches to the file.
void OfferActivateNewDatabase(const QString& AFilename, TfrmMDImain& AMainWindow);

}  // namespace qov
