// The end of a leg, a set and a match on the sheet that won the leg.

#include "scoring/sheet/ScoreSheet.h"

#include "core/util/MessageBoxes.h"
#include "scoring/sheet/SavedLegState.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"
#include "scoring/rules/ScoreRules.h"
#include "scoring/sheet/SheetMessages.h"

namespace qov {

namespace {

// Game types for which LegWon, after a finished set, may clear the match figures and raises
// OnChangeCountyplayer.
bool IsTeamRoundType(TGameType AType)
{
    return AType == TGameType::gtCounty || AType == TGameType::gtSuperLeague || AType == TGameType::gtCelticCup
        || AType == TGameType::gtSuperLeaguePairs;
}

bool IsX01Type(TGameType AType)
{
    return AType != TGameType::gtCricket && AType != TGameType::gtTriples;
}

}  // namespace

// Runs on the sheet of the side that won the leg, in a fixed order: close the visit, count the
// leg, test set and match, raise the events, then set up both sheets for the next leg. The winning
// visit has to be in the dart counters already, as three darts.
void ScoreSheet::LegWon(int AScore, int ASpareDarts, bool AFromCorrection)
{
    // Only thrown darts count: five visits make 15 darts, and a checkout with one dart to spare
    // leaves 14 for BestLeg.
    TotalDarts -= ASpareDarts;
    DartsUsed -= ASpareDarts;

    // After a correction the last filled row already holds the checkout.
    int checkoutRow = CurrentPos;
    if (AFromCorrection) {
        checkoutRow = LastFilledRow();
    } else {
        SetCell(0, CurrentPos, QString::number(AScore));
        SetCell(1, CurrentPos, QStringLiteral("0"));
        SelectCell(0, CurrentPos);
        Repaint();
        RaiseUpdateData();
    }

    if (OnBeforeLegEnd)
        OnBeforeLegEnd(*this);

    if (AScore > HighestOutshot && IsLegalOutshotValue(AScore))
        HighestOutshot = AScore;
    // 0 stands for no leg won yet, so the first leg sets it whatever its length.
    if (BestLeg == 0 || DartsUsed < BestLeg)
        BestLeg = DartsUsed;

    GameShot = true;
    // Kept for OnScoreEntered, which is raised after the new leg is set up but still gets the
    // checkout row as CurrentPos.
    const int rememberedPos = CurrentPos;
    FMatchEndRaised = false;

    switch (GameType) {
    case TGameType::gtLegMatch:
    case TGameType::gtPremier:
        CountLeg();
        // Asked before the match-end test because MatchIsOver applies other rules to a leg match
        // once TieBreak is set. The Premier type never gets the question.
        OfferTieBreak();
        CheckMatchEnd();
        RaiseLegEnd(OnLegEnd, LegEndId(checkoutRow), AScore);
        break;
    case TGameType::gtSetMatch:
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        CountLeg();
        // When this ends the set, the set is counted and the legs are back at 0 before the leg
        // events, so their backup records hold the score after the set.
        CheckSetEnd(checkoutRow);
        RaiseLegEnd(OnLegEnd, LegEndId(checkoutRow), AScore);
        break;
    case TGameType::gtTeam:
    case TGameType::gtSixNations:
        CountLeg();
        CheckMatchEnd();
        RaiseLegEnd(OnLegEnd, LegEndId(checkoutRow), AScore);
        break;
    case TGameType::gtCricket:
    case TGameType::gtTriples:
        break;
    }

    RaiseLegEnd(OnLegEndEx, LegEndExId(checkoutRow), AScore);

    // The match-end notice; a deciding set that ended the match has given it
    // already.
    if (OnMatchEnd && !FMatchEndRaised && IsX01Type(GameType)) {
        // CheckMatchEnd may have set Matchend, but it raises no event; that happens here. Set
        // types can still be tested after their legs were cleared, as MatchIsOver looks only at
        // their sets.
        if (UpdatesBeforeEndTest(true))
            RaiseUpdateData();
        if (MatchIsOver()) {
            if (GameType == TGameType::gtPremier)
                RaiseUpdateData();
            Matchend = true;
            FMatchEndRaised = true;
            OnMatchEnd(*this, MatchID);
        }
    }

    // Has to be read before InitNewLeg, after which the sheet no longer holds the visits of the
    // leg.
    Lastscored = GetScoreTextFromGrid(QStringLiteral(","));
    if (OpponentGrid) {
        OpponentGrid->Lastscored = OpponentGrid->GetScoreTextFromGrid(QStringLiteral(","));
        OpponentGrid->InitNewLeg();
        OpponentGrid->Repaint();
    }
    InitNewLeg();
    Repaint();

    CurrentPos = rememberedPos;
    if (OnScoreEntered)
        OnScoreEntered(*this, AScore);
    CurrentPos = 0;
    if (OnScoreDone)
        OnScoreDone(*this, AScore);

    const int setsBoth = SetsWon + (OpponentGrid ? OpponentGrid->SetsWon : 0);
    if (SetEnd && IsTeamRoundType(GameType)) {
        // The figures are cleared only while sets remain: with 12 sets they go after set 11 but
        // stay after set 12, when the match is over.
        if (Resetstats && setsBoth < BestOfSets) {
            ClearMatchStats();
            if (OpponentGrid)
                OpponentGrid->ClearMatchStats();
        }
        if (OnChangeCountyplayer)
            OnChangeCountyplayer(*this, setsBoth);
        SetEnd = false;
    }

    // With BestOfLegs 9 this is raised at LegNum 8 with the legs level, when one leg decides.
    if (GameType == TGameType::gtTeam && LegNum == BestOfLegs - 1 && OpponentGrid
        && LegsWon == OpponentGrid->LegsWon && OnTeamTieBreak)
        OnTeamTieBreak(*this);
}

// LegNum belongs to the match, so it is copied to the opponent and not counted there separately.
void ScoreSheet::CountLeg()
{
    LegsWonInc();
    ++LegNum;
    if (OpponentGrid)
        OpponentGrid->LegNum = LegNum;
}

// Leaves LegsWon and SetsWon alone, since those carry the match result.
void ScoreSheet::ClearMatchStats()
{
    TotalPoints = 0;
    TotalDarts = 0;
    Tons = 0;
    TonPlus = 0;
    Maximums = 0;
    HighestOutshot = 0;
    BestLeg = 0;
    Pentpoints = 0;
}

// Asked when one leg or set remains and the sides are level, such as 2-2 in a best of 5. Leg
// matches need an odd BestOfLegs and Askfortieinlegs as well.
void ScoreSheet::OfferTieBreak()
{
    const int oppLegs = OpponentGrid ? OpponentGrid->LegsWon : 0;
    const int oppSets = OpponentGrid ? OpponentGrid->SetsWon : 0;
    bool offer = false;
    if (GameType == TGameType::gtLegMatch) {
        offer = (MatchType == TMatchType::mtSingles || MatchType == TMatchType::mtDoubles
                 || MatchType == TMatchType::mtTriples)
            && BestOfLegs > 0 && BestOfLegs % 2 != 0 && LegsWon + oppLegs == BestOfLegs - 1 && LegsWon == oppLegs
            && Askfortieinlegs;
    } else if (GameType == TGameType::gtSetMatch) {
        offer = SetsWon + oppSets == BestOfSets - 1 && SetsWon == oppSets;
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
        TieBreak = true;
        if (OnSetTiebreak)
            OnSetTiebreak(*this);
        // Both sheets need the flag, since either may win the next leg and run LegWon.
        if (OpponentGrid)
            OpponentGrid->TieBreak = true;
    } else if (OnRejectTieBreak) {
        OnRejectTieBreak(*this);
    }
}

// Only reads the counts, so LegWon can ask again after CheckMatchEnd. A format count of 0 means no
// limit, except for Six Nations, which then plays a fixed number of legs.
bool ScoreSheet::MatchIsOver() const
{
    const int oppLegs = OpponentGrid ? OpponentGrid->LegsWon : 0;
    const int oppSets = OpponentGrid ? OpponentGrid->SetsWon : 0;
    const int legsBoth = LegsWon + oppLegs;
    const int setsBoth = SetsWon + oppSets;
    const int mostLegs = std::max(LegsWon, oppLegs);
    const int mostSets = std::max(SetsWon, oppSets);

    switch (GameType) {
    case TGameType::gtLegMatch:
        if (BestOfLegs <= 0)
            return false;
        // Two clear legs are needed, with a cap: a best of 5 ends at the latest with leg 11, which
        // follows 5-5.
        if (TieBreak)
            return (mostLegs >= qov::BestOfLegsValue(BestOfLegs) && std::abs(LegsWon - oppLegs) >= 2)
                || legsBoth >= BestOfLegs + 6;
        // Every leg of the format played ends the match, also level after an
        // even number of legs; before that the first to the winning count.
        return legsBoth >= BestOfLegs || (!Playalllegs && mostLegs >= LegsToWin(BestOfLegs));
    case TGameType::gtSetMatch:
        if (BestOfSets <= 0)
            return false;
        if (Playalllegs)
            return setsBoth >= BestOfSets;
        return mostSets >= LegsToWin(BestOfSets);
    case TGameType::gtTeam:
        return BestOfLegs > 0 && mostLegs >= LegsToWin(BestOfLegs);
    case TGameType::gtSixNations:
        if (BestOfLegs > 0)
            return mostLegs >= LegsToWin(BestOfLegs);
        return legsBoth >= SixNationsFixedLegs(PlayerType);
    case TGameType::gtPremier: {
        if (BestOfLegs <= 0)
            return false;
        if (Playalllegs)
            return legsBoth >= BestOfLegs;
        // With 12 legs, half is 6: the match ends at 7 legs for one side or at a 6-6 draw.
        const int half = BestOfLegs / 2;
        return mostLegs >= half + 1 || std::min(LegsWon, oppLegs) >= half;
    }
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        // All sets are played out, even when one side can no longer be caught.
        return BestOfSets > 0 && setsBoth >= BestOfSets;
    case TGameType::gtCricket:
    case TGameType::gtTriples:
        break;
    }
    return false;
}

// Says whether RaiseUpdateData goes out before the match-end test. ANotice is true for the test in
// LegWon and false for the one in CheckMatchEnd; Premier gets its update in LegWon itself, only
// once the match is over.
bool ScoreSheet::UpdatesBeforeEndTest(bool ANotice) const
{
    switch (GameType) {
    case TGameType::gtLegMatch:
    case TGameType::gtTeam:
        return BestOfLegs > 0;
    case TGameType::gtSetMatch:
        return BestOfSets > 0;
    case TGameType::gtSixNations:
        return ANotice;
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        return ANotice && BestOfSets > 0;
    case TGameType::gtPremier:
    case TGameType::gtCricket:
    case TGameType::gtTriples:
        break;
    }
    return false;
}

void ScoreSheet::CheckMatchEnd()
{
    if (!IsX01Type(GameType))
        return;
    if (UpdatesBeforeEndTest(false))
        RaiseUpdateData();
    Matchend = MatchIsOver();
    if (Matchend || GameType != TGameType::gtLegMatch || BestOfLegs <= 0 || !TieBreak)
        return;
    const int oppLegs = OpponentGrid ? OpponentGrid->LegsWon : 0;
    const int level = qov::BestOfLegsValue(BestOfLegs) - 1;
    // In a best of 5 this is 5-5, so the next leg reaches the cap in MatchIsOver.
    if (LegsWon == oppLegs && LegsWon + oppLegs == BestOfLegs + 5)
        qov::ShowInfo(FinalLegText());
    else if (LegsWon == level && oppLegs == level)
        qov::ShowInfo(TwoClearLegsText(level));
}

void ScoreSheet::CheckSetEnd(int ACheckoutRow)
{
    if (TieBreak) {
        DecidingSet();
        return;
    }
    const int oppLegs = OpponentGrid ? OpponentGrid->LegsWon : 0;
    bool ended = false;
    if (Playalllegs && BestOfLegs > 0) {
        ended = LegsWon + oppLegs >= BestOfLegs;
    } else {
        // Without a limit a set goes to three legs, as in a best of 5.
        const int need = BestOfLegs > 0 ? LegsToWin(BestOfLegs) : 3;
        ended = std::max(LegsWon, oppLegs) >= need;
    }
    if (!ended)
        return;

    // The winner of the last leg need not have won the set: when all 5 legs are played it may end
    // 2-3, and the opponent is given the set.
    if (!OpponentGrid || LegsWon > OpponentGrid->LegsWon)
        SetsWonInc();
    else
        OpponentGrid->SetsWonInc();
    SetEnd = true;
    // Tested before OnSetEnd so that its handler finds Matchend up to date; the legs are cleared
    // last so that it can still read them.
    CheckMatchEnd();
    if (OnSetEnd)
        OnSetEnd(*this, LegEndExId(ACheckoutRow), MatchID);
    OfferTieBreak();
    ClearLegsOfSet();
}

// Winning the tie-break set decides the match, so Matchend is set directly without MatchIsOver.
// For a best of 5 it takes two clear legs or leg 11, the one after 5-5.
void ScoreSheet::DecidingSet()
{
    // An unlimited set is played as a best of 5, the same count that ends
    // such a set outside a tie-break.
    const int bestOf = BestOfLegs > 0 ? BestOfLegs : 5;
    const int oppLegs = OpponentGrid ? OpponentGrid->LegsWon : 0;
    const int legsBoth = LegsWon + oppLegs;
    const bool won = (LegsWon >= qov::BestOfLegsValue(bestOf) && LegsWon - oppLegs >= 2)
        || legsBoth >= 2 * bestOf + 1;
    if (!won) {
        if (LegsWon == oppLegs && legsBoth == 2 * bestOf)
            qov::ShowInfo(FinalLegText());
        return;
    }
    Matchend = true;
    SetEnd = true;
    if (GameType != TGameType::gtLegMatch)
        SetsWonInc();
    ClearLegsOfSet();
    if (OnMatchEnd) {
        // Set before the call so that LegWon does not raise OnMatchEnd a second time.
        FMatchEndRaised = true;
        OnMatchEnd(*this, MatchID);
    }
}

void ScoreSheet::ClearLegsOfSet()
{
    LegsWon = 0;
    RaiseUpdateData();
    if (OpponentGrid) {
        OpponentGrid->LegsWon = 0;
        OpponentGrid->RaiseUpdateData();
    }
}

// Builds new backup records for each event; the one for the opponent is null when there is no
// opponent sheet.
void ScoreSheet::RaiseLegEnd(const TLegEndEvent& AEvent, int AId, int AOutshot)
{
    if (!AEvent)
        return;
    AEvent(*this, AId, MatchID, DartsUsed, AOutshot, FGameFormat, QDateTime::currentDateTime(), GetBackupRec(*this),
           OpponentGrid ? GetBackupRec(*OpponentGrid) : nullptr);
}

int ScoreSheet::LegEndId(int ACheckoutRow) const
{
    if (GameType == TGameType::gtTeam || GameType == TGameType::gtSixNations)
        return PlayerId;
    if (GameType == TGameType::gtSuperLeaguePairs)
        return CurrentPlayer(ACheckoutRow, 0);
    if (MatchType == TMatchType::mtTriples
        && (GameType == TGameType::gtLegMatch || GameType == TGameType::gtSetMatch))
        return CurrentPlayer(ACheckoutRow, 0);
    return PlayerId;
}

// Differs from LegEndId for triples: here the match type alone is enough, while LegEndId also
// needs a leg or set match.
int ScoreSheet::LegEndExId(int ACheckoutRow) const
{
    if (GameType == TGameType::gtSuperLeaguePairs || MatchType == TMatchType::mtTriples)
        return CurrentPlayer(ACheckoutRow, 0);
    return PlayerId;
}

// 0 passes as even too, so GetBestOfLegSetsText tests for unlimited first.
bool ScoreSheet::IsBestOfEvenLegs() const
{
    return (MatchType == TMatchType::mtSingles || MatchType == TMatchType::mtDoubles
            || MatchType == TMatchType::mtTriples)
        && GameType == TGameType::gtLegMatch && BestOfLegs % 2 == 0;
}

int ScoreSheet::BestOfLegsValue() const
{
    // The qualification reaches the free function; the bare name would find this method.
    return qov::BestOfLegsValue(BestOfLegs);
}

QString ScoreSheet::GetBestOfLegSetsText() const
{
    using qov::Format;
    switch (GameType) {
    case TGameType::gtLegMatch:
        if (BestOfLegs == 0)
            return QStringLiteral("Unlimited number of legs");
        if (IsBestOfEvenLegs())
            return Format(QStringLiteral("Play %d legs"), {BestOfLegs});
        return Format(QStringLiteral("Best of %d legs."), {BestOfLegs});
    case TGameType::gtSetMatch: {
        const QString sets = BestOfSets == 0 ? QStringLiteral("unlimited.") : QString::number(BestOfSets);
        return Format(QStringLiteral("Best of %s sets, %d legs."), {sets, BestOfLegs});
    }
    case TGameType::gtTeam:
        return Format(QStringLiteral("Best of %d legs."), {BestOfLegs});
    case TGameType::gtSixNations:
        if (BestOfLegs == 0)
            return Format(QStringLiteral("Play %d legs"), {SixNationsFixedLegs(PlayerType)});
        return Format(QStringLiteral("Best of %d legs."), {BestOfLegs});
    case TGameType::gtPremier:
        if (BestOfLegs <= 0)
            return QStringLiteral("Unlimited number of legs");
        return Format(QStringLiteral("%d legs, or first to %d legs"), {BestOfLegs, BestOfLegs / 2 + 1});
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        return Format(QStringLiteral("%d sets, %d legs."), {BestOfSets, BestOfLegs});
    case TGameType::gtCricket:
    case TGameType::gtTriples:
        break;
    }
    return {};
}

}  // namespace qov
