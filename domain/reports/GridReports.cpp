/*
 * Fixed tables that turn a grid list into printed columns: an entry pairs a grid column index with
 * a width and an alignment. The page orientation is looked up separately by the same list type, so
 * a change of widths has to be checked against it.
 */
#include "domain/reports/GridReports.h"

namespace qov {

namespace {

constexpr TSheetAlign L = TSheetAlign::Left;
constexpr TSheetAlign R = TSheetAlign::Right;

}  // namespace

std::vector<TGridReportColumn> GridReportColumns(TGridReportType AType)
{
    switch (AType) {
    case TGridReportType::rtAverages:
        return {{0, 26, R}, {1, 180, L}, {2, 44, L}, {3, 44, R}, {4, 44, R},  {5, 44, R},
                {6, 44, R}, {7, 44, R},  {8, 44, R}, {9, 44, R}, {10, 44, R}, {11, 44, R}};
    case TGridReportType::rtLegshots:
        return {{0, 34, R}, {1, 34, R}, {2, 230, L}, {3, 125, L}, {4, 60, L}, {5, 120, L}, {6, 50, R}, {7, 34, R}};
    case TGridReportType::rtSingleAverages:
        return {{0, 34, R}, {1, 180, L}, {2, 50, L}, {3, 50, R}, {4, 50, R},
                {5, 50, R}, {6, 50, R},  {7, 75, R}, {8, 140, R}};
    case TGridReportType::rtListView:
        return {{0, 30, R}, {1, 50, L}, {2, 230, L}, {3, 230, L}, {4, 40, R}, {5, 50, R}, {6, 50, R}};
    case TGridReportType::rtMatchlog:
        // Grid column 1 is left out here. The widths add up to 1079 units, about 11.2 inches, more
        // than a portrait A4 page holds.
        return {{0, 26, R}, {2, 440, L}, {3, 44, R}, {4, 115, R}, {5, 120, L},
                {6, 60, L}, {7, 115, L}, {8, 44, R}, {9, 115, L}};
    }
    return {};
}

bool GridReportLandscape(TGridReportType AType)
{
    return AType == TGridReportType::rtMatchlog;
}

}  // namespace qov
