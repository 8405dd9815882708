// The score windows: an interrupted match of twenty legs resumed into a fresh
// classic window until it is shown and painted, and a visit in the simple
// window from its Enter to the window painted again with the visit's rows
// committed.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/OperatorAnswers.h"
#include "bench/support/PaintedWindow.h"
#include "domain/scoring/ScoreSheet.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "storage/records/QovRestore.h"
#include "storage/records/QovSetupGame.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowResume.h"
#include "ui/scoring/SimpleScoreWindow.h"

#include <QWidget>

using namespace qov;
using qov::bench::MatchFile;
using qov::bench::OperatorAnswers;
using qov::bench::PaintCounter;
using qov::bench::PaintPending;
using qov::bench::ShowPainted;

namespace {

// These ids appear again as the literals 11 and 12 in the INSERT of AddPlayers; change both places
// together, or the matches name players the register does not have.
constexpr int kLeft = 11;
constexpr int kRight = 12;

// The players of the generated matches in the register.
bool AddPlayers(MatchFile& AFile)
{
    return AFile.Db().Execute(QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES "
                                             "(11,'Ann Lee','Ann','Lee'),(12,'Bob Hart','Bob','Hart')"));
}

// A match of twenty stored legs, ten won by each side, interrupted in the
// middle of leg 21 with its backup.
int InterruptedMatch(MatchFile& AFile)
{
    // The stored legs and the backup must tell the same story: the counts set below repeat these
    // twenty legs and add the open one.
    const int match = AFile.PlayedMatch(20, kLeft, kRight);
    TQovRestore state;
    state.Title = QStringLiteral("Ann v Bob");
    state.MatchId = match;
    state.Startfrom = 501;
    state.Legnum = 20;
    state.Legnumber = 21;
    state.Startedmatch = true;
    for (TQovRestoreData* side : {&state.Leftside, &state.Rightside}) {
        side->PlayerId = side == &state.Leftside ? kLeft : kRight;
        // Pairs of a visit's score and the points left after it: 501-100=401, 401-60=341,
        // 341-140=201. The three visits give the 300 scored, 201 left and nine darts set below, so
        // edit them together.
        side->Scorestext = QStringLiteral("100;401;60;341;140;201;");
        // Ten won legs of 501 plus the 300 of the open leg, 5310; the darts are 45 for each of
        // twenty legs plus these nine, 909.
        side->Points = 10 * 501 + 300;
        side->Darts = 20 * 45 + 9;
        side->Legs = 10;
        side->Currentpos = 3;
        side->Rowcount = 3;
        side->Scores = 3;
        side->Totalinleg = 300;
        side->Pointsleft = 201;
        side->Dartsused = 9;
    }
    // 0 stands for a backup that could not be saved.
    return state.Save(match, AFile.Db()) ? match : 0;
}

void BM_ResumeTwentyLegMatch(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState) || !AddPlayers(file))
        return;
    const int match = InterruptedMatch(file);
    // Swapped in only after the early return above, so each way out from here, the break included,
    // passes the line that puts the previous layer back.
    auto dialogs = SetDialogLayer(std::make_unique<OperatorAnswers>());
    for (auto _ : AState) {
        QWidget* window = ResumeInClassicWindow(match, nullptr);
        if (!window) {
            AState.SkipWithError("no backup");
            break;
        }
        window->resize(1280, 800);
        ShowPainted(*window);
        // Each pass builds a fresh window, so the old one is destroyed here with the clock
        // stopped.
        AState.PauseTiming();
        delete window;
        AState.ResumeTiming();
    }
    SetDialogLayer(std::move(dialogs));
}
BENCHMARK(BM_ResumeTwentyLegMatch)->Unit(benchmark::kMillisecond);

void BM_SimpleWindowVisit(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 1) || !AddPlayers(file))
        return;
    auto dialogs = SetDialogLayer(std::make_unique<OperatorAnswers>());
    TQovSetupGame setup;
    setup.GameFormat = 501;
    setup.PlayerLeft = kLeft;
    setup.PlayerRight = kRight;
    setup.Matchtitle = QStringLiteral("Ann v Bob");
    auto* window = new TfrmScore;
    window->resize(1280, 800);
    ShowPainted(*window);
    SendMessage(window, msg::scorewindow::SetupMatch, 0, PointerParam(&setup));
    PaintPending();
    // Asks the window for the side on each call, so the answer follows the turn as visits are
    // entered.
    const auto pointsToThrow = [window] {
        return (window->Side() ? window->sc2 : window->sc1)->Sheet().PointsLeft();
    };
    PaintCounter paints;
    for (auto _ : AState) {
        // From 501, seven visits of 60 leave 81; that side then finishes with exactly its
        // remainder. Clock and paint counter pause together, so the finish enters neither figure.
        // At 100 or more, a visit of 60 leaves at least 40 and cannot overshoot.
        if (pointsToThrow() < 100) {
            AState.PauseTiming();
            paints.Pause();
            window->EnterScore(pointsToThrow(), false);
            PaintPending();
            paints.Resume();
            AState.ResumeTiming();
            continue;
        }
        window->EnterScore(60, false);
        // Painting belongs to the measured visit, so it stays inside the timed part.
        PaintPending();
    }
    paints.Report(AState);
    delete window;
    SetDialogLayer(std::move(dialogs));
}
BENCHMARK(BM_SimpleWindowVisit)->Unit(benchmark::kMillisecond);

}  // namespace
