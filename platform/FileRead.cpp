#include "platform/FileRead.h"

#include <QFileDevice>

#include <algorithm>
#include <array>

namespace qov {

std::optional<QByteArray> ReadAtMost(QFileDevice& AFile, qint64 AMaxBytes)
{
    const qint64 reported = AFile.isSequential() ? 0 : std::max<qint64>(AFile.size() - AFile.pos(), 0);
    if (reported > AMaxBytes)
        return std::nullopt;
    QByteArray bytes = AFile.read(reported);
    std::array<char, 16 * 1024> step{};
    while (bytes.size() <= AMaxBytes) {
        const qint64 wanted = std::min<qint64>(qint64(step.size()), AMaxBytes + 1 - bytes.size());
        const qint64 got = AFile.read(step.data(), wanted);
        if (got <= 0)
            break;
        bytes.append(step.data(), got);
    }
    if (bytes.size() > AMaxBytes)
        return std::nullopt;
    return bytes;
}

}  // namespace qov
