/*
 * Fills a menu with the computer-opponent templates and puts a template's rating text on a label;
 * a failure to get the template file's name is shown to the user.
 */
#include "ui/games/AutoplayMenu.h"

#include "domain/util/MessageBoxes.h"
#include "storage/db/ProgramFolders.h"
#include "storage/games/QovAutoplay.h"
#include "ui/widgets/ShownText.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>

namespace qov {

void FillTemplateMenu(QMenu& AMenu, const QIcon& APicture)
{
    // Emptied before the file name is looked up, so a failed lookup or fill leaves an empty menu
    // instead of the earlier choices.
    AMenu.clear();
    const Result<QString> file = GetAutoplayFilename();
    if (!file) {
        ShowError(file.error());
        return;
    }
    TQovItemList templates;
    if (!TQovUtil::FillAutoplayList(templates, file.value(), false))
        return;
    auto* group = new QActionGroup(&AMenu);
    group->setExclusive(true);
    for (const TQovListItem& item : templates) {
        QAction* action = AMenu.addAction(APicture, MenuItemText(item.Text));
        action->setCheckable(true);
        action->setData(item.Object);
        group->addAction(action);
    }
}

void ShowAutoplayRating(QLabel& ALabel, const TQovAutoplay& ATemplate)
{
    ALabel.setText(ATemplate.RatingText());
}

}  // namespace qov
