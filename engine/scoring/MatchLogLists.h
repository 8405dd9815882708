#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovResult.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>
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

// One match of the match-log window, kept as read: the texts of its title,
// result and averages, its date as a number and its types as the stored
// numbers; the window formats the other cells as it shows them.
struct TMatchLogRow {
    int Id = 0;
    QString Title;
    // Legs or sets of both sides, "l-r".
    QString Result;
    // Both sides' averages, "l-r" with two decimals.
    QString Averages;
    // The date and time as seconds from 1970-01-01 00:00:00 of the stored
    // clock; none for a match without a date.
    std::optional<qint64> Date;
    int MatchType = 0;
    int Gametype = 0;
    int Playertype = 0;
    int LegFormat = 0;
    // The chain the match belongs to, 0 for none.
    int CueId = 0;
    // MatchLogTeamKind of the game and player types.
    int TeamKind = 0;
};

// The columns of the match-log window.
struct TMatchLogColumns {
    enum TColumn {
        colNo,
        colButton,
        colTitle,
        colResult,
        colAverage,
        colDate,
        colType,
        colMT,
        colFormat,
        colPT,
        colDel,
        colCount
    };
};

// The rows of a filter (the numbers of TQovMatchlogData::Fill) and, for a
// valid date, of that day, read in one statement, newest first.
Result<std::vector<TMatchLogRow>> MatchLogRows(int AFilter, const QDate& ADate, DbConnection& AConnection);
// The row of a match, its averages with the factor given.
TMatchLogRow MatchLogRowOf(const TMatchLogEntry& AEntry, int AAveFactor);
// The date and time of a row as the window shows them (DateTimeToStr);
// empty without a date.
QString MatchLogDateText(const std::optional<qint64>& ADate);
// The seconds of a row's date for a date and time.
qint64 MatchLogDateOf(const QDateTime& ADateTime);
// The text of a row's cell from the title column to the player-type column;
// empty for the other columns.
QString MatchLogCellText(const TMatchLogRow& ARow, int ACol);

// Finds the rows that show a text: letter case ignored, in the title or in
// one of the cells right of it; an empty text shows every row. The texts of
// the dates are made once for each day, so a search over a long log formats
// no more dates than it has days.
class TMatchLogSearch {
public:
    explicit TMatchLogSearch(const QString& AText);
    bool Shows(const TMatchLogRow& ARow);

private:
    QString FText;
    bool FLatinDigits = true;
    std::unordered_map<qint64, QString> FDays;
};
// The indexes of the rows that show AText, in their order.
std::vector<int> FilterMatchLogRows(const std::vector<TMatchLogRow>& ARows, const QString& AText);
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
