/*
 * Draws a one-line text label in a single paintEvent and keeps the state that paint reads. The
 * setters store a value and request a repaint, while the public fields are plain data that take
 * effect at the next paint, so code that changes one calls update() itself. Number setters end in
 * SetCaption, which also notifies OnChange. Both font-fitting entries lead to FitFont, which
 * changes the font through SetLabelFont. Painting itself alters neither the font nor the caption.
 */
#include "ui/widgets/QovLabel.h"

#include "domain/paint/FontFit.h"
#include "domain/paint/GradientFill.h"
#include "domain/paint/WinColor.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace qov {

TQovLabel::TQovLabel(QWidget* AParent) : QWidget(AParent)
{
    // Qt does not erase the widget before paintEvent, which lays down its own background unless
    // Transparent is set.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont font = this->font();
    font.setStyleStrategy(QFont::PreferAntialias);
    setFont(font);
    // Recorded once here, so a later SetLabelFont does not move the size that SetToDefaultFontSize
    // returns to.
    DefaultFontSize = font.pointSize();
}

void TQovLabel::SetCaption(const QString& AValue)
{
    // An equal caption causes neither a repaint nor a notification, so a handler that sets the
    // same caption again does not recurse.
    if (AValue == FCaption)
        return;
    FCaption = AValue;
    // update() only schedules the paint, so fields that OnChange alters below still show up in
    // that same paint.
    update();
    if (OnChange)
        OnChange(*this);
}

void TQovLabel::SetAlignment(Qt::Alignment AValue)
{
    FAlignment = AValue;
    update();
}

void TQovLabel::SetLabelFont(const QFont& AFont)
{
    setFont(AFont);
    update();
}

void TQovLabel::SetBorderwidth(int AValue)
{
    FBorderwidth = ClampBorderwidth(AValue);
    if (Border)
        update();
}

void TQovLabel::SetAutosizefont(bool AValue)
{
    // Setting the flag fits nothing by itself; SetTheFontsize reads it when it is called.
    FAutosizefont = AValue;
    if (AValue)
        update();
}

void TQovLabel::SetIntValue(int AValue)
{
    SetCaption(QString::number(AValue));
}

void TQovLabel::SetFloatValue(float AValue)
{
    // Values that format to the same text count as unchanged in SetCaption and do not fire
    // OnChange.
    SetCaption(FloatValueText(AValue));
}

void TQovLabel::SetToDefaultFontSize()
{
    if (font().pointSize() == DefaultFontSize)
        return;
    QFont font = this->font();
    font.setPointSize(DefaultFontSize);
    SetLabelFont(font);
}

void TQovLabel::SetTheFontsize(bool AUppercase, bool)
{
    if (FAutosizefont && !FCaption.isEmpty())
        FitFont(AUppercase);
}

void TQovLabel::CheckFontSize()
{
    const int width = QFontMetrics(font()).horizontalAdvance(FCaption);
    // Unlike SetTheFontsize, this does not depend on FAutosizefont.
    if (FontCheckNeeded(width, Arrow, this->width()))
        FitFont(Uppercase);
}

void TQovLabel::FitFont(bool AUppercase)
{
    const QString text = AUppercase ? FCaption.toUpper() : FCaption;
    if (text.isEmpty())
        return;
    QFont font = this->font();
    const int available = FitWidth(width(), Arrow, FAlignment & Qt::AlignHCenter);
    // The height limit sets the character height to the client height; in
    // points at the screen's resolution.
    const int heightReset =
        std::max(1, static_cast<int>(height() * 72.0 / std::max(1, logicalDpiY())));
    // A label 48 pixels high at 96 dpi gives a heightReset of 48 * 72 / 96 = 36 points. A font
    // sized in pixels reports a point size of -1, so 8 is passed in its place.
    const int size = FitFontSize(font.pointSize() > 0 ? font.pointSize() : 8, available, height(), heightReset,
                                 MeasureText(font, text, false));
    // The font is touched only when the size differs, which spares a font change and repaint on
    // repeated calls.
    if (size != font.pointSize()) {
        font.setPointSize(size);
        SetLabelFont(font);
    }
}

QString TQovLabel::ShownText() const
{
    // Only the drawn text is raised to upper case; FCaption keeps the case it was given.
    return Uppercase ? FCaption.toUpper() : FCaption;
}

int TQovLabel::GradientSteps() const
{
    return LabelGradientSteps(size(), GradientType == TGradientType::gtFullVertical);
}

void TQovLabel::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    // The enabled state decides how the caption is drawn and whether the last value appears, so a
    // switch needs a fresh paint.
    if (AEvent->type() == QEvent::EnabledChange)
        update();
}

void TQovLabel::paintEvent(QPaintEvent*)
{
    // The layers go from back to front: background, gradient line, bottom text, caption, last
    // value, border, marker. Moving a block changes what covers what.
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect r = rect();
    const QString text = ShownText();
    const QFontMetrics metrics(font());
    // Measured on the text as shown, since upper case usually has another width; the line gap and
    // the rotated caption both rely on it.
    const int textWidth = metrics.horizontalAdvance(text);
    const int steps = GradientSteps();
    const bool reversed = GradientDirection == TGradientDirection::gdRightToLeft;
    const QColor start = WinColor(reversed ? ColorTo : Color);
    const QColor end = WinColor(reversed ? Color : ColorTo);
    const bool lineType = GradientType == TGradientType::gtBottomLine || GradientType == TGradientType::gtCenterLine
        || GradientType == TGradientType::gtTopLine;

    if (!Transparent) {
        // With clNone as second colour there is nothing to blend to, and with a line type the
        // gradient belongs to the line, so both get a flat fill.
        if (ColorTo == clNone || lineType) {
            painter.fillRect(r, WinColor(Color));
        } else {
            for (const TGradientBand& band :
                 LabelGradientBands(r, steps, start, end, GradientType == TGradientType::gtFullHorizontal))
                painter.fillRect(band.Rect, band.Color);
        }
    }
    if (lineType) {
        const bool horizontal = Orientation == TGradientOrientation::goHorizontal;
        QRect line;
        if (horizontal) {
            // QRect::bottom() is the last row inside, hence the + 1: with height 40 and LineWidth
            // 2 the line starts at 39 + 1 - 2 = 38 and fills rows 38 and 39.
            const int top = GradientType == TGradientType::gtBottomLine ? r.bottom() + 1 - LineWidth
                : GradientType == TGradientType::gtCenterLine         ? r.top() + r.height() / 2
                                                                      : r.top();
            line = QRect(r.left(), top, r.width(), LineWidth);
        } else {
            // The caption is turned to read upwards, so its underside faces right: the bottom line
            // lies at the right edge and the top line at the left.
            const int left = GradientType == TGradientType::gtBottomLine ? r.right() + 1 - LineWidth
                : GradientType == TGradientType::gtCenterLine          ? r.left() + r.width() / 2
                                                                       : r.left();
            line = QRect(left, r.top(), LineWidth, r.height());
        }
        // Confines the clip set below to the line; without the matching restore the later texts
        // would be clipped too.
        painter.save();
        if (TransparentText) {
            // The line leaves a gap where the text stands.
            int gapFrom = r.left() + (r.width() - textWidth) / 2;
            // With width 200, text width 80 and Indent 5, the gap starts at 60 when centred, 5
            // when left-aligned and 200 - 80 - 5 = 115 when right-aligned.
            if (FAlignment & Qt::AlignLeft)
                gapFrom = r.left() + Indent;
            else if (FAlignment & Qt::AlignRight)
                gapFrom = r.right() + 1 - textWidth - Indent;
            QPainterPath clip;
            clip.addRect(line);
            QPainterPath gap;
            gap.addRect(QRect(gapFrom, line.top(), textWidth, line.height()));
            painter.setClipPath(clip.subtracted(gap));
        }
        const std::vector<TGradientBand> bands =
            horizontal ? LabelGradientBands(line, steps, start, end, true) : LabelGradientBands(line, steps, end, start, false);
        for (const TGradientBand& band : bands)
            painter.fillRect(band.Rect, band.Color);
        painter.restore();
    }

    if (!Bottomtext.isEmpty()) {
        QFont small = font();
        // The bottom text stays at 9 points however the caption's font is fitted.
        small.setPointSize(9);
        painter.setFont(small);
        painter.setPen(WinColor(Bottomtextcolour));
        painter.drawText(r.adjusted(0, 0, 0, 1),
                         Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip
                             | (Bottomtextpos == TArrowpos::apLeft ? Qt::AlignLeft : Qt::AlignRight),
                         Bottomtext);
        painter.setFont(font());
    }

    QRect captionRect = r;
    if (Orientation == TGradientOrientation::goHorizontal) {
        if (FAlignment & Qt::AlignLeft)
            captionRect.setLeft(captionRect.left() + Indent);
        else if (FAlignment & Qt::AlignRight)
            captionRect.setRight(captionRect.right() - Indent);
    } else {
        // Upward text begins at the bottom, so left alignment indents from the bottom edge and
        // right alignment from the top.
        if (FAlignment & Qt::AlignLeft)
            captionRect.setBottom(captionRect.bottom() - Indent);
        else if (FAlignment & Qt::AlignRight)
            captionRect.setTop(captionRect.top() + Indent);
    }
    // Only the horizontal part of FAlignment is used. TextDontClip lets a caption wider than its
    // rectangle run on beyond it.
    const int flags = (FAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    painter.setFont(font());
    if (!isEnabled()) {
        // A light copy one pixel right and down, then a dark one over it, gives the etched look of
        // disabled text.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(captionRect.translated(1, 1), flags, text);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawText(captionRect, flags, text);
    } else if (Orientation == TGradientOrientation::goHorizontal) {
        painter.setPen(WinColor(FontColor));
        painter.drawText(captionRect, flags, text);
    } else {
        painter.save();
        painter.setPen(WinColor(FontColor));
        const int textHeight = metrics.height();
        const int x = Layout == TLayout::tlTop      ? captionRect.left()
            : Layout == TLayout::tlCenter           ? captionRect.width() / 2 - textHeight / 2
                                                    : captionRect.right() + 1 - textHeight;
        // y is where the text starts, at its lower end. Centred text 60 long in a height of 100
        // starts at 30 + 50 = 80 and runs up to 20.
        const int y = (FAlignment & Qt::AlignLeft)  ? captionRect.bottom() + 1
            : (FAlignment & Qt::AlignRight)         ? captionRect.top() + textWidth
                                                    : textWidth / 2 + captionRect.height() / 2;
        // Translate before rotate, so that the turn is about the text's start and not the widget's
        // corner.
        painter.translate(x, y);
        painter.rotate(-90);
        // After the turn the local y axis points right, so the ascent places the baseline that far
        // right of x and the glyph tops at x.
        painter.drawText(QPoint(0, metrics.ascent()), text);
        painter.restore();
    }

    if (isEnabled() && ShowLastValue) {
        QFont small = font();
        small.setPointSize(LastvalFontsize);
        painter.setFont(small);
        painter.setPen(LastValueColor(Lastvalue));
        // The width of a dash serves as the side margin, so it grows with LastvalFontsize.
        const int dash = QFontMetrics(small).horizontalAdvance(QLatin1Char('-'));
        QRect valueRect = r.adjusted(0, 0, 0, -4);
        if (LastValPosition == TArrowpos::apRight)
            painter.drawText(valueRect.adjusted(0, 0, -dash, 0),
                             Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip, Lastvalue);
        else
            painter.drawText(valueRect.adjusted(dash, 0, 0, 0),
                             Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip, Lastvalue);
    }

    if (Border) {
        QPen pen(WinColor(Bordercolour));
        pen.setWidth(FBorderwidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the outline, so the rectangle moves inwards to keep the frame
        // inside the widget. Width 3 gives half = 1 and insets of 1 and 2; in a label 100 wide the
        // strokes cover columns 0 to 2 and 97 to 99.
        const int half = FBorderwidth / 2;
        painter.drawRect(r.adjusted(half, half, -(FBorderwidth - half), -(FBorderwidth - half)));
    }

    if (Arrow) {
        // Switched on only for the marker, after the frame and fills have been drawn without
        // smoothing.
        painter.setRenderHint(QPainter::Antialiasing);
        if (Arrowtype == TArrowtype::atBullet) {
            painter.setPen(WinColor(Arrowcolour));
            painter.setBrush(WinColor(Arrowcolour));
            painter.drawEllipse(BulletRect(Arrowside, width(), height(), DivFactor));
        } else {
            const std::array<QPoint, 3> corners = TriangleCorners(Arrowdirection, Arrowside, width(), height());
            painter.setPen(QColor(0, 0, 0));
            painter.setBrush(WinColor(Arrowcolour));
            painter.drawPolygon(corners.data(), 3);
        }
    }
}

}  // namespace qov
