/*
 * Runs the dialogs for adding a flag picture and renaming a flag, and passes the answers to a
 * TQovFlags record. Input is checked before storing: the picture must load and a name must not be
 * blank. Cancelling ends a command silently with false, while a failure is shown first.
 */
#include "ui/widgets/FlagCommands.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "platform/Dialogs.h"
#include "storage/db/QovFlags.h"
#include "ui/widgets/QovDialog.h"

#include <QFileInfo>
#include <QImage>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> AskFlagName(const QString& AProposed)
{
    TextInputRequest request;
    request.caption = ProgramTitle();
    request.prompt = u"Enter name:"_s;
    request.value = AProposed;
    std::optional<QString> name = Dialogs().inputText(request);
    if (name)
        *name = name->trimmed();
    // A name of spaces alone is trimmed to nothing and treated like a cancelled dialog.
    if (name && name->isEmpty())
        return std::nullopt;
    return name;
}

}  // namespace

bool AddFlagFromFile(TQovFlags& AFlag, int AFlagId)
{
    TQovDialog dialog(TQovFiletypes::ftPics);
    dialog.SetTitle(u"Add flag, logo or graphics"_s);
    if (!dialog.Open())
        return false;
    // The picture is loaded just to test it, before a name is asked for.
    if (QImage(dialog.Filename()).isNull()) {
        ShowError(u"%1 is no picture !"_s.arg(dialog.Filename()));
        return false;
    }
    if (AFlagId < 1) {
        const std::optional<QString> name = AskFlagName(QFileInfo(dialog.Filename()).completeBaseName());
        if (!name)
            return false;
        AFlag.SetText(*name);
    }
    if (const Result<void> added = AFlag.AddFlag(AFlagId, dialog.Filename()); !added) {
        ShowError(added.error());
        return false;
    }
    return AFlag.Id() > 0;
}

bool EditFlagName(int AFlagId, QString& AName)
{
    TQovFlags flag;
    if (const Result<void> loaded = flag.Fillflag(AFlagId); !loaded) {
        ShowError(loaded.error());
        return false;
    }
    const std::optional<QString> name = AskFlagName(flag.Text());
    if (!name)
        return false;
    flag.SetText(*name);
    if (const Result<void> stored = flag.EditFlag(AFlagId); !stored) {
        ShowError(stored.error());
        return false;
    }
    // Assigned after the store succeeded, so AName keeps its old value on failure or cancel.
    AName = *name;
    return true;
}

}  // namespace qov
