#pragma once

#include <QString>

namespace qov {

class TQovSetupGame;

// The line that describes a new match's format: a header of the player type,
// the match type and the start score ("Mens: Singles 501"), then the format
// (". Best of 3 legs. "), and a line on the left side's handicap when there
// is one. The compact form is the format part alone without its full stops
// ("Best of 3 legs").
QString MatchFormatText(const QString& APlayerTypeText, const QString& AMatchTypeText, const TQovSetupGame& ASetup,
                        bool ACompact);

}  // namespace qov
