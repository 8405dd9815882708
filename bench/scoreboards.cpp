// Painting the scoreboards after a visit, offscreen: the strip across a
// score window 1920 pixels wide (its height as the window gives it), and the
// floating scoreboard at its design size. Each round changes the visit's
// values and paints the whole board into an image, as a repaint does.

#include "domain/board/TopPanelLayout.h"
#include "platform/SettingsStore.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/TopPanel.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


namespace {

void PaintStrip(benchmark::State& AState, bool ASets)
{
    qov::TQovTopPanel strip;
    strip.resize(1920, qov::TopPanelHeightFor(1080 - 60));
    qov::TQovTopPanelData& data = strip.Data();
    data.Players = {QStringLiteral("Michael van Gerwen"), QStringLiteral("Gerwyn Price")};
    data.Teams = {QStringLiteral("Netherlands"), QStringLiteral("Wales")};
    data.ShowAverages = true;
    data.Showlegave = true;
    data.ShowSets = ASets;
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    int visit = 0;
    for (auto _ : AState) {
        ++visit;
        data.Legs.SetLeftvalue(visit % 6);
        data.Averages.Leftvalue = QString::number(80 + visit % 20) + QStringLiteral(".25");
        data.Legaverages.Rightvalue = QString::number(90 + visit % 9) + QStringLiteral(",5");
        strip.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_ScoreStripAfterVisit(benchmark::State& AState)
{
    PaintStrip(AState, false);
}
BENCHMARK(BM_ScoreStripAfterVisit)->Unit(benchmark::kMicrosecond);

void BM_ScoreStripOfASetMatchAfterVisit(benchmark::State& AState)
{
    PaintStrip(AState, true);
}
BENCHMARK(BM_ScoreStripOfASetMatchAfterVisit)->Unit(benchmark::kMicrosecond);

void BM_FloatingScoreboardAfterVisit(benchmark::State& AState)
{
    QTemporaryDir folder;
    qov::UseSettingsFile(folder.filePath(QStringLiteral("settings.ini")));
    qov::TQovFloatwin& board = qov::Floatwin();
    qov::TfrmFloat* window = board.Show();
    board.SetPlayers(QStringLiteral("van Gerwen"), QStringLiteral("Price"));
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    int visit = 0;
    for (auto _ : AState) {
        ++visit;
        board.SetPointsleft(501 - (visit % 9) * 40, 501 - (visit % 7) * 60);
        board.SetAverages(QString::number(80 + visit % 20) + QStringLiteral(".25"), QStringLiteral("77.10"));
        board.SetDarts((visit % 9) * 3, (visit % 7) * 3);
        window->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    board.Hide();
    qov::UseSettingsFile(QString());
}
BENCHMARK(BM_FloatingScoreboardAfterVisit)->Unit(benchmark::kMicrosecond);

}  // namespace
