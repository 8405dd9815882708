#pragma once

#include <QEvent>

class QObject;

namespace qov {

// Private window messages between the program's windows: WM_USER + n with two
// integer arguments and a result, delivered as a custom event. A sent message
// is handled before SendMessage returns; a posted one waits in the queue.

constexpr int WM_USER = 1024;

class WinMessageEvent final : public QEvent {
public:
    WinMessageEvent(int msg, qint64 wParam, qint64 lParam);

    static QEvent::Type eventType();

    int Msg;
    qint64 WParam;
    qint64 LParam;
    qint64 Result = 0;
};

// Delivers the message at once and returns the receiver's result (0 when the
// receiver is null or does not handle it).
qint64 SendMessage(QObject* receiver, int msg, qint64 wParam = 0, qint64 lParam = 0);

// Queues the message for the receiver; does nothing for a null receiver.
void PostMessage(QObject* receiver, int msg, qint64 wParam = 0, qint64 lParam = 0);

}  // namespace qov
