/*
 * Joins the value tests of ScoreRules to the message boxes, so a caller gets the verdict and the
 * operator the reason.
 */
#include "domain/scoring/LegalScoreChecks.h"

#include "domain/scoring/ScoreRules.h"
#include "domain/scoring/SheetMessages.h"
#include "domain/util/MessageBoxes.h"

namespace qov {

bool IsLegalOutshot(int AScore, bool AShowMessage)
{
    if (IsLegalOutshotValue(AScore))
        return true;
    if (AShowMessage && IsReportedIllegalOutshot(AScore))
        ShowSheetMessage(NotLegalOutshotText(AScore));
    return false;
}

bool IsLegalScore(int AScore, bool AAllowZero)
{
    if (IsLegalScoreValue(AScore) && (AScore != 0 || AAllowZero))
        return true;
    // A 0 refused for want of AAllowZero is reported here too.
    ShowInfo(NotLegalScoreText(AScore));
    return false;
}

}  // namespace qov
