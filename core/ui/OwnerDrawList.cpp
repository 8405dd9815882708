/*
 * Paints list rows that have a picture, a bold first part and plain remaining text, with the top
 * rows drawn as headings. The delegate's paint collects the texts and the row's state and passes
 * them to DrawListItem, which works out the look and draws from the background up. sizeHint
 * reserves the room that the pictures take. A separate helper rounds the corners of a window.
 */
#include "core/ui/OwnerDrawList.h"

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

// An index outside the list draws nothing, which lets callers pass -1 for no picture.
void DrawPicture(QPainter& ACanvas, const TListImages& AImages, int AIndex, QPoint AAt)
{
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
    const QString text = AIndex >= 0 && AIndex < AItems.size() ? AItems[AIndex] : QString();
    const TListItemLook look = ListItemLook(AIndex, AState);

    ACanvas.save();
    ACanvas.fillRect(ARect, look.Background);
    if (look.FocusRect) {
        ACanvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
        ACanvas.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // shrunk to stay inside: a 100 by 20 row is drawn as 99 by 19.
        ACanvas.drawRect(ARect.adjusted(0, 0, -1, -1));
    }
    // Index -1 stands for no item: only the background and focus frame are painted. This exit
    // needs its own restore to match the save above.
    if (AIndex == -1) {
        ACanvas.restore();
        return;
    }
    ARect.setRight(ARect.right() - 1);
    ACanvas.setPen(look.Text);

    // Rows up to and including the limit are headings: a limit of 0 makes only row 0 one, and -1
    // makes none.
    if (AIndex > AHeadingLimit) {
        DrawPicture(ACanvas, AImages, AImageIndex, ARect.topLeft());
        // Moves by the picture width even if no picture was drawn, so texts line up across rows.
        ARect.setLeft(ARect.left() + AImages.Width);
        ACanvas.setBackgroundMode(Qt::TransparentMode);

        const TBoldSplit split = SplitBoldPart(text, ABoldLength);
        QFont font = ACanvas.font();
        font.setBold(true);
        ACanvas.setFont(font);
        ACanvas.setPen(ABoldColor);
        DrawItemText(split.Bold, ARect, ACanvas);

        font.setBold(false);
        ACanvas.setFont(font);
        // The plain font is already set here, so the bold part is measured in plain type before
        // BoldPartAdvance gets the width. Measuring before the font change would shift the
        // remaining text.
        ARect.setLeft(ARect.left() + BoldPartAdvance(text, ACanvas.fontMetrics().horizontalAdvance(split.Bold)));
        ACanvas.setPen(Qt::black);
        DrawItemText(split.Rest, ARect, ACanvas);

        // Drawn last, so it covers text that reaches under it. With a right edge of 98 and a width
        // of 16 it starts at 82.
        if (ARightImageIndex != -1)
            DrawPicture(ACanvas, AImages, ARightImageIndex, QPoint(ARect.right() - AImages.Width, ARect.top()));
    } else {
        // The width is held at 0 or more, so a very narrow row does not produce a negative one.
        const QRect line(5, ARect.top(), std::max(ARect.right() - 5, 0), ARect.height());
        ACanvas.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    ACanvas.restore();
}

TOwnerDrawDelegate::TOwnerDrawDelegate(TListImages AImages, int AHeadingLimit, int AImageIndex, int ABoldLength,
                                       const QColor& ABoldColor, QObject* AParent)
    : QStyledItemDelegate(AParent)
    , FImages(std::move(AImages))
    , FHeadingLimit(AHeadingLimit)
    , FImageIndex(AImageIndex)
    , FBoldLength(ABoldLength)
    , FBoldColor(ABoldColor)
{
}

void TOwnerDrawDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    // The drawing routine reads the item by its row from the list's texts.
    QStringList items;
    const QAbstractItemModel* model = AIndex.model();
    // Runs up to the painted row, so that its number is a valid index in items: row 3 needs four
    // texts.
    for (int row = 0; row <= AIndex.row(); ++row)
        items << model->index(row, AIndex.column(), AIndex.parent()).data().toString();
    const TListItemState state{AOption.state.testFlag(QStyle::State_Selected),
                               AOption.state.testFlag(QStyle::State_HasFocus),
                               !AOption.state.testFlag(QStyle::State_Enabled)};
    APainter->save();
    // DrawListItem derives its bold and plain fonts from the painter's font, so the item's font
    // must be set first.
    APainter->setFont(AOption.font);
    DrawListItem(items, *APainter, AOption.rect, FImages, AIndex.row(), FHeadingLimit, FImageIndex, state, FBoldLength,
                 FBoldColor, -1);
    APainter->restore();
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    QSize size = QStyledItemDelegate::sizeHint(AOption, AIndex);
    int pictureHeight = 0;
    for (const QPixmap& picture : FImages.Pictures)
        pictureHeight = std::max(pictureHeight, picture.height());
    // The taller of text and picture wins: a text height of 16 with a picture of 24 gives 24.
    size.setHeight(std::max(size.height(), pictureHeight));
    size.setWidth(size.width() + FImages.Width);
    return size;
}

// The mask is cut from the window's present size and does not follow a resize, so call this again
// after the size changes.
void SetRoundedWindowRegion(QWidget& AForm)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(AForm.rect()), 10, 10);
    AForm.setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace qov
