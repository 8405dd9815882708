#pragma once

#include "domain/util/QovResult.h"

#include <QDate>
#include <QString>

#include <functional>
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
    // Writes the record into the row AId, appending a row when there is
    // none (AId 0: a new tournament), and takes the row's id into Id.
    Result<void> Save(DbConnection& AConnection, int AId);
    // Deletes the tournament AId (the record's own Id when AId is 0 or
    // less) with its formats, draw rows, ranking points and knockout seeds,
    // in one transaction. Matches played in the draw stay.
    Result<void> DeleteTournament(DbConnection& AConnection, int AId);
    // "-" followed by Id, Playertype and Matchtype (tournament 12, player
    // type 0, match type 1: "-1201").
    QString IdPlayertype() const;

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
// Reads the row of tournament AId, lets AChange set what a command changes
// and writes the row back, so that what other windows stored meanwhile (the
// card texts, the WDF table) stays. A missing row is "Tournament not found
// !" and nothing is written. Gives the row as written.
Result<TQovTournaments> UpdateTournament(DbConnection& AConnection, int ATournamentId,
                                         const std::function<void(TQovTournaments&)>& AChange);
// Gives tournament AId the date typed in AText (the short date of the
// operator's locale, or yyyy-mm-dd) and answers it; a text that is no date
// is refused with a message and nothing is stored.
Result<QDate> ChangeTournamentDate(DbConnection& AConnection, int ATournamentId, const QString& AText);

// One entry of a tournament's final standings.
struct TDrawResult {
    // Singles: the player's name; pairs: both players' names joined by "-";
    // triples: the three players as initial, "." and last name, joined by "-".
    QString Name;
    // Singles: the name of the player's team; pairs and triples: the entry's
    // display name.
    QString Team;
    // Singles only: the player's nickname.
    QString Player;
    // The highest box the entry reached.
    int Matchnum = 0;
};

// The entries of the tournament's draw in finishing order (byes left out):
// each with the highest box it reached, the highest box first and, within a
// box, the one with more legs first, so the winner of the final leads. For
// singles, pairs, mixed pairs and triples (AMatchType 0, 1, 3, 5); no rows
// for the other match types.
Result<std::vector<TDrawResult>> GetResultsFromDraw(DbConnection& AConnection, int ATournamentId, int AMatchType);

// Filltournamentlist on the connection given.
Result<void> ListTournaments(TQovTournamentList& AList, int AMatchtype, int APlayertype, DbConnection& AConnection);

}  // namespace qov
