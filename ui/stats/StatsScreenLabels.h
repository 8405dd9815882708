#pragma once

#include <QString>

class QWidget;

namespace qov {

class THLabel;

// The header labels of the two statistics screens: values in Arial, yellow
// on black, under a light header band; and the one way both screens fit a
// label's text to its width.

// A screen for the audience: black, as large as the screen, freed when
// closed, and out of the way while a modal question is open.
void MakeAudienceScreen(QWidget& AScreen);

// A value label with its header; AFontHeight in pixels.
THLabel* NewStatsLabel(QWidget* AParent, const QString& AHeader, int AFontHeight, bool ABold = false);

// The label's caption in upper case; unless it reads "PLAYER", its font
// shrinks (at most six 5 % steps) until the caption fits, and a twin with a
// larger font takes the same size, so both sides show one size.
void FitHeaderLabelFont(THLabel& ALabel, THLabel& ATwin);

}  // namespace qov
