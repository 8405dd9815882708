// The averages by match and the Six Nations table over a file of 10,000
// matches, and a table of 1,000 rows printed to PDF and written to a
// workbook.
//   singles: 10,000 men's singles matches among 400 players (50 matches
//            each), a checkout of 100 or more in every tenth match;
//   Six Nations: 1,000 men's Six Nations matches of six teams, five players
//            a side.

#include "bench/support/BenchMatchFile.h"
#include "domain/print/TablePrintPlan.h"
#include "engine/files/GridWorkbook.h"
#include "ui/print/NicePreview.h"
#include "ui/print/TablePrintout.h"
#include "ui/stats/AveragesByMatchWindow.h"
#include "ui/stats/SixNationsWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QComboBox>
#include <QTemporaryDir>

using namespace qov;
using qov::bench::MatchFile;

namespace {

// The singles matches take the ids 1 to 10000, and the Six Nations matches follow from 10001 on,
// so the two sets share one Matchlog without clashing.
constexpr int kMatches = 10000;
constexpr int kPlayers = 400;
constexpr int kNationsMatches = 1000;

// The file is built on the first call and kept in a static for the rest of the run, so the singles
// and Six Nations measurements share its rows and neither pays for the filling in its timed loop.
// The static owns the file; callers only borrow the pointer and must not delete it.
MatchFile* AveragesByMatchFile(benchmark::State& AState)
{
    static std::unique_ptr<MatchFile> file;
    if (!file) {
        file = std::make_unique<MatchFile>();
        if (!file->FillOtherMatches(AState, 0))
            return nullptr;
        DbConnection& db = file->Db();
        // Tens of thousands of rows go in under one transaction, as a commit for each statement
        // would make the preparation very slow.
        DbTransaction transaction(db);
        for (int team = 1; team <= 6; ++team)
            db.Execute(QStringLiteral("INSERT INTO Teams (Id,Name,ShortName) VALUES (?,?,?)"),
                       {team, QStringLiteral("Team %1").arg(team), QStringLiteral("T%1").arg(team)});
        // 1 + player % 6 stays within the six teams inserted above: player 5 goes to team 6,
        // player 6 to team 1.
        for (int player = 1; player <= kPlayers; ++player)
            db.Execute(QStringLiteral("INSERT INTO Players (Id,Name,Team,Playertype) VALUES (?,?,?,0)"),
                       {player, QStringLiteral("Player %1").arg(player), 1 + player % 6});
        for (int match = 1; match <= kMatches; ++match) {
            db.Execute(QStringLiteral("INSERT INTO Matchlog (Id,Title,TheDate,Matchtype,Gametype,Playertype) "
                                      "VALUES (?,'Singles',datetime('2026-01-01','+'||(?%300)||' days'),0,0,0)"),
                       {match, match});
            // Left and right can never be the same player: that would need 6 * match + 3 to be a
            // multiple of 400, and it is odd. Match 400 pairs player 1 with player 4 (1 + 2803 %
            // 400). Since 7 and 400 share no factor, each player is 25 times on the left and 25
            // times on the right.
            const int left = 1 + match % kPlayers;
            const int right = 1 + (match * 7 + 3) % kPlayers;
            db.Execute(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,LegsWon,Tons,"
                                      "TonPlus,Maxs) VALUES (?,?,?,150,7,4,3,1,0),(?,?,?,160,7,3,2,0,1)"),
                       {match, left, 2000 + match % 500, match, right, 1800 + match % 400});
            // The checkout goes to the left player, who has the 4 won legs of the 7. Match 10
            // gives 110, match 60 gives 160 and match 70 starts again at 100.
            if (match % 10 == 0)
                db.Execute(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,MatchType) "
                                          "VALUES (?,?,15,?,0)"),
                           {match, left, 100 + match % 70});
        }
        for (int match = 1; match <= kNationsMatches; ++match) {
            const int id = kMatches + match;
            db.Execute(QStringLiteral("INSERT INTO Matchlog (Id,Title,Matchtype,Gametype,Playertype) "
                                      "VALUES (?,'Nations',2,4,0)"),
                       {id});
            for (int side = 0; side < 2; ++side) {
                // The sides are three apart in a ring of six, so a team never meets itself: match
                // 1 has team 2 against team 5.
                const int team = 1 + (match + 3 * side) % 6;
                // The same team comes back in many matches and its id is the key here, so repeated
                // inserts are ignored.
                db.Execute(QStringLiteral("INSERT OR IGNORE INTO FourPersTeam (Id,TeamId,Playertype) VALUES (?,?,0)"),
                           {team, team});
                db.Execute(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FTeamId,FGametype,FMatchtype,FLegnum) "
                                          "VALUES (?,?,4,2,1)"),
                           {id, team});
                // Ids step by six from the team number, so two teams never share a player. Team 2
                // in match 1 fields the players 32, 38, 44, 50 and 56. The highest id is 90, well
                // inside the 400 players inserted above.
                for (int place = 0; place < 5; ++place)
                    db.Execute(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,"
                                              "LegsWon,Tons,TonPlus,Maxs,BestShot) VALUES (?,?,?,60,3,?,1,0,0,80)"),
                               {id, team + 6 * (place + 5 * (match % 3)), 900 + place * 10, (place + side) % 3});
            }
        }
        transaction.Commit();
    }
    return file.get();
}

void BM_AveragesByMatchSingles(benchmark::State& AState)
{
    MatchFile* file = AveragesByMatchFile(AState);
    if (!file)
        return;
    // The window is made once, outside the loop, so the time is that of the filter and the filling
    // of the grid.
    TfrmAveDet window(file->Db());
    for (auto _ : AState) {
        window.RunFilter(1);
        // All 400 players have matches in the file, so the grid must hold one row more than there
        // are players; anything else means that the wrong work was timed.
        if (window.Grid().RowCount() != kPlayers + 1) {
            AState.SkipWithError("wrong number of players");
            break;
        }
    }
}
// A fixed count of 5 passes keeps the library from choosing its own number of repeats for a slow
// step.
BENCHMARK(BM_AveragesByMatchSingles)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SixNationsTable(benchmark::State& AState)
{
    MatchFile* file = AveragesByMatchFile(AState);
    if (!file)
        return;
    TfrmSixnations window(file->Db());
    window.PlayerType().setCurrentIndex(1);
    for (auto _ : AState) {
        window.RunReport();
        // One row alone is not a table with players, so a report that found nobody counts as an
        // error instead of a fast pass.
        if (window.Grid().RowCount() < 2) {
            AState.SkipWithError("no players");
            break;
        }
    }
}
BENCHMARK(BM_SixNationsTable)->Unit(benchmark::kMillisecond)->Iterations(5);

// Headers, widths and the cells of each row are matched by position, nine of each; a new column
// has to be added in all three places.
TSheetTable ThousandRows()
{
    TSheetTable table;
    table.SheetName = QStringLiteral("Averages");
    table.Headers = {QStringLiteral("No"),  QStringLiteral("Name"),   QStringLiteral("Team"),
                     QStringLiteral("P"),   QStringLiteral("W"),      QStringLiteral("L"),
                     QStringLiteral("Ave"), QStringLiteral("Result"), QStringLiteral("Date")};
    table.ColumnPixels = {24, 140, 80, 20, 20, 20, 40, 40, 90};
    // The average runs from 20.00 to 26.99 and then repeats: row 150 shows 21.50, row 701 shows
    // 20.01.
    for (int row = 1; row <= 1000; ++row)
        table.Rows.push_back({QString::number(row), QStringLiteral("Player %1").arg(row), QStringLiteral("Team"),
                              QString::number(row % 30), QString::number(row % 17), QString::number(row % 13),
                              QString::number(20 + row % 700 / 100.0, 'f', 2), QStringLiteral("3-1"),
                              QStringLiteral("01/03/2026")});
    return table;
}

void BM_GridToPdf(benchmark::State& AState)
{
    QTemporaryDir dir;
    // The print table is prepared once; the loop times only the drawing of the pages and the
    // saving.
    TTablePrint table = SheetTablePrint(ThousandRows(), QStringLiteral("Averages"));
    table.TotalsText = QStringLiteral("Tons: 1 * Ton+: 2");
    table.Landscape = true;
    for (auto _ : AState) {
        // A new preview for each pass keeps the pages of the pass before out of the file.
        TNicePreview preview;
        DrawTablePages(preview, table);
        if (!preview.SaveAsPDF(dir.filePath(QStringLiteral("table.pdf")))) {
            AState.SkipWithError("not written");
            break;
        }
    }
}
BENCHMARK(BM_GridToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GridToWorkbook(benchmark::State& AState)
{
    QTemporaryDir dir;
    // The rows are built before the loop, so only the writing of the workbook is timed, over the
    // same file name each pass.
    const TSheetTable table = ThousandRows();
    for (auto _ : AState)
        if (!WriteSheetWorkbook(table, dir.filePath(QStringLiteral("table.xlsx")))) {
            AState.SkipWithError("not written");
            break;
        }
}
BENCHMARK(BM_GridToWorkbook)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
