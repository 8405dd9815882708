// Results of a draw sheet: legs entered by message, by the editor, by import
// and from stored matches; the winner moved on, a winner taken back when a
// result changes; walk-overs.

#include "engine/knockout/DrawSheet.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawSheetWrite.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/DrawRows.h"

namespace qov {

namespace {

// The two sides of a stored match as read back for a drop onto the draw.
struct TResultRec {
    int Result2 = 0;
    int Player2 = 0;
    int Result1 = 0;
    int Player1 = 0;
};

void MatchNotFound()
{
    qov::ShowError(QStringLiteral("Match not found!"));
}

}  // namespace

int DrawSheet::WinnerOf(const TCustomDrawLabel& ABox) const
{
    const int wins = WinningNumber(ABox.BestOfLegs(), ABox.BestOfSets());
    if (ABox.Legs1() >= wins)
        return ABox.PlayerId1();
    if (ABox.Legs2() >= wins)
        return ABox.PlayerId2();
    return EmptyPlace;
}

int DrawSheet::BestOfWinner(const TCustomDrawLabel& ABox) const
{
    const int bestOf = ABox.BestOfSets() > 0 ? ABox.BestOfSets() : ABox.BestOfLegs();
    if (bestOf <= 0)
        return EmptyPlace;
    const int wins = bestOf / 2 + 1;
    int winner = EmptyPlace;
    if (ABox.Legs1() >= wins)
        winner = ABox.PlayerId1();
    if (ABox.Legs2() >= wins)
        winner = ABox.PlayerId2();
    return winner;
}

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
    const bool takesBack = advanced != EmptyPlace && advanced != winner && HasPlayedOn(AIndex, advanced);
    const bool replaces = winner != EmptyPlace && holder != EmptyPlace && holder != winner && HasPlayedOn(AIndex, holder);
    if (!takesBack && !replaces)
        return true;
    qov::ShowError(QStringLiteral("Result not changed: the winner has already played in the next round !"));
    return false;
}

void DrawSheet::TakeBack(int AIndex, int APlayer)
{
    WriteScope scope(*this);
    const int places = Places();
    const int first = NextBoxIndex(places, AIndex);
    if (scope.Active())
        scope.Check(DeleteEntryRows(*FConnection, FTournamentId, APlayer, first));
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

void DrawSheet::Advance(int AIndex, int AWinner)
{
    MovePlayerToNextPos(AIndex, AWinner, true);
    FBoxes[static_cast<std::size_t>(AIndex)]->SetAdvancedId(AWinner);
}

void DrawSheet::GetScoreSet(TCustomDrawLabel& ASender)
{
    if (FTournamentId == 0 || FLoading)
        return;
    const int index = ASender.Index();
    const int next = NextBoxIndex(Places(), index);
    if (next < 0)
        return;
    const int winner = WinnerOf(ASender);
    const int advanced = ASender.AdvancedId();
    if (advanced != EmptyPlace && advanced != winner) {
        // The editors refuse such a change beforehand; nothing moves then.
        if (HasPlayedOn(index, advanced))
            return;
        TakeBack(index, advanced);
        ASender.SetAdvancedId(EmptyPlace);
    }
    if (winner == EmptyPlace)
        return;
    const TDrawLabel& nextBox = *FBoxes[static_cast<std::size_t>(next)];
    const int holder = GoesToUpperPlace(index) ? nextBox.PlayerId1() : nextBox.PlayerId2();
    if (holder != winner)
        Advance(index, winner);
    else
        ASender.SetAdvancedId(winner);
}

void DrawSheet::FinishLoading()
{
    FLoading = false;
    WriteScope scope(*this);
    for (const auto& box : FBoxes) {
        if (box->PlayerId1() != EmptyPlace && box->PlayerId2() != EmptyPlace)
            GetScoreSet(*box);
    }
}

void DrawSheet::SetLegs(TDrawLabel& ABox, int ALegs1, int ALegs2)
{
    ABox.SetLegs1(ALegs1);
    ABox.SetLegs2(ALegs2);
}

void DrawSheet::SetResult(int iMatchId, int iScore1, int iScore2)
{
    if (iMatchId == 0)
        return;
    for (const auto& box : FBoxes) {
        if (box->MatchId() != iMatchId)
            continue;
        if (ResultChangeAllowed(box->Index(), box->PlayerId1(), box->PlayerId2(), iScore1, iScore2)) {
            WriteScope scope(*this);
            SetLegs(*box, iScore1, iScore2);
        }
        return;
    }
}

void DrawSheet::SetResultEx(int AIndex, int ALegs1, int ALegs2)
{
    TDrawLabel* box = GetDrawlabel(AIndex);
    if (!box || !ResultChangeAllowed(AIndex, box->PlayerId1(), box->PlayerId2(), ALegs1, ALegs2))
        return;
    WriteScope scope(*this);
    SetLegs(*box, ALegs1, ALegs2);
    SheetChanged();
}

int DrawSheet::EditResultEx(int iRes1, int iRes2, int iIndex, int)
{
    TDrawLabel* box = GetDrawlabel(iIndex);
    if (FTournamentId == 0 || !box || box->PlayerId1() == ByeId || box->PlayerId2() == ByeId || FLoading)
        return 0;
    if (!ResultChangeAllowed(iIndex, box->PlayerId1(), box->PlayerId2(), iRes1, iRes2))
        return 0;
    WriteScope scope(*this);
    SetLegs(*box, iRes1, iRes2);
    GetScoreSet(*box);
    SheetChanged();
    return 0;
}

bool DrawSheet::ApplyEditedResult(int AIndex, int ALegs1, int ALegs2)
{
    TDrawLabel* box = GetDrawlabel(AIndex);
    if (!box)
        return false;
    const int wins = WinningNumber(box->BestOfLegs(), box->BestOfSets());
    if ((ALegs1 >= wins && ALegs2 >= wins) || ALegs1 > wins || ALegs2 > wins) {
        qov::ShowError(qov::Format(QStringLiteral("Illegal result: the winner needs exactly %d, the loser less !"),
                                   {wins}));
        return false;
    }
    if (!ResultChangeAllowed(AIndex, box->PlayerId1(), box->PlayerId2(), ALegs1, ALegs2))
        return false;
    WriteScope scope(*this);
    SetLegs(*box, ALegs1, ALegs2);
    GetScoreSet(*box);
    CheckForWO(AIndex);
    return true;
}

void DrawSheet::SetSaveResult(int APlayer1, int APlayer2, int ALegs1, int ALegs2, int AIndex)
{
    TDrawLabel* box = GetDrawlabel(AIndex);
    if (!box) {
        MatchNotFound();
        return;
    }
    if (!ResultChangeAllowed(AIndex, APlayer1, APlayer2, ALegs1, ALegs2))
        return;
    WriteScope scope(*this);
    if (scope.Active()) {
        scope.Check(UpdateBoxLegs(*FConnection, FTournamentId, AIndex, APlayer1, ALegs1));
        scope.Check(UpdateBoxLegs(*FConnection, FTournamentId, AIndex, APlayer2, ALegs2));
    }
    box->SetPlayerId1(APlayer1);
    box->SetPlayerId2(APlayer2);
    SetLegs(*box, ALegs1, ALegs2);
    int winner = EmptyPlace;
    if (APlayer2 == ByeId)
        winner = APlayer1;
    else if (APlayer1 == ByeId)
        winner = APlayer2;
    if (const int byResult = BestOfWinner(*box); byResult != EmptyPlace)
        winner = byResult;
    if (winner > 0)
        Advance(AIndex, winner);
    BoxChanged(*box);
}

int DrawSheet::DropMatch(int AMatchId)
{
    TResultRec sides;
    qov::DbQuery query(FConnection);
    if (FConnection
        && query.Open(QStringLiteral("SELECT FPlayerId,FMatchtype,FTeamId,"
                                     "CASE WHEN FIsSetActive<>0 THEN FSetsWon ELSE FLegsWon END AS Won"
                                     " FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum DESC,FScoreside LIMIT 2"),
                      {AMatchId})) {
        const auto sideOf = [&query](int& APlayer, int& AResult) {
            const bool team = query.AsInteger(QStringLiteral("FMatchtype")) == 2;
            APlayer = query.AsInteger(team ? QStringLiteral("FTeamId") : QStringLiteral("FPlayerId"));
            AResult = query.AsInteger(QStringLiteral("Won"));
        };
        if (query.RecordCount() >= 1) {
            query.First();
            sideOf(sides.Player1, sides.Result1);
        }
        if (query.RecordCount() >= 2) {
            query.Next();
            sideOf(sides.Player2, sides.Result2);
        }
    }
    TDrawLabel* box = FindMatch(sides.Player1, sides.Player2);
    if (!box) {
        MatchNotFound();
        return -1;
    }
    const bool inOrder = sides.Player1 == box->PlayerId1();
    const int legs1 = inOrder ? sides.Result1 : sides.Result2;
    const int legs2 = inOrder ? sides.Result2 : sides.Result1;
    if (!ResultChangeAllowed(box->Index(), box->PlayerId1(), box->PlayerId2(), legs1, legs2))
        return -1;
    WriteScope scope(*this);
    box->SetMatchId(AMatchId);
    if (scope.Active()) {
        scope.Check(UpdateBoxMatchId(*FConnection, FTournamentId, box->Index(), AMatchId));
        scope.Check(UpdateMatchLegs(*FConnection, FTournamentId, AMatchId, sides.Player1, sides.Result1));
        scope.Check(UpdateMatchLegs(*FConnection, FTournamentId, AMatchId, sides.Player2, sides.Result2));
    }
    SetLegs(*box, legs1, legs2);
    if (const int winner = BestOfWinner(*box); winner > 0)
        Advance(box->Index(), winner);
    BoxChanged(*box);
    return box->Index();
}

TDrawLabel* DrawSheet::FindMatch(int APlayer1, int APlayer2) const
{
    for (const auto& box : FBoxes) {
        const int id1 = box->PlayerId1();
        const int id2 = box->PlayerId2();
        if (id1 + id2 == 0)
            continue;
        if ((id1 == APlayer1 && id2 == APlayer2) || (id1 == APlayer2 && id2 == APlayer1))
            return box.get();
    }
    return nullptr;
}

void DrawSheet::SetMatchId(int iIndex, int iMatchId)
{
    if (TDrawLabel* box = GetDrawlabel(iIndex)) {
        box->SetMatchId(iMatchId);
        BoxChanged(*box);
    }
}

void DrawSheet::MovePlayerToNextPos(int AIndex, int APlayer, bool ASave)
{
    const int next = NextBoxIndex(Places(), AIndex);
    if (next < 0)
        return;
    const TDrawLabel& box = *FBoxes[static_cast<std::size_t>(AIndex)];
    int seed = 0;
    if (APlayer == box.PlayerId1())
        seed = box.Seed1();
    else if (APlayer == box.PlayerId2())
        seed = box.Seed2();
    const bool upper = GoesToUpperPlace(AIndex);
    const TDrawLabel& nextBox = *FBoxes[static_cast<std::size_t>(next)];
    if ((upper ? nextBox.PlayerId1() : nextBox.PlayerId2()) == APlayer)
        return;
    InsertPlayer(APlayer, next, 0, 0, seed, false, upper, ASave);
}

bool DrawSheet::IsInNextRound(int AIndex) const
{
    const TDrawLabel* box = GetDrawlabel(AIndex);
    if (!box || !IsRealEntry(box->PlayerId1()) || !IsRealEntry(box->PlayerId2()))
        return false;
    const int places = Places();
    const int round = RoundOfBox(places, AIndex) + 1;
    const int first = FirstBoxOfRound(places, round);
    for (int index = first; index < first + BoxesInRound(places, round) && index < BoxCount(); ++index) {
        const TDrawLabel& later = *FBoxes[static_cast<std::size_t>(index)];
        for (const int id : {later.PlayerId1(), later.PlayerId2()}) {
            if (id == box->PlayerId1() || id == box->PlayerId2())
                return box->Legs1() + box->Legs2() == 0;
        }
    }
    return false;
}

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

bool DrawSheet::ApplyBoardTime(int iIndex, int iMatchNum, const QString& ABoard, const QString& ATime)
{
    TDrawLabel* box = GetDrawlabel(iIndex);
    if (!box)
        return false;
    box->SetBoard(ABoard);
    box->SetTime(ATime);
    if (!FConnection || !FConnection->Connected())
        return false;
    qov::DbTransaction transaction(*FConnection);
    if (!transaction.Active()) {
        qov::ShowError(qov::TransactionNotBegun(*FConnection).text);
        return false;
    }
    for (const bool upper : {true, false}) {
        if (const Result<void> written =
                WritePlaceRow(*FConnection, FTournamentId, iMatchNum, upper, {{"Board", ABoard}, {"BTime", ATime}});
            !written) {
            transaction.Rollback();
            qov::ShowError(written.error());
            return false;
        }
    }
    return transaction.Commit();
}

void DrawSheet::ClickedResult(int AIndex, bool AUpper)
{
    TDrawLabel* box = GetDrawlabel(AIndex);
    if (!box)
        return;
    const int player = AUpper ? box->PlayerId1() : box->PlayerId2();
    if (player == EmptyPlace)
        return;
    if (!OnClickedResult)
        return;
    OnClickedResult(*box, AUpper ? box->Legs1() : box->Legs2(), player);
    if (FTournamentId <= 0 || !FConnection)
        return;
    WriteScope scope(*this);
    if (scope.Active()) {
        scope.Check(UpdateBoxLegs(*FConnection, FTournamentId, AIndex, box->PlayerId1(), box->Legs1()));
        scope.Check(UpdateBoxLegs(*FConnection, FTournamentId, AIndex, box->PlayerId2(), box->Legs2()));
    }
}

TTourFormat DrawSheet::GetPlayFormatFromIndex(int iIndex) const
{
    return FTourdata.FormatOfIndex(iIndex);
}

void DrawSheet::SetTourdata()
{
    const int count = std::min(FTourdata.Count, TTourData::MaxRanges);
    for (const auto& box : FBoxes) {
        const int number = FTourdata.NumberOfIndex(box->Index());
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
    FTourdata.Count = 5;
    SetTourdata();
}

}  // namespace qov
