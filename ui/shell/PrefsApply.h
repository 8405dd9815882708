#pragma once

namespace qov {

class TfrmMDImain;

// Pushes a changed setting into the open windows. ACode names the change
// (the preferences window's numbers: 1 the function keys, 2 to 7 the sheets'
// colours, divider and rows, 9 and 10 the averages, ...); the windows take
// the value that was just stored.

// Every classic score window (Tag 1), then every simple one (Tag 2), then
// ApplyToOtherWindows.
void ApplyToScoreWindows(TfrmMDImain& AMainWindow, int ACode);

// The match show windows, the simple score windows once more for the sheet
// colours and backgrounds, and the floating scoreboard (27).
void ApplyToOtherWindows(TfrmMDImain& AMainWindow, int ACode);

}  // namespace qov
