#pragma once

#include "domain/knockout/EntryNames.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <unordered_map>
#include <vector>

namespace qov {

class TQovPairs;
class TQovPlayer;
struct TDrawRow;
class TQovTeamData;

class DbConnection;

// A team of four as the draw reads it from FourPersTeam.
struct TFourPersTeamData {
    int Id = 0;
    int P1Id = 0;
    int P2Id = 0;
    int P3Id = 0;
    int P4Id = 0;
    int P5Id = 0;
    QString Player1;
    QString Player2;
    QString Player3;
    QString Player4;
    QString Player5;
    int TeamID = 0;
    QString TeamName;
    QString Display;
    QString Comments;
};

// What an entry of a draw reads as: the id of its record (0 when there is
// none) and the name it is shown under.
struct TDrawEntry {
    int RecordId = 0;
    QString Name;
};

// Loads the entry AId of the draw's match type and names it in the draw's
// styles. Team of four: its display name; county team: its team name, the
// record id being AId itself. An entry not stored gives no record id and no
// name; a failure when the connection is not open or the entry cannot be
// read.
Result<TDrawEntry> LoadDrawEntry(DbConnection& AConnection, int AMatchtype, int AId, TSinglesnameshow ASingles,
                                 TPairsnameshow APairs);

// LoadDrawEntry of each of AEntries, by id; singles are read with one
// statement, whatever their number. Byes and empty places are left out.
Result<std::unordered_map<int, TDrawEntry>> LoadDrawEntries(DbConnection& AConnection, int AMatchtype,
                                                            const std::vector<int>& AEntries, TSinglesnameshow ASingles,
                                                            TPairsnameshow APairs);

// Reads a team of four into ARecord; without its row ARecord stays as given.
// A failure when the row cannot be read.
Result<void> LoadFourPersTeam(DbConnection& AConnection, int AId, TFourPersTeamData& ARecord);

// The name parts of a loaded player.
TSingleNameParts SingleNameParts(const TQovPlayer& APlayer);
// The name parts of a draw row read with the singles' columns; no name when
// the row's player is not stored.
TSingleNameParts SingleNameParts(const TDrawRow& ARow);

// The name of a loaded player, pair or triple in a draw's style.
QString GetSinglesDisplayName(const TQovPlayer& APlayer, TSinglesnameshow AStyle);
QString GetPairsDisplayName(const TQovPairs& APair, TPairsnameshow AStyle);
QString GetTriplesDisplayName(const TQovTeamData& ATriple, TPairsnameshow AStyle);

// The names of round-robin entries, by entry type (0 singles, 1 pairs, 2
// mixed pairs, 3 team of four or five, 4 triples, 7 teams) in the styles of
// the settings Singlesname, Pairssname and Triplesname.
class TDrawfuncs {
public:
    TDrawfuncs() = delete;

    // "NOT FOUND" for id 0, an entry not stored or a style without a name;
    // a failure when the connection is not open or the entry cannot be read.
    static Result<QString> GetNameForRoundRobin(int AEntryType, int AId, DbConnection& AConnection);
    // GetNameForRoundRobin of each of AIds, by id, read with one statement
    // whatever their number.
    static Result<std::unordered_map<int, QString>> GetNamesForRoundRobin(int AEntryType,
                                                                         const std::vector<int>& AIds,
                                                                         DbConnection& AConnection);
    // The style setting of an entry type: Pairssname for 1, Triplesname for
    // 4, Singlesname for every other type.
    static int GetnameStyle(int AEntryType);
};

}  // namespace qov
