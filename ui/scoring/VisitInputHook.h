#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QLineEdit;
class QWidget;

namespace qov {

// Disables ABox without passing its focus on to the next control, which
// would be drawn focused and then lose the focus again; true when the box
// had the focus of its window.
bool DisableWithoutPassingFocus(QLineEdit& ABox);

// Puts the score-input rules (domain/scoring/VisitInput.h) on a window's
// input box: every character key of the box goes through them, and a
// consumed key never reaches the box. While a visit is entered no key or
// click reaches the box nor the window's own filter on it, and once a
// question or panel takes the focus from it the box stays disabled and
// without the focus until the visit is in.
// After a visit the box takes the focus again (unless the computer opponent
// throws or the panel is open); after a text that is no number the operator
// is told and the text stays.
class TVisitInputHook : public QObject {
public:
    // AEnter is the window's visit entry; AAutoplayEnabled tells whether the
    // computer opponent throws; APanel (may be null) keeps the focus after an
    // entry while it is visible. AWindowFilter (may be null), the window's
    // own filter on the box, is installed here, so that it sees the keys
    // before the rules and none while a visit is entered: the filters of
    // the box are set once, here, and never while one of them runs.
    TVisitInputHook(QLineEdit* ABox, std::function<void(int AValue, bool APointsLeft)> AEnter,
                    std::function<bool()> AAutoplayEnabled, QWidget* APanel = nullptr,
                    QObject* AWindowFilter = nullptr);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // Enters the visit of the box (unless it is empty or disabled: a visit is
    // still being entered), or reports a text that is no number. True when
    // a visit was entered.
    bool EnterVisit();
    // The box takes the focus unless the panel is open.
    void FocusUnlessPanel();
    // The box gives up the focus to no other control and is disabled, as
    // for a visit that asks or plays something.
    void SetBoxAside();

    // Keeps the input away from the box while a visit is entered: the
    // box's first filter, which lets everything through at other times.
    class TEntryGuard : public QObject {
    public:
        explicit TEntryGuard(TVisitInputHook& AHook) : FHook(AHook) {}

    protected:
        bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

    private:
        TVisitInputHook& FHook;
    };

    QPointer<QLineEdit> FBox;
    TEntryGuard FGuard{*this};
    // A visit is being entered.
    bool FEntering = false;
    // The box was disabled while the visit was entered.
    bool FSetAside = false;
    std::function<void(int, bool)> FEnter;
    std::function<bool()> FAutoplayEnabled;
    QPointer<QWidget> FPanel;
};

// Gives AEdit the keyboard focus when it is visible and enabled.
void FocusInput(QWidget* AEdit);

// Sends one key press and release of AKey with AModifiers to the widget that
// has the focus (the number pad's divide key becomes a Backspace this way).
void SendKeyStroke(int AKey, Qt::KeyboardModifiers AModifiers);

}  // namespace qov
