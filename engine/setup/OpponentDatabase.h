#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

// The database file inside a zipped database chosen to play against: every
// entry of the archive is unpacked into ATargetFolder (a folder of the
// program's own, never the archive's folder; an entry that would land
// outside it refuses the archive), and the first entry whose name ends in
// ".qov" gives the file. An archive without one is refused with "No *.qov
// database file in ZIP archive !" before anything is unpacked; a failure
// also when the archive cannot be read or unpacked.
Result<QString> ExtractDatabaseFromZip(const QString& AZipFile, const QString& ATargetFolder);

}  // namespace qov
