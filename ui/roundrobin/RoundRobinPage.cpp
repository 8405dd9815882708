/*
 * Runs the round robin page: a toolbar and a list of round robins above a scroll area with the
 * groups of the selected one. The groups are either cross tables (rrGrps) or standings grids, each
 * paired by index with an order of play (rrGrpsX and rrOOP); a build frees one kind before it
 * makes the other, so the two are not filled together. A selection goes through
 * ShowSelectedRoundRobin to LoadRoundRobin, which builds or reuses the controls first, then reads
 * the rows and fills the groups. Presses, edits and drops come back through callbacks set when the
 * controls are built, and these write to the database. FLoadedId tells those handlers which round
 * robin is on show, and many of them do nothing while it is 0.
 */
#include "ui/roundrobin/RoundRobinPage.h"

#include "domain/roundrobin/GroupRoutines.h"
#include "domain/roundrobin/GroupTransfer.h"
#include "domain/roundrobin/OrderOfPlayRows.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "engine/knockout/DrawDragData.h"
#include "engine/roundrobin/OrderOfPlayDrop.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/DrawEntries.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/roundrobin/GroupRows.h"
#include "storage/roundrobin/RoundRobinEdit.h"
#include "storage/roundrobin/RoundRobinPageRows.h"
#include "ui/knockout/AutoDrawWindow.h"
#include "ui/knockout/SeedWindow.h"
#include "ui/knockout/TourplayersWindow.h"
#include "ui/roundrobin/AllGroupsOrderOfPlayWindow.h"
#include "ui/roundrobin/GroupOrderOfPlayWindow.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/OrderOfPlayStart.h"
#include "ui/roundrobin/RoundRobinCommands.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/SortAllWindow.h"
#include "ui/roundrobin/StandingsGrid.h"
#include "ui/roundrobin/TransferWindow.h"
#include "ui/scoring/ShowMatchWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov {

namespace {

// Height of the format line in pixels. The first group starts at y 16, so a taller line would run
// into the label of group 1.
constexpr int PageLabelHeight = 16;

// The format line of a round robin: "Best of 5 legs", "Playing 4 legs", or
// sets for the teams.
QString RoundRobinFormatLine(const TRoundRobinData& ARecord)
{
    // Draw type 7 counts sets; with BestOfLegs 5 its line reads "Best of 5 sets", and "Playing 5
    // sets" when all are played out.
    const bool sets = ARecord.Drawtype == 7;
    if (ARecord.PlayAllLegs)
        return Format(sets ? QStringLiteral("Playing %d sets") : QStringLiteral("Playing %d legs"),
                      {ARecord.BestOfLegs});
    return Format(sets ? QStringLiteral("Best of %d sets") : QStringLiteral("Best of %d legs"), {ARecord.BestOfLegs});
}

// More than one round forces the standings even when the record asks for layout 0, so Rounds 2
// with Layout 0 gives standings. The load, the build and the freeing of controls all follow from
// this choice.
bool UsesStandingsLayout(const TRoundRobinData& ARecord)
{
    return ARecord.Rounds > 1 || ARecord.Layout == 1;
}

// The rules of every cross table of a round robin; drawn matches count when
// the best of is even.
TRoundRobin::TRules CrossTableRules(const TRoundRobinData& ARecord)
{
    TRoundRobin::TRules rules;
    rules.Players = ARecord.Players;
    rules.BestOf = ARecord.BestOfLegs;
    // A best of 4 can end 2-2, so draws count; a best of 5 cannot end level, so they do not.
    rules.Draw = ARecord.BestOfLegs % 2 == 0;
    // With an odd best of, DrawPoints keeps its default 0 whatever the record stores. The rules
    // are compared as a whole in BuildGroupTables, so a stored draw value that has no effect does
    // not force the tables to be rebuilt.
    if (rules.Draw)
        rules.DrawPoints = ARecord.PointsDraw;
    rules.WonPoints = ARecord.PointsWin;
    rules.Pointperleg = ARecord.Pointprleg;
    return rules;
}

}  // namespace

// Builds the toolbar, then the scroll area, and fills the list before the signals of cmbRR are
// connected, so no round robin is loaded while the page is made. Commands that need a loaded or
// selected round robin start disabled and are switched on by the load or by RefreshSortAll.
TRoundRobinPage::TRoundRobinPage(DbConnection& AConnection, QMdiArea* AArea, QWidget* AOwner, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FArea(AArea), FOwner(AOwner)
{
    setObjectName(QStringLiteral("tbRR"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    stRR = new QToolBar(this);
    stRR->setObjectName(QStringLiteral("stRR"));
    stRR->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cmbRR = new QComboBox(stRR);
    cmbRR->setObjectName(QStringLiteral("cmbRR"));
    cmbRR->setMinimumContentsLength(28);
    stRR->addWidget(cmbRR);

    QAction* edit = AddCommand("cmdEditRR", QStringLiteral("Edit"), QStringLiteral("Edit Round Robin settings"), false);
    mnuRR = new QMenu(this);
    const std::pair<const char*, QString> items[] = {
        {"mnuEdRRname", QStringLiteral("Edit Round Robin settings")},
        {"cmdClearRR", QStringLiteral("Clear current Round Robin")},
        {"mnuDelRR", QStringLiteral("Delete current Round Robin")},
    };
    // The menu items go into FCommands like the toolbar buttons, so Command and SetEnabled reach
    // both by name.
    for (const auto& [name, caption] : items) {
        QAction* item = mnuRR->addAction(caption);
        item->setObjectName(QLatin1StringView(name));
        FCommands.insert(QLatin1StringView(name), item);
    }
    edit->setMenu(mnuRR);
    // The Edit action has no handler of its own; a press on its button has to open the menu at
    // once.
    if (auto* button = qobject_cast<QToolButton*>(stRR->widgetForAction(edit)))
        button->setPopupMode(QToolButton::InstantPopup);
    connect(Command(QStringLiteral("mnuEdRRname")), &QAction::triggered, this,
            &TRoundRobinPage::EditRoundRobinSettings);
    connect(Command(QStringLiteral("cmdClearRR")), &QAction::triggered, this, &TRoundRobinPage::ClearLoadedRoundRobin);
    connect(Command(QStringLiteral("mnuDelRR")), &QAction::triggered, this, &TRoundRobinPage::DeleteLoadedRoundRobin);
    Command(QStringLiteral("cmdClearRR"))->setEnabled(false);
    auto* showOop = new QAction(QStringLiteral("Show OOP in printout"), mnuRR);
    showOop->setObjectName(QStringLiteral("actOOpInPrint"));
    showOop->setCheckable(true);
    // The stored setting is put in before the toggled signal is connected below, so reading it
    // does not write it back.
    showOop->setChecked(Setting::PrintOOPinRR.Read());
    showOop->setEnabled(false);
    // Inserted before the clear command, which puts the switch second in the menu, after the
    // settings.
    mnuRR->insertAction(Command(QStringLiteral("cmdClearRR")), showOop);
    FCommands.insert(showOop->objectName(), showOop);
    connect(showOop, &QAction::toggled, this, [](bool AChecked) { Setting::PrintOOPinRR.Write(AChecked); });

    connect(AddCommand("cnmdRefreshRR", QStringLiteral("Reload"), QStringLiteral("Reload Round Robin"), false),
            &QAction::triggered, this, &TRoundRobinPage::ShowSelectedRoundRobin);
    connect(AddCommand("cmdNewRR", QStringLiteral("New"), QStringLiteral("New Round Robin"), true), &QAction::triggered,
            this, &TRoundRobinPage::NewRoundRobin);
    connect(AddCommand("cmdRndRR", QStringLiteral("Randomize"), QStringLiteral("Randomize players in the group(s)"),
                       false),
            &QAction::triggered, this, &TRoundRobinPage::RandomizeEntries);
    connect(AddCommand("cmdTransfer", QStringLiteral("Transfer"), QStringLiteral("Transfer players to knock-out draw"),
                       false),
            &QAction::triggered, this, [this] { TransferToDraw(); });
    connect(AddCommand("cmdAddPlRR", QStringLiteral("Add players"), QStringLiteral("Add players to Round Robin group(s)"),
                       false),
            &QAction::triggered, this, [this] { AddPlayers(); });
    connect(AddCommand("cmdSeedRR", QStringLiteral("Seeds"), QStringLiteral("Add seeded players to Round Robin"), false),
            &QAction::triggered, this, [this] { SeedEntries(); });
    connect(AddCommand("cmdAssign", QStringLiteral("WDF"), QStringLiteral("Assign loaded Round Robin to WDF table"), true),
            &QAction::triggered, this, &TRoundRobinPage::AssignToWdfTable);
    QAction* sortAll = AddCommand("actSortall", QStringLiteral("Sort all"), QString(), false);
    // The action keeps the name actSortall, by which RefreshSortAll finds it, while its button
    // gets a name of its own.
    if (QWidget* button = stRR->widgetForAction(sortAll))
        button->setObjectName(QStringLiteral("cmdRRSortAll"));
    connect(sortAll, &QAction::triggered, this, [this] { SortAllGroups(); });
    connect(AddCommand("actOopAll", QStringLiteral("OOP"), QStringLiteral("Order of play, all groups"), false),
            &QAction::triggered, this, [this] { OrderOfPlayAllGroups(); });
    AddPrintCommands();

    scrRR = new QScrollArea(this);
    scrRR->setObjectName(QStringLiteral("scrRR"));
    // The page sizes the content itself with FContent->resize, so the scroll area must leave that
    // size alone and show scroll bars when it is larger than the view.
    scrRR->setWidgetResizable(false);
    layout->addWidget(stRR);
    layout->addWidget(scrRR, 1);
    FillRoundRobinList(0);
    // The signal activated comes only from a choice by the user, not from setCurrentIndex. Code
    // that changes the index must therefore call ShowSelectedRoundRobin itself, as
    // SelectRoundRobin and NewRoundRobin do. The signal currentIndexChanged comes for both, so the
    // commands of RefreshSortAll follow the list either way.
    connect(cmbRR, &QComboBox::activated, this, &TRoundRobinPage::ShowSelectedRoundRobin);
    connect(cmbRR, &QComboBox::currentIndexChanged, this, &TRoundRobinPage::RefreshSortAll);
}

TRoundRobinPage::~TRoundRobinPage() = default;

// Adds a toolbar button whose name is both its object name and its key in FCommands. Command and
// SetEnabled look it up by that exact text, so a renamed command has to be renamed in the lists of
// names below as well.
QAction* TRoundRobinPage::AddCommand(const char* AName, const QString& AText, const QString& AHint, bool AEnabled)
{
    QAction* action = stRR->addAction(AText);
    action->setObjectName(QLatin1StringView(AName));
    action->setToolTip(AHint);
    action->setEnabled(AEnabled);
    FCommands.insert(QLatin1StringView(AName), action);
    return action;
}

// Gives a null pointer for a name that was not added. The constructor uses the result unchecked
// and may do so only because it has just added those names.
QAction* TRoundRobinPage::Command(const QString& AName) const
{
    return FCommands.value(AName);
}

// Switches a command, not the page: QWidget::setEnabled differs from it only by the small first
// letter. A name that is not in FCommands is passed over.
void TRoundRobinPage::SetEnabled(const char* AName, bool AEnabled)
{
    if (QAction* action = FCommands.value(QLatin1StringView(AName)))
        action->setEnabled(AEnabled);
}

void TRoundRobinPage::ShowError(const QString& AText) const
{
    // The qualifier is needed, because inside the class the plain name means this method and the
    // call would run into itself without end.
    qov::ShowError(AText);
}

// A failed read is shown here and gives an empty name. Callers go on with that, since an entry is
// stored by its id and not by its name.
QString TRoundRobinPage::EntryName(int AEntryType, int AEntry) const
{
    Result<QString> name = TDrawfuncs::GetNameForRoundRobin(AEntryType, AEntry, FConnection);
    if (!name) {
        ShowError(name.error());
        return QString();
    }
    return name.take();
}

// Item 0 of the list is the prompt, so item 3 is FList[2] and the prompt gives null. The pointer
// goes into FList and ends when FillRoundRobinList replaces the vector; whoever refills the list
// must copy the record first.
const TRoundRobinData* TRoundRobinPage::SelectedRecord() const
{
    const int index = cmbRR->currentIndex();
    if (index < 1 || index > int(FList.size()))
        return nullptr;
    return &FList[std::size_t(index - 1)];
}

// Empty for the standings and while nothing is loaded, because only the cross tables create
// rrBestOf.
QString TRoundRobinPage::FormatLine() const
{
    return rrBestOf ? rrBestOf->text() : QString();
}

// Reads the list again and selects ASelectId, or the prompt for 0. It loads nothing: callers that
// want the groups on show call ShowSelectedRoundRobin afterwards.
void TRoundRobinPage::FillRoundRobinList(int ASelectId)
{
    Result<std::vector<TRoundRobinData>> list = ListRoundRobins(FConnection);
    if (!list)
        ShowError(list.error());
    // After a failed read the list holds just the prompt; the records of the former read are not
    // kept.
    FList = list ? list.take() : std::vector<TRoundRobinData>{};
    // Clearing and adding would otherwise send currentIndexChanged and run RefreshSortAll on a
    // half-filled list. It is called once at the end instead.
    const QSignalBlocker blocker(cmbRR);
    cmbRR->clear();
    cmbRR->addItem(QStringLiteral("<select Round Robin from list>"), 0);
    for (const TRoundRobinData& record : FList)
        cmbRR->addItem(record.Title, record.Id);
    // The index is that of the list box, with the prompt at 0; a negative index is raised to 0, so
    // the prompt shows rather than an empty box.
    cmbRR->setCurrentIndex(std::max(FindListIndexById(FList, ASelectId), 0));
    RefreshSortAll();
}

// Returns false and leaves the page as it is when the id is not in the list read last. True means
// that the round robin was selected, not that all its rows could be read.
bool TRoundRobinPage::SelectRoundRobin(int AId)
{
    const int index = FindListIndexById(FList, AId);
    if (index < 1)
        return false;
    cmbRR->setCurrentIndex(index);
    ShowSelectedRoundRobin();
    return true;
}

// Brings the page in line with the selected item: the prompt frees the groups and disables their
// commands, a record is loaded. It also serves as the reload after a change in the database.
void TRoundRobinPage::ShowSelectedRoundRobin()
{
    const TRoundRobinData* record = SelectedRecord();
    if (!record) {
        // Reset before events are processed and controls are freed, so that a handler run in
        // between finds no round robin loaded.
        FLoadedId = 0;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        FreeRoundRobinControls();
        for (const char* name :
             {"cmdEditRR", "cnmdRefreshRR", "cmdRndRR", "cmdTransfer", "cmdClearRR", "cmdAddPlRR", "cmdSeedRR"})
            SetEnabled(name, false);
        for (const char* name : {"cmdUpRR", "cmdPrintRR", "mnuPrevRR", "cmdPrintRRAlpha"})
            SetEnabled(name, false);
        mnuRRgroup->clear();
        mnuRRgroupPdf->clear();
        FPrintItems.clear();
        SetEnabled("cmdNewRR", true);
        return;
    }
    // A copy, because the pointer into FList would end if the list were filled again during the
    // load.
    const TRoundRobinData shown = *record;
    // These commands stay disabled during the load, so that it is not started a second time or
    // overtaken by an edit.
    for (const char* name : {"cmdNewRR", "cmdEditRR", "cnmdRefreshRR", "cmdRndRR"})
        SetEnabled(name, false);
    // Override cursors are stacked, so this one needs exactly one restore; no return may be put
    // between the two calls.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (shown.Id > 0)
        LoadRoundRobin(shown);
    QApplication::restoreOverrideCursor();
    for (const char* name : {"cmdNewRR", "cmdEditRR", "cnmdRefreshRR"})
        SetEnabled(name, true);
    // Unlike the three commands above, randomizing depends on what was loaded, so it is decided by
    // the content of the groups.
    RefreshRandomize();
}

// Runs after loads, inserts and stored results, because a single result, or a group with fewer
// than three entries, is enough to forbid randomizing.
void TRoundRobinPage::RefreshRandomize()
{
    SetEnabled("cmdRndRR", CanRandomizeRoundRobin());
}

// Goes by the selected record alone and not by the controls, so it can run as soon as the
// selection changes and before anything is loaded.
void TRoundRobinPage::RefreshSortAll()
{
    const TRoundRobinData* record = SelectedRecord();
    SetEnabled("actSortall", record && record->Layout == 0);
    SetEnabled("actOopAll", record && HasAllGroupsOrderOfPlay(*record));
    SetEnabled("actOOpInPrint", record && record->Layout == 0);
}

// Builds the controls first and fills them afterwards. A failed read is shown and replaced by
// empty rows, so the groups then appear without entries and the result is still true.
bool TRoundRobinPage::LoadRoundRobin(const TRoundRobinData& ARecord)
{
    SetEnabled("cmdClearRR", false);
    // These fields are set before the build, because the builders copy FPlayertype into the
    // controls and the names below are read for that type.
    igDraw = ARecord.Drawtype;
    FPlayertype = ARecord.Playertype;
    FLoadedId = ARecord.Id;
    const bool standings = UsesStandingsLayout(ARecord);
    if (standings) {
        BuildStandingsGroups(ARecord);
    } else {
        BuildGroupTables(ARecord);
        SetEnabled("cmdClearRR", true);
    }
    SetEnabled("cmdAssign", !standings);
    // The lines of every group come with one statement (the cross tables'
    // results with a second), the names of their entries with a set of them
    // and the standings' orders of play with one more.
    Result<TRoundRobinRows> rows = [this, standings, &ARecord]() -> Result<TRoundRobinRows> {
        if (!standings)
            return ReadRoundRobinRows(FConnection, ARecord.Id);
        Result<std::map<int, std::vector<TGroupLine>>> lines = ReadRoundRobinLines(FConnection, ARecord.Id);
        if (!lines)
            return Failure{lines.error()};
        // The standings take their results from the orders of play read further down, so only the
        // lines are filled here.
        return TRoundRobinRows{lines.take(), {}, {}};
    }();
    if (!rows) {
        ShowError(rows.error());
        // Empty rows take the place of the error so that rows.value() can be used from here on.
        rows = TRoundRobinRows{};
    }
    // The entries of all groups are gathered first, so that their names come with one call instead
    // of one for each entry.
    std::vector<int> entries;
    for (const auto& [group, lines] : rows.value().Lines)
        for (const TGroupLine& line : lines)
            entries.push_back(line.Entry);
    Result<std::unordered_map<int, QString>> names =
        TDrawfuncs::GetNamesForRoundRobin(FPlayertype, entries, FConnection);
    // Hands LoadGroup a name out of the set read above. A failed read of the names is passed on as
    // a failure of each name, and LoadGroup reports it.
    const TEntryNamer namer = [&names](int AEntry) -> Result<QString> {
        if (!names)
            return Failure{names.error()};
        // at() throws for an id it does not hold, so the set of names has to cover each entry
        // gathered above.
        return names.value().at(AEntry);
    };
    Result<std::map<int, std::vector<TStoredOrderRow>>> orders =
        standings ? ReadOrdersOfPlay(FConnection, ARecord.Id) : std::map<int, std::vector<TStoredOrderRow>>();
    // Only the standings report these errors here; for the cross tables LoadGroup shows a failure
    // itself, and a message here would be a second one.
    if (standings) {
        if (!names)
            ShowError(names.error());
        if (!orders)
            ShowError(orders.error());
    }
    // Stands in for a group that has no lines in the database, so that LoadStandingsGroup still
    // runs for it.
    static const std::vector<TGroupLine> kNoLines;
    for (int g = 1; g <= ARecord.Groups; ++g) {
        if (standings) {
            const auto lines = rows.value().Lines.find(g);
            // A set that could not be read is passed as null. The group then shows its lines
            // without names, or without an order of play.
            LoadStandingsGroup(g, lines != rows.value().Lines.end() ? lines->second : kNoLines,
                               names ? &names.value() : nullptr, orders ? &orders.value() : nullptr);
        } else if (g <= int(rrGrps.size())) {
            rrGrps[std::size_t(g - 1)]->LoadGroup(rows.value(), g, namer);
        }
    }
    // The tables change their size when the names come in, so the places given to them during the
    // build have to be worked out again.
    if (!standings)
        PlaceGroupTables();
    // Reused tables keep the label of the former round robin, and the build writes its text only
    // when it makes the label. Without this line the old format would stay.
    if (rrBestOf)
        rrBestOf->setText(RoundRobinFormatLine(ARecord));
    AfterLoad(ARecord);
    return true;
}

// Comes last, because the transfer and the print menus depend on the groups just loaded; adding
// and seeding are allowed after any load.
void TRoundRobinPage::AfterLoad(const TRoundRobinData& ARecord)
{
    SetEnabled("cmdTransfer", TransferPossibleForGroups(true, ARecord.Groups));
    SetEnabled("cmdAddPlRR", true);
    SetEnabled("cmdSeedRR", true);
    FillGroupPrintMenus(ARecord);
}

// Leaves the page without groups and may be called when there are none. Both builders rely on it
// to clear the other layout.
void TRoundRobinPage::FreeRoundRobinControls()
{
    if (FContent) {
        FContent->hide();
        // takeWidget gives the content back from the scroll area, and deleting it deletes the
        // child controls too. The vectors below hold plain pointers to those controls, so they
        // have to be emptied in the same step.
        delete scrRR->takeWidget();
        FContent = nullptr;
    }
    rrGrps.clear();
    rrLabel.clear();
    rrButton.clear();
    rrOrder.clear();
    rrBestOf = nullptr;
    rrGrpsX.clear();
    rrOOP.clear();
}

void TRoundRobinPage::BuildGroupTables(const TRoundRobinData& ARecord)
{
    const TRoundRobin::TRules rules = CrossTableRules(ARecord);
    // The tables on show serve the load while their rules stay, also for
    // another round robin: they are emptied for the load, groups that are
    // gone lose their controls and new groups get theirs. An order-of-play
    // window holding a table takes results from it only while it shows that
    // window's round robin and group.
    const bool reuse = FContent && !rrGrps.empty() && rrGrps.front()->Rules() == rules;
    if (!reuse) {
        FreeRoundRobinControls();
        FContent = new QWidget;
        FContent->setObjectName(QStringLiteral("rrContent"));
    }
    // Stops repainting while the controls are made and moved. It is switched on again before both
    // ways out of this method.
    FContent->setUpdatesEnabled(false);
    // A negative count is raised to 0 before the cast; -1 as a size_t would be a huge number and
    // nothing would be removed.
    const std::size_t groups = std::size_t(std::max(ARecord.Groups, 0));
    // Deletes from the end, so the controls that stay keep their index and their group number:
    // from four groups to two, group 4 goes first and then group 3.
    const auto shrink = [groups](auto& AControls) {
        while (AControls.size() > groups) {
            delete AControls.back();
            AControls.pop_back();
        }
    };
    shrink(rrGrps);
    shrink(rrButton);
    shrink(rrOrder);
    shrink(rrLabel);
    // A single group has no caption, but the step above leaves one label when the round robin
    // before had several groups.
    if (ARecord.Groups < 2) {
        qDeleteAll(rrLabel);
        rrLabel.clear();
    }
    const bool letters = Setting::Groupletter.Read();
    int y = 16;
    int width = 0;
    for (int g = 1; g <= ARecord.Groups; ++g) {
        const std::size_t at = std::size_t(g - 1);
        TRoundRobin* table = at < rrGrps.size() ? rrGrps[at] : nullptr;
        if (table) {
            // The callbacks, the group number and the event filter of a kept table stay as they
            // are. They remain right because the table at index g - 1 serves group g in each load.
            table->ResetForLoad();
        } else {
            table = new TRoundRobin(rules, FContent);
            table->setObjectName(QStringLiteral("RRGroup%1").arg(g));
            table->setToolTip(table->objectName());
            table->Group = g;
            // The two callbacks below show their own messages; with ShowErr on, a refused entry
            // would be reported twice.
            table->ShowErr = false;
            table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The table takes the size of its cells and the page does the scrolling, which is why
            // its own scroll bars are switched off.
            table->SetAutosize(true);
            table->move(2, y + 18);
            TRoundRobin* control = table;
            table->OnPlayerExist = [] { qov::ShowError(QStringLiteral("Aborting. Player exists in Round Robin !")); };
            table->OnGroupFull = [] { qov::ShowError(QStringLiteral("Aborting. Group is full !")); };
            // A new name can make the table wider, so its buttons and the groups below it have to
            // move.
            table->OnPlayerInserted = [this](int, int) {
                PlaceGroupTables();
                RefreshRandomize();
            };
            // A press on a legs cell opens the entry of a result, while OnResultAdded below brings
            // a result that is already in the table and only needs storing.
            table->OnLegColumnClicked = [this, control](const TLegClick& AClick) {
                EnterCrossResult(*control, AClick);
            };
            table->OnResultAdded = [this, control](const TLegClick& AClick) { StoreCrossResult(*control, AClick); };
            table->OnDeletePlayer = [this](int, int, int AEntry) { RemoveCrossEntry(AEntry); };
            table->setAcceptDrops(true);
            table->viewport()->setAcceptDrops(true);
            // Mouse and drop events of a scrolling control arrive at its viewport, so the filter
            // and the group property go there and not on the table.
            table->viewport()->installEventFilter(this);
            table->viewport()->setProperty("RRGroup", g);
            auto* oop = new QPushButton(QStringLiteral("OOP"), FContent);
            oop->setObjectName(QStringLiteral("cmdOOP%1").arg(g));
            oop->setToolTip(QStringLiteral("Order of play"));
            rrButton.push_back(AddSortButton(*table));
            oop->setGeometry(table->x() + table->width() + 1, table->y() + 23, 54, 22);
            // FLoadedId and the group are read when the button is pressed. A number fixed here
            // would be wrong once the table is reused for another round robin.
            connect(oop, &QPushButton::clicked, this, [this, control] {
                OpenGroupOrderOfPlay(FOwner, FLoadedId, control->Group, control, FArea, FConnection);
            });
            rrGrps.push_back(table);
            rrOrder.push_back(oop);
        }
        // Written on each load, since a reused table may now belong to another round robin with
        // the same rules.
        table->Playertype = FPlayertype;
        table->PlayAllLegs = ARecord.PlayAllLegs;
        table->PlayBestOf = ARecord.Bolegs;
        table->Id = ARecord.Id;
        if (ARecord.Groups >= 2) {
            const QString caption =
                letters ? QStringLiteral("Group %1").arg(TQovUtil::Num2Char(g)) : QStringLiteral("Group %1").arg(g);
            // A kept label is written and measured again only when its caption differs, for
            // instance after the setting for letters has changed.
            if (at < rrLabel.size()) {
                if (rrLabel[at]->text() != caption) {
                    rrLabel[at]->setText(caption);
                    rrLabel[at]->adjustSize();
                }
            } else {
                auto* label = new QLabel(caption, FContent);
                label->adjustSize();
                label->move(table->x(), table->y() - label->height() + 1);
                rrLabel.push_back(label);
            }
        }
        // Made once, with the first group; a later load finds the label there and LoadRoundRobin
        // changes its text.
        if (g == 1 && !rrBestOf) {
            rrBestOf = new QLabel(FContent);
            rrBestOf->setObjectName(QStringLiteral("rrBestOf"));
            QFont bold = rrBestOf->font();
            bold.setBold(true);
            rrBestOf->setFont(bold);
            rrBestOf->setText(RoundRobinFormatLine(ARecord));
            rrBestOf->setGeometry(table->x(), 0, 400, PageLabelHeight);
        }
        width = std::max(width, rrOrder[at]->x() + rrOrder[at]->width() + 4);
        // 18 pixels for the caption above the table and 18 below it. With a table height of 100
        // the first one lies at 34 to 134 and the next starts at 16 + 136 + 18 = 170.
        // PlaceGroupTables has to use the same distances.
        y += table->height() + 18 + 18;
    }
    FContent->resize(std::max(width, 200), y + 8);
    FContent->setUpdatesEnabled(true);
    // A reused content widget is already in the scroll area and only its new controls need
    // showing.
    if (!reuse) {
        scrRR->setWidget(FContent);
        return;
    }
    // Controls added to the area it holds show, as those of a new area do
    // when it is shown.
    for (QWidget* control : FContent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
            control->show();
}

// Works out the places of all groups from top to bottom again, because a change in the height of
// one table shifts each group below it. Call it after whatever can change the size of a table.
void TRoundRobinPage::PlaceGroupTables()
{
    if (!FContent)
        return;
    // The tables take the size of their cells once filled; every group's
    // controls follow the one above.
    int y = 16;
    int width = 0;
    for (std::size_t i = 0; i < rrGrps.size(); ++i) {
        TRoundRobin& table = *rrGrps[i];
        // Autosize is already on; setting it again makes the table take the present size of its
        // cells before its width and height are used.
        table.SetAutosize(true);
        table.move(2, y + 18);
        if (i < rrButton.size())
            rrButton[i]->move(table.x() + table.width() + 1, table.y());
        if (i < rrOrder.size())
            rrOrder[i]->move(table.x() + table.width() + 1, table.y() + 23);
        // The label vector is empty when there is only one group, so its size is checked and not
        // taken to equal that of rrGrps.
        if (i < rrLabel.size())
            rrLabel[i]->move(table.x(), table.y() - rrLabel[i]->height() + 1);
        // The 60 pixels hold the gap of 1 and the order button of 54 beside the table, with a
        // small margin.
        width = std::max(width, table.x() + table.width() + 60);
        y += table.height() + 36;
    }
    FContent->resize(std::max(width, 200), y + 8);
}

// Makes the standings anew on each load, without the reuse that the cross tables have. The
// standings and the order of play of a group get the same index in rrGrpsX and rrOOP, and later
// methods go through both with one index.
void TRoundRobinPage::BuildStandingsGroups(const TRoundRobinData& ARecord)
{
    FreeRoundRobinControls();
    FContent = new QWidget;
    FContent->setObjectName(QStringLiteral("rrContent"));
    FContent->setUpdatesEnabled(false);
    const bool letters = Setting::Groupletter.Read();
    const QString oopTitle = QStringLiteral("Order of play - ") + RoundRobinFormatLine(ARecord);
    // A single group with up to 16 players has its order of play under the standings; several
    // groups, or a larger one, have it to the right.
    const bool below = ARecord.Groups == 1 && ARecord.Players < 17;
    int y = 8;
    int width = 0;
    for (int g = 1; g <= ARecord.Groups; ++g) {
        auto* standings = new TRoundRobinMulti(FContent);
        auto* order = new TRoundRobinOOP(FContent);
        standings->setObjectName(QStringLiteral("RRGroupMM%1").arg(g));
        order->setObjectName(QStringLiteral("RROOP%1").arg(g));
        // Linked both ways: the standings work out their points from the order of play, and the
        // order of play takes its entries from the standings.
        standings->SetOrderOfPlay(order);
        order->SetRoundRobin(standings);
        standings->SetTitle(ARecord.Groups >= 2 ? GroupTitle(ARecord.Title, g, letters) : ARecord.Title);
        standings->SetRounds(ARecord.Rounds);
        standings->setProperty("Tag", g);
        standings->Groupnum = g;
        standings->SetMaxplayers(ARecord.Players);
        standings->Playertype = FPlayertype;
        standings->SetPointprleg(ARecord.Pointprleg);
        standings->SetWonPoints(ARecord.PointsWin);
        standings->SetDrawPoints(ARecord.PointsDraw);
        standings->Bestof = {ARecord.BestOfLegs, 0};
        standings->PlayAllLegs = ARecord.PlayAllLegs;
        standings->Id = ARecord.Id;
        order->SetRounds(ARecord.Rounds);
        order->Id = ARecord.Id;
        order->Groupnum = g;
        order->SetTitle(oopTitle);
        // Room for at least three places and the heading. Five players give 6 rows and a height of
        // 6 * 22 + 6 = 138.
        const int rows = std::max(ARecord.Players, 3) + 1;
        standings->setGeometry(2, y + 40, 520, rows * 22 + 6);
        if (below)
            order->setGeometry(2, standings->y() + standings->height() + 50, 700, 22 * 16);
        else
            order->setGeometry(standings->x() + standings->width() + 1, standings->y(), 420, standings->height());
        WireStandings(*standings, *order);
        AddStandingsButtons(*standings, *order, g, ARecord.Groups);
        // One button serves all groups, so it is made only once, just above the order of play of
        // group 1.
        if (g == 1) {
            auto* all = new QPushButton(QStringLiteral("OOP"), FContent);
            all->setObjectName(QStringLiteral("rrOrder"));
            all->setToolTip(QStringLiteral("Set order of play"));
            all->setGeometry(order->x() + order->width() - 122, order->y() - 24, 48, 22);
            connect(all, &QPushButton::clicked, this, &TRoundRobinPage::SetOrderOfPlayAllGroups);
            rrOrder.push_back(all);
        }
        rrGrpsX.push_back(standings);
        rrOOP.push_back(order);
        width = std::max(width, order->x() + order->width() + 4);
        y = (below ? order->y() + order->height() : standings->y() + standings->height()) + 40;
    }
    FContent->resize(std::max(width, 200), y + 8);
    FContent->setUpdatesEnabled(true);
    scrRR->setWidget(FContent);
}

// Connects the edits in one pair of grids to the database. The callbacks keep plain pointers to
// both grids, which holds because the two are children of the same content widget and are deleted
// together.
void TRoundRobinPage::WireStandings(TRoundRobinMulti& AStandings, TRoundRobinOOP& AOrder)
{
    TRoundRobinMulti* standings = &AStandings;
    TRoundRobinOOP* order = &AOrder;
    AStandings.OnAddPlayer = [this, standings](int AEntry, int ARow) {
        // NoSave is on while the page fills the grid with lines that are stored already or that it
        // stores itself; writing here as well would repeat the work.
        if (standings->NoSave || AEntry <= 0 || ARow <= 0 || standings->Id <= 0)
            return;
        if (const Result<int> line =
                TRoundRobinData::AddEditPlayerRoundRobin(FConnection, AEntry, ARow, standings->Groupnum, standings->Id);
            !line)
            ShowError(line.error());
    };
    AStandings.OnPlayerDropped = [this, standings](int AEntry, int AType) {
        if (!SelectedRecord())
            return;
        const QString name = EntryName(AType, AEntry);
        // A negative position adds the entry at the end and a positive one inserts it at that row.
        // At position 0 nothing is placed.
        if (standings->DropPosition() < 0)
            standings->Addplayer(name, AEntry, false);
        else if (standings->DropPosition() > 0)
            standings->InsertPlayer(name, AEntry, standings->DropPosition());
        // The drop may have filled the last place, and then the group can show an order of play.
        ShowFilledGroup(*standings);
        RefreshRandomize();
    };
    AStandings.OnDeletePlayer = [this, order](int AEntry, int, int, int ARRId, bool& ADelete) {
        // ADelete answers the grid. It starts as false, so that leaving after a Cancel keeps the
        // entry.
        ADelete = false;
        if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"),
                     QStringLiteral("Delete selected player from Round Robin ?\r\nPlease be aware of that all matches "
                                    "and data related to this player\r\nand his/hers opponents will be deleted from "
                                    "the database."))
            != mrYes)
            return;
        ADelete = true;
        if (const Result<void> deleted = DeleteRoundRobinEntry(FConnection, AEntry, ARRId); !deleted)
            ShowError(deleted.error());
        // The fixtures of the deleted entry have to leave the order of play too, as their rows go
        // from the database.
        order->DeletePlayer(AEntry);
    };
    AStandings.OnClickHiOut = [this, standings](int ARow, int AEntry, int ARRId, int AValue) {
        EditHiOutOrMaximum(*standings, ARow, AEntry, TLineFigure::Outshot, AValue, ARRId, FConnection);
    };
    AStandings.OnClickMaximums = [this, standings](int ARow, int AEntry, int ARRId, int AValue) {
        EditHiOutOrMaximum(*standings, ARow, AEntry, TLineFigure::Maxs, AValue, ARRId, FConnection);
    };
    AOrder.OnEditResult = [this, order](int ARow, int APlayer, int AOpponent, int AFor, int AAgainst, int ARound) {
        // When the order of play was not stored yet, StoreShownOrder has just written all its
        // rows, and the single result is not saved a second time.
        if (StoreShownOrder(*order))
            return;
        // The legs and the entries are both passed with the opponent first. The two pairs must
        // keep the same order, or the legs would be stored for the wrong entry.
        if (const Result<void> saved = SaveFixtureResult(FConnection, ARow, order->Groupnum, order->Id, ARound,
                                                         AAgainst, AFor, AOpponent, APlayer);
            !saved)
            ShowError(saved.error());
    };
    // Stores an order that the grid has made from the entries, all rows at once.
    AOrder.OnShowPlayers = [this](const TOrderOfPlay& AOrderOfPlay, int AGroup, int AId) {
        if (const Result<void> saved = SaveGroupOrderOfPlay(FConnection, AOrderOfPlay.Rows(), AGroup, AId); !saved)
            ShowError(saved.error());
    };
    AOrder.OnRowMoved = [this, order](int AId, int AFrom, int ATo, int AGroup, int APlayer, int AOpponent) {
        // As with a result, an order stored for the first time is saved whole with the rows where
        // they are now, so the move is not stored separately.
        if (AId <= 0 || order->RowCount() <= 2 || StoreShownOrder(*order))
            return;
        if (const Result<void> moved = MoveOrderOfPlayRow(FConnection, AId, AGroup, AFrom, ATo, APlayer, AOpponent);
            !moved)
            ShowError(moved.error());
    };
    AOrder.OnDropFromMatchLog = [this, order](int AMatchId, int ARound) {
        DropMatchOnOrderOfPlay(*order, AMatchId, ARound);
    };
    AOrder.OnDblClickMatch = [this](int AMatchId) {
        if (AMatchId > 0)
            OpenShowMatch(0, AMatchId, FArea, FConnection);
    };
    AOrder.OnStartAMatch = [this, order](int ARow, int APlayer, int AOpponent, int ARound, const QString&) {
        const TRoundRobinData* record = SelectedRecord();
        if (APlayer <= 0 || AOpponent <= 0 || !record)
            return;
        // The order is stored before the match starts, so that the fixture has its row in the
        // database. The match starts whether or not anything had to be written, so the result is
        // not looked at.
        StoreShownOrder(*order);
        // A returned 0 means that no match was started, and the row then keeps the match it had.
        if (const int match =
                StartRoundRobinMatch(APlayer, AOpponent, order->Groupnum, ARound, 0, *record, FArea, FConnection))
            order->SetMatchId(match, ARow);
    };
    AOrder.OnDeleteOOP = [this, order](int ARRId, int AGroup, int ARound, int APlayer1, int APlayer2) {
        StoreShownOrder(*order);
        if (const Result<void> deleted = DeleteRoundRobinPoint(FConnection, ARRId, AGroup, ARound, APlayer2, APlayer1);
            !deleted)
            ShowError(deleted.error());
    };
}

// Fills one pair of grids from rows read already. Null for ANames leaves the names empty and null
// for AOrders leaves the order of play out; a group number outside the built groups is ignored.
void TRoundRobinPage::LoadStandingsGroup(int AGroup, const std::vector<TGroupLine>& ALines,
                                         const std::unordered_map<int, QString>* ANames,
                                         const std::map<int, std::vector<TStoredOrderRow>>* AOrders)
{
    if (AGroup < 1 || AGroup > int(rrGrpsX.size()))
        return;
    TRoundRobinMulti& standings = *rrGrpsX[std::size_t(AGroup - 1)];
    TRoundRobinOOP& order = *rrOOP[std::size_t(AGroup - 1)];
    const auto nameOf = [ANames](int AEntry) {
        if (!ANames)
            return QString();
        const auto found = ANames->find(AEntry);
        return found != ANames->end() ? found->second : QString();
    };
    // The lines come from the database, so OnAddPlayer must not write them back while they are
    // added.
    standings.NoSave = true;
    for (const TGroupLine& line : ALines) {
        standings.Addplayer(nameOf(line.Entry), line.Entry, true);
        // GetPlayerPos counts from 0 and gives -1 for an entry it does not hold. Position 0
        // becomes grid row 1, and -1 becomes 0, which the test below leaves out.
        const int row = standings.GetPlayerPos(line.Entry) + 1;
        if (row > 0) {
            standings.AddHiOut(line.Outshot, row);
            standings.AddMaximum(line.Maxs, row);
        }
    }
    standings.NoSave = false;
    // A group gets an order of play only from three entries on; the same limit holds in
    // ShowFilledGroup and SetOrderOfPlayAllGroups.
    if (ALines.size() > 2 && AOrders)
        ShowOrderOfPlay(standings, order, *AOrders, true);
}

// A stored order of play is shown as it is. Without one the grid makes an order from the entries:
// AStoreMade chooses ShowPlayers, whose OnShowPlayers callback saves it, and otherwise the order
// is only shown.
void TRoundRobinPage::ShowOrderOfPlay(TRoundRobinMulti& AStandings, TRoundRobinOOP& AOrder,
                                      const std::map<int, std::vector<TStoredOrderRow>>& AOrders, bool AStoreMade)
{
    const auto stored = AOrders.find(AStandings.Groupnum);
    if (stored == AOrders.end() && AStoreMade)
        AOrder.ShowPlayers();
    else if (stored == AOrders.end())
        AOrder.ShowOrderMadeFromEntries();
    else
        AOrder.FillOrderOfPlay(stored->second);
    // Has to come after the order of play is filled, because the points are worked out from its
    // results.
    AStandings.Updatepoints();
}

// Shows the order of play once the last place of a group is taken. An order made here is not
// stored yet; StoreShownOrder does that at the first result, move or started match.
void TRoundRobinPage::ShowFilledGroup(TRoundRobinMulti& AStandings)
{
    if (!AStandings.IsFull() || AStandings.NumPlayers() <= 2 || !AStandings.OrderOfPlay())
        return;
    const Result<std::map<int, std::vector<TStoredOrderRow>>> orders = ReadOrdersOfPlay(FConnection, AStandings.Id);
    if (!orders) {
        ShowError(orders.error());
        return;
    }
    ShowOrderOfPlay(AStandings, *AStandings.OrderOfPlay(), orders.value(), false);
}

// Stores the order on show if the database has none for this group. True means that this call
// wrote all its rows. False covers an order stored before, an empty grid and a failure, so a
// caller that gets false goes on with its own single change.
bool TRoundRobinPage::StoreShownOrder(const TRoundRobinOOP& AOrder)
{
    if (AOrder.Id <= 0 || AOrder.Order().Count() == 0)
        return false;
    const Result<bool> none = IsGroupOrderOfPlayEmpty(FConnection, AOrder.Id, AOrder.Groupnum);
    if (!none) {
        ShowError(none.error());
        return false;
    }
    if (!none.value())
        return false;
    if (const Result<void> saved = SaveGroupOrderOfPlay(FConnection, AOrder.Order().Rows(), AOrder.Groupnum, AOrder.Id);
        !saved) {
        ShowError(saved.error());
        return false;
    }
    return true;
}

void TRoundRobinPage::NewRoundRobin()
{
    const TQovRoundRobin dialog = NewRoundRobinDialog(FPlayertype, 501, this);
    // A title of one or two characters is dropped like a cancelled dialog, without a message.
    if (dialog.Modalresult != 1 || dialog.Title.size() <= 2)
        return;
    TRoundRobinData record = dialog;
    record.TheDate = QDateTime::currentDateTime();
    record.Drawtype = dialog.Index;
    record.Playertype = dialog.Index;
    // An odd best of cannot be drawn, so points for a draw are not stored; CrossTableRules follows
    // the same rule.
    if (record.BestOfLegs % 2 != 0)
        record.PointsDraw = 0;
    const Result<int> id = TRoundRobinData::GetNewRoundRobinId(FConnection, record);
    if (!id) {
        ShowError(id.error());
        return;
    }
    FPlayertype = record.Playertype;
    // Selects the new round robin without sending signals, so the load has to be called for.
    FillRoundRobinList(id.value());
    ShowSelectedRoundRobin();
}

void TRoundRobinPage::EditRoundRobinSettings()
{
    const TRoundRobinData* selected = SelectedRecord();
    if (FLoadedId <= 0 || !selected)
        return;
    // Copied before the dialog, as the refill below ends the pointer into FList. The old values
    // are also needed beside the edited ones for storing.
    const TRoundRobinData stored = *selected;
    TRoundRobinData edited = stored;
    QString title = stored.Title;
    if (EditRoundRobinDialog(edited, title, this) != 1)
        return;
    edited.Title = title;
    if (const Result<void> saved = StoreEditedRoundRobin(FConnection, stored, edited); !saved)
        ShowError(saved.error());
    // Read again even after a failed save, so that the list shows what the database holds. The
    // record is selected by its id, because a new title may change its place in the list.
    FillRoundRobinList(stored.Id);
    ShowSelectedRoundRobin();
}

void TRoundRobinPage::ClearLoadedRoundRobin()
{
    const TRoundRobinData* record = SelectedRecord();
    if (!record)
        return;
    if (ConfirmClearRoundRobin(FConnection, record->Id, nullptr))
        ShowSelectedRoundRobin();
}

void TRoundRobinPage::DeleteLoadedRoundRobin()
{
    const TRoundRobinData* record = SelectedRecord();
    if (FLoadedId <= 0 || !record)
        return;
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Delete selected Round Robin ?")) != mrYes)
        return;
    if (const Result<void> deleted = DeleteRoundRobinWithRows(FConnection, record->Id); !deleted)
        ShowError(deleted.error());
    RefreshRoundRobinList();
}

// Puts the page back to nothing selected after a delete. The list is filled with its signals
// blocked, so the controls, the fields and the commands are reset here by hand.
void TRoundRobinPage::RefreshRoundRobinList()
{
    FreeRoundRobinControls();
    FillRoundRobinList(0);
    FPlayertype = 0;
    FLoadedId = 0;
    igDraw = 2;
    for (const char* name : {"cmdRndRR", "cmdTransfer", "cmdClearRR", "cnmdRefreshRR", "cmdAddPlRR", "cmdSeedRR"})
        SetEnabled(name, false);
    // The prompt counts as one item, so more than 1 means that there is at least one round robin.
    SetEnabled("cmdEditRR", cmbRR->count() > 1);
}

// The two kinds of group count differently: GetPlayerIndex of a cross table gives places from 1
// and 0 for none, while GetPlayerPos of the standings counts from 0 and gives -1 for none.
bool TRoundRobinPage::IsEntryInRoundRobin(int AEntry) const
{
    for (const TRoundRobin* table : rrGrps)
        if (table->GetPlayerIndex(AEntry) > 0)
            return true;
    for (const TRoundRobinMulti* standings : rrGrpsX) {
        if (standings->GetPlayerPos(AEntry) != -1) {
            qov::ShowError(QStringLiteral("Aborting. Player exists in Round Robin !"));
            return true;
        }
    }
    return false;
}

// Puts an entry into a group picked for it: by chance among the cross tables according to how full
// they are, or the first standings with a free place. ASender, when given, is told by message that
// the round robin is full, before the user is.
bool TRoundRobinPage::InsertEntry(int AEntry, QObject* ASender)
{
    if (FLoadedId <= 0 || IsEntryInRoundRobin(AEntry))
        return false;
    const QString name = EntryName(FPlayertype, AEntry);
    bool placed = false;
    if (!rrGrps.empty()) {
        std::vector<TGroupFill> fill;
        for (const TRoundRobin* table : rrGrps)
            fill.push_back({table->PlayersInGroup(), table->IsFull()});
        // The function passed in draws a number from 0 to ACount - 1. A negative group means that
        // none could be picked, and the entry then counts as not placed.
        const int g = PickGroupForRandomInsert(fill, [](int ACount) { return int(QRandomGenerator::global()->bounded(ACount)); });
        if (g >= 0) {
            TRoundRobin& table = *rrGrps[std::size_t(g)];
            // Place 0 asks for the first free place. The place returned is the one to store, and 0
            // back means that the table refused the entry.
            const int place = table.AddPlayer(name, AEntry, 0);
            if (place > 0) {
                if (const Result<int> line =
                        TRoundRobinData::AddEditPlayerRoundRobin(FConnection, AEntry, place, table.Group, FLoadedId);
                    !line)
                    ShowError(line.error());
                placed = true;
            }
        }
    } else {
        for (TRoundRobinMulti* standings : rrGrpsX) {
            if (standings->IsFull())
                continue;
            // The line is not saved here: NoSave is off, so the OnAddPlayer callback of
            // WireStandings does the writing.
            standings->Addplayer(name, AEntry, true);
            ShowFilledGroup(*standings);
            placed = true;
            break;
        }
    }
    RefreshRandomize();
    if (!placed) {
        if (ASender)
            SendMessage(ASender, msg::tourplayers::RoundRobinFull);
        ShowInfo(QStringLiteral("Operation aborted, Round Robin is full !"));
    }
    return placed;
}

// Randomizing gives the entries new places, which would spoil results already entered. So each
// group must be without points and hold at least three entries, and a page without groups gives
// false.
bool TRoundRobinPage::CanRandomizeRoundRobin() const
{
    if (rrGrps.empty() && rrGrpsX.empty())
        return false;
    for (const TRoundRobin* table : rrGrps)
        if (!table->Table().IsNoPoints() || table->PlayersInGroup() < 3)
            return false;
    for (const TRoundRobinMulti* standings : rrGrpsX)
        if (!standings->IsNoPoints() || standings->NumPlayers() < 3)
            return false;
    return true;
}

void TRoundRobinPage::RandomizeEntries()
{
    if (!CanRandomizeRoundRobin())
        return;
    TfrmAutoDraw dialog(this);
    dialog.InitRR();
    for (const TRoundRobin* table : rrGrps)
        for (int place = 1; place <= table->PlayersInGroup(); ++place)
            dialog.AddRoundRobinEntry(table->Player(place), table->GetPlayerId(place), false);
    // Grid row 0 is the heading, so row 1 belongs to Players()[0]. The name is read from the cell
    // and the id from the standings behind it.
    for (const TRoundRobinMulti* standings : rrGrpsX)
        for (int row = 1; row <= standings->NumPlayers(); ++row)
            dialog.AddRoundRobinEntry(standings->Cells(0, row), standings->Standings().Players()[std::size_t(row - 1)].Data.PlayerId, false);
    // The dialog may be captured by reference because it runs inside this method and is closed
    // before the method ends.
    dialog.OnInsert = [this, &dialog] {
        std::vector<std::pair<QString, int>> order;
        for (const TDrawPlace& place : dialog.DrawnOrder())
            order.push_back({place.Name, place.Id});
        InsertRandomOrder(order);
        dialog.accept();
    };
    Dialogs().runDialog(dialog);
}

// Deals the drawn order out to the groups again. Each group gets as many entries as it had, so the
// sizes of the groups do not change.
void TRoundRobinPage::InsertRandomOrder(const std::vector<std::pair<QString, int>>& AOrder)
{
    // Runs on through all the groups: with groups of 4 and 3, the first takes the entries 0 to 3
    // and the second 4 to 6. Lines are counted from 1 again in each group.
    std::size_t next = 0;
    const auto take = [&](int ACount, const std::function<void(const QString&, int, int)>& APlace) {
        for (int line = 1; line <= ACount && next < AOrder.size(); ++line, ++next)
            APlace(AOrder[next].first, AOrder[next].second, line);
    };
    for (TRoundRobin* table : rrGrps) {
        // Read before Clear, after which the table would count no entries and take none.
        const int count = table->PlayersInGroup();
        table->Clear();
        take(count, [&](const QString& AName, int AId, int ALine) {
            if (const Result<int> line = TRoundRobinData::AddEditPlayerRoundRobin(FConnection, AId, ALine, table->Group,
                                                                                  FLoadedId);
                !line)
                ShowError(line.error());
            table->AddPlayer(AName, AId, ALine);
        });
    }
    for (std::size_t g = 0; g < rrGrpsX.size(); ++g) {
        TRoundRobinMulti& standings = *rrGrpsX[g];
        TRoundRobinOOP& order = *rrOOP[g];
        const int count = standings.NumPlayers();
        standings.Clearplayers();
        // The stored fixtures pair the entries that stood in the group before, so they go before
        // new entries are put in.
        if (const Result<void> deleted = DeleteGroupFixtures(FConnection, standings.Id, standings.Groupnum); !deleted)
            ShowError(deleted.error());
        // The loop stores each line itself, so OnAddPlayer must stay quiet while the entries are
        // added.
        standings.NoSave = true;
        take(count, [&](const QString& AName, int AId, int ALine) {
            if (const Result<int> line = TRoundRobinData::AddEditPlayerRoundRobin(FConnection, AId, ALine,
                                                                                  standings.Groupnum, FLoadedId);
                !line)
                ShowError(line.error());
            standings.Addplayer(AName, AId, false);
        });
        standings.NoSave = false;
        order.FillOrderOfPlay({});
        standings.Updatepoints();
    }
    // The fixtures of all groups were removed above, so new orders of play are made and stored
    // once the last group has its entries.
    if (!rrGrpsX.empty())
        SetOrderOfPlayAllGroups();
    RefreshRandomize();
}

// Shows an order of play for each group, and makes and stores one where the database has none.
// Groups with results, or with fewer than three entries, are left as they are.
void TRoundRobinPage::SetOrderOfPlayAllGroups()
{
    if (rrGrpsX.empty())
        return;
    // All groups carry the id of the same round robin, so one read with the id of the first serves
    // them all.
    const Result<std::map<int, std::vector<TStoredOrderRow>>> orders =
        ReadOrdersOfPlay(FConnection, rrGrpsX.front()->Id);
    for (std::size_t g = 0; g < rrGrpsX.size(); ++g) {
        TRoundRobinMulti& standings = *rrGrpsX[g];
        TRoundRobinOOP& order = *rrOOP[g];
        bool played = false;
        // One row that is not empty is enough to count the group as played, and only that group is
        // skipped.
        for (int row = 1; row <= standings.NumPlayers(); ++row)
            played = played || !standings.IsEmpty(row);
        if (played) {
            ShowInfo(Format(QStringLiteral("Order of play is already set for group %d."), {int(g) + 1}) +
                     QStringLiteral("\r\nYou are not allowed to set order of player after\r\none or more matches "
                                    "has been played."));
            continue;
        }
        if (standings.NumPlayers() <= 2)
            continue;
        if (!orders) {
            ShowError(orders.error());
            continue;
        }
        ShowOrderOfPlay(standings, order, orders.value(), true);
    }
}

// A result is stored twice, once from the side of each entry, because every row of a cross table
// has its own line of legs.
void TRoundRobinPage::StoreCrossResult(const TRoundRobin& AGroup, const TLegClick& AClick)
{
    // A row counts its own match as drawn: equal legs that are not 0-0.
    const int drawn = AClick.AValue == AClick.AOppValue && AClick.AValue > 0 ? 1 : 0;
    const Result<void> first = SaveRoundRobinPoints(FConnection, FLoadedId, AClick.AId, AClick.ARowPl1, AGroup.Group,
                                                    AClick.ACol, AClick.AValue, AClick.AOppValue, drawn);
    // The mirrored cell, with the legs exchanged: 3-1 in row 2 is stored for the opponent as 1-3
    // in column 2. It is written only when the first write went well, and otherwise the first
    // error is passed on.
    const Result<void> second =
        first ? SaveRoundRobinPoints(FConnection, FLoadedId, AClick.AOpponent, AClick.ARowPl2, AGroup.Group, AClick.ARow,
                                     AClick.AOppValue, AClick.AValue, drawn)
              : first;
    if (!second)
        ShowError(second.error());
    RefreshRandomize();
}

void TRoundRobinPage::EnterCrossResult(TRoundRobin& AGroup, const TLegClick& AClick)
{
    const TResultFormat format = RoundRobinResultFormat(AGroup.BestOf());
    // Empty when the entry was cancelled; the table and the database are then untouched.
    const std::optional<TEnteredLegs> legs =
        EnterMatchResult(AGroup.PlayBestOf, AClick.AValue, AClick.AOppValue, 0, format,
                         AGroup.Player(AClick.ARowPl1), AGroup.Player(AClick.ARowPl2), this);
    if (!legs)
        return;
    // Checked before the table or the database changes, so a refused result leaves the former one
    // in both.
    if (const QString illegal = IllegalResultText(legs->Legs1, legs->Legs2, format); !illegal.isEmpty()) {
        ShowError(illegal);
        return;
    }
    AGroup.SetLegs(AClick.ARow, AClick.ACol, legs->Legs2, legs->Legs1);
    // Keeps the cell, the entries and their places from the press and replaces only the legs with
    // those entered.
    TLegClick stored = AClick;
    stored.AValue = legs->Legs1;
    stored.AOppValue = legs->Legs2;
    StoreCrossResult(AGroup, stored);
}

// Loads the round robin again instead of emptying the place in the table, so that the tables show
// what the database holds even when the delete failed.
void TRoundRobinPage::RemoveCrossEntry(int AEntry)
{
    if (FLoadedId <= 0)
        return;
    if (const Result<void> deleted = DeleteRoundRobinPlayer(FConnection, FLoadedId, AEntry); !deleted)
        ShowError(deleted.error());
    ShowSelectedRoundRobin();
}

bool TRoundRobinPage::DropEntryOnGroup(TRoundRobin& AGroup, int AEntry)
{
    if (FLoadedId <= 0 || AEntry <= 0)
        return false;
    const int place = AGroup.AddPlayer(EntryName(FPlayertype, AEntry), AEntry, 0);
    // The table has already told the user why through OnPlayerExist or OnGroupFull.
    if (place <= 0)
        return false;
    if (const Result<int> line = TRoundRobinData::AddEditPlayerRoundRobin(FConnection, AEntry, place, AGroup.Group,
                                                                          FLoadedId);
        !line)
        ShowError(line.error());
    return true;
}

bool TRoundRobinPage::DropMatchOnGroup(TRoundRobin& AGroup, int AMatchId)
{
    const TRoundRobinData* record = SelectedRecord();
    if (FLoadedId <= 0 || !record)
        return false;
    Result<std::unique_ptr<TQovMatchlog>> match = LoadMatchlog(AMatchId, FConnection, true);
    if (!match) {
        ShowError(match.error());
        return false;
    }
    const TQovMatchlog& log = *match.value();
    // A match of another type than this round robin is turned down without a message; wrong legs
    // below are explained.
    if (log.MatchType != EntryTypeMatchType(record->Drawtype))
        return false;
    if (const QString illegal = IllegalResultText(log.ResultLeft, log.ResultRight,
                                                  RoundRobinResultFormat(AGroup.BestOf(), true));
        !illegal.isEmpty()) {
        ShowError(illegal);
        return false;
    }
    // The database is not written here. That is the work of StoreCrossResult when the table calls
    // OnResultAdded.
    return AGroup.SetResult(log.PlayerLeft, log.PlayerRight, log.ResultLeft, log.ResultRight);
}

// Puts the result of a played match into its fixture. The grid changes only after the result was
// saved; the other outcomes return false and leave it as it was.
bool TRoundRobinPage::DropMatchOnOrderOfPlay(TRoundRobinOOP& AOrder, int AMatchId, int ARound)
{
    const TRoundRobinData* record = SelectedRecord();
    if (FLoadedId <= 0 || !record)
        return false;
    // The fixtures need their rows in the database before a match can be stored on one of them.
    StoreShownOrder(AOrder);
    // Worked on as a copy and handed to the grid only once it is saved, so a refused match does
    // not alter what is shown.
    TOrderOfPlay order = AOrder.Order();
    const Result<TMatchDrop> drop = DropStoredMatch(
        FConnection, order, {AOrder.Id, AOrder.Groupnum, ARound, record->Drawtype, record->BestOfLegs}, AMatchId);
    if (!drop) {
        ShowError(drop.error());
        return false;
    }
    switch (drop.value().Outcome) {
    case TMatchDrop::TOutcome::Ignored:
        return false;
    case TMatchDrop::TOutcome::Refused:
        ShowError(drop.value().Refusal);
        return false;
    case TMatchDrop::TOutcome::NotFound:
        ShowInfo(QStringLiteral("Match not found !"));
        return false;
    case TMatchDrop::TOutcome::Saved:
        break;
    }
    AOrder.ShowOrder(order);
    RefreshRandomize();
    QString text = QStringLiteral("Result saved to row ") + QString::number(drop.value().Row);
    if (drop.value().MovedTo > 0)
        text += QStringLiteral("\r\nRow moved to first available (") + QString::number(drop.value().MovedTo)
                + QStringLiteral(").");
    ShowInfo(text);
    return true;
}

// Entries from the list are taken only by tables of up to 8 places, stored matches by a table of
// any size. DragMove and the drop both ask here, so the cursor and the result agree.
bool TRoundRobinPage::CrossTableAcceptsDrop(const TRoundRobin& AGroup, const TDrawDrop& ADrop)
{
    switch (ADrop.Source) {
    case TDrawDragSource::dsListBox:
        return AGroup.Players() < 9;
    case TDrawDragSource::dsMatchGrid:
        return true;
    default:
        return false;
    }
}

bool TRoundRobinPage::DropOnGroup(TRoundRobin& AGroup, const TDrawDrop& ADrop)
{
    if (FLoadedId <= 0 || !CrossTableAcceptsDrop(AGroup, ADrop))
        return false;
    // After the test above only these two sources are left, so whatever is not an entry from the
    // list is a match.
    return ADrop.Source == TDrawDragSource::dsListBox ? DropEntryOnGroup(AGroup, ADrop.Id)
                                                      : DropMatchOnGroup(AGroup, ADrop.Id);
}

// Handles the drops and drags of the cross tables. An object without the RRGroup property reads as
// group 0 and is passed on to the base class.
bool TRoundRobinPage::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    const int group = AWatched->property("RRGroup").toInt();
    if (group < 1 || group > int(rrGrps.size()))
        return QWidget::eventFilter(AWatched, AEvent);
    TRoundRobin& table = *rrGrps[std::size_t(group - 1)];
    switch (AEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The enter and move events of a drag are derived from QDropEvent, so one cast fits both.
        auto* drag = static_cast<QDropEvent*>(AEvent);
        const std::optional<TDrawDrop> drop = DrawDropFromMimeData(*drag->mimeData());
        if (drop && CrossTableAcceptsDrop(table, *drop))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps these events from the grid, whose own handling could otherwise
        // change the answer.
        return true;
    }
    case QEvent::Drop: {
        auto* dropEvent = static_cast<QDropEvent*>(AEvent);
        if (const std::optional<TDrawDrop> drop = DrawDropFromMimeData(*dropEvent->mimeData());
            drop && DropOnGroup(table, *drop))
            dropEvent->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonPress:
        // Remembers where a drag might begin; the press still goes on to the grid, so that
        // selecting and pressing cells work as usual.
        FDragStart = static_cast<QMouseEvent*>(AEvent)->position().toPoint();
        break;
    case QEvent::MouseMove: {
        // An entry dragged from its name cell towards a draw sheet.
        auto* move = static_cast<QMouseEvent*>(AEvent);
        int col = 0;
        int row = 0;
        // A drag starts after 3 pixels of movement with the left button down. The cell is taken
        // from the point of the press, not from where the mouse is now, and must be a name cell of
        // a place with an entry.
        if (!(move->buttons() & Qt::LeftButton) || (move->position().toPoint() - FDragStart).manhattanLength() < 3 ||
            !table.MouseToCell(FDragStart, col, row) || col != 0 || row < 1 || table.GetPlayerId(row) <= 0)
            break;
        auto* drag = new QDrag(&table);
        // QDrag takes over the data, so release gives it up here and it is not deleted twice.
        drag->setMimeData(DrawDropMimeData({TDrawDragSource::dsRoundRobin, table.GetPlayerId(row), FPlayertype, {}})
                              .release());
        drag->exec(Qt::CopyAction);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

// Opens the transfer window and hands it the ranking of each group, numbered from 0, before
// ShowPlayersToTransfer builds its list from them. Null means that nothing is selected or that no
// window was opened.
TfrmRRtrans* TRoundRobinPage::TransferToDraw()
{
    const TRoundRobinData* record = SelectedRecord();
    if (!record)
        return nullptr;
    TfrmRRtrans* transfer = OpenTransferWindow(record->Id, FOwner, FArea, FConnection);
    if (!transfer)
        return nullptr;
    // The same choice as the build made, since only the vector of the layout on show holds groups.
    const bool standings = record->Layout != 0 || record->Rounds > 1;
    std::vector<TRankList> groups;
    if (standings) {
        for (const TRoundRobinMulti* grid : rrGrpsX)
            groups.push_back(grid->GetSortTable());
    } else {
        for (const TRoundRobin* table : rrGrps)
            groups.push_back(table->GetSortTable());
    }
    for (std::size_t i = 0; i < groups.size(); ++i)
        transfer->SetSortedTable(int(i), groups[i]);
    transfer->ShowPlayersToTransfer();
    return transfer;
}

TfrmTourplayers* TRoundRobinPage::AddPlayers()
{
    if (FLoadedId <= 0)
        return nullptr;
    return OpenRRPlayersWindow(FPlayersWindow, FOwner, FLoadedId, FPlayertype, FConnection);
}

TfrmSeed* TRoundRobinPage::SeedEntries()
{
    const TRoundRobinData* record = SelectedRecord();
    if (FLoadedId <= 0 || !record)
        return nullptr;
    // Asks the database and not the grids, so that lines stored from elsewhere since the last load
    // count too.
    const Result<bool> empty = TRoundRobinData::IsRREmpty(FConnection, record->Id);
    if (!empty) {
        ShowError(empty.error());
        return nullptr;
    }
    if (!empty.value()) {
        ShowInfo(QStringLiteral("Sorry, seeded players can only be added to an empty Round Robin!"));
        return nullptr;
    }
    // Six groups, for example, are refused while 4 or 8 pass.
    if (!IsPowerOfTwoGroupCount(record->Groups)) {
        ShowInfo(QStringLiteral("Sorry, seeding only available when 1, 2, 4, 8, 16 , 32, 64, or 128 groups."));
        return nullptr;
    }
    return ShowSeedWindow(record->Id, FOwner, FArea, FConnection, TQovSeedtype::stRoundRobin);
}

TfrmSortAll* TRoundRobinPage::SortAllGroups()
{
    const TRoundRobinData* record = SelectedRecord();
    if (!record)
        return nullptr;
    return ShowSortAllWindow(FConnection, record->Id, FArea);
}

// Goes by the selection in the list and not by FLoadedId, so it holds from the moment the item is
// chosen.
bool TRoundRobinPage::ShowsRoundRobin(int AId) const
{
    const TRoundRobinData* record = SelectedRecord();
    return record && record->Id == AId;
}

// Takes over the result of a match just stored. The cross tables are handed over together, while
// an order of play is changed only if it holds the match. The commands are refreshed at the end,
// as the first result forbids randomizing.
void TRoundRobinPage::MatchStored(int AMatchId)
{
    if (FLoadedId <= 0 || AMatchId <= 0)
        return;
    if (!rrGrps.empty())
        SetGroupLegsFromMatch(rrGrps, AMatchId, FConnection);
    for (TRoundRobinOOP* order : rrOOP)
        if (order->MatchIdInThisGrouop(AMatchId))
            AddOopResultFromMatch(*order, AMatchId, FConnection);
    RefreshRandomize();
}

}  // namespace qov
