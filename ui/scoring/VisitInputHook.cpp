#include "ui/scoring/VisitInputHook.h"

#include "domain/scoring/VisitInput.h"
#include "domain/util/MessageBoxes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace qov {

namespace {

// The character of a key press as the box's key handler sees it; 0 for a
// key without one (arrows, Delete), which the box handles itself.
QChar KeyCharOf(const QKeyEvent& AEvent)
{
    switch (AEvent.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(KeyEnter);
    case Qt::Key_Backspace:
        return QChar(KeyBackspace);
    default:
        return AEvent.text().isEmpty() ? QChar(0) : AEvent.text().at(0);
    }
}

}  // namespace

TVisitInputHook::TVisitInputHook(QLineEdit* ABox, std::function<void(int, bool)> AEnter,
                                 std::function<bool()> AAutoplayEnabled, QWidget* APanel, QObject* AWindowFilter)
    : QObject(ABox), FBox(ABox), FEnter(std::move(AEnter)), FAutoplayEnabled(std::move(AAutoplayEnabled)),
      FPanel(APanel)
{
    if (!ABox)
        return;
    // The filter installed last runs first.
    ABox->installEventFilter(this);
    if (AWindowFilter)
        ABox->installEventFilter(AWindowFilter);
    ABox->installEventFilter(&FGuard);
}

bool TVisitInputHook::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The box sends events of its own while it is destroyed, when it is no
    // line edit any more: only a key press is compared with the box, and only
    // through a checked cast of the watched object.
    if (AEvent->type() != QEvent::KeyPress || !FBox || qobject_cast<QLineEdit*>(AWatched) != FBox)
        return QObject::eventFilter(AWatched, AEvent);
    QChar key = KeyCharOf(*static_cast<QKeyEvent*>(AEvent));
    if (key.isNull())
        return false;
    const TVisitKey outcome = VisitInputKey(FBox->text(), key);
    if (outcome.Text) {
        FBox->setText(*outcome.Text);
        FBox->setCursorPosition(int(outcome.Text->size()));
    }
    if (outcome.Enter && EnterVisit())
        return true;
    return outcome.Key.isNull();
}

bool DisableWithoutPassingFocus(QLineEdit& ABox)
{
    const bool focused = ABox.window()->focusWidget() == &ABox;
    if (focused)
        ABox.clearFocus();
    ABox.setEnabled(false);
    return focused;
}

bool TVisitInputHook::EnterVisit()
{
    // An Enter while a visit is entered does nothing.
    const QString text = FBox->text();
    if (text.isEmpty() || !FBox->isEnabled() || FEntering)
        return false;
    QPointer<QLineEdit> box = FBox;
    // Without a question or a sound the box keeps the focus and stays
    // enabled (the guard keeps the keys away); the computer opponent's visits
    // follow without it.
    FEntering = true;
    FSetAside = false;
    const bool autoplay = FAutoplayEnabled && FAutoplayEnabled();
    if (autoplay)
        SetBoxAside();
    const Result<TVisitEntry> entry = ReadVisitInput(text);
    if (!entry) {
        ShowError(entry.error());
    } else if (FEnter) {
        FEnter(entry.value().Value, entry.value().PointsLeft);
    }
    // A window closed meanwhile took the box and the hook with it.
    if (!box)
        return entry.ok();
    FEntering = false;
    if (FSetAside)
        box->setEnabled(true);
    if (!entry) {
        box->setVisible(true);
        FocusUnlessPanel();
        return false;
    }
    if (!FAutoplayEnabled || !FAutoplayEnabled())
        FocusUnlessPanel();
    else if (box->hasFocus())
        box->clearFocus();
    return true;
}

void TVisitInputHook::SetBoxAside()
{
    if (FSetAside || !FBox)
        return;
    FSetAside = true;
    DisableWithoutPassingFocus(*FBox);
}

bool TVisitInputHook::TEntryGuard::eventFilter(QObject*, QEvent* AEvent)
{
    if (!FHook.FEntering)
        return false;
    switch (AEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::FocusOut:
        // A question, a panel or a sound took the focus.
        FHook.SetBoxAside();
        return false;
    default:
        return false;
    }
}

void TVisitInputHook::FocusUnlessPanel()
{
    // An open panel keeps the focus.
    if (!FPanel || !FPanel->isVisible())
        FocusInput(FBox);
}

void FocusInput(QWidget* AEdit)
{
    if (AEdit && AEdit->isVisible() && AEdit->isEnabled())
        AEdit->setFocus();
}

void SendKeyStroke(int AKey, Qt::KeyboardModifiers AModifiers)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, AKey, AModifiers));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, AKey, AModifiers));
}

}  // namespace qov
