/*
 * Draws the steps of a planned page, given in millimetres, and supplies the text widths that such
 * a plan is laid out with. SheetTextWidth and TSheetStepPainter both take their font from
 * SheetFont, so a plan measured at the painter's resolution and family fits what is drawn. Steps
 * are painted in their given order, later ones over earlier ones.
 */
#include "ui/print/SheetStepPainter.h"

#include "ui/print/Watermark.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qov {

namespace {

int AlignFlags(const TTeamSheetStep& AStep)
{
    // Blocks start at the top of their box; a single text is centred vertically unless it asks for
    // the top.
    int flags = AStep.Kind == TSheetStepKind::Block || AStep.AtTop ? Qt::AlignTop : Qt::AlignVCenter;
    switch (AStep.Align) {
    case TSheetAlign::Left:
        return flags | Qt::AlignLeft;
    case TSheetAlign::Right:
        return flags | Qt::AlignRight;
    case TSheetAlign::Centre:
        break;
    }
    return flags | Qt::AlignHCenter;
}

}  // namespace

QFont SheetFont(double AHeight, bool ABold, bool AItalic, int ADpi, const QString& AFamily)
{
    QFont font(AFamily.isEmpty() ? QStringLiteral("Tahoma") : AFamily);
    // Rounded to whole pixels and never below 1, as Qt takes no pixel size of 0: 3 mm at 150 dpi
    // is 17.7, so 18.
    font.setPixelSize(std::max(1, int(AHeight * ADpi / 25.4 + 0.5)));
    font.setBold(ABold);
    font.setItalic(AItalic);
    return font;
}

TTextWidth SheetTextWidth(int ADpi, const QString& AFamily)
{
    return [ADpi, AFamily](const QString& AText, double AHeight, bool ABold) {
        // Measured in pixels of the rounded font and turned back into millimetres; italics are not
        // taken into account.
        return QFontMetricsF(SheetFont(AHeight, ABold, false, ADpi, AFamily)).horizontalAdvance(AText) * 25.4 / ADpi;
    };
}

void TSheetStepPainter::Draw(const std::vector<TTeamSheetStep>& ASteps)
{
    for (const TTeamSheetStep& step : ASteps)
        Draw(step);
}

QRectF TSheetStepPainter::Box(const QRectF& AMillimetres) const
{
    return QRectF(Pix(AMillimetres.left()), Pix(AMillimetres.top()), Pix(AMillimetres.width()),
                  Pix(AMillimetres.height()));
}

void TSheetStepPainter::Draw(const TTeamSheetStep& AStep)
{
    const QRectF box = Box(AStep.Box);
    QPen pen(Qt::black);
    // At least one pixel, so a step with a pen of 0 still gets a visible line.
    pen.setWidthF(std::max(1.0, Pix(AStep.Pen)));
    switch (AStep.Kind) {
    case TSheetStepKind::Text:
    case TSheetStepKind::Block: {
        FPainter.setFont(SheetFont(AStep.TextHeight, AStep.Bold, AStep.Italic, FDpi, AStep.Family));
        FPainter.setPen(AStep.Colour.isValid() ? AStep.Colour : QColor(Qt::black));
        QString text = AStep.Text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const int wrap = AStep.Wrap ? Qt::TextWordWrap : 0;
        FPainter.drawText(box, AlignFlags(AStep) | Qt::TextDontClip | wrap, text);
        break;
    }
    case TSheetStepKind::FilledFrame:
        // The fill goes first, so that the frame drawn by the next case lies on top of it.
        FPainter.fillRect(box, AStep.Fill);
        [[fallthrough]];
    case TSheetStepKind::Frame:
        FPainter.setPen(pen);
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(box);
        break;
    case TSheetStepKind::Shadow:
        FPainter.fillRect(box, Qt::black);
        break;
    case TSheetStepKind::Rule:
        FPainter.setPen(pen);
        FPainter.drawLine(box.topLeft(), box.topRight());
        break;
    case TSheetStepKind::Watermark:
        FPainter.drawImage(box, SeeThroughWatermark());
        break;
    }
}

}  // namespace qov
