#include "storage/stats/QovPlayerStats.h"

#include "domain/stats/ScoreSplitter.h"
#include "platform/DbQuery.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SqlConditions.h"

namespace qov {

namespace {

bool IsRealDate(const QDate& ADate)
{
    return ADate.isValid() && ADate > QDate(1899, 12, 30);
}

// " AND MatchId IN (...)" for the matches of one match type (of one day too
// when ADate is a real date); empty for match type -1.
qov::TQovSqlText MatchTypeFilter(int AMatchtype, const QDate& ADate)
{
    qov::TQovSqlText filter;
    if (AMatchtype == -1)
        return filter;
    QString day;
    if (IsRealDate(ADate)) {
        filter = qov::TQovUtil::DateToSQL(ADate, QStringLiteral("TheDate"));
        day = QStringLiteral(" AND ") + filter.Sql;
    }
    filter.Sql = QStringLiteral(" AND MatchId IN (SELECT Id FROM Matchlog WHERE MatchType=:MatchType ") + day
        + u')';
    filter.Params.bind(QStringLiteral("MatchType"), AMatchtype);
    return filter;
}

}  // namespace

TQovPlayerStats::TQovPlayerStats()
{
    Clear();
}

void TQovPlayerStats::Clear()
{
    FWin = false;
    FLegsplayed = 0;
    FPoints = 0;
    FPoints9 = 0;
    FSixtyPlus = 0;
    FTons = 0;
    FTonPlus = 0;
    FMax = 0;
    FHiOut = 0;
    FWon = 0;
    FBestLeg = 0;
    FDarts = 0;
    FAve = 0;
    FTonAve = 0;
    FMax177 = 0;
    FShotsOverHundred.clear();
    FAverages.clear();
    FShotstext.clear();
    FLegstext.clear();
    FMax177Val = qov::TQovUtil::SuperLeagueMaxValue();
}

QString TQovPlayerStats::Totalstext() const
{
    if (TotalMax() > 0)
        return QStringLiteral("%1+%2").arg(TotalTons()).arg(TotalMax());
    if (TotalTons() > 0)
        return QString::number(TotalTons());
    return {};
}

qov::Result<void> TQovPlayerStats::ReadStatsRow(qov::DbQuery& AQuery, int AMatchId, int APlayerId, bool& AFound)
{
    AFound = false;
    if (!AQuery.Open(QStringLiteral("SELECT * FROM SingleStats WHERE PlayerId=? AND MatchId=?"), {APlayerId, AMatchId}))
        return qov::Failure{AQuery.LastError()};
    if (AQuery.IsEmpty())
        return {};
    AFound = true;
    FDarts = AQuery.AsInteger(QStringLiteral("Darts"));
    FPoints = AQuery.AsInteger(QStringLiteral("Points"));
    FLegsplayed = AQuery.AsInteger(QStringLiteral("LegsPlayed"));
    FWon = AQuery.AsInteger(QStringLiteral("Legswon"));
    FTons = AQuery.AsInteger(QStringLiteral("Tons"));
    FTonPlus = AQuery.AsInteger(QStringLiteral("Tonplus"));
    FMax = AQuery.AsInteger(QStringLiteral("Maxs"));
    if (FLegsplayed > 0)
        FWin = FWon > FLegsplayed / 2;
    FAve = qov::TQovUtil::Average(FPoints, FDarts, 1);
    // Without a leg played the visits per leg are 0, not a division by 0.
    FTonAvePrLeg = qov::TQovUtil::Average(TotalTons(), FLegsplayed, 1);
    return {};
}

qov::Result<void> TQovPlayerStats::SplitStoredLegs(qov::DbConnection& AConnection, int AMatchId, int APlayerId,
                                                   int AMaxvalue, int& ATonsSum, int& AMax177)
{
    qov::DbQuery legs(&AConnection);
    if (!legs.Open(QStringLiteral("SELECT Gridtext FROM Savedlegs WHERE FMatchId=? AND FPlayerId=? ORDER BY FLegnum"),
                   {AMatchId, APlayerId}))
        return qov::Failure{legs.LastError()};
    TQovScoresplitter splitter(TQovUtil::SuperLeagueMaxValue());
    splitter.SetMaxvalue(AMaxvalue);
    for (legs.First(); !legs.Eof(); legs.Next()) {
        splitter.Data().Score = legs.AsString(QStringLiteral("Gridtext"));
        splitter.Splitscore(true, false);
    }
    ATonsSum = splitter.Data().TonsSum;
    AMax177 = splitter.Data().Max177;
    return {};
}

qov::Result<void> TQovPlayerStats::ReadCheckouts(qov::DbQuery& AQuery, int AMatchId, int APlayerId)
{
    if (!AQuery.Open(QStringLiteral("SELECT MIN(Darts) AS NumDarts,MAX(Outshot) AS Outshot "
                                    "FROM DartsOut WHERE MatchId=? AND PlayerId=?"),
                     {AMatchId, APlayerId}))
        return qov::Failure{AQuery.LastError()};
    if (!AQuery.IsEmpty()) {
        FBestLeg = AQuery.AsInteger(QStringLiteral("NumDarts"));
        FHiOut = AQuery.AsInteger(QStringLiteral("Outshot"));
    }
    AQuery.Close();
    return {};
}

qov::Result<void> TQovPlayerStats::FillPlayerstats(int AMatchId, int APlayerId, qov::DbConnection& AConnection, bool AAll)
{
    qov::DbQuery query(&AConnection);
    bool found = false;
    if (const qov::Result<void> read = ReadStatsRow(query, AMatchId, APlayerId, found); !read)
        return read;
    if (found) {
        int tonsSum = 0;
        int max177 = 0;
        if (const qov::Result<void> split =
                SplitStoredLegs(AConnection, AMatchId, APlayerId, FMax177Val, tonsSum, max177);
            !split)
            return split;
        FTonAve = tonsSum > 0 ? float(tonsSum) / 100.0f : 0.0f;
        FMax177 += max177;
    }
    if (!AAll)
        return {};
    return ReadCheckouts(query, AMatchId, APlayerId);
}

qov::Result<void> TQovPlayerStats::FillMatchFigures(int AMatchId, int APlayerId, int ALegsPlayerId,
                                                    qov::DbConnection& AConnection)
{
    qov::DbQuery query(&AConnection);
    bool found = false;
    if (const qov::Result<void> read = ReadStatsRow(query, AMatchId, APlayerId, found); !read)
        return read;
    if (found) {
        FTonAve = 0;
        if (ALegsPlayerId != 0) {
            int tonsSum = 0;
            int max177 = 0;
            if (const qov::Result<void> split =
                    SplitStoredLegs(AConnection, AMatchId, ALegsPlayerId, FMax177Val, tonsSum, max177);
                !split)
                return split;
            FMax177 = max177;
            FTonAve = tonsSum > 0 ? float(tonsSum) / 100.0f : 0.0f;
        }
    }
    return ReadCheckouts(query, AMatchId, APlayerId);
}

qov::Result<void> TQovPlayerStats::FillAllStats(int APlayerId, int AMatchtype, qov::DbConnection& AConnection,
                                                const QDate& ADate)
{
    const qov::TQovSqlText filter = AMatchtype == -1 ? qov::TQovUtil::MatchIdInDate(ADate, false)
                                                     : MatchTypeFilter(AMatchtype, ADate);
    qov::DbParams params = filter.Params;
    params.bind(QStringLiteral("PlayerId"), APlayerId);
    qov::DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT SUM(Points) AS Points,\nSUM(Darts) AS Darts,\nSUM(Maxs) AS Maxs,\n"
                                   "SUM(Tons) AS Tons,\nSUM(Tonplus) AS Tonplus\n"
                                   " FROM SingleStats WHERE PlayerId=:PlayerId")
                        + filter.Sql,
                    params))
        return qov::Failure{query.LastError()};
    if (query.IsEmpty())
        return {};
    FDarts = query.AsInteger(QStringLiteral("Darts"));
    FPoints = query.AsInteger(QStringLiteral("Points"));
    FTons = query.AsInteger(QStringLiteral("Tons"));
    FTonPlus = query.AsInteger(QStringLiteral("Tonplus"));
    FMax = query.AsInteger(QStringLiteral("Maxs"));
    FAve = qov::TQovUtil::Average(FPoints, FDarts, 1);
    return {};
}

qov::Result<std::vector<int>> PlayerMatchIds(int APlayerId, int AMatchtype, const QDate& ADate,
                                             qov::DbConnection& AConnection)
{
    std::vector<int> ids;
    const qov::TQovSqlText filter = MatchTypeFilter(AMatchtype, ADate);
    qov::DbParams params = filter.Params;
    params.bind(QStringLiteral("PlayerId"), APlayerId);
    qov::DbQuery matches(&AConnection);
    if (!matches.Open(QStringLiteral("SELECT MatchId FROM SingleStats WHERE PlayerId=:PlayerId") + filter.Sql
                          + QStringLiteral(" ORDER BY MatchId"),
                      params))
        return qov::Failure{matches.LastError()};
    ids.reserve(static_cast<std::size_t>(matches.RecordCount()));
    for (matches.First(); !matches.Eof(); matches.Next())
        ids.push_back(matches.AsInteger(QStringLiteral("MatchId")));
    return ids;
}

}  // namespace qov
