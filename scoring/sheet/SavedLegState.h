#pragma once

#include <QString>

#include <array>

namespace qov {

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

}  // namespace qov
