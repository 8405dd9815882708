#pragma once

#include <QColor>
#include <QString>

namespace qov {

// The look of one item of the program's owner-drawn lists and combo boxes:
// alternating rows, the selected and disabled items, and the first letters
// of the text in a bold colour.

struct TListItemState {
    bool Selected = false;
    bool Focused = false;
    bool Disabled = false;
};

struct TListItemLook {
    QColor Background;
    QColor Text;
    // A focus rectangle around the item (selected or focused).
    bool FocusRect = false;
};

// Window colour and black text; odd rows pale mint ($00F4F8E8); selected pale
// orange ($00A3E8FF); disabled grey blue ($00C5BBB4) with the grey text of an
// inactive caption. Later rules win.
TListItemLook ListItemLook(int AIndex, const TListItemState& AState);

// The part drawn bold (the first ABoldLength characters as they show, a
// letter with its marks, a character beyond the basic plane or a joined
// sequence of pictures each one character; empty when the text is shorter)
// and the rest after it (empty when the text is not longer).
struct TBoldSplit {
    QString Bold;
    QString Rest;
};
TBoldSplit SplitBoldPart(const QString& AText, int ABoldLength);

// Whether x position AXPos of a list AWidth wide lies on the delete picture
// (APicWidth wide) at the right edge of its items. The picture starts at
// AWidth - APicWidth - (AScrollBarWidth + 4) when the list shows a vertical
// scroll bar, else at AWidth - APicWidth - 2, and the hit area is
// AScrollBarWidth + 2 wide from there.
bool IsOnDeletePicture(int AWidth, bool AHasScrollBar, int AScrollBarWidth, int APicWidth, int AXPos);

}  // namespace qov
