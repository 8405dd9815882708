/*
 * Shows legs or checkouts in a sortable grid, chosen by the boxes on the filter bar. The boxes
 * hold the state of the query: a change in one of them leads to RunQuery, which reads them all and
 * refills the grid through FillLegStatsGrid. The ids that fill leaves on the items let a right
 * click tell about the match and a double click open it at its leg. The constructor fills the
 * boxes but runs no query; OpenLegStats sets the choices and then lists for the first time.
 */
#include "ui/stats/LegStatsWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovItemList.h"
#include "engine/stats/LegStatsList.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/WaitCursor.h"
#include "storage/records/QovMatchlog.h"
#include "ui/print/TablePrintout.h"
#include "ui/stats/DayFilter.h"
#include "ui/scoring/ShowMatchWindow.h"
#include "ui/stats/LegStatsGrid.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

TfrmLegs::TfrmLegs(DbConnection& AConnection, QWidget* AParent) : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"frmLegs"_s);
    setWindowTitle(u"Leg stats"_s);
    setMinimumWidth(555);
    resize(705, 571);
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(180, 187, 197));
    setPalette(shade);

    auto* tools = new QToolBar(this);
    tools->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); });
    QAction* print = tools->addAction(u"Print"_s, this, &TfrmLegs::Print);
    print->setObjectName(u"cmdPrintA"_s);
    QAction* excel = tools->addAction(u"Excel"_s, this, &TfrmLegs::SendToExcel);
    excel->setObjectName(u"cmbExcelA"_s);
    QAction* save = tools->addAction(u"Save as"_s, this, &TfrmLegs::SaveAs);
    save->setObjectName(u"cmdSaveA"_s);
    save->setToolTip(u"Save grid contents to a file..."_s);
    QAction* refresh = tools->addAction(u"Refresh"_s, this, &TfrmLegs::RunQuery);
    refresh->setObjectName(u"cmdRefresh"_s);
    refresh->setToolTip(u"Run query..."_s);
    // The choices of the list on a bar of their own, so that none is pushed
    // out of sight in a narrow window.
    auto* filters = new QToolBar(this);
    filters->addWidget(new QLabel(u" Format "_s, filters));
    cmbFormat = new QComboBox(filters);
    filters->addWidget(cmbFormat);
    filters->addWidget(new QLabel(u" Filter by date "_s, filters));
    cmdDate = new QComboBox(filters);
    filters->addWidget(cmdDate);
    filters->addSeparator();
    cmbPlayertype = new QComboBox(filters);
    // The position in this box is itself the player type handed to the query, so the order of
    // these entries must not change: "Boys" is type 2.
    cmbPlayertype->addItems({u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s, u"Mixed Youth"_s, u"Mixed Pairs"_s,
                             u"Mixed Triples"_s});
    filters->addWidget(cmbPlayertype);
    cmbLegShot = new QComboBox(filters);
    cmbLegShot->addItems({u"Legs"_s, u"Shots"_s});
    filters->addWidget(cmbLegShot);

    auto* notes = new QWidget(this);
    auto* noteLine = new QHBoxLayout(notes);
    noteLine->setContentsMargins(4, 0, 4, 0);
    noteLine->addWidget(new QLabel(u"Doubleclick on player to view match"_s, notes));
    noteLine->addWidget(new QLabel(u"All columns can be sorted (asc. or desc. order) by clicking on the column headers"_s,
                                   notes),
                        1);
    noteLine->addWidget(new QLabel(u"Print header"_s, notes));
    txtHeader = new QLineEdit(u"Leg stats"_s, notes);
    noteLine->addWidget(txtHeader);

    strGrid = new TQovGrid(this);
    strGrid->setObjectName(u"strGrid"_s);
    strGrid->SetColCount(colCount);
    // The grid counts its header as row 0, so two rows are the header and one blank data row.
    strGrid->SetRowCount(2);
    strGrid->SetHeaders({u"No"_s, u"Darts"_s, u"Name"_s, u"Team"_s, u"Type"_s, u"Date"_s, u"Format"_s, u"Leg"_s});
    const int widths[colCount] = {34, 30, 170, 90, 40, 110, 40, 30};
    // These widths last until the first successful fill, which fits the columns to their contents.
    for (int col = 0; col < colCount; ++col)
        strGrid->SetColWidths(col, widths[col]);
    strGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    strGrid->ShadeOddRows(QColor(234, 244, 255));
    strGrid->SetSortOnHeaderClick(true);
    connect(strGrid, &QWidget::customContextMenuRequested, this, &TfrmLegs::ShowRowMatch);
    connect(strGrid, &TQovGrid::CellDoubleClicked, this, &TfrmLegs::ViewRowLeg);
    // Without this policy Qt does not emit customContextMenuRequested, and the right click would
    // show nothing.
    strGrid->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* stBar = new QStatusBar(this);
    FRecords = new QLabel(stBar);
    stBar->addWidget(FRecords);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    layout->addWidget(tools);
    layout->addWidget(filters);
    layout->addWidget(notes);
    layout->addWidget(strGrid, 1);
    layout->addWidget(stBar);

    FillFormats();
    FillDayFilter(*cmdDate, FConnection);
    // With fewer than two entries there is nothing to choose between.
    cmdDate->setEnabled(cmdDate->count() >= 2);

    // activated comes from the operator's choice and not from setCurrentIndex, so code can preset
    // the boxes without starting a query, and ShowLegsOrShots can set its own box without being
    // called again.
    connect(cmbFormat, &QComboBox::activated, this, &TfrmLegs::RunQuery);
    connect(cmdDate, &QComboBox::activated, this, &TfrmLegs::RunQuery);
    connect(cmbPlayertype, &QComboBox::activated, this, &TfrmLegs::RunQuery);
    connect(cmbLegShot, &QComboBox::activated, this, &TfrmLegs::ShowLegsOrShots);
}

void TfrmLegs::FillFormats()
{
    TQovItemList formats;
    if (const Result<void> listed = TQovUtil::FillDistinctFormats(formats, FConnection); !listed)
        ShowError(listed.error());
    for (const TQovListItem& format : formats)
        cmbFormat->addItem(format.Text, format.Object);
    // The first format is the fallback: SelectFormat changes nothing when 501 is not among the
    // stored ones.
    cmbFormat->setCurrentIndex(0);
    SelectFormat(501);
}

void TfrmLegs::SelectFormat(int AStartScore)
{
    // findData gives -1 for a score not in the list, and the present choice then stays.
    if (const int index = cmbFormat->findData(AStartScore); index >= 0)
        cmbFormat->setCurrentIndex(index);
}

int TfrmLegs::SelectedFormat() const
{
    // Without a current item the data is an invalid variant, which reads as 0, so the query then
    // runs for start score 0.
    return cmbFormat->currentData().toInt();
}

void TfrmLegs::ShowLegsOrShots(int AIndex)
{
    const QString caption = AIndex == 0 ? u"Legs stats"_s : u"Outshot stats"_s;
    setWindowTitle(caption);
    strGrid->SetCells(colValue, 0, AIndex == 0 ? u"Darts"_s : u"Outshot"_s);
    // Set before RunQuery, which takes the kind of list from this box and not from AIndex.
    cmbLegShot->setCurrentIndex(AIndex);
    RunQuery();
    // A print header typed by the operator is replaced here, while a plain refresh leaves it as
    // typed.
    txtHeader->setText(caption);
}

void TfrmLegs::RunQuery()
{
    const WaitCursor wait;
    const QDate date = SelectedDay(*cmdDate);
    // The new rows come in the order of the query, so the arrow of an earlier sort no longer
    // applies.
    strGrid->horizontalHeader()->setSortIndicatorShown(false);
    const auto kind = cmbLegShot->currentIndex() == 1 ? TLegStatsKind::Checkouts : TLegStatsKind::Legs;
    const Result<int> filled =
        FillLegStatsGrid(*strGrid, FConnection, SelectedFormat(), cmbPlayertype->currentIndex(), kind, date);
    if (!filled)
        ShowError(filled.error());
    ShowRecordNums();
}

void TfrmLegs::ShowRecordNums()
{
    FRecords->setText(u"%1 records"_s.arg(strGrid->RowCount() - 1));
}

QString TfrmLegs::StatusText() const
{
    return FRecords->text();
}

QString TfrmLegs::Header() const
{
    return txtHeader->text();
}

QString TfrmLegs::MatchInfoOfRow(int ARow) const
{
    // The blank row that stands for an empty list has no items, so the test for an empty value
    // also keeps the item pointer below from being null.
    if (ARow < 1 || strGrid->Cells(colValue, ARow).isEmpty())
        return {};
    // Grid rows count from the header and table items from the first data row: row 3 of the grid
    // is item row 2.
    const QTableWidgetItem* value = strGrid->item(ARow - 1, colValue);
    const Result<QString> text = MatchInfoText(value->data(LegStatsIdRole).toInt(), FConnection);
    // A failed read comes back as its error text, so the caller shows one or the other in the same
    // message.
    return text ? text.value() : text.error();
}

void TfrmLegs::ShowRowMatch(const QPoint& APosition)
{
    int col = 0;
    int row = 0;
    if (!strGrid->MouseToCell(APosition, col, row))
        return;
    // The clicked row becomes the current one first, so that the message belongs to the row seen
    // as selected.
    strGrid->SetCurrentCell(col, row);
    if (const QString text = MatchInfoOfRow(row); !text.isEmpty())
        ShowInfo(text);
}

void TfrmLegs::ViewRowLeg(int, int ARow)
{
    if (ARow < 1 || strGrid->Cells(colValue, ARow).isEmpty())
        return;
    const int match = strGrid->item(ARow - 1, colValue)->data(LegStatsIdRole).toInt();
    // The area is searched from the top-level window down, because this window is itself a child
    // inside it; without an area the pointer passed on is null.
    OpenShowMatch(strGrid->Cells(colLeg, ARow).toInt(), match, window()->findChild<QMdiArea*>(), FConnection);
}

void TfrmLegs::SaveAs()
{
    SaveGridAs(*strGrid);
}

void TfrmLegs::Print()
{
    // The sheet is titled by the window's caption, the printout by the editable header box.
    ShowTablePrintout(
        *this, GridReportPrint(TGridReportType::rtLegshots, strGrid->SheetTable(windowTitle()), txtHeader->text()));
}

void TfrmLegs::SendToExcel()
{
    ExportGridToExcel(*strGrid, windowTitle(), u"Legstats"_s);
}

TfrmLegs* OpenLegStats(QMdiArea* AArea, int AIndex, int AStartScore, DbConnection& AConnection)
{
    auto* window = new TfrmLegs(AConnection);
    // A start score that no stored leg has leaves the format box without a
    // choice, and the list of legs empty.
    if (window->Formats().findData(AStartScore) < 0)
        window->Formats().setCurrentIndex(-1);
    else
        window->SelectFormat(AStartScore);
    // Keeps the shared type within the seven entries of the box: 9 would become 6, "Mixed
    // Triples", and -1 would become 0.
    window->PlayerTypes().setCurrentIndex(std::clamp(PlayerTypeSelection(), 0, 6));
    // Runs the query, so the format and player type have to be chosen before it.
    window->ShowLegsOrShots(AIndex);
    // The opener's own title of the value column: "Shot" over the checkouts
    // until the list is switched in the window.
    window->Grid().SetCells(TfrmLegs::colValue, 0, AIndex == 0 ? u"Darts"_s : u"Shot"_s);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
