#include "engine/stats/QovShotDarts.h"

#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"
#include "storage/db/ColumnNames.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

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
CheckoutNames namesOf(int APlayerId, int AMatchType, qov::DbConnection& AConnection)
{
    if (AMatchType == 1) {
        TQovPairs pair;
        pair.SetConnection(AConnection);
        pair.FillPair(APlayerId, 0);
        const QString team = pair.Team().TeamShort();
        return {qov::Format(u"%s/%s%s"_s, {pair.Player(0)->PName(), pair.Player(1)->PName(), clubSuffix(team)}),
                team};
    }
    if (AMatchType == 4) {
        TQovTeamData triple;
        triple.SetConnection(AConnection);
        triple.FillTheTeam(APlayerId, TSaveTeamtype::stTriples, true);
        const QString team = triple.Team().TeamShort();
        return {triple.GetPlayerNamesFormated(TPairformat::pfFirstletterLastname) + clubSuffix(team), team};
    }
    TQovPlayer player;
    player.SetConnection(AConnection);
    // An unregistered player gives an empty name.
    static_cast<void>(player.LoadPlayerFromDatabase(APlayerId));
    const QString team = player.Team().TeamShort();
    return {player.PName() + clubSuffix(team), team};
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

const TQovShotDarts* TQovShotDartsList::Dataline(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems[std::size_t(AIndex)].get() : nullptr;
}

void TQovShotDartsList::FillShotsAndDarts(int AMatchId, qov::DbConnection& AConnection)
{
    namespace col = columns::dartsout;
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT * FROM DartsOut WHERE MatchId=? ORDER BY Legnum,Id"_s, {AMatchId}))
        return;
    int lastPlayer = 0;
    CheckoutNames names;
    for (query.First(); !query.Eof(); query.Next()) {
        const int playerId = query.AsInteger(col::PlayerId);
        if (playerId != lastPlayer || query.RecNo() == 1)
            names = namesOf(playerId, query.AsInteger(col::MatchType), AConnection);
        lastPlayer = playerId;
        Addrecord(playerId, query.AsInteger(col::Darts), query.AsInteger(col::Outshot), names.Player, names.Team);
    }
}

}  // namespace qov
