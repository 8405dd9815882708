#pragma once

#include "engine/shell/RecentFiles.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace qov {

// The recent-files menu: the entries of a recent-files list at the end of a
// menu, newest first, below a separator headed "Database history". Choosing
// an entry calls OnClick with its full name.
class THistoryList : public QObject {
    Q_OBJECT

public:
    explicit THistoryList(QObject* AOwner = nullptr);
    ~THistoryList() override;

    // The menu that receives the entries; set once (later settings are
    // ignored). A menu without items first gets a disabled "(none)" item.
    // Setting it loads the stored list.
    QMenu* BaseMenu() const { return FBaseMenu; }
    void SetBaseMenu(QMenu* AMenu);

    TRecentFiles& List() { return FList; }
    const TRecentFiles& List() const { return FList; }

    // Puts a file at the top (TRecentFiles::Add) and shows it.
    void addFilename(const QString& AFilename);
    void saveToRegistry() const { FList.Save(); }

    int Count() const { return FList.Count(); }
    // The menu item of entry AIndex (0 = newest), or nullptr.
    QAction* getItem(int AIndex) const;

    std::function<void(THistoryList& Sender, const QString& AFilename)> OnClick;

private:
    void Rebuild();

    TRecentFiles FList;
    QPointer<QMenu> FBaseMenu;
    QPointer<QAction> FPlaceholder;
    QPointer<QAction> FSeparator;
    QList<QPointer<QAction>> FEntries;
};

}  // namespace qov
