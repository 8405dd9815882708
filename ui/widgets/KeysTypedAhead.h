#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QStatusBar;
class QWidget;
class QWindow;

namespace qov {

// How the keys typed around a question reach it.
enum class TQuestionKind {
    // A message the program raises on its own, in the middle of typing (a
    // same-name question, a refused score): keys that run on from the typing
    // begun before it showed never answer it; they are held while it is open
    // and given back, in order, to the box they were typed in. A key typed
    // after a pause long enough to read the question answers it.
    Raised,
    // A text, number, item, file or dialog asked for by a command: every key
    // typed after the command is the question's, shown yet or not.
    Asked,
    // The darts of a checkout, which a scorer types ahead: every key typed
    // after the checkout is the question's, shown yet or not; the question
    // itself takes only the keys that answer or cancel it.
    Darts,
};

// Watches every key of the program for the dialog layer: which question a
// key typed around a question is meant for, by the kind of the question.
// Keys without a time stamp come from the program itself and are taken as
// they are.
//
// While a question is open, a key that reaches another window of the
// program (which the question blocks) goes to the question. On X11 the keys
// typed on after a question showed are addressed to the window typed in
// until the window manager gives the question the keyboard, and the keys of
// a question closed are addressed to it until the keyboard is back: both are
// sent to the window they are meant for, and the keyboard is handed back to
// the window typed in before the question's window goes, so that no key
// falls between two windows.
//
// A letter made of several keys (a dead key and its letter, a compose
// sequence) or given by an input method reaches its box as the keyboard
// would have brought it, in order with the other keys: while keys wait in
// the window system's queue, a question is open or keys are held, a key
// passes the input method where the window system hands it over and is
// taken through it where it arrives or when it is given back; a text the
// input method made meanwhile is queued behind the keys typed before it.
class KeysTypedAhead final : public QObject, public QAbstractNativeEventFilter {
public:
    KeysTypedAhead();
    ~KeysTypedAhead() override;
    KeysTypedAhead(const KeysTypedAhead&) = delete;
    KeysTypedAhead& operator=(const KeysTypedAhead&) = delete;

    void Opening(QDialog& ADialog, TQuestionKind AKind);
    void Closed();

    // Why keys are taken as a plain Qt program takes them (the window
    // system's handler of another part of the program was there first, or
    // the Qt the program runs on is not the one whose inner layout it
    // reads); empty when they go where the typist meant them.
    const QString& Plain() const { return FPlain; }
    // Whether keys wait to be given back.
    bool Holding() const { return !FHeld.empty(); }
    // Runs AThen once every key held has been given back and no question
    // opened since is open: at once when none waits.
    void WhenGivenBack(std::function<void()> AThen);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    bool nativeEventFilter(const QByteArray& AType, void* AMessage, qintptr* AResult) override;

private:
    // A key event as the widgets it passes through see it.
    struct SeenKey {
        const QEvent* Event = nullptr;
        int Type = 0;
        ulong Stamp = 0;
        int Key = 0;
        bool operator==(const SeenKey&) const = default;
    };

    struct Question {
        QPointer<QDialog> Dialog;
        TQuestionKind Kind;
        QPointer<QWidget> Typist;  // the widget that had the keyboard
        ulong LastKey = 0;         // the last key of the run
        bool Running = true;       // the typing has run on without a pause
        ulong Shown = 0;           // when it showed, in the time of the keys
        SeenKey Opener;            // the key being handled when it opened
    };

    struct HeldKey {
        QPointer<QWidget> Target;
        QPointer<QStatusBar> Bar;  // where the key is named when its box is gone
        std::unique_ptr<QKeyEvent> Event;
        std::size_t Depth = 0;  // given back once no more questions are open
        // Where the target's window had the keyboard when the key was held:
        // a button clicked after the typing, which the key was not meant for.
        QPointer<QWidget> Focus;
    };

    // A step that waits until the keys held are given back.
    struct AfterGiveBack {
        std::function<void()> Step;
        std::size_t Depth = 0;  // the questions open when it was asked for
    };

    // A question closed, for the keys still addressed to its window.
    struct ClosedQuestion {
        QPointer<QWindow> Window;
        unsigned NativeWindow = 0;
        QPointer<QWidget> Typist;
    };

    class Router;

    // The window a key addressed to AAddressed is meant for, when another.
    QWindow* MeantWindow(const QWindow* AAddressed) const;
    bool TypedAhead(ulong AStamp);
    void InputAt(ulong AStamp);
    QWidget* RepeatTarget(QObject* AWatched, std::size_t& ADepth) const;
    ulong Now() const;
    QWidget* GivenTo(const QWidget& ATarget, const QWidget* AFocusThen) const;
    bool InputMethodText(QWidget& AReceiver, const QInputMethodEvent& AEvent);
    bool Composed(QWidget& ATo, const QKeyEvent& AKey);
    void PressQueued(ulong AStamp, bool AComposed);
    bool PastInputMethod(ulong AStamp, quint32 AKeycode);
    void InputMethodAtWindowSystem(bool AOn);
    bool Waiting() const;
    void HandKeyboardBack(const Question& AQuestion) const;
    void GiveBack();

    std::unique_ptr<Router> FRouter;
    std::vector<Question> FQuestions;
    std::deque<HeldKey> FHeld;
    std::vector<AfterGiveBack> FAfterGiveBack;
    std::deque<ClosedQuestion> FClosed;
    ulong FLastKey = 0;
    // How far the time of the input (the window system's clock) lies behind
    // the program's clock, the least seen lately, and when it was seen.
    std::optional<qint64> FInputLag;
    qint64 FInputLagSeen = 0;
    // The time of the last key the window system handed over, for the text
    // that an input method makes of it.
    ulong FNativeKey = 0;
    // The keys pressed that the window system handed over and that have not
    // reached its queue yet, and the time of the dead key the input method
    // holds, when it holds one.
    std::deque<ulong> FNativePresses;
    ulong FComposeSince = 0;
    // The keys pressed that passed the input method at the window system,
    // by time and keycode (a modifier and the key it shifts may share their
    // time), and what it serves meanwhile.
    struct NativePress {
        ulong Time = 0;
        quint32 Keycode = 0;
    };
    std::deque<NativePress> FPastInputMethod;
    QObject FNoInputMethod;
    bool FInputMethodOff = false;
    // The last key pressed, whose repeats belong to it: when it was pressed,
    // whether it was held, how many questions had opened before it, whether
    // it repeated, when it was last let go, and whether it opened or
    // answered a question, whose repeats go nowhere.
    struct Pressed {
        int Key = 0;
        ulong At = 0;
        bool Held = false;
        std::size_t Opened = 0;
        bool Repeated = false;
        ulong ReleasedAt = 0;
        bool Asked = false;
    };
    Pressed FPressed;
    std::size_t FOpened = 0;
    SeenKey FSeen;
    QPointer<QWidget> FLastReceiver;
    const QEvent* FGivenBack = nullptr;
    bool FGivingBack = false;
    bool FComposing = false;
    QString FPlain;
    bool FPlainSaid = false;
};

// Puts a line that a question refused or cancelled back into ABox, to be
// changed, once the keys typed ahead of the question are in: when the box is
// empty or blank then (its blanks give way); otherwise the next line is begun, and the status bar of the
// box's window says that ALine was not taken.
void PutLineBack(QLineEdit& ABox, const QString& ALine);

}  // namespace qov
