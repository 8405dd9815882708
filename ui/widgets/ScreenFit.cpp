#include "ui/widgets/ScreenFit.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qov {

namespace {

// The property that marks a window that places its controls from its size.
constexpr char kArrangesToItsSize[] = "qovArrangesToItsSize";

// On a screen scaled by a fraction (large fonts) the sides of a frame are
// rounded to whole pixels either way: a pixel more on each side keeps the
// frame whole.
QMargins Rounding(const QScreen& AScreen)
{
    const qreal scale = AScreen.devicePixelRatio();
    const int pixel = scale == std::floor(scale) ? 0 : 1;
    return {pixel, pixel, pixel, pixel};
}

// The window manager's frame around a window: that of the window itself
// once shown, else that of the shown window it opens over (the manager gives
// its windows the same frame), else a title bar of the style's height.
QMargins FrameAround(const QWidget& AWindow)
{
    if (AWindow.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const QWidget* owner = AWindow.parentWidget() ? AWindow.parentWidget()->window() : nullptr;
    for (const QWidget* shown : {&AWindow, owner}) {
        if (!shown || !shown->isVisible())
            continue;
        const QRect frame = shown->frameGeometry();
        const QRect inner = shown->geometry();
        if (frame != inner)
            return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom()};
    }
    const QStyle* style = AWindow.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &AWindow);
    return {border, border + style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &AWindow), border, border};
}

const QScreen* ScreenOpenedOn(const QWidget& AWindow)
{
    const QWidget* owner = AWindow.parentWidget() ? AWindow.parentWidget()->window() : &AWindow;
    const QScreen* screen = owner->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// A row of buttons: a button box, a tool bar, or a row of push buttons
// between spaces.
bool IsButtonRow(QLayoutItem& AItem)
{
    if (QWidget* widget = AItem.widget())
        return qobject_cast<QDialogButtonBox*>(widget) || qobject_cast<QToolBar*>(widget);
    QLayout* row = AItem.layout();
    if (!row)
        return false;
    bool buttons = false;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* item = row->itemAt(i);
        if (item->spacerItem())
            continue;
        if (!qobject_cast<QPushButton*>(item->widget()))
            return false;
        buttons = true;
    }
    return buttons;
}

// What stays outside the scroll area at the top and at the foot: rows of
// buttons, a status line and the spaces beside them (the row that widens a
// dialog for its title among them).
bool StaysInView(QLayoutItem& AItem)
{
    return AItem.spacerItem() || IsButtonRow(AItem) || qobject_cast<QStatusBar*>(AItem.widget());
}

// Moves an item of a layout into another, its widgets with it.
void MoveItem(QLayoutItem* AItem, QBoxLayout& ATo)
{
    if (QWidget* widget = AItem->widget()) {
        ATo.addWidget(widget, 0, AItem->alignment());
        delete AItem;
    } else if (QLayout* layout = AItem->layout())
        ATo.addLayout(layout);
    else
        ATo.addItem(AItem);
}

// The smallest size of a window's content: that of its layout, else the
// room its controls take where they were placed.
QSize LeastSize(QWidget& AWindow)
{
    QSize least = AWindow.minimumSize();
    if (QLayout* layout = AWindow.layout()) {
        layout->activate();
        return least.expandedTo(layout->totalMinimumSize());
    }
    const QRect placed = AWindow.childrenRect();
    return least.expandedTo(QSize(placed.right() + 1, placed.bottom() + 1));
}

// Puts the content of AWindow into a scroll area: its layout with the
// controls it holds, and the controls placed without one. Rows of buttons at
// the top and at the foot of a layout from top to bottom stay outside, in
// view. Gives the size the whole content wants.
QSize ScrollContent(QWidget& AWindow, const QSize& AWanted)
{
    auto* body = new QWidget;
    QLayout* layout = AWindow.layout();
    const QMargins margins = layout ? layout->contentsMargins() : QMargins();
    if (layout)
        body->setLayout(layout);
    else
        body->setMinimumSize(AWanted);
    for (QWidget* child : AWindow.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == body || child->isWindow())
            continue;
        const QRect placed = child->geometry();
        child->setParent(body);
        child->setGeometry(placed);
    }
    auto* outer = new QVBoxLayout(&AWindow);
    outer->setContentsMargins(margins);
    std::vector<QLayoutItem*> top;
    std::vector<QLayoutItem*> foot;
    if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->direction() == QBoxLayout::TopToBottom) {
        while (box->count() > 1 && StaysInView(*box->itemAt(0)))
            top.push_back(box->takeAt(0));
        while (box->count() > 1 && StaysInView(*box->itemAt(box->count() - 1)))
            foot.insert(foot.begin(), box->takeAt(box->count() - 1));
    }
    if (layout)
        layout->setContentsMargins(0, 0, 0, 0);
    for (QLayoutItem* item : top)
        MoveItem(item, *outer);
    auto* area = new QScrollArea(&AWindow);
    area->setObjectName(QStringLiteral("scrolledContent"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(body);
    outer->addWidget(area, 1);
    for (QLayoutItem* item : foot)
        MoveItem(item, *outer);
    return AWanted
           + QSize(area->verticalScrollBar()->sizeHint().width(), area->horizontalScrollBar()->sizeHint().height());
}

}  // namespace

QSize RoomOnScreen(const QWidget& AWindow)
{
    const QScreen* screen = ScreenOpenedOn(AWindow);
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableGeometry().size().shrunkBy(FrameAround(AWindow) + Rounding(*screen));
}

void MarkArrangesToItsSize(QWidget& AWindow)
{
    AWindow.setProperty(kArrangesToItsSize, true);
}

void FitIntoRoom(QWidget& AWindow, const QSize& ARoom)
{
    const bool sized = AWindow.testAttribute(Qt::WA_Resized);
    if (AWindow.property(kArrangesToItsSize).toBool()) {
        AWindow.setMinimumSize(AWindow.minimumSize().boundedTo(ARoom));
        if (sized)
            AWindow.resize(AWindow.size().boundedTo(ARoom));
        return;
    }
    const QSize least = LeastSize(AWindow);
    const QSize wanted = (sized ? AWindow.size() : AWindow.sizeHint()).expandedTo(least);
    const bool selfSized = qobject_cast<QMainWindow*>(&AWindow) || qobject_cast<QMessageBox*>(&AWindow);
    if (least.width() <= ARoom.width() && least.height() <= ARoom.height()) {
        if (sized && (wanted.width() > ARoom.width() || wanted.height() > ARoom.height()))
            AWindow.resize(wanted.boundedTo(ARoom));
        return;
    }
    if (selfSized) {
        AWindow.setMaximumSize(AWindow.maximumSize().boundedTo(ARoom));
        return;
    }
    const QSize whole = ScrollContent(AWindow, wanted);
    AWindow.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    AWindow.setMinimumSize(AWindow.layout()->totalMinimumSize().boundedTo(ARoom));
    AWindow.resize(whole.boundedTo(ARoom));
}

void FitToScreen(QWidget& AWindow)
{
    FitIntoRoom(AWindow, RoomOnScreen(AWindow));
    const QScreen* screen = ScreenOpenedOn(AWindow);
    const QWidget* owner = AWindow.parentWidget() ? AWindow.parentWidget()->window() : nullptr;
    const bool placed = AWindow.testAttribute(Qt::WA_Moved);
    // A dialog opens centred over the window it opens over: placed here with
    // its own frame, as the frame of another window may differ by a pixel.
    const bool centred = !placed && qobject_cast<QDialog*>(&AWindow) && owner && owner->isVisible();
    if (!screen || (!placed && !centred))
        return;
    if (!AWindow.testAttribute(Qt::WA_Resized))
        AWindow.adjustSize();
    const QRect free = screen->availableGeometry();
    const QSize frame = AWindow.size().grownBy(FrameAround(AWindow) + Rounding(*screen));
    const QPoint wanted =
        placed ? AWindow.pos() : owner->geometry().center() - QPoint(frame.width() / 2, frame.height() / 2);
    const QPoint kept(std::clamp(wanted.x(), free.left(), std::max(free.left(), free.right() + 1 - frame.width())),
                      std::clamp(wanted.y(), free.top(), std::max(free.top(), free.bottom() + 1 - frame.height())));
    if (!placed || kept != wanted)
        AWindow.move(kept);
}

}  // namespace qov
