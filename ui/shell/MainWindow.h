#pragma once

#include "engine/shell/StartupRoutines.h"
#include "storage/db/NameKeys.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QStringList>

#include <functional>

class QAction;
class QKeySequence;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;

namespace qov {

class DbConnection;
class TdmDatamodule;
class THistoryList;
class TQovStatusBar;
class TUmMenu;
class TfrmDraw;
class TfrmMDImain;

// The area that holds the main window's children. Its empty background shows
// the logo, the colour bands, the version line and the shortcut legend; a
// click on a legend row runs that row's command.
class TMdiClient : public QMdiArea {
    Q_OBJECT

public:
    explicit TMdiClient(TfrmMDImain& AMainWindow);

protected:
    // A child opens inside the visible area: once its opener has placed and
    // sized it, it is moved (and shrunk) into view. A child whose form does
    // not fill the area opens at its own size, not maximised like the child
    // in front of it.
    bool eventFilter(QObject* AObject, QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void scrollContentsBy(int ADx, int ADy) override;

private:
    TfrmMDImain& FMainWindow;
};

// The program's main window: a frame whose children are the match and tool
// windows. Its menus start every function; it starts the program's database
// at its first show, keeps the shared connection's hooks and relays the
// private messages between its children.
class TfrmMDImain : public QMainWindow {
    Q_OBJECT

public:
    // Creates the window on the data module's connection (FormCreate). The
    // arguments are the program's command line, the program first.
    TfrmMDImain(TdmDatamodule& ADatamodule, const QStringList& AArguments, QWidget* AParent = nullptr);
    // FormDestroy: clears the crash-recovery flag and frees the program-wide
    // database object.
    ~TfrmMDImain() override;

    QMdiArea* MdiArea() const { return FMdiArea; }
    TdmDatamodule& Datamodule() const { return FDatamodule; }

    // Ends the message loop without the close query (the menu's "E&xit").
    // Terminated() tells the program start not to run the loop at all when
    // this happened while the window was shown first.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Whether the first show found the database and went on.
    bool Started() const { return FStarted; }
    // The "/newdb" request that the next connect acts on.
    bool NewDatabasePending() const { return FCommandLine.NewDatabase; }

    // Reopens the match that the crash restore picked (the score windows do
    // it); without one the restore only clears the flag.
    std::function<void(int AMatchId)> ResumeMatch;

    // The current database file in the status bar.
    void ShowDatabaseInStatusBar();
    // Refills the "Databases" menu from the database folder.
    void FillDatabasesMenu();
    // The same with AFiles, the "*.qov" entries of the folder as just listed.
    void FillDatabasesMenu(const QStringList& AFiles);

    // The menu item (or action) of that name, and the menu of that name;
    // nullptr for unknown names.
    QAction* Action(const QString& AName) const;
    QMenu* Menu(const QString& AName) const;
    // Enables or disables a command; a command whose window does not exist
    // yet stays disabled.
    void SetCommandEnabled(const QString& AName, bool AEnabled);

    // The tournament window on a page (1 "Draw" with tournament AId opened
    // when above 0, 3 "Round Robin", 4 "Pentathlon", 0 as it opens); nullptr
    // without a database.
    TfrmDraw* OpenDrawWindow(int AId, int APage);

    // FormMouseDown and FormMouseMove of the legend, in client pixels of the
    // children's area.
    void LegendMouseDown(const QPoint& APosition);
    void LegendMouseMove(const QPoint& APosition, const QPoint& AGlobalPosition);

    QString sVersion;
    QString sSmallVer;
    QImage imgLogo;
    // Colour of the version line on the background.
    QColor cFntColour;
    QMenu* mnuFile = nullptr;
    QMenu* dbMenu = nullptr;
    QMenu* mnuMdiWindows = nullptr;
    QAction* mnuClose = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuTieBreak = nullptr;
    THistoryList* mnuHistory = nullptr;
    // The drawing of the drop-down menus, in the colours of the settings.
    TUmMenu* mnuMain = nullptr;
    // The status bar: web-site link, database file, floating-window button
    // and an empty filler, in this order.
    TQovStatusBar* stBar = nullptr;
    QProgressBar* pBar = nullptr;
    // The popup of the status bar's floating-window button.
    QMenu* popMain = nullptr;
    // Opens popMain at AGlobal (its vertical place cut to a multiple of 8).
    void ShowFloatingPopup(const QPoint& AGlobal);

protected:
    bool event(QEvent* AEvent) override;
    // Watches the shortcuts of the whole program: a key that both a menu
    // command and a command of the window in front hold goes to the latter,
    // and a text box with the focus keeps only its editing keys from the menu.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    // FormCloseQuery: saves the recent files and closes every child, last
    // first; closing is always allowed.
    void closeEvent(QCloseEvent* AEvent) override;

private:
    // An enabled command of the main menu is bound to AKey.
    bool MenuCommandBinds(const QKeySequence& AKey) const;
    void CreateMenus();
    void ConnectCommands();
    void CreateStatusBar();
    // A click on a status bar panel: the database panel opens the folder of
    // the database, the floating-window button its popup.
    void stBarPanelClick(int APanel);
    void CreateFloatingPopup();
    void ApplyMenuColours();
    void HandleMessage(int AMsg, qint64 ALParam);
    void FormShow();
    void adoConnBeforeConnect(DbConnection& AConnection);
    void adoConnAfterConnect(DbConnection& AConnection);

    TdmDatamodule& FDatamodule;
    TMdiClient* FMdiArea = nullptr;
    QHash<QString, QAction*> FActions;
    QHash<QString, QMenu*> FMenus;
    // What the command line asks; its "/newdb" request is cleared once acted on.
    TStartupCommandLine FCommandLine;
    bool FShown = false;
    bool FStarted = false;
    bool FTerminated = false;
    // Fills the connection's indexes of names once the window is idle, after
    // each opening of a file.
    NameKeysFiller FNameKeysFiller;
};

// The one main window of the program; nullptr outside its lifetime.
TfrmMDImain* frmMDImain();

}  // namespace qov
