#pragma once

#include "engine/knockout/DrawSheet.h"
#include "ui/knockout/BoxDialogs.h"
#include "ui/knockout/DrawSheetPainter.h"
#include "ui/knockout/PaintHelper.h"

#include <QAbstractScrollArea>
#include <QFont>

#include <functional>
#include <memory>

namespace qov {

// The draw-sheet control: a scrollable bracket of numbered match boxes with
// the title, description, round and group labels above it. The control
// holds the draw's rules and data (DrawSheet) and is their view: it paints
// the part in view, turns presses on a box into the sheet's events (name:
// the entry's menu, legs: the result, board area: board and time), shows
// the hints, hands drops to the sheet and runs the box dialogs through the
// dialog layer.
class TDrawSheet : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TDrawSheet(QWidget* AOwner = nullptr);
    ~TDrawSheet() override;

    // The rules and data of the draw shown, with their events.
    DrawSheet& Sheet() { return FSheet; }
    const DrawSheet& Sheet() const { return FSheet; }

    const QFont& TopFont() const { return FFonts.Top; }
    void SetTopFont(const QFont& AValue);
    const QFont& DescFont() const { return FFonts.Desc; }
    void SetDescFont(const QFont& AValue);
    bool TopLeft() const { return FTopLeft; }
    // True moves the control to the top left corner of its parent.
    void SetTopLeft(bool AValue);
    // Width of the legs column of every box.
    int Scorewidth() const { return FBoxFonts->Scorewidth(); }

    // The result editor of a box: the result the operator confirmed, applied
    // to the draw (ApplyKnockoutResult), or why it was not. A failure with an
    // empty text when cancelled, without a tournament or with a bye in the
    // box.
    Result<TResultChange> EditResult(int iIndex, int iPlayer, TBoxPosition Pos);
    // The board and time editor; true when the rows were written.
    bool EditBoard(int iIndex, int iMatchNum);
    // The menu of a box; doCancel without a tournament.
    TDrawOperation ReturnOperation(int iMatchtype, const QString& sMatch, const QString& Caption);

    // Scrolls to the start of the sheet.
    void Resetpos();
    // Scrolls just enough to show the box (20 pixels above the lower edge
    // when scrolling down).
    void ScrollToBoxPosition(int APos);
    void ScrollToPlayer(int APos, int AVert);

    // Paints the exposed part of the view (viewport coordinates) at the
    // current scroll position: what the control's paint event does.
    void PaintView(QPainter& APainter, const QRect& AExposed) const;
    // Paints the part of the sheet given in sheet coordinates onto a
    // painter that shows sheet coordinates.
    void RenderSheet(QPainter& APainter, const QRect& AArea) const;
    // Paints the sheet from AOrigin on into a picture of any size (the
    // whole draw, a page of it), on the sheet's background. The picture is
    // painted in strips: clipping a text costs the raster engine time in
    // proportion to the height of the surface, which would make a picture
    // of a 2048-place draw (50,000 pixels high) slow.
    void RenderPicture(QImage& APicture, const QPoint& AOrigin = QPoint(0, 0)) const;
    // A point of the viewport in sheet coordinates, and back.
    QPoint SheetPoint(const QPoint& AViewportPoint) const;
    QPoint ViewportPoint(const QPoint& ASheetPoint) const;
    // The hint a point of the sheet shows, empty for none.
    QString HintAt(const QPoint& ASheetPoint) const;

    // A double click on the sheet outside its boxes and labels.
    std::function<void()> OnDblClick;
    // A stored match dropped onto a box and confirmed by the operator: what
    // its result changed, or why it was not taken. Without a handler the
    // control shows the failure.
    std::function<void(const Result<TResultChange>&)> OnDroppedMatch;

protected:
    bool viewportEvent(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void scrollContentsBy(int ADx, int ADy) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void dragEnterEvent(QDragEnterEvent* AEvent) override;
    void dragMoveEvent(QDragMoveEvent* AEvent) override;
    void dropEvent(QDropEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    // What the control measures for the sheet and does on its notices.
    DrawSheetView SheetView();
    // Paints a changed box again when it is in view.
    void UpdateBox(const TCustomDrawLabel& ABox);
    // The box at a point of the sheet, -1 for none.
    int BoxAtPoint(const QPoint& ASheetPoint) const;
    // Where a press on a box lands.
    enum class BoxArea { None, UpperName, LowerName, Board, UpperLegs, LowerLegs };
    BoxArea AreaOf(const TCustomDrawLabel& ABox, const QPoint& ALocal) const;
    void UpdateFonts();
    void UpdateScrollRange();
    int DropBoxAt(const QPoint& AViewportPoint, TDrawDragSource ASource) const;

    TSheetFonts FFonts;
    std::unique_ptr<TBoxPaintFonts> FBoxFonts;
    bool FTopLeft = false;
    // Last: gone before the fonts its view measures with.
    DrawSheet FSheet;
};

}  // namespace qov
