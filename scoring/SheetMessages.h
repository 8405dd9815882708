#pragma once

#include <QString>

// The texts a score sheet shows, and the plain message box it shows them in.

namespace qov::scoring {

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

}  // namespace qov::scoring
