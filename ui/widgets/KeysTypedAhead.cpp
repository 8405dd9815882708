#include "ui/widgets/KeysTypedAhead.h"

#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QVersionNumber>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatformintegration.h>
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

// How long the least lag of the input seen stays the measure of the time of
// the input.
constexpr qint64 InputLagKeptMs = 60000;

// How many closed questions are remembered for the keys still addressed to
// their windows.
constexpr std::size_t ClosedRemembered = 8;

// How many keys pressed are remembered until they reach the window system's
// queue.
constexpr std::size_t NativePressesRemembered = 64;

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
            if (key->keyType == QEvent::KeyPress)
                FOwner.PressQueued(key->timestamp, key->nativeScanCode == 0);
            if (QWindow* meant = FOwner.MeantWindow(key->window.data()))
                key->window = meant;
        }
        return QWindowSystemEventHandler::sendEvent(AEvent);
    }

private:
    KeysTypedAhead& FOwner;
};

KeysTypedAhead::KeysTypedAhead()
{
    // The window system's events are read in the inner layout of the Qt the
    // program was built with, and Qt keeps one handler of them: where either
    // fails, keys are taken the plain way, and the status bar says so once
    // the main window shows.
    const QVersionNumber running = QLibraryInfo::version();
    if (running.majorVersion() != QT_VERSION_MAJOR || running.minorVersion() != QT_VERSION_MINOR) {
        FPlain = QStringLiteral("Qt %1 is not the Qt %2 the program was built with")
                     .arg(running.toString(), QStringLiteral(QT_VERSION_STR));
    } else {
        FRouter = std::make_unique<Router>(*this);
        if (QWindowSystemInterfacePrivate::eventHandler != FRouter.get()) {
            FRouter.reset();
            FPlain = QStringLiteral("another handler of the window system's events was installed first");
        }
    }
    QCoreApplication::instance()->installEventFilter(this);
    if (FPlain.isEmpty())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

KeysTypedAhead::~KeysTypedAhead()
{
    InputMethodAtWindowSystem(true);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void KeysTypedAhead::Opening(QDialog& ADialog, TQuestionKind AKind)
{
    if (!FPlain.isEmpty())
        return;
    // The widget the typing went to: the one that took the last key, while
    // the window manager may still give the keyboard to a question just
    // closed; in the dialog of the question open below when there is one.
    const QDialog* below = FQuestions.empty() ? nullptr : FQuestions.back().Dialog.data();
    QWidget* typist = FLastReceiver;
    if (!typist || !typist->isVisible() || (below && !below->isAncestorOf(typist)))
        typist = below ? below->focusWidget() : QApplication::focusWidget();
    FQuestions.push_back({&ADialog, AKind, typist, FLastKey, true, Now(), FSeen});
    ++FOpened;
    // The press being handled opened the question.
    if (FSeen.Type == QEvent::KeyPress && FSeen.Key == FPressed.Key && FSeen.Stamp == FPressed.At && !FPressed.Held)
        FPressed.Asked = true;
}

void KeysTypedAhead::Closed()
{
    if (FQuestions.empty())
        return;
    const Question question = FQuestions.back();
    FQuestions.pop_back();
    // The last press went to the question and no other question opened
    // since: it answered the question.
    if (!FPressed.Held && FPressed.Opened == FOpened && FPressed.At != 0)
        FPressed.Asked = true;
    // The key that asked the question goes on to the widgets around the one
    // it was typed in.
    FSeen = question.Opener;
    if (question.Dialog && FLastReceiver
        && (FLastReceiver == question.Dialog || question.Dialog->isAncestorOf(FLastReceiver)))
        FLastReceiver = question.Typist;
    if (question.Dialog && question.Dialog->windowHandle() && question.Dialog->windowHandle()->handle()) {
        FClosed.push_back(
            {question.Dialog->windowHandle(), unsigned(question.Dialog->windowHandle()->winId()), question.Typist});
        if (FClosed.size() > ClosedRemembered)
            FClosed.pop_front();
    }
    const auto due = [this](const AfterGiveBack& AStep) { return AStep.Depth >= FQuestions.size(); };
    if (Waiting() || std::any_of(FAfterGiveBack.begin(), FAfterGiveBack.end(), due))
        QMetaObject::invokeMethod(
            this, [this] { GiveBack(); }, Qt::QueuedConnection);
}

// Whether keys held for the questions open now, or for none, wait to be
// given back.
bool KeysTypedAhead::Waiting() const
{
    return std::any_of(FHeld.begin(), FHeld.end(),
                       [this](const HeldKey& AKey) { return AKey.Depth >= FQuestions.size(); });
}

void KeysTypedAhead::WhenGivenBack(std::function<void()> AThen)
{
    if (!Waiting() && !FGivingBack)
        AThen();
    else
        FAfterGiveBack.push_back({std::move(AThen), FQuestions.size()});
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
    if (!FPlain.isEmpty()) {
        if (type == QEvent::Show && qobject_cast<QMainWindow*>(AWatched))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QStatusBar* bar = StatusBarOf(nullptr);
                    if (!bar || FPlainSaid)
                        return;
                    FPlainSaid = true;
                    QCoreApplication::instance()->removeEventFilter(this);
                    bar->showMessage(
                        QStringLiteral("Keys typed ahead of a question are taken as they come: %1").arg(FPlain),
                        NoticeMs);
                },
                Qt::QueuedConnection);
        return false;
    }
    if (type == QEvent::InputMethod && AWatched->isWidgetType())
        return InputMethodText(*static_cast<QWidget*>(AWatched), *static_cast<QInputMethodEvent*>(AEvent));
    if (type == QEvent::MouseButtonPress && AWatched->isWidgetType()) {
        if (const ulong stamp = static_cast<QInputEvent*>(AEvent)->timestamp())
            InputAt(stamp);
        return false;
    }
    if (type == QEvent::WindowDeactivate) {
        if (!FQuestions.empty() && AWatched == FQuestions.back().Dialog && FQuestions.back().Dialog->isHidden())
            HandKeyboardBack(FQuestions.back());
        return false;
    }
    // A question that goes unblocks the window typed in before its own
    // window is taken off the screen: the keyboard is handed back then, so
    // that the X server has a window of the program for every key typed
    // while the question's window goes.
    if (type == QEvent::WindowUnblocked) {
        if (!FQuestions.empty() && FQuestions.back().Typist) {
            const QWidget* typedIn = FQuestions.back().Typist->window();
            if (AWatched == typedIn->windowHandle())
                HandKeyboardBack(FQuestions.back());
        }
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
    if (type == QEvent::KeyPress)
        InputAt(stamp);
    QWidget* target = nullptr;
    std::size_t depth = FQuestions.size();
    if (Waiting()) {
        // Keys typed while held ones wait to be given back come after them.
        target = static_cast<QWidget*>(AWatched);
    } else if (!FQuestions.empty()) {
        // The keys that run on into a raised question are the typist's, and
        // so are those typed after a question was answered, while its asker
        // is still busy with the answer.
        const Question& question = FQuestions.back();
        if (!question.Dialog || question.Dialog->isHidden()
            || (question.Kind == TQuestionKind::Raised && TypedAhead(stamp))) {
            target = question.Typist ? question.Typist.data() : static_cast<QWidget*>(AWatched);
            depth = FQuestions.size() - 1;
        }
    }
    // A key held down repeats for the press that began it, each repeat a
    // release and a press at the same time, marked as a repeat or not: its
    // repeats and its release are held with a press held, and never answer a
    // question that opened after the press. The repeats of a press that
    // opened or answered a question go nowhere: given back, each would act
    // on the box again (an Enter on the emptied box raising a refusal).
    if (key->key() == FPressed.Key && type != QEvent::KeyRelease
        && (key->isAutoRepeat() || stamp == FPressed.ReleasedAt)) {
        FPressed.Repeated = true;
        if (FPressed.Asked) {
            key->accept();
            return true;
        }
        if (!target && !FQuestions.empty() && (FPressed.Held || FPressed.Opened < FOpened))
            target = RepeatTarget(AWatched, depth);
    } else if (key->key() == FPressed.Key && type == QEvent::KeyRelease) {
        FPressed.ReleasedAt = stamp;
        if (FPressed.Asked && (FPressed.Repeated || key->isAutoRepeat()))
            return true;
        if (!target && !FQuestions.empty() && (FPressed.Held || (FPressed.Repeated && FPressed.Opened < FOpened)))
            target = RepeatTarget(AWatched, depth);
    } else if (type == QEvent::KeyPress) {
        FPressed = {key->key(), stamp, target != nullptr, FOpened, false, 0, false};
    }
    if (type != QEvent::ShortcutOverride)
        FLastKey = stamp;
    if (!target) {
        FLastReceiver = static_cast<QWidget*>(AWatched);
        return type == QEvent::KeyPress && PastInputMethod(stamp, key->nativeScanCode())
               && Composed(*static_cast<QWidget*>(AWatched), *key);
    }
    if (type == QEvent::ShortcutOverride)
        key->accept();
    else
        FHeld.push_back({target, StatusBarOf(target), std::unique_ptr<QKeyEvent>(key->clone()), depth,
                         target->window()->focusWidget()});
    return true;
}

// Where the repeat of a key held goes while a question is open: to the
// widget typed in, with the keys held for the question.
QWidget* KeysTypedAhead::RepeatTarget(QObject* AWatched, std::size_t& ADepth) const
{
    const Question& question = FQuestions.back();
    ADepth = FQuestions.size() - 1;
    return question.Typist ? question.Typist.data() : static_cast<QWidget*>(AWatched);
}

// The input method hands the text it makes of the keys (a letter of a dead
// key and the next, a compose sequence) straight to the widget that has the
// keyboard, while the keys before it may still wait in the window system's
// queue. While keys wait there, a question is open or keys are held, the
// text is queued as a key of its own behind them, with the time of the key
// that made it, and goes where that key would have gone.
bool KeysTypedAhead::InputMethodText(QWidget& AReceiver, const QInputMethodEvent& AEvent)
{
    if (FComposing || AEvent.commitString().isEmpty() || !AEvent.preeditString().isEmpty()
        || AEvent.replacementLength() != 0)
        return false;
    if (FQuestions.empty() && FHeld.empty() && QWindowSystemInterfacePrivate::windowSystemEventsQueued() == 0)
        return false;
    QWindow* window = AReceiver.window()->windowHandle();
    if (!window)
        return false;
    const QString text = AEvent.commitString();
    const int key = text.size() == 1 ? int(text.at(0).toUpper().unicode()) : int(Qt::Key_unknown);
    const ulong stamp = FNativeKey ? FNativeKey : FLastKey;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, stamp, type, key,
                                                                                             Qt::NoModifier, text);
    return true;
}

// A key held is given back through the input method, which makes the
// letter of a dead key held before it, as it would have when it was typed.
// Returns whether the input method took the key.
bool KeysTypedAhead::Composed(QWidget& ATo, const QKeyEvent& AKey)
{
    QPlatformInputContext* context = QGuiApplicationPrivate::platformIntegration()->inputContext();
    // A key typed before the dead key that the input method took from the
    // window system and holds would end its letter: it goes as it is.
    if (!context || AKey.type() != QEvent::KeyPress || AKey.nativeVirtualKey() == 0 || AKey.timestamp() < FComposeSince)
        return false;
    // The input method serves the widget that has the keyboard, which may
    // still be in the window of the question just closed: it serves the box
    // given back to while the key is taken. A widget that passes the
    // keyboard on (the list a box's completer shows) passes its letters on.
    QWidget* box = &ATo;
    while (QWidget* proxy = box->focusProxy())
        box = proxy;
    QGuiApplicationPrivate* application = QGuiApplicationPrivate::instance();
    const bool serve = QGuiApplication::focusObject() != box || FInputMethodOff;
    if (serve)
        application->_q_updateFocusObject(box);
    FComposing = true;
    const bool taken = context->filterEvent(&AKey);
    FComposing = false;
    if (serve)
        application->_q_updateFocusObject(QGuiApplication::focusObject());
    FInputMethodOff = false;
    return taken;
}

// Whether the key of AKeycode pressed at AStamp passed the input method at
// the window system, to be taken through it where it arrives.
bool KeysTypedAhead::PastInputMethod(ulong AStamp, quint32 AKeycode)
{
    while (!FPastInputMethod.empty() && FPastInputMethod.front().Time < AStamp)
        FPastInputMethod.pop_front();
    for (auto press = FPastInputMethod.begin(); press != FPastInputMethod.end() && press->Time == AStamp; ++press)
        if (press->Keycode == AKeycode) {
            FPastInputMethod.erase(press);
            return true;
        }
    return false;
}

// The input method takes a key as the window system hands it over, ahead of
// the keys still waiting in the queue (one of which may clear its box and
// the dead key the input method holds with it), of a question that opens
// and of the keys held. While keys wait, a question is open or keys are
// held, a key pressed passes the input method there and is taken through it
// where it arrives or when it is given back.
void KeysTypedAhead::InputMethodAtWindowSystem(bool AOn)
{
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    QPlatformInputContext* context = platform ? platform->inputContext() : nullptr;
    if (!context)
        return;
    QGuiApplicationPrivate* application = QGuiApplicationPrivate::instance();
    if (!AOn && context->inputMethodAccepted()) {
        FInputMethodOff = true;
        application->_q_updateFocusObject(&FNoInputMethod);
    } else if (AOn && FInputMethodOff) {
        FInputMethodOff = false;
        application->_q_updateFocusObject(QGuiApplication::focusObject());
    }
}

// A key pressed that the window system handed over and that never reached
// its queue was taken by the input method: a dead key whose letter the next
// keys make. A letter the input method made ends it.
void KeysTypedAhead::PressQueued(ulong AStamp, bool AComposed)
{
    while (!FNativePresses.empty() && FNativePresses.front() < AStamp) {
        FComposeSince = FNativePresses.front();
        FNativePresses.pop_front();
    }
    if (!FNativePresses.empty() && FNativePresses.front() == AStamp)
        FNativePresses.pop_front();
    if (AComposed)
        FComposeSince = 0;
}

// The time of the input is the window system's: the program's clock tells
// it less the least lag seen of late, in which an input reached the program
// at once.
void KeysTypedAhead::InputAt(ulong AStamp)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 lag = now - qint64(AStamp);
    if (!FInputLag || lag < *FInputLag || now - FInputLagSeen > InputLagKeptMs) {
        FInputLag = lag;
        FInputLagSeen = now;
    }
}

// The time of the input now; the last key's time before any input was seen.
ulong KeysTypedAhead::Now() const
{
    if (!FInputLag)
        return FLastKey;
    return ulong(std::max(qint64(FLastKey), QDateTime::currentMSecsSinceEpoch() - *FInputLag));
}

// A raised question is read from when it showed, whatever opened it: a key
// typed before a person could read it, or that runs on without a pause from
// the typing before, is typed ahead of it.
bool KeysTypedAhead::TypedAhead(ulong AStamp)
{
    Question& question = FQuestions.back();
    if (!question.Running)
        return false;
    if (qint64(AStamp) - qint64(question.Shown) >= ReadingPauseMs
        && qint64(AStamp) - qint64(question.LastKey) >= ReadingPauseMs) {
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
// addressed to the window typed in instead. The time of each key pressed is
// noted for the text an input method makes of it.
bool KeysTypedAhead::nativeEventFilter(const QByteArray& AType, void* AMessage, qintptr*)
{
#ifdef QOV_XCB_KEYS
    if (AType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(AMessage);
    const int type = event->response_type & 0x7F;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // A key release has the layout of a key press.
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    if (type == XCB_KEY_PRESS) {
        FNativeKey = key->time;
        FNativePresses.push_back(key->time);
        if (FNativePresses.size() > NativePressesRemembered)
            FNativePresses.pop_front();
        const bool waiting =
            QWindowSystemInterfacePrivate::windowSystemEventsQueued() > 0 || !FQuestions.empty() || !FHeld.empty();
        InputMethodAtWindowSystem(!waiting);
        if (waiting) {
            FPastInputMethod.push_back({key->time, key->detail});
            if (FPastInputMethod.size() > NativePressesRemembered)
                FPastInputMethod.pop_front();
        }
    }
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

namespace {

// Whether AWidget takes no characters typed: a key would press it (a
// button) or pick or open something in it (a list, a combo box that takes
// no text).
bool TakesNoCharacters(const QWidget& AWidget)
{
    if (qobject_cast<const QAbstractButton*>(&AWidget))
        return true;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&AWidget))
        return !view->editTriggers().testFlag(QAbstractItemView::AnyKeyPressed);
    const auto* combo = qobject_cast<const QComboBox*>(&AWidget);
    return combo && !combo->isEditable();
}

// Whether AKey types a character (no Enter, Tab or control key).
bool PrintableText(const QKeyEvent& AKey)
{
    const QString text = AKey.text();
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar AChar) { return AChar.isPrint(); });
}

}  // namespace

// Where a key held for ATarget goes: where the window typed in has the
// keyboard now, the box it was typed in or the panel that took the keyboard
// from it meanwhile in the same window or MDI child; the box itself when a
// window opened since has the keyboard, or when the keyboard is still on
// AFocusThen, where it was when the key was held (a button clicked after the
// typing, whose click raised the question). Nowhere when a question or
// dialog opened since blocks the window, nor to a widget that takes no
// characters, which a key would press or pick in.
QWidget* KeysTypedAhead::GivenTo(const QWidget& ATarget, const QWidget* AFocusThen) const
{
    if (!ATarget.isVisible() || !ATarget.isEnabled())
        return nullptr;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != ATarget.window() && !modal->isAncestorOf(&ATarget))
        return nullptr;
    const auto paneOf = [](const QWidget* AWidget) -> const QWidget* {
        for (const QWidget* around = AWidget; around; around = around->parentWidget())
            if (qobject_cast<const QMdiSubWindow*>(around) || around->isWindow())
                return around;
        return nullptr;
    };
    QWidget* to = ATarget.window()->focusWidget();
    if (!to || paneOf(to) != paneOf(&ATarget) || to == AFocusThen)
        to = const_cast<QWidget*>(&ATarget);
    return TakesNoCharacters(*to) ? nullptr : to;
}

void KeysTypedAhead::GiveBack()
{
    if (FGivingBack)
        return;
    FGivingBack = true;
    QString lost;
    QString lostText;
    QPointer<QStatusBar> lostBar;
    while (!FHeld.empty() && FHeld.front().Depth >= FQuestions.size()) {
        const HeldKey key = std::move(FHeld.front());
        FHeld.pop_front();
        // An Escape typed on from the typing was meant for the question:
        // given back, it would cancel or close what the typist returns to.
        if (key.Event->key() == Qt::Key_Escape)
            continue;
        const auto lose = [&] {
            if (key.Event->type() != QEvent::KeyPress)
                return;
            const bool enter = key.Event->key() == Qt::Key_Return || key.Event->key() == Qt::Key_Enter;
            lost += enter ? QStringLiteral(" \u23CE ") : key.Event->text();
            lostBar = key.Bar;
            if (lostText.isEmpty())
                lostText = key.Target ? QStringLiteral("Keys typed ahead of a question were not taken: %1")
                                      : QStringLiteral("Keys typed into a box that was closed: %1");
        };
        QWidget* to = key.Target ? GivenTo(*key.Target, key.Focus) : nullptr;
        if (!to) {
            lose();
            continue;
        }
        // The box given the keys has the keyboard, as the typist sees it:
        // the keys typed on after these go there too, not to the button
        // clicked meanwhile.
        if (const QWidget* focus = to->window()->focusWidget(); to != focus && (!focus || focus == key.Focus))
            to->setFocus(Qt::OtherFocusReason);
        const QEvent* before = FGivenBack;
        FGivenBack = key.Event.get();
        FLastReceiver = to;
        // A character that neither the widget nor those around it took (a
        // pane that has the keyboard but takes no text) was not typed.
        if (!Composed(*to, *key.Event)) {
            QCoreApplication::sendEvent(to, key.Event.get());
            if (!key.Event->isAccepted() && PrintableText(*key.Event))
                lose();
        }
        FGivenBack = before;
    }
    FGivingBack = false;
    if (!lost.trimmed().isEmpty())
        if (QStatusBar* bar = lostBar ? lostBar.data() : StatusBarOf(nullptr))
            bar->showMessage(lostText.arg(lost.trimmed()), NoticeMs);
    if (Waiting())
        return;
    std::vector<std::function<void()>> then;
    const auto due =
        std::stable_partition(FAfterGiveBack.begin(), FAfterGiveBack.end(),
                              [this](const AfterGiveBack& AStep) { return AStep.Depth < FQuestions.size(); });
    for (auto step = due; step != FAfterGiveBack.end(); ++step)
        then.push_back(std::move(step->Step));
    FAfterGiveBack.erase(due, FAfterGiveBack.end());
    for (const std::function<void()>& step : then)
        step();
}

void PutLineBack(QLineEdit& ABox, const QString& ALine)
{
    Dialogs().whenTypedAheadGiven([box = QPointer<QLineEdit>(&ABox), ALine] {
        if (!box)
            return;
        // Blanks alone (a Space held across the question) begin no line.
        if (box->text().trimmed().isEmpty()) {
            box->setText(ALine);
            return;
        }
        if (QStatusBar* bar = StatusBarOf(box))
            bar->showMessage(QStringLiteral("Not taken, the next line was begun: %1").arg(ALine), NoticeMs);
    });
}

}  // namespace qov
