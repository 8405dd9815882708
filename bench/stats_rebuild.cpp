// The statistics of a whole file: rebuilding every match, listing a player's
// matches, and deleting a played match, on a small file and on one of 50,000
// legs (10 legs a match).

#include "bench/support/BenchMatchFile.h"
#include "engine/stats/AllStatsRebuild.h"
#include "platform/DbQuery.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/stats/QovPlayerStats.h"

#include <algorithm>
#include <map>

using namespace qov;
using qov::bench::MatchFile;

namespace {

constexpr int kLegsPerMatch = 10;
// The player whose matches are listed plays the first 600 matches of a file.
constexpr int kListedPlayer = 11;
constexpr int kListedMatches = 600;

// One generated file per size (matches of kLegsPerMatch legs), made once and
// shared by the benchmarks; 5,000 matches make 50,000 legs.
MatchFile* GeneratedFile(benchmark::State& AState, int AMatches)
{
    static std::map<int, std::unique_ptr<MatchFile>> files;
    std::unique_ptr<MatchFile>& file = files[AMatches];
    if (!file) {
        file = std::make_unique<MatchFile>();
        if (!file->FillOtherMatches(AState, 0))
            return nullptr;
        for (int match = 0; match < AMatches; ++match)
            file->PlayedMatch(kLegsPerMatch, match < kListedMatches ? kListedPlayer : 20 + match % 40,
                              30 + match % 40);
    }
    qov::SetSharedConnection(&file->Db());
    return file.get();
}

void BM_DeleteTenLegMatch(benchmark::State& AState)
{
    MatchFile* file = GeneratedFile(AState, int(AState.range(0)));
    if (!file)
        return;
    for (auto _ : AState) {
        AState.PauseTiming();
        const int match = file->PlayedMatch(kLegsPerMatch, 11, 12);
        AState.ResumeTiming();
        if (!TQovMatchlog::DeleteMatch(match, file->Db())) {
            AState.SkipWithError("delete failed");
            break;
        }
    }
}
BENCHMARK(BM_DeleteTenLegMatch)->Arg(60)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_ListPlayerMatchStats(benchmark::State& AState)
{
    MatchFile* file = GeneratedFile(AState, int(AState.range(0)));
    if (!file)
        return;
    for (auto _ : AState) {
        const auto list = ListPlayerMatchStats(kListedPlayer, -1, QDate(), file->Db());
        if (!list || list.value().size() != size_t(std::min<int64_t>(AState.range(0), kListedMatches))) {
            AState.SkipWithError("wrong number of matches");
            break;
        }
        benchmark::DoNotOptimize(list.value().data());
    }
}
BENCHMARK(BM_ListPlayerMatchStats)->Arg(60)->Arg(5000)->Unit(benchmark::kMillisecond);

// The visits of a score-sheet text ("score;left;" each) of 100 and more.
int TonsOfText(const QString& AText)
{
    int tons = 0;
    const QList<QStringView> cells = QStringView(AText).split(u';', Qt::SkipEmptyParts);
    for (qsizetype cell = 0; cell < cells.size(); cell += 2)
        tons += cells[cell].toInt() >= 100 ? 1 : 0;
    return tons;
}

// The list's reads as one bare statement: each of the player's rows with
// the score sheets of his legs, every text split into its visits.
void BM_ListPlayerMatchStatsPlain(benchmark::State& AState)
{
    MatchFile* file = GeneratedFile(AState, int(AState.range(0)));
    if (!file)
        return;
    for (auto _ : AState) {
        struct Row {
            int Id = 0;
            int Darts = 0;
            int Points = 0;
            int Tons = 0;
        };
        std::vector<Row> list;
        DbQuery query(&file->Db());
        query.Open(QStringLiteral("SELECT S.Id,S.Darts,S.Points,L.Gridtext FROM SingleStats AS S LEFT JOIN Savedlegs "
                                  "AS L ON L.FMatchId=S.MatchId AND L.FPlayerId=S.PlayerId WHERE S.PlayerId=? "
                                  "ORDER BY S.MatchId,S.Id,L.FLegnum"),
                   {kListedPlayer});
        for (query.First(); !query.Eof(); query.Next()) {
            if (list.empty() || list.back().Id != query.AsInteger(0))
                list.push_back({query.AsInteger(0), query.AsInteger(1), query.AsInteger(2), 0});
            list.back().Tons += TonsOfText(query.AsString(3));
        }
        if (list.size() != size_t(std::min<int64_t>(AState.range(0), kListedMatches))) {
            AState.SkipWithError("wrong number of matches");
            break;
        }
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_ListPlayerMatchStatsPlain)->Arg(60)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RebuildAllMatchStats(benchmark::State& AState)
{
    MatchFile* file = GeneratedFile(AState, int(AState.range(0)));
    if (!file)
        return;
    int reported = 0;
    for (auto _ : AState) {
        const Result<TRebuildAllResult> result =
            RebuildAllMatchStats([&reported](int ADone, int) { reported = ADone; }, file->Db());
        if (!result || !result.value().Ok() || reported != result.value().Matches) {
            AState.SkipWithError("rebuild failed");
            break;
        }
    }
    AState.counters["matches"] = reported;
}
BENCHMARK(BM_RebuildAllMatchStats)->Arg(60)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rebuild's reads as bare statements, on a file whose rows are right
// (so that, as in the program's rebuild, nothing is written): in
// transactions of 500 matches, each match's legs read and their texts
// split, and its statistics rows and checkouts read.
void BM_RebuildAllMatchStatsPlain(benchmark::State& AState)
{
    MatchFile* file = GeneratedFile(AState, int(AState.range(0)));
    if (!file)
        return;
    DbConnection& db = file->Db();
    constexpr std::size_t kBatch = 500;
    for (auto _ : AState) {
        std::vector<int> matches;
        DbQuery query(&db);
        query.Open(QStringLiteral("SELECT Id FROM Matchlog ORDER BY Id"));
        for (query.First(); !query.Eof(); query.Next())
            matches.push_back(query.AsInteger(0));
        long long figures = 0;
        for (std::size_t first = 0; first < matches.size(); first += kBatch) {
            DbTransaction batch(db);
            for (std::size_t at = first; at < std::min(matches.size(), first + kBatch); ++at) {
                const DbParams match{matches[at]};
                query.Open(QStringLiteral("SELECT Id,FScoreside,FLegnum,FPlayerId,Gridtext,FDartsUsed,FTotalInLeg,"
                                          "FTons,FTonplus,FMaximums FROM Savedlegs WHERE FMatchId=? "
                                          "ORDER BY FLegnum,FScoreside,Id"),
                           match);
                for (query.First(); !query.Eof(); query.Next())
                    figures += TonsOfText(query.AsString(4)) + query.AsInteger(5);
                query.Open(QStringLiteral("SELECT Id,PlayerId,Darts,Points,LegsPlayed,Legswon,Tons,Tonplus,Maxs,"
                                          "BestShot FROM SingleStats WHERE MatchId=? ORDER BY Id"),
                           match);
                for (query.First(); !query.Eof(); query.Next())
                    figures += query.AsInteger(2);
                query.Open(QStringLiteral("SELECT PlayerId,Darts,Outshot FROM DartsOut WHERE MatchId=? ORDER BY Id"),
                           match);
                for (query.First(); !query.Eof(); query.Next())
                    figures += query.AsInteger(1);
            }
            batch.Commit();
        }
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK(BM_RebuildAllMatchStatsPlain)->Arg(60)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
