#pragma once

class QWidget;

namespace qov {

class TQovDataPanel;
class TQovTopPanel;
class TScoreGrid;

// What a changed setting does to the parts of an open score window. The
// preferences announce each change by a number (ACode); the parts take the
// stored value of the setting behind it. A code that does not concern a
// part leaves it as it is.

// Colours, divider, rows, averages, statistics, maximum and names of the
// sheets (codes 2 to 7, 9, 23, 24, 25 and 32).
void ApplySettingToSheet(TScoreGrid& ASheet, int ACode);

// The legs/sets colours (19), the strip's background (21), the current
// leg's average (31).
void ApplySettingToTopPanel(TQovTopPanel& APanel, int ACode);

// The statistics panel colours (20) and the data background (21).
void ApplySettingToDataPanel(TQovDataPanel& APanel, int ACode);

// The window's own background (21).
void ApplySettingToScoreWindow(QWidget& AWindow, int ACode);

}  // namespace qov
