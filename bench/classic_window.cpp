// The classic score window from the Enter of a visit to the window painted
// again with the visit's rows committed, the same for a visit typed into the
// window beside a plain window with the same widgets, and the end of a leg
// with all its rows (statistics, checkout, both saved legs, result, backup)
// committed.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/OperatorAnswers.h"
#include "bench/support/PaintedWindow.h"
#include "bench/support/PlainScoreWindow.h"
#include "domain/scoring/ScoreSheet.h"
#include "platform/DbEngine.h"
#include "platform/Dialogs.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"

#include <QDateTime>

#include <functional>
#include <utility>

using namespace qov;
using qov::bench::MatchFile;
using qov::bench::OperatorAnswers;
using qov::bench::PaintCounter;
using qov::bench::PaintPending;
using qov::bench::PlainScoreWindow;
using qov::bench::ShowPainted;
using qov::bench::TypeKey;

namespace {

// A shown window 1280 x 800 with an unlimited singles match logged in the
// file (the window's shared connection).
class OpenWindow {
public:
    explicit OpenWindow(MatchFile& AFile) : FDialogs(SetDialogLayer(std::make_unique<OperatorAnswers>()))
    {
        Frm = new TfrmMain;
        Frm->resize(1280, 800);
        ShowPainted(*Frm);
        const int match = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0,
                                              0, false, AFile.Db()).value();
        for (TScoreGrid* grid : {Frm->strScore1, Frm->strScore2}) {
            grid->Sheet().InitNewMatch();
            grid->Sheet().InitMatch(501, 0, 0, 0, 0, 0, false, false, grid == Frm->strScore1);
            grid->Sheet().InitNewLeg();
            grid->Sheet().SetMatchID(match);
        }
        Frm->strScore1->Sheet().SetPlayerId(11);
        Frm->strScore2->Sheet().SetPlayerId(12);
        Frm->StartMatch();
        PaintPending();
    }
    ~OpenWindow()
    {
        delete Frm;
        SetDialogLayer(std::move(FDialogs));
    }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    // The visit and what it changed in the window painted again.
    void Enter(int AScore)
    {
        Frm->EnterScore(AScore, false);
        PaintPending();
    }
    int PointsToThrow() const
    {
        return (Frm->Side() ? Frm->strScore2 : Frm->strScore1)->Sheet().PointsLeft();
    }

    TfrmMain* Frm = nullptr;

private:
    std::unique_ptr<DialogLayer> FDialogs;
};

void BM_EnterVisit(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 1))
        return;
    OpenWindow window(file);
    PaintCounter paints;
    for (auto _ : AState) {
        if (window.PointsToThrow() < 100) {
            AState.PauseTiming();
            paints.Pause();
            window.Enter(window.PointsToThrow());
            paints.Resume();
            AState.ResumeTiming();
            continue;
        }
        window.Enter(60);
    }
    paints.Report(AState);
}
BENCHMARK(BM_EnterVisit)->Unit(benchmark::kMillisecond);

// Visits of 60 typed into AWindow as the operator types them: the digits,
// then the Return, timed until the window is painted again. A leg near its
// end is checked out first, untimed. ATurn gives the side to throw and its
// points left, which every visit changes.
void TypeVisits(benchmark::State& AState, QWidget& AWindow, const std::function<std::pair<int, int>()>& ATurn)
{
    const auto type = [&AWindow](int AScore) {
        for (const QChar digit : QString::number(AScore))
            TypeKey(AWindow, Qt::Key(Qt::Key_0 + digit.digitValue()));
    };
    PaintCounter paints;
    for (auto _ : AState) {
        AState.PauseTiming();
        paints.Pause();
        if (const int left = ATurn().second; left < 100) {
            type(left);
            TypeKey(AWindow, Qt::Key_Return);
        }
        const std::pair<int, int> before = ATurn();
        type(60);
        paints.Resume();
        AState.ResumeTiming();
        TypeKey(AWindow, Qt::Key_Return);
        if (ATurn() == before) {
            AState.SkipWithError("the typed visit was not entered");
            break;
        }
    }
    paints.Report(AState);
}

void BM_TypedVisit(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 1))
        return;
    OpenWindow window(file);
    TypeVisits(AState, *window.Frm, [&window] { return std::pair(int(window.Frm->Side()), window.PointsToThrow()); });
}
BENCHMARK(BM_TypedVisit)->Unit(benchmark::kMillisecond);

// The same visits in the plain window, on a match with its statistics and
// backup rows.
void BM_TypedVisitPlain(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 1))
        return;
    PlainScoreWindow window(file.Db().handle()->db, file.PlayedMatch());
    window.resize(1280, 800);
    ShowPainted(window);
    TypeVisits(AState, window, [&window] { return std::pair(window.Turn(), window.PointsToThrow()); });
}
BENCHMARK(BM_TypedVisitPlain)->Unit(benchmark::kMillisecond);

void BM_LegEnd(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 1))
        return;
    OpenWindow window(file);
    PaintCounter paints;
    for (auto _ : AState) {
        AState.PauseTiming();
        paints.Pause();
        // Both sides down to 141, the side to throw checks out.
        for (const int score : {180, 180, 180, 180})
            window.Enter(score);
        paints.Resume();
        AState.ResumeTiming();
        window.Enter(141);
    }
    paints.Report(AState);
}
BENCHMARK(BM_LegEnd)->Unit(benchmark::kMillisecond);

}  // namespace
