/*
 * Keeps one QSettings object, opened on the default INI file at first use and replaced whole when
 * another file is chosen.
 */
#include "platform/SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace qov {

namespace {

std::unique_ptr<QSettings>& store()
{
    static std::unique_ptr<QSettings> settings;
    return settings;
}

QString defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tolvane/settings.ini");
}

}  // namespace

QSettings& SettingsStore()
{
    if (!store())
        store() = std::make_unique<QSettings>(defaultFile(), QSettings::IniFormat);
    return *store();
}

// The old object is destroyed here, so a reference taken from SettingsStore() earlier must be
// fetched again.
void UseSettingsFile(const QString& iniFile)
{
    if (store())
        store()->sync();
    store() = std::make_unique<QSettings>(iniFile.isEmpty() ? defaultFile() : iniFile,
                                          QSettings::IniFormat);
}

}  // namespace qov
