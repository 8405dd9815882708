#pragma once

#include "domain/print/DeviceCaps.h"

class QPagedPaintDevice;

namespace qov {

// What a printer or a PDF writer reports of its page, in device pixels:
// resolution, the paper, and the printable area with its offset.
TDeviceMetrics DeviceMetricsOf(const QPagedPaintDevice& ADevice);

}  // namespace qov
