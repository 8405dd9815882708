#pragma once

namespace qov {

// Whether the match log saves a match of the match type and game type as
// the compact match sheet: every match but the singles matches of legs, sets
// and Premier League, which have their BDO singles sheet.
bool PrintsAsMatchSheet(int AMatchtype, int AGametype);

}  // namespace qov
