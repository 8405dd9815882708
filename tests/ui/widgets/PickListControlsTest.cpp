/*
 * Fills combo boxes and list boxes from pick items, reads ids back by position, and tests which
 * points of a list box count as a click on the delete picture.
 */
#include "ui/widgets/PickListControls.h"

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TQovStringList PickItems()
{
    TQovStringList items;
    items.push_back({u"<select filter>"_s, 0, nullptr, nullptr});
    items.push_back({u"Newer"_s, 8, nullptr, nullptr});
    items.push_back({u"Older"_s, 3, nullptr, nullptr});
    return items;
}

TEST(PickListControls, ItemsInACombinationAndAListBoxKeepTheirIds)
{
    QComboBox combo;
    // The 2 is a position, not an id: it selects Older, whose id is 3.
    ShowItemsInCombo(combo, PickItems(), 2);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.currentText(), u"Older"_s);
    EXPECT_EQ(ComboItemId(combo, 1), 8);
    EXPECT_EQ(ComboItemId(combo, 0), 0);

    QListWidget list;
    ShowItemsInListBox(list, PickItems());
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(ListBoxItemId(list, 2), 3);
    // A row past the end gives 0, the same answer as for the filter entry.
    EXPECT_EQ(ListBoxItemId(list, 7), 0);
    ClearListBoxObjects(list);
    EXPECT_EQ(list.count(), 0);
}

TEST(PickListControls, TheDeletePictureFollowsTheWidthAndTheScrollBar)
{
    QListWidget list;
    list.resize(200, 60);
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    // Without a scroll bar the picture starts 2 pixels left of its width.
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar's isVisible, asked below, can be true only once the list is shown.
    list.show();
    EXPECT_TRUE(IsDeleteClick(list, 200 - 16 - 2, 16));
    EXPECT_FALSE(IsDeleteClick(list, 200 - 16 - 3, 16));

    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ASSERT_TRUE(list.verticalScrollBar()->isVisible());
    // With a scroll bar of 16 pixels the picture starts at 200 - 16 - 20 = 164, and the farther
    // click below is at 164 + 18 = 182.
    const int left = 200 - 16 - (scrollBar + 4);
    EXPECT_TRUE(IsDeleteClick(list, left, 16));
    EXPECT_TRUE(IsDeleteClick(list, left + scrollBar + 2, 16));
    EXPECT_FALSE(IsDeleteClick(list, left - 1, 16));

    EXPECT_TRUE(ShowHandCursor(list, left, 16));
    EXPECT_EQ(list.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(ShowHandCursor(list, 5, 16));
    EXPECT_EQ(list.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
