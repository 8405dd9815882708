#include "ui/publishing/ScoreXmlImport.h"

#include "domain/util/MessageBoxes.h"
#include "engine/publishing/ScoreReplayPlan.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/widgets/QovDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <optional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The file read and checked whole; the message shown when it is refused.
std::optional<TScoreXmlBody> PlayableFile(const QString& AFilename)
{
    Result<TScoreXmlBody> body = LoadBODY(AFilename);
    if (!body) {
        ShowError(body.error());
        return std::nullopt;
    }
    if (const QString fault = ScoreReplayFault(body.value()); !fault.isEmpty()) {
        ShowError(u"The file %1 is not a score file: %2."_s.arg(AFilename, fault));
        return std::nullopt;
    }
    return body.take();
}

void PlayFile(QWidget* AWindow, QAction* AMenuItem, const TScoreXmlBody& ABody)
{
    const QPointer<QWidget> window(AWindow);
    const QPointer<QAction> item(AMenuItem);
    const bool itemEnabled = item && item->isEnabled();
    if (item)
        item->setEnabled(false);
    // Once the window has refused a visit because its match is over, the
    // file's other visits are left out: one refusal is enough.
    bool visitsTaken = true;
    for (const TReplayMessage& message : ScoreReplayMessages(ABody)) {
        if (!window)
            break;
        const bool visit = message.Msg == msg::scorewindow::EnterVisit;
        if (visit && !visitsTaken)
            continue;
        if (SendMessage(window, message.Msg, message.WParam, message.LParam) == 0 && visit)
            visitsTaken = false;
        if (message.ServeQueue)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (item)
        item->setEnabled(itemEnabled);
}

}  // namespace

void ImportScoresFromXML(QWidget* AWindow, QAction* AMenuItem, const QString& AFilename)
{
    QString filename = AFilename;
    if (filename.isEmpty()) {
        TQovDialog dialog(TQovFiletypes::ftXML);
        dialog.SetTitle(u"Open Qov XML import file"_s);
        dialog.SetInitdir(ScoreXmlFolder());
        if (!dialog.Open())
            return;
        filename = dialog.Filename();
        Setting::ExpScores.Write(dialog.Filepath());
    }
    if (const std::optional<TScoreXmlBody> body = PlayableFile(filename))
        PlayFile(AWindow, AMenuItem, *body);
}

TfrmMain* CreateMatchFromXML(const QString& AFilename, TQovSetupGame& ASetup, QMdiArea* AArea,
                             DbConnection& AConnection)
{
    const std::optional<TScoreXmlBody> body = PlayableFile(AFilename);
    if (!body)
        return nullptr;
    TfrmMain* window = OpenClassicScoreWindow(ASetup, AArea, AConnection);
    if (!window)
        return nullptr;
    window->cmdSwitch->hide();
    window->strScore1->Sheet().SetAllowEdit(false);
    window->strScore2->Sheet().SetAllowEdit(false);
    PlayFile(window, window->mnuImportScores, *body);
    return window;
}

}  // namespace qov
