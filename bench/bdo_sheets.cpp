// A stored county match of 12 games, best of 3 legs, written as the BDO
// team sheet in a PDF file: the match read, the sheet planned and painted.

#include "bench/support/BenchMatchFile.h"
#include "storage/records/QovMatchlog.h"
#include "ui/print/BdoSheetPrint.h"

#include <QDateTime>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace qov;
using qov::bench::MatchFile;

namespace {

// Besides sizing the loops, this number is stored as the players of each entry and as FBestOfSets
// of each leg.
constexpr int kGames = 12;

// Two county entries of 12 players and their match, each game won 2-1 by
// alternating sides, with the players' statistics rows.
int AddCountyMatch(DbConnection& ADb)
{
    int entries[2] = {0, 0};
    // Kept by side and place, because the legs and statistics below need the ids again: the two
    // players with the same place meet in one game.
    int players[2][kGames];
    for (int side = 0; side < 2; ++side) {
        for (int place = 0; place < kGames; ++place) {
            ADb.Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname) VALUES (?,'County','Player')"),
                        {QStringLiteral("County Player %1").arg(side * kGames + place)});
            players[side][place] = int(ADb.LastInsertId());
        }
        ADb.Execute(QStringLiteral("INSERT INTO CountyTeam (DisplayName,Players) VALUES (?,?)"),
                    {side == 0 ? QStringLiteral("Home") : QStringLiteral("Away"), kGames});
        entries[side] = int(ADb.LastInsertId());
        // A column name cannot be bound as a parameter, so the number of the place goes into the
        // statement text, while the ids are bound. Place 0 fills Player1.
        for (int place = 0; place < kGames; ++place)
            ADb.Execute(QStringLiteral("UPDATE CountyTeam SET Player%1=? WHERE Id=?").arg(place + 1),
                        {players[side][place], entries[side]});
    }
    const int match =
        CreateMatchlogEntry(QStringLiteral("Home v Away"), 2, 501, QDateTime::currentDateTime(), 0, 3, false, ADb)
            .value();
    // Pairs of the score thrown and the points left, from 501: 100 leaves 401, 140 leaves 261, 180
    // leaves 81, 41 leaves 40 and 40 leaves 0. These five visits are the 15 darts stored for the
    // winner.
    const QString won = QStringLiteral("100;401;140;261;180;81;41;40;40;0;");
    // Four visits of 60 leave 261, which has to agree with the 12 darts and the 261 points stored
    // for the loser.
    const QString lost = QStringLiteral("60;441;60;381;60;321;60;261;");
    int leg = 0;
    for (int game = 0; game < kGames; ++game)
        for (int l = 0; l < 3; ++l) {
            // Legs are numbered through the whole match, not within a game: game 0 has the legs 1
            // to 3, game 1 begins with leg 4, and the last is 36.
            ++leg;
            // The middle leg goes to the other side, which makes each game 2-1. In game 0 the
            // winners are 0, 1, 0, in game 1 they are 1, 0, 1.
            const int winner = (game + (l == 1 ? 1 : 0)) % 2;
            for (int side = 0; side < 2; ++side)
                ADb.Execute(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,"
                                           "Gridtext,FPointsleft,FDartsUsed,FGametype,FMatchType,FIsSetActive,"
                                           "FBestOfLegs,FBestOfSets) VALUES (?,?,?,?,?,?,?,?,3,2,-1,3,?)"),
                            {match, leg, side, players[side][game], entries[side], side == winner ? won : lost,
                             side == winner ? 0 : 261, side == winner ? 15 : 12, kGames});
        }
    // The totals follow from the two leg texts for a player with two legs won and one lost: 2 *
    // 501 + 240 = 1242 points and 2 * 15 + 12 = 42 darts. A change to those texts needs new totals
    // here.
    for (int side = 0; side < 2; ++side)
        for (const int player : players[side])
            ADb.Execute(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,"
                                       "Tons,Tonplus,Maxs) VALUES (?,?,1242,42,3,2,2,2,2)"),
                        {match, player});
    return match;
}

void BM_CountyBdoSheetPdf(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState))
        return;
    // The match is stored once before the loop; each pass then reads it again and writes the sheet
    // to the same path.
    const int match = AddCountyMatch(file.Db());
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("county.pdf"));
    for (auto _ : AState) {
        if (!PrintBDOSheetToPDF(match, false, pdf, file.Db())) {
            AState.SkipWithError("the sheet could not be written");
            return;
        }
    }
}
BENCHMARK(BM_CountyBdoSheetPdf)->Unit(benchmark::kMillisecond);

}  // namespace
