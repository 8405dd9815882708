#pragma once

#include "platform/WinMessage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace qov::test {

// Stands for a window that others send or post messages to (the window that
// opened a register, a main window, a tournament window): keeps every
// message it is sent, in order, and answers none.
class MessageLog : public QWidget {
public:
    struct Message {
        int Msg = 0;
        qint64 WParam = 0;
        qint64 LParam = 0;
    };
    std::vector<Message> Messages;

    // The numbers of the messages, in order.
    QList<int> Ids() const
    {
        QList<int> ids;
        for (const Message& message : Messages)
            ids << message.Msg;
        return ids;
    }

    // The LParams of the messages AMsg, in order.
    std::vector<qint64> LParams(int AMsg) const
    {
        std::vector<qint64> params;
        for (const Message& message : Messages)
            if (message.Msg == AMsg)
                params.push_back(message.LParam);
        return params;
    }

    // "WParam:LParam" of each message AMsg, in order.
    QStringList Params(int AMsg) const
    {
        QStringList params;
        for (const Message& message : Messages)
            if (message.Msg == AMsg)
                params << QStringLiteral("%1:%2").arg(message.WParam).arg(message.LParam);
        return params;
    }

protected:
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() != WinMessageEvent::eventType())
            return QWidget::event(AEvent);
        const auto& message = static_cast<const WinMessageEvent&>(*AEvent);
        Messages.push_back({message.Msg, message.WParam, message.LParam});
        return true;
    }
};

}  // namespace qov::test
