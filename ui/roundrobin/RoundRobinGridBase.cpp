/*
 * A grid that carries its caption in a separate label, created in the grid's parent and not inside
 * the grid, so nothing moves the label along with it. The move, resize and parent-change handlers
 * and SetLabelspace therefore all end in PlaceAbove, which sets the label FLabelspace pixels above
 * the grid and gives it the grid's width. The label is held in a QPointer and may be gone before
 * the grid is.
 */
#include "ui/roundrobin/RoundRobinGridBase.h"

#include <QEvent>
#include <QLabel>

namespace qov {

TCustomRoundRobin::TCustomRoundRobin(QWidget* AParent) : TQovGrid(AParent)
{
    FTitleLabel = new QLabel(FTitle, AParent);
    QFont font = FTitleLabel->font();
    font.setPointSize(10);
    font.setBold(true);
    FTitleLabel->setFont(font);
    FTitleLabel->setTextFormat(Qt::PlainText);
    FTitleLabel->setAttribute(Qt::WA_TranslucentBackground);
    FTitleLabel->adjustSize();
    FLabelspace = FTitleLabel->height() + 1;
    SetRowCount(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    resize(490, 160);
}

TCustomRoundRobin::~TCustomRoundRobin()
{
    // The shared parent may have deleted the label already; the QPointer is then null and the
    // delete does nothing.
    delete FTitleLabel.data();
}

void TCustomRoundRobin::SetTitle(const QString& AValue)
{
    FTitle = AValue;
    if (FTitleLabel)
        FTitleLabel->setText(AValue);
}

void TCustomRoundRobin::SetLabelspace(int AValue)
{
    FLabelspace = AValue;
    PlaceAbove();
}

void TCustomRoundRobin::SetRounds(int AValue)
{
    FRounds = AValue;
    if (OnRoundsChange)
        OnRoundsChange();
}

void TCustomRoundRobin::SetPadding(int AValue)
{
    FPadding = AValue;
    viewport()->update();
}

bool TCustomRoundRobin::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ParentChange && FTitleLabel) {
        FTitleLabel->setParent(parentWidget());
        // setParent hides the widget it moves, so the label has to be shown again.
        FTitleLabel->show();
        PlaceAbove();
    }
    return TQovGrid::event(AEvent);
}

void TCustomRoundRobin::moveEvent(QMoveEvent* AEvent)
{
    TQovGrid::moveEvent(AEvent);
    PlaceAbove();
}

void TCustomRoundRobin::resizeEvent(QResizeEvent* AEvent)
{
    TQovGrid::resizeEvent(AEvent);
    PlaceAbove();
}

void TCustomRoundRobin::PlaceAbove()
{
    if (!FTitleLabel)
        return;
    FTitleLabel->setGeometry(x(), y() - FLabelspace, width(), FTitleLabel->sizeHint().height());
}

}  // namespace qov
