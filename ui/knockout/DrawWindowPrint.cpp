// The tournament window's printouts and files: the draw printed, previewed,
// saved and uploaded as PDF, the window's picture, the draw cleared, listed
// and its results sent to a workbook, the alpha list's printouts, and the
// "Tournament stats" page.

#include "ui/knockout/DrawWindow.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "engine/files/GridWorkbook.h"
#include "engine/knockout/DrawLists.h"
#include "engine/knockout/DrawWindowRules.h"
#include "engine/knockout/TournamentSheets.h"
#include "engine/knockout/TournamentStats.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/publishing/FtpUploads.h"
#include "ui/shell/ListViewWindow.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The colours of the statistics grid (Windows colour values).
constexpr int StatsOddMatchColour = 6750207;
constexpr int StatsLostColour = 255;
constexpr int StatsOddWinColour = 3394611;
constexpr int StatsEvenWinColour = 32768;
constexpr int StatsNameColumn = 2;
constexpr int StatsWonColumn = 3;
constexpr int StatsLastFixedColumn = 4;

QString NoTournamentText()
{
    return u"No tournament loaded"_s;
}

// The statistics grid as a workbook or print table: the header row and
// every row after it.
TSheetTable StatsTable(const TQovGrid& AGrid, const QString& ASheetName)
{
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

// --- Building ---------------------------------------------------------------

QWidget* TfrmDraw::BuildStatsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(u"tbStat"_s);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    cmdTour = new QComboBox(page);
    cmdTour->setObjectName(u"cmdTour"_s);
    cmdTour->setMinimumWidth(320);
    bar->addWidget(cmdTour);
    cmdShowStats = new QPushButton(u"Show"_s, page);
    cmdShowStats->setObjectName(u"cmdShowStats"_s);
    cmdShowStats->setToolTip(u"Click to run filter...."_s);
    cmdTsPrt = new QPushButton(u"Print"_s, page);
    cmdTsPrt->setObjectName(u"cmdTsPrt"_s);
    cmdTsExcel = new QPushButton(u"Excel"_s, page);
    cmdTsExcel->setObjectName(u"cmdTsExcel"_s);
    for (QPushButton* button : {cmdShowStats, cmdTsPrt, cmdTsExcel}) {
        button->setEnabled(false);
        bar->addWidget(button);
    }
    txtSheader = new QLineEdit(page);
    txtSheader->setObjectName(u"txtSheader"_s);
    txtSheader->setToolTip(u"Title of the printout"_s);
    bar->addWidget(txtSheader, 1);
    layout->addLayout(bar);
    auto* status = new QHBoxLayout;
    labTour = new QLabel(NoTournamentText(), page);
    labTour->setObjectName(u"labTour"_s);
    QFont bold = labTour->font();
    bold.setBold(true);
    labTour->setFont(bold);
    status->addWidget(labTour, 1);
    pgBar = new QProgressBar(page);
    pgBar->setObjectName(u"pgBar"_s);
    pgBar->setMaximumWidth(200);
    pgBar->setTextVisible(false);
    status->addWidget(pgBar);
    layout->addLayout(status);
    strGrid = new TQovGrid(page);
    strGrid->setObjectName(u"strGrid"_s);
    strGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strGrid->verticalHeader()->setVisible(false);
    layout->addWidget(strGrid, 1);
    connect(cmdTour, &QComboBox::currentIndexChanged, this, &TfrmDraw::TournamentChoiceChanged);
    connect(cmdShowStats, &QPushButton::clicked, this, &TfrmDraw::ShowTournamentStats);
    connect(cmdTsPrt, &QPushButton::clicked, this, &TfrmDraw::PrintStats);
    connect(cmdTsExcel, &QPushButton::clicked, this, &TfrmDraw::StatsToExcel);
    ShowStatsGrid(TStatsGrid());
    return page;
}

void TfrmDraw::ConnectPrintCommands()
{
    connect(Command(u"cmdPrint"_s), &QAction::triggered, this, &TfrmDraw::PrintDrawSheet);
    connect(Command(u"mnuPre"_s), &QAction::triggered, this, &TfrmDraw::PreviewDraw);
    connect(Command(u"mnuSavePdf"_s), &QAction::triggered, this, [this] { SaveSheetPdf(); });
    connect(Command(u"mnuUpPDF"_s), &QAction::triggered, this, &TfrmDraw::SaveAndUploadPdf);
    connect(Command(u"cmsJpg"_s), &QAction::triggered, this, &TfrmDraw::SaveWindowJpeg);
    connect(Command(u"cmdClear"_s), &QAction::triggered, this, &TfrmDraw::ClearDraw);
    connect(Command(u"mnuResExcel"_s), &QAction::triggered, this, &TfrmDraw::ResultsToExcel);
    const std::pair<const char*, int> alphaKinds[] = {{"mnuPrintA", 0}, {"mnuAlpToPDF", 1}, {"mnuAlphftp", 2}};
    for (const auto& [name, kind] : alphaKinds)
        connect(Command(QLatin1StringView(name)), &QAction::triggered, this,
                [this, kind] { OutputDrawAlphaList(drSheet->Sheet(), kind, FConnection); });
    connect(cmdListView, &QPushButton::clicked, this, [this] { ShowDrawListView(OpenTournamentId()); });
    mnuListView->setEnabled(true);
    connect(mnuListView, &QAction::triggered, this, [this] {
        if (const TQovTournaments* tournament = SelectedTournament())
            ShowDrawListView(tournament->Id);
    });
    for (const char* name : {"cmdPrintPrview", "mnuPre", "mnuSavePdf", "cmsJpg"})
        SetCommandEnabled(name, true);
    SetCommandEnabled("mnuUpPDF", false);
}

TDrawSheet& TfrmDraw::ShownSheet() const
{
    return pgDraw->currentIndex() == 1 && FinalsVisible() ? *drFinals : *drSheet;
}

// --- The draw's printouts -----------------------------------------------------

void TfrmDraw::PrintDrawSheet()
{
    if (CurrentPage() != TDrawPage::Draw || OpenTournamentId() <= 0)
        return;
    const DrawSheet& sheet = ShownSheet().Sheet();
    const bool finals = &ShownSheet() == drFinals;
    const TDrawPrintOptions options =
        finals ? FinalsPrintOptions(chkUpper->isChecked(), chkFont->isChecked(), spFont->value())
               : MainSheetPrintOptions(sheet, chkUpper->isChecked(), chkFont->isChecked(), spFont->value());
    PrintKnockoutDrawSheet(sheet, options, FConnection);
}

void TfrmDraw::PreviewDraw()
{
    const bool onDraw = CurrentPage() == TDrawPage::Draw;
    if (OpenTournamentId() <= 0) {
        ShowInfo(u"Preview of draw sheets only available when a drawsheet is loaded !"_s);
        return;
    }
    const bool finals = onDraw && &ShownSheet() == drFinals;
    const DrawSheet& sheet = finals ? drFinals->Sheet() : drSheet->Sheet();
    // The preview splits a draw by its groups only when it has fewer groups
    // than places div 32, so never a draw of 32 places.
    TDrawPrintOptions options = finals ? FinalsPrintOptions(chkUpper->isChecked(), chkFont->isChecked(), spFont->value())
                                       : MainSheetPrintOptions(sheet, chkUpper->isChecked(), chkFont->isChecked(),
                                                               spFont->value());
    if (!finals)
        options.Split = sheet.Groups() < sheet.Places() / 32;
    PreviewDrawSheet(sheet, options, FConnection, FArea);
}

QString TfrmDraw::SaveSheetPdf()
{
    const bool options[] = {chkUpper->isChecked(), chkFont->isChecked()};
    if (CurrentPage() == TDrawPage::Draw) {
        const DrawSheet& sheet = ShownSheet().Sheet();
        if (sheet.TournamentId() <= 0)
            return {};
        return SaveDrawToPDF(sheet, FinalsPrintOptions(options[0], options[1], spFont->value()), FConnection);
    }
    if (OpenTournamentId() <= 0) {
        ShowInfo(u"Printing draw sheets are only available when a drawsheet is loaded !"_s);
        return {};
    }
    const DrawSheet& sheet = drSheet->Sheet();
    TDrawPrintOptions main = MainSheetPrintOptions(sheet, options[0], options[1], spFont->value());
    main.Split = sheet.Groups() < sheet.Places() / 32;
    return SaveDrawToPDF(sheet, main, FConnection);
}

void TfrmDraw::SaveAndUploadPdf()
{
    if (OpenTournamentId() <= 0)
        return;
    const QString file = SaveSheetPdf();
    if (!file.isEmpty())
        UploadFileFtpAndTell(file);
}

void TfrmDraw::SaveWindowJpeg()
{
    SaveFormAsJpeg(ChildFrame(*this), QString());
}

void TfrmDraw::ClearDraw()
{
    DrawSheet& main = drSheet->Sheet();
    if (!ClearDrawOfTournament(main, FConnection))
        return;
    FinalsFollowMain(main, drFinals->Sheet());
}

// --- Lists and workbooks ----------------------------------------------------------

void TfrmDraw::ShowDrawListView(int ATournamentId)
{
    const TQovTournaments tournament = LoadTournament(ATournamentId, FConnection);
    if (tournament.Id <= 0)
        return;
    Result<std::vector<TDrawListRow>> rows = [&] {
        const WaitCursor wait;
        return DrawListRows(FConnection, tournament.Id, tournament.Matchtype,
                            TDDrawhelper::IntToDrawtype(tournament.Drawtype),
                            static_cast<TSinglesnameshow>(Setting::SinglesDisplay.Read()),
                            static_cast<TPairsnameshow>(Setting::PairsDisplay.Read()));
    }();
    if (!rows) {
        ShowError(rows.error());
        return;
    }
    auto* window = new TfrmListView;
    SendMessage(window, msg::listview::Init, tournament.Id, PointerParam(static_cast<QWidget*>(this)));
    if (tournament.Matchtype >= 4 && tournament.Matchtype <= 6) {
        for (const int column : {2, 3})
            window->strGrid->setHorizontalHeaderItem(column, new QTableWidgetItem(u"Team"_s));
    }
    const std::vector<TDrawListRow>& lines = rows.value();
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const TDrawListRow& line = lines[row];
        const int at = static_cast<int>(row);
        window->SetMatchRow(at, line.MatchNumber, line.Round, line.Player1, line.Player2, line.Result, line.Board,
                            line.Time);
        if (!line.HasResult)
            window->strGrid->item(at, 4)->setText(QString());
    }
    window->setWindowTitle(tournament.Tournamentname + u" * "_s + tournament.Desc);
    window->strGrid->resizeColumnsToContents();
    ShowAsChild(*window, FArea);
}

void TfrmDraw::ResultsToExcel()
{
    DrawSheet& main = drSheet->Sheet();
    if (main.TournamentId() <= 0)
        return;
    if (!main.IsDrawFull()) {
        ShowInfo(u"Sorry, the results can only be printed when all matches are completed !"_s);
        return;
    }
    const Result<TSheetTable> table = TournamentResultsSheet(FConnection, main.TournamentId());
    if (!table) {
        ShowError(table.error());
        return;
    }
    ExportSheetToExcel(table.value(), u"Results"_s);
}

// --- "Tournament stats" -----------------------------------------------------------

void TfrmDraw::TournamentChoiceChanged(int AIndex)
{
    const bool chosen = AIndex > 0;
    for (QPushButton* button : {cmdShowStats, cmdTsPrt, cmdTsExcel})
        button->setEnabled(chosen);
    if (chosen)
        txtSheader->setText(u"Stats - "_s + cmdTour->itemText(AIndex));
}

void TfrmDraw::ClearStatsPage()
{
    labTour->setText(NoTournamentText());
    ShowStatsGrid(TStatsGrid());
}

void TfrmDraw::ShowTournamentStats()
{
    ClearStatsPage();
    const int id = cmdTour->currentData().toInt();
    if (cmdTour->currentIndex() <= 0 || id <= 0)
        return;
    TStatsGrid grid;
    const Result<void> filled = FillTournamentStats(grid, id, FConnection, [this](int APosition, int AMaximum) {
        pgBar->setMaximum(AMaximum);
        pgBar->setValue(APosition);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    pgBar->setValue(0);
    ShowStatsGrid(grid);
    if (!filled) {
        ShowError(filled.error());
        return;
    }
    labTour->setText(cmdTour->currentText());
}

void TfrmDraw::ShowStatsGrid(const TStatsGrid& AGrid)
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
        const bool lost = AGrid.Cell(StatsWonColumn, row).toInt() < AGrid.Cell(StatsWonColumn, partner).toInt();
        const QColor win = WinColor(oddMatch ? StatsOddWinColour : StatsEvenWinColour);
        for (int col = 0; col < AGrid.ColCount(); ++col) {
            const QString text = AGrid.Cell(col, row);
            strGrid->SetCell(col, row, text, 0,
                             (col == StatsNameColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            if (!named)
                continue;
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

void TfrmDraw::PrintStats()
{
    if (strGrid->Cells(0, 1).isEmpty())
        return;
    PrintTable(StatsTable(*strGrid, txtSheader->text()), txtSheader->text(), strGrid->ColCount() > 9, FConnection);
}

void TfrmDraw::StatsToExcel()
{
    ExportSheetToExcel(StatsTable(*strGrid, labTour->text()), u"TournamentStats"_s);
}

}  // namespace qov
