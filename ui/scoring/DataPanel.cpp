/*
 * Repaints the statistics whenever the panel's data asks for it, and follows the parent window's
 * width through an event filter on its resizes.
 */
#include "ui/scoring/DataPanel.h"

#include "ui/scoring/BoardPaint.h"

#include <QEvent>
#include <QPainter>

namespace qov {

TQovDataPanel::TQovDataPanel(QWidget* AParent) : QWidget(AParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(54, 360);
    FData.OnRedraw = [this] { update(); };
    // Only a parent that is already a window here is watched; inside another widget the panel
    // keeps the size it is given.
    if (AParent && AParent->isWindow())
        AParent->installEventFilter(this);
}

void TQovDataPanel::paintEvent(QPaintEvent*)
{
    ++FDraws;
    QPainter painter(this);
    PaintBoardPlan(painter, BuildDataPanelPlan(FData, width(), height(), logicalDpiY(), Color));
}

bool TQovDataPanel::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == parentWidget() && AEvent->type() == QEvent::Resize) {
        const int width = DataPanelWidthFor(parentWidget()->width());
        resize(width, height());
        if (AlignedRight)
            move(parentWidget()->width() - width, y());
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

}  // namespace qov
