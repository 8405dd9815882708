/*
 * Makes an entry that is not a regular file at a path and later tells whether that same entry is
 * still there. The constructor notes the inode of what it made, and Unchanged compares it with
 * what the path holds now. The destructor closes the descriptor but leaves the entry in its
 * folder. A step that fails is reported as a failed check and the constructor goes on.
 */
#include "tests/support/NonFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qov::test {

NonFile::NonFile(Kind AKind, const QString& APath) : FKind(AKind), FPath(APath)
{
    const QByteArray path = QFile::encodeName(APath);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(APath).absolutePath())) << path.constData();
    switch (AKind) {
    case Kind::Pipe:
        EXPECT_EQ(::mkfifo(path.constData(), 0600), 0) << path.constData();
        // Opened for reading and writing, a pipe has both its ends at once on Linux, so this open
        // does not wait for a peer.
        FFd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(FFd, 0) << path.constData();
        if (FFd >= 0) {
            // The length is given because the text holds a zero byte: 15 + 1 + 12 = 28.
            EXPECT_GT(::write(FFd, "SQLite format 3\0 and no file", 28), 0);
        }
        break;
    case Kind::Folder:
        EXPECT_TRUE(QDir().mkpath(APath)) << path.constData();
        break;
    case Kind::Device:
        EXPECT_TRUE(QFile::link(QStringLiteral("/dev/null"), APath)) << path.constData();
        break;
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        EXPECT_LT(path.size(), qsizetype(sizeof(address.sun_path))) << path.constData();
        // The address starts zeroed and its last byte is never copied over, so the name stays
        // terminated.
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        FFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::bind(FFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path.constData();
        break;
    }
    }
    struct stat info {};
    // lstat, not stat: for the device the inode must be the link's own, not that of /dev/null.
    EXPECT_EQ(::lstat(path.constData(), &info), 0) << path.constData();
    FInode = info.st_ino;
}

NonFile::~NonFile()
{
    if (FFd >= 0)
        ::close(FFd);
}

QString NonFile::KindName() const
{
    switch (FKind) {
    case Kind::Pipe:
        return QStringLiteral("pipe");
    case Kind::Folder:
        return QStringLiteral("folder");
    case Kind::Device:
        return QStringLiteral("device");
    case Kind::Socket:
        return QStringLiteral("socket");
    }
    return {};
}

bool NonFile::Unchanged() const
{
    struct stat info {};
    return ::lstat(QFile::encodeName(FPath).constData(), &info) == 0 && info.st_ino == FInode;
}

QStringList NamesIn(const QString& AFolder)
{
    // Without QDir::System the list would leave out pipes and sockets.
    return QDir(AFolder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace qov::test
