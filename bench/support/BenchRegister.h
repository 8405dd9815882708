// A register of 10,000 players (or as many as asked) in 200 teams for the
// benchmarks of the player lists: last names spread over 20 first letters,
// every player type in turn.

#pragma once

#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/NameKeys.h"

#include <QCoreApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <memory>

namespace qov::bench {

constexpr int kRegisterPlayers = 10000;
constexpr int kRegisterTeams = 200;

inline bool FillRegister(DbConnection& ADb, int APlayers = kRegisterPlayers)
{
    using namespace Qt::StringLiterals;
    DbTransaction transaction(ADb);
    if (!transaction.Active())
        return false;
    for (int team = 0; team < kRegisterTeams; ++team)
        if (!ADb.Execute(u"INSERT INTO Teams (Name,ShortName,County) VALUES (?,?,0)"_s,
                         {u"Club %1"_s.arg(team), u"C%1"_s.arg(team % 100)}))
            return false;
    const int firstTeam = ADb.ScalarValue(u"SELECT MIN(Id) FROM Teams WHERE Name LIKE 'Club %'"_s).toInt();
    for (int i = 0; i < APlayers; ++i) {
        const QString first = u"First%1"_s.arg(i);
        const QString last = QChar(u'A' + i % 20) + u"last%1"_s.arg(i * 7919 % APlayers);
        if (!ADb.Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Playertype,Team,Entry) VALUES (?,?,?,?,?,?)"_s,
                         {QString(first + u' ' + last), first, last, i % 4, firstTeam + i % kRegisterTeams, i + 1}))
            return false;
    }
    return transaction.Commit();
}

// Fills the connection's indexes of name keys of the players and the teams
// as the program fills them once its window is idle: a part at a time on the
// event loop (NameKeysFiller). A row that times an import or a lookup then
// times what a user meets after a start; BM_FirstLookupByName times the
// lookup also without the filling.
inline bool FillNameKeys(DbConnection& ADb)
{
    NameKeysFiller filler(ADb);
    filler.Start();
    while (filler.Filling())
        QCoreApplication::processEvents();
    return qov::FillNameKeys(ADb, PlayerNames, 1) == NameKeysFill::Whole
           && qov::FillNameKeys(ADb, TeamNames, 1) == NameKeysFill::Whole;
}

// A new connection on the file AFile, as the program holds one after a
// start: with AIdleFill its indexes of name keys filled as the program fills
// them once its window is idle. Null where it does not open.
inline std::unique_ptr<DbConnection> StartedConnection(const QString& AFile, bool AIdleFill = true)
{
    auto started = std::make_unique<DbConnection>();
    started->SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
    if (!started->Open() || (AIdleFill && !FillNameKeys(*started)))
        return nullptr;
    return started;
}

// Runs ARound, which tells whether it did its work, on a new connection to
// AFile each round, opened (with AIdleFill its indexes filled as the
// program fills them once its window is idle) outside the timing. Whether
// every round did its work.
template <typename Round>
bool RunAfterStarts(benchmark::State& AState, const QString& AFile, bool AIdleFill, Round ARound)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        std::unique_ptr<DbConnection> started = StartedConnection(AFile, AIdleFill);
        AState.ResumeTiming();
        if (!started || !ARound(*started))
            return false;
        AState.PauseTiming();
        started.reset();
        AState.ResumeTiming();
    }
    return true;
}

// One import, which tells whether it stored what it should, in a
// transaction rolled back afterwards: a function of its own for callgrind
// (`--toggle-collect='*ImportRound*'`).
template <typename Import>
[[gnu::noinline]] bool ImportRound(DbConnection& ADb, Import& AImport)
{
    DbTransaction undone(ADb);
    return AImport(ADb);
}

// Runs AImport on the register ARegister in rounds that each meet the same
// register: with the argument 1 as the first import after a start meets it,
// on a new connection each round whose indexes were filled once the window
// was idle; with 0 on ARegister itself.
template <typename Import>
void RunImportRounds(benchmark::State& AState, DbConnection* ARegister, Import AImport)
{
    if (!ARegister) {
        AState.SkipWithError("no register");
        return;
    }
    bool imported = true;
    if (AState.range(0) != 0) {
        imported = RunAfterStarts(AState, ARegister->FileName(), true,
                                  [&AImport](DbConnection& ADb) { return ImportRound(ADb, AImport); });
    } else {
        for (auto _ : AState)
            if (!(imported = ImportRound(*ARegister, AImport)))
                break;
    }
    if (!imported)
        AState.SkipWithError("import failed");
}

}  // namespace qov::bench
