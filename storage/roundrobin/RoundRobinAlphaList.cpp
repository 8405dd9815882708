/*
 * Reads the players on the lines of one round robin with their group numbers, in a single
 * statement whose filter and sort order depend on the two flags.
 */
#include "storage/roundrobin/RoundRobinAlphaList.h"

#include "platform/DbQuery.h"

namespace qov {

using namespace Qt::StringLiterals;

Result<std::vector<TRoundRobinAlphaRow>> ReadRoundRobinAlphaList(int ARRId, bool AByEntry, bool ANonPaidOnly,
                                                                 DbConnection& AConnection)
{
    // Only fixed text goes into %1 and %2, while the id is bound. The inner join leaves out lines
    // whose Player matches no row of Players, and a player on two lines is listed twice.
    const QString sql = u"SELECT P.Lastname,P.Firstname,P.Id,P.Paid,P.Suf,R.Groupnum,"
                        "(SELECT Name FROM Teams WHERE ID=P.Team) AS Team,P.Entry "
                        "FROM Players AS P INNER JOIN RoundRobinlines AS R ON P.Id=R.Player "
                        "WHERE R.RRId=? %1 ORDER BY %2Lastname,Firstname"_s
                            .arg(ANonPaidOnly ? u"AND P.Paid=0"_s : QString(), AByEntry ? u"P.Entry,"_s : QString());
    DbQuery query(&AConnection);
    if (!query.Open(sql, {ARRId}))
        return Failure{query.LastError()};
    std::vector<TRoundRobinAlphaRow> rows;
    for (query.First(); !query.Eof(); query.Next())
        rows.push_back({PlayersAlphaRowOf(query), query.AsInteger(u"Groupnum"_s)});
    return rows;
}

}  // namespace qov
