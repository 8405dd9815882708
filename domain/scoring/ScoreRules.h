#pragma once

#include <optional>

namespace qov {

// The darts facts of X01 scoring, without any sheet: which visits can be
// scored with three darts, which can be checked out, and how many darts a
// checkout takes at least.

// 0 to 162, 164, 165, 167, 168, 170, 171, 174, 177 and 180.
bool IsLegalScoreValue(int AScore);
// 2 to 158, 160, 161, 164, 167 and 170 (the last dart a double or the bull).
bool IsLegalOutshotValue(int AScore);
// The illegal finishes that are worth a message: 1, 159, 162, 163, 165, 166,
// 168, 169 and 171 to 180.
bool IsReportedIllegalOutshot(int AScore);

// The fewest darts a checkout of AScore needs: 1, 2 or 3, or 4 when no
// checkout is possible.
int NumOfDartsOutshot(int AScore);
// How many dart counts a checkout of AScore allows: 3 (one dart suffices),
// 2, 1, or 4 when no checkout is possible.
int NumOfDartsCheckout(int AScore);
// Whether a checkout of AScore can have been thrown with ADarts darts: a
// legal finish (IsLegalOutshotValue) of no fewer darts than it needs
// (NumOfDartsOutshot) and no more than three.
bool IsPossibleCheckout(int AScore, int ADarts);

// The throws at a double offered for a visit thrown from APointsBefore: none
// when those points could not be checked out in three darts, else the
// darts that could have gone at a double (NumOfDartsCheckout).
std::optional<int> ThrowsOnDoubleOffered(int APointsBefore);

// The statistics band of a visit score: 100 to 139 a ton, 140 to 179 a
// ton-plus, 180 a maximum.
enum class ScoreBand { None, Ton, TonPlus, Maximum };
ScoreBand ScoreBandOf(int AScore);

// Legs (or sets) that win a best of AN: AN div 2 + 1; 0 for an unlimited
// format (AN <= 0).
int LegsToWin(int AN);
// The lead threshold of a tie-break decider: 0 for AN <= 0, AN div 2 when AN
// is even, (AN + 1) / 2 when odd.
int BestOfLegsValue(int AN);

// The partner (0, 1, 2) of a triple who threw visit ARow: 0 for rows 0, 3,
// 6, ..., 1 for rows 1, 4, 7, ..., 2 for rows 2, 5, 8, ...
int WhoThrowsTriples(int ARow);

}  // namespace qov
