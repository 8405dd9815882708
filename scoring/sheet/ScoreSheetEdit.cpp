// Corrections of earlier visits and undo to a snapshot.

#include "scoring/sheet/ScoreSheet.h"

#include "platform/Dialogs.h"
#include "scoring/sheet/SheetMessages.h"

namespace qov {

// What a correction changes, kept so that a refused or cancelled correction
// leaves the sheet exactly as it was.
struct ScoreSheet::Correction {
    // The whole grid is kept, both columns, since a correction also rewrites the points left in
    // the rows after the corrected one.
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

    // Legs, sets, BestLeg and HighestOutshot are not kept, so a restore undoes a correction only
    // as long as LegWon has not run.
    explicit Correction(const ScoreSheet& ASheet)
        : Cells(ASheet.FCells), PointsLeft(ASheet.PointsLeft), TotalInLeg(ASheet.TotalInLeg),
          DartsUsed(ASheet.DartsUsed), TotalPoints(ASheet.TotalPoints), TotalDarts(ASheet.TotalDarts),
          Tons(ASheet.Tons), TonPlus(ASheet.TonPlus), Maximums(ASheet.Maximums),
          ScoresEntered(ASheet.FScoresEntered), CurrentPos(ASheet.CurrentPos), SelRow(ASheet.FSelRow),
          SelCol(ASheet.FSelCol)
    {
    }

    void RestoreTo(ScoreSheet& ASheet) const
    {
        ASheet.FCells = Cells;
        ASheet.PointsLeft = PointsLeft;
        ASheet.TotalInLeg = TotalInLeg;
        ASheet.DartsUsed = DartsUsed;
        ASheet.TotalPoints = TotalPoints;
        ASheet.TotalDarts = TotalDarts;
        ASheet.Tons = Tons;
        ASheet.TonPlus = TonPlus;
        ASheet.Maximums = Maximums;
        ASheet.FScoresEntered = ScoresEntered;
        ASheet.CurrentPos = CurrentPos;
        ASheet.FSelRow = SelRow;
        ASheet.FSelCol = SelCol;
        ASheet.Repaint();
    }
};

// Takes the old visit out of the counters, then enters the new score through InsertScore for the
// same row. Rows outside the grid and rows without a score are ignored.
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
    const std::optional<int> answer = qov::Dialogs().inputNumber(request);
    if (!answer)
        return;
    const int newScore = *answer;

    // Points left as if the new score had been thrown: 100 left with 41 corrected to 60 gives 81.
    // Below 0 is a bust and 1 cannot be finished on a double, so both are refused before anything
    // changes.
    const int left = PointsLeft + oldScore - newScore;
    if (left < 0 || left == 1) {
        ShowSheetMessage(IllegalCorrectionText());
        return;
    }
    if (!IsScoreLegal(newScore))
        return;
    // A correction to 0 would win the leg, which is refused while the opponent has used more darts
    // in it.
    if (left == 0 && OpponentGrid && DartsUsed < OpponentGrid->DartsUsed) {
        ShowSheetMessage(GameShotWarningText());
        return;
    }

    const Correction before(*this);
    CountVisit(oldScore, 3, -1);

    // Lets CorrectRow go back to the state before the old visit was removed. It points to a local,
    // so it has to be cleared again before this method returns.
    FCorrectionStart = &before;
    const bool taken = InsertScore(newScore, 3, iRow, true);
    FCorrectionStart = nullptr;
    if (!taken) {
        before.RestoreTo(*this);
        return;
    }
    if (OnCorrectedScore)
        OnCorrectedScore(*this, oldScore, CurrentPlayer(iRow, 0), iRow);
}

// Needs the old visit already out of the counters, as EditScore leaves it. A score below
// PointsLeft keeps the leg open; otherwise the correction wins the leg.
bool ScoreSheet::CorrectRow(int AScore, int ARow)
{
    if (ARow < 0 || ARow >= RowCount() || FCells[ARow][0].isEmpty())
        return false;
    const Correction atEntry(*this);
    const Correction& start = FCorrectionStart ? *FCorrectionStart : atEntry;

    if (AScore < PointsLeft) {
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
    // In a leg of 501 with visits 180, 140, 41 and 40, correcting the 41 to 141 brings the total
    // to 501. The checkout to test is then the last visit, 40, and not the 141 just entered.
    const int checkout = ARow == lastRow ? AScore : FCells[lastRow][0].toInt();
    if (!IsOutShotLegal(checkout, false)) {
        start.RestoreTo(*this);
        return false;
    }
    SetCell(0, ARow, QString::number(AScore));
    RecalcPointsLeftColumn();
    CountVisit(AScore, 3, 1);
    Repaint();

    // The visit was counted as three darts; the answer is the number not thrown, which LegWon
    // takes off again. A negative answer is a cancel.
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

// Rebuilds the column from StartPoints down, since one changed score shifts each later row: 501
// with 60 and 100 gives 441 and 341. Rows from CurrentPos on are left alone.
void ScoreSheet::RecalcPointsLeftColumn()
{
    int left = StartPoints;
    for (int row = 0; row < CurrentPos && row < RowCount(); ++row) {
        left -= FCells[row][0].toInt();
        SetCell(1, row, QString::number(left));
    }
}

// Empty rows are skipped, so indexes in the result match grid rows only while the filled rows
// stand together from the top.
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

TUndo ScoreSheet::GetUndoData() const
{
    TUndo data;
    data.RowCount = RowCount();
    data.ScoreData = GetPointsFromGrid();
    data.Currentpos = CurrentPos;
    data.LegsWon = LegsWon;
    data.SetsWon = SetsWon;
    data.DartsUsed = DartsUsed;
    data.TotalInLeg = TotalInLeg;
    data.PointsLeft = PointsLeft;
    data.Tons = Tons;
    data.Maximums = Maximums;
    data.TonPlus = TonPlus;
    data.TotalDarts = TotalDarts;
    data.TotalPoints = TotalPoints;
    data.PlayerId = PlayerId;
    data.Side = MyTurnToThrow;
    data.LegNum = LegNum;
    data.BestLeg = BestLeg;
    data.HighestOut = HighestOutshot;
    data.TeamId = TeamId;
    data.Pairplayer1 = PairPlayer1;
    data.Pairplayer2 = PairPlayer2;
    data.Pentpoints = Pentpoints;
    return data;
}

void ScoreSheet::Undo(const TUndo& rUndo, bool bDec)
{
    // Raised while the sheet still shows the visit. The before record is taken after it and so
    // includes whatever a handler changed.
    if (OnUndo)
        OnUndo(*this);
    const TUndo before = GetUndoData();
    // The visit taken back; after a leg end the sheet is empty and the visit
    // stood on the row the snapshot was about to fill.
    const int lastRow = LastFilledRow();
    const int removedRow = lastRow >= 0 ? lastRow : rUndo.Currentpos;

    const TScoreAndLeft& rows = rUndo.ScoreData;
    // The smallest of the three lengths keeps the loop below inside both lists when they disagree
    // with Arrlen.
    const int filled = std::min({rows.Arrlen, static_cast<int>(rows.Score.size()),
                                 static_cast<int>(rows.Pointsleft.size())});
    EmptyCells();
    SetRowCount(std::max({rUndo.RowCount, filled, 0}));
    for (int i = 0; i < std::max(filled, 0); ++i) {
        SetCell(0, i, QString::number(rows.Score[i]));
        SetCell(1, i, QString::number(rows.Pointsleft[i]));
    }

    CurrentPos = rUndo.Currentpos;
    LegsWon = rUndo.LegsWon;
    SetsWon = rUndo.SetsWon;
    DartsUsed = rUndo.DartsUsed;
    TotalInLeg = rUndo.TotalInLeg;
    PointsLeft = rUndo.PointsLeft;
    Tons = rUndo.Tons;
    Maximums = rUndo.Maximums;
    TonPlus = rUndo.TonPlus;
    TotalDarts = rUndo.TotalDarts;
    TotalPoints = rUndo.TotalPoints;
    PlayerId = rUndo.PlayerId;
    MyTurnToThrow = rUndo.Side;
    LegNum = rUndo.LegNum;
    BestLeg = rUndo.BestLeg;
    HighestOutshot = rUndo.HighestOut;
    TeamId = rUndo.TeamId;
    PairPlayer1 = rUndo.Pairplayer1;
    PairPlayer2 = rUndo.Pairplayer2;
    Pentpoints = rUndo.Pentpoints;
    // FScoresEntered is not part of the snapshot, so it is counted back by one here and stops at
    // 0.
    if (bDec && FScoresEntered > 0)
        --FScoresEntered;
    SelectCell(0, CurrentPos);

    RaiseUpdateData();
    Repaint();
    const TUndo after = GetUndoData();
    if (OnAfterUndoEx)
        OnAfterUndoEx(*this, before, after, CurrentPlayer(removedRow, before.PlayerId));
    if (OnAfterUndo)
        OnAfterUndo(*this, before, after);
}

}  // namespace qov
