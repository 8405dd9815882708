#include "platform/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace qov {

SingleInstance::SingleInstance(const QString& lockFile) : FLockFile(lockFile)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::TryAcquire()
{
    if (Held())
        return true;
    QDir().mkpath(QFileInfo(FLockFile).absolutePath());
    auto lock = std::make_unique<QLockFile>(FLockFile);
    // Only a lock whose owner process is gone counts as stale: the first copy
    // may run for days.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    FLock = std::move(lock);
    return true;
}

bool SingleInstance::Held() const
{
    return FLock && FLock->isLocked();
}

void SingleInstance::Release()
{
    FLock.reset();
}

QString SingleInstance::DefaultLockFile(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

}  // namespace qov
