#pragma once

#include "domain/knockout/TourFormat.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qov {

class TQovRandomEngine;

// The rules of setting up a knockout tournament and of reading its stored
// rows back: the sizes a new tournament offers with their rounds, seeds,
// groups and byes; the ranges of box indexes each round's format covers; the
// match numbers under which the points of each finishing position are kept;
// the groups of the first rounds; the box of "The Finals" that shows a box of
// a larger draw; and the order of a random draw. A draw-size index is the
// draw type (0 for 8 places ... 8 for 2048).

inline constexpr int DrawSizeCount = 9;
// Places of a draw-size index; 32 outside 0 ... 8.
int PlacesOfSize(int ASizeIndex);

// "4-8", "9-16", ... "1025-2048".
QString DrawSizeText(int ASizeIndex);

// The names of the rounds of a draw size, first round first: "Round 1",
// "Round 2" (from 32 places), "Last 512" ... "Last 16", "Quarter-finals",
// "Semi-finals", "Final".
QStringList RoundNamesOfSize(int ASizeIndex);

// How many finishing positions carry ranking points: draw type + 4, at most
// 10.
int RankingPositionsOfSize(int ASizeIndex);

// The most seeds a draw size allows (the table by index, lowered to the
// number of places).
int MaxSeedsOfSize(int ASizeIndex);

// The largest number of byes: places / 2 - 1.
inline int ByeMaximum(int APlaces)
{
    return APlaces / 2 - 1;
}

// The group counts a draw size offers and the one preselected; none below
// 32 places (the draw is one group).
struct TGroupChoice {
    std::vector<int> Counts;
    int Preselected = 1;
};
TGroupChoice GroupChoicesOfSize(int ASizeIndex);

// The seed count after the spinner stepped once from AOld (0, 2, 4, 8, ...
// up to AMax).
int SeedsAfterStep(int AOld, bool AUp, int AMax);
// Sessions step 1, 2, 4 (3 is skipped both ways).
int SessionsAfterStep(int AOld, bool AUp);

// The byes that make ANumber players in a draw of APlaces; nothing for a
// number not above the bye maximum or above the places.
std::optional<int> ByesForPlayers(int APlaces, int ANumber);

// The entry kinds of a tournament (its match type) and the player types, as
// the new-tournament dialog lists them.
enum TTourMatchtype : int {
    tmSingles = 0,
    tmPairs = 1,
    tmMixedYouth = 2,
    tmMixedPairs = 3,
    tmFourPlayersTeam = 4,
    tmTriples = 5,
    tmTeams = 6,
};
enum TTourPlayertype : int {
    tpMens = 0,
    tpLadies = 1,
    tpBoys = 2,
    tpGirls = 3,
    tpMixedYouth = 4,
    tpMixedPairs = 5,
    tpMixedTriples = 6,
};
QStringList TourMatchtypeTexts();
QStringList TourPlayertypeTexts();

// The two lists of the new-tournament dialog move together.
struct TTypeChoice {
    int Playertype = tpMens;
    int Matchtype = tmSingles;
};
// After the operator chose a match type.
TTypeChoice AfterMatchtypeChosen(TTypeChoice AChoice);
// After the operator chose a player type.
TTypeChoice AfterPlayertypeChosen(TTypeChoice AChoice);
// Whether the player-type list may be changed with this choice.
bool PlayertypeListEnabled(const TTypeChoice& AChoice);

// The format of one round as the dialog shows it: best of 1 to 99 legs, and
// of 0 (legs only) to 99 sets.
inline constexpr int MinRoundLegs = 1;
inline constexpr int MaxRoundLegs = 99;
inline constexpr int MaxRoundSets = 99;

struct TRoundFormat {
    int BestOfLegs = 5;
    int BestOfSets = 0;  // 0: legs only
};

// The tournament's formats by round: round i (from 1) of P places covers the
// box indexes P - P/2^(i-1) ... P - P/2^i - 1; ARounds holds the rounds in
// order (extra ones are ignored, missing ones get zeros).
TTourData RoundFormatsOfDraw(int ATournamentId, int AStartfrom, int ADrawtype,
                             const std::vector<TRoundFormat>& ARounds);

// The formats of "The Finals" (a sheet of 32 places): the last five rounds of
// the tournament's ranges (given last round first) on the fixed ranges of
// such a sheet, 0-15, 16-23, 24-27, 28-29 and 30.
TTourData FinalsFormats(const TTourData& AHeader, const std::vector<TTourFormat>& ALastRoundFirst);

// Where the ranking points of finishing position i (1 the winner, 2 the
// runner-up, 3 the losing semi-finalists ...) of a draw of APlaces are kept.
struct TWdfPosition {
    int Matchnum = 0;  // 1-based match number
    bool Win = false;
    int Roundnum = 0;
};
TWdfPosition WdfPositionOf(int APosition, int ADrawtype);

// The 0-based index of the first box of a round (from 1) of a draw type; -1
// for a round the draw does not have or a draw type outside 0 ... 8.
int MatchNumFromRound(int ARound, int ADrawtype);

// The short name of a match's round ("Final", "SF", "QF", "L16" ...) from the
// match number counted from 1; "Final" for a number outside the draw.
QString RoundAbbreviation(int AMatchNumber, int ADrawtype);

// The group of every box of a draw split into AGroups groups, by box index;
// 0 for the boxes that keep their group (from the round whose groups would
// hold one box on, and every box of draws below 64 places). A group count of
// 0 or less is one group.
std::vector<int> FirstRoundGroups(int APlaces, int AGroups);

// The box of "The Finals" (a sheet of 32 places) that shows box AIndex of a
// draw of AMainPlaces: the same index for a draw of 32 places, the index less
// the boxes before the last 32 for larger draws; -1 for a box outside the
// last 32 and for smaller draws.
int FinalsIndexOf(int AMainPlaces, int AIndex);

// Editing the settings of a made draw: its sessions can be changed only
// with 32 places or more in more than one group; "The Finals" follows the
// edit (title, sessions, formats) with 64 places or more in more than one
// group.
bool SessionsEditable(int ADrawtype, int AGroups);
bool FinalsFollowSettings(int ADrawtype, int AGroups);
// The title of "The Finals" of a tournament.
QString FinalsTitle(const QString& ATournamentTitle);
// The box width a draw needs for its entries: pairs, mixed youth, mixed
// pairs and triples get 230 where the width is 190 or less; others keep it.
int BoxWidthForMatchtype(int AMatchtype, int AWidth);

// The order of a random draw over the places 1 ... N: AFixed[p - 1] tells
// whether place p keeps its entry. The answer gives for every place the place
// whose entry it takes: fixed places take their own, the others the entries
// of the other free places in the order the engine draws them.
std::vector<int> RandomDrawOrder(const std::vector<bool>& AFixed, TQovRandomEngine& AEngine);

}  // namespace qov
