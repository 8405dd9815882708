#pragma once

#include <QString>

namespace qov {

class TQovTopPanel;

// The flag of a team (by its name or its id in the flags file) as the
// strip's picture of one side. An empty name or an id not above 0 leaves the
// strip as it is; a flag that is not stored clears that side's picture.
void SetPanelFlag(TQovTopPanel& AStrip, const QString& AFlagName, bool ARight);
void SetPanelFlagById(TQovTopPanel& AStrip, int AFlagId, bool ARight);

}  // namespace qov
