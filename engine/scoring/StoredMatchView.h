#pragma once

#include "domain/scoring/SavedLegState.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace qov {

class DbConnection;

// A stored match as the leg viewer steps through it: leg by leg both sides'
// stored sheets with the texts of the scoreboard strip.

// One leg: both sides' sheets as stored at its end (with the players of a
// pair side), and the strip's texts.
struct TStoredLegView {
    int Legnum = 0;
    TSavedLegState Left;
    TSavedLegState Right;
    // The strip's name and team texts of each side, as stepping through the
    // legs shows them.
    QString LeftName;
    QString RightName;
    QString LeftTeam;
    QString RightTeam;
    // A leg of a county, Super League or Celtic Cup game that the viewer
    // opens on shows the sides' own team texts (their rows' countries)
    // instead of the numbered game (OpeningNamesCountyGame).
    bool PlainTeamsOnOpening = false;
    // The player who threw every row of each side's sheet, where one player
    // throws a side's whole leg (a team leg, a game of a county, Super League
    // or Celtic Cup match); empty otherwise.
    QString LeftThrower;
    QString RightThrower;
    // The flag of each side's team; 0 for none.
    int LeftFlag = 0;
    int RightFlag = 0;
    // The legs each side won against the throw up to this leg.
    int LeftLwat = 0;
    int RightLwat = 0;
    // The legs each side won in the match up to this leg, over the sets
    // (counted when the match counts them, else 0).
    int LeftTotalLegs = 0;
    int RightTotalLegs = 0;
    // Each side's pentathlon points in the match up to this leg (counted
    // when the match shows them, else 0).
    int LeftPentpoints = 0;
    int RightPentpoints = 0;
};

struct TStoredMatchView {
    int MatchId = 0;
    QString Title;
    int MatchType = 0;
    int GameType = 0;
    int Playertype = 0;
    int CueId = 0;
    bool IsSetMatch = false;
    bool ShowTotalLegs = false;
    bool ShowPentpoints = false;
    // The legs won over the sets are counted when total legs are shown and
    // in a chain's matches after its first.
    bool CountsTotalLegs = false;
    // A Sets or Super League match of a chain, whose strip adds what the
    // sides won in the chain's other matches.
    bool ShowsChainTotals = false;
    // A County match of single players: the county games each side's county
    // team won.
    bool CountsCountyGames = false;
    int LeftCountyGames = 0;
    int RightCountyGames = 0;
    std::vector<TStoredLegView> Legs;
};

// The game of a county, Super League, Celtic Cup or Super League pairs match
// that a stored leg belongs to, from the legs and the sets both sides had won
// at its end: a leg that ended its game counts it among the sets already and
// leaves no leg won.
int StoredLegGame(int ALegsWonBoth, int ASetsWonBoth);
// Whether the viewer opened on a stored leg of a county, Super League or
// Celtic Cup match numbers its game AGame in the team texts: not for a leg
// that ended a game of two legs or more, nor for a game beyond the players of
// the left team.
bool OpeningNamesCountyGame(int ABestOfLegs, int ALegsWonBoth, int AGame, int ALeftTeamPlayers);

// Reads match AMatchId with all its stored legs in leg order; a match
// without legs (or without a row) gives no legs. A failure when a row
// cannot be read.
Result<TStoredMatchView> ReadStoredMatchView(int AMatchId, DbConnection& AConnection);

// The viewer's place among ACount legs (0 for the first): the moves keep it
// within the legs, so "next" on the last leg stays there.
class TLegPosition {
public:
    explicit TLegPosition(int ACount = 0) : FCount(ACount) {}
    // The leg numbered ALeg (from 1; 0 and 1 give the first).
    void GoTo(int ALeg) { FIndex = Clamped(ALeg - 1); }
    void First() { FIndex = 0; }
    void Prior() { FIndex = Clamped(FIndex - 1); }
    void Next() { FIndex = Clamped(FIndex + 1); }
    void Last() { FIndex = Clamped(FCount - 1); }
    int Index() const { return FIndex; }
    int Count() const { return FCount; }

private:
    int Clamped(int AIndex) const { return FCount <= 0 ? 0 : std::clamp(AIndex, 0, FCount - 1); }
    int FCount = 0;
    int FIndex = 0;
};

}  // namespace qov
