/*
 * Puts players, pairs and team members onto the scoreboard strip and the two score sheets, and
 * exchanges them when the sides change. ShowPlayersOfRunningLeg chooses by game type which team
 * function fills the sides, while singles go through LoadedPlayer and PlayerOntoSide. The
 * functions keep no state: the strip, the sheets and the name outputs come from the caller and are
 * changed in place. The legs won against the throw are read here too, as a pair of counts that
 * fails as a whole.
 */
#include "engine/scoring/SidePlayers.h"

#include "domain/board/DataPanel.h"
#include "domain/board/TopPanelData.h"
#include "domain/scoring/CheckoutSuggestion.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/stats/QovUtilMatch.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

#include <array>
#include <memory>
#include <utility>

namespace qov {

namespace {

constexpr int kShowFlag = msg::scorewindow::ShowFlag;

// The result is never null, so callers use it without a check. With an id of 0 or less the
// database is not asked and a blank player comes back, which overwrites whoever was on the side. A
// failed read is not reported to the caller.
std::unique_ptr<TQovPlayer> LoadedPlayer(int AId, DbConnection& AConnection)
{
    auto player = std::make_unique<TQovPlayer>();
    player->SetConnection(AConnection);
    if (AId > 0)
        static_cast<void>(player->LoadPlayerFromDatabase(AId));  // unregistered: an empty place
    return player;
}

// The player onto the side's sheet and the strip's ids.
void PlayerOntoSide(const TQovPlayer& APlayer, TQovTopPanelData& AStrip, ScoreSheet& ASheet)
{
    // The side comes from the sheet and not from the caller, which keeps strip and sheet together.
    // The team id written below is that of the player's team, whereas ShowCountyPlayers writes the
    // id of the team entry into the same fields.
    const int side = SideIndex(ASheet);
    ASheet.SetPlayerName(APlayer.PName());
    ASheet.SetPlayerId(APlayer.PlayerId());
    ASheet.SetPlayerCountry(APlayer.Team().TeamName());
    ASheet.SetTeamId(APlayer.Team().Id());
    AStrip.PlayerIds.SetValue(side, APlayer.PlayerId());
    AStrip.TeamIds.SetValue(side, APlayer.Team().Id());
}

// A flag id of 0 or less sends nothing, so a team without a flag does not clear the one shown
// before.
void SendFlag(QObject* AWindow, int ASide, int AFlagId)
{
    if (AFlagId > 0)
        SendMessage(AWindow, kShowFlag, ASide, AFlagId);
}

}  // namespace

// The sheets are passed right before left, but the ids left before right. Swapped arguments of the
// same type still compile and would put the players on the wrong sides.
TSideTexts LoadSinglesPlayers(bool ALastNames, TQovTopPanelData& AStrip, TSideTexts& ALastNamesOut, QObject* AWindow,
                              ScoreSheet& ARight, ScoreSheet& ALeft, int ALeftId, int ARightId,
                              DbConnection& AConnection)
{
    TSideTexts sounds;
    const std::array<std::pair<ScoreSheet*, int>, 2> sides{{{&ALeft, ALeftId}, {&ARight, ARightId}}};
    for (const auto& [sheet, id] : sides) {
        const int side = SideIndex(*sheet);
        const std::unique_ptr<TQovPlayer> player = LoadedPlayer(id, AConnection);
        PlayerOntoSide(*player, AStrip, *sheet);
        SideText(AStrip.Players, side) = ALastNames ? player->LastName() : player->PName();
        SideText(AStrip.Teams, side) = player->Team().TeamName();
        (side == 0 ? ALastNamesOut.Left : ALastNamesOut.Right) = player->LastName();
        (side == 0 ? sounds.Left : sounds.Right) = player->Soundfile();
        SendFlag(AWindow, side, player->Team().FlagId());
    }
    AStrip.Repaint();
    return sounds;
}

// Unlike LoadSinglesPlayers this sends no flag, and the capitals are for the strip only: the sheet
// keeps the name as the record gives it.
void ShowPlayerOnSide(TQovTopPanelData& AStrip, ScoreSheet& ASheet, int APlayerId, QString& ASoundFile,
                      QString& ALastNameOut, bool ALastName, DbConnection& AConnection)
{
    const int side = SideIndex(ASheet);
    const std::unique_ptr<TQovPlayer> player = LoadedPlayer(APlayerId, AConnection);
    PlayerOntoSide(*player, AStrip, ASheet);
    SideText(AStrip.Players, side) = (ALastName ? player->LastName() : player->PName()).toUpper();
    const TTeam& team = player->Team();
    SideText(AStrip.Teams, side) = team.TeamName().trimmed().isEmpty() ? team.Display() : team.TeamName();
    ALastNameOut = player->LastName();
    ASoundFile = player->Soundfile();
    AStrip.Repaint();
}

// A missing pair leaves the side, and the last names given out, as they were. There is no Repaint
// here, because ShowSuperLeaguePairs fills both sides and then repaints once; any other caller has
// to repaint itself.
void ShowSLPairOnSide(int AIndex, const TQovTeamData& ATeam, TQovTopPanelData& AStrip, QString& ALastNamesOut,
                      bool ALastNames, ScoreSheet& ASheet)
{
    const TQovPairs* pair = ATeam.Pair(AIndex);
    if (!pair)
        return;
    const int side = SideIndex(ASheet);
    const QString lastNames = pair->GetPairNamesFormated(TPairformat::pfLastnames);
    SideText(AStrip.Players, side) =
        ALastNames ? lastNames : pair->GetPairNamesFormated(TPairformat::pfFirstletterLastname);
    SideText(AStrip.Teams, side) = QStringLiteral("(%1) %2").arg(AIndex + 1).arg(ATeam.Team().Display());
    AStrip.TeamIds.SetValue(side, ATeam.Id());
    ASheet.SetPlayerName(pair->GetPairNamesFormated(TPairformat::pfFullName));
    ASheet.SetPlayerId(pair->Id());
    ASheet.SetPlayerCountry(ATeam.Team().TeamName());
    // A missing partner becomes id 0, for which TSheetRowNames gives an empty name.
    ASheet.SetPairPlayer1(pair->Player(0) ? pair->Player(0)->PlayerId() : 0);
    ASheet.SetPairPlayer2(pair->Player(1) ? pair->Player(1)->PlayerId() : 0);
    ALastNamesOut = lastNames;
}

// Neither the strip's player ids nor the sheets' player and team ids are touched, so they keep
// what was set before.
QString ShowTeamOrderPlayers(TQovTopPanelData& AStrip, int ALeftNumber, int ARightNumber, const TQovTeamData& ALeft,
                             const TQovTeamData& ARight, TSideTexts& ALastNamesOut, ScoreSheet& ARightSheet,
                             ScoreSheet& ALeftSheet)
{
    if (ALeftNumber <= 0 || ARightNumber <= 0)
        return {};
    // Places count from 1 and members from 0, so place 1 is member 0. A null member still shows
    // its number, with an empty name after it.
    const TQovPlayer* left = ALeft.Player(ALeftNumber - 1);
    const TQovPlayer* right = ARight.Player(ARightNumber - 1);
    const auto full = [](const TQovPlayer* APlayer) { return APlayer ? APlayer->PName() : QString(); };
    const auto last = [](const TQovPlayer* APlayer) { return APlayer ? APlayer->LastName() : QString(); };
    AStrip.Teams.Leftvalue = QStringLiteral("(%1) %2").arg(ALeftNumber).arg(full(left));
    AStrip.Teams.Rightvalue = QStringLiteral("(%1) %2").arg(ARightNumber).arg(full(right));
    AStrip.Players.Leftvalue = ALeft.Team().Display();
    AStrip.Players.Rightvalue = ARight.Team().Display();
    AStrip.TeamIds.SetLeftvalue(ALeft.Id());
    AStrip.TeamIds.SetRightvalue(ARight.Id());
    ALeftSheet.SetPlayerName(ALeft.Team().Display());
    ARightSheet.SetPlayerName(ARight.Team().Display());
    ALastNamesOut = {last(left), last(right)};
    AStrip.Repaint();
    // The arg() with two texts fills both places in one pass, so a team name that itself holds
    // "%2" is not filled in again.
    return QStringLiteral("%1 v %2").arg(ALeft.Team().Display(), ARight.Team().Display());
}

void ShowCountyPlayers(int AGamesPlayed, int AGamesInMatch, TQovTopPanelData& AStrip, TSideTexts& ALastNamesOut,
                       const TQovTeamData& ALeftTeam, const TQovTeamData& ARightTeam, ScoreSheet& ALeft,
                       ScoreSheet& ARight, bool ALastNames)
{
    if (AGamesPlayed > AGamesInMatch)
        return;
    // Once all games are played the last pairing stays. With 9 games, 3 played gives member 3 and
    // the number 4, while 9 played gives member 8 and the number 9 instead of running past the
    // last game.
    const bool over = AGamesPlayed == AGamesInMatch;
    const int member = over ? AGamesPlayed - 1 : AGamesPlayed;
    const int game = over ? AGamesPlayed : AGamesPlayed + 1;
    const std::array<std::pair<const TQovTeamData*, ScoreSheet*>, 2> sides{{{&ALeftTeam, &ALeft}, {&ARightTeam, &ARight}}};
    for (int side = 0; side < 2; ++side) {
        const auto [entry, sheet] = sides[std::size_t(side)];
        const TQovPlayer* player = entry->Player(member);
        const QString name = player ? player->PName() : QString();
        const QString lastName = player ? player->LastName() : QString();
        const TTeam& team = entry->Team();
        const QString teamName = team.Display().isEmpty() ? team.TeamName() : team.Display();
        SideText(AStrip.Players, side) = ALastNames ? lastName : name;
        SideText(AStrip.Teams, side) = QStringLiteral("(%1) %2").arg(game).arg(teamName);
        AStrip.TeamIds.SetValue(side, entry->Id());
        // A missing player sets the id to 0 and the names to empty, so that no earlier player
        // stays on the side; the team is shown all the same.
        AStrip.PlayerIds.SetValue(side, player ? player->PlayerId() : 0);
        sheet->SetPlayerName(name);
        sheet->SetPlayerId(player ? player->PlayerId() : 0);
        sheet->SetPlayerCountry(teamName);
        sheet->SetTeamId(entry->Id());
        (side == 0 ? ALastNamesOut.Left : ALastNamesOut.Right) = lastName;
    }
    AStrip.Repaint();
}

// The pair index is the number of sets played, held at the last pair once the match is over: of 5
// sets, 2 played gives index 2 and 5 played gives index 4. When both counts are 0, the test for
// more than 0 keeps the index at 0 instead of -1.
void ShowSuperLeaguePairs(int ASetsPlayed, int ABestOfSets, const TQovTeamData& ALeftTeam,
                          const TQovTeamData& ARightTeam, TQovTopPanelData& AStrip, ScoreSheet& ALeft,
                          ScoreSheet& ARight, TSideTexts& ALastNamesOut)
{
    if (ABestOfSets < ASetsPlayed)
        return;
    // After the last set its pairs stay on the sides, as the players of a
    // county game do.
    const int pair = ASetsPlayed > 0 && ASetsPlayed == ABestOfSets ? ASetsPlayed - 1 : ASetsPlayed;
    const bool lastNames = Setting::Name.Read() != 0;
    ShowSLPairOnSide(pair, ALeftTeam, AStrip, ALastNamesOut.Left, lastNames, ALeft);
    ShowSLPairOnSide(pair, ARightTeam, AStrip, ALastNamesOut.Right, lastNames, ARight);
    AStrip.Repaint();
}

QString ShowPlayersOfRunningLeg(TQovTopPanelData& AStrip, ScoreSheet& ALeft, ScoreSheet& ARight,
                                int ALeftPlace, int ARightPlace, const TQovTeamData* ATeam1,
                                const TQovTeamData* ATeam2, const TQovTeamData* ACounty1,
                                const TQovTeamData* ACounty2, TSideTexts& AShortNames)
{
    const TGameType game = ALeft.GameType();
    // The sets won by both sides add up to the index of the next game or set: 2 and 1 won gives
    // index 3, the fourth. A county-type match counts each game as a set here, which is why
    // BestOfSets is passed on as its number of games.
    const int setsPlayed = ALeft.SetsWon() + ARight.SetsWon();
    if ((game == TGameType::gtTeam || game == TGameType::gtSixNations) && ATeam1 && ATeam2)
        return ShowTeamOrderPlayers(AStrip, ALeftPlace, ARightPlace, *ATeam1, *ATeam2, AShortNames, ARight, ALeft);
    if (!ACounty1 || !ACounty2)
        return {};
    if (game == TGameType::gtCounty || game == TGameType::gtSuperLeague || game == TGameType::gtCelticCup)
        ShowCountyPlayers(setsPlayed, ALeft.BestOfSets(), AStrip, AShortNames, *ACounty1, *ACounty2, ALeft, ARight,
                          Setting::Name.Read() != 0);
    else if (game == TGameType::gtSuperLeaguePairs)
        ShowSuperLeaguePairs(setsPlayed, ALeft.BestOfSets(), *ACounty1, *ACounty2, AStrip, ALeft, ARight,
                             AShortNames);
    return {};
}

// Exchanges who is on each side but not the scores, legs or sets, which is why it belongs before
// the first dart. Strip and sheets change first; title and flags are then worked out from the
// exchanged sheets, so ALeft already stands for whoever came from the right. A failure can come
// from reading pair or team records or from storing the title, and the names and ids have changed
// sides by then.
Result<QString> SwapSides(ScoreSheet& ALeft, ScoreSheet& ARight, TQovTopPanelData& AStrip,
                          const std::function<void(int ASide, int AFlagId)>& AShowFlag, DbConnection& AConnection)
{
    std::swap(AStrip.Players.Leftvalue, AStrip.Players.Rightvalue);
    std::swap(AStrip.Teams.Leftvalue, AStrip.Teams.Rightvalue);
    const auto swapInts = [](TQovIntData& AData) {
        const int left = AData.Leftvalue();
        AData.SetLeftvalue(AData.Rightvalue());
        AData.SetRightvalue(left);
    };
    swapInts(AStrip.PlayerIds);
    swapInts(AStrip.TeamIds);

    // Every side takes its team along, so that the legs stored on a side
    // carry the side's team.
    const QString leftCountry = ALeft.PlayerCountry();
    // The left values are copied out first, since the setters below overwrite them before the
    // right sheet takes them.
    const QString leftName = ALeft.PlayerName();
    const int leftId = ALeft.PlayerId();
    const int leftTeam = ALeft.TeamId();
    ALeft.SetPlayerCountry(ARight.PlayerCountry());
    ALeft.SetPlayerName(ARight.PlayerName());
    ALeft.SetPlayerId(ARight.PlayerId());
    ALeft.SetTeamId(ARight.TeamId());
    ARight.SetPlayerCountry(leftCountry);
    ARight.SetPlayerName(leftName);
    ARight.SetPlayerId(leftId);
    ARight.SetTeamId(leftTeam);

    const TGameType game = ALeft.GameType();
    const bool county =
        game == TGameType::gtCounty || game == TGameType::gtSuperLeague || game == TGameType::gtCelticCup;
    // The title from the sheets' names stands for county-type singles, where ShowCountyPlayers has
    // put the players' own names on the sheets, and for triples. The other cases replace it.
    QString title = QStringLiteral("%1 v %2").arg(ALeft.PlayerName(), ARight.PlayerName());
    switch (ALeft.MatchType()) {
    case TMatchType::mtSingles:
        if (!county)
            title = QStringLiteral("%1 v %2").arg(LoadedPlayer(ALeft.PlayerId(), AConnection)->PName(),
                                                  LoadedPlayer(ARight.PlayerId(), AConnection)->PName());
        break;
    case TMatchType::mtDoubles:
    case TMatchType::mtMixedDoubles: {
        const int first = ALeft.PairPlayer1();
        const int second = ALeft.PairPlayer2();
        ALeft.SetPairPlayer1(ARight.PairPlayer1());
        ALeft.SetPairPlayer2(ARight.PairPlayer2());
        ARight.SetPairPlayer1(first);
        ARight.SetPairPlayer2(second);
        // Builds the pair from the two player ids on the sheet and stops at the first that cannot
        // be read, so that the title never names half a pair.
        const auto pairName = [&AConnection](const ScoreSheet& ASheet) -> Result<QString> {
            TQovPairs pair;
            pair.SetConnection(AConnection);
            for (const auto& [index, player] : {std::pair{0, ASheet.PairPlayer1()}, std::pair{1, ASheet.PairPlayer2()}})
                if (const Result<void> read = pair.LoadPlayer(index, player); !read)
                    return Failure{read.error()};
            return pair.GetPairNamesFormated(TPairformat::pfFirstletterLastname);
        };
        const Result<QString> leftPair = pairName(ALeft);
        if (!leftPair)
            return Failure{leftPair.error()};
        const Result<QString> rightPair = pairName(ARight);
        if (!rightPair)
            return Failure{rightPair.error()};
        title = QStringLiteral("%1 v %2").arg(leftPair.value(), rightPair.value());
        break;
    }
    case TMatchType::mtTeam: {
        const std::array<int, 5> left{ALeft.TeamPlayer1(), ALeft.TeamPlayer2(), ALeft.TeamPlayer3(),
                                      ALeft.TeamPlayer4(), ALeft.TeamPlayer5()};
        ALeft.SetTeamPlayer1(ARight.TeamPlayer1());
        ALeft.SetTeamPlayer2(ARight.TeamPlayer2());
        ALeft.SetTeamPlayer3(ARight.TeamPlayer3());
        ALeft.SetTeamPlayer4(ARight.TeamPlayer4());
        ALeft.SetTeamPlayer5(ARight.TeamPlayer5());
        ARight.SetTeamPlayer1(left[0]);
        ARight.SetTeamPlayer2(left[1]);
        ARight.SetTeamPlayer3(left[2]);
        ARight.SetTeamPlayer4(left[3]);
        ARight.SetTeamPlayer5(left[4]);
        // The sheet's team id is taken as the id of a team entry here, and it has already changed
        // sides.
        const Result<std::unique_ptr<TQovTeamData>> leftEntry =
            LoadTeamData(ALeft.TeamId(), TSaveTeamtype::stFourFiveplayers, AConnection);
        if (!leftEntry)
            return Failure{leftEntry.error()};
        const Result<std::unique_ptr<TQovTeamData>> rightEntry =
            LoadTeamData(ARight.TeamId(), TSaveTeamtype::stFourFiveplayers, AConnection);
        if (!rightEntry)
            return Failure{rightEntry.error()};
        title = QStringLiteral("%1 v %2").arg(leftEntry.value()->Team().Display(),
                                              rightEntry.value()->Team().Display());
        break;
    }
    case TMatchType::mtTriples:
        break;
    }
    // Each side's team flag follows it: the player's team in singles, the
    // pair's or the team entry's team otherwise.
    const auto flagOf = [&AConnection, county](const ScoreSheet& ASheet) -> Result<int> {
        // A result of 0 means no flag to send: the loop below skips it, which leaves the window's
        // flags alone for county-type singles and for triples.
        switch (ASheet.MatchType()) {
        case TMatchType::mtSingles:
            return county ? 0 : LoadedPlayer(ASheet.PlayerId(), AConnection)->Team().FlagId();
        case TMatchType::mtDoubles:
        case TMatchType::mtMixedDoubles: {
            TQovPairs pair;
            pair.SetConnection(AConnection);
            if (const Result<void> filled = pair.FillPair(ASheet.TeamId(), 0); !filled)
                return Failure{filled.error()};
            return pair.Team().FlagId();
        }
        case TMatchType::mtTeam: {
            const Result<std::unique_ptr<TQovTeamData>> entry =
                LoadTeamData(ASheet.TeamId(), TSaveTeamtype::stFourFiveplayers, AConnection);
            if (!entry)
                return Failure{entry.error()};
            return entry.value()->Team().FlagId();
        }
        case TMatchType::mtTriples:
            break;
        }
        return 0;
    };
    for (const ScoreSheet* sheet : {&ALeft, &ARight}) {
        const Result<int> flag = flagOf(*sheet);
        if (!flag)
            return Failure{flag.error()};
        // AShowFlag may be empty, and calling an empty std::function would throw.
        if (flag.value() > 0 && AShowFlag)
            AShowFlag(sheet == &ALeft ? 0 : 1, flag.value());
    }
    AStrip.Repaint();
    // Stored last, so the match keeps its earlier title when a pair, team or flag read has failed
    // above. The left sheet's match id serves for both sides.
    if (const Result<void> stored = TQovMatchlog::SetMatchTitle(ALeft.MatchID(), title, AConnection); !stored)
        return Failure{stored.error()};
    return title;
}

TSideTexts CheckoutTips(int ALeftPoints, int ARightPoints)
{
    // 170 is the highest score that three darts can finish on a double, and 2 the lowest.
    const auto tipRange = [](int APoints) { return APoints >= 2 && APoints <= 170; };
    // One side in range is enough for both to be looked up: with 501 and 40 left
    // CheckoutSuggestion is asked for both, with 501 and 301 for neither. The setting is tested
    // last and is not read when neither side is in range.
    if ((!tipRange(ALeftPoints) && !tipRange(ARightPoints))
        || !Setting::ShowOutshotTip.Read())
        return {};
    return {CheckoutSuggestion(ALeftPoints), CheckoutSuggestion(ARightPoints)};
}

// The ids are passed right before left, while the counts come back left before right. A failure on
// either side fails both, so a caller never gets one count without the other.
Result<TSideCounts> LwatCounts(int AMatchId, int ARightPlayerId, int ALeftPlayerId, DbConnection& AConnection)
{
    const Result<int> left = TQovUtil::Lwat(AMatchId, ALeftPlayerId, 0, AConnection);
    if (!left)
        return Failure{left.error()};
    const Result<int> right = TQovUtil::Lwat(AMatchId, ARightPlayerId, 0, AConnection);
    if (!right)
        return Failure{right.error()};
    return TSideCounts{left.value(), right.value()};
}

Result<TSideCounts> EntryLwatCounts(TQovTeamData& ALeft, TQovTeamData& ARight, int AMatchId)
{
    const Result<int> left = ALeft.LegsWonAgainstTheDarts(AMatchId, 0);
    if (!left)
        return Failure{left.error()};
    const Result<int> right = ARight.LegsWonAgainstTheDarts(AMatchId, 0);
    if (!right)
        return Failure{right.error()};
    return TSideCounts{left.value(), right.value()};
}

void ShowLwatPanels(TQovDataPanelData* ALeftPanel, TQovDataPanelData* ARightPanel, int AMatchId, int ARightPlayerId,
                    int ALeftPlayerId, DbConnection& AConnection)
{
    // Both counts are read before either panel is written, so the panels never show one new and
    // one old count. A failure ends here and does not reach the caller.
    const Result<TSideCounts> read = LwatCounts(AMatchId, ARightPlayerId, ALeftPlayerId, AConnection);
    if (!read)
        return;
    const TSideCounts& counts = read.value();
    if (ALeftPanel)
        ALeftPanel->SetValue(TQovBoxpos::bpLwat, counts.Left);
    if (ARightPanel)
        ARightPanel->SetValue(TQovBoxpos::bpLwat, counts.Right);
}

// EntryLwatCounts fails as a whole, so one unreadable side gives 0 for both, and these zeros are
// written to the panels; ShowLwatPanels leaves its panels alone in that case. The panels are
// passed right before left and are matched to their entries again below.
TSideCounts ShowTeamsOnStrip(TQovTeamData& ALeft, TQovTeamData& ARight, TQovTopPanelData& AStrip, QObject* AWindow,
                             int AMatchId, TQovDataPanelData* ARightPanel, TQovDataPanelData* ALeftPanel)
{
    // Counts that cannot be read show as none; the entries still show.
    const TSideCounts counts = EntryLwatCounts(ALeft, ARight, AMatchId).valueOr(TSideCounts{});
    const std::array<std::pair<TQovTeamData*, TQovDataPanelData*>, 2> sides{{{&ALeft, ALeftPanel}, {&ARight, ARightPanel}}};
    for (int side = 0; side < 2; ++side) {
        auto [entry, panel] = sides[std::size_t(side)];
        SendFlag(AWindow, side, entry->Team().FlagId());
        SideText(AStrip.Players, side) = entry->GetPlayerNamesFormated(TPairformat::pfFirstletterLastname);
        SideText(AStrip.Teams, side) = entry->Team().Display();
        AStrip.TeamIds.SetValue(side, entry->Id());
        if (panel)
            panel->SetValue(TQovBoxpos::bpLwat, side == 0 ? counts.Left : counts.Right);
    }
    AStrip.Repaint();
    return counts;
}

std::function<void(int ASide, int AFlagId)> FlagSender(QObject* AWindow)
{
    // The function returned keeps only the pointer, not the window itself, so it must not be
    // called once the window is gone. It fits the AShowFlag parameter of SwapSides.
    return [AWindow](int ASide, int AFlagId) { SendFlag(AWindow, ASide, AFlagId); };
}

}  // namespace qov
