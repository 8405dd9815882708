/*
 * Runs a number edit that keeps its value only in its text, and the split button inside it that
 * steps that value. A press on the button picks a half, calls its callback at once and then again
 * from a timer; the callbacks lead to StepUp and StepDown, as do the arrow keys. Both go through
 * Step, which reads the text, adds the increment and writes the limited result back. Typed
 * characters are checked key by key, but the limits are applied to typed numbers only when the
 * focus leaves.
 */
#include "ui/widgets/ValueSpinEdit.h"

#include "ui/widgets/NumEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace qov {

// ----------------------------------------------------------------- TValueSpin

TValueSpin::TValueSpin(QWidget* AParent) : QWidget(AParent)
{
    resize(20, 20);
    FTimer = new QTimer(this);
    connect(FTimer, &QTimer::timeout, this, &TValueSpin::Repeat);
}

void TValueSpin::SetDown(TSpinButtonState AValue)
{
    // FDown is the half drawn as pressed, while FPressed keeps the half the press began on; a drag
    // off that half clears only FDown.
    if (AValue == FDown)
        return;
    FDown = AValue;
    update();
}

TSpinButtonState TValueSpin::HalfAt(const QPoint& APoint) const
{
    return SpinLowerHalf(APoint.x(), APoint.y(), width(), height()) ? TSpinButtonState::sbBottomDown
                                                                      : TSpinButtonState::sbTopDown;
}

void TValueSpin::Click(TSpinButtonState AHalf)
{
    if (AHalf == TSpinButtonState::sbTopDown && OnTopClick)
        OnTopClick();
    else if (AHalf == TSpinButtonState::sbBottomDown && OnBottomClick)
        OnBottomClick();
}

void TValueSpin::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() != Qt::LeftButton || !isEnabled())
        return;
    if (FocusControl && !FocusControl->hasFocus())
        FocusControl->setFocus();
    if (FPressed == TSpinButtonState::sbNotDown) {
        FPressed = HalfAt(AEvent->position().toPoint());
        SetDown(FPressed);
        Click(FPressed);
        // This also undoes the 100 ms interval that Repeat left from the last hold. A half held
        // for 650 ms steps at about 0, 400, 500 and 600 ms, four times in all.
        FTimer->start(400);
    }
    FDragging = true;
}

void TValueSpin::Repeat()
{
    FTimer->setInterval(100);
    // With the pointer off the half the timer runs on without stepping, so the steps resume when
    // the pointer comes back.
    if (FPressed != TSpinButtonState::sbNotDown && FDown == FPressed)
        Click(FPressed);
}

void TValueSpin::mouseMoveEvent(QMouseEvent* AEvent)
{
    if (!FDragging)
        return;
    const QPoint point = AEvent->position().toPoint();
    // Only the half pressed first shows pressed, and only under the pointer.
    SetDown(rect().contains(point) && HalfAt(point) == FPressed ? FPressed : TSpinButtonState::sbNotDown);
}

void TValueSpin::mouseReleaseEvent(QMouseEvent*)
{
    FDragging = false;
    FTimer->stop();
    FPressed = TSpinButtonState::sbNotDown;
    SetDown(TSpinButtonState::sbNotDown);
}

void TValueSpin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QPalette& colours = palette();
    const QColor frame = colours.color(QPalette::WindowText);
    const QColor shadow = colours.color(QPalette::Dark);
    const QColor light = colours.color(QPalette::Light);
    const bool top = FDown == TSpinButtonState::sbTopDown;
    const bool bottom = FDown == TSpinButtonState::sbBottomDown;
    painter.fillRect(rect(), colours.color(QPalette::Button));
    painter.setPen(frame);
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(-1, h, w, -1);
    painter.setPen(top ? shadow : light);
    painter.drawPolyline(QPolygon({QPoint(1, h - 4), QPoint(1, 1), QPoint(w - 3, 1)}));
    if (!top) {
        painter.setPen(shadow);
        painter.drawLine(1, h - 3, w - 2, 0);
    }
    painter.setPen(bottom ? light : shadow);
    painter.drawPolyline(QPolygon({QPoint(2, h - 2), QPoint(w - 2, h - 2), QPoint(w - 2, 1)}));
    painter.setPen(bottom ? shadow : light);
    painter.drawLine(2, h - 2, w - 1, 1);
    // The glyphs: small triangles in the middle of each half.
    const int o = top ? 2 : 1;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? frame : colours.color(QPalette::Disabled, QPalette::Text));
    const QPoint up(w / 4 + o, h / 4 + o);
    painter.drawPolygon(QPolygon({up + QPoint(-3, 2), up + QPoint(3, 2), up + QPoint(0, -2)}));
    const QPoint down(3 * w / 4 - 1, 3 * h / 4 - 1);
    painter.drawPolygon(QPolygon({down + QPoint(-3, -2), down + QPoint(3, -2), down + QPoint(0, 2)}));
    if (bottom) {
        painter.setPen(shadow);
        painter.drawLine(3, h - 2, w - 1, 2);
    }
}

// -------------------------------------------------------------- TValueSpinEdit

TValueSpinEdit::TValueSpinEdit(QWidget* AParent) : QLineEdit(AParent)
{
    setText(QStringLiteral("0"));
    FButton = new TValueSpin(this);
    FButton->FocusControl = this;
    FButton->OnTopClick = [this] { StepUp(); };
    FButton->OnBottomClick = [this] { StepDown(); };
    FButton->setCursor(Qt::ArrowCursor);
    // setText raises this signal too, so SetValue reports through OnChange when it changes the
    // text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!FHoldChange && OnChange)
            OnChange(*this);
    });
    LayoutButton();
}

double TValueSpinEdit::Value() const
{
    return SpinValueFromText(text(), FValueType, MinValue, TNumEdit::DecimalSeparator());
}

void TValueSpinEdit::SetValue(double AValue)
{
    setText(SpinTextFromValue(LimitSpinValue(AValue, MinValue, MaxValue), FValueType, FDecimal,
                              TNumEdit::DecimalSeparator()));
}

int TValueSpinEdit::AsInteger() const
{
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(std::trunc(Value()));
}

void TValueSpinEdit::SetAsInteger(int AValue)
{
    SetValue(AValue);
}

void TValueSpinEdit::SetValueType(TValueType AValue)
{
    if (AValue == FValueType)
        return;
    // The number has to be read before the type changes, since Value() reads the text by the type
    // in force.
    const double value = Value();
    FValueType = AValue;
    if (FValueType != TValueType::vtFloat) {
        // Halves round away from zero, so 2.5 becomes 3; 0.25 becomes 0 and then 1, as a step of 0
        // would change nothing.
        Increment = std::round(Increment);
        if (Increment == 0)
            Increment = 1;
    }
    SetValue(value);
}

void TValueSpinEdit::SetDecimal(int AValue)
{
    const double value = Value();
    FDecimal = AValue;
    SetValue(value);
}

void TValueSpinEdit::Step(double ADelta)
{
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    const QString before = text();
    // setText clears the modified mark, so OnChange waits until the mark is set below and a
    // handler sees both the new text and the mark. From "5" with an increment of 1 the text
    // becomes "6" and OnChange runs once.
    FHoldChange = true;
    SetValue(Value() + ADelta);
    FHoldChange = false;
    // A step that leaves the text as it was, such as one the limit takes back, neither marks the
    // edit as modified nor runs OnChange.
    if (text().compare(before, Qt::CaseInsensitive) != 0) {
        setModified(true);
        if (OnChange)
            OnChange(*this);
    }
}

void TValueSpinEdit::StepUp()
{
    Step(Increment);
    // This runs after OnChange, and also when the step changed nothing.
    if (!isReadOnly() && OnTopClick)
        OnTopClick(*this);
}

void TValueSpinEdit::StepDown()
{
    Step(-Increment);
    if (!isReadOnly() && OnBottomClick)
        OnBottomClick(*this);
}

void TValueSpinEdit::keyPressEvent(QKeyEvent* AEvent)
{
    if (ArrowKeys && (AEvent->key() == Qt::Key_Up || AEvent->key() == Qt::Key_Down)) {
        AEvent->key() == Qt::Key_Up ? StepUp() : StepDown();
        return;
    }
    // Paste and cut do not go through the check of single characters below, so they have their own
    // condition; when refused they are dropped without a beep.
    if (AEvent->matches(QKeySequence::Paste) || AEvent->matches(QKeySequence::Cut)) {
        if (EditorEnabled && !isReadOnly())
            QLineEdit::keyPressEvent(AEvent);
        return;
    }
    const QString typed = AEvent->text();
    // Keys without text, such as Home or the side arrows, go straight to the edit. Enter is not
    // handed to QLineEdit, so it does not raise returnPressed.
    if (typed.isEmpty() || AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter
        || AEvent->key() == Qt::Key_Escape) {
        // Enter and Escape reach the dialog's default and cancel buttons.
        if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter || AEvent->key() == Qt::Key_Escape)
            AEvent->ignore();
        else
            QLineEdit::keyPressEvent(AEvent);
        return;
    }
    if (!SpinAcceptsChar(typed.at(0), text(), FValueType, EditorEnabled, TNumEdit::DecimalSeparator())) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(AEvent);
}

void TValueSpinEdit::contextMenuEvent(QContextMenuEvent* AEvent)
{
    QMenu* menu = createStandardContextMenu();
    // The menu pastes and cuts only where the keys would (read-only is
    // already seen to by the edit). Its items are known by their texts.
    if (!EditorEnabled) {
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        const QString cut = QCoreApplication::translate("QLineEdit", "Cu&t");
        for (QAction* action : menu->actions())
            if (action->text().startsWith(paste) || action->text().startsWith(cut))
                action->setEnabled(false);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup returns at once, so the menu has to outlive this call and frees itself when it closes.
    menu->popup(AEvent->globalPos());
}

void TValueSpinEdit::focusOutEvent(QFocusEvent* AEvent)
{
    QLineEdit::focusOutEvent(AEvent);
    const double value = Value();
    // Text whose number is within the limits stays as typed; otherwise SetValue does the limiting,
    // and the new text reaches OnChange.
    if (LimitSpinValue(value, MinValue, MaxValue) != value)
        SetValue(value);
}

void TValueSpinEdit::resizeEvent(QResizeEvent* AEvent)
{
    QLineEdit::resizeEvent(AEvent);
    LayoutButton();
}

void TValueSpinEdit::changeEvent(QEvent* AEvent)
{
    QLineEdit::changeEvent(AEvent);
    if (AEvent->type() == QEvent::EnabledChange)
        FButton->setEnabled(isEnabled());
    if (AEvent->type() == QEvent::FontChange)
        LayoutButton();
}

void TValueSpinEdit::LayoutButton()
{
    // In an edit of 120 x 21 the button takes x 99 to 119 and the right text margin is 23, which
    // keeps the text two pixels clear of the button.
    const int side = height();
    FButton->setGeometry(width() - side, 0, side, side);
    setTextMargins(0, 0, side + 2, 0);
}

}  // namespace qov
