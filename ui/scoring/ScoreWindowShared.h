#pragma once

#include <QtCore/qnamespace.h>

#include <functional>

class QMdiArea;
class QWidget;

namespace qov {

class ScoreSheet;
class TQovTopPanelData;
class TScoreGrid;

// What the classic and the simple score window do alike with their sheets
// and the floating scoreboard.

// The left and the right sheet linked as opponents, with the standard ton
// values; they open no editor of their own (the window corrects through its
// recorder): a click in the score column of a row goes to ACorrect.
void LinkScoreSheets(TScoreGrid& ALeft, TScoreGrid& ARight,
                     const std::function<void(TScoreGrid& ASheet, int ARow)>& ACorrect);

// A new score window shown as a child of AArea (a window of its own
// without one), in AState.
void ShowScoreWindow(QWidget* AWindow, QMdiArea* AArea, Qt::WindowStates AState = Qt::WindowNoState);

// Whether the sheet's side has not scored in the running leg.
bool AtLegStart(const ScoreSheet& ASheet);
// Whether neither side has scored a point in the match yet.
bool NothingScored(const ScoreSheet& ALeft, const ScoreSheet& ARight);

// Asks "Who starts the match ?" with "Left side" and "Right side"; true for
// the left side. With ARightDefault "Right side" is the default and the
// answer to Escape (County matches), otherwise "Left side" is.
bool AskLeftSideStarts(bool ARightDefault);
// The information box before the last leg of a level legs match (the
// recorder's OnFinalLeg).
void ShowFinalLegBullNotice();

// The floating scoreboard shown for AWindow (hidden first when it shows
// another window), with the best-of text and the set view of the left sheet.
void ShowFloatingBoard(QWidget& AWindow, const ScoreSheet& ALeft);
// While the floating scoreboard shows AWindow, it follows the match: the
// short names (the sheets' names when empty), points left, the strip's legs,
// sets and averages, the side to throw and the darts of each side.
void RefreshFloatingBoard(const QWidget& AWindow, const QString& ALeftName, const QString& ARightName,
                          const ScoreSheet& ALeft, const ScoreSheet& ARight, const TQovTopPanelData& AStrip,
                          bool ARightThrows, int ALeftDarts, int ARightDarts);

}  // namespace qov
