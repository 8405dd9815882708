/*
 * Reads match statistics for the averages tables, each reader joining fixed SQL with an optional
 * day condition and named values. Columns are taken by position, so a SELECT list and the code
 * that reads it must change together; the three by-match readers share one such mapping. Queries
 * that join the match log filter on its date through DayOf, the others on the match id through
 * MatchIdInDate. The singles and Six Nations readers run several statements and merge them in
 * memory by player id.
 */
#include "storage/stats/AveragesByMatchRows.h"

#include "platform/DbQuery.h"
#include "storage/db/RowReads.h"
#include "storage/db/SqlConditions.h"

#include <QHash>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The date condition on a match log column, " AND (...)", or nothing.
TQovSqlText DayOf(const QDate& ADay, const QString& AField)
{
    // No day gives empty text and no values, so the callers can append the result without asking
    // whether a day was chosen.
    if (!ADay.isValid())
        return {};
    TQovSqlText text = TQovUtil::DateToSQL(ADay, AField);
    // The leading AND means the text must follow an existing condition. The brackets keep the date
    // condition together, whatever operators it contains.
    text.Sql = u" AND ("_s + text.Sql + u")"_s;
    return text;
}

// The figures of a by-match row from the columns Name, Team, Title, Points,
// Darts, LegsPlayed, LegsWon, Tons, TonPlus, Maxs, BestLeg, BestShot in that
// order.
TMatchAverageRow MatchAverageRowOf(const DbQuery& AQuery)
{
    // The positions below are tied to the column order of ReadEntryMatchAverages,
    // ReadTeamMatchAverages and ReadCountyMatchAverages; a column added in one of them must be
    // added at the same place in the others.
    TMatchAverageRow row;
    row.Name = AQuery.AsString(0);
    row.Team = AQuery.AsString(1);
    row.Title = AQuery.AsString(2);
    row.Points = AQuery.AsInteger(3);
    row.Darts = AQuery.AsInteger(4);
    row.LegsPlayed = AQuery.AsInteger(5);
    row.LegsWon = AQuery.AsInteger(6);
    row.Tons = AQuery.AsInteger(7);
    row.TonPlus = AQuery.AsInteger(8);
    row.Maxs = AQuery.AsInteger(9);
    row.BestLeg = AQuery.AsInteger(10);
    row.BestShot = AQuery.AsInteger(11);
    return row;
}

// The fewest darts and the highest checkout of each player in each match.
const QString kPlayerMatchCheckouts =
    u"(SELECT MatchId,PlayerId,MIN(Darts) AS BestLeg,MAX(Outshot) AS BestShot FROM DartsOut "
    u"GROUP BY MatchId,PlayerId)"_s;

}  // namespace

// The first statement builds the players with their matches, and the second adds checkouts to the
// players found by the first, so their order cannot be changed.
Result<std::vector<TSinglesPlayer>> ReadSinglesPlayers(int APlayerType, const QDate& ADay, DbConnection& AConnection)
{
    const TQovSqlText day = DayOf(ADay, u"M.TheDate"_s);
    DbParams params = day.Params;
    params.bind(u"PlayerType"_s, APlayerType);
    std::vector<TSinglesPlayer> players;
    // Holds positions in the vector and not pointers, because push_back may move the players to
    // new memory.
    QHash<int, std::size_t> byId;
    // SetsWon is a yes or no, not a count: it is 1 when a saved leg shows the player at the number
    // of sets that wins the match. In a best of 5, 3 sets give 3*2-1=5 and match, while 2 sets
    // give 3 and do not.
    Result<void> read = EachRowOf(
        AConnection,
        u"SELECT S.PlayerId,P.Name,T.Name AS Team,S.MatchId,M.Gametype,S.Points,S.Darts,S.LegsPlayed,S.LegsWon,"
        u"S.Tons,S.TonPlus,S.Maxs,"
        u"CASE WHEN M.Gametype=1 AND EXISTS (SELECT 1 FROM Savedlegs AS L WHERE L.FMatchId=S.MatchId "
        u"AND L.FPlayerId=S.PlayerId AND L.FMatchType=0 AND L.FGameType=1 AND (L.FSetsWon*2)-1=L.FBestOfSets) "
        u"THEN 1 ELSE 0 END AS SetsWon "
        u"FROM ((Matchlog AS M INNER JOIN SingleStats AS S ON M.ID=S.MatchId) "
        u"INNER JOIN Players AS P ON S.PlayerId=P.ID) INNER JOIN Teams AS T ON P.Team=T.ID "
        u"WHERE M.Playertype=:PlayerType AND M.Matchtype=0"_s
            + day.Sql + u" ORDER BY S.PlayerId,S.MatchId"_s,
        params, [&](const DbQuery& AQuery) {
            const int id = AQuery.AsInteger(0);
            auto found = byId.constFind(id);
            // The first row of a player creates his record; later rows only add a match to it.
            if (found == byId.cend()) {
                TSinglesPlayer player;
                player.PlayerId = id;
                player.Name = AQuery.AsString(1);
                player.Team = AQuery.AsString(2);
                // Must come before push_back: the size at this moment is the position the new
                // player is about to take.
                found = byId.insert(id, players.size());
                players.push_back(std::move(player));
            }
            TSinglesMatchFigures match;
            match.MatchId = AQuery.AsInteger(3);
            match.Gametype = AQuery.AsInteger(4);
            match.Points = AQuery.AsInteger(5);
            match.Darts = AQuery.AsInteger(6);
            match.LegsPlayed = AQuery.AsInteger(7);
            match.LegsWon = AQuery.AsInteger(8);
            match.Tons = AQuery.AsInteger(9);
            match.TonPlus = AQuery.AsInteger(10);
            match.Maxs = AQuery.AsInteger(11);
            match.SetsWon = AQuery.AsInteger(12) != 0;
            players[*found].Matches.push_back(match);
        });
    if (!read)
        return Failure{read.error()};
    // Without players the checkouts would have no one to go to, so the second statement is spared.
    if (players.empty())
        return players;
    // The checkout query does not join the match log, so the day is applied through the match ids
    // instead of DayOf.
    const TQovSqlText checkoutDay = TQovUtil::MatchIdInDate(ADay, false);
    // Sorted by checkout over all players, which leaves each player's own list running from
    // highest to lowest.
    read = EachRowOf(AConnection,
                     u"SELECT PlayerId,Outshot FROM DartsOut WHERE Outshot>99 AND "_s + PlayersOwnCheckouts
                         + checkoutDay.Sql + u" ORDER BY Outshot DESC,PlayerId"_s,
                     checkoutDay.Params, [&](const DbQuery& AQuery) {
                         const auto found = byId.constFind(AQuery.AsInteger(0));
                         // The checkouts are not limited by player type or match type, so some
                         // belong to players the first statement did not return; those are
                         // skipped.
                         if (found != byId.cend())
                             players[*found].Checkouts.push_back(AQuery.AsInteger(1));
                     });
    if (!read)
        return Failure{read.error()};
    return players;
}

Result<std::vector<TMatchAverageRow>> ReadEntryMatchAverages(int AMatchType, int APlayerType, const QDate& ADay,
                                                             DbConnection& AConnection)
{
    // Only 4 selects the triples; every other match type is read from Pairs, so callers must pass
    // a type that belongs to one of the two tables.
    const bool triples = AMatchType == 4;
    const QString table = triples ? u"Triples"_s : u"Pairs"_s;
    // Refers to S.PlayerId of the outer statement, so it works only inside a subselect of a query
    // that names SingleStats as S.
    const QString member = triples ? u"(Player1=S.PlayerId OR Player2=S.PlayerId OR Player3=S.PlayerId)"_s
                                   : u"(Player1=S.PlayerId OR Player2=S.PlayerId)"_s;
    const TQovSqlText day = DayOf(ADay, u"M.TheDate"_s);
    DbParams params = day.Params;
    params.bind(u"PT"_s, APlayerType);
    params.bind(u"MT"_s, AMatchType);
    // A player may belong to several pairs or triples of the type: the team name comes from the
    // one with the lowest Id, while the best leg is the minimum over all of them. The checkouts
    // are looked up under the id of the pair or triple, not of the player. Table and member text
    // are pasted in, which is possible because both are fixed strings chosen above.
    return ReadRowsOf<TMatchAverageRow>(
        AConnection,
        u"SELECT P.Name,(SELECT DisplayName FROM "_s + table + u" WHERE "_s + member
            + u" AND Playertype=:PT ORDER BY Id LIMIT 1) AS Team,M.Title,S.Points,S.Darts,S.LegsPlayed,S.LegsWon,"
              u"S.Tons,S.TonPlus,S.Maxs,"
              u"(SELECT MIN(Darts) FROM DartsOut WHERE MatchId=M.ID AND PlayerId IN (SELECT Id FROM "_s
            + table + u" WHERE "_s + member
            + u" AND Playertype=:PT)) AS BestLeg,S.BestShot "
              u"FROM (SingleStats AS S INNER JOIN Matchlog AS M ON S.MatchId=M.ID) "
              u"INNER JOIN Players AS P ON S.PlayerId=P.ID "
              u"WHERE M.Playertype=:PT AND M.Matchtype=:MT"_s
            + day.Sql + u" ORDER BY S.MatchId DESC,S.PlayerId"_s,
        params, MatchAverageRowOf);
}

Result<std::vector<TMatchAverageRow>> ReadTeamMatchAverages(int AMatchType, int APlayerType, const QDate& ADay,
                                                            DbConnection& AConnection)
{
    const TQovSqlText day = DayOf(ADay, u"M.TheDate"_s);
    DbParams params = day.Params;
    params.bind(u"PT"_s, APlayerType);
    params.bind(u"MT"_s, AMatchType);
    // The checkout subquery is grouped by match and player, so it adds at most one row per
    // statistics row and cannot double the figures. Its LEFT JOIN keeps players who had no
    // checkout in the match. The inner join on Teams, however, drops a player whose team has no
    // row.
    return ReadRowsOf<TMatchAverageRow>(
        AConnection,
        u"SELECT P.Name,T.ShortName AS Team,M.Title,S.Points,S.Darts,S.LegsPlayed,S.LegsWon,S.Tons,S.TonPlus,"
        u"S.Maxs,D.BestLeg,D.BestShot "
        u"FROM (((Matchlog AS M INNER JOIN SingleStats AS S ON (M.ID=S.MatchId AND S.Points>0 AND S.Darts>0)) "
        u"INNER JOIN Players AS P ON S.PlayerId=P.ID) INNER JOIN Teams AS T ON P.Team=T.ID) "
        u"LEFT JOIN "_s
            + kPlayerMatchCheckouts
            + u" AS D ON (D.MatchId=S.MatchId AND D.PlayerId=S.PlayerId) "
              u"WHERE M.Matchtype=:MT AND P.PlayerType=:PT"_s
            + day.Sql + u" ORDER BY M.ID DESC,S.PlayerId"_s,
        params, MatchAverageRowOf);
}

Result<std::vector<TMatchAverageRow>> ReadCountyMatchAverages(int APlayerType, int ATeamEntry, const QDate& ADay,
                                                              DbConnection& AConnection)
{
    const TQovSqlText day = DayOf(ADay, u"M.TheDate"_s);
    DbParams params = day.Params;
    params.bind(u"PT"_s, APlayerType);
    QString entry;
    // The value is bound only together with the text that names it. The subselect also compares
    // the match, so a player who appeared for the entry in one match is not listed for another
    // match in which he did not.
    if (ATeamEntry > 0) {
        entry = u" AND P.Id IN (SELECT FPlayerId FROM Savedlegs WHERE FTeamId=:Entry AND FMatchId=M.ID)"_s;
        params.bind(u"Entry"_s, ATeamEntry);
    }
    // The CASE keeps rows without darts away from the division. Points are cast to REAL because
    // dividing two integers would cut off the fraction: 501 points with 18 darts sort as 27.83 and
    // not as 27.
    return ReadRowsOf<TMatchAverageRow>(
        AConnection,
        u"SELECT P.Name,T.ShortName AS Team,M.Title,S.Points,S.Darts,S.LegsPlayed,S.LegsWon,S.Tons,S.TonPlus,"
        u"S.Maxs,D.BestLeg,D.BestShot "
        u"FROM (((Matchlog AS M INNER JOIN SingleStats AS S ON M.ID=S.MatchId) "
        u"INNER JOIN Players AS P ON S.PlayerId=P.ID) INNER JOIN Teams AS T ON P.Team=T.ID) "
        u"LEFT JOIN "_s
            + kPlayerMatchCheckouts
            + u" AS D ON (D.MatchId=S.MatchId AND D.PlayerId=S.PlayerId) "
              u"WHERE M.Gametype IN (3,5,6) AND P.PlayerType=:PT"_s
            + entry + day.Sql
            + u" ORDER BY CASE WHEN S.Points>0 AND S.Darts>0 THEN CAST(S.Points AS REAL)/S.Darts ELSE M.ID END DESC,"
              u"M.ID DESC,S.PlayerId"_s,
        params, MatchAverageRowOf);
}

Result<TQovItemList> ReadCountyTeamList(int APlayerType, DbConnection& AConnection)
{
    // The id 0 of the first item fits ReadCountyMatchAverages, which applies no entry filter for
    // 0.
    TQovItemList items{{u"<All teams>"_s, 0}};
    const Result<void> read =
        EachRowOf(AConnection, u"SELECT Id,DisplayName FROM CountyTeam WHERE Playertype=? ORDER BY DisplayName"_s,
                  {APlayerType}, [&](const DbQuery& AQuery) {
                      // The query gives the id first, but the list item takes the text first.
                      items.push_back({AQuery.AsString(1), AQuery.AsInteger(0)});
                  });
    if (!read)
        return Failure{read.error()};
    return items;
}

Result<std::vector<TSingleAverageRow>> ReadSingleAverages(int APlayerType, const QDate& ADay, DbConnection& AConnection)
{
    // The match log is read here only in a subselect, so there is no date column to filter on and
    // the day goes through the match id.
    const TQovSqlText day = TQovUtil::MatchIdInDate(ADay, false);
    DbParams params = day.Params;
    QString category;
    // Type 0 is a real filter value; only negative values leave the category out, and then nothing
    // is bound for it.
    if (APlayerType >= 0) {
        category = u" AND P.Playertype=:PT"_s;
        params.bind(u"PT"_s, APlayerType);
    }
    // Team name and date come from subselects and not from joins, so a row stays in the list even
    // when its team or match log entry is missing. The condition on darts also protects the
    // division in the sort.
    return ReadRowsOf<TSingleAverageRow>(
        AConnection,
        u"SELECT S.MatchId,P.Name,(SELECT ShortName FROM Teams WHERE ID=P.Team) AS Team,S.Tons,S.TonPlus,S.Maxs,"
        u"S.BestShot,S.Points,S.Darts,(SELECT TheDate FROM Matchlog WHERE Id=S.MatchId) AS Mdate "
        u"FROM SingleStats AS S INNER JOIN Players AS P ON S.PlayerId=P.ID "
        u"WHERE (S.Points>0) AND (S.Darts>0)"_s
            + category + day.Sql + u" ORDER BY CAST(S.Points AS REAL)/S.Darts DESC"_s,
        params, [](const DbQuery& AQuery) {
            TSingleAverageRow row;
            row.MatchId = AQuery.AsInteger(0);
            row.Player = AQuery.AsString(1);
            row.Team = AQuery.AsString(2);
            row.Tons = AQuery.AsInteger(3);
            row.TonPlus = AQuery.AsInteger(4);
            row.Maxs = AQuery.AsInteger(5);
            row.BestShot = AQuery.AsInteger(6);
            row.Points = AQuery.AsInteger(7);
            row.Darts = AQuery.AsInteger(8);
            row.Date = AQuery.AsDateTime(9);
            return row;
        });
}

// Works in three steps that share the value P: count the matches of each team, sum the statistics
// per player, then fill in names and team figures. The sums must exist before the last step, which
// writes into their rows.
Result<std::vector<TSixNationsRow>> ReadSixNationsRows(int APlayerType, DbConnection& AConnection)
{
    const DbParams params = DbParams().bind(u"P"_s, APlayerType);
    // The matches of each team: one for every match and four-person team
    // entry of the player type that played in it.
    QHash<int, int> teamMatches;
    // Savedlegs may hold many rows for one match, so DISTINCT first reduces them to one per match
    // and entry: an entry with 9 saved legs in a match counts 1. The counts are then added up
    // under the TeamId of the entry, not under the entry's own id.
    Result<void> read = EachRowOf(
        AConnection,
        u"SELECT E.TeamId,COUNT(*) AS Matches FROM (SELECT DISTINCT FMatchId,FTeamId FROM Savedlegs "
        u"WHERE FGametype=4 AND FMatchtype=2 AND FTeamId IN (SELECT Id FROM FourPersTeam WHERE Playertype=:P)) AS D "
        u"INNER JOIN FourPersTeam AS E ON E.Id=D.FTeamId GROUP BY E.TeamId"_s,
        params, [&](const DbQuery& AQuery) { teamMatches[AQuery.AsInteger(0)] += AQuery.AsInteger(1); });
    if (!read)
        return Failure{read.error()};

    // Used by both the figures and the names query, so that they cover the same players. It relies
    // on the alias S for SingleStats and on the value P being bound.
    const QString matches =
        u"S.MatchId IN (SELECT Id FROM Matchlog WHERE Playertype=:P AND MatchType=2 AND Gametype=4) "
        u"AND S.Darts>0 AND S.Points>0"_s;
    // Gives one record per player and match; the LEFT JOIN keeps matches in which the player had
    // no checkout.
    const Result<std::vector<TSixNationsRecord>> records = ReadRowsOf<TSixNationsRecord>(
        AConnection,
        u"SELECT S.PlayerId,S.Darts,S.Points,S.LegsWon,S.LegsPlayed,S.Tons,S.TonPlus,S.Maxs,S.BestShot,D.BestLeg "
        u"FROM SingleStats AS S LEFT JOIN "_s
            + kPlayerMatchCheckouts + u" AS D ON (D.MatchId=S.MatchId AND D.PlayerId=S.PlayerId) WHERE "_s + matches,
        params, [](const DbQuery& AQuery) {
            TSixNationsRecord record;
            record.PlayerId = AQuery.AsInteger(0);
            record.Darts = AQuery.AsInteger(1);
            record.Points = AQuery.AsInteger(2);
            record.LegsWon = AQuery.AsInteger(3);
            record.LegsPlayed = AQuery.AsInteger(4);
            record.Tons = AQuery.AsInteger(5);
            record.TonPlus = AQuery.AsInteger(6);
            record.Maxs = AQuery.AsInteger(7);
            record.BestShot = AQuery.AsInteger(8);
            record.BestLeg = AQuery.AsInteger(9);
            return record;
        });
    if (!records)
        return Failure{records.error()};
    std::vector<TSixNationsRow> rows = SumSixNationsRecords(records.value());
    if (rows.empty())
        return rows;

    // Links a player id to his position in rows, which stays valid because no row is added or
    // moved after this point.
    QHash<int, std::size_t> byId;
    for (std::size_t row = 0; row < rows.size(); ++row)
        byId.insert(rows[row].PlayerId, row);
    // Teams is joined with LEFT JOIN so that a player without a team row still gets his name.
    read = EachRowOf(AConnection,
                     u"SELECT P.ID,P.Name,P.Team,T.Name FROM Players AS P LEFT JOIN Teams AS T ON P.Team=T.ID "
                     u"WHERE P.ID IN (SELECT S.PlayerId FROM SingleStats AS S WHERE "_s
                         + matches + u")"_s,
                     params, [&](const DbQuery& AQuery) {
                         const auto found = byId.constFind(AQuery.AsInteger(0));
                         if (found == byId.cend())
                             return;
                         TSixNationsRow& row = rows[*found];
                         row.Name = AQuery.AsString(1);
                         // The lookup uses the player's team id, the key under which the matches
                         // were counted. value() returns 0 for a team without counted matches and
                         // adds no key.
                         row.Teammatches = teamMatches.value(AQuery.AsInteger(2));
                         row.Team = AQuery.AsString(3);
                     });
    if (!read)
        return Failure{read.error()};
    return rows;
}

}  // namespace qov
