/*
 * Turns the stored legs of a match (Savedlegs, one row per side and leg) and its checkouts
 * (DartsOut) into the figures of a match printout. The rows are read by leg and then side, so the
 * last two are the left and the right side of the latest leg; running totals are taken from these
 * two. Figures of single players in team matches are instead summed over the legs their place
 * played, picked by a condition on FLegnum. The results go into fixed arrays whose index stands
 * for a team, a place or a pair, and the loops for both sides share that numbering. A failed read
 * ends the whole calculation with its error.
 */
#include "storage/stats/MatchPrintFigures.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/stats/ScoreSplitter.h"
#include "domain/util/QovOrdertype.h"
#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/TeamOrders.h"
#include "storage/stats/QovPlayerStats.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace qov {

namespace savedlegsCol = columns::savedlegs;

using namespace Qt::StringLiterals;

namespace {

// One stored side of a leg, as the figures read it.
struct TLegSide {
    int Legnum = 0;
    // 0 for the left side, 1 for the right; the ORDER BY on this column is what puts the left side
    // first.
    int Side = 0;
    // Whose id this is depends on the match: in team matches it is used to load the team, in pairs
    // matches to load the pair.
    int PlayerId = 0;
    int TeamId = 0;
    QString PlayerName;
    // DartsUsed and TotalInLeg cover this leg alone and can be summed over legs. TotalPoints and
    // TotalDarts below already run up to this leg, so they are taken from one row and not added
    // up.
    int DartsUsed = 0;
    int TotalInLeg = 0;
    // 0 marks the side that won the leg.
    int Pointsleft = 0;
    int TotalPoints = 0;
    int TotalDarts = 0;
    int Legswon = 0;
    int SetsWon = 0;
    int Tons = 0;
    int Tonplus = 0;
    int Maximums = 0;
    int MatchType = 0;
    QString Gridtext;
};

struct TCheckout {
    int Outshot = 0;
    int Darts = 0;
    // Holds the pair's id in a pairs match, where it is compared with the id of the pair and not
    // with those of its partners.
    int PlayerId = 0;
};

// ACondition is pasted behind WHERE and also brings the ORDER BY, so the caller decides the order
// of the rows. AParams fill its question marks from left to right. No matching row gives an empty
// list, not a Failure.
Result<std::vector<TLegSide>> ReadLegSides(const QString& ACondition, const DbParams& AParams,
                                           DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT * FROM Savedlegs WHERE "_s + ACondition, AParams))
        return Failure{query.LastError()};
    std::vector<TLegSide> sides;
    sides.reserve(std::size_t(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next()) {
        TLegSide side;
        side.Legnum = query.AsInteger(savedlegsCol::FLegnum);
        side.Side = query.AsInteger(savedlegsCol::FScoreside);
        side.PlayerId = query.AsInteger(savedlegsCol::FPlayerId);
        side.TeamId = query.AsInteger(savedlegsCol::FTeamId);
        side.PlayerName = query.AsString(savedlegsCol::FPlayerName);
        side.DartsUsed = query.AsInteger(savedlegsCol::FDartsUsed);
        side.TotalInLeg = query.AsInteger(savedlegsCol::FTotalInLeg);
        side.Pointsleft = query.AsInteger(savedlegsCol::FPointsleft);
        side.TotalPoints = query.AsInteger(savedlegsCol::FTotalPoints);
        side.TotalDarts = query.AsInteger(savedlegsCol::FTotalDarts);
        side.Legswon = query.AsInteger(savedlegsCol::FLegswon);
        side.SetsWon = query.AsInteger(savedlegsCol::FSetsWon);
        side.Tons = query.AsInteger(savedlegsCol::FTons);
        side.Tonplus = query.AsInteger(savedlegsCol::FTonplus);
        side.Maximums = query.AsInteger(savedlegsCol::FMaximums);
        side.MatchType = query.AsInteger(savedlegsCol::FMatchType);
        side.Gridtext = query.AsString(u"Gridtext"_s);
        sides.push_back(side);
    }
    return sides;
}

// The match's legs up to leg AToLeg (all when 0 or less), left side first.
Result<std::vector<TLegSide>> MatchLegs(int AMatchId, int AToLeg, DbConnection& AConnection)
{
    if (AToLeg > 0)
        return ReadLegSides(u"FMatchId=? AND FLegnum<=? ORDER BY FLegnum,FScoreside"_s, {AMatchId, AToLeg},
                            AConnection);
    return ReadLegSides(u"FMatchId=? ORDER BY FLegnum,FScoreside"_s, {AMatchId}, AConnection);
}

// The order by leg and then id fixes the order of the items in the checkout texts, so they follow
// the course of the match.
Result<std::vector<TCheckout>> MatchCheckouts(int AMatchId, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT Outshot,Darts,PlayerId FROM DartsOut WHERE MatchId=? ORDER BY Legnum,Id"_s, {AMatchId}))
        return Failure{query.LastError()};
    std::vector<TCheckout> checkouts;
    for (query.First(); !query.Eof(); query.Next())
        checkouts.push_back({query.AsInteger(u"Outshot"_s), query.AsInteger(u"Darts"_s),
                             query.AsInteger(u"PlayerId"_s)});
    return checkouts;
}

// The darts (or outshots) of every checkout, "*" where AOwns says it is
// someone else's, joined by ","; "," for a match without checkouts.
QString CheckoutText(const std::vector<TCheckout>& ACheckouts, bool AShots,
                     const std::function<bool(const TCheckout&)>& AOwns)
{
    // Each checkout leaves one item, whoever made it, so the texts of different players line up.
    // With checkouts of 15, 18 and 21 darts, the second by someone else, the darts text is
    // "15,*,21".
    QStringList items;
    for (const TCheckout& checkout : ACheckouts)
        items << (AOwns(checkout) ? QString::number(AShots ? checkout.Outshot : checkout.Darts) : u"*"_s);
    return items.isEmpty() ? u","_s : items.join(u',');
}

template <std::size_t N>
void SetCheckoutTexts(TRevertFigures<N>& AData, int AIndex, const std::vector<TCheckout>& ACheckouts,
                      const std::function<bool(const TCheckout&)>& AOwns)
{
    // Both texts go through the same list with the same test, so an item of LegsTxt and the item
    // at the same position of ShotsTxt belong to one checkout.
    AData.LegsTxt[std::size_t(AIndex)] = CheckoutText(ACheckouts, false, AOwns);
    AData.ShotsTxt[std::size_t(AIndex)] = CheckoutText(ACheckouts, true, AOwns);
}

// The running figures of a side stored with its leg.
template <std::size_t N>
void SideFigures(TRevertFigures<N>& AData, int AIndex, const TLegSide& ARow)
{
    // These are assignments, not additions: the row already holds the totals, and an earlier value
    // of the entry is replaced. The first-nine sums are left alone.
    const auto i = std::size_t(AIndex);
    AData.Darts[i] = ARow.TotalDarts;
    AData.Points[i] = ARow.TotalPoints;
    // The leg number serves as the count of legs played, since it comes from the latest leg read.
    AData.LegsPlayed[i] = ARow.Legnum;
    AData.LegsWon[i] = ARow.Legswon;
    AData.SetsWon[i] = ARow.SetsWon;
    AData.Tons[i] = ARow.Tons;
    AData.TonPlus[i] = ARow.Tonplus;
    AData.Max[i] = ARow.Maximums;
    AData.Player[i] = ARow.PlayerName;
}

// The score bands of a visit.
template <std::size_t N>
void CountVisit(TRevertFigures<N>& AData, std::size_t AIndex, int AVisit)
{
    // A visit counts in one band at most: 180 raises Max but not TonPlus, 140 raises TonPlus but
    // not Tons, and 99 raises nothing.
    if (AVisit == 180)
        ++AData.Max[AIndex];
    else if (AVisit >= 140 && AVisit < 180)
        ++AData.TonPlus[AIndex];
    else if (AVisit >= 100 && AVisit < 140)
        ++AData.Tons[AIndex];
}

// The legs one place played: darts, points, legs played and won, score
// bands; with ATeam also the first nine, into the place and the team.
template <std::size_t N>
void PlayerLegs(TRevertFigures<N>& AData, int AIndex, const std::vector<TLegSide>& ALegs, int ATeam = -1)
{
    // Adds to what the entry holds, so it must start at zero and be filled once. Visits of 60,
    // 100, 45 and 81 in a leg raise Tons by one; with a team given, First9 grows by 60 + 100 + 45
    // = 205 and First9darts by 9, in both entries.
    const auto i = std::size_t(AIndex);
    // The sets belong to the team's entry; a single place shows none.
    AData.SetsWon[i] = 0;
    for (const TLegSide& leg : ALegs) {
        AData.Darts[i] += leg.DartsUsed;
        AData.Points[i] += leg.TotalInLeg;
        ++AData.LegsPlayed[i];
        // The side that reached zero won the leg, so no look at the opponent's row is needed.
        if (leg.Pointsleft == 0)
            ++AData.LegsWon[i];
        const std::vector<int> visits = TQovScoresplitter::VisitScores(leg.Gridtext);
        for (std::size_t v = 0; v < visits.size(); ++v) {
            CountVisit(AData, i, visits[v]);
            // The default of -1 for ATeam switches the first nine off. A leg with fewer than three
            // visits adds just those it has.
            if (ATeam >= 0 && v < 3) {
                for (const std::size_t into : {i, std::size_t(ATeam)}) {
                    AData.First9[into] += visits[v];
                    // A visit counts as three darts even if it ended the leg sooner.
                    AData.First9darts[into] += 3;
                }
            }
        }
    }
}

// The place (from 1) of the member with the id among the first APlaces; 0
// when none.
int PlaceOf(const TQovTeamData& ATeam, int APlayerId, int APlaces)
{
    // The test for an id above 0 keeps a side without a stored player from being matched to a
    // member whose id is 0. Empty member slots are passed over.
    for (int i = 0; i < APlaces; ++i)
        if (const TQovPlayer* member = ATeam.Player(i); member && member->PlayerId() == APlayerId && APlayerId > 0)
            return i + 1;
    return 0;
}

QString MemberName(const TQovTeamData& ATeam, int APlace)
{
    // Places count from 1 and members from 0, so place 1 reads member 0; callers pass a place of 1
    // or more.
    const TQovPlayer* member = ATeam.Player(APlace - 1);
    return member ? member->PName() : QString();
}

// The legs of a place of a side up to leg ALastLeg, by the condition on
// FLegnum.
Result<std::vector<TLegSide>> PlaceLegs(int AMatchId, int ALastLeg, int ASide, const QString& AFilter,
                                        DbConnection& AConnection)
{
    // AFilter is inserted as text and must carry its values in itself, because the parameters here
    // cover just the three question marks before it.
    return ReadLegSides(u"FMatchId=? AND FLegnum<=? AND FScoreside=? AND "_s + AFilter + u" ORDER BY FLegnum"_s,
                        {AMatchId, ALastLeg, ASide}, AConnection);
}

// The team steps shared by the team of four and Six Nations: both teams'
// running figures and the figures of the two players of the last leg read.
template <std::size_t N>
Result<void> FillRevertTeam(int AMatchId, const std::vector<TLegSide>& ARows, bool ASixNations, int APlayertype,
                            TRevertFigures<N>& AData, DbConnection& AConnection)
{
    // The left team is entry 0 and the right team the last one, with the places of both teams
    // between them.
    constexpr int rightTeam = int(N) - 1;
    // Added to a right-hand place to get its entry: place 1 becomes entry 5 in a team of four and
    // entry 6 in Six Nations.
    const int rightBase = ASixNations ? 5 : 4;
    const int places = ASixNations ? 5 : 4;
    const TLegSide& last = ARows.back();
    // Needs at least two rows; the callers return before this call when there are fewer, as the
    // unsigned size minus 2 would wrap around.
    const TLegSide& before = ARows[ARows.size() - 2];
    AData.Team[0] = ARows.front().PlayerName;
    AData.Team[1] = last.PlayerName;
    const int lastLeg = last.Legnum;
    Result<std::unique_ptr<TQovTeamData>> rightLoaded =
        LoadTeamData(last.PlayerId, TSaveTeamtype::stFourFiveplayers, AConnection);
    if (!rightLoaded)
        return Failure{rightLoaded.error()};
    const std::unique_ptr<TQovTeamData> right = rightLoaded.take();
    // The team entries take the running totals of the last leg's two rows, the right side from the
    // last row and the left side from the one before.
    SideFigures(AData, rightTeam, last);
    SideFigures(AData, 0, before);
    Result<std::unique_ptr<TQovTeamData>> leftLoaded =
        LoadTeamData(before.PlayerId, TSaveTeamtype::stFourFiveplayers, AConnection);
    if (!leftLoaded)
        return Failure{leftLoaded.error()};
    const std::unique_ptr<TQovTeamData> left = leftLoaded.take();

    TQovTeamOrder order(AConnection);
    // A Six Nations match has no deciding leg here, so its places come from the playing order
    // whatever the leg number.
    const bool deciding = !ASixNations && lastLeg >= DecidingLegNumber;
    int leftPlace = 0;
    int rightPlace = 0;
    int leftDeciding = 0;
    int rightDeciding = 0;
    if (deciding) {
        // The deciding leg has no place in the order: its players are stored
        // by id and found among the members.
        if (const Result<void> read = order.FillWhoPlayedLastLegInTeamMatch(AMatchId); !read)
            return read;
        // The ids are kept besides the places because the leg filter below asks for the deciding
        // player's id. Outside a deciding leg they stay 0.
        leftDeciding = order.PlayerLeft();
        rightDeciding = order.PlayerRight();
        leftPlace = PlaceOf(*left, order.PlayerLeft(), places);
        rightPlace = PlaceOf(*right, order.PlayerRight(), places);
    } else {
        const TOrdertype type = ASixNations ? TOrdertype::otSixNations : TOrdertype::otFourPlayers;
        if (const Result<void> read = order.FillWhoIsPlayingThisLeg(lastLeg, APlayertype, type); !read)
            return read;
        // Here the order object gives places in the team, while in the branch above the same two
        // calls give player ids.
        leftPlace = order.PlayerLeft();
        rightPlace = order.PlayerRight();
    }
    for (const bool leftSide : {true, false}) {
        const int place = leftSide ? leftPlace : rightPlace;
        // PlaceOf gives 0 for a player who is not among the members. That side then gets no player
        // figures, but its team entry, filled above, stays.
        if (place < 1 || place > places)
            continue;
        // The filter picks the legs this place has played: in Six Nations from the stored playing
        // order, otherwise from the place and, if there is one, the deciding player's id.
        const Result<QString> filter = ASixNations
            ? GetNationLegFilter(place, AMatchId, leftSide, AConnection)
            : GetPlayerLegFilter(place, AMatchId, leftSide ? leftDeciding : rightDeciding, leftSide,
                                 lastLeg == DecidingLegNumber, AConnection);
        if (!filter)
            return Failure{filter.error()};
        // Limited to lastLeg, so a printout up to an earlier leg does not count later legs for the
        // player.
        const Result<std::vector<TLegSide>> legs =
            PlaceLegs(AMatchId, lastLeg, leftSide ? 0 : 1, filter.value(), AConnection);
        if (!legs)
            return Failure{legs.error()};
        // Place 3 on the right goes to entry 7 in a team of four and to entry 8 in Six Nations; on
        // the left it is entry 3 in both.
        const int index = leftSide ? place : place + rightBase;
        AData.Player[std::size_t(index)] = MemberName(leftSide ? *left : *right, place);
        // Called without a team, so the first nine are not summed here; the team's own totals came
        // from SideFigures.
        PlayerLegs(AData, index, legs.value());
    }
    return {};
}

// The checkout texts of the places 1 .. APlaces of each team and of the two
// team entries (0 and N - 1): a checkout by none of the places counts for
// the left team.
template <std::size_t N>
void TeamCheckoutTexts(TRevertFigures<N>& AData, const TQovTeamData& ALeft, const TQovTeamData& ARight, int APlaces,
                       int ARightBase, const std::vector<TCheckout>& ACheckouts)
{
    // Collects the ids of the right team's places for the two team texts after the loop.
    QList<int> rightIds;
    for (int place = 1; place <= APlaces; ++place) {
        const TQovPlayer* left = ALeft.Player(place - 1);
        const TQovPlayer* right = ARight.Player(place - 1);
        // A missing member is given id 0.
        const int leftId = left ? left->PlayerId() : 0;
        const int rightId = right ? right->PlayerId() : 0;
        rightIds << rightId;
        SetCheckoutTexts(AData, place, ACheckouts, [leftId](const TCheckout& A) { return A.PlayerId == leftId; });
        SetCheckoutTexts(AData, place + ARightBase, ACheckouts,
                         [rightId](const TCheckout& A) { return A.PlayerId == rightId; });
    }
    // The test for an id above 0 is needed because rightIds may hold 0 for a missing member;
    // without it a checkout with no player would go to the right team.
    const auto byRight = [rightIds](const TCheckout& A) { return A.PlayerId > 0 && rightIds.contains(A.PlayerId); };
    SetCheckoutTexts(AData, int(N) - 1, ACheckouts, byRight);
    // The left team is everything that is not the right team's, so each checkout shows its number
    // in exactly one of the two team texts and "*" in the other.
    SetCheckoutTexts(AData, 0, ACheckouts, [byRight](const TCheckout& A) { return !byRight(A); });
}

// A member's figures of the match into a place, and into the team's sums.
void MemberFigures(TRevertData& AData, int AIndex, const TQovPlayerStats& AStats)
{
    // The figures are added because the same call also builds the team's entry, once per member; a
    // place gets a single call.
    const auto i = std::size_t(AIndex);
    AData.Darts[i] += AStats.Darts();
    AData.Points[i] += AStats.Points();
    AData.LegsPlayed[i] += AStats.Legsplayed();
    AData.LegsWon[i] += AStats.Won();
    AData.Tons[i] += AStats.Tons();
    AData.TonPlus[i] += AStats.TonPlus();
    AData.Max[i] += AStats.Max();
    AData.SetsWon[i] = 0;
}

// Appends the first three visits of each leg to the place and its team.
template <std::size_t N>
void FirstNine(TRevertFigures<N>& AData, int AIndex, int ATeam, const std::vector<TLegSide>& ALegs)
{
    for (const TLegSide& leg : ALegs) {
        const std::vector<int> visits = TQovScoresplitter::VisitScores(leg.Gridtext);
        // The lower of 3 and the number of visits keeps the loop inside a leg that was over in one
        // or two visits.
        for (std::size_t v = 0; v < std::min<std::size_t>(3, visits.size()); ++v)
            for (const int into : {AIndex, ATeam}) {
                AData.First9[std::size_t(into)] += visits[v];
                AData.First9darts[std::size_t(into)] += 3;
            }
    }
}

}  // namespace

// Gives the darts of the match's longest leg, rounded up to whole visits of three and held between
// 9 and 63.
Result<int> GetMaxLegDarts(int AMatchId, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT MAX(FDartsUsed) AS Most FROM Savedlegs WHERE FMatchId=?"_s, {AMatchId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return 63;
    int most = query.AsInteger(u"Most"_s);
    // Adding 2 before the integer division rounds up: 16 becomes 18 / 3 * 3 = 18, while 15 becomes
    // 17 / 3 * 3 = 15. A longest leg of 64 darts becomes 66 and is then cut to 63.
    if (most > 1)
        most = (most + 2) / 3 * 3;
    return std::clamp(most, 9, 63);
}

// A comparison counts as 1 or 0 in the query, so each SUM counts the won legs of one side. The
// left side's count is returned as x, the right side's as y.
Result<QPoint> GetLegsWonPerSide(int AMatchId, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT SUM(FScoreside=0) AS Ll,SUM(FScoreside=1) AS Lr FROM Savedlegs "
                    u"WHERE FMatchId=? AND FPointsleft=0"_s,
                    {AMatchId}))
        return Failure{query.LastError()};
    return QPoint(query.AsInteger(u"Ll"_s), query.AsInteger(u"Lr"_s));
}

// In singles the left player is entry 1 and the right player entry 2; a team match uses the full
// team layout. AToLeg of 0 or less takes the whole match.
Result<TRevertData> FillRevertData(int AMatchId, int AToLeg, DbConnection& AConnection)
{
    TRevertData data;
    const Result<std::vector<TLegSide>> rows = MatchLegs(AMatchId, AToLeg, AConnection);
    if (!rows)
        return Failure{rows.error()};
    // Both sides of the latest leg are needed; with fewer than two rows the figures come back as
    // they were created.
    if (rows.value().size() < 2)
        return data;
    const std::vector<TLegSide>& legs = rows.value();
    switch (legs.front().MatchType) {
    case 0:
        SideFigures(data, 2, legs.back());
        SideFigures(data, 1, legs[legs.size() - 2]);
        break;
    case 2:
        if (const Result<void> team = FillRevertTeam(AMatchId, legs, false, 0, data, AConnection); !team)
            return Failure{team.error()};
        break;
    default:
        // Other match types, such as pairs, get no figures from this method.
        break;
    }
    return data;
}

Result<TRevertDataNat> FillRevertDataNat(int AMatchId, int APlayertype, int AToLeg, DbConnection& AConnection)
{
    TRevertDataNat data;
    // Set before the first return, so that a result without legs still carries its player type.
    data.Playertype = APlayertype;
    const Result<std::vector<TLegSide>> rows = MatchLegs(AMatchId, AToLeg, AConnection);
    if (!rows)
        return Failure{rows.error()};
    if (rows.value().size() < 2)
        return data;
    if (const Result<void> team = FillRevertTeam(AMatchId, rows.value(), true, APlayertype, data, AConnection); !team)
        return Failure{team.error()};
    return data;
}

// Sums the members' own match statistics instead of reading the running totals of the last leg,
// then adds the checkout texts and first nine. Entries 1 to 4 are the left places, 5 to 8 the
// right ones, 0 and 9 the teams.
Result<TRevertData> FillTeamMatchStats(int AMatchId, DbConnection& AConnection)
{
    TRevertData data;
    const Result<std::vector<TLegSide>> rows = MatchLegs(AMatchId, 0, AConnection);
    if (!rows)
        return Failure{rows.error()};
    if (rows.value().empty())
        return data;
    const std::vector<TLegSide>& legs = rows.value();
    // The first row belongs to the left team and the last row to the right one, because the rows
    // are sorted by leg and side.
    Result<std::unique_ptr<TQovTeamData>> leftLoaded =
        LoadTeamData(legs.front().PlayerId, TSaveTeamtype::stFourFiveplayers, AConnection);
    if (!leftLoaded)
        return Failure{leftLoaded.error()};
    const std::unique_ptr<TQovTeamData> left = leftLoaded.take();
    Result<std::unique_ptr<TQovTeamData>> rightLoaded =
        LoadTeamData(legs.back().PlayerId, TSaveTeamtype::stFourFiveplayers, AConnection);
    if (!rightLoaded)
        return Failure{rightLoaded.error()};
    const std::unique_ptr<TQovTeamData> right = rightLoaded.take();
    // The tuple holds the team, the offset of its places and the entry of its sums; the right
    // team's member 2 goes to 4 + 2 = 6 and into 9.
    for (const auto& [team, base, total] : {std::tuple{left.get(), 0, 0}, std::tuple{right.get(), 4, 9}}) {
        // Has to run before the loop below, which reads each member's PlayerStats.
        if (const Result<void> filled = team->FillAllPlayerStats(AMatchId); !filled)
            return Failure{filled.error()};
        data.Team[total == 0 ? 0 : 1] = team->Team().TeamName();
        data.Player[std::size_t(total)] = team->Team().Display();
        const int members = std::clamp(team->Players(), 0, TQovTeamData::MaxMembers);
        for (int k = 1; k <= members; ++k) {
            const TQovPlayerStats& stats = team->Player(k - 1)->PlayerStats();
            // There are just four places per team, so the figures of a fifth or later member count
            // in the team's sums alone.
            if (k <= 4)
                MemberFigures(data, base + k, stats);
            MemberFigures(data, total, stats);
        }
    }

    TQovTeamOrder deciding(AConnection);
    // The stored deciding players are read only if the match went to that leg.
    if (legs.back().Legnum == DecidingLegNumber)
        if (const Result<void> read = deciding.FillWhoPlayedLastLegInTeamMatch(AMatchId); !read)
            return Failure{read.error()};

    const Result<std::vector<TCheckout>> checkouts = MatchCheckouts(AMatchId, AConnection);
    if (!checkouts)
        return Failure{checkouts.error()};
    TeamCheckoutTexts(data, *left, *right, 4, 4, checkouts.value());

    for (const bool leftSide : {true, false}) {
        const TQovTeamData& team = leftSide ? *left : *right;
        const int decidingId = leftSide ? deciding.PlayerLeft() : deciding.PlayerRight();
        for (int k = 1; k <= 4; ++k) {
            const TQovPlayer* member = team.Player(k - 1);
            // An id of 0 or less means no deciding player, so no member is marked as having played
            // that leg.
            const bool plays = decidingId > 0 && member->PlayerId() == decidingId;
            const Result<QString> filter =
                GetPlayerLegFilter(k, AMatchId, decidingId, leftSide, plays, AConnection);
            if (!filter)
                return Failure{filter.error()};
            // No limit on the leg number is set here, as these figures cover the whole match.
            const Result<std::vector<TLegSide>> placeLegs =
                ReadLegSides(u"FMatchId=? AND FScoreside=? AND "_s + filter.value() + u" ORDER BY FLegnum"_s,
                             {AMatchId, leftSide ? 0 : 1}, AConnection);
            if (!placeLegs)
                return Failure{placeLegs.error()};
            const int index = leftSide ? k : k + 4;
            data.Player[std::size_t(index)] = member->PName();
            // Only the first nine are added from the legs; darts, points and score bands were
            // already added from the member statistics, and PlayerLegs would count them twice.
            FirstNine(data, index, leftSide ? 0 : 9, placeLegs.value());
        }
    }
    return data;
}

// Takes the team entries 0 and 11 from the last leg's running totals and sums the places from
// their legs, the left ones at 1 to 5 and the right ones from 6 on.
Result<TRevertDataNat> FillSixNationsMatchStats(int AMatchId, DbConnection& AConnection)
{
    TRevertDataNat data;
    const Result<std::unique_ptr<TQovMatchlog>> match = LoadMatchlog(AMatchId, AConnection);
    if (!match)
        return Failure{match.error()};
    data.Playertype = match.value()->Playertype;
    const Result<std::vector<TLegSide>> rows = MatchLegs(AMatchId, 0, AConnection);
    if (!rows)
        return Failure{rows.error()};
    if (rows.value().size() < 2)
        return data;
    const std::vector<TLegSide>& legs = rows.value();
    // The teams are loaded by TeamId here, not by PlayerId as in FillTeamMatchStats.
    Result<std::unique_ptr<TQovTeamData>> leftLoaded =
        LoadTeamData(legs.front().TeamId, TSaveTeamtype::stFourFiveplayers, AConnection);
    if (!leftLoaded)
        return Failure{leftLoaded.error()};
    const std::unique_ptr<TQovTeamData> left = leftLoaded.take();
    Result<std::unique_ptr<TQovTeamData>> rightLoaded =
        LoadTeamData(legs.back().TeamId, TSaveTeamtype::stFourFiveplayers, AConnection);
    if (!rightLoaded)
        return Failure{rightLoaded.error()};
    const std::unique_ptr<TQovTeamData> right = rightLoaded.take();
    data.Team[0] = left->Team().Display();
    data.Team[1] = right->Team().Display();
    const Result<std::vector<TCheckout>> checkouts = MatchCheckouts(AMatchId, AConnection);
    if (!checkouts)
        return Failure{checkouts.error()};
    TeamCheckoutTexts(data, *left, *right, 5, 5, checkouts.value());
    // Sets the team entries by assignment; the place loop below adds nothing to them but the first
    // nine, so no total is counted twice.
    SideFigures(data, 11, legs.back());
    SideFigures(data, 0, legs[legs.size() - 2]);

    // The player type decides how many places are filled. The right side starts at entry 6
    // whatever the number, so a smaller team leaves its last entries without figures.
    const int places = SixNationsTeamSize(PlayerTypeFromIndex(data.Playertype));
    for (const bool leftSide : {true, false}) {
        const TQovTeamData& team = leftSide ? *left : *right;
        for (int k = 1; k <= places; ++k) {
            const Result<QString> filter = GetNationLegFilter(k, AMatchId, leftSide, AConnection);
            if (!filter)
                return Failure{filter.error()};
            const Result<std::vector<TLegSide>> placeLegs =
                ReadLegSides(u"FMatchId=? AND FScoreside=? AND "_s + filter.value() + u" ORDER BY FLegnum"_s,
                             {AMatchId, leftSide ? 0 : 1}, AConnection);
            if (!placeLegs)
                return Failure{placeLegs.error()};
            const int index = leftSide ? k : k + 5;
            data.Player[std::size_t(index)] = MemberName(team, k);
            data.PlayerId[std::size_t(index)] = team.Player(k - 1)->PlayerId();
            // The team entry is passed along, so each leg's first three visits go into the place
            // and into its team.
            PlayerLegs(data, index, placeLegs.value(), leftSide ? 0 : 11);
        }
    }
    return data;
}

// Takes darts, points and score bands from the pair's statistics, legs and sets from the last two
// rows, and the first nine from the visits. Two numberings are in use: texts, team names and first
// nine go by side (0 or 1), the other figures by the entries 0 to 5.
Result<TPairStats> FillPairsMatchStats(int AMatchId, int AToLeg, DbConnection& AConnection)
{
    TPairStats data;
    const Result<std::vector<TLegSide>> rows = MatchLegs(AMatchId, AToLeg, AConnection);
    if (!rows)
        return Failure{rows.error()};
    if (rows.value().size() < 2)
        return data;
    const std::vector<TLegSide>& legs = rows.value();
    // The checkouts are read for the whole match; AToLeg limits just the rows read above.
    const Result<std::vector<TCheckout>> checkouts = MatchCheckouts(AMatchId, AConnection);
    if (!checkouts)
        return Failure{checkouts.error()};

    // The left pair at 0 with its partners at 1 and 2, the right pair at 5
    // with its partners at 3 and 4.
    for (const bool leftSide : {true, false}) {
        const int pairId = leftSide ? legs.front().PlayerId : legs.back().PlayerId;
        Result<std::unique_ptr<TQovPairs>> pairLoaded = LoadPair(pairId, AConnection);
        if (!pairLoaded)
            return Failure{pairLoaded.error()};
        const std::unique_ptr<TQovPairs> pair = pairLoaded.take();
        // Must come before the partners' and the pair's PlayerStats are read below.
        if (const Result<void> filled = pair->FillPairStats(pairId, AMatchId, false); !filled)
            return Failure{filled.error()};
        const std::size_t side = leftSide ? 0 : 1;
        const std::size_t total = leftSide ? 0 : 5;
        const std::size_t first = leftSide ? 1 : 3;
        // Checkouts are stored under the pair's id, so the texts tell the pairs apart but not the
        // partners.
        const auto owns = [pairId](const TCheckout& A) { return A.PlayerId == pairId; };
        data.LegsTxt[side] = CheckoutText(checkouts.value(), false, owns);
        data.ShotsTxt[side] = CheckoutText(checkouts.value(), true, owns);
        data.Team[side] = pair->Team().TeamName();
        data.PlayerId[total] = pairId;
        data.PairName[total] = pair->Team().Display();
        for (int p = 0; p < 2; ++p) {
            const TQovPlayer& partner = *pair->Player(p);
            const TQovPlayerStats& stats = partner.PlayerStats();
            const std::size_t i = first + std::size_t(p);
            data.PairName[i] = data.Player[i] = partner.PName();
            data.PlayerId[i] = partner.PlayerId();
            data.TotalDarts[i] = stats.Darts();
            data.TotalScore[i] = stats.Points();
            data.TotalTons[i] = stats.Tons();
            data.TotalTonPlus[i] = stats.TonPlus();
            data.TotalMax[i] = stats.Max();
        }
        const TQovPlayerStats& sums = pair->PlayerStats();
        data.TotalDarts[total] = sums.Darts();
        data.TotalScore[total] = sums.Points();
        data.TotalTons[total] = sums.Tons();
        data.TotalTonPlus[total] = sums.TonPlus();
        data.TotalMax[total] = sums.Max();
    }
    // The latest leg gives the number of legs played; its right row fills entry 5 and its left row
    // entry 0.
    data.Legsplayed = legs.back().Legnum;
    data.Setswon[5] = legs.back().SetsWon;
    data.Legswon[5] = legs.back().Legswon;
    data.Setswon[0] = legs[legs.size() - 2].SetsWon;
    data.Legswon[0] = legs[legs.size() - 2].Legswon;

    // The partners throw in turn: even visits are the first partner's.
    for (const TLegSide& leg : legs) {
        const std::size_t side = leg.Side == 0 ? 0 : 1;
        const std::size_t first = leg.Side == 0 ? 1 : 3;
        const std::vector<int> visits = TQovScoresplitter::VisitScores(leg.Gridtext);
        for (std::size_t v = 0; v < visits.size(); ++v) {
            if (v <= 2) {
                // The first nine are kept per pair: visits of 60, 100 and 45 add 205 points and 9
                // darts to the side, whichever partner threw them.
                data.First9[side] += visits[v];
                data.First9darts[side] += 3;
            }
            // On the right side, visits 0, 2 and 4 go to entry 3 and visits 1 and 3 to entry 4.
            const std::size_t partner = first + v % 2;
            // Overwritten at each visit, so the value of the latest leg in which the partner threw
            // remains.
            data.Setswon[partner] = leg.SetsWon;
            data.Legswon[partner] = leg.Legswon;
        }
    }
    return data;
}

// Builds the condition that picks the legs of one place in a Six Nations match, from the playing
// order stored for the match's player type. Matches 3 and 8 give "FLegnum IN (0,3,8)".
Result<QString> GetNationLegFilter(int APosition, int AMatchId, bool ALeftSide, DbConnection& AConnection)
{
    const Result<std::unique_ptr<TQovMatchlog>> match = LoadMatchlog(AMatchId, AConnection);
    if (!match)
        return Failure{match.error()};
    DbQuery query(&AConnection);
    // A column name cannot be bound as a parameter, so one of two fixed names is put into the
    // text.
    const QString column = ALeftSide ? u"Player1"_s : u"Player2"_s;
    if (!query.Open(u"SELECT MatchNo FROM NationPlayorder WHERE "_s + column + u"=? AND Playertype=? ORDER BY ID"_s,
                    {APosition, match.value()->Playertype}))
        return Failure{query.LastError()};
    // The leading 0 keeps the list valid SQL when the order has no row for the place. Legs count
    // from 1, so it adds no leg and "IN (0)" finds none.
    QString filter = u"FLegnum IN (0"_s;
    for (query.First(); !query.Eof(); query.Next())
        filter += u',' + QString::number(query.AsInteger(u"MatchNo"_s));
    return QString(filter + u')');
}

// Gives the left side first; a leg that is not stored gives an empty list.
Result<std::vector<TLegSideFigures>> ReadLegSideFigures(int AMatchId, int ALegnum, DbConnection& AConnection)
{
    Result<std::vector<TLegSide>> sides =
        ReadLegSides(u"FMatchId=? AND FLegnum=? ORDER BY FScoreside"_s, {AMatchId, ALegnum}, AConnection);
    if (!sides)
        return Failure{sides.error()};
    std::vector<TLegSideFigures> figures;
    // The values are matched to the fields of TLegSideFigures by position, so their order here
    // must follow that type's declaration.
    for (const TLegSide& side : sides.value())
        figures.push_back({side.PlayerName, side.PlayerId, side.MatchType, side.DartsUsed, side.TotalInLeg,
                           side.TotalPoints, side.TotalDarts, side.Tons, side.Tonplus, side.Maximums});
    return figures;
}

Result<int> GetStatsBestShot(int AMatchId, int APlayerId, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT BestShot FROM SingleStats WHERE PlayerId=? AND MatchId=?"_s, {APlayerId, AMatchId}))
        return Failure{query.LastError()};
    // A player without a statistics row for the match gets 0 instead of a Failure.
    return query.IsEmpty() ? 0 : query.AsInteger(u"BestShot"_s);
}

}  // namespace qov
