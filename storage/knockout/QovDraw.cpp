/*
 * Places seeds in a knockout draw and writes the seed list to Seeding and the seeded entries to
 * Draw. SaveSeeds runs both writers in one transaction: WriteSeedingRows stores the list, then
 * WriteSeededDrawRows takes the line and side of a seed from SeedPosInDraw and, when the opponent
 * is a bye, the following box from FindNextPosInDraw. SeedPosInDraw answers from tables that stay
 * in memory once built. The tournament comes in as an argument, which only IsDrawEmpty lets
 * FTournamentId override.
 */
#include "storage/knockout/QovDraw.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/util/FreeRoutines.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/DrawRows.h"
#include "storage/records/SeedingRows.h"

#include <array>
#include <map>

namespace qov {


namespace {

constexpr int KnockoutSeeds = 0;
constexpr int SmallestDraw = 8;
constexpr int LargestDraw = 2048;

// A power of two has a single bit set, so it shares no bit with the number below it: 16 & 15 is 0,
// while 12 & 11 is 8. UpperSeedLines relies on this check, as the bounds keep its exponent within
// 3 to 11.
bool IsDrawSize(int APlaces)
{
    return APlaces >= SmallestDraw && APlaces <= LargestDraw && (APlaces & (APlaces - 1)) == 0;
}

// The first-round line (1-based) of every upper seed of a draw of APlaces,
// by seed number: the doubling list inverted. Built once per draw size.
const std::vector<int>& UpperSeedLines(int APlaces)
{
    // Indexed by the exponent of the draw size, up to 11 for 2048, hence 12 slots. The array never
    // changes size, so the references handed out stay valid. A larger LargestDraw needs more slots
    // here.
    static std::array<std::vector<int>, 12> lines;
    int exponent = 0;
    while ((1 << exponent) < APlaces)
        ++exponent;
    std::vector<int>& found = lines[static_cast<std::size_t>(exponent)];
    if (!found.empty())
        return found;
    std::vector<int> seeds{1};
    while (static_cast<int>(seeds.size()) < APlaces / 2) {
        const int k = static_cast<int>(seeds.size());
        std::vector<int> doubled;
        doubled.reserve(static_cast<std::size_t>(2 * k));
        for (int i = 0; i < k; ++i) {
            const int x = seeds[static_cast<std::size_t>(i)];
            // The seeds of a box add up to 2k + 1, so the strongest meets the weakest. For 8
            // places the list grows from 1 to 1,2 and then to 1,4,3,2: seeds 1 and 2 end up on the
            // outer lines, in different halves.
            const int partner = 2 * k + 1 - x;
            // Places counted from 1: odd places keep the seed first.
            if (i % 2 == 0) {
                doubled.push_back(x);
                doubled.push_back(partner);
            } else {
                doubled.push_back(partner);
                doubled.push_back(x);
            }
        }
        seeds = std::move(doubled);
    }
    found.assign(seeds.size() + 1, 0);
    for (std::size_t line = 0; line < seeds.size(); ++line)
        found[static_cast<std::size_t>(seeds[line])] = static_cast<int>(line) + 1;
    return found;
}

}  // namespace

TQovDraw::TQovDraw(DbConnection& AConnection) : FConnection(AConnection) {}

TQovSeeds TQovDraw::SeedPosInDraw(int ASeed, int ANumDraw)
{
    TQovSeeds position{1, 0, true};
    if (!IsDrawSize(ANumDraw) || ASeed < 1 || ASeed > ANumDraw)
        return position;
    const bool upper = ASeed <= ANumDraw / 2;
    const int upperSeed = upper ? ASeed : ANumDraw + 1 - ASeed;
    position.Seed = UpperSeedLines(ANumDraw)[static_cast<std::size_t>(upperSeed)];
    position.Pos = upper;
    return position;
}

Result<void> TQovDraw::SaveSeeds(int ATournamentId, int ANumDraw, const TQovSeedinglist& AList, int)
{
    DbTransaction transaction(FConnection);
    if (!transaction.Active())
        return TransactionNotBegun(FConnection);
    // Each early return from here on leaves before Commit, so a failure in either writer keeps the
    // seed list and the draw from being stored apart.
    if (const Result<void> seeds = WriteSeedingRows(ATournamentId, AList); !seeds)
        return seeds;
    if (const Result<void> places = WriteSeededDrawRows(ATournamentId, ANumDraw, AList); !places)
        return places;
    if (!transaction.Commit())
        return Failure{FConnection.LastError()};
    return {};
}

Result<void> TQovDraw::WriteSeedingRows(int ATournamentId, const TQovSeedinglist& AList)
{
    const Result<std::vector<TSeedingRow>> stored = ReadSeedingRows(FConnection, ATournamentId, KnockoutSeeds);
    if (!stored)
        return Failure{stored.error()};
    // The rows of each seed number; a number's one row is edited.
    std::map<int, std::vector<qint64>> rowsOfSeed;
    for (const TSeedingRow& row : stored.value())
        rowsOfSeed[row.Seed].push_back(row.Id);
    DbConnection& connection = FConnection;
    for (const TQovSeeds& seed : AList) {
        // A seed number without stored rows gets an empty entry here and so goes on to the insert;
        // only a number with exactly one row is updated.
        std::vector<qint64>& rows = rowsOfSeed[seed.Seed];
        if (rows.size() == 1) {
            if (!connection.Execute(
                    QStringLiteral("UPDATE Seeding SET Seed=?,PlayerId=?,TournamentId=?,Seedtype=? WHERE ID=?"),
                    {seed.Seed, seed.PlayerId, ATournamentId, KnockoutSeeds, rows.front()}))
                return Failure{connection.LastError()};
            continue;
        }
        if (!connection.Execute(
                QStringLiteral("INSERT INTO Seeding (Seed,PlayerId,TournamentId,Seedtype) VALUES (?,?,?,?)"),
                {seed.Seed, seed.PlayerId, ATournamentId, KnockoutSeeds}))
            return Failure{connection.LastError()};
        // Remembering the new id makes a seed number that comes twice in AList update the row just
        // inserted, so the later entry wins.
        rows.push_back(connection.LastInsertId());
    }
    return {};
}

Result<void> TQovDraw::WriteSeededDrawRows(int ATournamentId, int ANumDraw, const TQovSeedinglist& AList)
{
    DbQuery query(&FConnection);
    for (const TQovSeeds& seed : AList) {
        if (seed.Seed < 1 || seed.Seed > ANumDraw)
            continue;
        const TQovSeeds place = SeedPosInDraw(seed.Seed, ANumDraw);
        const int matchnum = place.Seed - 1;
        const TColumnValues values{{"PlayerId", seed.PlayerId}, {"Seed", seed.Seed}};
        if (const Result<void> placed =
                WritePlaceRow(FConnection, ATournamentId, matchnum, place.Pos, values, TPlaceRow::OnlyOne);
            !placed)
            return placed;
        // Looks at the opposite side of the same box. The answer depends on what Draw holds at
        // this moment, so byes must already stand there when the seeds are saved.
        if (!query.Open(
                QStringLiteral("SELECT PlayerId FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=?"),
                {ATournamentId, matchnum, !place.Pos}))
            return Failure{query.LastError()};
        const bool facesBye = query.RecordCount() == 1 && query.AsInteger(QStringLiteral("PlayerId")) == ByeId;
        if (!facesBye)
            continue;
        bool nextUpper = false;
        const int next = FindNextPosInDraw(matchnum, ANumDraw, nextUpper);
        if (const Result<void> placed =
                WritePlaceRow(FConnection, ATournamentId, next, nextUpper, values, TPlaceRow::OnlyOne);
            !placed)
            return placed;
    }
    return {};
}

Result<TQovSeedinglist> TQovDraw::GetSeeds(int ATournamentId)
{
    const Result<std::vector<TSeedingRow>> stored = ReadSeedingRows(FConnection, ATournamentId, KnockoutSeeds);
    if (!stored)
        return Failure{stored.error()};
    TQovSeedinglist seeds;
    for (const TSeedingRow& row : stored.value())
        seeds.push_back({row.Seed, row.PlayerId, false});
    return seeds;
}

Result<int> TQovDraw::DeleteSeed(int ATournamentId, int APlayerId)
{
    return DeleteSeedingRow(FConnection, ATournamentId, APlayerId, KnockoutSeeds);
}

int TQovDraw::PlayerSeeding(int ATournamentId, int APlayerId)
{
    // A query that fails gives 0 too, the same answer as for an unseeded entry.
    DbQuery query(&FConnection);
    if (query.Open(QStringLiteral("SELECT * FROM Seeding WHERE TournamentId=? AND PlayerId=? AND Seedtype=?"),
                   {ATournamentId, APlayerId, KnockoutSeeds})
        && !query.IsEmpty())
        return query.AsInteger(QStringLiteral("Seed"));
    return 0;
}

Result<bool> TQovDraw::IsDrawEmpty(int ASeeds, int ATournamentId)
{
    const int tournament = FTournamentId > 0 ? FTournamentId : ATournamentId;
    DbQuery query(&FConnection);
    // IFNULL makes a row without a seed count as seed 0 and so as an unseeded entry. With a plain
    // NULL the NOT BETWEEN test would be NULL as well and the row would escape the count.
    if (!query.Open(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE PlayerId<>? AND PlayerId>=1 AND TournamentId=?"
                                   " AND NOT (IFNULL(Seed,0) BETWEEN 1 AND ?)"),
                    {ByeId, tournament, ASeeds}))
        return Failure{query.LastError()};
    return !query.IsEmpty() && query.AsInteger(0) == 0;
}

int TQovDraw::FindNextPosInDraw(int AIndex, int ANumPlayers, bool& APlayerPos)
{
    APlayerPos = AIndex % 2 == 0;
    // With 8 places boxes 0 to 3 are the first round, 4 and 5 the second and 6 the final. Box 3 is
    // odd, so its winner goes to the lower side of 4 + 1 = 5. For box 6 the sum is 7, past the
    // last box, so 6 itself is returned.
    const int next = ANumPlayers / 2 + AIndex / 2;
    return next > ANumPlayers - 2 ? AIndex : next;
}

}  // namespace qov
