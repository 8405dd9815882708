/*
 * Answers questions about rounds, groups and card ranges from plain numbers and cell texts, and
 * keeps no state between calls. Row results count from 1, whereas box indexes and cell positions
 * count from 0.
 */
#include "domain/knockout/EntryListRules.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/DrawHelper.h"

#include <algorithm>

namespace qov {

int RoundOfDrawMatch(int AMatchIndex, int ADrawtype)
{
    return RoundOfBox(TDDrawhelper::DrawtypeToValue(ADrawtype, TDHelpertype::hpPlayers), AMatchIndex);
}

int EntryListGroups(int AGroups)
{
    return std::max(1, AGroups);
}

std::vector<int> RoundMenuRounds(const QStringList& ARoundCells)
{
    std::vector<int> rounds;
    QString previous;
    for (const QString& cell : ARoundCells) {
        bool number = false;
        const int round = cell.toInt(&number);
        // A blank or non-numeric cell still becomes previous, so the cells 1, 1, blank, 1 give the
        // items 1 and 1.
        if (cell != previous && number)
            rounds.push_back(round);
        previous = cell;
    }
    return rounds;
}

std::vector<int> RowsOfRound(const QStringList& ARoundCells, int ARound)
{
    std::vector<int> rows;
    for (int i = 0; i < ARoundCells.size(); ++i)
        if (!ARoundCells[i].isEmpty() && ARoundCells[i] == QString::number(ARound))
            rows.push_back(i + 1);
    return rows;
}

int CardRangeLimit(int ADataRows)
{
    return std::max(1, ADataRows);
}

std::vector<int> CardRangeRows(int AFrom, int ATo, int ADataRows)
{
    std::vector<int> rows;
    // The range 0 to 9 over 4 rows gives 1 to 4; a start past the end gives nothing.
    for (int row = std::max(1, AFrom); row <= std::min(ATo, ADataRows); ++row)
        rows.push_back(row);
    return rows;
}

}  // namespace qov
