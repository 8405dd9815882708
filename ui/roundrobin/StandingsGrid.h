#pragma once

#include "domain/roundrobin/OrderOfPlay.h"
#include "ui/roundrobin/RoundRobinGridBase.h"

#include <QPointer>

#include <functional>

namespace qov {

class TRoundRobinOOP;
struct TDrawDrop;

// The format of a match: legs, or sets of legs.
struct TLegformat {
    int Legs = 5;
    int Sets = 0;
};

// The standings grid of one group of the multi-group layout: a row for
// each entry, best first, with maximums, highest checkout, played, won,
// drawn and lost matches, legs for and against, difference and points, all
// taken from the group's order-of-play grid. Entries are dropped on it from
// a list.
class TRoundRobinMulti : public TCustomRoundRobin {
    Q_OBJECT

public:
    explicit TRoundRobinMulti(QWidget* AParent = nullptr);

    const TStandings& Standings() const { return FStandings; }
    int NumPlayers() const { return FStandings.Count(); }

    int Maxplayers() const { return FStandings.Maxplayers(); }
    void SetMaxplayers(int AValue) { FStandings.SetMaxplayers(AValue); }
    int WonPoints() const { return FStandings.WonPoints(); }
    void SetWonPoints(int AValue) { FStandings.SetWonPoints(AValue); }
    int DrawPoints() const { return FStandings.DrawPoints(); }
    void SetDrawPoints(int AValue) { FStandings.SetDrawPoints(AValue); }
    bool Pointprleg() const { return FStandings.Pointprleg(); }
    void SetPointprleg(bool AValue) { FStandings.SetPointprleg(AValue); }
    // Kept for the host.
    bool Draws = true;
    TLegformat Bestof;
    int Playertype = 0;
    bool PlayAllLegs = false;

    TRoundRobinOOP* OrderOfPlay() const { return FOrderOfPlay; }
    void SetOrderOfPlay(TRoundRobinOOP* AGrid) { FOrderOfPlay = AGrid; }
    // The row of the last drop; 0 while a drop is refused.
    int DropPosition() const { return FDropPosition; }

    // Appends an entry; a full group refuses it with a message unless
    // ASilent. The id when the grid grew a row, else 0 (also on a refusal).
    int Addplayer(const QString& APlayer, int APlayerId, bool ASilent);
    // Puts an entry into row ARow (1..entries: replaces the row's entry,
    // refusing one already in the group) or appends it; its id or 0.
    int InsertPlayer(const QString& APlayer, int APlayerId, int ARow);
    // Removes every entry; the rows stay, empty.
    void Clearplayers();
    // Only for a row of an entry.
    void AddHiOut(int AValue, int ARow);
    void AddMaximum(int AValue, int ARow);
    // Ranks the entries from the order of play and rewrites every row.
    void Updatepoints();
    void SortTable();
    TRankList GetSortTable() const;
    // The 0-based row of the entry, -1 when absent.
    int GetPlayerPos(int APlayer) const { return FStandings.GetPlayerPos(APlayer); }
    bool IsFull() const { return FStandings.IsFull(); }
    bool IsNoPoints() const;
    // A row whose entry has played no match.
    bool IsEmpty(int ARow) const;
    int GetInts(int ACol, int ARow) const;

    // What a drop of a list entry on a row does: refused (false, nothing
    // fired) for a drop from anything but a list, on the header row, or of
    // an entry without id or with the bye's id; else OnPlayerDropped fires.
    bool DropEntry(int ARow, const TDrawDrop& ADrop);
    // Whether a drag over a row is taken: from a list, onto an entry that
    // has played no match or below the entries.
    bool AcceptsDrag(int ARow, const TDrawDrop& ADrop) const;

    std::function<void(int APlayerId, int ARow)> OnAddPlayer;
    std::function<void(int APlayerId, int APlayertype)> OnPlayerDropped;
    std::function<void(int APlayer, int ARow, int AGroup, int ARRId, bool& ADelete)> OnDeletePlayer;
    std::function<void(int ARow, int APlayerId, int ARRId, int AValue)> OnClickHiOut;
    std::function<void(int ARow, int APlayerId, int ARRId, int AValue)> OnClickMaximums;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void dragEnterEvent(QDragEnterEvent* AEvent) override;
    void dragMoveEvent(QDragMoveEvent* AEvent) override;
    void dropEvent(QDropEvent* AEvent) override;

private:
    void WriteNames();
    void WriteRow(int ARow);
    void Pressed(int ACol, int ARow);

    TStandings FStandings;
    QPointer<TRoundRobinOOP> FOrderOfPlay;
    int FDropPosition = -1;
};

}  // namespace qov
