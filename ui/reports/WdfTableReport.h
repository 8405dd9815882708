#pragma once

#include "domain/util/QovResult.h"

#include <QStringList>

#include <vector>

namespace qov {

class TDartsReport;

// A WDF points table on the report's device, cell by cell as the page's grid
// shows it (ARows[0] the column titles, on silver): columns of fixed widths
// centred on the paper, the country left, the points centred, the total and
// the position right-aligned; a table longer than a page goes on without its
// title row. The caller sets the report's title and footer; the job is
// named after the title.
Result<void> PrintWDFtable(TDartsReport& AReport, const std::vector<QStringList>& ARows);

}  // namespace qov
