/*
 * Builds one SQL statement from three SELECT templates over DartsOut and turns its result into a
 * list of leg or checkout rows. The templates differ in the tables that supply the names, and each
 * takes other match types, so a stored row comes from one of them at most. ReadLegStats puts the
 * same value column, start-score condition and date condition into all three, binds the parameters
 * and copies the sorted result row by row. A query that does not open ends in a Failure with the
 * query's error text.
 */
#include "storage/stats/LegStatsRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/SqlConditions.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace qov {

namespace {

// The three kinds of side: players (singles and team matches, with their
// team), pairs (the two names and the pair's team) and triples (the three
// names and the display name). %1 the value column, %2 the start-score
// condition, %3 the date condition.
const QString SinglesPart = u"SELECT D.%1 AS Value,Players.Name AS PlName,Teams.Name AS TeamName,\r\n"
                            u"D.TheDate,D.LegFormat,D.Id AS dID,D.MatchId, \r\n"
                            u"D.MatchType,D.LegNum FROM ((DartsOut AS D LEFT JOIN Players \r\n"
                            u"ON D.PlayerId=Players.Id) LEFT JOIN Teams ON \r\n"
                            u"Players.Team=Teams.Id) \r\n"
                            u"WHERE D.%1 > 0 AND %2 D.PlayerType=:PlayerType %3"
                            u"AND D.MatchType IN (0,2) "_s;

// A union takes its column names from its first SELECT, so these columns must keep the order of
// SinglesPart; D.%1 arrives as Value without an alias of its own.
const QString PairsPart = u"UNION ALL SELECT D.%1,"
                          u"(SELECT P.Name FROM Players AS P WHERE P.ID=T.Player1) || '-' "
                          u"|| (SELECT P.Name FROM Players AS P WHERE P.ID=T.Player2) AS PlName,T.TeamName, "
                          u"D.TheDate,D.LegFormat,D.Id AS dID,D.MatchId, "
                          u"D.Matchtype,D.LegNum FROM (DartsOut AS D LEFT JOIN Pairs AS T ON D.PlayerId=T.Id) "
                          u"WHERE D.%1 > 0 AND %2 D.PlayerType=:PlayerType %3"
                          u"AND D.MatchType=1 "_s;

// The same nine columns in the same order once more. In SQL, || gives NULL as soon as one operand
// is NULL, so one missing player leaves the whole joined name NULL.
const QString TriplesPart = u"UNION ALL SELECT D.%1,"
                            u"(SELECT P.Name FROM Players AS P WHERE P.ID=T.Player1) || '-' "
                            u"|| (SELECT P.Name FROM Players AS P WHERE P.ID=T.Player2) || '-' "
                            u"|| (SELECT P.Name FROM Players AS P WHERE P.ID=T.Player3)"
                            u" AS PlName,T.Displayname As TeamName, "
                            u"D.TheDate,D.LegFormat,D.Id AS dID,D.MatchId, "
                            u"D.Matchtype,D.LegNum FROM (DartsOut AS D LEFT JOIN Triples AS T ON D.PlayerId=T.Id) "
                            u"WHERE D.%1 > 0 AND %2 D.PlayerType=:PlayerType "
                            u"AND D.MatchType=4 %3"_s;

}  // namespace

Result<std::vector<TLegStatsRow>> ReadLegStats(DbConnection& AConnection, int AStartScore, int APlayerType,
                                               TLegStatsKind AKind, const QDate& ADate)
{
    const bool legs = AKind == TLegStatsKind::Legs;
    const QString valueColumn = legs ? u"Darts"_s : u"Outshot"_s;
    // The condition brings its own AND, so it can drop out as a whole: for checkouts the text is
    // empty and the WHERE clause goes straight on to D.PlayerType.
    const QString formatFilter = legs ? u"D.LegFormat=:LegFormat AND"_s : QString();
    const TQovSqlText dateFilter = TQovUtil::MatchIdInDate(ADate, false);

    // The rows of every kind are distinct by their DartsOut id, so the union
    // keeps them all; the order goes by the result's own column names.
    const QString sql =
        QStringList{SinglesPart, PairsPart, TriplesPart}.join(u"\r\n"_s).arg(valueColumn, formatFilter, dateFilter.Sql)
        + u"\r\nORDER BY Value "_s + (legs ? u"ASC"_s : u" DESC"_s) + u",TheDate"_s;

    DbQuery query(&AConnection);
    query.SetSql(sql);
    query.BindAll(dateFilter.Params);
    query.Bind(u"PlayerType"_s, APlayerType);
    // The :LegFormat placeholder is in the statement only for legs, so it is bound under the same
    // test that put it there.
    if (legs)
        query.Bind(u"LegFormat"_s, AStartScore);
    if (!query.Open())
        return Failure{query.LastError()};

    std::vector<TLegStatsRow> rows;
    rows.reserve(size_t(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next()) {
        TLegStatsRow row;
        row.DartsOutId = query.AsInteger(u"dID"_s);
        row.MatchId = query.AsInteger(u"MatchId"_s);
        row.Value = query.AsInteger(u"Value"_s);
        row.Name = query.AsString(u"PlName"_s);
        row.Team = query.AsString(u"TeamName"_s);
        row.MatchType = query.AsInteger(u"MatchType"_s);
        row.Date = query.AsDateTime(u"TheDate"_s);
        row.LegFormat = query.AsInteger(u"LegFormat"_s);
        row.Legnum = query.AsInteger(u"LegNum"_s);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace qov
