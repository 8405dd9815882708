#pragma once

#include <QString>

#include <array>

namespace qov {

// The bounds of a leg as the sheet and its stored rows hold it: a leg never
// takes more visits than MaxLegVisits (a sheet has no more rows, and a stored
// row count or position beyond it is refused), and no points value of a leg
// lies outside 0..MaxLegPoints.
inline constexpr int MaxLegVisits = 500;
inline constexpr int MaxLegPoints = 1000000;

// One side of a score sheet as it stands at the end of a leg (or after any
// visit, for the crash backup): the values a Savedlegs row stores, with the
// score-sheet text, and the players of a pair or team side. The sheet fills
// it and reads it back; the record class TQovSavedlegs stores it.
struct TSavedLegState {
    // Stored columns.
    int Id = 0;
    int RowCount = 0;
    int TonColor = 0;
    bool ShowTonColor = false;
    int TonValue = 100;
    int TonPlusValue = 140;
    int MaxValue = 180;
    bool AllowEdit = false;
    QString PlayerName;
    QString Country;
    QString GridText;
    int PlayerId = 0;
    bool IsSetActive = false;
    int BestOfLegs = 0;
    bool TieBreak = false;
    int BestOfSets = 0;
    int TotalPoints = 0;
    int TotalDarts = 0;
    int LegsWon = 0;
    int SetsWon = 0;
    int DartsUsed = 0;
    int TotalInLeg = 0;
    int GameFormat = 0;
    int GameType = 0;
    int MatchType = 0;
    int LegStartPoints = 0;
    int CurrentPos = 0;
    int PointsLeft = 0;
    int HighestOutshot = 0;
    int BestLeg = 0;
    int TonPlus = 0;
    int Maximums = 0;
    int Tons = 0;
    bool GameShot = false;
    bool Side = false;
    int Scoreside = 0;
    int MatchId = 0;
    int LegNum = 0;
    bool StartedMatch = false;
    int TeamId = 0;

    // Not stored.
    int Playertype = 0;
    int SLMaximum = 0;
    int Lastscore = 0;
    int Pentpoints = 0;

    // The players of a pair side and of a team side; 0 where there is none.
    std::array<int, 2> PairPlayers{};
    std::array<int, 5> TeamPlayers{};
};

// Empty when the state fits a leg (row count and position within
// MaxLegVisits, points within MaxLegPoints, a readable score-sheet text);
// otherwise the reason it cannot be shown, for the message that refuses it.
QString SavedLegStateError(const TSavedLegState& AState);
// Empty when every entry of a score-sheet text ("60;441;45;396;") is empty or
// a whole number of 0..MaxLegPoints; otherwise which entry is not.
QString SheetTextError(const QString& AText);

}  // namespace qov
