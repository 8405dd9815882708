/*
 * Builds the list of a match's checkouts with the names of those who took them. FillShotsAndDarts
 * reads the checkout rows in leg order, has namesOf look up the player, pair or triple behind each
 * row and stores the result through Addrecord; callers then walk the list with Count and Dataline.
 */
#include "engine/stats/QovShotDarts.h"

#include "platform/DelphiFormat.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/stats/MatchStatsRows.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Player already carries the club's short name in brackets; Team holds the same short name alone,
// empty when the club has none.
struct CheckoutNames {
    QString Player;
    QString Team;
};

// " (<short name>)" when the club has a short name.
QString clubSuffix(const QString& AShortName)
{
    return AShortName.isEmpty() ? QString() : u" ("_s + AShortName + u')';
}

// The names of the side that took a checkout: a pair (match type 1), a
// triple (4) or a player.
// A side not registered gives empty names; a failure when it cannot be read.
qov::Result<CheckoutNames> namesOf(int APlayerId, int AMatchType, qov::DbConnection& AConnection)
{
    // APlayerId is the id of a pair or a triple for these two match types, so the match type must
    // be tested before the id is used for a lookup.
    if (AMatchType == 1) {
        TQovPairs pair;
        pair.SetConnection(AConnection);
        if (const qov::Result<void> filled = pair.FillPair(APlayerId, 0); !filled)
            return qov::Failure{filled.error()};
        const QString team = pair.Team().TeamShort();
        return CheckoutNames{
            qov::Format(u"%s/%s%s"_s, {pair.Player(0)->PName(), pair.Player(1)->PName(), clubSuffix(team)}), team};
    }
    if (AMatchType == 4) {
        TQovTeamData triple;
        triple.SetConnection(AConnection);
        if (const qov::Result<void> filled = triple.FillTheTeam(APlayerId, TSaveTeamtype::stTriples, true); !filled)
            return qov::Failure{filled.error()};
        const QString team = triple.Team().TeamShort();
        return CheckoutNames{triple.GetPlayerNamesFormated(TPairformat::pfFirstletterLastname) + clubSuffix(team),
                             team};
    }
    TQovPlayer player;
    player.SetConnection(AConnection);
    if (const qov::Result<bool> read = player.LoadStoredPlayer(APlayerId); !read)
        return qov::Failure{read.error()};
    const QString team = player.Team().TeamShort();
    return CheckoutNames{player.PName() + clubSuffix(team), team};
}

}  // namespace

void TQovShotDartsList::Addrecord(int APlayerId, int ADarts, int AShot, const QString& APlayer,
                                  const QString& ATeam)
{
    auto item = std::make_unique<TQovShotDarts>();
    item->PlayerId = APlayerId;
    item->Darts = ADarts;
    item->Shot = AShot;
    item->Player = APlayer;
    item->Team = ATeam;
    FItems.push_back(std::move(item));
}

// The list keeps ownership. Each item is allocated on its own, so a returned pointer stays valid
// when later records make the vector grow.
const TQovShotDarts* TQovShotDartsList::Dataline(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems[std::size_t(AIndex)].get() : nullptr;
}

// Appends to what the list already holds, so a second match needs a fresh list. When a name cannot
// be read, the checkouts added before it remain.
qov::Result<void> TQovShotDartsList::FillShotsAndDarts(int AMatchId, qov::DbConnection& AConnection)
{
    const qov::Result<std::vector<TCheckoutRow>> checkouts =
        ReadMatchCheckouts(AConnection, AMatchId, 0, TCheckoutOrder::ByLeg);
    if (!checkouts)
        return qov::Failure{checkouts.error()};
    int lastPlayer = 0;
    CheckoutNames names;
    for (std::size_t i = 0; i < checkouts.value().size(); ++i) {
        const TCheckoutRow& checkout = checkouts.value()[i];
        // Names are read again only when the id changes from one row to the next: ids 5, 5, 8, 5
        // cost three lookups. The test for the first row is needed because an id of 0 would equal
        // the starting value of lastPlayer.
        if (checkout.PlayerId != lastPlayer || i == 0) {
            const qov::Result<CheckoutNames> read = namesOf(checkout.PlayerId, checkout.MatchType, AConnection);
            if (!read)
                return qov::Failure{read.error()};
            names = read.value();
        }
        lastPlayer = checkout.PlayerId;
        Addrecord(checkout.PlayerId, checkout.Darts, checkout.Outshot, names.Player, names.Team);
    }
    return {};
}

}  // namespace qov
