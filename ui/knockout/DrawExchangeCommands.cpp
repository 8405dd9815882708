// The tournament window's commands of the draw exchange file.

#include "ui/knockout/DrawExchangeCommands.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawExchange.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/Dialogs.h"
#include "storage/db/ProgramFolders.h"
#include "storage/knockout/QovTournaments.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/WorkingWindow.h"

#include <QFileInfo>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The settings value of the folder of the last exchange file.
const QString kExchangeFolderKey = u"DrawExpImpDir"_s;

// The file dialog of an exchange file in the folder of the last one (the
// export folder before the first).
void StartInExchangeFolder(TQovDialog& ADialog)
{
    // Set first, so that the export folder is already in place as the fallback when the folder of
    // the last file is asked for.
    ADialog.SetInitdir(GetExportFolder(false));
    ADialog.SetInitdir(ADialog.Getlastpath(kExchangeFolderKey));
}

void KeepExchangeFolder(const TQovDialog& ADialog)
{
    // Keeps the folder without the file name. Export and import share the key, so an import starts
    // where the last export went.
    ADialog.Writepath(QFileInfo(ADialog.Filename()).absolutePath(), kExchangeFolderKey);
}

}  // namespace

TDrawExchangeCommands::TDrawExchangeCommands(DbConnection& AConnection) : FConnection(AConnection) {}

void TDrawExchangeCommands::ExportDraw(const DrawSheet& AMain)
{
    // Without an open tournament the command ends silently, before any dialog.
    if (AMain.TournamentId() <= 0)
        return;
    TQovDialog dialog(TQovFiletypes::ftDraw);
    StartInExchangeFolder(dialog);
    dialog.SetFilename(CleanFileTitle(AMain.Title()) + u".dre"_s);
    if (!dialog.Save())
        return;
    ExportDrawFile(AMain.TournamentId(), dialog.Filename());
    // Runs after a failed export too, since ExportDrawFile reports its failure itself and returns
    // nothing.
    KeepExchangeFolder(dialog);
}

void TDrawExchangeCommands::ExportSelectedDraw(const TQovTournaments* ATournament)
{
    if (!ATournament) {
        ShowError(u"Tournament not found !"_s);
        return;
    }
    // Never shown: it only works out the start folder, and the request below brings up the dialog
    // with its own caption and filter.
    TQovDialog folder(TQovFiletypes::ftDraw);
    StartInExchangeFolder(folder);
    FileRequest request;
    request.save = true;
    request.caption = u"Export draw in Qov import file format"_s;
    request.filter = DialogFilter(u"Qov draw export file (*.dre)|*.dre"_s);
    request.initialDir = folder.Initdir();
    request.fileName = CleanFileTitle(ATournament->Tournamentname + ATournament->IdPlayertype());
    request.defaultExt = u"dre"_s;
    // An empty list means the operator cancelled.
    const QStringList names = Dialogs().fileNames(request);
    if (!names.isEmpty())
        ExportDrawFile(ATournament->Id, names.first());
}

void TDrawExchangeCommands::ExportDrawFile(int ATournamentId, const QString& AFilename)
{
    // The lambda limits the life of the working window, so it is gone before one of the messages
    // below appears.
    const Result<TDrawExport> written = [&] {
        const WorkingWindowShown working(u"PROCESSING DATA..."_s);
        return ExportDrawToFile(FConnection, ATournamentId, AFilename);
    }();
    // A refused team draw is a successful Result with a value of its own, so it is tested only
    // once an error is ruled out.
    if (!written)
        ShowFailure(written.error());
    else if (written.value() == TDrawExport::TeamDrawRefused)
        ShowInfo(u"Export of team draws are not supportet at the moment !"_s);
    else
        ShowInfo(u"Export done !"_s);
}

std::optional<int> TDrawExchangeCommands::ImportDraw()
{
    TQovDialog dialog(TQovFiletypes::ftDraw);
    StartInExchangeFolder(dialog);
    if (!dialog.Open())
        return std::nullopt;
    // Kept before the import, so the next dialog starts in this folder even if the file turns out
    // to be unusable.
    KeepExchangeFolder(dialog);
    const Result<int> imported = [&] {
        const WorkingWindowShown working(u"IMPORTING DATA..."_s);
        return ImportDrawFile(FConnection, dialog.Filename());
    }();
    if (!imported) {
        ShowFailure(imported.error());
        // The failure has been told by now; the caller cannot tell it from a cancelled dialog and
        // need not report it.
        return std::nullopt;
    }
    return imported.value();
}

}  // namespace qov
