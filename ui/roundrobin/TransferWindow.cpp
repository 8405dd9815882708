/*
 * Moves the best entries of each round-robin group into a chosen draw as seeds. InitTransfer comes
 * first: it loads the round robin, fills both lists and sizes the grid and rrGroups. The caller
 * then supplies each group's ranking through SetSortedTable, and ShowPlayersToTransfer merges the
 * rankings into the grid, where drops, the Delete key and the seed dialog can override them.
 * ChooseTournament sets the target in iTournamentId and iNumDraw. Save reads the rows back from
 * the grid itself, which keeps each entry's id as the object of its player cell.
 */
#include "ui/roundrobin/TransferWindow.h"

#include "domain/knockout/DrawHelper.h"
#include "domain/util/MessageBoxes.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/SeedEntries.h"
#include "storage/records/QovList.h"
#include "storage/roundrobin/RoundRobinPageRows.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/PlayerSortMenu.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace qov {

namespace {

QString TransferPlayertypeName(int AType)
{
    // The position in the array is the player type, so the order must not change: 4 gives "Mixed
    // Youth", and a number outside 0 to 6 gives an empty text.
    static const std::array<const char*, 7> names{"Mens",        "Women",       "Boys",         "Girls",
                                                   "Mixed Youth", "Mixed Pairs", "Mixed Triples"};
    return AType >= 0 && AType < int(names.size()) ? QLatin1StringView(names[std::size_t(AType)]) : QString();
}

}  // namespace

TfrmRRtrans::TfrmRRtrans(DbConnection& AConnection, QWidget* AParent) : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(QStringLiteral("frmRRtrans"));
    setWindowTitle(QStringLiteral("Transfer Round Robin players to draw"));
    resize(700, 520);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Save players to draw"));
    cmdSave->setEnabled(false);
    cmdRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setToolTip(QStringLiteral("Refresh seeds and draws list"));
    spPlayers = new QSpinBox(this);
    spPlayers->setObjectName(QStringLiteral("spPlayers"));
    // A provisional range; InitTransfer replaces the maximum with the limit for the loaded groups.
    spPlayers->setRange(1, 99);
    spPlayers->setValue(2);
    tools->addWidget(cmdSave);
    tools->addWidget(cmdRefresh);
    tools->addWidget(new QLabel(QStringLiteral("Players from each group"), this));
    tools->addWidget(spPlayers);
    tools->addStretch();
    layout->addLayout(tools);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Select draw to transfer the players to"), this));
    lstTournament = new QListWidget(this);
    lstTournament->setObjectName(QStringLiteral("lstTournament"));
    left->addWidget(lstTournament, 1);
    labTo = PlainLabel(QStringLiteral("-"), this);
    labTo->setObjectName(QStringLiteral("labTo"));
    left->addWidget(labTo);
    strSeed = new TQovGrid(this);
    strSeed->setObjectName(QStringLiteral("strSeed"));
    strSeed->SetColCount(5);
    strSeed->SetFixedRows(1);
    strSeed->SetRowCount(2);
    strSeed->SetHeaders({QStringLiteral("Num"), QStringLiteral("Player"), QStringLiteral("Pos"), QStringLiteral("Seed"),
                         QStringLiteral("G")});
    // Has to follow SetHeaders, since the widths are fitted to the headings.
    SizeGridColumns();
    strSeed->installEventFilter(this);
    strSeed->setAcceptDrops(true);
    strSeed->viewport()->setAcceptDrops(true);
    // Two filters are needed: key presses and font changes reach the grid itself, while drag and
    // drop events go to its viewport.
    strSeed->viewport()->installEventFilter(this);
    left->addWidget(strSeed, 3);
    AddSortAndExcel(*tools);
    body->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    auto* hint = new QLabel(QStringLiteral("Drag and drop players into any row in the grid from the list of players to "
                                           "override the sorting from Round Robin"),
                            this);
    hint->setWordWrap(true);
    right->addWidget(hint);
    lstPlayers = new QListWidget(this);
    lstPlayers->setObjectName(QStringLiteral("lstPlayers"));
    lstPlayers->setDragEnabled(true);
    right->addWidget(lstPlayers, 1);
    body->addLayout(right, 2);
    layout->addLayout(body, 1);
    stBar = new TQovStatusBar(this);
    stBar->AddPanel(0);
    layout->addWidget(stBar);

    connect(cmdSave, &QPushButton::clicked, this, &TfrmRRtrans::Save);
    connect(cmdRefresh, &QPushButton::clicked, this, &TfrmRRtrans::RefreshLists);
    connect(lstTournament, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* AItem) { ChooseTournament(lstTournament->row(AItem)); });
    connect(spPlayers, &QSpinBox::valueChanged, this, &TfrmRRtrans::SetPerGroup);
    connect(strSeed, &TQovGrid::CellDoubleClicked, this, [this](int ACol, int ARow) {
        if (ACol == colSeed && ARow >= 1)
            ChooseSeed(ARow);
    });
}

TfrmRRtrans::~TfrmRRtrans() = default;

QString TfrmRRtrans::EntryWord() const
{
    // Indexed by draw type, so 0 is "players" and 5 is "triples"; types outside 0 to 7 give an
    // empty word in the status line.
    static const std::array<const char*, 8> words{"players", "pairs", "pairs", "teams",
                                                   "teams",   "triples", "teams", "teams"};
    const int type = rrData.Drawtype;
    return type >= 0 && type < int(words.size()) ? QLatin1StringView(words[std::size_t(type)]) : QString();
}

void TfrmRRtrans::InitTransfer(int ARRId, QWidget* AOwner)
{
    hOwner = AOwner;
    if (ARRId <= 0)
        return;
    // A failed load returns before the lists, the grid and the rankings are touched.
    if (const Result<bool> loaded = rrData.Load(FConnection, ARRId); !loaded) {
        ShowError(loaded.error());
        return;
    }
    FillTournamentList();
    FillEntryList();
    // FillEntryList uses the sort order only for draw type 0, so the menu has no effect on the
    // others.
    cmdSortMNU->setEnabled(rrData.Drawtype == 0);
    // Setting the maximum or the value would emit valueChanged and run SetPerGroup, which writes
    // the number back to the database and fills the grid from rankings of the previous load. The
    // block lasts until the method ends.
    const QSignalBlocker blocker(spPlayers);
    spPlayers->setMaximum(MaxTransferPerGroup(rrData.Groups, rrData.Players));
    spPlayers->setValue(rrData.TranstoRR);
    // Read back from the spin edit, which may have cut the stored number to its maximum: a stored
    // 4 with a maximum of 2 sets up 2 per group. The limit 0 means that no draw restricts the rows
    // yet.
    SetupTransferGrid(spPlayers->value(), 0);
    // Old rankings are dropped here, so SetSortedTable must be called after this method. A
    // negative group count is taken as none.
    rrGroups.assign(std::size_t(std::max(rrData.Groups, 0)), TRankList{});
    ShowStatus();
}

void TfrmRRtrans::SetSortedTable(int AIndex, const TRankList& ARanking)
{
    // AIndex is the 0-based group; one outside the loaded groups is ignored. The ranking is only
    // stored, and the grid shows it at the next ShowPlayersToTransfer.
    if (AIndex >= 0 && AIndex < int(rrGroups.size()))
        rrGroups[std::size_t(AIndex)] = ARanking;
}

void TfrmRRtrans::FillTournamentList()
{
    lstTournament->clear();
    Result<TQovTournamentList> list = TransferTournaments(FConnection, rrData.Drawtype);
    if (!list)
        ShowError(list.error());
    // After a failed read both lists end up empty. FTournaments and lstTournament must stay in the
    // same order, because ChooseTournament uses the clicked list row as an index into
    // FTournaments.
    FTournaments = list ? list.take() : TQovTournamentList{};
    for (const TQovTournaments& tournament : FTournaments)
        lstTournament->addItem(tournament.Tournamentname + QStringLiteral(" - ") + tournament.Desc);
}

void TfrmRRtrans::FillEntryList()
{
    TQovStringList entries;
    Result<void> filled;
    // Draw type 0 reads single players in the user's sort order, 1 and 2 read pairs; for other
    // types nothing is read and the list stays empty.
    if (rrData.Drawtype == 0)
        filled = TQovList::FillPlayerListFromRR(FConnection, entries, rrData.Groups >= 2, rrData.Id,
                                                ReadPlayerSortOrder());
    else if (rrData.Drawtype == 1 || rrData.Drawtype == 2)
        filled = TQovList::FillPairsListFromRR(FConnection, entries, rrData.Id);
    if (!filled)
        ShowError(filled.error());
    lstPlayers->clear();
    for (const TQovStringItem& entry : entries) {
        // Passing the list as parent also appends the item. The id stored with it is what a drop
        // later puts into the grid.
        auto* item = new QListWidgetItem(entry.Text, lstPlayers);
        item->setData(Qt::UserRole, entry.Id);
    }
}

bool TfrmRRtrans::SetupTransferGrid(int APerGroup, int ALimit)
{
    const int rows = APerGroup * rrData.Groups;
    // With 2 per group and 8 groups there are 16 rows: a draw of 16 is accepted, one of 8 is
    // refused and the grid keeps its old rows. ALimit 0 skips the check.
    if (ALimit != 0 && ALimit < rows) {
        ShowError(Format(QStringLiteral("Maximum %d players can be added to the selected draw!"), {ALimit}));
        return false;
    }
    strSeed->SetRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 0; col < 5; ++col)
            strSeed->SetCell(col, row, QString());
        strSeed->SetCells(colNum, row, QString::number(row));
    }
    return true;
}

void TfrmRRtrans::ShowStatus()
{
    // The first number counts the grid's data rows, whether or not they hold an entry.
    stBar->SetPanelText(0, Format(QStringLiteral("%d seeded %s - %d %s in list"),
                                  {strSeed->RowCount() - 1, EntryWord(), lstPlayers->count(), EntryWord()}));
}

bool TfrmRRtrans::IsEntryInGrid(int AEntry) const
{
    // Compares ids, not names. An id of 0 would match a row emptied by ClearRow, so callers must
    // pass a real id, as DropEntry makes sure.
    for (int row = 1; row < strSeed->RowCount(); ++row)
        if (strSeed->Objects(colEntry, row) == AEntry)
            return true;
    return false;
}

void TfrmRRtrans::PutEntryIntoRow(int AEntry, int ARow)
{
    // The name comes from the database; if it can't be read, the row keeps what it had. Only the
    // player cell is written, so a dropped entry takes over the place, seed and group of the row.
    const Result<QString> text =
        SeedEntryText(FConnection, TransferDrawMatchType(rrData.Drawtype), rrData.Playertype, AEntry);
    if (!text) {
        ShowError(text.error());
        return;
    }
    strSeed->SetCell(colEntry, ARow, text.value(), AEntry);
}

void TfrmRRtrans::ShowPlayersToTransfer()
{
    const int perGroup = spPlayers->value();
    int duplicates = 0;
    const std::vector<TTransferRow> rows = BuildTransferRows(rrGroups, perGroup, &duplicates);
    // The grid can be shorter than the ranking rows when SetupTransferGrid has refused to grow.
    // With 8 groups and a chosen draw of 16, going from 2 to 3 per group builds 24 rows while the
    // grid keeps 16, and only the first 16 are shown.
    const int limit = std::min(int(rows.size()), strSeed->RowCount() - 1);
    for (int row = 1; row <= limit; ++row) {
        const TTransferRow& line = rows[std::size_t(row - 1)];
        for (int col = colEntry; col <= colGroup; ++col)
            strSeed->SetCell(col, row, QString());
        // Place 0 marks a row without a ranked entry; it stays blank apart from its number.
        if (line.Place == 0)
            continue;
        strSeed->SetCells(colPos, row, QString::number(line.Place));
        strSeed->SetCells(colSeed, row, QString::number(line.Seed));
        strSeed->SetCells(colGroup, row, QString::number(line.Group));
        if (line.Entry > 0)
            PutEntryIntoRow(line.Entry, row);
        // Tinting the odd groups makes neighbouring groups easy to tell apart.
        if (line.Group % 2 == 1)
            for (int col = 0; col < 5; ++col)
                strSeed->SetCellColors(col, row, QColor(0xA8, 0xE1, 0xED), Qt::black);
    }
    if (duplicates > 0)
        ShowError(QStringLiteral("Operation aborted, player exist in grid!"));
    ShowStatus();
}

bool TfrmRRtrans::ChooseTournament(int AIndex)
{
    // Cleared before any check, so that a refused draw does not leave an earlier one as the
    // target.
    iTournamentId = 0;
    iNumDraw = 0;
    bool chosen = false;
    if (AIndex >= 0 && AIndex < int(FTournaments.size()) && FTournaments[std::size_t(AIndex)].Id > 0) {
        const TQovTournaments& tournament = FTournaments[std::size_t(AIndex)];
        // The number of places follows from the draw's type. It is compared with all data rows
        // below, filled or not: 16 rows fit a draw of 16 but not one of 8.
        const int places = TDDrawhelper::DrawtypeToValue(tournament.Drawtype, TDHelpertype::hpPlayers);
        const Result<bool> empty = IsDrawEmptyForTransfer(FConnection, tournament.Id, -1);
        if (!empty) {
            ShowError(empty.error());
        } else if (!empty.value()) {
            ShowError(QStringLiteral("Sorry, this draw is not empty!\r\nClear the draw first or create a new one."));
        } else if (places < strSeed->RowCount() - 1) {
            ShowError(QStringLiteral("Too many seeded players compared to the number of players in the selected "
                                     "draw.Reduce the number of seeded players or create a new draw with the correct "
                                     "number of players."));
            return false;
        } else {
            iTournamentId = tournament.Id;
            iNumDraw = places;
            iPlayertype = tournament.Playertype;
            labTo->setText(Format(QStringLiteral("Transfer players to: %s"), {tournament.Tournamentname}) +
                           QStringLiteral("(") + QString::number(places) + QStringLiteral(" players) - ") +
                           tournament.Desc + QStringLiteral(" (") + TransferPlayertypeName(tournament.Playertype) +
                           QStringLiteral(")"));
            chosen = true;
        }
    }
    cmdSave->setEnabled(iTournamentId > 0);
    return chosen;
}

void TfrmRRtrans::SetPerGroup(int AValue)
{
    rrData.TranstoRR = AValue;
    // The number is stored only once a round robin is loaded. A failed save is reported, but the
    // grid still follows the new number.
    if (rrData.Id > 0)
        if (const Result<void> saved = TRoundRobinData::SaveNumTransferToRR(FConnection, AValue, rrData.Id); !saved)
            ShowError(saved.error());
    // iNumDraw is 0 while no draw is chosen, which lifts the limit.
    SetupTransferGrid(AValue, iNumDraw);
    ShowPlayersToTransfer();
}

bool TfrmRRtrans::DropEntry(int ARow, int AEntry)
{
    if (ARow < 1 || ARow >= strSeed->RowCount() || AEntry <= 0)
        return false;
    // Searches the whole grid, target row included, so dropping an entry on the row it already
    // holds is refused too.
    if (IsEntryInGrid(AEntry)) {
        ShowInfo(QStringLiteral("Drop aborted, player exist in grid!"));
        return false;
    }
    PutEntryIntoRow(AEntry, ARow);
    return true;
}

void TfrmRRtrans::ClearRow(int ARow)
{
    // Only the player and its id go; place, seed and group stay for the next entry dropped here.
    // Rows then reports the row with entry 0.
    if (ARow >= 1 && ARow < strSeed->RowCount())
        strSeed->SetCell(colEntry, ARow, QString(), 0);
}

void TfrmRRtrans::ChooseSeed(int ARow)
{
    QStringList seeds;
    for (int seed = 1; seed < strSeed->RowCount(); ++seed)
        seeds << QString::number(seed);
    // The dialog works with 0-based positions: seed 5 preselects item 4, and a blank cell, read as
    // 0, is raised from -1 to the first item. A seed already used in another row can be chosen;
    // Save reports it.
    const std::optional<int> chosen = Dialogs().chooseItem(
        {windowTitle(), QStringLiteral("Seed"), seeds, std::max(strSeed->Cells(colSeed, ARow).toInt() - 1, 0)});
    if (chosen && *chosen >= 0 && *chosen < seeds.size())
        strSeed->SetCells(colSeed, ARow, seeds[*chosen]);
}

std::vector<TTransferRow> TfrmRRtrans::Rows() const
{
    std::vector<TTransferRow> rows;
    // The fields are filled in the order entry, place, group, seed, which differs from the grid's
    // columns, where seed comes before group. Blank cells read as 0.
    for (int row = 1; row < strSeed->RowCount(); ++row)
        rows.push_back({strSeed->Objects(colEntry, row), strSeed->Cells(colPos, row).toInt(),
                        strSeed->Cells(colGroup, row).toInt(), strSeed->Cells(colSeed, row).toInt()});
    return rows;
}

bool TfrmRRtrans::Save()
{
    // The draw is checked again at this point, as it may have been filled since ChooseTournament
    // found it empty.
    const Result<TTransferOutcome> saved = SaveTransferToDraw(FConnection, iTournamentId, iNumDraw, Rows());
    if (!saved) {
        ShowError(saved.error());
        return false;
    }
    switch (saved.value()) {
    case TTransferOutcome::TooManyRows:
        ShowError(QStringLiteral("Save aborted, too many seeded players!"));
        return false;
    case TTransferOutcome::NothingToSave:
        ShowError(QStringLiteral("Nothing to save, grid is empty!"));
        return false;
    case TTransferOutcome::SeedTwice:
        ShowError(QStringLiteral("Save aborted, two players have the same seed!"));
        return false;
    case TTransferOutcome::DrawNotEmpty:
        ShowError(QStringLiteral("Save aborted, draw is not empty!"));
        return false;
    case TTransferOutcome::Done:
        break;
    }
    // The owner is told which draw to open before the closing message appears.
    if (hOwner)
        SendMessage(hOwner, msg::drawwindow::Reload, msg::drawwindow::rlOpenTournament, iTournamentId);
    ShowInfo(QStringLiteral("Transfer done!"));
    return true;
}

void TfrmRRtrans::RefreshLists()
{
    FillTournamentList();
    // Rewrites the rows from the stored rankings, so entries dropped by hand and seeds chosen in
    // them are lost.
    ShowPlayersToTransfer();
}

void TfrmRRtrans::SizeGridColumns()
{
    // The narrow columns widen to their headings in the font shown.
    const int widths[] = {26, 247, 26, 44, 19};
    for (int col = 0; col < 5; ++col)
        strSeed->SetColWidthFittingHeading(col, widths[col]);
}

bool TfrmRRtrans::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Does not return, so the grid still handles the font change itself.
    if (AWatched == strSeed && AEvent->type() == QEvent::FontChange)
        SizeGridColumns();
    // Returning true keeps the key press from the grid.
    if (AWatched == strSeed && AEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
        ClearRow(strSeed->Row());
        return true;
    }
    if (AWatched == strSeed->viewport()) {
        switch (AEvent->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves the two cases.
            auto* drag = static_cast<QDropEvent*>(AEvent);
            int col = 0;
            int row = 0;
            // col and row count only when MouseToCell succeeds, so it has to be tested first. A
            // drag is taken over the player cells of data rows alone.
            const bool over = strSeed->MouseToCell(drag->position().toPoint(), col, row) && row >= 1 &&
                              col == colEntry;
            if (drag->source() == lstPlayers && over)
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(AEvent);
            int col = 0;
            int row = 0;
            // The column is not tested again, and DropEntry checks the row and the id. Returning
            // true below stops the viewport from handling the drop a second time.
            if (drop->source() == lstPlayers && lstPlayers->currentItem() &&
                strSeed->MouseToCell(drop->position().toPoint(), col, row)) {
                DropEntry(row, lstPlayers->currentItem()->data(Qt::UserRole).toInt());
                drop->acceptProposedAction();
            }
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

TfrmRRtrans* OpenTransferWindow(int ARRId, QWidget* AOwner, QMdiArea* AArea, DbConnection& AConnection)
{
    if (ARRId <= 0)
        return nullptr;
    auto* window = new TfrmRRtrans(AConnection);
    // Filled before it is shown. If loading fails, the error is displayed and the window still
    // opens, without entries.
    window->InitTransfer(ARRId, AOwner);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
