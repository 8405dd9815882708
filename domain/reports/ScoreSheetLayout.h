#pragma once

#include "domain/print/MatchSheetPlan.h"
#include "domain/scoring/MatchFormats.h"

#include <QPoint>
#include <QString>

#include <vector>

namespace qov {

// What goes on the pages of the detailed score sheet of a stored match: one
// row per leg with every visit of both sides, headings per set or per game,
// the result line, and the statistics of both sides counted from the same
// score-sheet texts. Distances are millimetres from the paper's top edge.

// The set formats (headings per set) and the team formats among them
// (headings per game, the result in games and legs).
bool IsScoreSheetSetFormat(TGameType AGameType);
bool IsScoreSheetTeamFormat(TGameType AGameType);
// County, Six Nations, Super League, Celtic Cup and Super League pairs: the
// formats whose statistics follow on a page of their own (or not at all).
bool IsScoreSheetGamesFormat(TGameType AGameType);

// The visit columns of a leg: the match's longest leg (AMaxLegDarts) when
// the columns follow the match, else the darts of the setting, three darts a
// column.
int ScoreSheetVisitColumns(bool AAutowidth, int AMaxLegDarts, int AMaxDarts);
// Portrait for Six Nations and for at most 13 visit columns.
bool ScoreSheetPortrait(TGameType AGameType, int AVisitColumns);
// The leg from which the first page of a games format ends: raised by 138 %
// (truncated) in portrait.
int ScoreSheetMaxLegs(int AMaxLegs, bool APortrait);

// Whether the side won the leg: its last points left is "0".
bool ScoreSheetLegWon(const TFakeGrid& AGrid);
// The average of the counts times the factor, "%2f"; 0.00 without darts.
QString ScoreSheetAverage(const TSheetSideTotals& ATotals, int AFactor);

// The result line over the legs: games formats (the team formats) "LEGS l -
// r MATCHES l - r" with ALegsWon (per side) and the last leg's sets won;
// other set formats "RESULT l - r"; all others the last leg's legs won.
QString ScoreSheetTitle(TGameType AGameType, QPoint ALegsWon, const TStreamRec& ALastLeft,
                        const TStreamRec& ALastRight);

// The rows of the sheet and where they stand.
enum class TSheetRowKind { Heading, Data };
struct TSheetRow {
    TSheetRowKind Kind = TSheetRowKind::Data;
    int Page = 1;
    double Top = 0;
    // A data row: its leg (index of the pair of records) and its number
    // within its set or game. A heading: its set or game number.
    int Leg = -1;
    int Number = 0;
    // The names line in the 3 mm above the row: a team format's first
    // heading of a game, and every Six Nations data row.
    bool Names = false;
};
// The result line of a page, with the top of its 5 mm band.
struct TSheetTitle {
    int Page = 1;
    double Top = 0;
};
// The statistics table (three rows) and the per-player tables of the two
// sides: a caption above each side's heading row.
struct TSheetTables {
    int Page = 1;
    double Top = 0;
    bool Shown = false;
};
struct TSheetPlayerTables {
    bool Shown = false;
    int Rows = 0;
    int LeftPage = 1;
    double LeftTop = 0;
    int RightPage = 1;
    double RightTop = 0;
};

struct TScoreSheetPlan {
    std::vector<TSheetRow> Rows;
    std::vector<TSheetTitle> Titles;
    TSheetTables Statistics;
    TSheetPlayerTables Players;
    // The sets or games counted by the headings.
    int Sets = 1;
    int Pages = 1;
};

// The page of the plan: the paper's height, the top of the first row and of
// the result line, the bottom limit.
struct TScoreSheetPage {
    double PaperHeight = 297;
    double RowsTop = 19.5;
    double HeaderBottom = 11;
    double BottomLimit() const { return PaperHeight - 20; }
};

inline constexpr double ScoreSheetHeadingHeight = 3.5;
inline constexpr double ScoreSheetRowHeight = 4.5;
inline constexpr double ScoreSheetTitleHeight = 5;
inline constexpr double ScoreSheetNamesHeight = 3;
inline constexpr double ScoreSheetTableRow = 3.5;

// The whole plan of a match of AItems (two records per leg, left first).
// APlayerRows: the rows per side of the per-player tables (0: none).
TScoreSheetPlan PlanScoreSheet(const std::vector<TStreamRec>& AItems, int AMaxLegs, int APlayerRows,
                               const TScoreSheetPage& APage);

// The per-player tables' rows per side: pairs 2, Six Nations 5 (3 for an
// odd player type), county, Super League and Celtic Cup the games played (at
// most the 13 members of a team entry); 0 for the other formats.
int ScoreSheetPlayerRows(TGameType AGameType, TMatchType AMatchType, int APlayertype, int AGames);

}  // namespace qov
