#include "ui/scoring/VisitInputHook.h"

#include "domain/scoring/VisitInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace qov {

namespace {

class LineEditBox final : public TVisitInputBox {
public:
    LineEditBox(QLineEdit& AEdit, const QWidget* APanel) : FEdit(AEdit), FPanel(APanel) {}

    QString Text() const override { return FEdit.text(); }
    void SetText(const QString& AText) override
    {
        FEdit.setText(AText);
        FEdit.setCursorPosition(int(AText.size()));
    }
    bool Enabled() const override { return FEdit.isEnabled(); }
    void SetEnabled(bool AValue) override { FEdit.setEnabled(AValue); }
    void Show() override { FEdit.setVisible(true); }
    // An open panel keeps the focus.
    void Focus() override
    {
        if (!FPanel || !FPanel->isVisible())
            FocusInput(&FEdit);
    }

private:
    QLineEdit& FEdit;
    const QWidget* FPanel;
};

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
                                 std::function<bool()> AAutoplayEnabled, QWidget* APanel)
    : QObject(ABox), FBox(ABox), FEnter(std::move(AEnter)), FAutoplayEnabled(std::move(AAutoplayEnabled)),
      FPanel(APanel)
{
    if (ABox)
        ABox->installEventFilter(this);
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
    LineEditBox box(*FBox, FPanel);
    TVisitInputContext context{box, FAutoplayEnabled && FAutoplayEnabled(), {}, FEnter};
    if (FPanel)
        context.PanelVisible = [panel = FPanel] { return panel && panel->isVisible(); };
    VisitInputKeyPress(context, key);
    return key.isNull();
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
