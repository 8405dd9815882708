/*
 * Fills a player's statistics for one match, summed over many, or as a list with one object per
 * statistics row. The single-match methods read the statistics row, run the stored score sheets
 * through a splitter for the ton figures, and then read the check-outs. FillAllStats only sums
 * rows, and PlayerMatchStats gets everything for its list from one joined query. The fill methods
 * do not call Clear, so a reused object keeps earlier values wherever nothing new is read.
 */
#include "storage/stats/QovPlayerStats.h"

#include "domain/stats/ScoreSplitter.h"
#include "platform/DbQuery.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SqlConditions.h"

#include <optional>

namespace qov {

namespace {

bool IsRealDate(const QDate& ADate)
{
    // The day must be later than 30 December 1899: that day itself and a null date count as no
    // date, and 31 December 1899 is the first one accepted.
    return ADate.isValid() && ADate > QDate(1899, 12, 30);
}

// " AND MatchId IN (...)" for the matches of one match type (of one day too
// when ADate is a real date); empty for match type -1. AMatchColumn names
// the match id column.
qov::TQovSqlText MatchTypeFilter(int AMatchtype, const QDate& ADate,
                                 const QString& AMatchColumn = QStringLiteral("MatchId"))
{
    qov::TQovSqlText filter;
    if (AMatchtype == -1)
        return filter;
    QString day;
    if (IsRealDate(ADate)) {
        // The date condition is built into filter so that its parameters stay there; its text
        // moves into the inner select through day, and filter.Sql is then replaced by the whole
        // condition.
        filter = qov::TQovUtil::DateToSQL(ADate, QStringLiteral("TheDate"));
        day = QStringLiteral(" AND ") + filter.Sql;
    }
    filter.Sql = QStringLiteral(" AND ") + AMatchColumn
                 + QStringLiteral(" IN (SELECT Id FROM Matchlog WHERE MatchType=:MatchType ") + day + u')';
    // Added to the date's parameters. For type 0 and no date the text is " AND MatchId IN (SELECT
    // Id FROM Matchlog WHERE MatchType=:MatchType )", with 0 bound.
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
    // Goes back to the default limit and not to 0, because it is handed to the splitter as its
    // maximum value.
    FMax177Val = qov::TQovUtil::SuperLeagueMaxValue();
}

QString TQovPlayerStats::Totalstext() const
{
    // 4 tons and 1 maximum give "4+1", no tons and 1 maximum "0+1", 4 tons alone "4", and neither
    // an empty text.
    if (TotalMax() > 0)
        return QStringLiteral("%1+%2").arg(TotalTons()).arg(TotalMax());
    if (TotalTons() > 0)
        return QString::number(TotalTons());
    return {};
}

qov::Result<void> TQovPlayerStats::ReadStatsRow(qov::DbQuery& AQuery, int AMatchId, int APlayerId, bool& AFound)
{
    // A missing row also returns success, so the caller must look at AFound to tell it from a row
    // that was read. The other fields are then left as they were.
    AFound = false;
    if (!AQuery.Open(QStringLiteral("SELECT * FROM SingleStats WHERE PlayerId=? AND MatchId=?"), {APlayerId, AMatchId}))
        return qov::Failure{AQuery.LastError()};
    if (AQuery.IsEmpty())
        return {};
    AFound = true;
    TakeStatsRow(AQuery);
    return {};
}

// Used for a single match and for the list alike, so both derive the win and the averages in the
// same way. It reads by column name: a query passed in must return these names.
void TQovPlayerStats::TakeStatsRow(const qov::DbQuery& AQuery)
{
    FDarts = AQuery.AsInteger(QStringLiteral("Darts"));
    FPoints = AQuery.AsInteger(QStringLiteral("Points"));
    FLegsplayed = AQuery.AsInteger(QStringLiteral("LegsPlayed"));
    FWon = AQuery.AsInteger(QStringLiteral("Legswon"));
    FTons = AQuery.AsInteger(QStringLiteral("Tons"));
    FTonPlus = AQuery.AsInteger(QStringLiteral("Tonplus"));
    FMax = AQuery.AsInteger(QStringLiteral("Maxs"));
    // The division drops the fraction: of 5 legs 3 must be won (3 > 2), and of 4 legs 2 are not
    // enough (2 > 2 fails). With no legs played FWin is left alone.
    if (FLegsplayed > 0)
        FWin = FWon > FLegsplayed / 2;
    // Must come after the fields above are set, as the averages are worked out from them.
    FAve = qov::TQovUtil::Average(FPoints, FDarts, 1);
    // Without a leg played the visits per leg are 0, not a division by 0.
    FTonAvePrLeg = qov::TQovUtil::Average(TotalTons(), FLegsplayed, 1);
}

void TQovPlayerStats::TakeSplitLegs(const TQovScoresplitter& ASplitter)
{
    const int tonsSum = ASplitter.Data().TonsSum;
    // Converted to float before dividing, which keeps the fraction: a sum of 540 gives 5.4.
    FTonAve = tonsSum > 0 ? float(tonsSum) / 100.0f : 0.0f;
    // Adds to the count, so it must be called once per object, after the last leg has been split.
    FMax177 += ASplitter.Data().Max177;
}

void TQovPlayerStats::SplitLeg(TQovScoresplitter& ASplitter, const QString& AGridtext)
{
    // The splitter takes its input from Data().Score, so the text has to be in place before
    // Splitscore runs.
    ASplitter.Data().Score = AGridtext;
    ASplitter.Splitscore(true, false);
}

// Runs all stored legs of the player through one splitter and hands back its totals. The two
// results are written only on success; after a failure they keep the caller's values.
qov::Result<void> TQovPlayerStats::SplitStoredLegs(qov::DbConnection& AConnection, int AMatchId, int APlayerId,
                                                   int AMaxvalue, int& ATonsSum, int& AMax177)
{
    qov::DbQuery legs(&AConnection);
    if (!legs.Open(QStringLiteral("SELECT Gridtext FROM Savedlegs WHERE FMatchId=? AND FPlayerId=? ORDER BY FLegnum"),
                   {AMatchId, APlayerId}))
        return qov::Failure{legs.LastError()};
    TQovScoresplitter splitter(TQovUtil::SuperLeagueMaxValue());
    // Replaces the limit given to the constructor with the caller's own.
    splitter.SetMaxvalue(AMaxvalue);
    for (legs.First(); !legs.Eof(); legs.Next())
        SplitLeg(splitter, legs.AsString(0));
    ATonsSum = splitter.Data().TonsSum;
    AMax177 = splitter.Data().Max177;
    return {};
}

qov::Result<void> TQovPlayerStats::ReadCheckouts(qov::DbQuery& AQuery, int AMatchId, int APlayerId)
{
    // Both figures are SQL expressions selected side by side. The bound names Mid and Pid must
    // match the placeholders inside those expressions.
    if (!AQuery.Open(QStringLiteral("SELECT ") + qov::PlayersMatchBestLeg + QStringLiteral(" AS NumDarts,")
                         + qov::PlayersMatchHiout + QStringLiteral(" AS Outshot"),
                     qov::DbParams().bind(QStringLiteral("Mid"), AMatchId).bind(QStringLiteral("Pid"), APlayerId)))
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
    // Without a statistics row the score sheets are not read at all, but the check-outs below
    // still are.
    if (found) {
        int tonsSum = 0;
        int max177 = 0;
        if (const qov::Result<void> split =
                SplitStoredLegs(AConnection, AMatchId, APlayerId, FMax177Val, tonsSum, max177);
            !split)
            return split;
        FTonAve = tonsSum > 0 ? float(tonsSum) / 100.0f : 0.0f;
        // Adds to the earlier count: filling the same object twice from a match with 2 gives 4
        // unless Clear is called in between. FillMatchFigures assigns instead.
        FMax177 += max177;
    }
    // Without AAll the best leg and the highest check-out keep their earlier values.
    if (!AAll)
        return {};
    return ReadCheckouts(query, AMatchId, APlayerId);
}

// Takes two player ids, because the legs may be looked up under another id than the statistics
// row. The check-outs are read with APlayerId.
qov::Result<void> TQovPlayerStats::FillMatchFigures(int AMatchId, int APlayerId, int ALegsPlayerId,
                                                    qov::DbConnection& AConnection)
{
    qov::DbQuery query(&AConnection);
    bool found = false;
    if (const qov::Result<void> read = ReadStatsRow(query, AMatchId, APlayerId, found); !read)
        return read;
    if (found) {
        FTonAve = 0;
        // With 0 no legs are read: the ton average stays at the 0 just set, and FMax177 keeps its
        // earlier value.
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
    // MatchTypeFilter returns nothing for type -1, not even the date condition, so that case needs
    // the filter by date alone.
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
    // Only these sums and the average are set; legs, win, ton average and check-outs are not
    // touched.
    FDarts = query.AsInteger(QStringLiteral("Darts"));
    FPoints = query.AsInteger(QStringLiteral("Points"));
    FTons = query.AsInteger(QStringLiteral("Tons"));
    FTonPlus = query.AsInteger(QStringLiteral("Tonplus"));
    FMax = query.AsInteger(QStringLiteral("Maxs"));
    // Taken from the sums and not from the averages of the matches: 500 points in 20 darts and 100
    // in 10 give 600 / 30 = 20, while the mean of 25 and 10 would be 17.5.
    FAve = qov::TQovUtil::Average(FPoints, FDarts, 1);
    return {};
}

qov::Result<std::vector<std::unique_ptr<TQovPlayerStats>>> PlayerMatchStats(int APlayerId, int AMatchtype,
                                                                            const QDate& ADate,
                                                                            qov::DbConnection& AConnection)
{
    // The column is qualified because the statement below joins SingleStats twice, which would
    // make a bare MatchId ambiguous.
    const qov::TQovSqlText filter = MatchTypeFilter(AMatchtype, ADate, QStringLiteral("S.MatchId"));
    qov::DbParams params = filter.Params;
    params.bind(QStringLiteral("PlayerId"), APlayerId);
    // Each of the player's rows with the first row of its match (the one a
    // match's figures are read from) and the score sheets of his legs of the
    // match in leg order, in one statement.
    qov::DbQuery rows(&AConnection);
    // The left join keeps a statistics row without stored legs, as one line with a null Gridtext.
    // The sorting keeps the lines of one row together, which the loop relies on to see where the
    // next begins.
    if (!rows.Open(
            QStringLiteral("SELECT S.Id AS RowId,F.Darts,F.Points,F.LegsPlayed,F.Legswon,F.Tons,F.Tonplus,F.Maxs,"
                           "L.Gridtext FROM SingleStats AS S "
                           "JOIN SingleStats AS F ON F.Id=(SELECT MIN(Id) FROM SingleStats "
                           "WHERE PlayerId=S.PlayerId AND MatchId=S.MatchId) "
                           "LEFT JOIN Savedlegs AS L ON L.FMatchId=S.MatchId AND L.FPlayerId=S.PlayerId "
                           "WHERE S.PlayerId=:PlayerId")
                + filter.Sql + QStringLiteral(" ORDER BY S.MatchId,S.Id,L.FLegnum"),
            params))
        return qov::Failure{rows.LastError()};
    std::vector<std::unique_ptr<TQovPlayerStats>> list;
    const int gridtext = rows.FieldIndex(QStringLiteral("Gridtext"));
    const int rowId = rows.FieldIndex(QStringLiteral("RowId"));
    std::optional<TQovScoresplitter> splitter;
    int current = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // A new RowId starts a new object. For lines with the ids 7, 7, 9 the totals of 7 are
        // taken when 9 arrives, and those of 9 after the loop. The empty splitter marks the first
        // line, so the starting value of current does not matter.
        if (!splitter || rows.AsInteger(rowId) != current) {
            if (splitter)
                list.back()->TakeSplitLegs(*splitter);
            current = rows.AsInteger(rowId);
            auto& stats = list.emplace_back(std::make_unique<TQovPlayerStats>());
            stats->TakeStatsRow(rows);
            // A fresh splitter for each object, so that no totals carry over from the match
            // before.
            splitter.emplace(TQovUtil::SuperLeagueMaxValue());
            splitter->SetMaxvalue(stats->Max177Val());
        }
        // Null when the row has no leg; the object then keeps the totals of an unused splitter.
        if (!rows.Value(gridtext).isNull())
            TQovPlayerStats::SplitLeg(*splitter, rows.AsString(gridtext));
    }
    // Closes the last object. Without any lines there is no splitter, so back() is not called on
    // an empty list.
    if (splitter)
        list.back()->TakeSplitLegs(*splitter);
    return list;
}

}  // namespace qov
