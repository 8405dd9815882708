#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace qov {

class TRandomEngine;

// The rules of the list of entries that can still be put into a knockout
// draw: which mode a tournament's match type gives, how the list counts and
// marks its lines, and the random fill ("Add to draw").

// The modes of the list: a knockout draw's (0 to 4, 15, 16), the pentathlon
// sheet's (5) and a round robin's (its entry type + 10).
enum TTourplayersMode {
    tpmSingles = 0,
    tpmPairs = 1,
    tpmMixedYouth = 2,
    tpmMixedPairs = 3,
    tpmTeamsOfFour = 4,
    tpmPentathlon = 5,
    tpmRRSingles = 10,
    tpmRRPairs = 11,
    tpmRRMixedPairs = 12,
    tpmRRTeamsOfFour = 13,
    tpmRRTriples = 14,
    tpmTriples = 15,
    tpmTeams = 16,
    tpmRRTeams = 17,
};

// A random fill of the pentathlon sheet sends at most this many players.
inline constexpr int PentathlonFillLimit = 20;

// The mode of a knockout tournament's match type (0 Singles .. 6 Teams):
// 0 to 4 as they are, 5 (Triples) 15, 6 (Teams) 16.
int TourplayersModeOfMatchtype(int AMatchtype);
// The mode of a round robin's entry type (0 singles, 1 pairs, 2 mixed pairs,
// 3 teams of four, 4 triples, 7 teams): the type + 10.
int TourplayersModeOfEntrytype(int AEntrytype);
// Whether the mode sends its entries to a round robin.
bool IsRoundRobinMode(int AMode);
// Whether the list of the mode starts with the "bye" line: every knockout
// mode, and the round robin's pairs and teams of four (whose "bye" is never
// sent).
bool TourplayersHasBye(int AMode);
// Whether the mode lists players that a named player filter narrows, and
// that "Add player" and the maintenance screen serve (0, 5 and 10).
bool IsPlayerFilterMode(int AMode);

// The count label of a list of ALines lines of which the first is "bye"
// when AHasBye: "%d player(s)", "%d pair(s)", "%d team(s)", "%d triples" or
// "%d teams" by mode, the "bye" line not counted.
QString TourplayersCountText(int AMode, int ALines, bool AHasBye);

// The icon of a line: 0 for "bye"; players 0 or 1 and pairs of mode 1 2 or
// 3 for an even or odd player type; 4 other pairs, 5 teams, 6 triples.
int TourplayersIcon(int AMode, int APlayertype, bool ABye);

// The ids of the lines in a uniformly random order drawn by the engine
// without repetition, the first line ("bye") left out when AHasBye; nothing
// when there are fewer than two lines.
std::vector<int> RandomFillOrder(const std::vector<int>& ALineIds, bool AHasBye, TRandomEngine& AEngine);

// Takes the ids in order, "bye" ids skipped: AInsert places one (false when
// it was not placed, which stops the fill) and APlaced hears each id placed.
// Gives the number placed.
int RunRandomFill(const std::vector<int>& AOrder, const std::function<bool(int)>& AInsert,
                  const std::function<void(int)>& APlaced);

}  // namespace qov
