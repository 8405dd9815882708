#include "ui/scoring/BoardPaint.h"

#include "domain/paint/GradientFill.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

namespace qov {

namespace {

// A text drawn once into an image, placed by its baseline origin.
struct TextSprite {
    QImage Image;
    QPoint Offset;   // of the image from the baseline origin
    int Advance = 0;
    int Height = 0;
    int Ascent = 0;
};

// The scoreboards draw their numbers and names far larger than the glyph
// cache of the painter takes, so each would be drawn from its outlines on
// every paint. The few texts a board shows are kept as images instead; a
// paint after a visit finds nearly all of them.
const TextSprite& SpriteOf(const QString& AText, int APixels, bool ABold, const QColor& AColor)
{
    static QHash<QString, TextSprite> sprites;
    const QString key = QString::number(APixels) + (ABold ? u'b' : u'n') + QString::number(AColor.rgba(), 16)
        + u'|' + AText;
    auto found = sprites.constFind(key);
    if (found != sprites.cend())
        return *found;
    if (sprites.size() >= 512)
        sprites.clear();
    QFont font(QStringLiteral("Arial"));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setBold(ABold);
    font.setPixelSize(APixels);
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(AText).adjusted(-1, -1, 1, 1);
    TextSprite sprite;
    sprite.Image = QImage(bounds.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    sprite.Image.fill(Qt::transparent);
    sprite.Offset = bounds.topLeft();
    sprite.Advance = metrics.horizontalAdvance(AText);
    sprite.Height = metrics.height();
    sprite.Ascent = metrics.ascent();
    QPainter painter(&sprite.Image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(AColor);
    painter.drawText(-bounds.left(), -bounds.top(), AText);
    painter.end();
    return *sprites.insert(key, sprite);
}

// One line centred both ways in ABox and clipped to it.
void DrawCentredText(QPainter& APainter, const TBoardOp& AOp)
{
    if (AOp.Text.isEmpty())
        return;
    const TextSprite& sprite = SpriteOf(AOp.Text, std::max(1, AOp.PixelSize), AOp.Bold, AOp.Color);
    const QRect box = AOp.Box.ToRect();
    const int x = box.left() + (box.width() - sprite.Advance) / 2;
    const int y = box.top() + (box.height() - sprite.Height) / 2 + sprite.Ascent;
    APainter.save();
    APainter.setClipRect(box);
    APainter.drawImage(QPoint(x, y) + sprite.Offset, sprite.Image);
    APainter.restore();
}

}  // namespace

void PaintBoardPlan(QPainter& APainter, const TBoardPlan& APlan, const QPixmap& ALeftPicture,
                    const QPixmap& ARightPicture)
{
    for (const TBoardOp& op : APlan) {
        switch (op.What) {
        case TBoardOp::Kind::Fill:
            APainter.fillRect(op.Box.ToRect(), op.Color);
            break;
        case TBoardOp::Kind::Gradient:
            for (const TGradientBand& band :
                 LabelGradientBands(op.Box.ToRect(), op.Steps, op.Color, op.ColorTo, op.Horizontal))
                APainter.fillRect(band.Rect, band.Color);
            break;
        case TBoardOp::Kind::RoundFrame:
            APainter.setPen(op.Color);
            APainter.setBrush(Qt::NoBrush);
            APainter.drawRoundedRect(op.Box.ToRect().adjusted(0, 0, -1, -1), op.Corner.width() / 2.0,
                                     op.Corner.height() / 2.0);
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
