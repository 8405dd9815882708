// Speed of the round-robin page of the tournament window and of the
// transfer of the best of every group into a knockout draw: a round robin
// of 16 groups of 8 with every result loaded onto the page, and the top two
// of 16 groups written as the seeds of an empty 32-place draw.

#include "bench/support/BenchTournament.h"
#include "domain/roundrobin/GroupTransfer.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "storage/roundrobin/RoundRobinEdit.h"
#include "storage/roundrobin/RoundRobinPageRows.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/RoundRobinPage.h"

#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace qov;

namespace {

constexpr int PageGroups = 16;
constexpr int PagePlaces = 8;

// A database of 128 players in a round robin of 16 groups of 8 with every
// match of every group played; gives the round robin's id.
int MakePlayedRoundRobin(DbConnection& AConnection)
{
    TRoundRobinData settings;
    settings.Title = QStringLiteral("County groups");
    settings.Groups = PageGroups;
    settings.Players = PagePlaces;
    settings.BestOfLegs = 5;
    settings.PointsWin = 2;
    const Result<int> id = TRoundRobinData::GetNewRoundRobinId(AConnection, settings);
    if (!id)
        return 0;
    DbTransaction transaction(AConnection);
    for (int i = 1; i <= PageGroups * PagePlaces; ++i)
        AConnection.Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname) VALUES (?,?,?)"),
                            {QStringLiteral("First%1 Last%1").arg(i), QStringLiteral("First%1").arg(i),
                             QStringLiteral("Last%1").arg(i)});
    for (int g = 1; g <= PageGroups; ++g) {
        const int first = (g - 1) * PagePlaces + 1;
        for (int line = 1; line <= PagePlaces; ++line)
            if (!TRoundRobinData::AddEditPlayerRoundRobin(AConnection, first + line - 1, line, g, id.value()))
                return 0;
        for (int row = 1; row <= PagePlaces; ++row)
            for (int col = row + 1; col <= PagePlaces; ++col) {
                const int rowLegs = (row + col) % 2 == 0 ? 3 : 1;
                if (!SaveRoundRobinPoints(AConnection, id.value(), first + row - 1, row, g, col, rowLegs, 4 - rowLegs, 0) ||
                    !SaveRoundRobinPoints(AConnection, id.value(), first + col - 1, col, g, row, 4 - rowLegs, rowLegs, 0))
                    return 0;
            }
    }
    transaction.Commit();
    return id.value();
}

struct TPlayedRoundRobin {
    TPlayedRoundRobin()
    {
        UseSettingsFile(Dir.filePath(QStringLiteral("settings.ini")));
        Connection = bench::OpenBenchDatabase(Dir.filePath(QStringLiteral("bench.qov")));
        Id = Connection ? MakePlayedRoundRobin(*Connection) : 0;
    }
    QTemporaryDir Dir;
    std::unique_ptr<DbConnection> Connection;
    int Id = 0;
};

void BM_RoundRobinPageLoadsSixteenGroupsOfEight(benchmark::State& AState)
{
    TPlayedRoundRobin played;
    if (played.Id <= 0) {
        AState.SkipWithError("the round robin could not be made");
        return;
    }
    TRoundRobinPage page(*played.Connection, nullptr);
    page.resize(1200, 800);
    for (auto _ : AState) {
        page.SelectRoundRobin(played.Id);
        benchmark::DoNotOptimize(page.CrossTables().data());
    }
    if (page.CrossTables().size() != std::size_t(PageGroups) ||
        page.CrossTables().back()->PlayersInGroup() != PagePlaces)
        AState.SkipWithError("the page did not show every group");
}
BENCHMARK(BM_RoundRobinPageLoadsSixteenGroupsOfEight)->Unit(benchmark::kMillisecond);

// The page turned from one round robin of 16 groups of 8 to another one of
// the same make: each load shows a round robin other than the one on show.
void BM_RoundRobinPageLoadsAnotherRoundRobin(benchmark::State& AState)
{
    TPlayedRoundRobin played;
    const int other = played.Connection ? MakePlayedRoundRobin(*played.Connection) : 0;
    if (played.Id <= 0 || other <= 0) {
        AState.SkipWithError("the round robins could not be made");
        return;
    }
    TRoundRobinPage page(*played.Connection, nullptr);
    page.resize(1200, 800);
    bool first = true;
    for (auto _ : AState) {
        page.SelectRoundRobin(first ? played.Id : other);
        first = !first;
        benchmark::DoNotOptimize(page.CrossTables().data());
    }
    if (page.CrossTables().size() != std::size_t(PageGroups) ||
        page.CrossTables().back()->PlayersInGroup() != PagePlaces)
        AState.SkipWithError("the page did not show every group");
}
BENCHMARK(BM_RoundRobinPageLoadsAnotherRoundRobin)->Unit(benchmark::kMillisecond);

// The page's reads as bare statements, with no widget filled: the lines of
// every group, their results, and the names of their players with their
// teams, one statement each.
void BM_RoundRobinPageLoadsSixteenGroupsOfEightPlain(benchmark::State& AState)
{
    TPlayedRoundRobin played;
    if (played.Id <= 0) {
        AState.SkipWithError("the round robin could not be made");
        return;
    }
    DbConnection& connection = *played.Connection;
    for (auto _ : AState) {
        std::map<int, std::vector<std::pair<int, int>>> lines;
        std::map<std::tuple<int, int, int>, std::vector<std::pair<int, int>>> legs;
        QHash<int, QString> names;
        DbQuery query(&connection);
        query.Open(QStringLiteral("SELECT Groupnum,Player,Line FROM RoundRobinlines WHERE RRId=? ORDER BY Groupnum,Line"),
                   {played.Id});
        for (query.First(); !query.Eof(); query.Next())
            lines[query.AsInteger(0)].emplace_back(query.AsInteger(1), query.AsInteger(2));
        query.Open(QStringLiteral("SELECT Groupnum,Player,Line,Matchnum,Legfor FROM RoundRobinpoints WHERE RRId=? "
                                  "ORDER BY Groupnum,Player,Line,Matchnum"),
                   {played.Id});
        for (query.First(); !query.Eof(); query.Next())
            legs[{query.AsInteger(0), query.AsInteger(1), query.AsInteger(2)}].emplace_back(query.AsInteger(3),
                                                                                             query.AsInteger(4));
        query.Open(QStringLiteral("SELECT P.Id,P.Name,P.Suf,T.Name FROM Players AS P LEFT JOIN Teams AS T ON "
                                  "P.Team=T.Id WHERE P.Id IN (SELECT Player FROM RoundRobinlines WHERE RRId=?)"),
                   {played.Id});
        for (query.First(); !query.Eof(); query.Next())
            names.insert(query.AsInteger(0), query.AsString(1) + u' ' + query.AsString(2) + u' ' + query.AsString(3));
        benchmark::DoNotOptimize(names.size() + legs.size() + lines.size());
    }
}
BENCHMARK(BM_RoundRobinPageLoadsSixteenGroupsOfEightPlain)->Unit(benchmark::kMillisecond);

void BM_TransferOfSixteenGroupsIntoThirtyTwo(benchmark::State& AState)
{
    QTemporaryDir dir;
    UseSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    std::unique_ptr<DbConnection> connection = bench::OpenBenchDatabase(dir.filePath(QStringLiteral("bench.qov")));
    TQovTournaments tournament;
    tournament.Tournamentname = QStringLiteral("Last 32");
    tournament.Drawtype = 2;
    if (!connection || !tournament.Save(*connection, 0)) {
        AState.SkipWithError("the tournament could not be made");
        return;
    }
    std::vector<TRankList> groups(PageGroups);
    for (int g = 0; g < PageGroups; ++g)
        for (int place = PagePlaces; place >= 1; --place)
            groups[std::size_t(g)].push_back({QString(), g * PagePlaces + place});
    for (auto _ : AState) {
        const Result<TTransferOutcome> saved =
            SaveTransferToDraw(*connection, tournament.Id, 32, BuildTransferRows(groups, 2));
        if (!saved || saved.value() != TTransferOutcome::Done)
            AState.SkipWithError("the transfer was refused");
        AState.PauseTiming();
        connection->Execute(QStringLiteral("DELETE FROM Draw"));
        connection->Execute(QStringLiteral("DELETE FROM Seeding"));
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_TransferOfSixteenGroupsIntoThirtyTwo)->Unit(benchmark::kMillisecond);

}  // namespace
