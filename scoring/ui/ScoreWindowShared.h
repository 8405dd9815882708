#pragma once

#include <functional>
#include <memory>

class QMdiArea;
class QWidget;

namespace qov {

class ScoreSheet;
class TQovFkeys;
class TQovTopPanel;
class TScoreGrid;
class TScoreWindowAutoplay;
class WinMessageEvent;

// What the classic and the simple score window do alike with their sheets
// and with the messages of the strip, the function keys and the templates.

// The left and the right sheet linked as opponents, with the standard ton
// values; they open no editor of their own (the window corrects through its
// recorder): a click in the score column of a row goes to ACorrect.
void LinkScoreSheets(TScoreGrid& ALeft, TScoreGrid& ARight,
                     const std::function<void(TScoreGrid& ASheet, int ARow)>& ACorrect);

// A new score window shown as a child of AArea (a window of its own
// without one).
void ShowScoreWindow(QWidget* AWindow, QMdiArea* AArea);

// Whether the sheet's side has not scored in the running leg.
bool AtLegStart(const ScoreSheet& ASheet);
// Whether neither side has scored a point in the match yet.
bool NothingScored(const ScoreSheet& ALeft, const ScoreSheet& ARight);

// WM_USER+1 (the function keys read again), +3 (a side's flag), +4 (flags
// shown) and +15 (the template menu filled again); false for any other.
bool HandleSharedMessage(const WinMessageEvent& AMessage, TQovTopPanel& AStrip, std::unique_ptr<TQovFkeys>& AKeys,
                         TScoreWindowAutoplay& AAutoplay);

}  // namespace qov
