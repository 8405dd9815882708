#pragma once

#include "domain/roundrobin/GroupTransfer.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/roundrobin/RoundRobinData.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class QMdiArea;
class QPushButton;
class QSpinBox;
class QToolButton;
class QHBoxLayout;

namespace qov {

class DbConnection;
class TQovGrid;
class TQovStatusBar;

// "Transfer Round Robin players to draw": the best N entries of every group
// of a round robin with the seed each gets in a knockout draw, an empty
// knockout tournament of the matching entry type to put them into, and the
// save that writes them as that draw's seeds. The window works on the
// rankings it was given when it opened; the operator may change N, drop
// other entries onto rows, clear rows and change seeds.
class TfrmRRtrans : public QWidget {
    Q_OBJECT

public:
    // Grid columns.
    enum TColumn : int { colNum = 0, colEntry = 1, colPos = 2, colSeed = 3, colGroup = 4 };

    TfrmRRtrans(DbConnection& AConnection, QWidget* AParent = nullptr);
    ~TfrmRRtrans() override;

    // Loads round robin ARRId; AOwner (the tournament window) is told when
    // a draw was filled.
    void InitTransfer(int ARRId, QWidget* AOwner);
    // The ranking of group AIndex (from 0), best last.
    void SetSortedTable(int AIndex, const TRankList& ARanking);
    // Fills the grid from the rankings.
    void ShowPlayersToTransfer();

    // Picks the listed tournament AIndex (from 0); false when it cannot take
    // the transfer (a message says why).
    bool ChooseTournament(int AIndex);
    // "Players from each group".
    void SetPerGroup(int AValue);
    // Writes entry AEntry into grid row ARow (refused when it stands in
    // another row already).
    bool DropEntry(int ARow, int AEntry);
    void ClearRow(int ARow);
    // "Save players to draw"; true when the draw was filled.
    bool Save();
    void RefreshLists();
    // A choice of the sort menu: the order stored, the entry list refilled.
    void SortEntries(int AOrder);
    // "Send to Excel": the grid into a workbook; the file written.
    QString SendToExcel() const;
    QToolButton* SortButton() const { return cmdSortMNU; }

    const TQovTournamentList& Tournaments() const { return FTournaments; }
    int TournamentId() const { return iTournamentId; }
    TQovGrid* Grid() const { return strSeed; }
    QSpinBox* PerGroupBox() const { return spPlayers; }
    QListWidget* EntryList() const { return lstPlayers; }
    QLabel* TargetLabel() const { return labTo; }
    QPushButton* SaveButton() const { return cmdSave; }
    // The grid as transfer rows, row by row.
    std::vector<TTransferRow> Rows() const;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void FillTournamentList();
    void SizeGridColumns();
    void AddSortAndExcel(QHBoxLayout& ATools);
    void FillEntryList();
    bool SetupTransferGrid(int APerGroup, int ALimit);
    void PutEntryIntoRow(int AEntry, int ARow);
    bool IsEntryInGrid(int AEntry) const;
    void ChooseSeed(int ARow);
    void ShowStatus();
    QString EntryWord() const;

    DbConnection& FConnection;
    QPointer<QWidget> hOwner;
    TRoundRobinData rrData;
    std::vector<TRankList> rrGroups;
    TQovTournamentList FTournaments;
    int iTournamentId = 0;
    int iNumDraw = 0;
    int iPlayertype = -1;

    QSpinBox* spPlayers = nullptr;
    QListWidget* lstTournament = nullptr;
    QLabel* labTo = nullptr;
    TQovGrid* strSeed = nullptr;
    QListWidget* lstPlayers = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QToolButton* cmdSortMNU = nullptr;
    TQovStatusBar* stBar = nullptr;
};

// Opens the transfer window of round robin ARRId for the tournament window
// AOwner as a child window of AArea (on its own without one); nullptr, and
// nothing opened, for an id of 0 or less.
TfrmRRtrans* OpenTransferWindow(int ARRId, QWidget* AOwner, QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
