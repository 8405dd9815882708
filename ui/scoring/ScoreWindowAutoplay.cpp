/*
 * Lets the computer throw for the right side, through one of two players: apAutoplay, set up from
 * a template, or apAutoplayBig, which replays recorded legs. Tag 1 on the second says that a
 * replay is chosen, and FActive says whether autoplay is on at all. Select and StartReplay set
 * this state, Resume queues Apply, and Apply starts the chosen player on the right side's turn or
 * gives the input back on the left's. Each player switches itself off when it scores, so every
 * computer turn needs a new Resume.
 */
#include "ui/scoring/ScoreWindowAutoplay.h"

#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/games/AutoplayTemplates.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/games/Autoplay.h"
#include "ui/games/AutoplayMenu.h"
#include "ui/games/Autoplayer.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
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
                                           TQovStatusBar& AStatus, TQovTopPanel& AStrip)
    : FWindow(AWindow), FGrid(ARightGrid), FInput(AInput), FStatus(AStatus), FStrip(AStrip)
{
    apAutoplay = new TAutoplay(&AWindow);
    apAutoplay->SetScoreGrid(&ARightGrid);
    apAutoplay->SetInputBox(&AInput);
    apAutoplay->SetEnabledunk(Setting::Dunksound.Read());
    // Off until the computer's next turn: the visit it typed is on its way
    // into the input box.
    apAutoplay->OnScore = [](TAutoplay& ASender) { ASender.SetEnabled(false); };
    apAutoplayBig = new TAutoplayer(&AWindow);
    apAutoplayBig->SetScoreGrid(&ARightGrid);
    apAutoplayBig->SetInputBox(&AInput);
    apAutoplayBig->OnScore = [](TAutoplayer& ASender) { ASender.SetEnabled(false); };
    apAutoplayBig->OnChangeWho = [this](TAutoplayer&, const QString& AWho) { ChangeWho(AWho); };
    mnuAutoplay = new QMenu(&AWindow);
    FillMenu();
    QObject::connect(mnuAutoplay, &QMenu::triggered, &AWindow, [this](QAction* AItem) {
        // The clicked template goes on, or off when it is the one playing.
        const int id = AItem->data().toInt();
        // With template 7 playing, a click on 7 turns autoplay off and a click on 3 changes to 3.
        // FTemplate outlives both Stop and the start of a replay, so the number alone does not
        // prove that the template is playing; hence the other two tests.
        Select(id, int(mnuAutoplay->actions().indexOf(AItem)), AItem->text(),
               !(FActive && !Replaying() && FTemplate == id),
               FGrid.Sheet().MyTurnToThrow());
    });
    FStatus.SetPanelText(0, u"Autoplay OFF"_s);
    FStatus.SetPanelHint(0, kOffHint);
}

void TScoreWindowAutoplay::FillMenu()
{
    FillTemplateMenu(*mnuAutoplay, QIcon());
}

// The side is fixed when the call is queued, not when Apply runs. FWindow is the context object,
// so Qt drops the call if the window is destroyed first.
void TScoreWindowAutoplay::Resume(bool ARightThrows)
{
    // After the entry routine has given the input box back.
    QMetaObject::invokeMethod(
        &FWindow, [this, ARightThrows] { Apply(ARightThrows); }, Qt::QueuedConnection);
}

void TScoreWindowAutoplay::Apply(bool ARightThrows)
{
    // Stop or Pause may have come between the queuing and this call.
    if (!FActive)
        return;
    // Read anew for each turn, so a changed setting counts from the next one.
    const unsigned interval = unsigned(Setting::Autoplayint.Read());
    if (Replaying()) {
        apAutoplayBig->SetInterval(interval);
        if (ARightThrows) {
            apAutoplayBig->FreezeWhileAutoplay(&FWindow, true);
            apAutoplayBig->SetEnabled(true);
        } else {
            apAutoplayBig->SetEnabled(false);
            Release();
        }
    } else {
        apAutoplay->SetInterval(interval);
        apAutoplay->SetEnabled(ARightThrows);
        if (ARightThrows)
            apAutoplay->FreezeWhileAutoplay(&FWindow, true);
        else
            Release();
    }
    FStatus.SetPanelHint(0, kOnHint);
}

// Gives the input back to a person and closes the forms of both players, whichever was in use.
// FActive stays as it is, so autoplay goes on with the right side's next turn.
void TScoreWindowAutoplay::Release()
{
    // The sheet keeps refusing an editor of its own: the window makes every
    // correction.
    apAutoplay->CloseWaitForm();
    apAutoplayBig->CloseDartForm();
    FGrid.Sheet().SetAutoplayOn(false);
    FInput.setEnabled(true);
    FInput.show();
}

void TScoreWindowAutoplay::Stop()
{
    apAutoplay->SetEnabled(false);
    apAutoplayBig->SetEnabled(false);
    // Ends the replay choice, so Replaying() is false from here on. The recorded legs themselves
    // are not cleared here.
    apAutoplayBig->Tag = 0;
    Release();
    for (QAction* item : mnuAutoplay->actions())
        item->setChecked(false);
    FActive = false;
    // A Continue that comes after Stop must find nothing to take up again.
    FPaused = false;
    FStatus.SetPanelText(0, u"Autoplay OFF"_s);
    FStatus.SetPanelHint(0, kOffHint);
    FStatus.SetPanelText(1, QString());
}

// Switches the players off but keeps template, replay tag, menu marks and status texts for
// Continue. The result tells the caller whether autoplay was on. Release is not called, so the
// input box stays as it was.
bool TScoreWindowAutoplay::Pause()
{
    if (!FActive)
        return false;
    apAutoplay->SetEnabled(false);
    apAutoplayBig->SetEnabled(false);
    FActive = false;
    FPaused = true;
    return true;
}

void TScoreWindowAutoplay::Continue(bool ARightThrows)
{
    if (!FPaused)
        return;
    FPaused = false;
    // Must be set again, or the queued Apply would return at once.
    FActive = true;
    Resume(ARightThrows);
}

void TScoreWindowAutoplay::Select(int ATemplateId, int AIndex, const QString& ACaption, bool AOn, bool ARightThrows)
{
    if (!AOn) {
        Stop();
        return;
    }
    // A template replaces a replay: the tag has to go, or Apply would still pick the replaying
    // player.
    if (Replaying()) {
        apAutoplayBig->SetEnabled(false);
        apAutoplayBig->Tag = 0;
        Release();
    }
    // QList::value gives a null pointer for an index outside the menu, so a wrong index just marks
    // nothing.
    if (QAction* item = mnuAutoplay->actions().value(AIndex))
        item->setChecked(true);
    FStatus.SetPanelText(1, TextOfMenuItem(ACaption));
    FStatus.SetPanelText(0, u"Autoplay ON"_s);
    FActive = true;
    FTemplate = ATemplateId;
    LoadAutoplayTemplate(apAutoplay->Base(), ATemplateId);
    // On the left side's turn only the state is set; the first computer visit waits for a later
    // Resume.
    if (ARightThrows)
        Resume(true);
}

void TScoreWindowAutoplay::Choose(int ATemplateId, int AIndex, bool ARightThrows)
{
    const QAction* item = mnuAutoplay->actions().value(AIndex);
    Select(ATemplateId, AIndex, item ? item->text() : QString(), true, ARightThrows);
}

bool TScoreWindowAutoplay::Replaying() const
{
    return apAutoplayBig->Tag == 1;
}

// Holds until the next Apply, which sets the player in use from the stored setting again.
void TScoreWindowAutoplay::SetInterval(unsigned AValue)
{
    apAutoplay->SetInterval(AValue);
    apAutoplayBig->SetInterval(AValue);
}

// The recorded legs must be loaded before this, since their names go into the status bar here. The
// template player is switched off first so that the two never type into the same input box
// together.
void TScoreWindowAutoplay::StartReplay(bool ARightThrows)
{
    apAutoplay->SetEnabled(false);
    apAutoplay->CloseWaitForm();
    for (QAction* item : mnuAutoplay->actions())
        item->setChecked(false);
    apAutoplayBig->Tag = 1;
    FStatus.SetPanelText(0, u"Autoplay ON"_s);
    FStatus.SetPanelHint(0, kOnHint);
    FStatus.SetPanelText(1, apAutoplayBig->Base().Names);
    FActive = true;
    if (ARightThrows)
        Resume(true);
}

void TScoreWindowAutoplay::OpenRecordedLegs()
{
    // Recorded legs can be opened only while the sheet's position is 0; otherwise the call does
    // nothing and shows no message.
    if (FGrid.Sheet().CurrentPos() != 0)
        return;
    const Result<QString> folder = GetAutoplayPath();
    if (!folder) {
        ShowError(folder.error());
        return;
    }
    FileRequest request;
    request.caption = u"Open autoplay match data"_s;
    request.filter = u"Autoplay match data (*.mpl);;All files (*)"_s;
    request.initialDir = folder.value();
    request.defaultExt = u"mpl"_s;
    const QStringList chosen = Dialogs().fileNames(request);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen.constFirst()))
        return;
    const Result<void> read = apAutoplayBig->Base().GetDataFromDisk(chosen.constFirst());
    if (!read) {
        ShowError(read.error());
        return;
    }
    if (apAutoplayBig->Base().Legs().isEmpty()) {
        ShowError(u"No recorded legs in \"%1\"."_s.arg(chosen.constFirst()));
        return;
    }
    // Comes after the checks, so a cancelled dialog or a file without legs does not switch off a
    // running autoplay.
    Stop();
    apAutoplayBig->SetInputBox(&FInput);
    apAutoplayBig->SetScoreGrid(&FGrid);
    // Has to follow Stop, which sets the tag to 0. FActive is still false here; StartReplay sets
    // it.
    apAutoplayBig->Tag = 1;
    SendMessage(&FWindow, msg::scorewindow::ReplayReady, 0, 0);
}

void TScoreWindowAutoplay::ChangeWho(const QString& AWho)
{
    // An empty name falls back to the names stored with the recording. The same name then goes to
    // the status bar, the strip and the sheet, which each keep their own.
    const QString name = AWho.isEmpty() ? apAutoplayBig->Base().Names : AWho;
    const QString team = u"COMPUTER"_s;
    FStatus.SetPanelText(1, name);
    FStrip.Data().Players.Rightvalue = name;
    FStrip.Data().Teams.Rightvalue = team;
    FStrip.Data().Repaint();
    FGrid.Sheet().SetPlayerName(name);
    FGrid.Sheet().SetPlayerCountry(team);
    FGrid.viewport()->update();
}

void TScoreWindowAutoplay::IndicatorDoubleClick()
{
    // Stop ends a template and a replay alike. After that a double click opens the menu, where a
    // template has to be chosen anew.
    if (FActive)
        Stop();
    else
        mnuAutoplay->popup(QCursor::pos());
}

}  // namespace qov
