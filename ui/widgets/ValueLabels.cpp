/*
 * Draws and sizes small boxes that hold one text and report changes and clicks through optional
 * callbacks. SetText stores the text, fits the box, asks for a repaint and then tells OnChange.
 * TValueBox::paintEvent fixes the order of painting and calls PaintDecoration, TextColor and
 * PaintOverlay, which the derived boxes override for their picture or marks. FTextLeft holds where
 * the text begins, and TAlLabel moves it to make room for its picture.
 */
#include "ui/widgets/ValueLabels.h"

#include "domain/paint/WinColor.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace qov {

// ------------------------------------------------------------------ TValueBox

TValueBox::TValueBox(QWidget* AParent, const QString& AFontName, int ATextLeft)
    : QWidget(AParent), FTextLeft(ATextLeft)
{
    resize(66, 21);
    QFont font(AFontName);
    setFont(font);
}

void TValueBox::SetText(const QString& AValue)
{
    // Equal text ends here without a repaint or OnChange, so Clear on an empty box does nothing
    // and a handler that sets the same text again does not loop.
    if (AValue == FText)
        return;
    FText = AValue;
    ApplyAutoSize();
    update();
    if (!Loading && OnChange)
        OnChange(*this);
}

void TValueBox::SetAlignment(Qt::Alignment AValue)
{
    FAlignment = AValue;
    update();
}

void TValueBox::SetAutoSize(bool AValue)
{
    FAutoSize = AValue;
    ApplyAutoSize();
}

void TValueBox::SetTransparented(bool AValue)
{
    FTransparented = AValue;
    update();
}

void TValueBox::SetBoxFont(const QFont& AFont)
{
    setFont(AFont);
    ApplyAutoSize();
    update();
}

void TValueBox::ApplyAutoSize()
{
    // While Loading is set nothing is resized, and clearing the flag does not catch up; the next
    // new text, SetAutoSize or SetBoxFont does.
    if (!FAutoSize || Loading)
        return;
    const QFontMetrics metrics(font());
    const QSize size(metrics.horizontalAdvance(FText.isEmpty() ? QStringLiteral(" ") : FText), metrics.height());
    // With right alignment the right edge stays put: a box at x 100 and 66 wide has it at 166, so
    // a text 40 wide moves x to 126.
    const int right = x() + width();
    setGeometry(FAlignment & Qt::AlignRight ? right - size.width() : x(), y(), size.width(), size.height());
}

int TValueBox::TextLeft() const
{
    return FTextLeft;
}

QColor TValueBox::TextColor() const
{
    return isEnabled() ? WinColor(FontColor) : palette().color(QPalette::Disabled, QPalette::Text);
}

void TValueBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!FTransparented)
        painter.fillRect(rect(), WinColor(Color));
    // The sunken double edge.
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawLine(1, 1, width() - 2, 1);
    painter.drawLine(1, 1, 1, height() - 2);
    PaintDecoration(painter);
    // Both corners belong to the rectangle: a box of 66 x 21 with its text at 3 gives x 3 to 62
    // and y 2 to 18.
    const QRect textRect(QPoint(TextLeft(), 2), QPoint(width() - 1 - 3, height() - 1 - 2));
    if (!FText.isEmpty()) {
        painter.setPen(TextColor());
        painter.setFont(font());
        painter.drawText(textRect, (FAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine
                             | Qt::TextExpandTabs,
                         FText);
    }
    PaintOverlay(painter);
}

void TValueBox::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // A release outside the box is no click. A left double click runs onClick on the first
    // release, then OnDblClick, then onClick again on the second release.
    if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()) && onClick)
        onClick(*this);
}

void TValueBox::mouseDoubleClickEvent(QMouseEvent*)
{
    if (OnDblClick)
        OnDblClick(*this);
}

// -------------------------------------------------------------------- TALabel

TALabel::TALabel(QWidget* AParent) : TValueBox(AParent, QStringLiteral("MS Sans Serif"), 3) {}

int TALabel::ToInteger() const
{
    bool ok = false;
    const int value = Text().toInt(&ok);
    return ok ? value : 0;
}

void TALabel::SetShowX(bool AValue)
{
    FShowX = AValue;
    update();
}

QColor TALabel::TextColor() const
{
    if (FShowX && isEnabled())
        return QColor(0xC0, 0xC0, 0xC0);
    return TValueBox::TextColor();
}

void TALabel::PaintOverlay(QPainter& APainter)
{
    if (!FShowX)
        return;
    const QColor mark = isEnabled() ? WinColor(StrikeColor) : palette().color(QPalette::Disabled, QPalette::Text);
    APainter.setPen(mark);
    QFont font = this->font();
    font.setBold(false);
    // pointSize() is -1 for a font sized in pixels and setPointSize needs more than 0, hence the
    // floor of 1; an 8 point font gives an X of 6 points.
    font.setPointSize(std::max(1, font.pointSize() - 2));
    APainter.setFont(font);
    APainter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("X"));
    APainter.setFont(this->font());
    APainter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("O"));
}

// ------------------------------------------------------------------- TAlLabel

TAlLabel::TAlLabel(QWidget* AParent) : TValueBox(AParent, QStringLiteral("Arial"), 4)
{
    // Without tracking, Qt sends moves only while a button is held, and the pointer would not
    // change on plain hovering.
    setMouseTracking(true);
}

void TAlLabel::SetPicture(const QPixmap& AValue)
{
    FPicture = AValue;
    if (FShowpicture)
        update();
}

void TAlLabel::SetShowpicture(bool AValue)
{
    FShowpicture = AValue;
    // The picture covers x 3 to 18, so text from 21 leaves two pixels free.
    FTextLeft = AValue ? 21 : 4;
    update();
}

void TAlLabel::PaintDecoration(QPainter& APainter)
{
    if (FShowpicture && !FPicture.isNull())
        APainter.drawPixmap(QRect(3, (height() - 16) / 2, 16, 16), FPicture);
}

bool TAlLabel::InPictureStrip(const QPoint& APoint) const
{
    return FShowpicture && APoint.x() <= 16 + 2;
}

void TAlLabel::mouseMoveEvent(QMouseEvent* AEvent)
{
    // Moves raise no mouse event of the box; they only set the pointer.
    setCursor(InPictureStrip(AEvent->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TAlLabel::mousePressEvent(QMouseEvent* AEvent)
{
    // Returning leaves the event accepted, so a right press stops here; the base call would pass
    // it on to the parent.
    if (AEvent->button() == Qt::RightButton)
        return;
    TValueBox::mousePressEvent(AEvent);
}

void TAlLabel::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    if (InPictureStrip(AEvent->position().toPoint())) {
        if (OnPictureDoubleClick)
            OnPictureDoubleClick(*this);
        // The strip takes the double click even with no handler set, so OnDblClick does not fire
        // for it.
        return;
    }
    TValueBox::mouseDoubleClickEvent(AEvent);
}

}  // namespace qov
