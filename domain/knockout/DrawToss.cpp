/*
 * Decides who throws first by rewriting the toss texts of the rows in place, with team counts that
 * start at zero on every call.
 */
#include "domain/knockout/DrawToss.h"

#include <map>

namespace qov {

bool InTossRound(const TDrawTossRow& ARow, int ARound)
{
    return ARound <= 0 || ARow.Round == ARound;
}

bool IsDrawTossDone(const std::vector<TDrawTossRow>& ARows, int ARound)
{
    for (const TDrawTossRow& row : ARows) {
        if (InTossRound(row, ARound) && !row.Toss.isEmpty() && row.Toss != QStringLiteral("N"))
            return true;
    }
    return false;
}

void TossDrawRows(std::vector<TDrawTossRow>& ARows, int ARound, bool AByTeam, const std::function<int()>& ADraw)
{
    // How often each team has thrown first so far.
    std::map<int, int> starts;
    for (TDrawTossRow& row : ARows) {
        if (!InTossRound(row, ARound) || row.LeftKey <= 0 || row.RightKey <= 0)
            continue;
        const int left = starts[row.LeftKey];
        const int other = starts[row.RightKey];
        // ADraw is called only for a random toss or equal counts. If the left team has started
        // twice and the right one once, the right side starts without a draw, and its count rises
        // to 2 for the rows below.
        const bool right = AByTeam && left != other ? other < left : ADraw() % 2 == 1;
        if (AByTeam)
            ++starts[right ? row.RightKey : row.LeftKey];
        row.Toss = right ? QStringLiteral("R") : QStringLiteral("L");
    }
}

}  // namespace qov
