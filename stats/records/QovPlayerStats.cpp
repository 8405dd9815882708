/*
 * Builds a player's figures from the database: for one match, summed over many matches, or as a
 * list with one object a match. The counters come straight from SingleStats, the figures on high
 * visits are worked out again from the score-sheet texts in Savedlegs, and best leg and highest
 * checkout come from DartsOut. A match type of -1 means no restriction by type. The fill methods
 * set just the fields they read, and one figure is added to, so each match should start from a
 * fresh or cleared object.
 */
#include "stats/records/QovPlayerStats.h"

#include "core/db/DatabaseFile.h"
#include "core/db/QovUtilDatabase.h"
#include "platform/DbQuery.h"
#include "stats/values/ScoreSplitter.h"

namespace qov {

namespace {

bool IsRealDate(const QDate& ADate)
{
    // The bound itself is shut out: 30 December 1899, day zero of a Delphi date, counts as no
    // date, while 31 December 1899 counts as one.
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
        // Whatever DateToSQL has bound stays in filter.Params when filter.Sql is replaced below;
        // starting a fresh filter there would lose it. The day condition goes inside the subselect
        // because TheDate is a column of Matchlog.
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

// Returns false only when a query fails to open. A player without a row for the match gives true
// and leaves the counters as they were. With AAll the checkout figures are read as well.
bool TQovPlayerStats::FillPlayerstats(int AMatchId, int APlayerId, qov::DbConnection& AConnection, bool AAll)
{
    qov::DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM SingleStats WHERE PlayerId=? AND MatchId=?"),
                    {APlayerId, AMatchId}))
        return false;
    if (!query.IsEmpty()) {
        FDarts = query.AsInteger(QStringLiteral("Darts"));
        FPoints = query.AsInteger(QStringLiteral("Points"));
        FLegsplayed = query.AsInteger(QStringLiteral("LegsPlayed"));
        FWon = query.AsInteger(QStringLiteral("Legswon"));
        FTons = query.AsInteger(QStringLiteral("Tons"));
        FTonPlus = query.AsInteger(QStringLiteral("Tonplus"));
        FMax = query.AsInteger(QStringLiteral("Maxs"));
        // Integer division makes this a true majority: of 5 legs 3 must be won (5 / 2 = 2), and of
        // 4 also 3, so 2-2 is no win. Without legs FWin keeps its value.
        if (FLegsplayed > 0)
            FWin = FWon > FLegsplayed / 2;
        FAve = qov::TQovUtil::Average(FPoints, FDarts, 1);
        FTonAvePrLeg = qov::TQovUtil::Average(FTons + FTonPlus + FMax, FLegsplayed, 1);

        qov::DbQuery legs(&AConnection);
        if (!legs.Open(
                QStringLiteral("SELECT Gridtext FROM Savedlegs WHERE FMatchId=? AND FPlayerId=? ORDER BY FLegnum"),
                {AMatchId, APlayerId}))
            return false;
        TQovScoresplitter splitter;
        splitter.SetMaxvalue(FMax177Val);
        for (legs.First(); !legs.Eof(); legs.Next()) {
            splitter.Data().Score = legs.AsString(QStringLiteral("Gridtext"));
            // AClear is false, so the sums go on adding up over the legs, and a leg with an empty
            // text adds nothing. With true, just the last leg's figures would remain.
            splitter.Splitscore(true, false);
        }
        const int tonsSum = splitter.Data().TonsSum;
        // The sum of the high visits in hundreds: 420 gives 4.2.
        FTonAve = tonsSum > 0 ? float(tonsSum) / 100.0f : 0.0f;
        FMax177 += splitter.Data().Max177;
    }
    if (!AAll)
        return true;
    // An aggregate without GROUP BY yields one row even when no checkout matches; both columns are
    // then NULL.
    if (!query.Open(QStringLiteral("SELECT MIN(Darts) AS NumDarts,MAX(Outshot) AS Outshot "
                                   "FROM DartsOut WHERE MatchId=? AND PlayerId=?"),
                    {AMatchId, APlayerId}))
        return false;
    if (!query.IsEmpty()) {
        FBestLeg = query.AsInteger(QStringLiteral("NumDarts"));
        FHiOut = query.AsInteger(QStringLiteral("Outshot"));
    }
    return true;
}

bool TQovPlayerStats::FillAllStats(int APlayerId, int AMatchtype, qov::DbConnection& AConnection, const QDate& ADate)
{
    // Without a match type the date alone picks the matches; otherwise MatchTypeFilter covers type
    // and day together.
    const qov::TQovSqlText filter = AMatchtype == -1 ? qov::TQovUtil::MatchIdInDate(ADate, false)
                                                     : MatchTypeFilter(AMatchtype, ADate);
    // The filter brings a varying set of values, hence named parameters here instead of the
    // positional ones in FillPlayerstats. The player is bound to a copy because filter is const.
    qov::DbParams params = filter.Params;
    params.bind(QStringLiteral("PlayerId"), APlayerId);
    qov::DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT SUM(Points) AS Points,\nSUM(Darts) AS Darts,\nSUM(Maxs) AS Maxs,\n"
                                   "SUM(Tons) AS Tons,\nSUM(Tonplus) AS Tonplus\n"
                                   " FROM SingleStats WHERE PlayerId=:PlayerId")
                        + filter.Sql,
                    params))
        return false;
    if (query.IsEmpty())
        return true;
    FDarts = query.AsInteger(QStringLiteral("Darts"));
    FPoints = query.AsInteger(QStringLiteral("Points"));
    FTons = query.AsInteger(QStringLiteral("Tons"));
    FTonPlus = query.AsInteger(QStringLiteral("Tonplus"));
    FMax = query.AsInteger(QStringLiteral("Maxs"));
    FAve = qov::TQovUtil::Average(FPoints, FDarts, 1);
    return true;
}

// An empty list stands for no matches, no shared connection and a failed query alike, so the
// caller cannot tell them apart.
std::vector<std::unique_ptr<TQovPlayerStats>> ListPlayerMatchStats(int APlayerId, int AMatchtype, const QDate& ADate)
{
    std::vector<std::unique_ptr<TQovPlayerStats>> list;
    const qov::TQovSqlText filter = MatchTypeFilter(AMatchtype, ADate);
    qov::DbParams params = filter.Params;
    params.bind(QStringLiteral("PlayerId"), APlayerId);
    qov::DbConnection* connection = qov::SharedConnection();
    if (!connection)
        return list;
    qov::DbQuery matches(connection);
    if (!matches.Open(QStringLiteral("SELECT MatchId FROM SingleStats WHERE PlayerId=:PlayerId") + filter.Sql
                           + QStringLiteral(" ORDER BY MatchId"),
                       params))
        return list;
    for (matches.First(); !matches.Eof(); matches.Next()) {
        auto stats = std::make_unique<TQovPlayerStats>();
        const int matchId = matches.AsInteger(QStringLiteral("MatchId"));
        // The result is not tested: a match whose queries fail still gets its entry, cleared or
        // partly filled, so the list has one entry for each row found.
        if (matchId > 0 && APlayerId > 0)
            stats->FillPlayerstats(matchId, APlayerId, *connection, false);
        list.push_back(std::move(stats));
    }
    return list;
}

}  // namespace qov
