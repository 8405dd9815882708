// The statistics of a stored team-of-four match of 17 legs for both teams:
// every member's figures, first nine and leg texts, and the team totals, in
// a file that holds other matches too.

#include "bench/support/BenchMatchFile.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeamData.h"
#include "storage/stats/QovPlayerStats.h"

using namespace qov;
using qov::bench::MatchFile;

namespace {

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
TeamMatch AddTeamMatch(DbConnection& ADb)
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
    stored.Match = CreateMatchlogEntry(QStringLiteral("Home v Away"), 2, 501, QDateTime::currentDateTime(), 0, 2, false, ADb).value();
    const QString won = QStringLiteral("100;401;140;261;180;81;41;40;40;0;");
    const QString lost = QStringLiteral("60;441;60;381;60;321;60;261;");
    for (int leg = 1; leg <= kTeamLegs; ++leg) {
        const int game = (leg - 1) % 16;
        const int winner = leg % 2;
        for (int side = 0; side < 2; ++side) {
            const int player = players[side][kOrder[game][side] - 1];
            ADb.Execute(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,Gridtext,"
                                       "FPointsleft,FDartsUsed,FGametype) VALUES (?,?,?,?,?,?,?,?,2)"),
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

void BM_TeamMatchStatsOfBothTeams(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState))
        return;
    const TeamMatch stored = AddTeamMatch(file.Db());
    for (auto _ : AState) {
        for (const int team : stored.Teams) {
            const Result<std::unique_ptr<TQovTeamData>> loaded =
                LoadTeamData(team, TSaveTeamtype::stFourFiveplayers, file.Db());
            if (!loaded) {
                AState.SkipWithError("the team could not be read");
                return;
            }
            TQovTeamData* entry = loaded.value().get();
            if (!entry->FillAllPlayerStats(stored.Match)) {
                AState.SkipWithError("statistics failed");
                return;
            }
            for (int i = 0; i < entry->Players(); ++i) {
                if (!entry->Player(i)->FillExtraStats(stored.Match)) {
                    AState.SkipWithError("statistics failed");
                    return;
                }
            }
            entry->FillTeamStats();
            benchmark::DoNotOptimize(entry->Stats().Points9());
        }
    }
}
BENCHMARK(BM_TeamMatchStatsOfBothTeams)->Unit(benchmark::kMillisecond);

}  // namespace
