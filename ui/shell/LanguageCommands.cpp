/*
 * Exports the main window's menu texts to a language file and loads such a file back into the
 * menus. For the export, MenuTextItems walks the menu bar into a tree of plain items that
 * WriteLanguageFile stores. Loading and resetting work through the stored language file name,
 * which ApplyLanguageFile relies on, so the name has to be set before the texts are applied.
 */
#include "ui/shell/LanguageCommands.h"

#include "domain/util/MessageBoxes.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/shell/MainWindow.h"
#include "ui/widgets/QovDialog.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace qov {

namespace {

TMenuTextItem TextItem(const QAction& AAction)
{
    TMenuTextItem item;
    item.Name = AAction.objectName();
    // Qt keeps a shortcut text behind a tab, so "&Open\tCtrl+O" is exported as "&Open"; a
    // separator becomes "-".
    item.Caption = AAction.isSeparator() ? QStringLiteral("-") : AAction.text().section(QLatin1Char('\t'), 0, 0);
    item.Hint = AAction.statusTip();
    item.Visible = AAction.isVisible();
    // Submenus are followed to any depth; an action without a menu ends the recursion with no
    // children.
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
    const std::vector<TMenuTextItem> menu = MenuTextItems(*AMainWindow.menuBar());
    if (menu.empty())
        return;
    TQovDialog dialog(TQovFiletypes::ftIniFile);
    const QString lastPath = dialog.Getlastpath(Setting::Langpath.Key.ValueName());
    dialog.SetInitdir(lastPath.isEmpty() ? ProgramFolder() : lastPath);
    dialog.SetFilename(QStringLiteral("lang%1.ini")
                           .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmm"))));
    if (!dialog.Save())
        return;
    // The folder is remembered once the dialog is accepted, even if writing the file then fails.
    dialog.Writepath(QDir::cleanPath(dialog.Filepath()), Setting::Langpath.Key.ValueName());
    if (const Result<void> written = WriteLanguageFile(dialog.Filename(), menu); !written) {
        ShowRecordError(written.error(), &AMainWindow);
        return;
    }
    ShellExecute(ProgramFolder(), TQovShellOperation::soOpen);
}

void mnuLoadLangClick(TfrmMDImain& AMainWindow)
{
    TQovDialog dialog(TQovFiletypes::ftIniFile);
    dialog.SetInitdir(dialog.Getlastpath(Setting::Langpath.Key.ValueName()));
    if (!dialog.Open())
        return;
    dialog.Writepath(QDir::cleanPath(dialog.Filepath()), Setting::Langpath.Key.ValueName());
    // Kept so that a file that cannot be applied does not stay set as the language file: the old
    // name goes back before the error is shown.
    const QString previous = GetLanguageFile();
    SetLanguageFile(dialog.Filename());
    if (const Result<void> applied = ApplyLanguageFile(&AMainWindow); !applied) {
        SetLanguageFile(previous);
        ShowRecordError(applied.error(), &AMainWindow);
    }
}

void mnuResetLangClick()
{
    SetLanguageFile(QString());
    ShowInfo(QStringLiteral("Please restart Tolvane!"));
}

}  // namespace qov
