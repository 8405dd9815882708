/*
 * Turns mouse, tooltip and drag events of the viewport into calls on the sheet. Positions are
 * first converted to sheet coordinates and looked up in the box geometry; for a left press, AreaOf
 * then tells which part of the box was hit and so which sheet event follows. HintAt serves both
 * the tooltip and the cursor shape. While dragging and on the drop itself, DropBoxAt makes the
 * same test, so a box that shows as a target is judged alike when the button is released.
 */
#include "ui/knockout/DrawSheetControl.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawDragData.h"
#include "platform/DelphiFormat.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace qov {

namespace {

constexpr int BoardAreaRight = 25;

}  // namespace

int TDrawSheet::BoxAtPoint(const QPoint& ASheetPoint) const
{
    return BoxAt(FSheet.Geometry(), FSheet.Places(), ASheetPoint);
}

// ALocal is relative to the box's top left corner. For a box 200 wide with a Scorewidth of 20, the
// legs start at 179. With the board column shown, x 0 to 25 is the board, 27 to 178 the names, and
// 26 belongs to neither; without that column the names start at 2.
TDrawSheet::BoxArea TDrawSheet::AreaOf(const TCustomDrawLabel& ABox, const QPoint& ALocal) const
{
    const QRect box = FSheet.BoxRect(ABox.Index());
    const int legsLeft = box.width() - (Scorewidth() + 1);
    const int nameLeft = ABox.Hideboardtime() ? 1 : 26;
    // The middle row counts as upper: in a box 40 high, y 20 is upper and y 21 lower.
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
    const int index = BoxAtPoint(point);
    if (index < 0) {
        if (FSheet.TitleRect().contains(point) && FSheet.OnTournamentTitleClick)
            FSheet.OnTournamentTitleClick();
        else if (FSheet.DescriptionRect().contains(point) && FSheet.OnDescriptionClick)
            FSheet.OnDescriptionClick();
        return;
    }
    // Dereferenced without a check: an index that BoxAtPoint found in the sheet's geometry must
    // have its label.
    TDrawLabel& box = *FSheet.GetDrawlabel(index);
    const BoxArea area = AreaOf(box, point - FSheet.BoxRect(index).topLeft());
    switch (area) {
    case BoxArea::UpperName:
    case BoxArea::LowerName: {
        const int player = area == BoxArea::UpperName ? box.PlayerId1() : box.PlayerId2();
        // A line without an entry holds EmptyPlace, and a press on it does nothing.
        if (player != EmptyPlace && FSheet.OnClickedPlayer)
            FSheet.OnClickedPlayer(box, player);
        break;
    }
    case BoxArea::Board:
        if (FSheet.OnClickBoard)
            FSheet.OnClickBoard(box);
        break;
    case BoxArea::UpperLegs:
        // The flag says whether the upper line's legs were pressed. This goes to a method of the
        // sheet, not to an optional handler as in the cases above.
        FSheet.ClickedResult(index, true);
        break;
    case BoxArea::LowerLegs:
        FSheet.ClickedResult(index, false);
        break;
    case BoxArea::None:
        break;
    }
}

QString TDrawSheet::HintAt(const QPoint& ASheetPoint) const
{
    if (FSheet.TitleRect().contains(ASheetPoint) || FSheet.DescriptionRect().contains(ASheetPoint))
        return QStringLiteral("Click to edit...");
    const int index = BoxAtPoint(ASheetPoint);
    if (index >= 0) {
        const TDrawLabel& box = *FSheet.GetDrawlabel(index);
        // A box with its hints turned off also keeps the arrow cursor, since mouseMoveEvent judges
        // by this text.
        if (!box.ShowHint())
            return {};
        const QPoint local = ASheetPoint - FSheet.BoxRect(index).topLeft();
        // Measured with the current widget font: in a box 200 wide with a "W" of 8 pixels, the
        // result hint starts at 188.
        const int resultLeft = FSheet.BoxRect(index).width() - QFontMetrics(font()).horizontalAdvance(u'W') - 4;
        if (local.x() >= resultLeft)
            return QStringLiteral("Click to edit result...");
        if (!box.Hideboardtime() && local.x() >= 1 && local.x() <= BoardAreaRight)
            return QStringLiteral("Click to edit board or time...");
        return QStringLiteral("Click for menu...");
    }
    // A match number stands left of its box, within the box's height.
    const int numbered = BoxAtPoint(ASheetPoint + QPoint(MatchNumberWidth + 1, 0));
    // The point was shifted right to find the box, and a shifted point can hit a box although the
    // original lies outside its number, so the number's own rectangle decides.
    if (numbered >= 0 && MatchNumberRect(FSheet.BoxRect(numbered)).contains(ASheetPoint))
        return QStringLiteral("Match number");
    return {};
}

void TDrawSheet::mouseMoveEvent(QMouseEvent* AEvent)
{
    const QString hint = HintAt(SheetPoint(AEvent->position().toPoint()));
    // Compares the texts HintAt returns; changing one of them there without changing it here loses
    // the hand cursor.
    const bool hand = hint == u"Click to edit result..." || hint == u"Click to edit board or time...";
    viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TDrawSheet::viewportEvent(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(AEvent);
        const QString hint = HintAt(SheetPoint(help->pos()));
        // An empty hint must hide the tooltip, or one from an earlier position could stay on the
        // screen.
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, viewport());
        return true;
    }
    // The base class passes the viewport's paint, mouse and drag events on to this class's
    // handlers, so the remaining events have to go there.
    return QAbstractScrollArea::viewportEvent(AEvent);
}

// The second click of a pair arrives here and not in mousePressEvent, so a double click on a box
// does not fire the box's action twice.
void TDrawSheet::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    const QPoint point = SheetPoint(AEvent->position().toPoint());
    if (BoxAtPoint(point) < 0 && !FSheet.TitleRect().contains(point) && !FSheet.DescriptionRect().contains(point)
        && OnDblClick)
        OnDblClick();
}

// Gives -1 both when there is no box at the point and when the box refuses this source.
int TDrawSheet::DropBoxAt(const QPoint& AViewportPoint, TDrawDragSource ASource) const
{
    const int index = BoxAtPoint(SheetPoint(AViewportPoint));
    return index >= 0 && FSheet.AcceptsDrop(index, ASource) ? index : -1;
}

// Looks only at the data, not at the position: a widget that ignores the enter event gets no move
// events, and the pointer may reach a fitting box later.
void TDrawSheet::dragEnterEvent(QDragEnterEvent* AEvent)
{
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
    // A match from the grid is assigned to the box as a whole and needs a confirmation; other
    // sources depend on the half they are dropped on.
    if (drop->Source == TDrawDragSource::dsMatchGrid) {
        if (AskYesNo(QStringLiteral("Save"), QStringLiteral("Cancel"),
                     Format(QStringLiteral("Assign \"%s\" to draw?"), {drop->Title}), true)
            != mrYes)
            return;
        const Result<TResultChange> dropped = FSheet.DropMatchOnBox(index, *drop);
        // The handler receives failures as well as successes, so it is then the one to report
        // them.
        if (OnDroppedMatch)
            OnDroppedMatch(dropped);
        else if (!dropped && !dropped.error().isEmpty())
            ShowError(dropped.error());
        return;
    }
    const QRect box = FSheet.BoxRect(index);
    // True for the lower half: for a box at top 100 and 40 high, y 120 is still upper and 121
    // lower, the same split as in AreaOf.
    const Result<void> dropped = FSheet.DropOnBox(index, SheetPoint(point).y() - box.top() > box.height() / 2, *drop);
    if (!dropped && !dropped.error().isEmpty())
        ShowError(dropped.error());
}

}  // namespace qov
