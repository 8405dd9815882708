/*
 * Builds the texts of a score sheet and puts a text into an information box. The text functions
 * only return strings and show nothing themselves; ShowSheetMessage takes a finished text, also
 * one built elsewhere, such as the errors ScoreSheet finds in a stored leg.
 */
#include "domain/scoring/SheetMessages.h"

#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"

namespace qov {

QString NotLegalScoreText(int AScore)
{
    // Each %d takes the integer from the braces, so 181 gives "181 is not a legal score !".
    return Format(QStringLiteral("%d is not a legal score !"), {AScore});
}

QString NotLegalOutshotText(int AScore)
{
    return Format(QStringLiteral("%d is not a legal outshot !"), {AScore});
}

QString TwoClearLegsText(int ALegs)
{
    // One count serves both sides: 5 gives "The score is now 5 legs all."
    return Format(QStringLiteral("The score is now %d legs all.\r\nThe match must be won by 2 clear legs !"), {ALegs});
}

QString FinalLegText()
{
    return QStringLiteral("Final leg !");
}

QString TieBreakQuestionText()
{
    return QStringLiteral("Enable tie-break ?");
}

QString TieBreakCaption()
{
    return QStringLiteral("Tie-break");
}

QString IllegalCorrectionText()
{
    return QStringLiteral("Illegal score !\r\nScore too high or points left equals to 1");
}

QString GameShotWarningText()
{
    return QStringLiteral(
        "The score you put in triggers a game shot, but your opponent has throw 3 darts more than the player "
        "you are correcting the score for!\r\nThis is not possible or legal in a darts game.\r\nIf you want to "
        "procedure with this correction, the last score for the opponent must be removed using the \"undo\" "
        "command (CTRL-Z on the keyboard)\r\nbefore you can correct the score to a game shot.");
}

QString CorrectionCancelledText()
{
    return QStringLiteral(
        "You have chosen to cancel the correction of the score.\r\nThe score will now reset to old value");
}

void ShowSheetMessage(const QString& AText)
{
    // Only the kind and the text are set; anything else in the request keeps its default.
    MessageRequest request;
    request.kind = MsgKind::Information;
    request.text = AText;
    Dialogs().message(request);
}

}  // namespace qov
