/*
 * Maps match and entry types to the modes of the entry list, and derives the list's count text,
 * icons and "bye" handling from the mode. For a random fill, RandomFillOrder shuffles the ids
 * first and RunRandomFill then offers them one by one to the caller's insert function. The shuffle
 * changes the engine's settings but places nothing itself.
 */
#include "domain/knockout/TourplayerRules.h"

#include "domain/util/EntryIds.h"
#include "domain/util/RandomEngine.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qov {

int TourplayersModeOfMatchtype(int AMatchtype)
{
    switch (AMatchtype) {
    case 5:
        return tpmTriples;
    case 6:
        return tpmTeams;
    default:
        // Types 0 to 4 have the same numbers as their modes; anything unknown is treated as
        // singles.
        return AMatchtype >= 0 && AMatchtype <= 4 ? AMatchtype : tpmSingles;
    }
}

int TourplayersModeOfEntrytype(int AEntrytype)
{
    switch (AEntrytype) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        return AEntrytype + 10;
    // Types 5 and 6 must not get the + 10, since 15 and 16 are knockout modes.
    default:
        return tpmRRSingles;
    }
}

bool IsRoundRobinMode(int AMode)
{
    // tpmRRTeams is 17, apart from the run 10 to 14, so it is tested on its own.
    return (AMode >= tpmRRSingles && AMode <= tpmRRTriples) || AMode == tpmRRTeams;
}

bool TourplayersHasBye(int AMode)
{
    switch (AMode) {
    case tpmPentathlon:
    case tpmRRSingles:
    case tpmRRTriples:
    case tpmRRTeams:
        return false;
    default:
        return true;
    }
}

bool IsPlayerFilterMode(int AMode)
{
    return AMode == tpmSingles || AMode == tpmPentathlon || AMode == tpmRRSingles;
}

QString TourplayersCountText(int AMode, int ALines, bool AHasBye)
{
    // An empty list stays at 0 even when AHasBye is set.
    const int count = std::max(0, ALines - (AHasBye && ALines > 0 ? 1 : 0));
    switch (AMode) {
    case tpmPairs:
    case tpmMixedYouth:
    case tpmMixedPairs:
    case tpmRRPairs:
    case tpmRRMixedPairs:
        return u"%1 pair(s)"_s.arg(count);
    case tpmTeamsOfFour:
    case tpmRRTeamsOfFour:
        return u"%1 team(s)"_s.arg(count);
    case tpmTriples:
    case tpmRRTriples:
        return u"%1 triples"_s.arg(count);
    case tpmTeams:
    case tpmRRTeams:
        return u"%1 teams"_s.arg(count);
    default:
        return u"%1 player(s)"_s.arg(count);
    }
}

int TourplayersIcon(int AMode, int APlayertype, bool ABye)
{
    if (ABye)
        return 0;
    switch (AMode) {
    case tpmSingles:
    case tpmPentathlon:
    case tpmRRSingles:
        return APlayertype % 2 == 0 ? 0 : 1;
    case tpmPairs:
        return APlayertype % 2 == 0 ? 2 : 3;
    case tpmMixedYouth:
    case tpmMixedPairs:
    case tpmRRPairs:
    case tpmRRMixedPairs:
        return 4;
    case tpmTriples:
    case tpmRRTriples:
        return 6;
    default:
        return 5;
    }
}

std::vector<int> RandomFillOrder(const std::vector<int>& ALineIds, bool AHasBye, TRandomEngine& AEngine)
{
    if (ALineIds.size() < 2)
        return {};
    const std::size_t first = AHasBye ? 1 : 0;
    const int count = int(ALineIds.size() - first);
    // The engine is reset before its new range is set, so that numbers drawn earlier do not count
    // against this fill.
    AEngine.Reset();
    AEngine.Unique = true;
    AEngine.SetMinNumber(1);
    AEngine.SetMaxNumber(count);
    std::vector<int> order;
    order.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        order.push_back(ALineIds[first + std::size_t(AEngine.GetRandom() - 1)]);
    return order;
}

int RunRandomFill(const std::vector<int>& AOrder, const std::function<bool(int)>& AInsert,
                  const std::function<void(int)>& APlaced)
{
    int placed = 0;
    for (const int id : AOrder) {
        if (id == ByeId)
            continue;
        // A refused entry ends the fill, so later ids are not tried and the count covers only
        // those placed before it.
        if (!AInsert(id))
            break;
        ++placed;
        // The callback is optional; calling an empty std::function would throw.
        if (APlaced)
            APlaced(id);
    }
    return placed;
}

}  // namespace qov
