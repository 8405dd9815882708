/*
 * Works out what a round robin group plays and where entries go. GroupFixtures turns the named
 * places of a table into fixtures, ApplySavedFixtureOrder puts them into a stored order,
 * AssignMarkersForGroup gives them markers and OrderOfPlayText writes them on one line. Markers
 * depend on the position in the list, so they must be assigned after the order is settled. The
 * remaining functions caption groups, check group counts and choose a group for a seed or a random
 * entry.
 */
#include "domain/roundrobin/GroupRoutines.h"

#include "domain/roundrobin/GroupTable.h"
#include "domain/roundrobin/Schedule.h"
#include "domain/util/QovUtil.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <span>

namespace qov {

// Gives the highest named place, not the number of names: names in places 1 and 4 alone give 4, so
// the empty places between them still take part in the schedule.
int GroupEntryCount(const TGroupTable& ATable)
{
    for (int place = ATable.Places(); place >= 1; --place)
        if (!ATable.Player(place).isEmpty())
            return place;
    return 0;
}

TQovRoundList GroupFixtures(const TGroupTable& ATable)
{
    const int entries = GroupEntryCount(ATable);
    TQovRoundList fixtures;
    if (entries < TGroupTable::MinPlaces)
        return fixtures;
    for (const TRRRound& fixture : GenerateRoundRobinSchedule(entries).Data) {
        // With an odd number of entries somebody sits out each round; such pairings are no
        // fixtures.
        if (fixture.Home == ByeSlot || fixture.Away == ByeSlot)
            continue;
        TQovRound round;
        round.Home = fixture.Home;
        round.Away = fixture.Away;
        round.Roundnum = fixture.Round;
        round.Homeplayer = ATable.Player(fixture.Home);
        round.Awayplayer = ATable.Player(fixture.Away);
        round.HomeId = ATable.GetPlayerId(fixture.Home);
        round.AwayId = ATable.GetPlayerId(fixture.Away);
        fixtures.push_back(round);
    }
    return fixtures;
}

// Home and away count: 3 v 5 is not found as 5 v 3. With duplicates the first one is returned.
int FindRoundIndex(const TQovRoundList& AList, int AHomeId, int AAwayId)
{
    for (std::size_t i = 0; i < AList.size(); ++i)
        if (AList[i].HomeId == AHomeId && AList[i].AwayId == AAwayId)
            return int(i);
    return -1;
}

TQovRoundList ApplySavedFixtureOrder(TQovRoundList AList, const std::vector<TSavedFixturePos>& APositions,
                                     QStringList* ASkipped)
{
    std::vector<TSavedFixturePos> positions = APositions;
    std::stable_sort(positions.begin(), positions.end(),
                     [](const TSavedFixturePos& A, const TSavedFixturePos& B) { return A.Line < B.Line; });
    for (const TSavedFixturePos& saved : positions) {
        if (saved.Line < 1 || saved.Line > int(AList.size())) {
            if (ASkipped)
                ASkipped->append(QStringLiteral("Line %1 lies beyond the %2 fixtures").arg(saved.Line).arg(AList.size()));
            continue;
        }
        TQovRound& atLine = AList[std::size_t(saved.Line - 1)];
        if (atLine.HomeId == saved.Player && atLine.AwayId == saved.Opponent)
            continue;
        const int found = FindRoundIndex(AList, saved.Player, saved.Opponent);
        if (found < 0) {
            if (ASkipped)
                ASkipped->append(
                    QStringLiteral("Line %1: %2 v %3 is no fixture").arg(saved.Line).arg(saved.Player).arg(saved.Opponent));
            continue;
        }
        std::swap(atLine, AList[std::size_t(found)]);
    }
    return AList;
}

void AssignMarkersForGroup(TQovRoundList& AList, const QStringList& AEntries)
{
    // Duties given so far, by line; lines without a name are no entries.
    std::map<int, int> duties;
    for (int i = 0; i < AEntries.size(); ++i)
        if (!AEntries[i].isEmpty())
            duties[i + 1] = 0;
    // With two entries or fewer nobody is free to mark, and the fixtures stay as they are.
    if (duties.size() <= 2 || AList.empty())
        return;
    // Two fixtures at a time exclude up to four entries, so six leave at least two to choose from.
    const bool pairs = duties.size() >= 6;
    for (std::size_t i = 0; i < AList.size(); ++i) {
        TQovRound& fixture = AList[i];
        std::vector<int> excluded{fixture.Home, fixture.Away};
        // From six entries on, fixtures are played two at a time (positions
        // 0 and 1, 2 and 3, ...): the marker plays in neither of the two.
        const std::size_t partner = i % 2 == 1 ? i - 1 : i + 1;
        if (pairs && partner < AList.size() && AList[partner].Home + AList[partner].Away > 0) {
            excluded.push_back(AList[partner].Home);
            excluded.push_back(AList[partner].Away);
        }
        // The fewest duties so far; among equals the highest line.
        int chosen = 0;
        // The map runs through the lines in ascending order, so <= lets the higher line win a tie.
        // With four entries, 1 v 4 gets marker 3 and a following 2 v 3 gets marker 4.
        for (const auto& [line, count] : duties)
            if (std::find(excluded.begin(), excluded.end(), line) == excluded.end()
                && (chosen == 0 || count <= duties.at(chosen)))
                chosen = line;
        if (chosen == 0)
            continue;
        ++duties.at(chosen);
        fixture.Marker = chosen;
        fixture.Markerplayer = AEntries[chosen - 1];
    }
}

QString AbbreviateName(const QString& AName)
{
    // Splits at the first blank only: "ab cd ef" becomes "A.cd ef". Names without a blank stay
    // whole.
    const int blank = AName.indexOf(u' ');
    if (blank < 0 || AName.size() <= 2)
        return AName;
    return AName.left(1).toUpper() + u'.' + AName.mid(blank + 1, 255);
}

QString OrderOfPlayText(const TQovRoundList& AList)
{
    QString text = QStringLiteral("OOP: ");
    int i = 0;
    // The number goes in first and the three names in one call, so a name containing something
    // like "%2" is not taken for a placeholder. An empty list still gives the prefix and not an
    // empty text.
    for (const TQovRound& fixture : AList)
        text += QStringLiteral("%1) %2 v %3 - M: %4 ")
                    .arg(++i)
                    .arg(AbbreviateName(fixture.Homeplayer), AbbreviateName(fixture.Awayplayer),
                         AbbreviateName(fixture.Markerplayer));
    return text;
}

QString GroupTitle(const QString& ATitle, int AGroup, bool ALetters)
{
    const QString number = ALetters ? TQovUtil::Num2Char(AGroup) : QString::number(AGroup);
    if (ATitle.isEmpty())
        return QStringLiteral("Group ") + number;
    return ATitle + QStringLiteral(" - Group ") + number;
}

bool IsPowerOfTwoGroupCount(int AGroups)
{
    // A power of two has a single bit set: 8 & 7 is 0, but 6 & 5 is 4. The lower bound is needed
    // because 0 would pass the bit test.
    return AGroups >= 1 && AGroups <= 128 && (AGroups & (AGroups - 1)) == 0;
}

bool TransferPossibleForGroups(bool AFlag, int AGroups)
{
    return AFlag && AGroups >= 1 && AGroups <= 32 && (AGroups & (AGroups - 1)) == 0;
}

namespace {

constexpr std::array<int, 2> kOrder2{1, 2};
constexpr std::array<int, 4> kOrder4{1, 4, 3, 2};
constexpr std::array<int, 8> kOrder8{1, 8, 5, 4, 3, 6, 7, 2};
constexpr std::array<int, 16> kOrder16{1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2};
constexpr std::array<int, 32> kOrder32{1, 32, 17, 16, 9,  24, 25, 8,  5, 28, 21, 12, 13, 20, 29, 4,
                                       3, 30, 19, 14, 11, 22, 27, 6,  7, 26, 23, 10, 15, 18, 31, 2};
constexpr std::array<int, 64> kOrder128{1,  128, 33, 32, 17, 48, 49, 16, 9,  56, 41, 24, 25, 40, 57, 8,
                                        5,  60,  37, 28, 21, 44, 53, 12, 13, 52, 45, 20, 29, 36, 61, 4,
                                        3,  62,  35, 30, 19, 46, 51, 14, 11, 54, 43, 22, 27, 38, 59, 6,
                                        7,  58,  39, 26, 23, 42, 55, 10, 15, 50, 47, 18, 31, 34, 63, 2};

// These tables are indexed by the folded seed - 1 and hold the group number. An empty span means a
// count without a table; 128 is handled by the caller.
std::span<const int> FoldOrder(int AGroups)
{
    switch (AGroups) {
    case 2: return kOrder2;
    case 4: return kOrder4;
    case 8: return kOrder8;
    case 16: return kOrder16;
    case 32:
    case 64: return kOrder32;
    default: return {};
    }
}

}  // namespace

int SeedToGroupnum(int ASeed, int AGroups)
{
    if (AGroups == 128) {
        if (ASeed < 1 || ASeed > 128)
            return 1;
        // The upper half mirrors the lower one: seed 65 shares the entry of 64, and 128 that of 1.
        const int s = ASeed <= 64 ? ASeed : 129 - ASeed;
        return kOrder128[std::size_t(s - 1)];
    }
    const std::span<const int> order = FoldOrder(AGroups);
    if (order.empty())
        return 1;
    // 64 groups seat seeds as 32 do, with group 64 for group 32.
    const int folded = AGroups == 64 ? 32 : AGroups;
    const int range = AGroups == 64 ? 128 : 4 * AGroups;
    if (ASeed < 1 || ASeed > range)
        return 1;
    int s = ASeed;
    // Fold twice for 64 groups: their seeds run to four times 32.
    while (s > 2 * folded)
        s -= 2 * folded;
    // Runs back down the table: with 8 groups, seed 9 becomes 8 and lands in group 2, seed 16
    // becomes 1, and seed 17, already reduced to 1, starts over in group 1.
    if (s > folded)
        s = 2 * folded + 1 - s;
    const int group = order[std::size_t(s - 1)];
    return AGroups == 64 && group == 32 ? 64 : group;
}

int PickGroupForRandomInsert(const std::vector<TGroupFill>& AGroups, const std::function<int(int)>& ARandomBelow)
{
    int fewest = -1;
    std::vector<int> candidates;
    for (std::size_t i = 0; i < AGroups.size(); ++i) {
        if (AGroups[i].Full)
            continue;
        // A smaller count discards the candidates found so far: entries of 3, 2 and 2 leave
        // indexes 1 and 2.
        if (fewest < 0 || AGroups[i].Entries < fewest) {
            fewest = AGroups[i].Entries;
            candidates.clear();
        }
        if (AGroups[i].Entries == fewest)
            candidates.push_back(int(i));
    }
    if (candidates.empty())
        return -1;
    if (candidates.size() == 1)
        return candidates.front();
    // The random source is asked only when there is a tie, and its answer is clamped so that it
    // cannot index outside the candidates.
    const int pick = std::clamp(ARandomBelow(int(candidates.size())), 0, int(candidates.size()) - 1);
    return candidates[std::size_t(pick)];
}

}  // namespace qov
