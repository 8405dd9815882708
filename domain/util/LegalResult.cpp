/*
 * Decides whether two leg counts can stand as the result of a match, and words the refusal when
 * they cannot. The text routine asks the check first, so the two cannot disagree, and both take
 * the winning number from WinsNeeded.
 */
#include "domain/util/LegalResult.h"

#include "platform/DelphiFormat.h"

#include <algorithm>

namespace qov {

int WinsNeeded(int ABestOf)
{
    return std::max(ABestOf, 0) / 2 + 1;
}

bool IsLegalMatchResult(int ALegs1, int ALegs2, const TResultFormat& AFormat)
{
    if (ALegs1 < 0 || ALegs2 < 0)
        return false;
    if (ALegs1 == 0 && ALegs2 == 0)
        return !AFormat.Played;
    const int wins = WinsNeeded(AFormat.BestOf);
    // The most legs a match of the format holds.
    const int legs = AFormat.DrawAllowed ? std::max(AFormat.BestOf, 0) : 2 * wins - 1;
    const int high = std::max(ALegs1, ALegs2);
    const int low = std::min(ALegs1, ALegs2);
    if (high + low > legs)
        return false;
    if (high == wins && low < wins)
        return true;
    // Reached when neither side stands on the winning number. Best of 4 with a draw takes 2-2 and
    // 4-0; a played best of 5 takes 4-1 but refuses 4-0, whose legs do not add up to 5.
    const bool allLegs = high + low == legs && (AFormat.DrawAllowed || (AFormat.Played && high > low));
    return allLegs;
}

QString IllegalResultText(int ALegs1, int ALegs2, const TResultFormat& AFormat)
{
    if (IsLegalMatchResult(ALegs1, ALegs2, AFormat))
        return {};
    // A refused 0-0 is no tie in this sense and gets one of the texts below.
    if (ALegs1 == ALegs2 && ALegs1 > 0 && !AFormat.DrawAllowed)
        return Format(QStringLiteral("This match is played best of %d."), {AFormat.BestOf}) + QStringLiteral("\r\n")
            + QStringLiteral("Both players can not win the same number of legs.") + QStringLiteral("\r\n")
            + QStringLiteral("Please enter the correct number of legs won.");
    const int wins = WinsNeeded(AFormat.BestOf);
    if (AFormat.DrawAllowed)
        return Format(QStringLiteral("Illegal result: all %d legs are played, or the winner needs exactly %d !"),
                      {AFormat.BestOf, wins});
    return Format(QStringLiteral("Illegal result: the winner needs exactly %d, the loser less !"), {wins});
}

}  // namespace qov
