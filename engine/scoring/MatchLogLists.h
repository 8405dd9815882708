#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovResult.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

namespace qov {

class DbConnection;
struct TMatchLogEntry;
class TQovTournaments;

// The lists and grid rows that show the match log: the matches to play or
// to chain to, the match-log window's grid and the match editor's list.

// "<select match to play>", then every logged match, newest first (title,
// match id).
Result<void> FillMatchToPlayList(TQovItemList& AList, DbConnection& AConnection);
// "<select match to append to>", then the Super League, Super League pairs
// and triples matches of the player type other than AMatchId, newest
// first: "nn title match type - date)" with the match id.
Result<void> FillAppendMatchList(TQovItemList& AList, int APlayerType, int AMatchId, DbConnection& AConnection);
// The eleven game-type names of the match editor.
void FillMatchTypeNames(TQovItemList& AList);

// One data row of a grid: its cell texts and the objects kept with cells.
template <std::size_t N>
struct TGridRow {
    std::array<QString, N> Cells;
    std::array<int, N> Objects{};
};

// The match-log window's rows of a filter (the numbers of
// TQovMatchlogData::Fill) and, for a valid date, of that day, read in one
// statement: number, an empty cell for the button, title (match id), legs or
// sets, averages, date, match type (team kind), game type, leg format (chain
// id), player type.
using TMatchLogRow = TGridRow<10>;
inline constexpr int MatchLogTitleColumn = 2;
Result<std::vector<TMatchLogRow>> MatchLogRows(int AFilter, const QDate& ADate, DbConnection& AConnection);
// The row of a match numbered ANumber, its averages with the factor given.
TMatchLogRow MatchLogRowOf(const TMatchLogEntry& AEntry, int ANumber, int AAveFactor);
// Whether the row shows AText (letter case ignored) in its title or in one
// of the cells right of it; an empty text shows every row.
bool MatchLogRowShows(const TMatchLogRow& ARow, const QString& AText);
// The rows that show AText, numbered again from 1.
std::vector<TMatchLogRow> FilterMatchLogRows(const std::vector<TMatchLogRow>& ARows, const QString& AText);
// "n Match in log" for 0 and 1, "n Matches in log" above.
QString MatchLogCountText(int AMatches);
// The background of grid row ARow (from 1): shaded on odd rows, white on
// even ones; a match of a chain takes the colour of its chain id's parity
// instead, so that the matches of one chain stand out together.
QColor MatchLogRowColour(int ARow, int ACueId);

// A tournament in the match log's list: its date, name, "(" the places of
// its draw ") Desc: " its description " (" its player type in lower case ")".
QString MatchLogTournamentText(const TQovTournaments& ATournament);

// The match editor's rows: every match newest first, or only AMatchId when
// it is 1 or more: number, title (match id), result, averages, date, match
// type, game type, leg format, player type.
using TEditorMatchRow = TGridRow<9>;
std::vector<TEditorMatchRow> EditorMatchLogRows(int AMatchId, DbConnection& AConnection);

// Stores the date and time the operator typed (in the locale's order or the
// stored form) as the date of the match. A text that is no date and time,
// or a match that is not in the log, stores nothing and gives the failure.
Result<QDateTime> SetMatchLogDate(int AMatchId, const QString& AText, DbConnection& AConnection);

}  // namespace qov
