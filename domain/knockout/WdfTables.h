#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qov {

// The point columns of a WDF points table: the kind (Wdf.Playertype) fixes
// which WdfLines columns it shows and under which headers.

inline constexpr int WdfTableKinds = 5;

struct TWdfColumn {
    QString Header;  // first line, CR LF, second line
    QString Field;   // the WdfLines column
};

// The point columns of a kind (after "Country", before "Total points" and
// "Pos"); empty for an unknown kind.
std::vector<TWdfColumn> WdfPointColumns(int AKind);

// Every header of the grid of a kind: "Country", the point columns, "Total\r\npoints", "Pos".
QStringList WdfGridHeaders(int AKind);

// The caption of the menu item that creates a table of the kind.
QString WdfNewTableCaption(int AKind);

// The title proposed for a new table of the kind in the given year.
QString WdfProposedTitle(int AKind, int AYear);

// The names of the round-robin WDF types 0..9 (0 is the prompt).
QStringList WdfRoundRobinTypeNames();

// Whether a round robin of the WDF type may write into a table of the kind.
bool WdfTypeFitsKind(int AType, int AKind);

// A country row of a points table.
struct TWdfTableRow {
    int Team = 0;  // 0 for a row without a country
    QString Country;
    std::vector<int> Points;  // one per point column
    int Total = 0;
    int Position = 0;
};

// Totals every row with a country and gives the positions: the highest total
// first, rows of equal totals share the position, the next row counts on (1,
// 1, 3). Rows without a country keep position 0 and sort last; ASort orders
// the rows by position (stable).
void RankWdfTable(std::vector<TWdfTableRow>& ARows, bool ASort);

// One row of a group's final ranking, best first.
struct TWdfRankingRow {
    int Country = 0;  // the team id of the entry's country
    int Wins = 0;
    QString Suffix;   // singles: the player's team suffix
};

// A value written into a country's line.
struct TWdfRankingWrite {
    int Country = 0;
    QString Field;  // the WdfLines column
    int Value = 0;
    // For team entries: TKo goes to 0 when it holds 2 (the row is not 3rd).
    bool ResetTeamKo = false;

    bool operator==(const TWdfRankingWrite&) const = default;
};

// What the final ranking of one round-robin group of the WDF type writes into
// a table of the kind; APlayersThrough is the number of entries that go on to
// the knockout draw, or 0.
std::vector<TWdfRankingWrite> WdfRankingWrites(int AType, int AKind, const std::vector<TWdfRankingRow>& ARows,
                                               int APlayersThrough);

}  // namespace qov
