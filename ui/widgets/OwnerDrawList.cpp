/*
 * Paints the rows of owner-drawn lists and combo boxes and cuts a window to a rounded shape. The
 * delegate turns the view's option into an item state and passes it on with its fixed drawing
 * settings. The drawing then fills the background, stops there for the empty edit part, and
 * otherwise writes either a heading or a row of picture, bold part, rest and right picture. Each
 * part of such a row moves the left edge of the rectangle on for the next.
 */
#include "ui/widgets/OwnerDrawList.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace qov {

namespace {

void DrawPicture(QPainter& ACanvas, const TListImages& AImages, int AIndex, QPoint AAt)
{
    // An index outside the list, such as -1, stands for no picture.
    if (AIndex >= 0 && AIndex < AImages.Pictures.size())
        ACanvas.drawPixmap(AAt, AImages.Pictures[AIndex]);
}

}  // namespace

void DrawItemText(const QString& AText, const QRect& ARect, QPainter& ACanvas)
{
    if (AText.isEmpty())
        return;
    const QString shown = ACanvas.fontMetrics().elidedText(AText, Qt::ElideRight, ARect.width());
    ACanvas.drawText(ARect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void DrawListItem(const QStringList& AItems, QPainter& ACanvas, QRect ARect, const TListImages& AImages, int AIndex,
                  int AHeadingLimit, int AImageIndex, const TListItemState& AState, int ABoldLength,
                  const QColor& ABoldColor, int ARightImageIndex)
{
    // The text falls back to empty for an index outside the list, but AIndex is passed on
    // unchanged, so -1 still means the edit part.
    DrawListItem(AIndex >= 0 && AIndex < AItems.size() ? AItems[AIndex] : QString(), ACanvas, ARect, AImages, AIndex,
                 AHeadingLimit, AImageIndex, AState, ABoldLength, ABoldColor, ARightImageIndex);
}

void DrawListItem(const QString& AText, QPainter& ACanvas, QRect ARect, const TListImages& AImages, int AIndex,
                  int AHeadingLimit, int AImageIndex, const TListItemState& AState, int ABoldLength,
                  const QColor& ABoldColor, int ARightImageIndex)
{
    const TListItemLook look = ListItemLook(AIndex, AState);

    ACanvas.save();
    ACanvas.fillRect(ARect, look.Background);
    if (look.FocusRect) {
        ACanvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
        ACanvas.setBrush(Qt::NoBrush);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so 100 x 20
        // is drawn as 99 x 19 to stay inside the item.
        ACanvas.drawRect(ARect.adjusted(0, 0, -1, -1));
    }
    if (AIndex == -1) {
        // This early way out needs its own restore to balance the save above.
        ACanvas.restore();
        return;
    }
    ARect.setRight(ARect.right() - 1);
    ACanvas.setPen(look.Text);

    // With a limit of -1 every row from 0 on is an ordinary one; with 0, row 0 is a heading.
    if (AIndex > AHeadingLimit) {
        DrawPicture(ACanvas, AImages, AImageIndex, ARect.topLeft());
        // The room is taken even when no picture was drawn, so the texts of all ordinary rows
        // begin at the same x.
        ARect.setLeft(ARect.left() + AImages.Width);
        ACanvas.setBackgroundMode(Qt::TransparentMode);

        const TBoldSplit split = SplitBoldPart(AText, ABoldLength);
        QFont font = ACanvas.font();
        font.setBold(true);
        ACanvas.setFont(font);
        ACanvas.setPen(ABoldColor);
        DrawItemText(split.Bold, ARect, ACanvas);
        // The rest follows the bold part as it was drawn, whatever the width
        // of its letters.
        ARect.setLeft(ARect.left() + ACanvas.fontMetrics().horizontalAdvance(split.Bold));

        // Normal weight comes back only now, because the advance above has to be measured in the
        // bold font.
        font.setBold(false);
        ACanvas.setFont(font);
        ACanvas.setPen(Qt::black);
        DrawItemText(split.Rest, ARect, ACanvas);

        // Drawn last, over the end of a long text, which is not shortened for it. An item from x =
        // 0 that is 200 wide has its right edge at 198 by now, so a picture 16 wide starts at 182.
        if (ARightImageIndex != -1)
            DrawPicture(ACanvas, AImages, ARightImageIndex, QPoint(ARect.right() - AImages.Width, ARect.top()));
    } else {
        // The x of 5 counts from the canvas, not from the item's left edge; the width is kept from
        // going negative in a very narrow item.
        const QRect line(5, ARect.top(), std::max(ARect.right() - 5, 0), ARect.height());
        ACanvas.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, AText);
    }
    ACanvas.restore();
}

TOwnerDrawItems::TOwnerDrawItems(TListItemDrawing ADrawing, QObject* AParent)
    : QStyledItemDelegate(AParent), FDrawing(std::move(ADrawing))
{
}

void TOwnerDrawItems::paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    TListItemState state;
    state.Selected = AOption.state.testFlag(QStyle::State_Selected);
    state.Focused = AOption.state.testFlag(QStyle::State_HasFocus);
    state.Disabled = !AOption.state.testFlag(QStyle::State_Enabled);
    APainter->save();
    // DrawListItem derives its bold and normal fonts from the painter's, so the view's font has to
    // be set first.
    APainter->setFont(AOption.font);
    DrawListItem(AIndex.data(Qt::DisplayRole).toString(), *APainter, AOption.rect, FDrawing.Images, AIndex.row(),
                 FDrawing.HeadingLimit, FDrawing.ImageIndex, state, FDrawing.BoldLength, FDrawing.BoldColor,
                 FDrawing.RightImageIndex);
    APainter->restore();
}

QSize TOwnerDrawItems::sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    QSize size = QStyledItemDelegate::sizeHint(AOption, AIndex);
    // The row is made high enough for the tallest picture of the set, not just the one this list
    // draws.
    for (const QPixmap& picture : FDrawing.Images.Pictures)
        size.setHeight(std::max(size.height(), picture.height()));
    return size;
}

void SetRoundedWindowRegion(QWidget& AForm)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(AForm.rect()), 10, 10);
    // The mask is made from the present size and does not follow a resize, after which this has to
    // be called again.
    AForm.setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace qov
