#pragma once

#include <QLineEdit>

#include <functional>

namespace qov {

// The small number field of the result editor: digits and backspace only,
// Enter reported through OnEnterPressed. With a MaxValue (the legs that win
// the match) the fields named "L1" and "L2" fill each other in: a complete
// loser's score gives the other field the winning number and moves to "OK";
// a complete winner's score moves to the other field.
class TNumberEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumberEdit(QWidget* AParent = nullptr);

    int iValue() const;
    void SetiValue(int AValue);
    double MinValue() const { return FMinValue; }
    // Taken only below MaxValue.
    void SetMinValue(double AValue);
    double MaxValue() const { return FMaxValue; }
    // Taken only above MinValue.
    void SetMaxValue(double AValue);
    int Tag = 0;

    std::function<void()> OnEnterPressed;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;

private:
    double FMinValue = 0;
    double FMaxValue = 0;
};

}  // namespace qov
