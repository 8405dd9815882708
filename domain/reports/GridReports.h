#pragma once

#include "domain/print/TeamSheetPlan.h"

#include <vector>

namespace qov {

// The grid lists of the list windows as printed tables: which of a grid's
// columns each list prints, how wide (in the report units of 96 to the
// inch) and how aligned. The headings are the grid's own.
enum class TGridReportType { rtAverages = 1, rtLegshots = 2, rtSingleAverages = 3, rtListView = 4, rtMatchlog = 5 };

struct TGridReportColumn {
    int GridColumn = 0;
    double Units = 0;
    TSheetAlign Align = TSheetAlign::Left;
};

std::vector<TGridReportColumn> GridReportColumns(TGridReportType AType);

// Whether the list is printed in landscape (the match log).
bool GridReportLandscape(TGridReportType AType);

}  // namespace qov
