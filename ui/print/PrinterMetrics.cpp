/*
 * Converts a device's page layout to pixels and collects it with the resolution in one
 * TDeviceMetrics.
 */
#include "ui/print/PrinterMetrics.h"

#include <QPagedPaintDevice>

namespace qov {

TDeviceMetrics DeviceMetricsOf(const QPagedPaintDevice& ADevice)
{
    TDeviceMetrics metrics;
    const int dpiX = ADevice.logicalDpiX();
    const int dpiY = ADevice.logicalDpiY();
    metrics.PixelsPerInch = {dpiX, dpiY};
    const QPageLayout layout = ADevice.pageLayout();
    const QRect paper = layout.fullRectPixels(dpiX);
    const QRect printable = layout.paintRectPixels(dpiX);
    metrics.PhysicalSize = {paper.width(), paper.height()};
    // The distance from the paper's corner to the printable area's, which is the left and top
    // margin in pixels.
    metrics.PhysicalOffset = printable.topLeft() - paper.topLeft();
    metrics.PageResolution = {printable.width(), printable.height()};
    return metrics;
}

}  // namespace qov
