#pragma once

#include "domain/util/QovOrdertype.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace qov {

class DbConnection;
class DbQuery;
class TQovPlayer;

// Who plays one leg of a team match: the places of the home and the away
// player in their team entries (counted from 1), or, for the deciding leg,
// their player ids. 0 means not known.
class TQovTeamOrder {
public:
    explicit TQovTeamOrder(DbConnection& AConnection);
    ~TQovTeamOrder();
    TQovTeamOrder(const TQovTeamOrder&) = delete;
    TQovTeamOrder& operator=(const TQovTeamOrder&) = delete;

    // The places of the two players of leg ALegnum by the playing order: the
    // four-player order repeats after game 16 (leg 17 is game 1), the Six
    // Nations order is the one of the player type. Both 0 when the order
    // has no such game or the connection is not open.
    Result<void> FillWhoIsPlayingThisLeg(int ALegnum, int APlayertype, TOrdertype AOrdertype);
    // The player ids of the deciding leg of the match; both 0 when none was
    // stored or the connection is not open.
    Result<void> FillWhoPlayedLastLegInTeamMatch(int AMatchId);

    int PlayerLeft() const { return FPlayerLeft; }
    void SetPlayerLeft(int AValue) { FPlayerLeft = AValue; }
    int PlayerRight() const { return FPlayerRight; }
    void SetPlayerRight(int AValue) { FPlayerRight = AValue; }
    DbConnection& Connection() const { return FConnection; }
    // The player records of the two sides, AIndex 0 and 1; null for any
    // other index. The readers fill only the two numbers.
    TQovPlayer* Player(int AIndex) const;

private:
    DbConnection& FConnection;
    int FPlayerLeft = 0;
    int FPlayerRight = 0;
    std::array<std::unique_ptr<TQovPlayer>, 2> FPlayer;
};

// The whole playing order of a team match, one TQovTeamOrder per game, and
// the players of its deciding leg, read on the connection it is given.
class TQovTeamOrders {
public:
    // Lastleg holds the deciding leg's players of AMatchId when it is above 0.
    TQovTeamOrders(int AMatchId, DbConnection& AConnection);
    ~TQovTeamOrders();
    TQovTeamOrders(const TQovTeamOrders&) = delete;
    TQovTeamOrders& operator=(const TQovTeamOrders&) = delete;

    // Reads every game of the order (of the player type for Six Nations) in
    // game order.
    Result<void> FillWhoPlayed(int APlayertype, TOrdertype AOrdertype);
    // The order of game ALegnum; null below 1 or above Legs.
    TQovTeamOrder* WhoIsPlayingThisLeg(int ALegnum) const;

    int Legs() const { return static_cast<int>(FOrders.size()); }
    TQovTeamOrder& Lastleg() const { return *FLastleg; }

private:
    DbConnection& FConnection;
    std::vector<std::unique_ptr<TQovTeamOrder>> FOrders;
    std::unique_ptr<TQovTeamOrder> FLastleg;
};

// The two players chosen for the deciding leg of a team match, one row of
// TeamMatchLog per match.
class TQovFinalTeamleg {
public:
    void Clear();

    // Clears, then reads the match's row; nothing more without one.
    Result<void> Load(int AMatchId, DbConnection& AConnection);
    // Writes the object into the match's row (appended when missing).
    Result<void> Save(int AMatchId, DbConnection& AConnection);

    int MathcId() const { return FMathcId; }
    void SetMathcId(int AValue) { FMathcId = AValue; }
    int Player1() const { return FPlayer1; }
    void SetPlayer1(int AValue) { FPlayer1 = AValue; }
    int Player2() const { return FPlayer2; }
    void SetPlayer2(int AValue) { FPlayer2 = AValue; }
    int TeamId1() const { return FTeamId1; }
    void SetTeamId1(int AValue) { FTeamId1 = AValue; }
    int TeamId2() const { return FTeamId2; }
    void SetTeamId2(int AValue) { FTeamId2 = AValue; }
    int Matchnum() const { return FMatchnum; }
    void SetMatchnum(int AValue) { FMatchnum = AValue; }

private:
    int FMathcId = 0;
    int FPlayer1 = 0;
    int FPlayer2 = 0;
    int FTeamId1 = 0;
    int FTeamId2 = 0;
    int FMatchnum = 0;
};

// The game number of the deciding leg of a team-of-four match.
inline constexpr int DecidingLegNumber = 17;

// Fills AOrder (a new one on AConnection when null) with the
// players of leg ALegnum of a match of the game type: the Six Nations order
// for a Six Nations match, the four-player order for every other team match.
// A failure when the order cannot be read.
Result<std::unique_ptr<TQovTeamOrder>> GetTeamLegOrder(std::unique_ptr<TQovTeamOrder> AOrder, int AGametype, int ALegnum,
                                               int APlayertype, DbConnection& AConnection);

// Stores the two players and the two team entries of the deciding leg of a
// match (game 17).
Result<void> SaveFinalTeamLeg(int APlayer1, int APlayer2, int AMatchId, int ATeamId1, int ATeamId2,
                              DbConnection& AConnection);

// The condition on FLegnum of the legs that the player at APosition of the
// home (ALeftSide) or away team plays by the four-player order, with the
// deciding leg when AWithDecidingLeg and the match's deciding leg names
// APlayerId: "FLegnum IN (0,1,6,11,16,17)". Leg 0 keeps the list valid for a
// place without games.
Result<QString> GetPlayerLegFilter(int APosition, int AMatchId, int APlayerId, bool ALeftSide, bool AWithDecidingLeg,
                                   DbConnection& AConnection);

}  // namespace qov
