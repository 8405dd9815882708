/*
 * Shows one cup points table at a time in an editable grid and keeps the database in step with it.
 * Choosing a table leads to LoadWdfTable, which reads the lines into FRows, ranks them and has
 * ShowRows draw them; typed scores go back through SaveWdfCell. Teams come from a side panel by
 * double click or drag, and both ways end in PlaceTeam. FRows, FKind and the combo's current entry
 * are the shared state: TableId gives 0 while no table is chosen, and the commands test it first.
 * A timer can reload the table or step through the tables.
 */
#include "ui/knockout/WdfTablesPage.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "domain/util/TypedPoints.h"
#include "platform/Dialogs.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/WdfTables.h"
#include "storage/records/QovTeam.h"
#include "ui/knockout/WdfPageHeading.h"
#include "ui/print/Printers.h"
#include "ui/reports/DartsReport.h"
#include "ui/reports/WdfTableReport.h"
#include "ui/widgets/DragAnswers.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/TeamDialog.h"
#include "ui/widgets/WrapLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov {

namespace {

const QColor kWdfOddRows(0xE9, 0xE9, 0xE9);
const QColor kWdfNavy(0x00, 0x00, 0x80);
const QColor kWdfYellow(0xFF, 0xFF, 0x00);
// Seconds between automatic refreshes when the stored setting is zero or negative.
constexpr int kWdfDefaultRefresh = 120;

}  // namespace

// Creates the widgets, puts the saved settings into them and connects the signals last. Keep that
// order: with the handlers connected earlier, restoring the check boxes and the interval would
// write the settings straight back.
TWdfTablesPage::TWdfTablesPage(DbConnection& AConnection, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(QStringLiteral("tsWdfTables"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WdfPageHeading(QStringLiteral("WDF World and Europe Cup tables"), this));

    auto* bar = new TWrapLayout;
    cmbTables = new QComboBox(this);
    cmbTables->setObjectName(QStringLiteral("cmbTables"));
    cmbTables->setMinimumWidth(260);
    bar->addWidget(cmbTables);

    cmdNewT = PageToolButton(QStringLiteral("cmdNewT"), QStringLiteral("New"), QStringLiteral("Create new WDF table"), this);
    auto* mnuNewT = new QMenu(cmdNewT);
    // Each action captures its own copy of kind, because it runs long after the loop variable is
    // gone.
    for (int kind = 0; kind < WdfTableKinds; ++kind)
        mnuNewT->addAction(WdfNewTableCaption(kind), this, [this, kind] { CreateTable(kind); });
    cmdNewT->setMenu(mnuNewT);
    cmdNewT->setPopupMode(QToolButton::InstantPopup);
    cmdEdWdf = PageToolButton(QStringLiteral("cmdEdWdf"), QStringLiteral("Edit"), QStringLiteral("Edit WDF table settings"), this);
    auto* mnuEditWdf = new QMenu(cmdEdWdf);
    mnuEditWdf->addAction(QStringLiteral("Edit WDF table settings"), this, [this] { RenameTable(); });
    mnuEditWdf->addAction(QStringLiteral("Delete current WDF table"), this, [this] { DeleteTable(); });
    cmdEdWdf->setMenu(mnuEditWdf);
    cmdEdWdf->setPopupMode(QToolButton::InstantPopup);
    cmdAddTeams = PageToolButton(QStringLiteral("cmdAddTeams"), QStringLiteral("Add players"), QStringLiteral("Add teams to table"), this);
    cmdPrintWdf = PageToolButton(QStringLiteral("cmdPrintWdf"), QStringLiteral("Print"), QStringLiteral("Print"), this);
    cmdWdfExcel = PageToolButton(QStringLiteral("cmdWdfExcel"), QStringLiteral("Excel"), QStringLiteral("Open table in Excel"), this);
    cmdRefresWdf = PageToolButton(QStringLiteral("cmdRefresWdf"), QStringLiteral("Refresh"), QStringLiteral("Refresh"), this);
    cmdClearWdf = PageToolButton(QStringLiteral("cmdClearWdf"), QStringLiteral("Clear"), QStringLiteral("Clear points table"), this);
    // The order of this list is the order of the buttons on the tool row.
    for (QToolButton* button : {cmdNewT, cmdEdWdf, cmdAddTeams, cmdPrintWdf, cmdWdfExcel, cmdRefresWdf, cmdClearWdf})
        bar->addWidget(button);
    chkAuto = new QCheckBox(QStringLiteral("Autorefresh"), this);
    chkAuto->setObjectName(QStringLiteral("chkAuto"));
    chkAuto->setChecked(Setting::AutoWDFRefresh.Read());
    spWdfRefresh = new QSpinBox(this);
    spWdfRefresh->setObjectName(QStringLiteral("spWdfRefresh"));
    spWdfRefresh->setToolTip(QStringLiteral("Autorefresh interval in seconds"));
    // The range has to come before the value: a new spin box stops at 99, so an interval of 120
    // would be cut to 99.
    spWdfRefresh->setRange(1, 3600);
    const int seconds = Setting::WDFRefresh.Read();
    spWdfRefresh->setValue(seconds > 0 ? seconds : kWdfDefaultRefresh);
    chkAlt = new QCheckBox(QStringLiteral("Alternate"), this);
    chkAlt->setObjectName(QStringLiteral("chkAlt"));
    chkAlt->setToolTip(QStringLiteral("Alternate between the WDF tables"));
    chkAlt->setChecked(Setting::WDFAlt.Read());
    bar->addWidget(chkAuto);
    bar->addWidget(spWdfRefresh);
    bar->addWidget(chkAlt);
    layout->addLayout(bar);

    auto* body = new QHBoxLayout;
    strWDFt = new TQovGrid(this);
    strWDFt->setObjectName(QStringLiteral("strWDFt"));
    strWDFt->ShadeOddRows(kWdfOddRows);
    strWDFt->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    strWDFt->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses reach the grid itself, while drag and drop events go to its viewport, so
    // eventFilter has to be installed on both. FGridViewport is kept so that the filter can tell
    // the two apart.
    strWDFt->installEventFilter(this);
    strWDFt->setAcceptDrops(true);
    FGridViewport = strWDFt->viewport();
    FGridViewport->installEventFilter(this);
    body->addWidget(strWDFt, 1);

    panTeams = new QWidget(this);
    panTeams->setObjectName(QStringLiteral("panTeams"));
    auto* panelLayout = new QVBoxLayout(panTeams);
    auto* panelBar = new QHBoxLayout;
    panelBar->addWidget(new QLabel(QStringLiteral("Teams"), panTeams), 1);
    auto* cmdAddTwdf = new QToolButton(panTeams);
    cmdAddTwdf->setObjectName(QStringLiteral("cmdAddTwdf"));
    cmdAddTwdf->setText(QStringLiteral("New"));
    cmdAddTwdf->setToolTip(QStringLiteral("Add new team"));
    panelBar->addWidget(cmdAddTwdf);
    auto* grClose = new QPushButton(QStringLiteral("Close"), panTeams);
    grClose->setObjectName(QStringLiteral("grClose"));
    panelBar->addWidget(grClose);
    panelLayout->addLayout(panelBar);
    lstWdfTeams = new QListWidget(panTeams);
    lstWdfTeams->setObjectName(QStringLiteral("lstWdfTeams"));
    lstWdfTeams->setAlternatingRowColors(true);
    // Teams can be dragged out of this list, but nothing can be dropped into it.
    lstWdfTeams->setDragDropMode(QAbstractItemView::DragOnly);
    panelLayout->addWidget(lstWdfTeams);
    panTeams->setVisible(false);
    body->addWidget(panTeams);
    layout->addLayout(body, 1);

    // Only the interval is set here. The timer starts in UpdateTimer, once a table is chosen and
    // Autorefresh is ticked.
    timWdf.setInterval(spWdfRefresh->value() * 1000);
    connect(&timWdf, &QTimer::timeout, this, &TWdfTablesPage::RefreshWdfTable);
    connect(cmbTables, &QComboBox::currentIndexChanged, this, &TWdfTablesPage::TableSelected);
    connect(cmdAddTeams, &QToolButton::clicked, this, &TWdfTablesPage::ShowTeamsPanel);
    connect(cmdRefresWdf, &QToolButton::clicked, this, &TWdfTablesPage::RefreshWdfTable);
    connect(cmdClearWdf, &QToolButton::clicked, this, &TWdfTablesPage::ClearTable);
    connect(cmdWdfExcel, &QToolButton::clicked, this, [this] {
        if (TableId() > 0)
            ExportGridToExcel(*strWDFt, cmbTables->currentText(), QStringLiteral("WDFtable"));
    });
    connect(grClose, &QPushButton::clicked, panTeams, &QWidget::hide);
    connect(cmdAddTwdf, &QToolButton::clicked, this, &TWdfTablesPage::AddNewTeam);
    connect(cmdPrintWdf, &QToolButton::clicked, this, &TWdfTablesPage::PrintTable);
    connect(lstWdfTeams, &QListWidget::itemDoubleClicked, this, &TWdfTablesPage::AddTeamFromList);
    connect(chkAuto, &QCheckBox::toggled, this, [this](bool AChecked) {
        Setting::AutoWDFRefresh.Write(AChecked);
        UpdateTimer();
    });
    // Nothing else has to be told of the change: RefreshWdfTable looks at the box on each run.
    connect(chkAlt, &QCheckBox::toggled, this, [](bool AChecked) { Setting::WDFAlt.Write(AChecked); });
    connect(spWdfRefresh, &QSpinBox::valueChanged, this, [this](int AValue) {
        Setting::WDFRefresh.Write(AValue);
        // Changing the interval of a running timer restarts it with the new period; a stopped
        // timer stays stopped.
        timWdf.setInterval(AValue * 1000);
    });
    // Item rows count from 0 without the header, whereas SaveWdfCell counts from 1 with the header
    // as row 0, hence the added one. FFilling keeps cells written by ShowRows from being saved as
    // if typed.
    connect(strWDFt, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
        if (!FFilling)
            SaveWdfCell(AItem->row() + 1, AItem->column());
    });
    connect(strWDFt, &QWidget::customContextMenuRequested, this, [this](const QPoint& APoint) {
        if (TableId() <= 0)
            return;
        QMenu menu;
        menu.addAction(QStringLiteral("Add row"), this, [this] { AddRows(1); });
        menu.addAction(QStringLiteral("Add rows"), this, [this] {
            NumberInputRequest request;
            request.caption = QStringLiteral("WDF Table");
            request.prompt = QStringLiteral("Rows:");
            request.value = 1;
            request.minimum = 1;
            request.maximum = 999;
            // A cancelled dialog gives no value and adds nothing.
            if (const std::optional<int> rows = Dialogs().inputNumber(request); rows && *rows > 0)
                AddRows(*rows);
        });
        // The point of this signal is in viewport coordinates for a scrolling widget, so it is
        // mapped from the viewport and not from the grid, whose headers would shift the menu.
        menu.exec(strWDFt->viewport()->mapToGlobal(APoint));
    });

    // No rows are loaded yet, so this draws the headers and one blank row. The combo fill then
    // leaves the prompt selected and the table commands disabled.
    ShowRows();
    FillWdfTableCombo();
}

// Entry 0 is the prompt, and an empty combo has index -1; both give 0, which callers treat as no
// table chosen.
int TWdfTablesPage::TableId() const
{
    return cmbTables->currentIndex() > 0 ? cmbTables->currentData().toInt() : 0;
}

// Fills a combo with the prompt, then one entry per table, holding the id as its data and the kind
// under WdfTableKindRole. If reading fails, the error is shown and the combo keeps just the
// prompt, disabled. Signals are not blocked here, so a caller that reacts to index changes has to
// block them itself.
void FillWdfTableCombo(QComboBox& ACombo, DbConnection& AConnection)
{
    ACombo.clear();
    ACombo.addItem(QStringLiteral("<select WDF table from list>"), 0);
    const Result<std::vector<TWdfTableInfo>> tables = ListWdfTables(AConnection);
    if (!tables)
        ShowError(tables.error());
    else
        for (const TWdfTableInfo& table : tables.value()) {
            ACombo.addItem(table.Title, table.Id);
            ACombo.setItemData(ACombo.count() - 1, table.Kind, WdfTableKindRole);
        }
    ACombo.setEnabled(ACombo.count() > 1);
    ACombo.setCurrentIndex(0);
}

void TWdfTablesPage::FillWdfTableCombo()
{
    // Clearing and refilling changes the current index several times; without the blocker each
    // change would run TableSelected. Callers therefore have to select a table or reset the page
    // themselves afterwards. The qov:: prefix below is needed because this method hides the free
    // function of the same name.
    const QSignalBlocker blocker(cmbTables);
    qov::FillWdfTableCombo(*cmbTables, FConnection);
    EnableCommands();
}

// Chooses a table by id; an id of 0 or one not in the combo falls back to the prompt. The combo
// sends no signal when its index stays the same, so in that case TableSelected is called directly,
// which makes selecting the current table again a reload.
void TWdfTablesPage::SelectTable(int ATableId)
{
    const int index = ATableId > 0 ? cmbTables->findData(ATableId) : 0;
    if (cmbTables->currentIndex() == std::max(0, index))
        TableSelected();
    else
        cmbTables->setCurrentIndex(std::max(0, index));
}

void TWdfTablesPage::TableSelected()
{
    // The panel lists teams missing from the table chosen before, so it would be wrong for the new
    // one.
    panTeams->hide();
    EnableCommands();
    UpdateTimer();
    if (TableId() > 0)
        LoadWdfTable();
}

void TWdfTablesPage::EnableCommands()
{
    const bool selected = TableId() > 0;
    // The New button is left out of this list, so a table can be created while none is chosen.
    for (QWidget* command : std::initializer_list<QWidget*>{cmdEdWdf, cmdAddTeams, cmdPrintWdf, cmdWdfExcel,
                                                            cmdRefresWdf, cmdClearWdf, chkAuto, spWdfRefresh, chkAlt})
        command->setEnabled(selected);
}

void TWdfTablesPage::UpdateTimer()
{
    if (chkAuto->isChecked() && TableId() > 0)
        timWdf.start();
    else
        timWdf.stop();
}

void TWdfTablesPage::LoadWdfTable()
{
    // Emptied first, so a failed read or a table that no longer exists ends in a blank grid and
    // not in the rows of the table before.
    FRows.clear();
    const int table = TableId();
    const Result<std::optional<TWdfTableInfo>> info = ReadWdfTable(FConnection, table);
    if (!info) {
        ShowError(info.error());
    } else if (info.value()) {
        // The kind decides the point columns, so it has to be known before the lines are read and
        // before ShowRows asks for the headers.
        FKind = info.value()->Kind;
        Result<std::vector<TWdfTableRow>> rows = LoadWdfLines(FConnection, table, FKind);
        if (!rows)
            ShowError(rows.error());
        else
            FRows = std::move(rows.value());
    }
    RankWdfTable(FRows, true);
    ShowRows();
}

// Redraws the whole grid from FRows. Grid row 0 is the header, so FRows[0] is shown on row 1. The
// last two columns are total and position, and the points lie between them and the country: with
// 10 headers, columns 1 to 7 are points, 8 is the total and 9 the position.
void TWdfTablesPage::ShowRows()
{
    const QSignalBlocker blocker(strWDFt);
    FFilling = true;
    const QStringList headers = WdfGridHeaders(FKind);
    const int columns = static_cast<int>(headers.size());
    strWDFt->SetColCount(columns);
    strWDFt->SetHeaders(headers);
    // The count includes the header and at least one line: no teams gives 2 rows, eight teams give
    // 9.
    strWDFt->ResetRows(static_cast<int>(std::max<std::size_t>(FRows.size(), 1)) + 1);
    for (std::size_t r = 0; r < FRows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        const TWdfTableRow& line = FRows[r];
        strWDFt->SetCell(0, row, line.Country, line.Team);
        for (int c = 1; c < columns; ++c) {
            QString text;
            // A line without a team keeps its texts empty, so it does not look like a team with
            // zero points.
            if (line.Team > 0) {
                if (c <= static_cast<int>(line.Points.size()))
                    text = QString::number(line.Points[static_cast<std::size_t>(c - 1)]);
                else if (c == columns - 2)
                    text = QString::number(line.Total);
                else
                    text = QString::number(line.Position);
            }
            strWDFt->SetCell(c, row, text, 0, Qt::AlignCenter);
            const bool points = c <= columns - 3;
            if (points && line.Team > 0) {
                // A score above zero gets the yellow and navy pair; zero gets red with no yellow.
                const bool scored = TypedPoints(text) > 0;
                strWDFt->SetCellColors(c, row, scored ? kWdfYellow : QColor(), scored ? kWdfNavy : QColor(Qt::red));
            }
            strWDFt->SetCellBold(c, row, line.Team > 0);
        }
        for (int c = 0; c < columns; ++c) {
            // The item call counts from 0 without the header, so the row drops by one here. Just
            // the point cells of lines with a team can be edited, which matches what SaveWdfCell
            // accepts.
            if (QTableWidgetItem* item = strWDFt->item(row - 1, c)) {
                const bool editable = c >= 1 && c <= columns - 3 && line.Team > 0;
                item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
            }
        }
    }
    for (int c = 0; c < strWDFt->ColCount(); ++c)
        strWDFt->resizeColumnToContents(c);
    // Has to follow the fitting loop, which also sizes column 0 and would undo the fixed width of
    // the country column.
    strWDFt->SetColWidths(0, 150);
    FFilling = false;
}

void TWdfTablesPage::SaveWdfCell(int ARow, int ACol)
{
    // Row 0 would give -1, which turns into a huge unsigned number and so fails the range test
    // below together with rows past the end.
    const std::size_t index = static_cast<std::size_t>(ARow - 1);
    const int table = TableId();
    if (table <= 0 || index >= FRows.size() || ACol < 1 || ACol > static_cast<int>(FRows[index].Points.size()))
        return;
    const std::vector<TWdfColumn> columns = WdfPointColumns(FKind);
    // The value is read back from the cell text through TypedPoints. Column 1 belongs to the first
    // entry of both Points and the column list, hence ACol - 1 for each.
    const int value = TypedPoints(strWDFt->Cells(ACol, ARow));
    const TWdfTableRow& line = FRows[index];
    if (const Result<void> saved =
            SaveWdfPoints(FConnection, table, line.Team, columns[static_cast<std::size_t>(ACol - 1)].Field, value);
        !saved)
        ShowError(saved.error());
    FRows[index].Points[static_cast<std::size_t>(ACol - 1)] = value;
    // One new score can change the positions of other teams, so all lines are ranked and drawn
    // again, not just the edited cell.
    RankWdfTable(FRows, true);
    ShowRows();
}

// Asks for a title, creates the table and selects it. Gives the new id, or 0 when the dialog is
// cancelled, the title is blank or the creation fails. Trimming serves just the blank test; the
// title is passed on as typed.
int TWdfTablesPage::CreateTable(int AKind)
{
    panTeams->hide();
    TextInputRequest request;
    request.caption = QStringLiteral("WDF Table");
    request.prompt = QStringLiteral("Enter title:");
    request.value = WdfProposedTitle(AKind, QDate::currentDate().year());
    const std::optional<QString> title = Dialogs().inputText(request);
    if (!title || title->trimmed().isEmpty())
        return 0;
    const Result<int> id = CreateWdfTable(FConnection, AKind, *title);
    if (!id) {
        ShowError(id.error());
        return 0;
    }
    // The refill leaves the combo on the prompt, so SelectTable then changes the index and the new
    // table loads through TableSelected.
    FillWdfTableCombo();
    SelectTable(id.value());
    return id.value();
}

void TWdfTablesPage::RenameTable()
{
    const int table = TableId();
    if (table <= 0)
        return;
    TextInputRequest request;
    request.caption = QStringLiteral("WDF Table");
    request.prompt = QStringLiteral("Enter title:");
    request.value = cmbTables->currentText();
    const std::optional<QString> title = Dialogs().inputText(request);
    // Cancelling gives no value and a title of spaces trims to nothing; both leave the table's
    // name alone.
    if (!title || title->trimmed().isEmpty())
        return;
    if (const Result<void> renamed = RenameWdfTable(FConnection, table, *title); !renamed)
        ShowError(renamed.error());
    cmbTables->setItemText(cmbTables->currentIndex(), *title);
}

void TWdfTablesPage::DeleteTable()
{
    const int table = TableId();
    if (table <= 0)
        return;
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                 QStringLiteral("Delete \"%1\" ?").arg(cmbTables->currentText())) != mrYes)
        return;
    if (const Result<void> deleted = DeleteWdfTable(FConnection, table); !deleted)
        ShowError(deleted.error());
    // The refill runs with signals blocked, so TableSelected does not follow. The panel, the timer
    // and the rows are therefore reset by hand below.
    FillWdfTableCombo();
    panTeams->hide();
    timWdf.stop();
    FRows.clear();
    ShowRows();
}

void TWdfTablesPage::ClearTable()
{
    const int table = TableId();
    if (table <= 0)
        return;
    if (AskYesNo(QStringLiteral("Clear"), QStringLiteral("Cancel"),
                 QStringLiteral("Clear selected table?\r\nThis operation can not be undone!")) != mrYes)
        return;
    if (const Result<void> cleared = ClearWdfPoints(FConnection, table); !cleared)
        ShowError(cleared.error());
    // Reads the table again instead of zeroing FRows, so the grid shows what the database holds
    // even if clearing failed.
    LoadWdfTable();
}

// Runs on each timer tick and from the Refresh button. With Alternate ticked it first moves on to
// the next table.
void TWdfTablesPage::RefreshWdfTable()
{
    if (TableId() <= 0)
        return;
    // The prompt counts as an entry, so more than 2 means at least two tables. With four entries
    // the index goes 1, 2, 3 and back to 1, skipping the prompt at 0.
    if (chkAlt->isChecked() && cmbTables->count() > 2) {
        const int next = cmbTables->currentIndex() + 1 < cmbTables->count() ? cmbTables->currentIndex() + 1 : 1;
        // Without the blocker TableSelected would run too, hiding the teams panel and loading the
        // table a second time.
        const QSignalBlocker blocker(cmbTables);
        cmbTables->setCurrentIndex(next);
    }
    LoadWdfTable();
}

void TWdfTablesPage::TableChanged(int ATableId)
{
    // The test for a positive id matters because TableId is 0 when no table is chosen, and an id
    // of 0 would then seem to match.
    if (ATableId > 0 && ATableId == TableId())
        RefreshWdfTable();
}

// Fills the side panel with the teams not yet in the table and shows it. The old list is cleared
// after a successful read, so an error leaves it as it was. Each entry carries its team id, which
// the double click and the drop both read.
void TWdfTablesPage::ShowTeamsPanel()
{
    const int table = TableId();
    if (table <= 0)
        return;
    const Result<std::vector<std::pair<int, QString>>> teams = ListTeamsNotInWdfTable(FConnection, table);
    if (!teams) {
        ShowError(teams.error());
        return;
    }
    lstWdfTeams->clear();
    for (const auto& [id, name] : teams.value()) {
        auto* item = new QListWidgetItem(name, lstWdfTeams);
        item->setData(Qt::UserRole, id);
    }
    panTeams->show();
}

void TWdfTablesPage::AddTeamFromList()
{
    QListWidgetItem* item = lstWdfTeams->currentItem();
    if (TableId() <= 0 || !item)
        return;
    // The first row without a country takes the team; a full grid grows by one.
    std::size_t line = 0;
    while (line < FRows.size() && FRows[line].Team > 0)
        ++line;
    PlaceTeam(item->data(Qt::UserRole).toInt(), static_cast<int>(line) + 1);
}

void TWdfTablesPage::DropTeamOnRow(int ATeam, int ARow)
{
    // Row 0 is the header and also what a drop below the last row turns into, so both are refused
    // here.
    if (TableId() <= 0 || ARow < 1 || ARow >= strWDFt->RowCount())
        return;
    PlaceTeam(ATeam, ARow);
}

// Common end of the double click and the drop. A team may stand in the table once, so FRows is
// searched before anything is written. After a successful write the team leaves the side list and
// the table is loaded again, which brings the new line into FRows.
void TWdfTablesPage::PlaceTeam(int ATeam, int ALine)
{
    for (const TWdfTableRow& row : FRows) {
        if (row.Team == ATeam) {
            ShowInfo(QStringLiteral("Team exists in grid !"));
            return;
        }
    }
    if (const Result<void> added = AddTeamToWdfTable(FConnection, TableId(), ATeam, ALine); !added) {
        ShowError(added.error());
        return;
    }
    // Goes from the end because taking an item out moves the later ones up. The list gives up
    // ownership of a taken item, so it has to be deleted here.
    for (int i = lstWdfTeams->count() - 1; i >= 0; --i)
        if (lstWdfTeams->item(i)->data(Qt::UserRole).toInt() == ATeam)
            delete lstWdfTeams->takeItem(i);
    LoadWdfTable();
}

void TWdfTablesPage::AddNewTeam()
{
    const std::unique_ptr<TTeam> team = AskNewTeam();
    const QString name = team->TeamName().trimmed();
    // Both the name and the short name are required, with one exception: a team called "No team",
    // in upper or lower case, may have a blank short name.
    if ((name.isEmpty() || team->TeamShort().trimmed().isEmpty()) && name.toUpper() != u"NO TEAM") {
        ShowError(QStringLiteral("ERROR: Save aborted. Blank teamnames not allowed !"));
        return;
    }
    team->SetConnection(FConnection);
    if (const Result<int> saved = team->SaveTeam(0, name, team->TeamShort(), false); !saved) {
        ShowError(saved.error());
        return;
    }
    // Reads the list again so that the saved team can be picked at once.
    ShowTeamsPanel();
}

// Copies the grid's texts as shown, row 0 being the headers, so the print has the order and the
// blank lines of the screen.
std::vector<QStringList> TWdfTablesPage::PrintedRows() const
{
    std::vector<QStringList> rows;
    for (int row = 0; row < strWDFt->RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < strWDFt->ColCount(); ++col)
            cells << strWDFt->Cells(col, row);
        rows.push_back(cells);
    }
    return rows;
}

void TWdfTablesPage::PrintTable()
{
    if (TableId() <= 0)
        return;
    TPrinter printer(true);
    // A refused printer choice or a system without printers ends the command with no message.
    if (!ChoosePrinter(printer) || !AnyPrinter())
        return;
    if (const Result<void> printed =
            PrintWdfTableOn(*printer.Device(), cmbTables->currentText(), PrintedRows(), FConnection);
        !printed && !printed.error().isEmpty())
        ShowError(printed.error());
}

Result<void> PrintWdfTableOn(QPagedPaintDevice& ADevice, const QString& ATitle, const std::vector<QStringList>& ARows,
                             DbConnection& AConnection)
{
    // The device belongs to the caller, so its orientation is remembered here and set back after
    // printing, whether or not that succeeded.
    const QPageLayout::Orientation previous = ADevice.pageLayout().orientation();
    ADevice.setPageOrientation(QPageLayout::Portrait);
    const std::unique_ptr<TDartsReport> report = CreateReportWithBackground(&ADevice, false, &AConnection);
    report->SetTitle(ATitle);
    report->SetFooter(GetVersionFooter());
    const Result<void> printed = PrintWDFtable(*report, ARows);
    ADevice.setPageOrientation(previous);
    return printed;
}

// Appends blank lines to FRows without writing to the database, so they last until the next load
// replaces FRows. A team placed on one of them is what gets stored.
void TWdfTablesPage::AddRows(int ACount)
{
    for (int i = 0; i < ACount; ++i) {
        TWdfTableRow empty;
        // One zero per point column of the current kind, so the line has the same shape as a
        // loaded one.
        empty.Points.assign(WdfPointColumns(FKind).size(), 0);
        FRows.push_back(std::move(empty));
    }
    ShowRows();
}

// Removes a team's line after asking. ARow counts from 1; the header row wraps to a huge index and
// is refused, and lines without a team are ignored because the deletion goes by team id.
void TWdfTablesPage::DeleteLine(int ARow)
{
    const std::size_t index = static_cast<std::size_t>(ARow - 1);
    const int table = TableId();
    if (table <= 0 || index >= FRows.size() || FRows[index].Team <= 0)
        return;
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("No"),
                 QStringLiteral("Delete %1 from table ?").arg(FRows[index].Country)) != mrYes)
        return;
    if (const Result<void> deleted = DeleteWdfTableLine(FConnection, table, FRows[index].Team); !deleted)
        ShowError(deleted.error());
    FRows.erase(FRows.begin() + static_cast<std::ptrdiff_t>(index));
    ShowRows();
}

bool TWdfTablesPage::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FGridViewport) {
        switch (AEvent->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(AEvent);
            // Drags are accepted from the teams list alone, and while a table is chosen. Returning
            // true keeps the grid's own drag handling out; the cast also holds for DragEnter,
            // whose event class derives from the move event.
            AnswerDragOver(*drag, drag->source() == lstWdfTeams && TableId() > 0);
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(AEvent);
            QListWidgetItem* item = lstWdfTeams->currentItem();
            if (drop->source() != lstWdfTeams || !item) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // The viewport row counts from 0, so the second line gives 1 and becomes 2. Below the
            // last line rowAt gives -1, which becomes 0 and is refused by DropTeamOnRow.
            DropTeamOnRow(item->data(Qt::UserRole).toInt(), strWDFt->rowAt(drop->position().toPoint().y()) + 1);
            return true;
        }
        default:
            break;
        }
    }
    if (AWatched == strWDFt && AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        // Delete removes a line just from the country column; in the other columns the key goes on
        // to the grid.
        if (key->key() == Qt::Key_Delete && strWDFt->Col() == 0) {
            DeleteLine(strWDFt->Row());
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

}  // namespace qov
