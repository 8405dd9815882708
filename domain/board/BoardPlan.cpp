#include "domain/board/BoardPlan.h"

#include "domain/paint/WinColor.h"
#include "platform/DelphiFormat.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>

namespace qov {

void TBoardPainter::Fill(const TBox& ABox, const QColor& AColor)
{
    TBoardOp op;
    op.What = TBoardOp::Kind::Fill;
    op.Box = ABox;
    op.Color = AColor;
    FPlan.push_back(op);
}

void TBoardPainter::Gradient(const TBox& ABox, const QColor& AStart, const QColor& AEnd, bool AHorizontal)
{
    TBoardOp op;
    op.What = TBoardOp::Kind::Gradient;
    op.Box = ABox;
    op.Color = AStart;
    op.ColorTo = AEnd;
    op.Horizontal = AHorizontal;
    op.Steps = BoardGradientSteps(ABox);
    FPlan.push_back(op);
}

void TBoardPainter::RoundFrame(const TBox& ABox, const QColor& AColor, const QSize& ACorner)
{
    TBoardOp op;
    op.What = TBoardOp::Kind::RoundFrame;
    op.Box = ABox.Shrunk(-1);
    op.Color = AColor;
    op.Corner = ACorner;
    FPlan.push_back(op);
}

void TBoardPainter::Line(const QPoint& AFrom, const QPoint& ATo, const QColor& AColor)
{
    TBoardOp op;
    op.What = TBoardOp::Kind::Line;
    op.From = AFrom;
    op.To = ATo;
    op.Color = AColor;
    FPlan.push_back(op);
}

void TBoardPainter::Circle(const TBox& ABox, const QColor& AColor)
{
    TBoardOp op;
    op.What = TBoardOp::Kind::Ellipse;
    op.Box = ABox;
    op.Color = AColor;
    FPlan.push_back(op);
}

void TBoardPainter::CentredText(const TBox& ABox, const QString& AText, const TBoardFont& AFont)
{
    TBoardOp op;
    op.What = TBoardOp::Kind::Text;
    op.Box = ABox;
    op.Text = AText;
    op.PixelSize = PointsToPixels(AFont.Size, FDpi);
    op.Bold = AFont.Bold;
    op.Color = WinColor(AFont.Color);
    FPlan.push_back(op);
}

void TBoardPainter::Picture(const TBox& ABox, int ASide)
{
    TBoardOp op;
    op.What = TBoardOp::Kind::Picture;
    op.Box = ABox;
    op.Side = ASide;
    FPlan.push_back(op);
}

namespace {

// The metrics of Arial at a character height. Looking a font up is the
// dearest step of fitting, which measures one text at a dozen sizes, so the
// metrics of each size are kept for the program's run.
const QFontMetrics& ArialMetrics(int APixels, bool ABold)
{
    static QHash<int, QFontMetrics> cache;
    const int key = APixels * 2 + (ABold ? 1 : 0);
    auto found = cache.constFind(key);
    if (found == cache.cend()) {
        QFont font(QStringLiteral("Arial"));
        font.setBold(ABold);
        font.setPixelSize(APixels);
        found = cache.insert(key, QFontMetrics(font));
    }
    return *found;
}

// The extent of a text in Arial at a character height. Fitting measures a
// text at several sizes, and a board fits the same texts on every paint:
// the extents are kept for the program's run.
QSize ArialExtent(int APixels, bool ABold, const QString& AText)
{
    static QHash<QString, QSize> extents;
    const QString key = QString::number(APixels * 2 + (ABold ? 1 : 0)) + u'|' + AText;
    auto found = extents.constFind(key);
    if (found != extents.cend())
        return *found;
    if (extents.size() >= 4096)
        extents.clear();
    const QFontMetrics& metrics = ArialMetrics(APixels, ABold);
    return *extents.insert(key, QSize(metrics.horizontalAdvance(AText), metrics.height()));
}

}  // namespace

TTextMeasure TBoardPainter::Measure(const QString& AText, bool ABold) const
{
    const double dpi = FDpi;
    return [AText, ABold, dpi](int APoints) {
        return ArialExtent(std::max(1, PointsToPixels(APoints, dpi)), ABold, AText);
    };
}

int TBoardPainter::TextWidth(const QString& AText, const TBoardFont& AFont) const
{
    return Measure(AText, AFont.Bold)(AFont.Size).width();
}

int BoardGradientSteps(const TBox& ABox)
{
    return std::max(32, ABox.Height() / 4);
}

int BoardTextFit(const TBoardPainter& APainter, const TBox& ABox, const QString& AText, const TBoardFont& AFont)
{
    if (AText.isEmpty())
        return AFont.Size;
    const TTextMeasure measure = APainter.Measure(AText, AFont.Bold);
    int size = FitFontSize(ABox.Height(), ABox.Width(), ABox.Height(), ABox.Height(), measure);
    // A font of the box's height in points is taller than the box in
    // pixels: it shrinks until the text's line fits, so that a short number
    // in a tall box is not cut at the bottom.
    if (ABox.Width() > 0)
        while (size > 1 && measure(size).height() > ABox.Height())
            --size;
    return size;
}

int BoardNameShrink(const TBoardPainter& APainter, const TBoardFont& AFont, const QString& AText, int AWidth)
{
    if (AText.isEmpty())
        return AFont.Size;
    const int width = APainter.TextWidth(AText, AFont);
    if (width <= AWidth - 16 || AWidth - 8 <= 0)
        return AFont.Size;
    const float ratio = float(width) / float(AWidth - 8);
    return std::max(1, static_cast<int>(Round(AFont.Size / ratio)));
}

int BoardInkFit(const TBoardPainter& APainter, const TBoardFont& AFont, const QString& AText, int AHeight)
{
    if (AText.isEmpty() || AHeight <= 0)
        return AFont.Size;
    // The names of a match are fitted on every paint of its board: each
    // fit is kept.
    static QHash<QString, int> kept;
    const QString key = QString::number(APainter.Dpi()) + u'|' + QString::number(AFont.Size)
                        + (AFont.Bold ? u'b' : u'n') + QString::number(AHeight) + u'|' + AText;
    auto found = kept.constFind(key);
    if (found != kept.cend())
        return *found;
    if (kept.size() >= 1024)
        kept.clear();
    const auto inkFits = [&APainter, &AFont, &AText, AHeight](int ASize) {
        const int pixels = std::max(1, PointsToPixels(ASize, APainter.Dpi()));
        return InkFitsCentred(ArialMetrics(pixels, AFont.Bold), AText, AHeight);
    };
    int size = std::max(AFont.Size, 1);
    while (size > 1 && !inkFits(size))
        --size;
    return *kept.insert(key, size);
}

int BoardNumberShrink(const TBoardPainter& APainter, const TBoardFont& AFont, int AValue, int AWidth)
{
    if (AValue <= 9 || AWidth <= 0)
        return AFont.Size;
    const int width = APainter.TextWidth(QString::number(AValue), AFont);
    if (width <= AWidth)
        return AFont.Size;
    const float ratio = float(width - AWidth) / float(AWidth);
    return std::max(1, AFont.Size - static_cast<int>(Round(AFont.Size * ratio)));
}

}  // namespace qov
