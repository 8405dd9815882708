#pragma once

#include "engine/shell/NumberEditRules.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;

namespace qov {

enum class TSpinButtonState { sbNotDown, sbTopDown, sbBottomDown };

// The square button of a spin edit, split by its diagonal into an upper half
// (step up) and a lower half (step down). Holding a half repeats its step,
// first after 400 ms, then every 100 ms.
class TValueSpin : public QWidget {
    Q_OBJECT

public:
    explicit TValueSpin(QWidget* AParent = nullptr);

    TSpinButtonState Down() const { return FDown; }
    void SetDown(TSpinButtonState AValue);
    // Gets the focus when the button is pressed.
    QPointer<QWidget> FocusControl;

    std::function<void()> OnTopClick;
    std::function<void()> OnBottomClick;

    QTimer* RepeatTimer() const { return FTimer; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
    TSpinButtonState HalfAt(const QPoint& APoint) const;
    void Click(TSpinButtonState AHalf);
    void Repeat();

    TSpinButtonState FDown = TSpinButtonState::sbNotDown;
    TSpinButtonState FPressed = TSpinButtonState::sbNotDown;
    bool FDragging = false;
    QTimer* FTimer = nullptr;
};

// The number box with a diagonal button at its right edge, for every count
// and limit the operator sets. The arrow keys step the value too.
class TValueSpinEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TValueSpinEdit(QWidget* AParent = nullptr);

    double Value() const;
    // Limited, then written in the text by ValueType.
    void SetValue(double AValue);
    int AsInteger() const;
    void SetAsInteger(int AValue);
    void AddInteger() { SetAsInteger(AsInteger() + 1); }
    void DecInteger() { SetAsInteger(AsInteger() - 1); }

    TValueType ValueType() const { return FValueType; }
    // Rewrites the text; whole-number types round the increment (0 gives 1).
    void SetValueType(TValueType AValue);
    int Decimal() const { return FDecimal; }
    void SetDecimal(int AValue);
    double Increment = 1;
    double MinValue = 0;
    double MaxValue = 0;
    bool EditorEnabled = true;
    bool ArrowKeys = true;
    int Int = 0;

    void StepUp();
    void StepDown();

    TValueSpin* Button() const { return FButton; }

    std::function<void(TValueSpinEdit& Sender)> OnTopClick;
    std::function<void(TValueSpinEdit& Sender)> OnBottomClick;
    std::function<void(TValueSpinEdit& Sender)> OnChange;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void Step(double ADelta);
    void LayoutButton();

    TValueSpin* FButton = nullptr;
    TValueType FValueType = TValueType::vtInteger;
    int FDecimal = 2;
    bool FHoldChange = false;
};

}  // namespace qov
