#pragma once

#include "domain/util/QovResult.h"
#include "engine/players/RegisterEntryTypes.h"
#include "storage/records/QovPlayer.h"

#include <QDate>
#include <QString>

#include <vector>

namespace qov {

class DbConnection;
class TTeam;

// Saving the register's entries: what the operator filled in, checked for
// completeness and written by the record classes. Each gives the saved id;
// a failure with a text is shown to the operator, one without text means
// the operator cancelled a question.

inline constexpr char16_t SinglesIncompleteText[] = u"Save abortet. One or more fields not completed !";
inline constexpr char16_t PairIncompleteText[] =
    u"Save abortet. One or more fields not completed !\r\nBlank names or space only not allowed.";
inline constexpr char16_t TeamIncompleteText[] = u"Save abortet. Team not completed !";
inline constexpr char16_t OverwriteTeamText[] = u"Update and overwrite the team ?";
// The display text that stands for no display name.
inline constexpr char16_t SelectTeamText[] = u"<select team>";

// A registered player as the singles page holds him.
struct TSinglesEntry {
    int PlayerId = 0;  // 0: a new player
    int TeamId = 0;
    QString FirstName;
    QString LastName;
    QString PlayerNumber;  // the BICC/Super League player id
    QString Soundfile;
    QString Suffix;
    bool Paid = false;
    QString EntryText;  // read as a number, 0 when it is none
    int Playertype = 0;
    int Tourfilter = 0;
    QDate DateOfBirth;  // invalid: none
};

// Complete with a team and a first and last name that are not blank; a new
// player whose name is stored already is handled as ASameName says (with
// TSameName::Ask nothing is written and the value is 0: the window asks and
// saves again); his new name is written into his stored single matches too.
Result<int> SavePlayerEntry(const TSinglesEntry& AEntry, TSameName ASameName, DbConnection& AConnection);

struct TPairEntry {
    int Id = 0;  // 0: a new pair
    int Player1 = 0;
    int Player2 = 0;
    int Playertype = 0;
    int TeamId = 0;
    QString Display;
    bool Paid = false;
    QString EntryText;
};

// Complete with both players, a team and a display name; a new pair with
// entry 0 gets the next entry number of its player type.
Result<int> SavePairEntry(const TPairEntry& AEntry, DbConnection& AConnection);

// A triple or team entry: its members in box order (pair ids for Super
// League Pairs, player ids otherwise).
struct TTeamEntry {
    TRegEntryType Type = TRegEntryType::etTriples;
    int Id = 0;  // 0: a new entry
    std::vector<int> Members;
    int Playertype = 0;
    int TeamId = 0;
    QString Display;
    int Division = 0;  // county only, 0 none
    int Side = 0;      // county only, the county's side
    bool Paid = false;
    QString EntryText;
};

// Complete with every member, a team, a display name and, for a men's or
// women's county, a division. A stored entry is overwritten only when
// AOverwriteConfirmed; otherwise nothing is written and the value is 0: the
// window asks (OverwriteTeamText) and saves again. The entry keeps its kind's
// team type; a triple keeps the entry number typed (0: the next of its
// player type).
Result<int> SaveTeamEntry(const TTeamEntry& AEntry, bool AOverwriteConfirmed, DbConnection& AConnection);
// SaveTeamEntry without asking for a complete entry, for an import that
// writes what its file holds: the entry gets as many places as Members,
// and a member id of 0 is an empty place.
Result<int> StoreTeamEntry(const TTeamEntry& AEntry, bool AOverwriteConfirmed, DbConnection& AConnection);

// Stores ATeam as the team dialog edited it, in one transaction: a stored
// team whose name changed (ARenamed) is renamed wherever its old name is
// kept (saved legs, entries, pairs), and its row is saved and read back into
// ATeam. The name is cleaned as the register keeps names (CleanedName)
// before anything is written, so that the row and every place renamed hold
// one text; a name that is blank when cleaned is refused ("Teamname blank
// !"). A failure leaves every place with the old name. Gives the team's id.
Result<int> SaveEditedTeam(TTeam& ATeam, bool ARenamed, DbConnection& AConnection);

// A player typed by his full name in the quick add-players window: AName
// split into first and last name (NewPlayerFromName), of the player type,
// the named player filter and the team ATeamId, or for 0 or less the team
// "No Team" (FindOrAddNoTeam), stored as a new player with ASameName and his name
// written into his stored single matches. The team and the player land
// together. Gives the player's id; 0 with TSameName::Ask for a stored name
// (nothing written: the window asks and saves again).
Result<int> SaveNamedPlayer(const QString& AName, int APlayertype, int ATeamId, int ATourfilter, TSameName ASameName,
                            DbConnection& AConnection);

// The entry number typed in a box; 0 when it is not a number.
int EntryNumberOf(const QString& AText);

}  // namespace qov
