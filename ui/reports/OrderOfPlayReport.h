#pragma once

#include "domain/reports/OrderOfPlayReport.h"

#include <QString>

#include <vector>

class QMdiArea;

namespace qov {

class DbConnection;
class TQovCanvas;
class TfrmPreview;

// The order of play as cards on the canvas's preview pages, as many cards a
// page as fit; every group starts a new page whose header shows its title.
// Without groups one page with the canvas's own title. The caller sets the
// footer and job title.
void PrintOrderOfPlayReport(TQovCanvas& ACanvas, const std::vector<TOopReportGroup>& AGroups);

// The report in a preview window titled AJobname, with the program's
// version line in the footer.
TfrmPreview* ShowOrderOfPlayReport(QMdiArea* AArea, const std::vector<TOopReportGroup>& AGroups,
                                   const QString& AJobname, DbConnection* AConnection);

}  // namespace qov
