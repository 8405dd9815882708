#include "ui/scoring/ClassicScoreStart.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "engine/scoring/SheetsFromSetup.h"
#include "engine/scoring/SidePlayers.h"
#include "engine/scoring/StoredMatchReads.h"
#include "engine/setup/MatchStart.h"
#include "engine/setup/StoredMatchOpponent.h"
#include "platform/WindowMessages.h"
#include "storage/records/QovMatchCue.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovSetupGame.h"
#include "ui/games/Autoplayer.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/MatchCueWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/ScoreWindowShared.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"

#include <QDateTime>
#include <QPushButton>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The sides by match and game type; gives the window's caption.
QString PutSides(TfrmMain& AWindow, const TQovSetupGame& ASetup, DbConnection& AConnection)
{
    TScoreWindowSides sides(AWindow.strScore1->Sheet(), AWindow.strScore2->Sheet(), AWindow.panTop->Data(),
                            AConnection);
    sides.ShowFlag = FlagSender(&AWindow);
    const TSidesKind kind =
        SidesKindOf(static_cast<TMatchType>(ASetup.MatchType), static_cast<TGameType>(ASetup.GameType));
    switch (kind) {
    case TSidesKind::skCounty:
        // The window loads the county teams itself.
        SendMessage(&AWindow, msg::scorewindow::CountySetup, 0, PointerParam(&ASetup));
        return ShownTitle(AWindow);
    case TSidesKind::skSingles:
        SetupFromSetupGame(&AWindow, sides, ASetup);
        break;
    default:
        // The sides read before a failure stay on the window.
        if (const Result<bool> put = PutEntrySides(sides, kind, ASetup.PlayerLeft, ASetup.PlayerRight,
                                                   ASetup.Matchtitle);
            !put)
            ShowError(put.error());
        break;
    }
    AWindow.KeepSides(sides);
    return sides.Caption;
}

// A chained start: the match joins the chain chosen (a new chain of its own
// when there is none yet), and the strip shows what the sides won in the
// chain's other matches.
void JoinChain(TQovSetupGame& ASetup, TfrmMain& AWindow, int AMatchId, DbConnection& AConnection)
{
    ASetup.CueId = ChainNewMatch(AMatchId, ASetup.PlayerType, AConnection);
    if (ASetup.CueId <= 0)
        return;
    if (Result<int> added = TQovMatchCue::AddToCue(ASetup.CueId, AMatchId, AConnection); !added) {
        ShowError(added.error());
        return;
    }
    if (const Result<void> shown = ShowMatchChainSets(AWindow.panTop->Data(), AMatchId, ASetup.CueId, AConnection);
        !shown)
        ShowError(shown.error());
}

// A start against a stored match: the computer replays the legs chosen in
// the set-up from the right side.
void StartStoredMatchOpponent(TfrmMain& AWindow, const TQovSetupGame& ASetup)
{
    const Result<bool> loaded =
        LoadStoredMatchOpponent(AWindow.Autoplay().apAutoplayBig->Base(), ASetup, QDateTime::currentDateTime());
    if (!loaded) {
        ShowError(loaded.error());
    } else if (!loaded.value()) {
        ShowError(u"Autoplay stopped. No records in selected match."_s);
    } else {
        // The computer throws for no player of the register: a practice
        // against stored legs is kept under nobody's id and enters nobody's
        // statistics.
        AWindow.strScore2->Sheet().SetPlayerId(0);
        AWindow.strScore2->Sheet().SetTeamId(0);
        AWindow.panTop->Data().PlayerIds.SetValue(1, 0);
        AWindow.panTop->Data().TeamIds.SetValue(1, 0);
        SendMessage(&AWindow, msg::scorewindow::ReplayReady, 0, 0);
    }
    AWindow.ReadFloatReg();
}

}  // namespace

TfrmMain* OpenClassicScoreWindow(TQovSetupGame& ASetup, QMdiArea* AArea, DbConnection& AConnection)
{
    const Result<int> match = CreateStartedMatchRow(ASetup, AConnection);
    if (!match) {
        ShowError(match.error());
        return nullptr;
    }
    auto* window = new TfrmMain;
    window->stBar->SetPanelText(2, QString());
    window->panTop->Data().ShowGames = false;
    StartMatchSheets(window->strScore1->Sheet(), window->strScore2->Sheet(), ASetup, match.value());
    window->cmdSwitch->show();
    window->Showsets(ASetup.IsSetMatch);
    QString caption;
    if (ASetup.MatchtitleIsPrefix) {
        // The sides give "left v right"; the window and the match log take it
        // after the prefix.
        TQovSetupGame sides = ASetup;
        sides.Matchtitle.clear();
        caption = ASetup.Matchtitle + PutSides(*window, sides, AConnection);
        if (const Result<void> titled = TQovMatchlog::SetMatchTitle(match.value(), caption, AConnection); !titled)
            ShowError(titled.error());
    } else {
        caption = PutSides(*window, ASetup, AConnection);
    }
    ShowScoreWindow(window, AArea, window->OpeningState());
    window->StartMatch(caption, ASetup.Starter);
    if (ASetup.ModalResult == TQovSetupGame::mrChainAndStart)
        JoinChain(ASetup, *window, match.value(), AConnection);
    if (ASetup.ModalResult == TQovSetupGame::mrStart)
        StartStoredMatchOpponent(*window, ASetup);
    return window;
}

}  // namespace qov
