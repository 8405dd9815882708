/*
 * Puts practice players on the strip or clears them, derives the enabled controls from the game
 * state and gets new match ids from the practice log. The functions keep no state of their own;
 * the strip carries it. Showing a player asks for a repaint, while clearing leaves that to the
 * caller.
 */
#include "engine/scoring/RoundTheBoardSides.h"

#include "domain/board/TopPanelData.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovPracticelog.h"
#include "storage/records/QovTeam.h"

namespace qov {

namespace {

void ClearSide(TQovTopPanelData& AStrip, int ASide)
{
    (ASide == 0 ? AStrip.Teams.Leftvalue : AStrip.Teams.Rightvalue).clear();
    (ASide == 0 ? AStrip.Players.Leftvalue : AStrip.Players.Rightvalue).clear();
    AStrip.PlayerIds.SetValue(ASide, 0);
}

}  // namespace

void ClearRtbSideNames(TQovTopPanelData& AStrip, int AWhich)
{
    if (AWhich == 0 || AWhich == 2)
        ClearSide(AStrip, 0);
    if (AWhich == 1 || AWhich == 2)
        ClearSide(AStrip, 1);
}

Result<void> ShowRtbPlayer(int APlayerId, TQovTopPanelData& AStrip, int ASide, DbConnection& AConnection)
{
    if (APlayerId <= 0)
        return {};
    TQovPlayer player;
    player.SetConnection(AConnection);
    // A player who is not registered is an empty side.
    if (const Result<bool> read = player.LoadStoredPlayer(APlayerId); !read)
        return Failure{read.error()};
    // Any side other than 0 counts as the right one, unlike in the clearing function, where 2
    // means both.
    const int side = ASide == 0 ? 0 : 1;
    QString& team = side == 0 ? AStrip.Teams.Leftvalue : AStrip.Teams.Rightvalue;
    // Cleared first, so a player without a team does not keep the previous player's team name.
    team.clear();
    (side == 0 ? AStrip.Players.Leftvalue : AStrip.Players.Rightvalue) = player.PName();
    if (player.Team().TeamName().toUpper() != QStringLiteral("NO TEAM"))
        team = player.Team().TeamName();
    AStrip.PlayerIds.SetValue(side, player.PlayerId());
    AStrip.Repaint();
    return {};
}

TRtbEnabled RtbEnabledInState(int AState)
{
    const auto in = [AState](std::initializer_list<int> AStates) {
        for (const int state : AStates)
            if (state == AState)
                return true;
        return false;
    };
    // The order is left panel, right panel, hit input. State 2 enables only the input, 3 only the
    // left panel, 4 only the right one, and a state outside 0 to 5 nothing.
    return {in({0, 1, 3, 5}), in({1, 4, 5}), in({0, 1, 2, 5})};
}

Result<int> NewRtbMatchId(int APlayer1, int APlayer2, DbConnection& AConnection)
{
    return TQovPracticelog(AConnection).GetNewMatchId(APlayer1, APlayer2, TPracticetype::ptRoundTheBoard);
}

}  // namespace qov
