#include "ui/publishing/ScoreXmlImport.h"

#include "domain/util/MessageBoxes.h"
#include "engine/publishing/ScoreReplayPlan.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/widgets/QovDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace qov {

using namespace Qt::StringLiterals;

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
    const Result<TScoreXmlBody> body = LoadBODY(filename);
    if (!body) {
        ShowError(body.error());
        return;
    }

    const QPointer<QWidget> window(AWindow);
    const QPointer<QAction> item(AMenuItem);
    const bool itemEnabled = item && item->isEnabled();
    if (item)
        item->setEnabled(false);
    // Once the window has refused a visit because its match is over, the
    // file's other visits are left out: one refusal is enough.
    bool visitsTaken = true;
    for (const TReplayMessage& message : ScoreReplayMessages(body.value())) {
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

}  // namespace qov
