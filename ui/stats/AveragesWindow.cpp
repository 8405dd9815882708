/*
 * Shows the averages of the players that fit the chosen type and day. A filter choice or Refresh
 * leads through RunQuery to FillAverages, which clears the grid, reads, sorts, writes and then
 * numbers the rows. The order and three dart boxes are read during that run, so a click on one
 * changes the table only at the next run. Printing, saving and exporting take their data from the
 * grid itself, and a name in its first data row is the sign that there is something to print or
 * export.
 */
#include "ui/stats/AveragesWindow.h"

#include "domain/util/MessageBoxes.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "storage/stats/QovAverages.h"
#include "ui/print/TablePrintout.h"
#include "ui/shell/WindowPicture.h"
#include "ui/stats/DayFilter.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Index of "All" in the player type list; it has to change along with the items added in the
// constructor.
constexpr int kAllPlayerTypes = 5;

}  // namespace

TfrmAve::TfrmAve(DbConnection& AConnection, QWidget* AParent) : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"frmAve"_s);
    setWindowTitle(u"Averages"_s);
    resize(720, 480);

    auto* tools = new QToolBar(this);
    tools->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); });
    QAction* refresh = tools->addAction(u"Refresh"_s, this, &TfrmAve::RunQuery);
    refresh->setToolTip(u"Run query..."_s);
    QAction* print = tools->addAction(u"Print"_s, this, &TfrmAve::Print);
    print->setObjectName(u"cmdPrint"_s);
    QAction* save = tools->addAction(u"Save as"_s, this, &TfrmAve::SaveAs);
    save->setToolTip(u"Save grid contents to a file..."_s);
    // Kept as a member because FillAverages switches it off while the table is empty and on again
    // once rows are in.
    actExcel = tools->addAction(u"Send data to Excel"_s, this, &TfrmAve::SendToExcel);
    actExcel->setEnabled(false);
    QAction* picture = tools->addAction(u"Save as JPG"_s, this, [this] { SaveFormAsJpeg(ChildFrame(*this), {}); });
    picture->setToolTip(u"Save screen to JPG"_s);
    // The filters have a row of their own, so that every command shows at
    // the window's size.
    auto* filters = new QToolBar(this);
    cmbPlayerType = new QComboBox(filters);
    cmbPlayerType->addItems({u"<select filter>"_s, u"Mens"_s, u"Ladies"_s, u"Boys"_s, u"Girls"_s, u"All"_s});
    cmbPlayerType->setCurrentIndex(1);
    filters->addWidget(cmbPlayerType);
    filters->addWidget(new QLabel(u" Filter by date "_s, filters));
    cmdDate = new QComboBox(filters);
    FillDayFilter(*cmdDate, FConnection);
    filters->addWidget(cmdDate);

    auto* options = new QToolBar(this);
    options->addWidget(new QLabel(u" Order by:  "_s, options));
    const QString hint = u"Click the filter button to run query"_s;
    chkAve = new QCheckBox(u"Average"_s, options);
    chkAve->setChecked(true);
    chkAve->setToolTip(hint);
    chkTeam = new QCheckBox(u"Team"_s, options);
    chkTeam->setToolTip(hint);
    chkThree = new QCheckBox(u"3 dart average"_s, options);
    // The setting gives only the starting state; from then on the fill reads the box.
    chkThree->setChecked(Setting::Average3.Read());
    options->addWidget(chkAve);
    options->addWidget(chkTeam);
    options->addWidget(chkThree);
    options->addWidget(new QLabel(u"  Print header "_s, options));
    txtHeader = new QLineEdit(u"Averages"_s, options);
    options->addWidget(txtHeader);
    // Exactly one of the two orders is checked after any click.
    connect(chkAve, &QCheckBox::clicked, this, [this] { chkTeam->setChecked(!chkAve->isChecked()); });
    // setChecked() does not emit clicked, so the handlers of the two orders cannot set each other
    // off in a loop.
    connect(chkTeam, &QCheckBox::clicked, this, [this] { chkAve->setChecked(!chkTeam->isChecked()); });
    connect(chkThree, &QCheckBox::clicked, this, [this] { chkAve->setChecked(!chkTeam->isChecked()); });

    auto* note = new QLabel(u"All columns can be sorted by clicking on the column headers."_s, this);
    strGrid = new TQovGrid(this);
    strGrid->SetColCount(colCount);
    // The heading counts as row 0, so 2 means one blank data row. That row is there even in an
    // empty table, which lets HasRows look at row 1 without a check.
    strGrid->SetRowCount(2);
    strGrid->SetHeaders({u"No"_s, u"Name"_s, u"Team"_s, u"Aver."_s, u"Bleg"_s, u"Hiout"_s, u"LegsP"_s, u"LegsW"_s,
                         u"Tons"_s, u"Ton+"_s, u"Max"_s, u"Hit%"_s, u"Id"_s});
    const int widths[colCount] = {34, 201, 35, 50, 35, 35, 40, 40, 35, 35, 35, 38, 24};
    // A heading is never cut, also before the first fill sizes the columns.
    for (int col = 0; col < colCount; ++col)
        strGrid->SetColWidths(col, std::max(widths[col], strGrid->horizontalHeader()->sectionSizeHint(col)));
    // Hidden, yet filled like the others, so each row keeps its player's id when the order
    // changes.
    strGrid->setColumnHidden(colId, true);
    strGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    strGrid->ShadeOddRows(QColor(234, 244, 255));
    strGrid->SetSortOnHeaderClick(true);
    // Sorting carries the numbers along with their rows, so they are written again from the top. A
    // click on the number column is left out, since renumbering would wipe out the very order it
    // asked for.
    connect(strGrid, &TQovGrid::ClickSort, this, [this](int ACol) {
        if (ACol != colNo)
            RenumberRows();
    });

    stBar = new QStatusBar(this);
    FRecords = new QLabel(stBar);
    stBar->addWidget(FRecords);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    layout->addWidget(tools);
    layout->addWidget(filters);
    layout->addWidget(options);
    layout->addWidget(note);
    layout->addWidget(strGrid, 1);
    layout->addWidget(stBar);

    // activated comes only from the user's choice, also when the same item is picked again.
    // Setting an index in code, as the constructor does, runs no query.
    connect(cmbPlayerType, &QComboBox::activated, this, &TfrmAve::RunQuery);
    connect(cmdDate, &QComboBox::activated, this, &TfrmAve::RunQuery);
}

QString TfrmAve::StatusText() const
{
    return FRecords->text();
}

void TfrmAve::RunQuery()
{
    const int type = cmbPlayerType->currentIndex();
    // Index 0 is the prompt and -1 an empty choice; both leave the present table as it is.
    if (type <= 0)
        return;
    // An item without a number as its data reads as 0, which stands for all days.
    FillAverages(type, cmdDate->currentData().toInt());
}

void TfrmAve::FillAverages(int APlayerTypeItem, int ADay)
{
    const WaitCursor wait;
    // Everything is reset before the read, so each early return below leaves a blank table, no
    // record count and a disabled export instead of rows from the previous filter.
    strGrid->ClearRows();
    strGrid->SetRowCount(2);
    FRecords->clear();
    actExcel->setEnabled(false);
    TAverageFilter filter;
    // The prompt takes up item 0, so the types are one lower than their items: "Mens" is item 1
    // and type 0, "Girls" item 4 and type 3. "All" becomes -1.
    filter.PlayerType = APlayerTypeItem == kAllPlayerTypes ? -1 : APlayerTypeItem - 1;
    // Day numbers count from 30 December 1899, so 45000 is 15 March 2023. For 0 the filter's day
    // stays unset.
    if (ADay > 0)
        filter.Day = QDate(1899, 12, 30).addDays(ADay);
    Result<std::vector<TAverageRow>> read = ReadAverageRows(filter, FConnection);
    if (!read) {
        ShowRecordError(read.error(), this);
        return;
    }
    std::vector<TAverageRow> rows = read.value();
    if (rows.empty()) {
        // An empty statistics table fills nothing without a word; filters
        // that leave nobody say so.
        const Result<bool> any = HasStatsRows(FConnection);
        if (!any)
            ShowRecordError(any.error(), this);
        else if (any.value())
            ShowInfo(u"No records !"_s);
        return;
    }
    // The Team box alone decides: when it is off the order is by average, so the other box need
    // not be read.
    SortAverageRows(rows, chkTeam->isChecked());
    const int factor = chkThree->isChecked() ? 3 : 1;
    // One more than the data for the heading: 10 players give 11 rows, filled from 1 to 10.
    strGrid->SetRowCount(int(rows.size()) + 1);
    // Two decimals with a point whatever the locale, so 27.5 is shown as 27.50.
    const auto number = [](double AValue) { return QString::number(AValue, 'f', 2); };
    int row = 1;
    for (const TAverageRow& ave : rows) {
        strGrid->SetCells(colName, row, ave.Name);
        strGrid->SetCells(colTeam, row, ave.Team);
        strGrid->SetCells(colAve, row, number(ave.Average(factor)));
        strGrid->SetCells(colBleg, row, QString::number(ave.BestLeg));
        strGrid->SetCells(colHiout, row, QString::number(ave.HiOut));
        strGrid->SetCells(colLegsP, row, QString::number(ave.LegsPlayed));
        strGrid->SetCells(colLegsW, row, QString::number(ave.LegsWon));
        strGrid->SetCells(colTons, row, QString::number(ave.Tons));
        strGrid->SetCells(colTonPlus, row, QString::number(ave.TonPlus));
        strGrid->SetCells(colMax, row, QString::number(ave.Maxs));
        strGrid->SetCells(colHit, row, number(ave.HitPercent()));
        strGrid->SetCells(colId, row, QString::number(ave.PlayerId));
        // The id is stored as a number beside its text, to be read back without parsing.
        strGrid->SetObjects(colId, row, ave.PlayerId);
        for (int col = colAve; col < colCount; ++col)
            strGrid->SetCellAlignment(col, row, Qt::AlignRight | Qt::AlignVCenter);
        ++row;
    }
    // The rows now follow the "Order by" boxes, so an arrow left by an earlier click on a heading
    // would be wrong.
    strGrid->horizontalHeader()->setSortIndicatorShown(false);
    // Has to come after the names are written, because a row without a name gets no number.
    RenumberRows();
    FRecords->setText(u"%1 records"_s.arg(rows.size()));
    actExcel->setEnabled(true);
    strGrid->resizeColumnsToContents();
}

void TfrmAve::RenumberRows()
{
    // The numbers are positions in the present order and not part of a player's data; the blank
    // row of an empty table is passed over.
    for (int row = 1; row < strGrid->RowCount(); ++row)
        if (!strGrid->Cells(colName, row).isEmpty())
            strGrid->SetCells(colNo, row, QString::number(row));
}

bool TfrmAve::HasRows() const
{
    return !strGrid->Cells(colName, 1).isEmpty();
}

void TfrmAve::SaveAs()
{
    SaveGridAs(*strGrid);
}

void TfrmAve::Print()
{
    if (HasRows())
        ShowTablePrintout(
            *this, GridReportPrint(TGridReportType::rtAverages, strGrid->SheetTable(windowTitle()), txtHeader->text()));
}

void TfrmAve::SendToExcel()
{
    // The chosen type becomes part of the text handed over, "TotAveLadies" for example.
    if (HasRows())
        ExportGridToExcel(*strGrid, windowTitle(), u"TotAve"_s + cmbPlayerType->currentText(),
                          TSheetDates::TenCharacters);
}

TfrmAve* OpenAverages(QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmAve(AConnection);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
