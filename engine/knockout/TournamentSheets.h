#pragma once

#include "domain/util/QovResult.h"

#include <QDate>
#include <QString>

#include <vector>

namespace qov {

class DbConnection;
class DrawSheet;
class TDrawLabel;
class TQovTournaments;
struct TRoundFormat;

// A knockout tournament between its stored rows and its two sheets: the main
// sheet of the whole draw and "The Finals", a sheet of 32 places that shows
// the last 32 of a draw of 64 places or more. These are the tournament
// window's routines without the window.

// Fills the main sheet from its tournament's rows: every entry named in the
// sheet's styles, with legs, match, seed, board and time. Ends the load
// (DrawSheet::FinishLoading).
Result<void> LoadDrawRows(DrawSheet& ASheet, DbConnection& AConnection);
// The same for a singles draw from one query that also gives each entry's
// name parts and average in the box's match.
Result<void> LoadDrawIntoSheet(DrawSheet& ASheet, DbConnection& AConnection);
// Fills "The Finals" with the boxes of the last 32 places of the loaded main
// sheet (entries, names, legs, seeds, averages, matches, boards and times).
// The finals sheet only mirrors the main one: it never moves or stores an
// entry itself.
void LoadFinalsRows(const DrawSheet& AMain, DrawSheet& AFinals);

// The round formats of the tournament into a sheet (the finals' own ranges
// for "The Finals"), applied to its boxes.
Result<void> LoadTourFormatIntoSheet(DbConnection& AConnection, int ATournamentId, DrawSheet& ASheet, bool AFinals);

// The groups of the boxes of a grouped draw of 64 places or more.
void AssignFirstRoundGroups(DrawSheet& ASheet);

// The name styles of both sheets and the box width of the main sheet from
// the settings; the finals take the main sheet's width.
void ApplySheetDisplaySettings(DrawSheet& AMain, DrawSheet* AFinals);

// Whether a draw of this draw type has a finals sheet (64 places and more).
bool HasFinalsSheet(int ADrawtype);

// Reads tournament ATournamentId into both sheets: its record, formats,
// rows (with names), the finals for 64 places and more, walk-overs and
// groups. Without a finals sheet AFinals is left alone.
Result<void> LoadTournamentIntoSheets(DbConnection& AConnection, int ATournamentId, DrawSheet& AMain,
                                      DrawSheet& AFinals);

// The tournament row of the sheet (name, description, kinds, draw type,
// groups, sessions, ranking table, header, footer, seeds, start score) under
// the sheet's tournament id, dated ADate or today when it is not valid.
TQovTournaments TournamentRowOfSheet(const DrawSheet& ASheet, const QDate& ADate = {});

// Stores the tournament row of the sheet (name, description, kinds, draw
// type, groups, sessions, ranking table, header, footer, seeds, start
// score) under the sheet's tournament id (a new row for 0), dated ADate or
// today when it is not valid; gives the id.
Result<int> SaveTournamentFromSheet(DbConnection& AConnection, const DrawSheet& ASheet, const QDate& ADate = {});

// What the new-tournament dialog sets up.
struct TNewTournament {
    QString Name;
    QString Description;
    int Playertype = 0;
    int Matchtype = 0;
    int Drawtype = 2;
    int Groups = 1;
    int Sessions = 1;
    int Startfrom = 501;
    int Seeds = 0;
    int Byes = 0;
    // 0 "Place bye's evenly in the groups", 1 "on top of each group".
    int ByePlacement = 0;
    std::vector<TRoundFormat> Rounds;
    // Points of the finishing positions, the winner first.
    std::vector<int> RankingPoints;
};

// Creates the tournament on the main sheet: the sheet is reset to the
// tournament's size and settings, its row, ranking points and round formats
// are stored and its byes placed, all in one transaction; nothing is
// written when a step fails. The sheet's owner stores placed entries
// (OnDroppedPlayer; see StoreSheetPlacements). Gives the new id.
Result<int> CreateTournament(DbConnection& AConnection, const TNewTournament& ASettings, DrawSheet& AMain);

// Lets the sheet store every entry placed on it (its Draw row with the
// entry's seed) on the connection, as the draw window does.
void StoreSheetPlacements(DrawSheet& ASheet, DbConnection& AConnection);

// The box of the sheet whose two entries are those of ABox in either order,
// searched from the highest index down; -1 when none.
int FindBoxOfPair(const DrawSheet& ASheet, const TDrawLabel& ABox);
// Gives the match id to the first box (from the highest index down) of the
// sheet whose entries are the two ids in either order.
void SetMatchIdOfPair(int AEntry1, int AEntry2, int AMatchId, DrawSheet& ASheet);
// The box of "The Finals" that shows the same match as a box of the main
// sheet, or nullptr.
TDrawLabel* MatchingFinalsLabel(const DrawSheet& AMain, const DrawSheet& AFinals, const TDrawLabel& ABox);

// Why a box cannot be started; empty when it can (a restart needs the
// operator's yes first: ABox.MatchId() > 0).
QString StartMatchRefusal(int AMatchtype, const TDrawLabel& ABox);

}  // namespace qov
