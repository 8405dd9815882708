// Results of a draw sheet: the winner moved on, a winner taken back when a
// result changes, a stored match dropped onto its box; walk-overs; boards
// and times.

#include "engine/knockout/DrawSheet.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/util/QovUtil.h"
#include "engine/knockout/DrawSheetWrite.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/DrawRows.h"
#include "storage/stats/MatchStatsRows.h"

namespace qov {

// A side wins by reaching the winning number of the box's format. With 4 wins needed, 4-2 gives
// the upper player and 3-2 gives EmptyPlace, as nobody has won yet. The upper place is tested
// first.
int DrawSheet::WinnerOf(const TCustomDrawLabel& ABox) const
{
    const int wins = WinningNumber(ABox.BestOfLegs(), ABox.BestOfSets());
    if (ABox.Legs1() >= wins)
        return ABox.PlayerId1();
    if (ABox.Legs2() >= wins)
        return ABox.PlayerId2();
    return EmptyPlace;
}

// Follows the entry from the box after AIndex towards the final. The first box that holds it with
// legs or a stored match answers true; a box that does not hold it ends the walk with false. The
// box AIndex itself is not looked at, so its own result does not count as playing on.
bool DrawSheet::HasPlayedOn(int AIndex, int APlayer) const
{
    const int places = Places();
    for (int index = NextBoxIndex(places, AIndex); index >= 0; index = NextBoxIndex(places, index)) {
        const TDrawLabel& box = *FBoxes[static_cast<std::size_t>(index)];
        if (box.PlayerId1() != APlayer && box.PlayerId2() != APlayer)
            return false;
        if (box.Legs1() + box.Legs2() > 0 || box.MatchId() > 0)
            return true;
    }
    return false;
}

// Judges a result before it is applied, from the legs passed in and not from those in the box. The
// final, an unknown box and a sheet without a tournament have no later round to protect, so every
// change passes there.
bool DrawSheet::ResultChangeAllowed(int AIndex, int APlayer1, int APlayer2, int ALegs1, int ALegs2) const
{
    const TDrawLabel* box = GetDrawlabel(AIndex);
    const int next = NextBoxIndex(Places(), AIndex);
    if (!box || next < 0 || FTournamentId == 0)
        return true;
    const int wins = WinningNumber(box->BestOfLegs(), box->BestOfSets());
    const int winner = ALegs1 >= wins ? APlayer1 : (ALegs2 >= wins ? APlayer2 : EmptyPlace);
    const TDrawLabel& nextBox = *FBoxes[static_cast<std::size_t>(next)];
    const int holder = GoesToUpperPlace(AIndex) ? nextBox.PlayerId1() : nextBox.PlayerId2();
    const int advanced = box->AdvancedId();
    // Suppose 7 was moved on and the new result makes 9 the winner, or nobody: 7 would have to
    // leave the later rounds, which is refused once 7 has played there.
    const bool takesBack = advanced != EmptyPlace && advanced != winner && HasPlayedOn(AIndex, advanced);
    // The place in the next box may be held by an entry that AdvancedId does not name, so the
    // actual holder is checked as well.
    const bool replaces = winner != EmptyPlace && holder != EmptyPlace && holder != winner && HasPlayedOn(AIndex, holder);
    return !takesBack && !replaces;
}

// Takes the entry out of all rounds after AIndex: first its rows, then its places on the sheet.
// The place in box AIndex stays, since that match is still the entry's own.
void DrawSheet::TakeBack(int AIndex, int APlayer)
{
    WriteScope scope(*this);
    const int places = Places();
    const int first = NextBoxIndex(places, AIndex);
    // Rows are deleted only when the sheet writes rows; the boxes below are cleared in either
    // case.
    if (scope.Active())
        scope.Check(DeleteEntryRows(*FConnection, FTournamentId, APlayer, first));
    // The entry can only have come this far through an unbroken chain of boxes, so the first box
    // without it ends the clearing.
    for (int index = first; index >= 0; index = NextBoxIndex(places, index)) {
        TDrawLabel& box = *FBoxes[static_cast<std::size_t>(index)];
        if (box.PlayerId1() == APlayer)
            ClearPlace(box, true);
        else if (box.PlayerId2() == APlayer)
            ClearPlace(box, false);
        else
            break;
    }
}

// Moves the winner on and records it in the box. GetScoreSet and ResultChangeAllowed later compare
// this AdvancedId with the new winner to see whether somebody must be taken back.
void DrawSheet::Advance(int AIndex, int AWinner)
{
    MovePlayerToNextPos(AIndex, AWinner, true);
    FBoxes[static_cast<std::size_t>(AIndex)]->SetAdvancedId(AWinner);
}

// Brings the next round in line with the legs now in the box. The order matters: an earlier winner
// is taken out of the later rounds first, and then the new one moves into the place. The final has
// no next box, so nothing happens there.
void DrawSheet::GetScoreSet(TCustomDrawLabel& ASender)
{
    // While a draw is loading, a score moves nobody; FinishLoading makes up for it once all boxes
    // are filled.
    if (FTournamentId == 0 || FLoading)
        return;
    const int index = ASender.Index();
    const int next = NextBoxIndex(Places(), index);
    if (next < 0)
        return;
    const int winner = WinnerOf(ASender);
    const int advanced = ASender.AdvancedId();
    // If 7 was moved on and the legs now make 9 the winner, 7 goes back and 9 follows below. If
    // the legs decide nothing any more, 7 goes back and the place stays empty.
    if (advanced != EmptyPlace && advanced != winner) {
        // The editors refuse such a change beforehand; nothing moves then.
        if (HasPlayedOn(index, advanced))
            return;
        TakeBack(index, advanced);
        // Without this an undecided box would go on naming an entry that has left the next round.
        ASender.SetAdvancedId(EmptyPlace);
    }
    if (winner == EmptyPlace)
        return;
    const TDrawLabel& nextBox = *FBoxes[static_cast<std::size_t>(next)];
    const int holder = GoesToUpperPlace(index) ? nextBox.PlayerId1() : nextBox.PlayerId2();
    // After loading, the winner often stands in the next box already. Then it is only recorded as
    // advanced, and no placement is made again.
    if (holder != winner)
        Advance(index, winner);
    else
        ASender.SetAdvancedId(winner);
}

// Runs the follow-up of the scores that was held back during loading. FLoading must be false
// first, or GetScoreSet would return at once. The scope around the loop joins the writes of all
// boxes into one transaction.
void DrawSheet::FinishLoading()
{
    FLoading = false;
    WriteScope scope(*this);
    for (const auto& box : FBoxes) {
        if (box->PlayerId1() != EmptyPlace && box->PlayerId2() != EmptyPlace)
            GetScoreSet(*box);
    }
}

// Finds the box by the two players of the stored match and sends the result through
// ApplyKnockoutResult, so a dropped match obeys the same checks and writes as an entered result.
Result<TResultChange> DrawSheet::DropMatch(int AMatchId)
{
    if (!FConnection)
        return Failure{QStringLiteral("Match not found!")};
    const Result<TStoredMatchSides> sides = ReadStoredMatchSides(*FConnection, AMatchId);
    if (!sides)
        return Failure{sides.error()};
    const TStoredMatchSides& match = sides.value();
    const TDrawLabel* box = FindMatch(match.Player1, match.Player2);
    if (!box)
        return Failure{QStringLiteral("Match not found!")};
    // The stored match may name the players the other way round. If it holds 9 against 7 with 2-4
    // and the box has 7 in the upper place, the box gets 4-2.
    const bool inOrder = match.Player1 == box->PlayerId1();
    const Result<TResultChange> applied =
        ApplyKnockoutResult(*FConnection, *this,
                            {box->Index(), AMatchId, inOrder ? match.Legs1 : match.Legs2,
                             inOrder ? match.Legs2 : match.Legs1, true});
    // Averages are filled in for match type 0; for other types the applied result is returned as
    // it is.
    if (!applied || FMatchtype != 0)
        return applied;
    TDrawLabel& played = *GetDrawlabel(applied.value().Index);
    const int factor = TQovUtil::AveFactor();
    // The averages are shown only: one that cannot be read shows as none.
    for (const bool upper : {true, false}) {
        const TSingleStatsCounters stats =
            ReadSingleStatsTotals(*FConnection, AMatchId, upper ? played.PlayerId1() : played.PlayerId2())
                .valueOr(TSingleStatsCounters{});
        const float average = TQovUtil::Average(stats.Points, stats.Darts, factor);
        if (upper)
            played.SetAve1(average);
        else
            played.SetAve2(average);
    }
    BoxChanged(played);
    return applied;
}

// Gives the first box in which the two players meet, in whichever order they stand.
TDrawLabel* DrawSheet::FindMatch(int APlayer1, int APlayer2) const
{
    for (const auto& box : FBoxes) {
        const int id1 = box->PlayerId1();
        const int id2 = box->PlayerId2();
        // A box whose ids add up to 0 is passed over, so asking for 0 against 0 does not find an
        // empty box.
        if (id1 + id2 == 0)
            continue;
        if ((id1 == APlayer1 && id2 == APlayer2) || (id1 == APlayer2 && id2 == APlayer1))
            return box.get();
    }
    return nullptr;
}

// Changes the box on the sheet and has it repainted, but writes no row itself; an unknown index is
// ignored.
void DrawSheet::SetMatchId(int iIndex, int iMatchId)
{
    if (TDrawLabel* box = GetDrawlabel(iIndex)) {
        box->SetMatchId(iMatchId);
        BoxChanged(*box);
    }
}

// Puts the entry into the upper or lower place of the next box, as the position of AIndex decides.
// After the final there is no next box and the call does nothing.
void DrawSheet::MovePlayerToNextPos(int AIndex, int APlayer, bool ASave)
{
    const int next = NextBoxIndex(Places(), AIndex);
    if (next < 0)
        return;
    const TDrawLabel& box = *FBoxes[static_cast<std::size_t>(AIndex)];
    // The seed travels with the entry. A player who stands in neither place of the box goes on
    // with seed 0.
    int seed = 0;
    if (APlayer == box.PlayerId1())
        seed = box.Seed1();
    else if (APlayer == box.PlayerId2())
        seed = box.Seed2();
    const bool upper = GoesToUpperPlace(AIndex);
    const TDrawLabel& nextBox = *FBoxes[static_cast<std::size_t>(next)];
    // An entry that already stands in its place is not inserted again, so repeating the call does
    // no harm and stores nothing twice.
    if ((upper ? nextBox.PlayerId1() : nextBox.PlayerId2()) == APlayer)
        return;
    InsertPlayer(APlayer, next, 0, 0, seed, false, upper, ASave);
}

// Tells whether one of the two entries has reached the next round although the box has no legs,
// which is what makes a walk-over. All boxes of that round are searched, not just the one this box
// leads to.
bool DrawSheet::IsInNextRound(int AIndex) const
{
    const TDrawLabel* box = GetDrawlabel(AIndex);
    if (!box || !IsRealEntry(box->PlayerId1()) || !IsRealEntry(box->PlayerId2()))
        return false;
    const int places = Places();
    const int round = RoundOfBox(places, AIndex) + 1;
    const int first = FirstBoxOfRound(places, round);
    // The bound by BoxCount keeps the loop inside the sheet when the round asked for lies beyond
    // the last box.
    for (int index = first; index < first + BoxesInRound(places, round) && index < BoxCount(); ++index) {
        const TDrawLabel& later = *FBoxes[static_cast<std::size_t>(index)];
        for (const int id : {later.PlayerId1(), later.PlayerId2()}) {
            if (id == box->PlayerId1() || id == box->PlayerId2())
                return box->Legs1() + box->Legs2() == 0;
        }
    }
    return false;
}

// Sets or clears the mark for a box with two real entries and no legs; any other box is left
// untouched. Call it after entries have been moved, because the answer depends on who stands in
// the next round.
void DrawSheet::CheckForWO(int AIndex)
{
    TDrawLabel* box = GetDrawlabel(AIndex);
    if (!box || !IsRealEntry(box->PlayerId1()) || !IsRealEntry(box->PlayerId2()) || box->Legs1() != 0
        || box->Legs2() != 0)
        return;
    box->SetIsWalkover(IsInNextRound(AIndex));
    BoxChanged(*box);
}

void DrawSheet::SetIsWalkover()
{
    if (FTournamentId == 0 || IsFirstRoundEmpty())
        return;
    for (int index = 0; index < BoxCount(); ++index)
        CheckForWO(index);
}

// Shows board and time in the box, then stores them in the rows of both places. iIndex finds the
// box, while iMatchNum finds the rows. Without an open connection the box still shows the new
// values, and the failure has no text.
Result<void> DrawSheet::ApplyBoardTime(int iIndex, int iMatchNum, const QString& ABoard, const QString& ATime)
{
    TDrawLabel* box = GetDrawlabel(iIndex);
    if (!box)
        return Failure{};
    box->SetBoard(ABoard);
    box->SetTime(ATime);
    if (!FConnection || !FConnection->Connected())
        return Failure{};
    qov::DbTransaction transaction(*FConnection);
    if (!transaction.Active())
        return qov::TransactionNotBegun(*FConnection);
    // Each place of a match has its own row, so both are written before the commit and neither is
    // stored alone.
    for (const bool upper : {true, false}) {
        if (Result<void> written =
                WritePlaceRow(*FConnection, FTournamentId, iMatchNum, upper, {{"Board", ABoard}, {"BTime", ATime}});
            !written)
            return written;
    }
    if (!transaction.Commit())
        return qov::WriteFailed(FConnection->LastError());
    return {};
}

void DrawSheet::ClickedResult(int AIndex, bool AUpper)
{
    TDrawLabel* box = GetDrawlabel(AIndex);
    if (!box)
        return;
    // A click on an empty place is not reported; otherwise the handler gets the legs and the
    // player of the clicked side.
    const int player = AUpper ? box->PlayerId1() : box->PlayerId2();
    if (player != EmptyPlace && OnClickedResult)
        OnClickedResult(*box, AUpper ? box->Legs1() : box->Legs2(), player);
}

TTourFormat DrawSheet::GetPlayFormatFromIndex(int iIndex) const
{
    return FTourdata.FormatOfIndex(iIndex);
}

// Gives each box the format of the range its number falls in. A box outside every range keeps the
// format it had.
void DrawSheet::SetTourdata()
{
    // The ranges are numbered from 1, and the limit keeps a larger Count from reading past the
    // table.
    const int count = std::min(FTourdata.Count, TTourData::MaxRanges);
    for (const auto& box : FBoxes) {
        const int number = FTourdata.NumberOfIndex(box->Index());
        // The loop does not stop at a hit, so the later of two overlapping ranges wins: with 1 to
        // 4 and 4 to 8, number 4 takes the second format.
        for (int range = 1; range <= count; ++range) {
            const TTourFormat& format = FTourdata.Data[static_cast<std::size_t>(range)];
            if (format.FormatFrom <= number && number <= format.FormatTo) {
                box->SetBestOfLegs(format.BestOfLegs);
                box->SetBestOfSets(format.BestOfSets);
            }
        }
    }
}

void DrawSheet::SetFinalsTourdata()
{
    // Makes SetTourdata look at ranges 1 to 5, whatever Count was before.
    FTourdata.Count = 5;
    SetTourdata();
}

}  // namespace qov
