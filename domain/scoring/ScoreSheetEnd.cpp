// The end of a leg, a set and a match on the sheet that won the leg.

#include "domain/scoring/ScoreSheet.h"

#include "domain/scoring/SavedLegState.h"
#include "domain/scoring/ScoreRules.h"
#include "domain/scoring/SheetMessages.h"
#include "domain/util/MessageBoxes.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"

namespace qov {

namespace {

// These types play a fixed total of sets, and LegWon does extra work between their sets: clearing
// statistics and raising FOnChangeCountyplayer.
bool IsTeamRoundType(TGameType AType)
{
    return AType == TGameType::gtCounty || AType == TGameType::gtSuperLeague || AType == TGameType::gtCelticCup
        || AType == TGameType::gtSuperLeaguePairs;
}

// Defined by exclusion, so a game type added later counts as X01 and takes part in the match-end
// tests unless it is listed here.
bool IsX01Type(TGameType AType)
{
    return AType != TGameType::gtCricket && AType != TGameType::gtTriples;
}

}  // namespace

// Finishes the dart counts and the checkout row first, then counts the leg, raises the end events
// and only then resets both sheets. Handlers of the leg-end events therefore still find the
// finished leg's scores and darts. Moving InitNewLeg up would take that from them.
void ScoreSheet::LegWon(int AScore, int ASpareDarts, bool AFromCorrection)
{
    // Takes off the darts not thrown in the checkout visit. If 15 darts are counted and the first
    // dart of the visit hit the double, two are spare and the leg took 13. This must come before
    // the best-leg test.
    FTotalDarts -= ASpareDarts;
    FDartsUsed -= ASpareDarts;

    // After a correction the last filled row already holds the checkout.
    int checkoutRow = FCurrentPos;
    if (AFromCorrection) {
        checkoutRow = LastFilledRow();
    } else {
        SetCell(0, FCurrentPos, QString::number(AScore));
        SetCell(1, FCurrentPos, QStringLiteral("0"));
        SelectCell(0, FCurrentPos);
        Repaint();
        RaiseUpdateData();
    }

    if (FOnBeforeLegEnd)
        FOnBeforeLegEnd(*this);

    if (AScore > FHighestOutshot && IsLegalOutshotValue(AScore))
        FHighestOutshot = AScore;
    // Zero stands for no leg won yet, so the first leg is taken whatever its length.
    if (FBestLeg == 0 || FDartsUsed < FBestLeg)
        FBestLeg = FDartsUsed;

    FGameShot = true;
    const int rememberedPos = FCurrentPos;
    FMatchEndRaised = false;

    switch (FGameType) {
    case TGameType::gtLegMatch:
    case TGameType::gtPremier:
        CountLeg();
        // The tie-break question comes before the match-end test because MatchIsOver applies
        // different limits once FTieBreak is set.
        OfferTieBreak();
        CheckMatchEnd();
        RaiseLegEnd(FOnLegEnd, LegEndId(checkoutRow), AScore);
        break;
    case TGameType::gtSetMatch:
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        CountLeg();
        // A leg that ends the set has its set-end event raised and the leg counts cleared in here,
        // so the FOnLegEnd handler that follows sees zero legs on both sheets.
        CheckSetEnd(checkoutRow);
        RaiseLegEnd(FOnLegEnd, LegEndId(checkoutRow), AScore);
        break;
    case TGameType::gtTeam:
    case TGameType::gtSixNations:
        CountLeg();
        CheckMatchEnd();
        RaiseLegEnd(FOnLegEnd, LegEndId(checkoutRow), AScore);
        break;
    case TGameType::gtCricket:
    case TGameType::gtTriples:
        break;
    }

    // Raised for every game type, including the two that count no leg above, and with an id chosen
    // by a different rule from FOnLegEnd.
    RaiseLegEnd(FOnLegEndEx, LegEndExId(checkoutRow), AScore);

    // The match-end notice; a deciding set that ended the match has given it
    // already.
    if (FOnMatchEnd && !FMatchEndRaised && IsX01Type(FGameType)) {
        if (UpdatesBeforeEndTest(true))
            RaiseUpdateData();
        if (MatchIsOver()) {
            if (FGameType == TGameType::gtPremier)
                RaiseUpdateData();
            FMatchend = true;
            FMatchEndRaised = true;
            FOnMatchEnd(*this, FMatchID);
        }
    }

    // Both score texts are read from the grids, so they have to be stored before InitNewLeg
    // prepares the sheets for the next leg.
    FLastscored = GetScoreTextFromGrid(QStringLiteral(","));
    if (FOpponentGrid) {
        FOpponentGrid->FLastscored = FOpponentGrid->GetScoreTextFromGrid(QStringLiteral(","));
        FOpponentGrid->InitNewLeg();
        FOpponentGrid->Repaint();
    }
    InitNewLeg();
    Repaint();

    // FOnScoreEntered gets the row position from before the reset, while FOnScoreDone gets
    // position 0 for the new leg.
    FCurrentPos = rememberedPos;
    if (FOnScoreEntered)
        FOnScoreEntered(*this, AScore);
    FCurrentPos = 0;
    if (FOnScoreDone)
        FOnScoreDone(*this, AScore);

    const int setsBoth = FSetsWon + (FOpponentGrid ? FOpponentGrid->FSetsWon : 0);
    if (FSetEnd && IsTeamRoundType(FGameType)) {
        // Statistics are cleared between sets but kept after the last one. With three sets to play
        // they are cleared after sets one and two and remain after the third.
        if (FResetstats && setsBoth < FBestOfSets) {
            ClearMatchStats();
            if (FOpponentGrid)
                FOpponentGrid->ClearMatchStats();
        }
        if (FOnChangeCountyplayer)
            FOnChangeCountyplayer(*this, setsBoth);
        FSetEnd = false;
    }

    if (FGameType == TGameType::gtTeam && FLegNum == FBestOfLegs - 1 && FOpponentGrid
        && FLegsWon == FOpponentGrid->FLegsWon && FOnTeamTieBreak)
        FOnTeamTieBreak(*this);
}

// Only the winner's leg count rises, but the leg number is shared and is copied to the opponent's
// sheet.
void ScoreSheet::CountLeg()
{
    LegsWonInc();
    ++FLegNum;
    if (FOpponentGrid)
        FOpponentGrid->FLegNum = FLegNum;
}

// Leaves legs and sets alone. The zeros in FHighestOutshot and FBestLeg let the next leg won set
// new values in LegWon.
void ScoreSheet::ClearMatchStats()
{
    FTotalPoints = 0;
    FTotalDarts = 0;
    FTons = 0;
    FTonPlus = 0;
    FMaximums = 0;
    FHighestOutshot = 0;
    FBestLeg = 0;
    FPentpoints = 0;
}

// For a leg match this asks when one leg of an odd format remains and the score is level, such as
// 5-5 in a best of 11. For a set match it is the same with sets, such as 2-2 in a best of 5, so
// CheckSetEnd must count the set before calling.
void ScoreSheet::OfferTieBreak()
{
    const int oppLegs = FOpponentGrid ? FOpponentGrid->FLegsWon : 0;
    const int oppSets = FOpponentGrid ? FOpponentGrid->FSetsWon : 0;
    bool offer = false;
    if (FGameType == TGameType::gtLegMatch) {
        offer = (FMatchType == TMatchType::mtSingles || FMatchType == TMatchType::mtDoubles
                 || FMatchType == TMatchType::mtTriples)
            && FBestOfLegs > 0 && FBestOfLegs % 2 != 0 && FLegsWon + oppLegs == FBestOfLegs - 1 && FLegsWon == oppLegs
            && FAskfortieinlegs;
    } else if (FGameType == TGameType::gtSetMatch) {
        offer = FSetsWon + oppSets == FBestOfSets - 1 && FSetsWon == oppSets;
    }
    if (!offer)
        return;

    qov::MessageRequest question;
    question.kind = qov::MsgKind::Confirmation;
    question.text = TieBreakQuestionText();
    question.caption = TieBreakCaption();
    question.buttons = {qov::DialogResult::Yes, qov::DialogResult::No};
    question.defaultButton = qov::DialogResult::Yes;
    if (qov::Dialogs().message(question) == qov::DialogResult::Yes) {
        // The flag goes on both sheets because whichever side wins the next leg reads its own
        // copy.
        FTieBreak = true;
        if (FOnSetTiebreak)
            FOnSetTiebreak(*this);
        if (FOpponentGrid)
            FOpponentGrid->FTieBreak = true;
    } else if (FOnRejectTieBreak) {
        FOnRejectTieBreak(*this);
    }
}

// Compares the higher count of the two sides, so the winner of the last leg need not be the one
// ahead. It changes nothing and can be asked repeatedly; LegWon relies on this when it tests again
// for the notice.
bool ScoreSheet::MatchIsOver() const
{
    const int oppLegs = FOpponentGrid ? FOpponentGrid->FLegsWon : 0;
    const int oppSets = FOpponentGrid ? FOpponentGrid->FSetsWon : 0;
    const int legsBoth = FLegsWon + oppLegs;
    const int setsBoth = FSetsWon + oppSets;
    const int mostLegs = std::max(FLegsWon, oppLegs);
    const int mostSets = std::max(FSetsWon, oppSets);

    switch (FGameType) {
    case TGameType::gtLegMatch:
        if (FBestOfLegs <= 0)
            return false;
        // A lead of two is needed once the winning count is reached, but six extra legs are the
        // limit. A best of 11 stops at 17 legs at the latest, for example at 9-8.
        if (FTieBreak)
            return (mostLegs >= qov::BestOfLegsValue(FBestOfLegs) && std::abs(FLegsWon - oppLegs) >= 2)
                || legsBoth >= FBestOfLegs + 6;
        // Every leg of the format played ends the match, also level after an
        // even number of legs; before that the first to the winning count.
        return legsBoth >= FBestOfLegs || (!FPlayalllegs && mostLegs >= LegsToWin(FBestOfLegs));
    case TGameType::gtSetMatch:
        if (FBestOfSets <= 0)
            return false;
        if (FPlayalllegs)
            return setsBoth >= FBestOfSets;
        return mostSets >= LegsToWin(FBestOfSets);
    case TGameType::gtTeam:
        return FBestOfLegs > 0 && mostLegs >= LegsToWin(FBestOfLegs);
    case TGameType::gtSixNations:
        if (FBestOfLegs > 0)
            return mostLegs >= LegsToWin(FBestOfLegs);
        return legsBoth >= SixNationsFixedLegs(FPlayerType);
    case TGameType::gtPremier: {
        if (FBestOfLegs <= 0)
            return false;
        if (FPlayalllegs)
            return legsBoth >= FBestOfLegs;
        // A draw ends the match too. With 12 legs the half is 6, so it is over at 7 legs for one
        // side or at 6-6.
        const int half = FBestOfLegs / 2;
        return mostLegs >= half + 1 || std::min(FLegsWon, oppLegs) >= half;
    }
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        return FBestOfSets > 0 && setsBoth >= FBestOfSets;
    case TGameType::gtCricket:
    case TGameType::gtTriples:
        break;
    }
    return false;
}

// Tells whether listeners get fresh data before MatchIsOver is asked. ANotice is true for the
// match-end notice in LegWon and false in CheckMatchEnd; some types update only for the notice.
// Premier returns false here because LegWon updates it after the match is found to be over.
bool ScoreSheet::UpdatesBeforeEndTest(bool ANotice) const
{
    switch (FGameType) {
    case TGameType::gtLegMatch:
    case TGameType::gtTeam:
        return FBestOfLegs > 0;
    case TGameType::gtSetMatch:
        return FBestOfSets > 0;
    case TGameType::gtSixNations:
        return ANotice;
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        return ANotice && FBestOfSets > 0;
    case TGameType::gtPremier:
    case TGameType::gtCricket:
    case TGameType::gtTriples:
        break;
    }
    return false;
}

// Sets FMatchend but does not raise FOnMatchEnd, which LegWon does later. The rest only announces
// the state of a tie-break in a leg match.
void ScoreSheet::CheckMatchEnd()
{
    if (!IsX01Type(FGameType))
        return;
    if (UpdatesBeforeEndTest(false))
        RaiseUpdateData();
    FMatchend = MatchIsOver();
    if (FMatchend || FGameType != TGameType::gtLegMatch || FBestOfLegs <= 0 || !FTieBreak)
        return;
    const int oppLegs = FOpponentGrid ? FOpponentGrid->FLegsWon : 0;
    const int level = qov::BestOfLegsValue(FBestOfLegs) - 1;
    // One leg short of the limit in MatchIsOver and level: in a best of 11 that is 8-8, 16 legs.
    // It is tested first so that the last leg is not announced as needing two clear legs.
    if (FLegsWon == oppLegs && FLegsWon + oppLegs == FBestOfLegs + 5)
        qov::ShowInfo(FinalLegText());
    else if (FLegsWon == level && oppLegs == level)
        qov::ShowInfo(TwoClearLegsText(level));
}

void ScoreSheet::CheckSetEnd(int ACheckoutRow)
{
    if (FTieBreak) {
        DecidingSet();
        return;
    }
    const int oppLegs = FOpponentGrid ? FOpponentGrid->FLegsWon : 0;
    bool ended = false;
    if (FPlayalllegs && FBestOfLegs > 0) {
        ended = FLegsWon + oppLegs >= FBestOfLegs;
    } else {
        // Without a set number of legs, the set goes to the first side with 3.
        const int need = FBestOfLegs > 0 ? LegsToWin(FBestOfLegs) : 3;
        ended = std::max(FLegsWon, oppLegs) >= need;
    }
    if (!ended)
        return;

    // When every leg is played, the winner of the last leg may still lose the set. At 1-3 in a
    // best of 5, winning the fifth leg makes it 2-3 and the opponent gets the set.
    if (!FOpponentGrid || FLegsWon > FOpponentGrid->FLegsWon)
        SetsWonInc();
    else
        FOpponentGrid->SetsWonInc();
    FSetEnd = true;
    CheckMatchEnd();
    // Raised before ClearLegsOfSet, so the handler can still read the leg score of the set.
    if (FOnSetEnd)
        FOnSetEnd(*this, LegEndExId(ACheckoutRow), FMatchID);
    OfferTieBreak();
    ClearLegsOfSet();
}

// Only this sheet is tested, as it has just won the leg. With a best of 5 the limit is 11 legs: at
// 5-5 the final leg is announced, and 6-5 wins without a lead of two.
void ScoreSheet::DecidingSet()
{
    // An unlimited set is played as a best of 5, the same count that ends
    // such a set outside a tie-break.
    const int bestOf = FBestOfLegs > 0 ? FBestOfLegs : 5;
    const int oppLegs = FOpponentGrid ? FOpponentGrid->FLegsWon : 0;
    const int legsBoth = FLegsWon + oppLegs;
    const bool won = (FLegsWon >= qov::BestOfLegsValue(bestOf) && FLegsWon - oppLegs >= 2)
        || legsBoth >= 2 * bestOf + 1;
    if (!won) {
        if (FLegsWon == oppLegs && legsBoth == 2 * bestOf)
            qov::ShowInfo(FinalLegText());
        return;
    }
    FMatchend = true;
    FSetEnd = true;
    if (FGameType != TGameType::gtLegMatch)
        SetsWonInc();
    ClearLegsOfSet();
    if (FOnMatchEnd) {
        // Set before the handler runs and checked in LegWon, which would otherwise raise the match
        // end a second time for the same leg.
        FMatchEndRaised = true;
        FOnMatchEnd(*this, FMatchID);
    }
}

void ScoreSheet::ClearLegsOfSet()
{
    FLegsWon = 0;
    RaiseUpdateData();
    if (FOpponentGrid) {
        FOpponentGrid->FLegsWon = 0;
        FOpponentGrid->RaiseUpdateData();
    }
}

// Has to run before the sheets are reset, since the darts used and both backup records are taken
// from their present state. Without an opponent the last argument is null.
void ScoreSheet::RaiseLegEnd(const TLegEndEvent& AEvent, int AId, int AOutshot)
{
    if (!AEvent)
        return;
    AEvent(*this, AId, FMatchID, FDartsUsed, AOutshot, FGameFormat, QDateTime::currentDateTime(), GetBackupRec(*this),
           FOpponentGrid ? GetBackupRec(*FOpponentGrid) : nullptr);
}

int ScoreSheet::LegEndId(int ACheckoutRow) const
{
    if (FGameType == TGameType::gtTeam || FGameType == TGameType::gtSixNations)
        return FPlayerId;
    if (FGameType == TGameType::gtSuperLeaguePairs)
        return CurrentPlayer(ACheckoutRow, 0);
    if (FMatchType == TMatchType::mtTriples
        && (FGameType == TGameType::gtLegMatch || FGameType == TGameType::gtSetMatch))
        return CurrentPlayer(ACheckoutRow, 0);
    return FPlayerId;
}

// Looks up the player of the checkout row for triples in any game type, where LegEndId does so
// only in leg and set matches. A county game with triples thus gives FPlayerId there and the
// current player here.
int ScoreSheet::LegEndExId(int ACheckoutRow) const
{
    if (FGameType == TGameType::gtSuperLeaguePairs || FMatchType == TMatchType::mtTriples)
        return CurrentPlayer(ACheckoutRow, 0);
    return FPlayerId;
}

// Zero is even as well, so a caller must deal with an unlimited match first, as
// GetBestOfLegSetsText does.
bool ScoreSheet::IsBestOfEvenLegs() const
{
    return (FMatchType == TMatchType::mtSingles || FMatchType == TMatchType::mtDoubles
            || FMatchType == TMatchType::mtTriples)
        && FGameType == TGameType::gtLegMatch && FBestOfLegs % 2 == 0;
}

int ScoreSheet::BestOfLegsValue() const
{
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // argument.
    return qov::BestOfLegsValue(FBestOfLegs);
}

QString ScoreSheet::GetBestOfLegSetsText() const
{
    using qov::Format;
    switch (FGameType) {
    case TGameType::gtLegMatch:
        if (FBestOfLegs == 0)
            return QStringLiteral("Unlimited number of legs");
        if (IsBestOfEvenLegs())
            return Format(QStringLiteral("Play %d legs"), {FBestOfLegs});
        return Format(QStringLiteral("Best of %d legs."), {FBestOfLegs});
    case TGameType::gtSetMatch: {
        // Passed as text so that a word can stand in place of the number when the sets are
        // unlimited.
        const QString sets = FBestOfSets == 0 ? QStringLiteral("unlimited.") : QString::number(FBestOfSets);
        return Format(QStringLiteral("Best of %s sets, %d legs."), {sets, FBestOfLegs});
    }
    case TGameType::gtTeam:
        return Format(QStringLiteral("Best of %d legs."), {FBestOfLegs});
    case TGameType::gtSixNations:
        if (FBestOfLegs == 0)
            return Format(QStringLiteral("Play %d legs"), {SixNationsFixedLegs(FPlayerType)});
        return Format(QStringLiteral("Best of %d legs."), {FBestOfLegs});
    case TGameType::gtPremier:
        if (FBestOfLegs <= 0)
            return QStringLiteral("Unlimited number of legs");
        // Uses the same half plus one as MatchIsOver, so 12 legs read as first to 7.
        return Format(QStringLiteral("%d legs, or first to %d legs"), {FBestOfLegs, FBestOfLegs / 2 + 1});
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        return Format(QStringLiteral("%d sets, %d legs."), {FBestOfSets, FBestOfLegs});
    case TGameType::gtCricket:
    case TGameType::gtTriples:
        break;
    }
    return {};
}

}  // namespace qov
