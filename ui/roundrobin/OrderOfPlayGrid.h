#pragma once

#include "domain/roundrobin/OrderOfPlay.h"
#include "ui/roundrobin/RoundRobinGridBase.h"

#include <QComboBox>
#include <QPointer>

#include <functional>

class QMenu;

namespace qov {

class TRoundRobinMulti;

// The order-of-play grid of one group of the multi-group layout: each match
// of the group as a row (the left entry above the right one, the result,
// the cycle and the fixture). Results are entered on it (the standings
// grid it is linked to follows), names searched, rows filtered by an entry,
// moved within their cycle, deleted, started and matched with a stored
// match. It stores nothing: what must be saved goes out through its events.
class TRoundRobinOOP : public TCustomRoundRobin {
    Q_OBJECT

public:
    explicit TRoundRobinOOP(QWidget* AParent = nullptr);
    ~TRoundRobinOOP() override;

    const TOrderOfPlay& Order() const { return FOrder; }
    TRoundRobinMulti* RoundRobin() const { return FRoundRobin; }
    void SetRoundRobin(TRoundRobinMulti* AGrid) { FRoundRobin = AGrid; }
    QComboBox* FilterBox() const { return FFilter; }
    QMenu* PopupMenu() const { return FPopupMenu; }
    // The colour of rows with a stored match (a Windows value).
    int MatchDone = 0xBDF0FF;

    // Builds every row from the standings' entries, Rounds cycles, and
    // shows them.
    void ShowOrderMadeFromEntries();
    // As ShowOrderMadeFromEntries, then fires OnShowPlayers.
    void ShowPlayers();
    // Shows the stored rows of the group in place of the rows shown.
    void FillOrderOfPlay(const std::vector<TStoredOrderRow>& ARows);
    // Shows AOrder, the same group's rows as changed and stored by its
    // host, in place of the rows shown, and ranks the standings again.
    void ShowOrder(const TOrderOfPlay& AOrder);
    int AddMatch(const TMatches& ALeft, const TMatches& ARight);
    // Enters a result from a score window (see TOrderOfPlay::AddResult),
    // fires OnEditResult and refreshes the standings; the row or 0.
    int AddResult(int APlayer, int AOpponent, int ARound, int AFor, int AAgainst);
    // Shows the match AMatchId not ended (Legs1 those of entry APlayer; none
    // when it has ended without a result) on the row that holds it, marked
    // as such: no result, no result check, no OnEditResult, and the
    // standings do not count it. False when no row holds the match.
    bool ShowMatchSoFar(int AMatchId, int APlayer, const std::optional<TMatchSoFar>& AMatch);
    void SetMatchId(int AMatchId, int ARow);
    // See TOrderOfPlay::FirstAvailable; moves the row there. 0 under a
    // filter (with a message) or when the cycle has no free row.
    int MoveToFirstAvailable(int ARow);
    void DeleteMatch(int ARow);
    void DeletePlayer(int APlayer);
    // The left side of a row (a filter row under a filter) and both names;
    // nullptr for no such row.
    const TMatches* Matchdata(int ARow, QString& APlayer1, QString& APlayer2) const;
    // The order-of-play row shown in grid row ARow (a filter row under a
    // filter); nullptr for no such row.
    const TOrderRow* ShownOrderRow(int ARow) const;
    bool MatchIdInThisGrouop(int AMatchId) const { return FOrder.MatchIdInThisGroup(AMatchId); }
    int PlayerInOOP(int APlayer) const { return FOrder.PlayerInOOP(APlayer); }
    int Roundnum(int ARow) const { return FOrder.Roundnum(ARow); }
    int Fixturenum(int ARow) const;
    int FilterId() const;
    void FillFilter();
    bool Filtered() const { return FilterId() > 0; }
    TMatchstats GetMatchstats(int APlayerId) const;
    TMatchstats GetDiff(int APlayerId, int AOpponent) const { return FOrder.GetDiff(APlayerId, AOpponent); }

    // The result dialog of a row; true when a result was entered.
    bool EditResult(int ARow);
    // Asks for names and selects every row that holds them.
    void Search();
    // A row dragged onto another row of the grid.
    bool MoveMatch(int AFrom, int ATo);
    // A stored match dropped on a row.
    bool DropMatch(int ARow, int AMatchId);
    // The popup's commands on the current row.
    void MoveSelectedUp();
    void StartSelectedMatch();

    std::function<void(int ARow, int APlayer, int AOpponent, int AFor, int AAgainst, int ARound)> OnEditResult;
    std::function<void(const TOrderOfPlay& AOrder, int AGroup, int AId)> OnShowPlayers;
    std::function<void(int AId, int AFrom, int ATo, int AGroup, int APlayer, int AOpponent)> OnRowMoved;
    std::function<void(int AMatchId, int ARound)> OnDropFromMatchLog;
    std::function<void(int ARow, int APlayer, int AOpponent, int ARound, const QString& AText)> OnStartAMatch;
    std::function<void(int AMatchId)> OnDblClickMatch;
    std::function<void(int ARRId, int AGroup, int ARound, int APlayer1, int APlayer2)> OnDeleteOOP;

protected:
    void PlaceAbove() override;
    void changeEvent(QEvent* AEvent) override;
    bool eventFilter(QObject* AObject, QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void dragEnterEvent(QDragEnterEvent* AEvent) override;
    void dragMoveEvent(QDragMoveEvent* AEvent) override;
    void dropEvent(QDropEvent* AEvent) override;

private:
    // The columns' widths, each widened to its heading where that needs
    // more.
    void SizeColumns();
    // Rows high enough for two lines of names in the grid's font.
    void SizeRows();
    void Refresh();
    // A result stands in the row: shows it, tells the host, ranks the
    // standings again.
    void ResultEntered(int ARow);
    // Shows the order again (through the filter when one is chosen) and
    // recounts the standings.
    void ShowChangedOrder();
    void FilterChosen();
    void Pressed(int ACol, int ARow);
    int ShownRows() const;
    const TPlayerFilter* FilterRow(int ARow) const;

    TOrderOfPlay FOrder;
    std::vector<TPlayerFilter> FPlayerfilter;
    QPointer<TRoundRobinMulti> FRoundRobin;
    QPointer<QComboBox> FFilter;
    QMenu* FPopupMenu = nullptr;
    int StartingPoint = 0;
    QPoint FPressPoint;
};

}  // namespace qov
