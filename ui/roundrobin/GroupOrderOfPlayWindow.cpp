#include "ui/roundrobin/GroupOrderOfPlayWindow.h"

#include "domain/roundrobin/OrderOfPlayRows.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "domain/util/QovVersion.h"
#include "platform/DbTransaction.h"
#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/DrawEntries.h"
#include "storage/knockout/Headfoot.h"
#include "storage/roundrobin/FixtureRows.h"
#include "storage/roundrobin/GroupRows.h"
#include "storage/roundrobin/RoundRobinEdit.h"
#include "ui/roundrobin/OrderOfPlayStart.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/ToolActions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

namespace {

// Entry types whose grid has the toss, legs, board, time and marker columns.
bool HasFullGrid(int AType)
{
    return (AType >= 0 && AType <= 4) || AType == 7;
}

// Entry types with assignment cards and the settings page.
bool HasCardSettings(int AType)
{
    return AType == 0 || AType == 1 || AType == 2 || AType == 4;
}

constexpr int TeamsType = 7;
constexpr int TeamOfFourType = 3;

const QColor OddRowColour(0xE8, 0xF8, 0xF4);

QString ClosedOwnerText()
{
    return QStringLiteral("The \"Tournament/Round Robin\" parent screen has been closed.\r\nPlease close this window "
                          "and reopen it from the \"Tournament\" screen\r\nif you want to add or edit results.");
}

QString GoneRoundRobinText()
{
    return QStringLiteral("The original Round Robin is no longer accessable, please close this window !");
}

}  // namespace

TfrmRRsched::TfrmRRsched(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FArea(AArea)
{
    setObjectName(QStringLiteral("frmRRsched"));
    setWindowTitle(QStringLiteral("Order of play"));
    // The entry type of the group shown (InitGroup).
    setProperty("Tag", 0);
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tbTools = new QToolBar(this);
    tbTools->setObjectName(QStringLiteral("tbTools"));
    layout->addWidget(tbTools);
    const auto addAction = [this](const char* AName, const QString& ACaption, const QString& AHint,
                                  const std::function<void()>& ASlot) {
        AddToolAction(*tbTools, this, AName, ACaption, AHint, ASlot);
    };
    addAction("cmdClose", QStringLiteral("Close"), QStringLiteral("Close tournament form"),
              [this] { ChildFrame(*this).close(); });
    addAction("cmdAddMarkers", QStringLiteral("Markers"), QStringLiteral("Add markers from players in this group"),
              [this] { AddMarkers(); });
    addAction("cmdToss", QStringLiteral("Toss"), QStringLiteral("Toss"), [this] { TossGroup(); });
    addAction("actBoard", QStringLiteral("N"), QStringLiteral("Set same board on all matches"),
              [this] { SameBoardOnAll(); });
    addAction("actRefreshres", QStringLiteral("Refresh"), QStringLiteral("Refresh"), [this] { RefreshResults(); });

    pgPages = new QTabWidget(this);
    pgPages->setObjectName(QStringLiteral("pgPages"));
    layout->addWidget(pgPages, 1);
    auto* main = new QWidget(pgPages);
    auto* mainLayout = new QVBoxLayout(main);
    strGrid = new TQovGrid(main);
    strGrid->setObjectName(QStringLiteral("strGrid"));
    strGrid->SetColCount(5);
    strGrid->SetHeaders({QStringLiteral("No"), QStringLiteral("Player"), QStringLiteral("No"), QStringLiteral("Player"),
                         QStringLiteral("No")});
    strGrid->ShadeOddRows(OddRowColour);
    strGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    strGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    strGrid->viewport()->installEventFilter(this);
    mainLayout->addWidget(strGrid, 1);
    auto* hint = new QLabel(QStringLiteral("When editing board, time or marker, you must press the ENTER key on the "
                                           "keyboard to save the changes.\r\nRows can be reordered by drag and drop."),
                            main);
    mainLayout->addWidget(hint);
    pgPages->addTab(main, QStringLiteral("Order of play - Assigment cards"));

    auto* settings = new QWidget(pgPages);
    settings->setObjectName(QStringLiteral("tsSettings"));
    auto* form = new QFormLayout(settings);
    txtHeader = new QLineEdit(settings);
    txtHeader->setObjectName(QStringLiteral("txtHeader"));
    txtHeader->setMaxLength(70);
    txtFooter = new QTextEdit(settings);
    txtFooter->setObjectName(QStringLiteral("txtFooter"));
    txtFormat = new QLineEdit(settings);
    txtFormat->setObjectName(QStringLiteral("txtFormat"));
    txtFormat->setMaxLength(50);
    auto* save = new QPushButton(QStringLiteral("Save"), settings);
    save->setObjectName(QStringLiteral("cmdSaveH"));
    connect(save, &QPushButton::clicked, this, &TfrmRRsched::SaveHeaderFooter);
    form->addRow(QStringLiteral("Title"), txtHeader);
    form->addRow(QStringLiteral("Footer"), txtFooter);
    form->addRow(QStringLiteral("Format"), txtFormat);
    form->addRow(QString(), save);
    pgPages->addTab(settings, QStringLiteral("Settings"));
    pgPages->setTabVisible(1, false);

    chkTimer = new QCheckBox(QStringLiteral("Enable timer for refreshing results"), this);
    chkTimer->setObjectName(QStringLiteral("actSetTimer"));
    layout->addWidget(chkTimer);
    stBar = new TQovStatusBar(this);
    stBar->AddPanel(0);
    layout->addWidget(stBar);

    timRefresh = new QTimer(this);
    timRefresh->setObjectName(QStringLiteral("timRefresh"));
    timRefresh->setInterval(RefreshInterval);
    connect(timRefresh, &QTimer::timeout, this, &TfrmRRsched::RefreshResults);
    chkTimer->setChecked(Setting::RRrestimer.Read());
    if (chkTimer->isChecked())
        timRefresh->start();
    connect(chkTimer, &QCheckBox::toggled, this, &TfrmRRsched::SetTimerEnabled);

    connect(strGrid, &TQovGrid::CellClicked, this, [this](int ACol, int ARow) {
        if (ACol == colHomeLegs || ACol == colAwayLegs)
            EnterResult(ARow, ACol);
    });
    connect(strGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
        if (!FFilling && AItem->column() >= colBoard && AItem->column() <= colMarker)
            SaveRow(AItem->row() + 1);
    });
}

int TfrmRRsched::Rows() const
{
    return strGrid->RowCount() - 1;
}

bool TfrmRRsched::InitGroup(int ARRId, int AGroup, TRoundRobin* AGroupControl)
{
    const Result<TRoundRobinData> record = LoadRoundRobinData(FConnection, ARRId);
    if (!record) {
        ShowError(record.error());
        return false;
    }
    FRecord = record.value();
    FGroup = AGroup;
    rrGlob = AGroupControl;
    FBorrowsGroup = AGroupControl != nullptr;
    ConfigureGroupTable(FTable, FRecord);
    const TEntryNamer names = [this](int AEntry) {
        return TDrawfuncs::GetNameForRoundRobin(FRecord.Playertype, AEntry, FConnection);
    };
    if (const Result<QStringList> loaded = LoadRoundRobinGroup(FConnection, ARRId, AGroup, names, FTable); !loaded) {
        ShowError(loaded.error());
        return false;
    }
    if (GroupEntryCount(FTable) < TGroupTable::MinPlaces) {
        ShowError(QStringLiteral("Too few players, 3 players are the minimum number !"));
        return false;
    }
    const int type = FRecord.Playertype;
    setProperty("Tag", type);
    if (HasFullGrid(type)) {
        resize(width() + 270, height());
        stBar->SetPanelText(0, FRecord.Title);
        iNumOfPlayers = FTable.Players();
        txtHeader->setText(FRecord.Header.isEmpty() ? FRecord.Title : FRecord.Header);
        txtFooter->setPlainText(FRecord.Footer.isEmpty() ? QStringLiteral("Please return card to the control desk")
                                                         : FRecord.Footer);
        txtFormat->setText(QStringLiteral("Best of %1 %2")
                               .arg(FRecord.BestOfLegs)
                               .arg(type == TeamsType ? QStringLiteral("sets") : QStringLiteral("legs")));
    }
    if (type == TeamOfFourType || type == TeamsType)
        iNumOfPlayers = 4;
    pgPages->setTabVisible(1, HasCardSettings(type));
    strGrid->setProperty("Tag", AGroup);
    BuildRows(GroupFixtures(FTable));
    if (Rows() > 0 && HasFullGrid(type))
        DoLoadToss();
    if (FRecord.Groups > 1)
        setWindowTitle(GroupTitle(QStringLiteral("Order of play"), AGroup, Setting::Groupletter.Read()));
    FLoaded = true;
    return true;
}

void TfrmRRsched::SetOwner(QWidget* AOwner)
{
    hOwner = AOwner;
    FOwnerGiven = AOwner != nullptr;
    hSender = true;
}

void TfrmRRsched::BuildRows(const TQovRoundList& AFixtures)
{
    const bool full = HasFullGrid(FRecord.Playertype);
    FFilling = true;
    strGrid->ClearRows();
    strGrid->SetColCount(full ? colStart + 1 : colAwayPlace + 1);
    if (full)
        strGrid->SetHeaders({QStringLiteral("No"), QStringLiteral("Player"), QStringLiteral("No"),
                             QStringLiteral("Player"), QStringLiteral("No"), QStringLiteral("Print"),
                             QStringLiteral("Start"), QStringLiteral("Legs"), QStringLiteral("Legs"),
                             QStringLiteral("Board"), QStringLiteral("Time"), QStringLiteral("Marker"),
                             QStringLiteral("Start")});
    strGrid->SetRowCount(int(AFixtures.size()) + 1);
    int row = 0;
    for (const TQovRound& fixture : AFixtures) {
        ++row;
        strGrid->SetCells(colHome, row, fixture.Homeplayer);
        strGrid->SetObjects(colHome, row, fixture.HomeId);
        strGrid->SetCells(colHomePlace, row, QString::number(fixture.Home));
        strGrid->SetCells(colAway, row, fixture.Awayplayer);
        strGrid->SetObjects(colAway, row, fixture.AwayId);
        strGrid->SetCells(colAwayPlace, row, QString::number(fixture.Away));
        for (int col : {colNo, colHomePlace, colAwayPlace})
            strGrid->SetCellBold(col, row, true);
        strGrid->SetCellColors(colNo, row, QColor(), Qt::red);
        strGrid->SetCellColors(colHomePlace, row, QColor(), Qt::blue);
        strGrid->SetCellColors(colAwayPlace, row, QColor(), Qt::blue);
        if (!full)
            continue;
        strGrid->SetCells(colToss, row, QStringLiteral("N"));
        strGrid->SetCellBold(colToss, row, true);
        strGrid->SetCellColors(colToss, row, QColor(), Qt::red);
        for (int col : {colBoard, colTime, colMarker})
            strGrid->SetCells(col, row, QString());
        ShowRowLegs(row);
    }
    FFilling = false;
    if (full)
        // The cards and match sheets of the print column come with the
        // printouts of the round robins.
        strGrid->setColumnHidden(colPrint, true);
    FillRowWidgets();
    Renumber();
    strGrid->resizeColumnsToContents();
    if (full) {
        strGrid->SetColWidths(colMarker, 80);
        strGrid->SetColWidths(colToss, 36);
    }
}

void TfrmRRsched::ShowRowLegs(int ARow)
{
    const int home = FTable.GetPlayerIndex(strGrid->Objects(colHome, ARow));
    const int away = FTable.GetPlayerIndex(strGrid->Objects(colAway, ARow));
    const int homeLegs = FTable.Legs(away, home);
    const int awayLegs = FTable.Legs(home, away);
    const bool filling = FFilling;
    FFilling = true;
    strGrid->SetCells(colHomeLegs, ARow, QString::number(homeLegs));
    strGrid->SetCells(colAwayLegs, ARow, QString::number(awayLegs));
    const QColor played = homeLegs > 0 || awayLegs > 0 ? QColor(Qt::yellow) : QColor();
    for (int col : {colHomeLegs, colAwayLegs}) {
        strGrid->SetCellBold(col, ARow, true);
        strGrid->SetCellColors(col, ARow, played, QColor(Qt::darkBlue));
        strGrid->SetCellHint(col, ARow, QStringLiteral("Click to edit reults"));
    }
    FFilling = filling;
}

bool TfrmRRsched::IsByeRow(int ARow) const
{
    return strGrid->Cells(colAway, ARow) == QStringLiteral("bye");
}

void TfrmRRsched::FillRowWidgets()
{
    const bool full = strGrid->ColCount() > colStart;
    const bool filling = FFilling;
    FFilling = true;
    for (int row = 1; row <= Rows(); ++row) {
        for (int col = 0; col < strGrid->ColCount(); ++col) {
            QTableWidgetItem* item = strGrid->item(row - 1, col);
            if (!item) {
                strGrid->SetCells(col, row, QString());
                item = strGrid->item(row - 1, col);
            }
            const bool editable = col >= colBoard && col <= colMarker && !IsByeRow(row);
            item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
        }
        if (!full)
            continue;
        if (IsByeRow(row)) {
            strGrid->removeCellWidget(row - 1, colToss);
            strGrid->removeCellWidget(row - 1, colStart);
            continue;
        }
        auto* toss = new QComboBox;
        toss->addItems({QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("R")});
        toss->setCurrentText(strGrid->Cells(colToss, row));
        connect(toss, &QComboBox::activated, this, [this, toss] {
            if (const int at = RowOfButton(toss); at > 0)
                SetRowToss(at, toss->currentText());
        });
        strGrid->setCellWidget(row - 1, colToss, toss);
        if (FRecord.Playertype == TeamsType)
            continue;
        auto* start = new QPushButton(QStringLiteral("Start"));
        start->setObjectName(QStringLiteral("cmdStart"));
        connect(start, &QPushButton::clicked, this, [this, start] {
            if (const int at = RowOfButton(start); at > 0)
                StartMatch(at);
        });
        strGrid->setCellWidget(row - 1, colStart, start);
    }
    FFilling = filling;
}

int TfrmRRsched::RowOfButton(const QObject* AButton) const
{
    for (int row = 1; row <= Rows(); ++row)
        if (strGrid->cellWidget(row - 1, colToss) == AButton || strGrid->cellWidget(row - 1, colStart) == AButton)
            return row;
    return 0;
}

void TfrmRRsched::Renumber()
{
    const bool filling = FFilling;
    FFilling = true;
    for (int row = 1; row <= Rows(); ++row)
        strGrid->SetCells(colNo, row, QString::number(row));
    FFilling = filling;
}

void TfrmRRsched::DoLoadToss()
{
    FFilling = true;
    for (int row = 1; row <= Rows(); ++row) {
        if (IsByeRow(row))
            continue;
        const Result<TFixtureToss> toss = LoadFixtureToss(FConnection, FRecord.Id, FGroup,
                                                          strGrid->Objects(colHome, row), strGrid->Objects(colAway, row));
        if (!toss) {
            ShowError(toss.error());
            break;
        }
        if (toss.value().Id == 0)
            continue;
        strGrid->SetCells(colToss, row, TossText(toss.value().Tossvalue));
        if (strGrid->ColCount() > colBoard) {
            strGrid->SetCells(colBoard, row, toss.value().Board);
            strGrid->SetCells(colTime, row, toss.value().Time);
            strGrid->SetCells(colMarker, row, toss.value().Marker);
        }
    }
    const Result<std::vector<TSavedFixturePos>> saved = ReadSavedFixtureOrder(FConnection, FRecord.Id, FGroup);
    if (!saved)
        ShowError(saved.error());
    else
        for (const TSavedFixturePos& position : saved.value()) {
            if (position.Line < 1 || position.Line > Rows())
                continue;
            for (int row = 1; row <= Rows(); ++row)
                if (strGrid->Objects(colHome, row) == position.Player
                    && strGrid->Objects(colAway, row) == position.Opponent) {
                    if (row != position.Line)
                        strGrid->MoveRow(row, position.Line);
                    break;
                }
        }
    FFilling = false;
    FillRowWidgets();
    Renumber();
}

void TfrmRRsched::SaveRow(int ARow)
{
    if (ARow < 1 || ARow > Rows() || IsByeRow(ARow) || strGrid->ColCount() <= colMarker)
        return;
    const TFixtureToss toss{FRecord.Id,
                            FGroup,
                            strGrid->Objects(colHome, ARow),
                            strGrid->Objects(colAway, ARow),
                            strGrid->Cells(colBoard, ARow),
                            strGrid->Cells(colTime, ARow),
                            strGrid->Cells(colMarker, ARow),
                            TQovUtil::Tossvalue(strGrid->Cells(colToss, ARow)),
                            0};
    if (const Result<void> saved = SaveFixtureToss(FConnection, toss); !saved)
        ShowError(saved.error());
}

void TfrmRRsched::SetRowText(int ARow, int ACol, const QString& AText)
{
    if (ARow < 1 || ARow > Rows() || ACol < colBoard || ACol > colMarker || IsByeRow(ARow))
        return;
    FFilling = true;
    strGrid->SetCells(ACol, ARow, AText);
    FFilling = false;
    SaveRow(ARow);
}

void TfrmRRsched::SetRowToss(int ARow, const QString& AToss)
{
    if (ARow < 1 || ARow > Rows() || IsByeRow(ARow))
        return;
    FFilling = true;
    strGrid->SetCells(colToss, ARow, AToss);
    FFilling = false;
    if (auto* box = qobject_cast<QComboBox*>(strGrid->cellWidget(ARow - 1, colToss)))
        box->setCurrentText(AToss);
    SaveRow(ARow);
}

bool TfrmRRsched::OwnerGone() const
{
    return FOwnerGiven && !hOwner;
}

bool TfrmRRsched::EnterResult(int ARow, int ACol)
{
    if (OwnerGone()) {
        ShowInfo(ClosedOwnerText());
        return false;
    }
    if (ARow < 1 || ARow > Rows() || IsByeRow(ARow) || (ACol != colHomeLegs && ACol != colAwayLegs)
        || strGrid->ColCount() <= colAwayLegs)
        return false;
    if (FBorrowsGroup && !rrGlob) {
        ShowError(GoneRoundRobinText());
        return false;
    }
    if (hOwner) {
        const qint64 shown =
            SendMessage(hOwner, msg::drawwindow::ShowsRoundRobin, PointerParam(this), FRecord.Id);
        if (bIsClosing)
            return false;
        if (shown != 1) {
            ShowError(GoneRoundRobinText());
            return false;
        }
    }
    const int home = strGrid->Objects(colHome, ARow);
    const int away = strGrid->Objects(colAway, ARow);
    const int homePlace = FTable.GetPlayerIndex(home);
    const int awayPlace = FTable.GetPlayerIndex(away);
    if (homePlace < 1 || awayPlace < 1)
        return false;
    const std::optional<TEnteredLegs> legs =
        EnterMatchResult(FRecord.Bolegs, strGrid->Cells(colHomeLegs, ARow).toInt(),
                         strGrid->Cells(colAwayLegs, ARow).toInt(), ACol == colAwayLegs ? 1 : 0, FRecord.BestOfLegs,
                         strGrid->Cells(colHome, ARow), strGrid->Cells(colAway, ARow), this);
    if (!legs)
        return false;
    if (const QString refusal = ResultEntryError(FRecord.Bolegs, FRecord.BestOfLegs, legs->Legs1, legs->Legs2);
        !refusal.isEmpty()) {
        ShowError(refusal);
        return false;
    }
    const int drawn = legs->Legs1 == legs->Legs2 && legs->Legs1 > 0 ? 1 : 0;
    DbTransaction transaction(FConnection);
    Result<void> stored = transaction.Active() ? SaveRoundRobinPoints(FConnection, FRecord.Id, home, homePlace, FGroup,
                                                                      awayPlace, legs->Legs1, legs->Legs2, drawn)
                                               : Result<void>(Failure{FConnection.LastError()});
    if (stored)
        stored = SaveRoundRobinPoints(FConnection, FRecord.Id, away, awayPlace, FGroup, homePlace, legs->Legs2,
                                      legs->Legs1, drawn);
    if (stored && !transaction.Commit())
        stored = Failure{FConnection.LastError()};
    if (!stored) {
        ShowError(stored.error());
        return false;
    }
    FTable.SetLegs(homePlace, awayPlace, legs->Legs2, legs->Legs1);
    if (rrGlob)
        rrGlob->SetLegs(homePlace, awayPlace, legs->Legs2, legs->Legs1);
    ShowRowLegs(ARow);
    return true;
}

bool TfrmRRsched::StartMatch(int ARow)
{
    if (ARow < 1 || ARow > Rows() || IsByeRow(ARow) || FRecord.Playertype == TeamsType)
        return false;
    return StartRoundRobinMatch(strGrid->Objects(colHome, ARow), strGrid->Objects(colAway, ARow), FGroup,
                                TQovUtil::Tossvalue(strGrid->Cells(colToss, ARow)), FRecord, FArea, FConnection)
        != nullptr;
}

void TfrmRRsched::TossGroup()
{
    if (iNumOfPlayers <= 0 || strGrid->ColCount() <= colToss)
        return;
    std::vector<TTossRow> rows;
    for (int row = 1; row <= Rows(); ++row)
        rows.push_back({FTable.GetPlayerIndex(strGrid->Objects(colHome, row)),
                        FTable.GetPlayerIndex(strGrid->Objects(colAway, row)), IsByeRow(row),
                        strGrid->Cells(colToss, row)});
    if (IsTossDone(rows)
        && AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                    QStringLiteral("Toss has already been done on at least one match.\r\nAre you sure you want to "
                                   "toss again ?"))
               != mrYes)
        return;
    TossGroupRows(rows, iNumOfPlayers, [] { return int(QRandomGenerator::global()->bounded(100)); });
    FFilling = true;
    for (int row = 1; row <= Rows(); ++row)
        strGrid->SetCells(colToss, row, rows[std::size_t(row - 1)].Toss);
    FFilling = false;
    FillRowWidgets();
    if (OwnerGone())
        return;
    for (int row = 1; row <= Rows(); ++row)
        SaveRow(row);
}

void TfrmRRsched::AddMarkers()
{
    if (strGrid->ColCount() <= colMarker
        || AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                    QStringLiteral("Set markers from list of players in group?"))
               != mrYes)
        return;
    TQovRoundList fixtures;
    std::vector<int> rows;
    for (int row = 1; row <= Rows(); ++row) {
        const int home = strGrid->Cells(colHomePlace, row).toInt();
        const int away = strGrid->Cells(colAwayPlace, row).toInt();
        if (home <= 0 || away <= 0)
            continue;
        TQovRound fixture;
        fixture.Home = home;
        fixture.Away = away;
        fixture.Homeplayer = strGrid->Cells(colHome, row);
        fixture.Awayplayer = strGrid->Cells(colAway, row);
        fixtures.push_back(fixture);
        rows.push_back(row);
    }
    QStringList names;
    for (int place = 1; place <= GroupEntryCount(FTable); ++place)
        names << FTable.Player(place);
    AssignMarkersForGroup(fixtures, names);
    for (std::size_t i = 0; i < fixtures.size(); ++i)
        SetRowText(rows[i], colMarker, fixtures[i].Markerplayer);
}

void TfrmRRsched::SameBoardOnAll()
{
    if (Rows() < 1 || strGrid->Cells(colHome, 1).isEmpty() || strGrid->ColCount() <= colBoard)
        return;
    const std::optional<QString> board = Dialogs().inputText({ApplicationTitle(), QStringLiteral("Board:"), QString()});
    if (!board)
        return;
    for (int row = 1; row <= Rows(); ++row)
        if (!strGrid->Cells(colHome, row).isEmpty())
            SetRowText(row, colBoard, *board);
}

void TfrmRRsched::RefreshResults()
{
    if (hSender)
        SendMessage(this, msg::orderofplay::Refresh, 0, 0);
}

void TfrmRRsched::ReloadResults()
{
    if (!FLoaded)
        return;
    const TEntryNamer names = [this](int AEntry) {
        return TDrawfuncs::GetNameForRoundRobin(FRecord.Playertype, AEntry, FConnection);
    };
    TGroupTable table;
    ConfigureGroupTable(table, FRecord);
    const Result<QStringList> loaded = LoadRoundRobinGroup(FConnection, FRecord.Id, FGroup, names, table);
    if (!loaded)
        return;
    FTable = table;
    if (rrGlob) {
        rrGlob->Clear();
        rrGlob->LoadGroup(FConnection, FRecord.Id, FGroup, names);
    }
    if (strGrid->ColCount() > colAwayLegs)
        for (int row = 1; row <= Rows(); ++row)
            ShowRowLegs(row);
}

void TfrmRRsched::SetTimerEnabled(bool AOn)
{
    if (chkTimer->isChecked() != AOn)
        chkTimer->setChecked(AOn);
    if (AOn)
        timRefresh->start();
    else
        timRefresh->stop();
    Setting::RRrestimer.Write(AOn);
}

bool TfrmRRsched::MoveFixtureRow(int AFrom, int ATo)
{
    if (AFrom < 1 || ATo < 1 || AFrom > Rows() || ATo > Rows() || AFrom == ATo)
        return false;
    FFilling = true;
    strGrid->MoveRow(AFrom, ATo);
    FFilling = false;
    FillRowWidgets();
    Renumber();
    std::vector<TSavedFixturePos> order;
    for (int row = 1; row <= Rows(); ++row)
        order.push_back({row, strGrid->Objects(colHome, row), strGrid->Objects(colAway, row)});
    if (const Result<void> saved = SaveFixtureOrder(FConnection, FRecord.Id, FGroup, order); !saved)
        ShowError(saved.error());
    return true;
}

void TfrmRRsched::SaveHeaderFooter()
{
    if (const Result<void> saved = SaveHeadFoot(FRecord.Id, THeadfootType::htRoundRobin, txtHeader->text(), QString(),
                                                txtFooter->toPlainText(), FConnection);
        !saved)
        ShowError(saved.error());
}

bool TfrmRRsched::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto* message = static_cast<WinMessageEvent*>(AEvent);
    if (message->Msg == msg::orderofplay::Refresh) {
        ReloadResults();
        message->Result = 1;
    } else if (message->Msg == msg::orderofplay::Close) {
        bIsClosing = true;
        ChildFrame(*this).close();
        message->Result = 1;
    }
    return true;
}

bool TfrmRRsched::eventFilter(QObject* AObject, QEvent* AEvent)
{
    if (AObject != strGrid->viewport())
        return QWidget::eventFilter(AObject, AEvent);
    if (AEvent->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        int col = 0;
        int row = 0;
        StartingPoint = mouse->button() == Qt::LeftButton && strGrid->MouseToCell(mouse->position().toPoint(), col, row)
            ? row
            : 0;
    } else if (AEvent->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        int col = 0;
        int row = 0;
        const int from = StartingPoint;
        StartingPoint = 0;
        if (from > 0 && strGrid->MouseToCell(mouse->position().toPoint(), col, row) && row > 0 && row != from)
            MoveFixtureRow(from, row);
    }
    return QWidget::eventFilter(AObject, AEvent);
}

TfrmRRsched* OpenGroupOrderOfPlay(QWidget* AOwner, int ARRId, int AGroup, TRoundRobin* AGroupControl, QMdiArea* AArea,
                                  DbConnection& AConnection)
{
    auto* window = new TfrmRRsched(AConnection, AArea);
    window->InitGroup(ARRId, AGroup, AGroupControl);
    window->SetOwner(AOwner);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
