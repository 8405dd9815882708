#include "ui/widgets/KeysTypedAhead.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

#include <algorithm>

#ifdef QOV_XCB_KEYS
#include <xcb/xcb.h>
#endif

namespace qov {

namespace {

// The shortest pause in the typing after which a key can be an answer to a
// question the program raised: nobody reads a question and answers it
// faster.
constexpr qint64 ReadingPauseMs = 500;

// How many closed questions are remembered for the keys still addressed to
// their windows.
constexpr std::size_t ClosedRemembered = 8;

// How long a line or the lost keys stay named in a status bar.
constexpr int NoticeMs = 15000;

// Whether AWindow lies in front of AQuestion: a pop-up of it (the list of a
// combo box) or a window it opened.
bool InFrontOf(const QWindow* AWindow, const QWindow* AQuestion)
{
    for (const QWindow* window = AWindow; window; window = window->transientParent())
        if (window == AQuestion)
            return true;
    return QApplication::activePopupWidget() != nullptr;
}

// The status bar nearest to AWidget: of the first window around it that has
// one, else of the main window of the program.
QStatusBar* StatusBarOf(const QWidget* AWidget)
{
    for (const QWidget* around = AWidget; around; around = around->parentWidget())
        if (auto* bar = around->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
            return bar;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(window); main && main->isVisible())
            if (auto* bar = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
                return bar;
    return nullptr;
}

#ifdef QOV_XCB_KEYS
xcb_connection_t* XConnection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif

}  // namespace

// Keys as the window system gives them, before Qt drops those of a window
// that a question blocks: a key meant for a question goes to the question's
// window, a key still addressed to a question closed to the window typed in.
class KeysTypedAhead::Router final : public QWindowSystemEventHandler {
public:
    explicit Router(KeysTypedAhead& AOwner) : FOwner(AOwner)
    {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* AEvent) override
    {
        if (AEvent->type == QWindowSystemInterfacePrivate::Key) {
            auto* key = static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(AEvent);
            if (QWindow* meant = FOwner.MeantWindow(key->window.data()))
                key->window = meant;
        }
        return QWindowSystemEventHandler::sendEvent(AEvent);
    }

private:
    KeysTypedAhead& FOwner;
};

KeysTypedAhead::KeysTypedAhead() : FRouter(std::make_unique<Router>(*this))
{
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

KeysTypedAhead::~KeysTypedAhead()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void KeysTypedAhead::Opening(QDialog& ADialog, TQuestionKind AKind)
{
    // The widget the typing went to: the one that took the last key, while
    // the window manager may still give the keyboard to a question just
    // closed.
    QWidget* typist = FLastReceiver && FLastReceiver->isVisible() ? FLastReceiver.data() : QApplication::focusWidget();
    FQuestions.push_back({&ADialog, AKind, typist, FLastKey, true, FSeen});
}

void KeysTypedAhead::Closed()
{
    const Question question = FQuestions.back();
    FQuestions.pop_back();
    // The key that asked the question goes on to the widgets around the one
    // it was typed in.
    FSeen = question.Opener;
    if (question.Dialog && question.Dialog->windowHandle() && question.Dialog->windowHandle()->handle()) {
        FClosed.push_back(
            {question.Dialog->windowHandle(), unsigned(question.Dialog->windowHandle()->winId()), question.Typist});
        if (FClosed.size() > ClosedRemembered)
            FClosed.pop_front();
    }
    if (FQuestions.empty() && (!FHeld.empty() || !FAfterGiveBack.empty()))
        QMetaObject::invokeMethod(
            this, [this] { GiveBack(); }, Qt::QueuedConnection);
}

void KeysTypedAhead::WhenGivenBack(std::function<void()> AThen)
{
    if (FQuestions.empty() && FHeld.empty() && !FGivingBack)
        AThen();
    else
        FAfterGiveBack.push_back(std::move(AThen));
}

QWindow* KeysTypedAhead::MeantWindow(const QWindow* AAddressed) const
{
    if (!AAddressed)
        return nullptr;
    if (!FQuestions.empty()) {
        const QDialog* dialog = FQuestions.back().Dialog;
        QWindow* asked = dialog ? dialog->windowHandle() : nullptr;
        return asked && !InFrontOf(AAddressed, asked) ? asked : nullptr;
    }
    for (const ClosedQuestion& closed : FClosed)
        if (closed.Window == AAddressed && closed.Typist && closed.Typist->window()->windowHandle())
            return closed.Typist->window()->windowHandle();
    return nullptr;
}

bool KeysTypedAhead::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    const QEvent::Type type = AEvent->type();
    if (type == QEvent::WindowDeactivate) {
        if (!FQuestions.empty() && AWatched == FQuestions.back().Dialog && FQuestions.back().Dialog->isHidden())
            HandKeyboardBack(FQuestions.back());
        return false;
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        || !AWatched->isWidgetType() || AEvent == FGivenBack)
        return false;
    auto* key = static_cast<QKeyEvent*>(AEvent);
    const ulong stamp = key->timestamp();
    if (stamp == 0)
        return false;
    // A key that its widget leaves goes on to the widgets around it: it was
    // let through at the first.
    const SeenKey seen{AEvent, type, stamp, key->key()};
    if (seen == FSeen)
        return false;
    FSeen = seen;
    QWidget* target = nullptr;
    if (FQuestions.empty()) {
        // Keys typed while held ones wait to be given back come after them.
        if (!FHeld.empty())
            target = static_cast<QWidget*>(AWatched);
    } else if (const Question& question = FQuestions.back();
               !question.Dialog || question.Dialog->isHidden()
               || (question.Kind == TQuestionKind::Raised && TypedAhead(stamp))) {
        // A key typed after the question was answered, while its asker is
        // still busy with the answer, is the typist's too.
        target = question.Typist;
        if (!target)
            target = static_cast<QWidget*>(AWatched);
    }
    if (type != QEvent::ShortcutOverride)
        FLastKey = stamp;
    if (!target) {
        if (FQuestions.empty())
            FLastReceiver = static_cast<QWidget*>(AWatched);
        return false;
    }
    if (type == QEvent::ShortcutOverride)
        key->accept();
    else
        FHeld.push_back({target, StatusBarOf(target), std::unique_ptr<QKeyEvent>(key->clone())});
    return true;
}

bool KeysTypedAhead::TypedAhead(ulong AStamp)
{
    Question& question = FQuestions.back();
    if (!question.Running)
        return false;
    if (qint64(AStamp) - qint64(question.LastKey) >= ReadingPauseMs) {
        question.Running = false;
        return false;
    }
    question.LastKey = std::max(question.LastKey, AStamp);
    return true;
}

// On X11 the keys typed while a question's window goes, before the window
// manager gives the keyboard back, go to no window of the program: the
// keyboard is handed to the window typed in before the question's window
// is taken off the screen.
void KeysTypedAhead::HandKeyboardBack(const Question& AQuestion) const
{
#ifdef QOV_XCB_KEYS
    xcb_connection_t* connection = XConnection();
    if (!connection || !AQuestion.Typist)
        return;
    const QWidget* typedIn = AQuestion.Typist->window();
    const QWindow* window = typedIn->windowHandle();
    if (!typedIn->isVisible() || typedIn->isMinimized() || !window || !window->handle())
        return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
#else
    Q_UNUSED(AQuestion)
#endif
}

// On X11 a key that the X server addressed to a question's window just
// before it closed would find no window once the question is gone: it is
// addressed to the window typed in instead.
bool KeysTypedAhead::nativeEventFilter(const QByteArray& AType, void* AMessage, qintptr*)
{
#ifdef QOV_XCB_KEYS
    if (FClosed.empty() || AType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(AMessage);
    const int type = event->response_type & 0x7F;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // A key release has the layout of a key press.
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    for (const ClosedQuestion& closed : FClosed) {
        if (closed.NativeWindow != key->event || !closed.Typist)
            continue;
        const QWindow* typedIn = closed.Typist->window()->windowHandle();
        if (typedIn && typedIn->handle())
            key->event = xcb_window_t(typedIn->winId());
        break;
    }
#else
    Q_UNUSED(AType)
    Q_UNUSED(AMessage)
#endif
    return false;
}

void KeysTypedAhead::GiveBack()
{
    if (FGivingBack)
        return;
    FGivingBack = true;
    QString lost;
    QPointer<QStatusBar> lostBar;
    while (FQuestions.empty() && !FHeld.empty()) {
        const HeldKey key = std::move(FHeld.front());
        FHeld.pop_front();
        // An Escape typed on from the typing was meant for the question:
        // given back, it would cancel or close what the typist returns to.
        if (key.Event->key() == Qt::Key_Escape)
            continue;
        if (!key.Target) {
            if (key.Event->type() == QEvent::KeyPress) {
                const bool enter = key.Event->key() == Qt::Key_Return || key.Event->key() == Qt::Key_Enter;
                lost += enter ? QStringLiteral(" \u23CE ") : key.Event->text();
                lostBar = key.Bar;
            }
            continue;
        }
        // The keys go where the window typed in has the keyboard now: the box
        // they were typed in, or the panel that took the keyboard from it
        // meanwhile.
        QWidget* to = key.Target->window()->focusWidget();
        if (!to)
            to = key.Target;
        const QEvent* before = FGivenBack;
        FGivenBack = key.Event.get();
        FLastReceiver = to;
        QCoreApplication::sendEvent(to, key.Event.get());
        FGivenBack = before;
    }
    FGivingBack = false;
    if (!lost.trimmed().isEmpty())
        if (QStatusBar* bar = lostBar ? lostBar.data() : StatusBarOf(nullptr))
            bar->showMessage(QStringLiteral("Keys typed into a box that was closed: %1").arg(lost.trimmed()), NoticeMs);
    if (!FQuestions.empty() || !FHeld.empty())
        return;
    const std::vector<std::function<void()>> then = std::exchange(FAfterGiveBack, {});
    for (const std::function<void()>& step : then)
        step();
}

void PutLineBack(QLineEdit& ABox, const QString& ALine)
{
    Dialogs().whenTypedAheadGiven([box = QPointer<QLineEdit>(&ABox), ALine] {
        if (!box)
            return;
        if (box->text().isEmpty()) {
            box->setText(ALine);
            return;
        }
        if (QStatusBar* bar = StatusBarOf(box))
            bar->showMessage(QStringLiteral("Not taken, the next line was begun: %1").arg(ALine), NoticeMs);
    });
}

}  // namespace qov
