/*
 * Builds the averages table from the statistics database. A first grouped query creates one row
 * per player and notes its position in a hash; five more grouped queries then look players up in
 * that hash and fill in the highest check-out, the best leg and the figures at a double. The later
 * queries add no players of their own. The same day condition goes into each query, so the figures
 * of a row cover the same matches, and the first failed read ends the call with its error.
 */
#include "storage/stats/QovAverages.h"

#include "domain/util/QovUtil.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/RowReads.h"
#include "storage/db/SqlConditions.h"

#include <QHash>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The fewer darts of the best leg read and the one the row has (none yet: 0).
void KeepBestLeg(TAverageRow& ARow, const DbQuery& AQuery)
{
    // Two queries feed the same field, and 0 means "no leg" in both places, so a plain minimum
    // would stick at 0. Starting from 0, reading 15 stores 15, then 18 changes nothing and 12
    // lowers it to 12.
    const int darts = AQuery.AsInteger(u"BestLeg"_s);
    if (darts > 0 && (ARow.BestLeg <= 0 || darts < ARow.BestLeg))
        ARow.BestLeg = darts;
}

}  // namespace

Result<bool> HasStatsRows(DbConnection& AConnection)
{
    // An invalid or null scalar counts as "no rows"; a failed read is passed on as a failure and
    // not as false.
    const Result<QVariant> first = ReadScalar(AConnection, u"SELECT ID FROM SingleStats LIMIT 1"_s);
    if (!first)
        return Failure{first.error()};
    return first.value().isValid() && !first.value().isNull();
}

Result<std::vector<TAverageRow>> ReadAverageRows(const TAverageFilter& AFilter, DbConnection& AConnection)
{
    const TQovSqlText day = TQovUtil::MatchIdInDate(AFilter.Day, false);
    // A copy, because the player type is bound for the first query only; the later ones have no
    // such placeholder and take the day's parameters alone.
    DbParams params = day.Params;
    QString type;
    // Type 0 is a filter like the others; only a negative value drops the condition.
    if (AFilter.PlayerType >= 0) {
        type = u" AND P.PlayerType=:PlayerType"_s;
        params.bind(u"PlayerType"_s, AFilter.PlayerType);
    }

    std::vector<TAverageRow> rows;
    // Holds positions in rows and not pointers, since the vector may move its elements while it
    // grows.
    QHash<int, size_t> byPlayer;
    // The conditions on darts and points drop single match rows before the sums are made: a match
    // with darts but no points adds nothing to the player's Darts or LegsPlayed either.
    Result<void> read = EachRowOf(
        AConnection,
        u"SELECT S.PlayerId,P.Name,T.ShortName,SUM(S.Points) AS Points,SUM(S.Darts) AS Darts,"
        u"SUM(S.LegsPlayed) AS LegsPlayed,SUM(S.Legswon) AS LegsWon,SUM(S.Tons) AS Tons,"
        u"SUM(S.TonPlus) AS TonPlus,SUM(S.Maxs) AS Maxs "
        u"FROM SingleStats AS S INNER JOIN Players AS P ON S.PlayerId=P.ID INNER JOIN Teams AS T ON P.Team=T.ID "
        u"WHERE S.Darts>0 AND S.Points>0"_s
            + type + day.Sql + u" GROUP BY S.PlayerId,P.Name,T.ShortName"_s,
        params, [&](const DbQuery& AQuery) {
            TAverageRow row;
            row.PlayerId = AQuery.AsInteger(u"PlayerId"_s);
            row.Name = AQuery.AsString(u"Name"_s);
            row.Team = AQuery.AsString(u"ShortName"_s);
            row.Points = AQuery.AsInteger(u"Points"_s);
            row.Darts = AQuery.AsInteger(u"Darts"_s);
            row.LegsPlayed = AQuery.AsInteger(u"LegsPlayed"_s);
            row.LegsWon = AQuery.AsInteger(u"LegsWon"_s);
            row.Tons = AQuery.AsInteger(u"Tons"_s);
            row.TonPlus = AQuery.AsInteger(u"TonPlus"_s);
            row.Maxs = AQuery.AsInteger(u"Maxs"_s);
            // The size before the push is the position the new row is about to get, so the first
            // player maps to 0.
            byPlayer.insert(row.PlayerId, rows.size());
            rows.push_back(std::move(row));
        });
    if (!read)
        return Failure{read.error()};
    if (rows.empty())
        return rows;

    // The other figures of the listed players over the same matches.
    const auto listed = [&](const DbQuery& AQuery) -> TAverageRow* {
        const auto found = byPlayer.constFind(AQuery.AsInteger(u"PlayerId"_s));
        // The pointer stays valid while it is used, because rows no longer grows once the first
        // query is done.
        return found == byPlayer.cend() ? nullptr : &rows[*found];
    };
    const DbParams dayParams = day.Params;
    // The best leg counts the legs of singles, team and mixed-doubles
    // matches. A mixed pair's check-outs name the pair: they reach its
    // players through the Pairs table, by the place each holds in it. A
    // pairs match's legs are no player's best leg.
    const auto mixedPairLegs = [&day](const QString& APlace) -> QString {
        // APlace is a column name, which cannot be bound as a parameter, so it is joined into the
        // text.
        return u"SELECT P."_s + APlace
               + u" AS PlayerId,D.Darts FROM DartsOut AS D INNER JOIN Pairs AS P ON P.Id=D.PlayerId "
                 u"WHERE D.Darts>0 AND D."_s
               + MixedPairsCheckouts + day.Sql;
    };
    // One query with the step that stores its result. Each query must return a PlayerId column,
    // because the lookup reads it; Apply is a plain function pointer, so its lambdas cannot
    // capture anything.
    struct Figure {
        QString Sql;
        void (*Apply)(TAverageRow&, const DbQuery&);
    };
    const Figure figures[] = {
        {u"SELECT PlayerId,MAX(Outshot) AS Hiout FROM DartsOut WHERE "_s + PlayersOwnCheckouts + day.Sql
             + u" GROUP BY PlayerId"_s,
         [](TAverageRow& ARow, const DbQuery& AQuery) {
             // The highest check-out comes from two tables; taking the maximum makes the order of
             // the two queries unimportant.
             ARow.HiOut = std::max(ARow.HiOut, AQuery.AsInteger(u"Hiout"_s));
         }},
        {u"SELECT PlayerId,MAX(BestShot) AS Hiout FROM SingleStats WHERE 1=1"_s + day.Sql + u" GROUP BY PlayerId"_s,
         [](TAverageRow& ARow, const DbQuery& AQuery) {
             ARow.HiOut = std::max(ARow.HiOut, AQuery.AsInteger(u"Hiout"_s));
         }},
        {u"SELECT PlayerId,MIN(Darts) AS BestLeg FROM DartsOut WHERE Darts>0 AND "_s + PlayersOwnCheckouts + day.Sql
             + u" GROUP BY PlayerId"_s,
         KeepBestLeg},
        {u"SELECT PlayerId,MIN(Darts) AS BestLeg FROM ("_s + mixedPairLegs(u"Player1"_s) + u" UNION ALL "_s
             + mixedPairLegs(u"Player2"_s) + u") GROUP BY PlayerId"_s,
         KeepBestLeg},
        {u"SELECT PlayerId,SUM(ThrowsOnDouble) AS Throws,SUM(Hits) AS Hit FROM Hits WHERE 1=1"_s + day.Sql
             + u" GROUP BY PlayerId"_s,
         [](TAverageRow& ARow, const DbQuery& AQuery) {
             // Plain assignment is enough here, as no other query fills these two fields.
             ARow.ThrowsOnDouble = AQuery.AsInteger(u"Throws"_s);
             ARow.Hits = AQuery.AsInteger(u"Hit"_s);
         }},
    };
    for (const Figure& figure : figures) {
        read = EachRowOf(AConnection, figure.Sql, dayParams, [&](const DbQuery& AQuery) {
            // The figure queries do not filter by player type, so they also return players that
            // were not listed; those are skipped.
            if (TAverageRow* row = listed(AQuery))
                figure.Apply(*row, AQuery);
        });
        if (!read)
            return Failure{read.error()};
    }
    return rows;
}

}  // namespace qov
