#include "engine/scoring/MatchSidesSetup.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/PairFormat.h"
#include "domain/util/QovUtil.h"
#include "engine/scoring/SidePlayers.h"
#include "engine/scoring/Starters.h"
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

void ShowFlagOf(const std::function<void(int, int)>& AShowFlag, int ASide, int AFlagId)
{
    if (AShowFlag && AFlagId > 0)
        AShowFlag(ASide, AFlagId);
}

// The games (sets) of a county-type or Super League pairs match already
// played: 0 at its start, more in a resumed match.
int GamesPlayed(const TScoreWindowSides& AWindow)
{
    return AWindow.strScore1.SetsWon() + AWindow.strScore2.SetsWon();
}

// The pair of a Super League pairs team in the running game; after the last
// game, the last game's.
int RunningPairIndex(const TScoreWindowSides& AWindow)
{
    const int games = AWindow.strScore1.BestOfSets();
    const int played = GamesPlayed(AWindow);
    return std::clamp(games > 0 ? std::min(played, games - 1) : played, 0, TQovTeamData::MaxMembers - 1);
}

// The place in its team of the side's player in the running leg: by the
// playing order, and in the deciding leg of a team of four the player chosen
// for it (0 until one is chosen).
int PlaceInRunningLeg(TQovTeamOrder& AOrder, const TQovTeamData& ATeam, const ScoreSheet& ASheet,
                      TOrdertype AOrdertype, int ASide)
{
    const int leg = ASheet.LegNum() + 1;
    if (ASheet.GameType() == TGameType::gtTeam && ASheet.BestOfLegs() > 0 && leg >= ASheet.BestOfLegs()) {
        static_cast<void>(AOrder.FillWhoPlayedLastLegInTeamMatch(ASheet.MatchID()));
        const int chosen = ASide == 0 ? AOrder.PlayerLeft() : AOrder.PlayerRight();
        for (int i = 0; chosen > 0 && i < TQovTeamData::MaxMembers; ++i)
            if (const TQovPlayer* player = ATeam.Player(i); player && player->PlayerId() == chosen)
                return i + 1;
        return 0;
    }
    static_cast<void>(AOrder.FillWhoIsPlayingThisLeg(leg, ATeam.PlayerType(), AOrdertype));
    return ASide == 0 ? AOrder.PlayerLeft() : AOrder.PlayerRight();
}

}  // namespace

TScoreWindowSides::TScoreWindowSides(ScoreSheet& ALeft, ScoreSheet& ARight, TQovTopPanelData& AStrip,
                                     DbConnection& AConnection)
    : strScore1(ALeft), strScore2(ARight), panTop(AStrip), Connection(AConnection)
{
}

TScoreWindowSides::~TScoreWindowSides() = default;

void SetMatchCaption(const QString& ACaption, const QString& ALeftName, const QString& ARightName,
                     const QString& APrefix, TScoreWindowSides& AWindow)
{
    AWindow.Caption = ACaption.isEmpty() ? APrefix + ALeftName + QStringLiteral(" v ") + ARightName : ACaption;
}

QString LoadPairSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int APairId)
{
    TQovPairs pair;
    pair.SetConnection(AWindow.Connection);
    pair.FillPair(APairId, 0);
    const QString names = pair.GetPairNamesFormated(TPairformat::pfFullName);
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
    SetMatchCaption(ACaption, AWindow.panTop.Players.Leftvalue, AWindow.panTop.Players.Rightvalue, APrefix, AWindow);
}

std::unique_ptr<TQovTeamData> LoadTeamOrderSide(TScoreWindowSides& AWindow, TQovTeamOrder& AOrder, int ATeamId,
                                                TOrdertype AOrdertype, ScoreSheet& ASheet)
{
    std::unique_ptr<TQovTeamData> team =
        FillTeamData(ATeamId, true, TSaveTeamtype::stFourFiveplayers, AWindow.Connection);
    const int side = SideIndex(ASheet);
    const int place = PlaceInRunningLeg(AOrder, *team, ASheet, AOrdertype, side);
    // The place comes from an order table the operator may have changed: one
    // outside the members in use names nobody.
    const TQovPlayer* player =
        place >= 1 && place <= std::min(team->Players(), TQovTeamData::MaxMembers) ? team->Player(place - 1) : nullptr;
    const QString display = team->Team().Display();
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

void SetupTeamSides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam, TOrdertype AOrdertype,
                    const QString& APrefix, const QString& ACaption)
{
    AWindow.rTeamOrdx = std::make_unique<TQovTeamOrder>(AWindow.Connection);
    AWindow.rTeam1 = LoadTeamOrderSide(AWindow, *AWindow.rTeamOrdx, ALeftTeam, AOrdertype, AWindow.strScore1);
    AWindow.rTeam2 = LoadTeamOrderSide(AWindow, *AWindow.rTeamOrdx, ARightTeam, AOrdertype, AWindow.strScore2);
    AWindow.sLastL = AWindow.rTeam1->Team().Display();
    AWindow.sLastR = AWindow.rTeam2->Team().Display();
    SetMatchCaption(ACaption, AWindow.sLastL, AWindow.sLastR, APrefix, AWindow);
}

std::unique_ptr<TQovTeamData> LoadTriplesSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int ATriplesId)
{
    std::unique_ptr<TQovTeamData> triples =
        FillTeamData(ATriplesId, true, TSaveTeamtype::stTriples, AWindow.Connection);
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
    AWindow.sLastL = AWindow.rCounty1->GetPlayerNamesFormated(TPairformat::pfLastnames);
    AWindow.sLastR = AWindow.rCounty2->GetPlayerNamesFormated(TPairformat::pfLastnames);
    SetMatchCaption(ACaption, AWindow.panTop.Players.Leftvalue, AWindow.panTop.Players.Rightvalue, APrefix, AWindow);
}

std::unique_ptr<TQovTeamData> LoadSuperLeaguePairSide(TScoreWindowSides& AWindow, ScoreSheet& ASheet, int ATeamId)
{
    std::unique_ptr<TQovTeamData> team =
        FillTeamData(ATeamId, true, TSaveTeamtype::stSuperLeaguePairs, AWindow.Connection);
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

void SetupSuperLeaguePairsSides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam, const QString& APrefix,
                                const QString& ACaption)
{
    AWindow.rCounty1 = LoadSuperLeaguePairSide(AWindow, AWindow.strScore1, ALeftTeam);
    AWindow.rCounty2 = LoadSuperLeaguePairSide(AWindow, AWindow.strScore2, ARightTeam);
    const auto shortName = [&AWindow](const TQovTeamData& ATeam) {
        return ATeam.Pair(RunningPairIndex(AWindow))->GetPairNamesFormated(TPairformat::pfFirstletterLastname);
    };
    AWindow.sLastL = shortName(*AWindow.rCounty1);
    AWindow.sLastR = shortName(*AWindow.rCounty2);
    SetMatchCaption(ACaption, AWindow.panTop.Players.Leftvalue, AWindow.panTop.Players.Rightvalue, APrefix, AWindow);
    ApplyIndividualStats(AWindow.strScore1, AWindow.strScore2);
}

std::unique_ptr<TQovTeamData> LoadCountyTeamSide(TQovStringData& APlayers, TQovStringData& ATeams,
                                                 TQovIntData& ATeamIds, QString& ALastName,
                                                 const std::function<void(int, int)>& AShowFlag, int ATeamId,
                                                 ScoreSheet& ASheet, bool ARightSide, DbConnection& AConnection)
{
    const TSaveTeamtype kind = ASheet.GameType() == TGameType::gtCelticCup ? TSaveTeamtype::stCeltic
                                                                          : TSaveTeamtype::stCountySuperLeague;
    std::unique_ptr<TQovTeamData> team = FillTeamData(ATeamId, true, kind, AConnection);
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

void PutCountySides(TScoreWindowSides& AWindow, int ALeftTeam, int ARightTeam, const QString& ACaption)
{
    TQovTopPanelData& strip = AWindow.panTop;
    const auto load = [&](int ATeamId, ScoreSheet& ASheet, bool ARight, QString& ALastName) {
        return LoadCountyTeamSide(strip.Players, strip.Teams, strip.TeamIds, ALastName, AWindow.ShowFlag, ATeamId,
                                  ASheet, ARight, AWindow.Connection);
    };
    AWindow.rCounty1 = load(ALeftTeam, AWindow.strScore1, false, AWindow.sLastL);
    AWindow.rCounty2 = load(ARightTeam, AWindow.strScore2, true, AWindow.sLastR);
    TSideTexts lastNames;
    ShowCountyPlayers(GamesPlayed(AWindow), AWindow.strScore1.BestOfSets(), strip, lastNames, *AWindow.rCounty1,
                      *AWindow.rCounty2, AWindow.strScore1, AWindow.strScore2, Setting::Name.Read() != 0);
    AWindow.sLastL = lastNames.Left;
    AWindow.sLastR = lastNames.Right;
    SetMatchCaption(ACaption, AWindow.rCounty1->Team().Display(), AWindow.rCounty2->Team().Display(), QString(),
                    AWindow);
    ApplyIndividualStats(AWindow.strScore1, AWindow.strScore2);
}

void SetupCountySides(TScoreWindowSides& AWindow, const TQovSetupGame& ASetup)
{
    PutCountySides(AWindow, ASetup.PlayerLeft, ASetup.PlayerRight, ASetup.Matchtitle);
    if (ASetup.GameType == static_cast<int>(TGameType::gtSuperLeague)) {
        AWindow.strScore1.SetShowLegsAsSet(ASetup.ShowTotalLegs);
        AWindow.strScore2.SetShowLegsAsSet(ASetup.ShowTotalLegs);
        AWindow.panTop.ShowTotalLegs = ASetup.ShowTotalLegs;
    }
}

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
    case TMatchType::mtSingles:
        break;
    }
    const bool county = AGameType == TGameType::gtCounty || AGameType == TGameType::gtSuperLeague
                        || AGameType == TGameType::gtCelticCup;
    return county ? TSidesKind::skCounty : TSidesKind::skSingles;
}

bool PutEntrySides(TScoreWindowSides& AWindow, TSidesKind AKind, int ALeftId, int ARightId, const QString& ACaption)
{
    switch (AKind) {
    case TSidesKind::skPairs:
        SetupPlayerSides(AWindow, ALeftId, ARightId, QString(), ACaption);
        return true;
    case TSidesKind::skSuperLeaguePairs:
        SetupSuperLeaguePairsSides(AWindow, ALeftId, ARightId, QString(), ACaption);
        return true;
    case TSidesKind::skTeam:
        SetupTeamSides(AWindow, ALeftId, ARightId,
                       TQovUtil::OrdertypeFromGametype(static_cast<int>(AWindow.strScore1.GameType())), QString(),
                       ACaption);
        return true;
    case TSidesKind::skTriples:
        SetupTriplesSides(AWindow, ALeftId, ARightId, QString(), ACaption);
        return true;
    case TSidesKind::skCounty:
        PutCountySides(AWindow, ALeftId, ARightId, ACaption);
        return true;
    case TSidesKind::skSingles:
        break;
    }
    return false;
}

TSideMembers TakeSideEntries(TScoreWindowSides& AWindow, std::unique_ptr<TQovTeamData>& ATeam1,
                             std::unique_ptr<TQovTeamData>& ATeam2, std::unique_ptr<TQovTeamData>& ACounty1,
                             std::unique_ptr<TQovTeamData>& ACounty2)
{
    TSideMembers members;
    const auto ids = [](const TQovTeamData* AEntry, auto& AMembers) {
        for (int i = 0; AEntry && i < int(AMembers.size()); ++i)
            if (const TQovPlayer* player = AEntry->Player(i))
                AMembers[std::size_t(i)] = player->PlayerId();
    };
    if (AWindow.strScore1.MatchType() == TMatchType::mtTriples) {
        ids(AWindow.rCounty1.get(), members.LeftTriple);
        ids(AWindow.rCounty2.get(), members.RightTriple);
    }
    ids(AWindow.rTeam1.get(), members.LeftTeam);
    ids(AWindow.rTeam2.get(), members.RightTeam);
    ATeam1 = std::move(AWindow.rTeam1);
    ATeam2 = std::move(AWindow.rTeam2);
    ACounty1 = std::move(AWindow.rCounty1);
    ACounty2 = std::move(AWindow.rCounty2);
    return members;
}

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
    AFlag1 = false;
    AFlag2 = false;
    const bool leftStarts = AskLeftSideStarts(ARightDefault);
    ALeft.SetStartedMatch(leftStarts);
    ARight.SetStartedMatch(!leftStarts);
    AFlag1 = !leftStarts;
    if (ATurn)
        ATurn(AFlag1);
    AStrip.Bulletside = leftStarts ? TQovPanelSide::pasLeft : TQovPanelSide::pasRight;
}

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
