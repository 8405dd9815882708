#pragma once

#include <QString>

namespace qov {

// The texts a score sheet shows, and the plain message box it shows them in.

QString NotLegalScoreText(int AScore);
QString NotLegalOutshotText(int AScore);
QString TwoClearLegsText(int ALegs);
QString FinalLegText();
QString TieBreakQuestionText();
QString TieBreakCaption();
QString IllegalCorrectionText();
QString GameShotWarningText();
QString CorrectionCancelledText();

// A plain message box captioned with the program title.
void ShowSheetMessage(const QString& AText);

}  // namespace qov
