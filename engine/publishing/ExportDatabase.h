#pragma once

#include "domain/util/QovResult.h"
#include "engine/publishing/QovLivescore.h"

#include <QString>

namespace qov {

// The export database: a small database file whose one table Export holds
// the latest snapshot of the running match in one row, for other programs
// to read.

// The registry value ExportDb under the root; when empty, the export folder
// + "exportdb.mdb", which is written back.
QString GetExportDbPath();

// Makes the file with its table when the file is missing.
Result<void> EnsureExportDatabase(const QString& APath);

// Writes the snapshot over the first row of the table (appends it to an empty
// table), in the file's own connection, opened and closed for this write.
Result<void> WriteExportSnapshot(const QString& APath, const TQovLivescore& ASnapshot);

}  // namespace qov
