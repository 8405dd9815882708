/*
 * Reads and writes the throws at a double and the hits kept in the Hits table. The match list is
 * built in three steps that depend on each other: the match rows first, then the players of the
 * last leg, then the summed figures, which are assigned by comparing player ids. The editor's load
 * and save work on a single leg-1 row instead, and saving loads first to choose between update and
 * insert.
 */
#include "storage/stats/QovLegOneHits.h"

#include "platform/DbQuery.h"

#include <QHash>

namespace qov {

using namespace Qt::StringLiterals;

Result<std::vector<TMatchHitsRow>> ListSinglesMatchHits(DbConnection& AConnection)
{
    std::vector<TMatchHitsRow> rows;
    // Match id to position in rows, so that the two later queries can find their match without a
    // query per match.
    QHash<int, size_t> byMatch;
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT Id,Title,TheDate,LegSetL,LegSetR FROM Matchlog WHERE MatchType=0 AND GameType IN (0,1) "
                    u"ORDER BY TheDate DESC"_s))
        return Failure{query.LastError()};
    for (query.First(); !query.Eof(); query.Next()) {
        TMatchHitsRow row;
        row.MatchId = query.AsInteger(u"Id"_s);
        row.Title = query.AsString(u"Title"_s);
        row.TheDate = query.AsDateTime(u"TheDate"_s);
        row.LegSetL = query.AsInteger(u"LegSetL"_s);
        row.LegSetR = query.AsInteger(u"LegSetR"_s);
        byMatch.insert(row.MatchId, rows.size());
        rows.push_back(std::move(row));
    }
    if (rows.empty())
        return rows;

    // The players of the two sides of each match's last leg.
    if (!query.Open(u"SELECT S.FMatchId,S.FScoreside,S.FPlayerId,(SELECT COUNT(*) FROM Savedlegs AS C "
                    u"WHERE C.FMatchId=S.FMatchId AND C.FLegnum=S.FLegnum) AS Sides FROM Savedlegs AS S "
                    u"WHERE S.FLegnum=(SELECT MAX(M.FLegnum) FROM Savedlegs AS M WHERE M.FMatchId=S.FMatchId)"_s))
        return Failure{query.LastError()};
    for (query.First(); !query.Eof(); query.Next()) {
        const auto found = byMatch.constFind(query.AsInteger(u"FMatchId"_s));
        // Sides counts the rows stored for the match's highest leg. With any number but 2 both
        // player ids stay 0, and so the match gets no figures below.
        if (found == byMatch.cend() || query.AsInteger(u"Sides"_s) != 2)
            continue;
        TMatchHitsRow& row = rows[*found];
        (query.AsInteger(u"FScoreside"_s) == 0 ? row.LeftPlayer : row.RightPlayer) = query.AsInteger(u"FPlayerId"_s);
    }

    if (!query.Open(u"SELECT MatchId,PlayerId,SUM(ThrowsOnDouble) AS Throws,SUM(Hits) AS Hit FROM Hits "
                    u"GROUP BY MatchId,PlayerId"_s))
        return Failure{query.LastError()};
    for (query.First(); !query.Eof(); query.Next()) {
        const auto found = byMatch.constFind(query.AsInteger(u"MatchId"_s));
        if (found == byMatch.cend())
            continue;
        TMatchHitsRow& row = rows[*found];
        const int player = query.AsInteger(u"PlayerId"_s);
        // The last value sets Found, which tells a player with 0 throws on record from one without
        // a row.
        const THitsFigure figure{query.AsInteger(u"Throws"_s), query.AsInteger(u"Hit"_s), true};
        // A side without a known player holds 0, and the check keeps it from taking figures stored
        // under id 0. The sides are tested separately, so one player standing on both gets the
        // figures twice.
        if (player != 0 && player == row.LeftPlayer)
            row.Left = figure;
        if (player != 0 && player == row.RightPlayer)
            row.Right = figure;
    }
    return rows;
}

Result<THitsFigure> LoadLegOneHits(int AMatchId, int APlayerId, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    // Should there be several leg-1 rows, the one with the lowest Id is read; the update in
    // SaveLegOneHits picks its row in the same way, so what is saved is what is loaded next.
    if (!query.Open(u"SELECT ThrowsOnDouble,Hits FROM Hits WHERE MatchId=? AND PlayerId=? AND Legnum=1 "
                    u"ORDER BY Id LIMIT 1"_s,
                    {AMatchId, APlayerId}))
        return Failure{query.LastError()};
    // No row is not an error: the result is 0 throws, 0 hits and Found false.
    if (query.IsEmpty())
        return THitsFigure{};
    query.First();
    return THitsFigure{query.AsInteger(u"ThrowsOnDouble"_s), query.AsInteger(u"Hits"_s), true};
}

// The player id comes first here, while LoadLegOneHits takes the match id first. Both are int, so
// the compiler does not notice swapped arguments.
Result<void> SaveLegOneHits(int APlayerId, int AMatchId, int AThrows, int AHits, DbConnection& AConnection)
{
    // Reported as success, without touching the database.
    if (APlayerId == 0 || AMatchId == 0)
        return {};
    const Result<THitsFigure> stored = LoadLegOneHits(AMatchId, APlayerId, AConnection);
    if (!stored)
        return Failure{stored.error()};
    // The inner select limits the update to one row. The figures replace the old ones and are not
    // added to them: 10 throws stored and 12 given leaves 12.
    const bool written =
        stored.value().Found
            ? AConnection.Execute(u"UPDATE Hits SET ThrowsOnDouble=?,Hits=? WHERE Id=(SELECT Id FROM Hits "
                                  u"WHERE MatchId=? AND PlayerId=? AND Legnum=1 ORDER BY Id LIMIT 1)"_s,
                                  {AThrows, AHits, AMatchId, APlayerId})
            : AConnection.Execute(
                  u"INSERT INTO Hits (MatchId,PlayerId,Legnum,ThrowsOnDouble,Hits) VALUES (?,?,1,?,?)"_s,
                  {AMatchId, APlayerId, AThrows, AHits});
    if (!written)
        return Failure{AConnection.LastError()};
    return {};
}

}  // namespace qov
