#pragma once

namespace qov {

struct TSheetTable;
class TDartsReport;
class TQovCanvas;

// A table as a printed list: its header row in bold on every page, then its
// rows, the columns as wide as the table's column pixels in proportion,
// spread over the page's width. The caller sets the surface's title, footer
// and job title.

// On the report's device; nothing when the device cannot be started.
void PrintSheetTable(TDartsReport& AReport, const TSheetTable& ATable);

// On the canvas's preview pages.
void PrintSheetTable(TQovCanvas& ACanvas, const TSheetTable& ATable);

}  // namespace qov
