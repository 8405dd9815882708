#include "ui/widgets/ChildFrame.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace qov {

void FitIntoArea(QMdiSubWindow& AChild, const QMdiArea& AArea)
{
    if (AChild.isMaximized() || AChild.isMinimized() || !AArea.isVisible())
        return;
    const QRect visible = AArea.viewport()->rect();
    QRect frame = AChild.geometry();
    frame.setSize(frame.size().boundedTo(visible.size()).expandedTo(AChild.minimumSize()));
    frame.moveLeft(std::clamp(frame.left(), visible.left(), std::max(visible.left(), visible.right() + 1 - frame.width())));
    frame.moveTop(std::clamp(frame.top(), visible.top(), std::max(visible.top(), visible.bottom() + 1 - frame.height())));
    if (frame != AChild.geometry())
        AChild.setGeometry(frame);
}

void ResizeChildFrame(QWidget& AWindow, const QSize& ASize)
{
    QWidget& frame = ChildFrame(AWindow);
    auto* child = qobject_cast<QMdiSubWindow*>(&frame);
    if (!child || !child->mdiArea()) {
        frame.resize(ASize.boundedTo(RoomOnScreen(frame)));
        return;
    }
    child->resize(ASize);
    FitIntoArea(*child, *child->mdiArea());
}

QWidget& ShowCentredChild(QWidget& AWindow, QMdiArea* AArea)
{
    const auto centred = [](const QSize& AFrame, const QRect& AWithin) {
        return QPoint(AWithin.left() + std::max(0, (AWithin.width() - AFrame.width()) / 2),
                      AWithin.top() + std::max(0, (AWithin.height() - AFrame.height()) / 2));
    };
    if (!AArea) {
        AWindow.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        AWindow.setAttribute(Qt::WA_DeleteOnClose);
        FitToScreen(AWindow);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            AWindow.move(centred(AWindow.frameGeometry().size(), screen->availableGeometry()));
        AWindow.show();
        return AWindow;
    }
    QMdiSubWindow* child = AArea->addSubWindow(
        &AWindow, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->resize(child->sizeHint());
    // A child that was moved keeps its place when shown.
    child->move(centred(child->size(), AArea->viewport()->rect()));
    child->show();
    return *child;
}

}  // namespace qov
