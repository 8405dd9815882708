#pragma once

#include <QEvent>

class QObject;

namespace qov {

// Private window messages between the program's windows: WM_USER + n with two
// integer arguments and a result, delivered as a custom event. A sent message
// is handled before SendMessage returns; a posted one waits in the queue.
// The messages go by their names in WindowMessages.h.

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

// A pointer carried in a message parameter: the sender passes PointerParam
// of an object that lives while the message is handled, and the receiver
// takes it back with MessagePointer (nullptr for 0).
template <class T>
qint64 PointerParam(T* APointer)
{
    return static_cast<qint64>(reinterpret_cast<quintptr>(APointer));
}

template <class T>
T* MessagePointer(qint64 AParam)
{
    return reinterpret_cast<T*>(static_cast<quintptr>(AParam));
}

}  // namespace qov
