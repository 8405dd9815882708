/*
 * Opens a new match in the classic window. The match row is created first, and its id then goes to
 * both sheets and, for a chained start, to the chain. The sheets are set to the match format
 * before the sides are put on them and on the strip, which also yields the caption for starting
 * the match. The window is already shown when the match starts, and the chain is joined last, so a
 * chain error leaves a running match behind.
 */
#include "scoring/ui/ClassicScoreStart.h"

#include "core/db/SettingsCatalogue.h"
#include "core/records/QovMatchCue.h"
#include "core/records/QovSetupGame.h"
#include "core/records/QovTeamData.h"
#include "core/records/QovPlayer.h"
#include "core/util/MessageBoxes.h"
#include "platform/WinMessage.h"
#include "platform/ui/StatusBar.h"
#include "scoring/rules/MatchFormats.h"
#include "scoring/setup/MatchStart.h"
#include "scoring/sheet/ScoreSheet.h"
#include "scoring/support/LegRecording.h"
#include "scoring/support/MatchSidesSetup.h"
#include "scoring/support/SidePlayers.h"
#include "scoring/support/StoredMatchReads.h"
#include "scoring/ui/ClassicScoreWindow.h"
#include "scoring/ui/MatchCueWindow.h"
#include "scoring/ui/ScoreGrid.h"
#include "scoring/ui/TopPanel.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Both sheets get the same format and match id; only the first value differs, because the handicap
// is taken off the left side alone. With a GameFormat of 501 and a Handicap of 100 the left sheet
// gets 401 and the right one 501.
void InitSheets(TfrmMain& AWindow, const TQovSetupGame& ASetup, int AMatchId)
{
    for (TScoreGrid* grid : {AWindow.strScore1, AWindow.strScore2}) {
        const bool left = grid == AWindow.strScore1;
        ScoreSheet& sheet = grid->Sheet();
        sheet.InitNewMatch();
        sheet.InitMatch(left ? ASetup.GameFormat - ASetup.Handicap : ASetup.GameFormat, ASetup.GameType,
                        ASetup.MatchType, ASetup.PlayerType, ASetup.BestOfLegs, ASetup.BestOfSets,
                        ASetup.Playalllegs, ASetup.IsSetMatch, left);
        sheet.InitNewLeg();
        sheet.SetMatchID(AMatchId);
    }
}

// The result always has three places: a missing player leaves a 0 in his place, and a null entry
// gives three zeros.
std::array<int, 3> TripleMembers(const TQovTeamData* AEntry)
{
    std::array<int, 3> members{};
    for (int i = 0; AEntry && i < 3; ++i)
        if (const TQovPlayer* player = AEntry->Player(i))
            members[std::size_t(i)] = player->PlayerId();
    return members;
}

// The sides by match type; gives the window's caption.
QString PutSides(TfrmMain& AWindow, const TQovSetupGame& ASetup, DbConnection& AConnection)
{
    ScoreSheet& left = AWindow.strScore1->Sheet();
    ScoreSheet& right = AWindow.strScore2->Sheet();
    TQovTopPanelData& strip = AWindow.panTop->Data();
    TScoreWindowSides sides(left, right, strip, AConnection);
    // The side travels as WParam and the flag id as LParam, the layout that HandleSharedMessage
    // reads for WM_USER + 3.
    sides.ShowFlag = [&AWindow](int ASide, int AFlagId) { SendMessage(&AWindow, WM_USER + 3, ASide, AFlagId); };
    switch (static_cast<TMatchType>(ASetup.MatchType)) {
    case TMatchType::mtDoubles:
        SetupPlayerSides(sides, ASetup.PlayerLeft, ASetup.PlayerRight, QString(), ASetup.Matchtitle);
        break;
    case TMatchType::mtTriples:
        SetupTriplesSides(sides, ASetup.PlayerLeft, ASetup.PlayerRight, QString(), ASetup.Matchtitle);
        // Has to follow SetupTriplesSides, as the county entries of the freshly built sides are
        // read here. The other two member groups stay empty.
        AWindow.SetSideMembers({TripleMembers(sides.rCounty1.get()), TripleMembers(sides.rCounty2.get()), {}, {}});
        break;
    default: {
        TSideTexts lastNames;
        // Mind the order: the sheets go in right before left, the player ids left before right.
        // Both sheets have one type, so the compiler would not notice a swap.
        LoadSinglesPlayers(Setting::Name.Read() == 1, strip, lastNames, &AWindow, right, left, ASetup.PlayerLeft,
                           ASetup.PlayerRight);
        strip.SetShowPentPoints(ASetup.Showpentpoints);
        // The caption takes the names from the sheets, so the players are loaded first.
        SetMatchCaption(ASetup.Matchtitle, left.PlayerName(), right.PlayerName(), QString(), sides);
        break;
    }
    }
    return sides.Caption;
}

// A chained start: the match joins the chain chosen (a new chain of its own
// when there is none yet), and the strip shows what the sides won in the
// chain's other matches.
void JoinChain(TQovSetupGame& ASetup, TfrmMain& AWindow, int AMatchId, DbConnection& AConnection)
{
    // The chain id is written back into the caller's set-up. Zero or less means there is no chain
    // to join, and the match goes on without one.
    ASetup.CueId = ChainNewMatch(AMatchId, ASetup.PlayerType, AConnection);
    if (ASetup.CueId <= 0)
        return;
    // The totals are shown only after the match has been added; on an error the message is all
    // that happens here.
    if (Result<int> added = TQovMatchCue::AddToCue(ASetup.CueId, AMatchId, AConnection); !added) {
        ShowError(added.error());
        return;
    }
    ShowMatchChainTotals(AWindow.panTop->Data(), AMatchId, ASetup.CueId, AConnection);
}

}  // namespace

TfrmMain* OpenClassicScoreWindow(TQovSetupGame& ASetup, QMdiArea* AArea, DbConnection& AConnection)
{
    // Done before the window is built, so that a failure can return null with no window to dispose
    // of.
    const Result<int> match = CreateStartedMatchRow(ASetup, AConnection);
    if (!match) {
        ShowError(match.error());
        return nullptr;
    }
    auto* window = new TfrmMain;
    window->stBar->SetPanelText(2, QString());
    window->panTop->Data().ShowGames = false;
    InitSheets(*window, ASetup, match.value());
    window->cmdSwitch->show();
    window->Showsets(ASetup.IsSetMatch);
    const QString caption = PutSides(*window, ASetup, AConnection);
    if (AArea) {
        QMdiSubWindow* child = AArea->addSubWindow(window);
        // Closing the child deletes it together with the score window inside, so the returned
        // pointer is good only until then.
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->show();
    } else {
        window->show();
    }
    window->StartMatch(caption);
    if (ASetup.ModalResult == TQovSetupGame::mrChainAndStart)
        JoinChain(ASetup, *window, match.value(), AConnection);
    return window;
}

}  // namespace qov
