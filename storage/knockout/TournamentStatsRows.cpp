/*
 * Reads the stored matches of a knockout draw for statistics: one row per side of a match, the
 * single legs of a side, and the sets of a side. The functions only read, share no state and can
 * be called in any order; a failed query comes back as a Failure, while no data gives an empty
 * list. Sets are not read as such: CollectSetTotals rebuilds them from the running set counts on
 * the legs.
 */
#include "storage/knockout/TournamentStatsRows.h"

#include "domain/scoring/MatchFormats.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"

#include <map>

namespace qov {

namespace {

// The side's name by the stored match type: a pair (1, 3) by its two last
// names, a team (2) by its display name, every other by the player's name.
const QString StatsRowsSql = QStringLiteral(
    "SELECT D.MatchId, D.Matchnum, D.PlayerId, M.MatchType, M.Playertype, M.Gametype,\n"
    " (SELECT CASE WHEN M.Gametype=1 THEN MAX(S.FSetsWon) ELSE MAX(S.FLegswon) END FROM Savedlegs AS S"
    " WHERE S.FMatchId=D.MatchId AND S.FPlayerId=D.PlayerId) AS Won,\n"
    " (SELECT CASE WHEN IFNULL(SUM(S.FTotalInLeg),0)=0 OR IFNULL(SUM(S.FDartsUsed),0)=0 THEN 0"
    " ELSE CAST(SUM(S.FTotalInLeg) AS REAL)/SUM(S.FDartsUsed) END FROM Savedlegs AS S"
    " WHERE S.FMatchId=D.MatchId AND S.FPlayerId=D.PlayerId) AS Ave,\n"
    " CASE WHEN M.MatchType IN (1,3) THEN (SELECT IFNULL(P1.Lastname,'') || '/' || IFNULL(P2.Lastname,'')"
    " FROM Pairs AS R LEFT JOIN Players AS P1 ON P1.Id=R.Player1 LEFT JOIN Players AS P2 ON P2.Id=R.Player2"
    " WHERE R.Id=D.PlayerId)\n"
    " WHEN M.MatchType=2 THEN (SELECT T.Display FROM FourPersTeam AS T WHERE T.Id=D.PlayerId)\n"
    " ELSE (SELECT P.Name FROM Players AS P WHERE P.Id=D.PlayerId) END AS Player\n"
    "FROM Draw AS D LEFT JOIN Matchlog AS M ON D.MatchId=M.Id\n"
    "WHERE D.TournamentId=? AND M.Playertype=? AND M.MatchType=?\n"
    "ORDER BY D.Matchnum, D.Playerpos");

}  // namespace

// StatsRowsSql makes the same distinction with the literal 1 when it chooses between sets and legs
// for Won, so the two have to stay in step.
bool IsSetGame(int AGametype)
{
    return AGametype == static_cast<int>(TGameType::gtSetMatch);
}

Result<std::vector<TTournamentStatsRow>> ReadTournamentStatsRows(DbConnection& AConnection, int ATournamentId,
                                                                 int AMatchtype, int APlayertype)
{
    DbQuery query(&AConnection);
    // The player type is bound before the match type, the reverse of the function's parameters,
    // because the WHERE clause names them in that order. Its conditions on the match also drop
    // draw rows whose match is not in Matchlog, despite the LEFT JOIN.
    if (!query.Open(StatsRowsSql, {ATournamentId, APlayertype, AMatchtype}))
        return Failure{query.LastError()};
    std::vector<TTournamentStatsRow> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        TTournamentStatsRow& row = rows.emplace_back();
        // The columns are read by position, so a change to the select list of StatsRowsSql must be
        // followed here.
        row.MatchId = query.AsInteger(0);
        row.MatchNum = query.AsInteger(1);
        row.PlayerId = query.AsInteger(2);
        row.Matchtype = query.AsInteger(3);
        row.Playertype = query.AsInteger(4);
        row.Gametype = query.AsInteger(5);
        row.Won = query.AsInteger(6);
        row.Ave = query.AsFloat(7);
        row.Player = query.AsString(8);
    }
    return rows;
}

Result<std::vector<TStoredSideLeg>> ReadSideLegs(DbConnection& AConnection, int AMatchId, int AEntry,
                                                 bool ATeamMatch)
{
    DbQuery query(&AConnection);
    int side = AEntry;
    QString column = QStringLiteral("FPlayerId");
    // In a team match the entry is a player, so the team is taken from the first leg that player
    // threw in this match. If entry 7 threw for team 12, the second query looks for FTeamId=12
    // instead of FPlayerId=7.
    if (ATeamMatch) {
        if (!query.Open(QStringLiteral("SELECT FTeamId FROM Savedlegs WHERE FPlayerId=? AND FMatchId=?"
                                       " ORDER BY FLegnum LIMIT 1"),
                        {AEntry, AMatchId}))
            return Failure{query.LastError()};
        // A player without a leg in the match gives no team to search for; that is an empty
        // result, not a failure.
        if (query.IsEmpty())
            return std::vector<TStoredSideLeg>{};
        side = query.AsInteger(0);
        column = QStringLiteral("FTeamId");
    }
    // A column name can't be a bound parameter, so it is joined into the text; it is one of the
    // two literals above.
    if (!query.Open(QStringLiteral("SELECT FDartsUsed,FLegnum,FPointsleft FROM Savedlegs WHERE ") + column
                        + QStringLiteral("=? AND FMatchId=? ORDER BY FLegnum"),
                    {side, AMatchId}))
        return Failure{query.LastError()};
    std::vector<TStoredSideLeg> legs;
    // The select list has the darts first, but TStoredSideLeg starts with the leg number, hence
    // the order 1, 0, 2.
    for (query.First(); !query.Eof(); query.Next())
        legs.push_back({query.AsInteger(1), query.AsInteger(0), query.AsInteger(2)});
    return legs;
}

// Works in two passes: first the rows of both sides are merged into one record per leg, then the
// legs are walked in order and cut into sets wherever the set count rises.
Result<std::vector<TSetTotal>> CollectSetTotals(DbConnection& AConnection, int AMatchId, int AEntry)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT FPlayerId,FLegnum,FSetsWon,FTotalInLeg,FDartsUsed FROM Savedlegs"
                                   " WHERE FMatchId=? ORDER BY FLegnum,Id"),
                    {AMatchId}))
        return Failure{query.LastError()};
    struct TLegOfBoth {
        // Stays at -1 when the entry has no row for the leg, which a real count of 0 could not
        // show.
        int OwnSets = -1;
        int OtherSets = 0;
        int Points = 0;
        int Darts = 0;
    };
    // The map is keyed by leg number, so the second pass meets the legs in ascending order.
    std::map<int, TLegOfBoth> legs;
    for (query.First(); !query.Eof(); query.Next()) {
        TLegOfBoth& leg = legs[query.AsInteger(1)];
        if (query.AsInteger(0) == AEntry) {
            leg.OwnSets = query.AsInteger(2);
            // Points and darts add up if the entry has several rows for a leg, while the set count
            // is taken from the last of them.
            leg.Points += query.AsInteger(3);
            leg.Darts += query.AsInteger(4);
        } else {
            leg.OtherSets = query.AsInteger(2);
        }
    }
    std::vector<TSetTotal> sets;
    TSetTotal current;
    bool open = false;
    int ownBefore = 0;
    int otherBefore = 0;
    for (const auto& [legnum, leg] : legs) {
        if (leg.OwnSets < 0)
            continue;
        current.Points += leg.Points;
        current.Darts += leg.Darts;
        open = true;
        // The counts are running totals, so a higher sum means that this leg ended a set. With own
        // and other sets of 0-0, 1-0, 1-0, 1-1 after four legs, the first set closes with leg 2
        // and is won (1 > 0), the second closes with leg 4 and is lost (1 > 1 is false).
        if (leg.OwnSets + leg.OtherSets > ownBefore + otherBefore) {
            current.Won = leg.OwnSets > ownBefore;
            sets.push_back(current);
            current = {};
            open = false;
        }
        ownBefore = leg.OwnSets;
        otherBefore = leg.OtherSets;
    }
    // Legs since the last closed set form a set whose Won keeps its default, false.
    if (open)
        sets.push_back(current);
    return sets;
}

}  // namespace qov
