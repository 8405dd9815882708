/*
 * Puts the two entries of a match (pairs, teams, triples or county-type teams) on the score
 * sheets, the scoreboard strip and the window's caption and short names. SidesKindOf turns the
 * match and game type into a kind, and PutEntrySides passes that kind to its setup function, which
 * loads the left entry, then the right, writes each to its sheet and strip side and finally makes
 * the caption. The sheets must already carry their format, match id and the legs and sets won,
 * because the running player or pair is worked out from them. Loaded team entries wait in the
 * window until TakeSideEntries hands them, with their members' ids, to the caller.
 */
#include "engine/scoring/MatchSidesSetup.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/PairFormat.h"
#include "domain/util/QovUtil.h"
#include "engine/scoring/SidePlayers.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSetupGame.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/TeamOrders.h"

#include <algorithm>

namespace qov {

namespace {

// Calls back only for an id above 0 and a callback that is set; otherwise nothing is called, so a
// flag from an earlier entry is not cleared from here.
void ShowFlagOf(const std::function<void(int, int)>& AShowFlag, int ASide, int AFlagId)
{
    if (AShowFlag && AFlagId > 0)
        AShowFlag(ASide, AFlagId);
}

// The games (sets) of a county-type or Super League pairs match already
// played: 0 at its start, more in a resumed match.
int GamesPlayed(const TScoreWindowSides& AWindow)
{
    // Each sheet counts its own sets, so 3 on the left and 2 on the right make 5 games played.
    return AWindow.strScore1.SetsWon() + AWindow.strScore2.SetsWon();
}

// The left and then the right entry loaded by ALoadSide(left?) into ALeft and
// ARight; stops at the first failure.
template <class TLoadSide>
Result<void> LoadSidePair(std::unique_ptr<TQovTeamData>& ALeft, std::unique_ptr<TQovTeamData>& ARight,
                          TLoadSide ALoadSide)
{
    // The entries are stored one at a time: when the right one fails, ALeft already holds the
    // newly loaded entry while ARight keeps what it had.
    for (const bool left : {true, false}) {
        Result<std::unique_ptr<TQovTeamData>> loaded = ALoadSide(left);
        if (!loaded)
            return Failure{loaded.error()};
        (left ? ALeft : ARight) = loaded.take();
    }
    return {};
}

// The pair of a Super League pairs team in the running game; after the last
// game, the last game's.
int RunningPairIndex(const TScoreWindowSides& AWindow)
{
    const int games = AWindow.strScore1.BestOfSets();
    const int played = GamesPlayed(AWindow);
    // Zero-based. In a match of 5 games, 2 played gives index 2, the third pair; 5 played gives
    // min(5, 4) = 4, the last pair again. Without a number of games (0) only the clamp to the
    // places of a team limits it.
    return std::clamp(games > 0 ? std::min(played, games - 1) : played, 0, TQovTeamData::MaxMembers - 1);
}

// The place in its team of the side's player in the running leg: by the
// playing order, and in the deciding leg of a team of four the player chosen
// for it (0 until one is chosen). A failure when the order cannot be read.
Result<int> PlaceInRunningLeg(TQovTeamOrder& AOrder, const TQovTeamData& ATeam, const ScoreSheet& ASheet,
                              TOrdertype AOrdertype, int ASide)
{
    // LegNum counts from 0 here: with 8 in a best of 9 the running leg is 9, which the next test
    // takes as the deciding one.
    const int leg = ASheet.LegNum() + 1;
    // Without the test for a length above 0, a format with no number of legs would make every leg
    // a deciding leg.
    if (ASheet.GameType() == TGameType::gtTeam && ASheet.BestOfLegs() > 0 && leg >= ASheet.BestOfLegs()) {
        if (const Result<void> read = AOrder.FillWhoPlayedLastLegInTeamMatch(ASheet.MatchID()); !read)
            return Failure{read.error()};
        // After this read PlayerLeft and PlayerRight are player ids, unlike in the ordinary legs
        // below, where the same two give places in the team. The loop turns the id into a place
        // counted from 1: a match at index 2 gives 3. An id that is not in this team gives 0, like
        // no choice at all.
        const int chosen = ASide == 0 ? AOrder.PlayerLeft() : AOrder.PlayerRight();
        for (int i = 0; chosen > 0 && i < TQovTeamData::MaxMembers; ++i)
            if (const TQovPlayer* player = ATeam.Player(i); player && player->PlayerId() == chosen)
                return i + 1;
        return 0;
    }
    // The order is read for both sides at once, but each side's load calls this again and takes
    // only its own half of the answer.
    if (const Result<void> read = AOrder.FillWhoIsPlayingThisLeg(leg, ATeam.PlayerType(), AOrdertype); !read)
        return Failure{read.error()};
    return ASide == 0 ? AOrder.PlayerLeft() : AOrder.PlayerRight();
}

}  // namespace

TScoreWindowSides::TScoreWindowSides(ScoreSheet& ALeft, ScoreSheet& ARight, TQovTopPanelData& AStrip,
                                     DbConnection& AConnection)
    : strScore1(ALeft), strScore2(ARight), panTop(AStrip), Connection(AConnection)
{
}

// Defined here, where TQovTeamData and TQovTeamOrder are complete types, as deleting them through
// their unique_ptr needs.
TScoreWindowSides::~TScoreWindowSides() = default;

// A given title is used as it stands and drops the prefix as well; only an empty one is replaced
// by prefix, left name, " v " and right name.
void SetMatchCaption(const QString& ACaption, const QString& ALeftName, const QString& ARightName,
                     const QString& APrefix, TScoreWindowSides& AWindow)
{
    AWindow.Caption = ACaption.isEmpty() ? APrefix + ALeftName + QStringLiteral(" v ") + ARightName : ACaption;
}

// Returns the last names for the window's short name and leaves storing them to the caller. The
// pair is read before anything is written, so a failure leaves the sheet and the strip as they
// were.
Result<QString> LoadPairSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int APairId)
{
    TQovPairs pair;
    pair.SetConnection(AWindow.Connection);
    if (const Result<void> filled = pair.FillPair(APairId, 0); !filled)
        return Failure{filled.error()};
    const QString names = pair.GetPairNamesFormated(TPairformat::pfFullName);
    // The pair counts as one entry: its id stands both as team id and as player id, and the two
    // people are found only through the pair player ids set below.
    ASheet.SetTeamId(APairId);
    ASheet.SetPlayerId(APairId);
    ASheet.SetPlayerName(names);
    ASheet.SetPairPlayer1(pair.Player(0)->PlayerId());
    ASheet.SetPairPlayer2(pair.Player(1)->PlayerId());
    ASheet.SetPlayerCountry(pair.Team().Display());
    ASheet.SetMatchType(TMatchType::mtDoubles);
    const int side = SideIndex(ASheet);
    SideText(AWindow.panTop.Players, side) = names;
    AWindow.panTop.TeamIds.SetValue(side, APairId);
    SideText(AWindow.panTop.Teams, side) = pair.Team().TeamName();
    ShowFlagOf(AWindow.ShowFlag, side, pair.Team().FlagId());
    return pair.GetPairNamesFormated(TPairformat::pfLastnames);
}

// The sides are written one after the other, so a failure on the right leaves the left side
// already changed and the caption still the old one.
Result<void> SetupPlayerSides(TScoreWindowSides& AWindow, int ALeftPair, int ARightPair, const QString& APrefix,
                              const QString& ACaption)
{
    const Result<QString> left = LoadPairSide(AWindow, AWindow.strScore1, ALeftPair);
    if (!left)
        return Failure{left.error()};
    AWindow.sLastL = left.value();
    const Result<QString> right = LoadPairSide(AWindow, AWindow.strScore2, ARightPair);
    if (!right)
        return Failure{right.error()};
    AWindow.sLastR = right.value();
    // The caption takes the full names that both loads have just put on the strip, not the last
    // names kept in sLastL and sLastR, so it has to come after both.
    SetMatchCaption(ACaption, AWindow.panTop.Players.Leftvalue, AWindow.panTop.Players.Rightvalue, APrefix, AWindow);
    return {};
}

// On the sheet the team itself is the player: its id and display name fill the player fields, and
// the members go into the five team player ids. The player of the running leg appears only on the
// strip. Nothing is written until both the team and the playing order have been read.
Result<std::unique_ptr<TQovTeamData>> LoadTeamOrderSide(TScoreWindowSides& AWindow, TQovTeamOrder& AOrder,
                                                        int ATeamId, TOrdertype AOrdertype, ScoreSheet& ASheet)
{
    Result<std::unique_ptr<TQovTeamData>> filled =
        FillTeamData(ATeamId, true, TSaveTeamtype::stFourFiveplayers, AWindow.Connection);
    if (!filled)
        return filled;
    std::unique_ptr<TQovTeamData> team = filled.take();
    const int side = SideIndex(ASheet);
    const Result<int> running = PlaceInRunningLeg(AOrder, *team, ASheet, AOrdertype, side);
    if (!running)
        return Failure{running.error()};
    // Counted from 1, with 0 for nobody, hence the place - 1 below.
    const int place = running.value();
    // The place comes from an order table the operator may have changed: one
    // outside the members in use names nobody.
    const TQovPlayer* player =
        place >= 1 && place <= std::min(team->Players(), TQovTeamData::MaxMembers) ? team->Player(place - 1) : nullptr;
    const QString display = team->Team().Display();
    // The strip's two texts change roles for a team match: Teams shows the running player with his
    // place, such as "(2)" and the name, and Players shows the team. A place that names nobody,
    // such as 5 in a team of four, still shows its number, followed by an empty name.
    SideText(AWindow.panTop.Teams, side) =
        QStringLiteral("(%1) %2").arg(place).arg(player ? player->PName() : QString());
    SideText(AWindow.panTop.Players, side) = display;
    AWindow.panTop.TeamIds.SetValue(side, ATeamId);
    ASheet.SetPlayerName(display);
    ASheet.SetTeamId(ATeamId);
    ASheet.SetPlayerId(ATeamId);
    ASheet.SetTeamPlayer1(team->Player(0)->PlayerId());
    ASheet.SetTeamPlayer2(team->Player(1)->PlayerId());
    ASheet.SetTeamPlayer3(team->Player(2)->PlayerId());
    ASheet.SetTeamPlayer4(team->Player(3)->PlayerId());
    ASheet.SetTeamPlayer5(team->Player(4)->PlayerId());
    ShowFlagOf(AWindow.ShowFlag, side, team->Team().FlagId());
    return team;
}

Result<void> SetupTeamSides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam, TOrdertype AOrdertype,
                            const QString& APrefix, const QString& ACaption)
{
    // Made before the loads because both of them read through it. The window keeps it afterwards,
    // and a new setup replaces the one before.
    AWindow.rTeamOrdx = std::make_unique<TQovTeamOrder>(AWindow.Connection);
    if (const Result<void> loaded = LoadSidePair(AWindow.rTeam1, AWindow.rTeam2, [&](bool ALeft) {
            return LoadTeamOrderSide(AWindow, *AWindow.rTeamOrdx, ALeft ? ALeftTeam : ARightTeam, AOrdertype,
                                     ALeft ? AWindow.strScore1 : AWindow.strScore2);
        });
        !loaded)
        return loaded;
    AWindow.sLastL = AWindow.rTeam1->Team().Display();
    AWindow.sLastR = AWindow.rTeam2->Team().Display();
    SetMatchCaption(ACaption, AWindow.sLastL, AWindow.sLastR, APrefix, AWindow);
    return {};
}

// The triples id stands as both player id and team id. The three members' ids do not go on the
// sheet here; they are collected from the returned entry by TakeSideEntries.
Result<std::unique_ptr<TQovTeamData>> LoadTriplesSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet,
                                                      int ATriplesId)
{
    Result<std::unique_ptr<TQovTeamData>> filled =
        FillTeamData(ATriplesId, true, TSaveTeamtype::stTriples, AWindow.Connection);
    if (!filled)
        return filled;
    std::unique_ptr<TQovTeamData> triples = filled.take();
    const QString players = triples->GetPlayerNamesFormated(TPairformat::pfFirstletterLastname);
    const int side = SideIndex(ASheet);
    SideText(AWindow.panTop.Teams, side) = triples->Team().Display();
    AWindow.panTop.TeamIds.SetValue(side, ATriplesId);
    SideText(AWindow.panTop.Players, side) = players;
    ASheet.SetPlayerId(ATriplesId);
    ASheet.SetTeamId(ATriplesId);
    ASheet.SetPlayerCountry(triples->Team().Display());
    ASheet.SetPlayerName(players);
    ShowFlagOf(AWindow.ShowFlag, side, triples->Team().FlagId());
    return triples;
}

Result<void> SetupTriplesSides(TScoreWindowSides& AWindow, int ALeftId, int ARightId, const QString& APrefix,
                               const QString& ACaption)
{
    // Triples are kept in rCounty1 and rCounty2, the places county teams use as well, so
    // TakeSideEntries has to ask for the match type to tell them apart.
    if (const Result<void> loaded = LoadSidePair(AWindow.rCounty1, AWindow.rCounty2, [&](bool ALeft) {
            return LoadTriplesSide(AWindow, ALeft ? AWindow.strScore1 : AWindow.strScore2, ALeft ? ALeftId : ARightId);
        });
        !loaded)
        return loaded;
    AWindow.sLastL = AWindow.rCounty1->GetPlayerNamesFormated(TPairformat::pfLastnames);
    AWindow.sLastR = AWindow.rCounty2->GetPlayerNamesFormated(TPairformat::pfLastnames);
    SetMatchCaption(ACaption, AWindow.panTop.Players.Leftvalue, AWindow.panTop.Players.Rightvalue, APrefix, AWindow);
    return {};
}

// The team gives the team id and country text, but the player id is that of the pair in the
// running game, so the sheet changes its player as the match goes on.
Result<std::unique_ptr<TQovTeamData>> LoadSuperLeaguePairSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet,
                                                              int ATeamId)
{
    Result<std::unique_ptr<TQovTeamData>> filled =
        FillTeamData(ATeamId, true, TSaveTeamtype::stSuperLeaguePairs, AWindow.Connection);
    if (!filled)
        return filled;
    std::unique_ptr<TQovTeamData> team = filled.take();
    // Both sheets' sets count here, whichever side is loaded, so a resumed match must have them in
    // place first. After 2 games the index is 2 and the strip shows "(3)" before the team.
    const int index = RunningPairIndex(AWindow);
    const TQovPairs& pair = *team->Pair(index);
    const QString names = pair.GetPairNamesFormated(TPairformat::pfFullName);
    const int side = SideIndex(ASheet);
    SideText(AWindow.panTop.Teams, side) = QStringLiteral("(%1) %2").arg(index + 1).arg(team->Team().Display());
    AWindow.panTop.TeamIds.SetValue(side, ATeamId);
    SideText(AWindow.panTop.Players, side) = names;
    ASheet.SetPlayerCountry(team->Team().Display());
    ASheet.SetTeamId(ATeamId);
    ASheet.SetPlayerName(names);
    ASheet.SetPlayerId(pair.Id());
    ASheet.SetPairPlayer1(pair.Player(0)->PlayerId());
    ASheet.SetPairPlayer2(pair.Player(1)->PlayerId());
    ShowFlagOf(AWindow.ShowFlag, side, team->Team().FlagId());
    return team;
}

Result<void> SetupSuperLeaguePairsSides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam,
                                        const QString& APrefix, const QString& ACaption)
{
    if (const Result<void> loaded = LoadSidePair(AWindow.rCounty1, AWindow.rCounty2, [&](bool ALeft) {
            return LoadSuperLeaguePairSide(AWindow, ALeft ? AWindow.strScore1 : AWindow.strScore2,
                                           ALeft ? ALeftTeam : ARightTeam);
        });
        !loaded)
        return loaded;
    // Finds the pair by the same running index as the loads, so the short names belong to the pair
    // shown on the strip.
    const auto shortName = [&AWindow](const TQovTeamData& ATeam) {
        return ATeam.Pair(RunningPairIndex(AWindow))->GetPairNamesFormated(TPairformat::pfFirstletterLastname);
    };
    AWindow.sLastL = shortName(*AWindow.rCounty1);
    AWindow.sLastR = shortName(*AWindow.rCounty2);
    SetMatchCaption(ACaption, AWindow.panTop.Players.Leftvalue, AWindow.panTop.Players.Rightvalue, APrefix, AWindow);
    ApplyIndividualStats(AWindow.strScore1, AWindow.strScore2);
    return {};
}

// Sets a side up as at the start of a match, with the first player and the number 1, whatever has
// been played; PutCountySides then passes the games played to ShowCountyPlayers. The parts of the
// strip come as separate arguments, and the side comes from ARightSide rather than from the sheet.
Result<std::unique_ptr<TQovTeamData>> LoadCountyTeamSide(TQovStringData& APlayers, TQovStringData& ATeams,
                                                         TQovIntData& ATeamIds, QString& ALastName,
                                                         const std::function<void(int, int)>& AShowFlag, int ATeamId,
                                                         ScoreSheet& ASheet, bool ARightSide,
                                                         DbConnection& AConnection)
{
    // The kind of entry to load follows the sheet's game type, so the format must be set on both
    // sheets before this is called.
    const TSaveTeamtype kind = ASheet.GameType() == TGameType::gtCelticCup ? TSaveTeamtype::stCeltic
                                                                          : TSaveTeamtype::stCountySuperLeague;
    Result<std::unique_ptr<TQovTeamData>> filled = FillTeamData(ATeamId, true, kind, AConnection);
    if (!filled)
        return filled;
    std::unique_ptr<TQovTeamData> team = filled.take();
    const TQovPlayer& first = *team->Player(0);
    const int side = ARightSide ? 1 : 0;
    SideText(ATeams, side) = QStringLiteral("(1) ") + team->Team().Display();
    ATeamIds.SetValue(side, ATeamId);
    SideText(APlayers, side) = first.PName();
    ASheet.SetPlayerCountry(team->Team().Display());
    ASheet.SetTeamId(ATeamId);
    ASheet.SetPlayerName(first.PName());
    ASheet.SetPlayerId(first.PlayerId());
    ALastName = first.LastName();
    ShowFlagOf(AShowFlag, side, team->Team().FlagId());
    return team;
}

// Works in two passes: both teams are loaded with their first players, then ShowCountyPlayers gets
// both entries together with the games played. It needs both, so it cannot run inside the load of
// one side.
Result<void> PutCountySides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam, const QString& ACaption)
{
    TQovTopPanelData& strip = AWindow.panTop;
    if (const Result<void> loaded = LoadSidePair(AWindow.rCounty1, AWindow.rCounty2, [&](bool ALeft) {
            return LoadCountyTeamSide(strip.Players, strip.Teams, strip.TeamIds,
                                      ALeft ? AWindow.sLastL : AWindow.sLastR, AWindow.ShowFlag,
                                      ALeft ? ALeftTeam : ARightTeam, ALeft ? AWindow.strScore1 : AWindow.strScore2,
                                      !ALeft, AWindow.Connection);
        });
        !loaded)
        return loaded;
    TSideTexts lastNames;
    ShowCountyPlayers(GamesPlayed(AWindow), AWindow.strScore1.BestOfSets(), strip, lastNames, *AWindow.rCounty1,
                      *AWindow.rCounty2, AWindow.strScore1, AWindow.strScore2, Setting::Name.Read() != 0);
    // Replaces the first players' last names, which the loads had stored in the same two fields.
    AWindow.sLastL = lastNames.Left;
    AWindow.sLastR = lastNames.Right;
    // A county-type match is named after the teams rather than the players, whose pairing changes
    // from game to game, and it has no prefix.
    SetMatchCaption(ACaption, AWindow.rCounty1->Team().Display(), AWindow.rCounty2->Team().Display(), QString(),
                    AWindow);
    ApplyIndividualStats(AWindow.strScore1, AWindow.strScore2);
    return {};
}

Result<void> SetupCountySides(TScoreWindowSides& AWindow, const TQovSetupGame& ASetup)
{
    if (const Result<void> put = PutCountySides(AWindow, ASetup.PlayerLeft, ASetup.PlayerRight, ASetup.Matchtitle);
        !put)
        return put;
    // Both sheets and the strip get the same value so that they count alike. It is set only after
    // the sides are in place, so a failed load leaves it alone, and other county-type matches keep
    // what they had.
    if (ASetup.GameType == static_cast<int>(TGameType::gtSuperLeague)) {
        AWindow.strScore1.SetShowLegsAsSet(ASetup.ShowTotalLegs);
        AWindow.strScore2.SetShowLegsAsSet(ASetup.ShowTotalLegs);
        AWindow.panTop.ShowTotalLegs = ASetup.ShowTotalLegs;
    }
    return {};
}

// The match type decides first; the game type only splits doubles and singles further. Doubles in
// a gtSuperLeague game are therefore ordinary pairs, while singles in the same game are skCounty.
TSidesKind SidesKindOf(TMatchType AMatchType, TGameType AGameType)
{
    switch (AMatchType) {
    case TMatchType::mtDoubles:
    case TMatchType::mtMixedDoubles:
        return AGameType == TGameType::gtSuperLeaguePairs ? TSidesKind::skSuperLeaguePairs : TSidesKind::skPairs;
    case TMatchType::mtTeam:
        return TSidesKind::skTeam;
    case TMatchType::mtTriples:
        return TSidesKind::skTriples;
    // Singles leave the switch to be split by game type below. There is no default case, so a
    // value outside the enumerators would end up there too.
    case TMatchType::mtSingles:
        break;
    }
    const bool county = AGameType == TGameType::gtCounty || AGameType == TGameType::gtSuperLeague
                        || AGameType == TGameType::gtCelticCup;
    return county ? TSidesKind::skCounty : TSidesKind::skSingles;
}

// The value tells whether the sides were put: true after a setup that worked, false for singles,
// where nothing is loaded or written and the caller has to fill the sides itself. A failed load
// comes back as a failure, not as false.
Result<bool> PutEntrySides(TScoreWindowSides& AWindow, TSidesKind AKind, int ALeftId, int ARightId,
                           const QString& ACaption)
{
    Result<void> put;
    switch (AKind) {
    case TSidesKind::skPairs:
        put = SetupPlayerSides(AWindow, ALeftId, ARightId, QString(), ACaption);
        break;
    case TSidesKind::skSuperLeaguePairs:
        put = SetupSuperLeaguePairsSides(AWindow, ALeftId, ARightId, QString(), ACaption);
        break;
    case TSidesKind::skTeam:
        // The playing order is chosen by the left sheet's game type alone, for both teams.
        put = SetupTeamSides(AWindow, ALeftId, ARightId,
                             TQovUtil::OrdertypeFromGametype(static_cast<int>(AWindow.strScore1.GameType())),
                             QString(), ACaption);
        break;
    case TSidesKind::skTriples:
        put = SetupTriplesSides(AWindow, ALeftId, ARightId, QString(), ACaption);
        break;
    case TSidesKind::skCounty:
        put = PutCountySides(AWindow, ALeftId, ARightId, ACaption);
        break;
    case TSidesKind::skSingles:
        return false;
    }
    if (!put)
        return Failure{put.error()};
    return true;
}

// Moves the entries out, so it is meant to be called once per setup: afterwards the window holds
// none, and a second call would return no members and empty the caller's four pointers. Entries
// the kind of match does not use arrive as null and replace what the caller held.
TSideMembers TakeSideEntries(TScoreWindowSides& AWindow, std::unique_ptr<TQovTeamData>& ATeam1,
                             std::unique_ptr<TQovTeamData>& ATeam2, std::unique_ptr<TQovTeamData>& ACounty1,
                             std::unique_ptr<TQovTeamData>& ACounty2)
{
    TSideMembers members;
    // The length of the target array sets how many members are read. A missing entry or member
    // leaves its element untouched instead of moving the later ones up, so the index stays the
    // place in the team.
    const auto ids = [](const TQovTeamData* AEntry, auto& AMembers) {
        for (int i = 0; AEntry && i < int(AMembers.size()); ++i)
            if (const TQovPlayer* player = AEntry->Player(i))
                AMembers[std::size_t(i)] = player->PlayerId();
    };
    // Without this test the players of a county team, kept in the same two fields, would be taken
    // for members of a triple.
    if (AWindow.strScore1.MatchType() == TMatchType::mtTriples) {
        ids(AWindow.rCounty1.get(), members.LeftTriple);
        ids(AWindow.rCounty2.get(), members.RightTriple);
    }
    // The ids must be read before the moves below, which leave these pointers null.
    ids(AWindow.rTeam1.get(), members.LeftTeam);
    ids(AWindow.rTeam2.get(), members.RightTeam);
    ATeam1 = std::move(AWindow.rTeam1);
    ATeam2 = std::move(AWindow.rTeam2);
    ACounty1 = std::move(AWindow.rCounty1);
    ACounty2 = std::move(AWindow.rCounty2);
    return members;
}

// One setting goes to both sheets, so the two sides cannot differ in it. Within the setups here,
// only the county-type and Super League pairs matches call this.
void ApplyIndividualStats(ScoreSheet& ALeft, ScoreSheet& ARight)
{
    const bool restart = Setting::Indstats.Read();
    ALeft.SetResetstats(restart);
    ARight.SetResetstats(restart);
}

// Exactly one sheet is marked as the starter. AFlag1 ends up true when the right side starts and
// AFlag2 is false either way.
void DecideWhoStarts(ScoreSheet& ALeft, ScoreSheet& ARight, bool ALeftStarts,
                     const std::function<void(bool AFlag)>& ATurn, TQovTopPanelData& AStrip, bool& AFlag1,
                     bool& AFlag2)
{
    AFlag1 = false;
    AFlag2 = false;
    ALeft.SetStartedMatch(ALeftStarts);
    ARight.SetStartedMatch(!ALeftStarts);
    // Set before the callback runs, so a handler that looks at the caller's flag sees the same
    // value it is passed.
    AFlag1 = !ALeftStarts;
    if (ATurn)
        ATurn(AFlag1);
    AStrip.Bulletside = ALeftStarts ? TQovPanelSide::pasLeft : TQovPanelSide::pasRight;
}

// Entries and member ids change sides together, since the ids are looked up by side when visits
// are credited to players. Sheets and strip are not touched here. TMatchRecorder::SetMembers keeps
// a copy, so a recorder that already has the members needs to be given them again after the swap.
void SwapSideEntries(std::unique_ptr<TQovTeamData>& ATeam1, std::unique_ptr<TQovTeamData>& ATeam2,
                     std::unique_ptr<TQovTeamData>& ACounty1, std::unique_ptr<TQovTeamData>& ACounty2,
                     TSideMembers& AMembers)
{
    std::swap(ATeam1, ATeam2);
    std::swap(ACounty1, ACounty2);
    std::swap(AMembers.LeftTeam, AMembers.RightTeam);
    std::swap(AMembers.LeftTriple, AMembers.RightTriple);
}

}  // namespace qov
