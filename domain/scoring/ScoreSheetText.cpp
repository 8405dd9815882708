// The score-sheet text, the visit list and the leg records of a sheet.

#include "domain/scoring/ScoreSheet.h"

#include "domain/scoring/SavedLegState.h"
#include "domain/scoring/SheetMessages.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <vector>

namespace qov {

QString ScoreSheet::GetTextFromGrid() const
{
    // Made in one piece: its length first, then the cells copied in.
    qsizetype length = 0;
    for (const auto& row : FCells)
        for (const QString& cell : row)
            length += cell.isEmpty() ? 0 : cell.size() + 1;
    // A sheet without entries has no text (a null one, stored as NULL).
    if (length == 0)
        return {};
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (const auto& row : FCells) {
        for (const QString& cell : row) {
            if (cell.isEmpty())
                continue;
            out = std::copy(cell.begin(), cell.end(), out);
            *out++ = u';';
        }
    }
    return text;
}

namespace {

// Calls AEntry with each entry of a score-sheet text in turn, split at ";"
// and ","; the text after the last separator is no entry.
template <class TEntry>
void ForEachSheetEntry(QStringView AText, TEntry AEntry)
{
    qsizetype start = 0;
    for (qsizetype at = 0; at < AText.size(); ++at) {
        if (AText[at] == u';' || AText[at] == u',') {
            AEntry(AText.sliced(start, at - start));
            start = at + 1;
        }
    }
}

QStringList SheetEntries(const QString& AText)
{
    QStringList entries;
    ForEachSheetEntry(AText, [&entries](QStringView AEntry) { entries << AEntry.toString(); });
    return entries;
}

// The whole number of an entry within AMinimum..AMaximum; nullopt for any
// other text.
std::optional<int> BoundedNumber(QStringView AEntry, int AMinimum, int AMaximum)
{
    // Entries as the sheets write them: a few digits, read at once.
    const auto isDigit = [](QChar ALetter) { return ALetter >= u'0' && ALetter <= u'9'; };
    if (!AEntry.isEmpty() && AEntry.size() <= 9 && std::all_of(AEntry.begin(), AEntry.end(), isDigit)) {
        int value = 0;
        for (const QChar letter : AEntry)
            value = 10 * value + (letter.unicode() - u'0');
        if (value < AMinimum || value > AMaximum)
            return std::nullopt;
        return value;
    }
    bool ok = false;
    const qlonglong value = AEntry.trimmed().toLongLong(&ok);
    if (!ok || value < AMinimum || value > AMaximum)
        return std::nullopt;
    return static_cast<int>(value);
}

// Whether every entry of a text is a number as the sheets write it (a few
// digits within the bound) or empty: then it holds no fault, and the entries
// need not be read one by one.
bool PlainSheetText(QStringView AText)
{
    int digits = 0;
    int value = 0;
    for (const QChar letter : AText) {
        if (letter >= u'0' && letter <= u'9') {
            if (++digits > 9)
                return false;
            value = 10 * value + (letter.unicode() - u'0');
        } else if (letter == u';' || letter == u',') {
            if (value > MaxLegPoints)
                return false;
            digits = 0;
            value = 0;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

QString SheetTextError(const QString& AText)
{
    if (PlainSheetText(AText))
        return {};
    QString error;
    qsizetype index = 0;
    ForEachSheetEntry(AText, [&error, &index](QStringView AEntry) {
        ++index;
        // Both columns take the same bound: the writer leaves out empty
        // cells, so an entry's column is not known from its place.
        if (!error.isEmpty() || AEntry.isEmpty() || BoundedNumber(AEntry, 0, MaxLegPoints))
            return;
        error = QStringLiteral("Entry %1 of the score sheet (\"%2\") is not a number of 0 to %3.")
                    .arg(index)
                    .arg(AEntry.left(20))
                    .arg(MaxLegPoints);
    });
    return error;
}

QString SavedLegStateError(const TSavedLegState& AState)
{
    if (AState.RowCount < 0 || AState.RowCount > MaxLegVisits)
        return QStringLiteral("The stored leg has %1 rows; a leg has at most %2.").arg(AState.RowCount).arg(MaxLegVisits);
    if (AState.CurrentPos < 0 || AState.CurrentPos > MaxLegVisits)
        return QStringLiteral("The stored leg stands at visit %1; a leg has at most %2.")
            .arg(AState.CurrentPos)
            .arg(MaxLegVisits);
    for (const int points : {AState.PointsLeft, AState.LegStartPoints, AState.GameFormat})
        if (points < 0 || points > MaxLegPoints)
            return QStringLiteral("The stored leg counts %1 points; a leg counts 0 to %2.").arg(points).arg(MaxLegPoints);
    return SheetTextError(AState.GridText);
}

bool ScoreSheet::SetTextToGrid(const QString& AText)
{
    if (const QString error = SheetTextError(AText); !error.isEmpty()) {
        ShowSheetMessage(error);
        return false;
    }
    const QStringList entries = SheetEntries(AText);
    // Entries beyond the last row have no cell to go to.
    const qsizetype cells = std::min<qsizetype>(entries.size(), 2 * qsizetype(RowCount()));
    for (qsizetype i = 0; i < cells; ++i) {
        const QString& entry = entries[i];
        SetCell(int(i % 2), int(i / 2), entry.isEmpty() ? entry : QString::number(entry.trimmed().toInt()));
    }
    Repaint();
    return true;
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

bool ScoreSheet::SetScoreToGrid(const QString& AText)
{
    static const QRegularExpression bySemicolon(QStringLiteral("[;\\r\\n]"));
    static const QRegularExpression byComma(QStringLiteral("[,\\r\\n]"));
    const QStringList entries =
        AText.split(AText.contains(u';') ? bySemicolon : byComma, Qt::SkipEmptyParts);
    if (entries.isEmpty())
        return true;
    // Every entry must be a visit before any is entered: a list with a word
    // in it is not the list the operator meant. A number beyond any visit is
    // refused by the score check as each visit is entered.
    std::vector<int> visits;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        bool ok = false;
        const qlonglong value = entries[i].trimmed().toLongLong(&ok);
        if (!ok) {
            ShowSheetMessage(QStringLiteral("Entry %1 of the visit list (\"%2\") is not a number.")
                                 .arg(i + 1)
                                 .arg(entries[i].trimmed().left(20)));
            return false;
        }
        visits.push_back(static_cast<int>(std::clamp<qlonglong>(value, -1, MaxLegPoints + 1)));
    }
    if (std::ssize(visits) > MaxLegVisits) {
        ShowSheetMessage(QStringLiteral("The visit list has %1 visits; a leg has at most %2.")
                             .arg(visits.size())
                             .arg(MaxLegVisits));
        return false;
    }
    for (std::size_t i = 0; i + 1 < visits.size(); ++i)
        InsertScore(visits[i], 3, -1, false);

    // The last visit is only shown; the counters wait for it to be entered.
    // It keeps its place in the list, so that its row's darts count stays
    // right even when a visit before it was refused.
    const int row = static_cast<int>(entries.size()) - 1;
    const int last = visits.back();
    if (row + 1 > RowCount())
        SetRowCount(row + 1);
    SetCell(0, row, QString::number(last));
    // Both values are bounded above, so the difference cannot wrap.
    SetCell(1, row, QString::number(FPointsLeft - last));
    SelectCell(0, row);
    Repaint();
    return true;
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

bool ScoreSheet::SetBackupRec(const TSavedLegState& ABackup)
{
    if (const QString error = SavedLegStateError(ABackup); !error.isEmpty()) {
        ShowSheetMessage(error);
        return false;
    }
    SetRowCount(ABackup.RowCount);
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
    return true;
}

}  // namespace qov
