#pragma once

#include "domain/util/QovResult.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

class DbConnection;

// Speed registration of players: one typed full name, or one line of a
// plain text file, becomes a Players row of the chosen team and player type.

// What a text file holds: a name per line, or "name;team" with the team's
// name or short name.
enum TSpeedImportFormat { sifNone = 0, sifPlain = 1, sifTeamNames = 2, sifShortTeamNames = 3 };

// The format of a players file by its first line (trimmed): without ";" and
// "," a name with a blank is plain; with exactly one of them a name with a
// blank carries a team (its short name when AShortNames); anything else is
// no format. An empty line is no format.
TSpeedImportFormat DetectSpeedImportFormat(const QString& AFirstLine, bool AShortNames);

// Why a name cannot be saved for the team (0 none chosen): "No team
// selected!", "Blank name not allowed!" or "First or last name missing!"
// with its second line; empty when it can.
QString SpeedNameRefusal(int ATeamId, const QString& AName);

// A saved player: his id and his line in the window's list ("Lastname,
// Firstname-Team", without the team for "NO TEAM").
struct TSpeedEntry {
    int Id = 0;
    QString Text;
};

// Saves the name (trimmed) as a player of the team and type; a name that is
// stored already asks whether to overwrite it or make a new player. A
// refusal is a failure with its text; a cancelled question a failure
// without text.
Result<TSpeedEntry> SaveSpeedPlayer(DbConnection& AConnection, const QString& AName, int APlayertype, int ATeamId);

// A line of a file that was not registered: its number (from 1), its text
// and why.
struct TSpeedSkippedLine {
    int Line = 0;
    QString Text;
    QString Reason;
};

struct TSpeedImport {
    std::vector<TSpeedEntry> Saved;
    std::vector<TSpeedSkippedLine> Skipped;
};

// Registers the lines of a file of that format (empty lines are passed
// over): a plain line in the chosen team, a line with a team in its team
// (looked up, or added as the format says). A line that cannot be
// registered is skipped and kept with its reason; the others are written
// in one transaction, so that a failure of the database writes none of them.
Result<TSpeedImport> ImportSpeedPlayers(DbConnection& AConnection, const QStringList& ALines,
                                        TSpeedImportFormat AFormat, int APlayertype, int ATeamId);

// The report of an import: "%d players imported." with the player type and
// the team, then the number of lines skipped and each of them with its
// reason.
QString SpeedImportReport(const TSpeedImport& AImport, const QString& APlayertype, const QString& ATeam);

}  // namespace qov
