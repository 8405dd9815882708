/*
 * Packs one file per call through ZipAddFile; the archive name must be set before AddFile, the
 * only place that sets the pending file.
 */
#include "storage/db/QovZip.h"

#include "platform/Zip.h"

#include <QFile>
#include <QFileInfo>

namespace qov {

bool TQovZip::AddFile(const QString& AFilename)
{
    FPending = AFilename;
    return CompressFiles(false);
}

bool TQovZip::CompressFiles(bool ADeletefile)
{
    FLastError.clear();
    // A folder fails isFile as well and is passed over like a missing file.
    if (FPending.isEmpty() || !QFileInfo(FPending).isFile())
        return true;
    if (!ZipAddFile(FFilename, FPending, QFileInfo(FPending).fileName(), &FLastError))
        return false;
    // Reached only after the add succeeded, so a failed one keeps the source file.
    if (ADeletefile)
        QFile::remove(FPending);
    return true;
}

}  // namespace qov
