/*
 * Opens a score window for a match that was broken off, either directly by its id or after a
 * choice in a dialog. Both helpers fill a new window from the backup first and show it only when
 * that worked, so a failed restore deletes a window that was never shown. ResumeMatch turns their
 * pointer into its bool result.
 */
#include "ui/scoring/ScoreWindowResume.h"

#include "domain/util/MessageBoxes.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/RestorePrev.h"
#include "ui/scoring/ScoreWindowShared.h"
#include "ui/scoring/SimpleScoreWindow.h"
#include "ui/widgets/StatusBar.h"

#include <QListWidget>

namespace qov {

namespace {

const QString kNoBackup = QStringLiteral("No matches in the database !");

}  // namespace

QWidget* ResumeInClassicWindow(int AMatchId, QMdiArea* AArea)
{
    auto* window = new TfrmMain;
    window->stBar->SetPanelText(2, QString());
    if (!window->DoRestore(AMatchId)) {
        delete window;
        ShowError(kNoBackup);
        return nullptr;
    }
    ShowScoreWindow(window, AArea, window->OpeningState());
    window->ReadFloatReg();
    window->TellMatchResumed();
    return window;
}

QWidget* ResumeInSimpleWindow(int AMatchId, QMdiArea* AArea)
{
    auto* window = new TfrmScore;
    window->stBar->SetPanelText(2, QString());
    // The id travels in the last parameter, and an answer of 0 means that nothing was restored.
    if (SendMessage(window, msg::scorewindow::RestoreMatch, 0, AMatchId) == 0) {
        delete window;
        ShowError(kNoBackup);
        return nullptr;
    }
    ShowScoreWindow(window, AArea);
    window->TellMatchResumed();
    return window;
}

bool ResumeMatch(int AMatchId, QMdiArea* AArea)
{
    if (AMatchId > 0)
        return ResumeInClassicWindow(AMatchId, AArea) != nullptr;
    TfrmRestorePrev chooser;
    chooser.Fill();
    if (chooser.lstMatches->count() == 0) {
        ShowInfo(kNoBackup);
        return false;
    }
    const int kind = Dialogs().runDialog(chooser);
    const int match = chooser.SelectedMatchId();
    // Both a match id above 0 and one of the two known results are needed; closing the dialog in
    // another way opens nothing.
    if (match <= 0 || (kind != TfrmRestorePrev::mrClassic && kind != TfrmRestorePrev::mrSimple))
        return false;
    if (kind == TfrmRestorePrev::mrSimple)
        return ResumeInSimpleWindow(match, AArea) != nullptr;
    return ResumeInClassicWindow(match, AArea) != nullptr;
}

}  // namespace qov
