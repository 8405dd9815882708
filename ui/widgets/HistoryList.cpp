#include "ui/widgets/HistoryList.h"

#include "ui/widgets/ShownText.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace qov {

THistoryList::THistoryList(QObject* AOwner) : QObject(AOwner)
{
    FList.OnChange = [this] { Rebuild(); };
}

THistoryList::~THistoryList()
{
    FList.OnChange = nullptr;
}

void THistoryList::SetBaseMenu(QMenu* AMenu)
{
    if (FBaseMenu || !AMenu)
        return;
    FBaseMenu = AMenu;
    if (AMenu->actions().isEmpty()) {
        FPlaceholder = AMenu->addAction(QStringLiteral("(none)"));
        FPlaceholder->setEnabled(false);
    }
    FList.Load();
    Rebuild();
}

void THistoryList::addFilename(const QString& AFilename)
{
    FList.Add(AFilename);
}

QAction* THistoryList::getItem(int AIndex) const
{
    return AIndex >= 0 && AIndex < FEntries.size() ? FEntries.at(AIndex).data() : nullptr;
}

void THistoryList::Rebuild()
{
    if (!FBaseMenu)
        return;
    for (const QPointer<QAction>& entry : std::as_const(FEntries))
        delete entry.data();
    FEntries.clear();
    if (FList.Files().isEmpty())
        return;
    // The placeholder gives way to the first entry when it is all the menu
    // holds; a menu with other items gets the heading once.
    if (FPlaceholder && FBaseMenu->actions().size() == 1 && !FPlaceholder->isEnabled())
        delete FPlaceholder.data();
    if (!FSeparator && !FBaseMenu->actions().isEmpty()) {
        FSeparator = FBaseMenu->addSeparator();
        FSeparator->setToolTip(QStringLiteral("Database history"));
        FSeparator->setText(QStringLiteral("Database history"));
    }
    for (const QString& file : FList.Files()) {
        QAction* entry = FBaseMenu->addAction(MenuItemText(QFileInfo(file).fileName()));
        entry->setData(file);
        connect(entry, &QAction::triggered, this, [this, file] {
            if (OnClick)
                OnClick(*this, file);
        });
        FEntries << entry;
    }
}

}  // namespace qov
