#pragma once

#include <QString>

namespace qov {

class TQovFlags;

// The questions around the flags file, shared by the flags window and the
// team dialog.

// Asks for a picture ("Add flag, logo or graphics") and, for a new flag
// (AFlagId below 1), its name with "Enter name:" (the file's name without
// its extension proposed); stores it as a new flag or as the new picture of
// flag AFlagId. True when stored; AFlag then holds the flag's id and name.
// A refused picture or store is shown.
bool AddFlagFromFile(TQovFlags& AFlag, int AFlagId);
// Asks for a new name of flag AFlagId ("Enter name:", its name proposed) and
// stores it; true with the name in AName when stored.
bool EditFlagName(int AFlagId, QString& AName);

}  // namespace qov
