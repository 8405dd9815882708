// The statistics of a whole file: rebuilding every match, listing a player's
// matches, and deleting a played match, on a small file and on files of
// 1,000 to 10,000 matches (10 legs a match).

#include "bench/support/BenchMatchFile.h"
#include "bench/support/StatementCount.h"
#include "engine/stats/AllStatsRebuild.h"
#include "platform/DbQuery.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/stats/QovPlayerStats.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <set>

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

// The generated file of the size with the statistics rows and checkouts that
// play leaves (the file is made with rows that lack their figures): one
// rebuild, untimed, writes them, so that every timed rebuild, ours and the
// plain side, reads a file whose rows are right and writes nothing.
MatchFile* RebuiltFile(benchmark::State& AState, int AMatches)
{
    static std::set<int> rebuilt;
    MatchFile* file = GeneratedFile(AState, AMatches);
    if (!file || rebuilt.contains(AMatches))
        return file;
    const Result<TRebuildAllResult> result = RebuildAllMatchStats({}, file->Db());
    if (!result || !result.value().Ok()) {
        AState.SkipWithError("rebuild failed");
        return nullptr;
    }
    rebuilt.insert(AMatches);
    return file;
}

// The files the rebuild and its plain side run on, each rebuilt three times.
void RebuildSizes(benchmark::internal::Benchmark* ABenchmark)
{
    ABenchmark->Arg(60)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
}

void BM_RebuildAllMatchStats(benchmark::State& AState)
{
    MatchFile* file = RebuiltFile(AState, int(AState.range(0)));
    if (!file)
        return;
    int reported = 0;
    qov::bench::StatementCount count;
    count.Watch(file->Db());
    for (auto _ : AState) {
        const Result<TRebuildAllResult> result =
            RebuildAllMatchStats([&reported](int ADone, int) { reported = ADone; }, file->Db());
        if (!result || !result.value().Ok() || reported != result.value().Matches) {
            AState.SkipWithError("rebuild failed");
            break;
        }
    }
    count.Report(AState);
    AState.counters["matches"] = reported;
}
BENCHMARK(BM_RebuildAllMatchStats)->Apply(RebuildSizes);

// The rebuild's reads as bare statements of the engine, on a file whose rows
// are right (so that, as in the program's rebuild, nothing is written): the
// file-wide deletes of broken statistics rows and of checkouts of matches no
// longer logged in one transaction, then in transactions of 500 matches, each batch's legs read and their texts split,
// and its statistics rows and checkouts read, one statement each.
void BM_RebuildAllMatchStatsPlain(benchmark::State& AState)
{
    MatchFile* file = RebuiltFile(AState, int(AState.range(0)));
    if (!file)
        return;
    sqlite3* db = file->Db().handle()->db;
    qov::bench::StatementCount count;
    count.Watch(db);
    constexpr std::size_t kBatch = 500;
    const auto prepare = [db](const char* ASql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, ASql, -1, &statement, nullptr);
        return statement;
    };
    sqlite3_stmt* listed = prepare("SELECT Id FROM Matchlog ORDER BY Id");
    sqlite3_stmt* legs = prepare("SELECT Id,FMatchId,FScoreside,FLegnum,FPlayerId,Gridtext,FDartsUsed,FTotalInLeg,"
                                 "FTons,FTonplus,FMaximums FROM Savedlegs WHERE FMatchId BETWEEN ? AND ? "
                                 "ORDER BY FMatchId,FLegnum,FScoreside,Id");
    sqlite3_stmt* stats = prepare("SELECT Id,MatchId,PlayerId,Darts,Points,LegsPlayed,Legswon,Tons,Tonplus,Maxs,"
                                  "BestShot FROM SingleStats WHERE MatchId BETWEEN ? AND ? ORDER BY MatchId,Id");
    sqlite3_stmt* checkouts = prepare(
        "SELECT MatchId,PlayerId,Darts,Outshot FROM DartsOut WHERE MatchId BETWEEN ? AND ? ORDER BY MatchId,Id");
    sqlite3_stmt* broken = prepare("DELETE FROM SingleStats WHERE Darts<0 OR Points<0");
    sqlite3_stmt* unlogged = prepare("DELETE FROM DartsOut WHERE MatchType IN (0,1,2) AND NOT EXISTS "
                                     "(SELECT 1 FROM Matchlog WHERE Matchlog.Id=DartsOut.MatchId)");
    sqlite3_stmt* begin = prepare("BEGIN");
    sqlite3_stmt* commit = prepare("COMMIT");
    const auto run = [](sqlite3_stmt* AStatement) {
        sqlite3_step(AStatement);
        sqlite3_reset(AStatement);
    };
    for (auto _ : AState) {
        std::vector<int> matches;
        while (sqlite3_step(listed) == SQLITE_ROW)
            matches.push_back(sqlite3_column_int(listed, 0));
        sqlite3_reset(listed);
        run(begin);
        run(broken);
        if (!matches.empty())
            run(unlogged);
        run(commit);
        long long figures = 0;
        for (std::size_t first = 0; first < matches.size(); first += kBatch) {
            const std::size_t last = std::min(matches.size(), first + kBatch) - 1;
            run(begin);
            for (sqlite3_stmt* read : {legs, stats, checkouts}) {
                sqlite3_bind_int(read, 1, matches[first]);
                sqlite3_bind_int(read, 2, matches[last]);
            }
            while (sqlite3_step(legs) == SQLITE_ROW)
                figures += TonsOfText(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(legs, 5)),
                                                        sqlite3_column_bytes(legs, 5)))
                           + sqlite3_column_int(legs, 6);
            sqlite3_reset(legs);
            while (sqlite3_step(stats) == SQLITE_ROW)
                figures += sqlite3_column_int(stats, 3);
            sqlite3_reset(stats);
            while (sqlite3_step(checkouts) == SQLITE_ROW)
                figures += sqlite3_column_int(checkouts, 2);
            sqlite3_reset(checkouts);
            run(commit);
        }
        benchmark::DoNotOptimize(figures);
    }
    for (sqlite3_stmt* statement : {listed, broken, unlogged, legs, stats, checkouts, begin, commit})
        sqlite3_finalize(statement);
    count.Report(AState);
}
BENCHMARK(BM_RebuildAllMatchStatsPlain)->Apply(RebuildSizes);

}  // namespace
