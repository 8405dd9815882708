/*
 * Joins a scrollable Qt viewport to the bracket model it holds. The constructor gives the model a
 * set of callbacks for measuring text, repainting and scrolling, and layout changes in the model
 * come back through them as new scroll ranges and viewport updates. Screen painting runs from the
 * paint event through PaintView to RenderSheet, which works in sheet coordinates; pictures end in
 * the same RenderSheet. The editing methods first check the box, then ask the operator in a dialog
 * and hand the answer on to be applied to the sheet.
 */
#include "ui/knockout/DrawSheetControl.h"

#include "domain/util/MessageBoxes.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace qov {

namespace {

// Boxes are framed in the window colour, the sheet shows the parent's.
QColor OwnBoxColour()
{
    return QApplication::palette().color(QPalette::Base);
}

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
    // Called here so that FBoxFonts exists from the start: Scorewidth and RenderSheet dereference
    // it without a check.
    UpdateFonts();
    // Tracking delivers move events with no button held, which the cursor change in mouseMoveEvent
    // depends on.
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    resize(800, 600);
    // The callbacks measure with FFonts, so the sheet gets its view only after the fonts are set.
    FSheet.SetView(SheetView());
}

TDrawSheet::~TDrawSheet() = default;

// Rebuilds what derives from the widget's own font. The title and description fonts are left
// alone, as they have their own setters. The old FBoxFonts object is destroyed here, so no
// reference to it may be kept across a font change.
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

// Each callback captures this and measures when it is called, so a later font change is picked up
// without setting the view again. The callbacks must not be called once the control is gone.
DrawSheetView TDrawSheet::SheetView()
{
    DrawSheetView view;
    view.TitleHeight = [this] { return QFontMetrics(FFonts.Top).height(); };
    view.DescriptionHeight = [this] { return QFontMetrics(FFonts.Desc).height(); };
    view.LabelTextHeight = [this] { return QFontMetrics(font()).height(); };
    view.TitleWidth = [this] { return QFontMetrics(FFonts.Top).horizontalAdvance(FSheet.Title()); };
    view.DescriptionWidth = [this] { return QFontMetrics(FFonts.Desc).horizontalAdvance(FSheet.Description()); };
    view.LayoutChanged = [this] {
        UpdateScrollRange();
        viewport()->update();
    };
    view.BoxChanged = [this](const TCustomDrawLabel& ABox) { UpdateBox(ABox); };
    view.SheetChanged = [this] { viewport()->update(); };
    view.Resetpos = [this] { Resetpos(); };
    // Lets repaints and timers run during long work. Mouse and key events stay queued until later,
    // so the operator cannot start another edit in the middle of it.
    view.ServeQueue = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    return view;
}

// With the vertical bar at 300, a viewport y of 50 is 350 on the sheet; ViewportPoint takes the
// same amount off again.
QPoint TDrawSheet::SheetPoint(const QPoint& AViewportPoint) const
{
    return AViewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint TDrawSheet::ViewportPoint(const QPoint& ASheetPoint) const
{
    return ASheetPoint - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// Starts from maximumViewportSize, the room without any bars, so the result does not depend on
// which bars show now. A bar that goes on or off resizes the viewport, and resizeEvent then calls
// this method again; that nested call reaches the same ranges.
void TDrawSheet::UpdateScrollRange()
{
    const QSize size = FSheet.BracketSize();
    // The view the bracket gets once the bars it needs are on: a bar that
    // appears takes room from the other direction, which may then need its
    // bar too; bars shown now that are not needed go off.
    QSize view = maximumViewportSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    // Example: a bracket of 790 x 700 in a room of 800 x 600 with bars 17 thick. 700 exceeds 600,
    // so the vertical bar is needed; that leaves 783 of width, less than 790, so the horizontal
    // one is needed too. The view becomes 783 x 583 and the ranges end at 7 and 117.
    bool vertical = size.height() > view.height();
    bool horizontal = size.width() > view.width() - (vertical ? barWidth : 0);
    vertical = vertical || size.height() > view.height() - (horizontal ? barHeight : 0);
    horizontal = horizontal || size.width() > view.width() - (vertical ? barWidth : 0);
    view -= QSize(vertical ? barWidth : 0, horizontal ? barHeight : 0);
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, size.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
}

// A box out of view needs no update, because scrolling repaints the whole viewport anyway.
void TDrawSheet::UpdateBox(const TCustomDrawLabel& ABox)
{
    const QRect sheetBox = FSheet.BoxRect(ABox.Index());
    const QRect box(ViewportPoint(sheetBox.topLeft()), sheetBox.size());
    if (box.intersects(viewport()->rect()))
        viewport()->update(box);
}

void TDrawSheet::RenderSheet(QPainter& APainter, const QRect& AArea) const
{
    PaintDrawSheet(APainter, FSheet, FFonts, *FBoxFonts, OwnBoxColour(), AArea);
}

void TDrawSheet::RenderPicture(QImage& APicture, const QPoint& AOrigin) const
{
    const QColor background = palette().color(QPalette::Window);
    for (int top = 0; top < APicture.height(); top += PictureStrip) {
        // The last strip may be shorter: a picture 600 high is painted as 256, 256 and 88 rows.
        const int height = std::min(PictureStrip, APicture.height() - top);
        // This image wraps the picture's own memory and copies nothing, so painting the strip
        // fills the picture. It needs the picture's bytesPerLine, since rows may be padded.
        QImage strip(APicture.scanLine(top), APicture.width(), height, APicture.bytesPerLine(), APicture.format());
        QPainter painter(&strip);
        painter.fillRect(strip.rect(), background);
        const QPoint origin = AOrigin + QPoint(0, top);
        // Moves the strip's first row to the top of the surface: with AOrigin at y 1000, the strip
        // starting at row 256 shows the sheet from y 1256.
        painter.translate(-origin);
        RenderSheet(painter, QRect(origin, strip.size()));
    }
}

void TDrawSheet::PaintView(QPainter& APainter, const QRect& AExposed) const
{
    // Filled before the translation, while the painter still works in viewport coordinates like
    // AExposed.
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

// Moves no pixels: the next paint reads the offset from the scroll bars and draws the view afresh.
void TDrawSheet::scrollContentsBy(int, int)
{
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

Result<TResultChange> TDrawSheet::EditResult(int iIndex, int, TBoxPosition Pos)
{
    const TDrawLabel* box = FSheet.GetDrawlabel(iIndex);
    // The connection is dereferenced below, so a sheet without one is turned away before the
    // operator is asked anything.
    if (!box || FSheet.TournamentId() == 0 || !FSheet.AdoConnection() || box->Player1() == u"bye"
        || box->Player2() == u"bye")
        return Failure{};
    const std::optional<TEditedResult> result = AskBoxResult(*box, FSheet.Setmaxval(), Pos, this);
    if (!result)
        return Failure{};
    return ApplyKnockoutResult(*FSheet.AdoConnection(), FSheet, {iIndex, 0, result->Legs1, result->Legs2});
}

bool TDrawSheet::EditBoard(int iIndex, int iMatchNum)
{
    const TDrawLabel* box = FSheet.GetDrawlabel(iIndex);
    if (!box || FSheet.TournamentId() == 0 || box->Player1() == u"bye" || box->Player2() == u"bye")
        return false;
    const std::optional<TEditedBoardTime> edited = AskBoxBoardTime(*box, this);
    if (!edited)
        return false;
    const Result<void> applied = FSheet.ApplyBoardTime(iIndex, iMatchNum, edited->Board, edited->Time);
    // A failure with an empty text shows no message; the caller only sees false.
    if (!applied && !applied.error().isEmpty())
        ShowError(applied.error());
    return applied.ok();
}

TDrawOperation TDrawSheet::ReturnOperation(int iMatchtype, const QString& sMatch, const QString& Caption)
{
    if (FSheet.TournamentId() == 0)
        return TDrawOperation::doCancel;
    return AskBoxOperation(iMatchtype, sMatch, Caption, this);
}

void TDrawSheet::Resetpos()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

// Moves each bar only if the box is not fully in view. A box wider than the view is aligned at its
// left edge. Downwards, with the view at 0 and 600 high, its bottom is 599; a box ending at 649
// gives 0 + 50 + 20 = 70. The bars clamp the value, so near the end of the sheet the margin can be
// smaller.
void TDrawSheet::ScrollToBoxPosition(int APos)
{
    if (!FSheet.GetDrawlabel(APos))
        return;
    const QRect box = FSheet.BoxRect(APos);
    const QRect view(SheetPoint(QPoint(0, 0)), viewport()->size());
    QScrollBar* horizontal = horizontalScrollBar();
    if (box.left() < view.left() || box.width() > view.width())
        horizontal->setValue(box.left());
    else if (box.right() > view.right())
        horizontal->setValue(horizontal->value() + box.right() - view.right());
    QScrollBar* vertical = verticalScrollBar();
    if (box.top() < view.top())
        vertical->setValue(box.top());
    else if (box.bottom() > view.bottom())
        vertical->setValue(vertical->value() + box.bottom() - view.bottom() + ScrollDownMargin);
}

void TDrawSheet::ScrollToPlayer(int APos, int AVert)
{
    verticalScrollBar()->setValue(APos);
    horizontalScrollBar()->setValue(AVert);
}

}  // namespace qov
