/*
 * Turns a score file into a match in two ways: replayed as messages into an open score window, or
 * stored straight into the database. Both first pass through PlayableFile, which shows the reason
 * for a refusal itself, so the callers just stop when it gives nothing. The replay depends on the
 * window staying alive and on its answers to the visits, while the direct way needs no window.
 */
#include "ui/publishing/ScoreXmlImport.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/publishing/ScoreReplayPlan.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "engine/publishing/ScoreXmlMatch.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/scoring/FinalTeamLegDialog.h"
#include "ui/widgets/QovDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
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
    // An empty fault text means that the file can be replayed.
    if (const QString fault = ScoreReplayFault(body.value()); !fault.isEmpty()) {
        ShowError(u"The file %1 is not a score file: %2."_s.arg(AFilename, fault));
        return std::nullopt;
    }
    return body.take();
}

void PlayFile(QWidget* AWindow, QAction* AMenuItem, const TScoreXmlBody& ABody)
{
    // Handling events below can destroy the window or the menu item, so both are held by pointers
    // that then turn null.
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
        // An answer of 0 counts as a refusal for a visit alone. If the second of five visits gets
        // 0, visits three to five are skipped, but the other messages are still sent.
        if (SendMessage(window, message.Msg, message.WParam, message.LParam) == 0 && visit)
            visitsTaken = false;
        // User input stays queued, so no key or click can land between two visits.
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
        // The folder is kept before the file is checked, so it is remembered even if the file is
        // then refused.
        Setting::ExpScores.Write(dialog.Filepath());
    }
    if (const std::optional<TScoreXmlBody> body = PlayableFile(filename))
        PlayFile(AWindow, AMenuItem, *body);
}

int CreateMatchFromXML(const QString& AFilename, const TQovSetupGame& ASetup, QMdiArea* AArea,
                       DbConnection& AConnection)
{
    const std::optional<TScoreXmlBody> body = PlayableFile(AFilename);
    if (!body)
        return 0;
    // The choice needs a dialog, so it is handed to the storing code as a callback.
    const auto chooseDecidingLeg = [](TMatchRecorder& ARecorder, const ScoreSheet& ALeft, const TQovTeamData& ALeftTeam,
                                      const TQovTeamData& ARightTeam, TQovTopPanelData& AStrip) {
        DecidingTeamLeg(ARecorder, ALeft.LegsWon(), ALeftTeam, ARightTeam, AStrip.Players.Leftvalue,
                        AStrip.Players.Rightvalue, AStrip);
    };
    const Result<int> stored = StoreMatchFromScoreXml(*body, ASetup, AConnection, chooseDecidingLeg);
    if (!stored) {
        ShowError(stored.error());
        return 0;
    }
    // The match is already stored here; without an area just the notice is left out.
    if (AArea)
        PostMessage(AArea->window(), msg::mainwindow::Command, 0, msg::mainwindow::mcMatchLogChanged);
    return stored.value();
}

}  // namespace qov
