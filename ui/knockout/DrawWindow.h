#pragma once

#include "domain/util/QovResult.h"
#include "storage/knockout/QovTournaments.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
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
class DrawSheet;
class TDrawLabel;
class TDrawSettingsPage;
class TDrawSheet;
class TDrawSheetsPage;
class TfrmListView;
class TfrmTourplayers;
class TPentathlonPage;
class TTournamentStatsPage;
class TWdfTablesPage;
class TRoundRobinPage;
class WinMessageEvent;
struct TResultChange;
enum class TQovFiletypes;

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
// and matches are started from the boxes. The window follows the rules of
// the engine (TournamentSheets, DrawWindowRules); it holds the sheets and
// turns their events and the messages it receives into those rules.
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

    // --- Tournaments -------------------------------------------------------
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
    // "Export alpha list to Excel": the first round's entrants in a workbook.
    void ExportAlphaListToExcel();
    // "Print alpha list of players" (0), "Save alpha list of players to PDF"
    // (1) and "FTP alpha list of players in PDF format" (2): singles and pairs
    // in the layout of their own, the other match types grouped under the
    // initial letters.
    void OutputAlphaList(int AKind);
    // "Print results from draw" and its preview: refused for generic teams
    // and for a draw whose final is not yet set.
    void PrintResults(bool APreview);

    // The "Round Robin" page.
    TRoundRobinPage& RoundRobinPage() const { return *tbRR; }
    // The "Pentathlon" page.
    TPentathlonPage& PentathlonPage() const { return *tbPenth; }
    // The "Tournament stats" page.
    TTournamentStatsPage& StatsPage() const { return *tbStat; }

    // --- Draw pages --------------------------------------------------------
    void StartRandomDraw();
    // "Add players to draw....": the players window of the open draw (one at
    // a time: an open one is closed first), on the Draw page only.
    void AddPlayersToDraw();
    // The open players window, or nullptr.
    TfrmTourplayers* PlayersWindow() const;
    void SearchDraw();
    // Scrolls the main sheet to group AGroup (from 1).
    void ScrollToGroup(int AGroup);
    void EditSettings();
    // A click on an entry of a box of either sheet: the box's menu.
    void DrawBoxOperation(TDrawLabel& ABox, int AEntry);
    // A click on the result of a box of the main sheet or of The Finals.
    void EditMainSheetResult(int AIndex, int AEntry);
    void EditFinalsSheetResult(int AFinalsIndex, int AEntry);
    // A click on the board of a box of the main sheet or of The Finals.
    void EditMainSheetBoard(int AIndex);
    void CopyBoardFromFinals(int AFinalsIndex);

    // --- Printouts and files ------------------------------------------------
    // "Print drawsheet...": the sheet shown on the "Draw" page.
    void PrintDrawSheet();
    // "Preview draw": the sheet shown on the "Draw" page, elsewhere the main
    // sheet of the open tournament.
    void PreviewDraw();
    // "Save as PDF file": gives the file written, empty when none was.
    QString SaveSheetPdf();
    // "FTP - Save and upload draw in PDF format".
    void SaveAndUploadPdf();
    // "Sav screen to JPG".
    void SaveWindowJpeg();
    // "Remove all players from current draw".
    void ClearDraw();
    // "List view selected draw" and the list-view button.
    void ShowDrawListView(int ATournamentId);
    // The list views of the draw on screen read it afresh.
    void ReloadListViews();
    // "Open results in Excel".
    void ResultsToExcel();

protected:
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // Building the window.
    void BuildToolBar();
    QWidget* BuildTournamentsPage();
    void ConnectPrintCommands();
    void HookSheets();
    void InitWindow();
    void SaveLayout() const;
    QAction* AddCommand(const char* AName, const QString& AText, const QString& AHint, bool AEnabled);
    // A tool-bar button that drops down a menu of commands.
    void AddMenuCommand(const char* AName, const QString& AText, const QString& AHint,
                        std::initializer_list<std::pair<const char*, QString>> AItems);

    // The draw commands follow the open tournament.
    void EnableDrawCommands(bool AEnabled);
    void EnablePrintCommand();
    void SetCommandEnabled(const char* AName, bool AEnabled);
    void ResetSheets();
    void ClosePlayersWindow();
    void ShowError(const QString& AText) const;

    // The tournament list.
    const TQovTournaments* SelectedTournament() const;
    void ListClicked(const QPoint& APosition);
    void ListDoubleClicked(const QPoint& APosition);
    void ListMenuRequested(const QPoint& APosition);

    // The draw's files and text imports (DrawWindowFiles.cpp).
    void BuildFileCommands();
    void EnableFileCommands(bool AEnabled);
    void HookTextDrawImport(QAction& AImport);
    void AutosaveXml();
    void SaveDrawXmlCommand();
    void SaveDrawListCommand();
    void SaveDrawBracketCommand();
    // Asks for the file (default: the export folder's file of the main
    // sheet) and writes the main sheet's draw into it.
    using TSheetFileWriter = Result<void> (*)(DbConnection&, const DrawSheet&, const QString&);
    void SaveMainSheetFile(TQovFiletypes AType, const QString& ATitle, const QString& AExtension,
                           TSheetFileWriter AWriter);
    // 0 save, 1 save and open, 2 save and upload by FTP.
    void SaveDrawHtmlCommand(int AMode);
    void ImportTextDrawCommand();
    void ImportTextResultsCommand();
    // "Upload any file to FTP server": a file chosen by the operator sent
    // with the stored FTP settings.
    void UploadAnyFileCommand();

    // The draw exchange file (DrawWindowExchange.cpp).
    void ExportDrawCommand();
    void ExportSelectedDrawCommand();
    void ExportDrawFile(int ATournamentId, const QString& AFilename);
    void ImportDrawCommand();

    // Results and boxes.
    // After a result went to the draw: the refusal or failure told (and the
    // stored rows shown again after a failed write), or The Finals in step,
    // the WDF table told (ATellWdf), the XML file saved and the list views
    // filled afresh.
    void FollowUpResult(const Result<TResultChange>& AApplied, bool ATellWdf);
    void TellWdfTable(int ATable);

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

    using TReloadHandler = void (TfrmDraw::*)(qint64);
    struct TReloadRoute {
        int Code;
        TReloadHandler Handler;
    };
    static const TReloadRoute ReloadRoutes[];
    void ReloadMainFormats(qint64 ATournamentId);
    void ReloadFinalsFormats(qint64 ATournamentId);
    void ReloadMainRows(qint64 ATournamentId);
    void ReloadFinalsRows(qint64 ATournamentId);
    void ReloadGroupCombo(qint64 AGroups);
    void ReloadGroupNumbers(qint64);
    void ReloadTournamentList(qint64);
    void ReloadOpenTournament(qint64 ATournamentId);

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    // The list views this window opened.
    std::vector<QPointer<TfrmListView>> FListViews;
    TQovTournamentList FTournaments;
    // Where the last press on the list landed (viewport coordinates).
    QPoint FListPress;
    QHash<QString, QAction*> FCommands;
    QPointer<TfrmTourplayers> FPlayersWindow;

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
