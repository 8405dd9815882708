#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QLineEdit;
class QWidget;

namespace qov {

// Puts the score-input rules (domain/scoring/VisitInput.h) on a window's
// input box: every character key of the box goes through them, and a
// consumed key never reaches the box. After a visit the box takes the focus
// again (unless the computer opponent throws or the panel is open); after a
// text that is no number the operator is told and the text stays.
class TVisitInputHook : public QObject {
public:
    // AEnter is the window's visit entry; AAutoplayEnabled tells whether the
    // computer opponent throws; APanel (may be null) keeps the focus after an
    // entry while it is visible.
    TVisitInputHook(QLineEdit* ABox, std::function<void(int AValue, bool APointsLeft)> AEnter,
                    std::function<bool()> AAutoplayEnabled, QWidget* APanel = nullptr);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // Enters the visit of the box (unless it is empty or disabled: a visit is
    // still being entered), or reports a text that is no number. True when
    // a visit was entered.
    bool EnterVisit();
    // The box takes the focus unless the panel is open.
    void FocusUnlessPanel();

    QPointer<QLineEdit> FBox;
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
