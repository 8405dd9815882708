#pragma once

#include "domain/util/QovResult.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace qov {

class DbConnection;

// The player register as one editable table: its rows by a filter, and one
// value of one player written at once.

struct TMaintenanceFilter {
    int Playertype = -1;  // -1: every type
    int Tourfilter = 0;   // above 0: the players of that named filter
    int Team = 0;         // above 0: the players of that team
    // Not empty: the players whose code starts with this text as typed, in
    // place of the other conditions.
    QString Code;
};

struct TMaintenancePlayer {
    int Id = 0;
    QString FirstName;
    QString LastName;
    int Playertype = 0;
    int Team = 0;
    QString TeamName;
    QString Code;
    int Tourfilter = 0;
    QDate BirthDate;  // invalid: none
};

// The players the filter keeps, by first and last name.
Result<std::vector<TMaintenancePlayer>> ReadMaintenancePlayers(DbConnection& AConnection,
                                                               const TMaintenanceFilter& AFilter);

enum class TMaintenanceField { mfFirstname, mfLastname, mfPlayertype, mfTeam, mfCode, mfTourfilter, mfBirthDate };

// Writes one value of player AId: a first or last name, cleaned as the
// register keeps names (which also rebuilds his full name; a name empty
// after cleaning is not written), his type, team, code (also
// empty), named filter or birth date (an invalid date clears it). A player
// that is not stored is left alone.
Result<void> WriteMaintenanceField(DbConnection& AConnection, int AId, TMaintenanceField AField, const QVariant& AValue);

}  // namespace qov
