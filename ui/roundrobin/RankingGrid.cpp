/*
 * Shows a ranked group in a grid, exports such grids and passes their points on to a WDF table.
 * The ranking itself arrives ready made as a TRankedGroup, and the grid code only lays out its
 * rows. The export reads the cells back from the grid, so a grid must be filled before it is
 * exported. The number of entries that go through is loaded into a spin box and stored again on
 * each change, while the caller hands that number over separately when points are saved.
 */
#include "ui/roundrobin/RankingGrid.h"

#include "domain/util/MessageBoxes.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/WdfTables.h"
#include "ui/widgets/QovGrid.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QToolBar>

namespace qov {

namespace {

// QColor takes red, green, blue. The $ values beside these two hold the same bytes as blue, green,
// red.
const QColor kRankingOddRows(0xE8, 0xF8, 0xF4);   // $F4F8E8
const QColor kRankingPosition(0xEA, 0xF4, 0xFF);  // $FFF4EA
// Must equal the number of texts in RankingGridHeaders, and the widths in RankingSheet follow the
// same ten columns.
constexpr int kRankingColumns = 10;

}  // namespace

QStringList RankingGridHeaders()
{
    return {QString(),
            QStringLiteral("Player"),
            QStringLiteral("FOR"),
            QStringLiteral("AG"),
            QStringLiteral("LD"),
            QStringLiteral("WON"),
            QStringLiteral("DRW"),
            QStringLiteral("LOST"),
            QStringLiteral("PTS"),
            QStringLiteral("POS")};
}

void FillRankingGrid(TQovGrid& AGrid, const TRankedGroup& AGroup, int APlaces, const std::vector<int>& AWidths)
{
    AGrid.SetColCount(kRankingColumns);
    AGrid.SetHeaders(RankingGridHeaders());
    AGrid.SetDefaultRowHeight(RankingRowHeight);
    AGrid.ShadeOddRows(kRankingOddRows);
    const std::vector<QStringList> rows = RankingTableRows(AGroup, APlaces);
    // One row more than the data, because row 0 holds the headers.
    AGrid.ResetRows(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        // The table can have more rows than the group has entries. Such a row gets its texts, but
        // no entry id and no colours, and AGroup.Rows must not be indexed for it.
        const bool entry = r < AGroup.Rows.size();
        for (int c = 0; c < kRankingColumns; ++c) {
            AGrid.SetCell(c, row, rows[r].value(c), c == 1 && entry ? AGroup.Rows[r].EntryId : 0,
                          c >= 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            AGrid.SetCellBold(c, row, c >= 2);
        }
        if (!entry)
            continue;
        const TGroupTable::TTotals& totals = AGroup.Rows[r].Totals;
        AGrid.SetCellColors(0, row, QColor(), QColor(Qt::red));
        AGrid.SetCellColors(2, row, QColor(), QColor(Qt::blue));
        AGrid.SetCellColors(3, row, QColor(), QColor(Qt::red));
        // A level leg difference counts as good: 12-12 is blue, 11-12 is red.
        AGrid.SetCellColors(4, row, QColor(), totals.For >= totals.Ag ? QColor(Qt::blue) : QColor(Qt::red));
        AGrid.SetCellColors(9, row, kRankingPosition, QColor());
    }
    AGrid.SetColWidths(0, 24);
    AGrid.SetColWidths(1, 244);
    // The last width given is repeated for the columns left over: {30, 40} makes column 2 30 wide
    // and columns 3 to 9 40. Without widths each gets 32.
    for (int c = 2; c < kRankingColumns; ++c)
        AGrid.SetColWidths(c, AWidths.empty() ? 32 : AWidths[std::min(AWidths.size() - 1, std::size_t(c - 2))]);
}

std::vector<QStringList> RankingGridRows(const TQovGrid& AGrid)
{
    std::vector<QStringList> rows;
    for (int r = 1; r < AGrid.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < AGrid.ColCount(); ++c)
            cells << AGrid.Cells(c, r);
        rows.push_back(cells);
    }
    return rows;
}

bool UsesPlayersThrough(int AWdfType)
{
    return AWdfType == 3 || AWdfType == 4 || AWdfType == 6 || AWdfType == 7 || AWdfType == 8;
}

QSpinBox* AddPlayersThroughSpin(QToolBar& ABar, DbConnection& AConnection, const TRoundRobinData& ARecord)
{
    auto* spin = new QSpinBox(&ABar);
    spin->setObjectName(QStringLiteral("spPlayers"));
    spin->setToolTip(QStringLiteral("Number of players through to\r\nknockout bracket from this Round Robin"));
    spin->setRange(1, 99);
    // This 2 stands when the type does not use the number, the round robin has no id yet or the
    // reading fails.
    spin->setValue(2);
    if (auto* edit = spin->findChild<QLineEdit*>())
        edit->setReadOnly(true);
    const bool used = UsesPlayersThrough(ARecord.WDFtype);
    if (used && ARecord.Id > 0) {
        const Result<int> stored = TRoundRobinData::ReadNumTransferToRR(AConnection, ARecord.Id);
        if (stored)
            spin->setValue(stored.value());
        else
            ShowError(stored.error());
    }
    QAction* action = ABar.addWidget(spin);
    // A widget in a tool bar is shown and hidden through its action; hiding the spin box itself
    // would not work.
    action->setVisible(used);
    spin->setEnabled(used && ARecord.WDFTableId > 0);
    const int id = ARecord.Id;
    // Connected after the stored number was set, so loading does not write it back. The id is
    // copied, but the connection is held by reference and must outlive the spin box.
    QObject::connect(spin, &QSpinBox::valueChanged, spin, [&AConnection, id](int AValue) {
        if (id <= 0)
            return;
        if (const Result<void> saved = TRoundRobinData::SaveNumTransferToRR(AConnection, AValue, id); !saved)
            ShowError(saved.error());
    });
    return spin;
}

bool SaveRankingToWdf(DbConnection& AConnection, const TRoundRobinData& ARecord, const TRankedGroup& AGroup,
                      int APlayersThrough, bool AQuiet, QWidget* ANotify)
{
    // Without a linked table there is nothing to write, which counts as success.
    if (ARecord.WDFTableId <= 0)
        return true;
    const Result<bool> written = SaveGroupPointsToWdf(AConnection, ARecord, AGroup, APlayersThrough);
    if (!written) {
        ShowError(written.error());
        return false;
    }
    // Read only for the title in the messages. If this fails the title stays empty and the save
    // still counts.
    const Result<std::optional<TWdfTableInfo>> table = ReadWdfTable(AConnection, ARecord.WDFTableId);
    const QString title = table && table.value() ? table.value()->Title : QString();
    if (written.value()) {
        if (ANotify)
            SendMessage(ANotify, msg::mainwindow::WdfTableChanged, 0, ARecord.WDFTableId);
        if (!AQuiet)
            ShowInfo(QStringLiteral("Points successfully saved to table \"%1\"").arg(title));
    } else {
        // Shown even with AQuiet, which silences the success message only. The result is still
        // true, since the writing did not fail.
        ShowInfo(QStringLiteral("No points saved to table \"%1\"\r\nCountries not found in table !").arg(title));
    }
    return true;
}

TSheetTable RankingSheet(const QStringList& ATitles, const std::vector<const TQovGrid*>& AGrids)
{
    TSheetTable sheet;
    sheet.SheetName = QStringLiteral("Excel Export");
    // Fixed widths for the ten columns, whatever widths the grids have on screen.
    sheet.ColumnPixels = {24, 244, 32, 32, 32, 32, 32, 32, 32, 32};
    for (std::size_t g = 0; g < AGrids.size(); ++g) {
        // A grid without a title of its own gets an empty title line, as value() returns an empty
        // string past the end.
        sheet.Rows.push_back({ATitles.value(static_cast<int>(g))});
        sheet.Rows.push_back(RankingGridHeaders());
        for (QStringList& cells : RankingGridRows(*AGrids[g]))
            sheet.Rows.push_back(std::move(cells));
    }
    return sheet;
}

}  // namespace qov
