#pragma once

#include <QLineEdit>

#include <functional>

namespace qov {

// The single-line number box: it filters the keys typed into it, gives its
// text as an integer or a real number, keeps an SQL form of the number with a
// point as decimal separator, and reports Enter through OnEnterPressed.
class TNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget* AParent = nullptr);

    double eValue() const;
    void SeteValue(double AValue);
    int iValue() const;
    void SetiValue(int AValue);
    // Kept up to date by the two value setters only.
    const QString& eValueSQL() const { return FValueSQL; }

    bool AllowDec = false;
    bool AllowNeg = false;
    double MinValue() const { return FMinValue; }
    // Setting a bound moves the current value into it (only while the bounds
    // are in order); typing is never limited.
    void SetMinValue(double AValue);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double AValue);

    std::function<void(TNumEdit& Sender)> OnEnterPressed;

    // The decimal separator of the user's locale.
    static QChar DecimalSeparator();

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;

private:
    // A typed character: accepted, replaced, swallowed or acted on.
    void TypeCharacter(QChar AKey, QKeyEvent* AEvent);

    double FMinValue = 0;
    double FMaxValue = 0;
    QString FValueSQL = QStringLiteral("0");
};

}  // namespace qov
