/*
 * Answers from the number alone what points mean in X01: a score, a finish, the darts needed, the
 * statistics band. NumOfDartsOutshot is the base of the checkout answers; NumOfDartsCheckout,
 * IsPossibleCheckout and ThrowsOnDoubleOffered build on it. Nothing is stored or shown, so
 * messages are left to the callers.
 */
#include "domain/scoring/ScoreRules.h"

namespace qov {

bool IsLegalScoreValue(int AScore)
{
    if (AScore >= 0 && AScore <= 162)
        return true;
    switch (AScore) {
    case 164:
    case 165:
    case 167:
    case 168:
    case 170:
    case 171:
    case 174:
    case 177:
    case 180:
        return true;
    default:
        return false;
    }
}

bool IsLegalOutshotValue(int AScore)
{
    if (AScore >= 2 && AScore <= 158)
        return true;
    switch (AScore) {
    case 160:
    case 161:
    case 164:
    case 167:
    case 170:
        return true;
    default:
        return false;
    }
}

// Shares no number with IsLegalOutshotValue, which callers test first; a number in both would
// never be reported.
bool IsReportedIllegalOutshot(int AScore)
{
    if (AScore >= 171 && AScore <= 180)
        return true;
    switch (AScore) {
    case 1:
    case 159:
    case 162:
    case 163:
    case 165:
    case 166:
    case 168:
    case 169:
        return true;
    default:
        return false;
    }
}

int NumOfDartsOutshot(int AScore)
{
    // Later tests win over earlier ones: a score that one dart can finish is
    // also in the two-dart range, and so on.
    int darts = 4;
    if (AScore == 99 || AScore == 102 || AScore == 103 || AScore == 105 || AScore == 106 || AScore == 108
        || AScore == 109 || (AScore >= 111 && AScore <= 158) || AScore == 160 || AScore == 161
        || AScore == 164 || AScore == 167 || AScore == 170)
        darts = 3;
    if ((AScore < 40 && AScore % 2 != 0) || (AScore >= 41 && AScore <= 49) || (AScore >= 51 && AScore <= 98)
        || AScore == 100 || AScore == 101 || AScore == 104 || AScore == 107 || AScore == 110)
        darts = 2;
    if ((AScore <= 40 && AScore % 2 == 0) || AScore == 50)
        darts = 1;
    return darts;
}

int NumOfDartsCheckout(int AScore)
{
    // For 1 to 3 darts the result is 4 less the fewest, but 4 itself passes through as the mark
    // for no finish and is no count.
    switch (NumOfDartsOutshot(AScore)) {
    case 1:
        return 3;
    case 2:
        return 2;
    case 3:
        return 1;
    default:
        return 4;
    }
}

bool IsPossibleCheckout(int AScore, int ADarts)
{
    // For 100, which needs two darts, 2 and 3 pass and 1 fails. The lower bound of the score comes
    // from the finish test, not from the dart count.
    return IsLegalOutshotValue(AScore) && ADarts >= NumOfDartsOutshot(AScore) && ADarts <= 3;
}

std::optional<int> ThrowsOnDoubleOffered(int APointsBefore)
{
    if (NumOfDartsOutshot(APointsBefore) > 3)
        return std::nullopt;
    return NumOfDartsCheckout(APointsBefore);
}

ScoreBand ScoreBandOf(int AScore)
{
    // These limits are fixed, unlike the ton thresholds of a ScoreSheet, which a window can set.
    if (AScore >= 100 && AScore <= 139)
        return ScoreBand::Ton;
    if (AScore >= 140 && AScore <= 179)
        return ScoreBand::TonPlus;
    if (AScore == 180)
        return ScoreBand::Maximum;
    return ScoreBand::None;
}

int LegsToWin(int AN)
{
    // Best of 11 gives 5 + 1 = 6, and best of 10 gives 6 too.
    return AN > 0 ? AN / 2 + 1 : 0;
}

int BestOfLegsValue(int AN)
{
    if (AN <= 0)
        return 0;
    // AN / 2 rounded up, without AN + 1 (which wraps for the largest AN).
    return AN / 2 + AN % 2;
}

int WhoThrowsTriples(int ARow)
{
    // Without ARow + 1, which wraps for the largest row; no row lies before
    // the first.
    return ARow < 0 ? 0 : ARow % 3;
}

}  // namespace qov
