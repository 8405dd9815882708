/*
 * Tests the sort menu of the player list at both ends: ticking the item for a given order, and
 * passing a choice on to the setting and the callback.
 */
#include "ui/widgets/PlayerSortMenu.h"

#include "storage/db/SettingsCatalogue.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class PlayerSortMenu : public test::TestEnvironment {};

TEST_F(PlayerSortMenu, CheckingTakesOnlyTheItemOfItsOwnNameAndTag)
{
    QMenu menu;
    QAction* separator = menu.addSeparator();
    // All three actions carry tag 6, but only one also has the name that goes with it, mnuSort7:
    // the number in a name is the tag plus one.
    separator->setData(6);
    QAction* seventh = menu.addAction(u"Sort by entry number"_s);
    seventh->setObjectName(u"mnuSort7"_s);
    seventh->setData(6);
    seventh->setCheckable(true);
    QAction* stranger = menu.addAction(u"Other"_s);
    stranger->setData(6);
    stranger->setCheckable(true);
    CheckSortMenuItem(6, menu);
    EXPECT_TRUE(seventh->isChecked());
    EXPECT_FALSE(separator->isChecked());
    EXPECT_FALSE(stranger->isChecked());
}

TEST_F(PlayerSortMenu, TheMenuShowsTheStoredOrderAndAChoiceIsStoredBeforeTheListsRefill)
{
    WritePlayerSortOrder(4);
    std::vector<int> refills;
    // Reading the setting inside the callback shows that the choice was stored first; a remaining
    // -1 would mean the callback did not run.
    int storedAtRefill = -1;
    QMenu* menu = NewPlayerSortMenu(nullptr, [&](int ASort) {
        refills.push_back(ASort);
        storedAtRefill = ReadPlayerSortOrder();
    });
    // The menu was made without a parent, so this pointer frees it.
    const std::unique_ptr<QMenu> owner(menu);
    QStringList names;
    QList<QAction*> items;
    for (QAction* item : menu->actions())
        if (!item->isSeparator()) {
            names << item->objectName();
            items << item;
        }
    EXPECT_EQ(names, (QStringList{u"mnuSort1"_s, u"mnuSort2"_s, u"mnuSort3"_s, u"mnuSort4"_s, u"mnuSort5"_s,
                                  u"mnuSort6"_s, u"mnuSort7"_s}));
    EXPECT_EQ(menu->actions().size(), 10) << "three separators between the groups";
    EXPECT_TRUE(items.at(4)->isChecked());
    EXPECT_EQ(items.at(6)->text(), u"Sort by entry number"_s);

    // Orders count from 0, so the item at 1, mnuSort2, stores 1.
    items.at(1)->trigger();
    EXPECT_EQ(refills, std::vector<int>{1});
    EXPECT_EQ(storedAtRefill, 1);
    EXPECT_EQ(Setting::Sortplayers.Read(), 1);
    EXPECT_TRUE(items.at(1)->isChecked());
    EXPECT_FALSE(items.at(4)->isChecked());
}

}  // namespace
