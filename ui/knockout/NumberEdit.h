#pragma once

#include "domain/util/LegalResult.h"

#include <QLineEdit>
#include <QObject>

#include <functional>

class QDialog;
class QPushButton;

namespace qov {

// The small number field of the result editors: digits and backspace only,
// Enter reported through OnEnterPressed, its whole text selected when it
// takes the focus.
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
    void focusInEvent(QFocusEvent* AEvent) override;

private:
    double FMinValue = 0;
    double FMaxValue = 0;
};

// The two legs fields of a result dialog and its OK button, working as one.
// With an automatic result (AAutoWins above 0, the legs that win), a
// complete loser's score typed into one field (as many digits as the
// winning number, or ended with Enter) gives the other field the winning
// number, unless the operator typed into that field, and moves the focus
// there with its text selected, so that a digit typed next replaces it.
// Enter in a field takes that field as done: when the other field is done
// too (typed, filled in or confirmed) the dialog is accepted as OK would
// be, otherwise the focus moves to the other field. OK accepts a legal
// result only; an illegal one is told with the reason and the fields keep
// what was typed.
class TResultFields : public QObject {
public:
    TResultFields(QDialog& ADialog, TNumberEdit& AL1, TNumberEdit& AL2, QPushButton& AOk,
                  const TResultFormat& AFormat, int AAutoWins);

    // What OK does: accepts the dialog when the result is legal, otherwise
    // tells why and gives the first field the focus.
    void Accept();

private:
    void Typed(int AField);
    void EnterPressed(int AField);
    // Fills in the other field when the field holds a complete loser's score;
    // whether it did.
    bool Autoset(int AField, bool AEnter);
    void FocusField(int AField);

    QDialog& FDialog;
    TNumberEdit* FFields[2];
    TResultFormat FFormat;
    int FAutoWins;
    bool FTyped[2] = {false, false};
    bool FDone[2] = {false, false};
};

}  // namespace qov
