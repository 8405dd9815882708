#include "ui/widgets/TitleWidth.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QMargins>
#include <QSpacerItem>
#include <QWidget>

#include <algorithm>

namespace qov {

int TitleWidth(const QWidget& AWindow)
{
    // The window manager's title font is larger than the window's own; its
    // icon and three buttons with their padding take about 130 pixels.
    return std::min(AWindow.fontMetrics().horizontalAdvance(AWindow.windowTitle()) * 5 / 4 + 128, 800);
}

void WidenForTitle(QWidget& AWindow)
{
    if (AWindow.windowTitle().isEmpty() || AWindow.windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    const int wanted = TitleWidth(AWindow);
    AWindow.setMaximumWidth(std::max(AWindow.maximumWidth(), wanted));
    // An input box builds its layout only when first asked for its size.
    static_cast<void>(AWindow.sizeHint());
    QLayout* layout = AWindow.layout();
    const auto* box = qobject_cast<QBoxLayout*>(layout);
    if (!layout
        || (box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft))) {
        AWindow.setMinimumWidth(std::max(AWindow.minimumWidth(), wanted));
        return;
    }
    // The layout sets the smallest size of the window (and a message box or
    // an input box its whole size as it shows): a row as wide as the title
    // widens it.
    const QMargins margins = layout->contentsMargins();
    auto* row = new QSpacerItem(wanted - margins.left() - margins.right(), 0, QSizePolicy::Fixed);
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->addItem(row, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout->addItem(row);
}

}  // namespace qov
