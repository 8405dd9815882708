/*
 * Builds round-robin pairings in two separate ways, both by rotating a row of slots between
 * rounds. GenerateRoundRobinSchedule returns a flat fixture list with the lower slot at home,
 * while SetupMatches fills a fixed-size table in which home and away stay as generated. The two
 * give different round orders and are not interchangeable.
 */
#include "domain/roundrobin/Schedule.h"

#include <algorithm>

namespace qov {

void TRRRound::Swap()
{
    // Works from the generated pair, not from Home and Away, so repeated calls give the same
    // result and Reverse can still restore it.
    Home = std::min(OrgHome, OrgAway);
    Away = std::max(OrgHome, OrgAway);
}

void TRRRound::Reverse()
{
    Home = OrgHome;
    Away = OrgAway;
}

void TRRData::Add(int AHome, int AAway, int ARound, const QString& ADescription)
{
    TRRRound fixture;
    fixture.Home = fixture.OrgHome = AHome;
    fixture.Away = fixture.OrgAway = AAway;
    fixture.Round = ARound;
    fixture.Pos = int(Data.size()) + 1;
    fixture.Description = ADescription;
    Data.push_back(fixture);
}

void TRRData::Sort()
{
    for (TRRRound& fixture : Data)
        fixture.Swap();
}

TRRData GenerateRoundRobinSchedule(int AEntries)
{
    TRRData schedule;
    if (AEntries <= 0)
        return schedule;
    // An odd group is filled up to an even number of slots: 5 entries give 6 slots, hence 5 rounds
    // of 3 fixtures.
    const bool bye = AEntries % 2 == 1;
    const int slots = bye ? AEntries + 1 : AEntries;
    const int rounds = slots - 1;
    const int perRound = slots / 2;
    schedule.Rounds = rounds;
    schedule.MatchesInRound = perRound;
    // The turning slots 2..N; the bye stands in for slot N.
    std::vector<int> turning;
    turning.reserve(std::size_t(slots - 1));
    for (int slot = 2; slot <= slots; ++slot)
        turning.push_back(bye && slot == slots ? ByeSlot : slot);
    schedule.Data.reserve(std::size_t(rounds * perRound));
    const int last = slots - 2;
    for (int round = 1; round <= rounds; ++round) {
        // For 4 entries turning starts as 2, 3, 4, so round 1 pairs 1-4 and 3-2. After one turn it
        // is 4, 2, 3, and round 2 pairs 1-3 and 2-4.
        for (int j = 0; j < perRound; ++j) {
            if (j == 0)
                schedule.Add(1, turning[std::size_t(last)], round, {});
            else
                schedule.Add(turning[std::size_t(last - j)], turning[std::size_t(j - 1)], round, {});
        }
        // Reverse iterators make this a turn to the right: the last slot moves to the front.
        std::rotate(turning.rbegin(), turning.rbegin() + 1, turning.rend());
    }
    schedule.Sort();
    return schedule;
}

TRoundRobinAry SetupMatches(int APlayers)
{
    TRoundRobinAry table;
    if (APlayers < 2 || APlayers > MaxOrderOfPlayEntries)
        return table;
    const bool even = APlayers % 2 == 0;
    // P[1..N]; index 0 unused.
    std::vector<int> p(std::size_t(APlayers) + 1);
    for (int i = 1; i <= APlayers; ++i)
        p[std::size_t(i)] = i;
    // For 4 players half is 1, l is 2 and d is 3: round 1 holds 1-2 and 4-3, round 2 holds 3-1 and
    // 2-4.
    const int half = (APlayers - 1) / 2;
    const int rounds = even ? APlayers - 1 : APlayers;
    const int l = even ? APlayers - 2 : APlayers - 1;
    const int d = even ? APlayers - 1 : APlayers;
    for (int s = 1; s <= rounds; ++s) {
        auto& round = table.Pairings[std::size_t(s - 1)];
        for (int f = 1; f <= half; ++f)
            round[std::size_t(f - 1)] = {p[std::size_t(f)], p[std::size_t(l - f + 1)]};
        TSchedulePairing& extra = round[std::size_t(half)];
        if (!even)
            extra = {p[std::size_t(d)], ByeSlot};
        else if (s % 2 == 1)
            extra = {APlayers, p[std::size_t(d)]};
        else
            extra = {p[std::size_t(d)], APlayers};
        // Turns the first d elements right by one. In an even group the last player lies outside
        // that range and so stays put.
        std::rotate(p.begin() + 1, p.begin() + d, p.begin() + d + 1);
    }
    return table;
}

}  // namespace qov
