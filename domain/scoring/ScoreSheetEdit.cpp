// Corrections of earlier visits and undo to a snapshot.

#include "domain/scoring/ScoreSheet.h"

#include "domain/scoring/SheetMessages.h"
#include "platform/Dialogs.h"

namespace qov {

// What a correction changes, kept so that a refused or cancelled correction
// leaves the sheet exactly as it was.
struct ScoreSheet::Correction {
    // A full copy of both columns, because a correction rewrites the points left in the rows after
    // the changed one as well as the score itself.
    std::vector<std::array<QString, 2>> Cells;
    int PointsLeft = 0;
    int TotalInLeg = 0;
    int DartsUsed = 0;
    int TotalPoints = 0;
    int TotalDarts = 0;
    int Tons = 0;
    int TonPlus = 0;
    int Maximums = 0;
    int ScoresEntered = 0;
    int CurrentPos = 0;
    int SelRow = 0;
    int SelCol = 0;

    explicit Correction(const ScoreSheet& ASheet)
        : Cells(ASheet.FCells), PointsLeft(ASheet.FPointsLeft), TotalInLeg(ASheet.FTotalInLeg),
          DartsUsed(ASheet.FDartsUsed), TotalPoints(ASheet.FTotalPoints), TotalDarts(ASheet.FTotalDarts),
          Tons(ASheet.FTons), TonPlus(ASheet.FTonPlus), Maximums(ASheet.FMaximums),
          ScoresEntered(ASheet.FScoresEntered), CurrentPos(ASheet.FCurrentPos), SelRow(ASheet.FSelRow),
          SelCol(ASheet.FSelCol)
    {
    }

    // Puts the fields back directly and raises no event, so a caller that needs listeners told
    // calls RaiseUpdateData itself. Legs, sets, best leg and highest out are not held here, so
    // this can only take back a correction that has not reached LegWon.
    void RestoreTo(ScoreSheet& ASheet) const
    {
        ASheet.FCells = Cells;
        ASheet.FPointsLeft = PointsLeft;
        ASheet.FTotalInLeg = TotalInLeg;
        ASheet.FDartsUsed = DartsUsed;
        ASheet.FTotalPoints = TotalPoints;
        ASheet.FTotalDarts = TotalDarts;
        ASheet.FTons = Tons;
        ASheet.FTonPlus = TonPlus;
        ASheet.FMaximums = Maximums;
        ASheet.FScoresEntered = ScoresEntered;
        ASheet.FCurrentPos = CurrentPos;
        ASheet.FSelRow = SelRow;
        ASheet.FSelCol = SelCol;
        ASheet.Repaint();
    }
};

// Checks the new score against the current points left before touching the sheet, then takes the
// old visit off the counters and enters the new one through InsertScore. If that is refused, the
// snapshot brings the old visit back.
void ScoreSheet::EditScore(int iRow)
{
    if (iRow < 0 || iRow >= RowCount() || FCells[iRow][0].isEmpty())
        return;
    const int oldScore = FCells[iRow][0].toInt();

    qov::NumberInputRequest request;
    request.caption = QStringLiteral("Edit score");
    request.prompt = QStringLiteral("Enter correct score :");
    request.value = oldScore;
    request.minimum = 0;
    request.maximum = 999;
    // Only OK with a score in the box corrects the visit.
    request.emptyCancels = true;
    const std::optional<int> answer = qov::Dialogs().inputNumber(request);
    if (!answer)
        return;
    const int newScore = *answer;

    // The points left once the old visit is swapped for the new one. With 101 left, changing 60 to
    // 100 gives 101 + 60 - 100 = 61. A result of 1 is refused like a negative one, since no double
    // finishes it.
    const int left = FPointsLeft + oldScore - newScore;
    if (left < 0 || left == 1) {
        ShowSheetMessage(IllegalCorrectionText());
        return;
    }
    if (!IsScoreLegal(newScore))
        return;
    // A correction that would win the leg is refused while this side has used fewer darts than the
    // opponent.
    if (left == 0 && FOpponentGrid && FDartsUsed < FOpponentGrid->FDartsUsed) {
        ShowSheetMessage(GameShotWarningText());
        return;
    }

    // Must be taken before CountVisit removes the old score, or a rollback would bring back
    // counters that lack that visit.
    const Correction before(*this);
    CountVisit(oldScore, 3, -1);

    // CorrectRow rolls back to this snapshot instead of its own, which would be taken after the
    // old visit was removed. The pointer refers to a local object, so it is cleared as soon as
    // InsertScore returns.
    FCorrectionStart = &before;
    const bool taken = InsertScore(newScore, 3, iRow, true);
    FCorrectionStart = nullptr;
    if (!taken) {
        before.RestoreTo(*this);
        return;
    }
    // Reached only for an accepted correction. The handler is given the old score, not the new
    // one.
    if (FOnCorrectedScore)
        FOnCorrectedScore(*this, oldScore, CurrentPlayer(iRow, 0), iRow);
}

// Expects the old visit to be off the counters already. A score below FPointsLeft keeps the leg
// open and goes on to TakeVisit; any other score is handled as a checkout that LegWon completes.
bool ScoreSheet::CorrectRow(int AScore, int ARow)
{
    if (ARow < 0 || ARow >= RowCount() || FCells[ARow][0].isEmpty())
        return false;
    const Correction atEntry(*this);
    const Correction& start = FCorrectionStart ? *FCorrectionStart : atEntry;

    if (AScore < FPointsLeft) {
        CountVisit(AScore, 3, 1);
        SetCell(0, ARow, QString::number(AScore));
        RecalcPointsLeftColumn();
        RaiseUpdateData();
        Repaint();
        return TakeVisit(AScore);
    }

    // The correction checks the leg out: the last visit on the sheet is the
    // checkout.
    const int lastRow = LastFilledRow();
    // Correcting an earlier visit can finish the leg too. From 501, visits of 180, 100, 141 and 60
    // leave 20; changing the 100 to 120 leaves 0, and the checkout is the unchanged 60 in the last
    // row.
    const int checkout = ARow == lastRow ? AScore : FCells[lastRow][0].toInt();
    if (!IsOutShotLegal(checkout, false)) {
        start.RestoreTo(*this);
        return false;
    }
    SetCell(0, ARow, QString::number(AScore));
    RecalcPointsLeftColumn();
    CountVisit(AScore, 3, 1);
    Repaint();

    // The visit has just been counted with three darts. A result of zero or more is the number
    // LegWon takes off again; a negative one means the question was cancelled.
    const int spare = AskDartsUsed(checkout);
    if (spare < 0) {
        ShowSheetMessage(CorrectionCancelledText());
        start.RestoreTo(*this);
        RaiseUpdateData();
        return CancelCheckout();
    }
    LegWon(checkout, spare, true);
    return true;
}

// Works from the scores in column 0, so a changed score must be in its cell first. Starting at
// 501, scores of 60 and 100 give 441 and 341. FPointsLeft itself is not changed.
void ScoreSheet::RecalcPointsLeftColumn()
{
    int left = FStartPoints;
    for (int row = 0; row < FCurrentPos && row < RowCount(); ++row) {
        left -= FCells[row][0].toInt();
        SetCell(1, row, QString::number(left));
    }
}

// Rows without a score are skipped, so both lists stay the same length but an index need not match
// the sheet row. A visit of 0 has text in its cell and is kept.
TScoreAndLeft ScoreSheet::GetPointsFromGrid() const
{
    TScoreAndLeft data;
    for (const auto& row : FCells) {
        if (row[0].isEmpty())
            continue;
        data.Score.push_back(row[0].toInt());
        data.Pointsleft.push_back(row[1].toInt());
    }
    data.Arrlen = static_cast<int>(data.Score.size());
    return data;
}

// FScoresEntered is not part of the snapshot, which is why Undo has bDec to adjust it separately.
TUndo ScoreSheet::GetUndoData() const
{
    TUndo data;
    data.RowCount = RowCount();
    data.ScoreData = GetPointsFromGrid();
    data.Currentpos = FCurrentPos;
    data.LegsWon = FLegsWon;
    data.SetsWon = FSetsWon;
    data.DartsUsed = FDartsUsed;
    data.TotalInLeg = FTotalInLeg;
    data.PointsLeft = FPointsLeft;
    data.Tons = FTons;
    data.Maximums = FMaximums;
    data.TonPlus = FTonPlus;
    data.TotalDarts = FTotalDarts;
    data.TotalPoints = FTotalPoints;
    data.PlayerId = FPlayerId;
    data.Side = FMyTurnToThrow;
    data.LegNum = FLegNum;
    data.BestLeg = FBestLeg;
    data.HighestOut = FHighestOutshot;
    data.TeamId = FTeamId;
    data.Pairplayer1 = FPairPlayer1;
    data.Pairplayer2 = FPairPlayer2;
    data.Pentpoints = FPentpoints;
    return data;
}

void ScoreSheet::Undo(const TUndo& rUndo, bool bDec)
{
    if (FOnUndo)
        FOnUndo(*this);
    const TUndo before = GetUndoData();
    // The visit taken back; after a leg end the sheet is empty and the visit
    // stood on the row the snapshot was about to fill.
    const int lastRow = LastFilledRow();
    // Worked out before the cells are emptied, since afterwards the last filled row is lost.
    const int removedRow = lastRow >= 0 ? lastRow : rUndo.Currentpos;

    const TScoreAndLeft& rows = rUndo.ScoreData;
    // The shortest of the three lengths limits the loop, so a snapshot with uneven lists is not
    // read past its end. The row count is then raised if needed to hold that many visits.
    const int filled = std::min({rows.Arrlen, static_cast<int>(rows.Score.size()),
                                 static_cast<int>(rows.Pointsleft.size())});
    EmptyCells();
    SetRowCount(std::max({rUndo.RowCount, filled, 0}));
    for (int i = 0; i < std::max(filled, 0); ++i) {
        SetCell(0, i, QString::number(rows.Score[i]));
        SetCell(1, i, QString::number(rows.Pointsleft[i]));
    }

    FCurrentPos = rUndo.Currentpos;
    FLegsWon = rUndo.LegsWon;
    FSetsWon = rUndo.SetsWon;
    FDartsUsed = rUndo.DartsUsed;
    FTotalInLeg = rUndo.TotalInLeg;
    FPointsLeft = rUndo.PointsLeft;
    FTons = rUndo.Tons;
    FMaximums = rUndo.Maximums;
    FTonPlus = rUndo.TonPlus;
    FTotalDarts = rUndo.TotalDarts;
    FTotalPoints = rUndo.TotalPoints;
    FPlayerId = rUndo.PlayerId;
    FMyTurnToThrow = rUndo.Side;
    FLegNum = rUndo.LegNum;
    FBestLeg = rUndo.BestLeg;
    FHighestOutshot = rUndo.HighestOut;
    FTeamId = rUndo.TeamId;
    FPairPlayer1 = rUndo.Pairplayer1;
    FPairPlayer2 = rUndo.Pairplayer2;
    FPentpoints = rUndo.Pentpoints;
    if (bDec && FScoresEntered > 0)
        --FScoresEntered;
    SelectCell(0, FCurrentPos);

    RaiseUpdateData();
    Repaint();
    const TUndo after = GetUndoData();
    // By now FPlayerId holds the restored value, so the player for the removed visit is looked up
    // with the id saved in before.
    if (FOnAfterUndoEx)
        FOnAfterUndoEx(*this, before, after, CurrentPlayer(removedRow, before.PlayerId));
    if (FOnAfterUndo)
        FOnAfterUndo(*this, before, after);
}

}  // namespace qov
