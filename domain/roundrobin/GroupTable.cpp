/*
 * Keeps the legs of one round-robin group in a square matrix and derives standings, a ranking and
 * positions from it, and words the running count of matches that have not ended. Data flows one
 * way: legs go into the matrix, UpdateDisplay turns them into totals, and SortTheTable ranks those
 * totals and writes the positions, so the two must run in that order. SetLegs runs both, SetResult
 * and RemovePlayer stop after UpdateDisplay, and SetOwnLegs runs neither. Matches not ended sit in
 * a list of their own, outside the matrix, until a result for the same two places removes them.
 */
#include "domain/roundrobin/GroupTable.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace qov {

// The gap between the two branches keeps every negative difference below zero: 5 gives 1005, 0
// gives 1000, -1 gives 499 and -7 gives 493.
int ShiftedDiff(int ADiff)
{
    return ADiff >= 0 ? ADiff + 1000 : 500 - std::abs(ADiff);
}

QString RankKey(int A, int B, int C, int D)
{
    // Padding never cuts: a value of five digits stays five wide and a minus sign takes up a
    // position, so keys compare properly as text only while each field lies in 0..9999.
    const auto field = [](int AValue) { return QString::number(AValue).rightJustified(4, u'0'); };
    return field(A) + u'@' + field(B) + u'@' + field(C) + u'@' + field(D);
}

QString CountSoFarText(int ACount)
{
    return u'(' + QString::number(ACount) + u')';
}

QString MatchSoFarMark(const TMatchSoFar& AMatch)
{
    return AMatch.Playing ? QStringLiteral("In play") : QStringLiteral("Not finished");
}

namespace {

// The legs of the set in play of a match in sets: "legs (2)-(1)".
QString SetLegsSoFar(const TMatchSoFar& AMatch)
{
    return QStringLiteral("legs ") + CountSoFarText(AMatch.Legs1) + u'-' + CountSoFarText(AMatch.Legs2);
}

}  // namespace

// For a match in sets that is not playing, with 2 and 1 legs in the current set, the text is "Not
// finished: resume the match (File > Resume match) to finish it; sets won so far, legs (2)-(1) in
// the set in play".
QString MatchSoFarHint(const TMatchSoFar& AMatch)
{
    QString hint = MatchSoFarMark(AMatch);
    // In a match in sets both branches end in a separator and a blank, because the clause about
    // the sets is appended after them.
    if (AMatch.Playing)
        hint += AMatch.InSets ? QStringLiteral(": ") : QStringLiteral(": legs won so far");
    else
        hint += QStringLiteral(": resume the match (File > Resume match) to finish it")
                + (AMatch.InSets ? QStringLiteral("; ") : QString());
    if (AMatch.InSets)
        hint += QStringLiteral("sets won so far, ") + SetLegsSoFar(AMatch) + QStringLiteral(" in the set in play");
    return hint;
}

QString MatchSoFarCount(const TMatchSoFar& AMatch)
{
    return CountSoFarText(AMatch.Count1()) + u'-' + CountSoFarText(AMatch.Count2());
}

QString MatchSoFarNote(const TMatchSoFar& AMatch)
{
    if (!AMatch.InSets)
        return MatchSoFarMark(AMatch);
    return QStringLiteral("sets, ") + SetLegsSoFar(AMatch) + u' ' + MatchSoFarMark(AMatch);
}

QString MatchSoFarLine(const TMatchSoFar& AMatch)
{
    return MatchSoFarCount(AMatch) + u' ' + MatchSoFarNote(AMatch);
}

int MatchSoFarColor(const TMatchSoFar& AMatch)
{
    // Both values have equal outer bytes, so they give the same colour whether red or blue comes
    // first.
    return AMatch.Playing ? 0x008000 : 0x808080;
}

namespace {

// Player and Totals return references, so what they give for a place outside the table has to be
// an object that outlives the call.
const QString NoName;
const TGroupTable::TTotals NoTotals;

// A ranking key compared field by field as numbers: the text order of keys
// whose fields lie in 0..9999, without its breaks outside that range.
using TKeyFields = std::tuple<int, int, int, int>;

// Compares the numeric fields only. Stability matters: entries with equal fields keep the order
// they arrive in, and FirstOrdering relies on that.
void SortAscending(std::vector<std::pair<TKeyFields, TRankEntry>>& AEntries)
{
    std::stable_sort(AEntries.begin(), AEntries.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
}

TRankList Entries(const std::vector<std::pair<TKeyFields, TRankEntry>>& AEntries)
{
    TRankList list;
    list.reserve(AEntries.size());
    for (const auto& entry : AEntries)
        list.push_back(entry.second);
    return list;
}

// A row of the ranking table, ordered Pts, Won, Diff, Mylegs, all
// descending.
struct TRankRow {
    // The entry id, not its place.
    int Player = 0;
    int Pts = 0;
    // Filled from ResultPoints, so it holds points and not a number of matches.
    int Won = 0;
    // The plain signed difference; it is shifted only when a key text is written.
    int Diff = 0;
    int Mylegs = 0;

    // Mylegs comes last, so the head-to-head flag decides only between rows equal in the other
    // three.
    TKeyFields Fields() const { return {Pts, Won, Diff, Mylegs}; }
};

}  // namespace

TGroupTable::TGroupTable()
{
    SetPlayers(3);
}

void TGroupTable::SetPlayers(int AValue)
{
    // The requested value is kept beside the clamped one: SetPlayers(2) leaves FPlayers at 2 with
    // 3 places, and Ranking still reads FPlayers.
    FPlayers = AValue;
    FPlaces = std::clamp(AValue, MinPlaces, MaxPlaces);
    FNames.fill(QString());
    FIds.fill(0);
    FTotals.fill(TTotals{});
    for (auto& column : FLegs)
        column.fill(0);
    Clear();
}

int TGroupTable::AddPlayer(const QString& AName, int AId, int APlace, TAddRefusal* ARefusal)
{
    const auto refuse = [ARefusal](TAddRefusal AWhy) {
        if (ARefusal)
            *ARefusal = AWhy;
        return 0;
    };
    if (ARefusal)
        *ARefusal = TAddRefusal::None;
    int place = APlace;
    if (place != 0) {
        // A place given by the caller is overwritten whoever holds it, without a check for the id
        // elsewhere in the group; legs already stored for that place stay and count for the new
        // entry.
        if (!IsPlace(place))
            return refuse(TAddRefusal::BadPlace);
    } else {
        if (PlayerExist(AId))
            return refuse(TAddRefusal::PlayerExists);
        for (int k = 1; k <= FPlaces && place == 0; ++k)
            if (FIds[std::size_t(k)] == 0)
                place = k;
        if (place == 0)
            return refuse(TAddRefusal::GroupFull);
    }
    FNames[std::size_t(place)] = AName;
    FIds[std::size_t(place)] = AId;
    UpdateDisplay();
    return place;
}

void TGroupTable::RemovePlayer(int APlace)
{
    if (!IsPlace(APlace))
        return;
    FNames[std::size_t(APlace)].clear();
    FIds[std::size_t(APlace)] = 0;
    // Both directions have to go: the column holds what the others won against this place, and
    // their totals would otherwise still count those legs.
    for (int k = 1; k <= FPlaces; ++k) {
        FLegs[std::size_t(APlace)][std::size_t(k)] = 0;
        FLegs[std::size_t(k)][std::size_t(APlace)] = 0;
    }
    std::erase_if(FSoFar, [APlace](const TFixtureSoFar& AFixture) {
        return AFixture.Place1 == APlace || AFixture.Place2 == APlace;
    });
    // Refreshes the totals but keeps the old positions, which stand until the next SortTheTable.
    UpdateDisplay();
}

int TGroupTable::Legs(int ACol, int ARow) const
{
    if (!IsPlace(ACol) || !IsPlace(ARow))
        return 0;
    return FLegs[std::size_t(ACol)][std::size_t(ARow)];
}

bool TGroupTable::SetOwnLegs(int ARow, int ACol, int ALegs)
{
    if (!IsPlace(ACol) || !IsPlace(ARow) || ACol == ARow || ALegs < 0)
        return false;
    // The first index is the opponent, the second the winner of the legs. Totals and positions
    // stay as they were, so a caller filling many cells finishes with UpdateDisplay and then
    // SortTheTable.
    FLegs[std::size_t(ACol)][std::size_t(ARow)] = ALegs;
    return true;
}

bool TGroupTable::SetLegs(int AOwn, int AOpponent, int ALegs1, int ALegs2)
{
    if (!IsPlace(AOwn) || !IsPlace(AOpponent) || AOwn == AOpponent || ALegs1 < 0 || ALegs2 < 0)
        return false;
    // The first count belongs to AOpponent: SetLegs(1, 2, 3, 1) records 3 legs for place 2 and 1
    // for place 1. SetResult takes its counts the other way round, the first for its first player.
    FLegs[std::size_t(AOwn)][std::size_t(AOpponent)] = ALegs1;
    FLegs[std::size_t(AOpponent)][std::size_t(AOwn)] = ALegs2;
    SetMatchSoFar(AOwn, AOpponent, std::nullopt);
    UpdateDisplay();
    SortTheTable();
    return true;
}

bool TGroupTable::SetResult(int APlayer1, int APlayer2, int ALegs1, int ALegs2)
{
    const int place1 = GetPlayerIndex(APlayer1);
    const int place2 = GetPlayerIndex(APlayer2);
    if (place1 < 1 || place2 < 1 || place1 == place2 || ALegs1 < 0 || ALegs2 < 0)
        return false;
    FLegs[std::size_t(place2)][std::size_t(place1)] = ALegs1;
    FLegs[std::size_t(place1)][std::size_t(place2)] = ALegs2;
    SetMatchSoFar(place1, place2, std::nullopt);
    UpdateDisplay();
    return true;
}

bool TGroupTable::SetMatchSoFar(int APlace1, int APlace2, const std::optional<TMatchSoFar>& AMatch)
{
    if (!IsPlace(APlace1) || !IsPlace(APlace2) || APlace1 == APlace2)
        return false;
    // The pair is matched in either order, so a fixture holds at most one entry, stored from the
    // side that was named last.
    std::erase_if(FSoFar, [APlace1, APlace2](const TFixtureSoFar& AFixture) {
        return (AFixture.Place1 == APlace1 && AFixture.Place2 == APlace2)
               || (AFixture.Place1 == APlace2 && AFixture.Place2 == APlace1);
    });
    if (AMatch)
        FSoFar.push_back({APlace1, APlace2, *AMatch});
    return true;
}

std::optional<TMatchSoFar> TGroupTable::MatchSoFar(int APlace1, int APlace2) const
{
    for (const TFixtureSoFar& fixture : FSoFar) {
        if (fixture.Place1 == APlace1 && fixture.Place2 == APlace2)
            return fixture.Match;
        // Stored from the other side, so the counts are swapped to put those of APlace1 first.
        if (fixture.Place1 == APlace2 && fixture.Place2 == APlace1)
            return fixture.Match.Mirrored();
    }
    return std::nullopt;
}

void TGroupTable::UpdateDisplay()
{
    // Integer division: a best of 5 needs 3 legs to win, and so does a best of 4, where 2-2 is
    // level.
    const int winning = FBestOf / 2 + 1;
    const int level = FBestOf / 2;
    for (int r = 1; r <= FPlaces; ++r) {
        TTotals& totals = FTotals[std::size_t(r)];
        // The position survives the reset because only SortTheTable and Clear work it out anew.
        const int pos = totals.Pos;
        totals = TTotals{};
        totals.Pos = pos;
        if (FIds[std::size_t(r)] <= 0)
            continue;
        for (int j = 1; j <= FPlaces; ++j) {
            if (j == r)
                continue;
            const int own = FLegs[std::size_t(j)][std::size_t(r)];
            const int opp = FLegs[std::size_t(r)][std::size_t(j)];
            totals.For += own;
            totals.Ag += opp;
            if (own > 0 && own >= winning)
                ++totals.Won;
            // A draw is a played match that ended level at half the legs.
            if (FDraw && own > 0 && own == opp && own == level)
                ++totals.Drw;
            // Having fewer legs is enough for a loss, while a win needs the winning number.
            if (own < opp)
                ++totals.Lost;
        }
        totals.Diff = totals.For - totals.Ag;
        // With 2 points a win, one match won 3-1 and one lost 1-3 give 1 * 2 + 4 = 6 when legs
        // score, and 2 when they do not. Draw points enter only the second form.
        if (FPointperleg)
            totals.Pts = FWonPoints > 0 ? totals.Won * FWonPoints + totals.For : totals.For;
        else
            totals.Pts = totals.Won * FWonPoints + (FDraw ? totals.Drw * FDrawPoints : 0);
    }
}

void TGroupTable::Clear()
{
    for (auto& column : FLegs)
        column.fill(0);
    // Has to come before UpdateDisplay, which carries positions over; this is what sets them to 0.
    // Names and ids stay.
    FTotals.fill(TTotals{});
    FSoFar.clear();
    UpdateDisplay();
}

int TGroupTable::ResultPoints(int APlace) const
{
    const TTotals& totals = Totals(APlace);
    return totals.Won * FWonPoints + (FDraw ? totals.Drw * FDrawPoints : 0);
}

TRankList TGroupTable::SortMyList() const
{
    return FirstOrdering(true);
}

// Ranks places, empty ones included, by points, result points, shifted difference and matches
// played, the best at the end.
TRankList TGroupTable::FirstOrdering(bool AKeys) const
{
    std::vector<std::pair<TKeyFields, TRankEntry>> entries;
    entries.reserve(std::size_t(FPlaces));
    for (int k = 1; k <= FPlaces; ++k) {
        const int a = Points(k);
        const int b = ResultPoints(k);
        const int d = ShiftedDiff(Totals(k).Diff);
        // Turned round so that fewer matches rank higher: 2 played gives 998, 4 played gives 996.
        const int p = 1000 - MatchesPlayed(k);
        entries.push_back({{a, b, d, p}, {AKeys ? RankKey(a, b, d, p) : QString(), k}});
    }
    // Places equal in all four fields stand in falling place order, so that
    // the ranking, which reads the list from its end, meets them in place
    // order.
    std::reverse(entries.begin(), entries.end());
    SortAscending(entries);
    return Entries(entries);
}

int TGroupTable::DirectMatch(int APlayerA, int APlayerB) const
{
    const int a = GetPlayerIndex(APlayerA);
    const int b = GetPlayerIndex(APlayerB);
    if (a < 1 || b < 1)
        return 0;
    // Legs(b, a) is what a won against b. A 0 does not mean that b won: it also stands for a level
    // or unplayed pairing and for an id not in the group.
    return Legs(b, a) > Legs(a, b) ? 1 : 0;
}

TRankList TGroupTable::GetSortTable() const
{
    return Ranking(true);
}

// Orders the entries in two stages: the first ordering settles ties by matches played, then
// neighbours level on points and difference get a head-to-head flag that can move them.
TRankList TGroupTable::Ranking(bool AKeys) const
{
    const TRankList first = FirstOrdering(false);
    if (first.empty())
        return first;
    std::vector<TRankRow> rows;
    // Read from the end, so the rows start best first. Matches played is not among the row fields
    // and survives only as this starting order, which the stable sort keeps for ties.
    for (auto entry = first.rbegin(); entry != first.rend(); ++entry) {
        const int k = entry->Object;
        if (GetPlayerId(k) <= 0)
            continue;
        rows.push_back({GetPlayerId(k), Points(k), ResultPoints(k), Totals(k).Diff, 0});
    }
    // The table in its index order; rows equal in all four keep the first
    // ordering's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TRankRow& A, const TRankRow& B) { return A.Fields() > B.Fields(); });
    // A row whose flag changed moves past every neighbour that must follow
    // (or precede) it and stops beside one that ties with it.
    const auto post = [&rows](int APlayer, int AFlag) {
        // The id must come from rows, as the result is used as an index without a test for a miss.
        auto row = std::find_if(rows.begin(), rows.end(), [APlayer](const TRankRow& R) { return R.Player == APlayer; });
        std::size_t k = std::size_t(row - rows.begin());
        if (rows[k].Mylegs == AFlag)
            return k;
        rows[k].Mylegs = AFlag;
        while (k > 0 && rows[k - 1].Fields() < rows[k].Fields()) {
            std::swap(rows[k - 1], rows[k]);
            --k;
        }
        while (k + 1 < rows.size() && rows[k + 1].Fields() > rows[k].Fields()) {
            std::swap(rows[k + 1], rows[k]);
            ++k;
        }
        return k;
    };
    int last = 0;
    std::size_t i = 0;
    while (i < rows.size()) {
        // A copy, since post swaps rows and a reference would then show a different entry.
        const TRankRow row = rows[i];
        // Remembers the row compared last, so that one pushed down by its neighbour is not
        // compared again at once.
        if (row.Player != last && int(i) + 1 < FPlayers) {
            last = row.Player;
            if (i + 1 < rows.size()) {
                const TRankRow next = rows[i + 1];
                // Result points are not tested. Where they differ the flag is still written, but
                // it cannot reorder the two, because that field is compared before it.
                if (next.Pts == row.Pts && next.Diff == row.Diff && next.Player >= 1) {
                    const int result = DirectMatch(row.Player, next.Player);
                    std::size_t written = post(row.Player, result);
                    if (result == 0)
                        written = post(next.Player, 1);
                    // Goes on below the row written last. If A at 0 and B at 1 tie in every field
                    // and B won, B moves to 0 and the loop resumes at 1, where A equals last and
                    // is passed over.
                    i = written + 1;
                    continue;
                }
            }
        }
        ++i;
    }
    TRankList ranking;
    ranking.reserve(rows.size());
    // Turned round again, because a TRankList ends with its best entry.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        ranking.push_back(
            {AKeys ? RankKey(row->Pts, row->Won, ShiftedDiff(row->Diff), row->Mylegs) : QString(), row->Player});
    return ranking;
}

// Reads the totals as they stand, so UpdateDisplay must have run since the legs last changed.
void TGroupTable::SortTheTable()
{
    if (IsNoPoints()) {
        for (int k = 1; k <= FPlaces; ++k)
            FTotals[std::size_t(k)].Pos = k;
        return;
    }
    // Ranking leaves these places out, and they would otherwise keep a position from before.
    for (int k = 1; k <= FPlaces; ++k)
        if (FIds[std::size_t(k)] <= 0)
            FTotals[std::size_t(k)].Pos = 0;
    const TRankList ranking = Ranking(false);
    int position = 0;
    // Walks from the best entry at the end, which gets position 1; no two entries share a
    // position, even when fully level.
    for (auto entry = ranking.rbegin(); entry != ranking.rend(); ++entry) {
        if (entry->Object <= 0)
            continue;
        const int place = GetPlayerIndex(entry->Object);
        if (place > 0)
            FTotals[std::size_t(place)].Pos = ++position;
    }
}

const QString& TGroupTable::Player(int APlace) const
{
    return IsPlace(APlace) ? FNames[std::size_t(APlace)] : NoName;
}

int TGroupTable::GetPlayerId(int APlace) const
{
    return IsPlace(APlace) ? FIds[std::size_t(APlace)] : 0;
}

// Empty places hold id 0, so looking up 0 finds the first empty place instead of giving -1.
int TGroupTable::GetPlayerIndex(int APlayerId) const
{
    for (int k = 1; k <= FPlaces; ++k)
        if (FIds[std::size_t(k)] == APlayerId)
            return k;
    return -1;
}

int TGroupTable::PlayersInGroup() const
{
    return int(std::count_if(FIds.begin() + 1, FIds.begin() + FPlaces + 1, [](int AId) { return AId > 0; }));
}

bool TGroupTable::IsFull() const
{
    // Any id other than 0 occupies a place, while PlayersInGroup counts positive ids only.
    return std::all_of(FIds.begin() + 1, FIds.begin() + FPlaces + 1, [](int AId) { return AId != 0; });
}

bool TGroupTable::IsEmpty() const
{
    return PlayersInGroup() == 0;
}

bool TGroupTable::IsNoPoints() const
{
    if (PlayersInGroup() == 0)
        return true;
    // Looks at legs won and not at points, so a group whose wins score 0 is still ranked once a
    // leg is recorded.
    for (int k = 1; k <= FPlaces; ++k)
        if (FIds[std::size_t(k)] > 0 && FTotals[std::size_t(k)].For > 0)
            return false;
    return true;
}

int TGroupTable::MatchesPlayed(int APlace) const
{
    if (!IsPlace(APlace))
        return 0;
    int played = 0;
    // A pairing stored as 0-0 cannot be told from one not played and is not counted.
    for (int k = 1; k <= FPlaces; ++k)
        if (k != APlace && (Legs(k, APlace) != 0 || Legs(APlace, k) != 0))
            ++played;
    return played;
}

const TGroupTable::TTotals& TGroupTable::Totals(int APlace) const
{
    return IsPlace(APlace) ? FTotals[std::size_t(APlace)] : NoTotals;
}

}  // namespace qov
