/*
 * Lays items out in lines from left to right and starts a new line when the next item no longer
 * fits. ArrangeItems serves both questions Qt asks: heightForWidth runs it to measure only and
 * setGeometry runs it to move the items, so the two agree on the line breaks. Empty items, such as
 * hidden widgets, take no room in the lines.
 */
#include "ui/widgets/WrapLayout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace qov {

TWrapLayout::TWrapLayout(QWidget* AParent) : QLayout(AParent) {}

TWrapLayout::~TWrapLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TWrapLayout::addItem(QLayoutItem* AItem)
{
    FItems.append(AItem);
}

int TWrapLayout::count() const
{
    return static_cast<int>(FItems.size());
}

QLayoutItem* TWrapLayout::itemAt(int AIndex) const
{
    return FItems.value(AIndex);
}

QLayoutItem* TWrapLayout::takeAt(int AIndex)
{
    return AIndex >= 0 && AIndex < FItems.size() ? FItems.takeAt(AIndex) : nullptr;
}

Qt::Orientations TWrapLayout::expandingDirections() const
{
    return {};
}

bool TWrapLayout::hasHeightForWidth() const
{
    return true;
}

int TWrapLayout::heightForWidth(int AWidth) const
{
    return ArrangeItems(QRect(0, 0, AWidth, 0), false);
}

QSize TWrapLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : FItems)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TWrapLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : FItems) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? Gap() : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TWrapLayout::setGeometry(const QRect& ARect)
{
    QLayout::setGeometry(ARect);
    ArrangeItems(ARect, true);
}

int TWrapLayout::Gap() const
{
    if (spacing() >= 0)
        return spacing();
    const QWidget* parent = parentWidget();
    const int styled = parent ? parent->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, parent) : -1;
    // A style may answer -1 when it has no single spacing value; 6 pixels are used then.
    return styled >= 0 ? styled : 6;
}

int TWrapLayout::ArrangeItems(const QRect& ARect, bool AMove) const
{
    const QRect area = ARect.marginsRemoved(contentsMargins());
    const int gap = Gap();
    // The items of the line being filled, with their widths.
    QList<std::pair<QLayoutItem*, int>> line;
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    // Reads y and lineHeight by reference, so it has to run before they move on to the next line.
    // An item 20 high in a line of 24 is set 2 pixels down.
    const auto placeLine = [&] {
        int left = area.x();
        for (const auto& [item, width] : line) {
            const int height = std::min(item->sizeHint().height(), lineHeight);
            if (AMove)
                item->setGeometry(QRect(left, y + (lineHeight - height) / 2, width, height));
            left += width + gap;
        }
        line.clear();
    };
    for (QLayoutItem* item : FItems) {
        if (item->isEmpty())
            continue;
        // The upper bound is never below the minimum width, since std::clamp needs its bounds in
        // order; an item whose minimum exceeds the area keeps that minimum.
        const int width = std::clamp(item->sizeHint().width(), item->minimumSize().width(),
                                     std::max(item->minimumSize().width(), area.width()));
        // In an area 100 wide with a gap of 6, items 40 wide start at 0 and 46; a third would end
        // at 132, so it wraps. The first item of a line stays there whatever its width.
        if (!line.isEmpty() && x + width > area.x() + area.width()) {
            placeLine();
            y += lineHeight + gap;
            x = area.x();
            lineHeight = 0;
        }
        line.append({item, width});
        x += width + gap;
        lineHeight = std::max(lineHeight, item->sizeHint().height());
    }
    placeLine();
    // y started below the top margin, so only the bottom margin is still to be added.
    return y + lineHeight - ARect.y() + contentsMargins().bottom();
}

}  // namespace qov
