#pragma once

#include <QRect>

#include <functional>

namespace qov {

class TDartsReport;
class TQovCanvas;

// Where a layout draws on a report surface: the printable area of a page in
// surface pixels, millimetres in surface pixels, and the surface's page
// break. The area runs from the surface's print band's top to its bottom,
// between the page's side margins.
struct TReportFrame {
    QRect Area;
    std::function<int(double)> Mm;
    std::function<void()> PageBreak;
};

// On a printer report: 10 mm side margins.
TReportFrame PrinterFrame(TDartsReport& AReport);
// On preview pages: the preview's margins.
TReportFrame PreviewFrame(TQovCanvas& ACanvas);

}  // namespace qov
