/*
 * Keeps one side's darts leg as rows of two texts, the score and the points left, next to the
 * running counters. InsertScore checks a visit, books it with CountVisit, then either writes the
 * row or, at zero points left, asks for the darts used and hands over to LegWon. Ordinary visits
 * end in TakeVisit and refused ones in RefuseVisit, which tell the window through optional
 * callbacks. All sheets share the pointer to the one whose darts question is open, so an answer
 * may arrive through any of them. Resets set the start points first, as InitNewLeg derives the
 * points left from them.
 */
#include "scoring/sheet/ScoreSheet.h"

#include "platform/Dialogs.h"
#include "scoring/rules/ScoreRules.h"
#include "scoring/sheet/SheetMessages.h"

namespace qov {

namespace {

// The sheet whose darts question is on screen; only one can be open.
ScoreSheet* GOpenDartsQuestion = nullptr;

}  // namespace

// Virtual calls in a constructor stay in this class, so Repaint does nothing here, and
// OnUpdateData is still unset: this first reset goes unheard.
ScoreSheet::ScoreSheet()
{
    InitNewLeg();
}

ScoreSheet::~ScoreSheet()
{
    if (GOpenDartsQuestion == this)
        GOpenDartsQuestion = nullptr;
    // The opponent outlives this sheet only briefly, but must not keep a
    // dangling reference.
    if (OpponentGrid && OpponentGrid->OpponentGrid == this)
        OpponentGrid->OpponentGrid = nullptr;
}

void ScoreSheet::SetGameFormat(int AValue)
{
    if (AValue == 0)
        AValue = 501;
    // Setting the same format again must not disturb a running leg: with 501 set and 320 left,
    // another 501 keeps the 320.
    if (AValue == FGameFormat)
        return;
    FGameFormat = AValue;
    StartPoints = AValue;
    PointsLeft = AValue;
}

// Only stores the number; the rows on the sheet change when InitNewLeg next applies it.
void ScoreSheet::SetRows(int AValue)
{
    FRows = std::max(1, AValue);
    Repaint();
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
    // The inner maximum keeps the upper bound at 0 for a sheet without rows, since std::clamp
    // needs its bounds in order.
    FSelRow = std::clamp(ARow, 0, std::max(0, RowCount() - 1));
}

void ScoreSheet::SetCell(int ACol, int ARow, const QString& AText)
{
    if (ARow >= 0 && ARow < RowCount() && ACol >= 0 && ACol <= 1)
        FCells[ARow][ACol] = AText;
}

void ScoreSheet::SetRowCount(int ACount)
{
    FCells.resize(std::max(0, ACount));
    // Selecting the same cell again clamps it to the new size: row 6 becomes row 4 when five rows
    // remain.
    SelectCell(FSelCol, FSelRow);
}

void ScoreSheet::EmptyCells()
{
    for (auto& row : FCells)
        row = {};
}

int ScoreSheet::LastFilledRow() const
{
    for (int row = RowCount() - 1; row >= 0; --row)
        if (!FCells[row][0].isEmpty())
            return row;
    return -1;
}

void ScoreSheet::RaiseUpdateData()
{
    if (OnUpdateData)
        OnUpdateData(*this);
}

// To take a visit back, score, darts and the ton limits must be the same as when it was added, or
// the counters drift.
void ScoreSheet::CountVisit(int AScore, int ADarts, int ADelta)
{
    PointsLeft -= ADelta * AScore;
    TotalInLeg += ADelta * AScore;
    DartsUsed += ADelta * ADarts;
    TotalPoints += ADelta * AScore;
    TotalDarts += ADelta * ADarts;
    // A visit counts in one band at most. With the default limits 100 to 139 is a ton, 140 to 179
    // a ton plus and exactly 180 a maximum.
    if (AScore >= TonValue && AScore < TonPlusValue)
        Tons += ADelta;
    else if (AScore >= TonPlusValue && AScore < MaximumValue)
        TonPlus += ADelta;
    else if (AScore == MaximumValue)
        Maximums += ADelta;
}

bool ScoreSheet::TakeVisit(int AScore)
{
    if (OnScoreEntered)
        OnScoreEntered(*this, AScore);
    if (OnScoreDone)
        OnScoreDone(*this, AScore);
    return true;
}

bool ScoreSheet::RefuseVisit()
{
    if (OnNoScore)
        OnNoScore(*this);
    return false;
}

bool ScoreSheet::CancelCheckout()
{
    GameShot = false;
    SetEnd = false;
    Matchend = false;
    return RefuseVisit();
}

// --- Set-up and reset --------------------------------------------------------

void ScoreSheet::InitMatch(int AStartfrom, int AGametyp, int AMatchtyp, int APlayertyp, int ABestOfLegs,
                           int ABestOfSets, bool APlayallLegs, bool ASetactive, bool AStartmatch)
{
    SetGameFormat(AStartfrom);
    // Needed because SetGameFormat returns early for an unchanged format. A start of 0 is stored
    // as 0 here, and InitNewLeg turns it into 501.
    StartPoints = AStartfrom;
    GameType = GameTypeFromIndex(AGametyp, ASetactive);
    MatchType = MatchTypeFromIndex(AMatchtyp);
    PlayerType = PlayerTypeFromIndex(APlayertyp);
    TieBreak = false;
    Playalllegs = APlayallLegs;
    StartedMatch = AStartmatch;
    BestOfLegs = ABestOfLegs;
    IsSetActive = ASetactive;
    if (ASetactive)
        BestOfSets = ABestOfSets;
}

void ScoreSheet::InitNewMatch()
{
    FGameFormat = 501;
    StartPoints = 501;
    GameType = TGameType::gtLegMatch;
    MatchType = TMatchType::mtSingles;
    Totalegswon = 0;
    PlayerName = QStringLiteral("Player");
    PlayerCountry.clear();
    PlayerId = 0;
    IsSetActive = false;
    TieBreak = false;
    PairPlayer1 = 0;
    PairPlayer2 = 0;
    TeamPlayer1 = 0;
    TeamPlayer2 = 0;
    TeamPlayer3 = 0;
    TeamPlayer4 = 0;
    TeamPlayer5 = 0;
    TeamId = 0;
    MatchID = 0;
    // Comes before InitNewLeg, whose OnUpdateData should already show the cleared match counters.
    ResetMatchCounters();
    InitNewLeg();
}

void ScoreSheet::InitNewLeg()
{
    // Resizing keeps the text of the rows that stay, so they are emptied first.
    EmptyCells();
    SetRowCount(FRows);
    CurrentPos = 0;
    TotalInLeg = 0;
    DartsUsed = 0;
    if (StartPoints == 0)
        StartPoints = 501;
    PointsLeft = StartPoints;
    SelectCell(0, 0);
    Repaint();
    RaiseUpdateData();
}

void ScoreSheet::InitRestartMatch()
{
    StartPoints = FGameFormat;
    ResetMatchCounters();
    InitNewLeg();
}

void ScoreSheet::ResetMatchCounters()
{
    ClearMatchStats();
    LegsWon = 0;
    SetsWon = 0;
    Average = QStringLiteral("0.00");
    SetEnd = false;
    Matchend = false;
    GameShot = false;
    BestOfLegs = 0;
    BestOfSets = 0;
    LegNum = 0;
    FScoresEntered = 0;
    // A leftover answer would be taken as the reply to the next darts question without regard to
    // the button pressed.
    Autodarts = 0;
    Lastscored.clear();
}

void ScoreSheet::ResetOpponent()
{
    if (OpponentGrid)
        OpponentGrid->InitNewLeg();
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
    ++LegsWon;
    ++Totalegswon;
}

void ScoreSheet::SetsWonInc()
{
    ++SetsWon;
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
    // The qualifier picks the free function; the bare name would find this method and recurse
    // without end.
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
    // -1 tells an empty sheet from a last visit that scored 0.
    return row < 0 ? -1 : FCells[row][0].toInt();
}

// Gives 0 for an untouched leg, otherwise the row after the last filled one: rows 0 to 2 filled
// give 3. With counters moved but no row filled it gives 1.
int ScoreSheet::GetCurrentpos() const
{
    if (PointsLeft == FGameFormat && DartsUsed == 0)
        return 0;
    const int row = LastFilledRow();
    return row < 0 ? 1 : row + 1;
}

// Pairs take turns by row, the first player on even rows. Outside doubles and triples a positive
// APlayerId wins over the sheet's own player.
int ScoreSheet::CurrentPlayer(int ARow, int APlayerId) const
{
    switch (MatchType) {
    case TMatchType::mtDoubles:
        return ARow % 2 == 0 ? PairPlayer1 : PairPlayer2;
    case TMatchType::mtTriples:
        return WhoThrowsTriples(ARow);
    default:
        return APlayerId > 0 ? APlayerId : PlayerId;
    }
}

// --- Entry -------------------------------------------------------------------------

bool ScoreSheet::InsertScore(int AScore, int ADarts, int ARow, bool AEdit)
{
    // A leg ends on a double, so 1 point left could never be finished. With 40 left, 39 and 41 are
    // refused, 38 goes on and 40 is a checkout. This test comes first, so the illegal score
    // message appears only for scores that fit.
    const int left = PointsLeft - AScore;
    if (left < 0 || left == 1 || !IsScoreLegal(AScore))
        return RefuseVisit();
    if (ARow != -1)
        return CorrectRow(AScore, ARow);
    if (AScore == PointsLeft && !IsOutShotLegal(AScore, false))
        return RefuseVisit();

    if (CurrentPos + 1 > RowCount())
        SetRowCount(CurrentPos + 1);
    SelectCell(FSelCol, CurrentPos);

    // Remembered rather than counted down on a cancel, because a visit with AEdit set is not
    // counted at all.
    const int enteredBefore = FScoresEntered;
    CountVisit(AScore, ADarts, 1);
    if (!AEdit)
        ++FScoresEntered;

    if (PointsLeft == 0) {
        // The visit is already booked, so a handler called while the question is open sees 0
        // points left. Autoplay is not asked and counts no spare darts.
        const int spare = AutoplayOn ? 0 : AskDartsUsed(AScore);
        if (spare < 0) {
            // Takes back the booking above: a cancelled checkout of 32 returns from 0 to 32 left.
            // No cell has been written yet, so none needs clearing.
            CountVisit(AScore, ADarts, -1);
            FScoresEntered = enteredBefore;
            return CancelCheckout();
        }
        LegWon(AScore, spare, false);
        return true;
    }

    SetCell(0, CurrentPos, QString::number(AScore));
    // PointsLeft is already reduced: 60 from 501 writes 60 and 441.
    SetCell(1, CurrentPos, QString::number(PointsLeft));
    SelectCell(0, CurrentPos);
    Repaint();
    RaiseUpdateData();
    // Moves on only after OnUpdateData, whose handler still sees the row just written as current;
    // the handlers in TakeVisit see the next one.
    ++CurrentPos;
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
    // Stored before the dialog is closed, so that AskDartsUsed finds it when choose returns.
    GOpenDartsQuestion->Autodarts = ADarts;
    qov::Dialogs().closeActive();
}

int ScoreSheet::AskDartsUsed(int ACheckout)
{
    const int fewest = NumOfDartsOutshot(ACheckout);
    qov::ChoiceRequest request;
    request.text = QStringLiteral("Number of darts");
    request.buttons = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("Cancel")};
    // Buttons below the fewest darts possible are off: a checkout needing two darts disables only
    // the first.
    request.enabled = {fewest <= 1, fewest <= 2, fewest <= 3, true};
    request.defaultIndex = 3;
    request.cancelIndex = 3;
    request.onShown = [this] {
        if (OnDartsUsedShow)
            OnDartsUsedShow(*this);
    };

    // choose runs while other code can act, so an earlier question's sheet is saved and put back
    // afterwards.
    ScoreSheet* const outer = GOpenDartsQuestion;
    GOpenDartsQuestion = this;
    const int pressed = qov::Dialogs().choose(request);
    GOpenDartsQuestion = outer;

    int darts = 0;
    // A sent answer wins over the button, as closing the dialog from outside reports no button. An
    // answer of 4 falls outside 1 to 3 below and so cancels.
    if (Autodarts != 0)
        darts = Autodarts;
    else if (pressed >= 0 && pressed <= 2 && request.enabled[pressed])
        darts = pressed + 1;
    Autodarts = 0;
    if (darts < 1 || darts > 3)
        return -1;
    // Two darts used leave 1 spare.
    return 3 - darts;
}

}  // namespace qov
