/*
 * Draws a caption moving sideways as a stencil: the strip is a sheet in FColor with the letters
 * cut out, and the background, filled with the font colour, shows through the holes. Edge columns
 * painted on the background therefore tint the letters and not the sheet. Rebuild makes both
 * pixmaps from the caption, colours, font, size and edge settings, so a change to these has to
 * call it, while a timer tick only shifts FPosition and repaints.
 */
#include "ui/widgets/Scrolltext.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace qov {

TQovScrolltext::TQovScrolltext(QWidget* AParent) : QWidget(AParent)
{
    FColor = AParent ? AParent->palette().color(QPalette::Window) : palette().color(QPalette::Window);
    // Qt no longer clears the widget before painting, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(70, 18);
    FPosition = -width();
    FTimer = new QTimer(this);
    FTimer->setInterval(50);
    connect(FTimer, &QTimer::timeout, this, &TQovScrolltext::Tick);
    // A hidden widget gets its resize event only when shown, so the first pixmaps are made here.
    Rebuild();
}

void TQovScrolltext::SetCaption(const QString& AValue)
{
    FCaption = AValue;
    Rebuild();
}

void TQovScrolltext::SetActive(bool AValue)
{
    if (AValue == FActive)
        return;
    FActive = AValue;
    if (FActive)
        FTimer->start();
    else
        FTimer->stop();
}

int TQovScrolltext::Interval() const
{
    return FTimer->interval();
}

void TQovScrolltext::SetInterval(int AValue)
{
    FTimer->setInterval(AValue);
}

void TQovScrolltext::SetScrollDirection(TScrollDirection AValue)
{
    if (AValue == FScrollDirection)
        return;
    FScrollDirection = AValue;
    FPosition = ScrollStartPosition(FScrollDirection, width(), StripWidth());
    Rebuild();
}

void TQovScrolltext::SetEdgeWidth(int AValue)
{
    if (AValue == FEdgeWidth)
        return;
    FEdgeWidth = AValue;
    Rebuild();
}

void TQovScrolltext::SetEdgeStyle(TEdgeStyle AValue)
{
    if (AValue == FEdgeStyle)
        return;
    FEdgeStyle = AValue;
    Rebuild();
}

void TQovScrolltext::SetColor(const QColor& AValue)
{
    FColor = AValue;
    Rebuild();
}

void TQovScrolltext::SetFontColor(const QColor& AValue)
{
    FFontColor = AValue;
    Rebuild();
}

void TQovScrolltext::Tick()
{
    // A disabled widget keeps its place while the timer runs on.
    if (isEnabled())
        FPosition = NextScrollPosition(FPosition, FPixelStep, FScrollDirection, width(), StripWidth());
    update();
}

void TQovScrolltext::Rebuild()
{
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(FCaption);
    const int stripWidth = ScrollStripWidth(textWidth, width());
    const int h = std::max(1, height());

    // The caption in the key colour, without smoothing so that every pixel of
    // a letter has exactly that colour; those pixels become transparent.
    const QColor key = ScrollKeyColor(FFontColor, FColor);
    // At least one pixel each way, as a painter cannot open on an empty image.
    QImage strip(std::max(1, stripWidth), h, QImage::Format_ARGB32);
    strip.fill(FColor);
    {
        QPainter painter(&strip);
        QFont font = this->font();
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(key);
        // drawText takes the baseline: with h 18, a line height of 14 and an ascent of 11 it lies
        // at 9 - 7 + 11 = 13.
        painter.drawText(stripWidth / 2 - textWidth / 2, h / 2 - metrics.height() / 2 + metrics.ascent(), FCaption);
    }
    // The key has to differ from FColor, or the whole sheet would turn transparent with the
    // letters.
    const QRgb keyPixel = key.rgb();
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if (line[x] == keyPixel)
                line[x] = qRgba(0, 0, 0, 0);
    }
    FStrip = QPixmap::fromImage(strip);

    QImage background(std::max(1, width()), h, QImage::Format_RGB32);
    background.fill(FFontColor);
    {
        QPainter painter(&background);
        for (const TEdgeColumn& column : ScrollEdgeColumns(width(), FEdgeWidth, FEdgeStyle, FColor, FFontColor))
            painter.fillRect(column.X, 0, 1, h, column.Color);
    }
    FBackground = QPixmap::fromImage(background);
    update();
}

void TQovScrolltext::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FColor);
    painter.drawPixmap(0, 0, FBackground);
    painter.drawPixmap(FPosition, 0, FStrip);
}

void TQovScrolltext::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // Both pixmaps depend on the widget's size; FPosition is kept, so the caption does not start
    // over.
    Rebuild();
}

void TQovScrolltext::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange)
        Rebuild();
}

}  // namespace qov
