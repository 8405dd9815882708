/*
 * Saves a running match as one TQovRestore record and puts such a record back onto two score
 * sheets. On the way out each sheet is flattened into a TQovRestoreData, with the visits packed
 * into one text. On the way back the values are laid over the sheet's own stored-leg state, while
 * the totals of legs won and the display mode are read from the match tables. Values shared by
 * both sides are taken from the left sheet, so the sides must be sorted out before anything is
 * copied.
 */
#include "engine/scoring/MatchBackup.h"

#include "domain/scoring/SavedLegState.h"
#include "domain/scoring/ScoreSheet.h"
#include "platform/DbConnection.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovRestore.h"
#include "storage/records/SavedlegRows.h"

#include <algorithm>

namespace qov {

namespace {

// Score and points left of every row that holds a visit.
QString VisitsText(const ScoreSheet& ASheet)
{
    QString text;
    // Each visit adds two fields, each closed by a semicolon: 60 scored with 441 left becomes
    // "60;441;". RestoreSide relies on this when it counts visits, so a third field would have to
    // change both places. Empty rows are skipped, so the visits are packed without gaps.
    for (int row = 0; row < ASheet.RowCount(); ++row) {
        const QString score = ASheet.Cell(0, row);
        if (score.isEmpty())
            continue;
        text += score + u';' + ASheet.Cell(1, row) + u';';
    }
    return text;
}

// The counterpart of RestoreSide: a new value needs a line in both. Scores and Currentpos are
// written here but not read back there, where the position is worked out from the visits.
TQovRestoreData SideState(const ScoreSheet& ASheet)
{
    TQovRestoreData side;
    side.Scorestext = VisitsText(ASheet);
    side.Points = ASheet.TotalPoints();
    side.PlayerId = ASheet.PlayerId();
    side.Darts = ASheet.TotalDarts();
    side.Bestleg = ASheet.BestLeg();
    side.Highestout = ASheet.HighestOutshot();
    side.Rowcount = ASheet.RowCount();
    side.Currentpos = ASheet.CurrentPos();
    side.Legs = ASheet.LegsWon();
    side.Sets = ASheet.SetsWon();
    side.Scores = ASheet.ScoresEntered();
    side.Tons = ASheet.Tons();
    side.Tonplus = ASheet.TonPlus();
    side.Maximums = ASheet.Maximums();
    side.Totalinleg = ASheet.TotalInLeg();
    side.Pairplayer1 = ASheet.PairPlayer1();
    side.Pairplayer2 = ASheet.PairPlayer2();
    side.Teamplayer1 = ASheet.TeamPlayer1();
    side.Teamplayer2 = ASheet.TeamPlayer2();
    side.Teamplayer3 = ASheet.TeamPlayer3();
    side.Teamplayer4 = ASheet.TeamPlayer4();
    side.Teamplayer5 = ASheet.TeamPlayer5();
    side.Pointsleft = ASheet.PointsLeft();
    side.Dartsused = ASheet.DartsUsed();
    side.TeamId = ASheet.TeamId();
    return side;
}

// Puts one side back through the sheet's stored-leg state, so that the sheet's
// own colours, names and thresholds stay as they are.
bool RestoreSide(ScoreSheet& ASheet, const TQovRestore& AState, const TQovRestoreData& ASide, bool ALeft,
                 int ATotalLegsWon, bool AShowLegsAsSet)
{
    // Begins with the sheet's present state, so whatever is not overwritten below keeps its
    // current value. Each value that belongs to the saved match must therefore be set explicitly.
    std::unique_ptr<TSavedLegState> state = ScoreSheet::GetBackupRec(ASheet);
    // Two semicolons per visit: "60;441;45;396;" has four and gives 2.
    const int visits = int(ASide.Scorestext.count(u';') / 2);
    state->GridText = ASide.Scorestext;
    // The largest of three, so that neither saved visits nor rows already on the grid are cut off.
    // With 12 rows saved, 14 visits and 10 rows on the sheet it becomes 14.
    state->RowCount = std::max({ASide.Rowcount, visits, ASheet.Rows()});
    state->PlayerId = ASide.PlayerId;
    state->TotalPoints = ASide.Points;
    state->TotalDarts = ASide.Darts;
    state->BestLeg = ASide.Bestleg;
    state->HighestOutshot = ASide.Highestout;
    state->LegsWon = ASide.Legs;
    state->SetsWon = ASide.Sets;
    state->Tons = ASide.Tons;
    state->TonPlus = ASide.Tonplus;
    state->Maximums = ASide.Maximums;
    state->TotalInLeg = ASide.Totalinleg;
    state->PairPlayers = {ASide.Pairplayer1, ASide.Pairplayer2};
    state->TeamPlayers = {ASide.Teamplayer1, ASide.Teamplayer2, ASide.Teamplayer3, ASide.Teamplayer4,
                          ASide.Teamplayer5};
    state->PointsLeft = ASide.Pointsleft;
    state->DartsUsed = ASide.Dartsused;
    state->TeamId = ASide.TeamId;
    // The leg started from what is left plus what was scored in it, which
    // gives a handicap side its own start.
    state->GameFormat = ASide.Pointsleft + ASide.Totalinleg;
    // Same number as the line above: 396 left and 105 scored give 501, while a side with 340 left
    // and 61 scored started from 401.
    state->LegStartPoints = state->GameFormat;
    state->MatchId = AState.MatchId;
    state->LegNum = AState.Legnum;
    state->GameType = AState.Gametype;
    state->MatchType = AState.Matchtype;
    state->Playertype = AState.Playertype;
    state->IsSetActive = AState.Setsmatch;
    state->TieBreak = AState.Tiebreak;
    state->BestOfLegs = AState.BestOfLegs;
    state->BestOfSets = AState.BestOfSets;
    // The record keeps one flag, taken from the left sheet; the right side gets its opposite, so
    // exactly one side counts as having started the match.
    state->StartedMatch = ALeft ? AState.Startedmatch : !AState.Startedmatch;
    state->Side = ALeft ? AState.Myturn : !AState.Myturn;
    state->Scoreside = ALeft ? 0 : 1;
    // Cleared explicitly, because the state was taken from the sheet and could bring along the
    // flag of the leg shown there before.
    state->GameShot = false;
    // The position after the last visit, as the sheet computes it from its
    // rows: nothing thrown in the leg is the first row.
    state->CurrentPos = ASide.Dartsused == 0 && ASide.Totalinleg == 0 ? 0 : visits;
    // If the sheet refuses the state, the three settings below are not applied either; they are
    // set on the sheet directly and not through the state record.
    if (!ASheet.SetBackupRec(*state))
        return false;
    ASheet.SetPlayalllegs(AState.PlayallLegs);
    ASheet.SetTotalegswon(ATotalLegsWon);
    ASheet.SetShowLegsAsSet(AShowLegsAsSet);
    return true;
}

// AScoreside is 0 for left and 1 for right, the same numbering that RestoreSide gives to
// Scoreside.
Result<int> LegsWonInMatch(int AMatchId, int AScoreside, DbConnection& AConnection)
{
    return CountLegsWon(AConnection, AMatchId, AScoreside);
}

}  // namespace

// The sheets may be passed in either order, since the first one's own position tells which is
// left. ALeftThrows refers to the left side and not to the first argument, so it must not be
// swapped along with the sheets.
TQovRestore BackupState(const ScoreSheet& ASheet, const ScoreSheet& AOther, bool ALeftThrows)
{
    const bool firstIsLeft = ASheet.SidePos() == TScoreside::ssLeft;
    const ScoreSheet& left = firstIsLeft ? ASheet : AOther;
    const ScoreSheet& right = firstIsLeft ? AOther : ASheet;
    TQovRestore state;
    state.MatchId = left.MatchID();
    state.MatchDate = QDateTime::currentDateTime();
    state.Side = ALeftThrows;
    state.Legnum = left.LegNum();
    state.Setsmatch = left.IsSetActive();
    state.Startfrom = left.StartPoints();
    state.BestOfLegs = left.BestOfLegs();
    state.BestOfSets = left.BestOfSets();
    state.Matchtype = static_cast<int>(left.MatchType());
    state.Gametype = static_cast<int>(left.GameType());
    state.Playertype = static_cast<int>(left.PlayerType());
    state.Startedmatch = left.StartedMatch();
    state.Tiebreak = left.TieBreak();
    state.PlayallLegs = left.Playalllegs();
    state.Leftside = SideState(left);
    state.Rightside = SideState(right);
    return state;
}

// The record is stored under the match id of the left sheet; AFirst and AUpdate are handed on to
// Save unchanged.
Result<void> BackupMatch(const ScoreSheet& ASheet, const ScoreSheet& AOther, bool ALeftThrows,
                         DbConnection& AConnection, bool AFirst, TRestoreUpdate* AUpdate)
{
    const TQovRestore state = BackupState(ASheet, AOther, ALeftThrows);
    return state.Save(state.MatchId, AConnection, AFirst, AUpdate);
}

// Has three outcomes: a Failure when a read fails, false when there is no usable record or a sheet
// refuses its state, and true when both sides are back.
Result<bool> RestoreMatch(int AMatchId, ScoreSheet& ALeft, ScoreSheet& ARight, DbConnection& AConnection)
{
    TQovRestore state;
    const Result<bool> loaded = state.Load(AMatchId, AConnection);
    if (!loaded)
        return Failure{loaded.error()};
    // A record without a positive match id is treated like a missing one, and the sheets stay as
    // they are.
    if (!loaded.value() || state.MatchId <= 0)
        return false;
    TQovMatchlog log(AConnection);
    if (const Result<bool> found = log.FillMatchData(AMatchId, false); !found)
        return Failure{found.error()};
    // Counted from the stored legs, as the record itself holds just the Legs and Sets of each
    // side. All reads are finished before the first sheet is changed, so a database failure leaves
    // both untouched.
    const Result<int> leftWon = LegsWonInMatch(AMatchId, 0, AConnection);
    if (!leftWon)
        return Failure{leftWon.error()};
    const Result<int> rightWon = LegsWonInMatch(AMatchId, 1, AConnection);
    if (!rightWon)
        return Failure{rightWon.error()};
    // The right sheet is tried only after the left one has accepted its state. If the right one
    // then refuses, the left already shows the saved match, so false does not mean that both
    // sheets are unchanged.
    return RestoreSide(ALeft, state, state.Leftside, true, leftWon.value(), log.Showtotallegs)
        && RestoreSide(ARight, state, state.Rightside, false, rightWon.value(), log.Showtotallegs);
}

Result<void> DeleteBackup(int AMatchId, DbConnection& AConnection)
{
    return DeleteRestoreRow(AMatchId, AConnection);
}

}  // namespace qov
