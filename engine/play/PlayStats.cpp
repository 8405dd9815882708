#include "engine/play/PlayStats.h"

#include "domain/scoring/ScoreRules.h"
#include "domain/scoring/ScoreSheet.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "platform/DelphiFormat.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/stats/QovStats.h"

#include <cstdlib>

namespace qov {

namespace savedlegsCol = columns::savedlegs;

namespace {

// The band counters of one visit: 1 for a visit entered, -1 for one taken
// back (a negative score).
struct TScoreBands {
    int Tons = 0;
    int Tonplus = 0;
    int Maxs = 0;
};

TScoreBands ScoreBands(int AScore)
{
    const int count = AScore < 0 ? -1 : 1;
    TScoreBands bands;
    switch (qov::ScoreBandOf(std::abs(AScore))) {
    case qov::ScoreBand::Ton:
        bands.Tons = count;
        break;
    case qov::ScoreBand::TonPlus:
        bands.Tonplus = count;
        break;
    case qov::ScoreBand::Maximum:
        bands.Maxs = count;
        break;
    case qov::ScoreBand::None:
        break;
    }
    return bands;
}

// Hits per 100 throws at a double; 0 without throws.
Result<float> HitPercent(qov::DbConnection& AConnection, int AMatchId, int APlayerId)
{
    qov::DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT SUM(ThrowsOnDouble) AS Throws,SUM(Hits) AS Hits FROM Hits "
                                   "WHERE MatchId=? AND PlayerId=?"),
                    {AMatchId, APlayerId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return 0.0f;
    const qint64 throws = query.AsInt64(QStringLiteral("Throws"));
    if (throws <= 0)
        return 0.0f;
    return float(100.0 / double(throws) * double(query.AsInt64(columns::hits::Hits)));
}

// The counters of a credit, each multiplied by ASign (1 adds, -1 takes out).
TQovStats CreditCounters(int AMatchId, const TStatsCredit& ACredit, int ASign)
{
    const TScoreBands bands = ScoreBands(ACredit.Points);
    TQovStats stats;
    stats.SetPlayerId(ACredit.PlayerId);
    stats.SetMatchId(AMatchId);
    stats.SetDarts(ASign * ACredit.Darts);
    stats.SetPoints(ASign * ACredit.Points);
    stats.SetLegsplayed(ASign * ACredit.LegsPlayed);
    stats.SetLegsWon(ASign * ACredit.LegsWon);
    stats.SetTons(ASign * bands.Tons);
    stats.SetTonPlus(ASign * bands.Tonplus);
    stats.SetMax(ASign * bands.Maxs);
    return stats;
}

}  // namespace

Result<void> AddScoreToStats(ScoreSheet& ASheet, int APlayerId, int AScore, int ADarts, int ALegsPlayed,
                             int ALegsWon, int ABestShot, DbConnection& AConnection)
{
    if (AScore < 0) {
        const TScoreBands bands = ScoreBands(AScore);
        ASheet.SetTons(ASheet.Tons() + bands.Tons);
        ASheet.SetTonPlus(ASheet.TonPlus() + bands.Tonplus);
        ASheet.SetMaximums(ASheet.Maximums() + bands.Maxs);
    }
    return CreditStats(ASheet.MatchID(), {APlayerId, AScore, ADarts, ALegsPlayed, ALegsWon, ABestShot}, AConnection);
}

Result<void> CreditStats(int AMatchId, const TStatsCredit& ACredit, DbConnection& AConnection)
{
    if (ACredit.PlayerId <= 0)
        return {};
    TQovStats stats = CreditCounters(AMatchId, ACredit, 1);
    stats.SetBestShot(ACredit.BestShot);
    return stats.Edit(AMatchId, ACredit.PlayerId, AConnection, false);
}

Result<void> ReverseStatsCredit(int AMatchId, const TStatsCredit& ACredit, int ABestShotBefore,
                                DbConnection& AConnection)
{
    if (ACredit.PlayerId <= 0)
        return {};
    TQovStats stats = CreditCounters(AMatchId, ACredit, -1);
    const bool hadBestShot = ACredit.BestShot > 0;
    stats.SetBestShot(hadBestShot ? ABestShotBefore : 0);
    return stats.Edit(AMatchId, ACredit.PlayerId, AConnection, hadBestShot);
}

Result<int> StoredBestShot(int AMatchId, int APlayerId, DbConnection& AConnection)
{
    qov::DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT BestShot FROM SingleStats WHERE MatchId=? AND PlayerId=? ORDER BY Id"),
                    {AMatchId, APlayerId}))
        return Failure{query.LastError()};
    return query.IsEmpty() ? 0 : query.AsInteger(QStringLiteral("BestShot"));
}

Result<void> AddDartsOut(int APlayerId, int AMatchId, int ADarts, int AOutshot, int ALegFormat, int AMatchType,
                         int APlayerType, int ALegnum, const QDateTime& ADate, DbConnection& AConnection)
{
    if (APlayerId <= 0 || AMatchId <= 0)
        return {};
    if (!AConnection.Execute(
            QStringLiteral("INSERT INTO DartsOut (Outshot,Darts,TheDate,PlayerId,LegFormat,PlayerType,MatchId,"
                           "MatchType,LegNum) \r\nVALUES(?,?,?,?,?,?,?,?,?)"),
            {AOutshot, ADarts, ADate, APlayerId, ALegFormat, APlayerType, AMatchId, AMatchType, ALegnum}))
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<void> AddHitsRow(int AMatchId, int APlayerId, int AThrows, int AHits, DbConnection& AConnection)
{
    // Added in the database, as the statistics row is (see TQovStats::Edit).
    qov::DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return WriteFailed(AConnection.LastError());
    const qov::DbParams params{AThrows, AHits, AMatchId, APlayerId};
    if (!AConnection.Execute(QStringLiteral("UPDATE Hits SET ThrowsOnDouble=IFNULL(ThrowsOnDouble,0)+?,"
                                            "Hits=IFNULL(Hits,0)+? WHERE MatchId=? AND PlayerId=? AND Legnum=1"),
                             params))
        return WriteFailed(AConnection.LastError());
    if (AConnection.RowsAffected() == 0
        && !AConnection.Execute(
            QStringLiteral("INSERT INTO Hits (ThrowsOnDouble,Hits,MatchId,PlayerId,Legnum) VALUES(?,?,?,?,1)"), params))
        return WriteFailed(AConnection.LastError());
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<void> GetDoubleHitPercents(int AMatchId, int APlayer1, int APlayer2, float& APercent1, float& APercent2,
                                  DbConnection& AConnection)
{
    const Result<float> first = HitPercent(AConnection, AMatchId, APlayer1);
    if (!first)
        return Failure{first.error()};
    const Result<float> second = HitPercent(AConnection, AMatchId, APlayer2);
    if (!second)
        return Failure{second.error()};
    APercent1 = first.value();
    APercent2 = second.value();
    return {};
}

Result<void> SetAveragesText(int AMatchId, int APlayerId, QString& AText, DbConnection& AConnection)
{
    AText.clear();
    const int factor = qov::TQovUtil::AveFactor();
    qov::DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT S.FPLayerId,S.FDartsUsed, S.FTotalInLeg,(SELECT SUM(FSetsWon) \r\n"
                                   "FROM SavedLegs WHERE FMatchId=S.FMatchId AND FLegNum=S.FLegNum) AS SetWon \r\n"
                                   "FROM SavedLegs AS S WHERE S.FMatchId=? ORDER BY S.FLegNum, S.FScoreside"),
                    {AMatchId}))
        return Failure{query.LastError()};
    int points = 0;
    int darts = 0;
    int setsWon = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        if (query.AsInteger(savedlegsCol::FPlayerId) != APlayerId)
            continue;
        points += query.AsInteger(savedlegsCol::FTotalInLeg);
        darts += query.AsInteger(savedlegsCol::FDartsUsed);
        const int setWon = query.AsInteger(QStringLiteral("SetWon"));
        if (setWon == setsWon)
            continue;
        setsWon = setWon;
        if (!AText.isEmpty())
            AText += u'-';
        const double average = darts > 0 ? double(factor) * points / darts : 0.0;
        AText = qov::Format(QStringLiteral("%s%2f"), {AText, average});
        points = 0;
        darts = 0;
    }
    return {};
}

Result<void> GetSetScores(int AMatchId, int APlayerId, DbConnection& AConnection, QVector<TScoreData>& AScores)
{
    AScores.clear();
    qov::DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT S.FTotalInLeg AS Points,S.FDartsUsed AS Darts,\r\n"
                                   "(S.Fsetswon + (SELECT FSetswon FROM Savedlegs \r\n"
                                   "WHERE FMatchId=S.FMatchId AND FLegnum=S.FLegnum AND FPLayerId<>S.FPlayerId)) AS Sets,\r\n"
                                   "S.FPointsleft,(SELECT FPointsLeft FROM Savedlegs \r\n"
                                   "WHERE FMatchId=S.FMatchId AND FLegnum=S.FLegnum AND FPLayerId<>S.FPlayerId) AS FPointsleft2 \r\n"
                                   "FROM Savedlegs AS S WHERE S.FMatchId=? AND S.FPlayerId=? \r\n"
                                   "ORDER BY S.FLegnum;"),
                    {AMatchId, APlayerId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return {};
    AScores.push_back({});
    int sets = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        TScoreData& set = AScores.last();
        set.Darts1 += query.AsInteger(QStringLiteral("Darts"));
        set.Points1 += query.AsInteger(QStringLiteral("Points"));
        set.Points2 = query.AsInteger(savedlegsCol::FPointsleft) == 0 ? 1 : 0;
        const int setsNow = query.AsInteger(QStringLiteral("Sets"));
        if (setsNow != sets && query.RecNo() < query.RecordCount()) {
            sets = setsNow;
            AScores.push_back({});
        }
    }
    return {};
}

}  // namespace qov
