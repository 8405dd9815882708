#pragma once

#include "domain/util/QovResult.h"
#include "domain/util/QovUtil.h"
#include "engine/files/RegisterImport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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
// file is only read, and neither it nor a file beside it is changed
// (ReadOnlyDatabase: a file closed by the program, or one the engine would
// write beside, is read through a private copy). A file whose name does not end in
// ".qov" (any case) gives no players; one that cannot be read, a failure. A
// name of a player or team that is no text or too long for the register
// (ReadRegisterTextFaults) leaves out the player of its row, or the players
// of its team, and LeftOut says so, naming the file, the row and what it
// stops; a player with another text the register cannot hold
// (RegisterImport::PlayerRefusal) is left out naming his id; the others are
// read. Each player carries his id in the file (SourceId).
struct TSourcePlayers {
    std::vector<TRegisterPlayer> Players;
    QStringList LeftOut;
};
Result<TSourcePlayers> ReadSourcePlayers(const QString& AFilename, TQovSortOrder AOrder);

// What a store of players did: the players it counts, and the stored teams
// it renamed to the spelling of its source (RegisterImport::RenamedTeams).
struct TStoredPlayers {
    int Count = 0;
    int RenamedTeams = 0;
};

// Stores the players: a team by name or added (RegisterImport::StoreTeam; a
// team it refuses refuses the import), a player by full name
// updated or added, all in one transaction (a failure stores nothing). Two
// players of the source stay two players, whatever their names
// (RegisterImport::ClaimPlayers). Counts the players added.
Result<TStoredPlayers> ImportSourcePlayers(const std::vector<TRegisterPlayer>& APlayers, DbConnection& AConnection);

// What a BDO Super League player file gives: its players, the number of
// player elements left out and the reasons of the first MaxListedBdoSkips.
inline constexpr int MaxListedBdoSkips = 20;
struct TBdoXmlPlayers {
    std::vector<TRegisterPlayer> Players;
    int SkippedCount = 0;
    QStringList Skipped;
};

// The players of a BDO Super League player file: root "Players", grouping
// elements, team elements with Teamname, player elements with Firstname,
// Lastname, iSex (the player type) and PlayerId. Only these four levels are
// read: whatever lies below a player element is passed over. A player
// without a name, whose name or team name is no text (a zero byte in a file
// of 8-bit units, or what NotTextFault refuses), whose iSex is not a
// player type of singles, or with a text the register cannot hold
// (RegisterImport::PlayerRefusal), is left out and counted (with its reason
// in Skipped). A file in 16-bit units is read as such (UTF-16 with its
// byte-order mark, or little-endian without one); of one without a mark
// whose first byte is zero the zero bytes are left out (the file itself is
// not changed). Another root, or a text
// without an element, is NotBdoXmlText; a file larger than
// MaxRegisterFileBytes, one with a document type declaration or one that is
// not well-formed is NotBdoXmlText followed by the reason.
Result<TBdoXmlPlayers> ReadBdoXmlPlayers(const QByteArray& ABytes);

// The players of the BDO Super League player file AFilename
// (ReadRegisterFile, then ReadBdoXmlPlayers).
Result<TBdoXmlPlayers> LoadBdoXmlPlayers(const QString& AFilename);

// The message after an import of the players ARead: the number of players
// imported or updated, the teams renamed (RenamedTeamsText), then how many
// were left out and the reasons listed.
QString BdoXmlImportReport(const TStoredPlayers& AImported, const TBdoXmlPlayers& ARead);

// Stores the players ReadBdoXmlPlayers read, as ImportSourcePlayers does:
// its reading left out each player the register cannot hold, so they are not
// checked again. Counts the players imported or updated.
Result<TStoredPlayers> ImportBdoXmlPlayers(const std::vector<TRegisterPlayer>& APlayers, DbConnection& AConnection);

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
// the entry of those players saved with the file's BoSets places (at most
// 13; places left without a player are empty), all in one transaction. A
// player of a name that was registered before is taken over or added anew
// as AAnswers say, one answer for each such name in the order the file
// first names it; a player named again (on either side) is the one taken
// for the name. A file of another game type saves nothing; one of no games
// (BoSets below 1) is refused before anything is written.
Result<TScoreXmlTeamsImport> ImportScoreXmlTeams(const TScoreXmlBody& ABody, const TSameNameAnswers& AAnswers,
                                                 DbConnection& AConnection);

}  // namespace qov
