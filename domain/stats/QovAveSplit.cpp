/*
 * Splits an average into truncated numbers and rounded texts, which can differ: 25.999 gives 25
 * and 99 beside "26" and "00".
 */
#include "domain/stats/QovAveSplit.h"

#include <cmath>

namespace qov {

TQovAveSplit::TQovAveSplit(float AAverage) : FStrInval(QStringLiteral("0")), FStrFracVal(QStringLiteral("0"))
{
    SetAverage(AAverage);
}

void TQovAveSplit::SetAverage(float AValue)
{
    FAverage = AValue;
    // Written as a negation so that NaN also returns here, leaving the earlier parts unchanged.
    if (!(AValue > 0))
        return;
    const double value = AValue;
    const double whole = std::trunc(value);
    FIntvalue = int(whole);
    FFracvalue = int(std::trunc((value - whole) * 100)) % 100;
    const QString printed = QString::number(value, 'f', 2);
    const qsizetype point = printed.indexOf(u'.');
    FStrInval = printed.left(point);
    FStrFracVal = printed.mid(point + 1);
}

}  // namespace qov
