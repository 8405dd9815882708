/*
 * Checks the helpers behind painted list boxes: where a value belongs in an ordered list, how a
 * row is coloured, which part of its text is bold, and whether a click falls on the delete
 * picture. The colours come partly from fixed Windows values, converted by WinColor or
 * ColorToHtml, and partly from the application's palette, so a QGuiApplication must exist before
 * these tests run.
 */
#include "domain/paint/ListItemPaint.h"
#include "domain/paint/WinColor.h"
#include "domain/util/QovUtilItemLists.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Gives each item its number both as text and as Object, the value by which the list is ordered
// and read.
TQovItemList ListOf(std::initializer_list<int> AValues)
{
    TQovItemList list;
    for (int value : AValues)
        list.append({QString::number(value), value});
    return list;
}

TEST(ItemLists, FindOrderKeepsTheListAscending)
{
    struct Case {
        std::initializer_list<int> list;
        int value;
        int position;
    };
    // An equal value may land on either side of its twin: 100 goes before the 100 in the list, but
    // 60 goes after the first 60. Both keep the order. A value above all others gives the size of
    // the list, as 200 gives 3, and an empty list gives 0.
    const Case cases[] = {
        {{60, 100, 140}, 120, 2}, {{60, 100, 140}, 200, 3}, {{60, 100, 140}, 60, 1},
        {{60, 100, 140}, 100, 1}, {{60, 100, 140}, 80, 1},  {{60, 100, 140}, 140, 2},
        {{60, 100, 140}, 10, 0},  {{}, 5, 0},                {{60}, 70, 1},
        {{60}, 50, 0},            {{60, 60, 90}, 60, 1},     {{60, 60, 90}, 61, 2},
    };
    for (const Case& c : cases) {
        const TQovItemList list = ListOf(c.list);
        const int position = TQovUtil::FindOrderInList(list, c.value);
        EXPECT_EQ(position, c.position) << c.value;
        // Inserting there keeps the order.
        TQovItemList inserted = list;
        // A position equal to the size is valid here and appends.
        inserted.insert(position, {QString(), c.value});
        EXPECT_TRUE(std::is_sorted(inserted.cbegin(), inserted.cend(),
                                   [](const auto& a, const auto& b) { return a.Object < b.Object; }))
            << c.value;
    }
}

TEST(ItemLists, IntvalueFromListIsZeroOutsideTheList)
{
    const TQovItemList list = ListOf({7, 9});
    EXPECT_EQ(TQovUtil::IntvalueFromList(list, 0), 7);
    EXPECT_EQ(TQovUtil::IntvalueFromList(list, 1), 9);
    EXPECT_EQ(TQovUtil::IntvalueFromList(list, 2), 0);
    // Both ends are covered, as -1 is what a list without a selection commonly reports. The caller
    // can't tell this 0 from a stored 0.
    EXPECT_EQ(TQovUtil::IntvalueFromList(list, -1), 0);
}

TEST(ListItemLook, RowsSelectionAndDisabledItems)
{
    // Read from the palette instead of written as a number, since the base colour depends on the
    // desktop's theme.
    const QColor window = QGuiApplication::palette().color(QPalette::Base);
    const QColor mint = WinColor(0x00F4F8E8);
    const QColor orange = WinColor(0x00A3E8FF);
    const QColor grey = WinColor(0x00C5BBB4);
    // The Windows value holds blue, green, red from high to low, so 0xF4F8E8 has red E8 and blue
    // F4. This line fails if the two are swapped.
    EXPECT_EQ(mint, QColor(0xE8, 0xF8, 0xF4));

    struct Case {
        int index;
        TListItemState state;
        QColor background;
        bool focus;
    };
    // Even rows take the base colour and odd rows mint. Index -1 counts as odd, which a test for a
    // remainder of 1 would miss, since -1 % 2 is -1 in C++. The first flag turns a row orange
    // whatever its index, and Disabled turns that into grey. Either of the first two flags is
    // enough for the focus rectangle.
    const Case cases[] = {
        {2, {}, window, false},
        {3, {}, mint, false},
        {-1, {}, mint, false},
        {2, {true, false, false}, orange, true},
        {3, {true, true, false}, orange, true},
        {4, {false, true, false}, window, true},
        {3, {true, false, true}, grey, true},
    };
    for (const Case& c : cases) {
        const TListItemLook look = ListItemLook(c.index, c.state);
        EXPECT_EQ(look.Background, c.background) << c.index;
        EXPECT_EQ(look.FocusRect, c.focus) << c.index;
        EXPECT_EQ(look.Text == QColor(Qt::black), !c.state.Disabled) << c.index;
    }
}

TEST(ListItemLook, BoldPartAndRest)
{
    struct Case {
        QString text;
        int length;
        QString bold, rest;
    };
    // The length counts characters as a reader sees them, not QString units: the joined family is
    // 8 units long but counts as 1. A length equal to the text makes all of it bold, while one
    // beyond its end leaves both parts empty.
    const Case cases[] = {
        {u"Mens"_s, 1, u"M"_s, u"ens"_s},
        {u"M"_s, 1, u"M"_s, QString()},
        {QString(), 1, QString(), QString()},
        {u"Mens"_s, 0, QString(), u"Mens"_s},
        {u"Mens"_s, 4, u"Mens"_s, QString()},
        {u"Mens"_s, 5, QString(), QString()},
        // A character is never cut in half: one beyond the basic plane, a
        // letter with its mark, a family joined into one picture.
        {QString::fromUcs4(U"\U0001D49C, Al"), 1, QString::fromUcs4(U"\U0001D49C"), u", Al"_s},
        {u"E\u0301va, Kim"_s, 1, u"E\u0301"_s, u"va, Kim"_s},
        {QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467, Kim"), 1,
         QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467"), u", Kim"_s},
        {QString::fromUcs4(U"1\U0001F3AF2"), 2, QString::fromUcs4(U"1\U0001F3AF"), u"2"_s},
    };
    for (const Case& c : cases) {
        const TBoldSplit split = SplitBoldPart(c.text, c.length);
        // QString compares a null string as equal to an empty one, so the cases don't fix which of
        // the two is returned.
        EXPECT_EQ(split.Bold, c.bold) << c.text.toStdString() << c.length;
        EXPECT_EQ(split.Rest, c.rest) << c.text.toStdString() << c.length;
    }
}

TEST(ListItemLook, TheDeletePictureAtTheRightEdgeOfAnItem)
{
    // A list 200 wide, a picture 16 wide, a scroll bar 17 wide.
    for (int x = 150; x <= 200; ++x)
        EXPECT_EQ(IsOnDeletePicture(200, true, 17, 16, x), x >= 163 && x <= 182) << x;
    // Without the scroll bar the range moves from 163 to 182 up to 182 to 201, by 19 and not just
    // the bar's 17. It stays 20 wide, more than the picture, and takes in x = 201 beyond the
    // list's width of 200.
    EXPECT_FALSE(IsOnDeletePicture(200, false, 17, 16, 181));
    EXPECT_TRUE(IsOnDeletePicture(200, false, 17, 16, 182));
    EXPECT_TRUE(IsOnDeletePicture(200, false, 17, 16, 201));
    EXPECT_FALSE(IsOnDeletePicture(200, false, 17, 16, 202));
}

// Red sits in the lowest byte of the number but comes first in the text, so 0x0000A0FF gives
// #FFA000. Small parts keep their leading zero, as 0x000A0B0C gives #0C0B0A. A value with 0xFF in
// its top byte names a system colour and is negative as an int, so it has to be looked up before
// its bytes are read as a colour.
TEST(WinColors, ColorToHtmlGivesUpperCaseHexOfRedGreenBlue)
{
    struct Case {
        int colour;
        const char* html;
    };
    // Windows values are 0x00BBGGRR.
    for (const Case& c : {Case{0x000000FF, "#FF0000"}, Case{0x00FF0000, "#0000FF"}, Case{0x0000A0FF, "#FFA000"},
                          Case{0x000A0B0C, "#0C0B0A"}, Case{0, "#000000"}, Case{0x00FFFFFF, "#FFFFFF"}})
        EXPECT_EQ(ColorToHtml(c.colour), QString::fromLatin1(c.html)) << c.colour;
    // A system colour is its present colour.
    EXPECT_EQ(ColorToHtml(static_cast<int>(0xFF000018)),
              QGuiApplication::palette().color(QPalette::ToolTipBase).name().toUpper());
}

}  // namespace

