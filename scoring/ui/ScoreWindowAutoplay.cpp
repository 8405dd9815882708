/*
 * Runs the computer player on the right sheet and keeps its menu, status panels and input box in
 * step. Choosing a template loads it and marks the player active; from then on Resume, called with
 * whose turn it is, queues Apply, which starts the player or hands the input box back. After each
 * score the player switches itself off, so it needs a new Resume for every turn. Stop undoes all
 * of this.
 */
#include "scoring/ui/ScoreWindowAutoplay.h"

#include "core/db/SettingsCatalogue.h"
#include "games/AutoplayTemplates.h"
#include "games/ui/Autoplay.h"
#include "games/ui/AutoplayMenu.h"
#include "platform/ui/StatusBar.h"
#include "scoring/sheet/ScoreSheet.h"
#include "scoring/ui/ScoreGrid.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

const QString kOnHint = u"Doubleclick to turn off autoplay,\r\nRIGHT click to select or change autoplay template"_s;
const QString kOffHint = u"Double click or RIGHT click to show,\r\nselect and turn on autoplay"_s;

}  // namespace

TScoreWindowAutoplay::TScoreWindowAutoplay(QWidget& AWindow, TScoreGrid& ARightGrid, QLineEdit& AInput,
                                           TQovStatusBar& AStatus)
    : FWindow(AWindow), FGrid(ARightGrid), FInput(AInput), FStatus(AStatus)
{
    apAutoplay = new TAutoplay(&AWindow);
    apAutoplay->SetScoreGrid(&ARightGrid);
    apAutoplay->SetInputBox(&AInput);
    // Off until the computer's next turn: the visit it typed is on its way
    // into the input box.
    apAutoplay->OnScore = [](TAutoplay& ASender) { ASender.SetEnabled(false); };
    mnuAutoplay = new QMenu(&AWindow);
    FillMenu();
    // The window is the connection's context, so the link ends with the window; until then this
    // object must stay alive, because the handler uses it.
    QObject::connect(mnuAutoplay, &QMenu::triggered, &AWindow, [this](QAction* AItem) {
        // The clicked template goes on, or off when it is the one playing.
        const int id = AItem->data().toInt();
        // With template 5 playing, a click on 5 stops the computer, while a click on 7 changes to
        // template 7.
        Select(id, int(mnuAutoplay->actions().indexOf(AItem)), AItem->text(), !(FActive && FTemplate == id),
               FGrid.Sheet().MyTurnToThrow());
    });
    FStatus.SetPanelText(0, u"Autoplay OFF"_s);
    FStatus.SetPanelHint(0, kOffHint);
}

void TScoreWindowAutoplay::FillMenu()
{
    FillTemplateMenu(*mnuAutoplay, QIcon());
}

void TScoreWindowAutoplay::Resume(bool ARightThrows)
{
    // After the entry routine has given the input box back.
    QMetaObject::invokeMethod(
        &FWindow, [this, ARightThrows] { Apply(ARightThrows); }, Qt::QueuedConnection);
}

void TScoreWindowAutoplay::Apply(bool ARightThrows)
{
    // Stop may have run between the queueing and this call; the input box must then stay with the
    // operator.
    if (!FActive)
        return;
    // Read again at each turn, so a changed setting works from the next turn on.
    apAutoplay->SetInterval(unsigned(Setting::Autoplayint.Read()));
    apAutoplay->SetEnabled(ARightThrows);
    if (ARightThrows) {
        apAutoplay->FreezeWhileAutoplay(&FWindow, true);
    } else {
        // The sheet keeps refusing an editor of its own: the window makes
        // every correction.
        apAutoplay->CloseWaitForm();
        FGrid.Sheet().SetAutoplayOn(false);
        FInput.setEnabled(true);
    }
    FStatus.SetPanelHint(0, kOnHint);
}

// Also clears the active flag, which turns an Apply still waiting in the queue into a no-op. The
// template id is kept, but counts only together with that flag.
void TScoreWindowAutoplay::Stop()
{
    apAutoplay->SetEnabled(false);
    apAutoplay->CloseWaitForm();
    FGrid.Sheet().SetAutoplayOn(false);
    FInput.setEnabled(true);
    for (QAction* item : mnuAutoplay->actions())
        item->setChecked(false);
    FActive = false;
    FStatus.SetPanelText(0, u"Autoplay OFF"_s);
    FStatus.SetPanelHint(0, kOffHint);
    FStatus.SetPanelText(1, QString());
}

void TScoreWindowAutoplay::Select(int ATemplateId, int AIndex, const QString& ACaption, bool AOn, bool ARightThrows)
{
    if (!AOn) {
        Stop();
        return;
    }
    // An index outside the menu, such as -1, gives null and no item is checked.
    if (QAction* item = mnuAutoplay->actions().value(AIndex))
        item->setChecked(true);
    // Menu texts mark their shortcut key with an ampersand: "&Easy" appears as "Easy".
    FStatus.SetPanelText(1, QString(ACaption).remove(u'&'));
    FStatus.SetPanelText(0, u"Autoplay ON"_s);
    // Set before Resume, since Apply does nothing while the flag is false.
    FActive = true;
    FTemplate = ATemplateId;
    LoadAutoplayTemplate(apAutoplay->Base(), ATemplateId);
    // While the left side throws nothing is queued, and the computer waits for the next Resume.
    if (ARightThrows)
        Resume(true);
}

// Always switches on, even for the template already playing, unlike a click in the menu. Without a
// menu item the caption is empty.
void TScoreWindowAutoplay::Choose(int ATemplateId, int AIndex, bool ARightThrows)
{
    const QAction* item = mnuAutoplay->actions().value(AIndex);
    Select(ATemplateId, AIndex, item ? item->text() : QString(), true, ARightThrows);
}

void TScoreWindowAutoplay::IndicatorDoubleClick()
{
    if (FActive)
        Stop();
    else
        mnuAutoplay->popup(QCursor::pos());
}

}  // namespace qov
