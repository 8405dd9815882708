/*
 * Turns the legs and sets won on two score sheets into a leg and set number and lets
 * TQovUtil::WhoThrowsNow decide from them who throws. Questions about a starter go through
 * LeftStartsLeg, which passes 0 for both sides' positions, while TurnFromSheets passes the real
 * ones. Only the left sheet is asked who started the match, so SwapStarterIfNothingThrown has to
 * keep the two sheets' flags opposite.
 */
#include "engine/scoring/Starters.h"

#include "domain/scoring/ScoreSheet.h"
#include "domain/util/QovUtil.h"

namespace qov {

namespace {

// The leg and set numbers of the running leg: the set counts from 1 in a sets
// match and is 0 otherwise.
struct TLegOfMatch {
    int Leg = 1;
    int Set = 0;
};

TLegOfMatch RunningLeg(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    TLegOfMatch leg;
    // With sets at 1 and 1 and legs at 2 and 0, the running leg is leg 3 of set 3.
    leg.Set = ALeft.IsSetActive() ? ALeft.SetsWon() + ARight.SetsWon() + 1 : 0;
    leg.Leg = ALeft.LegsWon() + ARight.LegsWon() + 1;
    return leg;
}

}  // namespace

bool LeftStartsLeg(int ALegnumber, int ASetNumber, bool ALeftStartedMatch)
{
    return TQovUtil::WhoThrowsNow(ALegnumber, ASetNumber, 0, 0, ALeftStartedMatch);
}

bool LeftSideThrowsFirst(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    if (!ALeft.IsSetActive())
        return !LeftStartsLeg(ALeft.LegNum() + 1, 0, ALeft.StartedMatch());
    return !LeftStartsLeg(ALeft.LegsWon() + ARight.LegsWon() + 1, ALeft.SetsWon() + ARight.SetsWon() + 1,
                          ALeft.StartedMatch());
}

bool LeftThrewFirstInStoredLeg(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    const int left = ALeft.GetCurrentpos();
    const int right = ARight.GetCurrentpos();
    const bool leftWon = ALeft.PointsLeft() == 0;
    if (leftWon == (ARight.PointsLeft() == 0))
        return LeftSideThrowsFirst(ALeft, ARight);
    if (left == right + 1)
        return true;
    if (right == left + 1)
        return false;
    // Left at 0 points on equal positions gives false: the right side opened. Positions of 6 and 5
    // were already settled above in favour of the left.
    if (left == right)
        return !leftWon;
    return LeftSideThrowsFirst(ALeft, ARight);
}

bool LeftStartsRunningLeg(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    const TLegOfMatch leg = RunningLeg(ALeft, ARight);
    return LeftStartsLeg(leg.Leg, leg.Set, ALeft.StartedMatch());
}

int NextLegStarter(ScoreSheet& ALeft, ScoreSheet& ARight)
{
    ALeft.SetGameShot(false);
    ARight.SetGameShot(false);
    // The set end may be flagged on one sheet only, yet it is cleared on both.
    if (ALeft.SetEnd() || ARight.SetEnd()) {
        ALeft.SetSetEnd(false);
        ARight.SetSetEnd(false);
    }
    return LeftStartsRunningLeg(ALeft, ARight) ? 0 : 1;
}

int TurnFromSheets(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    const TLegOfMatch leg = RunningLeg(ALeft, ARight);
    return TQovUtil::WhoThrowsNow(leg.Leg, leg.Set, ALeft.CurrentPos(), ARight.CurrentPos(), ALeft.StartedMatch())
        ? 0
        : 1;
}

bool SwapStarterIfNothingThrown(ScoreSheet& ALeft)
{
    ScoreSheet* right = ALeft.OpponentGrid();
    // A visit that scores 0 leaves the points at 0, so the darts are tested as well.
    if (!right || ALeft.TotalPoints() != 0 || ALeft.TotalDarts() != 0 || right->TotalPoints() != 0
        || right->TotalDarts() != 0)
        return false;
    // Kept in a local because the next call overwrites the flag, and the right sheet needs the old
    // value.
    const bool started = ALeft.StartedMatch();
    ALeft.SetStartedMatch(!started);
    ALeft.SetMyTurnToThrow(!started);
    right->SetStartedMatch(started);
    right->SetMyTurnToThrow(started);
    return true;
}

bool FinalLegBullNoticeDue(bool AEnabled, const ScoreSheet& ASheet)
{
    const ScoreSheet* other = ASheet.OpponentGrid();
    if (!AEnabled || !other || ASheet.GameType() != TGameType::gtLegMatch || ASheet.BestOfLegs() <= 0)
        return false;
    // In a best of 5, 2 legs each gives 2 + 2 + 1 = 5 and the notice is due; at 1 each the sum is
    // 3 and it is not.
    return ASheet.LegsWon() == other->LegsWon() && ASheet.BestOfLegs() == ASheet.LegsWon() + other->LegsWon() + 1;
}

bool DecidingTeamLegUnchosen(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    return ALeft.GameType() == TGameType::gtTeam && ALeft.LegNum() == ALeft.BestOfLegs() - 1
           && ALeft.LegsWon() == ARight.LegsWon() && ALeft.PairPlayer1() <= 0 && ARight.PairPlayer1() <= 0;
}

}  // namespace qov
