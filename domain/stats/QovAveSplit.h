#pragma once

#include <QString>

namespace qov {

// An average split into its whole part and two decimals for the printed
// score sheets. Intvalue and Fracvalue truncate; the two texts are the
// average written with two decimals (rounded), so they always agree with each
// other: 25.999 prints as 26 and 00.
class TQovAveSplit {
public:
    explicit TQovAveSplit(float AAverage);

    float Average() const { return FAverage; }
    // Stores the average; the parts follow only when it is greater than 0.
    void SetAverage(float AValue);
    int Intvalue() const { return FIntvalue; }
    int Fracvalue() const { return FFracvalue; }
    const QString& StrInval() const { return FStrInval; }
    const QString& StrFracVal() const { return FStrFracVal; }

private:
    float FAverage = 0;
    int FIntvalue = 0;
    int FFracvalue = 0;
    QString FStrInval;
    QString FStrFracVal;
};

}  // namespace qov
