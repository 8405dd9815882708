#include "domain/paint/ListItemPaint.h"

#include "domain/paint/WinColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace qov {

namespace {

constexpr int clWindow = int(0xFF000005u);
constexpr int PaleMint = 0x00F4F8E8;
constexpr int PaleOrange = 0x00A3E8FF;
constexpr int GreyBlue = 0x00C5BBB4;

}  // namespace

TListItemLook ListItemLook(int AIndex, const TListItemState& AState)
{
    TListItemLook look{WinColor(clWindow), QColor(Qt::black), AState.Selected || AState.Focused};
    if (AIndex % 2 != 0)
        look.Background = WinColor(PaleMint);
    if (AState.Selected)
        look.Background = WinColor(PaleOrange);
    if (AState.Disabled) {
        look.Background = WinColor(GreyBlue);
        look.Text = QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    }
    return look;
}

TBoldSplit SplitBoldPart(const QString& AText, int ABoldLength)
{
    // Counted in characters as they show, so that none is cut in half: a
    // letter with its marks, a character beyond the basic plane and a
    // sequence joined into one picture each count once.
    const int length = std::max(ABoldLength, 0);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, AText);
    qsizetype end = 0;
    int counted = 0;
    while (counted < length) {
        const qsizetype next = characters.toNextBoundary();
        if (next < 0)
            break;
        end = next;
        ++counted;
    }
    TBoldSplit split;
    if (counted < length)
        return split;
    split.Bold = AText.first(end);
    split.Rest = AText.sliced(end);
    return split;
}

bool IsOnDeletePicture(int AWidth, bool AHasScrollBar, int AScrollBarWidth, int APicWidth, int AXPos)
{
    const int left = AHasScrollBar ? AWidth - APicWidth - (AScrollBarWidth + 4) : AWidth - APicWidth - 2;
    return left <= AXPos && AXPos <= left + AScrollBarWidth + 2;
}

}  // namespace qov
