/*
 * Reads the lines, results and order of play of round-robin groups and fills a TGroupTable from
 * them. Reading and filling are separate steps: ReadRoundRobinRows collects the rows of one group
 * or of every group, and FillRoundRobinGroup puts one group of them into a table without touching
 * the rows, so one read can serve many tables. A table needs its places before it is filled, since
 * lines outside them are skipped, and BuildGroupOrderOfPlay takes its fixtures and names from the
 * filled table. Failed reads are passed up as Failure, while unusable rows are only named in a
 * list.
 */
#include "storage/roundrobin/GroupRows.h"

#include "domain/roundrobin/GroupTable.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RowReads.h"
#include "storage/roundrobin/FixtureRows.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "storage/roundrobin/RoundRobinPageRows.h"

namespace qov {

namespace {

namespace pointsCol = columns::roundrobinpoints;
namespace rrposCol = columns::rrpos;

// The stored orders of play of group AGroup (every group for 0), by group.
Result<std::map<int, std::vector<TStoredOrderRow>>> ReadStoredOrders(DbConnection& AConnection, int ARRId, int AGroup)
{
    DbParams params;
    // The call also fills params to match the placeholders in its text, so it must come before the
    // statement is opened with them.
    const QString where = RoundRobinRowsWhere(ARRId, AGroup, params);
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM RoundRobinpoints") + where + QStringLiteral(" ORDER BY Groupnum,Round,Line"),
                    params))
        return Failure{query.LastError()};
    const Result<std::vector<TStoredMatchSoFar>> soFar = ReadMatchesSoFar(AConnection, ARRId, AGroup);
    if (!soFar)
        return Failure{soFar.error()};
    // The pointers lead into the vector held by soFar, which stays unchanged until the function
    // returns.
    std::map<int, const TStoredMatchSoFar*> byMatch;
    for (const TStoredMatchSoFar& fixture : soFar.value())
        byMatch.emplace(fixture.Match.MatchId, &fixture);
    std::map<int, std::vector<TStoredOrderRow>> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        TStoredOrderRow row{query.AsInteger(pointsCol::Player),
                            query.AsInteger(pointsCol::Opponent),
                            query.AsInteger(pointsCol::Round),
                            query.AsInteger(pointsCol::Legfor),
                            query.AsInteger(pointsCol::Legag),
                            query.AsInteger(pointsCol::MatchId),
                            std::nullopt};
        // A match not ended is stored from the view of its Player. If match 12 is held for Player
        // 3, the row of Player 3 takes it as it is and the row of Player 5 takes it mirrored, so
        // side 1 is the row's own Player in both. A MatchId of 0 means no match and is never
        // looked up.
        if (const auto found = byMatch.find(row.MatchId); row.MatchId > 0 && found != byMatch.end())
            row.SoFar = found->second->Player == row.Player ? found->second->Match : found->second->Match.Mirrored();
        // Appending keeps the order of the statement, so each group's rows stay sorted by Round
        // and then Line.
        rows[query.AsInteger(pointsCol::Groupnum)].push_back(std::move(row));
    }
    return rows;
}

}  // namespace

// The lambda reads by position, so its indexes follow the column order of the SELECT.
Result<std::vector<TLineLegs>> ReadLineLegs(DbConnection& AConnection, int ARRId, int AGroup, int APlayer, int ALine)
{
    return ReadRowsOf<TLineLegs>(
        AConnection,
        QStringLiteral("SELECT Matchnum,Legfor FROM RoundRobinpoints WHERE RRId=? AND Groupnum=?"
                       " AND Player=? AND Line=? ORDER BY Matchnum"),
        {ARRId, AGroup, APlayer, ALine}, [](const DbQuery& AQuery) {
            return TLineLegs{AQuery.AsInteger(0), AQuery.AsInteger(1)};
        });
}

Result<TRoundRobinRows> ReadRoundRobinRows(DbConnection& AConnection, int ARRId, int AGroup)
{
    DbParams params;
    const QString where = RoundRobinRowsWhere(ARRId, AGroup, params);
    TRoundRobinRows rows;
    Result<std::map<int, std::vector<TGroupLine>>> lines = ReadRoundRobinLines(AConnection, ARRId, AGroup);
    if (!lines)
        return Failure{lines.error()};
    rows.Lines = lines.take();
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Groupnum,Player,Line,Matchnum,Legfor FROM RoundRobinpoints") + where
                        + QStringLiteral(" ORDER BY Groupnum,Player,Line,Matchnum"),
                    params))
        return Failure{query.LastError()};
    // The key is group, entry and line, the same triple FillRoundRobinGroup looks up. Because the
    // rows arrive sorted, each vector is in Matchnum order.
    for (query.First(); !query.Eof(); query.Next())
        rows.Legs[{query.AsInteger(0), query.AsInteger(1), query.AsInteger(2)}].push_back(
            {query.AsInteger(3), query.AsInteger(4)});
    Result<std::vector<TStoredMatchSoFar>> soFar = ReadMatchesSoFar(AConnection, ARRId, AGroup);
    if (!soFar)
        return Failure{soFar.error()};
    rows.SoFar = soFar.take();
    return rows;
}

Result<QStringList> LoadRoundRobinGroup(DbConnection& AConnection, int ARRId, int AGroup, const TEntryNamer& ANames,
                                        TGroupTable& ATable)
{
    const Result<TRoundRobinRows> rows = ReadRoundRobinRows(AConnection, ARRId, AGroup);
    if (!rows)
        return Failure{rows.error()};
    return FillRoundRobinGroup(rows.value(), AGroup, ANames, ATable);
}

// Works in three passes that depend on each other: the lines with their legs, then the matches not
// ended, then the ranking. A group without lines is no error and leaves the table without new
// players.
Result<QStringList> FillRoundRobinGroup(const TRoundRobinRows& ARows, int AGroup, const TEntryNamer& ANames,
                                        TGroupTable& ATable)
{
    static const std::vector<TGroupLine> kNoLines;
    static const std::vector<TLineLegs> kNoLegs;
    const auto lines = ARows.Lines.find(AGroup);
    QStringList skipped;
    for (const TGroupLine& groupLine : lines != ARows.Lines.end() ? lines->second : kNoLines) {
        const int player = groupLine.Entry;
        const int line = groupLine.Line;
        if (!ATable.IsPlace(line)) {
            skipped << QStringLiteral("Group %1: line %2 lies outside the group's %3 places")
                           .arg(AGroup)
                           .arg(line)
                           .arg(ATable.Places());
            continue;
        }
        QString name;
        // An empty namer is allowed; the players are then added with blank names and only their
        // ids identify them.
        if (ANames) {
            const Result<QString> named = ANames(player);
            if (!named)
                return Failure{named.error()};
            name = named.value();
        }
        ATable.AddPlayer(name, player, line);
        const auto legs = ARows.Legs.find({AGroup, player, line});
        for (const TLineLegs& result : legs != ARows.Legs.end() ? legs->second : kNoLegs) {
            // A false result means the table did not take the match number as an opponent's place;
            // only this result is dropped and the line's others still count.
            if (!ATable.SetOwnLegs(line, result.Matchnum, result.Legfor))
                skipped << QStringLiteral("Group %1, line %2: match number %3 is no opponent's place")
                               .arg(AGroup)
                               .arg(line)
                               .arg(result.Matchnum);
        }
        ATable.UpdateDisplay();
    }
    // This waits until every line is added, because both sides are found by their entry id in the
    // table.
    for (const TStoredMatchSoFar& fixture : ARows.SoFar)
        if (fixture.Group == AGroup)
            ATable.SetMatchSoFar(ATable.GetPlayerIndex(fixture.Player), ATable.GetPlayerIndex(fixture.Opponent),
                                 fixture.Match);
    // Ranking comes last so that it sees all the legs and matches set above.
    ATable.SortTheTable();
    return skipped;
}

// Fixtures get their order first, then their stored markers, and assigned markers only if no
// stored one was found. An empty fixture list returns before anything is read from the database.
Result<TQovRoundList> BuildGroupOrderOfPlay(DbConnection& AConnection, const TGroupTable& ATable, int ARRId,
                                            int AGroup, QStringList* ASkipped)
{
    TQovRoundList fixtures = GroupFixtures(ATable);
    if (fixtures.empty())
        return fixtures;
    const Result<TStoredFixtures> stored = ReadStoredFixtures(AConnection, ARRId, AGroup);
    if (!stored)
        return Failure{stored.error()};
    // Markers are chosen on the order that is played, so that of two
    // fixtures played side by side neither marks the other.
    fixtures = ApplySavedFixtureOrder(std::move(fixtures), stored.value().Order(AGroup), ASkipped);
    // One stored marker anywhere in the group turns automatic assignment off for the whole group,
    // so fixtures without a stored marker then stay as they are. A stored row with an empty Marker
    // does not count.
    bool anyMarker = false;
    for (TQovRound& round : fixtures) {
        if (const TFixtureToss* toss = stored.value().Toss(AGroup, round.HomeId, round.AwayId)) {
            round.Markerplayer = toss->Marker;
            anyMarker = anyMarker || !round.Markerplayer.isEmpty();
        }
    }
    if (!anyMarker) {
        QStringList names;
        // Places count from 1, so the name of place 1 lands at index 0 of the list.
        for (int place = 1; place <= GroupEntryCount(ATable); ++place)
            names << ATable.Player(place);
        AssignMarkersForGroup(fixtures, names);
    }
    return fixtures;
}

void ConfigureGroupTable(TGroupTable& ATable, const TRoundRobinData& ARecord)
{
    ATable.SetPlayers(ARecord.Players);
    ATable.SetPointperleg(ARecord.Pointprleg);
    ATable.SetWonPoints(ARecord.PointsWin);
    // Only an even number of legs can be split equally: best of 6 can end 3-3, best of 5 cannot.
    // For an odd number the draw settings of the table are left untouched, so a table used before
    // keeps its earlier ones.
    if (ARecord.BestOfLegs % 2 == 0) {
        ATable.SetDrawPoints(ARecord.PointsDraw);
        ATable.SetDraw(true);
    }
    ATable.SetBestOf(ARecord.BestOfLegs);
}

Result<std::vector<TStoredOrderRow>> ReadOrderOfPlay(DbConnection& AConnection, int ARRId, int AGroup)
{
    Result<std::map<int, std::vector<TStoredOrderRow>>> rows = ReadStoredOrders(AConnection, ARRId, AGroup);
    if (!rows)
        return Failure{rows.error()};
    std::map<int, std::vector<TStoredOrderRow>> byGroup = rows.take();
    // Indexing the map creates an empty vector for a group without rows, so such a group gives an
    // empty order instead of a failure.
    return std::move(byGroup[AGroup]);
}

Result<std::map<int, std::vector<TStoredOrderRow>>> ReadOrdersOfPlay(DbConnection& AConnection, int ARRId)
{
    // Group 0 selects every group.
    return ReadStoredOrders(AConnection, ARRId, 0);
}

}  // namespace qov
