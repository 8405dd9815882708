/*
 * Checks the rules behind number boxes, spin boxes, labels, menu items, gradients and font
 * fitting, without opening a window. The functions under test get what they need as arguments: the
 * text, caret and limits, a rectangle, or a callback that measures text. The decimal separator is
 * passed in too, so results do not hang on the locale of the machine. Many checks are tables of
 * input and expected outcome, with values placed on both sides of a limit.
 */
#include "domain/paint/FontFit.h"
#include "domain/paint/GradientFill.h"
#include "engine/shell/LabelRules.h"
#include "engine/shell/NumberEditRules.h"

#include "tests/support/TestEnvironment.h"

using namespace qov;

namespace {

const QChar Point(QLatin1Char('.'));
const QChar Comma(QLatin1Char(','));

TEST(NumEditRules, KeysAreFilteredAsTheBoxAllows)
{
    // A row is a key, the state of the box and the expected action; the field inserted is compared
    // only where the action is Insert.
    struct Case {
        char16_t key;
        const char* text;
        int caret;
        bool allowDec;
        bool allowNeg;
        TNumEditKey action;
        char16_t inserted;
    };
    // Comma and full stop both act as the separator key: "," comes out as ".", the separator
    // passed in. A second one in "1.5" is swallowed, and so is one in a box without decimals.
    // Where negatives are allowed, a minus at caret 0 is typed as it is, while one further in
    // toggles the sign of the number.
    const Case cases[] = {
        {u'7', "1", 1, false, false, TNumEditKey::Accept, u'7'},
        {8, "12", 2, false, false, TNumEditKey::Accept, 8},
        {u'a', "1", 1, true, true, TNumEditKey::Swallow, 0},
        {13, "1", 1, false, false, TNumEditKey::Enter, 0},
        {20, "1", 1, false, false, TNumEditKey::Insert, u'0'},
        {u',', "1", 1, true, false, TNumEditKey::Insert, u'.'},
        {u'.', "1.5", 3, true, false, TNumEditKey::Swallow, 0},
        {u'.', "1", 1, false, false, TNumEditKey::Swallow, 0},
        {u'-', "25", 1, false, true, TNumEditKey::ToggleSign, 0},
        {u'-', "25", 0, false, true, TNumEditKey::Accept, u'-'},
        {u'-', "25", 1, false, false, TNumEditKey::Accept, u'-'},
    };
    for (const Case& c : cases) {
        const TNumEditKeyResult result =
            NumEditKey(QChar(c.key), QString::fromLatin1(c.text), c.caret, c.allowDec, c.allowNeg, Point);
        EXPECT_EQ(result.Action, c.action) << int(c.key) << " " << c.text;
        if (c.action == TNumEditKey::Insert) {
            EXPECT_EQ(result.Char, QChar(c.inserted)) << int(c.key);
        }
    }
    // The locale's separator is what a separator key inserts.
    EXPECT_EQ(NumEditKey(QLatin1Char('.'), QStringLiteral("1"), 1, true, false, Comma).Char, Comma);
}

TEST(NumEditRules, TextsReadAndWriteAsTheBoxShowsThem)
{
    // Blanks between digits are dropped and unreadable text counts as 0. Only the separator passed
    // in is understood, so "2.5" gives 0 under a comma.
    EXPECT_EQ(NumEditRealValue(QStringLiteral("1 000"), Point), 1000.0);
    EXPECT_EQ(NumEditRealValue(QStringLiteral("abc"), Point), 0.0);
    EXPECT_EQ(NumEditRealValue(QStringLiteral("-2.5"), Point), -2.5);
    EXPECT_EQ(NumEditRealValue(QStringLiteral("2,5"), Comma), 2.5);
    EXPECT_EQ(NumEditRealValue(QStringLiteral("2.5"), Comma), 0.0);
    // Whole numbers may also be written in hexadecimal, after "$" or "0x": $1F is 16 + 15 = 31. As
    // above, blanks are dropped, so "4 2" is 42.
    const std::pair<const char*, int> integers[] = {
        {"12.5", 12}, {"-7", -7}, {"$1F", 31}, {"0x10", 16}, {"", 0}, {"abc", 0}, {"4 2", 42}, {"-x", 0}};
    for (const auto& [text, value] : integers)
        EXPECT_EQ(NumEditIntValue(QString::fromLatin1(text)), value) << text;
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(NumEditRealText(2.5, false, Point), QStringLiteral("2"));
    EXPECT_EQ(NumEditRealText(3.5, false, Point), QStringLiteral("4"));
    EXPECT_EQ(NumEditRealText(2.5, true, Comma), QStringLiteral("2,5"));
    // The sum is slightly above 0.3 as a double; that last digit must not show up in the box.
    EXPECT_EQ(NumEditRealText(0.1 + 0.2, true, Point), QStringLiteral("0.3"));
    // SQL needs a full stop whatever separator the box displays.
    EXPECT_EQ(NumEditSqlText(QStringLiteral("2,5")), QStringLiteral("2.5"));
}

TEST(SpinEditRules, ValuesAreLimitedReadAndWrittenByType)
{
    EXPECT_EQ(LimitSpinValue(150, 1, 99), 99);
    EXPECT_EQ(LimitSpinValue(0, 1, 99), 1);
    // Equal limits mean no limit, so -5000 passes through 0 and 0.
    EXPECT_EQ(LimitSpinValue(-5000, 0, 0), -5000);
    // Text that cannot be read falls back to the old value, passed third. An integer box drops its
    // fraction, so 1.7 becomes 1, while a float box below keeps 2.5.
    EXPECT_EQ(SpinValueFromText(QStringLiteral("-"), TValueType::vtInteger, 1.7, Point), 1.0);
    EXPECT_EQ(SpinValueFromText(QStringLiteral("7.90"), TValueType::vtFloat, 0, Point), 7.9);
    EXPECT_EQ(SpinValueFromText(QStringLiteral("x"), TValueType::vtFloat, 2.5, Point), 2.5);
    EXPECT_EQ(SpinValueFromText(QStringLiteral("FF"), TValueType::vtHex, 0, Point), 255.0);
    // The number of decimals, 2, has no effect on an integer, and halves again go to the even
    // neighbour. Only the float pads its text, from 7.9 to "7,90".
    EXPECT_EQ(SpinTextFromValue(2.5, TValueType::vtInteger, 2, Point), QStringLiteral("2"));
    EXPECT_EQ(SpinTextFromValue(3.5, TValueType::vtInteger, 2, Point), QStringLiteral("4"));
    EXPECT_EQ(SpinTextFromValue(7.9, TValueType::vtFloat, 2, Comma), QStringLiteral("7,90"));
    EXPECT_EQ(SpinTextFromValue(255, TValueType::vtHex, 2, Point), QStringLiteral("FF"));
}

TEST(SpinEditRules, TypedCharactersAreTakenByTypeAndEditorState)
{
    struct Case {
        char16_t key;
        const char* text;
        TValueType type;
        bool editorEnabled;
        bool accepted;
    };
    // Hex takes "a" but not "G", and a float takes one separator and one exponent. With the editor
    // disabled, digits and the backspace code 8 are refused, while control code 3 still passes.
    const Case cases[] = {
        {u'5', "1", TValueType::vtInteger, true, true},   {u'a', "1", TValueType::vtInteger, true, false},
        {u'a', "1", TValueType::vtHex, true, true},       {u'G', "1", TValueType::vtHex, true, false},
        {u'.', "1", TValueType::vtFloat, true, true},     {u'.', "1.2", TValueType::vtFloat, true, false},
        {u'e', "1", TValueType::vtFloat, true, true},     {u'E', "1e", TValueType::vtFloat, true, false},
        {u'-', "", TValueType::vtInteger, true, true},    {u'5', "1", TValueType::vtInteger, false, false},
        {8, "1", TValueType::vtInteger, false, false},    {3, "1", TValueType::vtInteger, false, true},
        {8, "1", TValueType::vtInteger, true, true},      {0x20AC, "1", TValueType::vtInteger, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinAcceptsChar(QChar(c.key), QString::fromLatin1(c.text), c.type, c.editorEnabled, Point),
                  c.accepted)
            << int(c.key) << " " << c.text;

    // The exact middle of the 20 by 20 area counts as the upper half.
    EXPECT_TRUE(SpinLowerHalf(15, 15, 20, 20));
    EXPECT_FALSE(SpinLowerHalf(5, 5, 20, 20));
    EXPECT_FALSE(SpinLowerHalf(10, 10, 20, 20));
}

TEST(LabelRules, HeaderPlacesAndScalesAsTheTableSays)
{
    // The box spans x 100 to 179 and y 50 to 85. With a header 18 high and a gap of 1, above
    // starts at 50 - 18 - 1 = 31, below at 50 + 36 + 1 = 87, and left at 100 - 80 - 1 = 19,
    // centred at 50 + (36 - 18) / 2 = 59.
    const QRect box(100, 50, 80, 36);
    EXPECT_EQ(HeaderRect(TTLabelPosition::lpAbove, box, 18, 1), QRect(100, 31, 80, 18));
    EXPECT_EQ(HeaderRect(TTLabelPosition::lpBelow, box, 18, 1), QRect(100, 87, 80, 18));
    EXPECT_EQ(HeaderRect(TTLabelPosition::lpLeft, box, 18, 1), QRect(19, 59, 80, 18));
    // A third of 80 is 26.67: the right corner rounds it up to 27 and starts at 180 - 27 = 153,
    // whereas the left corner below cuts it to 26.
    EXPECT_EQ(HeaderRect(TTLabelPosition::lpRightTop, box, 18, 1), QRect(153, 31, 27, 18));
    EXPECT_EQ(HeaderRect(TTLabelPosition::lpLeftTop, box, 18, 1), QRect(100, 31, 26, 18));
    EXPECT_EQ(HeaderRect(TTLabelPosition::lpCenterHalf, box, 18, 1), QRect(120, 31, 40, 18));
    EXPECT_EQ(ScaledValueFontSize(40, 0.5, true), 18);
    EXPECT_EQ(ScaledValueFontSize(40, 0.5, false), 21);
    EXPECT_EQ(ScaledExtraFontSize(40, true), 8);
    // A value 64 wide fits into 80 and keeps its size. One 120 wide is scaled down to 24 * 80 /
    // 120 = 16.
    EXPECT_EQ(HeaderValueDrawSize(24, 64, 80), 24);
    EXPECT_EQ(HeaderValueDrawSize(24, 120, 80), 16);
}

TEST(LabelRules, ScoreboardLabelValuesColoursAndMarkers)
{
    // Red runs from 100 to 170 and green from 171 to 180, both ends included. Blue takes the rest,
    // including negative values and text that is no number.
    const std::pair<const char*, QColor> bands[] = {
        {"100", QColor(255, 0, 0)}, {"170", QColor(255, 0, 0)}, {"171", QColor(0, 128, 0)},
        {"180", QColor(0, 128, 0)}, {"99", QColor(0, 0, 255)},  {"181", QColor(0, 0, 255)},
        {"-5", QColor(0, 0, 255)},  {"ton", QColor(0, 0, 255)}, {"", QColor(0, 0, 255)},
    };
    for (const auto& [value, colour] : bands)
        EXPECT_EQ(LastValueColor(QString::fromLatin1(value)), colour) << value;
    // Widths are held between 1 and 10.
    EXPECT_EQ(ClampBorderwidth(0), 1);
    EXPECT_EQ(ClampBorderwidth(-3), 1);
    EXPECT_EQ(ClampBorderwidth(11), 10);
    EXPECT_EQ(ClampBorderwidth(4), 4);
    EXPECT_EQ(FloatValueText(3.14159f), QStringLiteral("3.14"));
    EXPECT_TRUE(FontCheckNeeded(99, false, 100));
    EXPECT_FALSE(FontCheckNeeded(98, false, 100));
    EXPECT_TRUE(FontCheckNeeded(83, true, 100));
    EXPECT_EQ(FitWidth(100, true, true), 76);
    // The tip lies at half the height, 12, and two pixels stay free at the left, top and bottom.
    const std::array<QPoint, 3> left = TriangleCorners(TArrowDirection::adLeft, TArrowpos::apLeft, 100, 24);
    EXPECT_EQ(left, (std::array<QPoint, 3>{QPoint(12, 2), QPoint(2, 12), QPoint(12, 22)}));
    const std::array<QPoint, 3> right = TriangleCorners(TArrowDirection::adRight, TArrowpos::apRight, 100, 24);
    EXPECT_EQ(right[0], QPoint(77, 2));
    EXPECT_EQ(BulletRect(TArrowpos::apRight, 100, 40, 4), QRect(88, 2, 10, 10));
}

TEST(LabelRules, MenuItemsAskForTheirCaptionAndHintLines)
{
    // The caption gets 8 pixels more each way: 50 + 8 and 16 + 8.
    EXPECT_EQ(MenuItemSize(QSize(50, 16), 0, QSize(0, 0), false, false, false), QSize(58, 24));
    // With a hint the heights add up, 16 + 14 + 8 = 38.
    EXPECT_EQ(MenuItemSize(QSize(50, 16), 30, QSize(40, 14), true, true, false), QSize(50 + 38 + 8 + 26 + 10, 38));
    // A default QSize measures -1 by -1. It must count as no caption, leaving 14 + 8 = 22.
    EXPECT_EQ(MenuItemSize(QSize(), 0, QSize(60, 14), true, false, true).height(), 22);
}

TEST(GradientFill, LabelBandsCoverTheBoxWithOneStepPerBand)
{
    // One step per four pixels along the gradient, but no fewer than 32: 60 / 4 = 15 is raised to
    // 32, 400 / 4 gives 100, and 202 / 4 is cut to 50.
    EXPECT_EQ(LabelGradientSteps(QSize(60, 20), false), 32);
    EXPECT_EQ(LabelGradientSteps(QSize(400, 20), false), 100);
    EXPECT_EQ(LabelGradientSteps(QSize(400, 202), true), 50);
    const QRect box(0, 0, 400, 20);
    const std::vector<TGradientBand> bands = LabelGradientBands(box, 100, QColor(0, 0, 0), QColor(200, 100, 0), true);
    ASSERT_EQ(bands.size(), 100u);
    EXPECT_EQ(bands.front().Color, QColor(0, 0, 0));
    // Band i is coloured i / 100 of the way, so the last one, 99, stops at 198 and 99, just short
    // of the end colour.
    EXPECT_EQ(bands.back().Color, QColor(198, 99, 0));
    // Bands lie 4 pixels apart but are 5 wide here, so neighbours overlap by a pixel.
    EXPECT_EQ(bands.front().Rect, QRect(0, 0, 5, 20));
    EXPECT_EQ(bands.back().Rect.right(), 399);
    EXPECT_EQ(LabelGradientBands(box, 0, Qt::black, Qt::white, false).size(), 1u);

    // Menu bands count from 1: the first is already a quarter of the way, 25, and the last reaches
    // the end colour. Zero steps give no band at all, where the label above still gets one.
    const std::vector<TGradientBand> menu = MenuGradientBands(QRect(0, 0, 100, 20), 4, QColor(0, 0, 0),
                                                              QColor(100, 100, 100), true);
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu.front().Color, QColor(25, 25, 25));
    EXPECT_EQ(menu.back().Color, QColor(100, 100, 100));
    EXPECT_EQ(menu.front().Rect, QRect(0, 0, 100, 5));
    EXPECT_TRUE(MenuGradientBands(QRect(0, 0, 10, 10), 0, Qt::black, Qt::white, true).empty());
}

TEST(FontFit, FittingEndsOnEveryBox)
{
    // A text 10 pixels wide per point and 2 pixels high per point.
    const TTextMeasure measure = [](int ASize) { return QSize(ASize * 10, ASize * 2); };
    // The arguments are start size, width, height and reset size. Size 10 is 100 pixels wide and
    // fits exactly, so 12 shrinks to it.
    EXPECT_EQ(FitFontSize(12, 100, 1000, 8, measure), 10);
    // Fitting also grows a font: 10 needs 100 of the 105 pixels, 11 would need 110.
    EXPECT_EQ(FitFontSize(3, 105, 1000, 8, measure), 10);
    // Too small for any size: the floor of 1.
    EXPECT_EQ(FitFontSize(12, 5, 1000, 8, measure), 1);
    // No width: nothing to fit to.
    EXPECT_EQ(FitFontSize(12, 0, 1000, 8, measure), 12);
    EXPECT_EQ(FitFontSize(12, -4, 1000, 8, measure), 12);
    // A text without width.
    EXPECT_EQ(FitFontSize(12, 100, 1000, 8, [](int) { return QSize(0, 10); }), 12);
    // A text whose width never grows stops at the largest size.
    EXPECT_EQ(FitFontSize(12, 100, 100000, 8, [](int) { return QSize(10, 10); }), MaxFittedFontSize);
    // Too tall: starts again from the reset size.
    EXPECT_EQ(FitFontSize(12, 100, 10, 4, measure), 4);

    // Shrinking ends at 30, which is 300 pixels wide. It does not go below 10 however narrow the
    // box, and a size already under 10 stays as it is.
    EXPECT_EQ(ShrinkFontByFivePercent(40, 300, measure), 30);
    EXPECT_EQ(ShrinkFontByFivePercent(40, 1, measure), 10);
    EXPECT_EQ(ShrinkFontByFivePercent(5, 1, measure), 5);
    // A point is 1/72 inch, so 30 * 96 / 72 = 40.
    EXPECT_EQ(PointsToPixels(30, 96), 40);
    EXPECT_EQ(PointsToPixels(0, 96), 0);
}

}  // namespace
