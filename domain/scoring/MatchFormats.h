#pragma once

#include <QString>

#include <vector>

namespace qov {

// The vocabulary with which the program describes a match. The ordinals are
// stored in the database (match log, saved legs, new-match parameters), so the
// numbering is fixed.

enum class TGameType {
    gtLegMatch = 0,
    gtSetMatch = 1,
    gtTeam = 2,
    gtCounty = 3,
    gtSixNations = 4,
    gtSuperLeague = 5,
    gtCelticCup = 6,
    gtPremier = 7,
    gtCricket = 8,
    gtSuperLeaguePairs = 9,
    gtTriples = 10,
};

enum class TMatchType { mtSingles = 0, mtDoubles = 1, mtTeam = 2, mtMixedDoubles = 3, mtTriples = 4 };

enum class TPlayerType {
    ptMen = 0,
    ptWomen = 1,
    ptBoys = 2,
    ptGirls = 3,
    ptMixedYouth = 4,
    ptMixedPairs = 5,
    ptMixedTriples = 6,
};

// The indexes of the mixed player types, as the lists and tables number them.
inline constexpr int kMixedYouth = int(TPlayerType::ptMixedYouth);
inline constexpr int kMixedPairs = int(TPlayerType::ptMixedPairs);
inline constexpr int kMixedTriples = int(TPlayerType::ptMixedTriples);
inline bool IsMixedYouthOrPairs(int APlayertype)
{
    return APlayertype == kMixedYouth || APlayertype == kMixedPairs;
}

enum class TScoreside { ssLeft = 0, ssRight = 1 };

// Vertical alignment of a score sheet's cell text.
enum class TVAlignMent { vaTop = 0, vaBottom = 1, vaCenter = 2 };

// The visits of a sheet: scores and the points left after each.
struct TScoreAndLeft {
    std::vector<int> Score;
    std::vector<int> Pointsleft;
    int Arrlen = 0;
};

// A complete snapshot of one sheet, taken before a visit and given back on undo.
struct TUndo {
    int MatchId = 0;
    int RowCount = 0;
    int Currentpos = 0;
    int LegsWon = 0;
    int SetsWon = 0;
    int TotalPoints = 0;
    int TotalDarts = 0;
    int DartsUsed = 0;
    int TotalInLeg = 0;
    int PointsLeft = 0;
    TScoreAndLeft ScoreData;
    int Tons = 0;
    int Maximums = 0;
    int TonPlus = 0;
    bool Side = false;
    int LegNum = 0;
    int BestLeg = 0;
    int HighestOut = 0;
    int PlayerId = 0;
    int Pairplayer1 = 0;
    int Pairplayer2 = 0;
    int TeamId = 0;
    int Pentpoints = 0;
};

// A score sheet laid out for printing.
struct TFakeGrid {
    int ColCount = 0;
    int RowCount = 0;
    int Darts = 0;
    int Shot = 0;
    std::vector<QString> Score;
    std::vector<QString> Rest;
};

// A sheet's state as one flat record, for the print surfaces.
struct TStreamRec {
    int FLegnum = 0;
    int FTotalPoints = 0;
    int FTotalDarts = 0;
    int FLegsWon = 0;
    int FSetsWon = 0;
    int FDartsUsed = 0;
    int FTotalInLeg = 0;
    int FGameFormat = 0;
    int FLegStartPoints = 0;
    int FCurrentPos = 0;
    int FPointsLeft = 0;
    int FRowCount = 0;
    QString Text;
    QString FPlayerName;
    int FPLayerId = 0;
    bool FIsSetActive = false;
    int FBestOfLegs = 0;
    bool FTieBreak = false;
    int FBestOfSets = 0;
    TGameType FGameType = TGameType::gtLegMatch;
    int FHighestOutshot = 0;
    int FBestLeg = 0;
    int FTonPlus = 0;
    int FMaximums = 0;
    int FTons = 0;
    bool FGameShot = false;
    TMatchType FMatchType = TMatchType::mtSingles;
    QString FCountry;
    int FPairplayer1 = 0;
    int FPairplayer2 = 0;
    int FTeamPl1 = 0;
    int FTeamPl2 = 0;
    int FTeamPl3 = 0;
    int FTeamPl4 = 0;
    int FTeamPl5 = 0;
    TPlayerType FPlayerType = TPlayerType::ptMen;
    int FTeamId = 0;
};

// The index tables with which a sheet turns the stored integers of a match
// into its types. Game type 10 (triples) becomes a set or a leg match; match
// type 3 (mixed doubles) becomes doubles. Values outside the tables give the
// first entry.
TGameType GameTypeFromIndex(int AGametyp, bool ASetactive);
TMatchType MatchTypeFromIndex(int AMatchtyp);
TPlayerType PlayerTypeFromIndex(int APlayertyp);
// A stored game type taken as it stands (outside 0..10: a leg match).
TGameType GameTypeFromOrdinal(int AGametype);

// The game type of a match started from a tournament draw. The draw's match
// type index is normalised in place first (2 and 3 become 1, 4 becomes 2,
// 5 becomes 4).
TGameType GameTypeFromFormat(int ABestOfLegs, int ABestOfSets, int& AMatchType, bool APlayAllLegs);

// Players of a Six Nations team: 5 for an even player type, 3 for an odd one.
int SixNationsTeamSize(TPlayerType APlayerType);
// Legs of a Six Nations match without a best-of: the team size squared.
int SixNationsFixedLegs(TPlayerType APlayerType);

}  // namespace qov
