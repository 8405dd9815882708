#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

// The side database files that hold one purpose each: the computer-opponent
// template file (tables Autoplay and AutoplaySc, with five default
// templates) and the live-score export file (table Export, made by its user
// with TQovDatabase::CreateExportTable). Their queries are operations of
// TQovDatabase.

// Makes the template file named by GetAutoplayFilename when it does not
// exist: a file without password holding both tables and the default
// templates. An existing file is left as it is. A failure when the file is
// missing afterwards (a new file that could not be completed is removed): the
// text of GetAutoplayFilename when the folder cannot be made, else no text
// (the program runs on without templates).
Result<void> EnsureAutoplayDatabase();

}  // namespace qov
