/*
 * Keeps a group's standings as a list of entries and draws them as a table, one entry per row
 * below the header. Row r shows entry r - 1, so sorting the entries and rewriting the rows must go
 * together, which Updatepoints does. Played, won, leg and point figures are calculated from the
 * order of play at each update, while maximums and high outs are stored with the entry. Without an
 * order of play, names can be listed but no figures are filled in. Drops, clicks and deletions are
 * passed to callbacks.
 */
#include "ui/roundrobin/StandingsGrid.h"

#include "domain/paint/WinColor.h"
#include "domain/util/EntryIds.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawDragData.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace qov {

namespace {

constexpr int StandingsColumns = 11;
constexpr int EvenRowBackground = 0xF4F8E8;

// The order must match the headers and widths in the constructor and the values array in WriteRow,
// which are all indexed by these numbers.
enum TStandingsColumn { scName, scMaximums, scHiout, scPlayed, scWon, scDraw, scLost, scFor, scAgainst, scDiff, scPoints };

}  // namespace

TRoundRobinMulti::TRoundRobinMulti(QWidget* AParent) : TCustomRoundRobin(AParent)
{
    SetColCount(StandingsColumns);
    SetDefaultRowHeight(16);
    SetHeaders({QStringLiteral("Player"), QStringLiteral("180"), QStringLiteral("HiO"), QStringLiteral("P"),
                QStringLiteral("W"), QStringLiteral("D"), QStringLiteral("L"), QStringLiteral("F"),
                QStringLiteral("A"), QStringLiteral("+/-"), QStringLiteral("Pts")});
    const int widths[StandingsColumns] = {196, 28, 28, 24, 24, 24, 24, 24, 24, 28, 28};
    for (int col = 0; col < StandingsColumns; ++col)
        SetColWidths(col, widths[col]);
    ShowRowLabels(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    connect(this, &TQovGrid::CellClicked, this, &TRoundRobinMulti::Pressed);
}

// A Maxplayers of 0 or less means no limit, and ASilent skips the limit altogether. The result is
// the id only when the grid had to grow: with 4 entry rows, the fourth player is added with result
// 0, the fifth adds a row and gives the id. So 0 does not by itself mean that the player was
// refused.
int TRoundRobinMulti::Addplayer(const QString& APlayer, int APlayerId, bool ASilent)
{
    if (Maxplayers() > 0 && NumPlayers() >= Maxplayers() && !ASilent) {
        ShowError(QStringLiteral("Operation cancelled, group is full !"));
        return 0;
    }
    FStandings.Players().push_back({APlayer, TMatches{APlayerId, {}, 0, 0, 0, 0}});
    int result = 0;
    if (RowCount() - 1 < NumPlayers()) {
        SetRowCount(NumPlayers() + 1);
        result = APlayerId;
    }
    if (OnAddPlayer)
        OnAddPlayer(APlayerId, NumPlayers());
    WriteNames();
    return result;
}

// A row that holds an entry gets the new name and id in place, unless that id is already in the
// group. Any other row, such as NumPlayers() + 1, appends an entry; a full group then gives 0
// without a message.
int TRoundRobinMulti::InsertPlayer(const QString& APlayer, int APlayerId, int ARow)
{
    if (ARow >= 1 && ARow <= NumPlayers()) {
        if (GetPlayerPos(APlayerId) >= 0) {
            ShowError(QStringLiteral("Player exist !"));
            return 0;
        }
        TStandingsEntry& entry = FStandings.Players()[std::size_t(ARow - 1)];
        entry.Name = APlayer;
        entry.Data.PlayerId = APlayerId;
    } else {
        if (IsFull())
            return 0;
        FStandings.Players().push_back({APlayer, TMatches{APlayerId, {}, 0, 0, 0, 0}});
    }
    if (OnAddPlayer)
        OnAddPlayer(APlayerId, ARow);
    WriteNames();
    return APlayerId;
}

void TRoundRobinMulti::Clearplayers()
{
    FStandings.Players().clear();
    for (int row = 1; row < RowCount(); ++row)
        for (int col = 0; col < StandingsColumns; ++col)
            SetCells(col, row, QString());
    WriteNames();
}

void TRoundRobinMulti::AddHiOut(int AValue, int ARow)
{
    if (ARow < 1 || ARow > NumPlayers())
        return;
    // The value replaces the stored one and is not added to it. Storing it in the entry as well as
    // the cell lets it survive the next Updatepoints, which rewrites the cells from the entries.
    FStandings.Players()[std::size_t(ARow - 1)].Data.Hiout = AValue;
    SetCells(scHiout, ARow, QString::number(AValue));
}

void TRoundRobinMulti::AddMaximum(int AValue, int ARow)
{
    if (ARow < 1 || ARow > NumPlayers())
        return;
    FStandings.Players()[std::size_t(ARow - 1)].Data.Maximums = AValue;
    SetCells(scMaximums, ARow, QString::number(AValue));
}

void TRoundRobinMulti::WriteNames()
{
    // The grid grows here but never shrinks. With 3 entries and 5 entry rows, rows 4 and 5 get an
    // empty name and label, which removes what a former entry left there.
    if (RowCount() < NumPlayers() + 1)
        SetRowCount(NumPlayers() + 1);
    for (int row = 1; row < RowCount(); ++row) {
        const bool entry = row <= NumPlayers();
        SetCells(scName, row, entry ? FStandings.Players()[std::size_t(row - 1)].Name : QString());
        SetRowLabel(row, entry ? QString::number(row) : QString());
    }
}

// Needs an ARow from 1 to NumPlayers() and an order of play, neither of which is checked here;
// Updatepoints makes sure of both. The figures are looked up by player id, so they follow the
// entry wherever sorting puts it.
void TRoundRobinMulti::WriteRow(int ARow)
{
    const TStandingsEntry& entry = FStandings.Players()[std::size_t(ARow - 1)];
    const TMatchstats s = FStandings.Stats(FOrderOfPlay->Order(), entry.Data.PlayerId);
    // The leading 0 only fills the name's place, as the loop starts at scMaximums. A difference of
    // 6 appears as a blue +6, -3 in red, and 0 without a colour of its own.
    const int values[StandingsColumns] = {0,      entry.Data.Maximums, entry.Data.Hiout, s.Played,     s.Won,
                                          s.Draw, s.Lost,              s.Legsfor,        s.Legsagainst, s.Diff,
                                          FStandings.PointsOf(s)};
    SetCells(scName, ARow, entry.Name);
    const QColor background = ARow % 2 == 0 && ARow >= 2 ? WinColor(EvenRowBackground) : QColor();
    for (int col = scMaximums; col < StandingsColumns; ++col) {
        const int value = values[col];
        SetCells(col, ARow, col == scDiff && value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value));
        SetCellAlignment(col, ARow, col == scPoints ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        QColor text;
        if (col == scFor || (col == scDiff && value > 0))
            text = Qt::blue;
        else if (col == scAgainst || (col == scDiff && value < 0))
            text = Qt::red;
        SetCellColors(col, ARow, background, text);
    }
    SetCellColors(scName, ARow, background, QColor());
}

void TRoundRobinMulti::Updatepoints()
{
    if (NumPlayers() > 0 && FOrderOfPlay) {
        setUpdatesEnabled(false);
        // Sorting comes first because WriteRow takes entries by their position. Painting is off
        // meanwhile, so the half-written table is not shown.
        SortTable();
        for (int row = 1; row <= NumPlayers(); ++row)
            WriteRow(row);
        WriteNames();
        setUpdatesEnabled(true);
    }
    viewport()->update();
}

void TRoundRobinMulti::SortTable()
{
    if (FOrderOfPlay)
        FStandings.SortTable(FOrderOfPlay->Order());
}

TRankList TRoundRobinMulti::GetSortTable() const
{
    // Without an order of play the ranking is made against an empty, temporary one. Unlike
    // SortTable, this leaves the entries in their present order.
    if (!FOrderOfPlay)
        return FStandings.GetSortTable(TOrderOfPlay());
    return FStandings.GetSortTable(FOrderOfPlay->Order());
}

bool TRoundRobinMulti::IsNoPoints() const
{
    if (NumPlayers() == 0 || !FOrderOfPlay)
        return true;
    // One entry with at least 1 point settles the answer. The test reads Points from the
    // statistics, not the PointsOf value shown in the last column.
    for (const TStandingsEntry& entry : FStandings.Players())
        if (FStandings.Stats(FOrderOfPlay->Order(), entry.Data.PlayerId).Points >= 1)
            return false;
    return true;
}

bool TRoundRobinMulti::IsEmpty(int ARow) const
{
    // Judged by the text of the played column, not by the order of play. A row whose figures have
    // not been written yet reads as 0 and so counts as empty.
    return ARow >= 1 && ARow <= NumPlayers() && GetInts(scPlayed, ARow) == 0;
}

int TRoundRobinMulti::GetInts(int ACol, int ARow) const
{
    bool ok = false;
    const int value = Cells(ACol, ARow).toInt(&ok);
    return ok ? value : 0;
}

bool TRoundRobinMulti::AcceptsDrag(int ARow, const TDrawDrop& ADrop) const
{
    if (ADrop.Source != TDrawDragSource::dsListBox)
        return false;
    // An entry that has played matches cannot be dropped on. With 3 entries, row 2 showing 4
    // played is refused, while row 4 lies below the entries and is accepted.
    return ARow < 1 || ARow > NumPlayers() || IsEmpty(ARow);
}

bool TRoundRobinMulti::DropEntry(int ARow, const TDrawDrop& ADrop)
{
    // The position is reset first, so a refused drop leaves 0 behind. It is set again before the
    // callback, which receives only the id and player type. Valid ids run from 1 to ByeId - 1.
    FDropPosition = 0;
    if (ADrop.Source != TDrawDragSource::dsListBox || ARow == 0 || ADrop.Id < 1 || ADrop.Id >= ByeId)
        return false;
    FDropPosition = ARow;
    if (OnPlayerDropped)
        OnPlayerDropped(ADrop.Id, Playertype);
    return true;
}

void TRoundRobinMulti::dragEnterEvent(QDragEnterEvent* AEvent)
{
    // Only the kind of data is checked here, since Qt sends no move events after a refused enter.
    // The row is judged in dragMoveEvent.
    if (DrawDropFromMimeData(*AEvent->mimeData()))
        AEvent->acceptProposedAction();
    else
        AEvent->ignore();
}

void TRoundRobinMulti::dragMoveEvent(QDragMoveEvent* AEvent)
{
    const std::optional<TDrawDrop> drop = DrawDropFromMimeData(*AEvent->mimeData());
    int col = 0;
    int row = 0;
    // A point outside the cells counts as the row below the last entry, so a drop on the blank
    // area is aimed at a new place.
    if (!MouseToCell(AEvent->position().toPoint(), col, row))
        row = NumPlayers() + 1;
    if (drop && AcceptsDrag(row, *drop))
        AEvent->acceptProposedAction();
    else
        AEvent->ignore();
}

void TRoundRobinMulti::dropEvent(QDropEvent* AEvent)
{
    const std::optional<TDrawDrop> drop = DrawDropFromMimeData(*AEvent->mimeData());
    int col = 0;
    int row = 0;
    if (!MouseToCell(AEvent->position().toPoint(), col, row))
        row = NumPlayers() + 1;
    if (drop && DropEntry(row, *drop))
        AEvent->acceptProposedAction();
    else
        AEvent->ignore();
}

void TRoundRobinMulti::Pressed(int ACol, int ARow)
{
    if (NumPlayers() == 0 || ARow < 1 || ARow > NumPlayers())
        return;
    const int id = FStandings.Players()[std::size_t(ARow - 1)].Data.PlayerId;
    // The callbacks get the value now shown; nothing is changed here.
    if (ACol == scMaximums && OnClickMaximums)
        OnClickMaximums(ARow, id, Id, GetInts(ACol, ARow));
    else if (ACol == scHiout && OnClickHiOut)
        OnClickHiOut(ARow, id, Id, GetInts(ACol, ARow));
}

void TRoundRobinMulti::keyPressEvent(QKeyEvent* AEvent)
{
    const int row = Row();
    if (AEvent->key() == Qt::Key_Delete && Col() == scName && row >= 1 && row <= NumPlayers() && OnDeletePlayer) {
        // The callback decides by setting remove; left alone, the entry stays.
        bool remove = false;
        OnDeletePlayer(FStandings.Players()[std::size_t(row - 1)].Data.PlayerId, row, Groupnum, Id, remove);
        if (remove) {
            FStandings.Players().erase(FStandings.Players().begin() + (row - 1));
            SetRowCount(RowCount() - 1);
            // Updatepoints does nothing to the rows when there is no order of play or the last
            // entry has gone, so the names and row numbers are rewritten separately first.
            WriteNames();
            Updatepoints();
        }
    }
    TCustomRoundRobin::keyPressEvent(AEvent);
}

}  // namespace qov
