// A stored team-of-four match of 17 legs for the benchmarks: two entries of
// four players, every leg's two rows, the checkouts and the players'
// statistics rows, stored as the score windows store them.

#pragma once

#include "platform/DbConnection.h"
#include "storage/records/QovMatchlog.h"

#include <QDateTime>

namespace qov::bench {

constexpr int kTeamLegs = 17;
// The places of the home and the away player of games 1 to 16.
constexpr int kOrder[16][2] = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {2, 2}, {1, 4}, {4, 1}, {3, 3},
                               {4, 4}, {1, 1}, {2, 3}, {3, 2}, {1, 3}, {2, 4}, {3, 1}, {4, 2}};

struct TeamMatch {
    int Match = 0;
    int Teams[2] = {0, 0};
};

// Two entries of four players and a 17-leg match between them, stored as
// the score windows store it.
inline TeamMatch AddTeamMatch(qov::DbConnection& ADb)
{
    TeamMatch stored;
    int players[2][4];
    for (int side = 0; side < 2; ++side) {
        for (int place = 0; place < 4; ++place) {
            ADb.Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname) VALUES (?,'Team','Player')"),
                        {QStringLiteral("Player %1").arg(side * 4 + place)});
            players[side][place] = int(ADb.LastInsertId());
        }
        ADb.Execute(QStringLiteral("INSERT INTO FourPersTeam (Player1,Player2,Player3,Player4,Display) "
                                   "VALUES (?,?,?,?,'Team')"),
                    {players[side][0], players[side][1], players[side][2], players[side][3]});
        stored.Teams[side] = int(ADb.LastInsertId());
    }
    stored.Match =
        qov::CreateMatchlogEntry(QStringLiteral("Home v Away"), 2, 501, QDateTime::currentDateTime(), 0, 2, false, ADb)
            .value();
    const QString won = QStringLiteral("100;401;140;261;180;81;41;40;40;0;");
    const QString lost = QStringLiteral("60;441;60;381;60;321;60;261;");
    for (int leg = 1; leg <= kTeamLegs; ++leg) {
        const int game = (leg - 1) % 16;
        const int winner = leg % 2;
        for (int side = 0; side < 2; ++side) {
            const int player = players[side][kOrder[game][side] - 1];
            ADb.Execute(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,Gridtext,"
                                       "FPointsleft,FDartsUsed,FGametype,FMatchType,FPlayerName) "
                                       "VALUES (?,?,?,?,?,?,?,?,2,2,'Team Player')"),
                        {stored.Match, leg, side, player, stored.Teams[side], side == winner ? won : lost,
                         side == winner ? 0 : 261, side == winner ? 15 : 12});
            if (side == winner)
                ADb.Execute(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Legnum,Darts,Outshot) "
                                           "VALUES (?,?,?,15,40)"),
                            {stored.Match, player, leg});
        }
    }
    for (int side = 0; side < 2; ++side)
        for (const int player : players[side])
            ADb.Execute(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,"
                                       "Tons,Tonplus,Maxs) VALUES (?,?,1500,48,4,2,2,2,2)"),
                        {stored.Match, player});
    return stored;
}

}  // namespace qov::bench
