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
// A side not registered gives empty names; a failure when it cannot be read.
qov::Result<CheckoutNames> namesOf(int APlayerId, int AMatchType, qov::DbConnection& AConnection)
{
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

const TQovShotDarts* TQovShotDartsList::Dataline(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems[std::size_t(AIndex)].get() : nullptr;
}

qov::Result<void> TQovShotDartsList::FillShotsAndDarts(int AMatchId, qov::DbConnection& AConnection)
{
    namespace col = columns::dartsout;
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT * FROM DartsOut WHERE MatchId=? ORDER BY Legnum,Id"_s, {AMatchId}))
        return qov::Failure{query.LastError()};
    int lastPlayer = 0;
    CheckoutNames names;
    for (query.First(); !query.Eof(); query.Next()) {
        const int playerId = query.AsInteger(col::PlayerId);
        if (playerId != lastPlayer || query.RecNo() == 1) {
            const qov::Result<CheckoutNames> read = namesOf(playerId, query.AsInteger(col::MatchType), AConnection);
            if (!read)
                return qov::Failure{read.error()};
            names = read.value();
        }
        lastPlayer = playerId;
        Addrecord(playerId, query.AsInteger(col::Darts), query.AsInteger(col::Outshot), names.Player, names.Team);
    }
    return {};
}

}  // namespace qov
