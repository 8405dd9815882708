// The match set-up's start: from the Start command with both sides chosen to
// the classic score window shown, painted and ready for the first visit (the
// question answered, the match log row stored, the sides loaded, the starter
// asked), on a file that holds 40 played matches.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/OperatorAnswers.h"
#include "bench/support/PaintedWindow.h"
#include "platform/Dialogs.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ConfigMatch.h"

#include <QApplication>
#include <QListWidget>

using namespace qov;
using qov::bench::MatchFile;
using qov::bench::OperatorAnswers;
using qov::bench::ShowPainted;

namespace {

void Pick(QListWidget* AList, int ARow)
{
    AList->setCurrentRow(ARow);
    Q_EMIT AList->itemClicked(AList->item(ARow));
}

void BM_StartFromTheSetUp(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState))
        return;
    auto dialogs = SetDialogLayer(std::make_unique<OperatorAnswers>());
    const int team = file.Db().ScalarValue(QStringLiteral("SELECT MIN(Id) FROM Teams")).toInt();
    for (const char* name : {"Ann Lee", "Bob Hart"})
        file.Db().Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team) VALUES (?,?,?,?)"),
                          {QString::fromLatin1(name), QString::fromLatin1(name).section(u' ', 0, 0),
                           QString::fromLatin1(name).section(u' ', 1), team});
    for (auto _ : AState) {
        AState.PauseTiming();
        auto* wizard = new TfrmConfigMatch(file.Db());
        wizard->show();
        Pick(wizard->lstPlayer1, 0);
        Pick(wizard->lstPlayer2, 1);
        AState.ResumeTiming();
        wizard->actClassicExecute();
        TfrmMain* window = wizard->ScoreWindow();
        if (window)
            ShowPainted(*window);
        AState.PauseTiming();
        delete window;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AState.ResumeTiming();
    }
    SetDialogLayer(std::move(dialogs));
}
BENCHMARK(BM_StartFromTheSetUp)->Unit(benchmark::kMillisecond);

}  // namespace
