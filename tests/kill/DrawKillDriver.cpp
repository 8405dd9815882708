// Enters results into a 64-place knockout draw as the tournament window does,
// until it is killed: each result is one call of the knockout result routine
// (the legs of both places, the winner moved on or taken back). After each
// committed result it prints "visit <n> <box> <legs1> <legs2>" on its
// standard output.
//   tolvane_draw_kill_driver <file> <seed>
// The file is made with every table, 64 players and their draw (every round
// best of 3 legs) when it does not exist.

#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/TournamentRules.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/KnockoutResult.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "platform/SettingsStore.h"
#include "storage/db/DatabaseFile.h"
#include "tests/kill/KillDriverSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <random>

using namespace qov;
using qov::kill::Die;

namespace {

constexpr int kDrawtype = 3;  // 64 places

// The tournament of a new file: 64 players in the first round, no byes.
int MakeDraw(DbConnection& AConnection)
{
    TNewTournament settings;
    settings.Name = QStringLiteral("Kill Open");
    settings.Drawtype = kDrawtype;
    const TGroupChoice groups = GroupChoicesOfSize(kDrawtype);
    settings.Groups = groups.Counts.empty() ? 1 : groups.Preselected;
    for (int round = 0; round < kDrawtype + 3; ++round)
        settings.Rounds.push_back({3, 0});
    DrawSheet main;
    StoreSheetPlacements(main, AConnection);
    const Result<int> id = CreateTournament(AConnection, settings, main);
    if (!id)
        Die("no tournament", id.error());
    DbTransaction transaction(AConnection);
    for (int player = 1; player <= PlacesOfSize(kDrawtype); ++player) {
        if (!AConnection.Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname) VALUES (?,?,?)"),
                                 {QStringLiteral("P%1 Kill").arg(player), QStringLiteral("P%1").arg(player),
                                  QStringLiteral("Kill")}))
            Die("no player", AConnection.LastError());
        const int entry = AConnection.ScalarValue(QStringLiteral("SELECT MAX(Id) FROM Players")).toInt();
        if (main.InsertIntoFirstAvailable(entry) || !main.LastWriteError().isEmpty())
            Die("not placed", main.LastWriteError());
    }
    if (!transaction.Commit())
        Die("draw not written", AConnection.LastError());
    return id.value();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        Die("usage: tolvane_draw_kill_driver <file> <seed>");
    const QString file = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir settings;
    UseSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    const auto [connection, made] = kill::OpenDriverDatabase(file);
    SetSharedConnection(connection.get());
    const int tournament = made ? MakeDraw(*connection) : 1;

    DrawSheet main;
    DrawSheet finals;
    main.SetAdoConnection(*connection);
    StoreSheetPlacements(main, *connection);
    if (const Result<void> loaded = LoadTournamentIntoSheets(*connection, tournament, main, finals); !loaded)
        Die("cannot load", loaded.error());

    // Results on random boxes of two entries: mostly won (2-0, 2-1 either
    // way), else a match still open (which takes a winner back). A result
    // the routine refuses (a winner who played on) is not counted.
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    std::uniform_int_distribution<int> anyBox(0, main.GetMaxMatches());
    std::uniform_int_distribution<int> percent(0, 99);
    for (long visit = 1;;) {
        const int index = anyBox(random);
        const TDrawLabel& box = *main.GetDrawlabel(index);
        if (!IsRealEntry(box.PlayerId1()) || !IsRealEntry(box.PlayerId2()))
            continue;
        const int loser = percent(random) % 2;
        int legs1 = 2;
        int legs2 = loser;
        if (percent(random) < 50)
            std::swap(legs1, legs2);
        if (percent(random) < 20)
            legs1 = legs2 = percent(random) % 2;
        const TKnockoutResult result{index, 0, legs1, legs2};
        if (!CheckKnockoutResult(main, result))
            continue;
        if (const Result<TResultChange> applied = ApplyKnockoutResult(*connection, main, result); !applied)
            Die("result not written", applied.error());
        std::printf("visit %ld %d %d %d\n", visit++, index, legs1, legs2);
        std::fflush(stdout);
    }
}
