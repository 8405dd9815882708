#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace qov::test {

// Where the keyboard is while a question is open.
enum class TKeyboardAt {
    // On the question as soon as it shows: a window manager that moves the
    // keyboard at once.
    Question,
    // Still on the window typed in: the keys typed before the window manager
    // gives the question the keyboard.
    TypedIn,
};

// Keys as a keyboard gives them: each queued with the time it was typed and
// handed, when its turn comes, to the window system's queue for the window
// that has the keyboard then, the way the platform hands a key over.
class TypedKeys {
public:
    TypedKeys(QWidget& ATypedIn, ulong AStart, TKeyboardAt AAt = TKeyboardAt::Question)
        : FTypedIn(&ATypedIn), FTime(AStart), FAt(AAt)
    {
    }

    // Queues the keys of AText AStep ms apart: "\n" is Enter, "\x1b" Escape.
    void Type(const QString& AText, ulong AStep = 10)
    {
        for (const QChar c : AText) {
            FTime += AStep;
            if (c == u'\n')
                Queue(Qt::Key_Return, QStringLiteral("\r"));
            else if (c == u'\x1b')
                Queue(Qt::Key_Escape, QString(c));
            else
                Queue(c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c));
        }
    }
    // Queues AText typed APause ms after the last key, then AStep ms apart.
    void TypeAfter(ulong APause, const QString& AText, ulong AStep = 10)
    {
        FTime += APause - AStep;
        Type(AText, AStep);
    }
    // Queues AText as an input method gives the letter it makes of several
    // keys (a dead key and its letter): straight to the widget that has the
    // keyboard, past the window system's queue.
    void TypeComposed(const QString& AText, ulong AStep = 10)
    {
        FTime += AStep;
        Then([typedIn = FTypedIn, at = FAt, AText] {
            ASSERT_TRUE(typedIn);
            QWidget* modal = QApplication::activeModalWidget();
            QWidget* holder = at == TKeyboardAt::Question && modal ? modal : typedIn->window();
            QWidget* focus = holder->focusWidget() ? holder->focusWidget() : holder;
            QInputMethodEvent composed;
            composed.setCommitString(AText);
            QCoreApplication::sendEvent(focus, &composed);
        });
    }
    // Queues the key of AChar held down for AHeld ms, APause ms after the
    // last key: it repeats after 660 ms every 40 ms, each repeat a release and
    // a press at the same time, as X11 gives them (marked as a repeat when
    // the platform saw the press follow the release, AMarked).
    void Hold(QChar AChar, ulong APause, ulong AHeld, bool AMarked)
    {
        constexpr ulong delay = 660;
        constexpr ulong interval = 40;
        const int key = AChar == u' ' ? int(Qt::Key_Space) : int(AChar.toUpper().unicode());
        FTime += APause;
        const ulong pressed = FTime;
        Queue(key, QString(AChar), {QEvent::KeyPress});
        for (ulong at = delay; at < AHeld; at += interval) {
            FTime = pressed + at;
            Queue(key, QString(AChar), {QEvent::KeyRelease, QEvent::KeyPress}, AMarked);
        }
        FTime = pressed + AHeld;
        Queue(key, QString(AChar), {QEvent::KeyRelease});
    }
    // Queues a click on the middle of AWidget APause ms after the last key,
    // as the pointer gives it.
    void Click(QWidget& AWidget, ulong APause)
    {
        FTime += APause;
        Then([widget = QPointer<QWidget>(&AWidget), time = FTime] {
            ASSERT_TRUE(widget);
            QWindow* window = widget->window()->windowHandle();
            ASSERT_NE(window, nullptr);
            const QPoint middle = widget->rect().center();
            const QPointF local = widget->mapTo(widget->window(), middle);
            const QPointF global = widget->mapToGlobal(middle);
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, time, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
            QWindowSystemInterface::flushWindowSystemEvents();
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, time + 1, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
            QWindowSystemInterface::flushWindowSystemEvents();
        });
    }
    // Queues AStep to run after the keys queued so far.
    static void Then(std::function<void()> AStep)
    {
        QMetaObject::invokeMethod(qApp, std::move(AStep), Qt::QueuedConnection);
    }
    // Steps through the queued keys until ADone holds (or nothing is left).
    static void RunUntil(const std::function<bool()>& ADone)
    {
        for (int round = 0; round < 200 && !ADone(); ++round)
            QCoreApplication::processEvents();
    }

private:
    void Queue(int AKey, const QString& AText,
               std::initializer_list<QEvent::Type> ATypes = {QEvent::KeyPress, QEvent::KeyRelease},
               bool ARepeat = false)
    {
        Then([typedIn = FTypedIn, at = FAt, AKey, AText, time = FTime, types = QList<QEvent::Type>(ATypes), ARepeat] {
            ASSERT_TRUE(typedIn);
            const QWidget* modal = QApplication::activeModalWidget();
            const QWidget* holder = at == TKeyboardAt::Question && modal ? modal : typedIn.data();
            QWindow* window = holder->window()->windowHandle();
            ASSERT_NE(window, nullptr);
            for (const QEvent::Type type : types) {
                QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                    window, time, type, AKey, Qt::NoModifier, AText, ARepeat);
                QWindowSystemInterface::flushWindowSystemEvents();
            }
        });
    }

    QPointer<QWidget> FTypedIn;
    ulong FTime;
    TKeyboardAt FAt;
};

}  // namespace qov::test
