#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace qov {

// One match of a knockout entry list as the toss sees it: its box, its
// round (from 1), the keys of its two sides (their teams when tossing by
// team, else the entries; 0 for a side without an entry) and its toss text:
// "N" no toss, "L" the left (upper) side throws first, "R" the right one.
struct TDrawTossRow {
    int Matchnum = 0;
    int Round = 0;
    int LeftKey = 0;
    int RightKey = 0;
    QString Toss = QStringLiteral("N");
};

// Whether the match is one of round ARound (every round for 0 or less).
bool InTossRound(const TDrawTossRow& ARow, int ARound);

// Whether a match of round ARound (every round for 0 or less) has a toss
// text other than empty or "N".
bool IsDrawTossDone(const std::vector<TDrawTossRow>& ARows, int ARound);

// Tosses the matches of round ARound (every round for 0 or less) in row
// order; a match with a side without an entry keeps its text. At random
// (ADraw gives 0..99) odd gives "R", even "L". By team the side whose team
// has thrown first fewer times so far throws first, a draw deciding between
// equal counts, so the teams take turns over the list.
void TossDrawRows(std::vector<TDrawTossRow>& ARows, int ARound, bool AByTeam, const std::function<int()>& ADraw);

}  // namespace qov
