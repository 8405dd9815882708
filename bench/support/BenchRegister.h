// A register of 10,000 players (or as many as asked) in 200 teams for the
// benchmarks of the player lists: last names spread over 20 first letters,
// every player type in turn.

#pragma once

#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/NameKeys.h"

#include <QString>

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

// Makes the connection's index of name keys of the players and the teams,
// as the connection's first lookup by name does: a row that times an import
// then times the import's own work, and the one-off filling is timed by a
// row of its own (BM_FirstLookupByName).
inline bool FillNameKeys(DbConnection& ADb)
{
    return IdByName(ADb, PlayerNames, QString()).ok() && IdByName(ADb, TeamNames, QString()).ok();
}

}  // namespace qov::bench
