// A stored team-of-four match of 17 legs saved as a PDF file in each layout
// the preview draws: the compact match sheet and the large-print leg report.

#include "bench/support/BenchMatchFile.h"
#include "storage/records/QovMatchlog.h"
#include "ui/print/MatchPdf.h"

#include <QTemporaryDir>

using namespace qov;
using qov::bench::MatchFile;

namespace {

// The places of the home and the away player of games 1 to 16.
constexpr int kPrintOrder[16][2] = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {2, 2}, {1, 4}, {4, 1}, {3, 3},
                                    {4, 4}, {1, 1}, {2, 3}, {3, 2}, {1, 3}, {2, 4}, {3, 1}, {4, 2}};

// Two teams of four and their match of 17 legs, stored as the score windows
// store it; gives the match id.
int AddPrintedTeamMatch(DbConnection& ADb)
{
    int players[2][4];
    int teams[2];
    for (int side = 0; side < 2; ++side) {
        for (int place = 0; place < 4; ++place) {
            ADb.Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname) VALUES (?,'Team','Player')"),
                        {QStringLiteral("Player %1").arg(side * 4 + place)});
            players[side][place] = int(ADb.LastInsertId());
        }
        ADb.Execute(QStringLiteral("INSERT INTO FourPersTeam (Player1,Player2,Player3,Player4,Display) "
                                   "VALUES (?,?,?,?,'Team')"),
                    {players[side][0], players[side][1], players[side][2], players[side][3]});
        teams[side] = int(ADb.LastInsertId());
    }
    const int match = CreateMatchlogEntry(QStringLiteral("Home v Away"), 2, 501, QDateTime::currentDateTime(), 0, 2,
                                          false, ADb)
                          .value();
    const QString won = QStringLiteral("100;401;140;261;180;81;41;40;40;0;");
    const QString lost = QStringLiteral("60;441;60;381;60;321;60;261;");
    for (int leg = 1; leg <= 17; ++leg) {
        const int game = (leg - 1) % 16;
        const int winner = leg % 2;
        for (int side = 0; side < 2; ++side)
            ADb.Execute(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,Gridtext,"
                                       "FPointsleft,FDartsUsed,FGametype,FMatchType,FPlayerName) "
                                       "VALUES (?,?,?,?,?,?,?,?,2,2,'Team Player')"),
                        {match, leg, side, teams[side], teams[side], side == winner ? won : lost,
                         side == winner ? 0 : 261, side == winner ? 15 : 12});
        ADb.Execute(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Legnum,Darts,Outshot) VALUES (?,?,?,15,40)"),
                    {match, players[winner][kPrintOrder[game][winner] - 1], leg});
    }
    return match;
}

void SaveTeamMatchPdf(benchmark::State& AState, TMatchPdfMode AMode)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState))
        return;
    const int match = AddPrintedTeamMatch(file.Db());
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("match.pdf"));
    for (auto _ : AState) {
        const Result<bool> written = WriteMatchPdf(match, QStringLiteral("Home v Away"), QStringLiteral("9-8"), AMode,
                                                   pdf, nullptr, file.Db());
        if (!written || !written.value()) {
            AState.SkipWithError("the match could not be saved");
            return;
        }
    }
}

void BM_TeamMatchSheetPdf(benchmark::State& AState)
{
    SaveTeamMatchPdf(AState, TMatchPdfMode::MatchSheet);
}
BENCHMARK(BM_TeamMatchSheetPdf)->Unit(benchmark::kMillisecond);

void BM_TeamLegReportPdf(benchmark::State& AState)
{
    SaveTeamMatchPdf(AState, TMatchPdfMode::LegReport);
}
BENCHMARK(BM_TeamLegReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace
