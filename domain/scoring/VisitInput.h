#pragma once

#include "domain/util/QovResult.h"

#include <QChar>
#include <QString>

#include <optional>

namespace qov {

// The score input of the X01 windows: the keys its box takes, and the
// conversion of its text into a visit. The box holds at most a leading "L"
// (the points left after the visit rather than the points scored) and
// digits; Enter enters it, Space enters a visit of 0. The window's input
// hook applies the outcome to its box.

// The key codes the filter knows beyond digits and letters.
inline constexpr char16_t KeyBackspace = 8;
inline constexpr char16_t KeyEnter = 13;
inline constexpr char16_t KeySpace = 32;

// What a key press does to a box that holds AText.
struct TVisitKey {
    // The key the box still takes; 0 when it is consumed (or held back until
    // the visit is entered: Enter).
    QChar Key;
    // The box's new text (the caret goes after it); nothing: unchanged.
    std::optional<QString> Text;
    // The text of the box (after Text) is to be entered as a visit.
    bool Enter = false;
};
TVisitKey VisitInputKey(const QString& AText, QChar AKey);

// A visit read from the box: the number and whether it is the points left.
struct TVisitEntry {
    int Value = 0;
    bool PointsLeft = false;
};
// The visit of a box text that is not empty; a text that is no number fails
// with "<text> is not a valid score !" (the text without its "L").
Result<TVisitEntry> ReadVisitInput(const QString& AText);

// The text of the box as points left: every "L" taken out and one put in
// front ("40" and "4L0" become "L40").
QString PointsLeftEntry(const QString& AText);

}  // namespace qov
