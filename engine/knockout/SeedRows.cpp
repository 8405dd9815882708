/*
 * Keeps a numbered seed list in memory and moves it to and from the seeding tables of a knockout
 * tournament or a round robin. Rows count from 1 while the vector behind them counts from 0, and
 * an entry id of 0 or less marks an empty row. Both save functions pass the same gates in the same
 * order: a complete list, then a target without entries, and only then the storage call, whose
 * result is handed back unchanged.
 */
#include "engine/knockout/SeedRows.h"

#include "domain/knockout/DrawHelper.h"
#include "domain/util/QovUtil.h"
#include "domain/util/RandomEngine.h"
#include "platform/DelphiFormat.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/roundrobin/RoundRobinData.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

void TSeedRows::Reset(int ARows)
{
    // A negative count is raised to 0 first, since converted to an unsigned size it would become
    // huge.
    FRows.assign(static_cast<std::size_t>(std::max(ARows, 0)), TSeedRow());
}

const TSeedRow& TSeedRows::Row(int ARow) const
{
    // Static, so that the reference returned for a row outside the list stays valid. References to
    // real rows end when Reset or PutSaved resizes the vector.
    static const TSeedRow none;
    return ARow >= 1 && ARow <= Count() ? FRows[static_cast<std::size_t>(ARow - 1)] : none;
}

bool TSeedRows::Contains(int AEntryId) const
{
    return std::ranges::any_of(FRows, [AEntryId](const TSeedRow& ARow) { return ARow.EntryId == AEntryId; });
}

int TSeedRows::FirstEmptyRow() const
{
    const auto found = std::ranges::find_if(FRows, [](const TSeedRow& ARow) { return ARow.EntryId <= 0; });
    return found == FRows.end() ? 0 : static_cast<int>(found - FRows.begin()) + 1;
}

int TSeedRows::Filled() const
{
    return static_cast<int>(std::ranges::count_if(FRows, [](const TSeedRow& ARow) { return ARow.EntryId > 0; }));
}

TSeedRows::TPut TSeedRows::Put(int ARow, int AEntryId, const QString& AText)
{
    // Tested before the row number, so an entry already listed gives Duplicate even for a row that
    // does not exist.
    if (Contains(AEntryId))
        return TPut::Duplicate;
    if (ARow < 1 || ARow > Count())
        return TPut::NoRow;
    FRows[static_cast<std::size_t>(ARow - 1)] = {AEntryId, AText};
    return TPut::Placed;
}

TSeedRows::TPut TSeedRows::PutFirstEmpty(int AEntryId, const QString& AText)
{
    if (Contains(AEntryId))
        return TPut::Duplicate;
    // A full list makes FirstEmptyRow give 0, which Put answers with NoRow.
    return Put(FirstEmptyRow(), AEntryId, AText);
}

void TSeedRows::PutSaved(int ASeed, int AEntryId, const QString& AText)
{
    if (ASeed < 1)
        return;
    // Rows in between come in empty: seed 5 put into a list of 2 leaves rows 3 and 4 without an
    // entry, and the list cannot be saved until they are filled.
    if (ASeed > Count())
        FRows.resize(static_cast<std::size_t>(ASeed));
    FRows[static_cast<std::size_t>(ASeed - 1)] = {AEntryId, AText};
}

void TSeedRows::Empty(int ARow)
{
    if (ARow >= 1 && ARow <= Count())
        FRows[static_cast<std::size_t>(ARow - 1)] = TSeedRow();
}

void TSeedRows::EmptyAll()
{
    std::ranges::fill(FRows, TSeedRow());
}

TQovSeedinglist TSeedRows::SeedingList() const
{
    TQovSeedinglist list;
    for (int row = 1; row <= Count(); ++row) {
        // Gaps are left out but the numbers stay: entries in rows 1 and 3 give seeds 1 and 3, not
        // 1 and 2.
        if (Row(row).EntryId > 0)
            list.push_back({row, Row(row).EntryId, false});
    }
    return list;
}

std::vector<int> RandomSeedPicks(int ALines, int ASeedRows, TRandomEngine& AEngine)
{
    std::vector<int> picks;
    // Each pick is unique, so ALines positions cannot serve more than ALines rows.
    if (ALines < 2 || ASeedRows < 2 || ASeedRows > ALines)
        return picks;
    AEngine.SetMinNumber(0);
    AEngine.SetMaxNumber(ALines - 1);
    AEngine.Reset();
    AEngine.Unique = true;
    for (int row = 0; row < ASeedRows; ++row)
        picks.push_back(AEngine.GetRandom());
    return picks;
}

QString RandomSeedRefusal(int ALines, int ASeedRows)
{
    return ALines < ASeedRows ? Format(u"Not enought players (%d/%d)!"_s, {ALines, ASeedRows}) : QString();
}

int SeedDrawPlaces(int ADrawtype)
{
    return TDDrawhelper::DrawtypeToValue(ADrawtype, TDHelpertype::hpPlayers);
}

namespace {

// Why a seed list cannot be saved: a row without its seed, or no seed at all.
QString SeedListRefusal(const TSeedRows& ARows)
{
    // Eight rows with none filled stop here already (0 < 8). The next test is reached with equal
    // counts, so it catches just the list that has no rows at all.
    if (ARows.Filled() < ARows.Count())
        return u"Save aborted, number of seeds less than expected!"_s;
    if (ARows.Filled() == 0)
        return u"Nothing to save, grid is empty!"_s;
    return {};
}

}  // namespace

Result<void> SaveTournamentSeeds(DbConnection& AConnection, const TQovTournaments& ATournament,
                                 const TSeedRows& ARows)
{
    if (const QString refusal = SeedListRefusal(ARows); !refusal.isEmpty())
        return Failure{refusal};
    TQovDraw draw(AConnection);
    const Result<bool> empty = draw.IsDrawEmpty(ARows.Count(), ATournament.Id);
    // The result itself tells whether the check could be read; its value tells whether the draw is
    // empty. The two need separate tests.
    if (!empty)
        return Failure{empty.error()};
    if (!empty.value())
        return Failure{u"Save aborted, draw is not empty!"_s};
    return draw.SaveSeeds(ATournament.Id, SeedDrawPlaces(ATournament.Drawtype), ARows.SeedingList(), 0);
}

Result<void> SaveRoundRobinSeeds(DbConnection& AConnection, const TRoundRobinData& ARoundRobin,
                                 const TSeedRows& ARows)
{
    if (const QString refusal = SeedListRefusal(ARows); !refusal.isEmpty())
        return Failure{refusal};
    const Result<bool> empty = TRoundRobinData::IsRREmpty(AConnection, ARoundRobin.Id);
    if (!empty)
        return Failure{empty.error()};
    if (!empty.value())
        return Failure{u"Save aborted, Round Robin is not empty!"_s};
    return TRoundRobinData::SaveSeeds(AConnection, ARoundRobin.Id, ARoundRobin.Groups, ARows.SeedingList(), true);
}

int RoundRobinSeedEntryType(int ADrawtype)
{
    // The match type of the round robin, with teams of four and triples as
    // a knockout's match type numbers them.
    const int matchtype = TQovUtil::RRDrawtype2Matchtype(ADrawtype);
    // Both cases look at the original number, so a 2 that becomes 4 is not carried on to 5.
    return matchtype == 2 ? 4 : matchtype == 4 ? 5 : matchtype;
}

Result<void> DeleteSeedOfRow(DbConnection& AConnection, int AId, TSeedRows& ARows, int ARow, TQovSeedtype AType)
{
    const int entry = ARows.Row(ARow).EntryId;
    // A row number outside the list also reads as entry 0 and ends here, without touching the
    // database.
    if (entry <= 0) {
        ARows.Empty(ARow);
        return {};
    }
    const Result<int> deleted = AType == TQovSeedtype::stRoundRobin
        ? TRoundRobinData::DeleteSeed(AConnection, AId, entry)
        : TQovDraw(AConnection).DeleteSeed(AId, entry);
    if (!deleted)
        return Failure{deleted.error()};
    // When no stored row was deleted, the list row keeps its entry and the call still succeeds.
    if (deleted.value() > 0)
        ARows.Empty(ARow);
    return {};
}

}  // namespace qov
