#include "engine/stats/AllStatsRebuild.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/stats/ScoreSplitter.h"
#include "engine/play/PlayStats.h"
#include "engine/stats/MatchStatsRebuild.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/records/EntryRecord.h"
#include "storage/records/MatchlogRows.h"
#include "storage/records/SavedlegRows.h"
#include "storage/stats/MatchStatsRows.h"
#include "storage/stats/QovStats.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <map>

namespace qov {

namespace {

struct MatchInfo {
    int Id = 0;
    TMatchType MatchType = TMatchType::mtSingles;
    TGameType GameType = TGameType::gtLegMatch;
    QDateTime Date;
};

// One side of one stored leg, with the figures of its score-sheet text.
struct LegSide {
    qint64 RowId = 0;
    int Side = 0;
    int Legnum = 0;
    int EntryId = 0;
    int Pointsleft = 0;
    int DartsUsed = 0;
    int TotalInLeg = 0;
    int GameFormat = 0;
    int Outshot = 0;
    // The bands of this leg's visits.
    int LegTons = 0;
    int LegTonplus = 0;
    int LegMaxs = 0;
    // The side's running counters within the match up to this leg: as stored,
    // and as recounted.
    int StoredTons = 0;
    int StoredTonplus = 0;
    int StoredMaxs = 0;
    int Tons = 0;
    int Tonplus = 0;
    int Maxs = 0;
    // The figures of each partner of the entry (the first alone for singles).
    std::array<TQovMatchdata, 3> Partners;

    bool Won() const { return Pointsleft == 0; }
};

// How the statistics rows of a match are rebuilt.
enum class TRebuildKind { LegCountersOnly, Singles, Pairs, Triples, PlayerBlocks };

TRebuildKind KindOf(const MatchInfo& AMatch)
{
    switch (AMatch.MatchType) {
    case TMatchType::mtSingles:
        switch (AMatch.GameType) {
        case TGameType::gtCounty:
        case TGameType::gtCelticCup:
        case TGameType::gtSuperLeague:
            return TRebuildKind::PlayerBlocks;
        default:
            return TRebuildKind::Singles;
        }
    case TMatchType::mtDoubles:
        return TRebuildKind::Pairs;
    case TMatchType::mtTriples:
        return TRebuildKind::Triples;
    case TMatchType::mtTeam:
    case TMatchType::mtMixedDoubles:
        break;
    }
    return TRebuildKind::LegCountersOnly;
}

TQovStats::TEntryKind EntryKindOf(TRebuildKind AKind)
{
    switch (AKind) {
    case TRebuildKind::Pairs:
        return TQovStats::TEntryKind::Pairs;
    case TRebuildKind::Triples:
        return TQovStats::TEntryKind::Triples;
    default:
        return TQovStats::TEntryKind::Singles;
    }
}

// The player types of the entry tables, each table read whole the first
// time a match needs it: the rebuild writes no entry rows.
class EntryPlayertypeCache {
public:
    Result<int> Of(DbConnection& AConnection, QLatin1StringView ATable, int AEntryId)
    {
        auto table = FTables.find(ATable);
        if (table == FTables.end()) {
            Result<std::unordered_map<int, int>> read = EntryPlayertypes(AConnection, ATable);
            if (!read)
                return Failure{read.error()};
            table = FTables.emplace(ATable, read.take()).first;
        }
        const auto found = table->second.find(AEntryId);
        return found == table->second.end() ? 0 : found->second;
    }

private:
    std::map<QLatin1StringView, std::unordered_map<int, int>> FTables;
};

// The legs of the match in leg and side order, each split once the way the
// match's statistics rows count it; false on a database error.
Result<void> ReadLegs(DbConnection& AConnection, int AMatchId, TRebuildKind AKind, std::vector<LegSide>& ALegs)
{
    const Result<std::vector<TSavedlegStatsRow>> rows = ReadSavedlegStatsRows(AConnection, AMatchId);
    if (!rows)
        return Failure{rows.error()};
    ALegs.clear();
    ALegs.reserve(rows.value().size());
    const TQovStats::TEntryKind kind = EntryKindOf(AKind);
    TQovScoresplitter splitter(TQovUtil::SuperLeagueMaxValue());
    for (const TSavedlegStatsRow& row : rows.value()) {
        LegSide leg;
        leg.RowId = row.Id;
        leg.Side = row.Scoreside;
        leg.Legnum = row.Legnum;
        leg.EntryId = row.PlayerId;
        leg.Pointsleft = row.Pointsleft;
        leg.DartsUsed = row.DartsUsed;
        leg.TotalInLeg = row.TotalInLeg;
        leg.GameFormat = row.GameFormat;
        leg.StoredTons = row.Tons;
        leg.StoredTonplus = row.Tonplus;
        leg.StoredMaxs = row.Maximums;
        // The side's bands and checkout are the same whichever way the
        // visits are shared out among partners.
        TQovStats::SplitLeg(splitter, kind, row.Gridtext, leg.DartsUsed, leg.Won());
        const TQovMatchdata& figures = splitter.Data();
        leg.Outshot = figures.Outshot;
        leg.LegTons = figures.Tons;
        leg.LegTonplus = figures.TonPlus;
        leg.LegMaxs = figures.Max;
        for (int position = 0; position < static_cast<int>(leg.Partners.size()); ++position)
            leg.Partners[static_cast<size_t>(position)] = TQovStats::LegFigures(splitter, kind, position);
        ALegs.push_back(leg);
    }
    return {};
}

// The side counters of tons, ton-plus and 180s, running through the match's
// legs. Each side counts its own legs: rows are matched by their side, not
// by their place in the list, so a leg stored for one side only moves no
// counter of the other side. Only rows whose counters change are written.
Result<void> RecountLegTons(DbConnection& AConnection, std::vector<LegSide>& ALegs)
{
    struct Counters {
        int Tons = 0;
        int Tonplus = 0;
        int Maxs = 0;
    };
    std::map<int, Counters> running;
    for (LegSide& leg : ALegs) {
        Counters& side = running[leg.Side];
        side.Tons += leg.LegTons;
        side.Tonplus += leg.LegTonplus;
        side.Maxs += leg.LegMaxs;
        leg.Tons = side.Tons;
        leg.Tonplus = side.Tonplus;
        leg.Maxs = side.Maxs;
        if (leg.Tons == leg.StoredTons && leg.Tonplus == leg.StoredTonplus && leg.Maxs == leg.StoredMaxs)
            continue;
        if (const Result<void> written = WriteSavedlegBands(AConnection, leg.RowId, leg.Tons, leg.Tonplus, leg.Maxs);
            !written)
            return written;
    }
    return {};
}

// A checkout row of the match as the rebuild writes it.
struct CheckoutRow {
    int PlayerId = 0;
    int Darts = 0;
    int Outshot = 0;
    int LegFormat = 0;
    int Playertype = 0;
    int Legnum = 0;
};

using CheckoutRows = std::vector<CheckoutRow>;

void AddCheckout(CheckoutRows& ARows, const LegSide& ALeg, int APlayerId, int APlayertype)
{
    // A checkout without a player is never written.
    if (APlayerId > 0)
        ARows.push_back({APlayerId, ALeg.DartsUsed, ALeg.Outshot, ALeg.GameFormat, APlayertype, ALeg.Legnum});
}

// Whether the match's checkout rows hold exactly the rows, in their order.
Result<bool> SameCheckouts(DbConnection& AConnection, const MatchInfo& AMatch, const CheckoutRows& ARows)
{
    const Result<std::vector<TCheckoutRow>> stored =
        ReadMatchCheckouts(AConnection, AMatch.Id, 0, TCheckoutOrder::ById);
    if (!stored)
        return Failure{stored.error()};
    if (stored.value().size() != ARows.size())
        return false;
    const QString date = DbDateTimeText(AMatch.Date);
    for (std::size_t i = 0; i < ARows.size(); ++i) {
        const CheckoutRow& row = ARows[i];
        const TCheckoutRow& kept = stored.value()[i];
        if (kept.PlayerId != row.PlayerId || kept.Darts != row.Darts || kept.Outshot != row.Outshot
            || kept.LegFormat != row.LegFormat || kept.MatchType != static_cast<int>(AMatch.MatchType)
            || kept.Playertype != row.Playertype || kept.Legnum != row.Legnum || kept.TheDate != date
            || kept.HasComments)
            return false;
    }
    return true;
}

// The match's checkout rows become the rows: written anew only when they
// differ, so that a rebuild of a match whose rows are right writes nothing.
Result<void> WriteCheckouts(DbConnection& AConnection, const MatchInfo& AMatch, const CheckoutRows& ARows)
{
    const Result<bool> same = SameCheckouts(AConnection, AMatch, ARows);
    if (!same)
        return Failure{same.error()};
    if (same.value())
        return {};
    if (const Result<void> deleted = DeleteMatchCheckouts(AConnection, AMatch.Id); !deleted)
        return deleted;
    for (const CheckoutRow& row : ARows) {
        if (const Result<void> added =
                AddDartsOut(row.PlayerId, AMatch.Id, row.Darts, row.Outshot, row.LegFormat,
                            static_cast<int>(AMatch.MatchType), row.Playertype, row.Legnum, AMatch.Date, AConnection);
            !added)
            return added;
    }
    return {};
}

// The rows of the entry's partners in the match, from the legs already read:
// each partner's row counts every leg stored for the entry, on either side.
Result<void> SaveEntryRows(DbConnection& AConnection, int AMatchId, int AEntryId, const std::vector<int>& APlayers,
                           const std::vector<LegSide>& ALegs)
{
    for (size_t position = 0; position < APlayers.size(); ++position) {
        const int player = APlayers[position];
        if (player <= 0)
            continue;
        TQovStats stats;
        for (const LegSide& leg : ALegs) {
            if (leg.EntryId == AEntryId)
                stats.AddLeg(leg.Partners[position], leg.Won());
        }
        if (const Result<void> saved = stats.Save(AMatchId, player, AConnection); !saved)
            return saved;
    }
    return {};
}

// Singles, pairs and triples: each side is one entry (its first leg's id),
// whose partners get their rows; then one checkout per won leg. A pair or
// triple that is not registered or cannot be read fails the match.
Result<void> RebuildEntrySides(DbConnection& AConnection, const MatchInfo& AMatch, TRebuildKind AKind,
                               const std::vector<LegSide>& ALegs, EntryPlayertypeCache& APlayertypes,
                               CheckoutRows& ACheckouts)
{
    for (const int side : {0, 1}) {
        const auto first =
            std::find_if(ALegs.begin(), ALegs.end(), [side](const LegSide& ALeg) { return ALeg.Side == side; });
        // A side without legs or without an entry has no rows to rebuild.
        if (first == ALegs.end() || first->EntryId <= 0)
            continue;
        const int entry = first->EntryId;
        Result<std::vector<int>> players = std::vector<int>{entry};
        Result<int> playertype = 0;
        switch (AKind) {
        case TRebuildKind::Pairs:
            players = PairPlayers(entry, AConnection);
            playertype = APlayertypes.Of(AConnection, tables::Pairs, entry);
            break;
        case TRebuildKind::Triples:
            players = TriplePlayers(entry, AConnection);
            playertype = APlayertypes.Of(AConnection, tables::Triples, entry);
            break;
        default:
            playertype = APlayertypes.Of(AConnection, tables::Players, entry);
            break;
        }
        if (!players)
            return Failure{players.error()};
        if (!playertype)
            return Failure{playertype.error()};
        if (players.value().empty())
            return Failure{QStringLiteral("Entry %1 of match %2 is not registered").arg(entry).arg(AMatch.Id)};
        if (const Result<void> saved = SaveEntryRows(AConnection, AMatch.Id, entry, players.value(), ALegs); !saved)
            return saved;
        for (const LegSide& leg : ALegs) {
            if (leg.Side == side && leg.Won())
                AddCheckout(ACheckouts, leg, leg.EntryId, playertype.value());
        }
    }
    return {};
}

// A rebuilt statistics row of one player of a block of legs.
struct BlockRow {
    int PlayerId = 0;
    int LegsPlayed = 0;
    int Legswon = 0;
    int Darts = 0;
    int Points = 0;
    int Tons = 0;
    int Tonplus = 0;
    int Maxs = 0;
    int BestShot = 0;
};

Result<void> InsertRebuiltStats(DbConnection& AConnection, int AMatchId, const BlockRow& ARow)
{
    return ReplaceSingleStatsRow(AConnection, AMatchId,
                                 {ARow.PlayerId, ARow.Points, ARow.Darts, ARow.LegsPlayed, ARow.Legswon, ARow.Tons,
                                  ARow.Tonplus, ARow.Maxs, ARow.BestShot});
}

// County, Celtic Cup and Super League: a side's legs are played in blocks by
// one player after another; each block gets its player's row, with the
// side's running counters less those of the blocks before.
Result<void> RebuildPlayerBlocks(DbConnection& AConnection, const MatchInfo& AMatch,
                                 const std::vector<LegSide>& ALegs, EntryPlayertypeCache& APlayertypes,
                                 CheckoutRows& ACheckouts)
{
    for (const int side : {0, 1}) {
        BlockRow row;
        int tonsBefore = 0;
        int tonplusBefore = 0;
        int maxsBefore = 0;
        int playertype = 0;
        for (const LegSide& leg : ALegs) {
            if (leg.Side != side)
                continue;
            if (row.LegsPlayed == 0 || leg.EntryId != row.PlayerId) {
                if (row.LegsPlayed > 0) {
                    if (const Result<void> inserted = InsertRebuiltStats(AConnection, AMatch.Id, row); !inserted)
                        return inserted;
                    tonsBefore += row.Tons;
                    tonplusBefore += row.Tonplus;
                    maxsBefore += row.Maxs;
                }
                row = BlockRow{};
                row.PlayerId = leg.EntryId;
                const Result<int> type = APlayertypes.Of(AConnection, tables::Players, leg.EntryId);
                if (!type)
                    return Failure{type.error()};
                playertype = type.value();
            }
            ++row.LegsPlayed;
            row.Darts += leg.DartsUsed;
            row.Points += leg.TotalInLeg;
            row.Tons = leg.Tons - tonsBefore;
            row.Tonplus = leg.Tonplus - tonplusBefore;
            row.Maxs = leg.Maxs - maxsBefore;
            if (leg.Won()) {
                AddCheckout(ACheckouts, leg, leg.EntryId, playertype);
                ++row.Legswon;
                row.BestShot = std::max(row.BestShot, leg.Outshot);
            }
        }
        if (row.LegsPlayed > 0)
            if (const Result<void> inserted = InsertRebuiltStats(AConnection, AMatch.Id, row); !inserted)
                return inserted;
    }
    return {};
}

Result<void> RebuildMatch(DbConnection& AConnection, const MatchInfo& AMatch, EntryPlayertypeCache& APlayertypes)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    const TRebuildKind kind = KindOf(AMatch);
    std::vector<LegSide> legs;
    if (const Result<void> read = ReadLegs(AConnection, AMatch.Id, kind, legs); !read)
        return read;
    if (const Result<void> recounted = RecountLegTons(AConnection, legs); !recounted)
        return recounted;
    if (kind != TRebuildKind::LegCountersOnly) {
        // A row with negative counters is a broken one: it goes, and comes
        // back recomputed when its player has legs in the match.
        if (const Result<void> deleted = DeleteBrokenSingleStats(AConnection, AMatch.Id); !deleted)
            return deleted;
        CheckoutRows checkouts;
        const Result<void> rebuilt = kind == TRebuildKind::PlayerBlocks
            ? RebuildPlayerBlocks(AConnection, AMatch, legs, APlayertypes, checkouts)
            : RebuildEntrySides(AConnection, AMatch, kind, legs, APlayertypes, checkouts);
        if (!rebuilt)
            return rebuilt;
        if (const Result<void> written = WriteCheckouts(AConnection, AMatch, checkouts); !written)
            return written;
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

MatchInfo ReadMatch(const TMatchlogRow& ARow)
{
    return {ARow.Id, static_cast<TMatchType>(ARow.MatchType), static_cast<TGameType>(ARow.Gametype), ARow.TheDate};
}

}  // namespace

Result<TRebuildAllResult> RebuildAllMatchStats(const TRebuildAllProgress& AProgress, DbConnection& AConnection)
{
    TRebuildAllResult result;
    std::vector<MatchInfo> matches;
    {
        const Result<std::vector<TMatchlogRow>> rows = ReadMatchlogRowsById(AConnection);
        if (!rows)
            return Failure{rows.error()};
        matches.reserve(rows.value().size());
        for (const TMatchlogRow& row : rows.value())
            matches.push_back(ReadMatch(row));
    }
    result.Matches = static_cast<int>(matches.size());
    const auto failed = [&result](int AMatchId, const QString& AError) {
        if (result.FailedMatches.empty())
            result.FirstError = AError;
        result.FailedMatches.push_back(AMatchId);
    };
    EntryPlayertypeCache playertypes;
    int done = 0;
    for (std::size_t first = 0; first < matches.size(); first += RebuildBatchMatches) {
        const std::size_t end = std::min(matches.size(), first + RebuildBatchMatches);
        // The matches of a batch share one transaction; each match is a
        // savepoint in it, so a match that fails leaves its rows as they
        // were and the others of the batch go on.
        DbTransaction batch(AConnection);
        const std::size_t failedBefore = result.FailedMatches.size();
        for (std::size_t at = first; at < end; ++at) {
            if (const Result<void> rebuilt = RebuildMatch(AConnection, matches[at], playertypes); !rebuilt)
                failed(matches[at].Id, rebuilt.error());
            if (AProgress)
                AProgress(++done, result.Matches);
        }
        if (batch.Commit())
            continue;
        // Nothing of the batch landed: each of its matches not yet counted
        // as failed fails now.
        const QString error = WriteFailed(AConnection.LastError()).text;
        const std::vector<int> failedInBatch(result.FailedMatches.begin() + std::ptrdiff_t(failedBefore),
                                             result.FailedMatches.end());
        for (std::size_t at = first; at < end; ++at)
            if (std::find(failedInBatch.begin(), failedInBatch.end(), matches[at].Id) == failedInBatch.end())
                failed(matches[at].Id, error);
    }
    return result;
}

}  // namespace qov
