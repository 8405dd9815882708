// A stored match opened again: 1,000 stored matches written as score files,
// the leg viewer opened on a match of 20 legs, and the match editor's save
// of a match of 20 legs (the score file written and stored as a new match).

#include "bench/support/BenchMatchFile.h"
#include "bench/support/OperatorAnswers.h"
#include "engine/publishing/ScoreXmlExport.h"
#include "engine/scoring/MatchEditorGrid.h"
#include "storage/records/QovSetupGame.h"
#include "ui/publishing/ScoreXmlImport.h"
#include "ui/scoring/ShowMatchWindow.h"

#include <QTemporaryDir>

using namespace qov;
using namespace Qt::StringLiterals;
using qov::bench::MatchFile;
using qov::bench::OperatorAnswers;

namespace {

constexpr int kExportedMatches = 1000;
constexpr int kExportedLegs = 9;
constexpr int kViewedLegs = 20;

void BM_ExportMatchesToXml(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 0))
        return;
    std::vector<TScoreXmlExportRow> rows;
    for (int i = 1; i <= kExportedMatches; ++i)
        rows.push_back({file.PlayedMatch(kExportedLegs, 11, 12), u"Ann v Bob"_s, i});
    QTemporaryDir folder;
    for (auto _ : AState) {
        const Result<int> written = ExportMatchesToXML(rows, folder.path(), file.Db());
        if (!written || written.value() != kExportedMatches) {
            AState.SkipWithError("the matches could not be exported");
            break;
        }
    }
    AState.counters["matches"] = kExportedMatches;
}
BENCHMARK(BM_ExportMatchesToXml)->Unit(benchmark::kMillisecond);

void BM_OpenLegViewer(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 0))
        return;
    const int match = file.PlayedMatch(kViewedLegs, 11, 12);
    for (auto _ : AState) {
        TfrmShow* viewer = OpenShowMatch(0, match, nullptr, file.Db());
        if (viewer->LegCount() != kViewedLegs) {
            AState.SkipWithError("the legs were not shown");
            delete viewer;
            break;
        }
        AState.PauseTiming();
        delete viewer;
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLegViewer)->Unit(benchmark::kMillisecond);

// The editor's grid of 20 legs, each won by the side that throws first in
// nine darts against two visits of 60.
TEditorRows TwentyLegs()
{
    TEditorRows rows;
    for (int i = 0; i < 3; ++i)
        rows.AddColumn();
    for (int leg = 0; leg < kViewedLegs; ++leg) {
        const int row = rows.RowCount();
        rows.InsertRows(row, 2);
        const bool leftWins = leg % 2 == 0;
        for (const int side : {0, 1}) {
            const bool wins = (side == 0) == leftWins;
            const QList<int> visits = wins ? QList<int>{180, 180, 141} : QList<int>{60, 60};
            for (int i = 0; i < visits.size(); ++i)
                rows.SetCell(kEditorFirstVisitColumn + i, row + side, QString::number(visits[i]));
            rows.SetCell(0, row + side, side == 0 ? u"Ann Lee"_s : u"Bob Hart"_s);
            rows.SetCell(3, row + side, QString::number(3 * visits.size()));
            rows.SetCell(5, row + side, wins ? u"501"_s : u"120"_s);
        }
    }
    RenumberEditorRows(rows, 501);
    return rows;
}

void BM_EditorSaveTwentyLegs(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 0))
        return;
    std::unique_ptr<DialogLayer> previous = SetDialogLayer(std::make_unique<OperatorAnswers>());
    file.Db().Execute(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (11,'Ann Lee','Ann','Lee'),"
                      "(12,'Bob Hart','Bob','Hart')"_s);
    const TEditorRows rows = TwentyLegs();
    TEditorFormat format;
    format.Date = QDateTime::currentDateTime();
    QTemporaryDir folder;
    const QString xml = folder.filePath(u"tmp.xml"_s);
    for (auto _ : AState) {
        TQovSetupGame setup;
        setup.GameFormat = 501;
        setup.PlayerLeft = 11;
        setup.PlayerRight = 12;
        setup.Matchtitle = u"*"_s;
        setup.MatchtitleIsPrefix = true;
        setup.Starter = 1;
        if (!SaveScoreXml(EditorGridToScoreXml(rows, format), xml, TScoreXmlFields::EditorGrid)) {
            AState.SkipWithError("the file could not be written");
            break;
        }
        const int match = CreateMatchFromXML(xml, setup, nullptr, file.Db());
        if (match <= 0
            || file.Db().ScalarValue(u"SELECT LegSetL+LegSetR FROM Matchlog WHERE Id=?"_s, {match}).toInt()
                   != kViewedLegs) {
            AState.SkipWithError("the match was not stored");
            break;
        }
    }
    SetDialogLayer(std::move(previous));
}
BENCHMARK(BM_EditorSaveTwentyLegs)->Unit(benchmark::kMillisecond);

}  // namespace
