#include "platform/SecretStore.h"

#include "platform/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qov {

namespace {

// Beside the settings file, so that tests and portable installs that move
// the settings move the secrets with them.
QString secretsFile()
{
    const QFileInfo settings(SettingsStore().fileName());
    return settings.absolutePath() + QLatin1Char('/') + settings.completeBaseName() + QStringLiteral(".secrets");
}

QString storeKey(const QString& AName)
{
    return QStringLiteral("Secrets/") + AName;
}

enum class FileState { Missing, Usable, Refused };

// Only a plain file of the user's own is read or replaced: a link in its
// place could point the secrets (and a change of mode) at any file.
FileState stateOf(const QString& AFile)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(AFile).constData(), &info) != 0)
        return errno == ENOENT ? FileState::Missing : FileState::Refused;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return FileState::Refused;
    return FileState::Usable;
}

const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

QString ReadSecret(const QString& AName)
{
    const QString file = secretsFile();
    if (stateOf(file) != FileState::Usable)
        return {};
    QSettings secrets(file, QSettings::IniFormat);
    return QString::fromUtf8(QByteArray::fromBase64(secrets.value(storeKey(AName)).toByteArray()));
}

bool WriteSecret(const QString& AName, const QString& AValue)
{
    const QString file = secretsFile();
    const QByteArray path = QFile::encodeName(file);
    switch (stateOf(file)) {
    case FileState::Refused:
        return false;
    case FileState::Missing: {
        // Made owner-only before the first secret is written into it; never
        // through a link that appeared meanwhile.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        break;
    }
    case FileState::Usable:
        if (!QFile::setPermissions(file, OwnerOnly))
            return false;
        break;
    }
    // The settings class writes a temporary file with the old file's mode and
    // renames it into place, so a reader sees the old secrets or the new.
    QSettings secrets(file, QSettings::IniFormat);
    secrets.setAtomicSyncRequired(true);
    const QString key = storeKey(AName);
    const QVariant before = secrets.value(key);
    // A file that cannot be read is not overwritten: it may hold the other
    // secrets.
    if (secrets.status() != QSettings::NoError)
        return false;
    if (AValue.isEmpty())
        secrets.remove(key);
    else
        secrets.setValue(key, AValue.toUtf8().toBase64());
    secrets.sync();
    if (secrets.status() == QSettings::NoError)
        return true;
    // The settings class keeps an unwritten change for every later reader of
    // the file in this process: it is taken back, so that a read gives what
    // is stored.
    if (before.isValid())
        secrets.setValue(key, before);
    else
        secrets.remove(key);
    return false;
}

}  // namespace qov
