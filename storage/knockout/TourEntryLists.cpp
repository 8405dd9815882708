/*
 * Builds and runs the queries behind the choice of entries for a knockout draw. ListTourEntries
 * binds the values, lets entrySql write the statement for the kind of entry and turns each row
 * into a line of text with its id. ListTourEntryTeams gives the teams that have such entries. The
 * conditions under which entrySql adds a placeholder and those under which ListTourEntries binds
 * it are written out twice and must be changed together.
 */
#include "storage/knockout/TourEntryLists.h"

#include "domain/util/EntryIds.h"
#include "domain/util/QovUtil.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/SqlConditions.h"

using namespace Qt::StringLiterals;

namespace qov {

namespace {

// The entries of the tournament's draw, never the bye.
const QString kNotInDraw =
    u" AND E.Id NOT IN (SELECT DISTINCT PlayerId FROM Draw WHERE TournamentId=:Tour AND PlayerId<>:Bye) "_s;

// The entries of the round robin's lines.
const QString kNotInRoundRobin = u" AND E.Id NOT IN (SELECT DISTINCT Player FROM RoundRobinLines WHERE RRId=:RR) "_s;

// The name of a player as the pair and team lines show it.
QString playerName(const char* AColumn)
{
    // The subselect refers to the outer row as E, so it works only in a statement that gives its
    // entry table that alias.
    return u"(SELECT X.Firstname || ' ' || X.Lastname FROM Players AS X WHERE X.Id=E.%1)"_s.arg(
        QLatin1StringView(AColumn));
}

// Optional conditions are collected first, then placed into the statement of the kind. Each begins
// with AND, so every statement needs a fixed condition before them: 0=0 for players, E.Deleted=0
// for pairs and teams of four.
QString entrySql(const TTourEntryQuery& AQuery)
{
    QString where;
    if (AQuery.Playertype >= 0)
        where += u" AND E.Playertype=:Type "_s;
    if (AQuery.TournamentId > 0 && AQuery.Kind != TTourEntryKind::Triples)
        where += kNotInDraw;
    if (AQuery.RoundRobinId > 0 && AQuery.Kind != TTourEntryKind::Triples)
        where += kNotInRoundRobin;
    switch (AQuery.Kind) {
    case TTourEntryKind::Players:
        if (AQuery.Team > 0)
            where += u" AND E.Team=:Team "_s;
        if (AQuery.Tourfilter > 0)
            where += u" AND E.Tourfilter=:Filter "_s;
        // The inner join leaves out players whose team is not stored. The sort part must come
        // last, after all conditions.
        return u"SELECT E.Id,E.Playertype,E.Firstname,E.Lastname,E.Suf,E.Entry,T.Name AS TeamName,T.ShortName "
               "FROM Players AS E INNER JOIN Teams AS T ON E.Team=T.Id WHERE 0=0 "_s
            + where + TQovUtil::GetPlayerSortFilterEx(AQuery.Sort);
    case TTourEntryKind::Pairs:
        // Pairs, like teams of four and triples, keep their team in TeamId, whereas players keep
        // it in Team; the team condition is therefore written per kind and not shared.
        return u"SELECT E.Id,E.Playertype,E.DisplayName || ' - ' || "_s + playerName("Player1") + u" || '/' || "_s
            + playerName("Player2") + u" AS Line FROM Pairs AS E WHERE E.Deleted=0 "_s
            + (AQuery.Team > 0 ? u" AND E.TeamId=:Team "_s : QString()) + where + u" ORDER BY E.DisplayName"_s;
    case TTourEntryKind::TeamsOfFour: {
        QString line = u"E.Display || ' - ' || "_s;
        // "Player" fills positions 0 to 5, so column[6] is the member digit. Member 1 gets no
        // separator and the others get a slash before them, which gives "Display - A/B/C/D".
        for (const char* column : {"Player1", "Player2", "Player3", "Player4"})
            line += (column[6] == '1' ? QString() : u" || '/' || "_s)
                + u"(SELECT X.Name FROM Players AS X WHERE X.Id=E.%1)"_s.arg(QLatin1StringView(column));
        return u"SELECT E.Id,E.Playertype,"_s + line + u" AS Line FROM FourPersTeam AS E WHERE E.Deleted=0 "_s
            + (AQuery.Team > 0 ? u" AND E.TeamId=:Team "_s : QString()) + where + u" ORDER BY E.TeamName"_s;
    }
    // The collected conditions are not used for triples, so the player type is tested again in
    // this statement. With no team chosen, only triples that have a team are listed.
    case TTourEntryKind::Triples: {
        QString line = u"E.DisplayName || ' - ' || "_s;
        for (const char* column : {"Player1", "Player2", "Player3"})
            line += (column[6] == '1' ? QString() : u" || '/' || "_s)
                + u"(SELECT substr(X.Firstname,1,1) || '.' || X.Lastname FROM Players AS X WHERE X.Id=E.%1)"_s.arg(
                      QLatin1StringView(column));
        return u"SELECT E.Id,E.Playertype,"_s + line + u" AS Line FROM Triples AS E WHERE E.Deleted=0 "_s
            + (AQuery.Team > 0 ? u" AND E.TeamId=:Team "_s : u" AND E.TeamId>0 "_s)
            + (AQuery.Playertype >= 0 ? u" AND E.Playertype=:Type "_s : QString()) + u" ORDER BY E.DisplayName"_s;
    }
    }
    // Reached only by a value outside the four kinds; the statement is then empty.
    return {};
}

const char* entryTable(TTourEntryKind AKind)
{
    switch (AKind) {
    case TTourEntryKind::Players:
        return "Players";
    case TTourEntryKind::Pairs:
        return "Pairs";
    case TTourEntryKind::TeamsOfFour:
        return "FourPersTeam";
    case TTourEntryKind::Triples:
        return "Triples";
    }
    return "Players";
}

}  // namespace

Result<std::vector<TTourEntryLine>> ListTourEntries(DbConnection& AConnection, const TTourEntryQuery& AQuery)
{
    // Every bind repeats the test that adds its placeholder in entrySql. Pairs of player type 4
    // for tournament 12 bind Type, Tour and Bye and nothing else.
    DbParams params;
    if (AQuery.Playertype >= 0)
        params.bind(u"Type"_s, AQuery.Playertype);
    if (AQuery.Team > 0)
        params.bind(u"Team"_s, AQuery.Team);
    // The filter condition exists only in the players' statement, so a filter set for another kind
    // is ignored.
    if (AQuery.Kind == TTourEntryKind::Players && AQuery.Tourfilter > 0)
        params.bind(u"Filter"_s, AQuery.Tourfilter);
    if (AQuery.TournamentId > 0 && AQuery.Kind != TTourEntryKind::Triples)
        params.bind(u"Tour"_s, AQuery.TournamentId).bind(u"Bye"_s, ByeId);
    if (AQuery.RoundRobinId > 0 && AQuery.Kind != TTourEntryKind::Triples)
        params.bind(u"RR"_s, AQuery.RoundRobinId);
    DbQuery query(&AConnection);
    if (!query.Open(entrySql(AQuery), params))
        return Failure{query.LastError()};
    std::vector<TTourEntryLine> lines;
    lines.reserve(std::size_t(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next()) {
        TTourEntryLine line{{}, query.Value(u"Id"_s).toInt(), query.Value(u"Playertype"_s).toInt()};
        // The layout of a player line depends on the sort order, so it is put together here from
        // the single columns. For the other kinds the statement has already built the text as
        // Line.
        if (AQuery.Kind == TTourEntryKind::Players)
            line.Text = TQovUtil::FormatPlayerlist(AQuery.Sort, query.Value(u"Entry"_s).toInt(),
                                                   query.Value(u"Firstname"_s).toString(),
                                                   query.Value(u"Lastname"_s).toString(),
                                                   query.Value(u"TeamName"_s).toString(),
                                                   query.Value(u"ShortName"_s).toString(),
                                                   query.Value(u"Suf"_s).toString());
        else
            line.Text = query.Value(u"Line"_s).toString();
        lines.push_back(std::move(line));
    }
    return lines;
}

Result<std::vector<TTourEntryLine>> ListTourEntryTeams(DbConnection& AConnection, TTourEntryKind AKind,
                                                       int APlayertype)
{
    const QString column = AKind == TTourEntryKind::Players ? u"Team"_s : u"TeamId"_s;
    // For pairs of player type 4 the inner part becomes SELECT DISTINCT TeamId FROM Pairs WHERE
    // Playertype=:Type. With -1 the condition falls away, and so does its bind below.
    QString sql = u"SELECT Id,Name FROM Teams WHERE Id IN (SELECT DISTINCT %1 FROM %2%3) ORDER BY Name"_s.arg(
        column, QLatin1StringView(entryTable(AKind)), APlayertype >= 0 ? u" WHERE Playertype=:Type"_s : QString());
    DbParams params;
    if (APlayertype >= 0)
        params.bind(u"Type"_s, APlayertype);
    DbQuery query(&AConnection);
    if (!query.Open(sql, params))
        return Failure{query.LastError()};
    std::vector<TTourEntryLine> teams;
    // A team has no player type of its own here, so that field is set to 0.
    for (query.First(); !query.Eof(); query.Next())
        teams.push_back({query.Value(u"Name"_s).toString(), query.Value(u"Id"_s).toInt(), 0});
    return teams;
}

}  // namespace qov
