/*
 * Sends window-style messages whose parameter carries a pointer through SendMessage to a QObject,
 * which unpacks the pointer in its event handler, and checks that the same object, or null,
 * arrives and that the handler's result comes back to the sender.
 */
#include "platform/WinMessage.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace qov;

namespace {

struct Record {
    int Id = 0;
};

// Takes back the record that a message carries and answers with its id.
class RecordReceiver : public QObject {
public:
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() != WinMessageEvent::eventType())
            return QObject::event(AEvent);
        auto* message = static_cast<WinMessageEvent*>(AEvent);
        Received = MessagePointer<const Record>(message->LParam);
        // Minus one stands for a null pointer and so stays apart from a record whose id is the
        // default 0.
        message->Result = Received ? Received->Id : -1;
        return true;
    }

    const Record* Received = nullptr;
};

TEST(WinMessage, APointerParameterReachesTheReceiverAsTheSameObject)
{
    RecordReceiver receiver;
    const Record record{42};
    EXPECT_EQ(SendMessage(&receiver, WM_USER, 0, PointerParam(&record)), 42);
    EXPECT_EQ(receiver.Received, &record);
}

TEST(WinMessage, ANullPointerParameterIsZeroAndComesBackNull)
{
    RecordReceiver receiver;
    const Record* none = nullptr;
    EXPECT_EQ(PointerParam(none), 0);
    EXPECT_EQ(SendMessage(&receiver, WM_USER, 0, 0), -1);
    EXPECT_EQ(receiver.Received, nullptr);
}

}  // namespace
