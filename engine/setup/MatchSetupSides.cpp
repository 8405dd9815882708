/*
 * Offers the two side lists of a new match and turns a picked id into a labelled side of the
 * set-up. FillPlayerLists chooses the list by player type first and then by the rules' list
 * format, and RegisterEntry follows the same order of decisions. Pick refuses, loads or stores a
 * side through LoadSide, rewrites the match title and, for County, runs CountyCheck. Each side
 * lives in two places, the label's Tag and PlayerLeft or PlayerRight of the set-up, and Pick,
 * ClearSides and ClearSide change both together. FRules and recSetup are shared with the caller
 * and are written to as well as read.
 */
#include "engine/setup/MatchSetupSides.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovUtil.h"
#include "engine/setup/MatchSetupRules.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/PlayerLists.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSetupGame.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

#include <memory>

namespace qov {

using namespace Qt::StringLiterals;

namespace {


// Headers of a side with nobody chosen; SetComputerOpponent also puts the right one back.
const QString LeftSide = u"LEFT SIDE"_s;
const QString RightSide = u"RIGHT SIDE"_s;

// The register's entry type 2 is triples; it takes 10 from callers so that
// the mixed triples player type opens as its own triples list.
constexpr int kRegisterTriples = 10;

}  // namespace

// The three arguments are kept as references, so they must outlive this object.
TMatchSetupSides::TMatchSetupSides(TMatchSetupRules& ARules, TQovSetupGame& ASetup, DbConnection& AConnection)
    : FRules(ARules), recSetup(ASetup), FConnection(AConnection)
{
    // This also zeroes PlayerLeft and PlayerRight in the caller's set-up, so sides it already held
    // are lost on construction.
    ClearSides();
}

// A failure carries the error of the read, while an empty list is a success whose text is the
// notice to show.
Result<QString> TMatchSetupSides::FillPlayerLists(bool AListAll, int ASort)
{
    const int playertype = recSetup.PlayerType;
    // Only the single player list below uses iPType; entry lists are given the set-up's own player
    // type, so AListAll does not widen them.
    iPType = AListAll ? -1 : playertype;
    // Reset before the read, so that a pairs or team list does not keep the flag of an earlier
    // player list.
    bSingles = false;
    FItems.clear();
    Result<void> filled;
    // These player types fix the kind of list by themselves, so they are tested before the format
    // is looked at.
    if (IsMixedYouthOrPairs(playertype)) {
        filled = ListPairsForWizard(FItems, false, playertype, FConnection);
    } else if (playertype == kMixedTriples) {
        // A fixed 2 goes where the format branches pass the player type, so kMixedTriples itself
        // is not handed to ListEntries.
        filled = ListEntries(FItems, 2, 0, TListfilltype::lfTriples, false, FConnection);
    } else {
        // The sets field doubles as the team size for County and both Super League formats; the
        // other entry lists pass 0.
        const int sets = FRules.spSets.Value;
        switch (static_cast<TWizardFormat>(FRules.GameTypeOfLists())) {
        case TWizardFormat::TeamOf4:
            filled = ListEntries(FItems, playertype, 0, TListfilltype::lfFourPlayers, false, FConnection);
            break;
        case TWizardFormat::County:
            filled = ListEntries(FItems, playertype, sets, TListfilltype::lfCounty, false, FConnection);
            break;
        case TWizardFormat::SixNations:
            filled = ListEntries(FItems, playertype, 0, TListfilltype::lfSixNations, false, FConnection);
            break;
        case TWizardFormat::SuperLeague:
            filled = ListEntries(FItems, playertype, sets, TListfilltype::lfSuper, false, FConnection);
            break;
        case TWizardFormat::CelticCup:
            filled = ListEntries(FItems, playertype, 0, TListfilltype::lfCeltic, false, FConnection);
            break;
        case TWizardFormat::SuperLeaguePairs:
            filled = ListEntries(FItems, playertype, sets, TListfilltype::lfSuperPairs, false, FConnection);
            break;
        case TWizardFormat::Triples:
            filled = ListEntries(FItems, playertype, 0, TListfilltype::lfTriples, false, FConnection);
            break;
        case TWizardFormat::Singles:
        case TWizardFormat::Pairs:
        case TWizardFormat::Premier:
        case TWizardFormat::Cricket:
            // Match type 1 is played by pairs, so these four formats then list pair entries
            // instead of single players.
            if (recSetup.MatchType == 1) {
                filled = ListEntries(FItems, playertype, 0, TListfilltype::lfPairs, false, FConnection);
            } else {
                filled = ListPlayers(FItems, TQovFilter::flPlayername, iPType, ASort, QString(), TTeamlisttype::tltAll,
                                     true, FConnection);
                bSingles = true;
            }
            break;
        }
    }
    if (!filled)
        return Failure{filled.error()};
    // The second test reads the database again, and && runs it only when the list came back empty.
    if (FItems.empty() && !CountyTeamsOfAnotherSize())
        return u"No players or teams of the chosen type in database.\r\nPlease add before you continue"_s;
    return QString();
}

// Reads one list per other team size and stops at the first that holds a team. With three sizes
// and index 1 chosen, sizes 0 and 2 are tried.
bool TMatchSetupSides::CountyTeamsOfAnotherSize() const
{
    const int playertype = recSetup.PlayerType;
    // FillPlayerLists ignores the format for these player types, so their empty list is no County
    // list even when the format says County.
    if (static_cast<TWizardFormat>(FRules.GameTypeOfLists()) != TWizardFormat::County || IsMixedYouthOrPairs(playertype)
        || playertype == kMixedTriples)
        return false;
    for (int size = 0; size < FRules.cmbPlayers.size(); ++size) {
        if (size == FRules.cmbPlayersIndex)
            continue;
        // A local list keeps FItems, which the side lists show, as it is.
        TQovStringList teams;
        const Result<void> filled = ListEntries(teams, playertype, TQovUtil::PlayersInTeam(playertype, size),
                                                TListfilltype::lfCounty, false, FConnection);
        // A failed read counts as a size without teams, so the caller ends with the empty notice
        // and not with this error.
        if (filled && !teams.empty())
            return true;
    }
    return false;
}

// Fills Value and Header and leaves Tag to the caller. The kind of record AId names follows from
// recSetup.GameType and MatchType, so these must still fit the list the id was picked from. On a
// failure ALabel is left untouched.
Result<void> TMatchSetupSides::LoadSide(int AId, TWizardSideLabel& ALabel) const
{
    switch (static_cast<TWizardFormat>(recSetup.GameType)) {
    case TWizardFormat::Singles:
    case TWizardFormat::Pairs:
    case TWizardFormat::Premier:
    case TWizardFormat::Cricket:
        if (recSetup.MatchType == 1) {
            TQovPairs pair;
            pair.SetConnection(FConnection);
            if (Result<void> filled = pair.FillPair(AId, 0); !filled)
                return filled;
            ALabel.Value = pair.GetPairNamesFormated(TPairformat::pfFullName);
            ALabel.Header = pair.Team().Display();
        } else {
            TQovPlayer player;
            player.SetConnection(FConnection);
            if (Result<void> loaded = player.LoadPlayerFromDatabase(AId); !loaded)
                return loaded;
            ALabel.Value = player.PName();
            ALabel.Header = player.Team().TeamName();
        }
        return {};
    case TWizardFormat::TeamOf4:
    case TWizardFormat::SixNations: {
        const auto entry = FillTeamData(AId, true, TSaveTeamtype::stFourFiveplayers, FConnection);
        if (!entry)
            return Failure{entry.error()};
        // Value and Header are the other way round from the County group below; Pick allows for
        // this when it builds the title.
        ALabel.Value = entry.value()->Team().TeamName();
        ALabel.Header = entry.value()->Team().Display();
        return {};
    }
    case TWizardFormat::County:
    case TWizardFormat::CelticCup:
    case TWizardFormat::SuperLeague:
    case TWizardFormat::SuperLeaguePairs: {
        const bool pairs = recSetup.GameType == static_cast<int>(TWizardFormat::SuperLeaguePairs);
        // True for County and Celtic Cup, false for both Super League formats.
        const bool players = recSetup.GameType != static_cast<int>(TWizardFormat::SuperLeague) && !pairs;
        const auto entry = FillTeamData(
            AId, players, pairs ? TSaveTeamtype::stSuperLeaguePairs : TSaveTeamtype::stCountySuperLeague, FConnection);
        if (!entry)
            return Failure{entry.error()};
        ALabel.Value = entry.value()->Team().Display();
        ALabel.Header = entry.value()->Team().TeamName();
        return {};
    }
    case TWizardFormat::Triples: {
        const auto entry = FillTeamData(AId, true, TSaveTeamtype::stTriples, FConnection);
        if (!entry)
            return Failure{entry.error()};
        ALabel.Value = entry.value()->GetPlayerNamesFormated(TPairformat::pfFirstletterLastname);
        ALabel.Header = entry.value()->Team().Display();
        return {};
    }
    }
    return {};
}

// Every refusal returns before the stored labels and the set-up change, so the side keeps its
// former choice.
TWizardPick TMatchSetupSides::Pick(int ASide, int AId)
{
    TWizardPick pick;
    // 1 - ASide turns 0 into 1 and 1 into 0, so ASide must be Left or Right; Label throws on
    // another index.
    const int other = Label(1 - ASide).Tag;
    // No real item was picked: the result is not accepted and carries neither Info nor Error.
    if (AId <= 0)
        return pick;
    if (other > 0 && AId == other) {
        pick.Info = recSetup.GameType == static_cast<int>(TWizardFormat::SuperLeague)
            ? u"Sorry, it's not allowed to have the same teams on both sides !"_s
            : u"Sorry, it's not allowed to have the same team on both sides !"_s;
        return pick;
    }
    // Loaded into a local label first, so a failed read cannot leave a half-filled side.
    TWizardSideLabel label;
    label.Tag = AId;
    if (Result<void> loaded = LoadSide(AId, label); !loaded) {
        pick.Error = loaded.error();
        return pick;
    }
    FLabels.at(static_cast<size_t>(ASide)) = label;
    (ASide == Left ? recSetup.PlayerLeft : recSetup.PlayerRight) = AId;
    // Set before the County check, whose warning or failure goes into Error without undoing the
    // pick.
    pick.Accepted = true;

    const TWizardFormat format = static_cast<TWizardFormat>(recSetup.GameType);
    const bool teams = format == TWizardFormat::TeamOf4 || format == TWizardFormat::SixNations;
    const TWizardSideLabel& left = Label(Left);
    const TWizardSideLabel& right = Label(Right);
    // Both team groups get their Display text in the title, from Header here and from Value
    // otherwise. While the right side is open, Value gives "X v " and Header gives "X v RIGHT
    // SIDE".
    FRules.txtMatchtitle = teams ? u"%1 v %2"_s.arg(left.Header, right.Header)
                                 : u"%1 v %2"_s.arg(left.Value, right.Value);
    recSetup.Matchtitle = FRules.txtMatchtitle;
    if (format == TWizardFormat::County) {
        const Result<QString> checked = CountyCheck(AId);
        pick.Error = checked ? checked.value() : checked.error();
    }
    return pick;
}

// Returns the warning text, empty when there is none, and sets the legs in FRules once both sides
// are chosen.
Result<QString> TMatchSetupSides::CountyCheck(int AId)
{
    const TWizardSideLabel& left = Label(Left);
    const TWizardSideLabel& right = Label(Right);
    const int playertype = FRules.cmdPlayertype;
    QString warning;
    // The last two characters carry the team kind: values ending in " A" and " B" differ and give
    // the warning. An empty value means a side not yet chosen, so the first pick passes quietly.
    if (playertype <= 1 && !left.Value.isEmpty() && !right.Value.isEmpty()
        && left.Value.right(2) != right.Value.right(2))
        warning = u"Teams: "_s + left.Value + u'-' + right.Value
                + u"\r\nTeams not same type !!\r\nIf this is just a test, ignore this message.\r\n"
                  u"Normally it is A against A and B against B teams."_s;
    // The legs are taken from the team just picked, not from both. A failed read here replaces a
    // warning already composed.
    if (left.Tag > 0 && right.Tag > 0) {
        const auto filled = FillTeamData(AId, true, TSaveTeamtype::stCountySuperLeague, FConnection);
        if (!filled)
            return Failure{filled.error()};
        const TQovTeamData* team = filled.value().get();
        // Player types up to 1 take the legs from the team's division and match, the others from
        // the chosen team size.
        const int legs = playertype <= 1
            ? TQovUtil::BestOfLegsEx(team->PlayerType(), team->Team().Division(), team->Match())
            : TQovUtil::BestOfLegs(team->PlayerType(), FRules.cmbPlayersIndex);
        FRules.TypeLegs(false, legs);
    }
    return warning;
}

void TMatchSetupSides::ClearSides()
{
    FLabels = {TWizardSideLabel{0, {}, LeftSide}, TWizardSideLabel{0, {}, RightSide}};
    recSetup.PlayerLeft = 0;
    recSetup.PlayerRight = 0;
}

// The match title is not touched here or in ClearSides; the next accepted Pick writes it anew.
void TMatchSetupSides::ClearSide(int ASide)
{
    FLabels.at(static_cast<size_t>(ASide)) = {0, {}, u"TEAM"_s};
    (ASide == Left ? recSetup.PlayerLeft : recSetup.PlayerRight) = 0;
}

bool TMatchSetupSides::StartEnabled() const
{
    // Reads the labels and not the set-up, which is why both must change together.
    return Label(Left).Tag != 0 && Label(Right).Tag != 0 && Label(Left).Tag != Label(Right).Tag;
}

void TMatchSetupSides::SetComputerOpponent(bool AChosen)
{
    // The right side's id and value stay, so this does not affect StartEnabled.
    FLabels[Right].Header = AChosen ? u"COMPUTER OPPONENT"_s : RightSide;
}

// Keep these branches in step with FillPlayerLists, so that the register opens on the kind of
// entry the side lists show.
TRegisterEntry TMatchSetupSides::RegisterEntry() const
{
    const int playertype = recSetup.PlayerType;
    if (IsMixedYouthOrPairs(playertype))
        return {1, 0};
    if (playertype == kMixedTriples)
        return {kRegisterTriples, 0};
    const int sets = FRules.spSets.Value;
    switch (static_cast<TWizardFormat>(FRules.GameTypeOfLists())) {
    case TWizardFormat::TeamOf4:
        return {3, 0};
    case TWizardFormat::SixNations:
        return {4, 0};
    case TWizardFormat::SuperLeague:
        return {5, sets};
    case TWizardFormat::County:
        return {6, sets};
    case TWizardFormat::CelticCup:
        return {7, 0};
    case TWizardFormat::SuperLeaguePairs:
        return {8, sets};
    case TWizardFormat::Triples:
        return {kRegisterTriples, 0};
    case TWizardFormat::Singles:
    case TWizardFormat::Pairs:
    case TWizardFormat::Premier:
    case TWizardFormat::Cricket:
        // Entry type 1 is pairs and 0 single players, the same split by match type as in the
        // lists.
        return {recSetup.MatchType == 1 ? 1 : 0, 0};
    }
    return {};
}

}  // namespace qov
