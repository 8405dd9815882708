#pragma once

#include "domain/players/MemberBoxes.h"
#include "engine/files/RegisterImport.h"
#include "engine/players/RegisterEntryTypes.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace qov {

class TQovGrid;
class TQovStatusBar;
enum class TBlindDrawKind;

// "Add players and teams": the register of the open database. The operator
// types players in and builds pairs, triples and team entries of every
// format from registered players: a pick from the player list goes into the
// first free member box (or the box it is dropped on), the entry is saved
// into its table, and the window that opened the register is told after
// every save.
class TfrmRegPl : public QWidget {
    Q_OBJECT

public:
    explicit TfrmRegPl(QWidget* AParent = nullptr);
    ~TfrmRegPl() override;

    // Prepares the window: AHandle receives the entry type's message after
    // every save (nullptr: nobody), APlayertype is preselected (negative
    // counts as 0), AType is the entry type 0 .. 8 (10: triples, with
    // player type 6 shown as mixed triples), APlayers presets the Super
    // League or county size when at least 1.
    void Initvals(QObject* AHandle, int APlayertype, int AType, int APlayers);

    TRegEntryType EntryType() const;
    // The player type of the current entry (the index of cmbPlayerType).
    int PlayerTypeIndex() const;
    // The id held by member box ABox (1 .. 13), 0 when empty.
    int BoxId(int ABox) const;
    // The id of the player or entry being edited (0: a new one).
    int EditedId() const;
    const TMemberBoxes& Boxes() const { return FBoxes; }

    // Tool bar and menus.
    QToolBar* tbMain = nullptr;
    QAction* cmdCloseA = nullptr;
    QAction* cmdClearA = nullptr;
    QAction* cmdSaveA = nullptr;
    QAction* actAddpair = nullptr;
    QToolButton* cmdSortPl = nullptr;
    QMenu* mnuSortPlayer = nullptr;
    QComboBox* cmbTType = nullptr;
    QLineEdit* txtFilter = nullptr;
    QToolButton* cmdFilter = nullptr;
    QAction* mnuF1 = nullptr;
    QAction* mnuF2 = nullptr;
    QAction* actFill = nullptr;
    QAction* actAddF = nullptr;
    QMenu* popRemove = nullptr;
    QAction* mnuRem = nullptr;
    QAction* actAddpl = nullptr;
    QAction* cmdHelp = nullptr;

    // The options menu and the commands that keep the register tidy.
    QToolButton* cmdOptions = nullptr;
    QMenu* mnuPop = nullptr;
    QAction* actDelp = nullptr;
    QAction* actDelTeamP = nullptr;
    QMenu* mnuDelteams = nullptr;
    QAction* mnuDelT = nullptr;
    QAction* actDelteam = nullptr;
    QMenu* popDelteam = nullptr;
    QAction* mnuAddTeam = nullptr;
    QAction* mnuMult = nullptr;
    QAction* mnuEditTeam = nullptr;
    QAction* mnuRenEnt = nullptr;
    QAction* mnuLower = nullptr;
    QAction* mnuUpper = nullptr;
    QAction* mnuCase = nullptr;
    QAction* mnuImpXML = nullptr;
    QAction* actImpXML = nullptr;
    QAction* mnuImpCsv = nullptr;
    QAction* mnuExpCsv = nullptr;
    QAction* mnuImpPairs = nullptr;
    QAction* mnuExpPairs = nullptr;
    QAction* mnuBlindPairs = nullptr;
    QAction* mnuBlindTrip = nullptr;

    // The register's printouts and the players in a workbook (options
    // menu): the players lists printed, saved as PDF or uploaded by FTP, the
    // pairs and triples lists printed.
    QMenu* mnuP = nullptr;
    QMenu* mnuPdf = nullptr;
    QMenu* mnuFtpl = nullptr;
    QMenu* mnuPPairs = nullptr;
    QMenu* mnuPTriples = nullptr;
    QAction* mnuExcel = nullptr;

    // The entry page.
    QTabWidget* pgEntry = nullptr;
    QWidget* tb1 = nullptr;
    QComboBox* cmdType = nullptr;
    QComboBox* cmbPlayerType = nullptr;
    QSpinBox* spPlayers = nullptr;
    QSpinBox* spCounty = nullptr;
    QLabel* txtTeam = nullptr;
    QComboBox* cmbTeams = nullptr;
    QLabel* labDisplay = nullptr;
    QLineEdit* txtDisplay = nullptr;
    QComboBox* cmbDisplay = nullptr;
    QLineEdit* txtSpeedReg = nullptr;
    QCheckBox* chkDefT = nullptr;
    QLabel* labDiv = nullptr;
    QComboBox* cmbDiv = nullptr;
    std::array<QLabel*, TMemberBoxes::Count> plr{};
    std::array<QLineEdit*, TMemberBoxes::Count> txtPlayer{};
    QCheckBox* chkPaid = nullptr;
    QLabel* labEntry = nullptr;
    QLineEdit* txtEntry = nullptr;
    QWidget* panSingles = nullptr;
    QLineEdit* txtSuf = nullptr;
    QLineEdit* txtBdoId = nullptr;
    QLineEdit* txtSound = nullptr;
    QLabel* labSndText = nullptr;
    QComboBox* cmbTfilter = nullptr;
    QDateEdit* dtBirthdate = nullptr;
    QLabel* grpTeams = nullptr;
    QListWidget* lstSavedTeams = nullptr;

    // The page "Download -Import": players of another database file. Its
    // controls are made when it is first shown or used.
    QWidget* pgUtils = nullptr;
    QToolButton* cmdDown = nullptr;
    QAction* cmdSaveD = nullptr;
    QAction* cmdCheck = nullptr;
    QToolButton* cmdImpFilter = nullptr;
    QAction* mnuImp1 = nullptr;
    QAction* mnuImp2 = nullptr;
    QLineEdit* txtImpfilter = nullptr;
    TQovGrid* strImp = nullptr;
    TQovStatusBar* stBar2 = nullptr;

    // The page "BICC": attendance and venue of the event, its controls made
    // when it is first shown.
    QWidget* tbAtt = nullptr;
    QPlainTextEdit* txtVenue = nullptr;
    QLineEdit* num1 = nullptr;
    QLineEdit* num2 = nullptr;
    QLineEdit* num3 = nullptr;
    QPushButton* cmdSaveAtt = nullptr;

    // The lists to pick from.
    QListWidget* lstPlayers = nullptr;
    QListWidget* lstSLpairs = nullptr;
    TQovStatusBar* stBar = nullptr;

    // The operator's commands.
    void cmdClearAClick();
    void cmdSaveAClick();
    void cmdTypeChange();
    void cmbPlayerTypeChange();
    void spPlayersBottomClick();
    void cmbTeamsChange();
    void cmbDisplayChange();
    void cmbDivChange();
    void cmbTTypeChange();
    void lstPlayersClick();
    void lstPlayersDblClick();
    void lstSavedTeamsClick();
    void lstSLpairsDblClick();
    void txtSpeedRegKeyDown();
    // After the sort menu stored and checked the order: the lists in it.
    void mnuSortClick(int ASort);
    void RunFilter();
    void txtFilterDblClick();
    void mnuF1Click();
    void mnuF2Click();
    void actFillExecute();
    // "+": the named player filters window, then the filter list again.
    void actAddFExecute();
    // "Add pair" (Super League Pairs): the add-pairs window for the player
    // type and team type, telling this window of its pairs.
    void actAddpairExecute();
    void mnuRemClick();
    // "Add players": the quick add-players window for the player type and
    // team, telling this window of each player.
    void actAddplExecute();
    void cmdHelpClick();

    // Deletes and name upkeep.
    // The player of list item AIndex: asked and deleted from the database
    // for Singles, only taken out of the list for the other entry types.
    void DeleteListedPlayer(int AIndex);
    void actDelpExecute();
    // The delete picture at the right edge of the player and entry lists'
    // items: the hand cursor over it, a press on it deletes the item.
    void AddDeletePictures();
    bool DeletePictureEvent(QListWidget& AList, QEvent& AEvent);
    void actDelTeamPExecute();
    // The entry of AList's current item (a pair of the Super League Pairs
    // pick list, else an entry of the type) deleted after the question; the
    // item leaves the list only when the database let it go.
    void DeleteListedEntry(QListWidget& AList);
    void mnuDelTClick();
    void actDelteamExecute();
    void mnuAddTeamClick();
    void mnuMultClick();
    void mnuEditTeamClick();
    void mnuRenEntClick();
    // ACase: 0 capitalised, 1 upper case, 2 capitalised first and upper-case
    // last names.
    void mnuLowerClick(int ACase);

    // Imports and exports.
    void mnuImpXMLClick();
    void actImpXMLExecute();
    void mnuImpCsvClick();
    void mnuExpCsvClick();
    void mnuImpPairsClick();
    void mnuExpPairsClick();
    // An order item of "Import players from Qov database" (0 last, first
    // name; 1 first, last name; 2 team, first, last; 3 team, last, first):
    // asks for the file and lists its players.
    void mnuImpQov1Click(int AOrder);
    // Lists the players of the database file AFilename in the import grid.
    void ReadSourceDatabase(const QString& AFilename, int AOrder);
    // Shows the grid rows whose team (or name) matches the typed filter.
    void cmdImpFilterClick();
    // Shows every row again.
    void txtImpfilterDblClick();
    void cmdCheckClick();
    // Imports the checked rows the grid shows; gives the number of new
    // players.
    int cmdSaveDClick();

    // Printouts. ATag is the item of its menu: players 0 .. 4 (alphabetical,
    // with the paid marks, by entry number, both, not paid only), pairs
    // 0 .. 3 (the first four of the players).
    void mnuPAlphaClick(int ATag);
    void mnuPlistToPDFClick(int ATag);
    void mnuFtpAlistClick(int ATag);
    void mnuPP1Click(int ATag);
    void mnuTT1Click();
    // The listed player type's players as a workbook in the export folder,
    // offered to open.
    void mnuExcelClick();
    // The "BICC" page shown: its attendance read.
    void pg1Change();
    void cmdSaveAttClick();
    // The total kept at Saturday + Sunday.
    void num1Change();

    // Blind draws over the listed players.
    void mnuBlindPairsClick();
    void mnuBlindTripClick();

    // What a drop does: the player (or pair) AId of the pick list onto box
    // ABox, or the member of box AFromId onto box ABox (asks "Swap
    // players?").
    void DropListItemOnBox(int AId, int ABox);
    void DropBoxOnBox(int AFromId, int ABox);
    // Remembers the box for "Remove player".
    void RememberBox(int ABox);

protected:
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void CreateControls();
    QWidget* CreateEntryPage();
    void CreateToolBar();
    void CreateSortMenu();
    void CreateOptionsMenu();
    void CreatePrintMenus();
    void CreateAttendancePage();
    // The players list as PDF: AMode 0 asks for the file, 1 writes it to the
    // export folder, uploads it by FTP and removes it.
    void ExportPlayerList(int AMode, int ATag);
    void CreateImportPage();
    // Puts AContent, the controls made for the empty page APage, on it:
    // shown at once, also on a page that shows already.
    static void ShowOnPage(QWidget& APage, QWidget* AContent);
    void ShowImportCount();
    // The menu items that depend on the entry type.
    void ShowEntryTypeCommands();
    // The players listed in lstPlayers, with their types.
    std::vector<std::pair<int, int>> ListedPlayers() const;
    void RunBlindDraw(bool ATriples);
    // After a blind draw the player list follows the stored entries: a
    // listed player who now stands in a pair (triple) of the draw's kind
    // leaves it, as a player placed by hand does.
    void LeaveOutEnteredListedPlayers(TBlindDrawKind AKind, int APlayertype);
    // Tells the opener of a changed register.
    void NotifyOpener();
    // Relists the teams of the team type and selects ATeamId (item 0 when
    // it is not listed).
    void RelistTeams(int ATeamId);
    // The player list again, unfiltered.
    void ShowAllPlayers();

    // Layout and state of the entry type.
    void SetupEntryType(int APlayertype);
    void BuildBoxes(int APlayertype);
    void ApplyCountyLimits(int APlayertype);
    void ClearEntry();
    // Empties the boxes and the optional fields; with AResetTeam also the
    // display name, the speed entry and the team.
    void ClearEntryFields(bool AResetTeam);
    void ClearAfterSave(bool AResetTeam);
    void ShowBoxes();
    int MemberCount() const;
    int PlaceBound() const;
    bool KeepTeam() const;

    // Lists.
    void RefillPlayers(TQovFilter AFilter);
    void RelistSavedEntries(bool AFullNames);
    void ListTeamsForEntryType();
    void ListTeamsOfTeamType();
    void ListCountyTeams();
    void ListCountySides(int APlayertype);
    void RefillTourFilters();
    void ShowCounts();
    void SelectTeam(int ATeamId);
    QString FilterText() const;

    // Members and entries.
    void PlaceMember(int AId, int ABox);
    void TakeOverTeam(int ATeamId, const QString& ATeamName, bool ARefill);
    void LoadPlayerForEditing(int APlayerId);
    void LoadEntryForEditing(int AEntryId);
    int SaveByEntryType();
    int SavePlayerEntry();
    int SavePairEntry();
    int SaveTeamEntry();
    void AfterSave(bool AResetTeam);
    // Drags of members between boxes and drops from the pick lists; true
    // when the event was taken.
    bool HandleBoxDrag(QLineEdit* AEdit, QEvent* AEvent);

    QPointer<QObject> FOpener;
    // The players read from another database, one per import grid row.
    std::vector<TRegisterPlayer> FSourcePlayers;
    TMemberBoxes FBoxes;
    TQovFilter FFilter = TQovFilter::flTeam;
    bool FNoDuplicates = true;
    int FEditedId = 0;
    int FRememberedBox = 0;
    bool FSettingUp = false;
    // While the line of the full-name box is saved: the box was emptied as
    // the line was taken, and what it holds is the next line.
    bool FSpeedLineTaken = false;
};

// Opens the register prepared by Initvals: a child window of AArea, or
// without one a window of its own that stays on top (beside the match
// wizard).
TfrmRegPl* OpenPlayerRegister(QMdiArea* AArea, QObject* AHandle, int APlayertype, int AType, int APlayers = 0);

}  // namespace qov
