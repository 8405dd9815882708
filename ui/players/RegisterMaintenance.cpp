/*
 * Sets up the command menus of the register window and carries out the commands that maintain
 * teams, players and saved entries. CreateOptionsMenu creates actions that ShowEntryTypeCommands
 * later shows or hides by entry type, so it has to run first. Deleting a stored player or a
 * selected entry follows a fixed order: ask, delete in the database, and after success take out
 * the row, refresh the counts and tell the opener. Changes to team names end in RelistTeams, which
 * rebuilds the team box and its Tag.
 */
#include "ui/players/RegisterWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "domain/util/QovVersion.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeamData.h"
#include "ui/players/AddPlayersWindow.h"
#include "ui/widgets/ControlGroups.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/TeamDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

bool Confirmed(const QString& AQuestion)
{
    return MessageBoxOkCancel(AQuestion, ProgramTitle()) == mrOk;
}

}  // namespace

void TfrmRegPl::CreateOptionsMenu()
{
    mnuPop = new QMenu(this);
    mnuPop->setObjectName(u"mnuPop"_s);
    const auto add = [this](QMenu* AMenu, const QString& AName, const QString& AText, auto AHandler) {
        QAction* action = AMenu->addAction(AText, this, AHandler);
        action->setObjectName(AName);
        return action;
    };
    QMenu* teamNames = mnuPop->addMenu(u"Team names"_s);
    mnuAddTeam = add(teamNames, u"mnuAddTeam"_s, u"Add new team/country"_s, &TfrmRegPl::mnuAddTeamClick);
    mnuMult = add(teamNames, u"mnuMult"_s, u"Add multiple teams"_s, &TfrmRegPl::mnuMultClick);
    mnuEditTeam = add(teamNames, u"mnuEditTeam"_s, u"Edit selected team name"_s, &TfrmRegPl::mnuEditTeamClick);
    actDelteam = add(teamNames, u"actDelteam"_s, u"Delete selected team"_s, &TfrmRegPl::actDelteamExecute);
    mnuRenEnt = add(mnuPop, u"mnuRenEnt"_s, u"Renumber entries"_s, &TfrmRegPl::mnuRenEntClick);
    mnuPop->addSeparator();
    // The numbers 0, 1 and 2 are cast to TQovCharcase in mnuLowerClick and have to agree with the
    // values of that type.
    mnuLower = add(mnuPop, u"mnuLower"_s, u"Capitalize names"_s, [this] { mnuLowerClick(0); });
    mnuLower->setToolTip(u"First letter in first and last name to upper case, the rest to lower case"_s);
    mnuUpper = add(mnuPop, u"mnuUpper"_s, u"Convert all names to upper case"_s, [this] { mnuLowerClick(1); });
    mnuUpper->setToolTip(u"Thw whole name is converted to upper case"_s);
    mnuCase = add(mnuPop, u"mnuCase"_s, u"Capitalize first name, last name in uppercase"_s, [this] { mnuLowerClick(2); });
    mnuPop->addSeparator();
    mnuImpXML = add(mnuPop, u"mnuImpXML"_s, u"Import players from BDO Super League XML file"_s, &TfrmRegPl::mnuImpXMLClick);
    actImpXML = add(mnuPop, u"actImpXMLQov"_s, u"Import players from Qov export file"_s, &TfrmRegPl::actImpXMLExecute);
    mnuImpCsv = add(mnuPop, u"mnuImpCsv"_s, u"Import players from CSV file"_s, &TfrmRegPl::mnuImpCsvClick);
    mnuExpCsv = add(mnuPop, u"mnuExpCsv"_s, u"Export players to CSV file"_s, &TfrmRegPl::mnuExpCsvClick);
    mnuImpPairs = add(mnuPop, u"mnuImpPairs"_s, u"Import pairs from CSV file"_s, &TfrmRegPl::mnuImpPairsClick);
    mnuExpPairs = add(mnuPop, u"mnuExpPairs"_s, u"Export pairs to CSV file"_s, &TfrmRegPl::mnuExpPairsClick);
    CreatePrintMenus();

    cmdOptions = new QToolButton(tbMain);
    cmdOptions->setObjectName(u"cmdOptions"_s);
    cmdOptions->setText(u"Options"_s);
    cmdOptions->setMenu(mnuPop);
    cmdOptions->setPopupMode(QToolButton::InstantPopup);
    tbMain->addWidget(cmdOptions);

    actAddpl = tbMain->addAction(u"Add players"_s, this, &TfrmRegPl::actAddplExecute);
    actAddpl->setObjectName(u"actAddpl"_s);
    cmdHelp = tbMain->addAction(u"Help"_s, this, &TfrmRegPl::cmdHelpClick);
    cmdHelp->setObjectName(u"cmdHelp"_s);

    // The player list's own menu.
    actDelp = new QAction(u"Delete player"_s, this);
    actDelp->setObjectName(u"actDelp"_s);
    connect(actDelp, &QAction::triggered, this, &TfrmRegPl::actDelpExecute);
    lstPlayers->addAction(actDelp);
    mnuBlindPairs = new QAction(u"Create blind pairs from selected players"_s, this);
    mnuBlindPairs->setObjectName(u"mnuBlindPairs"_s);
    connect(mnuBlindPairs, &QAction::triggered, this, &TfrmRegPl::mnuBlindPairsClick);
    mnuBlindTrip = new QAction(u"Create blind triples"_s, this);
    mnuBlindTrip->setObjectName(u"mnuBlindTrip"_s);
    connect(mnuBlindTrip, &QAction::triggered, this, &TfrmRegPl::mnuBlindTripClick);
    lstPlayers->addActions({mnuBlindPairs, mnuBlindTrip});

    actDelTeamP = new QAction(u"Delete teams and pairs"_s, this);
    actDelTeamP->setObjectName(u"actDelTeamP"_s);
    connect(actDelTeamP, &QAction::triggered, this, &TfrmRegPl::actDelTeamPExecute);
    mnuDelteams = new QMenu(this);
    mnuDelT = mnuDelteams->addAction(u"Delete all teams in list"_s, this, &TfrmRegPl::mnuDelTClick);
    mnuDelT->setObjectName(u"mnuDelT"_s);
    lstSavedTeams->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as this list the signal gives the point in viewport coordinates, so
    // the viewport maps it to the screen; the combo box further down maps its own. Deleting the
    // whole list is offered for triples alone.
    connect(lstSavedTeams, &QListWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        if (EntryType() == TRegEntryType::etTriples)
            mnuDelteams->popup(lstSavedTeams->viewport()->mapToGlobal(APos));
    });

    popDelteam = new QMenu(this);
    QAction* mnuDelTm = popDelteam->addAction(u"Delete selected team"_s, this, &TfrmRegPl::actDelteamExecute);
    mnuDelTm->setObjectName(u"mnuDelTm"_s);
    cmbTeams->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cmbTeams, &QComboBox::customContextMenuRequested, this, [this](const QPoint& APos) {
        actDelteam->setEnabled(cmbTeams->currentIndex() > 0);
        // The first entry is not a team, so the menu does not open for it.
        if (cmbTeams->currentIndex() > 0)
            popDelteam->popup(cmbTeams->mapToGlobal(APos));
    });

    for (QListWidget* list : {lstPlayers, lstSavedTeams, lstSLpairs})
        list->installEventFilter(this);
}

void TfrmRegPl::ShowEntryTypeCommands()
{
    const TRegEntryType type = EntryType();
    mnuImpPairs->setVisible(type == TRegEntryType::etPairs);
    mnuExpPairs->setVisible(type == TRegEntryType::etPairs);
    mnuBlindPairs->setVisible(type == TRegEntryType::etPairs);
    mnuBlindTrip->setVisible(type == TRegEntryType::etTriples);
    // A submenu is hidden through its menuAction; setVisible on the QMenu would act on the popup
    // itself.
    mnuPPairs->menuAction()->setVisible(type == TRegEntryType::etPairs);
    mnuPTriples->menuAction()->setVisible(type == TRegEntryType::etTriples);
    // Depends on the order of TRegEntryType: values up to and including etCelticCup allow adding
    // players, so where a new value is placed decides whether it has the command.
    actAddpl->setEnabled(static_cast<int>(type) <= static_cast<int>(TRegEntryType::etCelticCup));
}

// The message is the one listed for the current entry type, so the type must not change between
// the edit and this call.
void TfrmRegPl::NotifyOpener()
{
    if (FOpener)
        SendMessage(FOpener, RegEntryTypeInfo(EntryType()).Message, 0, 0);
}

// The filter is reset first because RefillPlayers reads its text from the field. FFilter keeps its
// value, so the next text is still matched by team or by name as before.
void TfrmRegPl::ShowAllPlayers()
{
    txtFilter->setText(u"*"_s);
    RefillPlayers(FFilter);
    ShowCounts();
}

// Rebuilds cmbTeams and tries to select ATeamId again. With 0, or a team that the current team
// type does not list, it ends on the first entry.
void TfrmRegPl::RelistTeams(int ATeamId)
{
    ListTeamsOfTeamType();
    SelectTeam(ATeamId);
    cmbTeams->setProperty("Tag", cmbTeams->currentIndex() > 0 ? ComboItemId(*cmbTeams, cmbTeams->currentIndex()) : 0);
}

void TfrmRegPl::actDelpExecute()
{
    DeleteListedPlayer(lstPlayers->currentRow());
}

// In singles the player is deleted from the database. With the other entry types the row is just
// taken out of lstPlayers and the record is not touched, so a refill can bring it back.
void TfrmRegPl::DeleteListedPlayer(int AIndex)
{
    const int id = ListBoxItemId(*lstPlayers, AIndex);
    if (AIndex < 0 || id <= 0)
        return;
    if (EntryType() != TRegEntryType::etSingles) {
        delete lstPlayers->takeItem(AIndex);
        ShowCounts();
        NotifyOpener();
        return;
    }
    TQovPlayer player;
    player.SetConnection(*SharedConnection());
    // The player is loaded for the name in the question; if that fails, nothing is deleted.
    if (const Result<void> loaded = player.LoadPlayerFromDatabase(id); !loaded) {
        ShowRecordError(loaded.error(), this);
        return;
    }
    if (!Confirmed(u"Delete player \"%1\" from database ?\r\nThis operation can not be undone !"_s.arg(player.PName())))
        return;
    if (const Result<void> deleted = TQovPlayerSmall::DeletePlayer(id, *SharedConnection()); !deleted) {
        ShowRecordError(deleted.error(), this);
        return;
    }
    // takeItem hands the item over to the caller, so it has to be deleted here. This comes after
    // the database call, so a failed delete leaves the row in place.
    delete lstPlayers->takeItem(AIndex);
    ShowCounts();
    NotifyOpener();
    ClearEntry();
}

void TfrmRegPl::actDelTeamPExecute()
{
    DeleteListedEntry(*lstSavedTeams);
}

void TfrmRegPl::DeleteListedEntry(QListWidget& AList)
{
    const int row = AList.currentRow();
    const int id = ListBoxItemId(AList, row);
    if (row < 0 || id <= 0)
        return;
    const TRegEntryType type = EntryType();
    // The pick list of Super League Pairs holds pairs, not the type's entries.
    const bool pickedPair = &AList == lstSLpairs;
    const bool pair = pickedPair || type == TRegEntryType::etPairs;
    if (!Confirmed(u"Delete %1 from database ?"_s.arg(pair ? u"pair"_s : u"team"_s)))
        return;
    TQovTeamData entry;
    entry.SetConnection(*SharedConnection());
    // A pair from the pick list needs its own save type, because the one of the entry type stands
    // for the entries in lstSavedTeams.
    const TSaveTeamtype saveType = pickedPair ? TSaveTeamtype::stPairs : RegEntryTypeInfo(type).SaveType;
    if (const Result<void> deleted = entry.DeleteCountyTeam(id, saveType); !deleted) {
        ShowRecordError(deleted.error(), this);
        return;
    }
    delete AList.takeItem(row);
    ClearEntry();
    // For this type RefillPlayers reloads lstSLpairs, whichever of the two lists the entry came
    // from.
    if (type == TRegEntryType::etSuperLeaguePairs)
        RefillPlayers(FFilter);
    ShowCounts();
    NotifyOpener();
}

void TfrmRegPl::mnuDelTClick()
{
    if (lstSavedTeams->count() == 0)
        return;
    if (!Confirmed(u"Delete all unused teams from database ?\r\nThis operation can not be undone !"_s))
        return;
    const TSaveTeamtype saveType = RegEntryTypeInfo(EntryType()).SaveType;
    TQovTeamData entry;
    entry.SetConnection(*SharedConnection());
    // Runs from the end because takeItem moves the later rows up: with 3 rows, going forward from
    // 0 would skip the former row 1. A row whose deletion fails stays, and the count after the
    // loop then brings up the message.
    for (int row = lstSavedTeams->count() - 1; row >= 0; --row)
        if (entry.DeleteCountyTeam(ListBoxItemId(*lstSavedTeams, row), saveType))
            delete lstSavedTeams->takeItem(row);
    ClearEntry();
    txtDisplay->clear();
    ShowCounts();
    if (lstSavedTeams->count() > 0)
        ShowInfoMsg(u"One or more teams could not be deleted!"_s);
    NotifyOpener();
}

void TfrmRegPl::actDelteamExecute()
{
    if (!TQovUtil::DeleteTeam(cmbTeams, *SharedConnection()))
        return;
    // The tick in chkDefT is taken away while the team list and the entry are rebuilt, and the
    // operator's choice is put back at the end.
    const bool keepTeam = chkDefT->isChecked();
    chkDefT->setChecked(false);
    ListTeamsOfTeamType();
    txtFilter->setText(u"*"_s);
    ClearEntry();
    RefillPlayers(FFilter);
    ShowCounts();
    chkDefT->setChecked(keepTeam);
}

void TfrmRegPl::mnuAddTeamClick()
{
    // Starts at 0 because no team exists yet; RelistTeams then selects the team whose id the
    // variable holds after the dialog. Index 1 of cmbTType is the choice that lists counties in
    // ListTeamsOfTeamType.
    int team = 0;
    if (!EditTeamDialog(team, cmbTType->currentIndex() == 1 ? 1 : 0))
        return;
    RelistTeams(team);
}

void TfrmRegPl::mnuMultClick()
{
    if (!OpenTeamEditor(false))
        return;
    ClearEntry();
    RelistTeams(0);
}

void TfrmRegPl::mnuEditTeamClick()
{
    int team = cmbTeams->property("Tag").toInt();
    if (team <= 0) {
        ShowErrorMsg(u"No team selected !"_s);
        return;
    }
    if (!EditTeamDialog(team, 0))
        return;
    RelistTeams(team);
    // For County cmbTeamsChange puts the team name into the filter. After a rename that text may
    // no longer match, so the filter is reset along with the refill.
    ShowAllPlayers();
}

void TfrmRegPl::mnuRenEntClick()
{
    if (!Confirmed(u"Renumber entries for the selected playertype ?"_s))
        return;
    TQovPlayer player;
    player.SetConnection(*SharedConnection());
    if (const Result<void> renumbered = player.RenumberEntries(PlayerTypeIndex()); !renumbered)
        ShowRecordError(renumbered.error(), this);
    ClearEntry();
}

void TfrmRegPl::mnuLowerClick(int ACase)
{
    const Result<void> done = TQovUtil::CapitalizePlayernames(*SharedConnection(), static_cast<TQovCharcase>(ACase));
    if (!done)
        ShowRecordError(done.error(), this);
    // The names are changed in the database and not in the list, so the list has to be read again.
    ShowAllPlayers();
}

void TfrmRegPl::actAddplExecute()
{
    auto* window = OpenAddPlayers(this);
    // The window starts from the current player type and from the team id in Tag, which is 0 when
    // no team is selected.
    window->Init(PlayerTypeIndex(), cmbTeams->property("Tag").toInt(), 0, this);
}

void TfrmRegPl::cmdHelpClick()
{
    // The scheme and the path are added here, so GetWebSiteAddress has to give the bare host name,
    // without a slash at the end.
    QDesktopServices::openUrl(QUrl(u"https://"_s + GetWebSiteAddress() + u"/howto/addplayers.html"_s));
}

}  // namespace qov
