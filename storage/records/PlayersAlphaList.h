#pragma once

#include "domain/print/AlphaListPlan.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;
class DbQuery;

// One registered player of the alphabetical players list.
struct TPlayersAlphaRow {
    QString Lastname;
    QString Firstname;
    int Id = 0;
    bool Paid = false;
    QString Suf;
    QString Team;
    int Entry = 0;
};

// The player of the query's current row, read from its columns Lastname,
// Firstname, Id, Paid, Suf, Team and Entry.
TPlayersAlphaRow PlayersAlphaRowOf(const DbQuery& AQuery);

// The players of player type APlayertype by last and first name (by entry
// number first with AByEntry); with ANonPaidOnly only those who have not
// paid.
Result<std::vector<TPlayersAlphaRow>> ReadPlayersAlphaList(int APlayertype, bool AByEntry, bool ANonPaidOnly,
                                                           DbConnection& AConnection);

// The pairs (AMembers 2) or triples (3) of player type APlayertype, their
// members' names read by id, in the order of the table; entries marked
// deleted are left out. A pair's team is its team's name, a triple's its
// display name.
Result<std::vector<TEntryAlphaRow>> ReadEntryAlphaList(int AMembers, int APlayertype, DbConnection& AConnection);

}  // namespace qov
