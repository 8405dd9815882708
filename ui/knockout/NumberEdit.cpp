/*
 * Reads the two leg counts of a match result from the keyboard and closes the dialog once they
 * form a legal result. Each field filters its own keys and hands Enter to a callback; the pair
 * object listens to both fields and to OK. Per field it keeps one flag for operator typing and one
 * for being done, which Enter and the automatic fill set as well. Enter and OK both end in Accept,
 * where legality is checked.
 */
#include "ui/knockout/NumberEdit.h"

#include "domain/util/MessageBoxes.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace qov {

TNumberEdit::TNumberEdit(QWidget* AParent) : QLineEdit(QStringLiteral("0"), AParent)
{
    setAlignment(Qt::AlignLeft);
}

int TNumberEdit::iValue() const
{
    return text().toInt();
}

void TNumberEdit::SetiValue(int AValue)
{
    setText(QString::number(AValue));
}

// Both limits start at 0, so a positive minimum is taken only after SetMaxValue has raised the
// maximum.
void TNumberEdit::SetMinValue(double AValue)
{
    if (AValue < FMaxValue)
        FMinValue = AValue;
}

void TNumberEdit::SetMaxValue(double AValue)
{
    if (AValue > FMinValue)
        FMaxValue = AValue;
}

void TNumberEdit::keyPressEvent(QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (OnEnterPressed)
            OnEnterPressed();
        AEvent->accept();
        return;
    }
    // Selecting and copying the text stay the box's own keys.
    if (AEvent->matches(QKeySequence::SelectAll) || AEvent->matches(QKeySequence::Copy)) {
        QLineEdit::keyPressEvent(AEvent);
        return;
    }
    const QString typed = AEvent->text();
    // Backspace carries a control character, which is not printable, so it passes on to QLineEdit
    // while letters and signs are swallowed.
    const bool character = !typed.isEmpty() && typed.at(0).isPrint();
    if (character && !typed.at(0).isDigit()) {
        AEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(AEvent);
}

void TNumberEdit::focusInEvent(QFocusEvent* AEvent)
{
    QLineEdit::focusInEvent(AEvent);
    if (AEvent->reason() == Qt::MouseFocusReason)
        // After the press that brought the focus, which places the cursor.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    else
        selectAll();
}

TResultFields::TResultFields(QDialog& ADialog, TNumberEdit& AL1, TNumberEdit& AL2, QPushButton& AOk,
                             const TResultFormat& AFormat, int AAutoWins)
    : QObject(&ADialog), FDialog(ADialog), FFields{&AL1, &AL2}, FFormat(AFormat), FAutoWins(AAutoWins)
{
    for (int field = 0; field < 2; ++field) {
        // textEdited reports operator edits but not setText, so the number Autoset fills in
        // neither marks that field as typed nor triggers a fill back.
        connect(FFields[field], &QLineEdit::textEdited, this, [this, field] { Typed(field); });
        FFields[field]->OnEnterPressed = [this, field] { EnterPressed(field); };
    }
    connect(&AOk, &QPushButton::clicked, this, &TResultFields::Accept);
}

void TResultFields::Accept()
{
    const int legs1 = FFields[0]->iValue();
    const int legs2 = FFields[1]->iValue();
    if (const QString illegal = IllegalResultText(legs1, legs2, FFormat); !illegal.isEmpty()) {
        ShowError(illegal);
        FocusField(0);
        return;
    }
    FDialog.accept();
}

void TResultFields::Typed(int AField)
{
    FTyped[AField] = true;
    FDone[AField] = true;
    if (Autoset(AField, false))
        FocusField(1 - AField);
}

void TResultFields::EnterPressed(int AField)
{
    FDone[AField] = true;
    // Autoset comes first because it marks the other field done; Enter there then finds both done
    // and accepts.
    if (Autoset(AField, true) || !FDone[1 - AField])
        FocusField(1 - AField);
    else
        Accept();
}

bool TResultFields::Autoset(int AField, bool AEnter)
{
    TNumberEdit* field = FFields[AField];
    const int other = 1 - AField;
    if (FAutoWins <= 0 || !FTyped[AField] || FTyped[other] || field->text().isEmpty() || field->iValue() >= FAutoWins)
        return false;
    // With 10 to win, "3" waits for Enter while "03" fills at once; with 5 to win, "3" is already
    // complete.
    if (!AEnter && field->text().size() < QString::number(FAutoWins).size())
        return false;
    FFields[other]->SetiValue(FAutoWins);
    FDone[other] = true;
    return true;
}

void TResultFields::FocusField(int AField)
{
    FFields[AField]->setFocus(Qt::OtherFocusReason);
    // A field that already has the focus gets no focus event, so its text is selected here too.
    FFields[AField]->selectAll();
}

}  // namespace qov
