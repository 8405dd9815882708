// The tournament window's frame: its pages, tool bar and menus, its stored
// place and size, and the messages it receives.

#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/DrawExchangeCommands.h"
#include "ui/knockout/DrawFileCommands.h"
#include "ui/knockout/DrawListCommands.h"
#include "ui/knockout/DrawPrintCommands.h"
#include "ui/knockout/PentathlonPage.h"
#include "ui/knockout/TournamentStatsPage.h"
#include "ui/knockout/WdfDrawPage.h"
#include "ui/knockout/WdfTablesPage.h"

#include "domain/util/EntryIds.h"
#include "domain/util/FreeRoutines.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovLegsets.h"
#include "domain/util/QovVersion.h"
#include "engine/knockout/DrawWindowRules.h"
#include "engine/publishing/FacebookPosting.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/QovTournaments.h"
#include "ui/knockout/AssignWdfWindow.h"
#include "ui/knockout/DrawSettingsPage.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetsPage.h"
#include "ui/knockout/SeedWindow.h"
#include "ui/knockout/TimeWindow.h"
#include "ui/knockout/TournamentSettingsEdit.h"
#include "ui/roundrobin/RoundRobinPage.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/ScrolledPage.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The maker's pages of online help.
const QString TournamentHelpPage = QStringLiteral("/help/tournaments");

}  // namespace

// Entry index i stands for group i + 1, which the cmbGroup handler in BuildToolBar relies on when
// it adds 1 to the index. With ACount 4 the list runs from "Group 1" to "Group 4", and choosing
// the third entry (index 2) scrolls to group 3. A count of 0 or less leaves the box empty and
// disabled.
void FillGroupCombo(QComboBox& ACombo, int ACount)
{
    ACombo.clear();
    for (int group = 1; group <= ACount; ++group)
        ACombo.addItem(QStringLiteral("Group %1").arg(group));
    ACombo.setEnabled(ACount > 0);
    if (ACount > 0)
        ACombo.setCurrentIndex(0);
}

// event() searches this table from the top and stops at the first row with the message's code, so
// a code belongs in one row. A handler that has an answer for the sender leaves it in the
// message's Result. A code without a row goes on to QWidget::event.
const TfrmDraw::TMessageRoute TfrmDraw::MessageRoutes[] = {
    {msg::drawwindow::DrawOpened, &TfrmDraw::WMDrawOpened},
    {msg::drawwindow::WdfTableChanged, &TfrmDraw::WMWdfTableChanged},
    {msg::drawwindow::MatchResult, &TfrmDraw::WMMatchResult},
    {msg::drawwindow::Sessions, &TfrmDraw::WMSessions},
    {msg::drawwindow::MatchStored, &TfrmDraw::WMRoundRobinResult},
    {msg::drawwindow::Reload, &TfrmDraw::WMReload},
    {msg::drawwindow::ListViewResult, &TfrmDraw::WMListViewResult},
    {msg::drawwindow::ShowsRoundRobin, &TfrmDraw::WMShowsRoundRobin},
    {msg::drawwindow::AddRoundRobinEntry, &TfrmDraw::WMAddRoundRobinEntry},
    {msg::drawwindow::RoundRobinCleared, &TfrmDraw::WMRoundRobinCleared},
};

// Second step of the dispatch for msg::drawwindow::Reload: WMReload picks the row by WParam and
// hands LParam over as the number. What that number means depends on the row: a tournament id for
// the formats and for rlOpenTournament, a count of groups for rlGroupCombo, and nothing for the
// rows whose function leaves it unnamed. The main rows and the singles rows end in the same
// reload.
const TfrmDraw::TReloadRoute TfrmDraw::ReloadRoutes[] = {
    {msg::drawwindow::rlMainFormats,
     [](TfrmDraw& AWindow, qint64 AId) { AWindow.tbDraw->ReloadMainFormats(static_cast<int>(AId)); }},
    {msg::drawwindow::rlFinalsFormats,
     [](TfrmDraw& AWindow, qint64 AId) { AWindow.tbDraw->ReloadFinalsFormats(static_cast<int>(AId)); }},
    {msg::drawwindow::rlMainRows, [](TfrmDraw& AWindow, qint64) { AWindow.tbDraw->ReloadMainRows(); }},
    {msg::drawwindow::rlSinglesRows, [](TfrmDraw& AWindow, qint64) { AWindow.tbDraw->ReloadMainRows(); }},
    {msg::drawwindow::rlFinalsRows, [](TfrmDraw& AWindow, qint64) { AWindow.tbDraw->ReloadFinalsRows(); }},
    {msg::drawwindow::rlGroupCombo,
     [](TfrmDraw& AWindow, qint64 AGroups) { FillGroupCombo(*AWindow.cmbGroup, static_cast<int>(AGroups)); }},
    {msg::drawwindow::rlGroupNumbers, [](TfrmDraw& AWindow, qint64) { AWindow.tbDraw->ReloadGroupNumbers(); }},
    {msg::drawwindow::rlTournamentList, [](TfrmDraw& AWindow, qint64) { AWindow.RefillTournamentList(); }},
    {msg::drawwindow::rlOpenTournament,
     [](TfrmDraw& AWindow, qint64 AId) { AWindow.OpenTournament(static_cast<int>(AId)); }},
};

// The order of the steps matters. The tool bars come first and register the commands, the pages
// follow, then the command objects that take references to those pages, then the connections that
// need both, and InitWindow last because it works on the sheets and the settings page.
TfrmDraw::TfrmDraw(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FArea(AArea)
{
    setObjectName(QStringLiteral("frmDraw"));
    setWindowTitle(QStringLiteral("Tournament mode"));
    setMinimumSize(680, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // tbDraw, tbRR, FFiles, FPrints and FLists are not set yet while the tool bars are built. The
    // handlers connected there capture this and reach for those members when a command runs, so
    // nothing in BuildToolBar itself may use them.
    BuildToolBar();
    layout->addWidget(tBar);
    layout->addWidget(tBarFiles);
    pg1 = new QTabWidget(this);
    pg1->setObjectName(QStringLiteral("pg1"));
    // CurrentPage and ShowPage cast between the tab index and TDrawPage, so the tabs must be added
    // in the order of that enumeration's values. A page put in between shifts the index of the
    // pages behind it. This call also creates tbSettings, which FPrints takes by reference further
    // down.
    pg1->addTab(BuildTournamentsPage(), QStringLiteral("Tournaments"));
    tbDraw = new TDrawSheetsPage(FConnection, FArea, *this, pg1);
    pg1->addTab(tbDraw, QStringLiteral("Draw"));
    tbStat = new TTournamentStatsPage(FConnection, pg1);
    pg1->addTab(tbStat, QStringLiteral("Tournament stats"));
    // The order of the captions here is the order of the tabs, so it too has to agree with
    // TDrawPage.
    for (const QString& caption : {QStringLiteral("Round Robin"), QStringLiteral("WDF Draw"),
                                   QStringLiteral("Pentathlon"), QStringLiteral("WDF Tables")}) {
        if (caption == u"Round Robin") {
            tbRR = new TRoundRobinPage(FConnection, FArea, this, pg1);
            pg1->addTab(tbRR, caption);
            continue;
        }
        if (caption == u"WDF Draw") {
            // Its settings, buttons and grids are taller than a low screen
            // leaves the pages: the page scrolls, not the whole window.
            pg1->addTab(ScrolledPage(new TWdfDrawPage(FConnection), pg1), caption);
            continue;
        }
        if (caption == u"Pentathlon") {
            tbPenth = new TPentathlonPage(FConnection, FArea, pg1);
            pg1->addTab(tbPenth, caption);
            continue;
        }
        if (caption == u"WDF Tables") {
            FWdfTables = new TWdfTablesPage(FConnection, pg1);
            pg1->addTab(FWdfTables, caption);
            continue;
        }
        pg1->addTab(new QWidget(pg1), caption);
    }
    layout->addWidget(pg1, 1);
    // The command objects are given references to the draw page, the settings page and the main
    // sheet, so they can be made only once these exist. MainSheet() itself goes through tbDraw.
    FFiles = std::make_unique<TDrawFileCommands>(FConnection, *tbDraw);
    FExchange = std::make_unique<TDrawExchangeCommands>(FConnection);
    FPrints = std::make_unique<TDrawPrintCommands>(FConnection, FArea, *tbDraw, *tbSettings);
    FLists = std::make_unique<TDrawListCommands>(FConnection, FArea, MainSheet());
    HookTournamentList();
    // Needs the commands in FCommands, a valid tbDraw and a valid mnuListView, which it
    // dereferences without a test.
    ConnectPageCommands();
    InitWindow();
    // "Exit" ends the program without closing its windows: an open window
    // keeps its layout as it stands then, so that it comes back as it was,
    // maximised for one, at the next start.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        // A window that was closed before the program ends has stored its layout in closeEvent
        // already and is no longer visible, so it does not write the settings a second time.
        if (isVisible())
            SaveLayout();
    });
}

// Defaulted here, where the headers of the command classes are included, so that deleting FFiles,
// FExchange, FPrints and FLists sees complete types.
TfrmDraw::~TfrmDraw() = default;

// Puts a text button on the bar being built and registers its action under AName, the key by which
// Command and SetCommandEnabled find it later. Names must differ: a second insert under the same
// name replaces the first action in FCommands, which then can no longer be reached by name.
QAction* TfrmDraw::AddCommand(const char* AName, const QString& AText, const QString& AHint, bool AEnabled)
{
    // As long as BuildToolBar has not created tBarFiles, commands go to the upper bar; afterwards
    // they go to the second one. The place of a call in BuildToolBar therefore decides the row of
    // its button.
    QToolBar* bar = tBarFiles ? tBarFiles : tBar;
    QAction* action = bar->addAction(AText);
    // A tool button shows the action's icon text, which Qt derives from the
    // caption without its dots: the button reads as its caption is written.
    action->setIconText(AText);
    action->setObjectName(QLatin1StringView(AName));
    // An empty hint falls back to the caption, as for "Add players to draw....".
    action->setToolTip(AHint.isEmpty() ? AText : AHint);
    action->setEnabled(AEnabled);
    FCommands.insert(QLatin1StringView(AName), action);
    return action;
}

// Adds a button that opens a menu and registers the button and its items in FCommands. The button
// starts disabled while the items start enabled, so switching on the button alone, as
// EnableDrawCommands does for cmdSortPrint, opens all its items. The items get their handlers from
// the caller or in ConnectPageCommands. tBarFiles must exist, as its button is looked up below.
void TfrmDraw::AddMenuCommand(const char* AName, const QString& AText, const QString& AHint,
                              std::initializer_list<std::pair<const char*, QString>> AItems)
{
    QAction* button = AddCommand(AName, AText, AHint, false);
    auto* menu = new QMenu(this);
    for (const auto& [name, caption] : AItems) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QLatin1StringView(name));
        FCommands.insert(QLatin1StringView(name), item);
    }
    button->setMenu(menu);
    // With InstantPopup a click opens the menu at once and the button's own action is not
    // triggered, so the button needs no handler. In Qt's default mode the menu would come up only
    // after the button is held down.
    if (auto* tool = qobject_cast<QToolButton*>(tBarFiles->widgetForAction(button)))
        tool->setPopupMode(QToolButton::InstantPopup);
}

// Builds both bars from left to right in the order of the calls. Commands added here without a
// handler, such as cmdPrint, cmdClear, cmsJpg and actFacebook, get theirs in ConnectPageCommands.
// For cmdClear this is required, since its receiver is the draw page itself, which does not exist
// yet.
void TfrmDraw::BuildToolBar()
{
    tBar = new QToolBar(this);
    tBar->setObjectName(QStringLiteral("tBar"));
    tBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(AddCommand("cmdClose", QStringLiteral("Close"), QStringLiteral("Close tournament form"), true),
            &QAction::triggered, this, [this] { ChildFrame(*this).close(); });
    AddCommand("cmdPrint", QStringLiteral("Print"), QStringLiteral("Print drawsheet..."), true);
    connect(AddCommand("cmdNew", QStringLiteral("New"), QStringLiteral("Create a new tournament..."), true),
            &QAction::triggered, this, &TfrmDraw::NewTournament);
    connect(AddCommand("cmdAdd", QStringLiteral("Add players to draw...."), QString(), false), &QAction::triggered,
            this, &TfrmDraw::AddPlayersToDraw);
    connect(AddCommand("cmdRandom", QStringLiteral("Random"), QStringLiteral("Randomize draw"), false),
            &QAction::triggered, this, [this] {
                // The button stays enabled on the other pages while a draw is open, so the page is
                // tested at the click: a draw is not randomized while another page is in front.
                if (OnDrawPage())
                    tbDraw->StartRandomDraw();
            });
    connect(AddCommand("cmdRefresh", QStringLiteral("Reload"), QStringLiteral("Reload draw"), false),
            &QAction::triggered, this, &TfrmDraw::ReloadTournament);
    AddCommand("cmdClear", QStringLiteral("Clear"), QStringLiteral("Remove all players from current draw"), false);
    connect(AddCommand("cmdSearch", QStringLiteral("Search"), QStringLiteral("Search for player in draw"), true),
            &QAction::triggered, this, &TfrmDraw::SearchDraw);
    connect(AddCommand("cmdTime", QStringLiteral("Time"), QStringLiteral("Set time and board"), false),
            &QAction::triggered, this, [this] { OpenBoardsAndTimes(this, MainSheet(), FConnection); });
    connect(AddCommand("cmdEdit", QStringLiteral("Edit"), QStringLiteral("Edit tournament settings"), false),
            &QAction::triggered, this,
            [this] { EditTournamentSettings(MainSheet(), FinalsSheet(), this, FConnection); });
    tBar->addWidget(new QLabel(QStringLiteral("Go to "), tBar));
    cmbGroup = new QComboBox(tBar);
    cmbGroup->setObjectName(QStringLiteral("cmbGroup"));
    cmbGroup->setEnabled(false);
    tBar->addWidget(cmbGroup);
    // Qt sends activated when the operator picks an entry, not when code sets the index, so
    // refilling the box in FillGroupCombo does not scroll the sheet. Entries count from 0 and
    // groups from 1.
    connect(cmbGroup, &QComboBox::activated, this, [this](int AIndex) { tbDraw->ScrollToGroup(AIndex + 1); });
    // From here on AddCommand puts its buttons on this second bar.
    tBarFiles = new QToolBar(this);
    tBarFiles->setObjectName(QStringLiteral("tBarFiles"));
    tBarFiles->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(AddCommand("cmdList", QStringLiteral("Cards"), QStringLiteral("Assignment cards...."), false),
            &QAction::triggered, this, [this] {
                if (OpenTournamentId() > 0)
                    tbDraw->OpenAssignmentCards(-1, false);
            });
    AddCommand("cmdPub", QStringLiteral("Publish"), QString(), true);
    // Must follow the line that adds cmdPub, because the menu built there is hung on that button.
    BuildFileCommands();
    connect(AddCommand("cmdExportDraw", QStringLiteral("Export"), QStringLiteral("Export draw to file"), false),
            &QAction::triggered, this, [this] { FExchange->ExportDraw(MainSheet().Sheet()); });
    connect(AddCommand("cmdImport", QStringLiteral("Import"), QStringLiteral("Import draw"), true),
            &QAction::triggered, this, &TfrmDraw::ImportDrawCommand);
    connect(AddCommand("cmdWdf", QStringLiteral("WDF"),
                       QStringLiteral("Assign tournament to WDF table\r\n(Europe and World Cup)"), false),
            &QAction::triggered, this, [this] {
                const int table = AssignDrawToWdfTable(FConnection, MainSheet().Sheet(), this);
                MainSheet().Sheet().SetWDFId(table);
                // The Finals take the table only when they hold the same tournament as the main
                // sheet. If they are empty or hold another id, their WDF id stays as it is.
                if (FinalsSheet().Sheet().TournamentId() == MainSheet().Sheet().TournamentId())
                    FinalsSheet().Sheet().SetWDFId(table);
            });
    // enabledChanged is sent on a change only, so the two commands must start in the same state.
    // Both are created disabled; from then on switching cmdAdd switches cmdWdf with it.
    connect(Command(QStringLiteral("cmdAdd")), &QAction::enabledChanged, Command(QStringLiteral("cmdWdf")),
            &QAction::setEnabled);
    AddMenuCommand("cmdSortPrint", QStringLiteral("Alpha"), QStringLiteral("Alpha list"),
                   {{"mnuPrintA", QStringLiteral("Print alpha list of players")},
                    {"mnuAlpToPDF", QStringLiteral("Save alpha list of players to PDF")},
                    {"mnuAlphftp", QStringLiteral("FTP alpha list of players in PDF format")},
                    {"mnuAExcel", QStringLiteral("Export alpha list to Excel")}});
    // The other three items of this menu share one handler with a kind number and are connected in
    // ConnectPageCommands.
    connect(Command(QStringLiteral("mnuAExcel")), &QAction::triggered, this,
            [this] { FLists->ExportAlphaListToExcel(); });
    AddMenuCommand("cmdListe", QStringLiteral("Results"), QStringLiteral("Results from draw"),
                   {{"mnuPrintList", QStringLiteral("Print results from draw")},
                    {"mnuPrevList", QStringLiteral("Print preview results from draw")},
                    {"mnuResExcel", QStringLiteral("Open results in Excel")}});
    connect(Command(QStringLiteral("mnuPrintList")), &QAction::triggered, this,
            [this] { FLists->PrintResults(false); });
    connect(Command(QStringLiteral("mnuPrevList")), &QAction::triggered, this, [this] { FLists->PrintResults(true); });
    AddMenuCommand("cmdPrintPrview", QStringLiteral("PDF"), QStringLiteral("Preview or print to PDF"),
                   {{"mnuPre", QStringLiteral("Preview draw")},
                    {"mnuSavePdf", QStringLiteral("Save as PDF file")},
                    {"mnuUpPDF", QStringLiteral("FTP - Save and upload draw in PDF format")}});
    connect(AddCommand("cmdSeed", QStringLiteral("Seeds"), QStringLiteral("Add seeded players to draw"), false),
            &QAction::triggered, this, [this] {
                if (OpenTournamentId() > 0)
                    ShowSeedWindow(OpenTournamentId(), this, FArea, FConnection);
            });
    connect(AddCommand("cmdHelp", QStringLiteral("Help"),
                       QStringLiteral("Online help, must be connected to the internet"), true),
            &QAction::triggered, this, [] { OpenHelpPage(TournamentHelpPage); });
    AddCommand("cmsJpg", QStringLiteral("JPG"), QStringLiteral("Save this form to JPG file"), false);
    AddCommand("actFacebook", QStringLiteral("Addto FB"), QStringLiteral("Post screenshot to Facebook"), false);
    pgBarLoad = new QProgressBar(tBarFiles);
    pgBarLoad->setObjectName(QStringLiteral("pgBarLoad"));
    pgBarLoad->setMaximumWidth(120);
    pgBarLoad->setTextVisible(false);
    tBarFiles->addWidget(pgBarLoad);
}

// Builds the menu of the "Publish" button. The button itself is enabled from the start, so the
// items carry the state: they begin disabled, and EnableDrawCommands switches them on by name once
// a draw is open. An item added here that needs a draw must be named in that list as well, or it
// stays grey.
void TfrmDraw::BuildFileCommands()
{
    auto* menu = new QMenu(this);
    auto add = [this, menu](const char* AName, const QString& ACaption, auto AHandler) {
        QAction* item = menu->addAction(ACaption);
        item->setObjectName(QLatin1StringView(AName));
        item->setEnabled(false);
        FCommands.insert(QLatin1StringView(AName), item);
        connect(item, &QAction::triggered, this, AHandler);
    };
    // The number tells SaveDrawHtml what follows the saving: 0 nothing more, 1 a preview, 2 the
    // upload. OnDrawPage() is asked inside the handler, so it tells the page in front at the click
    // and not the one at the time the menu was built.
    add("mnuSaveHtml", u"Save draw to html file"_s, [this] { FFiles->SaveDrawHtml(0, OnDrawPage()); });
    add("mnuPreHtml", u"Save draw to HTML file and preview"_s, [this] { FFiles->SaveDrawHtml(1, OnDrawPage()); });
    add("mnuUp", u"FTP - Save and upload draw in html format"_s, [this] { FFiles->SaveDrawHtml(2, OnDrawPage()); });
    menu->addSeparator();
    add("mnuSaveXML", u"Save draw to XML file"_s, [this] { FFiles->SaveDrawXml(); });
    add("mnuSavLwDraw", u"Save draw in listview format to HTML"_s, [this] { FFiles->SaveDrawList(); });
    add("mnuSaveBracket", u"Export draw to HTML"_s, [this] { FFiles->SaveDrawBracket(); });
    add("mnuImpResults", u"Import results from textfile"_s, [this] { tbDraw->ImportTextResultsCommand(); });
    menu->addSeparator();
    add("mnuUpAny", u"Upload any file to FTP server"_s, [this] { FFiles->UploadAnyFile(); });
    // Uploading a file of the operator's choice needs no open draw, so this item is usable from
    // the start, and EnableDrawCommands leaves it alone.
    Command(u"mnuUpAny"_s)->setEnabled(true);
    QAction* publish = Command(u"cmdPub"_s);
    publish->setMenu(menu);
    if (auto* tool = qobject_cast<QToolButton*>(tBarFiles->widgetForAction(publish)))
        tool->setPopupMode(QToolButton::InstantPopup);
}

// Connects the commands whose handlers work through the pages and command objects, and sets the
// states that differ from those given at creation. Runs once, from the constructor; a second run
// would connect the handlers twice, and one click would then act twice.
void TfrmDraw::ConnectPageCommands()
{
    connect(Command(u"cmdPrint"_s), &QAction::triggered, this, &TfrmDraw::PrintDrawSheet);
    connect(Command(u"mnuPre"_s), &QAction::triggered, this, [this] { FPrints->PreviewDraw(OnDrawPage()); });
    connect(Command(u"mnuSavePdf"_s), &QAction::triggered, this, [this] { FPrints->SaveSheetPdf(OnDrawPage()); });
    connect(Command(u"mnuUpPDF"_s), &QAction::triggered, this, [this] { FPrints->SaveAndUploadPdf(OnDrawPage()); });
    connect(Command(u"cmsJpg"_s), &QAction::triggered, this, [this] { SaveFormAsJpeg(ChildFrame(*this), QString()); });
    connect(Command(u"actFacebook"_s), &QAction::triggered, this, &TfrmDraw::PostScreenshotToFacebook);
    tBarFiles->installEventFilter(this);
    connect(Command(u"cmdClear"_s), &QAction::triggered, tbDraw, &TDrawSheetsPage::ClearDraw);
    connect(Command(u"mnuResExcel"_s), &QAction::triggered, this, [this] { FLists->ResultsToExcel(); });
    // The kind selects what OutputAlphaList does with the list: 0 prints it, 1 saves it as PDF, 2
    // sends the PDF by FTP. Each handler keeps its own copy of the number, as the loop variable is
    // gone by the time of the click.
    const std::pair<const char*, int> alphaKinds[] = {{"mnuPrintA", 0}, {"mnuAlpToPDF", 1}, {"mnuAlphftp", 2}};
    for (const auto& [name, kind] : alphaKinds)
        connect(Command(QLatin1StringView(name)), &QAction::triggered, this,
                [this, kind] { FLists->OutputAlphaList(kind); });
    connect(tbDraw, &TDrawSheetsPage::ListViewRequested, this,
            [this] { tbDraw->ShowDrawListView(OpenTournamentId()); });
    mnuListView->setEnabled(true);
    // Shows the tournament selected in the list, which need not be the open one. The draw page's
    // own list-view button, connected above, takes the open one. Without a selection nothing
    // happens.
    connect(mnuListView, &QAction::triggered, this, [this] {
        if (const TQovTournaments* tournament = SelectedTournament())
            tbDraw->ShowDrawListView(tournament->Id);
    });
    // These work without an open draw. cmdPrintPrview and cmsJpg were created disabled, so they
    // have to be switched on here.
    for (const char* name : {"cmdPrintPrview", "mnuPre", "mnuSavePdf", "cmsJpg"})
        SetCommandEnabled(name, true);
    // The upload waits for an open draw: EnableDrawCommands switches it on, although the menu
    // around it can be opened before that.
    SetCommandEnabled("mnuUpPDF", false);
    // A double click beside the boxes imports results from a text file, when
    // that command is open to the operator.
    MainSheet().OnDblClick = [this] {
        // trigger() has no effect on a disabled action, so the state set by EnableDrawCommands
        // holds for the double click as well, and no separate test for an open draw is needed.
        if (QAction* import = Command(QStringLiteral("mnuImpResults")))
            import->trigger();
    };
}

// The button is enabled on all pages, so the page in front decides: the Pentathlon page prints its
// own sheet, the Draw page prints the sheet it shows, and on other pages the click does nothing.
void TfrmDraw::PrintDrawSheet()
{
    if (CurrentPage() == TDrawPage::Pentathlon) {
        tbPenth->PrintSheet();
        return;
    }
    if (OnDrawPage())
        FPrints->PrintShownSheet();
}

// Lays out the list of tournaments beside the settings page, sharing the width 3 to 2. The caller
// adds the returned page to pg1, which takes it over as a tab.
QWidget* TfrmDraw::BuildTournamentsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    auto* listSide = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Tournaments in database"), page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The heading wraps rather than widen the page beyond the window's
    // smallest width.
    heading->setWordWrap(true);
    listSide->addWidget(heading);
    auto* howTo = new QLabel(QStringLiteral("Double click to open or RIGHT click in list for extended options"), page);
    howTo->setWordWrap(true);
    listSide->addWidget(howTo);
    lstTournaments = new QListWidget(page);
    lstTournaments->setObjectName(QStringLiteral("lstTournaments"));
    lstTournaments->setToolTip(QStringLiteral("RIGHT click for menu, click the trashcan on the right hand\r\n"
                                              "side to delete a tournament permanently from the database."));
    listSide->addWidget(lstTournaments, 1);
    layout->addLayout(listSide, 3);
    tbSettings = new TDrawSettingsPage(FConnection, page);
    layout->addWidget(tbSettings, 2);
    // The names in the boxes come from the stored rows, so a changed choice of display shows after
    // the rows are read again. With no draw open there is nothing to read.
    connect(tbSettings, &TDrawSettingsPage::DisplayNamesChanged, this, [this] {
        if (OpenTournamentId() > 0)
            tbDraw->ReloadMainRows();
    });
    return page;
}

void TfrmDraw::InitWindow()
{
    // Place and size of the last time; the window is fitted to the room it
    // opens in as it shows.
    resize(Setting::Dw.Read(), Setting::Dh.Read());
    // OpenDrawWindow reads this place back from the window and moves the frame to it, so it has to
    // be set before the window is shown.
    move(Setting::Dx.Read(), Setting::Dy.Read());

    tbDraw->SetSubPage(0);
    // Only the main sheet writes rows. The Finals mirror it and get no
    // connection: their box numbers are not the rows' match numbers, so a
    // write of theirs would land in the wrong boxes.
    MainSheet().Sheet().SetAdoConnection(FConnection);
    MainSheet().Sheet().Clear();
    FinalsSheet().Sheet().Clear();
    FinalsSheet().Sheet().SetAllowDrop(false);
    RefillTournamentList();
    pg1->setCurrentIndex(static_cast<int>(TDrawPage::Tournaments));
    tbSettings->ReadSettings(*tbDraw);
    // The tab stays hidden until WMDrawOpened finds a tournament in The Finals.
    tbDraw->SetFinalsVisible(false);
    tbSettings->ShowStoredBackground();
}

// Called from closeEvent and, for a window still open, when the program ends. It measures the
// frame around the page, not the page itself. The const_cast is there because ChildFrame takes a
// non-const reference; the frame is only read here.
void TfrmDraw::SaveLayout() const
{
    const QWidget& frame = ChildFrame(const_cast<TfrmDraw&>(*this));
    // A frame pushed over the left or upper edge is stored at the edge: x = -40 becomes 0. Places
    // beyond the right or lower edge are stored as they are and brought back into view when the
    // window opens.
    Setting::Dx.Write(std::max(0, frame.x()));
    Setting::Dy.Write(std::max(0, frame.y()));
    Setting::Dw.Write(frame.width());
    Setting::Dh.Write(frame.height());
    // 2 stands for maximised, 1 for minimised, 0 for normal. OpenDrawWindow acts on 2 alone, so a
    // window closed while minimised does not come back minimised.
    Setting::Ws.Write(frame.isMaximized() ? 2 : (frame.isMinimized() ? 1 : 0));
    tbSettings->SaveDisplayChoices();
}

void TfrmDraw::closeEvent(QCloseEvent* AEvent)
{
    SaveLayout();
    QWidget::closeEvent(AEvent);
}

// Qt holds back the resize events of a widget that is not shown yet, so the sizes set in the
// constructor do not bring a call here before tbDraw exists.
void TfrmDraw::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    tbDraw->DoTheSheetSize();
}

// Returns null for a name that was never registered. A connect on null only prints a Qt warning
// and leaves the command without effect, whereas a direct call on the result, as for mnuUpAny,
// needs the name to be right.
QAction* TfrmDraw::Command(const QString& AName) const
{
    return FCommands.value(AName, nullptr);
}

// An unknown name is passed over silently, so a misspelt one shows up only as a command that never
// changes its state.
void TfrmDraw::SetCommandEnabled(const char* AName, bool AEnabled)
{
    if (QAction* action = FCommands.value(QLatin1StringView(AName), nullptr))
        action->setEnabled(AEnabled);
}

// Runs each time the window is shown, because the login is not kept in this window and may have
// changed since the last time.
void TfrmDraw::UpdateFacebookCommand()
{
    SetCommandEnabled("actFacebook", FacebookLoggedOn());
}

void TfrmDraw::PostScreenshotToFacebook()
{
    // The picture has to be saved first; without it no message goes out.
    if (!SaveFacebookPicture(ChildFrame(*this)))
        return;
    // The main window posts it; a window standing on its own has none.
    if (QWidget* main = window(); main != this)
        SendMessage(main, msg::mainwindow::Command, 0, msg::mainwindow::mcPostToFacebook);
}

// Switches what needs an open draw. The items under cmdSortPrint and cmdListe are not named, as
// their disabled button keeps the menu shut; the items under "Publish" are, because that button is
// always enabled. cmdSearch and cmdImport start enabled and are left alone.
void TfrmDraw::EnableDrawCommands(bool AEnabled)
{
    // cmdWdf follows cmdAdd.
    for (const char* name : {"cmdAdd", "cmdRandom", "cmdRefresh", "cmdEdit", "cmdSortPrint", "cmdListe", "cmdSeed",
                             "cmdTime", "cmdClear", "mnuUpPDF", "cmdExportDraw"})
        SetCommandEnabled(name, AEnabled);
    tbDraw->EnableListView(AEnabled);
    SetCommandEnabled("cmdList", AEnabled);
    for (const char* name :
         {"mnuSaveHtml", "mnuPreHtml", "mnuUp", "mnuSaveXML", "mnuSavLwDraw", "mnuSaveBracket", "mnuImpResults"})
        SetCommandEnabled(name, AEnabled);
}

// The window keeps no id of its own: the open tournament is the one in the main sheet. Callers
// test for more than 0, so 0 or less counts as none.
int TfrmDraw::OpenTournamentId() const
{
    return MainSheet().Sheet().TournamentId();
}

TDrawPage TfrmDraw::CurrentPage() const
{
    return static_cast<TDrawPage>(pg1->currentIndex());
}

void TfrmDraw::ShowPage(TDrawPage APage)
{
    pg1->setCurrentIndex(static_cast<int>(APage));
}

TDrawSheet& TfrmDraw::MainSheet() const
{
    return tbDraw->MainSheet();
}

TDrawSheet& TfrmDraw::FinalsSheet() const
{
    return tbDraw->FinalsSheet();
}

bool TfrmDraw::FinalsVisible() const
{
    return tbDraw->FinalsVisible();
}

// Show is handled in passing and still goes on to QWidget::event. The cast to WinMessageEvent is
// valid only behind the test of the type, so other events must have left before it.
bool TfrmDraw::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::Show)
        UpdateFacebookCommand();
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto& message = static_cast<WinMessageEvent&>(*AEvent);
    for (const TMessageRoute& route : MessageRoutes) {
        if (route.Msg == message.Msg) {
            (this->*route.Handler)(message);
            return true;
        }
    }
    return QWidget::event(AEvent);
}

// The Finals must be loaded, or cleared, before this message is sent, because their tournament id
// decides here whether their tab appears. An id below 1 leaves commands and tab as they were.
void TfrmDraw::WMDrawOpened(WinMessageEvent& AMessage)
{
    if (AMessage.LParam < 1)
        return;
    EnableDrawCommands(true);
    tbDraw->SetFinalsVisible(FinalsSheet().Sheet().TournamentId() > 0);
}

void TfrmDraw::WMWdfTableChanged(WinMessageEvent& AMessage)
{
    FWdfTables->TableChanged(static_cast<int>(AMessage.LParam));
}

void TfrmDraw::WMMatchResult(WinMessageEvent& AMessage)
{
    // The match result travels packed in the two parameters. The sender gets the answer of
    // MatchResult back, where 0 means that the main sheet does not hold the match.
    AMessage.Result = tbDraw->MatchResult(UnpackMatchResult(AMessage.WParam, AMessage.LParam));
}

void TfrmDraw::WMSessions(WinMessageEvent& AMessage)
{
    DrawSheet& main = MainSheet().Sheet();
    if (main.TournamentId() <= 0)
        return;
    const int sessions = static_cast<int>(AMessage.LParam);
    main.SetSessions(sessions);
    // The row takes the sessions alone: it keeps its date and the card texts
    // stored since the draw was opened.
    if (const Result<TQovTournaments> saved = UpdateTournament(
            FConnection, main.TournamentId(), [sessions](TQovTournaments& ARow) { ARow.Sessions = sessions; });
        !saved)
        ShowFailure(saved.error());
}

void TfrmDraw::WMRoundRobinResult(WinMessageEvent& AMessage)
{
    tbRR->MatchStored(static_cast<int>(AMessage.WParam));
}

// LParam is the round robin the asking window works on, WParam a pointer to that window. If that
// round robin is still shown the answer is 1. Otherwise the answer is 0, the operator is told, and
// the asking window, when the pointer is not null, is sent the message to close.
void TfrmDraw::WMShowsRoundRobin(WinMessageEvent& AMessage)
{
    if (tbRR->ShowsRoundRobin(static_cast<int>(AMessage.LParam))) {
        AMessage.Result = 1;
        return;
    }
    AMessage.Result = 0;
    ShowError(QStringLiteral("The original Round Robin is no longer active, the \"OOP\" window will now be closed !"));
    if (auto* sender = MessagePointer<QObject>(AMessage.WParam))
        SendMessage(sender, msg::orderofplay::Close, 0, 0);
}

void TfrmDraw::WMAddRoundRobinEntry(WinMessageEvent& AMessage)
{
    tbRR->InsertEntry(static_cast<int>(AMessage.LParam), MessagePointer<QObject>(AMessage.WParam));
}

void TfrmDraw::WMRoundRobinCleared(WinMessageEvent& AMessage)
{
    // Only clearing the round robin loaded on the page concerns it; for any other id its contents
    // stay.
    if (AMessage.LParam == tbRR->LoadedId())
        tbRR->ShowSelectedRoundRobin();
}

// A code without a row in ReloadRoutes is ignored. For example, rlGroupCombo in WParam with 8 in
// LParam fills the box with "Group 1" to "Group 8".
void TfrmDraw::WMReload(WinMessageEvent& AMessage)
{
    for (const TReloadRoute& route : ReloadRoutes) {
        if (route.Code == AMessage.WParam) {
            route.Handler(*this, AMessage.LParam);
            return;
        }
    }
}

// WParam is the box and LParam a pointer to its legsets. The answer tells the list view whether
// the result was applied (1), refused or failed (-1), or not of the draw on screen (0).
void TfrmDraw::WMListViewResult(WinMessageEvent& AMessage)
{
    AMessage.Result =
        tbDraw->ListViewResult(static_cast<int>(AMessage.WParam), MessagePointer<TQovlegsets>(AMessage.LParam));
}

// APage 1 opens the Draw page, 3 the Round Robin and 4 the Pentathlon; any other value stays on
// the Tournaments page chosen by InitWindow and ignores AId. With AId 57 and APage 1 the Draw page
// comes to the front and tournament 57 is opened; with AId 0 only the page is shown.
TfrmDraw* OpenDrawWindow(int AId, int APage, QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmDraw(AConnection, AArea);
    // Taken before ShowAsChild: once the window sits inside a frame, its own position is counted
    // within that frame and no longer gives the stored place.
    const QPoint place = window->pos();
    QWidget& frame = ShowAsChild(*window, AArea);
    // At the stored place in the area, brought whole into its visible part
    // as the child shows.
    if (AArea)
        frame.move(place);
    // Maximising comes after the move, so that the stored place is the one the frame goes back to
    // when it is restored.
    if (Setting::Ws.Read() == 2)
        frame.showMaximized();
    switch (APage) {
    case 1:
        window->ShowPage(TDrawPage::Draw);
        if (AId > 0)
            window->OpenTournament(AId);
        break;
    case 3:
        window->ShowPage(TDrawPage::RoundRobin);
        if (AId > 0)
            window->RoundRobinPage().SelectRoundRobin(AId);
        break;
    case 4:
        window->ShowPage(TDrawPage::Pentathlon);
        if (AId > 0)
            window->PentathlonPage().SelectPentathlon(AId);
        break;
    default:
        break;
    }
    return window;
}

}  // namespace qov
