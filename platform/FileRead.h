#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFileDevice;

namespace qov {

// The rest of an open file when it holds at most AMaxBytes more; nullopt when
// it holds more. A file whose size says more is refused unread; otherwise a
// buffer of the size it reports is read, and what follows beyond that size
// (a file that grew, or one of the system that reports no size) is read on
// in small steps to one byte past the limit, so that no file is read further
// than that and no buffer is larger than what the file holds.
std::optional<QByteArray> ReadAtMost(QFileDevice& AFile, qint64 AMaxBytes);

// What stands under a name that is no regular file, a link followed:
// "folder", "pipe", "device" or "socket". Empty for a regular file and for a
// name where nothing stands. Nothing is opened, so nothing waits.
QString NonFileKind(const QString& AFileName);
// The refusal of such a name as a file to read or write: "<name> is a pipe,
// not a file."; empty when NonFileKind is.
QString NonFileProblem(const QString& AFileName);

// The first ALength bytes of the regular file AFileName, fewer when it is
// shorter; nullopt when it cannot be read or is no regular file. The name is
// opened without waiting, so a pipe or a device put there meanwhile is
// refused, never read.
std::optional<QByteArray> ReadFileStart(const QString& AFileName, qint64 ALength);
// Copies the regular file AFrom to the new file ATo (which must not exist),
// opening AFrom as ReadFileStart does. False, with no part of ATo left, when
// AFrom is no regular file or either cannot be read or written.
bool CopyRegularFile(const QString& AFrom, const QString& ATo);

}  // namespace qov
