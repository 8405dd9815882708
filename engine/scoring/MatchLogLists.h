#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovResult.h"
#include "storage/records/QovMatchlog.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringMatcher>

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qov {

class DbConnection;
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
// valid date, of that day, read in one statement, newest first, with the
// sides' averages in the program's factor.
Result<std::vector<TMatchLogRow>> MatchLogRows(int AFilter, const QDate& ADate, DbConnection& AConnection);
// Both sides' averages of a row, "l-r" with two decimals.
QString MatchLogAveragesText(const TMatchLogRow& ARow);
// Makes the averages texts that ATexts lacks (a null text) for the rows in
// their order; ATexts is first given a place for each row.
void MakeMatchLogAveragesTexts(const std::vector<TMatchLogRow>& ARows, std::vector<QString>& ATexts);
// The date and time of a row as the window shows them (DateTimeToStr);
// empty without a date.
QString MatchLogDateText(const std::optional<qint64>& ADate);
// The seconds of a row's date for a date and time.
qint64 MatchLogDateOf(const QDateTime& ADateTime);
// The text of a row's cell from the title column to the player-type column;
// empty for the other columns.
QString MatchLogCellText(const TMatchLogRow& ARow, int ACol);

// Finds the rows that show a text: letter case ignored, in the title or in
// one of the cells right of it; an empty text shows every row. What a search
// learns of the texts that many rows share (a day, a type) is kept for the
// rows after, and cells of digits are looked into only for a text that
// could stand in them, so a search over a long log formats few texts beside
// its titles.
class TMatchLogSearch {
public:
    explicit TMatchLogSearch(const QString& AText);
    // AAverages: the row's averages text when already made.
    bool Shows(const TMatchLogRow& ARow, const QString* AAverages = nullptr);
    // Whether the text could stand in the averages of a row.
    bool LooksInAverages() const { return FInAverages; }

private:
    bool Holds(const QString& ACell) const;
    bool HoldsDate(qint64 ADate);
    // Whether the text of a type column for AValue holds the text.
    bool HoldsType(int ACol, int AValue);

    QString FText;
    // FText's search, letter case ignored, set up once for every cell.
    QStringMatcher FMatcher;
    bool FLatinDigits = true;
    // The text could stand in a text of whole numbers ("l-r", a number), in
    // one of averages, in a time of day of Latin digits.
    bool FInNumbers = false;
    bool FInAverages = false;
    bool FInTime = false;
    // What the search learnt of a day's text: it holds the text; the end of
    // the text could continue over the blank into the time.
    struct TDayFacts {
        bool Holds = false;
        bool ReachesTime = false;
    };
    std::unordered_map<qint64, TDayFacts> FDays;
    const std::pair<const qint64, TDayFacts>* FLastDay = nullptr;
    // Whether the type columns' texts of the numbers 0 to kKnownTypes - 1
    // hold the text, by column from colType: -1 not yet known.
    static constexpr int kKnownTypes = 32;
    std::array<qint8, 4 * kKnownTypes> FTypes;
};
// The indexes of the rows that show AText, in their order. AAverages, when
// given, holds the rows' averages texts made so far: those it lacks are made
// here when the text could stand in one, and kept for the next search.
std::vector<int> FilterMatchLogRows(const std::vector<TMatchLogRow>& ARows, const QString& AText,
                                    std::vector<QString>* AAverages = nullptr);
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
