#pragma once

#include "domain/print/PageGeometry.h"
#include "domain/scoring/MatchFormats.h"

#include <QRect>
#include <QString>

#include <array>
#include <vector>

namespace qov {

// What goes where on the compact match sheet: every leg one row across the
// page (left visits, the centre box with the leg number, right visits), set
// and match header rows, page breaks, and the statistics tables under the
// legs. The painter draws the items of the plan; the plan is computed here
// from the leg records and the page size alone.

// The sheet's visit columns and orientation.
struct TMatchSheetFormat {
    int Columns = 0;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    // The leg number from which a County-type sheet sends the rest of the
    // sheet to a new page while the first page is drawn.
    int FirstPageLegLimit = 0;
};

// AVisitDarts: the darts of the longest leg (or the fixed setting); a
// positive value gives one column per three darts. Portrait for Six Nations
// or at most 13 columns, with the limit AMaxLegs + trunc(AMaxLegs x 1.38);
// landscape otherwise, with the limit AMaxLegs.
TMatchSheetFormat MatchSheetFormat(int AVisitDarts, TGameType AGameType, int AMaxLegs);

// Sets, County, Super League and Celtic Cup keep sets (a wider centre box).
bool SheetSetStyle(TGameType AGameType);
// County, Super League and Celtic Cup: matches of players between two teams.
bool SheetCountyStyle(TGameType AGameType);

// The cells of one row of the sheet: per side one cell per visit column,
// then SHOT, DARTS and REST; the centre box between the sides. Each width
// is taken in whole pixels on its own, so the widths add up.
struct TSheetRowCells {
    QRect Centre;
    // [side][cell]: the visit cells, then SHOT, DARTS, REST.
    std::array<std::vector<QRect>, 2> Side;
};
TSheetRowCells SheetRowCells(int APageWidth, int ADpi, int AColumns, bool ASetStyle, int ATop, int AHeight);

enum class TSheetItemKind {
    ResultLine,
    // A column header row; Band: with the names of the next leg above it.
    HeaderRow,
    LegRow,
    SideTotals,
    PlayerTables,
};

struct TSheetItem {
    TSheetItemKind Kind = TSheetItemKind::LegRow;
    int Page = 1;
    int Y = 0;
    // LegRow: the leg (records 2 x Leg and 2 x Leg + 1); HeaderRow with
    // Band: the leg whose names the band shows.
    int Leg = 0;
    // LegRow: the number in the centre box; HeaderRow: the set or match.
    int Number = 0;
    bool Band = false;
    // ResultLine: the extra offset in pixels.
    int Offset = 0;
};

struct TSheetPageMetrics {
    int Width = 0;
    int Height = 0;
    int Dpi = 96;
};

struct TMatchSheetPlan {
    TMatchSheetFormat Format;
    bool SetStyle = false;
    int Pages = 1;
    // The matches of a team format counted while the legs were laid out.
    int Matches = 1;
    std::vector<TSheetItem> Items;
};

// The whole sheet: page 1 from its header, the legs with their set rows and
// page breaks, then the tables (on a page of their own for the team
// formats). ALegs holds two records per leg, left first.
TMatchSheetPlan PlanMatchSheet(const std::vector<TStreamRec>& ALegs, const TMatchSheetFormat& AFormat,
                               const TSheetPageMetrics& APage);

// The totals of one side counted from its legs as the sheet draws them.
struct TSheetSideTotals {
    int Darts = 0;
    int Score = 0;
    int BestLeg = 0;
    int HiOut = 0;
    int Tons = 0;
    int TonPlus = 0;
    int Max = 0;
    int SixtyPlus = 0;
    QString ShotsOverHundred;
    // The sum of the visits from 100 to 180.
    int HighSum = 0;
};

// What one side's part of a leg row shows.
struct TSheetLegSide {
    QString Shot;
    QString Darts;
    QString Rest;
};

// Adds one leg of a side (its split score sheet and darts used) to the
// totals and gives the leg's SHOT, DARTS and REST texts.
TSheetLegSide AddLegToTotals(TSheetSideTotals& ATotals, const TFakeGrid& AGrid, int ADartsUsed);

// The alphabetical lists: where each letter heading and each row stands.
enum class TAlphaItemKind { Letter, Row };
struct TAlphaItem {
    TAlphaItemKind Kind = TAlphaItemKind::Row;
    int Page = 1;
    int Column = 1;
    QRect Rect;
    // Row: the entry's index; Letter: the letter.
    int Index = 0;
    QString Letter;
};

struct TAlphaListGeometry {
    // The first column of the first page, and of every further page.
    int FirstTop = 0;
    int PageTop = 0;
    int Left = 0;
    int Right = 0;
    // The second column of a page.
    int SecondTop = 0;
    int SecondLeft = 0;
    int SecondRight = 0;
    // Rows must end above Bottom.
    int Bottom = 0;
    int HeadingHeight = 0;
    int Step = 0;
    // Letters head the groups of a name's first letter (else each column
    // starts with an empty heading line).
    bool Letters = true;
    // Whether a page has a second column.
    bool SecondColumn = false;
    // Whether the second column starts with a heading line.
    bool SecondColumnHeading = true;
};

// The players list: two columns a page, the second from 10 mm right of the
// page's middle; rows from ATop, a 3.7 mm step.
TAlphaListGeometry PlayersListGeometry(int APageWidth, int ATop, int ABottom, int ADpi, bool ALetters);
// The triples list: as the players list in one column a page.
TAlphaListGeometry TriplesListGeometry(int APageWidth, int ATop, int ABottom, int ADpi, bool ALetters);
// The draw list: rows from 14 mm, a 3.9 mm step; lists of pairs, triples
// and teams fill a second column from the middle of the page (from
// ASecondTop, without a heading) before a new page.
TAlphaListGeometry DrawListGeometry(int APageWidth, int ASecondTop, int ABottom, int ADpi, bool ASecondColumn);

// The items of a list whose rows have these letters (the upper-cased first
// character of each last name), in order.
std::vector<TAlphaItem> PlanAlphaList(const std::vector<QString>& ALetters, const TAlphaListGeometry& AGeometry);

// The group (from 1) of first-round match AMatchnum (from 0) of a draw of
// ANumdraw places split into AGroups groups of APlayers players: 1 +
// min(m, ANumdraw) div ((APlayers div AGroups) div 2). A group count below 1
// counts as one group, and fewer than two players a group as one match a
// group.
int GroupOfMatch(int AMatchnum, int APlayers, int AGroups, int ANumdraw);

// The report texts of the match printouts: double blanks made single, then
// every blank a line break.
QString WordsToLines(const QString& AText);
// An average times the factor with two decimals, the whole part and the
// decimals on two lines (25.33 becomes "25\r33").
QString AverageToStackedText(double AAverage, int AFactor);

}  // namespace qov
