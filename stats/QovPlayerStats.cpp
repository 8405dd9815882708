/*
 * Resets one player's match figures and lists to empty; the constructor uses the same reset.
 */
#include "stats/QovPlayerStats.h"

#include "core/QovUtil.h"

TQovPlayerStats::TQovPlayerStats()
{
    Clear();
}

void TQovPlayerStats::Clear()
{
    FWin = false;
    FLegsplayed = 0;
    FPoints = 0;
    FPoints9 = 0;
    FSixtyPlus = 0;
    FTons = 0;
    FTonPlus = 0;
    FMax = 0;
    FHiOut = 0;
    FWon = 0;
    FBestLeg = 0;
    FDarts = 0;
    FAve = 0;
    FTonAve = 0;
    FMax177 = 0;
    FShotsOverHundred.clear();
    FAverages.clear();
    FShotstext.clear();
    FLegstext.clear();
    // Not zeroed but read again from the settings helper at each reset.
    FMax177Val = qov::TQovUtil::SuperLeagueMaxValue();
}
