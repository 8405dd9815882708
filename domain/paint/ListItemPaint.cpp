#include "domain/paint/ListItemPaint.h"

#include "domain/paint/WinColor.h"

#include <QGuiApplication>
#include <QPalette>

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
    const qsizetype length = std::max(ABoldLength, 0);
    TBoldSplit split;
    if (AText.size() >= length)
        split.Bold = AText.first(length);
    if (AText.size() > length)
        split.Rest = AText.sliced(length);
    return split;
}

bool IsOnDeletePicture(int AWidth, bool AHasScrollBar, int AScrollBarWidth, int APicWidth, int AXPos)
{
    const int left = AHasScrollBar ? AWidth - APicWidth - (AScrollBarWidth + 4) : AWidth - APicWidth - 2;
    return left <= AXPos && AXPos <= left + AScrollBarWidth + 2;
}

}  // namespace qov
