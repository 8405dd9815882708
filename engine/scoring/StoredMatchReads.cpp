/*
 * Answers who played a stored match or leg by combining the match log row with the two side rows
 * of a saved leg. ReadSides fetches the rows, and the match and game type then decide whether a
 * row's PlayerId or TeamId is used and which record loads the name. GetMatchSideIds feeds
 * StoredMatchSetup, and GetLegSides feeds TeamLegPlayers. The chain functions are separate and sum
 * through TQovMatchCue. A failed read is passed up as a Failure, while absent legs mostly give an
 * empty but successful result.
 */
#include "engine/scoring/StoredMatchReads.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/MatchFormats.h"
#include "domain/util/PairFormat.h"
#include "domain/util/QovUtil.h"
#include "platform/DbConnection.h"
#include "storage/records/QovMatchCue.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSetupGame.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/SavedlegRows.h"

#include <array>
#include <optional>

namespace qov {

namespace {

using SideRow = TSavedlegSide;

// The rows of the first stored leg (ALegnum 0) or of leg ALegnum, left
// first; none when the match has no complete leg there.
Result<std::optional<std::array<SideRow, 2>>> ReadSides(int AMatchId, int ALegnum, DbConnection& AConnection)
{
    const Result<std::vector<TSavedlegSide>> rows = ReadSavedlegSides(AConnection, AMatchId, ALegnum);
    if (!rows)
        return Failure{rows.error()};
    // Too few rows is a success without a value, so callers can tell a match without a complete
    // leg from a read that failed.
    if (rows.value().size() < 2)
        return std::optional<std::array<SideRow, 2>>();
    // The first two rows are taken as left and right in the order they were read; further rows are
    // ignored.
    return std::optional<std::array<SideRow, 2>>(std::array<SideRow, 2>{rows.value()[0], rows.value()[1]});
}

// The names of a stored side; empty for one not stored, a failure when it
// cannot be read.
Result<QString> PlayerName(int AId, DbConnection& AConnection)
{
    TQovPlayer player;
    player.SetConnection(AConnection);
    if (const Result<bool> read = player.LoadStoredPlayer(AId); !read)
        return Failure{read.error()};
    return player.PName();
}

Result<QString> PairName(int AId, DbConnection& AConnection)
{
    TQovPairs pair;
    pair.SetConnection(AConnection);
    if (const Result<void> filled = pair.FillPair(AId, 0); !filled)
        return Failure{filled.error()};
    return pair.GetPairNamesFormated(TPairformat::pfFirstTwoLettersLastname);
}

// Only the display text of the entry is needed here, so the last argument of FillTheTeam is false.
// The helpers that go on to read players or pairs of the entry pass true.
Result<QString> EntryDisplay(int AId, TSaveTeamtype AType, DbConnection& AConnection)
{
    TQovTeamData entry;
    entry.SetConnection(AConnection);
    if (const Result<void> filled = entry.FillTheTeam(AId, AType, false); !filled)
        return Failure{filled.error()};
    return entry.Team().Display();
}

Result<QString> TriplesNames(int AId, DbConnection& AConnection)
{
    TQovTeamData entry;
    entry.SetConnection(AConnection);
    if (const Result<void> filled = entry.FillTheTeam(AId, TSaveTeamtype::stTriples, true); !filled)
        return Failure{filled.error()};
    return entry.GetPlayerNamesFormated(TPairformat::pfFirstletterLastname);
}

Result<QString> FirstPairOfTeam(int ATeamId, DbConnection& AConnection)
{
    TQovTeamData entry;
    entry.SetConnection(AConnection);
    if (const Result<void> filled = entry.FillTheTeam(ATeamId, TSaveTeamtype::stSuperLeaguePairs, true); !filled)
        return Failure{filled.error()};
    const TQovPairs* first = entry.Pair(0);
    // An entry without a first pair gives an empty name, not a failure.
    return first ? first->GetPairNamesFormated(TPairformat::pfFirstTwoLettersLastname) : QString();
}

// The player of one side of a leg of a team match: by the playing order of
// the entry (the Six Nations order of its player type for a Six Nations
// match), or, for the deciding leg of a four-player match, the player chosen
// for it.
Result<QString> TeamLegPlayerName(const SideRow& ASide, int AMatchId, int ALegnum, TSide ASideOf,
                                  DbConnection& AConnection)
{
    TQovTeamData entry;
    entry.SetConnection(AConnection);
    // In a team match the row's PlayerId is the id of the entry. The leg number and the side
    // together select the player, so passing the wrong side would name another place in the
    // playing order.
    const Result<int> player = entry.GetPlayerIdFromLeg(ASide.PlayerId, ALegnum, AMatchId,
                                                        TQovUtil::OrdertypeFromGametype(ASide.Gametype), ASideOf);
    if (!player)
        return Failure{player.error()};
    // An id of 0 or less means no player was found for the leg; the name stays empty and no player
    // is read.
    return player.value() > 0 ? PlayerName(player.value(), AConnection) : QString();
}

// The name of one side of a match of the match and game type.
Result<QString> MatchSideName(const SideRow& ASide, int AMatchType, int AGametype, DbConnection& AConnection)
{
    // The types arrive as plain numbers from the database. One that matches no case ends in a
    // default branch and is read as a single player.
    switch (TMatchType(AMatchType)) {
    case TMatchType::mtSingles:
        // Singles of the county and league kinds are named after the team in TeamId, although one
        // player throws. The leg-by-leg names of GetLegSides use PlayerId for the same rows.
        switch (TGameType(AGametype)) {
        case TGameType::gtCounty:
        case TGameType::gtSuperLeague:
        case TGameType::gtCelticCup:
            return EntryDisplay(ASide.TeamId, TSaveTeamtype::stCountySuperLeague, AConnection);
        case TGameType::gtSixNations:
            return EntryDisplay(ASide.TeamId, TSaveTeamtype::stFourFiveplayers, AConnection);
        default:
            return PlayerName(ASide.PlayerId, AConnection);
        }
    case TMatchType::mtDoubles:
        // League pairs are looked up through the team in TeamId, and other doubles take PlayerId
        // as the id of a pair.
        return TGameType(AGametype) == TGameType::gtSuperLeaguePairs ? FirstPairOfTeam(ASide.TeamId, AConnection)
                                                                     : PairName(ASide.PlayerId, AConnection);
    case TMatchType::mtTeam:
        // For team and triples matches PlayerId is passed on as the id of an entry, not of a
        // player.
        return EntryDisplay(ASide.PlayerId, TSaveTeamtype::stFourFiveplayers, AConnection);
    case TMatchType::mtTriples:
        return TriplesNames(ASide.PlayerId, AConnection);
    default:
        return PlayerName(ASide.PlayerId, AConnection);
    }
}

// Singles of the county and league game types, league pairs, team and
// triples matches keep their sides as entries.
bool SidesAreEntries(const SideRow& ASide)
{
    const TGameType game = TGameType(ASide.Gametype);
    switch (TMatchType(ASide.Matchtype)) {
    case TMatchType::mtSingles:
        // The range relies on the declared order of TGameType: an enumerator added between these
        // two would make its singles count as entries too.
        return game >= TGameType::gtCounty && game <= TGameType::gtCelticCup;
    case TMatchType::mtDoubles:
        return game == TGameType::gtSuperLeaguePairs;
    case TMatchType::mtTeam:
    case TMatchType::mtTriples:
        return true;
    default:
        return false;
    }
}

}  // namespace

Result<TPlayers> GetMatchSides(int AMatchId, DbConnection& AConnection)
{
    TPlayers players;
    TQovMatchlog log(AConnection);
    const Result<std::optional<std::array<SideRow, 2>>> read = ReadSides(AMatchId, 0, AConnection);
    if (!read)
        return Failure{read.error()};
    const std::optional<std::array<SideRow, 2>>& sides = read.value();
    // Without a complete leg there are no sides to name, so the match log is not read at all.
    if (!sides)
        return players;
    const Result<bool> found = log.FillMatchData(AMatchId, false);
    if (!found)
        return Failure{found.error()};
    if (!found.value())
        return players;
    // The types come from the match log, not from the saved leg, so both sides are named by the
    // same rule even if their rows differ.
    const Result<QString> left = MatchSideName((*sides)[0], log.MatchType, log.Gametype, AConnection);
    if (!left)
        return Failure{left.error()};
    const Result<QString> right = MatchSideName((*sides)[1], log.MatchType, log.Gametype, AConnection);
    if (!right)
        return Failure{right.error()};
    players.SetPlayerLeft(left.value());
    players.SetPlayerRight(right.value());
    // Triples also hand out the ids from PlayerId; for the other kinds the ids keep their initial
    // values here, and GetMatchSideIds is the way to get them.
    if (TMatchType(log.MatchType) == TMatchType::mtTriples) {
        players.SetPlayerLefti((*sides)[0].PlayerId);
        players.SetPlayerRighti((*sides)[1].PlayerId);
    }
    return players;
}

Result<TPlayers> GetLegSides(int AMatchId, int ALegnum, DbConnection& AConnection)
{
    TPlayers players;
    // ReadSides takes leg 0 as the first stored leg, so without this test a call for leg 0 would
    // return the players of another leg.
    if (ALegnum < 1)
        return players;
    const Result<std::optional<std::array<SideRow, 2>>> read = ReadSides(AMatchId, ALegnum, AConnection);
    if (!read)
        return Failure{read.error()};
    const std::optional<std::array<SideRow, 2>>& sides = read.value();
    if (!sides)
        return players;
    // Goes by the match type of the saved row, so the match log is not needed. The side matters
    // only for a team match, where the playing order differs between left and right.
    const auto name = [&](const SideRow& ASide, TSide ASideOf) -> Result<QString> {
        switch (TMatchType(ASide.Matchtype)) {
        case TMatchType::mtDoubles:
            return PairName(ASide.PlayerId, AConnection);
        case TMatchType::mtTeam:
            return TeamLegPlayerName(ASide, AMatchId, ALegnum, ASideOf, AConnection);
        case TMatchType::mtTriples:
            return TriplesNames(ASide.PlayerId, AConnection);
        default:
            return PlayerName(ASide.PlayerId, AConnection);
        }
    };
    const Result<QString> left = name((*sides)[0], TSide::siLeft);
    if (!left)
        return Failure{left.error()};
    const Result<QString> right = name((*sides)[1], TSide::siRight);
    if (!right)
        return Failure{right.error()};
    players.SetPlayerLeft(left.value());
    players.SetPlayerRight(right.value());
    return players;
}

Result<std::optional<TPlayers>> TeamLegPlayers(int AMatchType, int AMatchId, int ALegnum, DbConnection& AConnection)
{
    // For other kinds the empty value is a success and costs no database read; the caller then
    // keeps the names it already has from the saved leg.
    if (TMatchType(AMatchType) != TMatchType::mtTeam)
        return std::optional<TPlayers>();
    Result<TPlayers> players = GetLegSides(AMatchId, ALegnum, AConnection);
    if (!players)
        return Failure{players.error()};
    return std::optional<TPlayers>(players.take());
}

Result<TPlayers> GetMatchSideIds(int AMatchId, DbConnection& AConnection)
{
    TPlayers players;
    const Result<std::optional<std::array<SideRow, 2>>> read = ReadSides(AMatchId, 0, AConnection);
    if (!read)
        return Failure{read.error()};
    const std::optional<std::array<SideRow, 2>>& sides = read.value();
    // The ids keep their initial values here, which StoredMatchSetup turns into its own failure by
    // requiring both to be above 0.
    if (!sides)
        return players;
    // A county singles row gives its TeamId, an ordinary singles row its PlayerId. The two kinds
    // of id belong to different records, so a caller must know the match type before loading
    // anything by them.
    const auto id = [](const SideRow& ASide) { return SidesAreEntries(ASide) ? ASide.TeamId : ASide.PlayerId; };
    players.SetPlayerLefti(id((*sides)[0]));
    players.SetPlayerRighti(id((*sides)[1]));
    return players;
}

Result<void> StoredMatchSetup(int AMatchId, TQovSetupGame& ASetup, DbConnection& AConnection)
{
    TQovMatchlog match(AConnection);
    const Result<bool> found = match.FillMatchData(AMatchId, true);
    if (!found)
        return Failure{found.error()};
    const Result<TPlayers> ids = GetMatchSideIds(AMatchId, AConnection);
    if (!ids)
        return Failure{ids.error()};
    // One missing side is enough to refuse the match, since a new match cannot be set up against
    // nobody.
    if (!found.value() || ids.value().PlayerLefti() <= 0 || ids.value().PlayerRighti() <= 0)
        return Failure{QStringLiteral("Match not found !")};
    // Clearing waits until both reads have succeeded, so on a failure the caller's set-up is still
    // as it was. Fields not assigned below keep what Clear gives them.
    ASetup.Clear();
    ASetup.GameFormat = match.StartFrom;
    ASetup.GameType = match.Gametype;
    ASetup.MatchType = match.MatchType;
    ASetup.PlayerType = match.Playertype;
    ASetup.BestOfLegs = match.BestOfLegs;
    ASetup.BestOfSets = match.BestOfSets;
    ASetup.IsSetMatch = match.IsSetMatch;
    ASetup.Playalllegs = match.PlayallLegs;
    ASetup.ShowTotalLegs = match.Showtotallegs;
    ASetup.Showpentpoints = match.Showpentpoints;
    ASetup.PlayerLeft = ids.value().PlayerLefti();
    ASetup.PlayerRight = ids.value().PlayerRighti();
    ASetup.Matchtitle = QStringLiteral("*");
    ASetup.MatchtitleIsPrefix = true;
    ASetup.StartTime = match.Date;
    // The starter is written as 1 or 2 here, unlike the 0 and 1 that NextLegStarter returns.
    ASetup.Starter = match.Started ? 1 : 2;
    return {};
}

Result<TQovlegsets> GetMatchChainTotals(int AMatchId, DbConnection& AConnection)
{
    TQovMatchlog log(AConnection);
    const Result<bool> found = log.FillMatchData(AMatchId, false);
    if (!found)
        return Failure{found.error()};
    // An unknown match is treated like one outside a chain: the totals are 0 and 0 and no failure
    // is reported.
    if (!found.value() || log.Cueid <= 0)
        return TQovlegsets{};
    // The match's own id goes along so that its own result can be kept out of the totals.
    return TQovMatchCue::GetSets(log.Cueid, AMatchId, AConnection);
}

Result<void> ShowMatchChainSets(TQovTopPanelData& AStrip, int AMatchId, int ACueId, DbConnection& AConnection)
{
    // Read before the strip is touched, so a failure leaves the old totals showing.
    const Result<TQovlegsets> read = TQovMatchCue::GetSets(ACueId, AMatchId, AConnection);
    if (!read)
        return Failure{read.error()};
    const TQovlegsets& totals = read.value();
    // A reference, not a copy: the two assignments below must land in the strip's own data. Only
    // one of the two pairs is written, and the other keeps its values.
    TQovIntData& extra = AStrip.ShowTotalLegs ? AStrip.Extralegs : AStrip.Extrasets;
    extra.SetLeftvalue(totals.LegSet1);
    extra.SetRightvalue(totals.LegSet2);
    // Comes after both values are set, so the strip is not drawn with one new and one old total.
    AStrip.Repaint();
    return {};
}

}  // namespace qov
