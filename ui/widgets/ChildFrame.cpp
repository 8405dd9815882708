/*
 * Places windows in the main window's area or on the screen and keeps them within the room there.
 * FitIntoArea and ResizeChildFrame both leave the arithmetic to FittedInArea and differ in the
 * size they start from: the present one or a requested one. ShowCentredChild sizes and centres a
 * window before showing it, then calls GiveFirstBoxTheKeyboard, which walks the focus chain to
 * find a box for typing.
 */
#include "ui/widgets/ChildFrame.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>

namespace qov {

namespace {

// The smallest size a form allows: its own, or that of its layout.
QSize FormLeast(const QWidget& AForm)
{
    // Takes the larger value for width and height separately: a minimum of 300 x 0 and a hint of
    // 200 x 150 give 300 x 150. Without a layout the hint is usually invalid and changes nothing.
    return AForm.minimumSize().expandedTo(AForm.minimumSizeHint());
}

// AFrame, a child's frame, made to lie whole in the area's room. A form that
// cannot shrink that far is first made to scroll, so that the frame is never
// smaller than its form.
QRect FittedInArea(QMdiSubWindow& AChild, const QMdiArea& AArea, QRect AFrame)
{
    const QRect room(QPoint(), RoomInArea(AArea));
    QSize least = AChild.minimumSize();
    if (QWidget* form = AChild.widget()) {
        const QMargins decoration = AChild.contentsMargins();
        // The form's least size is measured with the frame's borders around it. It is measured
        // again below, since FitIntoRoom can have made it smaller.
        if (!room.contains(QRect(QPoint(), FormLeast(*form).grownBy(decoration))))
            FitIntoRoom(*form, room.size().shrunkBy(decoration));
        least = least.expandedTo(FormLeast(*form).grownBy(decoration));
    }
    // The order matters: the least size is applied last and wins over the room. In a room of 800 x
    // 600 a frame of 900 x 500 becomes 800 x 500, but a least width of 820 would make it 820.
    AFrame.setSize(AFrame.size().boundedTo(room.size()).expandedTo(least));
    // QRect's right edge is left + width - 1, hence the + 1. In a room 800 wide, a frame 300 wide
    // at 650 moves to 500. For a frame wider than the room the inner max keeps the upper bound at
    // 0, because std::clamp must not get an upper bound below the lower one.
    AFrame.moveLeft(std::clamp(AFrame.left(), room.left(), std::max(room.left(), room.right() + 1 - AFrame.width())));
    AFrame.moveTop(std::clamp(AFrame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - AFrame.height())));
    return AFrame;
}

// Whether AWidget is a box that takes a typed text: an edit that is not
// read-only or a combo box that can be typed into.
bool TakesText(const QWidget& AWidget)
{
    // The inner edit of a combo box is left out because the combo box is judged itself below. A
    // spin box does not count at all, neither its edit nor the box.
    if (const auto* edit = qobject_cast<const QLineEdit*>(&AWidget))
        return !edit->isReadOnly() && !qobject_cast<const QComboBox*>(edit->parentWidget())
               && !qobject_cast<const QAbstractSpinBox*>(edit->parentWidget());
    if (const auto* combo = qobject_cast<const QComboBox*>(&AWidget))
        return combo->isEditable();
    if (const auto* text = qobject_cast<const QTextEdit*>(&AWidget))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&AWidget))
        return !text->isReadOnly();
    return false;
}

// Climbs the parents only as far as the window, so a tool bar around the window itself does not
// count.
bool OnToolBar(const QWidget& AWidget, const QWidget& AWindow)
{
    for (const QWidget* around = AWidget.parentWidget(); around && around != &AWindow; around = around->parentWidget())
        if (qobject_cast<const QToolBar*>(around))
            return true;
    return false;
}

// Tells whether the child may be fitted. A maximised or minimised frame does not have its normal
// geometry, and an area not shown may not have its final size.
bool Fits(const QMdiSubWindow& AChild, const QMdiArea& AArea)
{
    return !AChild.isMaximized() && !AChild.isMinimized() && AArea.isVisible();
}

}  // namespace

void GiveFirstBoxTheKeyboard(QWidget& AWindow)
{
    if (const QWidget* focus = AWindow.focusWidget(); focus && TakesText(*focus))
        return;
    // The focus chain is a ring through the whole top-level window, so the walk ends when it is
    // back at AWindow, and widgets of other children are passed over. Visibility is asked relative
    // to AWindow, so a hidden parent further out does not rule a box out.
    for (QWidget* next = AWindow.nextInFocusChain(); next && next != &AWindow; next = next->nextInFocusChain()) {
        if (!AWindow.isAncestorOf(next) || !next->isVisibleTo(&AWindow) || !next->isEnabled()
            || !(next->focusPolicy() & Qt::TabFocus) || !TakesText(*next) || OnToolBar(*next, AWindow))
            continue;
        next->setFocus(Qt::OtherFocusReason);
        return;
    }
}

QSize RoomInArea(const QMdiArea& AArea)
{
    // Scroll bars lie inside this rectangle, so the room stays the same whether they are shown or
    // not; the viewport would shrink with them.
    return AArea.contentsRect().size();
}

void FitIntoArea(QMdiSubWindow& AChild, const QMdiArea& AArea)
{
    if (!Fits(AChild, AArea))
        return;
    const QRect frame = FittedInArea(AChild, AArea, AChild.geometry());
    if (frame != AChild.geometry())
        AChild.setGeometry(frame);
}

void ResizeChildFrame(QWidget& AWindow, const QSize& ASize)
{
    QWidget& frame = ChildFrame(AWindow);
    auto* child = qobject_cast<QMdiSubWindow*>(&frame);
    // A window on its own is limited to its screen instead, and its position is left alone.
    if (!child || !child->mdiArea()) {
        frame.resize(ASize.boundedTo(RoomOnScreen(frame)));
        return;
    }
    // No fitting is possible in this state, so the size is passed on as asked.
    if (!Fits(*child, *child->mdiArea())) {
        child->resize(ASize);
        return;
    }
    // Starts from the present position with the new size, so the frame moves only as far as it
    // must to stay inside. An unchanged result sets nothing, which ends the round when a resize
    // handler calls this.
    const QRect fitted = FittedInArea(*child, *child->mdiArea(), QRect(child->pos(), ASize));
    if (fitted != child->geometry())
        child->setGeometry(fitted);
}

QWidget& ShowCentredChild(QWidget& AWindow, QMdiArea* AArea)
{
    // Half the spare space goes before the frame: 640 in 1000 starts at 180. A frame of 1200 would
    // start at -100, which max turns into 0.
    const auto centred = [](const QSize& AFrame, const QRect& AWithin) {
        return QPoint(AWithin.left() + std::max(0, (AWithin.width() - AFrame.width()) / 2),
                      AWithin.top() + std::max(0, (AWithin.height() - AFrame.height()) / 2));
    };
    if (!AArea) {
        // The flags are set before show() because changing them hides a window. The fitting comes
        // before the move, as the centring needs the final size.
        AWindow.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        AWindow.setAttribute(Qt::WA_DeleteOnClose);
        FitToScreen(AWindow);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            AWindow.move(centred(AWindow.frameGeometry().size(), screen->availableGeometry()));
        AWindow.show();
        GiveFirstBoxTheKeyboard(AWindow);
        return AWindow;
    }
    QMdiSubWindow* child = AArea->addSubWindow(
        &AWindow, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The frame owns the window put into it, so deleting the frame on close deletes both.
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->resize(child->sizeHint());
    // A child that was moved keeps its place when shown.
    child->move(centred(child->size(), AArea->viewport()->rect()));
    child->show();
    GiveFirstBoxTheKeyboard(AWindow);
    return *child;
}

}  // namespace qov
