// The "Tournament stats" page of the tournament window.

#include "ui/knockout/TournamentStatsPage.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "engine/files/GridWorkbook.h"
#include "engine/knockout/TournamentStats.h"
#include "storage/knockout/QovTournaments.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The colours of the statistics grid (Windows colour values).
constexpr int StatsOddMatchColour = 6750207;
// Windows colour values keep red in the lowest byte, so 255 is pure red.
constexpr int StatsLostColour = 255;
constexpr int StatsOddWinColour = 3394611;
constexpr int StatsEvenWinColour = 32768;
constexpr int StatsNameColumn = 2;
constexpr int StatsWonColumn = 3;
// Columns count from 0: 0 to 4 are the fixed ones, and column 5 is the first that ShowStatsGrid
// colours by whether its cell holds text.
constexpr int StatsLastFixedColumn = 4;

QString NoTournamentText()
{
    return u"No tournament loaded"_s;
}

// The statistics grid as a workbook or print table: the header row and
// every row after it.
TSheetTable StatsTable(const TQovGrid& AGrid, const QString& ASheetName)
{
    // Copies the texts and pixel widths from the grid on screen, not from the database, so the
    // output matches what the operator sees. Row 0 becomes the headers: a grid of 5 rows gives 4
    // table rows.
    TSheetTable table;
    table.SheetName = ASheetName;
    for (int col = 0; col < AGrid.ColCount(); ++col) {
        table.Headers << AGrid.Cells(col, 0);
        table.ColumnPixels.push_back(AGrid.columnWidth(col));
    }
    for (int row = 1; row < AGrid.RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < AGrid.ColCount(); ++col)
            cells << AGrid.Cells(col, row);
        table.Rows.push_back(cells);
    }
    return table;
}

}  // namespace

// Item 0 is a prompt or the "no tournament" text, in either case with id 0, so callers can take an
// index above 0 as a choice. A failed listing is shown first, and the combo is then filled from
// whatever the list holds.
void FillTournamentChoiceList(QComboBox& ACombo, DbConnection& AConnection)
{
    ACombo.clear();
    TQovTournamentList tournaments;
    if (const Result<void> listed = ListTournaments(tournaments, -1, -1, AConnection); !listed)
        qov::ShowError(listed.error());
    // Entries count as tournaments by a positive id. A list without one, an empty list included,
    // ends in the single "no tournament" item.
    const bool none = std::none_of(tournaments.cbegin(), tournaments.cend(),
                                   [](const TQovTournaments& ATournament) { return ATournament.Id > 0; });
    if (none) {
        ACombo.addItem(QStringLiteral("<No tournament in database>"), 0);
        return;
    }
    ACombo.addItem(QStringLiteral("<Select tournament - Click the refresh button to open>"), 0);
    for (const TQovTournaments& tournament : tournaments)
        ACombo.addItem(tournament.Tournamentname + QStringLiteral(" - ") + tournament.Desc, tournament.Id);
}

// Builds the page with an empty combo and disabled buttons; RefillTournamentChoices fills the
// choices. The signals are connected after the widgets exist, and the grid starts from an empty
// TStatsGrid, drawn by the same method as a filled one.
TTournamentStatsPage::TTournamentStatsPage(DbConnection& AConnection, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"tbStat"_s);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    cmdTour = new QComboBox(this);
    cmdTour->setObjectName(u"cmdTour"_s);
    cmdTour->setMinimumWidth(320);
    bar->addWidget(cmdTour);
    cmdShowStats = new QPushButton(u"Show"_s, this);
    cmdShowStats->setObjectName(u"cmdShowStats"_s);
    cmdShowStats->setToolTip(u"Click to run filter...."_s);
    cmdTsPrt = new QPushButton(u"Print"_s, this);
    cmdTsPrt->setObjectName(u"cmdTsPrt"_s);
    cmdTsExcel = new QPushButton(u"Excel"_s, this);
    cmdTsExcel->setObjectName(u"cmdTsExcel"_s);
    for (QPushButton* button : {cmdShowStats, cmdTsPrt, cmdTsExcel}) {
        button->setEnabled(false);
        bar->addWidget(button);
    }
    txtSheader = new QLineEdit(this);
    txtSheader->setObjectName(u"txtSheader"_s);
    txtSheader->setToolTip(u"Title of the printout"_s);
    bar->addWidget(txtSheader, 1);
    layout->addLayout(bar);
    auto* status = new QHBoxLayout;
    labTour = PlainLabel(NoTournamentText(), this);
    labTour->setObjectName(u"labTour"_s);
    QFont bold = labTour->font();
    bold.setBold(true);
    labTour->setFont(bold);
    // A long tournament title wraps rather than widen the page.
    labTour->setWordWrap(true);
    status->addWidget(labTour, 1);
    pgBar = new QProgressBar(this);
    pgBar->setObjectName(u"pgBar"_s);
    pgBar->setMaximumWidth(200);
    pgBar->setTextVisible(false);
    status->addWidget(pgBar);
    layout->addLayout(status);
    strGrid = new TQovGrid(this);
    strGrid->setObjectName(u"strGrid"_s);
    strGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strGrid->verticalHeader()->setVisible(false);
    layout->addWidget(strGrid, 1);
    connect(cmdTour, &QComboBox::currentIndexChanged, this, &TTournamentStatsPage::TournamentChoiceChanged);
    connect(cmdShowStats, &QPushButton::clicked, this, &TTournamentStatsPage::ShowTournamentStats);
    connect(cmdTsPrt, &QPushButton::clicked, this, &TTournamentStatsPage::PrintStats);
    connect(cmdTsExcel, &QPushButton::clicked, this, &TTournamentStatsPage::StatsToExcel);
    ShowStatsGrid(TStatsGrid());
}

TTournamentStatsPage::~TTournamentStatsPage() = default;

// Clearing a combo that had a selection moves its index to -1, which runs TournamentChoiceChanged
// and disables the buttons until a tournament is chosen again. The grid keeps its figures.
void TTournamentStatsPage::RefillTournamentChoices()
{
    FillTournamentChoiceList(*cmdTour, FConnection);
    cmdTour->setCurrentIndex(0);
}

// Index 0 is the prompt and -1 an emptied combo; both disable the buttons. A real choice also
// overwrites the printout title, while going back to the prompt leaves the title as it was.
void TTournamentStatsPage::TournamentChoiceChanged(int AIndex)
{
    const bool chosen = AIndex > 0;
    for (QPushButton* button : {cmdShowStats, cmdTsPrt, cmdTsExcel})
        button->setEnabled(chosen);
    if (chosen)
        txtSheader->setText(u"Stats - "_s + cmdTour->itemText(AIndex));
}

void TTournamentStatsPage::ClearStatsPage()
{
    labTour->setText(NoTournamentText());
    ShowStatsGrid(TStatsGrid());
}

// Clears the page first, so the figures and name of the tournament shown before don't stay up
// while the next one loads or after a failure.
void TTournamentStatsPage::ShowTournamentStats()
{
    ClearStatsPage();
    const int id = cmdTour->currentData().toInt();
    // The id is tested besides the index, since the combo can list an entry without a positive id
    // next to valid ones.
    if (cmdTour->currentIndex() <= 0 || id <= 0)
        return;
    TStatsGrid grid;
    const Result<void> filled = FillTournamentStats(grid, id, FConnection, [this](int APosition, int AMaximum) {
        pgBar->setMaximum(AMaximum);
        pgBar->setValue(APosition);
        // Lets the bar repaint during the long fill. User input is held back, so a second click on
        // Show can't start another fill inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    pgBar->setValue(0);
    // Shown before the result is tested, so rows gathered before a failure appear too.
    ShowStatsGrid(grid);
    if (!filled) {
        // An empty error text means stopping without a message box. The label still reads "No
        // tournament loaded" then, because the name is set after a complete fill.
        if (!filled.error().isEmpty())
            ShowError(filled.error());
        return;
    }
    labTour->setText(cmdTour->currentText());
}

// Copies the grid cell by cell and colours it by match. Column 0 holds the match number, whose
// parity picks the shade, so neighbouring matches can be told apart. Rows without a name get their
// text but no colours.
void TTournamentStatsPage::ShowStatsGrid(const TStatsGrid& AGrid)
{
    strGrid->clear();
    strGrid->SetColCount(AGrid.ColCount());
    strGrid->ResetRows(AGrid.RowCount());
    for (int col = 0; col < AGrid.ColCount(); ++col)
        strGrid->SetCells(col, 0, AGrid.Cell(col, 0));
    const auto counter = [&AGrid](int ARow) { return AGrid.Cell(0, ARow).toInt(); };
    for (int row = 1; row < AGrid.RowCount(); ++row) {
        const bool named = !AGrid.Cell(StatsNameColumn, row).isEmpty();
        const bool oddMatch = counter(row) % 2 == 1;
        // A match fills two rows: an odd row is compared with the row below,
        // an even one with the row above.
        const int partner = row % 2 == 1 ? row + 1 : row - 1;
        // With 3 won in row 1 and 5 in row 2, row 1 counts as lost and row 2 does not. Equal
        // numbers mark neither row as lost.
        const bool lost = AGrid.Cell(StatsWonColumn, row).toInt() < AGrid.Cell(StatsWonColumn, partner).toInt();
        const QColor win = WinColor(oddMatch ? StatsOddWinColour : StatsEvenWinColour);
        for (int col = 0; col < AGrid.ColCount(); ++col) {
            const QString text = AGrid.Cell(col, row);
            strGrid->SetCell(col, row, text, 0,
                             (col == StatsNameColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            if (!named)
                continue;
            // The order of the tests sets the priority: the won column is coloured first, then
            // filled cells after the fixed columns, and the background of odd matches takes what
            // is left. Remaining cells of even matches keep the grid's own colours.
            if (col == StatsWonColumn) {
                strGrid->SetCellColors(col, row, lost ? WinColor(StatsLostColour) : win, Qt::white);
                strGrid->SetCellBold(col, row, true);
            } else if (col > StatsLastFixedColumn && !text.isEmpty()) {
                strGrid->SetCellColors(col, row, win, Qt::white);
                strGrid->SetCellBold(col, row, true);
            } else if (oddMatch) {
                strGrid->SetCellColors(col, row, WinColor(StatsOddMatchColour), Qt::black);
            }
        }
    }
    strGrid->resizeColumnsToContents();
}

void TTournamentStatsPage::PrintStats()
{
    // An empty first cell below the header means no match is shown, so there is nothing to print.
    if (strGrid->Cells(0, 1).isEmpty())
        return;
    PrintTable(StatsTable(*strGrid, txtSheader->text()), txtSheader->text(), strGrid->ColCount() > 9, FConnection);
}

void TTournamentStatsPage::StatsToExcel()
{
    // The sheet is named after the status label, which ShowTournamentStats sets, not after the
    // editable title that printing uses.
    ExportSheetToExcel(StatsTable(*strGrid, labTour->text()), u"TournamentStats"_s);
}

}  // namespace qov
