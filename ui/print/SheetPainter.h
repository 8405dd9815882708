#pragma once

#include "domain/print/SheetItems.h"

#include <QPageLayout>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace qov {

// Paints page items (tenths of a millimetre) on a painter whose device has
// ADpiX and ADpiY pixels per inch: every length turned into the device's
// pixels, text heights kept on the paper, so a page looks the same at every
// resolution.
void PaintSheetPage(QPainter& APainter, double ADpiX, double ADpiY, const TPrintPage& APage);

// The device's paper in the orientation, in tenths of a millimetre. Sets
// the device to that orientation.
TPrintPaper SheetPaperOf(QPagedPaintDevice& ADevice, QPageLayout::Orientation AOrientation);

// Every page on the device as one document, a device page each; false when
// the device cannot be started.
bool PaintSheetPages(QPagedPaintDevice& ADevice, const std::vector<TPrintPage>& APages);

}  // namespace qov
