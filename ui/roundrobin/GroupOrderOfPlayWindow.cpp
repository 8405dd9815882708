/*
 * Shows the fixtures of one round robin group in a grid and runs the commands around it: toss,
 * markers, boards, results, printing and export. The grid holds the record and the group table,
 * and most commands here check that they apply and then hand over to it. InitGroup has to succeed
 * before anything can be printed, exported or reloaded, and SetOwner has to follow before a
 * refresh does anything. A refresh from the button or the timer goes as a window message to
 * event(), which reads the results again, so a Refresh message sent from outside takes the same
 * path. The owner is held weakly, because it can be closed while this window stays open.
 */
#include "ui/roundrobin/GroupOrderOfPlayWindow.h"

#include "domain/print/PrintTexts.h"
#include "domain/reports/OrderOfPlayReport.h"
#include "domain/roundrobin/OrderOfPlayRows.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "domain/util/QovVersion.h"
#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/DrawEntries.h"
#include "storage/roundrobin/GroupRows.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/ScoreCardPrint.h"
#include "ui/reports/OrderOfPlayReport.h"
#include "ui/roundrobin/OopCards.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/ToolActions.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace qov {

namespace {

// Entry types with assignment cards and the settings page.
bool HasCardSettings(int AType)
{
    // Types 3 and 7 are left out although they have the full columns: their title and format boxes
    // are still filled by InitGroup and used by the report, but the page stays hidden.
    return AType == 0 || AType == 1 || AType == 2 || AType == 4;
}

// These numbers are compared with the round robin's Playertype and choose the print path, the toss
// count and the copies box.
constexpr int SinglesPlayertype = 0;
constexpr int TeamsType = 7;
constexpr int TeamOfFourType = 3;

// The characters a print job's name leaves out.
const QString JobNameRemovals = QStringLiteral(" ,',&");

}  // namespace

// Builds the window without any data. The grid stays without a group until InitGroup, so the
// callbacks given out here read the record when they run, not now.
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
    addAction("cmdPrint", QStringLiteral("Print"), QStringLiteral("Print order of play"),
              [this] { PrintOrderOfPlay(); });
    addAction("cmdXl", QStringLiteral("Excel"), QStringLiteral("Excel"), [this] { ExportToExcel(); });
    addAction("cmdAddMarkers", QStringLiteral("Markers"), QStringLiteral("Add markers from players in this group"),
              [this] { AddMarkers(); });
    addAction("cmdToss", QStringLiteral("Toss"), QStringLiteral("Toss"), [this] { TossGroup(); });
    addAction("actBoard", QStringLiteral("N"), QStringLiteral("Set same board on all matches"),
              [this] { SameBoardOnAll(); });
    addAction("actRefreshres", QStringLiteral("Refresh"), QStringLiteral("Refresh"), [this] { RefreshResults(); });
    // The card tools share the toolbar, and their print-all command comes back to PrintAllCards.
    FCardTools = new TOopCardTools(*tbTools, this, [this] { PrintAllCards(); });

    pgPages = new QTabWidget(this);
    pgPages->setObjectName(QStringLiteral("pgPages"));
    layout->addWidget(pgPages, 1);
    auto* main = new QWidget(pgPages);
    auto* mainLayout = new QVBoxLayout(main);
    strGrid = new TGroupOopGrid(AConnection, AArea, main);
    strGrid->setObjectName(QStringLiteral("strGrid"));
    // The grid asks this before it takes a result, so a click on the legs cells also gets the
    // owner's answer.
    strGrid->BeforeResult = [this] { return OwnerShowsRoundRobin(); };
    strGrid->PrintRow = [this](int ARow) { PrintRow(ARow); };
    mainLayout->addWidget(strGrid, 1);
    auto* hint = new QLabel(QStringLiteral("When editing board, time or marker, you must press the ENTER key on the "
                                           "keyboard to save the changes.\r\nRows can be reordered by drag and drop."),
                            main);
    mainLayout->addWidget(hint);
    pgPages->addTab(main, QStringLiteral("Order of play - Assigment cards"));

    // This page has to be added second, since tab index 1 is what is hidden below and shown again
    // by InitGroup. The id is fetched through a function because no round robin is loaded yet.
    const TOopCardSettings settings = AddOopCardSettingsPage(
        *pgPages, QStringLiteral("tsSettings"), [this] { return strGrid->Record().Id; }, AConnection);
    txtHeader = settings.txtHeader;
    txtFooter = settings.txtFooter;
    txtFormat = settings.txtFormat;
    FCardSettings = settings;
    pgPages->setTabVisible(1, false);

    chkTimer = new QCheckBox(QStringLiteral("Enable timer for refreshing results"), this);
    chkTimer->setObjectName(QStringLiteral("actSetTimer"));
    layout->addWidget(chkTimer);
    stBar = new TQovStatusBar(this);
    stBar->AddPanel(0);
    layout->addWidget(stBar);

    timRefresh = new QTimer(this);
    timRefresh->setObjectName(QStringLiteral("timRefresh"));
    // The interval is in milliseconds, so 20000 means a reload every 20 seconds.
    timRefresh->setInterval(RefreshInterval);
    connect(timRefresh, &QTimer::timeout, this, &TfrmRRsched::RefreshResults);
    // The stored choice is put into the box before toggled is connected, so reading it does not
    // write it back. For the same reason the timer has to be started by hand here.
    chkTimer->setChecked(Setting::RRrestimer.Read());
    if (chkTimer->isChecked())
        timRefresh->start();
    connect(chkTimer, &QCheckBox::toggled, this, &TfrmRRsched::SetTimerEnabled);
}

// Loads everything into local objects first and touches the window only after all checks have
// passed, so a failed call leaves the grid and the title as they were.
bool TfrmRRsched::InitGroup(int ARRId, int AGroup, TRoundRobin* AGroupControl)
{
    const Result<TRoundRobinData> record = LoadRoundRobinData(FConnection, ARRId);
    if (!record) {
        ShowError(record.error());
        return false;
    }
    const TRoundRobinData& data = record.value();
    TGroupTable table;
    ConfigureGroupTable(table, data);
    const TEntryNamer names = [this, &data](int AEntry) {
        return TDrawfuncs::GetNameForRoundRobin(data.Playertype, AEntry, FConnection);
    };
    if (const Result<QStringList> loaded = LoadRoundRobinGroup(FConnection, ARRId, AGroup, names, table); !loaded) {
        ShowError(loaded.error());
        return false;
    }
    // The entries are counted in the loaded table, so this test can only come after
    // LoadRoundRobinGroup.
    if (GroupEntryCount(table) < TGroupTable::MinPlaces) {
        ShowError(QStringLiteral("Too few players, 3 players are the minimum number !"));
        return false;
    }
    const int type = data.Playertype;
    setProperty("Tag", type);
    if (OopHasFullColumns(type)) {
        // Makes room for the extra columns: from the initial 560 the window grows to 830. Each
        // further successful call for such a type would widen it by another 270.
        resize(width() + 270, height());
        stBar->SetPanelText(0, data.Title);
        iNumOfPlayers = table.Players();
        ShowOopCardSettings(FCardSettings, data);
    }
    // Replaces the table's player count set above; TossGroup passes this number on. Types without
    // the full columns keep 0, which makes TossGroup do nothing.
    if (type == TeamOfFourType || type == TeamsType)
        iNumOfPlayers = 4;
    pgPages->setTabVisible(1, HasCardSettings(type));
    FCardTools->ShowForType(type);
    FCardTools->spCopies->setEnabled(type == TeamOfFourType || type == TeamsType);
    // The action is looked up by name and used without a null test, so one called cmdPrintAll has
    // to exist under the toolbar.
    Command("cmdPrintAll")->setVisible(OopPrintsCards(type) || type == TeamOfFourType);
    // Fill gets no stored fixtures here, so the toss, boards, times, markers and row order are
    // missing until DoLoadToss reads them.
    strGrid->Fill(data, AGroup, table, AGroupControl);
    DoLoadToss();
    // The group label is added only when there are several groups. This title later also names the
    // exported sheet, its file and the print-all job.
    if (data.Groups > 1)
        setWindowTitle(GroupTitle(QStringLiteral("Order of play"), AGroup, Setting::Groupletter.Read()));
    FLoaded = true;
    return true;
}

// FOwnerGiven remembers that there was an owner, since a weak pointer that has become null looks
// the same as one never set. The refresh is enabled even for nullptr, so a window on its own can
// refresh too.
void TfrmRRsched::SetOwner(QWidget* AOwner)
{
    hOwner = AOwner;
    FOwnerGiven = AOwner != nullptr;
    hSender = true;
}

void TfrmRRsched::DoLoadToss()
{
    strGrid->DoLoadToss();
}

void TfrmRRsched::SaveRow(int ARow)
{
    strGrid->SaveRow(ARow);
}

void TfrmRRsched::SetRowText(int ARow, int ACol, const QString& AText)
{
    strGrid->SetRowText(ARow, ACol, AText);
}

void TfrmRRsched::SetRowToss(int ARow, const QString& AToss)
{
    strGrid->SetRowToss(ARow, AToss);
}

// True only when an owner was given and has since been destroyed; a window that never had one
// gives false.
bool TfrmRRsched::OwnerGone() const
{
    return FOwnerGiven && !hOwner;
}

// bIsClosing is passed by reference so that a Close message arriving during the question is
// noticed and the entry stops.
bool TfrmRRsched::OwnerShowsRoundRobin()
{
    return OwnerStillShowsRoundRobin(hOwner, this, strGrid->Record().Id, bIsClosing);
}

// A closed owner has to be caught here, because the check behind BeforeResult takes a null owner
// as consent.
bool TfrmRRsched::EnterResult(int ARow, int ACol)
{
    if (OwnerGone()) {
        ShowInfo(OopOwnerClosedText());
        return false;
    }
    return strGrid->EnterResult(ARow, ACol);
}

bool TfrmRRsched::StartMatch(int ARow)
{
    return strGrid->StartMatch(ARow);
}

// Works on a copy of the rows, so cancelling the question leaves the grid unchanged. The number
// source gives 0 to 99. When the owner is gone the new tosses are shown but not stored.
void TfrmRRsched::TossGroup()
{
    if (iNumOfPlayers <= 0 || strGrid->ColCount() <= TGroupOopGrid::colToss)
        return;
    std::vector<TTossRow> rows = strGrid->TossRows();
    if (IsTossDone(rows)
        && AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                    QStringLiteral("Toss has already been done on at least one match.\r\nAre you sure you want to "
                                   "toss again ?"))
               != mrYes)
        return;
    TossGroupRows(rows, iNumOfPlayers, [] { return int(QRandomGenerator::global()->bounded(100)); });
    strGrid->SetTosses(rows, !OwnerGone());
}

void TfrmRRsched::AddMarkers()
{
    // The column test comes first, so the operator is not asked when there is no marker column to
    // fill.
    if (strGrid->ColCount() <= TGroupOopGrid::colMarker
        || AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                    QStringLiteral("Set markers from list of players in group?"))
               != mrYes)
        return;
    strGrid->AssignMarkers();
}

// Needs a home entry in the first row and a board column. No value from the dialog stops the
// command, while an empty text counts as a value and is put into the rows. Rows without a home
// name are skipped.
void TfrmRRsched::SameBoardOnAll()
{
    if (Rows() < 1 || strGrid->Cells(TGroupOopGrid::colHome, 1).isEmpty()
        || strGrid->ColCount() <= TGroupOopGrid::colBoard)
        return;
    const std::optional<QString> board = Dialogs().inputText({ApplicationTitle(), QStringLiteral("Board:"), QString()});
    if (!board)
        return;
    for (int row = 1; row <= Rows(); ++row)
        if (!strGrid->Cells(TGroupOopGrid::colHome, row).isEmpty())
            SetRowText(row, TGroupOopGrid::colBoard, *board);
}

void TfrmRRsched::RefreshResults()
{
    if (hSender)
        SendMessage(this, msg::orderofplay::Refresh, 0, 0);
}

// Reads the group into a fresh table and swaps it in at the end. A failed read returns without a
// message and keeps the old results on show, so the timer does not raise an error box every 20
// seconds.
void TfrmRRsched::ReloadResults()
{
    if (!FLoaded)
        return;
    const TRoundRobinData& record = strGrid->Record();
    const TEntryNamer names = [this, &record](int AEntry) {
        return TDrawfuncs::GetNameForRoundRobin(record.Playertype, AEntry, FConnection);
    };
    TGroupTable table;
    ConfigureGroupTable(table, record);
    const Result<QStringList> loaded = LoadRoundRobinGroup(FConnection, record.Id, Group(), names, table);
    if (!loaded)
        return;
    // The tournament window's group table is cleared only after the read above has succeeded.
    // Control() gives nullptr once that table shows another round robin, which is then left alone.
    if (TRoundRobin* control = strGrid->Control()) {
        control->Clear();
        control->LoadGroup(FConnection, record.Id, Group(), names);
    }
    strGrid->SetTable(table);
}

// Serves both the check box and direct callers. When the box differs, setChecked raises toggled
// and calls this method again; that inner call finds the box equal to AOn, so the nesting ends
// after one level.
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
    return strGrid->MoveFixtureRow(AFrom, ATo);
}

// Clicks the page's own button, so saving from code and by hand run the same handler.
void TfrmRRsched::SaveHeaderFooter()
{
    FCardSettings.cmdSaveH->click();
}

// Finds the action by its object name among the toolbar's children; nullptr when there is none.
QAction* TfrmRRsched::Command(const char* AName) const
{
    return tbTools->findChild<QAction*>(QLatin1StringView(AName));
}

// Chooses the output by entry type: team sheets for type 3, cards for the types OopPrintsCards
// accepts, otherwise nothing. An empty row list also gives nullptr, so no empty preview opens.
TfrmPreview* TfrmRRsched::PrintRows(const std::vector<int>& ARows, const QString& AJobname)
{
    if (!FLoaded || ARows.empty())
        return nullptr;
    const TRoundRobinData& record = strGrid->Record();
    if (record.Playertype == TeamOfFourType) {
        std::vector<TOopSheetFixture> fixtures;
        for (int row : ARows)
            fixtures.push_back(strGrid->SheetFixtureOfRow(row));
        return PrintOopTeamSheets(FConnection, FArea, fixtures, record.Title, AJobname,
                                  FCardTools->spCopies->value());
    }
    if (!OopPrintsCards(record.Playertype))
        return nullptr;
    const QString header = txtHeader->text().isEmpty() ? record.Title : txtHeader->text();
    std::vector<TQovCardsettings> matches;
    // The grid supplies what belongs to the row; the format, header, footer and font come from the
    // settings page and are the same on every card.
    for (int row : ARows) {
        TQovCardsettings card = strGrid->CardOfRow(row);
        card.Matchformat = txtFormat->text();
        card.Cardheader = header;
        card.Cardfooter = txtFooter->toPlainText();
        card.Title = record.Title;
        card.Showteamname = FCardTools->chkST->isChecked();
        card.Fontname = FCardSettings.CardFont.Fontname();
        card.Fontsize = FCardSettings.CardFont.Fontsize();
        matches.push_back(card);
    }
    TOopCardPrint print;
    print.EntryType = record.Playertype;
    print.OneEach = FCardTools->chkTwo->isChecked();
    print.SinglesOneEach = TQovCardPrintOptions::cpoTwoPlusTwo;
    print.Job.Header = header;
    print.Job.Footer = txtFooter->toPlainText();
    print.Job.Title = TQovUtil::RemoveFromText(AJobname, JobNameRemovals);
    print.Job.Picture = FCardTools->Picture();
    print.Job.Fontname = FCardSettings.CardFont.Fontname();
    print.Job.Fontsize = FCardSettings.CardFont.Fontsize();
    return PrintOopCards(FConnection, FArea, matches, print);
}

// Differs from the cards of PrintRows: the footer goes into Msg, and an empty title box leaves
// Cardheader empty while Title falls back to the round robin's title.
TfrmPreview* TfrmRRsched::PrintScoreCard(int ARow)
{
    TQovCardsettings card = strGrid->CardOfRow(ARow);
    card.Matchformat = txtFormat->text();
    card.Cardheader = txtHeader->text();
    card.Msg = txtFooter->toPlainText();
    card.Title = txtHeader->text().isEmpty() ? strGrid->Record().Title : txtHeader->text();
    card.Showteamname = FCardTools->chkST->isChecked();
    card.Printoption = FCardTools->chkTwo->isChecked() ? TQovCardPrintOptions::cpoTwo : TQovCardPrintOptions::cpoNormal;
    card.Fontname = FCardSettings.CardFont.Fontname();
    card.Fontsize = FCardSettings.CardFont.Fontsize();
    return PrintSinglesScoreCards(FConnection, FArea, 0, {card});
}

// Rows out of range, bye rows and rows without a positive home entry id print nothing. Singles go
// to PrintScoreCard; before a group is loaded the call falls through to PrintRows, which returns
// nullptr.
TfrmPreview* TfrmRRsched::PrintRow(int ARow)
{
    if (ARow < 1 || ARow > Rows() || strGrid->IsByeRow(ARow) || strGrid->Objects(TGroupOopGrid::colHome, ARow) <= 0)
        return nullptr;
    if (FLoaded && strGrid->Record().Playertype == SinglesPlayertype)
        return PrintScoreCard(ARow);
    return PrintRows({ARow}, OopRowPlayersText(strGrid->Cells(TGroupOopGrid::colHome, ARow),
                                               strGrid->Cells(TGroupOopGrid::colAway, ARow)));
}

// Goes straight to PrintRows, so singles printed together do not use PrintScoreCard as a single
// row does.
TfrmPreview* TfrmRRsched::PrintAllCards()
{
    return PrintRows(strGrid->PrintableRows(), windowTitle());
}

// Takes rows in their present grid order from ReportRows. The title and format are read from the
// boxes, so edits not yet saved appear in the report.
TfrmPreview* TfrmRRsched::PrintOrderOfPlay()
{
    if (!FLoaded)
        return nullptr;
    const TRoundRobinData& record = strGrid->Record();
    const QString title = txtHeader->text().isEmpty() ? record.Title : txtHeader->text();
    const std::vector<TOopReportGroup> groups =
        PlanOrderOfPlayReport(strGrid->ReportRows(), title, txtFormat->text(), false,
                              OopReportGroupLabel(record.Groups, Group(), Setting::Groupletter.Read()), false);
    return ShowOrderOfPlayReport(FArea, groups, CleanFileTitle(title), &FConnection);
}

QString TfrmRRsched::ExportToExcel()
{
    if (!FLoaded)
        return {};
    return ExportSheetToExcel(strGrid->OrderTable(windowTitle()), CleanFileTitle(windowTitle()));
}

// Handles the messages sent by other windows and by RefreshResults. Every window message counts as
// handled, but Result is set to 1 only for the two known here.
bool TfrmRRsched::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto* message = static_cast<WinMessageEvent*>(AEvent);
    if (message->Msg == msg::orderofplay::Refresh) {
        ReloadResults();
        message->Result = 1;
    } else if (message->Msg == msg::orderofplay::Close) {
        // Set before closing, so that an owner question still running on this window sees it and
        // gives up.
        bIsClosing = true;
        ChildFrame(*this).close();
        message->Result = 1;
    }
    return true;
}

// The unique_ptr deletes the window when InitGroup fails. SetOwner is called even with a null
// owner, because it also enables the refresh, and release keeps the shown window alive after the
// return.
TfrmRRsched* OpenGroupOrderOfPlay(QWidget* AOwner, int ARRId, int AGroup, TRoundRobin* AGroupControl, QMdiArea* AArea,
                                  DbConnection& AConnection)
{
    auto window = std::make_unique<TfrmRRsched>(AConnection, AArea);
    if (!window->InitGroup(ARRId, AGroup, AGroupControl))
        return nullptr;
    window->SetOwner(AOwner);
    ShowAsChild(*window, AArea);
    return window.release();
}

}  // namespace qov
