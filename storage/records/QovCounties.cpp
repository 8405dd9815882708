/*
 * Loads the two teams of a stored match and works out what their players did in it, from the rows
 * of Savedlegs and DartsOut. The teams have to be filled first, by who played or by registered
 * members; the first-nine and checkout passes then add to the members already there. Both
 * first-nine variants share one loop over the legs and differ only in how they find the member who
 * threw. The connection must be set before the match is read, and a failed query or load ends the
 * call with its error, leaving in place what was filled before it.
 */
#include "storage/records/QovCounties.h"

#include "domain/stats/ScoreSplitter.h"
#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/TeamOrders.h"
#include "storage/stats/QovPlayerStats.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace qov {

namespace savedlegsCol = columns::savedlegs;

namespace {

// A Super League pairs team as the team's own kind.
constexpr int kSuperLeaguePairsTeam = int(TSaveTeamtype::stSuperLeaguePairs);

}  // namespace

TQovCounties::TQovCounties()
    : FTeam1(std::make_unique<TQovTeamData>())
    , FTeam2(std::make_unique<TQovTeamData>())
{
    // The field already starts at 1; this call hands the same factor to both entries, which the
    // initialisers have created by now.
    SetAvetype(1);
}

TQovCounties::~TQovCounties() = default;

void TQovCounties::SetConnection(DbConnection& AValue)
{
    FConnection = &AValue;
    FTeam1->SetConnection(AValue);
    FTeam2->SetConnection(AValue);
}

void TQovCounties::SetAvetype(int AValue)
{
    FAvetype = AValue;
    FTeam1->SetAvetype(AValue);
    FTeam2->SetAvetype(AValue);
}

Result<std::pair<int, int>> TQovCounties::SideEntries(int AMatchId)
{
    DbQuery sides(FConnection);
    // Sorting by leg and then side puts the two rows of the lowest leg first, side 0 before side
    // 1, so the first row read is the left entry.
    if (!sides.Open(QStringLiteral("SELECT FTeamId FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside,ID "
                                   "LIMIT 2"),
                    {AMatchId}))
        return Failure{sides.LastError()};
    // Too few rows is not an error: the zero pair tells the callers to load nothing and still
    // report success.
    if (sides.RecordCount() < 2)
        return std::pair{0, 0};
    sides.First();
    const int left = sides.AsInteger(QString(savedlegsCol::FTeamId));
    sides.Next();
    const int right = sides.AsInteger(QString(savedlegsCol::FTeamId));
    if (left == 0 || right == 0)
        return std::pair{0, 0};
    return std::pair{left, right};
}

Result<void> TQovCounties::FillWhoPlayed(TQovTeamData& ATeam, int ATeamId, TSaveTeamtype ALoadAs, int AMatchId)
{
    if (const Result<void> filled = ATeam.FillTheTeam(ATeamId, ALoadAs, true); !filled)
        return filled;
    ATeam.SetId(ATeamId);
    // Every kind of entry but a Super League pairs team counts as a county team here.
    ATeam.Team().SetCounty(ATeam.Teamtype() != kSuperLeaguePairsTeam ? 1 : 0);
    DbQuery query(FConnection);
    if (!query.Open(QStringLiteral("SELECT FPlayerId FROM Savedlegs WHERE FMatchId=? AND FTeamId=? ORDER BY FLegnum,ID"),
                    {AMatchId, ATeamId}))
        return Failure{query.LastError()};
    // A player who comes back for a second run of legs is the member he
    // already is: his figures are those of the whole match and count once.
    // Players beyond the entry's places are ignored.
    QList<int> played;
    // Rows come in leg order, so a team whose legs were thrown by players 7, 9, 7 and 4 gets 7, 9
    // and 4 at places 0, 1 and 2 and ends with three players. The size test stops the loop before
    // a place at or beyond MaxMembers is used.
    for (query.First(); !query.Eof() && played.size() < TQovTeamData::MaxMembers; query.Next()) {
        const int player = query.AsInteger(QString(savedlegsCol::FPlayerId));
        if (played.contains(player))
            continue;
        const int member = int(played.size());
        played << player;
        if (const Result<void> read = ATeam.LoadPlayer(member, player); !read)
            return read;
        if (const Result<void> filled = ATeam.FillPlayerStats(member, player, AMatchId); !filled)
            return filled;
    }
    // Set last, once the number of different players is known. The first-nine and checkout passes
    // look only at places below this number, so registered members who did not play stay out of
    // them.
    ATeam.SetPlayers(int(played.size()));
    return {};
}

Result<void> TQovCounties::FillWhoPlayedTheMatch(int AMatchId)
{
    // The kind an entry is loaded as can differ from the match's kind, so it is settled before
    // anything is read. An unsupported kind returns success here without needing a connection and
    // leaves both teams as they were.
    TSaveTeamtype loadAs;
    switch (FTeamtype) {
    case TSaveTeamtype::stCountySuperLeague:
    case TSaveTeamtype::stCeltic:
        loadAs = TSaveTeamtype::stCountySuperLeague;
        break;
    case TSaveTeamtype::stSuperLeaguePairs:
        loadAs = TSaveTeamtype::stSuperLeaguePairs;
        break;
    default:
        return {};
    }
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    const Result<std::pair<int, int>> sides = SideEntries(AMatchId);
    if (!sides)
        return Failure{sides.error()};
    const auto [left, right] = sides.value();
    // Testing one side is enough, since SideEntries sets both ids to 0 when either is 0.
    if (left == 0)
        return {};
    if (const Result<void> home = FillWhoPlayed(*FTeam1, left, loadAs, AMatchId); !home)
        return home;
    return FillWhoPlayed(*FTeam2, right, loadAs, AMatchId);
}

Result<void> TQovCounties::FillTeamsPlayedTheMatch(int AMatchId)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    const Result<std::pair<int, int>> sides = SideEntries(AMatchId);
    if (!sides)
        return Failure{sides.error()};
    const auto [left, right] = sides.value();
    if (left == 0)
        return {};
    for (const auto& [team, id] : {std::pair{FTeam1.get(), left}, std::pair{FTeam2.get(), right}}) {
        if (const Result<void> filled = team->FillTheTeam(id, FTeamtype, true); !filled)
            return filled;
        // Two things can clear the county mark: the kind of the loaded entry and the kind set for
        // the match. Either one being Super League pairs gives 0.
        team->Team().SetCounty(team->Teamtype() != kSuperLeaguePairsTeam && FTeamtype != TSaveTeamtype::stSuperLeaguePairs
                                   ? 1
                                   : 0);
    }
    return {};
}

namespace {

// The first nine of a stored leg: its first three visits, when it has three.
std::optional<int> LegFirstNine(const QString& AGridtext)
{
    // Visits of 60, 100, 45 and 81 give 205; the fourth is not counted. A leg with fewer than
    // three visits gives no value rather than a smaller sum, so it does not touch the player's
    // figures.
    const std::vector<int> visits = TQovScoresplitter::VisitScores(AGridtext);
    if (visits.size() < 3)
        return std::nullopt;
    return visits[0] + visits[1] + visits[2];
}

void AddFirstNine(TQovTeamData& ATeam, int APosition, const QString& AGridtext)
{
    // Places count from 1 while Player counts from 0. Place 0, meaning nobody, and any place past
    // the team's players end here without an effect.
    TQovPlayer* member = APosition >= 1 && APosition <= ATeam.Players() ? ATeam.Player(APosition - 1) : nullptr;
    if (!member)
        return;
    if (const std::optional<int> nine = LegFirstNine(AGridtext))
        member->PlayerStats().IncPoints9(*nine);
}

// The place (from 1) of the member with the id; 1 for an id that is none of
// the team's.
int MemberPosition(const TQovTeamData& ATeam, int APlayerId)
{
    // The clamp keeps the index within the places a team has, whatever number of players is set.
    // With members 7, 9 and 4, id 4 gives place 3.
    const int members = std::clamp(ATeam.Players(), 0, TQovTeamData::MaxMembers);
    for (int i = 0; i < members; ++i)
        if (ATeam.Player(i)->PlayerId() == APlayerId)
            return i + 1;
    return 1;
}

const QString kMatchLegs =
    QStringLiteral("SELECT FLegnum,FScoreside,FPlayerId,Gridtext FROM Savedlegs WHERE FMatchId=? "
                   "ORDER BY FLegnum,FScoreside");

}  // namespace

// The caller supplies only the rule that turns side, leg number and player id into a place.
// Nothing here resets the members' figures first, so a second run on the same loaded teams adds
// the same legs again.
Result<void> TQovCounties::FillFirst9By(int AMatchId, const std::function<int(bool, int, int)>& APlace)
{
    DbQuery legs(FConnection);
    if (!legs.Open(kMatchLegs, {AMatchId}))
        return Failure{legs.LastError()};
    for (legs.First(); !legs.Eof(); legs.Next()) {
        const bool left = legs.AsInteger(QString(savedlegsCol::FScoreside)) == 0;
        const int place = APlace(left, legs.AsInteger(QString(savedlegsCol::FLegnum)),
                                 legs.AsInteger(QString(savedlegsCol::FPlayerId)));
        AddFirstNine(left ? *FTeam1 : *FTeam2, place, legs.AsString(QStringLiteral("Gridtext")));
    }
    // The team sums come after the last leg because they have to take in the first nines just
    // added to the members.
    FTeam1->FillTeamStats();
    FTeam2->FillTeamStats();
    return {};
}

Result<void> TQovCounties::FillFirst9(int AMatchId, TOrdertype AOrdertype)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    TQovTeamOrders orders(AMatchId, *FConnection);
    // The playing order is looked up by the left team's player type, so the teams must be loaded
    // before this call. FillFirst9County needs no order but does need the members' ids.
    if (const Result<void> read = orders.FillWhoPlayed(FTeam1->PlayerType(), AOrdertype); !read)
        return read;
    // The order has an entry for every game it lists; the deciding leg and
    // any leg beyond the order's games have none and add nothing.
    return FillFirst9By(AMatchId, [&orders](bool ALeft, int ALegnum, int) {
        const TQovTeamOrder* order = orders.WhoIsPlayingThisLeg(ALegnum);
        return !order ? 0 : ALeft ? order->PlayerLeft() : order->PlayerRight();
    });
}

Result<void> TQovCounties::FillFirst9County(int AMatchId)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    return FillFirst9By(AMatchId, [this](bool ALeft, int, int APlayerId) {
        return MemberPosition(ALeft ? *FTeam1 : *FTeam2, APlayerId);
    });
}

Result<void> TQovCounties::FillLegsShotText(int AMatchId)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    DbQuery checkouts(FConnection);
    if (!checkouts.Open(QStringLiteral("SELECT Outshot,Darts,PlayerId FROM DartsOut WHERE MatchId=? ORDER BY Legnum,Id"),
                        {AMatchId}))
        return Failure{checkouts.LastError()};
    // The placeholder holds the place of a checkout someone else made, so the n-th part of each
    // member's text belongs to the n-th checkout of the match.
    const QString none = QStringLiteral("*,");
    for (checkouts.First(); !checkouts.Eof(); checkouts.Next()) {
        const int player = checkouts.AsInteger(QStringLiteral("PlayerId"));
        const QString shot = QString::number(checkouts.AsInteger(QStringLiteral("Outshot"))) + u',';
        const QString darts = QString::number(checkouts.AsInteger(QStringLiteral("Darts"))) + u',';
        // Each team over its own members: the right team may field more
        // players than the left.
        for (const auto& [team, other] : {std::pair{FTeam1.get(), FTeam2.get()}, std::pair{FTeam2.get(), FTeam1.get()}}) {
            const int members = std::clamp(team->Players(), 0, TQovTeamData::MaxMembers);
            for (int i = 0; i < members; ++i) {
                TQovPlayerStats& stats = team->Player(i)->PlayerStats();
                if (team->Player(i)->PlayerId() != player) {
                    stats.AddShotsText(none);
                    stats.AddLegsText(none);
                    continue;
                }
                stats.AddShotsText(shot);
                stats.AddLegsText(darts);
                team->Stats().AddShotsText(shot);
                team->Stats().AddLegsText(darts);
                other->Stats().AddShotsText(none);
                other->Stats().AddLegsText(none);
            }
        }
    }
    return {};
}

}  // namespace qov
