/*
 * Pure calculations for a printed leg sheet: they split its rows into pages, pick the winner from
 * the points-left columns, word the statistics lines and map players to numbered places. The row
 * count from LegSheetRowsPerPage is what LegSheetPages takes as its page size. No state is kept
 * between calls.
 */
#include "domain/reports/MatchSheetLayout.h"

#include "domain/util/QovUtil.h"
#include "platform/DelphiFormat.h"

#include <algorithm>

namespace qov {

int LegSheetRowsPerPage(int ATop, int ARowHeight, int ALimit)
{
    // Without this guard the loop below would not advance for a height of 0.
    if (ARowHeight <= 0)
        return 1;
    int rows = 1;
    // Only a row's top is tested, so the last row may reach past the limit: top 100, height 30 and
    // limit 200 give 4 rows, the last from 190 to 220.
    while (ATop + rows * ARowHeight < ALimit)
        ++rows;
    return rows;
}

std::vector<TLegSheetPage> LegSheetPages(int ARows, int ARowsPerPage)
{
    const int perPage = std::max(1, ARowsPerPage);
    std::vector<TLegSheetPage> pages;
    int first = 0;
    // 45 rows at 20 a page give {0, 20}, {20, 20}, {40, 5}. The body runs once before the test, so
    // 0 rows give {0, 0}; a page size of at least 1 makes the loop end.
    do {
        const int rows = std::min(perPage, std::max(0, ARows - first));
        pages.push_back({first, rows});
        first += rows;
    } while (first < ARows);
    return pages;
}

int LegSheetWinner(const TFakeGrid& ALeft, const TFakeGrid& ARight)
{
    const auto finished = [](const TFakeGrid& AGrid) {
        return std::find(AGrid.Rest.begin(), AGrid.Rest.end(), QStringLiteral("0")) != AGrid.Rest.end();
    };
    // The right side is asked first, so it wins if both columns hold a "0".
    if (finished(ARight))
        return 1;
    return finished(ALeft) ? 0 : -1;
}

QString LegSheetLegsWon(TGameType AGameType, int ASetsWon, int ALegsWon)
{
    switch (AGameType) {
        case TGameType::gtSetMatch:
        case TGameType::gtCounty:
        case TGameType::gtSuperLeague:
        case TGameType::gtSuperLeaguePairs:
            return Format(QStringLiteral("%d - (%d)"), {ASetsWon, ALegsWon});
        default:
            return QString::number(ALegsWon);
    }
}

QString SinglesLegStatsLine(const QString& AName, double ALegAverage, double AMatchAverage, int ATons, int ATonPlus,
                            int AMaximums)
{
    return Format(QStringLiteral("%s * Ave: %2f TotAve: %2f Tons: %d Ton+: %d Max: %d"),
                  {AName, ALegAverage, AMatchAverage, ATons, ATonPlus, AMaximums});
}

QString TotalStatsLine(const QString& AName, int APoints, int ADarts, int ATons, int ATonPlus, int AMax, bool ALegs,
                       int ALegsPlayed, int ALegsWon)
{
    if (APoints <= 0 || ADarts <= 0)
        return QStringLiteral("DATA MISSING !");
    const double perDart = TQovUtil::Average(APoints, ADarts, 1);
    if (!ALegs)
        return Format(QStringLiteral("%s * Total stats Ave: %2f Tons: %d Ton+: %d Max: %d"),
                      {AName, perDart, ATons, ATonPlus, AMax});
    return Format(QStringLiteral("%s * Total stats Ave: %2f Tons: %d Ton+: %d Max: %d - Legs Played: %d Won: %d"),
                  {AName, perDart, ATons, ATonPlus, AMax, ALegsPlayed, ALegsWon});
}

TTeamTotalsPlaces TeamTotalsPlaces(bool ASixNations, int APlayertype)
{
    TTeamTotalsPlaces places;
    const int players = ASixNations ? (APlayertype % 2 == 0 ? 5 : 3) : 4;
    // The right team's first place is fixed in Six Nations: with 3 players a side the places are
    // 1-3 and 6-8, and 4, 5, 9 and 10 stay unused.
    const int rightFirst = ASixNations ? 6 : 5;
    for (int i = 0; i < players; ++i) {
        places.LeftPlayers.push_back(1 + i);
        places.RightPlayers.push_back(rightFirst + i);
    }
    places.RightTeam = ASixNations ? 11 : 9;
    return places;
}

TTeamLegPlaces TeamLegPlaces(bool ASixNations, int AOrderLeft, int AOrderRight)
{
    const int perSide = ASixNations ? 5 : 4;
    TTeamLegPlaces places;
    // Each side is checked on its own, before the shift: a right order of 3 becomes 8 in Six
    // Nations and 7 otherwise.
    if (AOrderLeft >= 1 && AOrderLeft <= perSide)
        places.Left = AOrderLeft;
    if (AOrderRight >= 1 && AOrderRight <= perSide)
        places.Right = AOrderRight + perSide;
    return places;
}

}  // namespace qov
