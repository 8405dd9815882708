#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/TeamListType.h"
#include "storage/records/QovList.h"
#include "storage/records/QovTeamData.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qov {

// The nine kinds of entry that the register builds; the value is the item
// index of the register's entry type combo and travels between windows as a
// plain integer.
enum class TRegEntryType {
    etSingles = 0,
    etPairs = 1,
    etTriples = 2,
    etTeamOf4 = 3,
    etSixNations = 4,
    etSuperLeague = 5,
    etCounty = 6,
    etCelticCup = 7,
    etSuperLeaguePairs = 8,
};

inline constexpr int RegEntryTypeCount = 9;
// The entry type that a caller may pass for triples with a mixed player type.
inline constexpr int RegTriplesCallerType = 10;

// What each entry type is made of and where it is stored.
struct TRegEntryTypeInfo {
    QString Text;                           // "Singles", "Pairs", ...
    TSaveTeamtype SaveType;                 // the table of its entries
    std::optional<TListfilltype> ListType;  // its saved entries (none for singles)
    int Message;                            // sent to the opener after a save or delete
    int Teamtype;                           // stored with a new county-table entry
    bool MembersArePairs;
};

// The entry type of an index 0 .. 8 (anything else counts as singles).
TRegEntryType RegEntryTypeOf(int AIndex);
const TRegEntryTypeInfo& RegEntryTypeInfo(TRegEntryType AType);
// The nine item texts in the order of their index.
QStringList RegEntryTypeTexts();

// The player types offered for an entry type, each item's object its index;
// with AShowAll "<show all>" (object -1) first.
TQovItemList PlayerTypesForEntryType(TRegEntryType AType, bool AShowAll);

// The county team sizes allowed for a player type (0 .. 3) and the size a
// new county entry starts with.
struct TCountySizeLimits {
    int Minimum;
    int Maximum;
    int Step;
    int Start;
};
TCountySizeLimits CountySizeLimits(int APlayertype);

// The sizes the register's two spin boxes take.
inline constexpr int SuperLeagueSizeMin = 2;
inline constexpr int SuperLeagueSizeMax = 13;
inline constexpr int SuperLeagueSizeStart = 7;
inline constexpr int SuperLeaguePairsSize = 4;

// The number of member boxes of an entry type: singles 2 (first and last
// name), Six Nations 5 for men and 3 for women, Celtic Cup 13 or 7, Super
// League and Super League Pairs ASuperLeagueSize, County ACountySize, the
// others their fixed size.
int RegMemberCount(TRegEntryType AType, int APlayertype, int ASuperLeagueSize, int ACountySize);
// The size by which the saved entries of the type are listed (0: any size).
int RegSavedEntriesSize(TRegEntryType AType, int AMemberCount);
// Whether a picked member must belong to the entry's team.
bool RegMembersMustShareTeam(TRegEntryType AType);
// Whether the chosen team stays after a save or clear with "Default team".
bool RegKeepsTeam(TRegEntryType AType, bool ADefaultTeam);
// Whether the first picked member's team narrows the player list to it.
bool RegNarrowsToMemberTeam(TRegEntryType AType);

// The player-type index of the player list: for triples "Mixed Triples"
// (above 1) lists men and women (index 5).
int RegPlayerListTypeIndex(TRegEntryType AType, int APlayertypeIndex);

// The items of the team-type combo; index 2 ("All") lists every team.
QStringList RegTeamTypeTexts();
inline constexpr int RegTeamTypeAll = 2;

// Which teams' players the player list shows: every team for "All" (or
// ATeamTypeIndex -1), teams and countries for item 0, counties for item 1;
// Six Nations and Celtic Cup start from teams and countries, County from the
// counties of the division ADivision (Scotland North 6, South 7).
TTeamlisttype RegPlayerTeamKind(TRegEntryType AType, int ATeamTypeIndex, int ADivision);
// The counties of a division for the county team combo.
TTeamlisttype RegCountyListKind(int ADivision);
// Which teams the team combo lists for an entry type, and the team-type item
// it fixes (-1: the operator chooses, starting on "All").
struct TRegTeamChoice {
    TTeamlisttype Kind;
    int TeamTypeIndex;
    bool Enabled;
};
TRegTeamChoice RegTeamChoice(TRegEntryType AType);

}  // namespace qov
