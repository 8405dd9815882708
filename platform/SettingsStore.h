#pragma once

#include <QString>

class QSettings;

namespace qov {

// The one settings store of the program. Keys are paths below the current
// user's software root: "Qov/Settings/Langfile", "Darts/MRUList/...". On Linux
// the store is an INI file in the user's configuration folder.

QSettings& SettingsStore();

// Points the store at another INI file (tests, portable installs); an empty
// name returns to the user's default store.
void UseSettingsFile(const QString& iniFile);

}  // namespace qov
