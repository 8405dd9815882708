#include "ui/shell/LanguageCommands.h"

#include "domain/util/MessageBoxes.h"
#include "storage/db/RecordConnection.h"
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace qov {

namespace {

TMenuTextItem TextItem(const QAction& AAction)
{
    TMenuTextItem item;
    item.Name = AAction.objectName();
    item.Caption = AAction.isSeparator() ? QStringLiteral("-") : AAction.text().section(QLatin1Char('\t'), 0, 0);
    item.Hint = AAction.statusTip();
    item.Visible = AAction.isVisible();
    if (const QMenu* menu = AAction.menu())
        for (const QAction* child : menu->actions())
            item.Children.push_back(TextItem(*child));
    return item;
}

}  // namespace

std::vector<TMenuTextItem> MenuTextItems(const QMenuBar& AMenuBar)
{
    std::vector<TMenuTextItem> items;
    for (const QAction* action : AMenuBar.actions())
        items.push_back(TextItem(*action));
    return items;
}

void mnuSaveLangClick(TfrmMDImain& AMainWindow)
{
    const Result<QString> written = ExportLanguageFile(MenuTextItems(*AMainWindow.menuBar()));
    if (!written)
        ShowRecordError(written.error(), &AMainWindow);
}

void mnuLoadLangClick(TfrmMDImain& AMainWindow)
{
    LoadLanguageFile(&AMainWindow);
}

void mnuResetLangClick()
{
    SetLanguageFile(QString());
    ShowInfo(QStringLiteral("Please restart Tolvane!"));
}

}  // namespace qov
