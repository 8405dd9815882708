// Filling the player picking list of a register of 10,000 players, sorted by
// last and first name, with a typed filter on the last name: one letter
// (about a twentieth of the register) and the start of a team name that
// every player's team shares (the whole register).

#include "bench/support/BenchMatchFile.h"
#include "core/records/QovList.h"
#include "platform/DbTransaction.h"

using namespace qov;
using qov::bench::MatchFile;
using namespace Qt::StringLiterals;

namespace {

constexpr int kPlayers = 10000;
constexpr int kTeams = 200;

bool FillRegister(DbConnection& ADb)
{
    DbTransaction transaction(ADb);
    if (!transaction.Active())
        return false;
    for (int team = 0; team < kTeams; ++team)
        if (!ADb.Execute(u"INSERT INTO Teams (Name,ShortName,County) VALUES (?,?,0)"_s,
                         {u"Club %1"_s.arg(team), u"C%1"_s.arg(team % 100)}))
            return false;
    const int firstTeam = ADb.ScalarValue(u"SELECT MIN(Id) FROM Teams WHERE Name LIKE 'Club %'"_s).toInt();
    for (int i = 0; i < kPlayers; ++i) {
        const QString first = u"First%1"_s.arg(i);
        const QString last = QChar(u'A' + i % 20) + u"last%1"_s.arg(i * 7919 % kPlayers);
        if (!ADb.Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Playertype,Team,Entry) VALUES (?,?,?,?,?,?)"_s,
                         {QString(first + u' ' + last), first, last, i % 4, firstTeam + i % kTeams, i + 1}))
            return false;
    }
    return transaction.Commit();
}

void FillPlayerList(benchmark::State& AState, TQovFilter AFilterType, const QString& AFilter, std::size_t AExpected)
{
    MatchFile file;
    if (!FillRegister(file.Db())) {
        AState.SkipWithError("no register");
        return;
    }
    TQovStringList items;
    TQovList list(&items, &file.Db());
    for (auto _ : AState) {
        const Result<void> filled =
            list.FillPlayerList(TPlayerlisttype::ptlAll, 0, AFilterType, AFilter, TTeamlisttype::tltAll, false);
        if (!filled || items.size() != AExpected) {
            AState.SkipWithError("list not filled");
            return;
        }
    }
}

void BM_PlayerListByLastName(benchmark::State& AState)
{
    FillPlayerList(AState, TQovFilter::flPlayername, u"c"_s, kPlayers / 20);
}
BENCHMARK(BM_PlayerListByLastName)->Unit(benchmark::kMillisecond);

void BM_PlayerListByTeam(benchmark::State& AState)
{
    FillPlayerList(AState, TQovFilter::flTeam, u"Club"_s, kPlayers);
}
BENCHMARK(BM_PlayerListByTeam)->Unit(benchmark::kMillisecond);

}  // namespace
