/*
 * Filters the keys typed into a number box and turns its text into numbers and back. A key press
 * is either left to the line edit or reduced to one character, for which NumEditKey picks the
 * action. The text itself is the value; the SQL form is stored beside it and refreshed where a
 * value is set, which includes a change of sign by key.
 */
#include "ui/widgets/NumEdit.h"

#include "engine/shell/NumberEditRules.h"

#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

namespace qov {

TNumEdit::TNumEdit(QWidget* AParent) : QLineEdit(AParent)
{
    setText(QStringLiteral("0"));
}

QChar TNumEdit::DecimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    return separator.isEmpty() ? QLatin1Char('.') : separator.at(0);
}

double TNumEdit::eValue() const
{
    return NumEditRealValue(text(), DecimalSeparator());
}

void TNumEdit::SeteValue(double AValue)
{
    setText(NumEditRealText(AValue, AllowDec, DecimalSeparator()));
    // Taken from the text just set, not from AValue, so that both forms agree.
    FValueSQL = NumEditSqlText(text());
}

int TNumEdit::iValue() const
{
    return NumEditIntValue(text());
}

void TNumEdit::SetiValue(int AValue)
{
    if (!AllowDec)
        setText(QString::number(AValue));
    FValueSQL = NumEditSqlText(text());
}

void TNumEdit::SetMinValue(double AValue)
{
    FMinValue = AValue;
    // The order of the two bounds matters, as both start at 0: on a box at 0, a maximum of 10 and
    // then a minimum of 5 gives 5, while the minimum set first leaves 0.
    if (eValue() < AValue && AValue < FMaxValue)
        SeteValue(AValue);
}

void TNumEdit::SetMaxValue(double AValue)
{
    FMaxValue = AValue;
    if (eValue() > AValue && AValue > FMinValue)
        SeteValue(AValue);
}

void TNumEdit::keyPressEvent(QKeyEvent* AEvent)
{
    // A read-only box takes no typed character and no Enter.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(AEvent);
        return;
    }
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        TypeCharacter(QChar(13), AEvent);
        return;
    }
    if (AEvent->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(AEvent);
        return;
    }
    // Of the Ctrl combinations, one whose text is character 20 still goes on to TypeCharacter.
    const QString typed = AEvent->text();
    // Keys without a character (arrows, Home, Delete) and shortcuts move and
    // edit as in any edit box.
    if (typed.isEmpty() || (AEvent->modifiers() & Qt::ControlModifier && typed.at(0).unicode() != 20)) {
        QLineEdit::keyPressEvent(AEvent);
        return;
    }
    TypeCharacter(typed.at(0), AEvent);
}

void TNumEdit::TypeCharacter(QChar AKey, QKeyEvent* AEvent)
{
    const TNumEditKeyResult result =
        NumEditKey(AKey, text(), cursorPosition(), AllowDec, AllowNeg, DecimalSeparator());
    switch (result.Action) {
    case TNumEditKey::Accept:
        QLineEdit::keyPressEvent(AEvent);
        break;
    case TNumEditKey::Insert:
        insert(QString(result.Char));
        break;
    // The line edit does not see the key here, so it emits no returnPressed, and the event stays
    // accepted and does not reach the parent.
    case TNumEditKey::Enter:
        if (OnEnterPressed)
            OnEnterPressed(*this);
        break;
    case TNumEditKey::ToggleSign: {
        // Setting the text moves the caret to the end, so its place is kept first and shifted by
        // the sign: "-5" with the caret at 2 becomes "5" with it at 1.
        const int caret = cursorPosition();
        SeteValue(-eValue());
        setCursorPosition(eValue() > 0 ? caret - 1 : caret + 1);
        break;
    }
    case TNumEditKey::Swallow:
        break;
    }
}

void TNumEdit::focusInEvent(QFocusEvent* AEvent)
{
    QLineEdit::focusInEvent(AEvent);
    // After the click that gave the focus has placed the caret.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

}  // namespace qov
