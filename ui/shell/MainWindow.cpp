/*
 * Runs the main window: builds the menus from a table, ties them to commands, paints the
 * background behind the children and acts on messages sent by other windows. The constructor sets
 * up menus, connection hooks and status bar, but the database is opened only at the first show, in
 * FormShow; the hooks then activate the tables. FActions and FMenus, filled by name as the menus
 * are made, serve the later lookups. Menu items, their shortcuts and clicks on the background
 * legend trigger the same actions. An application-wide event filter settles keys that both the
 * menu and a focused window claim.
 */
#include "ui/shell/MainWindow.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovJPEGBitmap.h"
#include "engine/publishing/DatabaseBackup.h"
#include "engine/publishing/FacebookPosting.h"
#include "engine/shell/DatabaseCommands.h"
#include "engine/shell/MainBackground.h"
#include "engine/shell/MainMenu.h"
#include "platform/DbConnection.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/Datamodule.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovMatchlog.h"
#include "ui/games/ApstartWindow.h"
#include "ui/games/PracticeLogWindow.h"
#include "ui/games/RoundTheBoardWindow.h"
#include "ui/games/Score24Window.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/players/FlagsWindow.h"
#include "ui/players/MaintenanceWindow.h"
#include "ui/players/SpeedRegWindow.h"
#include "ui/publishing/ImportMatchWindow.h"
#include "ui/publishing/LiveViewer.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/MatchEditorWindow.h"
#include "ui/scoring/ScoreWindowAccess.h"
#include "ui/scoring/ScoreWindowResume.h"
#include "ui/shell/DatabaseCommands.h"
#include "ui/shell/LanguageCommands.h"
#include "ui/shell/MainCommands.h"
#include "ui/shell/MainRoutines.h"
#include "ui/shell/PrefsWindow.h"
#include "ui/shell/ProgramResources.h"
#include "ui/stats/AveragesByMatchWindow.h"
#include "ui/stats/AveragesWindow.h"
#include "ui/stats/EditPercentWindow.h"
#include "ui/stats/LegStatsWindow.h"
#include "ui/stats/MatchLogWindow.h"
#include "ui/stats/SingleAveragesWindow.h"
#include "ui/stats/SixNationsWindow.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/HistoryList.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/UmMenu.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QShortcutEvent>
#include <QSize>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolTip>

#include <utility>

namespace qov {

namespace {

// Set near the end of the constructor, so frmMDImain() still gives null while PrepareStartup runs.
// A QPointer falls back to null by itself once the window is destroyed.
QPointer<TfrmMDImain> TheMainWindow;

// The texts of the background: Arial at the given size.
QFont BackgroundFont(int APointSize, bool ABold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(APointSize);
    font.setBold(ABold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Whether AChild's form takes the whole of AArea when the child is
// maximised: a form of a fixed size, or one that cannot be maximised by
// hand, would float in an empty area.
bool FillsArea(const QMdiSubWindow& AChild, const QSize& AArea)
{
    // In an area of 1200 x 700 a form limited to a width of 800 does not fill it, while one
    // without a limit does. The maximise button must be there as well, and a frame without a form
    // counts as not filling.
    const QWidget* form = AChild.widget();
    return form && AChild.windowFlags().testFlag(Qt::WindowMaximizeButtonHint) && form->maximumWidth() >= AArea.width()
           && form->maximumHeight() >= AArea.height();
}

}  // namespace

TfrmMDImain* frmMDImain()
{
    return TheMainWindow.data();
}

// ------------------------------------------------------------------ TMdiClient

TMdiClient::TMdiClient(TfrmMDImain& AMainWindow) : QMdiArea(&AMainWindow), FMainWindow(AMainWindow)
{
    // Without tracking, moves arrive only while a button is held, and the legend could not show
    // its hand cursor and hint on hovering.
    viewport()->setMouseTracking(true);
    // A closed window hands the focus back to the one active before it.
    setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // Children that do not fit (tiled side by side by "Arrange", or larger
    // than the area) are scrolled to: without scroll bars the area would
    // widen the main window past the screen to hold them.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A form that does not fill the area opens at its own size (see
    // eventFilter); the children after it follow a maximised child again.
    connect(this, &QMdiArea::subWindowActivated, this, [this](const QMdiSubWindow* AChild) {
        // The signal also comes with null when no child is active any more; the option is then
        // left as it is, so that it is put back only by a real activation.
        if (AChild)
            setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false);
    });
}

bool TMdiClient::eventFilter(QObject* AObject, QEvent* AEvent)
{
    // Events of other watched objects give null here and pass through the base filter alone.
    auto* child = qobject_cast<QMdiSubWindow*>(AObject);
    // A child is polished as it first shows, before it becomes the active
    // one. One whose form does not fill the area opens at its own size, also
    // while another child is maximised, which stays so behind it; maximised
    // by hand, its form keeps the top left corner.
    if (child && AEvent->type() == QEvent::Polish && !FillsArea(*child, viewport()->size())) {
        // Keeps the activation that follows from maximising this child as well. The handler of
        // subWindowActivated takes the option back once the child is active.
        setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
        if (auto* frame = qobject_cast<QBoxLayout*>(child->layout())) {
            // The alignment keeps the form at its own size in the corner, and the stretch takes up
            // the spare height below it. Without them the layout would spread or centre the form
            // in a larger frame.
            frame->setAlignment(child->widget(), Qt::AlignLeft | Qt::AlignTop);
            frame->addStretch();
        }
    }
    // A form that cannot shrink to the area's room scrolls inside its frame.
    if (child && AEvent->type() == QEvent::Polish && isVisible())
        if (QWidget* form = child->widget())
            FitIntoRoom(*form, RoomInArea(*this).shrunkBy(child->contentsMargins()));
    // The area's own handling comes after the polish steps, so that the option and the form's
    // limits are already settled when the child is laid out.
    const bool handled = QMdiArea::eventFilter(AObject, AEvent);
    if (child && AEvent->type() == QEvent::Show && !child->property("qovPlaced").toBool()) {
        // Marked before the placing is queued, so a child that is hidden and shown again keeps the
        // place the operator gave it.
        child->setProperty("qovPlaced", true);
        // Queued, so the fitting runs after the current show has been dealt with and the frame has
        // its size. The child is the context object: if it is destroyed first, the call is dropped
        // and the captured pointer is not used.
        QMetaObject::invokeMethod(child, [this, child] { FitIntoArea(*child, *this); }, Qt::QueuedConnection);
    }
    return handled;
}

void TMdiClient::paintEvent(QPaintEvent* AEvent)
{
    // The base paints the plain background first; logo, bands, lines and texts then go on top of
    // it and the children cover them.
    QMdiArea::paintEvent(AEvent);
    QPainter painter(viewport());
    const QStatusBar* statusBar = FMainWindow.statusBar();
    // A hidden status bar counts as 0. With a viewport of 700 and a visible bar of 22 the layout
    // is asked for a height of 722, of which 22 belong to the bar, so the drawing does not jump
    // when the bar comes or goes.
    const int statusHeight = statusBar && statusBar->isVisible() ? statusBar->height() : 0;
    const TMainBackground layout = MainBackgroundLayout(viewport()->width(), viewport()->height() + statusHeight,
                                                        statusHeight, FMainWindow.imgLogo.size());
    if (!FMainWindow.imgLogo.isNull())
        painter.drawImage(layout.Logo.topLeft(), FMainWindow.imgLogo);
    painter.fillRect(layout.Band1, WinColor(TMainBackground::Band1Color));
    painter.fillRect(layout.Band2, WinColor(TMainBackground::Band2Color));
    for (const TBackgroundLine& line : layout.Lines)
        painter.fillRect(QRect(0, line.Y, viewport()->width(), 1), WinColor(line.Color));

    painter.setFont(BackgroundFont(12, true));
    painter.setPen(FMainWindow.cFntColour);
    painter.drawText(layout.Version, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     FMainWindow.sVersion);
    painter.setFont(BackgroundFont(10, false));
    painter.setPen(WinColor(TMainBackground::LegendColor));
    // The layout gives the number of rows; value() supplies an empty text for a row without a
    // legend, so a shorter list cannot be read past its end.
    const QStringList legend = LegendTexts();
    for (size_t row = 0; row < layout.Legend.size(); ++row)
        painter.drawText(layout.Legend[row], Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic
                             | Qt::TextDontClip,
                         legend.value(static_cast<qsizetype>(row)));
}

void TMdiClient::mousePressEvent(QMouseEvent* AEvent)
{
    // The area handles the press first. The position is in the viewport's coordinates, the same in
    // which paintEvent draws the legend.
    QMdiArea::mousePressEvent(AEvent);
    FMainWindow.LegendMouseDown(AEvent->position().toPoint());
}

void TMdiClient::mouseMoveEvent(QMouseEvent* AEvent)
{
    QMdiArea::mouseMoveEvent(AEvent);
    FMainWindow.LegendMouseMove(AEvent->position().toPoint(), AEvent->globalPosition().toPoint());
}

void TMdiClient::scrollContentsBy(int ADx, int ADy)
{
    // The base moves the already painted pixels along with the children, which would drag the
    // background with them; the full repaint puts it back.
    QMdiArea::scrollContentsBy(ADx, ADy);
    // The background stays where it is while the children scroll.
    viewport()->update();
}

// ----------------------------------------------------------------- TfrmMDImain

TfrmMDImain::TfrmMDImain(TdmDatamodule& ADatamodule, const QStringList& AArguments, QWidget* AParent)
    : QMainWindow(AParent), FDatamodule(ADatamodule), FNameKeysFiller(ADatamodule.adoConn)
{
    LoadProgramResources();
    setFont(QFont(QStringLiteral("Tahoma")));
    // The area has to exist before the commands are connected and the colours applied. ResumeMatch
    // below reads the member when it is called, not when it is set.
    FMdiArea = new TMdiClient(*this);
    setCentralWidget(FMdiArea);
    ResumeMatch = [this](int AMatchId) { qov::ResumeMatch(AMatchId, FMdiArea); };

    // Both hooks have to be in place before the first show opens the connection; otherwise the
    // header would not be written and the tables not activated for the first database.
    FDatamodule.adoConn.BeforeConnect = [this](DbConnection& AConnection) { adoConnBeforeConnect(AConnection); };
    FDatamodule.adoConn.AfterConnect = [this](DbConnection& AConnection) { adoConnAfterConnect(AConnection); };

    mnuMain = new TUmMenu;
    mnuMain->setParent(this);
    CreateMenus();
    // Installed on the application, since keys typed in children and in windows beside the main
    // one must be seen too. The menus are made before it, as the filter searches their actions.
    qApp->installEventFilter(this);
    CreateStatusBar();
    mnuHistory = new THistoryList(this);
    mnuHistory->OnClick = [this](THistoryList&, const QString& AFilename) { OpenRecentDatabase(*this, AFilename); };
    // Needs the File menu, so it comes after CreateMenus.
    mnuHistory->SetBaseMenu(mnuFile);
    ConnectCommands();

    // Stored before the first show: FormShow takes the requested file from it, and
    // adoConnAfterConnect the request for a new database.
    FCommandLine = PrepareStartup(*this, AArguments);

    ApplyMenuColours();
    GetVersionStrings(sVersion, sSmallVer);
    TheMainWindow = this;
    statusBar()->setVisible(true);
    TQovJPEGBitmap::GetJPEGresourceAsBitmapEx(QStringLiteral("qovlogojpg"), imgLogo);
    if (!imgLogo.isNull())
        setWindowIcon(QIcon(QPixmap::fromImage(imgLogo)));
    ShowDatabaseInStatusBar();
    // The captions come from the menu table; a language file replaces them
    // and the hints. Without one, or with a file that is refused, the
    // table's English hints stay.
    static_cast<void>(ApplyLanguageFile(this));
}

TfrmMDImain::~TfrmMDImain()
{
    // The hooks hold a pointer to this window, while the connection belongs to the datamodule that
    // was passed in. Clearing them keeps a later connect from calling into a destroyed window.
    FDatamodule.adoConn.BeforeConnect = nullptr;
    FDatamodule.adoConn.AfterConnect = nullptr;
    // An orderly end clears the flag, so the next start does not ask about restoring a match.
    // After an abnormal end this line is not reached and the flag keeps its last value.
    SetRecoveryFlag(false);
    FreeGlobalDatabase();
    // The board is a window of its own: it goes with the program's windows.
    Floatwin().Hide();
}

void TfrmMDImain::CreateMenus()
{
    const std::vector<TMainMenuItem>& items = MainMenuItems();
    // Runs parallel to the items: keys[i] belongs to items[i] and is empty when the item has no
    // shortcut or an earlier one owns it. With the same shortcut on items 3 and 9, keys[3] holds
    // it and keys[9] is empty; item 9 then shows the key as plain text behind a tab.
    const std::vector<QKeySequence> keys = ShortcutOwners(items);
    QMenu* barMenu = nullptr;
    QMenu* subMenu = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        const TMainMenuItem& item = items[i];
        // Entries go into the open submenu if there is one, else into the current drop-down. The
        // table therefore has to begin with a Menu entry, as the parent is null before it.
        QMenu* parent = subMenu ? subMenu : barMenu;
        switch (item.Entry) {
        case TMainMenuEntry::Menu: {
            // A submenu is closed by its EndMenu; a drop-down of the bar runs
            // up to the next Menu entry.
            QMenu* menu = nullptr;
            if (barMenu && OpensSubmenu(items, i)) {
                menu = barMenu->addMenu(item.Caption);
                subMenu = menu;
            } else {
                menu = menuBar()->addMenu(item.Caption);
                barMenu = menu;
                subMenu = nullptr;
            }
            // The name goes to the menu and to its action. Lookups by Menu() find the one and
            // lookups by Action() the other, and hiding a menu works through its action.
            menu->setObjectName(item.Name);
            menu->menuAction()->setObjectName(item.Name);
            menu->menuAction()->setVisible(!item.Hidden);
            mnuMain->Attach(*menu);
            FMenus.insert(item.Name, menu);
            FActions.insert(item.Name, menu->menuAction());
            break;
        }
        case TMainMenuEntry::EndMenu:
            subMenu = nullptr;
            break;
        case TMainMenuEntry::Separator: {
            QAction* separator = parent->addSeparator();
            // Separators are registered by name like the items, so Action() finds them as well.
            separator->setObjectName(item.Name);
            separator->setText(item.Hint);
            separator->setStatusTip(item.Hint);
            FActions.insert(item.Name, separator);
            break;
        }
        case TMainMenuEntry::Item: {
            // A shortcut that an earlier item owns is shown but not bound.
            const QString caption = keys[i].isEmpty() && !item.Shortcut.isEmpty()
                ? item.Caption + QLatin1Char('\t')
                    + QKeySequence::fromString(item.Shortcut, QKeySequence::PortableText)
                          .toString(QKeySequence::NativeText)
                : item.Caption;
            // Set up before it joins its menu, which is then told of it once.
            auto* action = new QAction(caption, parent);
            action->setObjectName(item.Name);
            // The menu's keys work from every window of the program, also
            // from those beside the main window, unless a modal dialog is up.
            // The context is set first, so that the key is bound once.
            action->setShortcutContext(Qt::ApplicationShortcut);
            action->setShortcut(keys[i]);
            action->setStatusTip(item.Hint);
            action->setVisible(!item.Hidden);
            // The table's Tag travels with the action and can be read back from its data.
            action->setData(item.Tag);
            parent->addAction(action);
            FActions.insert(item.Name, action);
            break;
        }
        }
    }
    // The names looked up from here on have to be in the menu table. Menu() and Action() give null
    // for an unknown name, and the results are used without a test.
    mnuFile = Menu(QStringLiteral("mnuFile"));
    dbMenu = Menu(QStringLiteral("dbMenu"));
    // Files downloaded or made since the last fill show the next time the menu opens.
    connect(dbMenu, &QMenu::aboutToShow, this, [this] { FillDatabasesMenu(); });
    mnuMdiWindows = Menu(QStringLiteral("mnuMdiWindows"));
    mnuClose = Action(QStringLiteral("mnuClose"));
    mnuUndo = Action(QStringLiteral("mnuUndo"));
    mnuTieBreak = Action(QStringLiteral("mnuTieBreak"));
    mnuTieBreak->setCheckable(true);

    // The open children are listed below the window commands.
    connect(mnuMdiWindows, &QMenu::aboutToShow, this, [this] { ListChildWindows(*this); });
    // "&Undo last score" follows the open score windows whenever "&Edit" opens.
    connect(Menu(QStringLiteral("Edit1")), &QMenu::aboutToShow, this,
            [this] { mnuUndo->setEnabled(CountScoreWindows(*this) > 0); });
    // The Facebook items follow the log-on whenever "Facebook" opens.
    const auto followLogOn = [this] {
        Action(QStringLiteral("mnuLogonFace"))->setEnabled(!FacebookLoggedOn());
        Action(QStringLiteral("mnuLogoffFace"))->setEnabled(FacebookLoggedOn());
    };
    followLogOn();
    connect(Menu(QStringLiteral("mFacebook")), &QMenu::aboutToShow, this, followLogOn);
}

void TfrmMDImain::ConnectCommands()
{
    // Shared by the three speed registrations, which differ only in the kind. As with the other
    // database commands, nothing opens without a connection; OpenConnectionOrSay has then told the
    // operator why.
    const auto speedRegistration = [this](TSpeedKind AKind) {
        if (DbConnection* connection = OpenConnectionOrSay())
            OpenSpeedRegistration(this, FMdiArea, *connection, AKind);
    };
    // Keyed by the item names of the menu table. The table is local: connecting copies the
    // function, so the commands outlive it. They capture this window, which is also the context of
    // the connection and so ends it with its own life.
    const QHash<QString, std::function<void()>> commands{
        {QStringLiteral("M1_1"), [this] { NewMatchCommand(*this); }},
        {QStringLiteral("M1_2"), [this] { OpenDrawWindow(0, 0); }},
        {QStringLiteral("mnuRR"), [this] { OpenDrawWindow(0, 3); }},
        {QStringLiteral("mnuPent"), [this] { OpenDrawWindow(0, 4); }},
        {QStringLiteral("M1_3"), [this] { qov::ResumeMatch(0, FMdiArea); }},
        {QStringLiteral("M1_4"), [this] { EditMatchTitle(*this); }},
        {QStringLiteral("mnuCreateDb"), [this] { NewDatabaseCommand(*this); }},
        {QStringLiteral("mnuOpenDb"), [this] { OpenDatabaseCommand(*this); }},
        {QStringLiteral("mnuClose"), [this] { Terminate(); }},
        {QStringLiteral("mnuUndo"), [this] { UndoLastScore(*this); }},
        {QStringLiteral("mnuLogonFace"), [] { LogonToFacebook(); }},
        {QStringLiteral("mnuLogoffFace"), [] { SetFacebookLoggedOn(false); }},
        {QStringLiteral("mnuTieBreak"), [this] { ToggleTieBreak(*this); }},
        {QStringLiteral("mnuRebuild"), [this] { RebuildStatsCommand(*this); }},
        {QStringLiteral("mnuQovDbs"), [this] { CreateDatabasesFromListCommand(*this); }},
        {QStringLiteral("mnuShowstats"), [this] { ShowCurrentMatchStats(*this); }},
        {QStringLiteral("mnuSubAdd"), [this] { AddPlayersCommand(*this); }},
        {QStringLiteral("mnuMaintain"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenMaintenance(FMdiArea, *connection, this);
         }},
        {QStringLiteral("mnuImport"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenImportMatchWindow(FMdiArea, *connection);
         }},
        {QStringLiteral("mnuFlags"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenFlags(FMdiArea, *connection);
         }},
        {QStringLiteral("mnuSRegSng"), [speedRegistration] { speedRegistration(TSpeedKind::skPlayers); }},
        {QStringLiteral("mnuSRegP"), [speedRegistration] { speedRegistration(TSpeedKind::skPairs); }},
        {QStringLiteral("mnuSRt"), [speedRegistration] { speedRegistration(TSpeedKind::skTriples); }},
        // Hidden items whose command does nothing.
        {QStringLiteral("mnuTeamMatch"), [] {}},
        {QStringLiteral("mnuSetFtpfilename"), [] {}},
        {QStringLiteral("mnuLiveLink"), [] { OpenLiveScorePage(); }},
        {QStringLiteral("Livescoreviewer1"), [this] { ShowLiveViewer(*FMdiArea); }},
        {QStringLiteral("mnuBackup"), [] { BackupDatabase(); }},
        {QStringLiteral("mnuUpload"), [] { UploadDatabase(false, UploadSenderText(), UploadWatch()); }},
        {QStringLiteral("mnuMailDb"), [] { UploadDatabase(true, UploadSenderText()); }},
        {QStringLiteral("mnuDownlDb"), [this] { OpenDownloadsCommand(*this); }},
        {QStringLiteral("Readytogodatabases1"), [this] { OpenReadyToGoCommand(*this); }},
        {QStringLiteral("mnuUploadAny"),
         [] {
             const InstallationIdentity identity = GetInstallationIdentity();
             UploadAnyFile(identity.User, identity.Id, UploadWatch());
         }},
        {QStringLiteral("mnuLiveSet"), [this] { OfferLiveScorePublish(this, 0); }},
        {QStringLiteral("mnuConfigAuto"),
         [this] {
             OpenPracticeTemplates(*this);
             NotifyAutoplayChanged(*this);
         }},
        {QStringLiteral("mnuRoundtheboard"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenRoundTheBoard(FMdiArea, *connection);
         }},
        {QStringLiteral("mnuScRtc"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenScore24(FMdiArea, *connection);
         }},
        {QStringLiteral("mnuAgainst"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenPracticeSetup(FMdiArea, *connection);
         }},
        {QStringLiteral("mnuAve"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenAverages(FMdiArea, *connection);
         }},
        {QStringLiteral("mnuAveDetail"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenAveragesByMatch(FMdiArea, *connection);
         }},
        {QStringLiteral("mnuSave"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenSingleAverages(FMdiArea, *connection);
         }},
        {QStringLiteral("mnuSixN"),
         [this] {
             // The connection is needed before the window opens, as the database is first asked
             // whether it has such matches; without any, the operator gets a message instead of an
             // empty window.
             DbConnection* connection = OpenConnectionOrSay();
             if (!connection)
                 return;
             if (TQovMatchlog(*connection).HasSixNations())
                 OpenSixNations(FMdiArea, *connection);
             else
                 ShowInfo(QStringLiteral("Operation aborted, no Six Nation matches in the database!"));
         }},
        {QStringLiteral("Legs1"),
         [this] {
             // No start score means that another kind of window is active; the command then ends
             // silently, before the connection is asked for. The 0 passed on below opens the legs,
             // the 1 of the next command the outshots.
             const std::optional<int> start = CurrentStartScore(*this);
             if (!start)
                 return;
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenLegStats(FMdiArea, 0, *start, *connection);
         }},
        {QStringLiteral("Outshots1"),
         [this] {
             const std::optional<int> start = CurrentStartScore(*this);
             if (!start)
                 return;
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenLegStats(FMdiArea, 1, *start, *connection);
         }},
        {QStringLiteral("Matchlog2"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenMatchLog(FMdiArea, *connection);
         }},
        {QStringLiteral("mnuMatchEdit"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenMatchEditor(0, FMdiArea, *connection);
         }},
        {QStringLiteral("mnuPercent"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenEditPercent(FMdiArea, *connection);
         }},
        {QStringLiteral("mnuPlog"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenPracticeLog(0, FMdiArea, *connection);
         }},
        {QStringLiteral("mnuHighRTB"),
         [this] {
             if (DbConnection* connection = OpenConnectionOrSay())
                 OpenRtbHighscores(FMdiArea, *connection);
         }},
        {QStringLiteral("mnuDbInfo"), [] { ShowDatabaseInfo(); }},
        {QStringLiteral("mnuSlcue"), [] { OpenMatchChainEditor(); }},
        {QStringLiteral("About2"), [this] { ShowAboutWindow(*this); }},
        {QStringLiteral("Preference1"), [this] { ShowPreferences(*this); }},
        {QStringLiteral("mnuManDownload"), [this] { DownloadLatestVersion(*this); }},
        {QStringLiteral("mnuSaveLang"), [this] { mnuSaveLangClick(*this); }},
        {QStringLiteral("mnuLoadLang"), [this] { mnuLoadLangClick(*this); }},
        {QStringLiteral("mnuResetLang"), [] { mnuResetLangClick(); }},
        {QStringLiteral("Arrange1"), [this] { FMdiArea->tileSubWindows(); }},
        {QStringLiteral("Minimizeall1"), [this] { MinimizeAllChildren(*this); }},
    };
    for (const TMainMenuItem& item : MainMenuItems()) {
        if (item.Entry != TMainMenuEntry::Item)
            continue;
        QAction* action = Action(item.Name);
        // A pending command is switched off and not connected; SetCommandEnabled keeps it off
        // later.
        if (PendingMainMenuCommands().contains(item.Name)) {
            action->setEnabled(false);
            continue;
        }
        // An item without an entry in the table stays unconnected: choosing it does nothing.
        const auto command = commands.constFind(item.Name);
        if (command != commands.cend())
            connect(action, &QAction::triggered, this, *command);
    }
}

void TfrmMDImain::CreateStatusBar()
{
    stBar = new TQovStatusBar(this);
    setStatusBar(stBar);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    stBar->setFont(font);

    // The order of the AddPanel calls is fixed: stBarPanelClick and ShowDatabaseInStatusBar
    // address the panels by number, 1 for the database and 2 for "FW". A panel inserted before
    // them would shift both.
    const int link = stBar->AddPanel(162, Qt::AlignCenter, TStatusPanelStyle::Html);
    stBar->SetPanelText(link, QStringLiteral("<a href=\"https://%1\">%1</a>").arg(GetWebSiteAddress()));
    const int database = stBar->AddPanel(392);
    stBar->Panel(database)->setCursor(Qt::PointingHandCursor);
    const int floating = stBar->AddPanel(30, Qt::AlignCenter, TStatusPanelStyle::Button);
    stBar->Panel(floating)->setObjectName(QStringLiteral("FW"));
    stBar->SetPanelText(floating, QStringLiteral("FW"));
    stBar->SetPanelHint(floating, QStringLiteral("Activate floating window"));
    // The filler takes what the window's width leaves.
    stBar->AddPanel(0);
    connect(stBar, &TQovStatusBar::PanelClick, this, &TfrmMDImain::stBarPanelClick);

    pBar = stBar->ProgressBar();
    CreateFloatingPopup();
}

void TfrmMDImain::stBarPanelClick(int APanel)
{
    // A click on the database name opens the folder of the file, not the file itself. Clicks on
    // the other panels fall through without effect.
    if (APanel == 1)
        ShellExecute(QFileInfo(GetDatabaseFilename()).absolutePath(), TQovShellOperation::soOpen);
    else if (APanel == 2)
        ShowFloatingPopup(QCursor::pos());
}

void TfrmMDImain::CreateFloatingPopup()
{
    popMain = new QMenu(this);
    mnuMain->Attach(*popMain);
    QMenu* mnuP = popMain->addMenu(QStringLiteral("Floating window"));
    mnuMain->Attach(*mnuP);
    // The popup's entries join the same tables as the main menu, so Action() and the key lookup
    // cover them too.
    FMenus.insert(QStringLiteral("mnuP"), mnuP);
    FActions.insert(QStringLiteral("mnuP"), mnuP->menuAction());
    // Makes one entry, names it, stores its tag and registers it, then returns it so that the
    // caller can connect it.
    const auto add = [this](QMenu* AMenu, const char* AName, const char* ACaption, int ATag) {
        QAction* action = AMenu->addAction(QString::fromUtf8(ACaption));
        action->setObjectName(QString::fromLatin1(AName));
        action->setData(ATag);
        FActions.insert(action->objectName(), action);
        return action;
    };
    for (QAction* action : {add(mnuP, "actHideFW", "Hide", 3), add(mnuP, "actShowFW", "Show", 2),
                            add(popMain, "mnuShave", "Show/hide averages in floating window", 4),
                            add(popMain, "mnuShdarts", "Show/hide darts in floating window", 5)}) {
        // Copied out of the action, so each connection carries its own number: "Hide" sends 3 and
        // "Show" sends 2 through the same function.
        const int tag = action->data().toInt();
        connect(action, &QAction::triggered, this, [this, tag] { FloatingBoardCommand(*this, tag); });
    }
    // The two text commands do not pass on their tags; the flag chooses the text, true for the
    // bottom title and false for the addition to "Best of".
    connect(add(popMain, "mniSetFlt", "Set bottom title in floating window", 10), &QAction::triggered, this,
            [this] { EditFloatingBoardText(*this, true); });
    connect(add(popMain, "mniAdda", "Add additional info to \"Best of\" text in floating window", 9),
            &QAction::triggered, this, [this] { EditFloatingBoardText(*this, false); });
}

void TfrmMDImain::ShowFloatingPopup(const QPoint& AGlobal)
{
    // The averages and darts switches need an open match; the board itself
    // can be shown and hidden at any time.
    const bool match = CountScoreWindows(*this) > 0;
    Action(QStringLiteral("mnuShave"))->setEnabled(match);
    Action(QStringLiteral("mnuShdarts"))->setEnabled(match);
    // The height is cut to a multiple of 8: at y = 605 the remainder is 5 and the popup opens at
    // 600. On a screen above the primary one y is negative and the cut goes towards zero, so -5
    // becomes 0.
    popMain->popup(QPoint(AGlobal.x(), AGlobal.y() - AGlobal.y() % 8));
}

void TfrmMDImain::ApplyMenuColours()
{
    // The position in the list is the meaning of a colour: 0 to 7 belong to the menus, 8 is the
    // window's background and 9 its version line. Runs in the constructor and again on
    // ColoursChanged.
    const auto& colours = Setting::MenuColours;
    mnuMain->Itembgcolor = colours[0].Read();
    mnuMain->Separatorbgcolor = colours[1].Read();
    mnuMain->Seplinecolor = colours[2].Read();
    mnuMain->Fontcolor = colours[3].Read();
    mnuMain->Fontdisabledcolor = colours[4].Read();
    mnuMain->Guttercolor = colours[5].Read();
    mnuMain->GradientStart1 = colours[6].Read();
    mnuMain->GradientEnd1 = colours[7].Read();
    // The second gradient runs the other way.
    mnuMain->GradientStart2 = mnuMain->GradientEnd1;
    mnuMain->GradientEnd2 = mnuMain->GradientStart1;
    // The window's colour and the colour of its version line.
    const int background = colours[8].Read();
    cFntColour = WinColor(colours[9].Read());
    FMdiArea->setBackground(WinColor(background));
    // The version line is drawn by paintEvent with cFntColour, so a change of that colour alone
    // also needs the repaint.
    FMdiArea->viewport()->update();
}

QAction* TfrmMDImain::Action(const QString& AName) const
{
    // Gives null for a name that is not registered.
    return FActions.value(AName, nullptr);
}

QMenu* TfrmMDImain::Menu(const QString& AName) const
{
    return FMenus.value(AName, nullptr);
}

void TfrmMDImain::SetCommandEnabled(const QString& AName, bool AEnabled)
{
    QAction* action = Action(AName);
    if (!action)
        return;
    // A pending command stays off whatever the caller asks, since nothing is connected to it.
    action->setEnabled(AEnabled && !PendingMainMenuCommands().contains(AName));
}

TfrmDraw* TfrmMDImain::OpenDrawWindow(int AId, int APage)
{
    DbConnection* connection = OpenConnectionOrSay();
    // Null when no database is open; the reason has then been shown already.
    return connection ? qov::OpenDrawWindow(AId, APage, FMdiArea, *connection) : nullptr;
}

void TfrmMDImain::LegendMouseDown(const QPoint& APosition)
{
    // The click goes from the point to a row, from the row to a command name and from there to the
    // menu's action. A click beside the legend ends with an empty name, and triggering a disabled
    // action does nothing.
    const QString command = LegendCommand(LegendRowAt(APosition.x(), APosition.y()));
    if (QAction* action = command.isEmpty() ? nullptr : Action(command))
        action->trigger();
}

void TfrmMDImain::LegendMouseMove(const QPoint& APosition, const QPoint& AGlobalPosition)
{
    // Rows count from 1 here; 0 or less means that the pointer is beside the legend, where cursor
    // and hint are taken back.
    if (LegendRowAt(APosition.x(), APosition.y()) > 0) {
        FMdiArea->viewport()->setCursor(Qt::PointingHandCursor);
        QToolTip::showText(AGlobalPosition, QStringLiteral("Single click to select"), FMdiArea->viewport());
    } else {
        FMdiArea->viewport()->unsetCursor();
        QToolTip::hideText();
    }
}

void TfrmMDImain::Terminate()
{
    // QCoreApplication::exit acts only on a running event loop. The flag records the request also
    // when the first show comes before the loop.
    FTerminated = true;
    QCoreApplication::exit(0);
}

void TfrmMDImain::ShowDatabaseInStatusBar()
{
    stBar->SetPanelText(1, GetDatabaseFilename());
}

void TfrmMDImain::FillDatabasesMenu()
{
    // Reads the folder afresh. The first show uses the other form with the list that the start-up
    // check has already made, which saves a second listing.
    FillDatabasesMenu(DatabaseFilesInFolder(GetDatabaseFolder()));
}

void TfrmMDImain::FillDatabasesMenu(const QStringList& AFiles)
{
    // Clearing deletes the actions the menu owns, together with their connections, so repeated
    // fills do not pile up.
    dbMenu->clear();
    for (const QString& file : AFiles) {
        QAction* item = dbMenu->addAction(MenuItemText(file));
        // The file is captured as it was listed, so opening it does not depend on what
        // MenuItemText made of it for display.
        connect(item, &QAction::triggered, this, [this, file] { OpenDatabaseFromMenu(*this, file); });
    }
}

namespace {

// The enabled command of the window that holds the focus (the child window,
// or a window of its own beside the main window) bound to AKey; nullptr when
// the focus is in none or it has no such command.
QAction* FocusedWindowCommand(const QKeySequence& AKey, const QWidget& AMainWindow)
{
    QWidget* form = QApplication::focusWidget();
    // Climbs from the focused widget to the form: it stops at a window of its own or at the widget
    // directly inside a child frame, so a command of a neighbouring child cannot be found.
    while (form && !form->isWindow() && !qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        form = form->parentWidget();
    if (!form || form == &AMainWindow)
        return nullptr;
    // Actions added to the form come first, then those owned by anything inside it; the first one
    // that matches wins.
    QList<QAction*> commands = form->actions();
    commands += form->findChildren<QAction*>();
    for (QAction* command : std::as_const(commands))
        if (command->isEnabled() && command->isVisible() && command->shortcuts().contains(AKey))
            return command;
    return nullptr;
}

// A box the operator types text into.
bool IsTextBox(const QObject* AWatched)
{
    return qobject_cast<const QLineEdit*>(AWatched) || qobject_cast<const QAbstractSpinBox*>(AWatched)
           || qobject_cast<const QTextEdit*>(AWatched) || qobject_cast<const QPlainTextEdit*>(AWatched);
}

// Whether a text box with the focus keeps AKey from the main menu's command
// bound to it: the keys the operator edits with (copy, cut, paste, select
// all, undo and redo), but a score window's input gives its undo to "&Undo
// last score". Every other key of the menu runs its command, such as
// Ctrl+E, which a line edit would take for "end of line".
bool TextBoxKeepsKey(const QObject* ABox, const QKeyEvent& AKey)
{
    // These keys stay with the box whatever box it is; only undo needs the closer look below.
    for (const QKeySequence::StandardKey editing :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Redo})
        if (AKey.matches(editing))
            return true;
    if (!AKey.matches(QKeySequence::Undo))
        return false;
    // The cast holds because the filter calls this after IsTextBox, whose classes are all widgets.
    // Ctrl+Z in a player's name box stays there; in a "txtInput" directly inside a score window
    // the result is false and the menu's undo runs. A box without a parent keeps the key.
    const auto* box = static_cast<const QWidget*>(ABox);
    return box->objectName() != QLatin1StringView("txtInput")
           || !dynamic_cast<const TScoreWindowAccess*>(box->parentWidget());
}

}  // namespace

bool TfrmMDImain::MenuCommandBinds(const QKeySequence& AKey) const
{
    // Disabled commands do not count: while "Undo last score" is off, its key is left to the text
    // box.
    for (const QAction* command : FActions)
        if (command && command->isEnabled() && command->shortcuts().contains(AKey))
            return true;
    return false;
}

bool TfrmMDImain::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // A text box with the focus would take some of the menu's keys for its
    // own editing before they reach the menu.
    if (AEvent->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        // The cheap tests first: this runs for every key typed anywhere.
        if (IsTextBox(AWatched) && MenuCommandBinds(QKeySequence(key->keyCombination()))
            && !TextBoxKeepsKey(AWatched, *key)) {
            // Ignoring the event tells Qt that no widget claims the key, so it goes on to be
            // matched as a shortcut. Returning true keeps the box from seeing the event and
            // accepting it after all.
            AEvent->ignore();
            return true;
        }
    }
    // A key bound both here and in the window in front is ambiguous to Qt,
    // which then runs neither: the window's own command runs.
    if (AEvent->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(AEvent);
        if (shortcut->isAmbiguous())
            if (QAction* command = FocusedWindowCommand(shortcut->key(), *this)) {
                // Runs the command by hand and swallows the event. If the window in front has no
                // command for the key, the event takes its normal way through the base class.
                command->trigger();
                return true;
            }
    }
    return QMainWindow::eventFilter(AWatched, AEvent);
}

bool TfrmMDImain::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QMainWindow::event(AEvent);
    // The cast rests on the type test above. Only the message number and LParam are used, and an
    // unknown message counts as handled as well.
    const auto* message = static_cast<WinMessageEvent*>(AEvent);
    HandleMessage(message->Msg, message->LParam);
    return true;
}

void TfrmMDImain::HandleMessage(int AMsg, qint64 ALParam)
{
    switch (AMsg) {
    case msg::mainwindow::Command:
        // For Command the LParam carries the command's code instead of a value.
        switch (ALParam) {
        case msg::mainwindow::mcRegistersReload:
            SendToChildren(*this, QLatin1StringView("TfrmRegPl"), msg::registerwindow::RefillPlayers, 0, 0);
            break;
        case msg::mainwindow::mcTeamDataChanged:
            // The classic and the simple score window are separate classes, so each gets its own
            // broadcast.
            SendToChildren(*this, QLatin1StringView("TfrmMain"), msg::scorewindow::TeamDataChanged, 0, 0);
            SendToChildren(*this, QLatin1StringView("TfrmScore"), msg::scorewindow::TeamDataChanged, 0, 0);
            break;
        case msg::mainwindow::mcMatchLogChanged:
            RefreshMatchLogWindow(*this);
            break;
        case msg::mainwindow::mcRecoveryFlag:
            UpdateRecoveryFlag(*this);
            break;
        case msg::mainwindow::mcPlayersChanged:
            BroadcastPlayersChanged(*this);
            break;
        case msg::mainwindow::mcPostToFacebook:
            PostScreenshotToFacebook();
            break;
        case msg::mainwindow::mcLogonToFacebook:
            LogonToFacebook();
            break;
        case msg::mainwindow::mcCloseUnpinned:
            CloseUnpinnedMdiChildren(*this);
            break;
        default:
            break;
        }
        break;
    case msg::mainwindow::WdfTableChanged:
        // The LParam is passed on unchanged to every draw window.
        SendToChildren(*this, QLatin1StringView("TfrmDraw"), msg::drawwindow::WdfTableChanged, 0, ALParam);
        break;
    case msg::mainwindow::WindowState: {
        // Takes away minimised and maximised but keeps other bits such as full screen or active;
        // each case then adds the one state it wants.
        const Qt::WindowStates plain = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (ALParam == msg::mainwindow::wsNormal)
            setWindowState(plain);
        else if (ALParam == msg::mainwindow::wsMinimised)
            setWindowState(plain | Qt::WindowMinimized);
        else if (ALParam == msg::mainwindow::wsMaximised) {
            // Without a window manager nothing acts on the request: the
            // window then fills the screen's free area itself.
            if (const QScreen* shown = screen(); shown && !isMaximized())
                setGeometry(shown->availableGeometry());
            setWindowState(plain | Qt::WindowMaximized);
        }
        break;
    }
    case msg::mainwindow::UndoEnabled:
        // Follows the message at once, so the shortcut works without the menu being opened.
        // Opening "&Edit" sets the state anew from the open score windows.
        mnuUndo->setEnabled(ALParam != 0);
        break;
    case msg::mainwindow::TieBreakChecked:
        mnuTieBreak->setChecked(ALParam != 0);
        break;
    case msg::mainwindow::ColoursChanged:
        ApplyMenuColours();
        break;
    case msg::mainwindow::ReopenDatabase:
        ReopenDatabase(*this);
        break;
    default:
        break;
    }
}

void TfrmMDImain::showEvent(QShowEvent* AEvent)
{
    QMainWindow::showEvent(AEvent);
    // Show events come again, for example after the window was minimised; the database check
    // belongs to the first one only.
    if (FShown)
        return;
    // Set before FormShow, because its message boxes can let further events in, among them another
    // show event.
    FShown = true;
    FormShow();
}

void TfrmMDImain::FormShow()
{
    QStringList databaseFiles;
    // False stands for a terminated start and for a restored match alike. FStarted then stays
    // false and the font warning is left out; the databases menu fills itself when it is opened.
    if (!StartupDatabaseCheck(*this, FDatamodule.adoConn, FCommandLine.DatabaseFile, &databaseFiles))
        return;
    FStarted = true;
    FillDatabasesMenu(databaseFiles);
    // The constructor wrote the name known at that time; the check may since have opened another
    // file.
    ShowDatabaseInStatusBar();
    WarnLargeFonts(GetScreenDpi());
}

void TfrmMDImain::closeEvent(QCloseEvent* AEvent)
{
    // The recent files are stored first, before the children close and the window goes.
    mnuHistory->saveToRegistry();
    CloseChildWindows(*this);
    AEvent->accept();
}

void TfrmMDImain::adoConnBeforeConnect(DbConnection& AConnection)
{
    // The file about to be opened: the one the connection had open before
    // may be another, or none.
    TQovDatabase::WriteDbHeader(ExtractDataSource(AConnection.ConnectionString()), true);
}

void TfrmMDImain::adoConnAfterConnect(DbConnection&)
{
    // Reads the request and clears it in one step, so it counts for the first connect alone. If
    // making the new database connects again, this method is entered a second time, finds false
    // and does not create another.
    const bool newDatabase = std::exchange(FCommandLine.NewDatabase, false);
    if (newDatabase)
        CreateNumberedDatabase(*this);
    // Comes after the possible change of database, so that the tables are activated on the one
    // that stays open, and before the filler is started on the same connection.
    FDatamodule.ActivateTables();
    FNameKeysFiller.Start();
}

}  // namespace qov
