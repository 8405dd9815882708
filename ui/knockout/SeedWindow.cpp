/*
 * Seeds a tournament or round robin from a list of candidate entries. ShowSeedWindow creates and
 * shows the window, then sends one of two start messages, which event() routes to the handler that
 * loads the record, sizes the rows and fills both lists. From then on a change to the seeds goes
 * into FRows first, and ShowRows copies it to the grid. The kind, entry type and player type set
 * at the start steer the later queries, so the start message must come before the commands. Placed
 * seeds stay in memory until SaveSeeds writes them, while DeleteCurrentSeed works on the database
 * connection straight away.
 */
#include "ui/knockout/SeedWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/RandomEngine.h"
#include "engine/players/RegisterEntryTypes.h"
#include "platform/DelphiFormat.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/WaitCursor.h"
#include "storage/knockout/SeedEntries.h"
#include "storage/records/QovList.h"
#include "ui/roundrobin/RoundRobinCommands.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/DragAnswers.h"
#include "ui/widgets/PlayerSortMenu.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The grid is filled, and drops are tested, by these column numbers, so they must match the order
// of the headers set in BuildWindow.
constexpr int SeedColumn = 0;
constexpr int EntryColumn = 1;

// Odd seed rows and the seed numbers.
const QColor OddSeedRows(0xA8, 0xE1, 0xED);

// A tournament or round robin (AKind) without seeds.
void ShowNoSeeds(const QString& AKind)
{
    // The text has three %s places, so the kind is passed three times.
    ShowError(Format(u"Sorry, this %s have no seeded players.\r\nThe number of seeded players must be set when "
                     "creating the %s.\r\nClose this page, edit the %s settings and set the number of seeds, "
                     "then\r\nreopen this screen to set the seeded players."_s,
                     {AKind, AKind, AKind}));
}

}  // namespace

TfrmSeed::TfrmSeed(DbConnection& AConnection, QWidget* AParent) : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"frmSeed"_s);
    setWindowTitle(u"Seeded players"_s);
    BuildWindow();
    resize(760, 470);
}

TfrmSeed::~TfrmSeed() = default;

// Object names matter here: Command() and the start handlers find the actions by name, so renaming
// one breaks those lookups at run time, not at compile time.
void TfrmSeed::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tBar = new QToolBar(this);
    tBar->setObjectName(u"tBar"_s);
    tBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto addCommand = [this](const char* AName, const QString& AText, const QString& AHint) {
        QAction* action = tBar->addAction(AText);
        action->setObjectName(QLatin1StringView(AName));
        action->setToolTip(AHint);
        return action;
    };
    // Closes the frame around the window rather than the window alone, which would leave an empty
    // frame in the area.
    connect(addCommand("cmdCloseA", u"Close"_s, u"Close"_s), &QAction::triggered, this,
            [this] { ChildFrame(*this).close(); });
    connect(addCommand("cmdSaveAsA", u"Save"_s, u"Save seeded players"_s), &QAction::triggered, this,
            &TfrmSeed::SaveSeeds);
    connect(addCommand("cmdRefresh", u"Refresh"_s, u"Refresh seeds"_s), &QAction::triggered, this,
            &TfrmSeed::RefreshSeeds);
    QAction* sort = addCommand("cmdSortMNU", u"Sort"_s, u"Sort order - Singles players"_s);
    // The chosen order is ignored as an argument because FillCandidates reads the current order
    // through ReadPlayerSortOrder on each fill.
    sort->setMenu(NewPlayerSortMenu(this, [this](int) { FillCandidates(); }));
    // With InstantPopup a click on the button opens the menu at once; by default it would trigger
    // the action, which has no handler.
    if (auto* button = qobject_cast<QToolButton*>(tBar->widgetForAction(sort)))
        button->setPopupMode(QToolButton::InstantPopup);
    connect(addCommand("cmdRnd", u"Random"_s, u"Add seeded players by random"_s), &QAction::triggered, this,
            &TfrmSeed::RandomSeeds);
    cmbTfilter = new QComboBox(tBar);
    cmbTfilter->setObjectName(u"cmbTfilter"_s);
    cmbTfilter->setToolTip(u"Set tournament filter - Singles only"_s);
    cmbTfilter->setMinimumWidth(200);
    // A widget in a QToolBar is shown and hidden through the action that addWidget returns, so
    // that action gets a name of its own for the start handlers to find.
    tBar->addWidget(cmbTfilter)->setObjectName(u"cmbTfilterAction"_s);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so filling the
    // box in code does not reload the candidates.
    connect(cmbTfilter, &QComboBox::activated, this, [this] { FillCandidates(); });
    cmbPlayerType = new QComboBox(tBar);
    cmbPlayerType->setObjectName(u"cmbPlayerType"_s);
    tBar->addWidget(cmbPlayerType)->setObjectName(u"cmbPlayerTypeAction"_s);
    // iPt follows the box on a user's choice alone. FillPlayerTypes selects the first item without
    // emitting activated, so the iPt set by WMInitSeedingRR stays in force until then.
    connect(cmbPlayerType, &QComboBox::activated, this, [this] {
        iPt = cmbPlayerType->currentData().toInt();
        FillCandidates();
    });
    QAction* clear = addCommand("cmdClearRR", u"Clear"_s, u"Clear Round Robin"_s);
    // Hidden until WMInitSeedingRR has loaded a round robin; a tournament leaves it hidden.
    clear->setVisible(false);
    connect(clear, &QAction::triggered, this, [this] {
        if (sType == TQovSeedtype::stRoundRobin)
            ConfirmClearRoundRobin(FConnection, rRR.Id, hOwner);
    });
    layout->addWidget(tBar);

    labD = new QLabel(u"Drag and drop player into the correct position in the list of seeded players or doubleclick "
                      "player in the list of players to insert \rplayer into the first empty row in the list of "
                      "seeded players"_s,
                      this);
    labD->setObjectName(u"labD"_s);
    labD->setWordWrap(true);
    layout->addWidget(labD);

    auto* lists = new QHBoxLayout;
    strSeed = new TQovGrid(this);
    strSeed->setObjectName(u"strSeed"_s);
    strSeed->SetColCount(2);
    strSeed->SetFixedRows(1);
    strSeed->SetHeaders({u"Seed"_s, u"Player"_s});
    strSeed->SetColWidths(SeedColumn, 50);
    strSeed->horizontalHeader()->setStretchLastSection(true);
    strSeed->verticalHeader()->hide();
    strSeed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strSeed->ShadeOddRows(OddSeedRows);
    strSeed->setAcceptDrops(true);
    strSeed->viewport()->setAcceptDrops(true);
    // Two filters are needed, since drag and drop events reach the grid's viewport while key
    // presses reach the grid itself. eventFilter tells them apart by the watched object.
    strSeed->viewport()->installEventFilter(this);
    strSeed->installEventFilter(this);
    lists->addWidget(strSeed, 1);

    lstPlayers = new QListWidget(this);
    lstPlayers->setObjectName(u"lstPlayers"_s);
    lstPlayers->setDragEnabled(true);
    // The list is a drag source and takes no drops, so a seed can't be dragged back into it.
    lstPlayers->setDragDropMode(QAbstractItemView::DragOnly);
    lstPlayers->installEventFilter(this);
    connect(lstPlayers, &QListWidget::itemDoubleClicked, this, [this] { ChooseCurrentCandidate(); });
    lists->addWidget(lstPlayers, 1);
    layout->addLayout(lists, 1);

    stBar = new TQovStatusBar(this);
    stBar->setObjectName(u"stBar"_s);
    stBar->AddPanel(0);
    layout->addWidget(stBar);
}

QAction* TfrmSeed::Command(const QString& AName) const
{
    return tBar->findChild<QAction*>(AName);
}

QString TfrmSeed::StatusText() const
{
    return stBar->PanelText(0);
}

// Looks the message number up in a small table and calls the matching member function. A message
// without a route, like any other event, goes on to QWidget. To add a message, add a row to the
// table and a handler with the same signature.
bool TfrmSeed::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto& message = static_cast<WinMessageEvent&>(*AEvent);
    using THandler = void (TfrmSeed::*)(WinMessageEvent&);
    static constexpr struct {
        int Msg;
        THandler Handler;
    } routes[] = {
        {msg::seedwindow::InitSeeding, &TfrmSeed::WMInitSeeding},
        {msg::seedwindow::InitSeedingRR, &TfrmSeed::WMInitSeedingRR},
        {msg::seedwindow::FillTourFilter, &TfrmSeed::WMFillTourFilter},
    };
    for (const auto& route : routes) {
        if (route.Msg == message.Msg) {
            (this->*route.Handler)(message);
            return true;
        }
    }
    return QWidget::event(AEvent);
}

// LParam carries the tournament id and WParam the owner window to be told after a save. An id of
// zero or less is ignored, and a tournament without seeds stops before the rows and lists are set
// up.
void TfrmSeed::WMInitSeeding(WinMessageEvent& AMessage)
{
    if (AMessage.LParam <= 0)
        return;
    dTour = LoadTournament(static_cast<int>(AMessage.LParam), FConnection);
    if (dTour.Seeds == 0) {
        ShowNoSeeds(u"tournament"_s);
        return;
    }
    sType = TQovSeedtype::stTournament;
    hOwner = MessagePointer<QWidget>(AMessage.WParam);
    // FEntryType and iPt must be set before FillCandidates and LoadSavedSeeds, because both the
    // candidate query and the lookup of a seed's text use them.
    FEntryType = dTour.Matchtype;
    iPt = dTour.Playertype;
    // One empty row per seed. This comes before FillCandidates, whose status text shows the row
    // count.
    FRows.Reset(dTour.Seeds);
    const bool singles = dTour.Matchtype == 0;
    Command(u"cmdSortMNU"_s)->setEnabled(singles);
    tBar->findChild<QAction*>(u"cmbTfilterAction"_s)->setVisible(singles);
    tBar->findChild<QAction*>(u"cmbPlayerTypeAction"_s)->setVisible(false);
    FillCandidates();
    SetShownTitle(*this, dTour.Tournamentname + u" - "_s + dTour.Desc);
    SetShownTitle(ChildFrame(*this), ShownTitle(*this));
    LoadSavedSeeds();
    ShowRows();
    ShowStatus();
    // Posted rather than called, so the filter box is filled after this handler has returned.
    // Until then the box has no current data, which reads as 0, and the first candidate list is
    // fetched with filter 0.
    if (singles)
        PostMessage(this, msg::seedwindow::FillTourFilter);
}

// Does for a round robin what WMInitSeeding does for a tournament, with three differences: loading
// can fail with a message, the rows cover several groups, and the player type can be chosen in a
// box.
void TfrmSeed::WMInitSeedingRR(WinMessageEvent& AMessage)
{
    if (AMessage.LParam <= 0)
        return;
    const Result<TRoundRobinData> loaded = LoadRoundRobinData(FConnection, static_cast<int>(AMessage.LParam));
    if (!loaded) {
        ShowFailure(loaded.error());
        return;
    }
    sType = TQovSeedtype::stRoundRobin;
    rRR = loaded.value();
    if (rRR.Seeds == 0) {
        ShowNoSeeds(u"Round Robin"_s);
        return;
    }
    hOwner = MessagePointer<QWidget>(AMessage.WParam);
    FEntryType = RoundRobinSeedEntryType(rRR.Drawtype);
    const bool singles = FEntryType == 0;
    tBar->findChild<QAction*>(u"cmbTfilterAction"_s)->setVisible(singles);
    // Seeds counts per group, so the list needs seeds times groups rows: 2 seeds in 4 groups give
    // 8 rows.
    FRows.Reset(rRR.Seeds * rRR.Groups);
    Command(u"cmdSortMNU"_s)->setEnabled(singles);
    // Starts with candidates of every player type; entry type 3 replaces this with 5 below, before
    // the first FillCandidates.
    iPt = -1;
    // Entry types 3 and 7 offer no choice: type 3 has its player type fixed below, and for type 7
    // FillPlayerTypes leaves the box empty.
    tBar->findChild<QAction*>(u"cmbPlayerTypeAction"_s)->setVisible(FEntryType != 3 && FEntryType != 7);
    // These changes are made to the window's own copy of the record, which SaveSeeds later passes
    // on whole.
    if (FEntryType == 1)
        rRR.Playertype = -1;
    if (FEntryType == 3) {
        rRR.Playertype = 5;
        iPt = 5;
    }
    FillPlayerTypes();
    FillCandidates();
    SetShownTitle(*this, rRR.Title);
    SetShownTitle(ChildFrame(*this), ShownTitle(*this));
    LoadSavedSeeds();
    ShowRows();
    ShowStatus();
    Command(u"cmdClearRR"_s)->setVisible(true);
    if (singles)
        PostMessage(this, msg::seedwindow::FillTourFilter);
}

// Uses FEntryType, so it must run after WMInitSeedingRR has set it. Each item carries its player
// type as data, which becomes iPt when the user picks it.
void TfrmSeed::FillPlayerTypes()
{
    cmbPlayerType->clear();
    if (FEntryType == 7)
        return;
    // Teams of four offer the singles' player types, triples their own.
    const int listed = FEntryType == 4 ? 0 : FEntryType == 5 ? 2 : FEntryType;
    for (const TQovListItem& type : PlayerTypesForEntryType(RegEntryTypeOf(listed), true))
        cmbPlayerType->addItem(type.Text, type.Object);
    cmbPlayerType->setCurrentIndex(0);
}

// Both records exist as members, but sType decides which one counts; the other keeps its initial
// values.
int TfrmSeed::SeededId() const
{
    return sType == TQovSeedtype::stRoundRobin ? rRR.Id : dTour.Id;
}

// Runs from the posted message, after the candidates have been listed once. If the query fails,
// the box keeps what it had, as it is cleared only after success.
void TfrmSeed::WMFillTourFilter(WinMessageEvent&)
{
    TQovStringList filters;
    if (const Result<void> filled =
            TQovList::FillTourfilter(FConnection, filters, TFilterlisttype::ftSingles, u"<select tour filter>"_s);
        !filled) {
        ShowFailure(filled.error());
        return;
    }
    cmbTfilter->clear();
    for (const TQovStringItem& item : filters)
        cmbTfilter->addItem(item.Text, item.Id);
    cmbTfilter->setCurrentIndex(0);
}

// Rebuilds the candidate list from the database with the current entry type, player type, filter
// and sort order. Lines taken out earlier by seeding or by the Delete key come back if the query
// still returns them; PutEntry then refuses an entry that is already in a row.
void TfrmSeed::FillCandidates()
{
    // Without a loaded record there is nothing to list candidates for.
    if (SeededId() <= 0)
        return;
    const WaitCursor wait;
    TQovStringList entries;
    // isVisibleTo asks whether the box would show if this window were visible, so the answer holds
    // even while the window itself is hidden. A hidden filter counts as 0, whatever it last held.
    const int filter = cmbTfilter->isVisibleTo(this) ? cmbTfilter->currentData().toInt() : 0;
    if (const Result<void> filled =
            ListSeedCandidates(FConnection, entries, FEntryType, iPt, filter, ReadPlayerSortOrder());
        !filled) {
        ShowFailure(filled.error());
        return;
    }
    // Cleared after the query has succeeded, so a failure leaves the old lines in place.
    lstPlayers->clear();
    for (const TQovStringItem& entry : entries) {
        auto* line = new QListWidgetItem(entry.Text, lstPlayers);
        // The entry id travels with the line; choosing, dropping and random seeding read it back
        // from this role.
        line->setData(Qt::UserRole, entry.Id);
    }
    ShowStatus();
    if (entries.empty())
        ShowInfo(u"No players or teams of the chosen type in database.\r\nPlease add before you continue"_s);
}

// A failed lookup shows its message here and yields an empty text, so the caller still places the
// entry, with no name beside it.
QString TfrmSeed::EntryText(int AEntryId) const
{
    const Result<QString> text = SeedEntryText(FConnection, FEntryType, iPt, AEntryId);
    if (!text) {
        ShowFailure(text.error());
        return QString();
    }
    return text.value();
}

// The duplicate test comes first, which gives the user a message and saves looking up the text of
// an entry that will be refused.
TSeedRows::TPut TfrmSeed::PutEntry(int ARow, int AEntryId)
{
    if (FRows.Contains(AEntryId)) {
        ShowError(u"Operation aborted, player exist in grid!"_s);
        return TSeedRows::TPut::Duplicate;
    }
    return FRows.Put(ARow, AEntryId, EntryText(AEntryId));
}

// Puts the stored seeds into their numbered rows without emptying the rows first, so callers start
// from fresh or emptied rows. If reading fails, the rows stay as they are.
void TfrmSeed::LoadSavedSeeds()
{
    const Result<TQovSeedinglist> seeds = sType == TQovSeedtype::stRoundRobin
        ? TRoundRobinData::GetSeeds(FConnection, rRR.Id)
        : TQovDraw(FConnection).GetSeeds(dTour.Id);
    if (!seeds) {
        ShowFailure(seeds.error());
        return;
    }
    for (const TQovSeeds& seed : seeds.value())
        FRows.PutSaved(seed.Seed, seed.PlayerId, EntryText(seed.PlayerId));
}

// Redraws the whole grid from FRows. Call it after any change to the rows, because the grid does
// not follow them by itself.
void TfrmSeed::ShowRows()
{
    // One more than the seeds, for the header in row 0. Grid row numbers therefore equal seed
    // numbers: 8 seeds give 9 grid rows, and seed 1 stands in row 1.
    strSeed->SetRowCount(FRows.Count() + 1);
    for (int row = 1; row <= FRows.Count(); ++row) {
        strSeed->SetCell(SeedColumn, row, QString::number(row), 0, Qt::AlignRight | Qt::AlignVCenter);
        strSeed->SetCellColors(SeedColumn, row, QColor(), Qt::red);
        strSeed->SetCellBold(SeedColumn, row, true);
        strSeed->SetCell(EntryColumn, row, FRows.Row(row).Text, FRows.Row(row).EntryId);
    }
}

void TfrmSeed::ShowStatus()
{
    stBar->SetPanelText(0, Format(u"Players: %d - Number of seeds: %d"_s, {lstPlayers->count(), FRows.Count()}));
}

void TfrmSeed::ChooseCurrentCandidate()
{
    QListWidgetItem* line = lstPlayers->currentItem();
    if (!line)
        return;
    // Row numbers start at 1, which leaves 0 free to mean that no row is empty.
    const int row = FRows.FirstEmptyRow();
    if (row == 0) {
        ShowError(u"No available row, list of seeded players are full!\r\nTo replace a seeded player, drag player "
                  "from the list on the right side\r\nand drop the player into the row of your choice."_s);
        return;
    }
    PutEntry(row, line->data(Qt::UserRole).toInt());
    // The line goes also when its entry was seeded already.
    delete line;
    ShowRows();
}

// The entry comes from the list's current line, not from the data carried by the drag. Unlike a
// double click, a refused entry keeps its line in the list.
void TfrmSeed::DropCurrentCandidate(int ARow)
{
    QListWidgetItem* line = lstPlayers->currentItem();
    if (!line || PutEntry(ARow, line->data(Qt::UserRole).toInt()) != TSeedRows::TPut::Placed)
        return;
    // Deleting a QListWidgetItem also takes it out of its list.
    delete line;
    ShowRows();
}

// Replaces the whole seed list with random candidates. The refusal test must come before the rows
// are emptied, so that a refused request leaves the present seeds untouched.
void TfrmSeed::RandomSeeds()
{
    const int lines = lstPlayers->count();
    if (const QString refusal = RandomSeedRefusal(lines, FRows.Count()); !refusal.isEmpty()) {
        ShowError(refusal);
        return;
    }
    FRows.EmptyAll();
    TRandomEngine engine;
    // The picks are line numbers in the candidate list, not entry ids. The list must stay
    // unchanged until every pick has been read.
    std::vector<int> picks = RandomSeedPicks(lines, FRows.Count(), engine);
    for (const int pick : picks) {
        const int entry = lstPlayers->item(pick)->data(Qt::UserRole).toInt();
        FRows.PutFirstEmpty(entry, EntryText(entry));
    }
    std::ranges::sort(picks, std::greater<>());
    for (const int pick : picks)
        delete lstPlayers->takeItem(pick);
    ShowRows();
}

void TfrmSeed::SaveSeeds()
{
    QAction* save = Command(u"cmdSaveAsA"_s);
    // Keeps a second save from being started by the button while this one runs. It is enabled
    // again before the result is tested, so a failed save can be repeated.
    save->setEnabled(false);
    const bool roundRobin = sType == TQovSeedtype::stRoundRobin;
    const Result<void> saved =
        roundRobin ? SaveRoundRobinSeeds(FConnection, rRR, FRows) : SaveTournamentSeeds(FConnection, dTour, FRows);
    save->setEnabled(true);
    if (!saved) {
        ShowFailure(saved.error());
        return;
    }
    // The owner is told after a successful save alone. Each kind has its own message, and both
    // carry the id in LParam.
    if (roundRobin)
        SendMessage(hOwner, msg::drawwindow::RoundRobinCleared, 0, rRR.Id);
    else
        SendMessage(hOwner, msg::drawwindow::Reload, msg::drawwindow::rlOpenTournament, dTour.Id);
}

// Drops unsaved changes by reading the stored seeds again. The candidate list is left alone, so
// lines already removed from it do not return.
void TfrmSeed::RefreshSeeds()
{
    FRows.EmptyAll();
    LoadSavedSeeds();
    ShowRows();
}

void TfrmSeed::DeleteCurrentSeed()
{
    // The grid's current row serves directly as the seed row, since both count from 1. The grid is
    // redrawn after a failure too.
    if (const Result<void> deleted = DeleteSeedOfRow(FConnection, SeededId(), FRows, strSeed->Row(), sType);
        !deleted)
        ShowFailure(deleted.error());
    ShowRows();
}

void TfrmSeed::RemoveCurrentCandidate()
{
    // With no current line this deletes a null pointer, which does nothing. The entry leaves the
    // list on screen but not the database, so the next FillCandidates can bring it back.
    delete lstPlayers->currentItem();
}

// Accepts a drag from the candidate list alone, over the player column and below the header. ARow
// is filled in by MouseToCell and is meant for use when the result is true.
bool TfrmSeed::AcceptsDrop(QObject* ASource, const QPoint& APosition, int& ARow) const
{
    int column = 0;
    return ASource == lstPlayers && strSeed->MouseToCell(APosition, column, ARow) && column == EntryColumn
           && ARow >= strSeed->FixedRows();
}

bool TfrmSeed::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == strSeed->viewport()) {
        int row = 0;
        switch (AEvent->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(AEvent);
            AnswerDragOver(*drag, AcceptsDrop(drag->source(), drag->position().toPoint(), row));
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(AEvent);
            if (AcceptsDrop(drop->source(), drop->position().toPoint(), row)) {
                // After a move the list view would remove the dragged selection itself, on top of
                // the line that DropCurrentCandidate deletes. A copy leaves the removal to that
                // method.
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
                DropCurrentCandidate(row);
            }
            // Returned for a refused drop as well, so the grid's own drop handling never sees the
            // event.
            return true;
        }
        default:
            return QWidget::eventFilter(AWatched, AEvent);
        }
    }
    if (AEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
        if (AWatched == strSeed) {
            DeleteCurrentSeed();
            return true;
        }
        if (AWatched == lstPlayers) {
            RemoveCurrentCandidate();
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

TfrmSeed* ShowSeedWindow(int AId, QWidget* AOwner, QMdiArea* AArea, DbConnection& AConnection, TQovSeedtype AKind)
{
    auto* window = new TfrmSeed(AConnection);
    // Must precede the start message, whose handler also puts the title on the frame around the
    // window. The window is returned even when the handler stopped early, for instance for want of
    // seeds.
    ShowAsChild(*window, AArea);
    SendMessage(window,
                AKind == TQovSeedtype::stRoundRobin ? msg::seedwindow::InitSeedingRR : msg::seedwindow::InitSeeding,
                PointerParam(AOwner), AId);
    return window;
}

}  // namespace qov
