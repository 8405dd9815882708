#pragma once

#include "storage/knockout/QovTournaments.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QListWidget;
class QMdiArea;
class QMenu;
class QProgressBar;
class QTabWidget;
class QToolBar;

namespace qov {

class DbConnection;
class TDrawExchangeCommands;
class TDrawFileCommands;
class TDrawListCommands;
class TDrawPrintCommands;
class TDrawSettingsPage;
class TDrawSheet;
class TDrawSheetsPage;
class TfrmTourplayers;
class TPentathlonPage;
class TTournamentStatsPage;
class TWdfTablesPage;
class TRoundRobinPage;
class WinMessageEvent;

// The pages of the tournament window, in their order.
enum class TDrawPage {
    Tournaments = 0,
    Draw = 1,
    Stats = 2,
    RoundRobin = 3,
    WdfDraw = 4,
    Pentathlon = 5,
    WdfTables = 6,
};

// "Go to": the group list of a grouped draw, "Group 1" ... "Group ACount";
// the first selected and the list enabled, or disabled without groups.
void FillGroupCombo(QComboBox& ACombo, int ACount);

// "Tournament mode": the tournament window, a child of the main window. Its
// "Tournaments" page lists the database's knockout tournaments with the
// settings of the draw sheets, FTP and HTML output; its "Draw" page holds
// the main draw sheet and, for draws of 64 places and more, "The Finals".
// Tournaments are created, opened, re-dated and deleted from here, results
// are typed into the boxes or come back from the score windows by message,
// and matches are started from the boxes. The window owns the pages and the
// menus and hands the messages it receives to the page they concern; the
// "Draw" page (TDrawSheetsPage) turns the sheets' events into the rules of
// the engine (TournamentSheets, DrawWindowRules), and the draw's files,
// exchange file, printouts and lists are commands of their own.
class TfrmDraw : public QWidget {
    Q_OBJECT

public:
    TfrmDraw(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent = nullptr);
    ~TfrmDraw() override;

    TDrawSheet& MainSheet() const;
    TDrawSheet& FinalsSheet() const;
    int OpenTournamentId() const;
    TDrawPage CurrentPage() const;
    void ShowPage(TDrawPage APage);
    // Whether "The Finals" tab is shown.
    bool FinalsVisible() const;
    // The tool bar's command of that name (cmdNew, cmdSearch, ...).
    QAction* Command(const QString& AName) const;
    // The ids of the tournaments listed, in list order.
    std::vector<int> ListedTournaments() const;
    // Selects the listed tournament; false when it is not listed.
    bool SelectTournament(int AId);

    // --- Tournaments (DrawWindowTournaments.cpp) ---------------------------
    // Opens the tournament into both sheets and shows the "Draw" page.
    void OpenTournament(int AId);
    // Opens the open tournament again, keeping the draw sub-page.
    void ReloadTournament();
    // "Create a new tournament...".
    void NewTournament();
    // The list's commands on the selected tournament.
    void ChangeDateOfSelected();
    void CountPlayersOfSelected();
    void DeleteSelected();
    // After tournament AId was deleted: the sheets are reset when it was the
    // open one, and the lists are refilled.
    void TournamentDeleted(int AId);
    void RefillTournamentList();

    // The "Draw" page: the sheets and their operations.
    TDrawSheetsPage& SheetsPage() const { return *tbDraw; }
    // The "Round Robin" page.
    TRoundRobinPage& RoundRobinPage() const { return *tbRR; }
    // The "Pentathlon" page.
    TPentathlonPage& PentathlonPage() const { return *tbPenth; }
    // The "Tournament stats" page.
    TTournamentStatsPage& StatsPage() const { return *tbStat; }

    // --- Draw commands -------------------------------------------------------
    // "Add players to draw....": the players window of the open draw (one at
    // a time: an open one is closed first), on the Draw page only.
    void AddPlayersToDraw();
    // The open players window, or nullptr.
    TfrmTourplayers* PlayersWindow() const;
    void SearchDraw();

protected:
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // Building the window.
    void BuildToolBar();
    QWidget* BuildTournamentsPage();
    // The Publish menu: the draw's files.
    void BuildFileCommands();
    // The commands that act on the pages, once the pages are built.
    void ConnectPageCommands();
    void HookTournamentList();
    void InitWindow();
    void SaveLayout() const;
    QAction* AddCommand(const char* AName, const QString& AText, const QString& AHint, bool AEnabled);
    // A tool-bar button that drops down a menu of commands.
    void AddMenuCommand(const char* AName, const QString& AText, const QString& AHint,
                        std::initializer_list<std::pair<const char*, QString>> AItems);

    // The draw commands follow the open tournament.
    void EnableDrawCommands(bool AEnabled);
    void SetCommandEnabled(const char* AName, bool AEnabled);
    bool OnDrawPage() const { return CurrentPage() == TDrawPage::Draw; }
    // "Print drawsheet...": the Pentathlon page's sheet, or the sheet shown
    // on the "Draw" page.
    void PrintDrawSheet();
    void ResetSheets();
    void ClosePlayersWindow();
    // "Addto FB": enabled while the program is logged on to Facebook (looked
    // at as the window shows and as the mouse enters the tool bar); saves the
    // window's picture and asks the main window to post it.
    void UpdateFacebookCommand();
    void PostScreenshotToFacebook();

    // The tournament list.
    const TQovTournaments* SelectedTournament() const;
    void ListClicked(const QPoint& APosition);
    void ListDoubleClicked(const QPoint& APosition);
    void ListMenuRequested(const QPoint& APosition);
    // "Import draw from textfile": a new tournament from a text file.
    void ImportTextDrawCommand();
    // "Import draw": a new tournament from a draw exchange file.
    void ImportDrawCommand();

    // The messages and the reload commands.
    using TMessageHandler = void (TfrmDraw::*)(WinMessageEvent&);
    struct TMessageRoute {
        int Msg;
        TMessageHandler Handler;
    };
    static const TMessageRoute MessageRoutes[];
    void WMDrawOpened(WinMessageEvent& AMessage);
    void WMWdfTableChanged(WinMessageEvent& AMessage);
    void WMMatchResult(WinMessageEvent& AMessage);
    void WMSessions(WinMessageEvent& AMessage);
    void WMRoundRobinResult(WinMessageEvent& AMessage);
    void WMReload(WinMessageEvent& AMessage);
    void WMListViewResult(WinMessageEvent& AMessage);
    void WMShowsRoundRobin(WinMessageEvent& AMessage);
    void WMAddRoundRobinEntry(WinMessageEvent& AMessage);
    void WMRoundRobinCleared(WinMessageEvent& AMessage);

    using TReloadHandler = void (*)(TfrmDraw&, qint64);
    struct TReloadRoute {
        int Code;
        TReloadHandler Handler;
    };
    static const TReloadRoute ReloadRoutes[];

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    TQovTournamentList FTournaments;
    // Where the last press on the list landed (viewport coordinates).
    QPoint FListPress;
    QHash<QString, QAction*> FCommands;
    QPointer<TfrmTourplayers> FPlayersWindow;
    std::unique_ptr<TDrawFileCommands> FFiles;
    std::unique_ptr<TDrawExchangeCommands> FExchange;
    std::unique_ptr<TDrawPrintCommands> FPrints;
    std::unique_ptr<TDrawListCommands> FLists;

    QToolBar* tBar = nullptr;
    // The second row of the tool bar: the cards, output and file commands,
    // so that every command shows at the window's design width.
    QToolBar* tBarFiles = nullptr;
    QProgressBar* pgBarLoad = nullptr;
    QComboBox* cmbGroup = nullptr;
    QTabWidget* pg1 = nullptr;
    TDrawSettingsPage* tbSettings = nullptr;
    TDrawSheetsPage* tbDraw = nullptr;
    QListWidget* lstTournaments = nullptr;
    QMenu* mnuExpdraw = nullptr;
    QAction* mnuEport = nullptr;
    QAction* mnuListView = nullptr;
    QAction* mnuDelT = nullptr;
    TWdfTablesPage* FWdfTables = nullptr;
    TTournamentStatsPage* tbStat = nullptr;
    TRoundRobinPage* tbRR = nullptr;
    TPentathlonPage* tbPenth = nullptr;
};

// Opens the tournament window in the area (on its own without one) on a
// page: 1 the "Draw" page, with a tournament id above 0 that tournament
// opened; 3 "Round Robin", 4 "Pentathlon"; any other the window as it opens.
TfrmDraw* OpenDrawWindow(int AId, int APage, QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
