/*
 * Lays out a group's order of play as a table for a workbook, either by round in blocks side by
 * side or by player in blocks below each other. The loading functions read fixtures and names,
 * then hand plain lists to the sheet builders, which need no database. Both builders write through
 * one cell helper that grows the table on demand, so cells can be set in any order. A failed query
 * or name lookup ends the load with its error.
 */
#include "engine/roundrobin/GroupSheets.h"

#include "platform/DbQuery.h"
#include "storage/knockout/DrawEntries.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

constexpr int RoundColumns = 10;

// Decides both whether names are looked up and whether the sheet by player gets blocks, so a kind
// added here gains both.
bool NamedKind(int ADrawtype)
{
    return ADrawtype == 0 || ADrawtype == 4 || ADrawtype == 7;
}

// ARow counts from 1: asking an empty table for row 3 appends three rows and returns the last. The
// reference holds only until more rows are appended, as the vector may then move.
QStringList& SheetRow(TSheetTable& ATable, int ARow, int AColumns)
{
    while (int(ATable.Rows.size()) < ARow)
        ATable.Rows.push_back(QStringList(AColumns, QString()));
    QStringList& row = ATable.Rows[std::size_t(ARow - 1)];
    while (row.size() < AColumns)
        row << QString();
    return row;
}

// Row 0 is the header, rows from 1 the data.
void SetSheetCell(TSheetTable& ATable, int ACol, int ARow, const QString& AText, int AColumns)
{
    if (ARow == 0) {
        while (ATable.Headers.size() < AColumns)
            ATable.Headers << QString();
        ATable.Headers[ACol] = AText;
        return;
    }
    SheetRow(ATable, ARow, AColumns)[ACol] = AText;
}

Result<std::vector<TGroupFixture>> ReadGroupFixtures(DbConnection& AConnection, int ARRId, int AGroup,
                                                     const QString& AExtra = QString(), int AHome = 0)
{
    DbQuery query(&AConnection);
    // AExtra must bring exactly one placeholder, placed after the other two, because AHome is
    // bound third. When AExtra is empty, AHome is ignored.
    const QString sql = u"SELECT Line,Player,Opponent,Round FROM RoundRobinpoints WHERE Groupnum=? AND RRId=?"_s
                        + AExtra + u" ORDER BY Line"_s;
    const bool opened = AExtra.isEmpty() ? query.Open(sql, {AGroup, ARRId}) : query.Open(sql, {AGroup, ARRId, AHome});
    if (!opened)
        return Failure{query.LastError()};
    std::vector<TGroupFixture> fixtures;
    for (query.First(); !query.Eof(); query.Next())
        fixtures.push_back({query.AsInteger(u"Line"_s), query.AsInteger(u"Player"_s), query.AsInteger(u"Opponent"_s),
                            query.AsInteger(u"Round"_s)});
    return fixtures;
}

Result<QString> KindName(DbConnection& AConnection, int APlayertype, int ADrawtype, int AEntry)
{
    // An empty name counts as success here, so a kind without names still gets its sheet by round.
    if (!NamedKind(ADrawtype))
        return QString();
    return TDrawfuncs::GetNameForRoundRobin(APlayertype, AEntry, AConnection);
}

}  // namespace

TSheetTable OrderOfPlayByRoundSheet(const std::vector<TGroupFixture>& AFixtures, const std::vector<int>& AEntries,
                                    const QStringList& ANames)
{
    TSheetTable table;
    table.SheetName = u"Excel Export"_s;
    table.Headers = QStringList(RoundColumns, QString());
    const int count = int(AEntries.size());
    // Half the entries is the number of matches when everyone plays once; 5 entries give blocks of
    // 2. The result is at least 1, which the divisions below rely on.
    const int perBlock = count > 1 ? count / 2 : std::max(count, 1);
    // An entry's number is its place in AEntries counted from 1, or 0 when it is not listed.
    const auto number = [&AEntries](int AEntry) {
        const auto found = std::find(AEntries.begin(), AEntries.end(), AEntry);
        return found == AEntries.end() ? 0 : int(found - AEntries.begin()) + 1;
    };
    int lastRow = 0;
    for (int k = 1; k <= int(AFixtures.size()); ++k) {
        // With 6 entries a block holds 3 fixtures. Fixture 7 falls in block 3, band 0, column 2,
        // row 1. Fixture 32 falls in block 11, which opens band 1: column 0, heading in row 4,
        // fixture in row 6.
        const int block = (k + perBlock - 1) / perBlock;
        const int band = (block - 1) / RoundColumns;
        const int col = (block - 1) % RoundColumns;
        // Band 0 has its headings in row 0, the table's headers; later bands have theirs in
        // ordinary rows.
        const int headRow = band * (perBlock + 1);
        SetSheetCell(table, col, headRow, u"Match %1\r\nDate "_s.arg(block), RoundColumns);
        const int row = headRow + 1 + (k - 1) % perBlock;
        const TGroupFixture& fixture = AFixtures[std::size_t(k - 1)];
        SetSheetCell(table, col, row, u"%1 v %2"_s.arg(number(fixture.Player)).arg(number(fixture.Opponent)),
                     RoundColumns);
        // The last block may be short, so the lowest row used can belong to an earlier one.
        lastRow = std::max(lastRow, row);
    }
    // Leaves two empty rows between the fixtures and the list of entries.
    int row = lastRow + 3;
    for (int e = 0; e < count; ++e, ++row)
        SetSheetCell(table, 0, row, u"%1 %2"_s.arg(e + 1).arg(ANames.value(e)), RoundColumns);
    return table;
}

TSheetTable OrderOfPlayByPlayerSheet(const std::vector<std::vector<TNamedFixture>>& ABlocks)
{
    constexpr int Columns = 5;
    TSheetTable table;
    table.SheetName = u"Excel Export"_s;
    table.Headers = QStringList(Columns, QString());
    int row = 0;
    for (const std::vector<TNamedFixture>& block : ABlocks) {
        // Skipped before the row moves on, so an entry without fixtures leaves neither a heading
        // nor a gap.
        if (block.empty())
            continue;
        const QString heads[Columns] = {u"Num"_s, u"Player"_s, u"Opponent"_s, u"Round"_s, u"Date"_s};
        for (int col = 0; col < Columns; ++col)
            SetSheetCell(table, col, row, heads[col], Columns);
        int num = 0;
        for (const TNamedFixture& fixture : block) {
            ++row;
            SetSheetCell(table, 0, row, QString::number(++num), Columns);
            SetSheetCell(table, 1, row, fixture.Player, Columns);
            SetSheetCell(table, 2, row, fixture.Opponent, Columns);
            SetSheetCell(table, 3, row, QString::number(fixture.Round), Columns);
        }
        // Steps to the next block's heading. A first block of two fixtures uses rows 0 to 2, and
        // the next heading stands in row 3 with no blank row between.
        ++row;
    }
    return table;
}

Result<TSheetTable> GroupOrderOfPlayByRound(DbConnection& AConnection, int ARRId, int AGroup, int APlayertype,
                                            int ADrawtype)
{
    DbQuery query(&AConnection);
    // UNION drops duplicates across both columns, so an entry that is only ever an opponent is
    // listed once too. The combined column takes its name, Player, from the first SELECT.
    if (!query.Open(u"SELECT DISTINCT Player FROM RoundRobinpoints WHERE RRId=? AND Groupnum=? "
                    "UNION SELECT DISTINCT Opponent FROM RoundRobinpoints WHERE RRId=? AND Groupnum=?"_s,
                    {ARRId, AGroup, ARRId, AGroup}))
        return Failure{query.LastError()};
    std::vector<int> entries;
    for (query.First(); !query.Eof(); query.Next())
        entries.push_back(query.AsInteger(u"Player"_s));
    // This order fixes the numbers shown on the sheet, and the names below are gathered in the
    // same order to match them.
    std::sort(entries.begin(), entries.end());
    QStringList names;
    for (const int entry : entries) {
        Result<QString> name = KindName(AConnection, APlayertype, ADrawtype, entry);
        if (!name)
            return Failure{name.error()};
        names << name.take();
    }
    const Result<std::vector<TGroupFixture>> fixtures = ReadGroupFixtures(AConnection, ARRId, AGroup);
    if (!fixtures)
        return Failure{fixtures.error()};
    return OrderOfPlayByRoundSheet(fixtures.value(), entries, names);
}

Result<TSheetTable> GroupOrderOfPlayByPlayer(DbConnection& AConnection, int ARRId, int AGroup, int APlayertype,
                                             int ADrawtype)
{
    std::vector<std::vector<TNamedFixture>> blocks;
    // For other kinds the blocks stay empty and the sheet has nothing but blank headers.
    if (NamedKind(ADrawtype)) {
        DbQuery lines(&AConnection);
        if (!lines.Open(u"SELECT Player FROM RoundRobinlines WHERE Groupnum=? AND RRId=? ORDER BY Line"_s,
                        {AGroup, ARRId}))
            return Failure{lines.LastError()};
        for (lines.First(); !lines.Eof(); lines.Next()) {
            const int entry = lines.AsInteger(u"Player"_s);
            // Only home fixtures are read, so one that the entry plays away appears in its
            // opponent's block instead.
            const Result<std::vector<TGroupFixture>> fixtures =
                ReadGroupFixtures(AConnection, ARRId, AGroup, u" AND Player=?"_s, entry);
            if (!fixtures)
                return Failure{fixtures.error()};
            std::vector<TNamedFixture> block;
            for (const TGroupFixture& fixture : fixtures.value()) {
                Result<QString> home = KindName(AConnection, APlayertype, ADrawtype, fixture.Player);
                Result<QString> away = KindName(AConnection, APlayertype, ADrawtype, fixture.Opponent);
                if (!home)
                    return Failure{home.error()};
                if (!away)
                    return Failure{away.error()};
                block.push_back({fixture.Line, fixture.Round, home.take(), away.take()});
            }
            blocks.push_back(std::move(block));
        }
    }
    return OrderOfPlayByPlayerSheet(blocks);
}

}  // namespace qov
