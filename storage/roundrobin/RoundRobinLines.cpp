/*
 * Carries match statistics over to the entry lines of a round robin and answers whether a WDF
 * table is linked to it. The bulk update gathers figures per player in memory and then writes them
 * in one transaction, while the single setter changes one column of one line directly. The WDF
 * lookups build on each other and read the loaded record.
 */
#include "storage/roundrobin/RoundRobinLines.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/roundrobin/RoundRobinData.h"

#include <algorithm>
#include <vector>

namespace qov {

Result<int> UpdateRRData(DbConnection& AConnection, int ARRId)
{
    const Result<TRoundRobinData> record = LoadRoundRobinData(AConnection, ARRId);
    if (!record)
        return Failure{record.error()};
    // Loading a missing round robin yields the default record with Id 0, so comparing the ids
    // catches that case.
    if (record.value().Id != ARRId || record.value().Playertype != 0)
        return 0;
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT PlayerId,Maxs,BestShot,MatchId FROM Singlestats WHERE MatchId IN "
                                   "(SELECT MatchId FROM RoundRobinpoints WHERE RRId=? AND MatchId>0) "
                                   "GROUP BY PlayerId,Maxs,BestShot,MatchId ORDER BY PlayerId,MatchId"),
                    {ARRId}))
        return Failure{query.LastError()};
    struct TFigures {
        int Player = 0;
        int Maxs = 0;
        int Outshot = 0;
    };
    std::vector<TFigures> figures;
    for (query.First(); !query.Eof(); query.Next()) {
        const int player = query.AsInteger(0);
        // The query sorts by player, so a player's rows arrive together and comparing with the
        // last element is enough. Without that order a player could get several entries, and the
        // later update would overwrite the earlier one. Matches with Maxs 2 and 3 and BestShot 80
        // and 120 add up to 5 and 120.
        if (figures.empty() || figures.back().Player != player)
            figures.push_back({player, 0, 0});
        figures.back().Maxs += query.AsInteger(1);
        figures.back().Outshot = std::max(figures.back().Outshot, query.AsInteger(2));
    }
    if (figures.empty())
        return 0;
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return Failure{AConnection.LastError()};
    // The figures replace the stored ones, so a repeated run does not add them twice. Lines of
    // players without statistics keep what they had.
    for (const TFigures& entry : figures)
        if (!AConnection.Execute(QStringLiteral("UPDATE RoundRobinlines SET Outshot=?,Maxs=? WHERE RRId=? AND Player=?"),
                                 {entry.Outshot, entry.Maxs, ARRId, entry.Player}))
            return Failure{AConnection.LastError()};
    if (!transaction.Commit())
        return Failure{AConnection.LastError()};
    return int(figures.size());
}

// Only the entry's line with the lowest id is changed. If there is none, the subquery gives NULL,
// no row matches and the call still succeeds. The column name comes from the enum because SQL
// cannot bind a name as a parameter.
Result<void> SetRoundRobinLineValue(DbConnection& AConnection, int ARRId, int AEntry, int AValue, TLineFigure AFigure)
{
    const QString column = AFigure == TLineFigure::Maxs ? QStringLiteral("Maxs") : QStringLiteral("Outshot");
    if (!AConnection.Execute(QStringLiteral("UPDATE RoundRobinlines SET ") + column
                                 + QStringLiteral("=? WHERE ID=(SELECT ID FROM RoundRobinlines WHERE RRId=? AND "
                                                  "Player=? ORDER BY ID LIMIT 1)"),
                             {AValue, ARRId, AEntry}))
        return Failure{AConnection.LastError()};
    return {};
}

Result<int> GetRRWdfTableId(DbConnection& AConnection, int ARRId)
{
    const Result<TRoundRobinData> record = LoadRoundRobinData(AConnection, ARRId);
    if (!record)
        return Failure{record.error()};
    return record.value().WDFTableId;
}

// A failed lookup is passed on as a failure, not reported as false.
Result<bool> RRHasWdfTable(DbConnection& AConnection, int ARRId)
{
    const Result<int> table = GetRRWdfTableId(AConnection, ARRId);
    if (!table)
        return Failure{table.error()};
    return table.value() > 0;
}

}  // namespace qov
