#include "ui/knockout/NumberEdit.h"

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
    const QString typed = AEvent->text();
    const bool character = !typed.isEmpty() && typed.at(0).isPrint();
    if (character && !typed.at(0).isDigit()) {
        AEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(AEvent);
}

void TNumberEdit::keyReleaseEvent(QKeyEvent* AEvent)
{
    QLineEdit::keyReleaseEvent(AEvent);
    const int wins = static_cast<int>(FMaxValue);
    if (wins == 0)
        return;
    const QString other = objectName() == u"L1" ? QStringLiteral("L2")
        : objectName() == u"L2"                  ? QStringLiteral("L1")
                                                  : QString();
    QWidget* dialog = window();
    auto* partner = other.isEmpty() ? nullptr : dialog->findChild<TNumberEdit*>(other);
    if (!partner)
        return;
    const bool enter = AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
    const bool complete = enter || text().size() == QString::number(wins).size();
    if (iValue() < wins && Tag == 0 && complete) {
        partner->SetiValue(wins);
        if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OK")))
            ok->setFocus();
    } else if (complete) {
        partner->setFocus();
    }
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

}  // namespace qov
