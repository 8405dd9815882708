#include "ui/scoring/BoardPaint.h"

#include "domain/paint/GradientFill.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <functional>
#include <optional>

namespace qov {

namespace {

// The measures of a text in a font, in fractions of pixels as a line of text
// is laid out, and in whole pixels as the scoreboards centre it.
struct TextMeasures {
    qreal Advance = 0;
    qreal Ascent = 0;
    qreal Descent = 0;
    int WholeAdvance = 0;
    int WholeHeight = 0;
    int WholeAscent = 0;
};

// A text drawn once into an image: the image's offset from the whole pixel
// of the baseline origin; the fraction of the origin is drawn into it.
struct TextSprite {
    QImage Image;
    QPoint Offset;
};

// The key of a text in a font in the kept measures and pictures. A font's
// own key is long to build, and a board draws in a few fonts only.
QString TextKey(const QFont& AFont, const QString& AText)
{
    static QHash<QFont, QString> fontKeys;
    auto found = fontKeys.constFind(AFont);
    if (found == fontKeys.cend()) {
        if (fontKeys.size() >= 64)
            fontKeys.clear();
        found = fontKeys.insert(AFont, AFont.key());
    }
    return *found + u'|' + AText;
}

const TextMeasures& MeasuresOf(const QString& AKey, const QFont& AFont, const QString& AText)
{
    static QHash<QString, TextMeasures> measures;
    auto found = measures.constFind(AKey);
    if (found != measures.cend())
        return *found;
    if (measures.size() >= 512)
        measures.clear();
    const QFontMetricsF metrics(AFont);
    const QFontMetrics whole(AFont);
    return *measures.insert(AKey, {metrics.horizontalAdvance(AText), metrics.ascent(), metrics.descent(),
                                   whole.horizontalAdvance(AText), whole.height(), whole.ascent()});
}

// The scoreboards and the score sheets draw their numbers and names far
// larger than the glyph cache of the painter takes, so each would be drawn
// from its outlines on every paint. The few texts a board or a sheet shows
// are kept as images instead; a paint after a visit finds nearly all of them.
// AFraction is the fraction of the baseline origin in 64ths of a pixel.
const TextSprite& SpriteOf(const QString& ATextKey, const QFont& AFont, const QString& AText, const QColor& AColor,
                           const QPoint& AFraction)
{
    static QHash<QString, TextSprite> sprites;
    const QString key = ATextKey + u'|' + QString::number(AColor.rgba(), 16) + u'|' + QString::number(AFraction.x())
                        + u',' + QString::number(AFraction.y());
    auto found = sprites.constFind(key);
    if (found != sprites.cend())
        return *found;
    if (sprites.size() >= 512)
        sprites.clear();
    const QRect bounds = QFontMetrics(AFont).boundingRect(AText).adjusted(-1, -1, 2, 2);
    TextSprite sprite;
    sprite.Image = QImage(bounds.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    sprite.Image.fill(Qt::transparent);
    sprite.Offset = bounds.topLeft();
    QPainter painter(&sprite.Image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(AFont);
    painter.setPen(AColor);
    painter.drawText(QPointF(AFraction.x() / 64.0 - bounds.left(), AFraction.y() / 64.0 - bounds.top()), AText);
    painter.end();
    return *sprites.insert(key, sprite);
}

// Kept pictures give the pixels that drawing gives only on a device of
// whole pixels without scaling (not on a high-resolution screen or a scaled
// page); elsewhere the steps are drawn.
bool DrawsKeptPictures(const QPainter& APainter)
{
    return APainter.deviceTransform().type() <= QTransform::TxTranslate && APainter.device()->devicePixelRatio() == 1;
}

// Draws AText with its baseline origin at AOrigin, clipped to AClip when
// one is given, from its kept picture.
void DrawSprite(QPainter& APainter, const std::optional<QRect>& AClip, const QString& ATextKey, const QFont& AFont,
                const QColor& AColor, const QString& AText, const QPointF& AOrigin)
{
    if (!DrawsKeptPictures(APainter)) {
        APainter.save();
        if (AClip)
            APainter.setClipRect(*AClip, Qt::IntersectClip);
        APainter.setRenderHint(QPainter::TextAntialiasing);
        APainter.setFont(AFont);
        APainter.setPen(AColor);
        APainter.drawText(AOrigin, AText);
        APainter.restore();
        return;
    }
    const QPoint origin(qRound(AOrigin.x() * 64), qRound(AOrigin.y() * 64));
    // The whole pixels rounded down, so that the fraction is never negative.
    const QPoint whole(origin.x() >> 6, origin.y() >> 6);
    const TextSprite& sprite = SpriteOf(ATextKey, AFont, AText, AColor, origin - whole * 64);
    APainter.save();
    if (AClip)
        APainter.setClipRect(*AClip, Qt::IntersectClip);
    APainter.drawImage(whole + sprite.Offset, sprite.Image);
    APainter.restore();
}

// One line centred both ways in ABox (in whole pixels) and clipped to it.
void DrawCentredText(QPainter& APainter, const TBoardOp& AOp)
{
    if (AOp.Text.isEmpty())
        return;
    QFont font(QStringLiteral("Arial"));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setBold(AOp.Bold);
    font.setPixelSize(std::max(1, AOp.PixelSize));
    const QString key = TextKey(font, AOp.Text);
    const TextMeasures& measures = MeasuresOf(key, font, AOp.Text);
    const QRect box = AOp.Box.ToRect();
    const int x = box.left() + (box.width() - measures.WholeAdvance) / 2;
    const int y = box.top() + (box.height() - measures.WholeHeight) / 2 + measures.WholeAscent;
    DrawSprite(APainter, box, key, font, AOp.Color, AOp.Text, QPointF(x, y));
}

// A drawing step whose pixels depend only on the size of its box and on
// AKey, drawn once into an image of that size and kept: a board draws the
// same caption boxes and frames again after every visit. ADraw draws the
// step into a box at the origin.
const QImage& KeptStep(const QString& AKey, const QSize& ASize, QPainter::RenderHints AHints,
                       const std::function<void(QPainter&)>& ADraw)
{
    static QHash<QString, QImage> steps;
    const QString key = AKey + u'|' + QString::number(ASize.width()) + u'x' + QString::number(ASize.height()) + u'|'
                        + QString::number(int(AHints));
    auto found = steps.constFind(key);
    if (found != steps.cend())
        return *found;
    if (steps.size() >= 256)
        steps.clear();
    QImage image(ASize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(AHints);
    ADraw(painter);
    painter.end();
    return *steps.insert(key, image);
}

void DrawGradient(QPainter& APainter, const TBoardOp& AOp)
{
    const QRect box = AOp.Box.ToRect();
    const auto draw = [&AOp](QPainter& APaint, const QRect& ABox) {
        for (const TGradientBand& band : LabelGradientBands(ABox, AOp.Steps, AOp.Color, AOp.ColorTo, AOp.Horizontal))
            APaint.fillRect(band.Rect, band.Color);
    };
    if (box.isEmpty() || !DrawsKeptPictures(APainter)) {
        draw(APainter, box);
        return;
    }
    const QString key = u'g' + QString::number(AOp.Steps) + u'|' + QString::number(AOp.Color.rgba(), 16) + u'|'
                        + QString::number(AOp.ColorTo.rgba(), 16) + (AOp.Horizontal ? u'h' : u'v');
    APainter.drawImage(box.topLeft(), KeptStep(key, box.size(), APainter.renderHints(), [&](QPainter& AImage) {
                           draw(AImage, QRect(QPoint(0, 0), box.size()));
                       }));
}

void DrawRoundFrame(QPainter& APainter, const TBoardOp& AOp)
{
    const QRect box = AOp.Box.ToRect();
    const auto draw = [&AOp](QPainter& APaint, const QRect& ABox) {
        APaint.setPen(AOp.Color);
        APaint.setBrush(Qt::NoBrush);
        APaint.drawRoundedRect(ABox.adjusted(0, 0, -1, -1), AOp.Corner.width() / 2.0, AOp.Corner.height() / 2.0);
    };
    if (box.width() < 2 || box.height() < 2 || !DrawsKeptPictures(APainter)) {
        draw(APainter, box);
        return;
    }
    const QString key = u'r' + QString::number(AOp.Color.rgba(), 16) + u'|' + QString::number(AOp.Corner.width()) + u'x'
                        + QString::number(AOp.Corner.height());
    APainter.drawImage(box.topLeft(), KeptStep(key, box.size(), APainter.renderHints(), [&](QPainter& AImage) {
                           draw(AImage, QRect(QPoint(0, 0), box.size()));
                       }));
}

}  // namespace

void DrawKeptTextLine(QPainter& APainter, const QRect& ARect, Qt::Alignment AAlignment, const QFont& AFont,
                  const QColor& AColor, const QString& AText)
{
    if (AText.isEmpty())
        return;
    const QString key = TextKey(AFont, AText);
    const TextMeasures& measures = MeasuresOf(key, AFont, AText);
    const qreal height = measures.Ascent + measures.Descent;
    qreal x = ARect.left();
    if (AAlignment & Qt::AlignRight)
        x += ARect.width() - measures.Advance;
    else if (AAlignment & Qt::AlignHCenter)
        x += (ARect.width() - measures.Advance) / 2;
    qreal y = ARect.top();
    if (AAlignment & Qt::AlignBottom)
        y += ARect.height() - height;
    else if (AAlignment & Qt::AlignVCenter)
        y += (ARect.height() - height) / 2;
    // As drawText does, the text is clipped only when its line does not fit
    // the rectangle.
    const bool fits = QRectF(ARect).contains(QRectF(x, y, measures.Advance, height));
    DrawSprite(APainter, fits ? std::nullopt : std::optional(ARect), key, AFont, AColor, AText,
               QPointF(x, y + measures.Ascent));
}

void PaintBoardPlan(QPainter& APainter, const TBoardPlan& APlan, const QPixmap& ALeftPicture,
                    const QPixmap& ARightPicture)
{
    for (const TBoardOp& op : APlan) {
        switch (op.What) {
        case TBoardOp::Kind::Fill:
            APainter.fillRect(op.Box.ToRect(), op.Color);
            break;
        case TBoardOp::Kind::Gradient:
            DrawGradient(APainter, op);
            break;
        case TBoardOp::Kind::RoundFrame:
            DrawRoundFrame(APainter, op);
            break;
        case TBoardOp::Kind::Line:
            APainter.setPen(op.Color);
            APainter.drawLine(op.From, op.To);
            break;
        case TBoardOp::Kind::Ellipse:
            APainter.setPen(op.Color);
            APainter.setBrush(op.Color);
            APainter.drawEllipse(op.Box.ToRect());
            break;
        case TBoardOp::Kind::Text:
            DrawCentredText(APainter, op);
            break;
        case TBoardOp::Kind::Picture: {
            const QPixmap& picture = op.Side == 0 ? ALeftPicture : ARightPicture;
            if (!picture.isNull())
                APainter.drawPixmap(op.Box.ToRect(), picture);
            break;
        }
        }
    }
}

}  // namespace qov
