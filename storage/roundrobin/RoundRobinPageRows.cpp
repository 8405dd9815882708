/*
 * Reads and changes the rows of round robins and passes chosen entries on to a knockout draw as
 * seeds. The readers build their condition from shared text and turn a failed query into a
 * Failure. Work of several statements runs inside InTransaction, where the first failed step ends
 * it. Taking out an entry needs its line and group first, so ReadLineEntries runs before
 * RemoveLineEntry deletes the rows that hold them. The transfer checks its list first, then the
 * draw, and only then writes.
 */
#include "storage/roundrobin/RoundRobinPageRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/knockout/QovDraw.h"
#include "storage/roundrobin/RoundRobinEdit.h"
#include "storage/db/RecordConnection.h"

#include <algorithm>

namespace qov {

namespace {

// Removes the entry at ALine of group AGroup: its line, its rows as entry
// and as opponent, and the cross-table rows against its place.
Result<void> RemoveLineEntry(DbConnection& AConnection, int ARRId, int AEntry, int ALine, int AGroup)
{
    const struct {
        const char* Sql;
        DbParams Params;
    } steps[] = {
        {"DELETE FROM RoundRobinlines WHERE RRId=? AND Player=?", {ARRId, AEntry}},
        {"DELETE FROM RoundRobinpoints WHERE RRId=? AND Player=?", {ARRId, AEntry}},
        {"DELETE FROM RoundRobinpoints WHERE RRId=? AND Opponent=?", {ARRId, AEntry}},
        {"DELETE FROM RoundRobinpoints WHERE RRId=? AND Matchnum=? AND Groupnum=? AND Matchnum>0",
         {ARRId, ALine, AGroup}},
        {"DELETE FROM RRpos WHERE RRId=? AND (Player=? OR Opponent=?)", {ARRId, AEntry, AEntry}},
    };
    // Stops at the first failure. The deletes already done are undone only because both callers
    // run this inside InTransaction, so a new caller must do the same.
    for (const auto& step : steps)
        if (const Result<void> done = ExecuteOrFail(AConnection, QLatin1StringView(step.Sql), step.Params); !done)
            return done;
    return {};
}

struct TLineEntry {
    int Entry = 0;
    int Line = 0;
    int Group = 0;
};

// AWhere is pasted into the statement as it stands, so it must be fixed text with a ? for each
// value, and AParams must hold the values in the same order. All rows are copied out before the
// caller goes on, which lets it delete from the same table afterwards.
Result<std::vector<TLineEntry>> ReadLineEntries(DbConnection& AConnection, const QString& AWhere, const DbParams& AParams)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Player,Line,Groupnum FROM RoundRobinlines WHERE ") + AWhere +
                        QStringLiteral(" ORDER BY Groupnum,Line"),
                    AParams))
        return Failure{query.LastError()};
    std::vector<TLineEntry> entries;
    for (query.First(); !query.Eof(); query.Next())
        entries.push_back({query.AsInteger(0), query.AsInteger(1), query.AsInteger(2)});
    return entries;
}

}  // namespace

// Reads through ReadRoundRobinLines and takes out the one group. With AGroup 0 or less that call
// reads every group, but only lines stored under exactly that number are returned.
Result<std::vector<TGroupLine>> ReadGroupLines(DbConnection& AConnection, int ARRId, int AGroup)
{
    Result<std::map<int, std::vector<TGroupLine>>> lines = ReadRoundRobinLines(AConnection, ARRId, AGroup);
    if (!lines)
        return Failure{lines.error()};
    std::map<int, std::vector<TGroupLine>> byGroup = lines.take();
    // The index operator adds an empty list when the group has no lines, so an empty group gives
    // an empty result and not a failure.
    return std::move(byGroup[AGroup]);
}

// Appends the values in the order of the question marks, so a caller with further placeholders
// must add their values afterwards. Round robin 7 with group 2 appends 7 and 2; with group 0 it
// appends 7 alone.
QString RoundRobinRowsWhere(int ARRId, int AGroup, DbParams& AParams)
{
    AParams.positional << ARRId;
    if (AGroup <= 0)
        return QStringLiteral(" WHERE RRId=?");
    AParams.positional << AGroup;
    return QStringLiteral(" WHERE RRId=? AND Groupnum=?");
}

Result<std::map<int, std::vector<TGroupLine>>> ReadRoundRobinLines(DbConnection& AConnection, int ARRId, int AGroup)
{
    DbParams params;
    const QString where = RoundRobinRowsWhere(ARRId, AGroup, params);
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Groupnum,Player,Line,Outshot,Maxs FROM RoundRobinlines") + where
                        + QStringLiteral(" ORDER BY Groupnum,Line"),
                    params))
        return Failure{query.LastError()};
    // A group without lines gets no key here, so callers must not expect one for each group of the
    // settings.
    std::map<int, std::vector<TGroupLine>> lines;
    for (query.First(); !query.Eof(); query.Next())
        lines[query.AsInteger(0)].push_back(
            {query.AsInteger(1), query.AsInteger(2), query.AsInteger(3), query.AsInteger(4)});
    return lines;
}

// The group is matched exactly: 0 does not mean every group here, as it does in
// RoundRobinRowsWhere.
Result<void> DeleteGroupFixtures(DbConnection& AConnection, int ARRId, int AGroup)
{
    return ExecuteOrFail(AConnection, QStringLiteral("DELETE FROM RoundRobinpoints WHERE RRId=? AND Groupnum=?"),
                         {ARRId, AGroup});
}

Result<void> DeleteRoundRobinPlayer(DbConnection& AConnection, int ARRId, int AEntry)
{
    const Result<std::vector<TLineEntry>> lines =
        ReadLineEntries(AConnection, QStringLiteral("RRId=? AND Player=?"), {ARRId, AEntry});
    if (!lines)
        return Failure{lines.error()};
    const TLineEntry line = lines.value().empty() ? TLineEntry{AEntry, 0, 0} : lines.value().front();
    return InTransaction(AConnection,
                             [&] { return RemoveLineEntry(AConnection, ARRId, AEntry, line.Line, line.Group); });
}

Result<void> StoreEditedRoundRobin(DbConnection& AConnection, const TRoundRobinData& AStored,
                                   const TRoundRobinData& AEdited)
{
    const int id = AStored.Id;
    return InTransaction(AConnection, [&]() -> Result<void> {
        // The id comes from the stored record, so whatever id the edited copy carries cannot
        // redirect the update to another round robin.
        TRoundRobinData record = AEdited;
        record.Id = id;
        if (const Result<void> stored = UpdateRoundRobin(AConnection, record); !stored)
            return stored;
        // Going from 4 groups to 2 deletes everything with a group number above 2. In each
        // statement the group stands before the round robin, matching the order of the bound
        // values.
        if (AEdited.Groups < AStored.Groups) {
            const struct {
                const char* Sql;
            } steps[] = {
                {"DELETE FROM RoundRobinlines WHERE Groupnum>? AND RRId=?"},
                {"DELETE FROM RoundRobinpoints WHERE Groupnum>? AND RRId=?"},
                {"DELETE FROM RRpos WHERE RRGroup>? AND RRId=?"},
                {"DELETE FROM Toss WHERE iGroup>? AND RRId=?"},
            };
            for (const auto& step : steps)
                if (const Result<void> done =
                        ExecuteOrFail(AConnection, QLatin1StringView(step.Sql), {AEdited.Groups, id});
                    !done)
                    return done;
        }
        if (AEdited.Players < AStored.Players) {
            const Result<std::vector<TLineEntry>> removed =
                ReadLineEntries(AConnection, QStringLiteral("RRId=? AND Line>?"), {id, AEdited.Players});
            if (!removed)
                return Failure{removed.error()};
            for (const TLineEntry& line : removed.value())
                if (const Result<void> done = RemoveLineEntry(AConnection, id, line.Entry, line.Line, line.Group);
                    !done)
                    return done;
        }
        return {};
    });
}

Result<void> DeleteRoundRobinWithRows(DbConnection& AConnection, int ARRId)
{
    return InTransaction(AConnection, [&]() -> Result<void> {
        if (const Result<void> done = DeleteRoundRobinData(AConnection, ARRId, rpAll); !done)
            return done;
        for (const char* sql : {"DELETE FROM RRpos WHERE RRId=?", "DELETE FROM Toss WHERE RRId=?"})
            if (const Result<void> done = ExecuteOrFail(AConnection, QLatin1StringView(sql), {ARRId}); !done)
                return done;
        return {};
    });
}

Result<TQovTournamentList> TransferTournaments(DbConnection& AConnection, int AEntryType)
{
    TQovTournamentList list;
    // A negative match type means that no draw takes this entry type; the caller gets an empty
    // list, not an error.
    const int matchType = TransferDrawMatchType(AEntryType);
    if (matchType < 0)
        return list;
    TQovFillList fill(AConnection, list);
    if (const Result<void> filled = fill.Filltournamentlist(matchType, -1); !filled)
        return Failure{filled.error()};
    // Keeps only ids that SaveTransferToDraw accepts, as it refuses 0 and below.
    std::erase_if(list, [](const TQovTournaments& ATournament) { return ATournament.Id <= 0; });
    return list;
}

Result<bool> IsDrawEmptyForTransfer(DbConnection& AConnection, int ATournamentId, int ASeeds)
{
    TQovDraw draw(AConnection);
    // IsDrawEmpty takes the seeds before the tournament, the reverse of this function. Both are
    // int, so the compiler would not notice a swap.
    return draw.IsDrawEmpty(ASeeds, ATournamentId);
}

Result<TTransferOutcome> SaveTransferToDraw(DbConnection& AConnection, int ATournamentId, int ANumDraw,
                                            const std::vector<TTransferRow>& ARows)
{
    const int rows = int(ARows.size());
    // Counts all rows of the list, not just those that yield a seed. A tournament id of 0 or less
    // is answered with the same outcome.
    if (ATournamentId <= 0 || ANumDraw < rows)
        return TTransferOutcome::TooManyRows;
    const std::vector<TTransferSeed> seeds = TransferSeedList(ARows);
    if (seeds.empty())
        return TTransferOutcome::NothingToSave;
    std::vector<int> numbers;
    for (const TTransferSeed& seed : seeds)
        numbers.push_back(seed.Seed);
    // Sorting puts equal seeds side by side, which adjacent_find needs: 3, 1, 3 becomes 1, 3, 3
    // and is refused. Only this copy of the numbers is sorted; the seeds keep their order.
    std::sort(numbers.begin(), numbers.end());
    if (std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end())
        return TTransferOutcome::SeedTwice;
    // The limit is the number of rows, not of seeds. A refusal is returned as an outcome, while a
    // Failure is kept for database errors.
    const Result<bool> empty = IsDrawEmptyForTransfer(AConnection, ATournamentId, rows);
    if (!empty)
        return Failure{empty.error()};
    if (!empty.value())
        return TTransferOutcome::DrawNotEmpty;
    TQovSeedinglist list;
    for (const TTransferSeed& seed : seeds)
        list.push_back({seed.Seed, seed.Entry, false});
    TQovDraw draw(AConnection);
    if (const Result<void> saved = draw.SaveSeeds(ATournamentId, ANumDraw, list, 1); !saved)
        return Failure{saved.error()};
    return TTransferOutcome::Done;
}

}  // namespace qov
