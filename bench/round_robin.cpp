// Speed of round robins: the fixtures of a group of 32, the ranking of a
// group of 8 with three entries level on points and leg difference, and a
// result entered in the order of play of one group of a 16-group round
// robin with every group's standings refreshed (with and without painting
// the page).

#include "domain/roundrobin/GroupTable.h"
#include "domain/roundrobin/Schedule.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/StandingsGrid.h"

#include <QWidget>

#include <benchmark/benchmark.h>

using namespace qov;

namespace {

void BM_ScheduleOfAGroupOf32(benchmark::State& AState)
{
    for (auto _ : AState) {
        TRRData schedule = GenerateRoundRobinSchedule(32);
        benchmark::DoNotOptimize(schedule.Data.data());
    }
}
BENCHMARK(BM_ScheduleOfAGroupOf32);

void BM_OrderOfPlayScheduleOfAGroupOf32(benchmark::State& AState)
{
    for (auto _ : AState) {
        TRoundRobinAry table = SetupMatches(32);
        benchmark::DoNotOptimize(&table);
    }
}
BENCHMARK(BM_OrderOfPlayScheduleOfAGroupOf32);

// A group of 8, every match played: A, B and C on four wins and +3 each
// (A beat B and C, B beat C), the others below them.
TGroupTable GroupOfEightWithAThreeWayTie()
{
    TGroupTable table;
    table.SetPlayers(8);
    for (int place = 1; place <= 8; ++place)
        table.AddPlayer(QString(QChar(u'A' + place - 1)), 100 + place, 0);
    const auto play = [&table](int A, int B, int ALegs, int BLegs) { table.SetResult(100 + A, 100 + B, ALegs, BLegs); };
    play(1, 2, 3, 0);
    play(1, 3, 3, 0);
    play(2, 3, 3, 0);
    play(1, 4, 0, 3);
    play(1, 5, 0, 3);
    play(2, 4, 3, 0);
    play(2, 5, 0, 3);
    play(3, 4, 3, 0);
    play(3, 5, 3, 0);
    for (int top = 1; top <= 3; ++top) {
        play(top, 6, 3, 0);
        play(top, 7, 0, 3);
        play(top, 8, 3, 0);
    }
    play(4, 5, 0, 3);
    play(4, 6, 3, 1);
    play(4, 7, 3, 2);
    play(4, 8, 3, 1);
    play(5, 6, 3, 0);
    play(5, 7, 3, 0);
    play(5, 8, 3, 0);
    play(6, 7, 3, 2);
    play(6, 8, 3, 2);
    play(7, 8, 3, 0);
    return table;
}

void BM_RankAGroupOf8WithAThreeWayTie(benchmark::State& AState)
{
    TGroupTable table = GroupOfEightWithAThreeWayTie();
    for (auto _ : AState) {
        table.SortTheTable();
        benchmark::DoNotOptimize(table.Totals(1).Pos);
    }
}
BENCHMARK(BM_RankAGroupOf8WithAThreeWayTie);

// 16 groups of 8 entries, each a standings grid beside its order of play,
// on one page; a result goes into group 5 (alternately two results of one
// row, so that every round changes the standings) and every group's
// standings are refreshed.
void ResultInSixteenGroups(benchmark::State& AState, bool APaint)
{
    QWidget page;
    page.resize(1800, 1000);
    std::vector<TRoundRobinMulti*> standings;
    std::vector<TRoundRobinOOP*> orders;
    for (int group = 0; group < 16; ++group) {
        auto* table = new TRoundRobinMulti(&page);
        auto* order = new TRoundRobinOOP(&page);
        table->SetOrderOfPlay(order);
        order->SetRoundRobin(table);
        table->Groupnum = order->Groupnum = group + 1;
        table->setGeometry((group % 4) * 450, 60 + (group / 4) * 240, 220, 200);
        order->setGeometry((group % 4) * 450 + 225, 60 + (group / 4) * 240, 220, 200);
        for (int entry = 1; entry <= 8; ++entry)
            table->Addplayer(QStringLiteral("Player %1-%2").arg(group + 1).arg(entry), group * 100 + entry, true);
        order->ShowPlayers();
        standings.push_back(table);
        orders.push_back(order);
    }
    page.show();
    TRoundRobinOOP& target = *orders[4];
    const TOrderRow first = target.Order().Row(1);
    int turn = 0;
    for (auto _ : AState) {
        const bool leftWins = ++turn % 2 == 0;
        target.AddResult(first.Left.PlayerId, first.Right.PlayerId, 1, leftWins ? 3 : 1, leftWins ? 1 : 3);
        for (TRoundRobinMulti* table : standings)
            table->Updatepoints();
        if (APaint)
            page.repaint();
    }
}

void BM_ResultInASixteenGroupRoundRobin(benchmark::State& AState)
{
    ResultInSixteenGroups(AState, false);
}
BENCHMARK(BM_ResultInASixteenGroupRoundRobin)->Unit(benchmark::kMillisecond);

void BM_ResultInASixteenGroupRoundRobinPainted(benchmark::State& AState)
{
    ResultInSixteenGroups(AState, true);
}
BENCHMARK(BM_ResultInASixteenGroupRoundRobinPainted)->Unit(benchmark::kMillisecond);

}  // namespace
