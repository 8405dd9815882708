/*
 * Draws a value box, THLabel, with a separate header widget, TTopLabel, beside it. The header is a
 * sibling on the same parent, so it can lie outside the box, but Qt then does not carry it along:
 * THLabel's move, resize, parent, enabled, show and hide events pass each change on, with
 * PlaceHeader setting the position. Text sizes are fitted while painting, without altering the
 * stored fonts.
 */
#include "ui/widgets/HLabel.h"

#include "domain/paint/WinColor.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qov {

namespace {

QFont ArialFont(int APointSize, bool ABold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(APointSize);
    font.setBold(ABold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// AFont with its size set in its own unit, pixels or points.
void SetFontSize(QFont& AFont, int ASize)
{
    // pixelSize() is -1 for a font whose size was given in points.
    if (AFont.pixelSize() > 0)
        AFont.setPixelSize(ASize);
    else
        AFont.setPointSize(ASize);
}

// The size, from ASize down, at which AText in AFont fits ABox on one line
// on ADevice: the whole text shows, descenders too, rather than cut at the
// box's edges.
int FittedFontSize(QFont AFont, int ASize, const QString& AText, const QSize& ABox, const QPaintDevice* ADevice)
{
    // AFont is a copy, so the caller's font keeps its size. Size 1 ends the search even when the
    // text still does not fit, which guarantees an end for a very small box.
    for (;; --ASize) {
        SetFontSize(AFont, ASize);
        const QFontMetrics metrics(AFont, ADevice);
        if (ASize <= 1 || (metrics.height() <= ABox.height() && metrics.horizontalAdvance(AText) <= ABox.width()))
            return ASize;
    }
}

// Outlines the box with corners of 2 x 2 pixels.
void RoundFrame(QPainter& APainter, const QRect& ARect, int AColor)
{
    APainter.setPen(WinColor(AColor));
    APainter.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so without
    // the -1 its right and bottom edges would fall outside the widget.
    APainter.drawRoundedRect(ARect.adjusted(0, 0, -1, -1), 1, 1);
}

}  // namespace

// ----------------------------------------------------------------- TTopLabel

TTopLabel::TTopLabel(QWidget* AParent) : QWidget(AParent)
{
    resize(40, 18);
    setFont(ArialFont(8, false));
}

void TTopLabel::SetCaption(const QString& AValue)
{
    if (AValue == FCaption)
        return;
    FCaption = AValue;
    update();
}

void TTopLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), WinColor(Color));
    RoundFrame(painter, rect(), 0xB99D7F);
    painter.setPen(isEnabled() ? WinColor(FontColor) : palette().color(QPalette::Disabled, QPalette::Text));
    painter.setFont(DrawFont());
    painter.drawText(rect().adjusted(2, 2, -2, -2),
                     (Alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine, ShownCaption());
}

// Painting and measuring both take the text from here; measuring FCaption itself would choose too
// large a size when Upper widens the text.
QString TTopLabel::ShownCaption() const
{
    return Upper ? FCaption.toUpper() : FCaption;
}

QFont TTopLabel::DrawFont() const
{
    QFont drawn = font();
    const int size = drawn.pixelSize() > 0 ? drawn.pixelSize() : drawn.pointSize();
    // The 4 pixels are the side margins of 2 that paintEvent leaves, so a label 40 wide fits its
    // text into 36. The widget's own font is untouched, and the full size returns once there is
    // room.
    SetFontSize(drawn, FittedFontSize(drawn, size, ShownCaption(), QSize(width() - 4, height()), this));
    return drawn;
}

void TTopLabel::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // Releasing the button outside the label cancels the click.
    if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()) && OnClick)
        OnClick();
}

// ------------------------------------------------------------------- THLabel

THLabel::THLabel(QWidget* AParent)
    : QWidget(AParent), ValueFont(ArialFont(24, true)), Extratextfont(ArialFont(8, true))
{
    // The box is never lower than 20 pixels.
    setMinimumHeight(20);
    resize(80, 36);
    FHeader = new TTopLabel(AParent);
    FHeader->SetCaption(QStringLiteral("Header"));
    // OnHeaderClick is looked up at the time of the click, so it can be assigned or changed after
    // construction.
    FHeader->OnClick = [this] {
        if (OnHeaderClick)
            OnHeaderClick(*this);
    };
    // A widget under construction is not yet visible, so the header starts hidden and showEvent
    // brings it up with the box.
    FHeader->setVisible(AParent != nullptr && isVisible());
    PlaceHeader();
}

THLabel::~THLabel()
{
    // The header belongs to the parent widget, so it would outlive the label if it were not
    // deleted here. Deleting a null pointer does nothing.
    delete FHeader.data();
}

void THLabel::SetCaption(const QString& AValue)
{
    if (AValue == FCaption)
        return;
    FCaption = AValue;
    update();
    // Called last, so the handler already sees the new caption; setting the same caption again
    // does not reach it.
    if (OnChange)
        OnChange(*this);
}

void THLabel::SetScaleFontBy(double AValue)
{
    // A factor outside 0.2 to 1.0 is ignored rather than clamped: 1.5 leaves the former factor in
    // force.
    if (AValue < 0.2 || AValue > 1.0 || AValue == FScaleFontBy)
        return;
    FScaleFontBy = AValue;
    ScaleFonts();
    update();
}

void THLabel::SetHideheader(bool AValue)
{
    FHideheader = AValue;
    // The header is not shown beside a hidden box. Hiding it lasts until the next show event,
    // which shows it again.
    if (FHeader)
        FHeader->setVisible(!AValue && isVisible());
}

void THLabel::SetLabelPosition(TTLabelPosition AValue)
{
    FLabelPosition = AValue;
    PlaceHeader();
}

void THLabel::SetLabelSpacing(int AValue)
{
    FLabelSpacing = AValue;
    PlaceHeader();
}

QString THLabel::HeaderText() const
{
    return FHeader ? FHeader->Caption() : QString();
}

void THLabel::SetHeaderText(const QString& AValue)
{
    if (FHeader)
        FHeader->SetCaption(AValue);
}

int THLabel::HeaderHeight() const
{
    return FHeader ? FHeader->height() : 0;
}

void THLabel::SetHeaderHeight(int AValue)
{
    if (!FHeader)
        return;
    // PlaceHeader takes the height from the header itself, so the resize has to come first.
    FHeader->resize(FHeader->width(), AValue);
    PlaceHeader();
}

// Reckons with a header above the box. At y 50 with spacing 3 and a header 18 high the top is 29;
// for a box 36 high AbsHeight gives 57, ending at 86, the box's own lower edge.
int THLabel::AbsTop() const
{
    return y() - FLabelSpacing - HeaderHeight();
}

int THLabel::AbsHeight() const
{
    return HeaderHeight() + height() + FLabelSpacing;
}

void THLabel::PlaceHeader()
{
    if (!FHeader)
        return;
    // geometry() is in the parent's coordinates, so the header needs the same parent for its place
    // to be right. Just the header is moved, so calling this from moveEvent and resizeEvent does
    // not loop.
    if (FHeader->parentWidget() != parentWidget())
        FHeader->setParent(parentWidget());
    FHeader->setGeometry(HeaderRect(FLabelPosition, geometry(), FHeader->height(), FLabelSpacing));
}

void THLabel::ScaleFonts()
{
    // Qt rejects point sizes of 0 or less, hence the lower limit of 1. Unlike the fitting done
    // while painting, this changes the stored fonts.
    ValueFont.setPointSize(std::max(1, ScaledValueFontSize(height(), FScaleFontBy, ValueFont.bold())));
    Extratextfont.setPointSize(std::max(1, ScaledExtraFontSize(height(), Extratextfont.bold())));
}

int THLabel::ValueDrawSize() const
{
    const int width = QFontMetrics(ValueFont).horizontalAdvance(FCaption);
    const int size = ValueFont.pixelSize() > 0 ? ValueFont.pixelSize() : ValueFont.pointSize();
    // The box's rule gives a text about as wide as the whole label, which
    // is wider than the part the text is drawn in.
    return FittedFontSize(ValueFont, HeaderValueDrawSize(size, width, this->width()), FCaption, ValueTextRect().size(),
                          this);
}

QRect THLabel::ValueTextRect() const
{
    const QRect box = rect().adjusted(2, 2, -2, -2);
    // A box of 80 x 36 gives a text area 74 wide starting at x 3. Its height is the full 36, so
    // the frame's margins do not shrink the text.
    return {box.left() + 1, 0, box.width() - 2, height()};
}

void THLabel::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    PlaceHeader();
    if (FAutosizeFonts)
        ScaleFonts();
}

void THLabel::moveEvent(QMoveEvent* AEvent)
{
    QWidget::moveEvent(AEvent);
    PlaceHeader();
}

void THLabel::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::ParentChange)
        PlaceHeader();
    // Being a sibling, the header does not inherit the box's enabled state from Qt.
    if (AEvent->type() == QEvent::EnabledChange && FHeader)
        FHeader->setEnabled(isEnabled());
}

void THLabel::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    // The header follows the value label's visibility, whatever Hideheader
    // says.
    if (FHeader)
        FHeader->setVisible(true);
}

void THLabel::hideEvent(QHideEvent* AEvent)
{
    QWidget::hideEvent(AEvent);
    if (FHeader)
        FHeader->setVisible(false);
}

void THLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), WinColor(Color));
    RoundFrame(painter, rect(), 0xEDF1F1);
    const QRect box = rect().adjusted(2, 2, -2, -2);

    if (!ExtraText.isEmpty()) {
        int flags = Qt::TextSingleLine;
        switch (Extratextpos) {
        case TExtratextpos::etLeft:
            flags |= Qt::AlignLeft | Qt::AlignVCenter;
            break;
        case TExtratextpos::etRight:
            flags |= Qt::AlignRight | Qt::AlignVCenter;
            break;
        case TExtratextpos::etLeftBottom:
            flags |= Qt::AlignLeft | Qt::AlignBottom;
            break;
        case TExtratextpos::etRightBottom:
            flags |= Qt::AlignRight | Qt::AlignBottom;
            break;
        case TExtratextpos::etCenterBottom:
            flags |= Qt::AlignHCenter | Qt::AlignBottom;
            break;
        case TExtratextpos::etLeftTop:
            flags |= Qt::AlignLeft | Qt::AlignTop;
            break;
        case TExtratextpos::etRightTop:
            flags |= Qt::AlignRight | Qt::AlignTop;
            break;
        case TExtratextpos::etCenterTop:
            flags |= Qt::AlignHCenter | Qt::AlignTop;
            break;
        }
        painter.setFont(Extratextfont);
        painter.setPen(WinColor(ExtraFontColor));
        // The area is stretched by 3 pixels at top and bottom, so texts aligned there sit closer
        // to the edges: in a box 36 high it starts at -1 and is 38 high.
        painter.drawText(box.adjusted(1, -3, -1, 3), flags, ExtraText);
    }

    if (!FCaption.isEmpty()) {
        QFont font = ValueFont;
        // The size is worked out at each paint, so a shorter caption grows back towards
        // ValueFont's size.
        SetFontSize(font, ValueDrawSize());
        painter.setFont(font);
        painter.setPen(isEnabled() ? WinColor(FontColor) : palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(ValueTextRect(),
                         (AlignMent & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine, FCaption);
    }

    if (Marker) {
        // A height of 36 gives 36 / 7.5 * 2 = 9.6, cut to a dot 9 pixels wide. Being painted last,
        // it covers text beneath it.
        const int d = static_cast<int>(height() / 7.5 * 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(255, 255, 0));
        painter.setBrush(QColor(255, 255, 0));
        painter.drawEllipse(QRect(2, 2, d, d));
    }
}

QWidget* HeaderLabelCell(THLabel& ALabel, QWidget* AParent)
{
    auto* cell = new QWidget(AParent);
    auto* layout = new QVBoxLayout(cell);
    const QRect box(QPoint(0, 0), ALabel.size());
    const QRect whole =
        box.united(HeaderRect(ALabel.LabelPosition(), box, ALabel.HeaderHeight(), ALabel.LabelSpacing()));
    // The margins reserve the room the header takes outside the box: one reaching 21 pixels above
    // it gives a top margin of 21. The box is placed at 0,0 for this, so the label's present
    // position has no influence.
    layout->setContentsMargins(box.left() - whole.left(), box.top() - whole.top(), whole.right() - box.right(),
                               whole.bottom() - box.bottom());
    // Adding the label makes it a child of the cell, and the parent change brings its header along
    // through changeEvent. The cell deletes the label with itself, so the label must not be owned
    // elsewhere.
    layout->addWidget(&ALabel);
    return cell;
}

}  // namespace qov
