/*
 * Paints one box of a knockout draw: a rounded frame with two names, an optional strip for time
 * and board at the left, and legs and averages towards the right. PaintDrawBox moves the origin to
 * the box's corner and works in layers, so the strip and the legs column cover whatever was
 * painted beneath them. Fonts and shared measures arrive ready made, and only names and times are
 * shrunk to fit their own text. The helper keeps its rectangle and text kind between draws, so
 * both must be right before each DrawText.
 */
#include "ui/knockout/PaintHelper.h"

#include "domain/knockout/DrawLabel.h"
#include "domain/paint/FontFit.h"
#include "platform/DelphiFormat.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace qov {

namespace {

constexpr int BoardAreaWidth = 27;
constexpr int NameLeft = 4;
constexpr int AverageMargin = 20;
// Pixels between a name and the average after it.
constexpr int NameGap = 4;

int RaisedToEven(int AValue)
{
    return AValue % 2 == 0 ? AValue : AValue + 1;
}

int LoweredToEven(int AValue)
{
    return AValue % 2 == 0 ? AValue : AValue - 1;
}

QString ShownName(const QString& AName, int ASeed, bool AHideseed)
{
    // Seed 3 puts "(3)" directly before the name; a seed of 0 or less adds nothing.
    return ASeed > 0 && !AHideseed ? u'(' + QString::number(ASeed) + u')' + AName : AName;
}

bool ShowsTime(const QString& ATime)
{
    return !ATime.isEmpty() && ATime != u"-" && ATime != u"00:00";
}

// AFont, made smaller where AText would not fit AWidth pixels, so that a
// time in the narrow board area shows whole ("19:30", not "19:3") and a long
// name whole beside its legs and average; with AHeight, also where its ink
// (an accent over a capital) would leave a box of that height.
QFont FittedFont(const QFont& AFont, const QString& AText, int AWidth, int AHeight = 0)
{
    constexpr int SmallestPixels = 6;
    QFont font = AFont;
    // QFontInfo gives the resolved pixel size even for a font set in points, where
    // QFont::pixelSize() would return -1.
    int pixels = QFontInfo(font).pixelSize();
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(AText) <= AWidth && (AHeight <= 0 || InkFitsCentred(metrics, AText, AHeight));
    };
    // Stops at the smallest size whether or not the text fits, so a caller must still handle text
    // that is too wide. A font already that small comes back unchanged.
    while (pixels > SmallestPixels && !fits()) {
        --pixels;
        font.setPixelSize(pixels);
    }
    return font;
}

// Serves both to measure the room an average needs and to draw it, so the space kept free beside a
// name matches the text shown.
QString AverageText(float AAverage)
{
    return qov::Format(QStringLiteral("%2.2n"), {static_cast<double>(AAverage)});
}

bool ShowsBoard(const QString& ABoard)
{
    return !ABoard.isEmpty() && ABoard != u"-" && ABoard != u"0";
}

}  // namespace

int TPainthelper::Flags() const
{
    switch (Recttype) {
    case TRecttype::rtBoardTime:
        return Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;
    case TRecttype::rtLegs:
        return Qt::AlignCenter | Qt::TextSingleLine | Qt::TextExpandTabs;
    case TRecttype::rtDrawlabel:
        return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs;
    case TRecttype::rtAverage:
        return Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs;
    }
    return Qt::TextSingleLine;
}

void TPainthelper::DrawText(const QString& AText) const
{
    Canvas.drawText(Rect, Flags(), AText);
}

TBoxPaintFonts::TBoxPaintFonts(const QFont& ABoxFont)
{
    // The order matters: each later font copies one already adjusted, so ByeName inherits the
    // family set here and Legs the box font.
    Name = ABoxFont;
    Name.setFamily(QStringLiteral("Tahoma"));
    Name.setBold(false);
    ByeName = Name;
    ByeName.setBold(true);
    BoardTime = ABoxFont;
    BoardTime.setBold(false);
    BoardWord = BoardTime;
    // Pixels here but points for the number below: at 96 dpi, 7 points are about 9 pixels, so the
    // number comes out larger than the word.
    BoardWord.setPixelSize(7);
    BoardNumber = BoardTime;
    BoardNumber.setPointSize(7);
    Legs = BoardTime;
    Legs.setBold(true);
    Average = QFont(QStringLiteral("Tahoma"), 7);
    NineNine = QFontMetrics(BoardTime).horizontalAdvance(QStringLiteral("99"));
    NameHeight = QFontMetrics(Name).height();
}

void PaintDrawBox(QPainter& APainter, const TCustomDrawLabel& ABox, const QRect& ARect, const TBoxPaintFonts& AFonts,
                  const QColor& AOwnColour)
{
    // Pen, brush, font and the shifted origin are all undone by the restore at the end, so an
    // early return added in between would have to restore too.
    APainter.save();
    APainter.translate(ARect.topLeft());
    const int width = ARect.width();
    const int height = ARect.height();
    TPainthelper helper(APainter);

    APainter.setPen(Qt::black);
    APainter.setBrush(ABox.StateColour(AOwnColour));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both are
    // reduced by 1 to keep the frame inside the box.
    APainter.drawRoundedRect(QRect(0, 0, width - 1, height - 1), 3, 3);
    APainter.setBrush(Qt::NoBrush);

    // Names, the upper one from the top edge, the lower one from the middle.
    const bool boardShown = !ABox.Hideboardtime();
    // The strip covers x 1 to 27, so with it shown names start at 29, just clear of it; without it
    // they start at 4.
    const int nameLeft = NameLeft + (boardShown ? 25 : 0);
    const int nameHeight = AFonts.NameHeight;
    // A name ends before the legs column, and before its average where one
    // is shown.
    const auto drawName = [&](const QString& AName, int ASeed, float AAverage, int ATop, int AHeight) {
        if (AName.isEmpty())
            return;
        int nameRight = width - 2 - AFonts.NineNine;
        // In a box 200 wide with "99" 14 wide and an average 36 wide, the name ends at min(184,
        // 200 - 20 - 36 - 4) = 140, and the average fills 144 to 180.
        if (AAverage > 0)
            nameRight = std::min(nameRight, width - AverageMargin
                                                - QFontMetrics(AFonts.Average).horizontalAdvance(AverageText(AAverage))
                                                - NameGap);
        const QString shown = ShownName(AName, ASeed, ABox.Hideseed());
        const QFont font =
            FittedFont(AName == u"bye" ? AFonts.ByeName : AFonts.Name, shown, nameRight - nameLeft, AHeight);
        APainter.setFont(font);
        helper.Recttype = TRecttype::rtDrawlabel;
        helper.Rect = QRect(nameLeft, ATop, nameRight - nameLeft, AHeight);
        // Too long even in the smallest font: cut with an ellipsis.
        helper.DrawText(QFontMetrics(font).elidedText(shown, Qt::ElideRight, nameRight - nameLeft));
    };
    // The upper name below the frame's top line.
    drawName(ABox.Player1(), ABox.Seed1(), ABox.Ave1(), 1, std::min(nameHeight, RaisedToEven(height / 2)) - 1);
    // At height 30 the half is 15, lowered to 14. A name height of 14 puts the upper name in rows
    // 1 to 13 and the lower from 14. A name height of 18 moves the lower top up to 12, so that its
    // box still ends at the bottom edge.
    const int lowerTop = std::min(LoweredToEven(height / 2), height - nameHeight);
    drawName(ABox.Player2(), ABox.Seed2(), ABox.Ave2(), lowerTop, nameHeight);

    if (boardShown) {
        const QRect area(1, 1, BoardAreaWidth, height - 2);
        APainter.fillRect(area, Qt::black);
        const bool showTime = ShowsTime(ABox.Time());
        const bool showBoard = ShowsBoard(ABox.Board());
        // Either value alone brings up the word BOARD; with neither, the strip stays plain black.
        if (showTime || showBoard) {
            APainter.setPen(Qt::white);
            helper.Recttype = TRecttype::rtBoardTime;
            // At height 30 the strip is 28 high and each band 9, starting at rows 1, 10 and 19;
            // the division leaves one spare row at the bottom.
            const int band = area.height() / 3;
            if (showTime) {
                APainter.setFont(FittedFont(AFonts.BoardTime, ABox.Time(), area.width()));
                helper.Rect = QRect(area.left(), area.top(), area.width(), band);
                helper.DrawText(ABox.Time());
            }
            APainter.setFont(AFonts.BoardWord);
            helper.Rect = QRect(area.left(), area.top() + band, area.width(), band);
            helper.DrawText(QStringLiteral("BOARD"));
            if (showBoard) {
                APainter.setFont(AFonts.BoardNumber);
                helper.Rect = QRect(area.left(), area.top() + 2 * band, area.width(), band);
                helper.DrawText(ABox.Board());
            }
            // The legs and averages below are drawn with the current pen, so it must leave this
            // block black again.
            APainter.setPen(Qt::black);
        }
    }

    const int scorewidth = AFonts.Scorewidth();
    // With "99" 14 wide the column is 16 wide, covering x 183 to 198 in a box 200 wide and leaving
    // the frame's right edge at 199 visible.
    const QRect legs(width - scorewidth - 1, 1, scorewidth, height - 2);
    APainter.fillRect(legs, ABox.BackColor());
    APainter.setFont(AFonts.Legs);
    helper.Recttype = TRecttype::rtLegs;
    helper.Rect = QRect(legs.left(), 0, legs.width(), height / 2);
    helper.DrawText(QString::number(ABox.Legs1()));
    // Subtracting the half gives an odd height's extra row to the lower part: 31 splits into 15
    // and 16.
    helper.Rect = QRect(legs.left(), height / 2, legs.width(), height - height / 2);
    helper.DrawText(QString::number(ABox.Legs2()));

    APainter.setFont(AFonts.Average);
    helper.Recttype = TRecttype::rtAverage;
    // The same test shortened the name above; if the two differed, an average could run into a
    // name or leave an empty gap.
    if (ABox.Ave1() > 0) {
        helper.Rect = QRect(0, 0, width - AverageMargin, height / 2);
        helper.DrawText(AverageText(ABox.Ave1()));
    }
    if (ABox.Ave2() > 0) {
        helper.Rect = QRect(0, height / 2, width - AverageMargin, height - height / 2);
        helper.DrawText(AverageText(ABox.Ave2()));
    }
    APainter.restore();
}

}  // namespace qov
