/*
 * Paints a strip from its data and two pixmaps, building a fresh plan from the current size at
 * each paint, and turns double clicks into a callback with the side hit. An event filter on the
 * parent window keeps the strip's size in step with it.
 */
#include "ui/scoring/TopPanel.h"

#include "domain/board/TopPanelLayout.h"
#include "domain/board/TopPanelPaint.h"
#include "ui/scoring/BoardPaint.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qov {

TQovTopPanel::TQovTopPanel(QWidget* AParent) : QWidget(AParent)
{
    // Qt does not erase the background before paintEvent, so the painting has to cover the whole
    // strip.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(700, 144);
    FData.OnRepaint = [this] { update(); };
    FollowParent();
}

int TQovTopPanel::Playerheight(int& ATop) const
{
    return TopPanelPlayerHeight(width(), height(), ATop);
}

void TQovTopPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TBoardPlan plan = BuildTopPanelPlan(FData, width(), height(), logicalDpiY(), Picleft.size(),
                                              Picright.size());
    PaintBoardPlan(painter, plan, Picleft, Picright);
}

void TQovTopPanel::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() != Qt::LeftButton || !OnPlayerClicket)
        return;
    const QPoint point = AEvent->position().toPoint();
    if (const std::optional<TThrowSide> side = FData.ClickedSide(point.x(), point.y(), width(), height()))
        OnPlayerClicket(*this, *side);
}

bool TQovTopPanel::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Compared with the current parent, since a former parent still has this filter installed
    // after a move; its resizes must not size the strip.
    if (AWatched == parentWidget() && AEvent->type() == QEvent::Resize)
        resize(parentWidget()->width(), TopPanelHeightFor(parentWidget()->height()));
    return QWidget::eventFilter(AWatched, AEvent);
}

void TQovTopPanel::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    // Covers a strip that is given its window only after construction.
    if (AEvent->type() == QEvent::ParentChange)
        FollowParent();
}

void TQovTopPanel::FollowParent()
{
    // In a window the strip follows the window's client height.
    if (QWidget* parent = parentWidget(); parent && parent->isWindow())
        parent->installEventFilter(this);
}

}  // namespace qov
