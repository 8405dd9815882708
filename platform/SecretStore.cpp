#include "platform/SecretStore.h"

#include "platform/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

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

}  // namespace

QString ReadSecret(const QString& AName)
{
    QSettings secrets(secretsFile(), QSettings::IniFormat);
    return QString::fromUtf8(QByteArray::fromBase64(secrets.value(storeKey(AName)).toByteArray()));
}

void WriteSecret(const QString& AName, const QString& AValue)
{
    const QString file = secretsFile();
    // Made owner-only before the first secret is written into it.
    if (!QFile::exists(file)) {
        QFile created(file);
        if (created.open(QIODevice::WriteOnly))
            created.close();
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSettings secrets(file, QSettings::IniFormat);
    if (AValue.isEmpty())
        secrets.remove(storeKey(AName));
    else
        secrets.setValue(storeKey(AName), AValue.toUtf8().toBase64());
    secrets.sync();
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace qov
