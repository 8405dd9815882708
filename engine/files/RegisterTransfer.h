#pragma once

#include "domain/util/QovResult.h"
#include "domain/util/QovUtil.h"
#include "engine/files/RegisterImport.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// Players brought into the register from another database file of the
// program and from the BDO Super League player file.

inline constexpr char16_t SameSourceText[] = u"Source and destination database is the same !";
inline constexpr char16_t NotBdoXmlText[] = u"This is not a valid BDO XML player import file !";

// Whether AFilename names the open database AOpenFilename (the same file by
// any path).
bool IsSameDatabaseFile(const QString& AFilename, const QString& AOpenFilename);

// Every player of the database file AFilename with his team, in AOrder. The
// file is only read, never changed: a file closed by the program is read
// through a copy whose header is opened. A file whose name does not end in
// ".qov" (any case) gives no players; one that cannot be read, a failure.
Result<std::vector<TRegisterPlayer>> ReadSourcePlayers(const QString& AFilename, TQovSortOrder AOrder);

// Stores the players: a team by name or added, a player by full name
// updated or added, all in one transaction (a failure stores nothing).
// Gives the number of players added.
Result<int> ImportSourcePlayers(const std::vector<TRegisterPlayer>& APlayers, DbConnection& AConnection);

// The players of a BDO Super League player file: root "Players", grouping
// elements, team elements with Teamname, player elements with Firstname,
// Lastname, iSex (the player type) and PlayerId. Zero bytes in the text are
// left out (the file itself is not changed). Another root, or a text that
// is no XML, is NotBdoXmlText.
Result<std::vector<TRegisterPlayer>> ReadBdoXmlPlayers(const QByteArray& ABytes);

// Stores them as ImportSourcePlayers does; gives the number of players
// imported or updated.
Result<int> ImportBdoXmlPlayers(const std::vector<TRegisterPlayer>& APlayers, DbConnection& AConnection);

struct TScoreXmlBody;

struct TScoreXmlTeamsImport {
    // The number of team entries saved.
    int Saved = 0;
    // Not empty: nothing was written, a player of this name is registered
    // already and the operator is to be asked (SameNameText).
    QString TakenName;
};

// The two sides of a Super League score file as Super League team entries:
// each side's team (its name without commas, doubled apostrophes and
// acute accents) found or added, each player who throws for it in turn, and
// the entry of those players saved, all in one transaction. A player of a
// name that was registered before is taken over or added anew as AAnswers
// say, one answer for each such name in the order the file first names it;
// a player named again (on either side) is the one taken for the name. A
// file of another game type saves nothing.
Result<TScoreXmlTeamsImport> ImportScoreXmlTeams(const TScoreXmlBody& ABody, const TSameNameAnswers& AAnswers,
                                                 DbConnection& AConnection);

}  // namespace qov
