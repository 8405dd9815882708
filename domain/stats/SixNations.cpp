/*
 * Turns the per-match records of the players into a ranked table. SumSixNationsRecords makes the
 * rows, the caller adds names, teams and team matches, and RankSixNations orders and numbers them.
 * Team matches must be in place before ranking with ARule66, since a row without them fails the
 * 66% test. Headers, widths and cells share one column order, so a column changes in all three.
 */
#include "domain/stats/SixNations.h"

#include "domain/stats/AveragesByMatch.h"

#include <algorithm>
#include <map>

namespace qov {

using namespace Qt::StringLiterals;

double TSixNationsRow::Percent() const
{
    return Matches > 0 && Teammatches > 0 ? 100.0 * Matches / Teammatches : 0;
}

double TSixNationsRow::Average() const
{
    return TQovUtil::Average(Points, Darts, 1);
}

// For 66 percent, 33 of 50 matches compare 3300 with 3300 and pass, while 32 give 3200 and fail.
bool TSixNationsRow::PlayedAtLeast(int APercent) const
{
    // In whole numbers, so that a share of exactly APercent counts.
    return APercent <= 0 || (Teammatches > 0 && 100 * Matches >= APercent * Teammatches);
}

std::vector<TSixNationsRow> SumSixNationsRecords(const std::vector<TSixNationsRecord>& ARecords)
{
    std::map<int, TSixNationsRow> players;
    for (const TSixNationsRecord& record : ARecords) {
        TSixNationsRow& row = players[record.PlayerId];
        row.PlayerId = record.PlayerId;
        row.Darts += record.Darts;
        row.Points += record.Points;
        row.Won += record.LegsWon;
        row.Played += record.LegsPlayed;
        row.Tons += record.Tons;
        row.TonPlus += record.TonPlus;
        row.Maximums += record.Maxs;
        // A BestLeg of 0 means no won leg and must not win the minimum: 0, 18, 15 gives 15.
        if (record.BestLeg > 0 && (row.Bestleg == 0 || record.BestLeg < row.Bestleg))
            row.Bestleg = record.BestLeg;
        row.Highestout = std::max(row.Highestout, record.BestShot);
        // Counts records, so a player needs exactly one record per match.
        ++row.Matches;
    }
    std::vector<TSixNationsRow> rows;
    rows.reserve(players.size());
    for (auto& [id, row] : players)
        rows.push_back(std::move(row));
    return rows;
}

std::vector<TSixNationsRow> RankSixNations(std::vector<TSixNationsRow> ARows, bool ARule66)
{
    std::stable_sort(ARows.begin(), ARows.end(),
                     [](const TSixNationsRow& A, const TSixNationsRow& B) { return A.Dave() > B.Dave(); });
    // Numbered before the 66% rule removes rows, so ranks can have gaps: without the second of
    // three players, 1 and 3 remain.
    int rank = 0;
    for (TSixNationsRow& row : ARows)
        row.Num = ++rank;
    if (ARule66)
        std::erase_if(ARows, [](const TSixNationsRow& ARow) { return !ARow.PlayedAtLeast(66); });
    return ARows;
}

QStringList SixNationsHeaders()
{
    return {u"No"_s,    u"Name"_s,   u"Team"_s, u"TM"_s,    u"PP"_s,   u"Played"_s, u"Won"_s,
            u"Aver."_s, u"DAver."_s, u"Bleg"_s, u"Hiout"_s, u"Tons"_s, u"Ton+"_s,   u"Max"_s};
}

std::vector<int> SixNationsWidths()
{
    return {34, 144, 85, 40, 31, 40, 42, 40, 35, 35, 35, 38, 32, 30};
}

QStringList SixNationsCells(const TSixNationsRow& ARow, int APosition)
{
    const auto fixed = [](double AValue) { return QString::number(AValue, 'f', 2); };
    const auto number = [](int AValue) { return QString::number(AValue); };
    return {number(APosition),
            ARow.Name,
            ARow.Team,
            number(ARow.Teammatches),
            fixed(ARow.Percent()) + u'%',
            number(ARow.Played),
            number(ARow.Won),
            fixed(ARow.Average()),
            fixed(ARow.Dave()),
            number(ARow.Bestleg),
            number(ARow.Highestout),
            number(ARow.Tons),
            number(ARow.TonPlus),
            number(ARow.Maximums)};
}

}  // namespace qov
