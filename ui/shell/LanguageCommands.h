#pragma once

#include "engine/shell/LanguageFile.h"

#include <vector>

class QMenuBar;

namespace qov {

class TfrmMDImain;

// The "Language" commands of the main window.

// The items of a menu bar with their captions (without the shortcut shown
// after them), hints and visibility, for the language export.
std::vector<TMenuTextItem> MenuTextItems(const QMenuBar& AMenuBar);

// "Save menus to language file".
void mnuSaveLangClick(TfrmMDImain& AMainWindow);
// "Load and set language from file".
void mnuLoadLangClick(TfrmMDImain& AMainWindow);
// "Reset menus to default language": forgets the language file; the texts
// shown stay until the next start.
void mnuResetLangClick();

}  // namespace qov
