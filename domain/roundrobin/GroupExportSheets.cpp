/*
 * Turns fixtures into rows of text cells for two sheets. The sheet by round works out a fixture's
 * block, column and row from its index alone, so the fixtures must arrive round by round in full
 * blocks; it writes through CellAt, which grows the rows on demand. The sheet by player simply
 * appends rows, entry by entry.
 */
#include "domain/roundrobin/GroupExportSheets.h"

#include <algorithm>

namespace qov {

namespace {

constexpr int kRoundBlocksPerBand = 10;

// The cell (ACol, ARow), the rows and their cells grown as needed.
QString& CellAt(TCellRows& ARows, int ACol, int ARow, int AColumns)
{
    // Growing the rows can move them, so the returned reference holds only until the next call.
    // ACol must be below AColumns.
    while (static_cast<int>(ARows.size()) <= ARow)
        ARows.push_back(QStringList(AColumns, QString()));
    return ARows[static_cast<std::size_t>(ARow)][ACol];
}

}  // namespace

int FixturesPerBlock(int AEntries)
{
    return AEntries <= 1 ? AEntries : AEntries / 2;
}

TCellRows OrderOfPlayByRoundCells(const std::vector<TNumberedFixture>& AFixtures, int AEntries,
                                  const QStringList& AEntryLines)
{
    TCellRows rows(1, QStringList(kRoundBlocksPerBand, QString()));
    // Keeps the divisions below from dividing by zero when there are no entries.
    const int perBlock = std::max(1, FixturesPerBlock(AEntries));
    for (std::size_t k = 0; k < AFixtures.size(); ++k) {
        // With 4 entries a block holds 2 fixtures: k = 5 gives block 3, column 2, row 2, while k =
        // 20 opens block 11 in column 0 of the second band, whose top is row 3.
        const int block = static_cast<int>(k) / perBlock + 1;
        const int col = (block - 1) % kRoundBlocksPerBand;
        const int bandTop = (block - 1) / kRoundBlocksPerBand * (perBlock + 1);
        if (static_cast<int>(k) % perBlock == 0)
            CellAt(rows, col, bandTop, kRoundBlocksPerBand) =
                QStringLiteral("Match %1\r\nDate ").arg(block);
        CellAt(rows, col, bandTop + 1 + static_cast<int>(k) % perBlock, kRoundBlocksPerBand) =
            QStringLiteral("%1 v %2").arg(AFixtures[k].Home).arg(AFixtures[k].Away);
    }
    const int firstEntryRow = static_cast<int>(rows.size()) + 1;
    for (int i = 0; i < AEntryLines.size(); ++i)
        CellAt(rows, 0, firstEntryRow + i, kRoundBlocksPerBand) = AEntryLines[i];
    return rows;
}

TCellRows OrderOfPlayByPlayerCells(const std::vector<std::vector<TEntryFixture>>& AEntries)
{
    constexpr int columns = 5;
    TCellRows rows;
    for (const std::vector<TEntryFixture>& fixtures : AEntries) {
        if (fixtures.empty())
            continue;
        rows.push_back({QStringLiteral("Num"), QStringLiteral("Player"), QStringLiteral("Opponent"),
                        QStringLiteral("Round"), QStringLiteral("Date")});
        int number = 0;
        for (const TEntryFixture& fixture : fixtures)
            rows.push_back({QString::number(++number), fixture.Player, fixture.Opponent,
                            QString::number(fixture.Round), QString()});
    }
    while (rows.size() < 2)
        rows.push_back(QStringList(columns, QString()));
    return rows;
}

}  // namespace qov
