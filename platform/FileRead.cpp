/*
 * Reads and copies files by name, reads an already open file up to a limit, and words the refusal
 * of names that are no regular file. ReadFileStart and CopyRegularFile both get their file through
 * openRegularFile, whereas NonFileKind only looks at the name and NonFileProblem builds its
 * sentence from that answer. ReadAtMost stands apart: it starts at the current position of a
 * device its caller has opened. No state is kept between calls.
 */
#include "platform/FileRead.h"

#include <QFile>

#include <algorithm>
#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qov {

namespace {

// AFileName opened for reading when it is a regular file: looked at first, so
// that nothing else is ever opened, then opened without waiting (a pipe put
// there meanwhile opens at once) and refused unless it is the file looked at.
bool openRegularFile(const QString& AFileName, QFile& AFile)
{
    const QByteArray path = QFile::encodeName(AFileName);
    struct stat looked {};
    if (::stat(path.constData(), &looked) != 0 || !S_ISREG(looked.st_mode))
        return false;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {};
    // AFile takes over fd only when its own open, tested last, succeeds. On every failure here fd
    // still belongs to this function, hence the close below.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != looked.st_dev
        || opened.st_ino != looked.st_ino
        || !AFile.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

}  // namespace

std::optional<QByteArray> ReadAtMost(QFileDevice& AFile, qint64 AMaxBytes)
{
    // A sequential device has no size to go by and counts as 0, which leaves all its reading to
    // the loop below.
    const qint64 reported = AFile.isSequential() ? 0 : std::max<qint64>(AFile.size() - AFile.pos(), 0);
    if (reported > AMaxBytes)
        return std::nullopt;
    QByteArray bytes = AFile.read(reported);
    std::array<char, 16 * 1024> step{};
    while (bytes.size() <= AMaxBytes) {
        // With a limit of 100 and 40 bytes already read, at most 61 are asked for; if all 61 come,
        // the 101 bytes prove the file too long.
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

QString NonFileKind(const QString& AFileName)
{
    struct stat info {};
    if (::stat(QFile::encodeName(AFileName).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("pipe");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("socket");
    return QStringLiteral("device");
}

QString NonFileProblem(const QString& AFileName)
{
    const QString kind = NonFileKind(AFileName);
    return kind.isEmpty() ? QString() : QStringLiteral("%1 is a %2, not a file.").arg(AFileName, kind);
}

std::optional<QByteArray> ReadFileStart(const QString& AFileName, qint64 ALength)
{
    QFile file;
    if (!openRegularFile(AFileName, file))
        return std::nullopt;
    QByteArray bytes = file.read(ALength);
    // An empty array can mean an empty file or a failed read; only the error state tells them
    // apart.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool CopyRegularFile(const QString& AFrom, const QString& ATo)
{
    QFile from;
    if (!openRegularFile(AFrom, from))
        return false;
    QFile to(ATo);
    // NewOnly fails when ATo exists, so the remove() below can only delete a file created by this
    // call.
    if (!to.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    std::array<char, 64 * 1024> step{};
    qint64 got = 0;
    while ((got = from.read(step.data(), qint64(step.size()))) > 0)
        if (to.write(step.data(), got) != got)
            break;
    // got is 0 only when the source was read to its end. A failed read leaves it at -1, and a
    // short write leaves the loop with the positive count of that step, so both end here.
    if (got != 0 || !to.flush()) {
        to.remove();
        return false;
    }
    return true;
}

}  // namespace qov
