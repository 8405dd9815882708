/*
 * Shows darts averages match by match in a sortable grid, with a one-row totals grid below it. The
 * chosen filter's list position decides everything: RunFilter turns it into a query, a layout and
 * a printout header, and ShowTable fills both grids. The current layout and totals are kept as
 * shared state, which sorting, hints, printing and export read later, so ShowTable has to run
 * before them. An empty result still leaves one blank grid row, so HasRows, not the row count,
 * tells whether there is data.
 */
#include "ui/stats/AveragesByMatchWindow.h"

#include "domain/print/TablePrintPlan.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovItemList.h"
#include "domain/util/QovVersion.h"
#include "engine/files/GridWorkbook.h"
#include "platform/Dialogs.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "storage/stats/AveragesByMatchRows.h"
#include "ui/print/TablePrintout.h"
#include "ui/shell/WindowPicture.h"
#include "ui/stats/DayFilter.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <numeric>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The fixed columns of the singles table before the match columns.
constexpr int kSinglesFixed = 15;

// The position in this list is the item number that RunFilter, IsCountyItem and CountyPlayerType
// calculate with, so an entry moved or inserted needs their ranges changed too. Position 0 is only
// a prompt and runs no query.
const char* const kFilterItems[] = {
    "click to select filter",
    "Mens singles",
    "Ladies singles",
    "Boys singles",
    "Girls singles",
    "Mens Team/Six Nations",
    "Ladies Team/Six Nations",
    "Boys Team/Six Nations",
    "Girls Team/Six Nations",
    "Mens pairs",
    "Ladies pairs",
    "Boys pairs",
    "Girls pairs",
    "Mens County/Super League",
    "Ladies County/Super League",
    "Mixed Youth",
    "Mixed Pairs",
    "Boys County/Super League",
    "Girls County/Super League",
    "Mens Triples",
    "Ladies Triples",
    "Mixed Triples",
};

// The county entries are not one block: the two mixed entries 15 and 16 lie between the pairs 13,
// 14 and 17, 18.
bool IsCountyItem(int AItem)
{
    return AItem == 13 || AItem == 14 || AItem == 17 || AItem == 18;
}

// Closes the gap left by the mixed entries: 13 and 14 give 0 and 1, 17 and 18 give 2 and 3. Valid
// only for items that IsCountyItem accepts.
int CountyPlayerType(int AItem)
{
    return AItem <= 14 ? AItem - 13 : AItem - 15;
}

// How a layout's cells are aligned on screen.
Qt::Alignment CellAlignment(TAveLayout ALayout, int ACol, int ALastCol)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    switch (ALayout) {
    case TAveLayout::Singles:
        // ALastCol matters in this layout alone, because the number of match columns varies. With
        // 20 columns, 15 to 18 are centred match columns and the last one, 19, is left-aligned.
        return ACol <= 1 || (ACol >= 4 && ACol <= 13) || (ACol >= kSinglesFixed && ACol < ALastCol) ? centre : left;
    case TAveLayout::Team:
        return ACol == 0 || (ACol >= 12 && ACol <= 14)    ? right
               : (ACol == 2 || (ACol >= 4 && ACol <= 11)) ? centre
                                                          : left;
    case TAveLayout::Pairs:
    case TAveLayout::Triples:
        return ACol == 0 || (ACol >= 12 && ACol <= 14) ? right : (ACol >= 4 && ACol <= 11) ? centre : left;
    case TAveLayout::County:
        return ACol == 0 || ACol >= 14 ? right : (ACol >= 4 && ACol <= 13) ? centre : left;
    }
    return left;
}

// Only the horizontal part counts. Qt::AlignCenter includes AlignHCenter, so the centred cells are
// recognised by that flag; anything else falls back to left.
TSheetAlign SheetAlignOf(Qt::Alignment AAlignment)
{
    if (AAlignment & Qt::AlignRight)
        return TSheetAlign::Right;
    if (AAlignment & Qt::AlignHCenter)
        return TSheetAlign::Centre;
    return TSheetAlign::Left;
}

// The totals line of the singles printout.
QString PrintedTotalsText(const TAveTotals& ATotals)
{
    // Each arg call fills the lowest marker still open, so the calls must keep this order. The
    // call with two strings fills %4 and %5 together, which leaves %6 for the darts.
    return u"Tons: %1 * Ton+: %2 * 180's: %3 * Average: %4 * 3 dart average: %5 * Total darts: %6 * "
           u"Total points: %7 * Highest outshot: %8"_s.arg(ATotals.Tons)
               .arg(ATotals.TonPlus)
               .arg(ATotals.Maxs)
               .arg(QString::number(ATotals.Average(), 'f', 2), QString::number(ATotals.Average3(), 'f', 2))
               .arg(ATotals.Darts)
               .arg(ATotals.Points)
               .arg(ATotals.HiOut);
}

}  // namespace

TfrmAveDet::TfrmAveDet(DbConnection& AConnection, QWidget* AParent) : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"frmAveDet"_s);
    setWindowTitle(u"Averages by match"_s);
    resize(900, 520);

    auto* tools = new QToolBar(this);
    tools->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); });
    QAction* print = tools->addAction(u"Print"_s, this, &TfrmAveDet::Print);
    print->setObjectName(u"cmdPrint"_s);
    QAction* save = tools->addAction(u"Save as"_s, this, &TfrmAveDet::SaveAs);
    save->setObjectName(u"cmdSaveAs"_s);
    save->setToolTip(u"Save grid contents to a file..."_s);
    QAction* excel = tools->addAction(u"Excel"_s, this, &TfrmAveDet::SendToExcel);
    excel->setObjectName(u"cmdExcel"_s);
    excel->setToolTip(u"Send contents of grid to Excel..."_s);
    QAction* refresh = tools->addAction(u"Refresh"_s, this, &TfrmAveDet::Refresh);
    refresh->setObjectName(u"cmdRefresh"_s);
    refresh->setToolTip(u"Run query..."_s);
    QAction* picture = tools->addAction(u"Save as JPG"_s, this, [this] { SaveFormAsJpeg(ChildFrame(*this), {}); });
    picture->setToolTip(u"Save this form to JPG"_s);

    auto* filters = new QToolBar(this);
    filters->addWidget(new QLabel(u"Filter "_s, filters));
    cmbFilter = new QComboBox(filters);
    for (const char* item : kFilterItems)
        cmbFilter->addItem(QString::fromLatin1(item));
    cmbFilter->setMaxVisibleItems(22);
    // Starts on a real entry, so Refresh works before anything has been picked, and matches the
    // empty singles table shown at the end of the constructor.
    cmbFilter->setCurrentIndex(1);
    filters->addWidget(cmbFilter);
    filters->addWidget(new QLabel(u" Team filter "_s, filters));
    cmbTeam = new QComboBox(filters);
    // The disabled state means that there is no team to filter by; RunFilter then passes 0 as the
    // entry.
    cmbTeam->setEnabled(false);
    cmbTeam->setMinimumContentsLength(16);
    filters->addWidget(cmbTeam);
    filters->addWidget(new QLabel(u" Date filter "_s, filters));
    cmdDate = new QComboBox(filters);
    FillDayFilter(*cmdDate, FConnection);
    filters->addWidget(cmdDate);

    auto* note = new QLabel(u"All columns can be sorted (asc. or desc. order) by clicking on the column headers. "
                            u"The arrow indicates the sort direction in the sort column"_s,
                            this);
    strGrid = new TQovGrid(this);
    strGrid->ShadeOddRows(QColor(234, 244, 255));
    strGrid->SetSortOnHeaderClick(true);
    // Sorting moves the position numbers along with their rows, so they are written again as 1, 2,
    // 3 from the top. The blank row of an empty table has nothing beside its number cell and is
    // left unnumbered.
    connect(strGrid, &TQovGrid::ClickSort, this, [this] {
        const int number = AveNumberColumn(FLayout);
        for (int row = 1; row < strGrid->RowCount(); ++row)
            if (!strGrid->Cells(number + 1, row).isEmpty())
                strGrid->SetCells(number, row, QString::number(row));
    });
    connect(strGrid, &TQovGrid::CellDoubleClicked, this, [this](int ACol, int ARow) {
        if (ARow > 0)
            RenameColumn(ACol);
    });
    // Tooltip events of a scrolling view arrive at its viewport, so the filter has to sit there
    // and not on the grid.
    strGrid->viewport()->installEventFilter(this);

    auto* totals = new QWidget(this);
    auto* totalsLine = new QHBoxLayout(totals);
    totalsLine->setContentsMargins(0, 0, 0, 0);
    totalsLine->addWidget(new QLabel(u"Totals"_s, totals));
    strTot = new TQovGrid(totals);
    strTot->SetColCount(int(AveTotalsHeaders().size()));
    strTot->SetRowCount(2);
    strTot->SetHeaders(AveTotalsHeaders());
    const std::vector<int> widths = AveTotalsWidths();
    for (int col = 0; col < strTot->ColCount(); ++col)
        strTot->SetColWidths(col, widths[std::size_t(col)]);
    // The totals grid shows its one row whole, without scrolling.
    strTot->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strTot->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sum starts with the frame on both sides plus two spare pixels, then adds the column
    // widths. The height is made the same way from the header and one row.
    strTot->setFixedSize(std::accumulate(widths.begin(), widths.end(), 2 * strTot->frameWidth() + 2),
                         strTot->horizontalHeader()->sizeHint().height()
                             + strTot->verticalHeader()->defaultSectionSize() + 2 * strTot->frameWidth() + 2);
    totalsLine->addWidget(strTot);
    totalsLine->addWidget(new QLabel(u" Printout header "_s, totals));
    txtHeader = new QLineEdit(u"Totals - All singles matches"_s, totals);
    totalsLine->addWidget(txtHeader, 1);

    auto* status = new QStatusBar(this);
    FRecords = new QLabel(status);
    status->addWidget(FRecords);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    layout->addWidget(tools);
    layout->addWidget(filters);
    layout->addWidget(note);
    layout->addWidget(strGrid, 1);
    layout->addWidget(totals);
    layout->addWidget(status);

    // An empty table gives the grid its headers and sets the layout, which HasRows needs when
    // ShowRecordCount calls it next.
    ShowTable(SinglesByPlayerTable({}, 1), TAveLayout::Singles);
    ShowRecordCount();
    // The activated signal comes only from the operator's choice, so setting an index in code does
    // not start a query.
    connect(cmbFilter, &QComboBox::activated, this, &TfrmAveDet::Refresh);
    connect(cmdDate, &QComboBox::activated, this, &TfrmAveDet::Refresh);
}

QString TfrmAveDet::StatusText() const
{
    return FRecords->text();
}

// Looks at the cell to the right of the number column in the first data row, which is blank when
// the table is empty. The layout must be the one the grid was filled with.
bool TfrmAveDet::HasRows() const
{
    return !strGrid->Cells(AveNumberColumn(FLayout) + 1, 1).isEmpty();
}

void TfrmAveDet::Refresh()
{
    if (cmbFilter->currentIndex() > 0)
        RunFilter(cmbFilter->currentIndex());
}

// Reads the rows for one filter entry, turns them into a table and shows it. The day and team are
// taken from the lists first, because the team list is emptied once the new table is up.
void TfrmAveDet::RunFilter(int AItem)
{
    if (AItem <= 0)
        return;
    const WaitCursor wait;
    const QDate day = SelectedDay(*cmdDate);
    const int entry = cmbTeam->isEnabled() ? cmbTeam->currentData().toInt() : 0;
    // Has to be set before ShowTable, which uses it to tell the men's and ladies' county tables
    // from the youth ones.
    FItem = AItem;
    TAveLayout layout = TAveLayout::Singles;
    QString header;
    // Only a starting value; each branch below replaces it with a table or with the error of its
    // read.
    Result<TAveTable> table = Failure{};
    // Shared by the branches with one row per match: it notes the layout for ShowTable and passes
    // a read error on unchanged.
    const auto byMatch = [&](TAveLayout ALayout, Result<std::vector<TMatchAverageRow>> ARows) -> Result<TAveTable> {
        layout = ALayout;
        if (!ARows)
            return Failure{ARows.error()};
        return ByMatchTable(ALayout, ARows.value());
    };
    // Each branch takes its first item number away to get a player type counted from 0, so here
    // items 1 to 4 become 0 to 3.
    if (AItem <= 4) {
        Result<std::vector<TSinglesPlayer>> players = ReadSinglesPlayers(AItem - 1, day, FConnection);
        table =
            players
                ? Result<TAveTable>(SinglesByPlayerTable(std::move(players.value()), Setting::Average3.Read() ? 3 : 1))
                : Result<TAveTable>(Failure{players.error()});
        header = u"Totals - All singles matches"_s;
    } else if (AItem <= 8) {
        table = byMatch(TAveLayout::Team, ReadTeamMatchAverages(2, AItem - 5, day, FConnection));
        header = u"Totals - All team matches"_s;
    } else if (AItem <= 12 || AItem == 15 || AItem == 16) {
        // Pairs 9 to 12 become types 0 to 3, and the mixed entries 15 and 16 continue with 4 and
        // 5.
        const int playerType = AItem <= 12 ? AItem - 9 : AItem - 11;
        table = byMatch(TAveLayout::Pairs, ReadEntryMatchAverages(1, playerType, day, FConnection));
        header = AItem <= 12 ? u"Totals - All pairs matches"_s : u"Totals - Mixed Pairs"_s;
    } else if (IsCountyItem(AItem)) {
        table = byMatch(TAveLayout::County, ReadCountyMatchAverages(CountyPlayerType(AItem), entry, day, FConnection));
        header = u"Totals - All matches"_s;
    } else {
        // What is left is 19 to 21, giving types 0 to 2. The county test has to come before this
        // branch, or 13, 14, 17 and 18 would end up here with negative types.
        table = byMatch(TAveLayout::Triples, ReadEntryMatchAverages(4, AItem - 19, day, FConnection));
        header = u"Totals - "_s + cmbFilter->itemText(AItem);
    }
    // Leaving here keeps the previous table, printout header and team list on screen.
    if (!table) {
        ShowRecordError(table.error(), this);
        return;
    }
    ShowTable(table.value(), layout);
    // The team list belongs to the county filters; it is emptied after every successful query and
    // filled again only for those.
    cmbTeam->clear();
    cmbTeam->setEnabled(false);
    txtHeader->setText(header);
    if (IsCountyItem(AItem))
        FillCountyTeamList(CountyPlayerType(AItem));
    ShowRecordCount();
}

// Rebuilds the grid for a new table. Sort arrow, rows and hidden columns of the previous table go
// first, then size, headers and widths are set, and the cells come last.
void TfrmAveDet::ShowTable(const TAveTable& ATable, TAveLayout ALayout)
{
    FLayout = ALayout;
    FTotals = ATable.Totals;
    strGrid->horizontalHeader()->setSortIndicatorShown(false);
    strGrid->ClearRows();
    // The singles layout hides column 0; without this it would stay hidden in the layouts that
    // show it.
    for (int col = 0; col < strGrid->ColCount(); ++col)
        strGrid->setColumnHidden(col, false);
    // The grid is as wide as the table before a cell is written.
    strGrid->SetColCount(int(ATable.Headers.size()));
    // Row 0 is the header, so 5 rows need 6 grid rows. An empty table gets 2, which leaves the one
    // blank row that HasRows checks.
    strGrid->ResetRows(std::max<int>(2, int(ATable.Rows.size()) + 1));
    strGrid->SetHeaders(ATable.Headers);
    for (int col = 0; col < strGrid->ColCount(); ++col)
        strGrid->SetColWidths(col, ATable.Widths[std::size_t(col)]);
    const int last = strGrid->ColCount() - 1;
    for (int row = 0; row < int(ATable.Rows.size()); ++row) {
        const QStringList& cells = ATable.Rows[std::size_t(row)];
        for (int col = 0; col < cells.size(); ++col)
            strGrid->SetCell(col, row + 1, cells[col], 0, CellAlignment(ALayout, col, last));
    }
    // The men's and ladies' county tables show "W" in bold red.
    if (ALayout == TAveLayout::County && (FItem == 13 || FItem == 14))
        for (int row = 1; row <= int(ATable.Rows.size()); ++row) {
            strGrid->SetCellColors(9, row, QColor(), Qt::red);
            strGrid->SetCellBold(9, row, true);
        }
    // Column 0 holds a number that is not meant to be seen. It is also stored as the cell's
    // object, and a value that is no number becomes 0.
    if (ALayout == TAveLayout::Singles) {
        strGrid->setColumnHidden(0, true);
        for (int row = 0; row < int(ATable.Rows.size()); ++row)
            strGrid->SetObjects(0, row + 1, ATable.Rows[std::size_t(row)].value(0).toInt());
    }
    // With data the columns fit their contents and the table's own widths are replaced; an empty
    // table keeps those widths.
    if (!ATable.Rows.empty())
        strGrid->resizeColumnsToContents();
    // Without rows the list is empty, and value() gives an empty string past its end, so the old
    // totals are wiped instead of staying.
    const QStringList totals = ATable.Rows.empty() ? QStringList() : ATable.Totals.Cells();
    for (int col = 0; col < strTot->ColCount(); ++col)
        strTot->SetCell(col, 1, totals.value(col), 0, Qt::AlignCenter);
}

void TfrmAveDet::FillCountyTeamList(int APlayerType)
{
    const Result<TQovItemList> teams = ReadCountyTeamList(APlayerType, FConnection);
    if (!teams) {
        ShowRecordError(teams.error(), this);
        return;
    }
    // The object stored with each name is what RunFilter reads back as the entry on the next
    // query. If the read fails, the list stays empty and disabled.
    for (const TQovListItem& team : teams.value())
        cmbTeam->addItem(team.Text, team.Object);
    cmbTeam->setEnabled(true);
    cmbTeam->setCurrentIndex(0);
}

void TfrmAveDet::ShowRecordCount()
{
    // The header row is taken off, so 13 grid rows make 12 records. An empty table has 2 rows and
    // would count as 1, hence the HasRows test.
    FRecords->setText(u"%1 records"_s.arg(HasRows() ? strGrid->RowCount() - 1 : 0));
}

// Adds a blank row, a title and the totals text to a copy of the grid's contents, so the grid on
// screen is not touched.
TSheetTable TfrmAveDet::TableWithTotals() const
{
    TSheetTable table = strGrid->SheetTable(txtHeader->text());
    table.Rows.emplace_back();
    table.Rows.push_back({u"TOTALS"_s});
    table.Rows.push_back({FTotals.Text()});
    return table;
}

TTablePrint TfrmAveDet::PrintTable() const
{
    const TSheetTable sheet = strGrid->SheetTable(txtHeader->text());
    std::vector<TSheetAlign> aligns;
    // These alignments follow the screen and serve the by-match layouts; the singles printout
    // below replaces them with its own.
    for (int col = 0; col < sheet.Headers.size(); ++col)
        aligns.push_back(SheetAlignOf(CellAlignment(FLayout, col, int(sheet.Headers.size()) - 1)));
    if (FLayout != TAveLayout::Singles) {
        TTablePrint table = SheetTablePrint(sheet, GetVersionFooter() + u" - "_s + txtHeader->text(), aligns);
        table.TotalsText = FTotals.Text();
        table.Landscape = true;
        return table;
    }
    // The averages printout of the players: position right, names left,
    // figures centred, points and darts right, the checkouts left; a match
    // average of 0.1 or less leaves its cell empty.
    const int last = int(sheet.Headers.size()) - 1;
    aligns.clear();
    for (int col = 0; col <= last; ++col)
        aligns.push_back(col == 0 || col == 12 || col == 13 ? TSheetAlign::Right
                         : col <= 2 || col == last          ? TSheetAlign::Left
                                                            : TSheetAlign::Centre);
    TTablePrint table = SheetTablePrint(sheet, txtHeader->text(), aligns);
    for (QStringList& row : table.Rows)
        for (int col = kSinglesFixed - 1; col < last && col < row.size(); ++col)
            if (row[col].toDouble() <= 0.1)
                row[col].clear();
    table.TotalsText = PrintedTotalsText(FTotals);
    table.Landscape = true;
    return table;
}

void TfrmAveDet::Print()
{
    ShowTablePrintout(*this, PrintTable());
}

// Writes the totals into the grid itself for the time of the save. With 6 rows, the title goes to
// row 6 and the text to row 7, and the count returns to 6 afterwards; otherwise the two lines
// would be sorted and counted as data. They start in column 1 because the singles layout hides
// column 0.
void TfrmAveDet::SaveAs()
{
    const int rows = strGrid->RowCount();
    strGrid->SetRowCount(rows + 2);
    strGrid->SetCells(1, rows, u"TOTALS"_s);
    strGrid->SetCells(1, rows + 1, FTotals.Text());
    strGrid->MergeCells(1, rows, strGrid->ColCount() - 1);
    strGrid->MergeCells(1, rows + 1, strGrid->ColCount() - 1);
    SaveGridAs(*strGrid);
    strGrid->SetRowCount(rows);
}

void TfrmAveDet::SendToExcel()
{
    // An empty table would export just its blank row and empty totals, so nothing is sent.
    if (HasRows())
        ExportSheetToExcel(TableWithTotals(), u"AveragesByMatch"_s);
}

QString TfrmAveDet::ColumnHint(int ACol) const
{
    // Only match columns get the hint: in a singles grid of 20 columns these are 15 to 18. An
    // empty string means no hint, and eventFilter then hides the tip.
    return FLayout == TAveLayout::Singles && ACol >= kSinglesFixed && ACol < strGrid->ColCount() - 1
               ? u"Doubleclick to change column header"_s
               : QString();
}

// Changes the header cell in the grid and nothing else, so the next query puts the table's own
// headers back.
void TfrmAveDet::RenameColumn(int ACol)
{
    if (FLayout != TAveLayout::Singles || ACol < kSinglesFixed || ACol >= strGrid->ColCount())
        return;
    TextInputRequest request;
    request.caption = u"Tolvane"_s;
    request.prompt = u"Column header:"_s;
    request.value = strGrid->Cells(ACol, 0);
    // A cancelled question gives no value and keeps the old header, while an empty answer is
    // accepted and clears it.
    if (const std::optional<QString> header = Dialogs().inputText(request))
        strGrid->SetCells(ACol, 0, *header);
}

bool TfrmAveDet::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched != strGrid->viewport() || AEvent->type() != QEvent::ToolTip)
        return QWidget::eventFilter(AWatched, AEvent);
    const auto* help = static_cast<QHelpEvent*>(AEvent);
    int col = -1;
    int row = 0;
    // A position outside the cells counts as no hint, so a tip left from a match column disappears
    // there.
    const QString hint = strGrid->MouseToCell(help->pos(), col, row) ? ColumnHint(col) : QString();
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, strGrid->viewport());
    // The event ends here, so the grid's own tooltip handling does not run after it.
    return true;
}

// No averages are read on opening: the window comes up with an empty singles table until a filter
// or date is picked or Refresh is used.
TfrmAveDet* OpenAveragesByMatch(QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmAveDet(AConnection);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
