/*
 * Turns a tournament's stored match rows into the text cells of a statistics grid.
 * FillTournamentStats reads the tournament record and its rows, then hands them one at a time to
 * AddStatsRow, which picks the grid row, writes the fixed columns and lets FillLegColumns query
 * the legs or sets of that side. The grid carries the match counter, last match id and draw type
 * between these calls, so the rows of one match have to arrive next to each other. Filling does
 * not clear the grid; Clear has to come first for a fresh table.
 */
#include "engine/knockout/TournamentStats.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovUtil.h"
#include "engine/knockout/DrawSheet.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/knockout/TournamentStatsRows.h"

namespace qov {

namespace {

constexpr int FixedColumns = 5;
// Index of the column right after the fixed ones, so it has to move along with FixedColumns.
constexpr int FirstLegColumn = 5;

QString AverageText(double AValue)
{
    return QString::number(AValue, 'f', 2);
}

}  // namespace

TStatsGrid::TStatsGrid()
{
    Clear();
}

QString TStatsGrid::Cell(int ACol, int ARow) const
{
    // An index outside the grid reads as an empty string here and is ignored by SetCell.
    if (ARow < 0 || ARow >= RowCount() || ACol < 0 || ACol >= FColCount)
        return {};
    return FRows[static_cast<std::size_t>(ARow)].value(ACol);
}

void TStatsGrid::SetCell(int ACol, int ARow, const QString& AText)
{
    if (ARow < 0 || ARow >= RowCount() || ACol < 0 || ACol >= FColCount)
        return;
    FRows[static_cast<std::size_t>(ARow)][ACol] = AText;
}

void TStatsGrid::SetColCount(int ACount)
{
    FColCount = std::max(1, ACount);
    for (QStringList& row : FRows) {
        // Rows are kept exactly FColCount long, because SetCell checks only FColCount before it
        // indexes into a row.
        while (row.size() < FColCount)
            row.append(QString());
        while (row.size() > FColCount)
            row.removeLast();
    }
}

void TStatsGrid::AddRow()
{
    FRows.emplace_back(FColCount, QString());
}

void TStatsGrid::Clear()
{
    FRows.clear();
    // The width has to be set before AddRow, which builds its row from FColCount.
    FColCount = FixedColumns;
    AddRow();
    AddRow();
    const QStringList headers{QStringLiteral("Match"), QStringLiteral("Round"), QStringLiteral("Name"),
                              QStringLiteral("Won"), QStringLiteral("Average")};
    for (int col = 0; col < FixedColumns; ++col)
        SetCell(col, 0, headers[col]);
    Counter = 0;
    LastMatchId = 0;
}

int StoredMatchtypeOfDraw(int ADrawMatchtype)
{
    int kind = ADrawMatchtype;
    // The third argument is changed in place, hence the local copy.
    GameTypeFromFormat(0, 0, kind, false);
    return kind;
}

Result<void> FillTournamentStats(TStatsGrid& AGrid, int ATournamentId, DbConnection& AConnection,
                                 const TStatsProgress& AProgress)
{
    TQovTournaments tournament;
    if (ATournamentId > 0) {
        if (const Result<void> read = tournament.FillTournament(AConnection, ATournamentId); !read)
            return read;
    }
    if (tournament.Id <= 0)
        return {};
    AGrid.Drawtype = TDDrawhelper::IntToDrawtype(tournament.Drawtype);
    const Result<std::vector<TTournamentStatsRow>> rows = ReadTournamentStatsRows(
        AConnection, tournament.Id, StoredMatchtypeOfDraw(tournament.Matchtype), tournament.Playertype);
    if (!rows)
        return Failure{rows.error()};
    if (rows.value().empty())
        return {};
    const int count = static_cast<int>(rows.value().size());
    // Counter and match id are preset from the first row, so AddStatsRow sees no new match there
    // and numbering starts at 1. Match ids 7, 7, 9 give the counters 1, 1, 2.
    AGrid.Counter = 1;
    AGrid.LastMatchId = rows.value().front().MatchId;
    Result<void> filled;
    // Stops at the first failing row; rows already written stay in the grid, and the error is
    // returned after the progress is reset.
    for (int row = 0; row < count && filled; ++row) {
        filled = AddStatsRow(AGrid, rows.value()[static_cast<std::size_t>(row)], AConnection);
        if (AProgress)
            AProgress(row + 1, count);
    }
    if (AProgress)
        AProgress(0, count);
    return filled;
}

Result<void> AddStatsRow(TStatsGrid& AGrid, const TTournamentStatsRow& ARow, DbConnection& AConnection)
{
    if (ARow.MatchId != AGrid.LastMatchId) {
        ++AGrid.Counter;
        AGrid.LastMatchId = ARow.MatchId;
    }
    // The name cell marks a row as taken, so the empty row left by Clear is filled before a new
    // one is added.
    if (!AGrid.Cell(2, AGrid.RowCount() - 1).isEmpty())
        AGrid.AddRow();
    const int row = AGrid.RowCount() - 1;
    AGrid.SetCell(0, row, QString::number(AGrid.Counter));
    AGrid.SetCell(1, row, DrawSheet::RoundText(ARow.MatchNum, AGrid.Drawtype));
    AGrid.SetCell(2, row, ARow.Player);
    AGrid.SetCell(3, row, QString::number(ARow.Won));
    AGrid.SetCell(4, row, AverageText(ARow.Ave));
    return FillLegColumns(AGrid, ARow.Gametype, ARow.PlayerId, ARow.MatchId, row, AConnection);
}

Result<void> FillLegColumns(TStatsGrid& AGrid, int AGametype, int AEntry, int AMatchId, int ARow,
                            DbConnection& AConnection)
{
    if (IsSetGame(AGametype)) {
        const Result<std::vector<TSetTotal>> sets = CollectSetTotals(AConnection, AMatchId, AEntry);
        if (!sets)
            return Failure{sets.error()};
        int col = FirstLegColumn;
        for (std::size_t set = 0; set < sets.value().size(); ++set, ++col) {
            // AddColumn widens the earlier rows too, so they stay as long as the header.
            if (col >= AGrid.ColCount())
                AGrid.AddColumn();
            const TSetTotal& total = sets.value()[set];
            AGrid.SetCell(col, 0, QStringLiteral("Set ") + QString::number(set + 1));
            AGrid.SetCell(col, ARow,
                          total.Darts > 0 ? AverageText(TQovUtil::Average(total.Points, total.Darts, 1)) : QString());
        }
        return {};
    }
    const bool teamMatch = AGametype == static_cast<int>(TGameType::gtTeam);
    const Result<std::vector<TStoredSideLeg>> legs = ReadSideLegs(AConnection, AMatchId, AEntry, teamMatch);
    if (!legs)
        return Failure{legs.error()};
    int col = FirstLegColumn;
    for (const TStoredSideLeg& leg : legs.value()) {
        if (col >= AGrid.ColCount())
            AGrid.AddColumn();
        // A leg the side did not finish still takes up its column, with the cell left empty.
        if (leg.Pointsleft == 0)
            AGrid.SetCell(col, ARow, QString::number(leg.Dartsused));
        AGrid.SetCell(col, 0, QStringLiteral("Leg ") + QString::number(leg.Legnum));
        ++col;
    }
    return {};
}

}  // namespace qov
