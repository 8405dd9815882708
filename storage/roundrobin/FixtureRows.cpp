/*
 * Stores and reads the rows behind the fixtures of a round robin: tosses, the saved order of play,
 * the lines of entries, and match ids and legs. The writers of tosses, orders and match ids look
 * for the row first and then update it by its ID; where none is found they insert one or, in
 * SetFixtureMatchId, fail. Lookups of single rows sort by ID, so that the lowest ID decides when
 * several rows fit. Where rows are written one by one in a loop, a transaction spans the loop. The
 * score of a match in play is read by joining its fixture to its backup in Restore.
 */
#include "storage/roundrobin/FixtureRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/RowReads.h"
#include "storage/records/QovRestore.h"
#include "storage/roundrobin/RoundRobinPageRows.h"

#include <set>

namespace qov {

Result<int> NextGroupLine(DbConnection& AConnection, int ARRId, int AGroup)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=? AND Groupnum=?"), {ARRId, AGroup}))
        return Failure{query.LastError()};
    // Three lines in the group give 4, an empty group gives 1. This is a count and not the highest
    // line, so the number is free only while the lines run from 1 without gaps.
    return query.AsInteger(0) + 1;
}

Result<TFixtureToss> LoadFixtureToss(DbConnection& AConnection, int ARRId, int AGroup, int APlayer, int AOpponent)
{
    DbQuery query(&AConnection);
    // The direction matters: a toss stored for Player 3 against Opponent 7 is not found when asked
    // for 7 against 3. The values are read below by their position in this column list.
    if (!query.Open(QStringLiteral("SELECT ID,Board,sTime,Marker,Tossval FROM Toss WHERE RRId=? AND iGroup=? AND "
                                   "Player=? AND Opponent=? ORDER BY ID"),
                    {ARRId, AGroup, APlayer, AOpponent}))
        return Failure{query.LastError()};
    // The keys are filled in even when no row exists; an Id still at 0 then marks the toss as not
    // stored, which SaveFixtureToss relies on.
    TFixtureToss toss;
    toss.RRId = ARRId;
    toss.Group = AGroup;
    toss.Player = APlayer;
    toss.Opponent = AOpponent;
    if (!query.IsEmpty()) {
        toss.Id = query.AsInt64(0);
        toss.Board = query.AsString(1);
        toss.Time = query.AsString(2);
        toss.Marker = query.AsString(3);
        toss.Tossvalue = query.AsInteger(4);
    }
    return toss;
}

Result<void> SaveFixtureToss(DbConnection& AConnection, const TFixtureToss& AToss)
{
    // The row is found by round robin, group, player and opponent. AToss.Id is not looked at, so a
    // caller may pass a toss that was never loaded.
    const Result<TFixtureToss> stored = LoadFixtureToss(AConnection, AToss.RRId, AToss.Group, AToss.Player,
                                                        AToss.Opponent);
    if (!stored)
        return Failure{stored.error()};
    // Id 0 means no row yet, so insert. The update leaves the four keys alone, as they are what
    // the row was found by.
    const bool written = stored.value().Id == 0
        ? AConnection.Execute(QStringLiteral("INSERT INTO Toss (RRId,iGroup,Player,Opponent,Board,sTime,Marker,Tossval) "
                                             "VALUES (?,?,?,?,?,?,?,?)"),
                              {AToss.RRId, AToss.Group, AToss.Player, AToss.Opponent, AToss.Board, AToss.Time,
                               AToss.Marker, AToss.Tossvalue})
        : AConnection.Execute(QStringLiteral("UPDATE Toss SET Board=?,sTime=?,Marker=?,Tossval=? WHERE ID=?"),
                              {AToss.Board, AToss.Time, AToss.Marker, AToss.Tossvalue, stored.value().Id});
    if (!written)
        return Failure{AConnection.LastError()};
    return {};
}

const TFixtureToss* TStoredFixtures::Toss(int AGroup, int APlayer, int AOpponent) const
{
    // The key order of group, player, opponent must match the one ReadStoredFixtures inserts with.
    // The pointer leads into this object and must not outlive it.
    const auto found = Tosses.find({AGroup, APlayer, AOpponent});
    return found == Tosses.end() ? nullptr : &found->second;
}

const std::vector<TSavedFixturePos>& TStoredFixtures::Order(int AGroup) const
{
    // The function returns a reference, so a group without a saved order needs an empty vector
    // that outlives the call; all such groups share this one.
    static const std::vector<TSavedFixturePos> none;
    const auto found = Orders.find(AGroup);
    return found == Orders.end() ? none : found->second;
}

Result<TStoredFixtures> ReadStoredFixtures(DbConnection& AConnection, int ARRId, int AGroup)
{
    // A group of 0 or below means every group. The condition and its parameter depend on the same
    // test, because the number of question marks has to equal the number of values.
    const QString oneGroup = AGroup > 0 ? QStringLiteral(" AND iGroup=?") : QString();
    const DbParams params = AGroup > 0 ? DbParams{ARRId, AGroup} : DbParams{ARRId};
    TStoredFixtures stored;
    const Result<void> tosses =
        EachRowOf(AConnection,
                  QStringLiteral("SELECT ID,iGroup,Player,Opponent,Board,sTime,Marker,Tossval FROM Toss WHERE RRId=?")
                      + oneGroup + QStringLiteral(" ORDER BY ID"),
                  params, [&stored, ARRId](const DbQuery& AQuery) {
                      // Filled by position in the order of the struct's fields: ID is selected
                      // first but belongs last.
                      TFixtureToss toss{ARRId,
                                        AQuery.AsInteger(1),
                                        AQuery.AsInteger(2),
                                        AQuery.AsInteger(3),
                                        AQuery.AsString(4),
                                        AQuery.AsString(5),
                                        AQuery.AsString(6),
                                        AQuery.AsInteger(7),
                                        AQuery.AsInt64(0)};
                      // try_emplace keeps an entry that is already there, so with rows sorted by
                      // ID the lowest ID wins, the same row LoadFixtureToss would pick. Moving
                      // toss in the same call is fine, since the key is built from its numbers
                      // before the map takes the contents.
                      stored.Tosses.try_emplace({toss.Group, toss.Player, toss.Opponent}, std::move(toss));
                  });
    if (!tosses)
        return Failure{tosses.error()};
    // The group column has another name in RRpos than in Toss, so oneGroup cannot be used again,
    // but the parameters can.
    const Result<void> orders = EachRowOf(AConnection,
                                          QStringLiteral("SELECT RRGroup,Line,Player,Opponent FROM RRpos WHERE RRId=?")
                                              + (AGroup > 0 ? QStringLiteral(" AND RRGroup=?") : QString())
                                              + QStringLiteral(" ORDER BY RRGroup,Line,ID"),
                                          params, [&stored](const DbQuery& AQuery) {
                                              // The first row of a group creates its vector, and
                                              // the sort puts the positions into it by line.
                                              stored.Orders[AQuery.AsInteger(0)].push_back(
                                                  {AQuery.AsInteger(1), AQuery.AsInteger(2), AQuery.AsInteger(3)});
                                          });
    if (!orders)
        return Failure{orders.error()};
    return stored;
}

Result<void> SaveFixtureOrder(DbConnection& AConnection, int ARRId, int AGroup,
                              const std::vector<TSavedFixturePos>& APositions)
{
    // One Commit covers all positions; a failure part way returns before it. An empty list commits
    // without a change.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return Failure{AConnection.LastError()};
    DbQuery query(&AConnection);
    for (const TSavedFixturePos& position : APositions) {
        // A position is identified by its line. Lines that APositions does not name keep their
        // stored rows, so a shorter list does not remove the rest of an older order.
        if (!query.Open(QStringLiteral("SELECT ID FROM RRpos WHERE RRId=? AND RRGroup=? AND Line=? ORDER BY ID"),
                        {ARRId, AGroup, position.Line}))
            return Failure{query.LastError()};
        // The ID is read from the open query only in the branch where a row was found.
        const bool written = query.IsEmpty()
            ? AConnection.Execute(
                  QStringLiteral("INSERT INTO RRpos (RRId,RRGroup,Line,Player,Opponent) VALUES (?,?,?,?,?)"),
                  {ARRId, AGroup, position.Line, position.Player, position.Opponent})
            : AConnection.Execute(QStringLiteral("UPDATE RRpos SET Player=?,Opponent=? WHERE ID=?"),
                                  {position.Player, position.Opponent, query.AsInt64(0)});
        if (!written)
            return Failure{AConnection.LastError()};
    }
    if (!transaction.Commit())
        return Failure{AConnection.LastError()};
    return {};
}

Result<int> FindLineOfEntry(DbConnection& AConnection, int AEntry, int ARRId, int AGroup)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Line FROM RoundRobinlines WHERE RRId=? AND Groupnum=? AND Player=? "
                                   "ORDER BY ID"),
                    {ARRId, AGroup, AEntry}))
        return Failure{query.LastError()};
    // 0 stands for an entry that is not in the group; it is a value and not a failure, so callers
    // that care have to test for it.
    return query.IsEmpty() ? 0 : query.AsInteger(0);
}

Result<TLineAndGroup> FindLineAndGroupOfEntry(DbConnection& AConnection, int AEntry, int ARRId)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Line,Groupnum FROM RoundRobinlines WHERE RRId=? AND Player=? ORDER BY ID"),
                    {ARRId, AEntry}))
        return Failure{query.LastError()};
    // An entry without a line gives a default TLineAndGroup, not a failure. One that stands in
    // several groups gives the line with the lowest ID.
    if (query.IsEmpty())
        return TLineAndGroup{};
    return TLineAndGroup{query.AsInteger(0), query.AsInteger(1)};
}

Result<void> SetFixtureMatchId(DbConnection& AConnection, int AMatchId, int APlayer, int AOpponent, int ARRId,
                               int ARound, int AGroup)
{
    DbQuery query(&AConnection);
    // The pair is matched either way round, so the caller need not know which entry is stored as
    // Player; that is why both are bound twice, the second time swapped.
    if (!query.Open(QStringLiteral("SELECT ID FROM RoundRobinpoints WHERE RRId=? AND Round=? AND Groupnum=? AND "
                                   "((Player=? AND Opponent=?) OR (Player=? AND Opponent=?)) ORDER BY ID"),
                    {ARRId, ARound, AGroup, APlayer, AOpponent, AOpponent, APlayer}))
        return Failure{query.LastError()};
    // The fixture has to exist already. Unlike RecordStartedMatchId, this function never adds a
    // row.
    if (query.IsEmpty())
        return Failure{QStringLiteral("Save aborted, match not found in \"OOP\" !")};
    // Only the first row found gets the id, even when the pair is stored both ways round.
    if (!AConnection.Execute(QStringLiteral("UPDATE RoundRobinpoints SET MatchId=? WHERE ID=?"),
                             {AMatchId, query.AsInt64(0)}))
        return Failure{AConnection.LastError()};
    return {};
}

Result<void> RecordStartedMatchId(DbConnection& AConnection, int AMatchId, int AHome, int AAway, int ARRId,
                                  int AGroup)
{
    // Both lines are looked up before the transaction begins, so a failed lookup returns without
    // having opened one.
    const Result<int> homeLine = FindLineOfEntry(AConnection, AHome, ARRId, AGroup);
    if (!homeLine)
        return Failure{homeLine.error()};
    const Result<int> awayLine = FindLineOfEntry(AConnection, AAway, ARRId, AGroup);
    if (!awayLine)
        return Failure{awayLine.error()};
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return Failure{AConnection.LastError()};
    DbQuery query(&AConnection);
    const struct {
        int Player;
        int Opponent;
        int Line;
        int Matchnum;
    } sides[] = {{AHome, AAway, homeLine.value(), awayLine.value()}, {AAway, AHome, awayLine.value(), homeLine.value()}};
    for (const auto& side : sides) {
        if (!query.Open(QStringLiteral("SELECT ID FROM RoundRobinpoints WHERE RRId=? AND Groupnum=? AND Matchnum=? "
                                       "AND Player=? AND Opponent=? AND Line=? ORDER BY ID"),
                        {ARRId, AGroup, side.Matchnum, side.Player, side.Opponent, side.Line}))
            return Failure{query.LastError()};
        // A row that exists changes only its MatchId, so its legs and round stay. A new row names
        // no round or legs, which leaves those columns to the defaults of the table.
        const bool written = query.IsEmpty()
            ? AConnection.Execute(QStringLiteral("INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Line,"
                                                 "Matchnum,MatchId) VALUES (?,?,?,?,?,?,?)"),
                                  {ARRId, AGroup, side.Player, side.Opponent, side.Line, side.Matchnum, AMatchId})
            : AConnection.Execute(QStringLiteral("UPDATE RoundRobinpoints SET MatchId=? WHERE ID=?"),
                                  {AMatchId, query.AsInt64(0)});
        if (!written)
            return Failure{AConnection.LastError()};
    }
    if (!transaction.Commit())
        return Failure{AConnection.LastError()};
    return {};
}

Result<int> FixtureMatchId(DbConnection& AConnection, int ARRId, int AGroup, int AHome, int AAway)
{
    DbQuery query(&AConnection);
    // MAX runs over the rows of both directions, so a side still at 0 does not hide the id of the
    // other: 0 and 57 give 57. After several matches of the same pair, the highest id counts.
    if (!query.Open(QStringLiteral("SELECT MAX(MatchId) FROM RoundRobinpoints WHERE RRId=? AND Groupnum=? AND "
                                   "((Player=? AND Opponent=?) OR (Player=? AND Opponent=?))"),
                    {ARRId, AGroup, AHome, AAway, AAway, AHome}))
        return Failure{query.LastError()};
    return query.AsInteger(0);
}

Result<std::optional<TMatchPoints>> ReadMatchPoints(DbConnection& AConnection, int AMatchId)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT RRId,Groupnum,Player,Opponent,Round,Line,Matchnum,Legfor,Legag FROM "
                                   "RoundRobinpoints WHERE MatchId=? ORDER BY ID"),
                    {AMatchId}))
        return Failure{query.LastError()};
    // An id of 0 or below gives an empty optional whatever the query found, in line with
    // ReadFixturesSoFar, which also takes only ids above 0.
    if (AMatchId <= 0 || query.IsEmpty())
        return std::optional<TMatchPoints>{};
    // The nine values are passed by position, so the column list above and the fields of
    // TMatchPoints have to keep the same order.
    return std::optional<TMatchPoints>{TMatchPoints{query.AsInteger(0), query.AsInteger(1), query.AsInteger(2),
                                                    query.AsInteger(3), query.AsInteger(4), query.AsInteger(5),
                                                    query.AsInteger(6), query.AsInteger(7), query.AsInteger(8)}};
}

namespace {

// The fixtures of matches not ended that AWhere (on RoundRobinpoints as P)
// selects, one for each match. The backup of a match holds both sides' ids,
// legs won (of the set in play in a match in sets) and sets won, the left
// side's in the high word: the fixture's Player is the side whose id it
// holds there.
Result<std::vector<TStoredMatchSoFar>> ReadFixturesSoFar(DbConnection& AConnection, const QString& AWhere,
                                                         const DbParams& AParams)
{
    // A match can have a row for each side, as RecordStartedMatchId writes them; the ids seen so
    // far let only the first one through.
    std::set<int> matches;
    std::vector<TStoredMatchSoFar> fixtures;
    // AWhere has to bring its own WHERE, because the text goes on with AND. The join drops
    // fixtures without a backup, and legs of 0 to 0 are taken to mean that the match has not
    // ended.
    const Result<void> read = EachRowOf(
        AConnection,
        QStringLiteral("SELECT P.Groupnum,P.Player,P.Opponent,P.MatchId,R.PlayerId,R.Legswon,R.Setactive,R.SetLegsWon "
                       "FROM RoundRobinpoints AS P JOIN Restore AS R ON R.MatchId=P.MatchId")
            + AWhere + QStringLiteral(" AND P.MatchId>0 AND P.Legfor=0 AND P.Legag=0 ORDER BY P.Groupnum,P.ID"),
        AParams, [&matches, &fixtures](const DbQuery& AQuery) {
            const int match = AQuery.AsInteger(3);
            if (!matches.insert(match).second)
                return;
            const int player = AQuery.AsInteger(1);
            // Each of these columns packs two numbers into one: legs of 3 for the left and 2 for
            // the right are stored as 3 * 65536 + 2 = 196610.
            const TQovWordBytes sides(AQuery.AsInt64(4));
            const TQovWordBytes legs(AQuery.AsInt64(5));
            const TQovWordBytes sets(AQuery.AsInt64(7));
            const TMatchSoFar left{match,           legs.Wordleft(), legs.Wordright(), false, AQuery.AsInteger(6) != 0,
                                   sets.Wordleft(), sets.Wordright()};
            // The backup keeps only 16 bits of each id, so the player's id is cut down the same
            // way before comparing: 70000 becomes 4464. Player is taken as the right side only if
            // it matches the right id and not the left; when it matches neither, the left is
            // assumed.
            const bool playerLeft = (player & 0xFFFF) == sides.Wordleft() || (player & 0xFFFF) != sides.Wordright();
            // The score was built from the left side's view, so it is turned round when Player is
            // on the right.
            fixtures.push_back({AQuery.AsInteger(0), player, AQuery.AsInteger(2), playerLeft ? left : left.Mirrored()});
        });
    if (!read)
        return Failure{read.error()};
    return fixtures;
}

}  // namespace

Result<std::vector<TStoredMatchSoFar>> ReadMatchesSoFar(DbConnection& AConnection, int ARRId, int AGroup)
{
    DbParams params;
    // The call also fills params with the values for its condition, so it has to run before params
    // is passed on.
    const QString where = RoundRobinRowsWhere(ARRId, AGroup, params);
    return ReadFixturesSoFar(AConnection, where, params);
}

Result<std::optional<TStoredMatchSoFar>> ReadMatchSoFar(DbConnection& AConnection, int AMatchId)
{
    const Result<std::vector<TStoredMatchSoFar>> fixtures =
        ReadFixturesSoFar(AConnection, QStringLiteral(" WHERE P.MatchId=?"), {AMatchId});
    if (!fixtures)
        return Failure{fixtures.error()};
    // Empty when the match has no fixture or no backup, or when legs are already entered for it;
    // none of these is a failure.
    if (fixtures.value().empty())
        return std::optional<TStoredMatchSoFar>{};
    // The reader keeps one fixture per match, so with a single match id the first entry is the
    // only one.
    return std::optional<TStoredMatchSoFar>{fixtures.value().front()};
}

// Only the row stored in this direction is changed; the mirrored row needs a second call with
// players and legs swapped. Once either number is above 0, ReadFixturesSoFar passes over the row.
Result<void> WriteFixtureLegs(DbConnection& AConnection, int AMatchId, int APlayer, int AOpponent, int ALegfor,
                              int ALegag)
{
    return ExecuteOrFail(AConnection,
                         QStringLiteral("UPDATE RoundRobinpoints SET Legfor=?,Legag=? WHERE MatchId=? AND Player=? "
                                        "AND Opponent=?"),
                         {ALegfor, ALegag, AMatchId, APlayer, AOpponent});
}

}  // namespace qov
