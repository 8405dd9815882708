// The match log of a file of 50,000 legs: 10,000 matches of 5 legs, of four
// player types, each with every row a played match leaves, and of one of
// 100,000 matches of one leg. The window opened and filled with all of them,
// then a category and a text filter applied.

#include "bench/support/BenchMatchFile.h"
#include "platform/DbQuery.h"
#include "ui/stats/MatchLogModel.h"
#include "ui/stats/MatchLogWindow.h"

#include <QComboBox>
#include <QLineEdit>

#include <map>

using namespace qov;
using qov::bench::MatchFile;

namespace {

constexpr int kLogMatches = 10000;
constexpr int kLogLegs = 5;

// A file per size: 10,000 matches of 5 legs, or 100,000 matches of one leg.
MatchFile* MatchLogFile(benchmark::State& AState, int AMatches = kLogMatches)
{
    static std::map<int, std::unique_ptr<MatchFile>> files;
    std::unique_ptr<MatchFile>& file = files[AMatches];
    if (!file) {
        file = std::make_unique<MatchFile>();
        if (!file->FillOtherMatches(AState, 0))
            return nullptr;
        DbConnection& db = file->Db();
        DbTransaction transaction(db);
        const int legs = AMatches > kLogMatches ? 1 : kLogLegs;
        for (int match = 0; match < AMatches; ++match)
            file->PlayedMatch(legs, 2 * match + 1, 2 * match + 2);
        // Spread over four player types and a year of days, each its own title.
        db.Execute(QStringLiteral("UPDATE Matchlog SET Playertype=Id%4,Title='Player '||(2*Id-1)||' v Player '||(2*Id),"
                                  "TheDate=datetime('2026-01-01 19:00:00','+'||(Id%365)||' days','+'||Id||' seconds')"));
        transaction.Commit();
    }
    return file.get();
}

int ShownRows(TfrmMatchLog& AWindow)
{
    return AWindow.Model().RowCount();
}

void BM_MatchLogOpenAndFill(benchmark::State& AState)
{
    const int matches = int(AState.range(0));
    MatchFile* file = MatchLogFile(AState, matches);
    if (!file)
        return;
    for (auto _ : AState) {
        TfrmMatchLog window(file->Db());
        window.Init();
        if (ShownRows(window) != matches + 1) {
            AState.SkipWithError("wrong number of matches");
            break;
        }
    }
}
BENCHMARK(BM_MatchLogOpenAndFill)
    ->Arg(kLogMatches)
    ->Arg(10 * kLogMatches)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A row of the log as the plain program keeps it: the columns the window
// shows, the chain and the sides' sums.
struct TPlainRow {
    int Id = 0;
    QString Title;
    qint64 Date = 0;
    int Types[3] = {};
    int Left = 0;
    int Right = 0;
    int Format = 0;
    int Chain = 0;
    long long Sides[4] = {};
};

// The log's rows with the sides' sums of their legs, read with one bare
// statement into a vector.
std::vector<TPlainRow> ReadPlainLog(DbConnection& AConnection)
{
    std::vector<TPlainRow> rows;
    DbQuery query(&AConnection);
    query.Open(QStringLiteral(
        "SELECT Id,Title,strftime('%s',TheDate),MatchType,Gametype,Playertype,LegSetL,LegSetR,LegFormat,CueId,"
        "DartsL,PointsL,DartsR,PointsR FROM Matchlog "
        "LEFT JOIN (SELECT FMatchId,SUM(CASE WHEN FScoreside=0 THEN FDartsUsed ELSE 0 END) AS DartsL,"
        "SUM(CASE WHEN FScoreside=0 THEN FTotalInLeg ELSE 0 END) AS PointsL,"
        "SUM(CASE WHEN FScoreside=1 THEN FDartsUsed ELSE 0 END) AS DartsR,"
        "SUM(CASE WHEN FScoreside=1 THEN FTotalInLeg ELSE 0 END) AS PointsR FROM Savedlegs GROUP BY FMatchId) AS Sides "
        "ON Sides.FMatchId=Matchlog.Id ORDER BY TheDate DESC,Id DESC"));
    rows.reserve(std::size_t(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next())
        rows.push_back({query.AsInteger(0),
                        query.AsString(1),
                        query.AsInt64(2),
                        {query.AsInteger(3), query.AsInteger(4), query.AsInteger(5)},
                        query.AsInteger(6),
                        query.AsInteger(7),
                        query.AsInteger(8),
                        query.AsInteger(9),
                        {query.AsInteger(10), query.AsInteger(11), query.AsInteger(12), query.AsInteger(13)}});
    return rows;
}

// The log's rows read as bare statements, no widget filled.
void BM_MatchLogOpenAndFillPlain(benchmark::State& AState)
{
    const int matches = int(AState.range(0));
    MatchFile* file = MatchLogFile(AState, matches);
    if (!file)
        return;
    for (auto _ : AState) {
        const std::vector<TPlainRow> rows = ReadPlainLog(file->Db());
        if (int(rows.size()) != matches) {
            AState.SkipWithError("wrong number of matches");
            break;
        }
    }
}
BENCHMARK(BM_MatchLogOpenAndFillPlain)
    ->Arg(kLogMatches)
    ->Arg(10 * kLogMatches)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Mens Singles: a quarter of the log read again and shown.
void BM_MatchLogCategoryFilter(benchmark::State& AState)
{
    MatchFile* file = MatchLogFile(AState);
    if (!file)
        return;
    TfrmMatchLog window(file->Db());
    window.Init();
    for (auto _ : AState) {
        window.DoFilter(1);
        if (ShownRows(window) != kLogMatches / 4 + 1) {
            AState.SkipWithError("wrong number of men's matches");
            break;
        }
        AState.PauseTiming();
        window.DoFilter(0);
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_MatchLogCategoryFilter)->Unit(benchmark::kMillisecond)->Iterations(5);

// A text typed into the find box over the whole log: "Player 7" is in the
// titles of 1,111 of 10,000 matches.
void BM_MatchLogTextFilter(benchmark::State& AState)
{
    const int matches = int(AState.range(0));
    MatchFile* file = MatchLogFile(AState, matches);
    if (!file)
        return;
    TfrmMatchLog window(file->Db());
    window.Init();
    for (auto _ : AState) {
        window.FindText().setText(QStringLiteral("Player 7"));
        if (ShownRows(window) <= 1 || ShownRows(window) > matches / 2) {
            AState.SkipWithError("the text filter found the wrong matches");
            break;
        }
        AState.PauseTiming();
        window.FindText().clear();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_MatchLogTextFilter)->Arg(kLogMatches)->Arg(10 * kLogMatches)->Unit(benchmark::kMillisecond)->Iterations(5);

// The text filter over the rows in memory: the places of the rows whose
// title holds the text.
void BM_MatchLogTextFilterPlain(benchmark::State& AState)
{
    const int matches = int(AState.range(0));
    MatchFile* file = MatchLogFile(AState, matches);
    if (!file)
        return;
    const std::vector<TPlainRow> rows = ReadPlainLog(file->Db());
    for (auto _ : AState) {
        std::vector<int> shown;
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row].Title.contains(QStringLiteral("Player 7"), Qt::CaseInsensitive))
                shown.push_back(int(row));
        if (shown.empty() || int(shown.size()) > matches / 2) {
            AState.SkipWithError("the text filter found the wrong matches");
            break;
        }
    }
}
BENCHMARK(BM_MatchLogTextFilterPlain)->Arg(kLogMatches)->Arg(10 * kLogMatches)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
