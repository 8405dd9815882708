#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qov {

namespace {

// Times a start opens the lock file again when the copy before let its name
// go between the open and the lock.
constexpr int kOpenAttempts = 3;

// What the lock file holds, one line each: the process id, the program's
// file name, the host's name, the machine's id and the boot's id.
QByteArray HolderText()
{
    const QString program = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
    return QByteArray::number(qint64(::getpid())) + '\n' + program.toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId()
           + '\n';
}

// Whether the name still stands for the open file AFile.
bool NamesFile(const QByteArray& AName, int AFile)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(AFile, &opened) == 0 && ::lstat(AName.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

}  // namespace

SingleInstance::SingleInstance(const QString& lockFile) : FLockFile(lockFile)
{
}

SingleInstance::~SingleInstance()
{
    Release();
}

bool SingleInstance::TryAcquire()
{
    if (Held())
        return true;
    QDir().mkpath(QFileInfo(FLockFile).absolutePath());
    const QByteArray name = QFile::encodeName(FLockFile);
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const int file = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (file < 0)
            return false;
        struct stat status {};
        // The lock belongs to the open file, so a second object of this
        // process is refused it too, and it goes with the process.
        if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || ::flock(file, LOCK_EX | LOCK_NB) != 0) {
            ::close(file);
            return false;
        }
        // A holder removes the name before it lets the lock go, so the lock
        // counts only while the name still stands for this file.
        if (!NamesFile(name, file)) {
            ::close(file);
            continue;
        }
        // The text only tells who holds the lock: a full disk leaves the
        // file empty, and the lock holds all the same.
        const QByteArray text = HolderText();
        [[maybe_unused]] const bool told =
            ::ftruncate(file, 0) == 0 && ::pwrite(file, text.constData(), size_t(text.size()), 0) == text.size();
        FFile = file;
        return true;
    }
    return false;
}

bool SingleInstance::Held() const
{
    return FFile >= 0;
}

void SingleInstance::Release()
{
    if (!Held())
        return;
    // The name goes while the lock is still held: a start that opened the
    // file before takes the lock only on a file without a name, and opens the
    // name again.
    const QByteArray name = QFile::encodeName(FLockFile);
    if (NamesFile(name, FFile))
        ::unlink(name.constData());
    ::close(FFile);
    FFile = -1;
}

QString SingleInstance::DefaultLockFile(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

}  // namespace qov
