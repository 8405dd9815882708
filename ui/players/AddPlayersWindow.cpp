/*
 * Takes names one at a time from a small tool window and stores each as a player through
 * SaveNamedPlayer. OpenAddPlayers finds or creates the window, and Init fills its combos and sets
 * the tour filter and opener that later saves use. Each save empties the name box first, settles a
 * same-name question if there is one, then either puts the line back or tells the opener. All
 * database work goes through SharedConnection, which must be there before Init or a save.
 */
#include "ui/players/AddPlayersWindow.h"

#include "domain/util/MessageBoxes.h"
#include "engine/players/RegisterEntryTypes.h"
#include "engine/players/RegisterSaving.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/records/PlayerLists.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "ui/players/EntryListRoutines.h"
#include "ui/widgets/KeysTypedAhead.h"
#include "ui/widgets/NameBox.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/StatusBar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

TfrmAddpl::TfrmAddpl(QWidget* AOwner) : QWidget(AOwner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(u"frmAddpl"_s);
    setWindowTitle(u"Add players"_s);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cmbPlayerType = new QComboBox(this);
    cmbPlayerType->setObjectName(u"cmbPlayerType"_s);
    cmbTeams = new QComboBox(this);
    cmbTeams->setObjectName(u"cmbTeams"_s);
    txtName = new QLineEdit(this);
    txtName->setObjectName(u"txtName"_s);
    LimitNameBox(*txtName, 50);
    txtName->setToolTip(u"Enter players full name and then press ENTER to save"_s);
    form->addRow(u"Player type"_s, cmbPlayerType);
    form->addRow(u"TEAM"_s, cmbTeams);
    form->addRow(u"Full name"_s, txtName);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    cmdNew = new QPushButton(u"New"_s, this);
    cmdNew->setObjectName(u"cmdNew"_s);
    cmdSave = new QPushButton(u"Save"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdOk = new QPushButton(u"Close"_s, this);
    cmdOk->setObjectName(u"cmdOk"_s);
    for (QPushButton* button : {cmdNew, cmdSave, cmdOk}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    stBar = new TQovStatusBar(this);
    stBar->setObjectName(u"stBar"_s);
    stBar->AddPanel(0);
    layout->addWidget(stBar);

    connect(txtName, &QLineEdit::returnPressed, this, [this] {
        if (!txtName->text().isEmpty())
            cmdSaveClick();
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSaveClick(); });
    // Clears the name only; the player type and team stay for the next player.
    connect(cmdNew, &QPushButton::clicked, txtName, &QLineEdit::clear);
    // The window is hidden, not destroyed, so OpenAddPlayers finds it again with its choices.
    connect(cmdOk, &QPushButton::clicked, this, &QWidget::hide);
    connect(cmbTeams, &QComboBox::activated, this, [this] { txtName->setFocus(); });
}

// Filling the combo again puts the choice back to entry 0, so a caller that wants another team
// must select it afterwards.
void TfrmAddpl::FillTeams()
{
    TQovStringList teams;
    if (const Result<void> listed = ListTeams(teams, 2, true, *SharedConnection()); !listed)
        ShowError(listed.error());
    ShowItemsInCombo(*cmbTeams, teams, 0);
}

// FillTeams comes first because it resets the choice. The search starts at 1 to pass over the
// select entry, which stays chosen when the id is not found. A player type of 5 becomes 0.
void TfrmAddpl::Init(int APlayertype, int ATeamId, int ATourfilter, QObject* AOpener)
{
    FTourfilter = ATourfilter;
    FillTeams();
    if (ATeamId > 0)
        for (int i = 1; i < cmbTeams->count(); ++i)
            if (ComboItemId(*cmbTeams, i) == ATeamId)
                cmbTeams->setCurrentIndex(i);
    cmbPlayerType->clear();
    for (const TQovListItem& item : PlayerTypesForEntryType(TRegEntryType::etSingles, false))
        cmbPlayerType->addItem(item.Text, item.Object);
    cmbPlayerType->setCurrentIndex(APlayertype >= 0 && APlayertype <= 3 ? APlayertype : 0);
    FOpener = AOpener;
}

bool TfrmAddpl::cmdSaveClick()
{
    // The select entry of the team list means the team "No Team".
    const int team = ComboItemId(*cmbTeams, cmbTeams->currentIndex());
    const QString typed = txtName->text();
    const QString name = typed.trimmed();
    // Tested before the box is emptied, so a blank name leaves the box as it is.
    if (cmbPlayerType->currentIndex() < 0 || name.isEmpty())
        return false;
    // The box is emptied as its name is taken, before the player is saved or
    // asked about: whatever reaches it meanwhile is the next name. A name
    // refused or not saved comes back to be changed, after the keys typed
    // ahead of the message.
    txtName->clear();
    // Puts back the text as typed, not the trimmed name, and gives false so that a failing path
    // can return it directly.
    const auto notSaved = [&] {
        PutLineBack(*txtName, typed);
        return false;
    };
    const int playertype = cmbPlayerType->currentIndex();
    Result<int> saved = SaveNamedPlayer(name, playertype, team, FTourfilter, TSameName::Ask, *SharedConnection());
    // A result of 0 from the first try brings up the same-name question. No answer gives the name
    // back; otherwise the save is repeated with the answer in place of Ask.
    if (saved && saved.value() == 0) {
        const std::optional<TSameName> answer = AskSameName(name);
        if (!answer)
            return notSaved();
        saved = SaveNamedPlayer(name, playertype, team, FTourfilter, *answer, *SharedConnection());
    }
    if (!saved) {
        ShowRecordError(saved.error(), this);
        return notSaved();
    }
    // The second try can also end without a player, which counts as not stored.
    if (saved.value() <= 0)
        return notSaved();
    if (team <= 0) {
        // The player went to "No Team", which may be new: it stays chosen.
        FillTeams();
        // MatchFixedString ignores case, so "No Team" is found too. If nothing matches, findText
        // gives -1 and max turns it into 0, the select entry.
        cmbTeams->setCurrentIndex(std::max(cmbTeams->findText(u"NO TEAM"_s, Qt::MatchFixedString), 0));
    }
    if (FOpener)
        SendMessage(FOpener, msg::registerwindow::RefillPlayers, 0, 0);
    stBar->SetPanelText(0, u"Last player added: "_s + typed);
    return true;
}

// Looks among the direct children only, so each owner has its own window. Init is left to the
// caller: until it has run, the player type combo is empty and cmdSaveClick stores nothing.
TfrmAddpl* OpenAddPlayers(QWidget* AOwner)
{
    auto* window = AOwner->findChild<TfrmAddpl*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TfrmAddpl(AOwner);
    FitToScreen(*window);
    window->show();
    window->raise();
    // The names are typed at once: the window takes the keyboard.
    window->activateWindow();
    window->txtName->setFocus();
    return window;
}

}  // namespace qov
