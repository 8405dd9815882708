/*
 * Turns planned pages, whose items are measured in tenths of a millimetre, into drawing calls at
 * the resolution of the painter's device. SheetPaperOf comes first: it sets the orientation and
 * reports the paper in the plan's units. PaintSheetPages then starts the device and hands its
 * pages one by one to PaintSheetPage, which converts them through DeviceScale. PaintSheetPages
 * sets no orientation of its own, so the one set earlier holds for the whole document.
 */
#include "ui/print/SheetPainter.h"

#include "domain/print/PageGeometry.h"
#include "ui/print/PrinterMetrics.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace qov {

namespace {

// Tenths of a millimetre in the device's pixels.
class DeviceScale {
public:
    // An inch is 254 tenths of a millimetre, so at 300 dpi a length of 254 becomes 300 pixels.
    DeviceScale(double ADpiX, double ADpiY) : FX(ADpiX / 254.0), FY(ADpiY / 254.0) {}
    int X(int AValue) const { return int(std::lround(AValue * FX)); }
    int Y(int AValue) const { return int(std::lround(AValue * FY)); }
    QRect Rect(const QRect& ARect) const
    {
        // Both edges are rounded and the size is their difference, so neighbours meet without a
        // gap. At 300 dpi an item at 1, 2 wide, runs from pixel 1 to 4, where one starting at 3
        // begins; its width rounded alone would give 2.
        const int left = X(ARect.left());
        const int top = Y(ARect.top());
        return QRect(left, top, X(ARect.left() + ARect.width()) - left, Y(ARect.top() + ARect.height()) - top);
    }
    QPen Pen(const TPrintItem& AItem) const
    {
        // A thin pen is raised to one pixel, or rounding could bring it to 0; a pen of 0 stays
        // Qt's cosmetic one-pixel line.
        QPen pen(AItem.Colour, AItem.Pen > 0 ? std::max(1, Y(AItem.Pen)) : 0);
        pen.setStyle(AItem.Style);
        return pen;
    }

private:
    double FX;
    double FY;
};

}  // namespace

void PaintSheetPage(QPainter& APainter, double ADpiX, double ADpiY, const TPrintPage& APage)
{
    const DeviceScale scale(ADpiX, ADpiY);
    for (const TPrintItem& item : APage.Items) {
        switch (item.Kind) {
        case TPrintItemKind::Frame:
            APainter.setPen(scale.Pen(item));
            APainter.setBrush(Qt::NoBrush);
            APainter.drawRect(scale.Rect(item.Rect));
            break;
        case TPrintItemKind::Fill:
            APainter.fillRect(scale.Rect(item.Rect), item.Colour);
            break;
        case TPrintItemKind::Line:
            APainter.setPen(scale.Pen(item));
            // The end point is right() and bottom(), which Qt counts as left plus width less one,
            // unlike the frames and fills above.
            APainter.drawLine(scale.X(item.Rect.left()), scale.Y(item.Rect.top()), scale.X(item.Rect.right()),
                              scale.Y(item.Rect.bottom()));
            break;
        case TPrintItemKind::Dot:
            APainter.setPen(QPen(item.Colour, 1));
            APainter.setBrush(item.Colour);
            APainter.drawEllipse(scale.Rect(item.Rect));
            APainter.setBrush(Qt::NoBrush);
            break;
        case TPrintItemKind::Text: {
            // The height on the paper in points, kept to its fraction: a size
            // rounded to whole device pixels would make a text wider on a low
            // resolution than on a high one.
            const double points = item.Height * 72.0 / 254.0;
            QFont font(QStringLiteral("Tahoma"));
            font.setStyleHint(QFont::SansSerif);
            // Qt turns points into pixels by the device's logical resolution, so the ratio makes
            // the text follow ADpiY. A height of 42 is 11.9 points; at 192 dpi on a device of
            // logical 96 it is set as 23.8 points, about 32 pixels, which is 42 * 192 / 254.
            font.setPointSizeF(points * ADpiY / APainter.device()->logicalDpiY());
            font.setBold(item.Bold);
            font.setItalic(item.Italic);
            APainter.setFont(font);
            APainter.setPen(item.Colour);
            // Not clipped: where the machine lacks Tahoma, a wider font may
            // pass a narrow cell's edge, and every digit stays legible.
            APainter.drawText(scale.Rect(item.Rect), item.Align | Qt::TextDontClip | (item.Wrap ? Qt::TextWordWrap : 0),
                              item.Text);
            break;
        }
        }
    }
}

TPrintPaper SheetPaperOf(QPagedPaintDevice& ADevice, QPageLayout::Orientation AOrientation)
{
    // Set before the metrics are read, since the paper's size and offsets depend on it.
    ADevice.setPageOrientation(AOrientation);
    const TDeviceMetrics metrics = DeviceMetricsOf(ADevice);
    TPrintPaper paper;
    paper.Width = PixelsToTenthMM(metrics.PhysicalSize.x(), metrics.PixelsPerInch.x());
    paper.Height = PixelsToTenthMM(metrics.PhysicalSize.y(), metrics.PixelsPerInch.y());
    paper.OffsetLeft = PixelsToTenthMM(metrics.PhysicalOffset.x(), metrics.PixelsPerInch.x());
    paper.OffsetTop = PixelsToTenthMM(metrics.PhysicalOffset.y(), metrics.PixelsPerInch.y());
    return paper;
}

bool PaintSheetPages(QPagedPaintDevice& ADevice, const std::vector<TPrintPage>& APages)
{
    QPainter painter;
    if (!painter.begin(&ADevice))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const TDeviceMetrics metrics = DeviceMetricsOf(ADevice);
    for (size_t page = 0; page < APages.size(); ++page) {
        // Starting the painter has already opened the first page, so a new one is asked for from
        // the second on.
        if (page > 0)
            ADevice.newPage();
        PaintSheetPage(painter, metrics.PixelsPerInch.x(), metrics.PixelsPerInch.y(), APages[page]);
    }
    painter.end();
    return true;
}

}  // namespace qov
