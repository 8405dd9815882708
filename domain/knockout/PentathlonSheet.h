#pragma once

#include "domain/knockout/PentathlonSchedule.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace qov {

// The score sheet of a pentathlon: twenty lines, each with its player, the
// points of the 24 games, a running subtotal after games 5, 10, 14, 18 and
// 22, the line's total and its position. The sheet's columns are those of
// the page's grid: 0 the line number, 1 the player, 2 .. 30 games and
// subtotals, 31 the total, 32 the position.

inline constexpr int PentSheetColumns = 33;
inline constexpr int PentPlayerColumn = 1;
inline constexpr int PentFirstPointColumn = 2;
inline constexpr int PentTotalColumn = 31;
inline constexpr int PentPosColumn = 32;
// Columns 2 .. 31 (points, subtotals and the total): the best of each is
// kept for the cell colours.
inline constexpr int PentBestColumns = PentTotalColumn - PentFirstPointColumn + 1;

// The 33 header texts: "", "Player", "1" .. "24" with a "*" before the games
// that are not two legs of 501, "Tot" after games 5, 10, 14, 18 and 22,
// "Total" and "Pos".
QStringList PentathlonSheetHeaders();
// A column that holds the points of one game (2-6, 8-12, 14-17, 19-22,
// 24-27, 29-30).
bool IsPentScoreColumn(int ACol);
// A "Tot" column (7, 13, 18, 23, 28) or "Total" (31).
bool IsPentSubtotalColumn(int ACol);
// The game (1 .. 24) of a score column; 0 for any other column.
int PentathlonGameOfColumn(int ACol);

struct TPentSheetLine {
    int PlayerId = 0;
    QString Name;
    // Columns 2 .. 31 by their column number; the others are unused.
    std::array<int, PentSheetColumns> Cells{};
    // 0: no position (a line without a player).
    int Position = 0;

    bool HasPlayer() const { return !Name.isEmpty(); }
};

class TPentSheet {
public:
    std::array<TPentSheetLine, PentathlonPlayers> Lines;

    // Line 1 .. 20; none outside.
    TPentSheetLine* Line(int ALine);
    const TPentSheetLine* Line(int ALine) const;

    // Every line empty, its points 0.
    void Clear();
    // The first line without a player; 0 when all are taken.
    int FirstFreeSheetLine() const;
    // Whether a line holds the player.
    bool IsPlayerInSheet(int APlayerId) const;
    // The player on a line (name and id); nothing outside 1 .. 20.
    void SetPlayer(int ALine, int APlayerId, const QString& AName);
    // Empties the line and sets its points and totals to 0.
    void ClearLine(int ALine);
    // Stores one game's points and recomputes the line's totals and the
    // positions; false (nothing changed) for a line outside 1 .. 20 or a
    // column that is not a score column.
    bool SetPoints(int ALine, int ACol, int APoints);
    // Every line's totals, then the positions.
    void Recompute();
};

// The running totals of a line: walking columns 2 .. 31, each "Tot" and the
// "Total" column takes the points of the games before it.
void PentathlonRowTotals(TPentSheetLine& ALine);
// The highest value of each column 2 .. 31 (index column - 2) over the
// lines, 0 when no line has more than 0.
std::array<int, PentBestColumns> PentathlonColumnBest(const TPentSheet& ASheet);
// "Sum points": the totals of all lines added.
int PentathlonSheetTotal(const TPentSheet& ASheet);
// Positions from the totals, highest first: equal totals share a position
// and the next one skips accordingly (1, 1, 3); lines without a player get
// none (0).
void RankPentathlonSheet(TPentSheet& ASheet);

// Where Enter moves the cursor from a cell of the sheet (rows 1 .. 20 are
// the lines): down one line in the same column; from line 20 to line 1 of
// the next column that is not a subtotal. Nothing in columns 0, 1, the
// subtotal columns, or from line 20 of column 30 and beyond.
std::optional<std::pair<int, int>> PentathlonSheetEnter(int ACol, int ARow);

// The cell colours of the sheet (QColor() where the grid's own colours
// stay): the background of a cell in row ARow (0 for none), the colour and
// boldness of its text.
struct TPentCellLook {
    QColor Background;
    QColor Text;
    bool Bold = false;
};
TPentCellLook PentathlonCellLook(int ACol, int ARow, const TPentSheet& ASheet,
                                 const std::array<int, PentBestColumns>& ABest);

// The information text of the rules.
QString PentathlonRulesText();

// One row of the order of play: the round, its board, the two sheet lines
// that meet there, the game text and whether it is a game of X01.
struct TPentOrderRow {
    int Round = 0;
    int Board = 0;
    int Line1 = 0;
    int Line2 = 0;
    QString Format;
    bool Is01 = true;
};
// The matches of round ARound (1 .. 24), board by board; of every round,
// round by round, for 0; none for another number.
std::vector<TPentOrderRow> PentathlonOrderOfPlay(int ARound);

}  // namespace qov
