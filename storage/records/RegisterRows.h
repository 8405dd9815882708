#pragma once

#include "domain/util/QovResult.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qov {

class DbConnection;
class DbRowWriter;

// Statements on the register (Teams, Players and the members of Pairs)
// besides its record classes, mostly those of an import. Each fails with the engine's text when the database
// refused.

struct TRegisterTeamRow {
    int Id = 0;
    QString Name;
    QString ShortName;
};

struct TRegisterPlayerRow {
    int Id = 0;
    QString Name;
    int Entry = 0;
    int Playertype = 0;
    int Team = 0;
    // What tells two players of one name apart: suffix, league player id
    // and date of birth (invalid for none).
    QString Suf;
    QString Player;
    QDate BirthDate;
};

// Every team by id.
Result<std::vector<TRegisterTeamRow>> ReadRegisterTeams(DbConnection& AConnection);
// Every player by id, each handed to ATake as he is read: a large register
// is never held whole as rows.
Result<void> ReadRegisterPlayers(DbConnection& AConnection, const std::function<void(TRegisterPlayerRow&&)>& ATake);
// The teams and the players of the ids AIds, in no order; an id without a
// row gives none. A few ids are read one by one through the statement of one
// id, more in one statement.
Result<std::vector<TRegisterTeamRow>> ReadRegisterTeamsOf(DbConnection& AConnection, const std::vector<int>& AIds);
Result<std::vector<TRegisterPlayerRow>> ReadRegisterPlayersOf(DbConnection& AConnection, const std::vector<int>& AIds);
// The number of stored players.
Result<int> CountRegisterPlayers(DbConnection& AConnection);
// The highest id of a stored player, 0 for none: at least their number, read
// from the end of the table without walking its rows.
Result<qint64> HighestRegisterPlayerId(DbConnection& AConnection);
// The two players of every pair.
Result<std::vector<std::pair<int, int>>> ReadPairMembers(DbConnection& AConnection);

// The Name of a player; empty for an id without a row.
Result<QString> ReadPlayerName(DbConnection& AConnection, int APlayerId);

// The teams that hold the short name (the same by its key, NameKey), in the
// order of their ids; an empty short name is held by none.
Result<std::vector<int>> RegisterTeamsOfShortName(DbConnection& AConnection, const QString& AShortName);
// The names of a team.
Result<void> UpdateRegisterTeam(DbConnection& AConnection, int AId, const QString& AName, const QString& AShortName);

// What an import writes into a player's row. A value left out stays as
// stored on an update and is empty on an insert.
struct TRegisterPlayerValues {
    QString Name;
    QString Firstname;
    QString Lastname;
    // Nothing: an update keeps the player's team, an insert gives none.
    std::optional<int> Team = 0;
    int Playertype = 0;
    int Entry = 0;
    std::optional<QString> Player;
    std::optional<QString> Suf;
    std::optional<QVariant> BirthDate;
    std::optional<QString> Soundfile;
    std::optional<bool> Paid;
};

// The player and team rows of an import, each statement kept for the run
// (within the import's transaction, while the connection is open).
class RegisterImportRows {
public:
    explicit RegisterImportRows(DbConnection& AConnection);
    ~RegisterImportRows();
    RegisterImportRows(const RegisterImportRows&) = delete;
    RegisterImportRows& operator=(const RegisterImportRows&) = delete;

    // Appends a player (without them: no sound file, not paid; no
    // tournament filter); its id.
    Result<int> Insert(const TRegisterPlayerValues& AValues);
    // Updates the player AId; a row that holds every value already is not
    // written.
    Result<void> Update(int AId, const TRegisterPlayerValues& AValues);
    // Appends a team of the kind ACounty, division and flag given; its id.
    Result<int> InsertTeam(const QString& AName, const QString& AShortName, int ACounty = 0, int ADivision = 0,
                           int AFlagId = 0);

private:
    DbConnection& FConnection;
    std::unique_ptr<DbRowWriter> FInsert;
    std::unique_ptr<DbRowWriter> FInsertTeam;
    // By the columns an update writes.
    std::map<unsigned, std::unique_ptr<DbRowWriter>> FUpdates;
};

}  // namespace qov
