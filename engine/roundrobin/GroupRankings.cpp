/*
 * Turns a group's stored lines and leg results into a ranked list, and that list into display
 * cells or WDF points. The data runs from the database into a cross table, from there into ranked
 * rows, and from these to the output. A failed read stops the chain and passes its error up, so a
 * caller gets no partly loaded table or ranking.
 */
#include "engine/roundrobin/GroupRankings.h"

#include "platform/DbConnection.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/DrawEntries.h"
#include "storage/knockout/WdfTables.h"
#include "storage/roundrobin/GroupRows.h"
#include "storage/roundrobin/RoundRobinPageRows.h"

#include <algorithm>

namespace qov {

TGroupTable GroupTableOf(const TRoundRobinData& ARecord)
{
    TGroupTable table;
    table.SetPlayers(ARecord.Players);
    table.SetPointperleg(ARecord.Pointprleg);
    table.SetWonPoints(ARecord.PointsWin);
    table.SetBestOf(ARecord.BestOfLegs);
    // A best of 6 can end 3-3, a best of 5 cannot. Zero is even as well, so it is ruled out first
    // and allows no draw.
    const bool drawn = ARecord.BestOfLegs > 0 && ARecord.BestOfLegs % 2 == 0;
    table.SetDraw(drawn);
    if (drawn)
        table.SetDrawPoints(ARecord.PointsDraw);
    return table;
}

TRankedGroup RankGroupTable(TGroupTable ATable, int AGroup)
{
    TRankedGroup ranked;
    ranked.Group = AGroup;
    // The totals must be fresh before the sort uses them. The table came in by value, so neither
    // call changes the caller's.
    ATable.UpdateDisplay();
    ATable.SortTheTable();
    for (int place = 1; place <= ATable.Places(); ++place) {
        // An empty place has entry id 0 and gives no row, so there can be fewer rows than places.
        if (ATable.GetPlayerId(place) == 0)
            continue;
        ranked.Rows.push_back({ATable.GetPlayerId(place), ATable.Player(place), ATable.Totals(place)});
    }
    // The ranking list runs from the last place up to the first.
    const TRankList order = ATable.GetSortTable();
    int position = 0;
    for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
        // The position moves on only when a row is found, so a listed entry without a row leaves
        // no gap. For a list of entries 7, 3, 9, entry 9 gets position 1, 3 gets 2 and 7 gets 3.
        const auto row = std::find_if(ranked.Rows.begin(), ranked.Rows.end(),
                                      [&](const TRankedGroupRow& ARow) { return ARow.EntryId == entry->Object; });
        if (row != ranked.Rows.end())
            row->Totals.Pos = ++position;
    }
    // Rows with equal positions stay in the order of their places.
    std::stable_sort(ranked.Rows.begin(), ranked.Rows.end(), [](const TRankedGroupRow& a, const TRankedGroupRow& b) {
        return a.Totals.Pos < b.Totals.Pos;
    });
    return ranked;
}

std::vector<QStringList> RankingTableRows(const TRankedGroup& AGroup, int APlaces)
{
    std::vector<QStringList> rows;
    for (const TRankedGroupRow& entry : AGroup.Rows) {
        const TGroupTable::TTotals& t = entry.Totals;
        const int diff = t.For - t.Ag;
        rows.push_back({QString::number(t.Pos), entry.Name, QString::number(t.For), QString::number(t.Ag),
                        diff > 0 ? QStringLiteral("+%1").arg(diff) : QString::number(diff), QString::number(t.Won),
                        QString::number(t.Drw), QString::number(t.Lost), QString::number(t.Pts),
                        QString::number(t.Pos)});
    }
    // Only fills up: a group with more rows than APlaces keeps them all.
    while (static_cast<int>(rows.size()) < APlaces)
        rows.emplace_back(10, QString());
    return rows;
}

Result<TGroupTable> LoadGroupTable(DbConnection& AConnection, const TRoundRobinData& ARecord, int AGroup)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    TGroupTable table = GroupTableOf(ARecord);
    const Result<std::vector<TGroupLine>> lines = ReadGroupLines(AConnection, ARecord.Id, AGroup);
    if (!lines)
        return Failure{lines.error()};
    for (const TGroupLine& groupLine : lines.value()) {
        const int player = groupLine.Entry;
        const int line = groupLine.Line;
        const Result<QString> name = TDrawfuncs::GetNameForRoundRobin(ARecord.Playertype, player, AConnection);
        if (!name)
            return Failure{name.error()};
        // A line left out here is skipped before its results are read, so no legs are set for it.
        if (name.value().isEmpty() || table.AddPlayer(name.value(), player, line) == 0)
            continue;
        const Result<std::vector<TLineLegs>> legs = ReadLineLegs(AConnection, ARecord.Id, AGroup, player, line);
        if (!legs)
            return Failure{legs.error()};
        // Just the legs won by this line go in here; the opponent's come with the results of the
        // opponent's own line.
        for (const TLineLegs& result : legs.value())
            table.SetOwnLegs(line, result.Matchnum, result.Legfor);
    }
    table.UpdateDisplay();
    table.SortTheTable();
    return table;
}

Result<TRankedGroup> LoadRankedGroup(DbConnection& AConnection, const TRoundRobinData& ARecord, int AGroup)
{
    Result<TGroupTable> table = LoadGroupTable(AConnection, ARecord, AGroup);
    if (!table)
        return Failure{table.error()};
    return RankGroupTable(std::move(table.value()), AGroup);
}

Result<std::vector<TRankedGroup>> LoadRankedGroups(DbConnection& AConnection, const TRoundRobinData& ARecord)
{
    std::vector<TRankedGroup> groups;
    // A record with a group count of 0 is still read as having group 1.
    for (int group = 1; group <= std::max(1, ARecord.Groups); ++group) {
        Result<TRankedGroup> ranked = LoadRankedGroup(AConnection, ARecord, group);
        if (!ranked)
            return Failure{ranked.error()};
        groups.push_back(std::move(ranked.value()));
    }
    return groups;
}

Result<bool> SaveGroupPointsToWdf(DbConnection& AConnection, const TRoundRobinData& ARecord,
                                  const TRankedGroup& AGroup, int APlayersThrough)
{
    std::vector<TWdfRankedEntry> ranking;
    // The value handed on is the number of matches won, not the group points, and the order of the
    // rows carries the ranking.
    for (const TRankedGroupRow& row : AGroup.Rows)
        ranking.push_back({row.EntryId, row.Totals.Won});
    return SaveRankingPointsToWdf(AConnection, ARecord.WDFTableId, ARecord.WDFtype, ranking, APlayersThrough);
}

}  // namespace qov
