/*
 * Answers what differs between the kinds of register entry: texts, storage, sizes, player types
 * and team lists. Fixed properties sit in one table indexed by the entry type, and the rest are
 * functions that compute their result from the arguments alone, without database access or state
 * that changes. A combo index is first turned into an entry type by RegEntryTypeOf; the other
 * functions take that type, some with a player type, team type or division.
 */
#include "engine/players/RegisterEntryTypes.h"

#include "platform/WindowMessages.h"

#include <array>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

using enum TSaveTeamtype;
using enum TListfilltype;

const std::array<TRegEntryTypeInfo, RegEntryTypeCount>& Infos()
{
    // The rows must stand in the order of the enum values, because RegEntryTypeInfo uses the value
    // as the index; a row moved on its own would give a type the table and message of another. The
    // array is built on the first call and lives until the program ends, so references into it
    // stay valid.
    static const std::array<TRegEntryTypeInfo, RegEntryTypeCount> infos{{
        {u"Singles"_s, stSingles, std::nullopt, msg::matchsetup::SinglesSaved, 0, false},
        {u"Pairs"_s, stPairs, lfPairs, msg::matchsetup::PairsSaved, 0, false},
        {u"Triples"_s, stTriples, lfTriples, msg::matchsetup::TriplesSaved, 0, false},
        {u"Team of 4"_s, stFourFiveplayers, lfFourPlayers, msg::matchsetup::TeamOfFourSaved, 0, false},
        {u"Six Nations"_s, stFourFiveplayers, lfSixNations, msg::matchsetup::SixNationsSaved, 0, false},
        {u"Super League"_s, stCountySuperLeague, lfSuper, msg::matchsetup::SuperLeagueSaved, 5, false},
        {u"County"_s, stCountySuperLeague, lfCounty, msg::matchsetup::CountySaved, 3, false},
        {u"Celtic Cup"_s, stCeltic, lfCeltic, msg::matchsetup::CelticCupSaved, 6, false},
        {u"Super League Pairs"_s, stSuperLeaguePairs, lfSuperPairs, msg::matchsetup::SinglesSaved, 9, true},
    }};
    return infos;
}

bool IsMen(int APlayertype)
{
    return APlayertype == 0;
}

}  // namespace

TRegEntryType RegEntryTypeOf(int AIndex)
{
    // The range is tested before the cast, so -1 from a combo without a selection gives singles.
    // RegTriplesCallerType (10) is out of range too and also gives singles, so it has to be turned
    // into triples before this call.
    return AIndex >= 0 && AIndex < RegEntryTypeCount ? static_cast<TRegEntryType>(AIndex) : TRegEntryType::etSingles;
}

const TRegEntryTypeInfo& RegEntryTypeInfo(TRegEntryType AType)
{
    // The index is not checked here: a type made from a plain integer must have come through
    // RegEntryTypeOf.
    return Infos()[static_cast<std::size_t>(AType)];
}

QStringList RegEntryTypeTexts()
{
    QStringList texts;
    for (const TRegEntryTypeInfo& info : Infos())
        texts << info.Text;
    return texts;
}

TQovItemList PlayerTypesForEntryType(TRegEntryType AType, bool AShowAll)
{
    QStringList names;
    switch (AType) {
    case TRegEntryType::etPairs:
        names = {u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s, u"Mixed Youth"_s, u"Mixed Pairs"_s};
        break;
    case TRegEntryType::etTriples:
        names = {u"Men's Triples"_s, u"Womens Triples"_s, u"Mixed Triples"_s};
        break;
    case TRegEntryType::etSixNations:
    case TRegEntryType::etCelticCup:
        names = {u"Mens"_s, u"Women"_s};
        break;
    default:
        names = {u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s};
        break;
    }
    TQovItemList items;
    if (AShowAll)
        items.append({u"<show all>"_s, -1});
    // The number stored with an item is its player type, not its row. With "<show all>" in front,
    // "Women" stands in row 2 but still carries 1, so callers must read the number and not the
    // position.
    for (int i = 0; i < names.size(); ++i)
        items.append({names[i], i});
    return items;
}

// Minimum, maximum, step and start, in that order. Counting up by the step lands on the maximum:
// type 1 gives 4, 6; type 2 gives 5, 7, 9; type 3 gives 3, 5; and the rest give 6, 12. New entries
// start at the maximum, except type 3, which starts at its minimum of 3.
TCountySizeLimits CountySizeLimits(int APlayertype)
{
    switch (APlayertype) {
    case 1:
        return {4, 6, 2, 6};
    case 2:
        return {5, 9, 2, 9};
    case 3:
        return {3, 5, 2, 3};
    default:
        return {6, 12, 6, 12};
    }
}

int RegMemberCount(TRegEntryType AType, int APlayertype, int ASuperLeagueSize, int ACountySize)
{
    switch (AType) {
    case TRegEntryType::etSingles:
    case TRegEntryType::etPairs:
        return 2;
    case TRegEntryType::etTriples:
        return 3;
    case TRegEntryType::etTeamOf4:
        return 4;
    case TRegEntryType::etSixNations:
        // Only player type 0 gets the larger team; every other value, not just women, gets the
        // smaller one.
        return IsMen(APlayertype) ? 5 : 3;
    case TRegEntryType::etCelticCup:
        return IsMen(APlayertype) ? 13 : 7;
    case TRegEntryType::etSuperLeague:
    case TRegEntryType::etSuperLeaguePairs:
        return ASuperLeagueSize;
    case TRegEntryType::etCounty:
        return ACountySize;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out a new type without a size.
    return 2;
}

int RegSavedEntriesSize(TRegEntryType AType, int AMemberCount)
{
    switch (AType) {
    case TRegEntryType::etSuperLeague:
    case TRegEntryType::etCounty:
    case TRegEntryType::etCelticCup:
    case TRegEntryType::etSuperLeaguePairs:
        return AMemberCount;
    default:
        return 0;
    }
}

bool RegMembersMustShareTeam(TRegEntryType AType)
{
    return AType == TRegEntryType::etSuperLeague || AType == TRegEntryType::etCounty
        || AType == TRegEntryType::etCelticCup || AType == TRegEntryType::etSuperLeaguePairs;
}

bool RegKeepsTeam(TRegEntryType AType, bool ADefaultTeam)
{
    return ADefaultTeam
        && (AType == TRegEntryType::etSingles || AType == TRegEntryType::etPairs || AType == TRegEntryType::etTriples
            || AType == TRegEntryType::etCounty);
}

bool RegNarrowsToMemberTeam(TRegEntryType AType)
{
    const int type = static_cast<int>(AType);
    // The range runs from etTeamOf4 (3) to etCelticCup (7) and leaves out etSuperLeaguePairs (8).
    // It depends on the enum's numbering, so a type inserted between them joins in without further
    // change.
    return type >= 3 && type <= 7;
}

int RegPlayerListTypeIndex(TRegEntryType AType, int APlayertypeIndex)
{
    if (AType == TRegEntryType::etTriples && APlayertypeIndex > 1)
        return 5;
    return APlayertypeIndex;
}

QStringList RegTeamTypeTexts()
{
    return {u"Teams and countries"_s, u"Counties - BICC"_s, u"All"_s};
}

TTeamlisttype RegCountyListKind(int ADivision)
{
    if (ADivision == 6)
        return TTeamlisttype::tltScotlandNorth;
    if (ADivision == 7)
        return TTeamlisttype::tltScotlandSouth;
    return TTeamlisttype::tltCounties;
}

// The type's own kind counts only while the team-type item is "All" or negative; items 0 and 1
// replace it. County then goes by division for either item: division 6 gives Scotland North and
// division 2 all counties of tltCounties. Singles with item 1 gives tltAllCounties.
TTeamlisttype RegPlayerTeamKind(TRegEntryType AType, int ATeamTypeIndex, int ADivision)
{
    TTeamlisttype kind = TTeamlisttype::tltAll;
    if (AType == TRegEntryType::etSixNations || AType == TRegEntryType::etCelticCup)
        kind = TTeamlisttype::tltTeams;
    else if (AType == TRegEntryType::etCounty)
        kind = TTeamlisttype::tltCounties;
    if (ATeamTypeIndex < 0 || ATeamTypeIndex == RegTeamTypeAll)
        return kind;
    if (AType == TRegEntryType::etCounty)
        return RegCountyListKind(ADivision);
    return ATeamTypeIndex == 0 ? TTeamlisttype::tltTeams : TTeamlisttype::tltAllCounties;
}

// The fixed index names the matching item of RegTeamTypeTexts: 0 for teams and countries, 1 for
// counties. Types not listed leave the combo enabled.
TRegTeamChoice RegTeamChoice(TRegEntryType AType)
{
    switch (AType) {
    case TRegEntryType::etSixNations:
    case TRegEntryType::etSuperLeague:
    case TRegEntryType::etCelticCup:
    case TRegEntryType::etSuperLeaguePairs:
        return {TTeamlisttype::tltTeams, 0, false};
    case TRegEntryType::etCounty:
        return {TTeamlisttype::tltAllCounties, 1, false};
    default:
        return {TTeamlisttype::tltAll, RegTeamTypeAll, true};
    }
}

}  // namespace qov
