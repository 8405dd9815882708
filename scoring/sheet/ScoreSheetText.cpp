// The score-sheet text, the visit list and the leg records of a sheet.

#include "scoring/sheet/ScoreSheet.h"

#include "scoring/sheet/SavedLegState.h"

#include <QRegularExpression>

namespace qov {

QString ScoreSheet::GetTextFromGrid() const
{
    QString text;
    for (const auto& row : FCells)
        for (const QString& cell : row)
            if (!cell.isEmpty())
                text += cell + u';';
    return text;
}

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
    const QStringList entries =
        AText.split(AText.contains(u';') ? bySemicolon : byComma, Qt::SkipEmptyParts);
    if (entries.isEmpty())
        return;
    for (int i = 0; i + 1 < entries.size(); ++i)
        InsertScore(entries[i].trimmed().toInt(), 3, -1, false);

    // The last visit is only shown; the counters wait for it to be entered.
    // It keeps its place in the list, so that its row's darts count stays
    // right even when a visit before it was refused.
    const int row = static_cast<int>(entries.size()) - 1;
    const QString last = entries.last().trimmed();
    if (row + 1 > RowCount())
        SetRowCount(row + 1);
    SetCell(0, row, last);
    SetCell(1, row, QString::number(FPointsLeft - last.toInt()));
    SelectCell(0, row);
    Repaint();
}

std::unique_ptr<TSavedLegState> ScoreSheet::GetBackupRec(const ScoreSheet& AGrid)
{
    auto rec = std::make_unique<TSavedLegState>();
    rec->RowCount = AGrid.RowCount();
    rec->TonColor = AGrid.FTonColor;
    rec->ShowTonColor = AGrid.FShowToncolor;
    rec->AllowEdit = AGrid.FAllowEdit;
    rec->PlayerName = AGrid.FPlayerName;
    rec->Country = AGrid.FPlayerCountry;
    rec->GridText = AGrid.GetTextFromGrid();
    rec->PlayerId = AGrid.FPlayerId;
    rec->IsSetActive = AGrid.FIsSetActive;
    rec->BestOfLegs = AGrid.FBestOfLegs;
    rec->TieBreak = AGrid.FTieBreak;
    rec->BestOfSets = AGrid.FBestOfSets;
    rec->TotalPoints = AGrid.FTotalPoints;
    rec->TotalDarts = AGrid.FTotalDarts;
    rec->LegsWon = AGrid.FLegsWon;
    rec->SetsWon = AGrid.FSetsWon;
    rec->DartsUsed = AGrid.FDartsUsed;
    rec->TotalInLeg = AGrid.FTotalInLeg;
    rec->GameFormat = AGrid.GameFormat();
    rec->LegStartPoints = AGrid.FStartPoints;
    rec->CurrentPos = AGrid.FCurrentPos;
    rec->PointsLeft = AGrid.FPointsLeft;
    rec->HighestOutshot = AGrid.FHighestOutshot;
    rec->BestLeg = AGrid.FBestLeg;
    rec->TonPlus = AGrid.FTonPlus;
    rec->Maximums = AGrid.FMaximums;
    rec->Tons = AGrid.FTons;
    rec->GameShot = AGrid.FGameShot;
    rec->Side = AGrid.FMyTurnToThrow;
    rec->Scoreside = static_cast<int>(AGrid.FSidePos);
    rec->MatchId = AGrid.FMatchID;
    rec->LegNum = AGrid.FLegNum;
    rec->StartedMatch = AGrid.FStartedMatch;
    rec->GameType = static_cast<int>(AGrid.FGameType);
    rec->Playertype = static_cast<int>(AGrid.FPlayerType);
    rec->TeamId = AGrid.FTeamId;
    rec->MatchType = static_cast<int>(AGrid.FMatchType);
    rec->TeamPlayers = {AGrid.FTeamPlayer1, AGrid.FTeamPlayer2, AGrid.FTeamPlayer3, AGrid.FTeamPlayer4,
                        AGrid.FTeamPlayer5};
    rec->PairPlayers = {AGrid.FPairPlayer1, AGrid.FPairPlayer2};
    return rec;
}

void ScoreSheet::SetBackupRec(const TSavedLegState& ABackup)
{
    SetRowCount(std::max(0, ABackup.RowCount));
    EmptyCells();
    FTonColor = ABackup.TonColor;
    FShowToncolor = ABackup.ShowTonColor;
    FTonValue = ABackup.TonValue;
    FTonPlusValue = ABackup.TonPlusValue;
    FMaximumValue = ABackup.MaxValue;
    FAllowEdit = ABackup.AllowEdit;
    FPlayerName = ABackup.PlayerName;
    FPlayerCountry = ABackup.Country;
    if (!ABackup.GridText.isEmpty())
        SetTextToGrid(ABackup.GridText);
    FPlayerId = ABackup.PlayerId;
    FIsSetActive = ABackup.IsSetActive;
    FBestOfLegs = ABackup.BestOfLegs;
    FTieBreak = ABackup.TieBreak;
    FBestOfSets = ABackup.BestOfSets;
    FTotalPoints = ABackup.TotalPoints;
    FTotalDarts = ABackup.TotalDarts;
    FLegsWon = ABackup.LegsWon;
    FSetsWon = ABackup.SetsWon;
    FDartsUsed = ABackup.DartsUsed;
    FTotalInLeg = ABackup.TotalInLeg;
    SetGameFormat(ABackup.GameFormat);
    FStartPoints = ABackup.LegStartPoints;
    FCurrentPos = ABackup.CurrentPos;
    FPointsLeft = ABackup.PointsLeft;
    FHighestOutshot = ABackup.HighestOutshot;
    FBestLeg = ABackup.BestLeg;
    FTonPlus = ABackup.TonPlus;
    FMaximums = ABackup.Maximums;
    FTons = ABackup.Tons;
    FGameShot = ABackup.GameShot;
    FMyTurnToThrow = ABackup.Side;
    FSidePos = ABackup.Scoreside == 1 ? TScoreside::ssRight : TScoreside::ssLeft;
    FGameType = GameTypeFromOrdinal(ABackup.GameType);
    FMatchType = MatchTypeFromIndex(ABackup.MatchType);
    FPlayerType = PlayerTypeFromIndex(ABackup.Playertype);
    FMatchID = ABackup.MatchId;
    FLegNum = ABackup.LegNum;
    FStartedMatch = ABackup.StartedMatch;
    FPairPlayer1 = ABackup.PairPlayers[0];
    FPairPlayer2 = ABackup.PairPlayers[1];
    const auto& team = ABackup.TeamPlayers;
    FTeamPlayer1 = team[0];
    FTeamPlayer2 = team[1];
    FTeamPlayer3 = team[2];
    FTeamPlayer4 = team[3];
    FTeamPlayer5 = team[4];
    FTeamId = ABackup.TeamId;
    SelectCell(0, FCurrentPos);
    Repaint();
    RaiseUpdateData();
}

}  // namespace qov
