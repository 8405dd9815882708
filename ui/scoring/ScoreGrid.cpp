/*
 * Draws a ScoreSheet as a scrolling two-column grid and turns clicks and private messages into
 * calls on it. The sheet holds the visits and reports back through two callbacks, one that
 * repaints and one that refits the layout. ResizeSheet derives column width, row height and font
 * from the control's size, and painting, hit testing and scrolling all work from those values.
 * Cell positions are in viewport coordinates, while width() counts from the control's edge, so
 * code that mixes the two subtracts the viewport's x.
 */
#include "ui/scoring/ScoreGrid.h"

#include "domain/paint/FontFit.h"
#include "domain/paint/WinColor.h"
#include "platform/WindowMessages.h"
#include "ui/scoring/BoardPaint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace qov {

namespace {

constexpr int GridLineWidth = 1;
constexpr int SheetColour = 0xFFFFFF;
constexpr int SilverColour = 0xC0C0C0;
constexpr int RedColour = 0x0000FF;
// Where the texts end: the score 3 pixels short of its cell's right edge,
// the points left 2 pixels past it, but at least 2 pixels short of the
// silver line that closes their column (which a narrow scroll bar puts
// inside the cell).
constexpr int ScoreRightGap = 3;
constexpr int RestRightOverlap = 2;
constexpr int RestLineGap = 2;
// The silver line stands this far from the control's right edge.
constexpr int SilverLineFromRight = 22;
// The space a text keeps from its cell's left edge, so that a number as wide
// as the column is not cut at the left.
constexpr int TextLeftGap = 3;

}  // namespace

// FSheet is the last member declared, so the fields that its two callbacks touch are already
// initialised when it is built. Keep it last.
TScoreGrid::TScoreGrid(QWidget* AOwner)
    : QAbstractScrollArea(AOwner), FSheet({[this] { Repaint(); }, [this] { ResizeSheet(); }})
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar moves with every visit: painting its own background,
    // it repaints alone instead of with the window behind it.
    verticalScrollBar()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    QFont sheetFont(QStringLiteral("Tahoma"), 24, QFont::Bold);
    sheetFont.setStyleStrategy(QFont::PreferAntialias);
    setFont(sheetFont);
    resize(284, 356);
    // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
    // made here by hand.
    ResizeSheet();
    // Taken after ResizeSheet, so this is the fitted size and not the 24 points set above.
    LeftFontsize = font().pointSize();
}

TScoreGrid::~TScoreGrid() = default;

void TScoreGrid::SetAlignment(Qt::Alignment AValue)
{
    FAlignment = AValue;
    Repaint();
}

void TScoreGrid::SetVertAlignment(TVAlignMent AValue)
{
    FVertAlignment = AValue;
    Repaint();
}

void TScoreGrid::SetBackground(const TBackGround& AValue)
{
    FBackground = AValue;
    Repaint();
}

void TScoreGrid::ResizeSheet()
{
    const int scrollWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a control 284 wide and a scroll bar of 17, each column gets (284 - 17 - 1) / 2 - 2 =
    // 131 pixels. The lower bound of 1 keeps a very narrow control from getting a zero or negative
    // width.
    FColWidth = std::max(1, (width() - scrollWidth - GridLineWidth) / 2 - 2);
    // A height of 356 with 10 rows gives 35 pixels a row and, divided by 1.2, a font of 29 points.
    // With 4 rows it is 87 pixels and, divided by 1.5, 58 points. A control less than about 6
    // pixels high gives no positive row height, which the painting and mouse code test for.
    FRowHeight = static_cast<int>((height() - 6) / static_cast<double>(FSheet.Rows()));
    if (FRowHeight > 0) {
        QFont sized = font();
        const double divisor = FSheet.Rows() == 4 ? 1.5 : 1.2;
        sized.setPointSize(std::max(1, static_cast<int>(FRowHeight / divisor)));
        setFont(sized);
    }
    // A change of width alone can leave the font as it is, and then no FontChange event clears the
    // sizes. They depend on the column width too, so they are dropped here.
    FFittedSizes = {};
    // The selection keeps its row but goes back to the score column.
    FSheet.SelectCell(0, FSheet.SelectedRow());
    UpdateScrollRange();
    viewport()->update();
}

QFont TScoreGrid::CellFont(int ACol, const QString& AText) const
{
    QFont fitted = font();
    // A text wider than the column (a three-digit score in a narrow sheet)
    // shrinks in 5 % steps until it fits. The size of every text is kept
    // until the sheet is resized or its font changes, so that a paint does
    // not measure the texts it has measured before.
    QHash<QString, int>& sizes = FFittedSizes[ACol == 0 ? 0 : 1];
    auto known = sizes.constFind(AText);
    if (known == sizes.constEnd()) {
        // Row 0 stands for every row, since only the width matters here. For a score column of 131
        // pixels the text may take 131 - 3 - 3 = 125.
        const int width = TextRect(ACol, CellRect(ACol, 0)).width() - TextLeftGap;
        const int size = QFontMetrics(fitted).horizontalAdvance(AText) <= width
            ? fitted.pointSize()
            : ShrinkFontByFivePercent(fitted.pointSize(), width, MeasureText(fitted, AText, false));
        known = sizes.insert(AText, size);
    }
    if (known.value() != fitted.pointSize())
        fitted.setPointSize(known.value());
    return fitted;
}

void TScoreGrid::Repaint()
{
    // The range must be current first, because a scroll bar clamps a new value to its range and a
    // newly added row could otherwise not be reached.
    UpdateScrollRange();
    if (FRowHeight > 0) {
        // Keep the selected row in sight.
        const int top = FSheet.SelectedRow() * FRowHeight;
        // With rows of 35 pixels, a viewport of 350 and the bar at 0, selecting row 12 puts its
        // bottom at 455, so the bar moves to 105. A row already in full view leaves the bar alone.
        QScrollBar* bar = verticalScrollBar();
        if (top < bar->value())
            bar->setValue(top);
        else if (top + FRowHeight > bar->value() + viewport()->height())
            bar->setValue(top + FRowHeight - viewport()->height());
    }
    viewport()->update();
}

void TScoreGrid::UpdateScrollRange()
{
    // The bar paints itself again on every change it is given, so it gets
    // only the changes.
    const int total = FSheet.RowCount() * std::max(FRowHeight, 0);
    QScrollBar* bar = verticalScrollBar();
    const int maximum = std::max(0, total - viewport()->height());
    if (bar->minimum() != 0 || bar->maximum() != maximum)
        bar->setRange(0, maximum);
    if (const int page = std::max(1, viewport()->height()); bar->pageStep() != page)
        bar->setPageStep(page);
    if (const int step = std::max(1, FRowHeight); bar->singleStep() != step)
        bar->setSingleStep(step);
}

bool TScoreGrid::event(QEvent* AEvent)
{
    if (AEvent->type() != qov::WinMessageEvent::eventType())
        return QAbstractScrollArea::event(AEvent);
    auto* message = static_cast<qov::WinMessageEvent*>(AEvent);
    if (message->Msg == qov::msg::scoregrid::TypeScore) {
        // FInputScore is a QPointer, so it turns null when the edit is destroyed. The message
        // counts as handled even then.
        if (FInputScore) {
            FInputScore->setText(QString::number(message->LParam));
            // Posted, not sent: the edit gets the Return key from the event loop, after this
            // handler has returned. Qt takes ownership of a posted event and deletes it.
            QCoreApplication::postEvent(FInputScore,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        }
        return true;
    }
    if (message->Msg == qov::msg::scoregrid::DartsAnswer) {
        FSheet.AnswerDartsQuestion(static_cast<int>(message->LParam));
        return true;
    }
    return QAbstractScrollArea::event(AEvent);
}

// Also catches a setFont from outside, after which the remembered text sizes no longer hold.
void TScoreGrid::changeEvent(QEvent* AEvent)
{
    QAbstractScrollArea::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange) {
        FFittedSizes = {};
        viewport()->update();
    }
}

void TScoreGrid::resizeEvent(QResizeEvent* AEvent)
{
    QAbstractScrollArea::resizeEvent(AEvent);
    ResizeSheet();
}

QRect TScoreGrid::CellRect(int ACol, int ARow) const
{
    // Pixel FColWidth itself belongs to the grid line, so with a width of 131 the second column
    // starts at 132.
    const int left = ACol == 0 ? 0 : FColWidth + GridLineWidth;
    // Rows above the visible part get a negative top. Row 12 at 35 pixels a row, with the bar at
    // 105, starts at 420 - 105 = 315.
    const int top = ARow * FRowHeight - verticalScrollBar()->value();
    return {left, top, FColWidth, FRowHeight};
}

int TScoreGrid::SilverLineX() const
{
    // For a control 284 wide whose viewport starts at x 1, the line stands at 284 - 22 - 1 = 261.
    return width() - SilverLineFromRight - viewport()->x();
}

QRect TScoreGrid::TextRect(int ACol, const QRect& ACell) const
{
    if (ACol == 0)
        return ACell.adjusted(0, 0, -ScoreRightGap, 0);
    QRect text = ACell.adjusted(0, 0, RestRightOverlap, 0);
    // The nearest of three limits wins. For a cell from 132 to 262 the overlap would allow 264,
    // but a silver line at 261 holds the text to 258 and leaves pixels 259 and 260 free.
    text.setRight(std::min({text.right(), SilverLineX() - 1 - RestLineGap, viewport()->width() - 1}));
    return text;
}

void TScoreGrid::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() != Qt::LeftButton || FRowHeight <= 0) {
        QAbstractScrollArea::mousePressEvent(AEvent);
        return;
    }
    // Mouse events of the viewport arrive here in its coordinates.
    const QPoint pos = AEvent->position().toPoint();
    // This is CellRect in reverse: a click at y 315 with the bar at 105 lies at 420 in the sheet,
    // which is row 12 at 35 pixels a row.
    const int row = (pos.y() + verticalScrollBar()->value()) / FRowHeight;
    int col = -1;
    if (pos.x() >= 0 && pos.x() < FColWidth)
        col = 0;
    else if (pos.x() > FColWidth && pos.x() <= 2 * FColWidth + GridLineWidth)
        col = 1;
    // Clicks on the grid line, below the last visit or right of the columns change neither focus
    // nor selection.
    if (pos.y() < 0 || row >= FSheet.RowCount() || col < 0)
        return;

    setFocus(Qt::MouseFocusReason);
    // The correction opens and the click handler runs while the old cell is still selected,
    // because SelectCell comes last. Note the argument order: the handler takes row then column,
    // SelectCell column then row.
    if (FSheet.AllowEdit() && col == 0)
        FSheet.EditScore(row);
    if (FOnClickCell)
        FOnClickCell(*this, row, col);
    // Comes after the sheet's own setFocus, so the bound input ends up with the focus; without
    // one, the sheet keeps it.
    if (FInputScore)
        FInputScore->setFocus(Qt::MouseFocusReason);
    FSheet.SelectCell(col, row);
    Repaint();
}

Qt::Alignment TScoreGrid::TextAlignment(Qt::Alignment AHorizontal) const
{
    switch (FVertAlignment) {
    case TVAlignMent::vaTop:
        return AHorizontal | Qt::AlignTop;
    case TVAlignMent::vaBottom:
        return AHorizontal | Qt::AlignBottom;
    case TVAlignMent::vaCenter:
        break;
    }
    return AHorizontal | Qt::AlignVCenter;
}

// Draws from back to front: the small dart count, the optional name, then the score on top. The
// first two appear in rows without a score as well, since the test for an empty text comes after
// them.
void TScoreGrid::PaintScoreCell(QPainter& APainter, const QRect& ARect, int ARow)
{
    QFont small = font();
    small.setPointSize(8);
    APainter.setFont(small);
    APainter.setPen(WinColor(Dividercolor));
    // Three darts are counted for each visit, so row 0 shows 3 and row 4 shows 15, whatever was
    // really thrown.
    APainter.drawText(ARect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      QString::number(3 * (ARow + 1)));

    // Runs on each paint of a visible row, so a slow handler slows scrolling, and one that
    // triggers a repaint would keep the sheet painting.
    if (FOnBeforePaint) {
        QString name;
        FOnBeforePaint(*this, FSheet.CurrentPlayer(ARow, 0), ARow, name);
        if (!name.isEmpty()) {
            QFont nameFont = font();
            // A sheet 405 wide gives a name of 10 points; 7 is the smallest.
            nameFont.setPointSize(std::max(7, static_cast<int>(width() / 40.5)));
            APainter.setFont(nameFont);
            APainter.setPen(WinColor(Namecolour));
            APainter.drawText(ARect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
        }
    }

    const QString text = FSheet.Cell(0, ARow);
    if (text.isEmpty())
        return;
    // A text that is not a number counts as 0 when the colour is chosen.
    const int score = text.toInt();
    // A score colour that would vanish on the sheet turns red for good.
    if (Scorecolor == SheetColour)
        Scorecolor = RedColour;
    int colour = Scorecolor;
    // The higher band is tested first, since a score that reaches both limits would otherwise take
    // the ton colour. Both bands need ShowToncolor.
    if (FSheet.ShowToncolor() && score >= MaxFrom)
        colour = Maxcolor;
    else if (FSheet.ShowToncolor() && score >= FSheet.TonValue())
        colour = FSheet.TonColor();
    DrawKeptTextLine(APainter, TextRect(0, ARect), TextAlignment(FAlignment), CellFont(0, text), WinColor(colour), text);
}

void TScoreGrid::PaintRestCell(QPainter& APainter, const QRect& ARect, int ARow)
{
    const QString text = FSheet.Cell(1, ARow);
    if (text.isEmpty())
        return;
    DrawKeptTextLine(APainter, TextRect(1, ARect), TextAlignment(FAlignment), CellFont(1, text), WinColor(Restcolor), text);
}

void TScoreGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(viewport()->rect(), WinColor(SheetColour));
    if (FRowHeight <= 0)
        return;

    for (int row = 0; row < FSheet.RowCount(); ++row) {
        for (int col = 0; col < 2; ++col) {
            const QRect cell = CellRect(col, row);
            // Rows scrolled out of sight are skipped, which also spares their font fitting and
            // before-paint calls.
            if (!cell.intersects(viewport()->rect()))
                continue;
            painter.fillRect(cell, WinColor(SheetColour));
            if (col == 0)
                PaintScoreCell(painter, cell, row);
            else
                PaintRestCell(painter, cell, row);
            if (row == FSheet.SelectedRow() && col == FSheet.SelectedCol()) {
                if (hasFocus()) {
                    QStyleOptionFocusRect option;
                    option.initFrom(this);
                    option.rect = cell;
                    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
                }
                // The red dot does not depend on the focus, which a click hands on to the bound
                // input. An empty cell gets none.
                if (!FSheet.Cell(col, row).isEmpty()) {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(WinColor(RedColour));
                    painter.drawEllipse(QRect(cell.left() + 3, cell.center().y() - 5, 10, 10));
                    painter.setBrush(Qt::NoBrush);
                }
            }
        }
    }

    // The line between the columns of the grid.
    painter.setPen(QPen(WinColor(SilverColour), GridLineWidth));
    // The vertical lines come after the cells, whose white fill would otherwise cover them.
    painter.drawLine(FColWidth, 0, FColWidth, viewport()->height());

    const int offset = viewport()->x();
    if (Showdivider) {
        // For a control 284 wide and an offset of 1 this gives 129 + 1 - 1 = 129, so the divider
        // fills pixels 129 and 130, just left of a grid line at 131.
        const int x = (width() - 25) / 2 + 1 - offset;
        painter.fillRect(QRect(x, 0, 2, viewport()->height()), WinColor(Dividercolor));
    }
    painter.fillRect(QRect(SilverLineX(), 0, 1, viewport()->height()), WinColor(SilverColour));
}

}  // namespace qov
