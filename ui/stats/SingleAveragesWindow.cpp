/*
 * Lists one row per player and match in a grid, filtered by a category box and a day box. The
 * constructor builds the tool bar, grid and status line but reads no statistics; RunQuery reads
 * them, started by Refresh or by a choice in either box. It stores the match id with the first
 * cell of a row, where OpenRowMatch finds it on a double click. Printing and the Excel export take
 * their figures from the grid, so they show what the last run left there.
 */
#include "ui/stats/SingleAveragesWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "engine/files/GridWorkbook.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "storage/stats/AveragesByMatchRows.h"
#include "ui/print/TablePrintout.h"
#include "ui/scoring/ShowMatchWindow.h"
#include "ui/shell/WindowPicture.h"
#include "ui/stats/DayFilter.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

// The title is set before txtHeader is made, because the print header starts as a copy of it.
// AConnection is kept as a reference and must outlive the window.
TfrmAvesingle::TfrmAvesingle(DbConnection& AConnection, QWidget* AParent) : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"frmAvesingle"_s);
    setWindowTitle(u"Single averages"_s);
    resize(640, 480);

    auto* tools = new QToolBar(this);
    // The frame is looked up at the click, not here: the window has no child frame until
    // ShowAsChild puts it into one.
    tools->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); });
    QAction* refresh = tools->addAction(u"Refresh"_s, this, &TfrmAvesingle::RunQuery);
    refresh->setObjectName(u"cmdFilter"_s);
    refresh->setToolTip(u"Run query..."_s);
    QAction* print = tools->addAction(u"Print"_s, this, &TfrmAvesingle::Print);
    print->setObjectName(u"cmdPrintA"_s);
    actExcel = tools->addAction(u"Send data to Excel"_s, this, &TfrmAvesingle::SendToExcel);
    actExcel->setEnabled(false);
    QAction* picture = tools->addAction(u"Save as JPG"_s, this, [this] { SaveFormAsJpeg(ChildFrame(*this), {}); });
    picture->setToolTip(u"Save this form to JPG"_s);
    tools->addSeparator();
    cmbFilter = new QComboBox(tools);
    cmbFilter->addItems({u"<all categories>"_s, u"Men's"_s, u"Ladies"_s, u"Boys"_s, u"Girls"_s});
    cmbFilter->setCurrentIndex(1);
    tools->addWidget(cmbFilter);
    tools->addWidget(new QLabel(u" Filter by date "_s, tools));
    cmdDate = new QComboBox(tools);
    FillDayFilter(*cmdDate, FConnection);
    tools->addWidget(cmdDate);
    tools->addWidget(new QLabel(u" Print header "_s, tools));
    txtHeader = new QLineEdit(windowTitle(), tools);
    tools->addWidget(txtHeader);

    strGrid = new TQovGrid(this);
    strGrid->setToolTip(u"Double click to open match"_s);
    strGrid->SetColCount(colCount);
    // Row 0 holds the headers, so two rows mean the header and one blank row, the empty state that
    // HasRows recognises.
    strGrid->SetRowCount(2);
    strGrid->SetHeaders(
        {u"No"_s, u"Player"_s, u"Team"_s, u"Ton"_s, u"Ton+"_s, u"Max"_s, u"HiOut"_s, u"Average"_s, u"Date"_s});
    // One width for each TColumn value before colCount. A column added to the enum needs its width
    // here and its header above at the same position; a width left out at the end would be 0.
    const int widths[colCount] = {34, 176, 50, 40, 37, 37, 46, 64, 97};
    for (int col = 0; col < colCount; ++col)
        strGrid->SetColWidths(col, widths[col]);
    strGrid->ShadeOddRows(QColor(234, 244, 255));
    strGrid->SetSortOnHeaderClick(true);

    auto* status = new QStatusBar(this);
    FRecords = new QLabel(status);
    status->addWidget(FRecords);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    layout->addWidget(tools);
    layout->addWidget(strGrid, 1);
    layout->addWidget(status);

    // The activated signal comes only from a choice by the user. Code that sets Category() or
    // Dates() itself has to call RunQuery afterwards.
    connect(cmbFilter, &QComboBox::activated, this, &TfrmAvesingle::RunQuery);
    connect(cmdDate, &QComboBox::activated, this, &TfrmAvesingle::RunQuery);
    connect(strGrid, &TQovGrid::CellDoubleClicked, this, &TfrmAvesingle::OpenRowMatch);
}

void TfrmAvesingle::OpenRowMatch(int, int ARow)
{
    if (ARow < 1 || ARow >= strGrid->RowCount())
        return;
    // The id was stored by RunQuery; 0 or less means that the row has no match to open. The area
    // is searched from the top-level window, since this window sits inside a child frame.
    if (const int match = strGrid->Objects(colNo, ARow); match > 0)
        OpenShowMatch(0, match, window()->findChild<QMdiArea*>(), FConnection);
}

QString TfrmAvesingle::StatusText() const
{
    return FRecords->text();
}

// The first data row stands for the whole table: RunQuery fills from row 1 on, so an empty player
// name there is taken as no rows.
bool TfrmAvesingle::HasRows() const
{
    return !strGrid->Cells(colPlayer, 1).isEmpty();
}

// Clears the table before reading, so that a failed or empty read leaves one blank row and a
// disabled Excel button, not the rows of an earlier filter.
void TfrmAvesingle::RunQuery()
{
    const WaitCursor wait;
    // The new rows come in the order of the read, so a sort arrow left from an earlier header
    // click would no longer be true.
    strGrid->horizontalHeader()->setSortIndicatorShown(false);
    strGrid->ResetRows(2);
    actExcel->setEnabled(false);
    // The list position less one is the player type: "<all categories>" gives -1, "Men's" 0 and
    // "Girls" 3. The order of the entries in cmbFilter therefore has to stay as it is.
    const Result<std::vector<TSingleAverageRow>> read =
        ReadSingleAverages(cmbFilter->currentIndex() - 1, SelectedDay(*cmdDate), FConnection);
    if (!read) {
        ShowRecordError(read.error(), this);
        return;
    }
    const std::vector<TSingleAverageRow>& rows = read.value();
    if (rows.empty())
        return;
    FRecords->setText(u"%1 records"_s.arg(rows.size()));
    // Read at each run, so a changed setting shows after the next Refresh.
    const int factor = Setting::Average3.Read() ? 3 : 1;
    const QString dateFormat = QLocale().dateTimeFormat(QLocale::ShortFormat);
    // One row more than the records, for the header: 25 records make 26 rows, with the data in
    // rows 1 to 25.
    strGrid->ResetRows(int(rows.size()) + 1);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    int row = 0;
    for (const TSingleAverageRow& ave : rows) {
        ++row;
        // The match id travels with this cell for OpenRowMatch. The figures below pass 0 in that
        // place only to reach the alignment argument.
        strGrid->SetCell(colNo, row, QString::number(row), ave.MatchId, right);
        strGrid->SetCell(colPlayer, row, ave.Player);
        strGrid->SetCell(colTeam, row, ave.Team);
        strGrid->SetCell(colTon, row, QString::number(ave.Tons), 0, right);
        strGrid->SetCell(colTonPlus, row, QString::number(ave.TonPlus), 0, right);
        strGrid->SetCell(colMax, row, QString::number(ave.Maxs), 0, right);
        strGrid->SetCell(colHiOut, row, QString::number(ave.BestShot), 0, right);
        strGrid->SetCell(colAverage, row, QString::number(TQovUtil::Average(ave.Points, ave.Darts, factor), 'f', 2), 0,
                         right);
        strGrid->SetCell(colDate, row, QLocale().toString(ave.Date, dateFormat), 0, right);
    }
    strGrid->resizeColumnsToContents();
    actExcel->setEnabled(true);
}

void TfrmAvesingle::Print()
{
    ShowTablePrintout(*this, GridReportPrint(TGridReportType::rtSingleAverages, strGrid->SheetTable(windowTitle()),
                                             txtHeader->text()));
}

// Asks HasRows itself, because it is public and can be called while the button is disabled.
void TfrmAvesingle::SendToExcel()
{
    if (!HasRows())
        return;
    // The name ends in the category without the listed separators and signs: "Ladies" gives
    // "SingleAveLadies". The first entry gets "All" instead, since the angle brackets in its text
    // are not in that list.
    const QString name =
        cmbFilter->currentIndex() > 0
            ? TQovUtil::RemoveFromText(cmbFilter->currentText(), u"*, vs , v ,-,&,+, ,/,\\,:,;,',´,(,),.,`"_s)
            : u"All"_s;
    ExportGridToExcel(*strGrid, windowTitle(), u"SingleAve"_s + name, TSheetDates::TenCharacters);
}

// The window opens empty, at the size set in its constructor. It is deleted when closed, so the
// returned pointer holds only until then.
TfrmAvesingle* OpenSingleAverages(QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmAvesingle(AConnection);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
