/*
 * Runs two worksheet pages: one where the user builds round-robin groups out of a list of teams,
 * and one that lists youth players with their groups. On the team page FSheet holds the state; the
 * buttons, spin edits and drops change the sheet first, and ShowSheet then rewrites the grid from
 * it, so nothing is read back from the grid. The teams list belongs to the caller, but placing
 * teams at random also removes items from it. NewTeamList has to run once before the other
 * controls are enabled.
 */
#include "ui/roundrobin/TeamRoundRobinPage.h"

#include "domain/roundrobin/TeamGroups.h"
#include "domain/util/MessageBoxes.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qov {

namespace {

// A Windows colour value keeps blue in its high byte and red in its low one, so $F4F8E8 splits
// into blue F4, green F8 and red E8, and QColor takes them in the opposite order.
const QColor kSeededRowShade(0xE8, 0xF8, 0xF4);  // $F4F8E8 as a Windows colour value

QPushButton* TeamRRButton(const char* AName, const QString& AHint, QWidget* AParent)
{
    auto* button = new QPushButton(AHint, AParent);
    button->setObjectName(QString::fromLatin1(AName));
    button->setToolTip(AHint);
    return button;
}

// Rows are counted with the heading, so ResetRows(2) leaves one blank data row. The grid is handed
// back so that a page can create and set it up in one expression; AWidths must not hold more
// entries than AHeaders.
TQovGrid* TeamRRGridSetup(TQovGrid* AGrid, const char* AName, const QStringList& AHeaders,
                          std::initializer_list<int> AWidths)
{
    AGrid->setObjectName(QString::fromLatin1(AName));
    AGrid->SetColCount(static_cast<int>(AHeaders.size()));
    AGrid->SetHeaders(AHeaders);
    int col = 0;
    for (int width : AWidths)
        AGrid->SetColWidths(col++, width);
    AGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AGrid->ResetRows(2);
    return AGrid;
}

// An item without user data gives id 0, because an empty QVariant converts to 0.
TTeamItem TeamOfItem(const QListWidgetItem& AItem)
{
    return {AItem.text(), AItem.data(Qt::UserRole).toInt()};
}

}  // namespace

// --- TPowerOfTwoSpinBox --------------------------------------------------------

void TPowerOfTwoSpinBox::stepBy(int ASteps)
{
    // The arrows, the arrow keys and the wheel all come through stepBy. setValue emits
    // valueChanged only when the number really changes, and that signal is what starts a new
    // worksheet.
    setValue(PowerOfTwoStep(value(), ASteps, minimum(), maximum()));
}

// --- TTeamRRGrid -----------------------------------------------------------------

bool TTeamRRGrid::AcceptsDragFrom(const QObject* ASource)
{
    // A drag from another application has a null source; the cast then yields null and the name is
    // not touched. The name must match the object name the host gives its teams list.
    return qobject_cast<const QListWidget*>(ASource) && ASource->objectName() == u"lstTeams";
}

void TTeamRRGrid::dragEnterEvent(QDragEnterEvent* AEvent)
{
    // The cell under the mouse is not checked yet: Qt sends no move events after a refused enter,
    // so a drag entering over an unsuitable spot would otherwise stay refused for the whole grid.
    if (AcceptsDragFrom(AEvent->source()))
        AEvent->acceptProposedAction();
    else
        AEvent->ignore();
}

void TTeamRRGrid::dragMoveEvent(QDragMoveEvent* AEvent)
{
    int col = 0;
    int row = 0;
    if (AcceptsDragFrom(AEvent->source()) && MouseToCell(AEvent->position().toPoint(), col, row))
        AEvent->acceptProposedAction();
    else
        AEvent->ignore();
}

void TTeamRRGrid::dropEvent(QDropEvent* AEvent)
{
    int col = 0;
    int row = 0;
    const auto* list = qobject_cast<const QListWidget*>(AEvent->source());
    // The order of the tests matters: for a source that is no list the pointer is null, and
    // AcceptsDragFrom refuses it before currentItem is reached. The team is taken from the list's
    // current item, not from the mime data.
    if (!AcceptsDragFrom(list) || !list->currentItem() || !MouseToCell(AEvent->position().toPoint(), col, row)) {
        AEvent->ignore();
        return;
    }
    AEvent->acceptProposedAction();
    if (OnTeamDropped)
        OnTeamDropped(row, *list->currentItem());
}

// --- TTeamRoundRobinPage ---------------------------------------------------------

TTeamRoundRobinPage::TTeamRoundRobinPage(QListWidget& ATeams, QWidget* AParent) : QWidget(AParent), FTeams(ATeams)
{
    setObjectName(QStringLiteral("tbTrr"));
    FTeams.setDragEnabled(true);
    FTeams.setDragDropMode(QAbstractItemView::DragOnly);

    cmdNewRRt = TeamRRButton("cmdNewRRt", QStringLiteral("New..."), this);
    spTeamRR = new QSpinBox(this);
    spTeamRR->setObjectName(QStringLiteral("spTeamRR"));
    spTeamRR->setRange(8, 64);
    spTeamRR->setValue(25);
    // Without this, each valid number passed while typing would emit valueChanged and throw away
    // the worksheet.
    spTeamRR->setKeyboardTracking(false);
    spGrpsRR = new TPowerOfTwoSpinBox(this);
    spGrpsRR->setObjectName(QStringLiteral("spGrpsRR"));
    spGrpsRR->setRange(2, 16);
    spGrpsRR->setValue(8);
    spSeedRR = new TPowerOfTwoSpinBox(this);
    spSeedRR->setObjectName(QStringLiteral("spSeedRR"));
    spSeedRR->setRange(2, 16);
    spSeedRR->setValue(8);
    // Group and seed counts are powers of two: only the arrows set them.
    for (QSpinBox* spin : {static_cast<QSpinBox*>(spGrpsRR), static_cast<QSpinBox*>(spSeedRR)})
        spin->findChild<QLineEdit*>()->setReadOnly(true);
    labTig = new QLabel(this);
    labTig->setObjectName(QStringLiteral("labTig"));
    labTig->setToolTip(QStringLiteral("Teams pr. group"));
    cmdAddTrr = TeamRRButton("cmdAddTrr", QStringLiteral("Add teams by random"), this);
    cmdRndRRt = TeamRRButton("cmdRndRRt", QStringLiteral("Randomize non seeded teams"), this);
    auto* cmdSaveRRto = TeamRRButton("cmdSaveRRto", QStringLiteral("Save Round Robin"), this);
    cmdSaveRRto->setVisible(false);
    cmdSaveRRto->setEnabled(false);
    // These stay disabled until NewTeamList has set up a sheet for them to work on.
    for (QWidget* control : std::initializer_list<QWidget*>{spTeamRR, spGrpsRR, spSeedRR, cmdAddTrr, cmdRndRRt})
        control->setEnabled(false);

    strRRt = new TTeamRRGrid(this);
    TeamRRGridSetup(strRRt, "strRRt",
                    {QStringLiteral("No"), QStringLiteral("Team"), QStringLiteral("Seed"), QStringLiteral("Group")},
                    {34, 207, 40, 37});
    strRRt->setAcceptDrops(true);
    strRRt->viewport()->setAcceptDrops(true);
    strRRt->setDragDropMode(QAbstractItemView::DropOnly);

    auto* layout = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Teams"), spTeamRR);
    form->addRow(QStringLiteral("Groups"), spGrpsRR);
    form->addRow(QStringLiteral("Seeds"), spSeedRR);
    auto* tpg = new QLabel(QStringLiteral("Tpg"), this);
    tpg->setToolTip(labTig->toolTip());
    form->addRow(tpg, labTig);
    side->addWidget(cmdNewRRt);
    side->addLayout(form);
    for (QPushButton* button : {cmdAddTrr, cmdRndRRt, cmdSaveRRto})
        side->addWidget(button);
    side->addStretch();
    layout->addLayout(side);
    layout->addWidget(strRRt, 1);

    connect(cmdNewRRt, &QPushButton::clicked, this, &TTeamRoundRobinPage::NewTeamList);
    connect(cmdAddTrr, &QPushButton::clicked, this, &TTeamRoundRobinPage::AddTeamsAtRandom);
    connect(cmdRndRRt, &QPushButton::clicked, this, &TTeamRoundRobinPage::RandomizeUnseededTeams);
    // Connected after the starting values are set, so building the page starts no worksheet. Later
    // each change of a count discards the teams already placed, since the rows and groups depend
    // on all three numbers.
    for (QSpinBox* spin : {spTeamRR, static_cast<QSpinBox*>(spGrpsRR), static_cast<QSpinBox*>(spSeedRR)})
        connect(spin, &QSpinBox::valueChanged, this, [this] {
            ShowTeamsPerGroup();
            NewTeamList();
        });
    strRRt->OnTeamDropped = [this](int ARow, const QListWidgetItem& AItem) { DropTeam(ARow, AItem); };
    ShowTeamsPerGroup();
}

void TTeamRoundRobinPage::ShowTeamsPerGroup()
{
    // Rounded up: the starting 25 teams in 8 groups show 4. The divisor is at least 2 by the range
    // of spGrpsRR.
    labTig->setText(QString::number(CeilDiv(spTeamRR->value(), spGrpsRR->value())));
}

void TTeamRoundRobinPage::NewTeamList()
{
    FSheet.Clear();
    // Seeds come before groups here, unlike the order on the page; all three are plain ints, so a
    // swap would still compile.
    FSheet.Setup(spTeamRR->value(), spSeedRR->value(), spGrpsRR->value());
    ShowSheet();
    for (QWidget* control : std::initializer_list<QWidget*>{spTeamRR, spGrpsRR, spSeedRR, cmdAddTrr, cmdRndRRt})
        control->setEnabled(true);
    // The list may have lost items to an earlier AddTeamsAtRandom, so the host is asked to fill it
    // again for the empty sheet.
    if (OnRefreshTeams)
        OnRefreshTeams();
}

void TTeamRoundRobinPage::AddTeamsAtRandom()
{
    std::vector<TTeamItem> list;
    for (int i = 0; i < FTeams.count(); ++i)
        list.push_back(TeamOfItem(*FTeams.item(i)));
    // The call takes the placed teams out of the vector, and what remains in it is compared with
    // the list below. On an error the list keeps all its items.
    if (const Result<void> placed = FSheet.PlaceTeamsAtRandom(list, FRandom); !placed) {
        ShowError(placed.error());
        return;
    }
    FSheet.DistributeTeamsToGroups();
    ShowSheet();
    // The teams placed leave the list.
    for (int i = FTeams.count() - 1; i >= 0; --i) {
        // Runs from the end because taking an item shifts those after it. Id and name must both
        // match; of two identical items, both stay while one copy is unplaced. takeItem passes
        // ownership to the caller, hence the delete.
        const TTeamItem team = TeamOfItem(*FTeams.item(i));
        if (std::none_of(list.begin(), list.end(), [&](const TTeamItem& AKept) {
                return AKept.Id == team.Id && AKept.Name == team.Name;
            }))
            delete FTeams.takeItem(i);
    }
    if (OnTeamsListChanged)
        OnTeamsListChanged();
}

void TTeamRoundRobinPage::RandomizeUnseededTeams()
{
    if (const Result<void> shuffled = FSheet.ShuffleUnseededTeams(FRandom); !shuffled) {
        ShowError(shuffled.error());
        return;
    }
    // The groups are dealt again because the shuffle has changed which team stands where.
    FSheet.DistributeTeamsToGroups();
    ShowSheet();
}

void TTeamRoundRobinPage::InsertTeam(const QListWidgetItem& AItem)
{
    const TTeamItem team = TeamOfItem(AItem);
    // Duplicates are found by name alone, not by id. Unlike a random placement, this leaves the
    // item in the teams list.
    if (FSheet.Contains(team.Name)) {
        ShowError(QStringLiteral("Team exists in list !"));
        return;
    }
    if (FSheet.InsertIntoFirstEmptyRow(team) == 0) {
        ShowError(QStringLiteral("Failed to insert %1, no available row!").arg(team.Name));
        return;
    }
    ShowSheet();
}

void TTeamRoundRobinPage::DropTeam(int ARow, const QListWidgetItem& AItem)
{
    // Three outcomes: an error is shown, true redraws the sheet, and false means nothing changed,
    // so the drop passes silently.
    const Result<bool> dropped = FSheet.DropOnRow(ARow, TeamOfItem(AItem));
    if (!dropped)
        ShowError(dropped.error());
    else if (dropped.value())
        ShowSheet();
}

void TTeamRoundRobinPage::ShowSheet()
{
    strRRt->ResetRows(FSheet.RowCount());
    // Row 0 is the heading. The team id is stored with the name cell, and a seed or group of 0
    // means none and shows blank.
    for (int row = 1; row <= FSheet.Teams(); ++row) {
        const TTeamRRRow& line = FSheet.Row(row);
        strRRt->SetCell(0, row, QString::number(row));
        strRRt->SetCell(1, row, line.Name, line.Team);
        strRRt->SetCell(2, row, line.Seed > 0 ? QString::number(line.Seed) : QString());
        strRRt->SetCell(3, row, line.Group > 0 ? QString::number(line.Group) : QString());
        if (line.Seed > 0)
            for (int col = 0; col < strRRt->ColCount(); ++col)
                strRRt->SetCellColors(col, row, kSeededRowShade, QColor());
    }
}

// --- TYouthRoundRobinPage --------------------------------------------------------

TYouthRoundRobinPage::TYouthRoundRobinPage(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("tbYouth"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("For youth singles only - 8 groups, 2 players pr.  country"), this));
    strYouth = TeamRRGridSetup(new TQovGrid(this), "strYouth",
                               {QStringLiteral("No"), QStringLiteral("Country"), QStringLiteral("Player"),
                                QStringLiteral("Group")},
                               {34, 207, 50, 50});
    layout->addWidget(strYouth, 1);
}

void TYouthRoundRobinPage::ShowTeams(const std::vector<TYouthTeam>& ATeams)
{
    const std::vector<TYouthRRRow> rows = YouthRoundRobinRows(ATeams);
    // One more than the players, for the heading row.
    strYouth->ResetRows(static_cast<int>(rows.size()) + 1);
    int row = 1;
    for (const TYouthRRRow& player : rows) {
        strYouth->SetCell(0, row, QString::number(row));
        strYouth->SetCell(1, row, player.Country);
        strYouth->SetCell(2, row, player.Player);
        strYouth->SetCell(3, row, player.Group > 0 ? QString::number(player.Group) : QString());
        ++row;
    }
}

}  // namespace qov
