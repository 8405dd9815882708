/*
 * Draws list rows into small off-screen pictures and judges them by their pixels. Draw and Written
 * fill a white picture and let the code under test paint on it; ColumnsOf and InkedColumns then
 * reduce it to rising column numbers, whose front and back are the left and right ends of what was
 * found. The delegate test compares a whole picture with one from Draw, and the window region test
 * asks the widget's mask instead.
 */
#include "domain/paint/WinColor.h"
#include "ui/widgets/OwnerDrawList.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

constexpr int Width = 160;
constexpr int Height = 20;
const QColor Red(Qt::red);
const QColor Blue(Qt::blue);

// One item drawn into a fresh picture (white before the drawing).
QImage Draw(const QStringList& AItems, int AIndex, const TListItemState& AState, int AHeadingLimit = -1,
            const TListImages& AImages = {}, int ARightImage = -1)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = QApplication::font();
    font.setPixelSize(14);
    painter.setFont(font);
    // With the default heading limit of -1 no index from 0 up is at or below the limit, so no row
    // is a heading.
    DrawListItem(AItems, painter, QRect(0, 0, Width, Height), AImages, AIndex, AHeadingLimit, 0, AState, 1, Red,
                 ARightImage);
    return image;
}

// The columns that hold at least one pixel of the colour.
std::vector<int> ColumnsOf(const QImage& AImage, const QColor& AColor, int AFromY = 2, int AToY = Height - 3)
{
    // Only an exact match counts, so pixels blended at the edge of a letter are passed over. The
    // default rows 2 to 17 leave out the top and bottom edges, where the focus rectangle would add
    // its black to that of the text.
    std::vector<int> columns;
    for (int x = 0; x < AImage.width(); ++x)
        for (int y = AFromY; y <= AToY; ++y)
            if (AImage.pixelColor(x, y) == AColor) {
                columns.push_back(x);
                break;
            }
    return columns;
}

const QStringList kTypeItems{u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s};

TEST(DrawListItem, BackgroundsOfRowsAndSelection)
{
    const QImage odd = Draw(kTypeItems, 3, {});
    EXPECT_EQ(odd.pixelColor(Width - 5, Height / 2), WinColor(0x00F4F8E8));
    EXPECT_EQ(odd.pixelColor(0, 0), WinColor(0x00F4F8E8));

    // Row 2 is even, so this colour cannot be mistaken for the tint of the odd rows.
    const QImage selected = Draw(kTypeItems, 2, {true, false, false});
    EXPECT_EQ(selected.pixelColor(Width - 5, Height / 2), WinColor(0x00A3E8FF));
    // The focus rectangle runs along the edges.
    EXPECT_FALSE(ColumnsOf(selected, Qt::black, 0, 0).empty());

    const QImage even = Draw(kTypeItems, 2, {});
    EXPECT_EQ(even.pixelColor(Width - 5, Height / 2), QApplication::palette().color(QPalette::Base));
    // The top line of the picture lies above the text, so black there would mean a focus
    // rectangle.
    EXPECT_TRUE(ColumnsOf(even, Qt::black, 0, 0).empty());
}

TEST(DrawListItem, FirstLetterBoldInItsColourThenTheRestInBlack)
{
    const QImage image = Draw(kTypeItems, 0, {});
    const std::vector<int> red = ColumnsOf(image, Red);
    const std::vector<int> black = ColumnsOf(image, Qt::black);
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(black.empty());
    EXPECT_LT(red.back(), black.front());

    // The edit part of a combo box (-1) shows only the background.
    const QImage none = Draw(kTypeItems, -1, {});
    EXPECT_TRUE(ColumnsOf(none, Red).empty());
    EXPECT_TRUE(ColumnsOf(none, Qt::black).empty());
}

// The rest of a name starts where its bold first letter ends, as when the
// word is written whole: no gap after a wide letter ("O lsen").
TEST(DrawListItem, TheRestFollowsAWideFirstLetterWithoutAGap)
{
    for (const QString& name : {u"Olsen"_s, u"Wilson"_s, u"Mills"_s}) {
        QImage image(400, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font = QApplication::font();
        // Large letters make a gap stand out from the few pixels of rounding that the bounds below
        // allow.
        font.setPixelSize(40);
        painter.setFont(font);
        DrawListItem(QStringList{name}, painter, QRect(0, 0, 400, 60), {}, 0, -1, 0, {}, 1, Red, -1);
        painter.end();
        const std::vector<int> red = ColumnsOf(image, Red, 2, 57);
        const std::vector<int> black = ColumnsOf(image, Qt::black, 2, 57);
        ASSERT_FALSE(red.empty());
        ASSERT_FALSE(black.empty());
        // The rest starts where the bold letter's advance ends (its ink
        // begins after the second letter's own left bearing).
        const QFontMetrics regular(font);
        font.setBold(true);
        const int start = QFontMetrics(font).horizontalAdvance(name.left(1));
        EXPECT_GE(black.front(), start - 1) << name.toStdString();
        // With an advance of 30 and a bearing of 3 the first black column may be 29 to 35. A
        // negative bearing counts as 0, so the upper bound does not sink below 32.
        EXPECT_LE(black.front(), start + std::max(0, regular.leftBearing(name.at(1))) + 2) << name.toStdString();
        EXPECT_GT(black.front(), red.back()) << name.toStdString();
    }
}

TEST(DrawListItem, PicturesAndHeadingRows)
{
    QPixmap left(12, Height);
    left.fill(Blue);
    QPixmap right(12, Height);
    right.fill(Qt::green);
    const TListImages images{{left, right}, 12};

    const QImage item = Draw(kTypeItems, 0, {}, -1, images, 1);
    EXPECT_EQ(item.pixelColor(5, 5), Blue);
    // The text has to make room for the left picture, which fills columns 0 to 11.
    EXPECT_GE(ColumnsOf(item, Red).front(), 12);
    EXPECT_EQ(item.pixelColor(Width - 8, 5), QColor(Qt::green));

    // At or below the heading limit the text is written whole, without
    // picture or bold colour.
    const QImage heading = Draw(kTypeItems, 1, {}, 1, images, 1);
    EXPECT_TRUE(ColumnsOf(heading, Blue).empty());
    EXPECT_TRUE(ColumnsOf(heading, Red).empty());
    EXPECT_GE(ColumnsOf(heading, Qt::black).front(), 5);
}

// The columns of a picture drawn on white that hold something else.
std::vector<int> InkedColumns(const QImage& AImage)
{
    // Any departure from white counts here, blended pixels too, so the last column is the true end
    // of the ink.
    std::vector<int> columns;
    for (int x = 0; x < AImage.width(); ++x)
        for (int y = 0; y < AImage.height(); ++y)
            if (AImage.pixelColor(x, y) != QColor(Qt::white)) {
                columns.push_back(x);
                break;
            }
    return columns;
}

// The picture stays 200 wide even for a box of 60, so text running out of its box leaves ink that
// can be found.
QImage Written(const QString& AText, int ABoxWidth)
{
    QImage image(200, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawItemText(AText, QRect(0, 0, ABoxWidth, Height), painter);
    return image;
}

TEST(DrawItemText, CutsWithAnEllipsisAndKeepsAmpersands)
{
    const std::vector<int> cut = InkedColumns(Written(u"A very long text that does not fit"_s, 60));
    ASSERT_FALSE(cut.empty());
    EXPECT_LT(cut.back(), 60);
    // In a box of 200 the same text goes beyond column 60, which proves that the narrow box did
    // cut it.
    EXPECT_GT(InkedColumns(Written(u"A very long text that does not fit"_s, 200)).back(), 60);

    // "&" is a character of its own, not a mnemonic mark.
    EXPECT_GT(InkedColumns(Written(u"R&D"_s, 200)).back(), InkedColumns(Written(u"RD"_s, 200)).back());
    EXPECT_TRUE(InkedColumns(Written(QString(), 200)).empty());
}

TEST(SetRoundedWindowRegion, CutsTheCorners)
{
    QWidget form;
    form.resize(200, 100);
    SetRoundedWindowRegion(form);
    EXPECT_FALSE(form.mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(form.mask().contains(QPoint(199, 99)));
    EXPECT_TRUE(form.mask().contains(QPoint(100, 50)));
    EXPECT_TRUE(form.mask().contains(QPoint(100, 0)));
}

}  // namespace

TEST(OwnerDrawItemsTest, AListViewDrawsItsItemsAsTheListPainterDoes)
{
    const QStringList items{u"<select>"_s, u"2015-07-13 Final"_s, u"2015-07-12 Semi"_s};
    QListWidget list;
    list.addItems(items);
    // Bold length and colour are those Draw passes. The limit of 0 makes row 0 a heading and
    // leaves rows 1 and 2, one odd and one even, as items.
    TListItemDrawing drawing;
    drawing.HeadingLimit = 0;
    drawing.BoldLength = 1;
    drawing.BoldColor = Red;
    // The view does not take ownership of a delegate; the parent given here deletes it.
    list.setItemDelegate(new TOwnerDrawItems(drawing, &list));
    for (int row : {0, 1, 2}) {
        QImage image(Width, Height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font = QApplication::font();
        font.setPixelSize(14);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, Width, Height);
        // The painter's own font is left alone here, so the delegate has to take the font from the
        // option to match Draw.
        option.font = font;
        option.state = QStyle::State_Enabled;
        list.itemDelegate()->paint(&painter, option, list.model()->index(row, 0));
        painter.end();
        EXPECT_EQ(image, Draw(items, row, {}, 0)) << row;
    }
}
