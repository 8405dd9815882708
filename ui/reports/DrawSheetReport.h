#pragma once

namespace qov {

class DrawSheet;
class TDartsReport;
class TQovCanvas;

// The printed draw sheet: landscape pages with up to five rounds side by
// side, each match a box of its two entries with their seeds, legs (or
// sets), board and time, joined by the bracket's lines to the match their
// winner goes on to. Which matches stand on a page follows TQovDrawpages
// and PrintedDrawColumns. The surface's Uppercase, OwnFontsize and
// FontSizeDraw apply; the caller sets its title, footer and job title.

// On the report's device, pages AFrom to ATo (counted from 1; 0 and 0: all)
// of the sheet printed with AGroups groups and AFactor first-round matches a
// page. AGroupsLayout names the group of each page of the main part. Nothing
// for a sheet without boxes or when the device cannot be started.
void PrintDrawsheetEx16(TDartsReport& AReport, const DrawSheet& ASheet, int AGroups, int AFactor,
                        bool AGroupsLayout, int AFrom, int ATo);

// The same on the canvas's preview pages, all of them; with ASplit the
// pages follow the sheet's groups (AGroups), else one group.
void PrintPreviewDrawsheetEx16(TQovCanvas& ACanvas, const DrawSheet& ASheet, bool ASplit, int AGroups);

}  // namespace qov
