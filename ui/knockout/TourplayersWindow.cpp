/*
 * A tool window that lists the players, pairs, teams or triples that can be entered, and puts them
 * into a knockout draw, a round robin or a pentathlon sheet. One of the Init methods must run
 * first: it sets target, mode and player type, and DoLoad then sets up the filters and loads the
 * list. Entries leave by drag and drop, by Enter or double-click, or all at once in random order.
 * A knockout sheet is called directly, while the other two targets get window messages, and a full
 * round robin answers with a message that event() turns into a flag.
 */
#include "ui/knockout/TourplayersWindow.h"

#include "domain/knockout/TourplayerRules.h"
#include "domain/util/EntryIds.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawDragData.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "storage/knockout/TourEntryLists.h"
#include "storage/records/QovList.h"
#include "storage/records/QovTeam.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/players/AddPlayersWindow.h"
#include "ui/players/MaintenanceWindow.h"
#include "ui/players/TourfilterDialog.h"
#include "ui/shell/MainRoutines.h"
#include "ui/widgets/PlayerSortMenu.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/TitleWidth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qov {

namespace {

// Each line carries its entry id and icon index as item data, so lines are found by id and never
// by their text.
constexpr int LineIdRole = Qt::UserRole;
constexpr int LineIconRole = Qt::UserRole + 1;

const QString ByeLine = u"bye"_s;

// The colours of the line icons, by icon index: players of even and odd
// player types, pairs likewise, mixed pairs, teams, triples.
const QColor TourplayerIconColours[] = {QColor(0x2f, 0x6f, 0xc0), QColor(0xc0, 0x3f, 0x8f), QColor(0x3f, 0x9f, 0x4f),
                                        QColor(0x9f, 0x6f, 0x2f), QColor(0x7f, 0x4f, 0xbf), QColor(0x5f, 0x5f, 0x5f),
                                        QColor(0x2f, 0x9f, 0x9f)};

// A line of the list: odd rows tinted, the icon at the left, the first
// character in bold and the rest in the normal weight.
class TTourplayerLineDrawing : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the whole line without calling the base class, so selection, row tint and focus frame
    // are handled here as well.
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const QRect rect = AOption.rect;
        const bool selected = AOption.state.testFlag(QStyle::State_Selected);
        // The view uses the same painter for its other lines; restore at the end keeps pen, brush
        // and font changes from reaching them.
        APainter->save();
        if (selected)
            APainter->fillRect(rect, AOption.palette.highlight());
        else
            APainter->fillRect(rect, AIndex.row() % 2 == 1 ? QColor(0xea, 0xf4, 0xff) : AOption.palette.base().color());
        // Keeps the index inside the seven colours above, whatever the item holds.
        const int icon = std::clamp(AIndex.data(LineIconRole).toInt(), 0, 6);
        // The circle leaves 3 pixels above and below: a row 20 high gives a side of 14. Very low
        // rows still get 6.
        const int side = std::max(6, rect.height() - 6);
        const QRect iconRect(rect.left() + 3, rect.top() + (rect.height() - side) / 2, side, side);
        APainter->setRenderHint(QPainter::Antialiasing);
        APainter->setPen(Qt::NoPen);
        APainter->setBrush(TourplayerIconColours[icon]);
        APainter->drawEllipse(iconRect);
        APainter->setPen(selected ? AOption.palette.highlightedText().color() : AOption.palette.text().color());
        const QString text = AIndex.data(Qt::DisplayRole).toString();
        QFont bold = AOption.font;
        bold.setBold(true);
        // In a 20 pixel row starting at x 0 the circle covers 3 to 16, so the text starts at 19.
        // After the bold first character x moves on by that character's width in the bold font,
        // not the normal one, or the rest would overlap it.
        int x = iconRect.right() + 3;
        if (!text.isEmpty()) {
            APainter->setFont(bold);
            const QString first = text.left(1);
            APainter->drawText(QRect(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignVCenter, first);
            x += QFontMetrics(bold).horizontalAdvance(first);
            APainter->setFont(AOption.font);
            APainter->drawText(QRect(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignVCenter,
                               text.mid(1, 255));
        }
        if (AOption.state.testFlag(QStyle::State_HasFocus)) {
            APainter->setBrush(Qt::NoBrush);
            APainter->setPen(QPen(AOption.palette.text().color(), 1, Qt::DotLine));
            APainter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
        APainter->restore();
    }
};

// Team modes fall into the default too, but FillTeams and LoadList deal with them and return
// before they ask for a kind.
TTourEntryKind EntryKindOfMode(int AMode)
{
    switch (AMode) {
    case tpmPairs:
    case tpmMixedYouth:
    case tpmMixedPairs:
    case tpmRRPairs:
    case tpmRRMixedPairs:
        return TTourEntryKind::Pairs;
    case tpmTeamsOfFour:
    case tpmRRTeamsOfFour:
        return TTourEntryKind::TeamsOfFour;
    case tpmTriples:
    case tpmRRTriples:
        return TTourEntryKind::Triples;
    default:
        return TTourEntryKind::Players;
    }
}

}  // namespace

// --- TTourplayerList ---------------------------------------------------------

TTourplayerList::TTourplayerList(QWidget* AParent) : QListWidget(AParent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// Replaces the view's own drag, which could remove the row itself after a move. Here the row
// stays, and OnDragEnded decides what happens to it.
void TTourplayerList::startDrag(Qt::DropActions)
{
    std::unique_ptr<QMimeData> data = OnDragData ? OnDragData() : nullptr;
    if (!data)
        return;
    auto* drag = new QDrag(this);
    // The drag takes over ownership of the data, hence the release.
    drag->setMimeData(data.release());
    // Returns when the drag is over. IgnoreAction means that no target took it, which is passed on
    // as "not dropped".
    const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    if (OnDragEnded)
        OnDragEnded(done != Qt::IgnoreAction);
}

// Enter and Delete are consumed when a callback is set for them; without one they reach the list's
// normal handling.
void TTourplayerList::keyPressEvent(QKeyEvent* AEvent)
{
    if ((AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) && OnInsert) {
        OnInsert();
        return;
    }
    if (AEvent->key() == Qt::Key_Delete && OnDelete) {
        OnDelete();
        return;
    }
    QListWidget::keyPressEvent(AEvent);
}

void TTourplayerList::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    QListWidget::mouseDoubleClickEvent(AEvent);
    if (currentItem() && OnInsert)
        OnInsert();
}

// --- TfrmTourplayers ---------------------------------------------------------

TfrmTourplayers::TfrmTourplayers(DbConnection& AConnection, QWidget* AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::WindowStaysOnTopHint), FConnection(AConnection), FSort(ReadPlayerSortOrder())
{
    setObjectName(u"frmTourplayers"_s);
    setWindowTitle(u"Drag and drop player to tournament"_s);
    // Closing destroys the window, so whoever keeps a pointer to it needs one that notices, as the
    // QPointer in OpenRRPlayersWindow does.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildWindow();
    // The tournament filters don't depend on the mode, so they can be loaded before an Init method
    // runs. The player list stays empty until then.
    FillTourfilters();
}

TfrmTourplayers::~TfrmTourplayers() = default;

void TfrmTourplayers::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    labD = new QLabel(u"Drag and drop player into the draw or doubleclick on a player to insert player into the "
                      "next available space in the draw"_s,
                      this);
    labD->setObjectName(u"labD"_s);
    labD->setWordWrap(true);
    layout->addWidget(labD);

    auto* filters = new QGridLayout;
    chkAll = new QCheckBox(this);
    chkAll->setObjectName(u"chkAll"_s);
    chkAll->setToolTip(u"Enable all playertypes"_s);
    labPlType = new QLabel(u"Show player type"_s, this);
    labPlType->setObjectName(u"labPlType"_s);
    cmbPlayerType = new QComboBox(this);
    cmbPlayerType->setObjectName(u"cmbPlayerType"_s);
    filters->addWidget(chkAll, 0, 0);
    filters->addWidget(labPlType, 0, 1);
    filters->addWidget(cmbPlayerType, 0, 2);
    cmbTeams = new QComboBox(this);
    cmbTeams->setObjectName(u"cmbTeams"_s);
    filters->addWidget(cmbTeams, 1, 0, 1, 3);
    cmbTourfilter = new QComboBox(this);
    cmbTourfilter->setObjectName(u"cmbTourfilter"_s);
    cmdAddFilt = new QPushButton(u"Add tourfilter"_s, this);
    cmdAddFilt->setObjectName(u"cmdAddFilt"_s);
    filters->addWidget(cmbTourfilter, 2, 0, 1, 2);
    filters->addWidget(cmdAddFilt, 2, 2);
    filters->setColumnStretch(2, 1);
    layout->addLayout(filters);

    lstPlayers = new TTourplayerList(this);
    lstPlayers->setObjectName(u"lstPlayers"_s);
    lstPlayers->setToolTip(u"To temorary remove a entry from the list,\r\npress the DEL key on the keyboard"_s);
    // A view doesn't take ownership of its delegate; the list as parent makes sure it is deleted.
    lstPlayers->setItemDelegate(new TTourplayerLineDrawing(lstPlayers));
    lstPlayers->OnDragData = [this] { return SelectedDragData(); };
    lstPlayers->OnDragEnded = [this](bool ADropped) { DragEnded(ADropped); };
    lstPlayers->OnInsert = [this] { InsertSelected(); };
    lstPlayers->OnDelete = [this] { DeleteSelected(); };
    layout->addWidget(lstPlayers, 1);

    chkRem = new QCheckBox(u"Remove on drop or insert"_s, this);
    chkRem->setObjectName(u"chkRem"_s);
    chkRem->setChecked(true);
    layout->addWidget(chkRem);
    labPl = new QLabel(this);
    labPl->setObjectName(u"labPl"_s);
    layout->addWidget(labPl);
    pgBar = new QProgressBar(this);
    pgBar->setObjectName(u"pgBar"_s);
    pgBar->setTextVisible(false);
    pgBar->setMaximumHeight(10);
    layout->addWidget(pgBar);

    auto* buttons = new QHBoxLayout;
    cmdSb = new QToolButton(this);
    cmdSb->setObjectName(u"cmdSb"_s);
    cmdSb->setText(u"Sort"_s);
    cmdSb->setPopupMode(QToolButton::InstantPopup);
    cmdSb->setMenu(NewPlayerSortMenu(cmdSb, [this](int ASort) { ChooseSort(ASort); }));
    cmdAll = new QPushButton(u"Add to draw"_s, this);
    cmdAll->setObjectName(u"cmdAll"_s);
    cmdAll->setToolTip(u"Add all players to draw by random"_s);
    cmdReload = new QPushButton(u"Refresh"_s, this);
    cmdReload->setObjectName(u"cmdReload"_s);
    cmdReload->setToolTip(u"Reload players from database"_s);
    buttons->addWidget(cmdSb);
    buttons->addWidget(cmdAll);
    buttons->addWidget(cmdReload);
    layout->addLayout(buttons);
    auto* players = new QHBoxLayout;
    cmdAddPl = new QPushButton(u"Add player"_s, this);
    cmdAddPl->setObjectName(u"cmdAddPl"_s);
    cmdMaint = new QPushButton(u"Open maintenance screen"_s, this);
    cmdMaint->setObjectName(u"cmdMaint"_s);
    players->addWidget(cmdAddPl);
    players->addWidget(cmdMaint);
    layout->addLayout(players);

    connect(cmdAll, &QPushButton::clicked, this, &TfrmTourplayers::AddAllAtRandom);
    connect(cmdReload, &QPushButton::clicked, this, &TfrmTourplayers::Refresh);
    connect(cmdAddPl, &QPushButton::clicked, this, &TfrmTourplayers::AddPlayer);
    connect(cmdMaint, &QPushButton::clicked, this, &TfrmTourplayers::OpenMaintenanceScreen);
    connect(cmdAddFilt, &QPushButton::clicked, this, &TfrmTourplayers::AddTourfilter);
    // The combos use activated, which fires for the operator's choices and not for setCurrentIndex
    // or refills in code. FillTeams and FillTourfilters can therefore change them without starting
    // a reload.
    connect(cmbTourfilter, &QComboBox::activated, this, [this] { LoadList(); });
    connect(cmbTeams, &QComboBox::activated, this, [this] { LoadList(); });
    // Teams come first: their list depends on the player type, and LoadList reads the team
    // selected in it.
    connect(cmbPlayerType, &QComboBox::activated, this, [this] {
        FillTeams();
        LoadList();
    });
    connect(chkAll, &QCheckBox::toggled, this, [this](bool AChecked) {
        cmbPlayerType->setEnabled(AChecked);
        labPlType->setEnabled(AChecked);
        // Both directions start from "<all types>". When ticked that means every type, when
        // unticked ShownPlayertype goes back to FPlayertype and ignores the combo.
        cmbPlayerType->setCurrentIndex(0);
        FillTeams();
        LoadList();
    });
    resize(320, 520);
}

// DoLoad has to stay last, as it reads the sheet, mode and player type set here.
void TfrmTourplayers::InitForDraw(TDrawSheet& ASheet)
{
    dSheet = &ASheet;
    bDo = true;
    FPlayertype = ASheet.Sheet().Playertype();
    FMode = TourplayersModeOfMatchtype(ASheet.Sheet().Matchtype());
    DoLoad();
}

// Without a sheet, PlaceEntry sends each entry to the tournament window as a message. bRR must be
// set for that, or it refuses.
void TfrmTourplayers::InitForRoundRobin(QWidget* ATournamentWindow, int ARoundRobinId, int AEntrytype)
{
    setWindowTitle(u"Drag and drop player to group"_s);
    labD->setText(u"Drag and drop player into any of the groups or doubleclick on a player to insert player into "
                  "the next available space in the groups"_s);
    hRR = ATournamentWindow;
    FRoundRobinId = ARoundRobinId;
    bRR = true;
    dSheet = nullptr;
    cmdAll->setVisible(true);
    cmdAll->setText(u"Add to RR"_s);
    cmdAll->setToolTip(u"Add players by random into the loaded Round Robin"_s);
    FMode = TourplayersModeOfEntrytype(AEntrytype);
    // Triples of a round robin are those of player type 0; every other
    // list shows every type until one is chosen.
    FPlayertype = FMode == tpmRRTriples ? 0 : -1;
    DoLoad();
}

// bRR is not set here: PlaceEntry tests for the pentathlon mode before it looks at that flag.
void TfrmTourplayers::InitForPentathlon(QWidget* ATournamentWindow)
{
    bDo = false;
    dSheet = nullptr;
    hRR = ATournamentWindow;
    FMode = tpmPentathlon;
    FPlayertype = -1;
    labD->setText(u"Drag and drop the players into the grid or double click to insert at first available line."_s);
    DoLoad();
}

bool TfrmTourplayers::FilterModes() const
{
    return IsPlayerFilterMode(FMode);
}

// A draw has the bye line in every mode but the pentathlon. Without a draw it takes a round robin
// mode that also allows byes. LoadList puts the line at the top.
bool TfrmTourplayers::HasByeLine() const
{
    return bDo ? FMode != tpmPentathlon : TourplayersHasBye(FMode) && IsRoundRobinMode(FMode);
}

bool TfrmTourplayers::HasTarget() const
{
    return dSheet || hRR;
}

// Adapts the filters to the mode and then loads the list. FillTeams must run before LoadList,
// which reads the team combo.
void TfrmTourplayers::DoLoad()
{
    cmbPlayerType->clear();
    const bool teams = FMode == tpmTeams || FMode == tpmRRTeams;
    // The position in the combo is the player type plus one, with 0 for all types: "Boys" at 3
    // stands for type 2.
    if (!teams)
        cmbPlayerType->addItems({u"<all types>"_s, u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s});
    if (FMode == tpmMixedPairs || FMode == tpmRRMixedPairs) {
        cmbPlayerType->addItems({u"Mixed Youth"_s, u"Mixed Pairs"_s});
        // Item 6 is "Mixed Pairs", which by the same rule is type 5, the value ShownPlayertype
        // returns for these modes.
        cmbPlayerType->setCurrentIndex(6);
    }
    // The other modes have their type fixed by ShownPlayertype, so the choice is locked for them.
    const bool types = !teams && FMode != tpmMixedYouth && FMode != tpmMixedPairs && FMode != tpmRRMixedPairs
        && FMode != tpmTriples && FMode != tpmRRTriples;
    chkAll->setEnabled(types);
    cmbPlayerType->setEnabled(types && chkAll->isChecked());
    labPlType->setEnabled(cmbPlayerType->isEnabled());
    cmbTourfilter->setEnabled(FilterModes());
    cmdAddFilt->setEnabled(FilterModes());
    cmdAddPl->setEnabled(FilterModes());
    cmdMaint->setEnabled(FilterModes());
    cmdSb->setEnabled(!teams);
    FillTeams();
    LoadList();
}

// Gives the player type for the queries, -1 meaning no restriction. Mixed modes have a fixed type
// and triples accept 0 or 1. Otherwise the draw's own type applies until the check box is ticked,
// and then the combo: item 4, "Girls", gives 3 and item 0 gives -1.
int TfrmTourplayers::ShownPlayertype() const
{
    switch (FMode) {
    case tpmMixedYouth:
        return 4;
    case tpmMixedPairs:
    case tpmRRMixedPairs:
        return 5;
    case tpmTriples:
    case tpmRRTriples:
        return FPlayertype == 0 || FPlayertype == 1 ? FPlayertype : -1;
    default:
        if (!chkAll->isChecked())
            return FPlayertype;
        return cmbPlayerType->currentIndex() > 0 ? cmbPlayerType->currentIndex() - 1 : -1;
    }
}

// The combo has two uses: in team modes its data is a kind of team from 0 to 2, otherwise a team
// id, with 0 for no team filter. LoadList reads it accordingly.
void TfrmTourplayers::FillTeams()
{
    cmbTeams->clear();
    if (FMode == tpmTeams || FMode == tpmRRTeams) {
        cmbTeams->addItem(u"Teams and countries"_s, 0);
        cmbTeams->addItem(u"Counties - BICC"_s, 1);
        cmbTeams->addItem(u"All"_s, 2);
        // The stored index is clamped because a value outside 0 to 2 would select no item.
        cmbTeams->setCurrentIndex(std::clamp(Setting::TeamTypeIndex.Read(), 0, 2));
        cmbTeams->setEnabled(true);
        return;
    }
    cmbTeams->addItem(u"<select team to filter>"_s, 0);
    const int type = ShownPlayertype();
    // In player modes the teams are offered for types up to 3, which includes -1 for all types.
    // The mixed youth mode has no team filter at all.
    const bool listed = FMode != tpmMixedYouth && (!IsPlayerFilterMode(FMode) || type <= 3);
    cmbTeams->setEnabled(listed);
    if (!listed)
        return;
    const Result<std::vector<TTourEntryLine>> teams = ListTourEntryTeams(FConnection, EntryKindOfMode(FMode), type);
    if (!teams) {
        ShowError(teams.error());
        return;
    }
    for (const TTourEntryLine& team : teams.value())
        cmbTeams->addItem(team.Text, team.Id);
    cmbTeams->setCurrentIndex(0);
}

// Reloads the filters and keeps the operator's choice by its id, since its position may have
// changed. A filter that is gone falls back to the prompt: findData gives -1, which max turns into
// 0.
void TfrmTourplayers::FillTourfilters()
{
    const int chosen = cmbTourfilter->currentData().toInt();
    TQovStringList filters;
    const Result<void> filled =
        TQovList::FillTourfilter(FConnection, filters, TFilterlisttype::ftSingles, u"<select tournament filter>"_s);
    cmbTourfilter->clear();
    for (const TQovStringItem& filter : filters)
        cmbTourfilter->addItem(filter.Text, filter.Id);
    // The prompt normally comes with the list; a failed read can leave the list empty, and the
    // combo still needs an item.
    if (cmbTourfilter->count() == 0)
        cmbTourfilter->addItem(u"<select tournament filter>"_s, 0);
    cmbTourfilter->setCurrentIndex(std::max(0, cmbTourfilter->findData(chosen)));
    if (!filled)
        ShowError(filled.error());
}

void TfrmTourplayers::AddLine(const QString& AText, int AId, int APlayertype)
{
    // Passing the list to the constructor appends the item and gives the list ownership of it.
    auto* item = new QListWidgetItem(AText, lstPlayers);
    item->setData(LineIdRole, AId);
    item->setData(LineIconRole, TourplayersIcon(FMode, APlayertype, AId == ByeId));
}

// Rebuilds the list from the database, so lines taken off by hand or after a drop come back if the
// query still returns them. Team modes have their own list calls and return early; the other modes
// go through one query built from the filters.
void TfrmTourplayers::LoadList()
{
    WaitCursor wait;
    lstPlayers->clear();
    if (HasByeLine())
        AddLine(ByeLine, ByeId, 0);
    const int tournament = dSheet ? dSheet->Sheet().TournamentId() : 0;
    if (FMode == tpmTeams || FMode == tpmRRTeams) {
        TQovStringList teams;
        TQovList list(&teams, FConnection);
        const auto type = TTeam::Teamlisttype(cmbTeams->currentData().toInt());
        const Result<void> filled = FMode == tpmTeams ? list.FillTeamTourList(type, tournament, false)
                                                      : list.FillTeamRRList(type, FRoundRobinId, false);
        // Teams read before an error are still listed; the message comes after them.
        for (const TQovStringItem& team : teams)
            AddLine(team.Text, team.Id, 0);
        if (!filled)
            ShowError(filled.error());
        ShowCount();
        return;
    }
    TTourEntryQuery query;
    query.Kind = EntryKindOfMode(FMode);
    query.Playertype = ShownPlayertype();
    query.Team = cmbTeams->currentData().toInt();
    // In modes without filters the combo is disabled but may still hold a choice, so 0 is passed
    // instead.
    query.Tourfilter = FilterModes() ? cmbTourfilter->currentData().toInt() : 0;
    query.Sort = FSort;
    query.TournamentId = tournament;
    query.RoundRobinId = IsRoundRobinMode(FMode) ? FRoundRobinId : 0;
    // A named filter lists only the players that are not yet in the draw
    // or round robin: without either (the pentathlon sheet) it lists none.
    if (query.Tourfilter > 0 && query.TournamentId <= 0 && query.RoundRobinId <= 0) {
        ShowCount();
        return;
    }
    const Result<std::vector<TTourEntryLine>> lines = ListTourEntries(FConnection, query);
    if (lines) {
        for (const TTourEntryLine& line : lines.value())
            AddLine(line.Text, line.Id, line.Playertype);
    }
    // The count is updated before the error box opens, so the window behind it is already
    // consistent.
    ShowCount();
    if (!lines)
        ShowError(lines.error());
}

std::vector<int> TfrmTourplayers::LineIds() const
{
    std::vector<int> ids;
    ids.reserve(std::size_t(lstPlayers->count()));
    for (int row = 0; row < lstPlayers->count(); ++row)
        ids.push_back(lstPlayers->item(row)->data(LineIdRole).toInt());
    return ids;
}

QString TfrmTourplayers::CountText() const
{
    return labPl->text();
}

void TfrmTourplayers::ShowCount()
{
    labPl->setText(TourplayersCountText(FMode, lstPlayers->count(), HasByeLine()));
}

bool TfrmTourplayers::SelectLine(int ARow)
{
    if (ARow < 0 || ARow >= lstPlayers->count())
        return false;
    lstPlayers->setCurrentRow(ARow);
    return true;
}

std::unique_ptr<QMimeData> TfrmTourplayers::SelectedDragData() const
{
    const QListWidgetItem* item = lstPlayers->currentItem();
    if (!item)
        return nullptr;
    // The bye line can be dragged like the others; DragEnded keeps it in the list afterwards.
    return DrawDropMimeData(TDrawDrop{TDrawDragSource::dsListBox, item->data(LineIdRole).toInt(), 0, {}});
}

// Looks through all boxes of the draw and compares both player ids, as an entry may stand in
// either place. Without a sheet the answer is false.
bool TfrmTourplayers::StandsInSheet(int AId) const
{
    if (!dSheet)
        return false;
    const DrawSheet& sheet = dSheet->Sheet();
    for (int index = 0; index < sheet.BoxCount(); ++index) {
        const TDrawLabel* box = sheet.GetDrawlabel(index);
        if (box && (box->PlayerId1() == AId || box->PlayerId2() == AId))
            return true;
    }
    return false;
}

// Takes the dropped entry off the list if the check box asks for it. The bye stays, since a draw
// can need several of them.
void TfrmTourplayers::DragEnded(bool ADropped)
{
    const QListWidgetItem* item = lstPlayers->currentItem();
    if (!ADropped || !item || !chkRem->isChecked())
        return;
    const int id = item->data(LineIdRole).toInt();
    if (id == ByeId)
        return;
    if (!dSheet) {
        // A group or the pentathlon sheet took the entry (a drop on a
        // standings grid may have removed the line already).
        RemoveLineOfId(id);
        ShowCount();
        return;
    }
    // The sheet takes a drop it then refuses (the entry stands in the draw
    // already, or its row could not be stored): the line stays unless the
    // entry is in the draw now.
    if (StandsInSheet(id) && dSheet->Sheet().LastWriteError().isEmpty()) {
        delete lstPlayers->takeItem(lstPlayers->row(item));
        ShowCount();
    }
}

// Puts one entry into whichever target is set and returns whether the caller may count it as
// placed. InsertSelected and AddAllAtRandom both rely on this before they remove a line. AFill
// marks a call from the random fill.
bool TfrmTourplayers::PlaceEntry(int AId, bool AFill)
{
    if (dSheet) {
        DrawSheet& sheet = dSheet->Sheet();
        if (const TInsertOutcome outcome = sheet.InsertIntoFirstAvailable(AId); outcome != ioPlaced) {
            // An entry that came into the draw another way is no longer
            // one to place: its line goes as a placed one's would.
            if (outcome == ioInDraw && chkRem->isChecked()) {
                RemoveLineOfId(AId);
                ShowCount();
            }
            ShowError(InsertRefusalText(outcome));
            return false;
        }
        // The entry has found a box, but if its row couldn't be stored this counts as not placed
        // and the line stays.
        return sheet.LastWriteError().isEmpty();
    }
    // A bye is placed by a draw sheet alone; the message targets don't get it.
    if (!hRR || AId == ByeId)
        return false;
    if (FMode == tpmPentathlon) {
        // The sheet's refusals are the tournament window's to show.
        SendMessage(hRR, msg::drawwindow::AddPentathlonPlayer, 0, AId);
        return true;
    }
    if (!bRR)
        return false;
    // A full round robin sends RoundRobinFull back while SendMessage is still running, and event()
    // sets the flag. It must be cleared before the call and read right after it, or an earlier
    // answer would count for this entry.
    bRRIsFull = false;
    SendMessage(hRR, msg::drawwindow::AddRoundRobinEntry, AFill ? PointerParam(this) : 0, AId);
    return !bRRIsFull;
}

void TfrmTourplayers::InsertSelected()
{
    const QListWidgetItem* item = lstPlayers->currentItem();
    if (!item)
        return;
    const int id = item->data(LineIdRole).toInt();
    // PlaceEntry may itself delete the line of an entry already in the draw, but it returns false
    // then, so item is not touched again.
    if (PlaceEntry(id, false) && chkRem->isChecked() && id != ByeId) {
        delete lstPlayers->takeItem(lstPlayers->row(item));
        ShowCount();
    }
}

// Takes the line off the list and changes nothing in the database. The bye line can't be removed
// this way.
void TfrmTourplayers::DeleteSelected()
{
    const QListWidgetItem* item = lstPlayers->currentItem();
    if (!item || item->data(LineIdRole).toInt() == ByeId)
        return;
    // takeItem only detaches the item and hands it to the caller, so it has to be deleted here.
    delete lstPlayers->takeItem(lstPlayers->row(item));
    ShowCount();
}

// Removes the first line with this id and stops, since the row numbers shift after a removal. An
// id that is not listed changes nothing.
void TfrmTourplayers::RemoveLineOfId(int AId)
{
    for (int row = 0; row < lstPlayers->count(); ++row)
        if (lstPlayers->item(row)->data(LineIdRole).toInt() == AId) {
            delete lstPlayers->takeItem(row);
            return;
        }
}

// Places the listed entries in random order until they run out or one can't be placed. For a draw,
// the work lies between BeginFill and EndFill. Lines disappear during the run if the check box
// asks for it, and the progress bar moves with those removals, so it stands still when lines are
// kept.
void TfrmTourplayers::AddAllAtRandom()
{
    bRRIsFull = false;
    // The order is made from a copy of the ids, so removing lines during the run doesn't disturb
    // it.
    const std::vector<int> order = RandomFillOrder(LineIds(), HasByeLine(), FRandom);
    if (order.empty() || !HasTarget())
        return;
    WaitCursor wait;
    pgBar->setRange(0, std::max(0, lstPlayers->count() - 1));
    pgBar->setValue(0);
    int taken = 0;
    int sent = 0;
    // The window may be closed while the queue is served: the fill then
    // stops without touching it again.
    const QPointer<TfrmTourplayers> self(this);
    // A fill of the draw lands whole, in one transaction.
    const QPointer<TDrawSheet> sheet = dSheet;
    if (sheet)
        sheet->Sheet().BeginFill(order);
    RunRandomFill(
        order,
        [this, self, &taken, &sent](int AId) {
            // Waiting events are served at the 32nd, 64th and every further 32nd entry, before
            // that entry is placed, which keeps the program responsive in a long fill.
            if (++taken % 32 == 0 && dSheet) {
                dSheet->Sheet().ServeQueue();
                // Serving events may have destroyed this window, so self is tested before any
                // member is used again.
                if (!self)
                    return false;
            }
            // sent counts placed entries, while taken counts attempts; the pentathlon limit
            // applies to the placed ones.
            if (FMode == tpmPentathlon && sent >= PentathlonFillLimit)
                return false;
            if (!HasTarget() || !PlaceEntry(AId, true))
                return false;
            ++sent;
            return true;
        },
        [this](int AId) {
            if (!chkRem->isChecked())
                return;
            RemoveLineOfId(AId);
            pgBar->setValue(pgBar->value() + 1);
            ShowCount();
        });
    // The sheet tells a fill it could not store; the lines taken off for it
    // come back.
    if (sheet && !sheet->Sheet().EndFill() && self)
        LoadList();
}

void TfrmTourplayers::Refresh()
{
    LoadList();
}

// The order is kept for this window's later reloads; it is not written to the settings here.
void TfrmTourplayers::ChooseSort(int ASort)
{
    FSort = ASort;
    LoadList();
}

void TfrmTourplayers::AddTourfilter()
{
    ShowTourfilterDialog(FConnection, this);
    FillTourfilters();
}

// Receives the messages other windows send to this one. Returning true marks them as handled;
// everything else goes to QWidget.
bool TfrmTourplayers::event(QEvent* AEvent)
{
    if (AEvent->type() == WinMessageEvent::eventType()) {
        const auto& message = static_cast<const WinMessageEvent&>(*AEvent);
        if (message.Msg == msg::registerwindow::RefillPlayers) {
            Refresh();
            return true;
        }
        // Reloads the tournament filters alone; the player list waits for RefillPlayers or the
        // operator.
        if (message.Msg == msg::registerwindow::PlayersChanged) {
            FillTourfilters();
            return true;
        }
        if (message.Msg == msg::tourplayers::RoundRobinFull) {
            // PlaceEntry reads this flag as soon as its own SendMessage returns.
            bRRIsFull = true;
            return true;
        }
        if (message.Msg == msg::tourplayers::DroppedOnStandings) {
            if (chkRem->isChecked())
                DeleteSelected();
            return true;
        }
    }
    return QWidget::event(AEvent);
}

void TfrmTourplayers::AddPlayer()
{
    if (!FilterModes())
        return;
    TfrmAddpl* window = OpenAddPlayers(this);
    // Turns the combo position into a player type: "Women" at 2 gives 1. "<all types>" would give
    // -1 and is raised to 0.
    window->Init(std::max(cmbPlayerType->currentIndex() - 1, 0), cmbTeams->currentData().toInt(),
                 cmbTourfilter->currentData().toInt(), this);
}

void TfrmTourplayers::OpenMaintenanceScreen()
{
    if (!FilterModes())
        return;
    // The tournament window that owns this one shows in the main window's area.
    const auto* frame = parentWidget() ? qobject_cast<QMdiSubWindow*>(parentWidget()->parentWidget()) : nullptr;
    // A tournament window outside an MDI area has no such frame, and a null area is passed on.
    OpenMaintenance(frame ? frame->mdiArea() : nullptr, FConnection, ProgramMainWindow());
}

// The width must be final before the move, which lines up the right edges: beside a window 1000
// wide, a width of 320 gives x 680. In a narrower window x is 0. FitToScreen follows the move
// because it works on the final position.
void TfrmTourplayers::ShowBeside(const QWidget& ATournamentWindow)
{
    WidenForTitle(*this);
    resize(size().expandedTo(minimumSizeHint()));
    move(ATournamentWindow.mapToGlobal(QPoint(std::max(0, ATournamentWindow.width() - width()), 0)));
    FitToScreen(*this);
    show();
}

// Replaces the round robin's player window, so at most one is reachable through AWindow at a time.
TfrmTourplayers* OpenRRPlayersWindow(QPointer<TfrmTourplayers>& AWindow, QWidget* ATournamentWindow,
                                     int ARoundRobinId, int AEntrytype, DbConnection& AConnection)
{
    if (AWindow) {
        AWindow->close();
        // Closing alone would delete the window later, through the event loop. Deleting it here
        // makes sure it is gone before its successor is created; if it is gone already, the
        // pointer is null and the delete does nothing.
        delete AWindow.data();
    }
    auto* window = new TfrmTourplayers(AConnection, ATournamentWindow);
    // The caller's pointer is set before the list loads, so it already refers to the new window if
    // loading shows an error.
    AWindow = window;
    window->InitForRoundRobin(ATournamentWindow, ARoundRobinId, AEntrytype);
    window->ShowBeside(*ATournamentWindow);
    return window;
}

}  // namespace qov
