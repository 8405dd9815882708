#pragma once

#include <QString>
#include <QStringList>

namespace qov {

// Standard zip archives (libzip). Every routine reports failure by its result
// and an error text; none throws.

// Adds the file AFile to the archive AArchive under the entry name AEntryName
// (a file of that name in the archive is replaced), with the default
// compression. The archive is created when it does not exist.
bool ZipAddFile(const QString& AArchive, const QString& AFile, const QString& AEntryName,
                QString* AError = nullptr);

// Adds each of the files under its bare file name.
bool ZipFiles(const QString& AArchive, const QStringList& AFiles, QString* AError = nullptr);

// The entry names of the archive, in their stored order.
QStringList ZipEntryNames(const QString& AArchive, QString* AError = nullptr);

// Extracts every entry into ATargetFolder (created when missing), keeping the
// folders inside the archive. An entry that would land outside the target
// folder (an absolute name, "..") stops the extraction with an error.
// AExtracted, when given, receives the full names of the written files.
bool Unzip(const QString& AArchive, const QString& ATargetFolder, QStringList* AExtracted = nullptr,
           QString* AError = nullptr);

}  // namespace qov
