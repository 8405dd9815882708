/*
 * Reads the rows behind the alphabetical lists: single players from Players, and pairs or triples
 * from their own tables. Both readers assemble the SQL from fixed pieces, bind the player type,
 * walk the result once and return the rows by value. A query that does not open ends the call with
 * its error, so an empty vector means that nothing matched. Team and member names come from
 * subqueries, so an entry whose team or member is gone still keeps its row.
 */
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
    // With both flags set the text ends in "P.Playertype=? AND P.Paid=0 ORDER BY
    // Entry,Lastname,Firstname"; with neither, both places become empty.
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

Result<std::vector<TEntryAlphaRow>> ReadEntryAlphaList(int AMembers, int APlayertype, DbConnection& AConnection)
{
    // Any number from 3 up reads Triples and any lower one Pairs, which also bounds both member
    // loops.
    const bool triples = AMembers >= 3;
    const int members = triples ? 3 : 2;
    QString sql = u"SELECT "_s;
    // Each pass replaces every %1, so member 2 gives Player2 read as Last2 and First2; the row
    // loop below asks for these same aliases.
    for (int member = 1; member <= members; ++member)
        sql += u"(SELECT Lastname FROM Players WHERE Id=P.Player%1) AS Last%1,"
               "(SELECT Firstname FROM Players WHERE Id=P.Player%1) AS First%1,"_s.arg(member);
    sql += triples ? u"P.Id,P.Paid,P.Displayname AS Team,P.Entry FROM Triples AS P "_s
                   : u"P.Id,P.Paid,(SELECT Name FROM Teams WHERE ID=P.TeamId) AS Team,P.Entry FROM Pairs AS P "_s;
    sql += u"WHERE P.Playertype=? AND P.Deleted=0 ORDER BY P.Id"_s;
    DbQuery query(&AConnection);
    if (!query.Open(sql, {APlayertype}))
        return Failure{query.LastError()};
    std::vector<TEntryAlphaRow> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        TEntryAlphaRow row;
        for (int member = 0; member < members; ++member) {
            row.Last[std::size_t(member)] = query.AsString(u"Last%1"_s.arg(member + 1));
            row.First[std::size_t(member)] = query.AsString(u"First%1"_s.arg(member + 1));
        }
        row.Id = query.AsInteger(u"Id"_s);
        row.Paid = query.AsBoolean(u"Paid"_s);
        row.Team = query.AsString(u"Team"_s);
        row.Entry = query.AsInteger(u"Entry"_s);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace qov
