#pragma once

#include <QByteArray>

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

}  // namespace qov
