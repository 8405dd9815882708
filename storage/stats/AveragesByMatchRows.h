#pragma once

#include "domain/stats/AveragesByMatch.h"
#include "domain/stats/SixNations.h"
#include "domain/util/QovItemList.h"
#include "domain/util/QovResult.h"

#include <QDate>
#include <QDateTime>

#include <vector>

namespace qov {

class DbConnection;

// The rows of the averages by match, of the single-match averages and of
// the Six Nations averages. A null ADay means every day; otherwise only the
// matches of that day count.

// The singles table: every player with a statistics row in a singles match
// whose match log has the player type, with his matches of that player type
// in match-id order and his checkouts over 99 of every match type; a player
// whose team has no row is left out. A few statements whatever the number
// of players.
Result<std::vector<TSinglesPlayer>> ReadSinglesPlayers(int APlayerType, const QDate& ADay, DbConnection& AConnection);

// Pairs (match type 1) or triples (4) matches of the match log's player
// type: one row per statistics row, the newest match first; the team is the
// display name of the player's pair or triple of that player type and the
// best leg that entry's fewest darts in the match.
Result<std::vector<TMatchAverageRow>> ReadEntryMatchAverages(int AMatchType, int APlayerType, const QDate& ADay,
                                                             DbConnection& AConnection);

// Team matches (match type AMatchType) of players of the player type (their
// own): rows with points and darts, the newest match first; the team is the
// short name of the player's team, best leg and best shot the player's own
// in that match.
Result<std::vector<TMatchAverageRow>> ReadTeamMatchAverages(int AMatchType, int APlayerType, const QDate& ADay,
                                                            DbConnection& AConnection);

// County, Super League and Celtic Cup matches (game types 3, 5, 6) of
// players of the player type, best average first (a row without points or
// darts sorts by its match id), then the newest match; with ATeamEntry above
// 0 only the players who played for that county team entry in the match.
Result<std::vector<TMatchAverageRow>> ReadCountyMatchAverages(int APlayerType, int ATeamEntry, const QDate& ADay,
                                                              DbConnection& AConnection);

// "<All teams>" (0), then the county team entries of the player type by
// display name, each with its id.
Result<TQovItemList> ReadCountyTeamList(int APlayerType, DbConnection& AConnection);

// One statistics row of the single-match averages.
struct TSingleAverageRow {
    int MatchId = 0;
    QString Player;
    QString Team;
    int Tons = 0;
    int TonPlus = 0;
    int Maxs = 0;
    int BestShot = 0;
    int Points = 0;
    int Darts = 0;
    QDateTime Date;
};

// Every statistics row with points and darts of players of the player type
// (-1: every type, by the player's own type), best average per dart first.
Result<std::vector<TSingleAverageRow>> ReadSingleAverages(int APlayerType, const QDate& ADay,
                                                          DbConnection& AConnection);

// The players of Six Nations matches (match type 2, game type 4) of the
// player type, summed over their statistics rows with darts and points,
// with name, team and the number of matches their team played; unranked.
Result<std::vector<TSixNationsRow>> ReadSixNationsRows(int APlayerType, DbConnection& AConnection);

}  // namespace qov
