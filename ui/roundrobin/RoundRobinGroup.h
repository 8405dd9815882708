#pragma once

#include "domain/roundrobin/GroupTable.h"
#include "storage/roundrobin/GroupRows.h"
#include "ui/widgets/QovGrid.h"

#include <functional>

namespace qov {

// What a press on a legs cell (or an entered result) tells the host: the
// cell, both legs, both entries, their places and their drawn matches.
struct TLegClick {
    int ACol = 0;
    int ARow = 0;
    int AValue = 0;
    int AOppValue = 0;
    int AId = 0;
    int AOpponent = 0;
    int ARowPl1 = 0;
    int ARowPl2 = 0;
    int ADraw1 = 0;
    int ADraw2 = 0;
};

// The group table control: one group of a round robin as a cross table
// (a row and a column for each place, the legs each row won against each
// column) with FOR, AG, LD, WON, DRW, LOST, PTS and POS. It paints the rule
// model TGroupTable and reports presses to its host; it does no database
// work.
class TRoundRobin : public TQovGrid {
    Q_OBJECT

public:
    explicit TRoundRobin(QWidget* AParent = nullptr);

    // The rules of a group.
    struct TRules {
        int Players = 3;
        int BestOf = 5;
        bool Draw = false;
        int WonPoints = 1;
        int DrawPoints = 0;
        bool Pointperleg = false;
        bool operator==(const TRules&) const = default;
    };
    // A table laid out for the places of ARules with its rules set and its
    // cells not yet filled: a table built for a load is filled once, by
    // LoadGroup.
    explicit TRoundRobin(const TRules& ARules, QWidget* AParent = nullptr);

    const TGroupTable& Table() const { return FTable; }
    TRules Rules() const;
    // Empties the table for a new load under the same rules: no entry, no
    // result, no current cell, as a table just built. The cells keep their
    // items and are written again only where the next load changes them.
    void ResetForLoad();

    // The number of places; lays the grid out again and clears every result.
    int Players() const { return FTable.Players(); }
    void SetPlayers(int AValue);
    int BestOf() const { return FTable.BestOf(); }
    void SetBestOf(int AValue);
    bool Draw() const { return FTable.Draw(); }
    void SetDraw(bool AValue);
    int WonPoints() const { return FTable.WonPoints(); }
    void SetWonPoints(int AValue);
    int DrawPoints() const { return FTable.DrawPoints(); }
    void SetDrawPoints(int AValue);
    bool Pointperleg() const { return FTable.Pointperleg(); }
    void SetPointperleg(bool AValue);

    // Kept for the host.
    bool ShowErr = true;
    int Group = 1;
    int Id = 0;
    int Playertype = 0;
    bool PlayBestOf = false;
    bool PlayAllLegs = false;
    // Switched on, the control takes the size of its cells.
    bool Autosize() const { return FAutosize; }
    void SetAutosize(bool AValue);

    // Puts an entry in a place (0: the first free place, refusing an entry
    // already there or a full group with the events and, with ShowErr, a
    // message); the place or 0.
    int AddPlayer(const QString& AName, int AId, int APlace);
    // Places from the database (see TGroupTable::SetOwnLegs); the host then
    // calls UpdateDisplay and SortTheTable.
    bool SetOwnLegs(int ARow, int ACol, int ALegs);
    bool SetLegs(int AOwn, int AOpponent, int ALegs1, int ALegs2);
    bool SetResult(int APlayer1, int APlayer2, int ALegs1, int ALegs2);
    // See TGroupTable::SetMatchSoFar; the cells of the fixture show it.
    bool SetMatchSoFar(int APlace1, int APlace2, const std::optional<TMatchSoFar>& AMatch);
    void UpdateDisplay();
    void SortTheTable();
    void Clear();
    // Fills the table with group AGroup of round robin ARRId from the
    // database and ranks it; a match not ended shows in its fixture's cells,
    // marked as in play while a score window plays it. Rows whose line or
    // match number is no place of the table are skipped and named in one
    // error box; a failure of the database is shown too (false).
    bool LoadGroup(DbConnection& AConnection, int ARRId, int AGroup, const TEntryNamer& ANames);
    // The same from the rows of the round robin read already.
    bool LoadGroup(const TRoundRobinRows& ARows, int AGroup, const TEntryNamer& ANames);
    // Empties a place (the host's answer to OnDeletePlayer).
    void RemovePlayer(int APlace);

    QString Player(int APlace) const { return FTable.Player(APlace); }
    int GetPlayerId(int APlace) const { return FTable.GetPlayerId(APlace); }
    int GetPlayerIndex(int APlayerId) const { return FTable.GetPlayerIndex(APlayerId); }
    int PlayersInGroup() const { return FTable.PlayersInGroup(); }
    bool IsFull() const { return FTable.IsFull(); }
    TRankList GetSortTable() const { return FTable.GetSortTable(); }
    // A cell as an integer: empty, "-" or other text reads 0.
    int GetInts(int ACol, int ARow) const;

    std::function<void(const TLegClick&)> OnLegColumnClicked;
    std::function<void(const TLegClick&)> OnResultAdded;
    // A press on FOR, AG, WON, LOST, PTS or POS of a row: its value, the
    // row and the row's entry (0 for an empty place).
    std::function<void(int AValue, int ARow, int AId)> OnLegsForClicked;
    std::function<void(int AValue, int ARow, int AId)> OnLegsAgainstClicked;
    std::function<void(int AValue, int ARow, int AId)> OnWonClicked;
    std::function<void(int AValue, int ARow, int AId)> OnLostClicked;
    std::function<void(int AValue, int ARow, int AId)> OnPointsClicked;
    std::function<void(int AValue, int ARow, int AId)> OnPosClicked;
    std::function<void(int ARow, int AId, const QString& AName)> OnPlayerClicked;
    std::function<void()> OnSortPosClick;
    std::function<void(int ARow, int APlayers)> OnPlayerInserted;
    std::function<void()> OnPlayerExist;
    std::function<void()> OnGroupFull;
    std::function<void(int ARow, int AGroup, int AId)> OnDeletePlayer;

    // Column of each total.
    int ForColumn() const { return FTable.Places() + 1; }
    int PosColumn() const { return FTable.Places() + 8; }

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    // A table made with the columns and rows of ATable's places.
    TRoundRobin(TGroupTable ATable, QWidget* AParent);
    void SetUpGrid();
    void Layout();
    void LayOutColumns();
    void Refresh();
    // Forgets what the cells show, so that the next Refresh writes all of
    // them.
    void InvalidateShown();
    void CellPressed(int ACol, int ARow);
    TLegClick LegClick(int ACol, int ARow) const;

    TGroupTable FTable;
    // The table as the cells last showed it; FShownValid is false while
    // the cells show nothing of it (a new layout, changed rules).
    TGroupTable FShown;
    bool FShownValid = false;
    // The size the headers take, as their size hints gave it; -1 when their
    // texts changed since.
    int FRowHeaderWidth = -1;
    int FHeaderHeight = -1;
    bool FAutosize = false;
};

}  // namespace qov
