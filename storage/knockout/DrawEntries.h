#pragma once

#include "domain/knockout/EntryNames.h"

#include <QString>

namespace qov {

class TQovPlayer;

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

// The kinds of entry a draw holds, by its match type.
enum class TDrawEntryKind { Single, Pair, TeamOfFour, Triple, CountyTeam };
TDrawEntryKind EntryKindOf(int AMatchtype);

// Loads the entry AId of the draw's match type and names it in the draw's
// styles. Team of four: its display name; county team: its team name, the
// record id being AId itself.
TDrawEntry LoadDrawEntry(DbConnection& AConnection, int AMatchtype, int AId, TSinglesnameshow ASingles,
                         TPairsnameshow APairs);

// Reads a team of four into ARecord; without its row ARecord stays as given.
void LoadFourPersTeam(DbConnection& AConnection, int AId, TFourPersTeamData& ARecord);

// The name parts of a loaded player.
TSingleNameParts SingleNameParts(const TQovPlayer& APlayer);

}  // namespace qov
