/*
 * Keeps one group's matches as numbered rows and ranks the group's entries from them. Build,
 * Append and AddMatch fill the rows, and AddResult and SetResult write legs through Mirror, which
 * keeps both sides of a row consistent. GetMatchstats and GetDiff recompute their figures from the
 * rows on each call, so no totals can go stale. TStandings::GetSortTable combines those figures
 * into a ranking with the best entry last, and SortTable reorders the entries by it. Row numbers
 * start at 1 while positions in the standings start at 0.
 */
#include "domain/roundrobin/OrderOfPlay.h"

#include "domain/roundrobin/Schedule.h"
#include "domain/util/EntryIds.h"

#include <algorithm>
#include <tuple>

namespace qov {

namespace {

// NameOf returns a reference, so the name for an absent entry has to outlive the call.
const QString NoStandingsName;

void AddSideResult(TMatchstats& AStats, const TMatchresult& AResult)
{
    const int legsFor = AResult.LegsFor;
    const int against = AResult.Legsagainst;
    // No legs on either side means the match is unplayed; without this test a 0:0 row would count
    // as a draw.
    if (legsFor + against <= 0)
        return;
    ++AStats.Played;
    if (legsFor == against)
        ++AStats.Draw;
    else if (legsFor > against)
        ++AStats.Won;
    else
        ++AStats.Lost;
    AStats.Legsfor += legsFor;
    AStats.Legsagainst += against;
    AStats.Diff = AStats.Legsfor - AStats.Legsagainst;
}

// A result of the row: the match of the row has ended.
void Mirror(TOrderRow& ARow, int ALeftFor, int ALeftAgainst)
{
    // An entered result replaces the running count, which OrderRowResultText would otherwise go on
    // showing in its place.
    ARow.SoFar.reset();
    ARow.Left.Results.LegsFor = ALeftFor;
    ARow.Left.Results.Legsagainst = ALeftAgainst;
    ARow.Right.Results.LegsFor = ALeftAgainst;
    ARow.Right.Results.Legsagainst = ALeftFor;
}

QString NameOrDefault(const TStandings* AStandings, int APlayerId, const QString& ADefault)
{
    if (!AStandings)
        return ADefault;
    const int pos = AStandings->GetPlayerPos(APlayerId);
    return pos < 0 ? ADefault : AStandings->Players()[std::size_t(pos)].Name;
}

}  // namespace

QString OrderRowResultText(const TOrderRow& ARow)
{
    // The running count takes precedence over whatever legs the row holds.
    if (ARow.SoFar)
        return CountSoFarText(ARow.SoFar->Count1()) + QStringLiteral("\r\n") + CountSoFarText(ARow.SoFar->Count2());
    return QString::number(ARow.Left.Results.LegsFor) + QStringLiteral("\r\n")
           + QString::number(ARow.Left.Results.Legsagainst);
}

void TOrderOfPlay::Build(const TStandings& AStandings, int ARounds)
{
    const int entries = AStandings.Count();
    // Returns before the rows are cleared, so an order of play already there stays as it is.
    if (entries < 2)
        return;
    FRows.clear();
    const TRoundRobinAry schedule = SetupMatches(entries);
    const auto& players = AStandings.Players();
    int matchnum = 0;
    for (int pass = 1; pass <= ARounds; ++pass) {
        for (int s = 1; s <= MaxScheduleRounds; ++s) {
            // A home slot of 0 in the first pairing marks the end of the schedule's used rounds;
            // the inner loop ends a round's pairings in the same way.
            if (schedule.At(s, 1).Home == 0)
                break;
            for (int f = 1; f <= MaxSchedulePairings; ++f) {
                const TSchedulePairing& pairing = schedule.At(s, f);
                if (pairing.Home == 0)
                    break;
                if (pairing.Away == ByeSlot || pairing.Home == pairing.Away)
                    continue;
                // The sides swap with each cycle: a pairing of home 1 and away 4 puts slot 4 on
                // the left in cycle 1 and slot 1 on the left in cycle 2.
                const int leftSlot = pass % 2 == 1 ? pairing.Away : pairing.Home;
                const int rightSlot = pass % 2 == 1 ? pairing.Home : pairing.Away;
                // Slots count from 1 in the current order of the standings, so reordering the
                // entries before a build changes who meets in which round.
                const TStandingsEntry& left = players[std::size_t(leftSlot - 1)];
                const TStandingsEntry& right = players[std::size_t(rightSlot - 1)];
                // Counted after the byes are skipped and not reset between cycles, so the numbers
                // run without gaps through the whole order of play.
                ++matchnum;
                TOrderRow row;
                row.LeftName = left.Name;
                row.RightName = right.Name;
                row.Left.PlayerId = left.Data.PlayerId;
                row.Right.PlayerId = right.Data.PlayerId;
                row.Left.Round = row.Right.Round = pass;
                // The PlayerId inside Results is the opponent's, unlike the PlayerId of the side
                // itself.
                row.Left.Results.PlayerId = right.Data.PlayerId;
                row.Right.Results.PlayerId = left.Data.PlayerId;
                row.Left.Results.Round = row.Right.Results.Round = pass;
                row.Left.Results.Matchnum = row.Right.Results.Matchnum = matchnum;
                FRows.push_back(row);
            }
        }
    }
}

void TOrderOfPlay::Append(const std::vector<TStoredOrderRow>& ARows, const TStandings& AStandings)
{
    int record = 0;
    for (const TStoredOrderRow& stored : ARows) {
        TOrderRow row;
        row.Left.PlayerId = stored.Player;
        row.Right.PlayerId = stored.Opponent;
        row.Left.Round = row.Right.Round = stored.Round;
        Mirror(row, stored.Legfor, stored.Legag);
        // Numbers the stored rows from 1 within this call, whatever rows the list already holds.
        row.Left.Results.Matchnum = ++record;
        row.Left.MatchId = row.Right.MatchId = stored.MatchId;
        // Must follow Mirror, which clears SoFar; set earlier, the running match would be lost.
        row.SoFar = stored.SoFar;
        row.LeftName = NameOrDefault(&AStandings, stored.Player, QStringLiteral("Left"));
        row.RightName = NameOrDefault(&AStandings, stored.Opponent, QStringLiteral("Right"));
        FRows.push_back(row);
    }
}

int TOrderOfPlay::AddMatch(const TMatches& ALeft, const TMatches& ARight, const TStandings* AStandings)
{
    TOrderRow row;
    row.Left = ALeft;
    row.Right = ARight;
    row.LeftName = NameOrDefault(AStandings, ALeft.PlayerId, QStringLiteral("Left"));
    row.RightName = NameOrDefault(AStandings, ARight.PlayerId, QStringLiteral("Right"));
    FRows.push_back(row);
    // The new count is also the number of the row just added.
    return Count();
}

int TOrderOfPlay::AddResult(int APlayer, int AOpponent, int ARound, int AFor, int AAgainst)
{
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        TOrderRow& row = FRows[i];
        if (row.Left.Round != ARound)
            continue;
        const int left = row.Left.PlayerId;
        const int right = row.Right.PlayerId;
        if (left == APlayer && right == AOpponent) {
            Mirror(row, AFor, AAgainst);
            return int(i) + 1;
        }
        if (right == APlayer && left == AOpponent) {
            // The player sits on the right here, so the legs are swapped: a 3:1 for APlayer is
            // stored as 1:3 on the left, and Mirror gives the right side 3:1.
            Mirror(row, AAgainst, AFor);
            return int(i) + 1;
        }
    }
    return 0;
}

bool TOrderOfPlay::SetResult(int ARow, int ALeftFor, int ALeftAgainst)
{
    // Negative legs are refused, but 0:0 is accepted and makes the row count as unplayed again in
    // the statistics and in FirstAvailable.
    if (!IsRow(ARow) || ALeftFor < 0 || ALeftAgainst < 0)
        return false;
    Mirror(FRows[std::size_t(ARow - 1)], ALeftFor, ALeftAgainst);
    return true;
}

bool TOrderOfPlay::SetMatchId(int AMatchId, int ARow)
{
    if (!IsRow(ARow))
        return false;
    TOrderRow& row = FRows[std::size_t(ARow - 1)];
    row.Left.MatchId = row.Right.MatchId = AMatchId;
    // A match left unfinished no longer plays for the row.
    if (row.SoFar && row.SoFar->MatchId != AMatchId)
        row.SoFar.reset();
    return true;
}

int TOrderOfPlay::SetMatchSoFar(int AMatchId, int APlayer, const std::optional<TMatchSoFar>& AMatch)
{
    const int found = RowOfMatch(AMatchId);
    if (found == 0)
        return 0;
    TOrderRow& row = FRows[std::size_t(found - 1)];
    // Legs1 must belong to the left side, so the count is mirrored when APlayer is not the left
    // entry. An empty AMatch is assigned as it is and clears the row's running match.
    row.SoFar = AMatch && row.Left.PlayerId != APlayer ? AMatch->Mirrored() : AMatch;
    return found;
}

bool TOrderOfPlay::DeleteMatch(int ARow)
{
    if (!IsRow(ARow))
        return false;
    // The rows behind the deleted one move up, so row numbers held by a caller shift by one.
    FRows.erase(FRows.begin() + (ARow - 1));
    return true;
}

void TOrderOfPlay::DeletePlayer(int APlayer)
{
    std::erase_if(FRows, [APlayer](const TOrderRow& ARow) {
        return ARow.Left.PlayerId == APlayer || ARow.Right.PlayerId == APlayer;
    });
}

bool TOrderOfPlay::MoveRow(int AFrom, int ATo)
{
    if (!IsRow(AFrom) || !IsRow(ATo) || AFrom == ATo || Roundnum(AFrom) != Roundnum(ATo))
        return false;
    // Copied before the erase, which destroys the original. The moved row ends up as number ATo in
    // both directions: moving row 1 of A B C D to 3 leaves B C D, and inserting at index 2 gives B
    // C A D.
    const TOrderRow moved = FRows[std::size_t(AFrom - 1)];
    FRows.erase(FRows.begin() + (AFrom - 1));
    FRows.insert(FRows.begin() + (ATo - 1), moved);
    return true;
}

int TOrderOfPlay::FirstAvailable(int ARow) const
{
    if (!IsRow(ARow))
        return 0;
    const int round = Roundnum(ARow);
    for (int r = 1; r <= Count(); ++r) {
        const TMatches& left = Row(r).Left;
        // A match still running counts as open, because only the entered legs are looked at. If
        // row 4 is the cycle's first open one, ARow 6 gives 4, while ARow 2 gives 2 even though
        // row 2 has a result.
        if (left.Round == round && left.Results.LegsFor == 0 && left.Results.Legsagainst == 0)
            return r < ARow ? r : ARow;
    }
    return 0;
}

bool TOrderOfPlay::MatchIdInThisGroup(int AMatchId) const
{
    return RowOfMatch(AMatchId) > 0;
}

int TOrderOfPlay::RowOfMatch(int AMatchId) const
{
    // Comparing the left side is enough for rows written by Append or SetMatchId, which give both
    // sides the same id. Rows without a match hold 0, so an id of 0 finds the first of those.
    const auto found = std::find_if(FRows.begin(), FRows.end(),
                                    [AMatchId](const TOrderRow& ARow) { return ARow.Left.MatchId == AMatchId; });
    return found == FRows.end() ? 0 : int(found - FRows.begin()) + 1;
}

int TOrderOfPlay::PlayerInOOP(int APlayer) const
{
    int sides = 0;
    for (const TOrderRow& row : FRows)
        sides += int(row.Left.PlayerId == APlayer) + int(row.Right.PlayerId == APlayer);
    return sides;
}

int TOrderOfPlay::Roundnum(int ARow) const
{
    return IsRow(ARow) ? Row(ARow).Left.Round : 1;
}

int TOrderOfPlay::Fixturenum(int ARow, int AEntries)
{
    // Integer division leaves out the entry with the bye in an odd group: 5 entries play 2 matches
    // per fixture.
    const int perFixture = AEntries / 2;
    if (perFixture < 1 || ARow <= perFixture)
        return 1;
    // Rounds up: with 6 entries there are 3 rows per fixture, so row 3 gives 3 / 3 after the early
    // return's 1, row 4 gives 6 / 3 = 2 and row 7 gives 9 / 3 = 3.
    return (ARow + perFixture - 1) / perFixture;
}

TMatchstats TOrderOfPlay::GetMatchstats(int APlayerId, int AWonPoints, int ADrawPoints) const
{
    TMatchstats stats;
    stats.PlayerId = APlayerId;
    for (const TOrderRow& row : FRows) {
        if (row.Left.PlayerId == APlayerId && row.Right.PlayerId != ByeId)
            AddSideResult(stats, row.Left.Results);
        if (row.Right.PlayerId == APlayerId && row.Left.PlayerId != ByeId)
            AddSideResult(stats, row.Right.Results);
    }
    // Points per leg are not included; GetSortTable and PointsOf add them. Three wins and a draw
    // at 2 and 1 points make 7.
    stats.Points = stats.Won * AWonPoints + stats.Draw * ADrawPoints;
    return stats;
}

TMatchstats TOrderOfPlay::GetDiff(int APlayerId, int AOpponent) const
{
    TMatchstats stats;
    stats.PlayerId = APlayerId;
    for (const TOrderRow& row : FRows) {
        const TMatches* own = nullptr;
        if (row.Left.PlayerId == APlayerId && row.Right.PlayerId == AOpponent)
            own = &row.Left;
        else if (row.Right.PlayerId == APlayerId && row.Left.PlayerId == AOpponent)
            own = &row.Right;
        if (!own)
            continue;
        // Legsfor and Legsagainst count matches here, not legs: a 3:1 win adds one to Legsfor.
        // Drawn and unplayed rows add to neither.
        if (own->Results.LegsFor > own->Results.Legsagainst)
            ++stats.Legsfor;
        else if (own->Results.LegsFor < own->Results.Legsagainst)
            ++stats.Legsagainst;
    }
    return stats;
}

std::vector<TPlayerFilter> TOrderOfPlay::Filter(int APlayer) const
{
    std::vector<TPlayerFilter> rows;
    for (int r = 1; r <= Count(); ++r) {
        const TOrderRow& row = Row(r);
        if (row.Left.PlayerId != APlayer && row.Right.PlayerId != APlayer)
            continue;
        TPlayerFilter entry;
        // The number in the full list is kept, so a filtered row can still be passed to the
        // methods that take a row.
        entry.Row = r;
        entry.PlayerId = row.Left.PlayerId;
        entry.Opponent = row.Right.PlayerId;
        entry.Players = row.LeftName + QStringLiteral("\r\n") + row.RightName;
        entry.Results = OrderRowResultText(row);
        entry.Round = row.Left.Round;
        entry.MatchId = row.Left.MatchId;
        rows.push_back(entry);
    }
    return rows;
}

std::vector<int> TOrderOfPlay::Search(const QString& AText) const
{
    // Split before the text is lowered, so only a small v with spaces around it separates two
    // names. Text without it stays one part, and value(1) is then an empty string.
    const QStringList parts = AText.trimmed().split(QStringLiteral(" v "));
    std::vector<int> found;
    const QString first = parts.value(0).toLower();
    const QString second = parts.value(1).toLower();
    for (int r = 1; r <= Count(); ++r) {
        const QString left = Row(r).LeftName.toLower();
        const QString right = Row(r).RightName.toLower();
        const bool match = parts.size() == 1
            ? left.contains(first) || right.contains(first)
            : (left.contains(first) && right.contains(second)) || (right.contains(first) && left.contains(second));
        if (match)
            found.push_back(r);
    }
    return found;
}

int TStandings::GetPlayerPos(int APlayerId) const
{
    for (std::size_t i = 0; i < FPlayers.size(); ++i)
        if (FPlayers[i].Data.PlayerId == APlayerId)
            return int(i);
    return -1;
}

const QString& TStandings::NameOf(int APlayerId) const
{
    const int pos = GetPlayerPos(APlayerId);
    // The reference points into the entry list and holds only until that list changes.
    return pos < 0 ? NoStandingsName : FPlayers[std::size_t(pos)].Name;
}

int TStandings::PointsOf(const TMatchstats& AStats) const
{
    // Worked out from the counts, not from AStats.Points. With 2 and 1 points and a point per leg,
    // two wins, a draw and 9 legs make 9 + 4 + 1 = 14.
    int points = FPointprleg ? AStats.Legsfor : 0;
    if (AStats.Won > 0 && FWonPoints > 0)
        points += AStats.Won * FWonPoints;
    if (AStats.Draw > 0)
        points += AStats.Draw * FDrawPoints;
    return points;
}

// Ranks in two passes. The first orders by points, leg difference and matches played, to bring
// level entries next to each other; the second orders by points, leg difference, wins and the
// head-to-head mark set between those neighbours.
TRankList TStandings::GetSortTable(const TOrderOfPlay& AOrder) const
{
    using TFields = std::tuple<int, int, int, int>;
    struct TSortdata {
        int Player = 0;
        int Pts = 0;
        int Diff = 0;
        int Won = 0;
        int Mylegs = 0;
    };
    const auto ascending = [](std::vector<std::pair<TFields, TRankEntry>>& AList) {
        // Compares the fields alone; being stable, it leaves entries with equal fields in the
        // order they came in.
        std::stable_sort(AList.begin(), AList.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    };
    std::vector<std::pair<TFields, TRankEntry>> first;
    std::vector<TMatchstats> stats;
    stats.reserve(FPlayers.size());
    for (const TStandingsEntry& entry : FPlayers) {
        // Filled in the order of FPlayers, which lets the position from GetPlayerPos index it
        // further down.
        stats.push_back(Stats(AOrder, entry.Data.PlayerId));
        const TMatchstats& s = stats.back();
        const int p = s.Points + (FPointprleg ? s.Legsfor : 0);
        const int d = ShiftedDiff(s.Diff);
        // Turned round so that fewer matches played sorts higher: 3 played gives 997, 5 played
        // gives 995.
        const int played = 1000 - s.Played;
        first.push_back({{p, p, d, played}, {RankKey(p, p, d, played), entry.Data.PlayerId}});
    }
    ascending(first);
    if (first.empty())
        return {};
    std::vector<TSortdata> data(first.size());
    std::size_t k = 0;
    // Read from the end, so data holds the best entry first. k advances even when an entry is
    // skipped, which leaves a record with Player 0 in its place.
    for (auto entry = first.rbegin(); entry != first.rend(); ++entry, ++k) {
        const int id = entry->second.Object;
        const int pos = GetPlayerPos(id);
        if (id <= 0 || pos < 0)
            continue;
        const TMatchstats& s = stats[std::size_t(pos)];
        data[k] = {id, s.Points + (FPointprleg ? s.Legsfor : 0), s.Diff, s.Won, 0};
    }
    int last = 0;
    // Stops one short because each record is compared with the one after it; a single entry has no
    // neighbour to compare.
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        TSortdata& record = data[i];
        if (record.Player <= 0 || record.Player == last)
            continue;
        last = record.Player;
        TSortdata& next = data[i + 1];
        // Only direct neighbours are compared, so among three level entries the first and third
        // are not matched against each other.
        if (next.Pts == record.Pts && next.Diff == record.Diff && next.Player > 0 && next.Player != last) {
            const TMatchstats direct = AOrder.GetDiff(record.Player, next.Player);
            // The mark goes to record when it won more of their matches, otherwise to next, a
            // level count included. It overwrites a mark that record got from the pair before.
            record.Mylegs = direct.Legsfor > direct.Legsagainst ? 1 : 0;
            if (record.Mylegs == 0)
                next.Mylegs = 1;
        }
    }
    std::vector<std::pair<TFields, TRankEntry>> ranking;
    ranking.reserve(data.size());
    for (const TSortdata& record : data) {
        const int d = ShiftedDiff(record.Diff);
        // Wins come before the head-to-head mark: at 6 points each and the same leg difference,
        // three wins rank above two wins and two draws, whoever won the direct match.
        ranking.push_back(
            {{record.Pts, d, record.Won, record.Mylegs}, {RankKey(record.Pts, d, record.Won, record.Mylegs), record.Player}});
    }
    ascending(ranking);
    TRankList list;
    list.reserve(ranking.size());
    for (const auto& entry : ranking)
        list.push_back(entry.second);
    return list;
}

void TStandings::SortTable(const TOrderOfPlay& AOrder)
{
    const TRankList ranking = GetSortTable(AOrder);
    std::size_t target = 0;
    for (auto entry = ranking.rbegin(); entry != ranking.rend(); ++entry) {
        const int pos = GetPlayerPos(entry->Object);
        // Skips the empty records of the ranking, absent entries (position -1) and entries already
        // placed. The cast keeps the comparison signed, so that -1 stays below 0.
        if (entry->Object <= 0 || pos < int(target))
            continue;
        // Brings the entry forward and keeps the order of those it passes: in A B C D with target
        // 1 and position 3 the result is A D B C. Positions shift with each move, so they are
        // looked up anew for each entry.
        std::rotate(FPlayers.begin() + std::ptrdiff_t(target), FPlayers.begin() + pos, FPlayers.begin() + pos + 1);
        ++target;
    }
}

}  // namespace qov
