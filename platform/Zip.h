#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qov {

// Standard zip archives (libzip). Every routine reports failure by its result
// and an error text; none throws. The library is loaded with the first
// archive (SystemLibrary of OnDemandLibrary.h); without it every routine
// fails and says so.
inline constexpr char kZipLibrary[] = "libzip.so.4";

// Adds the file AFile to the archive AArchive under the entry name AEntryName
// (a file of that name in the archive is replaced), with the default
// compression. The archive is created when it does not exist.
bool ZipAddFile(const QString& AArchive, const QString& AFile, const QString& AEntryName,
                QString* AError = nullptr);

// Adds each of the files under its bare file name.
bool ZipFiles(const QString& AArchive, const QStringList& AFiles, QString* AError = nullptr);

// Writes a new archive AArchive (an existing file of the name is replaced)
// holding each entry's bytes under its name, in the order given.
bool ZipWriteEntries(const QString& AArchive, const QList<std::pair<QString, QByteArray>>& AEntries,
                     QString* AError = nullptr);

// The entry names of the archive, in their stored order.
QStringList ZipEntryNames(const QString& AArchive, QString* AError = nullptr);

// The most an archive may unpack to. The program's archives hold a database
// file with its side files and pictures: far below these, while an archive
// built to fill the disk (a few kilobytes that unpack to gigabytes, or tens
// of thousands of empty entries) is refused.
inline constexpr qint64 kMaxUnzipBytes = qint64(1) << 30;
inline constexpr int kMaxUnzipEntries = 10000;

struct UnzipLimits {
    qint64 MaxBytes = kMaxUnzipBytes;
    int MaxEntries = kMaxUnzipEntries;
};

// Extracts every entry into ATargetFolder (created when missing), keeping the
// folders inside the archive. The archive is checked before anything is
// written: an entry that would land outside the target folder (an absolute
// name, "..", a link, or a path through a link already in the target
// folder), more entries than the limits allow, or sizes that add up beyond
// them refuse the whole archive with an error. The bytes really unpacked are
// counted too, so an archive that understates its sizes stops at the limit;
// the files this call made are then removed again.
// AExtracted, when given, receives the full names of the written files.
bool Unzip(const QString& AArchive, const QString& ATargetFolder, QStringList* AExtracted = nullptr,
           QString* AError = nullptr, const UnzipLimits& ALimits = {});

}  // namespace qov
