#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;
class TMemberBoxes;

// The checks and messages of putting a picked player or pair into one of the
// register's member boxes.

inline constexpr char16_t TeamIsFullText[] = u"Team is full !";
inline constexpr char16_t PairTeamIsFullText[] = u"Team full...";
inline constexpr char16_t MemberInUseText[] = u"Sorry, this player is already in use !";
inline constexpr char16_t NotTeamMemberText[] = u"Sorry, this player is not a memeber of this team !";

// A member put into a box, with his team.
struct TPlacedMember {
    int Box = 0;
    int Id = 0;
    int TeamId = 0;
    QString TeamName;
};

// Where and how a pick goes.
struct TPlaceRequest {
    int Id = 0;            // the player or pair picked
    int TargetBox = 0;     // the box it was dropped on, 0 for the first free one
    int Bound = 0;         // boxes 1 .. Bound take members
    bool NoDuplicates = true;
    int RequiredTeam = 0;  // above 0: the member must belong to this team
};

// Puts the player into a box: the given box when enabled, else the first
// enabled free box up to the bound ("Team is full !" without one); with
// NoDuplicates a player already in another box is refused ("Sorry, this
// player is already in use !"), and a player of another team than the
// required one too. The box shows the player's full name and holds his id.
// An id below 1 places nothing (a failure without text); a player that is
// not stored is refused with the record's message.
Result<TPlacedMember> PlacePlayerInBox(TMemberBoxes& ABoxes, const TPlaceRequest& ARequest, DbConnection& AConnection);
// The same for a pair ("Team full..." without a box; duplicates always
// refused); the box shows "J.Smith/P.Brown".
Result<TPlacedMember> PlacePairInBox(TMemberBoxes& ABoxes, const TPlaceRequest& ARequest, DbConnection& AConnection);

}  // namespace qov
