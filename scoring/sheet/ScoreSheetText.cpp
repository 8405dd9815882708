// The score-sheet text, the visit list and the leg records of a sheet.

#include "scoring/sheet/ScoreSheet.h"

#include "scoring/sheet/SavedLegState.h"

#include <QRegularExpression>

namespace qov {

// Writes score and points left row by row, so 60 and 100 from 501 give 60;441;100;341; with a
// closing separator. SetTextToGrid needs that last separator, because it stores a value only when
// it meets one.
QString ScoreSheet::GetTextFromGrid() const
{
    QString text;
    for (const auto& row : FCells)
        for (const QString& cell : row)
            if (!cell.isEmpty())
                text += cell + u';';
    return text;
}

// Fills the cells in turn, score then points left, moving to the next row after every second
// value. Rows are not added, so the row count has to be set beforehand; cells the text does not
// reach keep their content.
void ScoreSheet::SetTextToGrid(const QString& AText)
{
    int row = 0;
    int col = 0;
    QString token;
    for (const QChar ch : AText) {
        if (ch != u';' && ch != u',') {
            token += ch;
            continue;
        }
        // Entries beyond the last row have no cell to go to.
        if (row >= RowCount())
            break;
        SetCell(col, row, token);
        token.clear();
        if (++col > 1) {
            col = 0;
            ++row;
        }
    }
    Repaint();
}

// The separator is written only when the next row is filled, so the text does not end with one.
QString ScoreSheet::GetScoreTextFromGrid(const QString& ASep) const
{
    QString text;
    for (int row = 0; row < RowCount(); ++row) {
        if (FCells[row][0].isEmpty())
            continue;
        text += FCells[row][0];
        if (row + 1 < RowCount() && !FCells[row + 1][0].isEmpty())
            text += ASep;
    }
    return text;
}

void ScoreSheet::SetScoreToGrid(const QString& AText)
{
    static const QRegularExpression bySemicolon(QStringLiteral("[;\\r\\n]"));
    static const QRegularExpression byComma(QStringLiteral("[,\\r\\n]"));
    // A semicolon anywhere makes it the separator and leaves commas inside the entries; without
    // one, commas separate. Line breaks do so in both cases, and empty entries are dropped.
    const QStringList entries =
        AText.split(AText.contains(u';') ? bySemicolon : byComma, Qt::SkipEmptyParts);
    if (entries.isEmpty())
        return;
    // Each visit is entered with three darts, and an entry that is not a number goes in as 0.
    for (int i = 0; i + 1 < entries.size(); ++i)
        InsertScore(entries[i].trimmed().toInt(), 3, -1, false);

    // The last visit is only shown; the counters wait for it to be entered.
    const QString last = entries.last().trimmed();
    // The last visit needs a row of its own, also when the earlier ones have filled the grid.
    if (CurrentPos + 1 > RowCount())
        SetRowCount(CurrentPos + 1);
    SetCell(0, CurrentPos, last);
    // With PointsLeft at 441 and 100 as the last entry the cell shows 341, while PointsLeft itself
    // stays at 441.
    SetCell(1, CurrentPos, QString::number(PointsLeft - last.toInt()));
    SelectCell(0, CurrentPos);
    Repaint();
}

// The caller owns the record. Enumerations go in as numbers, which SetBackupRec turns back into
// their types.
std::unique_ptr<TSavedLegState> ScoreSheet::GetBackupRec(const ScoreSheet& AGrid)
{
    auto rec = std::make_unique<TSavedLegState>();
    rec->RowCount = AGrid.RowCount();
    rec->TonColor = AGrid.TonColor;
    rec->ShowTonColor = AGrid.ShowToncolor;
    rec->AllowEdit = AGrid.AllowEdit;
    rec->PlayerName = AGrid.PlayerName;
    rec->Country = AGrid.PlayerCountry;
    rec->GridText = AGrid.GetTextFromGrid();
    rec->PlayerId = AGrid.PlayerId;
    rec->IsSetActive = AGrid.IsSetActive;
    rec->BestOfLegs = AGrid.BestOfLegs;
    rec->TieBreak = AGrid.TieBreak;
    rec->BestOfSets = AGrid.BestOfSets;
    rec->TotalPoints = AGrid.TotalPoints;
    rec->TotalDarts = AGrid.TotalDarts;
    rec->LegsWon = AGrid.LegsWon;
    rec->SetsWon = AGrid.SetsWon;
    rec->DartsUsed = AGrid.DartsUsed;
    rec->TotalInLeg = AGrid.TotalInLeg;
    rec->GameFormat = AGrid.GameFormat();
    rec->LegStartPoints = AGrid.StartPoints;
    rec->CurrentPos = AGrid.CurrentPos;
    rec->PointsLeft = AGrid.PointsLeft;
    rec->HighestOutshot = AGrid.HighestOutshot;
    rec->BestLeg = AGrid.BestLeg;
    rec->TonPlus = AGrid.TonPlus;
    rec->Maximums = AGrid.Maximums;
    rec->Tons = AGrid.Tons;
    rec->GameShot = AGrid.GameShot;
    rec->Side = AGrid.MyTurnToThrow;
    rec->Scoreside = static_cast<int>(AGrid.SidePos);
    rec->MatchId = AGrid.MatchID;
    rec->LegNum = AGrid.LegNum;
    rec->StartedMatch = AGrid.StartedMatch;
    rec->GameType = static_cast<int>(AGrid.GameType);
    rec->Playertype = static_cast<int>(AGrid.PlayerType);
    rec->TeamId = AGrid.TeamId;
    rec->MatchType = static_cast<int>(AGrid.MatchType);
    rec->TeamPlayers = {AGrid.TeamPlayer1, AGrid.TeamPlayer2, AGrid.TeamPlayer3, AGrid.TeamPlayer4,
                        AGrid.TeamPlayer5};
    rec->PairPlayers = {AGrid.PairPlayer1, AGrid.PairPlayer2};
    return rec;
}

void ScoreSheet::SetBackupRec(const TSavedLegState& ABackup)
{
    // The rows have to exist before the grid text is read in, because SetTextToGrid stops at the
    // last row. A negative count becomes 0.
    SetRowCount(std::max(0, ABackup.RowCount));
    EmptyCells();
    TonColor = ABackup.TonColor;
    ShowToncolor = ABackup.ShowTonColor;
    TonValue = ABackup.TonValue;
    TonPlusValue = ABackup.TonPlusValue;
    MaximumValue = ABackup.MaxValue;
    AllowEdit = ABackup.AllowEdit;
    PlayerName = ABackup.PlayerName;
    PlayerCountry = ABackup.Country;
    if (!ABackup.GridText.isEmpty())
        SetTextToGrid(ABackup.GridText);
    PlayerId = ABackup.PlayerId;
    IsSetActive = ABackup.IsSetActive;
    BestOfLegs = ABackup.BestOfLegs;
    TieBreak = ABackup.TieBreak;
    BestOfSets = ABackup.BestOfSets;
    TotalPoints = ABackup.TotalPoints;
    TotalDarts = ABackup.TotalDarts;
    LegsWon = ABackup.LegsWon;
    SetsWon = ABackup.SetsWon;
    DartsUsed = ABackup.DartsUsed;
    TotalInLeg = ABackup.TotalInLeg;
    // Called before StartPoints, CurrentPos and PointsLeft are assigned, so the saved values stand
    // whatever this call sets.
    SetGameFormat(ABackup.GameFormat);
    StartPoints = ABackup.LegStartPoints;
    CurrentPos = ABackup.CurrentPos;
    PointsLeft = ABackup.PointsLeft;
    HighestOutshot = ABackup.HighestOutshot;
    BestLeg = ABackup.BestLeg;
    TonPlus = ABackup.TonPlus;
    Maximums = ABackup.Maximums;
    Tons = ABackup.Tons;
    GameShot = ABackup.GameShot;
    MyTurnToThrow = ABackup.Side;
    // Only 1 means the right side; any other number falls back to the left.
    SidePos = ABackup.Scoreside == 1 ? TScoreside::ssRight : TScoreside::ssLeft;
    GameType = GameTypeFromOrdinal(ABackup.GameType);
    MatchType = MatchTypeFromIndex(ABackup.MatchType);
    PlayerType = PlayerTypeFromIndex(ABackup.Playertype);
    MatchID = ABackup.MatchId;
    LegNum = ABackup.LegNum;
    StartedMatch = ABackup.StartedMatch;
    PairPlayer1 = ABackup.PairPlayers[0];
    PairPlayer2 = ABackup.PairPlayers[1];
    const auto& team = ABackup.TeamPlayers;
    TeamPlayer1 = team[0];
    TeamPlayer2 = team[1];
    TeamPlayer3 = team[2];
    TeamPlayer4 = team[3];
    TeamPlayer5 = team[4];
    TeamId = ABackup.TeamId;
    // Done last, so that the selection, the paint and the data update all meet the fully restored
    // sheet.
    SelectCell(0, CurrentPos);
    Repaint();
    RaiseUpdateData();
}

}  // namespace qov
