/*
 * Builds the menu that picks the sort order of players and keeps the choice in the settings. The
 * order is a number from 0 that serves as caption index, item data and stored value alike. A
 * choice is stored first, then ticked, then reported to the caller.
 */
#include "ui/widgets/PlayerSortMenu.h"

#include "storage/db/SettingsCatalogue.h"

#include <QAction>
#include <QMenu>

#include <iterator>

namespace qov {

namespace {

using namespace Qt::StringLiterals;

// The position is the stored value, so moving a caption changes what a saved setting means.
const char* const SortCaptions[] = {
    "Lastname, Firstname - Teamname", "Firstname, Lastname - Teamname", "Teamname - Lastname, Firstname",
    "Teamname - Firstname, Lastname", "Shortteam - Lastname, Firstname", "Shortteam - Firstname, Lastname",
    "Sort by entry number",
};

}  // namespace

int ReadPlayerSortOrder()
{
    return Setting::Sortplayers.Read();
}

void WritePlayerSortOrder(int AValue)
{
    Setting::Sortplayers.Write(AValue);
}

void CheckSortMenuItem(int AValue, QMenu& AMenu)
{
    const QString name = u"mnuSort"_s + QString::number(AValue + 1);
    const QList<QAction*> items = AMenu.actions();
    // Value 0 belongs to "mnuSort1". A value that no item has clears every tick.
    for (QAction* item : items)
        item->setChecked(!item->isSeparator() && item->data().toInt() == AValue && item->objectName() == name);
}

QMenu* NewPlayerSortMenu(QWidget* AParent, std::function<void(int)> AOnSort)
{
    auto* menu = new QMenu(AParent);
    menu->setObjectName(u"mnuSortPlayer"_s);
    for (int sort = 0; sort < int(std::size(SortCaptions)); ++sort) {
        if (sort == 2 || sort == 4 || sort == 6)
            menu->addSeparator();
        QAction* item = menu->addAction(QString::fromLatin1(SortCaptions[sort]));
        item->setObjectName(u"mnuSort"_s + QString::number(sort + 1));
        item->setData(sort);
        item->setCheckable(true);
        QObject::connect(item, &QAction::triggered, menu, [menu, sort, AOnSort] {
            WritePlayerSortOrder(sort);
            // A click toggles a checkable item by itself, so choosing the ticked one again would
            // clear it without this.
            CheckSortMenuItem(sort, *menu);
            AOnSort(sort);
        });
    }
    CheckSortMenuItem(ReadPlayerSortOrder(), *menu);
    return menu;
}

}  // namespace qov
