// The tournament window's commands of the draw exchange file: the draw of the
// open or of the selected tournament exported, and a file imported as a new
// tournament.

#include "ui/knockout/DrawWindow.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawExchange.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/Dialogs.h"
#include "storage/db/ProgramFolders.h"
#include "storage/knockout/QovTournaments.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/widgets/QovDialog.h"

#include <QApplication>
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
    ADialog.SetInitdir(GetExportFolder(false));
    ADialog.SetInitdir(ADialog.Getlastpath(kExchangeFolderKey));
}

void KeepExchangeFolder(const TQovDialog& ADialog)
{
    ADialog.Writepath(QFileInfo(ADialog.Filename()).absolutePath(), kExchangeFolderKey);
}

}  // namespace

void TfrmDraw::ExportDrawCommand()
{
    const DrawSheet& main = MainSheet().Sheet();
    if (main.TournamentId() <= 0)
        return;
    TQovDialog dialog(TQovFiletypes::ftDraw);
    StartInExchangeFolder(dialog);
    dialog.SetFilename(CleanFileTitle(main.Title()) + u".dre"_s);
    if (!dialog.Save())
        return;
    ExportDrawFile(main.TournamentId(), dialog.Filename());
    KeepExchangeFolder(dialog);
}

void TfrmDraw::ExportSelectedDrawCommand()
{
    const TQovTournaments* tournament = SelectedTournament();
    if (!tournament) {
        ShowError(u"Tournament not found !"_s);
        return;
    }
    TQovDialog folder(TQovFiletypes::ftDraw);
    StartInExchangeFolder(folder);
    FileRequest request;
    request.save = true;
    request.caption = u"Export draw in Qov import file format"_s;
    request.filter = DialogFilter(u"Qov draw export file (*.dre)|*.dre"_s);
    request.initialDir = folder.Initdir();
    request.fileName = CleanFileTitle(tournament->Tournamentname + tournament->IdPlayertype());
    request.defaultExt = u"dre"_s;
    const QStringList names = Dialogs().fileNames(request);
    if (!names.isEmpty())
        ExportDrawFile(tournament->Id, names.first());
}

void TfrmDraw::ExportDrawFile(int ATournamentId, const QString& AFilename)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<void> written = ExportDrawToFile(FConnection, ATournamentId, AFilename);
    QApplication::restoreOverrideCursor();
    if (!written) {
        ShowError(written.error());
        return;
    }
    ShowInfo(u"Export done !"_s);
}

void TfrmDraw::ImportDrawCommand()
{
    TQovDialog dialog(TQovFiletypes::ftDraw);
    StartInExchangeFolder(dialog);
    if (!dialog.Open())
        return;
    KeepExchangeFolder(dialog);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<int> imported = ImportDrawFile(FConnection, dialog.Filename());
    QApplication::restoreOverrideCursor();
    if (!imported) {
        ShowError(imported.error());
        return;
    }
    RefillTournamentList();
    SelectTournament(imported.value());
}

}  // namespace qov
