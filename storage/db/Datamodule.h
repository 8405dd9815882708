#pragma once

#include "domain/util/QovResult.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"

#include <QString>

namespace qov {

// The program's data module: created once at start-up before the main window
// and kept for the whole run. It owns the shared connection adoConn (the one
// that SharedConnection names once it is open), the players and teams tables
// that the main window keeps open and the queries of the print, tournament
// and practice routines. Every query is made with its SQL text, so that a
// window opens it (or reopens it with ReopenTable) as it is.

class TdmDatamodule {
public:
    TdmDatamodule();
    ~TdmDatamodule();
    TdmDatamodule(const TdmDatamodule&) = delete;
    TdmDatamodule& operator=(const TdmDatamodule&) = delete;

    // Opens tbPlayers and tbTeams on adoConn (again, when they were open).
    // False when one of them does not open.
    bool ActivateTables();

    // The average of the player in the match from his SingleStats row:
    // Points / Darts x AFactor; 0 when either id is 0, there is no row, or
    // the row has no points or no darts. Reads the row as it is stored now.
    float GetAveFromTable(int APlayerId, int AMatchId, int AFactor);

    // Opens adoTourfilter: the players of the named filter that are not yet in
    // the tournament's draw.
    bool OpenTourfilter(int ATourfilter, int ATournamentId);
    // Opens adoSc24: the visits of one scoring-around-the-clock session in the
    // order they were entered.
    bool OpenSc24(int AMatchId);

    DbConnection adoConn;
    // The general query of the routines below and of the windows.
    DbQuery adoQuery{&adoConn};
    // Players with the lookup columns Teamname and Shortname of their team.
    DbQuery tbPlayers{&adoConn};
    DbQuery tbTeams{&adoConn};
    DbQuery adoTourfilter{&adoConn};
    // The card query: the Draw rows of one tournament (OpenDrawQuery).
    DbQuery adoQ{&adoConn};
    // Scoring24 newest first, and Scoring24Data by session and visit.
    DbQuery tbSc24{&adoConn};
    DbQuery tbSc24Data{&adoConn};
    DbQuery adoSc24{&adoConn};
};

// The one data module of the program; nullptr outside its lifetime.
TdmDatamodule* dmDatamodule();

// The card query of the data module. OpenDrawQuery opens the Draw rows of
// the tournament; GetCardPlayerPos gives the Playerpos of the player's row
// in box AMatchnum (true when there is none); CloseCardQuery closes the query
// and empties its text. Without a data module they do nothing (true).
bool OpenDrawQuery(int ATournamentId);
bool GetCardPlayerPos(int AMatchnum, int APlayerId);
void CloseCardQuery();

// The job title of a tournament's alphabetical list: name, "-" and
// description without blanks, ampersands and slashes.
QString AlphaListJobTitle(const QString& ATournamentName, const QString& ADescription);
// The file name of a tournament's alphabetical list: name, "-" and
// description without blanks and the characters a file name cannot hold,
// ".pdf" after them; in the export folder when AInExportFolder.
QString AlphaListPdfName(bool AInExportFolder, const QString& ATournamentName, const QString& ADescription);

// Closes and reopens a table of the data module.
void ReopenTable(DbQuery& ATable);
// Switches the data set's filter off, reads its rows again and goes to the
// first.
void ResetDataSetFilter(DbQuery& ADataSet);
// Moves every player of the named filter AOldFilter to ANewFilter (0: none).
Result<void> ChangeTourfilter(int AOldFilter, int ANewFilter);

}  // namespace qov
