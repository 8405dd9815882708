/*
 * Puts a page into a scroll area that moves only up and down.
 */
#include "ui/widgets/ScrolledPage.h"

#include <QScrollArea>
#include <QScrollBar>

namespace qov {

QScrollArea* ScrolledPage(QWidget* APage, QWidget* AParent)
{
    auto* area = new QScrollArea(AParent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(APage);
    // Sideways scrolling is off, so without the bar's width a showing bar would hide part of the
    // widest row.
    area->setMinimumWidth(APage->minimumSizeHint().width() + area->verticalScrollBar()->sizeHint().width());
    return area;
}

}  // namespace qov
