/*
 * Builds the page for a WDF cup draw, from its settings and team names to the finished draw, and
 * saves or exports its grids. The team names in strT are the source: FillWdfTeamsAndSetup turns
 * them into the numbered player lines of strD, and MakeDraw hands them to MakeWdfDraw, whose
 * outcome fills strDraw, strByes and lstLog. A changed player count rebuilds these tables and sets
 * the names back to the placeholder "Team". Code that writes names into strT blocks its signals
 * first, because its itemChanged handler rebuilds the setup grid. The tab order is fixed, since
 * several methods address tabs by index.
 */
#include "ui/knockout/WdfDrawPage.h"

#include "domain/util/GridText.h"
#include "domain/util/MessageBoxes.h"
#include "engine/files/GridWorkbook.h"
#include "platform/Dialogs.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/PlayerLists.h"
#include "ui/knockout/WdfPageHeading.h"
#include "ui/roundrobin/TeamRoundRobinPage.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qov {

namespace {

// A Windows colour value holds blue in its highest byte, so the bytes stand here in reverse order.
const QColor kWdfMatchShade(0xA8, 0xE1, 0xED);  // $EDE1A8 as a Windows colour value

// Sets up a new grid, or the one passed in AGrid, so that a grid of a derived class gets the same
// preparation. AParent is used just for a new grid. Row 0 is the heading, and the cell calls on
// these grids take the column before the row.
TQovGrid* WdfGrid(const QString& AName, const QStringList& AHeaders, QWidget* AParent,
                  TQovGrid* AGrid = nullptr)
{
    TQovGrid* grid = AGrid ? AGrid : new TQovGrid(AParent);
    grid->setObjectName(AName);
    grid->SetColCount(static_cast<int>(AHeaders.size()));
    grid->SetHeaders(AHeaders);
    grid->ResetRows(2);
    return grid;
}

QPushButton* WdfButton(const QString& AName, const QString& AText, QWidget* AParent)
{
    auto* button = new QPushButton(AText, AParent);
    button->setObjectName(AName);
    return button;
}

}  // namespace

TWdfDrawPage::TWdfDrawPage(DbConnection& AConnection, QWidget* AParent) : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(QStringLiteral("tsWdf"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WdfPageHeading(QStringLiteral("WDF World and Europe cup draw"), this));

    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    spGroups = new QSpinBox(this);
    spGroups->setObjectName(QStringLiteral("spGroups"));
    spGroups->setRange(2, 4);
    spGroups->setSingleStep(2);
    // A stored value other than 2 becomes 4, so the box starts on one of its two valid values.
    spGroups->setValue(Setting::WdfGroups.Read() == 2 ? 2 : 4);
    spTeams = new QSpinBox(this);
    spTeams->setObjectName(QStringLiteral("spTeams"));
    spTeams->setRange(8, 64);
    spTeams->setValue(std::clamp(Setting::WdfTeams.Read(), 8, 64));
    txtPpteam = new QSpinBox(this);
    txtPpteam->setObjectName(QStringLiteral("txtPpteam"));
    txtPpteam->setRange(1, 4);
    // Stepping down goes 4, 2, then 0, which the range lifts to 1. Stepping up from 1 gives 3,
    // which the valueChanged handler below turns into 4.
    txtPpteam->setSingleStep(2);
    const int perTeam = Setting::WdfPteam.Read();
    txtPpteam->setValue(perTeam == 1 || perTeam == 2 ? perTeam : 4);
    // With typing blocked the values change by stepping, which keeps spGroups on 2 or 4 and leaves
    // 3 as the one value of txtPpteam to correct.
    for (QSpinBox* spin : {spGroups, spTeams, txtPpteam})
        spin->findChild<QLineEdit*>()->setReadOnly(true);
    txtPlayers = new QLabel(this);
    txtPlayers->setObjectName(QStringLiteral("txtPlayers"));
    txtDraw = new QLabel(QString::number(Setting::WdfDraw.Read()), this);
    txtDraw->setObjectName(QStringLiteral("txtDraw"));
    txtByes = new QLabel(this);
    txtByes->setObjectName(QStringLiteral("txtByes"));
    form->addRow(QStringLiteral("Groups"), spGroups);
    form->addRow(QStringLiteral("Teams"), spTeams);
    form->addRow(QStringLiteral("Players pr team"), txtPpteam);
    form->addRow(QStringLiteral("Players in draw"), txtPlayers);
    form->addRow(QStringLiteral("Draw"), txtDraw);
    form->addRow(QStringLiteral("Bye matches"), txtByes);
    top->addLayout(form);
    auto* commands = new QVBoxLayout;
    auto* cmdDraw = WdfButton(QStringLiteral("cmdDraw"), QStringLiteral("Draw"), this);
    auto* cmdExcel = WdfButton(QStringLiteral("cmdExcel"), QStringLiteral("Save"), this);
    auto* cmdOpenDraw = WdfButton(QStringLiteral("cmdOpenDraw"), QStringLiteral("Open"), this);
    // Two buttons read "Open": their hints tell the draw file from the workbook.
    cmdOpenDraw->setToolTip(QStringLiteral("Open WDF CSV draw file"));
    auto* cmdOpenEx = WdfButton(QStringLiteral("cmdOpenEx"), QStringLiteral("Open"), this);
    cmdOpenEx->setToolTip(QStringLiteral("Open current grid in Excel"));
    auto* cmdRandTeams = WdfButton(QStringLiteral("cmdRandTeams"), QStringLiteral("Randomize teams"), this);
    for (QPushButton* button : {cmdDraw, cmdExcel, cmdOpenDraw, cmdOpenEx, cmdRandTeams})
        commands->addWidget(button);
    commands->addStretch();
    top->addLayout(commands);
    auto* teams = new QVBoxLayout;
    labTeams = new QLabel(this);
    labTeams->setObjectName(QStringLiteral("labTeams"));
    lstTeams = new QListWidget(this);
    lstTeams->setObjectName(QStringLiteral("lstTeams"));
    // Lets eventFilter see the Delete key before the list does.
    lstTeams->installEventFilter(this);
    auto* cmdRefreshT = WdfButton(QStringLiteral("cmdRefreshT"), QStringLiteral("Refresh"), this);
    teams->addWidget(labTeams);
    teams->addWidget(lstTeams, 1);
    teams->addWidget(cmdRefreshT);
    top->addLayout(teams, 1);
    layout->addLayout(top);

    pgWdf = new QTabWidget(this);
    pgWdf->setObjectName(QStringLiteral("pgWdf"));
    strD = WdfGrid(QStringLiteral("strD"), {QStringLiteral("No"), QStringLiteral("Player"), QStringLiteral("Team"),
                                            QStringLiteral("Seed")}, pgWdf);
    strDraw = WdfGrid(QStringLiteral("strDraw"), {QStringLiteral("No"), QStringLiteral("Player"), QStringLiteral("Team"),
                                                  QStringLiteral("Seed"), QStringLiteral("Group")}, pgWdf);
    auto* byesPage = new QWidget(pgWdf);
    auto* byesLayout = new QHBoxLayout(byesPage);
    strByes = WdfGrid(QStringLiteral("strByes"), {QStringLiteral("No"), QStringLiteral("Team"), QStringLiteral("Byes")},
                      byesPage);
    lstLog = new QListWidget(byesPage);
    lstLog->setObjectName(QStringLiteral("lstLog"));
    byesLayout->addWidget(strByes, 1);
    byesLayout->addWidget(lstLog, 1);
    // The grid is made here and passed to WdfGrid because it must be a TTeamRRGrid, which offers
    // OnTeamDropped. strT then points to this same object, and teamsLayout later moves it from
    // pgWdf to teamsPage.
    auto* teamsGrid = new TTeamRRGrid(pgWdf);
    strT = WdfGrid(QStringLiteral("strT"), {QStringLiteral("No"), QStringLiteral("Team name"), QStringLiteral("Team")},
                   pgWdf, teamsGrid);
    strT->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    strT->setAcceptDrops(true);
    strT->viewport()->setAcceptDrops(true);
    strT->setDragDropMode(QAbstractItemView::DropOnly);
    // The result of DropTeam is not used here; a refused duplicate has already been reported by
    // DropTeam itself.
    teamsGrid->OnTeamDropped = [this](int ARow, const QListWidgetItem& AItem) { DropTeam(ARow, AItem.text()); };
    auto* teamsPage = new QWidget(pgWdf);
    auto* teamsLayout = new QVBoxLayout(teamsPage);
    teamsLayout->addWidget(strT, 1);
    cmdYouthRR = WdfButton(QStringLiteral("cmdYouthRR"), QStringLiteral("Youth RR"), teamsPage);
    cmdYouthRR->setEnabled(false);
    teamsLayout->addWidget(cmdYouthRR, 0, Qt::AlignLeft);
    // The page works on the same lstTeams by reference, so the list has to exist before this line.
    tbTrr = new TTeamRoundRobinPage(*lstTeams, pgWdf);
    tbYouth = new TYouthRoundRobinPage(pgWdf);
    // The order of these calls gives the indexes 0 to 5 that CurrentGrid, MakeDraw,
    // SaveCurrentGrid, OpenDrawFile and the currentChanged handler rely on. A tab inserted or
    // moved means changing them too.
    pgWdf->addTab(strD, QStringLiteral("Setup"));
    pgWdf->addTab(strDraw, QStringLiteral("The Draw"));
    pgWdf->addTab(byesPage, QStringLiteral("Byes"));
    pgWdf->addTab(teamsPage, QStringLiteral("Teams"));
    pgWdf->addTab(tbTrr, QStringLiteral("Teams RR"));
    pgWdf->addTab(tbYouth, QStringLiteral("Youth RR"));
    layout->addWidget(pgWdf, 1);

    for (QSpinBox* spin : {spGroups, spTeams})
        connect(spin, &QSpinBox::valueChanged, this, &TWdfDrawPage::UpdateWdfPlayerCount);
    connect(txtPpteam, &QSpinBox::valueChanged, this, [this](int AValue) {
        // The players per team are 1, 2 or 4: a step up from 1 lands on 3.
        if (AValue == 3) {
            // Without the blocker, setting 4 would enter this handler a second time. The update
            // below runs once and already reads 4.
            const QSignalBlocker blocker(txtPpteam);
            txtPpteam->setValue(4);
        }
        UpdateWdfPlayerCount();
    });
    connect(cmdDraw, &QPushButton::clicked, this, &TWdfDrawPage::MakeDraw);
    connect(cmdExcel, &QPushButton::clicked, this, &TWdfDrawPage::SaveCurrentGrid);
    connect(cmdOpenDraw, &QPushButton::clicked, this, &TWdfDrawPage::OpenDrawFile);
    connect(cmdOpenEx, &QPushButton::clicked, this, &TWdfDrawPage::OpenGridInExcel);
    // The first tab became current while the tabs were added, before the connection below, so its
    // grid is set by hand.
    FExcelGrid = strD;
    connect(pgWdf, &QTabWidget::currentChanged, this, [this](int APage) {
        // The round-robin sub-pages keep the grid chosen before them.
        if (APage >= 0 && APage <= 3)
            FExcelGrid = CurrentGrid();
    });
    connect(cmdRefreshT, &QPushButton::clicked, this, &TWdfDrawPage::RefreshWdfTeamList);
    connect(lstTeams, &QListWidget::itemDoubleClicked, this, &TWdfDrawPage::InsertTeam);
    // Column 1 holds the team names. This handles names typed into the grid; names set by code are
    // written with signals blocked and followed by an explicit rebuild.
    connect(strT, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
        if (AItem->column() == 1)
            FillWdfTeamsAndSetup();
    });
    // Deals the numbers 1 to the team count out to the rows in random order. The names stay in
    // their rows and just the number beside them in column 2 changes.
    connect(cmdRandTeams, &QPushButton::clicked, this, [this] {
        const int teams = spTeams->value();
        std::vector<int> numbers(static_cast<std::size_t>(teams));
        for (int t = 0; t < teams; ++t)
            numbers[static_cast<std::size_t>(t)] = t + 1;
        // Shuffles from the end: with 8 teams, i = 8 swaps index 7 with one of 0 to 7, then i = 7
        // swaps index 6 with one of 0 to 6, and so on. A number may be swapped with itself and so
        // keep its place.
        for (std::size_t i = numbers.size(); i > 1; --i)
            std::swap(numbers[i - 1], numbers[QRandomGenerator::global()->bounded(static_cast<quint32>(i))]);
        const QSignalBlocker blocker(strT);
        for (int t = 1; t <= teams; ++t)
            strT->SetCells(2, t, QString::number(numbers[static_cast<std::size_t>(t - 1)]));
        // The youth round robin reads the numbers in column 2, so its button opens once they have
        // been dealt.
        cmdYouthRR->setEnabled(true);
    });
    connect(cmdYouthRR, &QPushButton::clicked, this, &TWdfDrawPage::ShowYouthRoundRobin);
    tbTrr->OnRefreshTeams = [this] { RefreshWdfTeamList(); };
    tbTrr->OnTeamsListChanged = [this] { labTeams->setText(QStringLiteral("Teams (%1)").arg(lstTeams->count())); };

    // Comes last because it fills strT, strD and strDraw, which must exist by now.
    UpdateWdfPlayerCount();
    RefreshWdfTeamList();
}

// Stores the settings for the next time the page is built. The child widgets can still be read
// here, as QWidget deletes them after this body has run.
TWdfDrawPage::~TWdfDrawPage()
{
    Setting::WdfGroups.Write(spGroups->value());
    Setting::WdfTeams.Write(spTeams->value());
    Setting::WdfPteam.Write(txtPpteam->value());
    Setting::WdfDraw.Write(txtDraw->text().toInt());
}

TWdfDrawSettings TWdfDrawPage::Settings() const
{
    // The values are given by position: teams, players per team, groups.
    return {spTeams->value(), txtPpteam->value(), spGroups->value()};
}

// Recalculates the player count and, when it differs from the last one, rebuilds the team, setup
// and draw grids. The early return keeps the entered team names when a change leaves the count as
// it was; otherwise they are replaced by "Team" and the numbers run in row order again.
void TWdfDrawPage::UpdateWdfPlayerCount()
{
    const TWdfDrawSettings settings = Settings();
    txtPlayers->setText(QString::number(settings.Players()));
    if (settings.Players() == FPlayers)
        return;
    FPlayers = settings.Players();
    const int size = WdfDrawSize(FPlayers);
    txtDraw->setText(QString::number(size));
    // The lower bound keeps the label from showing a negative number should the draw size be below
    // the player count.
    txtByes->setText(QString::number(std::max(0, size - FPlayers)));
    // Otherwise each name written in the loop would rebuild the setup grid from a half-filled
    // table. One call after the loop does it instead.
    const QSignalBlocker blocker(strT);
    // Two more rows than teams: the heading and an empty last row. With 16 teams, rows 1 to 16 are
    // filled and row 17 has no number, which is how DropTeam recognises it.
    strT->ResetRows(settings.Teams + 2);
    for (int t = 1; t <= settings.Teams; ++t) {
        strT->SetCells(0, t, QString::number(t));
        // This exact text marks a free place: InsertTeam searches for it, so both must change
        // together.
        strT->SetCells(1, t, QStringLiteral("Team"));
        strT->SetCells(2, t, QString::number(t));
    }
    FillWdfTeamsAndSetup();
    PrepareWdfDrawGrid();
}

// Returns the names in row order, so index 0 is row 1. The second bound stops at the end of the
// grid if it has fewer rows than the spin box has teams.
QStringList TWdfDrawPage::TeamNames() const
{
    QStringList names;
    for (int t = 1; t <= spTeams->value() && t < strT->RowCount(); ++t)
        names << strT->Cells(1, t);
    return names;
}

// Writes the setup grid from the current settings and team names: the players team by team, then
// byes up to the draw size. With 2 players per team, team 3 takes rows 5 and 6. Both loops also
// stop at the draw size, so surplus players are left out rather than written past the grid.
void TWdfDrawPage::FillWdfTeamsAndSetup()
{
    const TWdfDrawSettings settings = Settings();
    const int size = WdfDrawSize(settings.Players());
    const QStringList names = TeamNames();
    strD->ResetRows(size + 2);
    int row = 1;
    for (int t = 1; t <= settings.Teams && row <= size; ++t) {
        for (int j = 1; j <= settings.PlayersPerTeam && row <= size; ++j, ++row) {
            strD->SetCells(1, row, QStringLiteral("%1 - %2 %3").arg(t).arg(names.value(t - 1)).arg(WdfPlayerLetter(j)));
            strD->SetCells(2, row, QString::number(t));
            strD->SetCellBold(2, row, true);
            // Odd team numbers are red and even ones black, which sets neighbouring teams apart.
            strD->SetCellColors(2, row, QColor(), t % 2 == 1 ? QColor(Qt::red) : QColor(Qt::black));
            // The first player of each of the first WdfSeededTeams teams is seeded, with the team
            // number as the seed.
            if (j == 1 && t <= WdfSeededTeams) {
                strD->SetCells(3, row, QString::number(t));
                strD->SetCellColors(3, row, QColor(Qt::black), QColor(Qt::white));
                strD->SetCellBold(3, row, true);
            }
        }
    }
    // The row counter carries on after the last player: 30 teams of 2 in a draw of 64 leave rows
    // 61 to 64 as byes.
    for (; row <= size; ++row) {
        strD->SetCells(1, row, QStringLiteral("bye"));
        strD->SetCellBold(1, row, true);
    }
    for (int r = 1; r <= size; ++r)
        strD->SetCells(0, r, QString::number(r));
}

// Gives the draw grid as many rows as the setup grid, so FillWdfTeamsAndSetup has to run first.
// Renaming a team does not come through here.
void TWdfDrawPage::PrepareWdfDrawGrid()
{
    strDraw->ResetRows(strD->RowCount());
}

// Writes the draw line by line, numbered from 1. A team or seed of 0 is shown as an empty cell.
void TWdfDrawPage::ShowDraw(const TWdfDraw& ADraw)
{
    strDraw->ResetRows(ADraw.Size + 2);
    for (int line = 1; line <= ADraw.Size; ++line) {
        const TWdfDrawLine& entry = ADraw.Line(line);
        strDraw->SetCells(0, line, QString::number(line));
        strDraw->SetCells(1, line, entry.Player);
        strDraw->SetCellBold(1, line, entry.IsBye());
        strDraw->SetCells(2, line, entry.Team > 0 ? QString::number(entry.Team) : QString());
        strDraw->SetCells(3, line, entry.Seed > 0 ? QString::number(entry.Seed) : QString());
        strDraw->SetCells(4, line, QString::number(entry.Group));
        if (((line + 1) / 2) % 2 == 1)
            for (int c = 2; c <= 4; ++c)
                strDraw->SetCellColors(c, line, kWdfMatchShade, QColor());
    }
}

// Shows the byes per team, where TeamByes index 0 is team 1. MakeDraw calls it for the attempts
// reported while drawing and again for the final outcome.
void TWdfDrawPage::ShowByes(const TWdfByeCheck& ACheck, int AAttempt)
{
    strByes->ResetRows(static_cast<int>(ACheck.TeamByes.size()) + 1);
    for (std::size_t t = 0; t < ACheck.TeamByes.size(); ++t) {
        const int row = static_cast<int>(t) + 1;
        strByes->SetCells(0, row, QString::number(row));
        strByes->SetCells(1, row, QStringLiteral("Team %1").arg(row));
        strByes->SetCells(2, row, QString::number(ACheck.TeamByes[t]));
    }
    // A passed check leaves the log alone, so the problems of the last failed attempt remain
    // readable there.
    if (ACheck.Passed())
        return;
    lstLog->clear();
    lstLog->addItem(QStringLiteral("Attempt: %1").arg(AAttempt));
    lstLog->addItem(QStringLiteral("TEAMS WITH TOO FEW BYES:"));
    lstLog->addItems(ACheck.Problems);
}

// Checks the settings, asks before replacing a draw made earlier, runs MakeWdfDraw with progress
// on the Byes tab and then shows the outcome. The order matters: the page is disabled while events
// are processed, and enabled again before the results and messages appear.
void TWdfDrawPage::MakeDraw()
{
    const TWdfDrawSettings settings = Settings();
    if (const QString problem = WdfDrawSettingsProblem(settings); !problem.isEmpty()) {
        ShowError(problem);
        return;
    }
    if (FDrawMade && AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                              QStringLiteral("The draw has already been made. Are you sure you want to do a new draw ?"))
                         != mrYes)
        return;
    lstLog->clear();
    pgWdf->setCurrentIndex(2);
    // The progress callback processes events while the draw runs; a disabled page keeps the
    // settings and the Draw button from being used meanwhile.
    setEnabled(false);
    const TWdfDrawOutcome outcome =
        MakeWdfDraw(settings, TeamNames(), *QRandomGenerator::global(), [this](int AAttempt, const TWdfByeCheck& ACheck) {
            ShowByes(ACheck, AAttempt);
            // Repaints the byes and the log between attempts, while mouse and keyboard input is
            // held back.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    setEnabled(true);
    ShowDraw(outcome.Draw);
    ShowByes(outcome.Check, outcome.Attempts);
    lstLog->addItems(outcome.Draw.Log);
    // When the check fails, the page stays on the Byes tab with the problems in view.
    if (outcome.Check.Passed()) {
        pgWdf->setCurrentIndex(1);
        ShowInfo(QStringLiteral("Draw successful after %1 attempt(s) !").arg(outcome.Attempts));
    }
    // Runs whether or not the bye check passed, as the two tests are independent.
    const QStringList duplicates = WdfDuplicateOpponents(outcome.Draw);
    if (duplicates.isEmpty())
        ShowInfo(QStringLiteral("Draw 100% correct. No duplicate opponents found."));
    else
        ShowError(WdfDuplicateOpponentsText(duplicates));
    // Set after a failed check as well, so the next draw asks for confirmation in that case too.
    FDrawMade = true;
}

// Maps the tab index to its grid, following the order of the addTab calls in the constructor.
TQovGrid* TWdfDrawPage::CurrentGrid() const
{
    switch (pgWdf->currentIndex()) {
    case 0:
        return strD;
    case 1:
        return strDraw;
    case 2:
        return strByes;
    case 3:
        return strT;
    case 4:
        return tbTrr->Grid();
    default:
        return tbYouth->Grid();
    }
}

// Finds the sheet name by the grid and not by the open tab, because OpenGridInExcel may export a
// grid whose tab is no longer in front. The two arrays must keep the same order; a grid not among
// them gets the first name.
QString TWdfDrawPage::SheetName(const TQovGrid& AGrid) const
{
    static const char* const sheets[] = {"Tolvane players", "Tolvane draw",      "Tolvane (byes)",
                                         "Tolvane (teams)", "Teams Round Robin", "Youth Round Robin"};
    const TQovGrid* grids[] = {strD, strDraw, strByes, strT, tbTrr->Grid(), tbYouth->Grid()};
    for (std::size_t i = 0; i < std::size(grids); ++i)
        if (grids[i] == &AGrid)
            return QString::fromLatin1(sheets[i]);
    return QString::fromLatin1(sheets[0]);
}

void TWdfDrawPage::SaveCurrentGrid()
{
    const QString workbookType = QStringLiteral("Excel file (*.xlsx)");
    const QString csvType = QStringLiteral("CSV file (*.csv)");
    // The draw is offered as a CSV file, the other grids as workbooks; the
    // type chosen in the dialog decides what is written.
    const bool csvFirst = pgWdf->currentIndex() == 1;
    FileRequest request;
    request.save = true;
    request.caption = QStringLiteral("Save to Excel sheet");
    request.filter = workbookType + QStringLiteral(";;") + csvType;
    request.selectedFilter = csvFirst ? csvType : workbookType;
    request.fileName = csvFirst ? QStringLiteral("WDFdraw.csv") : QStringLiteral("draw.xlsx");
    request.defaultExt = csvFirst ? QStringLiteral("csv") : QStringLiteral("xlsx");
    const FileChoice chosen = Dialogs().chooseFiles(request);
    if (chosen.names.isEmpty())
        return;
    const TQovGrid* grid = CurrentGrid();
    const QString& file = chosen.names.first();
    // The chosen filter is compared, not the file's extension: anything but the CSV filter writes
    // a workbook.
    if (chosen.filter != csvType) {
        ShowWorkbookWritten(WriteSheetWorkbook(grid->SheetTable(SheetName(*grid)), file));
        return;
    }
    if (const Result<void> written = grid->SaveToFile(file); !written)
        ShowError(written.error());
}

// Exports the grid remembered in FExcelGrid, so on a round-robin tab it is the one last shown
// among the first four tabs, while SaveCurrentGrid takes the grid of the open tab.
QString TWdfDrawPage::OpenGridInExcel()
{
    return ExportGridToExcel(*FExcelGrid, SheetName(*FExcelGrid), QStringLiteral("WDF"));
}

// Loads a CSV file into the draw grid for display. The teams, the settings and FDrawMade stay as
// they were.
void TWdfDrawPage::OpenDrawFile()
{
    FileRequest request;
    request.caption = QStringLiteral("Open WDF CSV draw file");
    request.filter = QStringLiteral("CSV file (*.csv)");
    const QStringList names = Dialogs().fileNames(request);
    if (names.isEmpty())
        return;
    QFile file(names.first());
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Failed to open file %1 !").arg(names.first()));
        return;
    }
    const std::vector<QStringList> rows = ReadWdfCsvRows(QString::fromUtf8(file.readAll()));
    // The file's first row is its heading and is not copied. A file of 65 rows gives 66 grid rows
    // with 1 to 64 filled; an empty file still leaves the heading and one blank row.
    strDraw->ResetRows(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (int c = 0; c < strDraw->ColCount() && c < rows[r].size(); ++c)
            strDraw->SetCells(c, static_cast<int>(r), rows[r].at(c));
    pgWdf->setCurrentIndex(1);
}

// Reads the teams from the database again, so lines taken out with the Delete key come back. If
// reading fails, the error is shown and the list holds whatever was read.
void TWdfDrawPage::RefreshWdfTeamList()
{
    TQovStringList teams;
    lstTeams->clear();
    if (const Result<void> listed = ListTeams(teams, 0, false, FConnection); !listed)
        ShowError(listed.error());
    for (const TQovStringItem& team : teams)
        if (team.Text.compare(u"NO TEAM", Qt::CaseInsensitive) != 0) {
            // Giving the list as parent appends the item and makes the list its owner, so no
            // separate add is needed.
            auto* item = new QListWidgetItem(team.Text, lstTeams);
            item->setData(Qt::UserRole, team.Id);
        }
    labTeams->setText(QStringLiteral("Teams (%1)").arg(lstTeams->count()));
}

// Puts a double-clicked team into the first free row of strT, or passes it on when the Teams RR
// tab is open. A name already entered is refused before a free place is looked for.
void TWdfDrawPage::InsertTeam(QListWidgetItem* AItem)
{
    if (!AItem)
        return;
    if (pgWdf->currentWidget() == tbTrr) {
        tbTrr->InsertTeam(*AItem);
        return;
    }
    const QStringList names = TeamNames();
    if (names.contains(AItem->text())) {
        ShowError(QStringLiteral("Failed to insert team. Team exists in list !"));
        return;
    }
    const qsizetype free = names.indexOf(QStringLiteral("Team"));
    if (free < 0) {
        ShowError(QStringLiteral("Failed to insert team. List is full !"));
        return;
    }
    // The index counts from 0 and the rows from 1: a free place at index 4 is row 5.
    NameTeam(static_cast<int>(free) + 1, AItem->text());
    labTeams->setText(QStringLiteral("Teams (%1)").arg(lstTeams->count()));
}

// Sets the name in strT and in the byes table, then rebuilds the setup grid once. The inner block
// ends the signal blocking before that rebuild.
void TWdfDrawPage::NameTeam(int ARow, const QString& AName)
{
    {
        const QSignalBlocker blocker(strT);
        strT->SetCells(1, ARow, AName);
    }
    // The byes table has rows for the teams of the last check shown, which may be fewer than strT
    // has now.
    if (ARow < strByes->RowCount())
        strByes->SetCells(1, ARow, AName);
    FillWdfTeamsAndSetup();
}

// Names the row a team was dropped on, replacing whatever name stood there, unlike InsertTeam,
// which looks for a free place. The heading, rows outside the grid and the last row without a
// number are refused silently, a duplicate name with a message.
bool TWdfDrawPage::DropTeam(int ARow, const QString& AName)
{
    if (ARow < 1 || ARow >= strT->RowCount() || strT->Cells(2, ARow).trimmed().isEmpty())
        return false;
    if (TeamNames().contains(AName)) {
        ShowError(QStringLiteral("Team exists in list !"));
        return false;
    }
    NameTeam(ARow, AName);
    return true;
}

bool TWdfDrawPage::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == lstTeams && AEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
        // Deleting an item takes it out of its list, so the count below is already right. Without
        // a current item this deletes a null pointer, which does nothing. The stored team is not
        // touched.
        delete lstTeams->currentItem();
        labTeams->setText(QStringLiteral("Teams (%1)").arg(lstTeams->count()));
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

// Passes the names with the numbers from column 2, in row order, to the youth page and opens it. A
// number cell that holds no integer counts as 0.
void TWdfDrawPage::ShowYouthRoundRobin()
{
    std::vector<TYouthTeam> teams;
    for (int t = 1; t <= spTeams->value() && t < strT->RowCount(); ++t)
        teams.push_back({strT->Cells(1, t), strT->Cells(2, t).toInt()});
    tbYouth->ShowTeams(teams);
    pgWdf->setCurrentWidget(tbYouth);
}

}  // namespace qov
