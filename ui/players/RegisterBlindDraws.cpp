/*
 * Draws the players listed in the register window into blind pairs or triples and saves the
 * groups. Both menu handlers ask first and then share RunBlindDraw, which clears the entry,
 * settles on a team, leaves out players already entered, draws, saves and refreshes the window.
 * The list box is the source of the draw, so a player who is not listed takes no part. An empty
 * list or, in a mixed draw, a lack of women ends the run before the save.
 */
#include "ui/players/RegisterWindow.h"

#include "domain/players/BlindDraws.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "domain/util/RandomEngine.h"
#include "engine/players/BlindDrawSaving.h"
#include "storage/db/DatabaseFile.h"
#include "storage/records/PlayerLists.h"
#include "ui/widgets/PickListControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

#include <set>

namespace qov {

using namespace Qt::StringLiterals;

std::vector<std::pair<int, int>> TfrmRegPl::ListedPlayers() const
{
    std::vector<std::pair<int, int>> players;
    for (int row = 0; row < lstPlayers->count(); ++row)
        players.emplace_back(ListBoxItemId(*lstPlayers, row), ListBoxItemPlayertype(*lstPlayers, row));
    return players;
}

// LeaveOutEnteredPlayers thins a copy of the list, and the rows whose ids it dropped are then
// removed. On an error the list stays as it was.
void TfrmRegPl::LeaveOutEnteredListedPlayers(TBlindDrawKind AKind, int APlayertype)
{
    std::vector<TBlindPlayer> free;
    for (const auto& [id, type] : ListedPlayers())
        free.push_back({id, type});
    const Result<int> leftOut = LeaveOutEnteredPlayers(free, AKind, APlayertype, *SharedConnection());
    if (!leftOut) {
        ShowRecordError(leftOut.error(), this);
        return;
    }
    std::set<int> offered;
    for (const TBlindPlayer& player : free)
        offered.insert(player.Id);
    // Runs from the last row up, since taking an item out shifts the rows below it. takeItem gives
    // up the item, so it is deleted here.
    for (int row = lstPlayers->count() - 1; row >= 0; --row)
        if (!offered.contains(ListBoxItemId(*lstPlayers, row)))
            delete lstPlayers->takeItem(row);
}

void TfrmRegPl::mnuBlindPairsClick()
{
    if (MessageBoxOkCancel(u"Create blind pairs from selected playertype ?"_s, ProgramTitle()) != mrOk)
        return;
    RunBlindDraw(false);
}

void TfrmRegPl::mnuBlindTripClick()
{
    // The buttons read Ok and Cancel, but AskYesNo still answers mrYes, not mrOk.
    if (AskYesNo(u"Ok"_s, u"Cancel"_s, u"Create blind triples from selected playertype ?"_s) != mrYes)
        return;
    RunBlindDraw(true);
}

void TfrmRegPl::RunBlindDraw(bool ATriples)
{
    const int playertype = PlayerTypeIndex();
    // Playertype 2 makes triples mixed, a playertype above 4 makes pairs mixed: for pairs, 5 gives
    // bdMixedPairs and 4 gives bdPairs.
    const TBlindDrawKind kind = ATriples ? (playertype == 2 ? TBlindDrawKind::bdMixedTriples : TBlindDrawKind::bdTriples)
                                         : (playertype > 4 ? TBlindDrawKind::bdMixedPairs : TBlindDrawKind::bdPairs);
    ClearEntry();
    // The team "No Team", else the first team of the list.
    int team = cmbTeams->findText(u"No Team"_s, Qt::MatchFixedString);
    // With three rows this is min(1, 2) = 1; with a single row it is 0, with none -1.
    if (team < 0)
        team = std::min(1, cmbTeams->count() - 1);
    cmbTeams->setCurrentIndex(team);
    const int teamId = ComboItemId(*cmbTeams, team);
    cmbTeams->setProperty("Tag", teamId);

    std::vector<TBlindPlayer> listed;
    for (const auto& [id, type] : ListedPlayers())
        listed.push_back({id, type});
    // A player who stands in a pair (triple) already is drawn into no second.
    const Result<int> leftOut = LeaveOutEnteredPlayers(listed, kind, playertype, *SharedConnection());
    if (!leftOut) {
        ShowRecordError(leftOut.error(), this);
        return;
    }
    if (leftOut.value() > 0)
        ShowInfo(BlindEnteredText(kind, leftOut.value()));
    TQovRandomEngine engine;
    TQovRandomEngine women;
    const TBlindDraw draw = DrawBlind(kind, listed, engine, women);
    if (listed.empty())
        return;
    if (IsMixedBlindDraw(kind)) {
        if (draw.Women == 0) {
            ShowErrorMsg(BlindNoWomenText(kind));
            return;
        }
        if (const std::optional<QString> notice = BlindWomenNotice(kind, int(listed.size()), draw.Women))
            ShowInfo(*notice);
    }
    pgEntry->setEnabled(false);
    const Result<int> created = SaveBlindDraw(draw, kind, teamId, playertype, *SharedConnection());
    // Enabled again before the result is looked at, so a failed save does not leave the page
    // locked.
    pgEntry->setEnabled(true);
    if (!created) {
        ShowRecordError(created.error(), this);
        return;
    }
    // The players of a last group that is not full stay in the boxes.
    if (!IsMixedBlindDraw(kind))
        for (std::size_t i = 0; i < draw.Leftover.size(); ++i)
            PlaceMember(draw.Leftover[i], int(i) + 1);
    RelistSavedEntries(true);
    // The members just saved now count as entered and leave the list.
    LeaveOutEnteredListedPlayers(kind, playertype);
    ShowCounts();
    NotifyOpener();
    if (draw.LeftoverCount > 0)
        ShowInfo(BlindLeftoverText(kind, draw.LeftoverCount));
    if (created.value() > 0)
        ShowInfo(BlindCreatedText(kind, created.value()));
}

}  // namespace qov
