/*
 * Moves data between the register window's controls and the database: picking and dragging
 * members, loading a saved player or entry, saving, and the one-line speed entry. Singles are
 * edited in the name fields, while the other entry types gather member ids in FBoxes, shown by
 * ShowBoxes after a change. FEditedId names the record being edited, with 0 for a new one, and the
 * Tag of cmbTeams carries the team id for the saves. A save goes from cmdSaveAClick through
 * SaveByEntryType to the routine for the type, and a positive result leads on to AfterSave.
 */
#include "ui/players/RegisterWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "engine/players/MemberPlacing.h"
#include "engine/players/RegisterSaving.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "ui/players/EntryListRoutines.h"
#include "ui/shell/MainRoutines.h"
#include "ui/widgets/KeysTypedAhead.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/StatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSpinBox>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The payload of a member dragged from one box to another.
const QString BoxDragFormat = u"application/x-tolvane-member-box"_s;

}  // namespace

// A click notes the id in the status bar's Tag for every entry type, but opens the player for
// editing in singles alone; elsewhere it merely selects a possible member.
void TfrmRegPl::lstPlayersClick()
{
    const int id = ListBoxItemId(*lstPlayers, lstPlayers->currentRow());
    stBar->setProperty("Tag", id);
    if (EntryType() == TRegEntryType::etSingles)
        LoadPlayerForEditing(id);
}

// Boxes count from 1, so box 0 names none in particular. Singles leave at once, because the click
// has loaded the player already.
void TfrmRegPl::lstPlayersDblClick()
{
    if (EntryType() == TRegEntryType::etSingles)
        return;
    PlaceMember(ListBoxItemId(*lstPlayers, lstPlayers->currentRow()), 0);
    ShowCounts();
}

void TfrmRegPl::lstSLpairsDblClick()
{
    PlaceMember(ListBoxItemId(*lstSLpairs, lstSLpairs->currentRow()), 0);
}

// An id of 0 or less stands for no entry, and the fields then keep what they show.
void TfrmRegPl::lstSavedTeamsClick()
{
    const int id = ListBoxItemId(*lstSavedTeams, lstSavedTeams->currentRow());
    if (id > 0)
        LoadEntryForEditing(id);
}

void TfrmRegPl::DropListItemOnBox(int AId, int ABox)
{
    if (EntryType() != TRegEntryType::etSingles)
        PlaceMember(AId, ABox);
}

// The drag carries a member id, not a box number, so the source box is looked up again at the
// drop. A member no longer in a box (FindId gives 0), a drop on his own box and a disabled target
// are passed over without a question.
void TfrmRegPl::DropBoxOnBox(int AFromId, int ABox)
{
    if (AFromId <= 0)
        return;
    const int from = FBoxes.FindId(AFromId);
    if (from == 0 || from == ABox || !FBoxes.Box(ABox).Enabled)
        return;
    if (AskYesNo(u"Swap"_s, u"Cancel"_s, u"Swap players?"_s) != mrYes)
        return;
    FBoxes.SwapBoxes(from, ABox);
    ShowBoxes();
}

// Returns true when the event is dealt with here and false when the edit should still handle it.
// Edits without a positive "Box" property, and singles as a whole, take no part in dragging.
bool TfrmRegPl::HandleBoxDrag(QLineEdit* AEdit, QEvent* AEvent)
{
    const int box = AEdit->property("Box").toInt();
    if (box <= 0 || EntryType() == TRegEntryType::etSingles)
        return false;
    switch (AEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(AEvent);
        const bool accepted = drag->source() == lstPlayers || drag->source() == lstSLpairs
            || drag->mimeData()->hasFormat(BoxDragFormat);
        if (accepted && AEdit->isEnabled())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(AEvent);
        // A drag between boxes brings its id in the payload. One from a list does not, so the id
        // is read from that list's current row at the moment of the drop.
        if (drop->mimeData()->hasFormat(BoxDragFormat))
            DropBoxOnBox(drop->mimeData()->data(BoxDragFormat).toInt(), box);
        else if (auto* list = qobject_cast<QListWidget*>(drop->source()))
            DropListItemOnBox(ListBoxItemId(*list, list->currentRow()), box);
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        // Only remembers where the press began; the event goes on to the edit, so a plain click
        // still works as usual.
        if (mouse->button() == Qt::LeftButton && AEdit->isEnabled())
            AEdit->setProperty("DragStart", mouse->position().toPoint());
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        const QVariant start = AEdit->property("DragStart");
        const int id = FBoxes.Box(box).Id;
        // The drag starts once the mouse has moved more than 6 pixels, across and down added up:
        // from (10, 10) to (13, 13) is 6 and does nothing, to (14, 13) is 7 and starts it. An
        // empty box has no id to drag.
        if (!(mouse->buttons() & Qt::LeftButton) || !start.isValid() || id <= 0
            || (mouse->position().toPoint() - start.toPoint()).manhattanLength() <= 6)
            return false;
        // Forgotten before exec, which returns only when the drag is over; otherwise a later move
        // could start another drag from the same press.
        AEdit->setProperty("DragStart", QVariant());
        auto* data = new QMimeData;
        data->setData(BoxDragFormat, QByteArray::number(id));
        auto* drag = new QDrag(AEdit);
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
        return true;
    }
    default:
        return false;
    }
}

// The common way into a box for double clicks, list drops and the leftovers of a blind draw. It
// places the member first and changes team, filter and lists only once that has succeeded, so a
// refused member leaves them alone. In singles the player is loaded for editing instead.
void TfrmRegPl::PlaceMember(int AId, int ABox)
{
    const TRegEntryType type = EntryType();
    if (type == TRegEntryType::etSingles) {
        LoadPlayerForEditing(AId);
        return;
    }
    const bool pairs = type == TRegEntryType::etSuperLeaguePairs;
    // Noted before the placing, because the steps below may fill the list of sides.
    const bool sidesEmpty = cmbDisplay->count() == 0;
    // 0 asks for no particular team. That is also the value while no team has been taken over, so
    // the first member is free to bring his own.
    const int requiredTeam = RegMembersMustShareTeam(type) ? cmbTeams->property("Tag").toInt() : 0;
    const TPlaceRequest request{AId, ABox, PlaceBound(), pairs || FNoDuplicates, requiredTeam};
    const Result<TPlacedMember> placed = pairs ? PlacePairInBox(FBoxes, request, *SharedConnection())
                                               : PlacePlayerInBox(FBoxes, request, *SharedConnection());
    if (!placed) {
        ShowRecordError(placed.error(), this);
        return;
    }
    ShowBoxes();
    QListWidget* list = pairs ? lstSLpairs : lstPlayers;
    // Must be read before the filter and team change below, since a refill can replace the rows
    // and lose the current one.
    const bool picked = ListBoxItemId(*list, list->currentRow()) == AId;
    // Set ahead of TakeOverTeam, which refills the players only when the filter is no longer "*".
    if (RegNarrowsToMemberTeam(type) && cmbTeams->currentIndex() == 0 && txtFilter->text() == u"*"_s)
        txtFilter->setText(placed.value().TeamName);
    // Pairs come from lstSLpairs, so their team calls for no refill of the player list.
    TakeOverTeam(placed.value().TeamId, placed.value().TeamName, !pairs);
    // A player is picked once: his item leaves the list, also when the list
    // was just filled again for his team.
    if (picked && (pairs || Setting::Noteamduplicates.Read()))
        RemoveListBoxId(*list, AId);
    if (type == TRegEntryType::etCounty && sidesEmpty && cmbTeams->currentIndex() > 0)
        ListCountySides(PlayerTypeIndex());
    ShowCounts();
}

// Takes the team of a member for the whole entry while none is set. If the first member brings
// team 12, Tag becomes 12, and a later member of team 15 returns at the first test without
// changing it.
void TfrmRegPl::TakeOverTeam(int ATeamId, const QString& ATeamName, bool ARefill)
{
    if (cmbTeams->property("Tag").toInt() != 0)
        return;
    const int index = cmbTeams->findData(ATeamId);
    // findData gives -1 for a team that is not listed, and row 0 stands for no team; both leave
    // Tag at 0, so the next member may still bring one.
    if (index <= 0) {
        cmbTeams->setCurrentIndex(0);
        return;
    }
    cmbTeams->setCurrentIndex(index);
    if (cmbDisplay->isHidden())
        txtDisplay->setText(ATeamName);
    else
        txtFilter->setText(ATeamName);
    // A team without a name is not taken over when the display text would come from it.
    if (txtDisplay->text().isEmpty() && cmbDisplay->isHidden()) {
        cmbTeams->setCurrentIndex(0);
        return;
    }
    cmbTeams->setProperty("Tag", ATeamId);
    if (ARefill && txtFilter->text() != u"*"_s)
        RefillPlayers(FFilter);
}

// Fields are touched only after the player has been read, so a failed load leaves the form and
// FEditedId as they were.
void TfrmRegPl::LoadPlayerForEditing(int APlayerId)
{
    if (APlayerId <= 0)
        return;
    TQovPlayer player;
    player.SetConnection(*SharedConnection());
    if (const Result<void> loaded = player.LoadPlayerFromDatabase(APlayerId); !loaded) {
        ShowRecordError(loaded.error(), this);
        return;
    }
    FBoxes.Clear();
    SelectTeam(player.Team().Id());
    FEditedId = APlayerId;
    txtPlayer[0]->setText(player.FirstName());
    txtPlayer[1]->setText(player.LastName());
    chkPaid->setChecked(player.Paid());
    txtSuf->setText(player.Suf());
    txtBdoId->setText(player.Player());
    txtSound->setText(player.Soundfile());
    // The minimum date stands for "no birth date", as the edit cannot be empty; SavePlayerEntry
    // turns it back into an unset date.
    dtBirthdate->setDate(player.DateOfBirth().isValid() ? player.DateOfBirth() : dtBirthdate->minimumDate());
    txtEntry->setText(QString::number(player.Entry()));
    cmbTfilter->setCurrentIndex(std::max(cmbTfilter->findData(player.Tourfilter()), 0));
}

// Shows a saved entry for editing. The order matters for county entries: the division is set and
// its teams listed before the team is looked up, and the sides are listed before one is selected.
// Members go straight into FBoxes rather than through PlaceMember, so loading neither takes over a
// team nor removes players from the list.
void TfrmRegPl::LoadEntryForEditing(int AEntryId)
{
    const TRegEntryType type = EntryType();
    const TRegEntryTypeInfo& info = RegEntryTypeInfo(type);
    TQovTeamData entry;
    entry.SetConnection(*SharedConnection());
    if (const Result<void> filled = entry.FillTheTeam(AEntryId, info.SaveType, true); !filled) {
        ShowRecordError(filled.error(), this);
        return;
    }
    // The id differs when the entry was not found under this type; the form then stays unchanged.
    if (entry.Id() != AEntryId)
        return;
    const bool county = type == TRegEntryType::etCounty;
    if (county && entry.Team().Division() > 0 && entry.Team().Division() != cmbDiv->currentIndex()
        && entry.Team().Division() < cmbDiv->count()) {
        cmbDiv->setCurrentIndex(entry.Team().Division());
        ListCountyTeams();
    }
    if (txtFilter->text() == u"*"_s) {
        txtFilter->setText(entry.Team().TeamName());
        RefillPlayers(TQovFilter::flTeam);
    }
    txtEntry->setText(QString::number(entry.Entry()));
    chkPaid->setChecked(entry.Paid());
    const int index = std::max(cmbTeams->findData(entry.Team().Id()), 0);
    cmbTeams->setCurrentIndex(index);
    if (county) {
        if (index == 0) {
            ClearEntry();
            ShowInfo(u"Team not found in \"Teams\" list.\r\nPlease check if correct division !"_s);
            return;
        }
        ListCountySides(entry.PlayerType());
        // Row 0 is no side, so sides sit one row lower: Match 2 selects row 3, and SaveTeamEntry
        // turns row 3 back into side 2.
        cmbDisplay->setCurrentIndex(std::clamp(entry.Match() + 1, 0, cmbDisplay->count() - 1));
        txtDisplay->setText(entry.Team().Display());
    } else if (index > 0) {
        txtDisplay->setText(entry.Team().Display());
    }
    FEditedId = AEntryId;
    cmbTeams->setProperty("Tag", entry.Team().Id());
    FBoxes.Clear();
    const int members = std::min(MemberCount(), TMemberBoxes::Count);
    // Members count from 0 and boxes from 1. A member without an id is skipped, which leaves his
    // box empty and the others in their places.
    for (int i = 0; i < members; ++i) {
        if (info.MembersArePairs) {
            const TQovPairs* pair = entry.Pair(i);
            if (pair->Id() > 0)
                FBoxes.Set(i + 1, pair->GetPairNamesFormated(TPairformat::pfFirstletterLastname), pair->Id());
        } else {
            const TQovPlayer* player = entry.Player(i);
            if (player->PlayerId() > 0)
                FBoxes.Set(i + 1, player->PName(), player->PlayerId());
        }
    }
    ShowBoxes();
}

void TfrmRegPl::cmdSaveAClick()
{
    // Read before the save, whose refills may change the controls it depends on.
    const bool resetTeam = !KeepTeam();
    const int saved = SaveByEntryType();
    const TRegEntryType type = EntryType();
    if (type == TRegEntryType::etSuperLeague || type == TRegEntryType::etCounty
        || type == TRegEntryType::etSuperLeaguePairs)
        SendMessage(ProgramMainWindow(), msg::mainwindow::Command, 0, msg::mainwindow::mcTeamDataChanged);
    // 0 means refused or cancelled; the fields then keep their input so that it can be corrected
    // and saved again.
    if (saved > 0)
        AfterSave(resetTeam);
}

int TfrmRegPl::SaveByEntryType()
{
    switch (EntryType()) {
    case TRegEntryType::etSingles:
        return SavePlayerEntry();
    case TRegEntryType::etPairs:
        return SavePairEntry();
    default:
        return SaveTeamEntry();
    }
}

// Saves in up to two passes. The first, with TSameName::Ask, gives 0 when the name is already
// there; the user's answer then decides the second. Without an answer nothing more is saved and 0
// is returned.
int TfrmRegPl::SavePlayerEntry()
{
    TSinglesEntry entry;
    entry.PlayerId = FEditedId;
    entry.TeamId = cmbTeams->property("Tag").toInt();
    entry.FirstName = txtPlayer[0]->text();
    entry.LastName = txtPlayer[1]->text();
    entry.PlayerNumber = txtBdoId->text();
    entry.Soundfile = txtSound->text();
    entry.Suffix = txtSuf->text();
    entry.Paid = chkPaid->isChecked();
    entry.EntryText = txtEntry->text();
    entry.Playertype = PlayerTypeIndex();
    entry.Tourfilter = cmbTfilter->currentData().toInt();
    if (dtBirthdate->date() != dtBirthdate->minimumDate())
        entry.DateOfBirth = dtBirthdate->date();
    // The qov:: is needed: inside the class the plain name finds this method, not the function
    // that saves.
    Result<int> saved = qov::SavePlayerEntry(entry, TSameName::Ask, *SharedConnection());
    if (saved && saved.value() == 0) {
        const std::optional<TSameName> answer =
            AskSameName(entry.FirstName + u' ' + entry.LastName);
        if (!answer)
            return 0;
        saved = qov::SavePlayerEntry(entry, *answer, *SharedConnection());
    }
    if (!saved) {
        ShowRecordError(saved.error(), this);
        return 0;
    }
    RefillPlayers(FFilter);
    ShowCounts();
    cmbTfilter->setCurrentIndex(0);
    return saved.value();
}

int TfrmRegPl::SavePairEntry()
{
    // Tag counts only while a team row is selected; on row 0 or without a row the pair is saved
    // with team 0.
    const TPairEntry entry{FEditedId,
                           FBoxes.Box(1).Id,
                           FBoxes.Box(2).Id,
                           PlayerTypeIndex(),
                           cmbTeams->currentIndex() > 0 ? cmbTeams->property("Tag").toInt() : 0,
                           txtDisplay->text(),
                           chkPaid->isChecked(),
                           txtEntry->text()};
    const Result<int> saved = qov::SavePairEntry(entry, *SharedConnection());
    if (!saved) {
        ShowRecordError(saved.error(), this);
        return 0;
    }
    RelistSavedEntries(true);
    ShowCounts();
    return saved.value();
}

// The first attempt may not overwrite. A result of 0 means an entry is in the way, and only after
// the user's consent is the same entry saved again with overwriting allowed.
int TfrmRegPl::SaveTeamEntry()
{
    const TRegEntryType type = EntryType();
    const bool county = type == TRegEntryType::etCounty;
    TTeamEntry entry;
    entry.Type = type;
    entry.Id = FEditedId;
    entry.Members = FBoxes.Ids(MemberCount());
    entry.Playertype = PlayerTypeIndex();
    entry.TeamId = cmbTeams->currentIndex() > 0 ? cmbTeams->property("Tag").toInt() : 0;
    entry.Display = txtDisplay->text();
    // Division counts for county entries of playertypes up to 1 and is 0 otherwise; max turns the
    // -1 of an empty selection into 0.
    entry.Division = county && PlayerTypeIndex() <= 1 ? std::max(cmbDiv->currentIndex(), 0) : 0;
    entry.Side = county ? std::max(cmbDisplay->currentIndex() - 1, 0) : 0;
    entry.Paid = chkPaid->isChecked();
    entry.EntryText = txtEntry->text();
    Result<int> saved = qov::SaveTeamEntry(entry, false, *SharedConnection());
    if (saved && saved.value() == 0) {
        if (MessageBoxOkCancel(QString::fromUtf16(OverwriteTeamText), ProgramTitle()) != mrOk)
            return 0;
        saved = qov::SaveTeamEntry(entry, true, *SharedConnection());
    }
    if (!saved) {
        ShowRecordError(saved.error(), this);
        return 0;
    }
    RelistSavedEntries(county || type == TRegEntryType::etSuperLeaguePairs);
    ShowCounts();
    return saved.value();
}

// Tells the opener with the message of the entry type, then readies the window for the next entry.
// The type is read once at the start and used throughout.
void TfrmRegPl::AfterSave(bool AResetTeam)
{
    const TRegEntryType type = EntryType();
    if (FOpener)
        SendMessage(FOpener, RegEntryTypeInfo(type).Message, 0, 0);
    ClearEntryFields(AResetTeam);
    // Undoes the narrowing to the last entry's team, so the next first member can come from any
    // team.
    if (RegNarrowsToMemberTeam(type) && txtFilter->text() != u"*"_s) {
        txtFilter->setText(u"*"_s);
        RefillPlayers(FFilter);
        ShowCounts();
    }
    // With the sides gone, PlaceMember finds the list empty and fills it again for the next team.
    if (type == TRegEntryType::etCounty && cmbTeams->currentIndex() <= 0)
        cmbDisplay->clear();
    if (type == TRegEntryType::etSingles)
        txtPlayer[0]->setFocus();
}

void TfrmRegPl::txtSpeedRegKeyDown()
{
    // What is left from an earlier player would otherwise be saved with the new one, as
    // cmdSaveAClick reads these fields.
    for (QLineEdit* edit : {txtPlayer[0], txtPlayer[1], txtBdoId, txtSound, txtSuf})
        edit->clear();
    txtEntry->setText(u"0"_s);
    chkPaid->setChecked(true);
    // The speed entry always makes a new player, whoever was loaded before.
    FEditedId = 0;
    // The box is emptied as its line is taken, before the player is saved or
    // asked about: whatever reaches it meanwhile is the next line. A refused
    // line comes back to be changed, after the keys typed ahead of the
    // message.
    const QString line = txtSpeedReg->text();
    txtSpeedReg->clear();
    const auto refuse = [&](const QString& AError) {
        ShowRecordError(AError, this);
        PutLineBack(*txtSpeedReg, line);
    };
    const Result<std::unique_ptr<TQovPlayer>> player =
        NewPlayerFromName(line.trimmed(), PlayerTypeIndex(), cmbTeams->property("Tag").toInt());
    if (!player) {
        refuse(player.error());
    } else {
        txtPlayer[0]->setText(player.value()->FirstName());
        txtPlayer[1]->setText(player.value()->LastName());
        // Both names must be there, as the save goes through the ordinary fields; a single word is
        // refused and put back in the box.
        if (!txtPlayer[0]->text().isEmpty() && !txtPlayer[1]->text().isEmpty()) {
            // Holds for the whole save, including its questions, and returns to the former value
            // on leaving the block.
            const QScopedValueRollback taken(FSpeedLineTaken, true);
            cmdSaveAClick();
            RefillPlayers(FFilter);
            ShowCounts();
        } else {
            refuse(u"Save aborted, first or lastname is missing!"_s);
        }
    }
    txtSpeedReg->setFocus();
}

}  // namespace qov
