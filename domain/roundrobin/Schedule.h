#pragma once

#include <QString>

#include <array>
#include <vector>

namespace qov {

// The fixtures of a round-robin group, made by the circle method: every
// entry meets every other once, nobody plays twice in a round, and in a
// group of odd size each entry has one round off (a fixture against the
// bye).

// The slot number that stands for the bye in a fixture list.
inline constexpr int ByeSlot = -1;

// One fixture: the two places (slots from 1) of the group.
struct TRRRound {
    int Home = 0;
    int Away = 0;
    // The pair as generated.
    int OrgHome = 0;
    int OrgAway = 0;
    int Round = 0;
    // Running number over the whole list, from 1.
    int Pos = 0;
    int Distance = 0;
    QString Description;

    // Home := the smaller of the generated pair, Away := the larger.
    void Swap();
    // The pair as generated.
    void Reverse();
};

// A generated fixture list.
struct TRRData {
    std::vector<TRRRound> Data;
    int Rounds = 0;
    int MatchesInRound = 0;

    // Appends a fixture numbered after the last one.
    void Add(int AHome, int AAway, int ARound, const QString& ADescription);
    // Normalises every fixture (TRRRound::Swap); the order stays.
    void Sort();
};

// The fixtures of a group of AEntries entries, round by round, slot 1 fixed
// and the others turning; an odd group gets the bye slot. Every fixture is
// normalised: the lower slot at home, so a fixture with the bye has Home -1.
TRRData GenerateRoundRobinSchedule(int AEntries);

// The schedule table of the order-of-play grid: up to 72 entries, 72 rounds
// of 36 pairings. A pairing whose Home is 0 is empty; Away -1 is the bye.
inline constexpr int MaxOrderOfPlayEntries = 72;
inline constexpr int MaxScheduleRounds = 72;
inline constexpr int MaxSchedulePairings = 36;
struct TSchedulePairing {
    int Home = 0;
    int Away = 0;
};
struct TRoundRobinAry {
    // [round - 1][pairing - 1]
    std::array<std::array<TSchedulePairing, MaxSchedulePairings>, MaxScheduleRounds> Pairings{};

    const TSchedulePairing& At(int ARound, int APairing) const
    {
        return Pairings[std::size_t(ARound - 1)][std::size_t(APairing - 1)];
    }
};

// The order-of-play grid's circle method on slots 1..APlayers: all zero for
// fewer than 2 or more than 72 entries. For an even group the last slot
// stays and alternates between home and away from round to round; in an odd
// group the last pairing of each round is the bye.
TRoundRobinAry SetupMatches(int APlayers);

}  // namespace qov
