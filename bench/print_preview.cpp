// The print preview with a printout of 100 pages of text, lines and boxes:
// drawing the pages, saving them as one PDF file, and turning one page in a
// preview window of 900 x 700 pixels at actual size (the page turn and the
// repaint it causes).

#include "platform/SettingsStore.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/reports/QovCanvas.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times three uses of the preview on the same printout, which DrawPrintout paints through a canvas
// attached to the preview. Each benchmark first points the settings at a file in a temporary
// folder and keeps it there until its preview is gone. The first draws inside the timed loop; the
// other two draw once before it, so that only the saving or the page turn is measured.
constexpr int Pages = 100;

void DrawPrintout(qov::TNicePreview& APreview)
{
    qov::TQovCanvas canvas;
    qov::AttachPreview(canvas, APreview, qov::TPreviewSetup{});
    canvas.SetTitle(QStringLiteral("Club championship - averages"));
    canvas.SetFooter(QStringLiteral("Tolvane"));
    canvas.BeginDocument(28);
    for (int page = 1; page <= Pages; ++page) {
        // Breaks go only between pages, 99 for 100 pages, with none before the first.
        if (page > 1)
            canvas.PageBreak();
        int y = canvas.FAbsTopStart;
        // Rows start 30 apart and a box spans y to y + 26, so the last row starts 870 below the
        // top.
        for (int row = 0; row < 30; ++row) {
            canvas.PaintRect(QRect(QPoint(40, y), QPoint(740, y + 26)), 1, Qt::black);
            canvas.SetFont(9, row == 0, Qt::black);
            canvas.PaintText(QRect(QPoint(46, y), QPoint(400, y + 26)),
                             QStringLiteral("Player %1 of page %2").arg(row + 1).arg(page),
                             qov::TAlignment::taLeftJustify, false);
            canvas.PaintText(QRect(QPoint(420, y), QPoint(730, y + 26)), QStringLiteral("%1.25").arg(60 + row),
                             qov::TAlignment::taRightJustify, false);
            canvas.PaintStraightLineV(410, y, 26, 1, Qt::black);
            y += 30;
        }
    }
    canvas.EndDocument();
}

class SettingsInFolder {
public:
    SettingsInFolder() { qov::UseSettingsFile(FFolder.filePath(QStringLiteral("settings.ini"))); }
    // Runs before FFolder is destroyed, so the settings leave the file before its folder is
    // deleted.
    ~SettingsInFolder() { qov::UseSettingsFile(QString()); }
    QString Path(const QString& AName) const { return FFolder.filePath(AName); }

private:
    QTemporaryDir FFolder;
};

void BM_PreviewDraw100Pages(benchmark::State& AState)
{
    const SettingsInFolder settings;
    for (auto _ : AState) {
        // A new preview each round keeps pages from piling up; its construction and destruction
        // are timed too.
        qov::TNicePreview preview;
        DrawPrintout(preview);
        benchmark::DoNotOptimize(preview.PageCount());
    }
}
BENCHMARK(BM_PreviewDraw100Pages)->Unit(benchmark::kMillisecond);

void BM_PreviewSave100PagesAsPdf(benchmark::State& AState)
{
    const SettingsInFolder settings;
    qov::TNicePreview preview;
    DrawPrintout(preview);
    const QString file = settings.Path(QStringLiteral("printout.pdf"));
    for (auto _ : AState)
        benchmark::DoNotOptimize(preview.SaveAsPDF(file));
}
BENCHMARK(BM_PreviewSave100PagesAsPdf)->Unit(benchmark::kMillisecond);

void BM_PreviewTurnPage(benchmark::State& AState)
{
    const SettingsInFolder settings;
    qov::TNicePreview preview;
    preview.resize(900, 700);
    DrawPrintout(preview);
    preview.ViewActualSize();
    // Takes the viewport's size, so it must follow the resize; one image serves all rounds.
    QImage screen(preview.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        // Once the index reaches the page count, the round also times the jump back to the first
        // page.
        if (preview.PageIndex() >= preview.PageCount())
            preview.GotoFirstPage();
        preview.Next();
        preview.viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_PreviewTurnPage)->Unit(benchmark::kMillisecond);

}  // namespace
