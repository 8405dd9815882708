/*
 * Puts the two sides of a match on their score sheets and on the top strip, for pairs, teams,
 * triples, super league pairs and county teams. Each Setup function has a loader read the left and
 * then the right side from the database, write names and ids to sheet and strip, and show the
 * flag; it then keeps short names and builds the caption from what was loaded. Loaded teams stay
 * in the window object, while a pair is read only for its texts and ids. DecideWhoStarts works
 * apart and marks the side that throws first.
 */
#include "scoring/support/MatchSidesSetup.h"

#include "core/db/SettingsCatalogue.h"
#include "core/records/QovPairs.h"
#include "core/records/QovPlayer.h"
#include "core/records/QovSetupGame.h"
#include "core/records/QovTeam.h"
#include "core/records/QovTeamData.h"
#include "core/records/TeamOrders.h"
#include "core/util/PairFormat.h"
#include "scoring/board/TopPanelData.h"
#include "scoring/sheet/ScoreSheet.h"
#include "scoring/support/SidePlayers.h"
#include "scoring/support/Starters.h"

#include <algorithm>

namespace qov {

namespace {

// 0 is left and 1 is right; the strip's team ids and the flag callback use the same numbers.
int SideIndex(const ScoreSheet& ASheet)
{
    return ASheet.SidePos() == TScoreside::ssLeft ? 0 : 1;
}

// Returns the field itself, so the loaders can assign to it.
QString& SideText(TQovStringData& AData, int ASide)
{
    return ASide == 0 ? AData.Leftvalue : AData.Rightvalue;
}

// Without a callback, or with a flag id of 0 or less, no call is made and the flag is not changed
// from here.
void ShowFlagOf(const std::function<void(int, int)>& AShowFlag, int ASide, int AFlagId)
{
    if (AShowFlag && AFlagId > 0)
        AShowFlag(ASide, AFlagId);
}

// The connection is set first because filling the team reads from the database.
std::unique_ptr<TQovTeamData> LoadEntry(DbConnection& AConnection, int AId, TSaveTeamtype AType)
{
    auto entry = std::make_unique<TQovTeamData>();
    entry->SetConnection(&AConnection);
    entry->FillTheTeam(AId, AType, true);
    return entry;
}

}  // namespace

TScoreWindowSides::TScoreWindowSides(ScoreSheet& ALeft, ScoreSheet& ARight, TQovTopPanelData& AStrip,
                                     DbConnection& AConnection)
    : strScore1(ALeft), strScore2(ARight), panTop(AStrip), Connection(AConnection)
{
}

// Defined here, where the team and order types are complete, as the unique_ptr members need to
// delete them.
TScoreWindowSides::~TScoreWindowSides() = default;

// A given caption is used alone, without the prefix. Otherwise the prefix is joined directly to
// the names, so it has to bring its own space at the end.
void SetMatchCaption(const QString& ACaption, const QString& ALeftName, const QString& ARightName,
                     const QString& APrefix, TScoreWindowSides& AWindow)
{
    AWindow.Caption = ACaption.isEmpty() ? APrefix + ALeftName + QStringLiteral(" v ") + ARightName : ACaption;
}

// Returns the last names for the short texts, because the pair itself is gone once this returns.
// Sheet and strip get the full names.
QString LoadPairSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int APairId)
{
    TQovPairs pair;
    pair.SetConnection(&AWindow.Connection);
    pair.FillPair(APairId, 0);
    const QString names = pair.GetPairNamesFormated(TPairformat::pfFullName);
    // The pair id serves as both team and player id of the sheet; the two persons go in as pair
    // players.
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

void SetupPlayerSides(TScoreWindowSides& AWindow, int ALeftPair, int ARightPair, const QString& APrefix,
                      const QString& ACaption)
{
    AWindow.sLastL = LoadPairSide(AWindow, AWindow.strScore1, ALeftPair);
    AWindow.sLastR = LoadPairSide(AWindow, AWindow.strScore2, ARightPair);
    // The caption takes the names from the strip, so both loads have to come first.
    SetMatchCaption(ACaption, AWindow.panTop.Players.Leftvalue, AWindow.panTop.Players.Rightvalue, APrefix, AWindow);
}

// The order is shared by both sides and filled again for each, for leg 1 and with that team's
// player type, before the left or right place is read from it.
std::unique_ptr<TQovTeamData> LoadTeamOrderSide(TScoreWindowSides& AWindow, TQovTeamOrder& AOrder, int ATeamId,
                                                TOrdertype AOrdertype, ScoreSheet& ASheet)
{
    std::unique_ptr<TQovTeamData> team = LoadEntry(AWindow.Connection, ATeamId, TSaveTeamtype::stFourFiveplayers);
    AOrder.FillWhoIsPlayingThisLeg(1, team->PlayerType(), AOrdertype);
    const int side = SideIndex(ASheet);
    const int place = side == 0 ? AOrder.PlayerLeft() : AOrder.PlayerRight();
    // The place comes from an order table the operator may have changed: one
    // outside the members in use names nobody.
    const TQovPlayer* player =
        place >= 1 && place <= std::min(team->Players(), TQovTeamData::MaxMembers) ? team->Player(place - 1) : nullptr;
    const QString display = team->Team().Display();
    // Places count from 1, so place 2 is Player(1). The strip's team line shows place and player
    // here, while its player line holds the team name; a place that names nobody leaves only the
    // number.
    SideText(AWindow.panTop.Teams, side) =
        QStringLiteral("(%1) %2").arg(place).arg(player ? player->PName() : QString());
    SideText(AWindow.panTop.Players, side) = display;
    AWindow.panTop.TeamIds.SetValue(side, ATeamId);
    ASheet.SetPlayerName(display);
    ASheet.SetTeamId(ATeamId);
    ASheet.SetPlayerId(ATeamId);
    // All five are copied, whatever the number of members in use.
    ASheet.SetTeamPlayer1(team->Player(0)->PlayerId());
    ASheet.SetTeamPlayer2(team->Player(1)->PlayerId());
    ASheet.SetTeamPlayer3(team->Player(2)->PlayerId());
    ASheet.SetTeamPlayer4(team->Player(3)->PlayerId());
    ASheet.SetTeamPlayer5(team->Player(4)->PlayerId());
    ShowFlagOf(AWindow.ShowFlag, side, team->Team().FlagId());
    return team;
}

void SetupTeamSides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam, TOrdertype AOrdertype,
                    const QString& APrefix, const QString& ACaption)
{
    // Has to exist before the loads, which both read from it.
    AWindow.rTeamOrdx = std::make_unique<TQovTeamOrder>(&AWindow.Connection);
    AWindow.rTeam1 = LoadTeamOrderSide(AWindow, *AWindow.rTeamOrdx, ALeftTeam, AOrdertype, AWindow.strScore1);
    AWindow.rTeam2 = LoadTeamOrderSide(AWindow, *AWindow.rTeamOrdx, ARightTeam, AOrdertype, AWindow.strScore2);
    AWindow.sLastL = AWindow.rTeam1->Team().Display();
    AWindow.sLastR = AWindow.rTeam2->Team().Display();
    SetMatchCaption(ACaption, AWindow.sLastL, AWindow.sLastR, APrefix, AWindow);
}

// The sheet's player id is the id of the triples entry, not of one of its players.
std::unique_ptr<TQovTeamData> LoadTriplesSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int ATriplesId)
{
    std::unique_ptr<TQovTeamData> triples = LoadEntry(AWindow.Connection, ATriplesId, TSaveTeamtype::stTriples);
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

void SetupTriplesSides(TScoreWindowSides& AWindow, int ALeftId, int ARightId, const QString& APrefix,
                       const QString& ACaption)
{
    AWindow.rCounty1 = LoadTriplesSide(AWindow, AWindow.strScore1, ALeftId);
    AWindow.rCounty2 = LoadTriplesSide(AWindow, AWindow.strScore2, ARightId);
    // The returned entries are asked again for the shorter form, last names only.
    AWindow.sLastL = AWindow.rCounty1->GetPlayerNamesFormated(TPairformat::pfLastnames);
    AWindow.sLastR = AWindow.rCounty2->GetPlayerNamesFormated(TPairformat::pfLastnames);
    SetMatchCaption(ACaption, AWindow.panTop.Players.Leftvalue, AWindow.panTop.Players.Rightvalue, APrefix, AWindow);
}

std::unique_ptr<TQovTeamData> LoadSuperLeaguePairSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int ATeamId)
{
    std::unique_ptr<TQovTeamData> team =
        LoadEntry(AWindow.Connection, ATeamId, TSaveTeamtype::stSuperLeaguePairs);
    // Refers into the loaded team, which has to contain at least one pair. The match opens with
    // this one, hence the (1) on the strip.
    const TQovPairs& first = *team->Pair(0);
    const QString names = first.GetPairNamesFormated(TPairformat::pfFullName);
    const int side = SideIndex(ASheet);
    SideText(AWindow.panTop.Teams, side) = QStringLiteral("(1) ") + team->Team().Display();
    AWindow.panTop.TeamIds.SetValue(side, ATeamId);
    SideText(AWindow.panTop.Players, side) = names;
    ASheet.SetPlayerCountry(team->Team().Display());
    ASheet.SetTeamId(ATeamId);
    ASheet.SetPlayerName(names);
    // Here the ids differ: the player id is that of the pair, the team id that of the whole team.
    ASheet.SetPlayerId(first.Id());
    ASheet.SetPairPlayer1(first.Player(0)->PlayerId());
    ASheet.SetPairPlayer2(first.Player(1)->PlayerId());
    ShowFlagOf(AWindow.ShowFlag, side, team->Team().FlagId());
    return team;
}

void SetupSuperLeaguePairsSides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam, const QString& APrefix,
                                const QString& ACaption)
{
    AWindow.rCounty1 = LoadSuperLeaguePairSide(AWindow, AWindow.strScore1, ALeftTeam);
    AWindow.rCounty2 = LoadSuperLeaguePairSide(AWindow, AWindow.strScore2, ARightTeam);
    AWindow.sLastL = AWindow.rCounty1->Pair(0)->GetPairNamesFormated(TPairformat::pfFirstletterLastname);
    AWindow.sLastR = AWindow.rCounty2->Pair(0)->GetPairNamesFormated(TPairformat::pfFirstletterLastname);
    SetMatchCaption(ACaption, AWindow.panTop.Players.Leftvalue, AWindow.panTop.Players.Rightvalue, APrefix, AWindow);
    ApplyIndividualStats(AWindow.strScore1, AWindow.strScore2);
}

// Takes the single strip parts instead of the window, and the side from ARightSide instead of the
// sheet's SidePos; the caller has to pass a sheet that matches.
std::unique_ptr<TQovTeamData> LoadCountyTeamSide(TQovStringData& APlayers, TQovStringData& ATeams,
                                                 TQovIntData& ATeamIds, QString& ALastName,
                                                 const std::function<void(int, int)>& AShowFlag, int ATeamId,
                                                 ScoreSheet& ASheet, bool ARightSide, DbConnection& AConnection)
{
    std::unique_ptr<TQovTeamData> team = LoadEntry(AConnection, ATeamId, TSaveTeamtype::stCountySuperLeague);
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

void SetupCountySides(TScoreWindowSides& AWindow, const TQovSetupGame& ASetup)
{
    TQovTopPanelData& strip = AWindow.panTop;
    const auto load = [&](int ATeamId, ScoreSheet& ASheet, bool ARight, QString& ALastName) {
        return LoadCountyTeamSide(strip.Players, strip.Teams, strip.TeamIds, ALastName, AWindow.ShowFlag, ATeamId,
                                  ASheet, ARight, AWindow.Connection);
    };
    AWindow.rCounty1 = load(ASetup.PlayerLeft, AWindow.strScore1, false, AWindow.sLastL);
    AWindow.rCounty2 = load(ASetup.PlayerRight, AWindow.strScore2, true, AWindow.sLastR);
    // ShowCountyPlayers fills this, and its last names replace those stored by the loads.
    TSideTexts lastNames;
    ShowCountyPlayers(0, AWindow.strScore1.BestOfSets(), strip, lastNames, *AWindow.rCounty1, *AWindow.rCounty2,
                      AWindow.strScore1, AWindow.strScore2, Setting::Name.Read() != 0);
    AWindow.sLastL = lastNames.Left;
    AWindow.sLastR = lastNames.Right;
    // The teams name the match here, not the first players, and no prefix is put in front.
    SetMatchCaption(ASetup.Matchtitle, AWindow.rCounty1->Team().Display(), AWindow.rCounty2->Team().Display(),
                    QString(), AWindow);
    // Set on both sheets and the strip together, for this game type only.
    if (ASetup.GameType == static_cast<int>(TGameType::gtSuperLeague)) {
        AWindow.strScore1.SetShowLegsAsSet(ASetup.ShowTotalLegs);
        AWindow.strScore2.SetShowLegsAsSet(ASetup.ShowTotalLegs);
        strip.ShowTotalLegs = ASetup.ShowTotalLegs;
    }
    ApplyIndividualStats(AWindow.strScore1, AWindow.strScore2);
}

// Both sheets get the same setting because LegWon reads it from whichever sheet won the last leg
// of the set.
void ApplyIndividualStats(ScoreSheet& ALeft, ScoreSheet& ARight)
{
    const bool restart = Setting::Indstats.Read();
    ALeft.SetResetstats(restart);
    ARight.SetResetstats(restart);
}

void DecideWhoStarts(ScoreSheet& ALeft, ScoreSheet& ARight, bool ARightDefault,
                     const std::function<void(bool AFlag)>& ATurn, TQovTopPanelData& AStrip, bool& AFlag1,
                     bool& AFlag2)
{
    // Both flags are down while the question is open; the answer then raises AFlag1 when the right
    // side starts.
    AFlag1 = false;
    AFlag2 = false;
    const bool leftStarts = AskLeftSideStarts(ARightDefault);
    ALeft.SetStartedMatch(leftStarts);
    // The opposite of the left side, so exactly one sheet is marked as the starter.
    ARight.SetStartedMatch(!leftStarts);
    AFlag1 = !leftStarts;
    if (ATurn)
        ATurn(AFlag1);
    AStrip.Bulletside = leftStarts ? TQovPanelSide::pasLeft : TQovPanelSide::pasRight;
}

}  // namespace qov
