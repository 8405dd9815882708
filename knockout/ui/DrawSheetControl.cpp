/*
 * Shows a knockout draw as a scrollable sheet of boxes and turns mouse, tooltip and drag events
 * into callbacks, dialogs and changes of the draw. Boxes, title and description lie in sheet
 * coordinates, so SheetPoint adds the scroll offset to an event's viewport position before it is
 * tested against them. Screen painting and RenderPicture share RenderSheet and thus show the same
 * drawing. LayoutChanged renews the scroll range before it repaints, while BoxChanged and
 * SheetChanged only repaint.
 */
#include "knockout/ui/DrawSheetControl.h"

#include "knockout/BoxNumbering.h"
#include "knockout/DrawDragData.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace qov {

namespace {

// Boxes are framed in the window colour, the sheet shows the parent's.
QColor OwnBoxColour()
{
    return QApplication::palette().color(QPalette::Base);
}

// The last x inside a box that belongs to the board and time strip; it goes with the 26 in AreaOf,
// beyond which the names start.
constexpr int BoardAreaRight = 25;
constexpr int ScrollDownMargin = 20;
constexpr int PictureStrip = 256;

}  // namespace

TDrawSheet::TDrawSheet(QWidget* AOwner) : QAbstractScrollArea(AOwner)
{
    setFrameShape(QFrame::NoFrame);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QFont bold(QStringLiteral("Tahoma"), 10);
    bold.setBold(true);
    FFonts.Top = bold;
    FFonts.Desc = bold;
    // Creates FBoxFonts, which RenderSheet dereferences without a check, so this must come before
    // the first paint.
    UpdateFonts();
    // Without tracking, move events come only while a button is held, and the cursor would not
    // follow the areas under the mouse.
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    resize(800, 600);
    RebuildBoxes();
}

TDrawSheet::~TDrawSheet() = default;

// Derives the fonts that follow the widget's own font. The title and description fonts are left
// out, as they are set separately and must survive a font change.
void TDrawSheet::UpdateFonts()
{
    FFonts.Label = font();
    FFonts.Group = font();
    FFonts.Group.setBold(true);
    FFonts.Number = QFont(QStringLiteral("Tahoma"), 7);
    FBoxFonts = std::make_unique<TBoxPaintFonts>(font());
}

void TDrawSheet::SetTopFont(const QFont& AValue)
{
    FFonts.Top = AValue;
    viewport()->update();
}

void TDrawSheet::SetDescFont(const QFont& AValue)
{
    FFonts.Desc = AValue;
    viewport()->update();
}

void TDrawSheet::SetTopLeft(bool AValue)
{
    FTopLeft = AValue;
    if (AValue)
        move(0, 0);
}

int TDrawSheet::TitleHeight() const
{
    return QFontMetrics(FFonts.Top).height();
}

int TDrawSheet::DescriptionHeight() const
{
    return QFontMetrics(FFonts.Desc).height();
}

int TDrawSheet::LabelTextHeight() const
{
    return QFontMetrics(font()).height();
}

int TDrawSheet::TitleWidth() const
{
    return QFontMetrics(FFonts.Top).horizontalAdvance(Title());
}

int TDrawSheet::DescriptionWidth() const
{
    return QFontMetrics(FFonts.Desc).horizontalAdvance(Description());
}

// The inverse of ViewportPoint: with the horizontal bar at 100, viewport x 30 is sheet x 130.
QPoint TDrawSheet::SheetPoint(const QPoint& AViewportPoint) const
{
    return AViewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint TDrawSheet::ViewportPoint(const QPoint& ASheetPoint) const
{
    return ASheetPoint - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TDrawSheet::UpdateScrollRange()
{
    const QSize size = BracketSize();
    // When the bracket fits without scroll bars, the bars that are shown
    // now must not keep themselves on.
    const QSize largest = maximumViewportSize();
    // Both directions must fit together, because a bar for one direction takes room from the
    // other.
    const bool fits = size.width() <= largest.width() && size.height() <= largest.height();
    // For example, a bracket 790 wide fits an area of 800, but visible bars may leave a viewport
    // of 785; measured against that, a range of 5 would remain and keep the bar on.
    const QSize view = fits ? largest : viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, size.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
}

void TDrawSheet::LayoutChanged()
{
    UpdateScrollRange();
    viewport()->update();
}

// Repaints just this box, moved to viewport coordinates, and does nothing while it is scrolled out
// of sight.
void TDrawSheet::BoxChanged(const TCustomDrawLabel& ABox)
{
    const QRect box(ViewportPoint(BoxRect(ABox.Index()).topLeft()), BoxRect(ABox.Index()).size());
    if (box.intersects(viewport()->rect()))
        viewport()->update(box);
}

void TDrawSheet::SheetChanged()
{
    viewport()->update();
}

void TDrawSheet::ServeQueue()
{
    // User input stays queued until later, so no click can start another action in the middle of
    // the caller's work. Timers and repaints still run and may call back into the sheet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TDrawSheet::RenderSheet(QPainter& APainter, const QRect& AArea) const
{
    PaintDrawSheet(APainter, *this, FFonts, *FBoxFonts, OwnBoxColour(), AArea);
}

void TDrawSheet::RenderPicture(QImage& APicture, const QPoint& AOrigin) const
{
    const QColor background = palette().color(QPalette::Window);
    // A picture 600 high is painted in strips from 0, 256 and 512, the last one 88 high.
    for (int top = 0; top < APicture.height(); top += PictureStrip) {
        const int height = std::min(PictureStrip, APicture.height() - top);
        // The strip wraps the picture's own pixel memory instead of copying it, so painting on it
        // fills APicture directly. It needs the picture's line length and format to address the
        // same pixels.
        QImage strip(APicture.scanLine(top), APicture.width(), height, APicture.bytesPerLine(), APicture.format());
        QPainter painter(&strip);
        painter.fillRect(strip.rect(), background);
        const QPoint origin = AOrigin + QPoint(0, top);
        // Moves the sheet point at the strip's top left corner to (0, 0) of the strip, so that
        // RenderSheet can go on drawing in sheet coordinates.
        painter.translate(-origin);
        RenderSheet(painter, QRect(origin, strip.size()));
    }
}

void TDrawSheet::PaintView(QPainter& APainter, const QRect& AExposed) const
{
    // The background is filled before the translation because AExposed is in viewport coordinates;
    // RenderSheet gets the same area shifted to the sheet.
    APainter.fillRect(AExposed, palette().color(QPalette::Window));
    const QPoint offset = SheetPoint(QPoint(0, 0));
    APainter.translate(-offset);
    RenderSheet(APainter, AExposed.translated(offset));
}

void TDrawSheet::paintEvent(QPaintEvent* AEvent)
{
    QPainter painter(viewport());
    PaintView(painter, AEvent->rect());
}

void TDrawSheet::resizeEvent(QResizeEvent* AEvent)
{
    QAbstractScrollArea::resizeEvent(AEvent);
    UpdateScrollRange();
}

void TDrawSheet::scrollContentsBy(int, int)
{
    // The drawing takes its offset from the scroll bars at paint time, so a full repaint is all
    // that scrolling needs.
    viewport()->update();
}

void TDrawSheet::changeEvent(QEvent* AEvent)
{
    QAbstractScrollArea::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange) {
        UpdateFonts();
        viewport()->update();
    }
}

// Splits a box by x into board strip, names and legs, and by y into the two players. With a width
// of 200 and a Scorewidth of 20 the legs start at 179; with the board strip shown, the names cover
// 27 to 178. In a box 40 high, y 20 is still the upper half and 21 the lower.
TDrawSheet::BoxArea TDrawSheet::AreaOf(const TCustomDrawLabel& ABox, const QPoint& ALocal) const
{
    const QRect box = BoxRect(ABox.Index());
    const int legsLeft = box.width() - (Scorewidth() + 1);
    const int nameLeft = ABox.Hideboardtime() ? 1 : 26;
    const bool upper = ALocal.y() <= box.height() / 2;
    if (ALocal.x() > nameLeft && ALocal.x() < legsLeft)
        return upper ? BoxArea::UpperName : BoxArea::LowerName;
    if (!ABox.Hideboardtime() && ALocal.x() >= 0 && ALocal.x() <= BoardAreaRight)
        return BoxArea::Board;
    if (ALocal.x() >= legsLeft)
        return upper ? BoxArea::UpperLegs : BoxArea::LowerLegs;
    return BoxArea::None;
}

void TDrawSheet::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    const QPoint point = SheetPoint(AEvent->position().toPoint());
    const int index = BoxAt(Geometry(), Places(), point);
    // Title and description are tried only when no box is hit, and each click goes to one callback
    // at most.
    if (index < 0) {
        if (TitleRect().contains(point) && OnTournamentTitleClick)
            OnTournamentTitleClick();
        else if (DescriptionRect().contains(point) && OnDescriptionClick)
            OnDescriptionClick();
        return;
    }
    TDrawLabel& box = *GetDrawlabel(index);
    const BoxArea area = AreaOf(box, point - BoxRect(index).topLeft());
    switch (area) {
    case BoxArea::UpperName:
    case BoxArea::LowerName: {
        const int player = area == BoxArea::UpperName ? box.PlayerId1() : box.PlayerId2();
        // A place without a player reports no click.
        if (player != EmptyPlace && OnClickedPlayer)
            OnClickedPlayer(box, player);
        break;
    }
    case BoxArea::Board:
        if (OnClickBoard)
            OnClickBoard(box);
        break;
    case BoxArea::UpperLegs:
        ClickedResult(index, true);
        break;
    case BoxArea::LowerLegs:
        ClickedResult(index, false);
        break;
    case BoxArea::None:
        break;
    }
}

QString TDrawSheet::HintAt(const QPoint& ASheetPoint) const
{
    if (TitleRect().contains(ASheetPoint) || DescriptionRect().contains(ASheetPoint))
        return QStringLiteral("Click to edit...");
    const int index = BoxAt(Geometry(), Places(), ASheetPoint);
    if (index >= 0) {
        const TDrawLabel& box = *GetDrawlabel(index);
        if (!box.ShowHint())
            return {};
        const QPoint local = ASheetPoint - BoxRect(index).topLeft();
        // The result area of the hint is one letter W plus 4 pixels wide, measured in the current
        // font; clicks are sorted by Scorewidth in AreaOf instead.
        const int resultLeft = BoxRect(index).width() - QFontMetrics(font()).horizontalAdvance(u'W') - 4;
        if (local.x() >= resultLeft)
            return QStringLiteral("Click to edit result...");
        if (!box.Hideboardtime() && local.x() >= 1 && local.x() <= BoardAreaRight)
            return QStringLiteral("Click to edit board or time...");
        return QStringLiteral("Click for menu...");
    }
    // A match number stands left of its box, within the box's height.
    const int numbered = BoxAt(Geometry(), Places(), ASheetPoint + QPoint(MatchNumberWidth + 1, 0));
    // The point was shifted right by the number's width plus 1 to find the box it may belong to;
    // the unshifted point must then lie in that box's number area.
    if (numbered >= 0 && MatchNumberRect(BoxRect(numbered)).contains(ASheetPoint))
        return QStringLiteral("Match number");
    return {};
}

void TDrawSheet::mouseMoveEvent(QMouseEvent* AEvent)
{
    const QString hint = HintAt(SheetPoint(AEvent->position().toPoint()));
    // The hint texts serve as keys here: if one is changed in HintAt, it must be changed here too,
    // or the hand cursor no longer appears.
    const bool hand = hint == u"Click to edit result..." || hint == u"Click to edit board or time...";
    viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TDrawSheet::viewportEvent(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(AEvent);
        const QString hint = HintAt(SheetPoint(help->pos()));
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, viewport());
        // The tooltip event is finished here even without a hint, so the base class does not
        // handle it again.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(AEvent);
}

void TDrawSheet::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    const QPoint point = SheetPoint(AEvent->position().toPoint());
    // Only the empty part of the sheet reports a double click; boxes and both texts already act on
    // the single press.
    if (BoxAt(Geometry(), Places(), point) < 0 && !TitleRect().contains(point) && !DescriptionRect().contains(point)
        && OnDblClick)
        OnDblClick();
}

// Gives the box under the point if it accepts a drop from ASource, otherwise -1. Moving and
// dropping both ask here, so the cursor shown while dragging agrees with what a drop does.
int TDrawSheet::DropBoxAt(const QPoint& AViewportPoint, TDrawDragSource ASource) const
{
    const int index = BoxAt(Geometry(), Places(), SheetPoint(AViewportPoint));
    return index >= 0 && AcceptsDrop(index, ASource) ? index : -1;
}

void TDrawSheet::dragEnterEvent(QDragEnterEvent* AEvent)
{
    // Only the kind of data counts here, not the position: a widget that ignores the enter event
    // gets no move events, and no box could be reached later.
    if (DrawDropFromMimeData(*AEvent->mimeData()))
        AEvent->acceptProposedAction();
    else
        AEvent->ignore();
}

void TDrawSheet::dragMoveEvent(QDragMoveEvent* AEvent)
{
    const std::optional<TDrawDrop> drop = DrawDropFromMimeData(*AEvent->mimeData());
    if (drop && DropBoxAt(AEvent->position().toPoint(), drop->Source) >= 0)
        AEvent->acceptProposedAction();
    else
        AEvent->ignore();
}

void TDrawSheet::dropEvent(QDropEvent* AEvent)
{
    const std::optional<TDrawDrop> drop = DrawDropFromMimeData(*AEvent->mimeData());
    const QPoint point = AEvent->position().toPoint();
    const int index = drop ? DropBoxAt(point, drop->Source) : -1;
    if (index < 0) {
        AEvent->ignore();
        return;
    }
    AEvent->acceptProposedAction();
    const QRect box = BoxRect(index);
    // The flag is true for the lower half of the box, split as in AreaOf: at a height of 40, an
    // offset of 20 gives false and 21 gives true.
    DropOnBox(index, SheetPoint(point).y() - box.top() > box.height() / 2, *drop);
}

bool TDrawSheet::EditResult(int iIndex, int, TBoxPosition Pos)
{
    const TDrawLabel* box = GetDrawlabel(iIndex);
    // No dialog opens without a stored tournament or for a match against a bye, which has no
    // result to enter.
    if (!box || TournamentId() == 0 || box->Player1() == u"bye" || box->Player2() == u"bye")
        return false;
    const std::optional<TEditedResult> result = AskBoxResult(*box, Setmaxval(), Pos, this);
    // True only when the dialog gave a result and it was applied; a cancelled dialog and a refused
    // result both give false.
    return result && ApplyEditedResult(iIndex, result->Legs1, result->Legs2);
}

bool TDrawSheet::EditBoard(int iIndex, int iMatchNum)
{
    const TDrawLabel* box = GetDrawlabel(iIndex);
    if (!box || TournamentId() == 0 || box->Player1() == u"bye" || box->Player2() == u"bye")
        return false;
    const std::optional<TEditedBoardTime> edited = AskBoxBoardTime(*box, this);
    return edited && ApplyBoardTime(iIndex, iMatchNum, edited->Board, edited->Time);
}

TDrawOperation TDrawSheet::ReturnOperation(int iMatchtype, const QString& sMatch, const QString& Caption)
{
    // Without a tournament the caller gets the same answer as from a cancel, and no dialog is
    // shown.
    if (TournamentId() == 0)
        return TDrawOperation::doCancel;
    return AskBoxOperation(iMatchtype, sMatch, Caption, this);
}

void TDrawSheet::Resetpos()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void TDrawSheet::ScrollToBoxPosition(int APos)
{
    if (!GetDrawlabel(APos))
        return;
    const QRect box = BoxRect(APos);
    const QRect view(SheetPoint(QPoint(0, 0)), viewport()->size());
    QScrollBar* horizontal = horizontalScrollBar();
    // A box wider than the view is aligned at its left edge, as aligning the right one would push
    // its start out of sight.
    if (box.left() < view.left() || box.width() > view.width())
        horizontal->setValue(box.left());
    else if (box.right() > view.right())
        horizontal->setValue(horizontal->value() + box.right() - view.right());
    QScrollBar* vertical = verticalScrollBar();
    // Scrolls no further than needed. With the view ending at 599 and the box at 700, the bar
    // moves by 101 plus the margin of 20, as far as its range allows.
    if (box.top() < view.top())
        vertical->setValue(box.top());
    else if (box.bottom() > view.bottom())
        vertical->setValue(vertical->value() + box.bottom() - view.bottom() + ScrollDownMargin);
}

void TDrawSheet::ScrollToPlayer(int APos, int AVert)
{
    // APos is the vertical scroll value and AVert the horizontal one. Both are pixel offsets, not
    // box indexes as in ScrollToBoxPosition, and the bars limit them to their range.
    verticalScrollBar()->setValue(APos);
    horizontalScrollBar()->setValue(AVert);
}

}  // namespace qov
