#pragma once

namespace qov {

class DrawSheet;
class TDartsReport;
class TQovCanvas;

// The printed draw sheet: landscape pages with up to five rounds side by
// side, each match a box of its number, start time and board, its two
// entries with their seeds and averages, and their legs (or sets), joined by
// the bracket's lines to the match their winner goes on to. Which matches
// stand on a page follows TQovDrawpages and PrintedDrawColumns; a draw of
// more than one group heads its pages with their group, session or finals
// (DrawPageHeading), and each page ends with the winner box of its last
// match (DrawWinnerCaption). The footers count the pages of the whole plan.
// The surface's Uppercase, OwnFontsize and FontSizeDraw apply; the caller
// sets its title, footer and job title.

// On the report's device, pages AFrom to ATo (counted from 1; 0 and 0: all)
// of the sheet printed with AGroups groups and AFactor first-round matches a
// page. With AGroupsLayout a group of two pages names its halves. Nothing
// for a sheet without boxes or when the device cannot be started. Four
// sessions are not named on the printer.
void PrintDrawsheetEx16(TDartsReport& AReport, const DrawSheet& ASheet, int AGroups, int AFactor,
                        bool AGroupsLayout, int AFrom, int ATo);

// The same on the canvas's preview pages, all of them; with ASplit the
// pages follow the sheet's AGroups groups, else one group. The headings name
// the draw's AGroups groups in either case, and four sessions in the
// largest draws.
void PrintPreviewDrawsheetEx16(TQovCanvas& ACanvas, const DrawSheet& ASheet, bool ASplit, int AGroups);

}  // namespace qov
