#include "storage/records/PlayersAlphaList.h"

#include "platform/DbQuery.h"

namespace qov {

using namespace Qt::StringLiterals;

TPlayersAlphaRow PlayersAlphaRowOf(const DbQuery& AQuery)
{
    return {AQuery.AsString(u"Lastname"_s), AQuery.AsString(u"Firstname"_s), AQuery.AsInteger(u"Id"_s),
            AQuery.AsBoolean(u"Paid"_s),    AQuery.AsString(u"Suf"_s),       AQuery.AsString(u"Team"_s),
            AQuery.AsInteger(u"Entry"_s)};
}

Result<std::vector<TPlayersAlphaRow>> ReadPlayersAlphaList(int APlayertype, bool AByEntry, bool ANonPaidOnly,
                                                           DbConnection& AConnection)
{
    const QString sql = u"SELECT P.Lastname,P.Firstname,P.Id,P.Paid,P.Suf,"
                        "(SELECT Name FROM Teams WHERE ID=P.Team) AS Team,P.Entry "
                        "FROM Players AS P WHERE P.Playertype=? %1 ORDER BY %2Lastname,Firstname"_s
                            .arg(ANonPaidOnly ? u"AND P.Paid=0"_s : QString(), AByEntry ? u"Entry,"_s : QString());
    DbQuery query(&AConnection);
    if (!query.Open(sql, {APlayertype}))
        return Failure{query.LastError()};
    std::vector<TPlayersAlphaRow> rows;
    for (query.First(); !query.Eof(); query.Next())
        rows.push_back(PlayersAlphaRowOf(query));
    return rows;
}

}  // namespace qov
