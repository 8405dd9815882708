/*
 * Turns one group's standings, order of play and stored fixtures into sheets and hands them to the
 * Excel export. The table and the shown order are read straight from the grid objects. The
 * by-round and by-player sheets go back to the database and use the order-of-play grid just for
 * its id, group number, title and font. The builders gather rows of cells headed by a header row,
 * and SheetOfCells splits that row off and works out the column widths. A failed read travels back
 * as a Failure, which SendSheet shows.
 */
#include "ui/roundrobin/GroupExports.h"

#include "domain/roundrobin/GroupExportSheets.h"
#include "domain/util/MessageBoxes.h"
#include "storage/roundrobin/GroupExportRows.h"
#include "storage/roundrobin/GroupRows.h"
#include "storage/roundrobin/RoundRobinPageRows.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/StandingsGrid.h"
#include "ui/widgets/GridExports.h"

#include <QFontMetrics>

#include <algorithm>
#include <map>

namespace qov {

namespace {

constexpr int kDefaultColumnPixels = 64;

// Columns from AFirstSized on as wide as their widest line of text plus 4
// pixels, the others of the default width.
std::vector<int> ColumnsSizedToText(const QStringList& AHeaders, const std::vector<QStringList>& ARows,
                                    const QFont& AFont, int AFirstSized)
{
    const QFontMetrics metrics(AFont);
    // Starting at the default makes 64 pixels the minimum: text measuring 50 asks for 54 and the
    // column stays at 64, text measuring 90 gives 94.
    std::vector<int> widths(static_cast<std::size_t>(AHeaders.size()), kDefaultColumnPixels);
    auto widen = [&](const QStringList& ACells) {
        // A cell can hold several lines parted by "\r\n"; each is measured by itself, so the
        // column fits the widest line and not their sum. Cells beyond the last header are skipped,
        // because widths has one entry per header.
        for (int col = AFirstSized; col < ACells.size() && col < AHeaders.size(); ++col)
            for (const QString& line : ACells[col].split(QStringLiteral("\r\n")))
                widths[std::size_t(col)] = std::max(widths[std::size_t(col)], metrics.horizontalAdvance(line) + 4);
    };
    widen(AHeaders);
    for (const QStringList& row : ARows)
        widen(row);
    return widths;
}

// A laid-out sheet (row 0 its header) as a sheet named ATitle.
TSheetTable SheetOfCells(const TCellRows& ACells, const QString& ATitle, const QFont& AFont, int AFirstSized)
{
    TSheetTable sheet;
    sheet.SheetName = ATitle;
    // With no rows at all there is no header to split off and begin() + 1 would run past the end;
    // the sheet then has its title and no columns.
    if (!ACells.empty()) {
        sheet.Headers = ACells.front();
        sheet.Rows.assign(ACells.begin() + 1, ACells.end());
    }
    sheet.ColumnPixels = ColumnsSizedToText(sheet.Headers, sheet.Rows, AFont, AFirstSized);
    return sheet;
}

QString SendSheet(const Result<TSheetTable>& ASheet, const QString& ABaseName)
{
    // The builders that read the database return their error without showing it, so the operator
    // sees it here, once.
    if (!ASheet) {
        ShowError(ASheet.error());
        return {};
    }
    return ExportSheetToExcel(ASheet.value(), ABaseName);
}

}  // namespace

TSheetTable GroupTableSheet(const TRoundRobinMulti& AStandings)
{
    TCellRows cells;
    QStringList header{QStringLiteral("Num")};
    for (int col = 0; col < AStandings.ColCount(); ++col)
        header << AStandings.Cells(col, 0);
    cells.push_back(header);
    const std::vector<TStandingsEntry>& players = AStandings.Standings().Players();
    for (int row = 1; row < AStandings.RowCount(); ++row) {
        QStringList line{QString::number(row)};
        // Grid row 1 belongs to players[0]. The name is taken from the standings entry and not
        // from the grid's column 0, and a row past the last entry gets an empty name, which keeps
        // the later cells under their headers.
        line << (row <= static_cast<int>(players.size()) ? players[std::size_t(row - 1)].Name : QString());
        for (int col = 1; col < AStandings.ColCount(); ++col)
            line << AStandings.Cells(col, row);
        cells.push_back(line);
    }
    return SheetOfCells(cells, AStandings.Title(), AStandings.font(), 1);
}

TSheetTable OrderOfPlaySheet(const TRoundRobinOOP& AOrder)
{
    TCellRows cells{{QStringLiteral("Num"), QStringLiteral("Player"), QStringLiteral("Opponent"),
                     QStringLiteral("Result"), QStringLiteral("Round"), QStringLiteral("Fixture")}};
    for (int row = 1; row < AOrder.RowCount(); ++row) {
        // A row without a match still gets a line with its number and five empty cells, so the
        // sheet's numbers stay those of the grid rows.
        const TOrderRow* match = AOrder.ShownOrderRow(row);
        if (!match) {
            cells.push_back(QStringList{QString::number(row), QString(), QString(), QString(), QString(), QString()});
            continue;
        }
        // SoFar is set while a match has not ended, and its text then replaces the score.
        // Otherwise the left side's legs make the result: 4 for and 2 against give "4-2".
        const QString result =
            match->SoFar
                ? MatchSoFarLine(*match->SoFar)
                : QStringLiteral("%1-%2").arg(match->Left.Results.LegsFor).arg(match->Left.Results.Legsagainst);
        cells.push_back({QString::number(row), match->LeftName, match->RightName, result,
                         QString::number(AOrder.Roundnum(row)), QString::number(AOrder.Fixturenum(row))});
    }
    return SheetOfCells(cells, AOrder.Title(), AOrder.font(), 1);
}

Result<TSheetTable> OrderOfPlayByRoundSheet(DbConnection& AConnection, int ADrawtype, const TRoundRobinOOP& AOrder)
{
    const Result<std::vector<int>> entries = LoadGroupFixtureEntries(AConnection, AOrder.Id, AOrder.Groupnum);
    if (!entries)
        return Failure{entries.error()};
    const Result<std::vector<TStoredOrderRow>> rows = ReadOrderOfPlay(AConnection, AOrder.Id, AOrder.Groupnum);
    if (!rows)
        return Failure{rows.error()};
    std::map<int, int> numberOf;
    QStringList entryLines;
    for (const int entry : entries.value()) {
        // Numbers follow the order of the loaded list: ids 12, 15 and 31 become 1, 2 and 3. The
        // size is read before the entry is added, hence the plus one.
        const int number = static_cast<int>(numberOf.size()) + 1;
        numberOf[entry] = number;
        const Result<QString> name =
            GroupExportEntryName(AConnection, ADrawtype, entry, TPairformat::pfFirstletterLastnameShortT);
        if (!name)
            return Failure{name.error()};
        entryLines << QStringLiteral("%1 %2").arg(number).arg(name.value());
    }
    std::vector<TNumberedFixture> fixtures;
    // The fixtures are passed on as pairs of these numbers, not ids. An id that is not in the
    // entry list comes out as 0, since operator[] adds a missing key with that value.
    for (const TStoredOrderRow& row : rows.value())
        fixtures.push_back({numberOf[row.Player], numberOf[row.Opponent]});
    const TCellRows cells =
        OrderOfPlayByRoundCells(fixtures, static_cast<int>(entries.value().size()), entryLines);
    return SheetOfCells(cells, AOrder.Title(), AOrder.font(), 1);
}

Result<TSheetTable> OrderOfPlayByPlayerSheet(DbConnection& AConnection, int APlayertype, int ADrawtype,
                                             const TRoundRobinOOP& AOrder)
{
    const bool named = (APlayertype == 0 && ADrawtype == 0) || ADrawtype == 4 || ADrawtype == 7;
    std::vector<std::vector<TEntryFixture>> blocks;
    // For any other kind neither query runs, and the empty blocks still make a sheet rather than a
    // Failure.
    if (named) {
        const Result<std::vector<TGroupLine>> lines = ReadGroupLines(AConnection, AOrder.Id, AOrder.Groupnum);
        if (!lines)
            return Failure{lines.error()};
        const Result<std::vector<TStoredOrderRow>> rows = ReadOrderOfPlay(AConnection, AOrder.Id, AOrder.Groupnum);
        if (!rows)
            return Failure{rows.error()};
        std::map<int, QString> names;
        // An entry can turn up in many fixtures, so a name once found is kept and not looked up
        // again. A failed lookup is not kept; it ends the build at the caller.
        auto nameOf = [&](int AEntry) -> Result<QString> {
            if (const auto known = names.find(AEntry); known != names.end())
                return known->second;
            const Result<QString> name =
                GroupExportEntryName(AConnection, ADrawtype, AEntry, TPairformat::pfFirstletterLastname);
            if (name)
                names[AEntry] = name.value();
            return name;
        };
        for (const TGroupLine& line : lines.value()) {
            // The block is added before its fixtures are known, so an entry without home fixtures
            // leaves an empty block in its place.
            std::vector<TEntryFixture>& block = blocks.emplace_back();
            for (const TStoredOrderRow& row : rows.value()) {
                // A fixture is filed under its Player alone: one with Player 5 and Opponent 8 goes
                // into the block of 5, not that of 8.
                if (row.Player != line.Entry)
                    continue;
                const Result<QString> player = nameOf(row.Player);
                const Result<QString> opponent = nameOf(row.Opponent);
                // Both lookups have run by now; if both failed, the player's error is the one
                // returned.
                if (!player || !opponent)
                    return Failure{!player ? player.error() : opponent.error()};
                block.push_back({player.value(), opponent.value(), row.Round});
            }
        }
    }
    // Sizing starts at column 0 here, whereas the other sheets start at 1 and leave their first
    // column at the default width.
    return SheetOfCells(OrderOfPlayByPlayerCells(blocks), AOrder.Title(), AOrder.font(), 0);
}

QString ExportGroupTableToExcel(const TRoundRobinMulti& AStandings)
{
    return ExportSheetToExcel(GroupTableSheet(AStandings), QStringLiteral("GroupTable"));
}

QString ExportOrderOfPlayToExcel(const TRoundRobinOOP& AOrder)
{
    return ExportSheetToExcel(OrderOfPlaySheet(AOrder), QStringLiteral("OrderOfPlay"));
}

QString FillOrderOfPlayByRound(DbConnection& AConnection, int ADrawtype, const TRoundRobinOOP& AOrder)
{
    return SendSheet(OrderOfPlayByRoundSheet(AConnection, ADrawtype, AOrder), QStringLiteral("OrderOfPlayByRound"));
}

QString FillOrderOfPlayByPlayer(DbConnection& AConnection, int APlayertype, int ADrawtype,
                                const TRoundRobinOOP& AOrder)
{
    return SendSheet(OrderOfPlayByPlayerSheet(AConnection, APlayertype, ADrawtype, AOrder),
                     QStringLiteral("OrderOfPlayByPlayer"));
}

}  // namespace qov
