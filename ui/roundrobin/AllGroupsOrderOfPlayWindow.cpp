/*
 * Shows the order of play of several groups in one window, a label and a grid for each group
 * stacked in a scroll area, with printing, export and card settings around them. The calls have an
 * order: the round robin is loaded first, then the groups are added one by one, and the owner is
 * given last, which drops the shared stored fixtures and evens out the column widths. Groups are
 * numbered from 1 by their place in the grid list, and the label list runs parallel to it.
 * Entering results and drawing rows is left to the grids; the window passes calls on to them and
 * gathers their rows for print and export.
 */
#include "ui/roundrobin/AllGroupsOrderOfPlayWindow.h"

#include "domain/print/PrintTexts.h"
#include "domain/reports/OrderOfPlayReport.h"
#include "domain/roundrobin/GroupRoutines.h"
#include "domain/roundrobin/OrderOfPlayRows.h"
#include "domain/util/MessageBoxes.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/reports/OrderOfPlayReport.h"
#include "ui/roundrobin/OopCards.h"
#include "ui/roundrobin/GroupOopGrid.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/RoundRobinPage.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/ToolActions.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

namespace {

constexpr int TriplesEntryType = 4;
constexpr int GroupGridLeft = 2;
constexpr int OopGroupGap = 18;
constexpr int OopRowHeight = 18;

// The size that shows every row and visible column of a grid without
// scroll bars (the headers' own sizes: a grid not yet shown has not laid
// them out).
QSize FullGridSize(const TGroupOopGrid& AGrid)
{
    int width = 2 * AGrid.frameWidth();
    if (AGrid.verticalHeader()->isVisible())
        width += AGrid.verticalHeader()->sizeHint().width();
    for (int col = 0; col < AGrid.ColCount(); ++col)
        if (!AGrid.isColumnHidden(col))
            width += AGrid.ColWidths(col);
    int height = AGrid.horizontalHeader()->sizeHint().height() + 2 * AGrid.frameWidth();
    for (int row = 0; row < AGrid.rowCount(); ++row)
        height += AGrid.rowHeight(row);
    return {width, height};
}

}  // namespace

bool HasAllGroupsOrderOfPlay(const TRoundRobinData& ARecord)
{
    // Rounds of 0 and 1 both pass; a round robin of two or more rounds does not.
    return ARecord.Groups >= 2 && ARecord.Layout == 0 && ARecord.Rounds <= 1;
}

TfrmOopAll::TfrmOopAll(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FArea(AArea)
{
    setObjectName(QStringLiteral("frmOopAll"));
    setWindowTitle(QStringLiteral("Order of Play"));
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tbTools = new QToolBar(this);
    tbTools->setObjectName(QStringLiteral("tbTools"));
    tbTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(tbTools);
    const auto addAction = [this](const char* AName, const QString& ACaption, const QString& AHint,
                                  const std::function<void()>& ASlot) {
        return AddToolAction(*tbTools, this, AName, ACaption, AHint, ASlot);
    };
    addAction("actClose", QStringLiteral("Close"), QStringLiteral("Close"), [this] { ChildFrame(*this).close(); });
    addAction("actPrint", QStringLiteral("Print"), QStringLiteral("Print order of play"),
              [this] { PrintOrderOfPlay(); });
    // Disabled until AddGroup has put a first grid in the window.
    addAction("actMarkers", QStringLiteral("Add markers"), QStringLiteral("Add markers from players by group"),
              [this] { AddMarkers(); })
        ->setEnabled(false);
    addAction("actExpExcel", QStringLiteral("Excel"), QStringLiteral("Excel"), [this] { ExportToExcel(); });
    FCardTools = new TOopCardTools(*tbTools, this);

    pg1 = new QTabWidget(this);
    pg1->setObjectName(QStringLiteral("pg1"));
    layout->addWidget(pg1, 1);
    scrRR = new QScrollArea(pg1);
    scrRR->setObjectName(QStringLiteral("scrRR"));
    // The scroll area must not size the content itself: PlaceGroups sets that size from the grids.
    scrRR->setWidgetResizable(false);
    FContent = new QWidget;
    FContent->setObjectName(QStringLiteral("oopContent"));
    scrRR->setWidget(FContent);
    pg1->addTab(scrRR, QStringLiteral("Order of play - Assigment cards"));

    // The id is handed over as a function because it is still 0 here; SetRoundRobin sets it later.
    const TOopCardSettings settings =
        AddOopCardSettingsPage(*pg1, QStringLiteral("tbSettings"), [this] { return iId; }, AConnection);
    txtHeader = settings.txtHeader;
    txtFooter = settings.txtFooter;
    txtFormat = settings.txtFormat;
    FCardSettings = settings;

    stBar = new TQovStatusBar(this);
    stBar->AddPanel(0);
    layout->addWidget(stBar);
}

QAction* TfrmOopAll::Command(const char* AName) const
{
    // Finds the action by its object name, and gives nullptr for a name the toolbar does not have.
    return tbTools->findChild<QAction*>(QLatin1StringView(AName));
}

TGroupOopGrid* TfrmOopAll::GroupGrid(int AGroup) const
{
    if (AGroup < 1 || AGroup > GroupCount())
        return nullptr;
    return sGrid[std::size_t(AGroup - 1)];
}

void TfrmOopAll::SetRoundRobin(int ARRId)
{
    // The id is set before loading, so after a failed load the window holds the new id while the
    // record keeps its former contents.
    iId = ARRId;
    if (iId <= 0)
        return;
    Result<TRoundRobinData> record = LoadRoundRobinData(FConnection, iId);
    if (!record) {
        ShowError(record.error());
        return;
    }
    rrG = record.take();
    // The groups that follow take their stored rows from one read of the
    // whole round robin.
    Result<TStoredFixtures> stored = ReadStoredFixtures(FConnection, iId);
    // A failed read is reported but does not stop the window: with FStored empty, FillGroupGrid
    // reads the rows of each group separately.
    if (stored)
        FStored = stored.take();
    else
        ShowError(stored.error());
    SetShownTitle(*this, QStringLiteral("Order of play - ") + rrG.Title);
    stBar->SetPanelText(0, rrG.Title);
    ShowOopCardSettings(FCardSettings, rrG);
}

void TfrmOopAll::AddGroup(TRoundRobin* AControl)
{
    if (!AControl)
        return;
    FContent->setUpdatesEnabled(false);
    // Taken before the grid is appended, so it is the number the new grid will have in GroupGrid.
    // The print callback below keeps it by value.
    const int group = GroupCount() + 1;
    auto* grid = new TGroupOopGrid(FConnection, FArea, FContent);
    grid->setObjectName(QStringLiteral("strRR%1").arg(group));
    grid->setToolTip(QStringLiteral("Press mouse button to move row"));
    grid->setFocusPolicy(Qt::ClickFocus);
    // The grid never scrolls on its own. PlaceGroups gives it its full size, and the surrounding
    // scroll area does the scrolling.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->SetDefaultRowHeight(OopRowHeight);
    grid->BeforeResult = [this] { return OwnerShowsRoundRobin(); };
    grid->PrintRow = [this, group](int ARow) { PrintRow(group, ARow); };
    auto* label = new QLabel(GroupTitle(QString(), group, Setting::Groupletter.Read()), FContent);
    label->setObjectName(QStringLiteral("labGrp%1").arg(group));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // Grid and label are appended together, and before filling, so a group that cannot be filled
    // still takes its number and the groups after it keep theirs.
    sGrid.push_back(grid);
    lLab.push_back(label);
    FillGroupGrid(*AControl, *grid);
    PlaceGroups();
    FContent->setUpdatesEnabled(true);
    Command("actMarkers")->setEnabled(true);
}

void TfrmOopAll::FillGroupGrid(TRoundRobin& AControl, TGroupOopGrid& AGrid)
{
    if (GroupEntryCount(AControl.Table()) < TGroupTable::MinPlaces) {
        ShowError(QStringLiteral("Too few players, 3 players are the minimum number !"));
        return;
    }
    TRoundRobinData record = rrG;
    // A group table may belong to another round robin than the one the window was opened for; its
    // own record is then loaded and used for this grid only.
    if (record.Id != AControl.Id) {
        Result<TRoundRobinData> own = LoadRoundRobinData(FConnection, AControl.Id);
        if (!own) {
            ShowError(own.error());
            return;
        }
        record = own.take();
    }
    // These belong to the whole window, so the group filled last decides them.
    setProperty("Tag", record.Playertype);
    FCardTools->ShowForType(record.Playertype);
    std::optional<TStoredFixtures> own;
    // The shared read serves only groups of the window's own round robin. In other cases, or when
    // that read failed or was already dropped, the rows of this one group are read here.
    if (!FStored || record.Id != iId) {
        Result<TStoredFixtures> stored = ReadStoredFixtures(FConnection, record.Id, AControl.Group);
        if (!stored)
            ShowError(stored.error());
        else
            own = stored.take();
    }
    // Own rows come first, then the shared ones if the ids match, else nullptr. A failed read for
    // another round robin thus never falls back on this one's rows. The pointer may refer to the
    // local above, which ends with this method.
    const TStoredFixtures* stored = own ? &*own : FStored && record.Id == iId ? &*FStored : nullptr;
    AGrid.Fill(record, AControl.Group, AControl.Table(), &AControl, stored);
}

void TfrmOopAll::PlaceGroups()
{
    // Top is the lower edge of the group before. A first grid 100 high sits at 18 and ends at 118;
    // the second label then goes to 120 and its grid to 136.
    int top = 0;
    int width = 0;
    for (std::size_t i = 0; i < sGrid.size(); ++i) {
        TGroupOopGrid& grid = *sGrid[i];
        QLabel& label = *lLab[i];
        label.adjustSize();
        label.move(GroupGridLeft + 1, top + 2);
        grid.setGeometry(QRect(QPoint(GroupGridLeft, top + OopGroupGap), FullGridSize(grid)));
        top = grid.y() + grid.height();
        width = std::max(width, grid.x() + grid.width());
    }
    FContent->resize(std::max(width + 4, 200), top + OopGroupGap);
}

void TfrmOopAll::SetOwner(QWidget* AOwner)
{
    hOwner = AOwner;
    // Kept apart from hOwner, which becomes null by itself when the owner is destroyed. The flag
    // lets EnterResult tell an owner that has closed from one that was never given.
    FOwnerGiven = AOwner != nullptr;
    // A group added after this point reads its stored rows by itself.
    FStored.reset();
    EqualiseColumnWidths();
}

void TfrmOopAll::EqualiseColumnWidths()
{
    if (sGrid.empty())
        return;
    // The first grid decides whether marker columns are evened out too; the checks in the loops
    // pass over grids that lack the column.
    std::vector<int> columns{TGroupOopGrid::colHome, TGroupOopGrid::colAway};
    if (sGrid.front()->ColCount() > TGroupOopGrid::colMarker)
        columns.push_back(TGroupOopGrid::colMarker);
    for (int col : columns) {
        int widest = 0;
        for (const TGroupOopGrid* grid : sGrid)
            if (col < grid->ColCount())
                widest = std::max(widest, grid->ColWidths(col));
        for (TGroupOopGrid* grid : sGrid)
            if (col < grid->ColCount())
                grid->SetColWidths(col, widest);
    }
    // Changed column widths change the grids' full sizes, so the groups are placed again before
    // the needed width is taken from the content.
    PlaceGroups();
    const int needed = FContent->width() + 2 * scrRR->frameWidth() + 24;
    // The window is only ever widened here, never narrowed.
    if (width() < needed)
        resize(needed, height());
}

bool TfrmOopAll::OwnerShowsRoundRobin()
{
    return OwnerStillShowsRoundRobin(hOwner, this, iId, bIsClosing);
}

bool TfrmOopAll::EnterResult(int AGroup, int ARow, int ACol)
{
    // A window that was given no owner passes this test; only one whose owner has gone is stopped.
    if (FOwnerGiven && !hOwner) {
        ShowInfo(OopOwnerClosedText());
        return false;
    }
    TGroupOopGrid* grid = GroupGrid(AGroup);
    return grid && grid->EnterResult(ARow, ACol);
}

void TfrmOopAll::AddMarkers()
{
    // The empty test comes first, so no question is asked when there is nothing to mark.
    if (sGrid.empty()
        || AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                    QStringLiteral("Set markers from list of players in group?"))
               != mrYes)
        return;
    for (TGroupOopGrid* grid : sGrid)
        grid->AssignMarkers();
}

void TfrmOopAll::RefreshResults()
{
    // Takes the results from the group tables in memory and does not read the database. Grids
    // without a control are passed over.
    for (TGroupOopGrid* grid : sGrid)
        if (const TRoundRobin* control = grid->Control())
            grid->SetTable(control->Table());
}

std::vector<TSheetTable> TfrmOopAll::GroupTables() const
{
    std::vector<TSheetTable> tables;
    for (const TGroupOopGrid* grid : sGrid)
        tables.push_back(grid->OrderTable(ShownTitle(*this)));
    return tables;
}

TfrmPreview* TfrmOopAll::PrintOrderOfPlay()
{
    std::vector<TOopReportRow> rows;
    // The rows of all grids are joined in group order into one list, which the report planner
    // divides into groups again.
    for (const TGroupOopGrid* grid : sGrid) {
        const std::vector<TOopReportRow> group = grid->ReportRows();
        rows.insert(rows.end(), group.begin(), group.end());
    }
    const std::vector<TOopReportGroup> groups =
        PlanOrderOfPlayReport(rows, rrG.Title, rrG.GetBestOf(), true, QString(), Setting::Groupletter.Read());
    return ShowOrderOfPlayReport(FArea, groups, CleanFileTitle(rrG.Title), &FConnection);
}

TfrmPreview* TfrmOopAll::PrintRow(int AGroup, int ARow)
{
    const TGroupOopGrid* grid = GroupGrid(AGroup);
    // Rows count from 1. Besides byes, a row whose home cell holds no positive number is refused,
    // so nothing below works on an unfilled row.
    if (!grid || ARow < 1 || ARow > grid->Rows() || grid->IsByeRow(ARow)
        || grid->Objects(TGroupOopGrid::colHome, ARow) <= 0)
        return nullptr;
    const TRoundRobinData& record = grid->Record();
    const QString players =
        OopRowPlayersText(grid->Cells(TGroupOopGrid::colHome, ARow), grid->Cells(TGroupOopGrid::colAway, ARow));
    // Tested before the card check, because teams of four print sheets instead of a card. The type
    // comes from the grid's own record, the title from the window's.
    if (record.Playertype == OopTeamOfFourType)
        return PrintOopTeamSheets(FConnection, FArea, {grid->SheetFixtureOfRow(ARow)}, rrG.Title, players,
                                  FCardTools->spCopies->value());
    // Triples and teams print no card from this window.
    if (!OopPrintsCards(record.Playertype) || record.Playertype == TriplesEntryType)
        return nullptr;
    const QString header = txtHeader->text().isEmpty() ? rrG.Title : txtHeader->text();
    // The grid supplies what belongs to the fixture; the lines below add what the settings page
    // and the toolbar hold at this moment, saved or not.
    TQovCardsettings card = grid->CardOfRow(ARow);
    card.Matchformat = txtFormat->text();
    card.Cardheader = header;
    card.Cardfooter = txtFooter->toPlainText();
    card.Title = header;
    card.Showteamname = FCardTools->chkST->isChecked();
    card.Fontname = FCardSettings.CardFont.Fontname();
    card.Fontsize = FCardSettings.CardFont.Fontsize();
    TOopCardPrint print;
    print.EntryType = record.Playertype;
    print.OneEach = FCardTools->chkTwo->isChecked();
    print.SinglesOneEach = TQovCardPrintOptions::cpoTwo;
    print.Job.Header = header;
    print.Job.Footer = card.Cardfooter;
    print.Job.Title = CleanFileTitle(players);
    print.Job.Picture = FCardTools->Picture();
    print.Job.Fontname = card.Fontname;
    print.Job.Fontsize = card.Fontsize;
    return PrintOopCards(FConnection, FArea, {card}, print);
}

QString TfrmOopAll::ExportToExcel()
{
    if (sGrid.empty())
        return {};
    return ExportGridsToExcel(GroupTables(), ShownTitle(*this), CleanFileTitle(ShownTitle(*this)),
                              TSheetDates::TenCharacters);
}

void TfrmOopAll::SaveCardSettings()
{
    // Goes through the page's own button, so saving from code and saving by hand take the same
    // path.
    FCardSettings.cmdSaveH->click();
}

bool TfrmOopAll::event(QEvent* AEvent)
{
    // Window messages end here: each one is reported as handled, but Result is set to 1 only for
    // the two known kinds.
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto* message = static_cast<WinMessageEvent*>(AEvent);
    if (message->Msg == msg::orderofplay::Refresh) {
        RefreshResults();
        message->Result = 1;
    } else if (message->Msg == msg::orderofplay::Close) {
        // Must be set before closing, so that OwnerShowsRoundRobin already passes on the closing
        // state if it is asked meanwhile.
        bIsClosing = true;
        ChildFrame(*this).close();
        message->Result = 1;
    }
    return true;
}

TfrmOopAll* OpenAllGroupsOrderOfPlay(QWidget* AOwner, int ARRId, const std::vector<TRoundRobin*>& AGroups,
                                     QMdiArea* AArea, DbConnection& AConnection)
{
    // Created without a parent, and shown only after all groups are in and the widths are evened
    // out.
    auto* window = new TfrmOopAll(AConnection, AArea);
    window->SetRoundRobin(ARRId);
    for (TRoundRobin* group : AGroups)
        window->AddGroup(group);
    window->SetOwner(AOwner);
    ShowAsChild(*window, AArea);
    return window;
}

TfrmOopAll* TRoundRobinPage::OrderOfPlayAllGroups()
{
    const TRoundRobinData* record = SelectedRecord();
    // The selected round robin must also be the loaded one, since the group tables handed over are
    // those the page holds now.
    if (!record || !HasAllGroupsOrderOfPlay(*record) || record->Id != FLoadedId || rrGrps.empty())
        return nullptr;
    return OpenAllGroupsOrderOfPlay(FOwner, record->Id, rrGrps, FArea, FConnection);
}

}  // namespace qov
