/*
 * Keeps the pick lists of the register window in step with its controls. A refill reads the entry
 * type, filter and other choices anew, a query fills a string list, and ShowFilled puts it in the
 * control or shows the error. Handlers that refill the players call ShowCounts afterwards, since
 * the counts come from the filled lists. The id of the chosen team is kept in the Tag property of
 * cmbTeams, where 0 means no team.
 */
#include "ui/players/RegisterWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/PlayerLists.h"
#include "ui/players/AddPairsWindow.h"
#include "ui/players/TourfilterDialog.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/PlayerSortMenu.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Shows a list the database filled, or the failure that stopped it.
template <class TControl>
void ShowFilled(const Result<void>& AFilled, TControl& AControl, const TQovStringList& AItems)
{
    // After a failure the control keeps its former content. AItems is taken by reference because
    // callers fill it in the first argument of the same call: C++ leaves the order of evaluating
    // arguments open, and a copy could be made while the list is still empty.
    if (!AFilled) {
        ShowError(AFilled.error());
        return;
    }
    if constexpr (std::is_same_v<TControl, QListWidget>)
        ShowItemsInListBox(AControl, AItems);
    else
        ShowItemsInCombo(AControl, AItems, 0);
}

}  // namespace

// remove changes the string in place, hence the copy. Asterisks go wherever they stand: "*" gives
// an empty text and "*son*" gives "son".
QString TfrmRegPl::FilterText() const
{
    return QString(txtFilter->text()).remove(u'*');
}

// Super League Pairs picks from lstSLpairs, which is filled without regard to AFilter or the
// filter text; the other entry types fill lstPlayers.
void TfrmRegPl::RefillPlayers(TQovFilter AFilter)
{
    const TRegEntryType type = EntryType();
    if (type == TRegEntryType::etSuperLeaguePairs) {
        TQovStringList pairs;
        ShowFilled(ListEntries(pairs, PlayerTypeIndex(), 0, TListfilltype::lfPairs, false, *SharedConnection()), *lstSLpairs, pairs);
        return;
    }
    const TTeamlisttype kind = RegPlayerTeamKind(type, cmbTType->currentIndex(), cmbDiv->currentIndex());
    TQovStringList players;
    ShowFilled(ListPlayers(players, AFilter, RegPlayerListTypeIndex(type, PlayerTypeIndex()), ReadPlayerSortOrder(),
                           FilterText(), kind, true, *SharedConnection()),
               *lstPlayers, players);
}

// Unlike RefillPlayers it does not read the entry type, player type, team type or division. The
// filter text and the sort order still count.
void TfrmRegPl::actFillExecute()
{
    TQovStringList players;
    ShowFilled(ListPlayers(players, FFilter, -1, ReadPlayerSortOrder(), FilterText(), TTeamlisttype::tltAll, true,
                           *SharedConnection()),
               *lstPlayers, players);
    ShowCounts();
}

void TfrmRegPl::RelistSavedEntries(bool AFullNames)
{
    const TRegEntryType type = EntryType();
    const std::optional<TListfilltype> kind = RegEntryTypeInfo(type).ListType;
    if (!kind) {
        lstSavedTeams->clear();
        return;
    }
    TQovStringList entries;
    ShowFilled(ListEntries(entries, PlayerTypeIndex(), RegSavedEntriesSize(type, MemberCount()), *kind, AFullNames,
                           *SharedConnection()),
               *lstSavedTeams, entries);
}

void TfrmRegPl::ShowCounts()
{
    const QListWidget* players = EntryType() == TRegEntryType::etSuperLeaguePairs ? lstSLpairs : lstPlayers;
    stBar->SetPanelText(0, u"%1 players"_s.arg(players->count()));
    if (EntryType() != TRegEntryType::etSingles)
        stBar->SetPanelText(1, u"%1 teams"_s.arg(lstSavedTeams->count()));
}

// Sets the team type that belongs to the entry type and locks or frees the choice. County stops
// before the query, because its teams depend on the division and come from ListCountyTeams.
void TfrmRegPl::ListTeamsForEntryType()
{
    const TRegTeamChoice choice = RegTeamChoice(EntryType());
    cmbTType->setCurrentIndex(choice.TeamTypeIndex);
    cmbTType->setEnabled(choice.Enabled);
    if (EntryType() == TRegEntryType::etCounty)
        return;
    TQovStringList teams;
    TQovList list(&teams, *SharedConnection());
    ShowFilled(list.FillTeamList(choice.Kind, true, false), *cmbTeams, teams);
    // Without this, mnuEditTeamClick and actAddplExecute would go on with the id of a team chosen
    // before the refill.
    cmbTeams->setProperty("Tag", 0);
}

// An entry type that fixes the team type is left to ListTeamsForEntryType. Otherwise an index
// other than 0 and 1, including -1 for no selection, falls to tltAll.
void TfrmRegPl::ListTeamsOfTeamType()
{
    const TRegTeamChoice choice = RegTeamChoice(EntryType());
    if (!choice.Enabled) {
        ListTeamsForEntryType();
        return;
    }
    const int index = cmbTType->currentIndex();
    const TTeamlisttype kind = index == 0   ? TTeamlisttype::tltTeams
                               : index == 1 ? TTeamlisttype::tltAllCounties
                                            : TTeamlisttype::tltAll;
    TQovStringList teams;
    TQovList list(&teams, *SharedConnection());
    ShowFilled(list.FillTeamList(kind, true, false), *cmbTeams, teams);
    cmbTeams->setProperty("Tag", 0);
}

void TfrmRegPl::ListCountyTeams()
{
    TQovStringList teams;
    TQovList list(&teams, *SharedConnection());
    ShowFilled(list.FillTeamList(RegCountyListKind(cmbDiv->currentIndex()), true, false), *cmbTeams, teams);
    cmbTeams->setProperty("Tag", 0);
    RefillPlayers(FFilter);
}

void TfrmRegPl::ListCountySides(int APlayertype)
{
    TQovItemList sides;
    TQovUtil::FillCountyTeamTypes(APlayertype, cmbTeams->currentIndex() > 0 ? cmbTeams->currentText() : QString(),
                                  sides);
    cmbDisplay->clear();
    for (const TQovListItem& side : sides)
        cmbDisplay->addItem(side.Text);
    cmbDisplay->setCurrentIndex(0);
}

void TfrmRegPl::actAddFExecute()
{
    if (DbConnection* connection = SharedConnection()) {
        ShowTourfilterDialog(*connection, this);
        RefillTourFilters();
    }
}

void TfrmRegPl::actAddpairExecute()
{
    if (DbConnection* connection = SharedConnection()) {
        const auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        OpenAddPairs(frame ? frame->mdiArea() : nullptr, *connection, this, PlayerTypeIndex(), cmbTType->currentIndex());
    }
}

void TfrmRegPl::RefillTourFilters()
{
    // Refilling loses the selection, so the id is looked up again afterwards. If it is gone,
    // findData gives -1 and max turns that into the first entry.
    const int chosen = cmbTfilter->currentData().toInt();
    TQovStringList filters;
    ShowFilled(TQovList::FillTourfilter(*SharedConnection(), filters, TFilterlisttype::ftSingles, u"<select filter>"_s),
               *cmbTfilter, filters);
    const int index = cmbTfilter->findData(chosen);
    cmbTfilter->setCurrentIndex(std::max(index, 0));
}

void TfrmRegPl::SelectTeam(int ATeamId)
{
    // With id 12 at position 3, index 3 is selected and Tag becomes 12. An id that is not in the
    // list gives -1, so the first entry is selected and Tag becomes 0.
    const int index = ATeamId > 0 ? cmbTeams->findData(ATeamId) : 0;
    cmbTeams->setCurrentIndex(std::max(index, 0));
    cmbTeams->setProperty("Tag", index > 0 ? ATeamId : 0);
}

void TfrmRegPl::cmbTeamsChange()
{
    const TRegEntryType type = EntryType();
    const int index = cmbTeams->currentIndex();
    // Covers -1, which an empty combo box reports, as well as the first entry, which is not a
    // team.
    if (index <= 0) {
        cmbTeams->setProperty("Tag", 0);
        txtFilter->setText(u"*"_s);
        txtDisplay->clear();
        cmbDisplay->clear();
        RefillPlayers(FFilter);
        ShowCounts();
        return;
    }
    cmbTeams->setProperty("Tag", cmbTeams->currentData().toInt());
    if (type == TRegEntryType::etCounty) {
        const int playertype = PlayerTypeIndex();
        ListCountySides(playertype);
        cmbDisplay->setCurrentIndex(playertype == 3 && cmbDisplay->count() > 1 ? 1 : 0);
        txtDisplay->setText(cmbDisplay->currentIndex() > 0 ? cmbDisplay->currentText() : QString());
        // The team name goes into the filter and flTeam is passed in place of FFilter, so the
        // refill filters by team even when the operator has chosen to filter by player name.
        txtFilter->setText(cmbTeams->currentText());
        RefillPlayers(TQovFilter::flTeam);
        ShowCounts();
    } else if (type != TRegEntryType::etSingles) {
        txtDisplay->show();
        txtDisplay->setText(cmbTeams->currentText());
    }
    focusNextChild();
}

void TfrmRegPl::cmbTTypeChange()
{
    ListTeamsOfTeamType();
    // Written after relisting, since ListTeamsForEntryType may have set the index to the one the
    // entry type requires.
    Setting::TeamTypeIndex.Write(cmbTType->currentIndex());
    txtDisplay->clear();
    ClearEntry();
    RefillPlayers(FFilter);
    ShowCounts();
}

void TfrmRegPl::mnuSortClick(int ASort)
{
    cmdSortPl->setProperty("Tag", ASort);
    RefillPlayers(FFilter);
    ShowCounts();
}

void TfrmRegPl::RunFilter()
{
    RefillPlayers(FFilter);
    ShowCounts();
}

void TfrmRegPl::txtFilterDblClick()
{
    txtFilter->setText(u"*"_s);
    RunFilter();
}

// Filtertype true stands for filtering by team. Both handlers keep the two marks opposite and
// derive FFilter from them; the list itself changes at the next refill, not here.
void TfrmRegPl::mnuF1Click()
{
    mnuF2->setChecked(!mnuF1->isChecked());
    Setting::Filtertype.Write(mnuF1->isChecked());
    FFilter = mnuF2->isChecked() ? TQovFilter::flPlayername : TQovFilter::flTeam;
}

void TfrmRegPl::mnuF2Click()
{
    mnuF1->setChecked(!mnuF2->isChecked());
    Setting::Filtertype.Write(mnuF1->isChecked());
    FFilter = mnuF2->isChecked() ? TQovFilter::flPlayername : TQovFilter::flTeam;
}

}  // namespace qov
