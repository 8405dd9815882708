#pragma once

#include "domain/roundrobin/GroupPrinting.h"
#include "domain/roundrobin/OrderOfPlay.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "storage/roundrobin/RoundRobinPageRows.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <map>
#include <unordered_map>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolBar;

namespace qov {

class DbConnection;
class TRoundRobin;
class TRoundRobinMulti;
class TRoundRobinOOP;
class TfrmRRtrans;
class TfrmSeed;
class TfrmOopAll;
class TfrmSortAll;
class TfrmSortRR;
class TfrmTourplayers;
struct TDrawDrop;
struct TLegClick;

// The "Round Robin" page of the tournament window: one round robin of the
// database picked from a list and shown either as one cross table per group
// or as a standings grid with its order of play per group. Round robins are
// created, edited, cleared and deleted here, entries come in by message, by
// drag and drop or are shuffled at random, results are entered in the
// controls and stored, and the best of every group are handed to the
// transfer window. The group controls compute the standings; the page
// builds them, loads them and stores what they report.
class TRoundRobinPage : public QWidget {
    Q_OBJECT

public:
    // AOwner is the tournament window the players and seeding windows report
    // to (entries to add, seeds saved).
    TRoundRobinPage(DbConnection& AConnection, QMdiArea* AArea, QWidget* AOwner = nullptr, QWidget* AParent = nullptr);
    ~TRoundRobinPage() override;

    // The tool bar's command of that name (cmdNewRR, cnmdRefreshRR, ...).
    QAction* Command(const QString& AName) const;
    QComboBox* RoundRobinList() const { return cmbRR; }
    // The round robin loaded; 0 when none.
    int LoadedId() const { return FLoadedId; }
    // The record of the selected list entry; nullptr for the header entry.
    const TRoundRobinData* SelectedRecord() const;
    // Selects the round robin AId in the list and shows it; false when it is
    // not listed.
    bool SelectRoundRobin(int AId);

    // The controls of the layout shown (the other layout's are empty).
    const std::vector<TRoundRobin*>& CrossTables() const { return rrGrps; }
    const std::vector<TRoundRobinMulti*>& StandingsGrids() const { return rrGrpsX; }
    const std::vector<TRoundRobinOOP*>& OrderOfPlayGrids() const { return rrOOP; }
    QString FormatLine() const;

    // --- The page ----------------------------------------------------------
    void ShowSelectedRoundRobin();
    void RefreshRoundRobinList();
    void NewRoundRobin();
    // "Edit Round Robin settings": the dialog works on a copy of the record;
    // on Save every setting is stored and the page reloaded.
    void EditRoundRobinSettings();
    void ClearLoadedRoundRobin();
    void DeleteLoadedRoundRobin();

    // --- Entries, results and commands -------------------------------------
    // An entry sent by the players window (ASender, or nullptr): placed in
    // the group with the fewest entries (cross tables) or the first group
    // with room (standings). False when it was not placed.
    bool InsertEntry(int AEntry, QObject* ASender);
    bool IsEntryInRoundRobin(int AEntry) const;
    bool CanRandomizeRoundRobin() const;
    // "Randomize": the entries in a new random order, group sizes kept.
    void RandomizeEntries();
    // The new order of RandomizeEntries, names and ids in order: the groups
    // take as many of them as they held before, in group order.
    void InsertRandomOrder(const std::vector<std::pair<QString, int>>& AOrder);
    void SetOrderOfPlayAllGroups();
    // Whether a cross table takes a drag's payload: an entry from a list
    // while the group has fewer than 9 places, a stored match always.
    static bool CrossTableAcceptsDrop(const TRoundRobin& AGroup, const TDrawDrop& ADrop);
    // A drop onto a cross table: an entry from a list or a stored match.
    bool DropOnGroup(TRoundRobin& AGroup, const TDrawDrop& ADrop);
    // A dropped entry from a list onto a cross table.
    bool DropEntryOnGroup(TRoundRobin& AGroup, int AEntry);
    // A stored match dropped onto a cross table: its result when its match
    // type is the round robin's.
    bool DropMatchOnGroup(TRoundRobin& AGroup, int AMatchId);
    // A stored match dropped onto the order of play of a standings group,
    // on a row of cycle ARound: the fixture of its entries in that cycle
    // takes its result and its match id and moves up to the first free row
    // of the cycle, as told; "Match not found !" when the group has no such
    // fixture; nothing for a match of another kind of entries. True when the
    // result was saved.
    bool DropMatchOnOrderOfPlay(TRoundRobinOOP& AOrder, int AMatchId, int ARound);
    // "Transfer players to knock-out draw": the transfer window with the
    // ranked groups; nullptr when none opened.
    TfrmRRtrans* TransferToDraw();
    // "Add players": the players window for the loaded round robin; nullptr
    // when none is loaded.
    TfrmTourplayers* AddPlayers();
    // "Seeds": the seeding window for the loaded round robin when it is
    // still empty and has 1, 2, 4, ... 128 groups; else the reason is shown
    // and nullptr returned.
    TfrmSeed* SeedEntries();
    // "Sort all": the ranked tables of every group of the selected round
    // robin; nullptr when none is selected.
    TfrmSortAll* SortAllGroups();
    // "Sort" beside a cross table: the ranked table of group AGroup (from
    // 1); nullptr when the page shows no such group.
    TfrmSortRR* ShowGroupRanking(int AGroup);
    // "Assign loaded Round Robin to WDF table": the assignment window for
    // the selected round robin; the list's records are read again after it.
    void AssignToWdfTable();
    // "OOP": the order of play of all groups of the round robin shown as
    // cross tables; nullptr when it has none.
    TfrmOopAll* OrderOfPlayAllGroups();
    // Whether the page shows round robin AId (an order-of-play window asks
    // before it writes a result).
    bool ShowsRoundRobin(int AId) const;
    // A match stored by a score window: its result into the groups.
    void MatchStored(int AMatchId);

    // --- Print, PDF, upload, lists and exports ------------------------------
    // The menus of the print and the PDF buttons: one item a print choice.
    QMenu* GroupPrintMenu(bool APdf) const { return APdf ? mnuRRgroupPdf : mnuRRgroup; }
    // A choice (menu tag) of the groups' print menu printed or saved as PDF.
    void PrintGroups(int ATag, bool APdf);
    // "FTP - Save and upload in PDF format".
    void UploadGroupsPdf();
    // "Print alphalist of Round Robin players".
    void PrintAlphabetic();
    // "Update 180s and highest outshots": the lines' maximums and highest
    // checkouts from the stored matches; the page reloaded when any changed.
    void UpdateLineStatistics();
    // "Display: Singles", "Display: Pairs", "Display: Triples": the name
    // style of the entries of that kind (singles 1..3, pairs and triples
    // 1..5), stored, its item checked and a round robin of that kind shown
    // again.
    void SetSinglesName(int AStyle);
    void SetPairsName(int AStyle);
    void SetTriplesName(int AStyle);
    // "Show groupnumber as letter ": stored; the round robin shown again.
    void SetGroupLetters(bool AOn);
    // The Excel exports of the standings layout: the table of group AGroup,
    // its order of play as shown, by player or by round, and every table.
    QString ExportGroupTable(int AGroup) const;
    QString ExportGroupOrderOfPlay(int AGroup) const;
    QString ExportOrderOfPlayByPlayer(int AGroup) const;
    QString ExportOrderOfPlayByRound(int AGroup) const;
    QString ExportAllGroupTables() const;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QAction* AddCommand(const char* AName, const QString& AText, const QString& AHint, bool AEnabled);
    void SetEnabled(const char* AName, bool AEnabled);
    void FillRoundRobinList(int ASelectId);
    bool LoadRoundRobin(const TRoundRobinData& ARecord);
    void FreeRoundRobinControls();
    void BuildGroupTables(const TRoundRobinData& ARecord);
    void PlaceGroupTables();
    void BuildStandingsGroups(const TRoundRobinData& ARecord);
    // Fills the standings and order of play of group AGroup from its lines,
    // the names of the entries and the stored orders of play of every group
    // (nullptr for either when it could not be read).
    void LoadStandingsGroup(int AGroup, const std::vector<TGroupLine>& ALines,
                            const std::unordered_map<int, QString>* ANames,
                            const std::map<int, std::vector<TStoredOrderRow>>* AOrders);
    // The group's stored order of play from AOrders (the orders of every
    // group), or, with none stored, one made from its entries (stored when
    // AStoreMade); the standings counted from it.
    void ShowOrderOfPlay(TRoundRobinMulti& AStandings, TRoundRobinOOP& AOrder,
                         const std::map<int, std::vector<TStoredOrderRow>>& AOrders, bool AStoreMade);
    // An entry has come into the group: once it is full, its order of play
    // and standings show at once as a reload shows them, an order made from
    // its entries unstored, so that an entry replaced before any fixture is
    // written gets the fixtures of the one it replaced.
    void ShowFilledGroup(TRoundRobinMulti& AStandings);
    // The order AOrder shows when the group has none stored (made from its
    // entries since the round robin was loaded) is stored whole before one
    // of its fixtures is written, so that no fixture shown is lost; true
    // when it was stored now.
    bool StoreShownOrder(const TRoundRobinOOP& AOrder);
    void AfterLoad(const TRoundRobinData& ARecord);
    void ShowError(const QString& AText) const;
    QString EntryName(int AEntryType, int AEntry) const;
    void StoreCrossResult(const TRoundRobin& AGroup, const TLegClick& AClick);
    void EnterCrossResult(TRoundRobin& AGroup, const TLegClick& AClick);
    void RemoveCrossEntry(int AEntry);
    void WireStandings(TRoundRobinMulti& AStandings, TRoundRobinOOP& AOrder);
    void RefreshRandomize();
    void RefreshSortAll();
    QPushButton* AddSortButton(const TRoundRobin& ATable);
    void AddPrintCommands();
    void CheckStyleItem(const QString& AName);
    void FillGroupPrintMenus(const TRoundRobinData& ARecord);
    void AddStandingsButtons(const TRoundRobinMulti& AStandings, const TRoundRobinOOP& AOrder, int AGroup,
                             int AGroups);

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    QPointer<QWidget> FOwner;
    QPointer<TfrmTourplayers> FPlayersWindow;
    std::vector<TRoundRobinData> FList;
    // cmbRR.Tag: the round robin loaded.
    int FLoadedId = 0;
    // cmdAddPlRR.Tag: the loaded round robin's entry type for names.
    int FPlayertype = 0;
    // igDraw: the loaded round robin's entry type.
    int igDraw = 2;
    QHash<QString, QAction*> FCommands;
    // Where the last press on a cross table landed.
    QPoint FDragStart;

    QToolBar* stRR = nullptr;
    QComboBox* cmbRR = nullptr;
    QMenu* mnuRR = nullptr;
    QScrollArea* scrRR = nullptr;
    QWidget* FContent = nullptr;
    std::vector<TRoundRobin*> rrGrps;
    std::vector<QLabel*> rrLabel;
    std::vector<QPushButton*> rrButton;
    std::vector<QPushButton*> rrOrder;
    QLabel* rrBestOf = nullptr;
    std::vector<TRoundRobinMulti*> rrGrpsX;
    std::vector<TRoundRobinOOP*> rrOOP;
    QMenu* mnuRRgroup = nullptr;
    QMenu* mnuRRgroupPdf = nullptr;
    // The items the print menus hold.
    std::vector<TGroupPrintItem> FPrintItems;
    QMenu* mnuSettingsRR = nullptr;
};

}  // namespace qov
