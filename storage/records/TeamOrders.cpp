/*
 * Finds out who plays which leg of a team match, from stored playing orders and from the match
 * log. One order object queries for a single leg at a time, while the collection reads a whole
 * order once and then answers from memory by position. The deciding leg comes from the match log,
 * where the two numbers are player ids and not places in a team. The free functions at the end
 * pick the order by game type, store the deciding leg and turn a player's games into a condition
 * on leg numbers.
 */
#include "storage/records/TeamOrders.h"

#include "domain/scoring/MatchFormats.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/records/QovPlayer.h"

namespace qov {

namespace {

// The four-player order has 16 games and starts again after them.
constexpr int kFourPlayerGames = 16;

// Readers and Save both add ORDER BY ID to this text, so they settle on the same row, the lowest
// ID, if a match has more than one.
const QString kSelectFinalLeg =
    QStringLiteral("SELECT * FROM %1 WHERE MatchId=:MatchId").arg(tables::TeamMatchLog);

// Six Nations has a table of its own; every other order type falls through to TeamPlayorder.
QLatin1StringView OrderTable(TOrdertype AOrdertype)
{
    return AOrdertype == TOrdertype::otSixNations ? tables::NationPlayorder : tables::TeamPlayorder;
}

}  // namespace

TQovTeamOrder::TQovTeamOrder(DbConnection& AConnection)
    : FConnection(AConnection)
{
    // Both player objects exist from construction on, so Player(0) and Player(1) are never null.
    for (auto& player : FPlayer) {
        player = std::make_unique<TQovPlayer>();
        player->SetConnection(AConnection);
    }
}

// Defined here because the header only declares TQovPlayer, and the unique_ptr members need the
// full type to delete it.
TQovTeamOrder::~TQovTeamOrder() = default;

TQovPlayer* TQovTeamOrder::Player(int AIndex) const
{
    // The range is checked on the int, before the cast: -1 would otherwise turn into a huge index.
    if (AIndex < 0 || AIndex >= static_cast<int>(FPlayer.size()))
        return nullptr;
    return FPlayer[static_cast<std::size_t>(AIndex)].get();
}

Result<void> TQovTeamOrder::FillWhoIsPlayingThisLeg(int ALegnum, int APlayertype, TOrdertype AOrdertype)
{
    // Reset before the first return, so a closed connection, a failed query or a missing game
    // leaves zeros and not the players of the leg asked for before.
    FPlayerLeft = 0;
    FPlayerRight = 0;
    // A closed connection counts as success here; the caller sees it only as two zeros.
    if (!FConnection.Connected())
        return {};
    QString sql = QStringLiteral("SELECT Player1,Player2 FROM %1 WHERE Matchno=:Matchno").arg(OrderTable(AOrdertype));
    DbParams params;
    if (AOrdertype == TOrdertype::otFourPlayers) {
        // The remainder runs from 0 to 15 but games count from 1, so 0 stands for game 16: leg 16
        // gives 0 and becomes 16, leg 17 gives 1, leg 35 gives 3.
        const int game = ALegnum % kFourPlayerGames;
        params.bind(QStringLiteral("Matchno"), game == 0 ? kFourPlayerGames : game);
    } else {
        // The leg number is used as it is, without wrapping, so a leg past the end of the stored
        // order finds no row and leaves both places 0.
        params.bind(QStringLiteral("Matchno"), ALegnum);
        sql += QStringLiteral(" AND Playertype=:Playertype");
        params.bind(QStringLiteral("Playertype"), APlayertype);
    }
    DbQuery query(&FConnection);
    // The sort is added last because the Playertype condition, when there is one, has to stand
    // before it.
    if (!query.Open(sql + QStringLiteral(" ORDER BY ID"), params))
        return Failure{query.LastError()};
    if (!query.IsEmpty()) {
        FPlayerLeft = query.AsInteger(QStringLiteral("Player1"));
        FPlayerRight = query.AsInteger(QStringLiteral("Player2"));
    }
    return {};
}

Result<void> TQovTeamOrder::FillWhoPlayedLastLegInTeamMatch(int AMatchId)
{
    FPlayerLeft = 0;
    FPlayerRight = 0;
    if (!FConnection.Connected())
        return {};
    DbQuery query(&FConnection);
    if (!query.Open(kSelectFinalLeg + QStringLiteral(" ORDER BY ID"), DbParams().bind(QStringLiteral("MatchId"), AMatchId)))
        return Failure{query.LastError()};
    // Without a stored row the zeros set above stay and the call still succeeds.
    if (!query.IsEmpty()) {
        FPlayerLeft = query.AsInteger(QStringLiteral("Player1"));
        FPlayerRight = query.AsInteger(QStringLiteral("Player2"));
    }
    return {};
}

TQovTeamOrders::TQovTeamOrders(int AMatchId, DbConnection& AConnection)
    : FConnection(AConnection)
    , FLastleg(std::make_unique<TQovTeamOrder>(AConnection))
{
    // A constructor has no Result to return, so the outcome is dropped; after a failed read
    // Lastleg holds two zeros, just as for a match with no deciding leg stored.
    if (AMatchId > 0)
        static_cast<void>(FLastleg->FillWhoPlayedLastLegInTeamMatch(AMatchId));
}

TQovTeamOrders::~TQovTeamOrders() = default;

Result<void> TQovTeamOrders::FillWhoPlayed(int APlayertype, TOrdertype AOrdertype)
{
    // Emptied before the query, so after a failure Legs() is 0 and no game of an earlier order can
    // be taken for the new one.
    FOrders.clear();
    DbQuery query(&FConnection);
    QString sql = QStringLiteral("SELECT Player1,Player2 FROM %1").arg(OrderTable(AOrdertype));
    DbParams params;
    // Only the Six Nations order is split by player type; for other orders APlayertype has no
    // effect.
    if (AOrdertype == TOrdertype::otSixNations) {
        sql += QStringLiteral(" WHERE Playertype=:Playertype");
        params.bind(QStringLiteral("Playertype"), APlayertype);
    }
    // WhoIsPlayingThisLeg goes by position and Matchno is not kept, so the rows must come in game
    // order, one for each game, counted from 1 without gaps.
    if (!query.Open(sql + QStringLiteral(" ORDER BY Matchno,ID"), params))
        return Failure{query.LastError()};
    FOrders.reserve(static_cast<std::size_t>(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next()) {
        auto order = std::make_unique<TQovTeamOrder>(FConnection);
        order->SetPlayerLeft(query.AsInteger(QStringLiteral("Player1")));
        order->SetPlayerRight(query.AsInteger(QStringLiteral("Player2")));
        FOrders.push_back(std::move(order));
    }
    return {};
}

// Leg 1 is at index 0. Nothing wraps here: with 16 games loaded, leg 17 gives null, where
// FillWhoIsPlayingThisLeg would give game 1. The pointer stays owned by this object and is dead
// after the next FillWhoPlayed.
TQovTeamOrder* TQovTeamOrders::WhoIsPlayingThisLeg(int ALegnum) const
{
    if (ALegnum < 1 || ALegnum > Legs())
        return nullptr;
    return FOrders[static_cast<std::size_t>(ALegnum - 1)].get();
}

void TQovFinalTeamleg::Clear()
{
    FMathcId = 0;
    FPlayer1 = 0;
    FPlayer2 = 0;
    FTeamId1 = 0;
    FTeamId2 = 0;
    FMatchnum = 0;
}

Result<void> TQovFinalTeamleg::Load(int AMatchId, DbConnection& AConnection)
{
    // With everything at 0 first, a MathcId() of 0 after a successful load tells the caller that
    // no row was found.
    Clear();
    DbQuery query(&AConnection);
    if (!query.Open(kSelectFinalLeg + QStringLiteral(" ORDER BY ID"), DbParams().bind(QStringLiteral("MatchId"), AMatchId)))
        return Failure{query.LastError()};
    if (!query.IsEmpty()) {
        FMathcId = query.AsInteger(QStringLiteral("MatchId"));
        FMatchnum = query.AsInteger(QStringLiteral("Matchno"));
        FPlayer1 = query.AsInteger(QStringLiteral("Player1"));
        FPlayer2 = query.AsInteger(QStringLiteral("Player2"));
        FTeamId1 = query.AsInteger(QStringLiteral("TeamId1"));
        FTeamId2 = query.AsInteger(QStringLiteral("TeamId2"));
    }
    return {};
}

Result<void> TQovFinalTeamleg::Save(int AMatchId, DbConnection& AConnection)
{
    // Unlike the order readers, which pass over a closed connection quietly, a write stops with
    // the failure of this check.
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbQuery query(&AConnection);
    if (!query.Open(kSelectFinalLeg + QStringLiteral(" ORDER BY ID"), DbParams().bind(QStringLiteral("MatchId"), AMatchId)))
        return WriteFailed(query.LastError());
    // The row set just opened decides: a row found is overwritten, an empty set gets a new row,
    // which keeps one row per match.
    query.EditOrAppend();
    // The id comes from the argument, the same one the query used, and not from FMathcId, so the
    // row stays under the match it was looked up by.
    query.SetValue(QStringLiteral("MatchId"), AMatchId);
    query.SetValue(QStringLiteral("Matchno"), FMatchnum);
    query.SetValue(QStringLiteral("Player1"), FPlayer1);
    query.SetValue(QStringLiteral("Player2"), FPlayer2);
    query.SetValue(QStringLiteral("TeamId1"), FTeamId1);
    query.SetValue(QStringLiteral("TeamId2"), FTeamId2);
    if (!query.Post())
        return WriteFailed(query.LastError());
    return {};
}

Result<std::unique_ptr<TQovTeamOrder>> GetTeamLegOrder(std::unique_ptr<TQovTeamOrder> AOrder, int AGametype,
                                                       int ALegnum, int APlayertype, DbConnection& AConnection)
{
    // The caller hands over ownership and gets the object back in the result; on failure it is
    // destroyed with this call. An object passed in goes on using its own connection, AConnection
    // serves only a new one.
    if (!AOrder)
        AOrder = std::make_unique<TQovTeamOrder>(AConnection);
    const TOrdertype ordertype = AGametype == static_cast<int>(TGameType::gtSixNations) ? TOrdertype::otSixNations
                                                                                          : TOrdertype::otFourPlayers;
    if (const Result<void> filled = AOrder->FillWhoIsPlayingThisLeg(ALegnum, APlayertype, ordertype); !filled)
        return Failure{filled.error()};
    return AOrder;
}

Result<void> SaveFinalTeamLeg(int APlayer1, int APlayer2, int AMatchId, int ATeamId1, int ATeamId2,
                              DbConnection& AConnection)
{
    // Save writes every field, so all six are set here; one left out would overwrite the stored
    // value with 0.
    TQovFinalTeamleg finalLeg;
    finalLeg.SetMathcId(AMatchId);
    finalLeg.SetMatchnum(DecidingLegNumber);
    finalLeg.SetPlayer1(APlayer1);
    finalLeg.SetPlayer2(APlayer2);
    finalLeg.SetTeamId1(ATeamId1);
    finalLeg.SetTeamId2(ATeamId2);
    return finalLeg.Save(AMatchId, AConnection);
}

Result<QString> GetPlayerLegFilter(int APosition, int AMatchId, int APlayerId, bool ALeftSide, bool AWithDecidingLeg,
                                   DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    // Starting with a number lets each later one be added with a comma in front, with no special
    // case for the first.
    QString filter = QStringLiteral("FLegnum IN (0");
    DbQuery games(&AConnection);
    // A column name cannot be a bound parameter, so the side's column goes in through arg, while
    // the position is bound.
    if (!games.Open(QStringLiteral("SELECT Matchno FROM %1 WHERE %2=:Position ORDER BY ID")
                        .arg(tables::TeamPlayorder, ALeftSide ? QStringLiteral("Player1") : QStringLiteral("Player2")),
                    DbParams().bind(QStringLiteral("Position"), APosition)))
        return Failure{games.LastError()};
    for (games.First(); !games.Eof(); games.Next())
        filter += u',' + QString::number(games.AsInteger(QStringLiteral("Matchno")));
    if (AWithDecidingLeg) {
        TQovFinalTeamleg finalLeg;
        if (const Result<void> loaded = finalLeg.Load(AMatchId, AConnection); !loaded)
            return Failure{loaded.error()};
        // The MathcId test has to come first: without a stored row both players are 0, and an
        // APlayerId of 0 would match them.
        if (finalLeg.MathcId() != 0 && (APlayerId == finalLeg.Player1() || APlayerId == finalLeg.Player2()))
            filter += u',' + QString::number(DecidingLegNumber);
    }
    return QString(filter + u')');
}

}  // namespace qov
