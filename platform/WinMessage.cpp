/*
 * Carries numbered messages to objects as one custom Qt event type, either handled at once with a
 * result or queued without one.
 */
#include "platform/WinMessage.h"

#include <QCoreApplication>
#include <QObject>

namespace qov {

WinMessageEvent::WinMessageEvent(int msg, qint64 wParam, qint64 lParam)
    : QEvent(eventType()), Msg(msg), WParam(wParam), LParam(lParam)
{
}

QEvent::Type WinMessageEvent::eventType()
{
    // Registered once, since each registration would give another number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

qint64 SendMessage(QObject* receiver, int msg, qint64 wParam, qint64 lParam)
{
    if (!receiver)
        return 0;
    WinMessageEvent event(msg, wParam, lParam);
    QCoreApplication::sendEvent(receiver, &event);
    return event.Result;
}

void PostMessage(QObject* receiver, int msg, qint64 wParam, qint64 lParam)
{
    if (!receiver)
        return;
    // Qt's queue takes ownership and deletes the event after delivery, so it must be on the heap.
    QCoreApplication::postEvent(receiver, new WinMessageEvent(msg, wParam, lParam));
}

}  // namespace qov
