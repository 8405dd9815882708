/*
 * Shows a ranked table of players for one player type. RunReport reads the rows, has
 * RankSixNations filter and order them, and writes the finished cells to the grid. Printing and
 * the Excel export then work from that grid and do nothing while it is empty. One alignment rule
 * per column serves both screen and paper, and the column numbers used here must match the order
 * of SixNationsHeaders and SixNationsCells.
 */
#include "ui/stats/SixNationsWindow.h"

#include "domain/stats/SixNations.h"
#include "domain/util/MessageBoxes.h"
#include "engine/files/GridWorkbook.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "storage/stats/AveragesByMatchRows.h"
#include "ui/print/TablePrintout.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Names and teams left, the team matches centred, the figures right.
TSheetAlign SixNationsAlign(int ACol)
{
    return ACol == 1 || ACol == 2 ? TSheetAlign::Left : ACol == 3 ? TSheetAlign::Centre : TSheetAlign::Right;
}

// Translates the sheet alignment for the grid, so that a change in SixNationsAlign reaches the
// screen and the printout together. Right leaves the switch and is answered by the last line.
Qt::Alignment ScreenAlign(int ACol)
{
    switch (SixNationsAlign(ACol)) {
    case TSheetAlign::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TSheetAlign::Centre:
        return Qt::AlignCenter;
    case TSheetAlign::Right:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

}  // namespace

TfrmSixnations::TfrmSixnations(DbConnection& AConnection, QWidget* AParent) : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"frmSixnations"_s);
    setWindowTitle(u"Six Nations"_s);
    resize(680, 480);

    auto* tools = new QToolBar(this);
    tools->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); });
    QAction* print = tools->addAction(u"Print"_s, this, &TfrmSixnations::Print);
    print->setObjectName(u"cmdPrint"_s);
    QAction* refresh = tools->addAction(u"Refresh"_s, this, &TfrmSixnations::RunReport);
    refresh->setObjectName(u"cmdRefresh"_s);
    refresh->setToolTip(u"Refresh selected report"_s);
    QAction* excel = tools->addAction(u"Excel"_s, this, &TfrmSixnations::SendToExcel);
    excel->setObjectName(u"cmdExcel"_s);
    QAction* picture = tools->addAction(u"Save as JPG"_s, this, [this] { SaveFormAsJpeg(ChildFrame(*this), {}); });
    picture->setToolTip(u"Save this form to JPG"_s);
    tools->addSeparator();
    cmbPt = new QComboBox(tools);
    cmbPt->addItems({u"<select filter>"_s, u"Mens"_s, u"Ladies"_s, u"Boys"_s, u"Girls"_s});
    // The first entry is only a prompt: RunReport ignores it, so the window stays empty until a
    // player type is chosen.
    cmbPt->setCurrentIndex(0);
    tools->addWidget(cmbPt);
    chkRule66 = new QCheckBox(u"Follow the 66% rule"_s, tools);
    chkRule66->setChecked(true);
    tools->addWidget(chkRule66);
    // Kept for the operator's eye; the report counts per dart.
    chkThree = new QCheckBox(u"3 dart ave"_s, tools);
    chkThree->setChecked(Setting::Average3.Read());
    tools->addWidget(chkThree);
    tools->addWidget(new QLabel(u" Header "_s, tools));
    txtHeader = new QLineEdit(u"Six Nations - Averages"_s, tools);
    tools->addWidget(txtHeader);

    strGrid = new TQovGrid(this);
    const QStringList headers = SixNationsHeaders();
    strGrid->SetColCount(int(headers.size()));
    strGrid->SetRowCount(2);
    strGrid->SetHeaders(headers);
    // Indexed without a check in the loop below, so SixNationsWidths must give at least as many
    // entries as there are headers.
    const std::vector<int> widths = SixNationsWidths();
    for (int col = 0; col < strGrid->ColCount(); ++col)
        strGrid->SetColWidths(col, widths[std::size_t(col)]);
    strGrid->ShadeOddRows(QColor(234, 244, 255));
    strGrid->SetSortOnHeaderClick(true);
    // After a sort the first column is numbered anew from the top, so it shows the place in the
    // present order: a player who moves from row 5 to row 1 gets "1". Rows without a name are
    // passed over, which keeps the blank row of an empty table blank.
    connect(strGrid, &TQovGrid::ClickSort, this, [this] {
        for (int row = 1; row < strGrid->RowCount(); ++row)
            if (!strGrid->Cells(1, row).isEmpty())
                strGrid->SetCells(0, row, QString::number(row));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(tools);
    layout->addWidget(strGrid, 1);

    // A choice in this box runs the report at once. The 66% box is not connected here; its state
    // is read at the next run.
    connect(cmbPt, &QComboBox::activated, this, &TfrmSixnations::RunReport);
}

// Column 1 holds the player's name, and data starts in row 1 below the header.
bool TfrmSixnations::HasRows() const
{
    return !strGrid->Cells(1, 1).isEmpty();
}

void TfrmSixnations::RunReport()
{
    const int item = cmbPt->currentIndex();
    // Leaves before the grid is cleared, so going back to the prompt keeps the table of the last
    // run. A box with no selection, -1, ends here too.
    if (item < 1)
        return;
    const WaitCursor wait;
    strGrid->horizontalHeader()->setSortIndicatorShown(false);
    strGrid->ResetRows(2);
    // The prompt takes position 0, so the player type is one less than the position: "Mens" is 0
    // and "Girls" is 3.
    const Result<std::vector<TSixNationsRow>> read = ReadSixNationsRows(item - 1, FConnection);
    if (!read) {
        ShowRecordError(read.error(), this);
        return;
    }
    const std::vector<TSixNationsRow> rows = RankSixNations(read.value(), chkRule66->isChecked());
    // Never below the header and one blank row, which HasRows needs to look at: no players give 2
    // rows, one player also 2, twelve players 13.
    strGrid->ResetRows(std::max<int>(2, int(rows.size()) + 1));
    int row = 0;
    for (const TSixNationsRow& player : rows) {
        ++row;
        // The running number is passed in because the rank is simply the position in the ranked
        // list.
        const QStringList cells = SixNationsCells(player, row);
        for (int col = 0; col < cells.size(); ++col)
            strGrid->SetCell(col, row, cells[col], 0, ScreenAlign(col));
        // The ranking value in bold white on red, the team matches on black.
        strGrid->SetCellColors(8, row, Qt::red, Qt::white);
        strGrid->SetCellBold(8, row, true);
        strGrid->SetCellColors(3, row, Qt::black, Qt::white);
        strGrid->SetCellBold(3, row, true);
    }
    // With no players the columns are not fitted, as they would be measured on headers and a blank
    // row alone.
    if (!rows.empty())
        strGrid->resizeColumnsToContents();
}

// Built from the grid, not from a new read. It gives one alignment for each header of the sheet,
// in the same order, so a new column needs no change here, only in SixNationsAlign.
TTablePrint TfrmSixnations::PrintTable() const
{
    const TSheetTable sheet = strGrid->SheetTable(txtHeader->text());
    std::vector<TSheetAlign> aligns;
    for (int col = 0; col < sheet.Headers.size(); ++col)
        aligns.push_back(SixNationsAlign(col));
    return SheetTablePrint(sheet, txtHeader->text(), aligns);
}

void TfrmSixnations::Print()
{
    if (HasRows())
        ShowTablePrintout(*this, PrintTable());
}

void TfrmSixnations::SendToExcel()
{
    if (HasRows())
        ExportGridToExcel(*strGrid, txtHeader->text(), u"SixNations"_s);
}

// No report runs on opening. The window deletes itself when closed, so the pointer must not be
// used after that.
TfrmSixnations* OpenSixNations(QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmSixnations(AConnection);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
