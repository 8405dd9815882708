#pragma once

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

namespace qov {

// The score input of the X01 windows: the keys its box takes, and the
// conversion of its text into a visit. The box holds at most a leading "L"
// (the points left after the visit rather than the points scored) and
// digits; Enter enters it, Space enters a visit of 0.

// The input box as the entry rules see it; the window's edit stands behind it.
class TVisitInputBox {
public:
    virtual ~TVisitInputBox() = default;
    virtual QString Text() const = 0;
    // The caret goes after the new text.
    virtual void SetText(const QString& AText) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool AValue) = 0;
    virtual void Show() = 0;
    // Takes the keyboard focus when it is visible and enabled.
    virtual void Focus() = 0;
};

struct TVisitInputContext {
    TVisitInputBox& Box;
    // The window's computer opponent throws: the box does not take the focus
    // after a visit.
    bool AutoplayEnabled = false;
    // The panel that keeps the focus after a bad entry while it is visible
    // (the classic window's hits on doubles); empty when the window has none.
    std::function<bool()> PanelVisible;
    // The window's visit entry: the number read and whether it is the points
    // left.
    std::function<void(int AValue, bool APointsLeft)> Enter;
};

// The key codes the filter knows beyond digits and letters.
inline constexpr char16_t KeyBackspace = 8;
inline constexpr char16_t KeyEnter = 13;
inline constexpr char16_t KeySpace = 32;

// The text of the box as points left: every "L" taken out and one put in
// front ("40" and "4L0" become "L40").
QString PointsLeftEntry(const QString& AText);

// The key press of the box: AKey passes, or becomes 0 when consumed.
void VisitInputKeyPress(const TVisitInputContext& AContext, QChar& AKey);
// Reads the box and enters its visit, or reports a text that is no number
// with "<text> is not a valid score !". Nothing happens for an empty or a
// disabled box (a visit is still being entered).
void ParseVisitInput(const TVisitInputContext& AContext, QChar& AKey);

}  // namespace qov
