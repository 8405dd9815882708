/*
 * Takes a visit from the entered number to the sheet: InsertScore checks it, CountVisit books it,
 * and then either the row is written or, at 0 points left, AskDartsUsed settles the darts before
 * LegWon. A checkout given up is booked out again by the same CountVisit. The set-up methods end
 * in InitNewLeg, which takes the points left from FStartPoints, so the start must be set before
 * it. One pointer shared by all sheets names the one whose darts question is open, so an answer
 * sent to another sheet still reaches it.
 */
#include "domain/scoring/ScoreSheet.h"

#include "domain/scoring/SavedLegState.h"
#include "domain/scoring/ScoreRules.h"
#include "domain/scoring/SheetMessages.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <utility>

namespace qov {

namespace {

// The sheet whose darts question is on screen; only one can be open.
ScoreSheet* GOpenDartsQuestion = nullptr;

}  // namespace

ScoreSheet::ScoreSheet(View AView)
{
    InitNewLeg();
    // The control that shows the sheet is itself still being built.
    FView = std::move(AView);
}

ScoreSheet::~ScoreSheet()
{
    // A sheet destroyed during its own question would otherwise leave AnswerDartsQuestion a
    // dangling pointer.
    if (GOpenDartsQuestion == this)
        GOpenDartsQuestion = nullptr;
    // The opponent outlives this sheet only briefly, but must not keep a
    // dangling reference.
    if (FOpponentGrid && FOpponentGrid->FOpponentGrid == this)
        FOpponentGrid->FOpponentGrid = nullptr;
}

void ScoreSheet::SetGameFormat(int AValue)
{
    if (AValue == 0)
        AValue = 501;
    // A start beyond what a leg can hold would make the points left wrap.
    AValue = std::clamp(AValue, 0, MaxLegPoints);
    // Setting the same format again in the middle of a leg must not put the points left back to
    // the start.
    if (AValue == FGameFormat)
        return;
    FGameFormat = AValue;
    FStartPoints = AValue;
    FPointsLeft = AValue;
}

void ScoreSheet::SetRows(int AValue)
{
    // The cells of the running leg keep their number of rows; InitNewLeg applies the new one.
    FRows = std::max(1, AValue);
    Repaint();
    if (FView.RowsChanged)
        FView.RowsChanged();
}

void ScoreSheet::Repaint()
{
    if (FView.Repaint)
        FView.Repaint();
}

QString ScoreSheet::Cell(int ACol, int ARow) const
{
    if (ARow < 0 || ARow >= RowCount() || ACol < 0 || ACol > 1)
        return {};
    return FCells[ARow][ACol];
}

void ScoreSheet::SelectCell(int ACol, int ARow)
{
    FSelCol = std::clamp(ACol, 0, 1);
    // The inner max keeps the upper bound at 0 for a sheet without rows, because std::clamp needs
    // bounds in order.
    FSelRow = std::clamp(ARow, 0, std::max(0, RowCount() - 1));
}

void ScoreSheet::SetCell(int ACol, int ARow, const QString& AText)
{
    if (ARow >= 0 && ARow < RowCount() && ACol >= 0 && ACol <= 1)
        FCells[ARow][ACol] = AText;
}

void ScoreSheet::SetRowCount(int ACount)
{
    // Remaining rows keep their texts and added ones are empty. The cap means that NewLine adds
    // nothing to a sheet of MaxLegVisits rows.
    FCells.resize(std::clamp(ACount, 0, MaxLegVisits));
    SelectCell(FSelCol, FSelRow);
}

void ScoreSheet::EmptyCells()
{
    for (auto& row : FCells)
        row = {};
}

int ScoreSheet::LastFilledRow() const
{
    // Searching from the bottom skips the blank rows a leg starts with; only the score column
    // decides.
    for (int row = RowCount() - 1; row >= 0; --row)
        if (!FCells[row][0].isEmpty())
            return row;
    return -1;
}

void ScoreSheet::RaiseUpdateData()
{
    if (FOnUpdateData)
        FOnUpdateData(*this);
}

void ScoreSheet::CountVisit(int AScore, int ADarts, int ADelta)
{
    // A visit of 100 in 3 darts from 501 leaves 401 and adds one ton; the same call with -1
    // restores all of it, provided the ton thresholds have not changed in between.
    FPointsLeft -= ADelta * AScore;
    FTotalInLeg += ADelta * AScore;
    FDartsUsed += ADelta * ADarts;
    FTotalPoints += ADelta * AScore;
    FTotalDarts += ADelta * ADarts;
    if (AScore >= FTonValue && AScore < FTonPlusValue)
        FTons += ADelta;
    else if (AScore >= FTonPlusValue && AScore < FMaximumValue)
        FTonPlus += ADelta;
    else if (AScore == FMaximumValue)
        FMaximums += ADelta;
}

bool ScoreSheet::TakeVisit(int AScore)
{
    if (FOnScoreEntered)
        FOnScoreEntered(*this, AScore);
    if (FOnScoreDone)
        FOnScoreDone(*this, AScore);
    return true;
}

bool ScoreSheet::RefuseVisit()
{
    if (FOnNoScore)
        FOnNoScore(*this);
    return false;
}

bool ScoreSheet::CancelCheckout()
{
    FGameShot = false;
    FSetEnd = false;
    FMatchend = false;
    return RefuseVisit();
}

// --- Set-up and reset --------------------------------------------------------

void ScoreSheet::InitMatch(int AStartfrom, int AGametyp, int AMatchtyp, int APlayertyp, int ABestOfLegs,
                           int ABestOfSets, bool APlayallLegs, bool ASetactive, bool AStartmatch)
{
    SetGameFormat(AStartfrom);
    // SetGameFormat returns early for an unchanged format, so the start is set here as well. A
    // start of 0 is stored as 0 and becomes 501 in InitNewLeg.
    FStartPoints = std::clamp(AStartfrom, 0, MaxLegPoints);
    FGameType = GameTypeFromIndex(AGametyp, ASetactive);
    FMatchType = MatchTypeFromIndex(AMatchtyp);
    FPlayerType = PlayerTypeFromIndex(APlayertyp);
    FTieBreak = false;
    FPlayalllegs = APlayallLegs;
    FStartedMatch = AStartmatch;
    FBestOfLegs = ABestOfLegs;
    FIsSetActive = ASetactive;
    // Without sets the earlier best-of-sets value stays as it was.
    if (ASetactive)
        FBestOfSets = ABestOfSets;
}

void ScoreSheet::InitNewMatch()
{
    FGameFormat = 501;
    FStartPoints = 501;
    FGameType = TGameType::gtLegMatch;
    FMatchType = TMatchType::mtSingles;
    FTotalegswon = 0;
    FPlayerName = QStringLiteral("Player");
    FPlayerCountry.clear();
    FPlayerId = 0;
    FIsSetActive = false;
    FTieBreak = false;
    FPairPlayer1 = 0;
    FPairPlayer2 = 0;
    FTeamPlayer1 = 0;
    FTeamPlayer2 = 0;
    FTeamPlayer3 = 0;
    FTeamPlayer4 = 0;
    FTeamPlayer5 = 0;
    FTeamId = 0;
    FMatchID = 0;
    // The leg comes last because it raises OnUpdateData, whose handler should find the match
    // counters already cleared.
    ResetMatchCounters();
    InitNewLeg();
}

void ScoreSheet::InitNewLeg()
{
    // SetRowCount keeps the texts of remaining rows, so without this the visits of the last leg
    // would show in the new one.
    EmptyCells();
    SetRowCount(FRows);
    FCurrentPos = 0;
    FTotalInLeg = 0;
    FDartsUsed = 0;
    if (FStartPoints == 0)
        FStartPoints = 501;
    FPointsLeft = FStartPoints;
    SelectCell(0, 0);
    Repaint();
    RaiseUpdateData();
}

void ScoreSheet::InitRestartMatch()
{
    FStartPoints = FGameFormat;
    ResetMatchCounters();
    InitNewLeg();
}

void ScoreSheet::ResetMatchCounters()
{
    ClearMatchStats();
    FLegsWon = 0;
    FSetsWon = 0;
    FAverage = QStringLiteral("0.00");
    FSetEnd = false;
    FMatchend = false;
    FGameShot = false;
    // 0 stands for an unlimited format, so the best-of values have to be set after a reset, not
    // before it.
    FBestOfLegs = 0;
    FBestOfSets = 0;
    FLegNum = 0;
    FScoresEntered = 0;
    FAutodarts = 0;
    FLastscored.clear();
}

void ScoreSheet::ResetOpponent()
{
    if (FOpponentGrid)
        FOpponentGrid->InitNewLeg();
}

void ScoreSheet::Clear()
{
    EmptyCells();
    Repaint();
}

void ScoreSheet::NewLine()
{
    SetRowCount(RowCount() + 1);
    Repaint();
}

void ScoreSheet::Removeline()
{
    if (RowCount() == 0)
        return;
    SetRowCount(RowCount() - 1);
    Repaint();
}

void ScoreSheet::UpdateTheData()
{
    RaiseUpdateData();
}

void ScoreSheet::LegsWonInc()
{
    ++FLegsWon;
    ++FTotalegswon;
}

void ScoreSheet::SetsWonInc()
{
    ++FSetsWon;
}

// --- Rules ---------------------------------------------------------------------

bool ScoreSheet::IsScoreLegal(int iScore)
{
    if (IsLegalScoreValue(iScore))
        return true;
    ShowSheetMessage(NotLegalScoreText(iScore));
    return false;
}

bool ScoreSheet::IsOutShotLegal(int iScore, bool bSilent)
{
    if (IsLegalOutshotValue(iScore))
        return true;
    if (!bSilent && IsReportedIllegalOutshot(iScore))
        ShowSheetMessage(NotLegalOutshotText(iScore));
    return false;
}

int ScoreSheet::NumOfDartsOutshot(int iScore)
{
    // The qualifier is needed: the bare name would find this member again and recurse without end.
    return qov::NumOfDartsOutshot(iScore);
}

int ScoreSheet::NumOfDartsCheckout(int iScore)
{
    return qov::NumOfDartsCheckout(iScore);
}

// --- Queries ---------------------------------------------------------------------

int ScoreSheet::Lastscore() const
{
    const int row = LastFilledRow();
    // -1 marks a sheet without visits, since 0 is a score that can be thrown.
    return row < 0 ? -1 : FCells[row][0].toInt();
}

int ScoreSheet::GetCurrentpos() const
{
    // An untouched leg gives 0. Otherwise the result is the row after the last filled one, so
    // filled rows 0 to 2 give 3, and booked points or darts without a filled row give 1.
    if (FPointsLeft == FGameFormat && FDartsUsed == 0)
        return 0;
    const int row = LastFilledRow();
    return row < 0 ? 1 : row + 1;
}

int ScoreSheet::CurrentPlayer(int ARow, int APlayerId) const
{
    // Triples give the partner's place (0 to 2), the other match types a player id. In doubles,
    // row 3 belongs to FPairPlayer2.
    switch (FMatchType) {
    case TMatchType::mtDoubles:
        return ARow % 2 == 0 ? FPairPlayer1 : FPairPlayer2;
    case TMatchType::mtTriples:
        return WhoThrowsTriples(ARow);
    default:
        return APlayerId > 0 ? APlayerId : FPlayerId;
    }
}

// --- Entry -------------------------------------------------------------------------

bool ScoreSheet::InsertScore(int AScore, int ADarts, int ARow, bool AEdit)
{
    // The computer's spare darts hold for the one visit they were given for.
    const int autoplaySpare = std::exchange(FAutoplaySpareDarts, 0);
    // A bust and a score that leaves 1 are refused without a word; only then
    // is the score itself checked (and named when it is no score). The points
    // left are worked out wide, so that no typed number overflows them.
    const qint64 left = qint64(FPointsLeft) - AScore;
    // With 32 left, 33 leaves -1 and 31 leaves 1, and both stop before IsScoreLegal can show a
    // box. A negative score raises the points left, so it is IsScoreLegal that catches it.
    if (left < 0 || left == 1 || !IsScoreLegal(AScore))
        return RefuseVisit();
    // Corrections have passed the checks above too, which is why the old score must already be
    // back in FPointsLeft when they arrive.
    if (ARow != -1)
        return CorrectRow(AScore, ARow);
    // Tested before anything is booked, so a refusal has nothing to take back. 159 is a legal
    // score, for example, but not a finish.
    if (AScore == FPointsLeft && !IsOutShotLegal(AScore, false))
        return RefuseVisit();

    // SetRowCount stops at MaxLegVisits, so a position beyond it would have no row to write to.
    if (FCurrentPos < 0 || FCurrentPos >= MaxLegVisits)
        return RefuseVisit();
    if (FCurrentPos + 1 > RowCount())
        SetRowCount(FCurrentPos + 1);
    SelectCell(FSelCol, FCurrentPos);

    // Kept so that a cancelled checkout restores the count whether or not AEdit left it alone.
    const int enteredBefore = FScoresEntered;
    CountVisit(AScore, ADarts, 1);
    if (!AEdit)
        ++FScoresEntered;

    if (FPointsLeft == 0) {
        // The visit is already booked while the question is open, so its handlers see 0 points
        // left. A negative result books the visit out again.
        const int spare = FAutoplayOn ? autoplaySpare : AskDartsUsed(AScore);
        if (spare < 0) {
            CountVisit(AScore, ADarts, -1);
            FScoresEntered = enteredBefore;
            return CancelCheckout();
        }
        LegWon(AScore, spare, false);
        return true;
    }

    // Written after the booking, so that the second column shows what is left after the visit: 60
    // from 501 gives 60 and 441.
    SetCell(0, FCurrentPos, QString::number(AScore));
    SetCell(1, FCurrentPos, QString::number(FPointsLeft));
    SelectCell(0, FCurrentPos);
    Repaint();
    // Handlers of OnUpdateData still find FCurrentPos on the row just filled; those called by
    // TakeVisit find it on the next one.
    RaiseUpdateData();
    ++FCurrentPos;
    Repaint();
    return TakeVisit(AScore);
}

// --- The darts question ----------------------------------------------------------------

bool ScoreSheet::DartsQuestionOpen()
{
    return GOpenDartsQuestion != nullptr;
}

void ScoreSheet::AnswerDartsQuestion(int ADarts)
{
    // The answer goes to the sheet that asks, whichever sheet got the message.
    if (!GOpenDartsQuestion)
        return;
    // Stored before the dialog closes, because AskDartsUsed reads it as soon as chooseDarts
    // returns.
    GOpenDartsQuestion->FAutodarts = ADarts;
    qov::Dialogs().closeActive();
}

int ScoreSheet::AskDartsUsed(int ACheckout)
{
    // Darts given beforehand are taken without asking, but only as many as
    // the checkout can have been thrown with: otherwise it is refused.
    if (FCheckoutDarts >= 1 && FCheckoutDarts <= 3)
        return IsPossibleCheckout(ACheckout, FCheckoutDarts) ? 3 - FCheckoutDarts : -1;
    qov::DartsRequest request;
    request.text = QStringLiteral("Number of darts");
    request.fewest = NumOfDartsOutshot(ACheckout);
    request.onShown = [this] {
        if (FOnDartsUsedShow)
            FOnDartsUsedShow(*this);
    };

    // Putting the earlier pointer back, rather than null, keeps an outer question reachable if
    // questions nest.
    ScoreSheet* const outer = GOpenDartsQuestion;
    GOpenDartsQuestion = this;
    const std::optional<int> answer = qov::Dialogs().chooseDarts(request);
    GOpenDartsQuestion = outer;

    // A count from AnswerDartsQuestion wins over the dialog's own answer. No answer becomes 0,
    // which is refused below just like the 4 that cancels.
    const int darts = FAutodarts != 0 ? FAutodarts : answer.value_or(0);
    // Cleared at once, or the next checkout would take this count as its answer.
    FAutodarts = 0;
    if (!IsPossibleCheckout(ACheckout, darts))
        return -1;
    // A checkout of 100 answered with 2 gives 1 spare dart; answered with 1 it has already been
    // refused.
    return 3 - darts;
}

}  // namespace qov
