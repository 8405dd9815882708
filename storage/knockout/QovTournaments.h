#pragma once

#include "domain/util/QovResult.h"

#include <QDate>
#include <QString>

#include <vector>

namespace qov {

class DbConnection;
class DbQuery;

// A knockout tournament: one row of table Tournament. A new one has the id,
// kinds, groups and table 0, one session, start score 501, empty texts,
// today's date and no seeds.
class TQovTournaments {
public:
    // Loads the row AId (the record's own Id when AId is 0 or less); a
    // missing row leaves the record as it was.
    Result<void> FillTournament(DbConnection& AConnection, int AId);
    // Fills the record from the current row of a query over Tournament. No
    // sessions read as one (in the record only); no groups are repaired in
    // the record and in the row: one group, or one per 32 places for draws
    // of 64 places and more.
    Result<void> FillData(DbQuery& AQuery);

    int Id = 0;
    QString Tournamentname;
    QString Desc;
    int Playertype = 0;
    // The entry kind of the new-tournament dialog: 0 singles, 1 pairs, ...
    int Matchtype = 0;
    // 0 ... 8 for 8 ... 2048 places.
    int Drawtype = 0;
    QDate TheDate = QDate::currentDate();
    int Groups = 0;
    int Sessions = 1;
    QString Header;
    QString Footer;
    int WDFTable = 0;
    int Seeds = 0;
    int Startfrom = 501;
};

using TQovTournamentList = std::vector<TQovTournaments>;

// Fills a list with one record per tournament.
class TQovFillList {
public:
    // Empties the list.
    TQovFillList(DbConnection& AConnection, TQovTournamentList& AList);

    // The tournaments, newest first and then by name: all for AMatchtype -1,
    // else those of the match type (and of APlayertype unless it is -1).
    // Without any, one record with Id 0 named "<no tournaments in database>".
    Result<void> Filltournamentlist(int AMatchtype, int APlayertype);

private:
    DbConnection& FConnection;
    TQovTournamentList& FList;
};

// The tournament AId, read only for an id above 0.
TQovTournaments LoadTournament(int ATournamentId, DbConnection& AConnection);
// Filltournamentlist on the connection given.
Result<void> ListTournaments(TQovTournamentList& AList, int AMatchtype, int APlayertype, DbConnection& AConnection);

}  // namespace qov
