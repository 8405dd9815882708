#include "engine/stats/AllStatsRebuild.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/stats/ScoreSplitter.h"
#include "engine/scoring/LegRecording.h"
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
#include "storage/records/TeamOrders.h"
#include "storage/stats/MatchStatsRows.h"
#include "storage/stats/QovStats.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>

namespace qov {

namespace {

struct MatchInfo {
    int Id = 0;
    TMatchType MatchType = TMatchType::mtSingles;
    TGameType GameType = TGameType::gtLegMatch;
    int Playertype = 0;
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
enum class TRebuildKind { LegCountersOnly, Singles, Pairs, Triples, TeamOfFour, SixNations };

TRebuildKind KindOf(const MatchInfo& AMatch)
{
    switch (AMatch.MatchType) {
    case TMatchType::mtSingles:
        return TRebuildKind::Singles;
    case TMatchType::mtDoubles:
        return TRebuildKind::Pairs;
    case TMatchType::mtTriples:
        return TRebuildKind::Triples;
    case TMatchType::mtTeam:
        if (AMatch.GameType == TGameType::gtTeam)
            return TRebuildKind::TeamOfFour;
        if (AMatch.GameType == TGameType::gtSixNations)
            return TRebuildKind::SixNations;
        break;
    case TMatchType::mtMixedDoubles:
        break;
    }
    return TRebuildKind::LegCountersOnly;
}

bool IsTeamKind(TRebuildKind AKind)
{
    return AKind == TRebuildKind::TeamOfFour || AKind == TRebuildKind::SixNations;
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

// What the rebuild reads of the entries and the playing orders, each read
// once the first time a match needs it: the rebuild writes none of them.
class RebuildReads {
public:
    // The player type of an entry of the table; 0 for one not registered.
    Result<int> Playertype(DbConnection& AConnection, QLatin1StringView ATable, int AEntryId)
    {
        auto table = FPlayertypes.find(ATable);
        if (table == FPlayertypes.end()) {
            Result<std::unordered_map<int, int>> read = EntryPlayertypes(AConnection, ATable);
            if (!read)
                return Failure{read.error()};
            table = FPlayertypes.emplace(ATable, read.take()).first;
        }
        const auto found = table->second.find(AEntryId);
        return found == table->second.end() ? 0 : found->second;
    }

    // The players of a pair, triple or team entry by their places; a failure
    // for one that is not registered.
    Result<const std::vector<int>*> Members(DbConnection& AConnection, TRebuildKind AKind, int AEntryId)
    {
        // The team entries of both team kinds are one table.
        const std::pair<int, int> key{IsTeamKind(AKind) ? 0 : static_cast<int>(AKind), AEntryId};
        auto found = FMembers.find(key);
        if (found == FMembers.end()) {
            Result<std::vector<int>> players = AKind == TRebuildKind::Pairs     ? PairPlayers(AEntryId, AConnection)
                                               : AKind == TRebuildKind::Triples ? TriplePlayers(AEntryId, AConnection)
                                                                                : TeamPlayers(AEntryId, AConnection);
            if (!players)
                return Failure{players.error()};
            found = FMembers.emplace(key, players.take()).first;
        }
        if (found->second.empty())
            return Failure{QStringLiteral("Entry %1 is not registered").arg(AEntryId)};
        return &found->second;
    }

    // The places (from 1) of the home and the away player in game AGame of
    // the playing order (of the player type for Six Nations); 0 where the
    // order has no such game.
    Result<TTeamPlaces> Places(DbConnection& AConnection, TOrdertype AOrder, int APlayertype, int AGame)
    {
        const std::pair<int, int> key{static_cast<int>(AOrder), AOrder == TOrdertype::otSixNations ? APlayertype : 0};
        auto found = FOrders.find(key);
        if (found == FOrders.end()) {
            TQovTeamOrders orders(0, AConnection);
            if (const Result<void> read = orders.FillWhoPlayed(APlayertype, AOrder); !read)
                return Failure{read.error()};
            std::vector<TTeamPlaces> games;
            for (int game = 1; game <= orders.Legs(); ++game) {
                const TQovTeamOrder* order = orders.WhoIsPlayingThisLeg(game);
                games.push_back({order->PlayerLeft(), order->PlayerRight()});
            }
            found = FOrders.emplace(key, std::move(games)).first;
        }
        if (AGame < 1 || AGame > static_cast<int>(found->second.size()))
            return TTeamPlaces{};
        return found->second[static_cast<std::size_t>(AGame - 1)];
    }

private:
    std::map<QLatin1StringView, std::unordered_map<int, int>> FPlayertypes;
    std::map<std::pair<int, int>, std::vector<int>> FMembers;
    std::map<std::pair<int, int>, std::vector<TTeamPlaces>> FOrders;
};

// The legs of the match (its rows in leg and side order), each split once
// the way the match's statistics rows count it, by ASplitter.
std::vector<LegSide> SplitLegs(std::span<const TSavedlegStatsRow> ARows, TRebuildKind AKind,
                               TQovScoresplitter& ASplitter)
{
    std::vector<LegSide> legs;
    legs.reserve(ARows.size());
    const TQovStats::TEntryKind kind = EntryKindOf(AKind);
    // Only the places an entry of the kind has are ever read.
    const int partners = kind == TQovStats::TEntryKind::Pairs ? 2 : kind == TQovStats::TEntryKind::Triples ? 3 : 1;
    for (const TSavedlegStatsRow& row : ARows) {
        LegSide leg;
        leg.RowId = row.Id;
        leg.Side = row.Scoreside;
        leg.Legnum = row.Legnum;
        leg.EntryId = row.PlayerId;
        leg.Pointsleft = row.Pointsleft;
        leg.DartsUsed = row.DartsUsed;
        leg.GameFormat = row.GameFormat;
        leg.StoredTons = row.Tons;
        leg.StoredTonplus = row.Tonplus;
        leg.StoredMaxs = row.Maximums;
        // The side's bands and checkout are the same whichever way the
        // visits are shared out among partners.
        TQovStats::SplitLeg(ASplitter, kind, QUtf8StringView(row.Gridtext), leg.DartsUsed, leg.Won());
        const TQovMatchdata& figures = ASplitter.Data();
        leg.Outshot = figures.Outshot;
        leg.LegTons = figures.Tons;
        leg.LegTonplus = figures.TonPlus;
        leg.LegMaxs = figures.Max;
        for (int position = 0; position < partners; ++position)
            leg.Partners[static_cast<size_t>(position)] = TQovStats::LegFigures(ASplitter, kind, position);
        legs.push_back(leg);
    }
    return legs;
}

// The stored rows of a batch of matches, read with one statement a table;
// each table's rows are in match order.
struct BatchRows {
    std::vector<TSavedlegStatsRow> Legs;
    std::vector<TStoredSingleStats> Stats;
    std::vector<TMatchCheckout> Checkouts;

    Result<void> Read(DbConnection& AConnection, int AFirstMatchId, int ALastMatchId)
    {
        Result<std::vector<TSavedlegStatsRow>> legs = ReadSavedlegStatsRows(AConnection, AFirstMatchId, ALastMatchId);
        if (!legs)
            return Failure{legs.error()};
        Legs = legs.take();
        Result<std::vector<TStoredSingleStats>> stats =
            ReadSingleStatsOfMatches(AConnection, AFirstMatchId, ALastMatchId);
        if (!stats)
            return Failure{stats.error()};
        Stats = stats.take();
        Result<std::vector<TMatchCheckout>> checkouts =
            ReadCheckoutsOfMatches(AConnection, AFirstMatchId, ALastMatchId);
        if (!checkouts)
            return Failure{checkouts.error()};
        Checkouts = checkouts.take();
        return {};
    }

    // The rows of the match among the rows of a table.
    template <class Row>
    static std::span<const Row> Of(const std::vector<Row>& ARows, int AMatchId)
    {
        const auto [first, last] = std::equal_range(ARows.begin(), ARows.end(), AMatchId, MatchOrder());
        return {first, last};
    }

private:
    // Rows and match ids by match id, either way round.
    struct MatchOrder {
        template <class Row>
        bool operator()(const Row& ARow, int AMatchId) const
        {
            return ARow.MatchId < AMatchId;
        }
        template <class Row>
        bool operator()(int AMatchId, const Row& ARow) const
        {
            return AMatchId < ARow.MatchId;
        }
    };
};

// What the rebuild of a match writes: only the rows that change.
struct MatchWrites {
    int MatchId = 0;
    std::vector<TSavedlegBands> Bands;
    // A row of id 0 is appended.
    std::vector<TStoredSingleStats> Stats;
    bool CheckoutsChanged = false;
    std::vector<TMatchCheckout> Checkouts;

    bool Empty() const { return Bands.empty() && Stats.empty() && !CheckoutsChanged; }
};

// The side counters of tons, ton-plus and 180s, running through the match's
// legs. Each side counts its own legs: rows are matched by their side, not
// by their place in the list, so a leg stored for one side only moves no
// counter of the other side. Only rows whose counters change are written.
void RecountLegTons(std::vector<LegSide>& ALegs, MatchWrites& AWrites)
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
        if (leg.Tons != leg.StoredTons || leg.Tonplus != leg.StoredTonplus || leg.Maxs != leg.StoredMaxs)
            AWrites.Bands.push_back({leg.RowId, leg.Tons, leg.Tonplus, leg.Maxs});
    }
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

// Whether the match's checkout rows AStored hold exactly the rows, in their
// order.
bool SameCheckouts(const MatchInfo& AMatch, std::span<const TMatchCheckout> AStored, const CheckoutRows& ARows)
{
    if (AStored.size() != ARows.size())
        return false;
    const QString date = DbDateTimeText(AMatch.Date);
    for (std::size_t i = 0; i < ARows.size(); ++i) {
        const CheckoutRow& row = ARows[i];
        const TCheckoutRow& kept = AStored[i].Row;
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
void PlanCheckouts(const MatchInfo& AMatch, std::span<const TMatchCheckout> AStored, const CheckoutRows& ARows,
                   MatchWrites& AWrites)
{
    if (SameCheckouts(AMatch, AStored, ARows))
        return;
    AWrites.CheckoutsChanged = true;
    // A checkout of no match is never written.
    if (AMatch.Id <= 0)
        return;
    const QString date = AMatch.Date.isValid() ? DbDateTimeText(AMatch.Date) : QString();
    for (const CheckoutRow& row : ARows)
        AWrites.Checkouts.push_back({AMatch.Id,
                                     {row.PlayerId, row.Darts, row.Outshot, row.LegFormat,
                                      static_cast<int>(AMatch.MatchType), row.Playertype, row.Legnum, date, false}});
}

// The player of a team leg's side: the member at the side's place in the
// playing order of the leg, and in the deciding leg of a team of four the
// player chosen for the side (ADeciding, read when first needed); 0 where
// nobody is known.
Result<int> TeamLegPlayer(DbConnection& AConnection, const MatchInfo& AMatch, TRebuildKind AKind, const LegSide& ALeg,
                          RebuildReads& AReads, std::optional<TQovTeamOrder>& ADeciding)
{
    const bool right = ALeg.Side == 1;
    if (AKind == TRebuildKind::TeamOfFour && ALeg.Legnum >= DecidingLegNumber) {
        if (!ADeciding) {
            ADeciding.emplace(AConnection);
            if (const Result<void> read = ADeciding->FillWhoPlayedLastLegInTeamMatch(AMatch.Id); !read)
                return Failure{read.error()};
        }
        return right ? ADeciding->PlayerRight() : ADeciding->PlayerLeft();
    }
    const TOrdertype order = AKind == TRebuildKind::SixNations ? TOrdertype::otSixNations : TOrdertype::otFourPlayers;
    const Result<TTeamPlaces> places = AReads.Places(AConnection, order, AMatch.Playertype, ALeg.Legnum);
    if (!places)
        return Failure{places.error()};
    const Result<const std::vector<int>*> members = AReads.Members(AConnection, AKind, ALeg.EntryId);
    if (!members)
        return Failure{members.error()};
    const int place = right ? places.value().Right : places.value().Left;
    const std::vector<int>& team = *members.value();
    return place >= 1 && place <= static_cast<int>(team.size()) ? team[static_cast<std::size_t>(place - 1)] : 0;
}

// The players who threw a leg's side, by their places in the split of its
// visits (as many as the split has places).
struct LegThrowers {
    std::array<int, std::tuple_size_v<decltype(LegSide::Partners)>> Ids{};
    std::size_t Count = 0;

    explicit LegThrowers(std::span<const int> AIds) : Count(std::min(AIds.size(), Ids.size()))
    {
        std::copy_n(AIds.begin(), Count, Ids.begin());
    }
};

// The players who threw a leg's side: the singles player, the partners of a
// pair or triple, the team player of the leg.
Result<LegThrowers> LegPlayers(DbConnection& AConnection, const MatchInfo& AMatch, TRebuildKind AKind,
                               const LegSide& ALeg, RebuildReads& AReads, std::optional<TQovTeamOrder>& ADeciding)
{
    switch (AKind) {
    case TRebuildKind::Pairs:
    case TRebuildKind::Triples: {
        const Result<const std::vector<int>*> members = AReads.Members(AConnection, AKind, ALeg.EntryId);
        if (!members)
            return Failure{members.error()};
        return LegThrowers(*members.value());
    }
    case TRebuildKind::TeamOfFour:
    case TRebuildKind::SixNations: {
        const Result<int> player = TeamLegPlayer(AConnection, AMatch, AKind, ALeg, AReads, ADeciding);
        if (!player)
            return Failure{player.error()};
        return LegThrowers(std::span(&player.value(), 1));
    }
    default:
        return LegThrowers(std::span(&ALeg.EntryId, 1));
    }
}

// The table of the entries whose player type a checkout carries.
QLatin1StringView CheckoutEntryTable(TRebuildKind AKind)
{
    switch (AKind) {
    case TRebuildKind::Pairs:
        return tables::Pairs;
    case TRebuildKind::Triples:
        return tables::Triples;
    default:
        return tables::Players;
    }
}

// Every player's row of the match from all the legs he threw, whichever side
// and entry he threw them for (a county player who comes back for a later
// game, a league pair's player in a new pair), and one checkout per won leg:
// of the entry for pairs and triples, else of the player who threw it. A leg
// whose player is not known (a deciding leg without its chosen players) gives
// no row and no checkout; no row is ever written for a player id of 0. A pair,
// triple or team entry that is not registered or cannot be read fails the
// match.
Result<void> RebuildPlayerRows(DbConnection& AConnection, const MatchInfo& AMatch, TRebuildKind AKind,
                               const std::vector<LegSide>& ALegs, std::span<const TStoredSingleStats> AStored,
                               RebuildReads& AReads, CheckoutRows& ACheckouts, MatchWrites& AWrites)
{
    std::vector<std::pair<int, TQovStats>> rows;
    std::optional<TQovTeamOrder> deciding;
    for (const LegSide& leg : ALegs) {
        // A side without an entry has no rows to rebuild.
        if (leg.EntryId <= 0)
            continue;
        const Result<LegThrowers> players = LegPlayers(AConnection, AMatch, AKind, leg, AReads, deciding);
        if (!players)
            return Failure{QStringLiteral("Match %1: %2").arg(AMatch.Id).arg(players.error())};
        for (std::size_t place = 0; place < players.value().Count; ++place) {
            const int player = players.value().Ids[place];
            if (player <= 0)
                continue;
            auto row =
                std::find_if(rows.begin(), rows.end(), [player](const auto& ARow) { return ARow.first == player; });
            if (row == rows.end())
                row = rows.insert(rows.end(), {player, TQovStats()});
            row->second.AddLeg(leg.Partners[place], leg.Won());
        }
        if (!leg.Won())
            continue;
        const int checkoutPlayer = IsTeamKind(AKind) ? players.value().Ids.front() : leg.EntryId;
        const Result<int> playertype = AReads.Playertype(AConnection, CheckoutEntryTable(AKind), checkoutPlayer);
        if (!playertype)
            return Failure{playertype.error()};
        AddCheckout(ACheckouts, leg, checkoutPlayer, playertype.value());
    }
    // A player's row is his first of the match; one that already holds the
    // counters is not written again.
    for (const auto& [player, stats] : rows) {
        const TSingleStatsCounters counters{player,          stats.Points(), stats.Darts(),   stats.Legsplayed(),
                                            stats.LegsWon(), stats.Tons(),   stats.TonPlus(), stats.Max(),
                                            stats.BestShot()};
        const auto kept = std::find_if(AStored.begin(), AStored.end(), [player](const TStoredSingleStats& ARow) {
            return ARow.Counters.PlayerId == player;
        });
        if (kept == AStored.end()) {
            AWrites.Stats.push_back({0, AMatch.Id, counters, true});
            continue;
        }
        const TSingleStatsCounters& was = kept->Counters;
        if (!kept->Complete || was.Darts != counters.Darts || was.Points != counters.Points
            || was.LegsPlayed != counters.LegsPlayed || was.Legswon != counters.Legswon || was.Tons != counters.Tons
            || was.Tonplus != counters.Tonplus || was.Maxs != counters.Maxs || was.BestShot != counters.BestShot)
            AWrites.Stats.push_back({kept->Id, AMatch.Id, counters, true});
    }
    return {};
}

// What the rebuild of the match writes, from its stored rows; nothing is
// written here.
Result<MatchWrites> PlanMatch(DbConnection& AConnection, const MatchInfo& AMatch, const BatchRows& AStored,
                              RebuildReads& AReads, TQovScoresplitter& ASplitter)
{
    MatchWrites writes;
    writes.MatchId = AMatch.Id;
    const TRebuildKind kind = KindOf(AMatch);
    std::vector<LegSide> legs = SplitLegs(BatchRows::Of(AStored.Legs, AMatch.Id), kind, ASplitter);
    RecountLegTons(legs, writes);
    if (kind == TRebuildKind::LegCountersOnly)
        return writes;
    const std::span<const TStoredSingleStats> stats = BatchRows::Of(AStored.Stats, AMatch.Id);
    CheckoutRows checkouts;
    if (const Result<void> rebuilt =
            RebuildPlayerRows(AConnection, AMatch, kind, legs, stats, AReads, checkouts, writes);
        !rebuilt)
        return Failure{rebuilt.error()};
    PlanCheckouts(AMatch, BatchRows::Of(AStored.Checkouts, AMatch.Id), checkouts, writes);
    return writes;
}

// The writes of the matches, a table at a time: each statement prepared once
// and run for each row it writes.
Result<void> WriteMatches(DbConnection& AConnection, std::span<const MatchWrites> AMatches)
{
    std::vector<TSavedlegBands> bands;
    std::vector<TStoredSingleStats> stats;
    std::vector<int> checkoutMatches;
    std::vector<TMatchCheckout> checkouts;
    for (const MatchWrites& match : AMatches) {
        bands.insert(bands.end(), match.Bands.begin(), match.Bands.end());
        stats.insert(stats.end(), match.Stats.begin(), match.Stats.end());
        if (match.CheckoutsChanged)
            checkoutMatches.push_back(match.MatchId);
        checkouts.insert(checkouts.end(), match.Checkouts.begin(), match.Checkouts.end());
    }
    if (const Result<void> written = WriteSavedlegBands(AConnection, bands); !written)
        return written;
    if (const Result<void> written = WriteSingleStatsRows(AConnection, stats); !written)
        return written;
    return ReplaceCheckoutsOfMatches(AConnection, checkoutMatches, checkouts);
}

// The writes of the matches of a batch, all in one savepoint; when that is
// refused, each match in a savepoint of its own, so that only the matches
// whose rows cannot be written fail (told to AFailed) and keep their rows.
void WriteBatch(DbConnection& AConnection, const std::vector<MatchWrites>& AMatches,
                const std::function<void(int, const QString&)>& AFailed)
{
    if (AMatches.empty())
        return;
    {
        DbTransaction all(AConnection);
        if (all.Active() && WriteMatches(AConnection, AMatches) && all.Commit())
            return;
    }
    for (const MatchWrites& match : AMatches) {
        DbTransaction one(AConnection);
        if (!one.Active()) {
            AFailed(match.MatchId, TransactionNotBegun(AConnection).text);
            continue;
        }
        if (const Result<void> written = WriteMatches(AConnection, std::span(&match, 1)); !written)
            AFailed(match.MatchId, written.error());
        else if (!one.Commit())
            AFailed(match.MatchId, WriteFailed(AConnection.LastError()).text);
    }
}

// What goes before the matches are rebuilt, each with one statement for the
// whole file, in one transaction: the broken statistics rows (negative darts
// or points) of every match, and, when there are matches, the checkouts of
// singles, pairs and team matches that are no longer logged.
Result<void> ClearBeforeRebuild(DbConnection& AConnection, bool AMatchesLogged)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    if (const Result<void> deleted = DeleteBrokenSingleStats(AConnection); !deleted)
        return deleted;
    if (AMatchesLogged) {
        if (const Result<void> deleted = DeleteCheckoutsOfUnloggedMatches(AConnection); !deleted)
            return deleted;
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

MatchInfo ReadMatch(const TMatchlogRow& ARow)
{
    return {ARow.Id, static_cast<TMatchType>(ARow.MatchType), static_cast<TGameType>(ARow.Gametype), ARow.Playertype,
            ARow.TheDate};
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
    if (const Result<void> cleared = ClearBeforeRebuild(AConnection, !matches.empty()); !cleared)
        return Failure{cleared.error()};
    const auto failed = [&result](int AMatchId, const QString& AError) {
        if (result.FailedMatches.empty())
            result.FirstError = AError;
        result.FailedMatches.push_back(AMatchId);
    };
    RebuildReads reads;
    TQovScoresplitter splitter(TQovUtil::SuperLeagueMaxValue());
    int done = 0;
    for (std::size_t first = 0; first < matches.size(); first += RebuildBatchMatches) {
        const std::size_t end = std::min(matches.size(), first + RebuildBatchMatches);
        // The matches of a batch share one transaction; their rows are read
        // and written a table at a time, and a match that fails leaves its
        // rows as they were while the others of the batch go on. The failures
        // are told in the order of the matches.
        DbTransaction batch(AConnection);
        std::map<int, QString> failedInBatch;
        const auto failedHere = [&failedInBatch](int AMatchId, const QString& AError) {
            failedInBatch.emplace(AMatchId, AError);
        };
        // The matches are listed by id, so the batch's rows are those of the
        // ids from its first match to its last.
        BatchRows stored;
        const Result<void> read = stored.Read(AConnection, matches[first].Id, matches[end - 1].Id);
        std::vector<MatchWrites> writes;
        for (std::size_t at = first; at < end; ++at) {
            if (!read) {
                failedHere(matches[at].Id, read.error());
            } else if (Result<MatchWrites> planned = PlanMatch(AConnection, matches[at], stored, reads, splitter);
                       !planned) {
                failedHere(matches[at].Id, planned.error());
            } else if (!planned.value().Empty()) {
                writes.push_back(planned.take());
            }
            if (AProgress)
                AProgress(++done, result.Matches);
        }
        WriteBatch(AConnection, writes, failedHere);
        const bool committed = batch.Commit();
        // Nothing of the batch landed when it could not be committed: each
        // of its matches fails.
        const QString error = committed ? QString() : WriteFailed(AConnection.LastError()).text;
        for (std::size_t at = first; at < end; ++at) {
            const auto found = failedInBatch.find(matches[at].Id);
            if (found != failedInBatch.end())
                failed(matches[at].Id, found->second);
            else if (!committed)
                failed(matches[at].Id, error);
        }
    }
    return result;
}

}  // namespace qov
