#pragma once

#include "domain/knockout/DrawHelper.h"
#include "domain/util/QovResult.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qov {

class DbConnection;
struct TTournamentStatsRow;

// The cells of the "Tournament stats" grid: row 0 is the header row, each
// match fills two rows (one a side). Columns 0 to 4: match counter, round,
// side's name, legs (or sets) won, average; from column 5 on the darts of
// each leg the side won ("Leg n"), or its average in each set ("Set n").
class TStatsGrid {
public:
    TStatsGrid();

    int ColCount() const { return FColCount; }
    int RowCount() const { return static_cast<int>(FRows.size()); }
    QString Cell(int ACol, int ARow) const;
    void SetCell(int ACol, int ARow, const QString& AText);
    void AddColumn() { SetColCount(FColCount + 1); }
    void SetColCount(int ACount);
    void AddRow();
    // Empty cells, 5 columns and 2 rows (the header and one empty row).
    void Clear();

    // The running state of a fill: the match counter and the match it
    // belongs to, and the draw type the round texts are named for.
    int Counter = 0;
    int LastMatchId = 0;
    TDrawType Drawtype = TDrawType::dr8;

private:
    int FColCount = 0;
    std::vector<QStringList> FRows;
};

// Reports the progress of a fill: the row reached and the rows in all (the
// position goes back to 0 at the end).
using TStatsProgress = std::function<void(int APosition, int AMaximum)>;

// Fills the grid with the stored matches of tournament ATournamentId: one
// row a side, in match and side order. A tournament that does not exist or
// has no stored match leaves the grid as it is. The progress is told after
// each row, which also serves the caller's message queue.
Result<void> FillTournamentStats(TStatsGrid& AGrid, int ATournamentId, DbConnection& AConnection,
                                 const TStatsProgress& AProgress = {});

// Writes one side: raises the counter on a new match, adds a row when the
// last one already has a name, and fills its columns and leg (or set)
// columns.
Result<void> AddStatsRow(TStatsGrid& AGrid, const TTournamentStatsRow& ARow, DbConnection& AConnection);

// The leg (or set) columns of row ARow for entry AEntry of match AMatchId.
Result<void> FillLegColumns(TStatsGrid& AGrid, int AGametype, int AEntry, int AMatchId, int ARow,
                            DbConnection& AConnection);

// The stored match type that the matches of a draw of match type
// ADrawMatchtype are played as (a team of four: a team match; pairs and
// mixed pairs: doubles; triples: triples).
int StoredMatchtypeOfDraw(int ADrawMatchtype);

}  // namespace qov
