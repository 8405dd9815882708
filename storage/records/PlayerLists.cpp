/*
 * Fills the lists from which teams, entries, players and pairs are picked. ListTeams, ListEntries
 * and ListPlayers translate their arguments and leave the reading to a TQovList that works on the
 * caller's list. ListPlayersWithTeams and ListPairsForWizard run their own SQL and build the item
 * texts here. These two empty the list first and treat a closed connection as an empty list, not
 * as a failure.
 */
#include "storage/records/PlayerLists.h"

#include "domain/util/FreeRoutines.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"

namespace qov {

using namespace Qt::StringLiterals;

Result<void> ListTeams(TQovStringList& AList, int ATypeIndex, bool AddSelect, DbConnection& AConnection)
{
    // Stays in force for every index but 0 and 1, so -1 or 2 lists all teams.
    TTeamlisttype type = TTeamlisttype::tltAll;
    if (ATypeIndex == 1)
        type = TTeamlisttype::tltAllCounties;
    else if (ATypeIndex == 0)
        type = TTeamlisttype::tltTeams;
    TQovList list(&AList, AConnection);
    return list.FillTeamList(type, AddSelect, false);
}

Result<void> ListEntries(TQovStringList& AList, int APlayertype, int APlayers, TListfilltype AListType,
                         bool AFullName, DbConnection& AConnection)
{
    TQovList list(&AList, AConnection);
    return list.FillList(AListType, APlayertype, APlayers, AFullName, false, 0);
}

Result<void> ListPlayers(TQovStringList& AList, TQovFilter AFiltertype, int APlayertypeIndex, int ASort,
                         const QString& ATeamFilter, TTeamlisttype ATeamtypes, bool APlayerId,
                         DbConnection& AConnection)
{
    using enum TPlayerlisttype;
    // Index 4 is mixed youth, 5 mixed pairs; -1 and every other index list all.
    constexpr TPlayerlisttype byIndex[] = {ptlMens,      ptlLadies,     ptlBoys, ptlGirls,
                                           ptlBoysGirls, ptlMensLadies, ptlAll,  ptlAllNoNames};
    // The range test must come before the lookup, because -1 is a normal argument and would read
    // in front of the array. Index 5 gives ptlMensLadies, while -1 and 8 give ptlAll. The order of
    // byIndex is the meaning of the index, so new kinds go at the end.
    const TPlayerlisttype type =
        APlayertypeIndex >= 0 && APlayertypeIndex < int(std::size(byIndex)) ? byIndex[APlayertypeIndex] : ptlAll;
    TQovList list(&AList, AConnection);
    return list.FillPlayerList(type, ASort, AFiltertype, ATeamFilter, ATeamtypes, APlayerId);
}

Result<void> ListPlayersWithTeams(TQovStringList& AList, int APlayertype, bool ASmallObjects,
                                  const QString& ATeamFilter, DbConnection& AConnection)
{
    AList.clear();
    if (!ConnectionOpen(&AConnection))
        return {};
    // The inner join leaves out players whose Team matches no row of Teams. The text ends in
    // WHERE, so one of the two branches below must add a condition.
    QString sql = u"SELECT P.Id AS PlID,P.FirstName,P.LastName,P.Suf,P.Playertype,T.Name AS TeamName \r\n"
                  "FROM Players AS P \r\nINNER JOIN Teams AS T \r\nON P.Team=T.Id \r\nWHERE "_s;
    DbParams params;
    if (APlayertype == -1) {
        // Gives WHERE a condition when every type is wanted, so that the team filter can follow
        // with AND in both branches.
        sql += u"P.Id>0"_s;
    } else {
        sql += u"P.Playertype=:Playertype"_s;
        params.bind(u"Playertype"_s, APlayertype);
    }
    sql += u" \r\n"_s;
    if (!ATeamFilter.isEmpty() && ATeamFilter != u"*"_s) {
        // The escape clause and the pattern from LikePrefixPattern belong together: without the
        // clause, a "%" or "_" typed by the user would not be matched as typed.
        sql += u" AND T.Name LIKE :Filter"_s + QString::fromUtf16(LikeEscapeClause) + u' ';
        params.bind(u"Filter"_s, LikePrefixPattern(ATeamFilter));
    }
    sql += u"ORDER BY P.LastName"_s;

    DbQuery query(&AConnection);
    if (!query.Open(sql, params))
        return Failure{query.LastError()};
    // The column positions are looked up once before the loop, which spares a search by name for
    // each value of each row.
    const int id = query.FieldIndex(u"PlID"_s);
    const int first = query.FieldIndex(u"FirstName"_s);
    const int last = query.FieldIndex(u"LastName"_s);
    const int suf = query.FieldIndex(u"Suf"_s);
    const int playertype = query.FieldIndex(u"Playertype"_s);
    const int team = query.FieldIndex(u"TeamName"_s);
    AList.reserve(static_cast<std::size_t>(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next()) {
        const int type = query.Value(playertype).toInt();
        // Types 1 and 3 are marked just when all types are mixed in one list; in a list of one
        // type the mark would tell nothing.
        const QString mark = (APlayertype == -1 && (type == 1 || type == 3)) ? u" (W)"_s : QString();
        const QString suffix = query.Value(suf).toString();
        // The mark follows the first name and the suffix comes last, after the team: Ann Smith of
        // Kent with the suffix "Jr" becomes "Smith, Ann (W) - Kent Jr" in a list of all types.
        // Without a suffix no trailing space is left.
        TQovStringItem item{query.Value(last).toString() + u", "_s + query.Value(first).toString() + mark + u" - "_s
                                + query.Value(team).toString() + (suffix.isEmpty() ? QString() : u' ' + suffix),
                            query.Value(id).toInt(), nullptr, nullptr};
        // The item carries the player's id either way; the small record is an addition and holds
        // just the id and the type.
        if (ASmallObjects) {
            item.Small = std::make_unique<TQovPlayerSmall>();
            item.Small->SetId(item.Id);
            item.Small->SetPlayertype(type);
        }
        // Moved because the item owns its small record through a unique_ptr, which cannot be
        // copied.
        AList.push_back(std::move(item));
    }
    return {};
}

Result<void> ListPairsForWizard(TQovStringList& AList, bool AFullNames, int APlayertype, DbConnection& AConnection)
{
    AList.clear();
    if (!ConnectionOpen(&AConnection))
        return {};
    // An SQL expression, put in for both players below. It comes from these two fixed texts and
    // holds no user input, so it may go into the statement directly.
    const QString member = AFullNames ? u"X.Name"_s : u"substr(X.FirstName,1,1) || '.' || X.LastName"_s;
    // The names come from subselects and not from joins, so a pair stays in the list even if one
    // of its players has no row.
    const QString sql = u"SELECT P.Id AS PlID,(SELECT %1 FROM Players AS X WHERE X.ID=P.Player1) AS Player1,\r\n"
                        "(SELECT %1 FROM Players AS X WHERE X.ID=P.Player2) AS Player2,P.TeamName,\r\n"
                        "P.DisplayName FROM Pairs AS P WHERE P.Playertype=:Playertype ORDER BY P.DisplayName"_s
                            .arg(member);
    DbQuery query(&AConnection);
    if (!query.Open(sql, DbParams().bind(u"Playertype"_s, APlayertype)))
        return Failure{query.LastError()};
    // The three texts go in with one arg call, which fills all places in a single pass, so a "%2"
    // within a display name stays as it is.
    for (query.First(); !query.Eof(); query.Next())
        AList.push_back({u"%1 - %2/%3"_s.arg(query.AsString(u"DisplayName"_s), query.AsString(u"Player1"_s),
                                             query.AsString(u"Player2"_s)),
                         query.AsInteger(u"PlID"_s), nullptr, nullptr});
    return {};
}

}  // namespace qov
