#pragma once

#include "domain/paint/ListItemPaint.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QStyledItemDelegate>

class QPainter;
class QWidget;

namespace qov {

// The pictures of a list's items, all of one width.
struct TListImages {
    QList<QPixmap> Pictures;
    int Width = 0;
};

// Draws item AIndex (-1: the empty edit part of a combo box) of an
// owner-drawn list or combo box in ARect: the background of ListItemLook
// with a focus rectangle when selected or focused; an item above
// AHeadingLimit gets the picture AImageIndex at its left, its first
// ABoldLength characters in bold in ABoldColor, the rest in black and, unless
// ARightImageIndex is -1, that picture at its right edge; an item at or below
// AHeadingLimit (a heading row) is written whole at x = 5.
void DrawListItem(const QStringList& AItems, QPainter& ACanvas, QRect ARect, const TListImages& AImages, int AIndex,
                  int AHeadingLimit, int AImageIndex, const TListItemState& AState, int ABoldLength,
                  const QColor& ABoldColor, int ARightImageIndex);

// The same for an item whose text is at hand (AText is the text of item
// AIndex).
void DrawListItem(const QString& AText, QPainter& ACanvas, QRect ARect, const TListImages& AImages, int AIndex,
                  int AHeadingLimit, int AImageIndex, const TListItemState& AState, int ABoldLength,
                  const QColor& ABoldColor, int ARightImageIndex);

// How the items of one owner-drawn list are drawn by DrawListItem.
struct TListItemDrawing {
    TListImages Images;
    int HeadingLimit = -1;
    int ImageIndex = 0;
    int BoldLength = 0;
    QColor BoldColor;
    int RightImageIndex = -1;
};

// Draws the items of a combo box or list view by DrawListItem; selected and
// focused as the view says.
class TOwnerDrawItems : public QStyledItemDelegate {
public:
    TOwnerDrawItems(TListItemDrawing ADrawing, QObject* AParent);
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

    const TListItemDrawing& Drawing() const { return FDrawing; }

private:
    TListItemDrawing FDrawing;
};

// AText on one line in ARect, vertically centred, cut with an ellipsis when
// it does not fit, "&" drawn as it is; nothing for an empty text.
void DrawItemText(const QString& AText, const QRect& ARect, QPainter& ACanvas);

// Gives the window rounded corners (ellipses of 20 x 20 pixels).
void SetRoundedWindowRegion(QWidget& AForm);

}  // namespace qov
