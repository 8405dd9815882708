// Speed of the tournament window: a played 2048-place tournament opened from
// the list (both sheets filled from the rows and painted as the operator
// sees them); a result arriving from a score window by message, its winner
// carried on (row written, both sheets in step, repainted).

#include "bench/support/BenchTournament.h"
#include "bench/support/OperatorAnswers.h"
#include "bench/support/PaintedWindow.h"
#include "engine/knockout/DrawWindowRules.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawWindow.h"

#include <QTabWidget>

#include <benchmark/benchmark.h>

using namespace qov;
using qov::bench::OperatorAnswers;
using qov::bench::TournamentPlaces;
using qov::bench::TPlayedTournament;

namespace {

// The played tournament and the tournament window shown on it.
class ShownDrawWindow {
public:
    ShownDrawWindow() : FDialogs(SetDialogLayer(std::make_unique<OperatorAnswers>()))
    {
        if (Played.Id == 0)
            return;
        Window = std::make_unique<TfrmDraw>(*Played.Connection, nullptr);
        Window->resize(1200, 900);
        bench::ShowPainted(*Window);
        SubPages = Window->findChild<QTabWidget*>(QStringLiteral("pgDraw"));
    }
    ~ShownDrawWindow()
    {
        Window.reset();
        SetDialogLayer(std::move(FDialogs));
    }
    ShownDrawWindow(const ShownDrawWindow&) = delete;
    ShownDrawWindow& operator=(const ShownDrawWindow&) = delete;

    // Opens the tournament and paints the main sheet, then The Finals.
    void OpenAndPaint()
    {
        Window->OpenTournament(Played.Id);
        SubPages->setCurrentIndex(0);
        bench::PaintPending();
        SubPages->setCurrentIndex(1);
        bench::PaintPending();
    }

    TPlayedTournament Played;
    std::unique_ptr<TfrmDraw> Window;
    QTabWidget* SubPages = nullptr;

private:
    std::unique_ptr<DialogLayer> FDialogs;
};

void BM_OpenTournamentInWindow(benchmark::State& AState)
{
    ShownDrawWindow shown;
    if (!shown.Window) {
        AState.SkipWithError("no tournament");
        return;
    }
    bench::PaintCounter paints;
    for (auto _ : AState)
        shown.OpenAndPaint();
    paints.Report(AState);
    AState.counters["finals"] = shown.Window->FinalsVisible() ? 1 : 0;
}
BENCHMARK(BM_OpenTournamentInWindow)->Unit(benchmark::kMillisecond);

// Results of the unplayed first-round boxes, one a time, as a score window
// sends them; the upper side wins, then (on the next pass) the lower.
void BM_ResultByMessage(benchmark::State& AState)
{
    ShownDrawWindow shown;
    if (!shown.Window) {
        AState.SkipWithError("no tournament");
        return;
    }
    shown.OpenAndPaint();
    shown.SubPages->setCurrentIndex(0);
    bench::PaintPending();
    DrawSheet& main = shown.Window->MainSheet().Sheet();
    constexpr int firstMatch = 100000;
    constexpr int firstBox = TournamentPlaces / 4;
    for (int index = firstBox; index < TournamentPlaces / 2; ++index)
        main.SetMatchId(index, firstMatch + index);
    int index = firstBox;
    bool upperWins = true;
    for (auto _ : AState) {
        SendMessage(shown.Window.get(), msg::drawwindow::MatchResult, firstMatch + index,
                    PackMatchResult(upperWins ? 2 : 0, upperWins ? 0 : 2));
        bench::PaintPending();
        if (++index == TournamentPlaces / 2) {
            index = firstBox;
            upperWins = !upperWins;
        }
    }
    AState.counters["carried"] = main.GetDrawlabel(TournamentPlaces / 2 + firstBox / 2)->PlayerId1() > 0 ? 1 : 0;
}
BENCHMARK(BM_ResultByMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
