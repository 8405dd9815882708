#pragma once

#include <functional>

namespace qov {

class TCustomDrawLabel;

// What a draw sheet asks of the control that shows it, and what it tells it.
// Every member is optional: a sheet without a view (a test, a benchmark, a
// printout) measures its texts with the fixed sizes given here and tells
// nobody of its changes.
struct DrawSheetView {
    // Heights of the texts above the bracket and widths of the title and the
    // description, from the control's fonts; 17, 17, 13, 200 and 200 without
    // them.
    std::function<int()> TitleHeight;
    std::function<int()> DescriptionHeight;
    std::function<int()> LabelTextHeight;
    std::function<int()> TitleWidth;
    std::function<int()> DescriptionWidth;

    // The boxes were laid out anew: the extent of the sheet may have changed.
    std::function<void()> LayoutChanged;
    // One box must be painted again.
    std::function<void(const TCustomDrawLabel& ABox)> BoxChanged;
    // The whole sheet must be painted again.
    std::function<void()> SheetChanged;
    // A reset sheet is shown from its start.
    std::function<void()> Resetpos;
    // Lets the window breathe during a long task.
    std::function<void()> ServeQueue;
};

}  // namespace qov
