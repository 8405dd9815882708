/*
 * Collects the figures for the county printouts: the running-score sheet, the blank form's teams,
 * the result page and the Six Nations sheet. For a stored match FillCounties reads both teams
 * first, then CountyTeamSheet turns each one into members, table rows and totals. Without a match
 * LoadCountyTeams reads the entries directly and passes match id 0, which leaves the statistics
 * out. LoadCountySheet also walks the legs once and cuts them into games. The Six Nations loader
 * goes its own way and joins player names with a stored order of play.
 */
#include "engine/stats/CountySheetData.h"

#include "engine/stats/BdoSheetData.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/PairFormat.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/Attendance.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovTeam.h"
#include "storage/records/TeamOrders.h"
#include "storage/stats/QovPlayerStats.h"

namespace qov {

namespace {

// The visits from 170 to 179 count as maximums when the setting asks so.
constexpr int NearMaxFrom = 170;
constexpr int NearMaxTo = 179;

// A player's row with his visits from 170 to 179 in the match.
TPrintStatsRow PlayerRow(TQovPlayer& APlayer, int AMatchId)
{
    TPrintStatsRow row = PrintStatsRow(APlayer.PName(), APlayer.PlayerStats());
    // Counted whatever the setting says; LoadCountySheet hands the setting on separately as
    // Max177, so row and setting are independent.
    row.Near = APlayer.GetNumOfScoresFromMatch(AMatchId, NearMaxFrom, NearMaxTo, APlayer.PlayerId());
    return row;
}

// Every winning pair with the best average, "None" without one.
QString BestPairsText(const TQovTeamData& ATeam, int AFactor)
{
    // Averages 25, 27 and 27 of three winning pairs run like this: the first is added, the second
    // clears the list and is added, the third equals the best and joins it. The comparison uses
    // the plain average; AFactor only scales the printed figure.
    double best = 0;
    QStringList names;
    for (int i = 0; i < ATeam.Players(); ++i) {
        const TQovPairs* pair = ATeam.Pair(i);
        // Only a lower average is skipped. An equal one passes, which lets pairs share the best
        // place.
        if (!pair || !pair->PlayerStats().Win() || pair->PlayerStats().Ave() < best)
            continue;
        if (pair->PlayerStats().Ave() > best)
            names.clear();
        names << Format(QStringLiteral("%s %2.2f"), {pair->GetPairNamesFormated(TPairformat::pfFirstletterLastname),
                                                     double(pair->PlayerStats().Ave()) * AFactor});
        best = pair->PlayerStats().Ave();
    }
    return names.isEmpty() ? QStringLiteral("None") : names.join(QStringLiteral(", "));
}

// The members of an entry in playing order, and its table rows when
// AMatchId is given.
TCountyTeamSheet CountyTeamSheet(TQovTeamData& ATeam, bool APairs, int AMatchId, int AFactor)
{
    TCountyTeamSheet sheet;
    sheet.Display = ATeam.Team().Display();
    sheet.Short = ATeam.Team().TeamShort();
    int near = 0;
    for (int i = 0; i < ATeam.Players(); ++i) {
        TCountyMember member;
        member.TeamShort = sheet.Short;
        // One player or the two of a pair go through the same loop below, so each gets his own
        // name, average and table row in both kinds of match.
        std::vector<TQovPlayer*> players;
        if (APairs) {
            if (const TQovPairs* pair = ATeam.Pair(i))
                for (int p = 0; p < 2; ++p)
                    if (TQovPlayer* player = pair->Player(p))
                        players.push_back(player);
        } else if (TQovPlayer* player = ATeam.Player(i))
            players.push_back(player);
        for (TQovPlayer* player : players) {
            member.Names << player->PName();
            member.Averages.push_back(player->PlayerStats().Ave());
            if (AMatchId > 0) {
                sheet.Rows.push_back(PlayerRow(*player, AMatchId));
                near += sheet.Rows.back().Near;
            }
        }
        // Added even when no player was found, so the index of a member remains his place in the
        // order of play.
        sheet.Members.push_back(member);
    }
    if (AMatchId > 0) {
        // For pairs FillCounties has already called FillAllPairsStats; for single players the
        // team's statistics are filled here, before Stats() is read for the totals.
        if (!APairs)
            ATeam.FillTeamStats();
        sheet.Totals = PrintStatsRow(QStringLiteral("TOTALS"), ATeam.Stats());
        // PrintStatsRow leaves Near alone, so the sum of the player rows is put in afterwards.
        sheet.Totals.Near = near;
        // GetOutstandingPerfText takes no factor, so the team is given it beforehand.
        // BestPairsText gets it as an argument.
        ATeam.SetAvetype(AFactor);
        sheet.OpText = APairs ? BestPairsText(ATeam, AFactor) : ATeam.GetOutstandingPerfText();
    }
    return sheet;
}

// Leaves both teams ready for CountyTeamSheet. Connection and team type have to be set before the
// fill calls. The pairs way also reads the pair statistics, the other way leaves the team
// statistics to CountyTeamSheet.
Result<void> FillCounties(TQovCounties& ACounties, int AMatchId, bool APairs, DbConnection& AConnection)
{
    ACounties.SetConnection(AConnection);
    ACounties.SetTeamtype(APairs ? TSaveTeamtype::stSuperLeaguePairs : TSaveTeamtype::stCountySuperLeague);
    if (APairs) {
        if (const Result<void> teams = ACounties.FillTeamsPlayedTheMatch(AMatchId); !teams)
            return teams;
        for (TQovTeamData* team : {&ACounties.Team1(), &ACounties.Team2()})
            if (const Result<void> stats = team->FillAllPairsStats(AMatchId); !stats)
                return stats;
    } else if (const Result<void> teams = ACounties.FillWhoPlayedTheMatch(AMatchId); !teams)
        return teams;
    ACounties.SetMatchId(AMatchId);
    return {};
}

}  // namespace

Result<TCountySheetData> LoadCountySheet(int AMatchId, DbConnection& AConnection)
{
    TCountySheetData data;
    TQovMatchlog log(AConnection);
    const Result<bool> found = log.FillMatchData(AMatchId, false);
    if (!found)
        return Failure{found.error()};
    // The stored game type decides, so the caller needn't know which kind of match it is. The flag
    // must be set before FillCounties, which picks the team type by it.
    data.Pairs = log.Gametype == 9;
    data.Avefactor = TQovUtil::AveFactor();
    data.Max177 = Setting::Max177.Read();
    data.ResultLeft = log.ResultLeft;
    data.ResultRight = log.ResultRight;
    const QLocale locale;
    data.MatchDate = locale.toString(log.Date.date(), QLocale::ShortFormat) + u' '
                     + locale.toString(log.Date.time(), QLocale::LongFormat);
    TQovCounties counties;
    if (const Result<void> filled = FillCounties(counties, AMatchId, data.Pairs, AConnection); !filled)
        return Failure{filled.error()};
    data.Teams[0] = CountyTeamSheet(counties.Team1(), data.Pairs, AMatchId, data.Avefactor);
    data.Teams[1] = CountyTeamSheet(counties.Team2(), data.Pairs, AMatchId, data.Avefactor);

    TQovSavedlegsData legs;
    if (const Result<void> opened = legs.Open(AMatchId, 0, TOpentype::otAll, AConnection); !opened)
        return Failure{opened.error()};
    if (const Result<void> filled = legs.FillData(); !filled)
        return Failure{filled.error()};
    int leftPlayer = 0;
    while (!legs.Eof()) {
        const TQovSavedlegs& left = legs.Leftside();
        const TQovSavedlegs& right = legs.Rightside();
        // A new game starts where the left side's player (or pair) changes.
        if (data.Games.empty() || left.PlayerId != leftPlayer) {
            // Left ids 7, 7, 9 make two games, with two legs and one. The test for an empty list
            // lets the first leg open a game even if its id is 0, the start value of leftPlayer.
            // Games and SetsWon grow together, so back() of both means the same game.
            leftPlayer = left.PlayerId;
            data.Games.emplace_back();
            data.SetsWon.emplace_back(0, 0);
        }
        std::array<TCountyLegSide, 2> leg;
        for (int side = 0; side < 2; ++side) {
            const TQovSavedlegs& row = side == 0 ? left : right;
            // A new grid for each side keeps the texts of one side from reaching the other.
            TFakeGrid grid;
            SplitScoresheetText(grid, row.GridText);
            leg[size_t(side)].Scores = QStringList(grid.Score.begin(), grid.Score.end());
            leg[size_t(side)].Rest = QStringList(grid.Rest.begin(), grid.Rest.end());
            leg[size_t(side)].Darts = row.DartsUsed;
        }
        data.Games.back().Legs.push_back(leg);
        QPoint& sets = data.SetsWon.back();
        // No points left means the side won the leg. x counts for the left and y for the right:
        // legs won left, right, left end as (2, 1).
        if (left.PointsLeft == 0)
            sets.rx() += 1;
        if (right.PointsLeft == 0)
            sets.ry() += 1;
        if (const Result<void> next = legs.Next(); !next)
            return Failure{next.error()};
    }
    // No match id goes in here, so venue and days are those stored at the time of printing,
    // whichever match is loaded.
    const Result<TQovAttendance> attendance = LoadAttendance(AConnection);
    if (!attendance)
        return Failure{attendance.error()};
    data.Venue = attendance.value().Venue;
    data.Day1 = attendance.value().Day1;
    data.Day2 = attendance.value().Day2;
    return data;
}

Result<TCountySheetData> LoadCountyTeams(int ALeftEntry, int ARightEntry, DbConnection& AConnection)
{
    TCountySheetData data;
    data.Avefactor = TQovUtil::AveFactor();
    int side = 0;
    for (const int entry : {ALeftEntry, ARightEntry}) {
        TQovTeamData team;
        team.SetConnection(AConnection);
        if (const Result<void> filled = team.FillTheTeam(entry, TSaveTeamtype::stCountySuperLeague, true); !filled)
            return Failure{filled.error()};
        // Match id 0 keeps the rows, totals and performance text empty; only names, averages and
        // team texts are filled.
        data.Teams[size_t(side++)] = CountyTeamSheet(team, false, 0, data.Avefactor);
    }
    return data;
}

Result<TCountyResultPage> LoadCountyResultPage(int AFirstMatch, int ASecondMatch, DbConnection& AConnection)
{
    TCountyResultPage page;
    QStringList titles;
    int m = 0;
    // Log and counties are created anew for each match, so nothing of the first match carries over
    // into the second.
    for (const int match : {AFirstMatch, ASecondMatch}) {
        TQovMatchlog log(AConnection);
        if (const Result<bool> found = log.FillMatchData(match, false); !found)
            return Failure{found.error()};
        TQovCounties counties;
        if (const Result<void> filled = FillCounties(counties, match, false, AConnection); !filled)
            return Failure{filled.error()};
        page.Matches[size_t(m)][0] = CountyTeamSheet(counties.Team1(), false, match, TQovUtil::AveFactor());
        page.Matches[size_t(m)][1] = CountyTeamSheet(counties.Team2(), false, match, TQovUtil::AveFactor());
        titles << CountyResultTitle(log.Playertype, counties.Team1().Match(), counties.Team1().Team().Display(),
                                    counties.Team2().Team().Display(), log.ResultLeft, log.ResultRight);
        ++m;
    }
    // The titles follow the order of the arguments, with " * " between them.
    page.Title = titles.join(QStringLiteral(" * "));
    return page;
}

Result<TSixTeam> LoadNationsCupTeams(int ALeft, int ARight, int APlayertype, DbConnection& AConnection)
{
    TSixTeam six;
    std::array<QStringList, 2> names;
    int side = 0;
    for (const int entry : {ALeft, ARight}) {
        TQovTeamData team;
        team.SetConnection(AConnection);
        if (const Result<void> filled = team.FillTheTeam(entry, TSaveTeamtype::stFourFiveplayers, true); !filled)
            return Failure{filled.error()};
        (side == 0 ? six.TeamLeft : six.TeamRight) = team.Team().Display();
        for (int place = 0; place < NationsCupPlayers(APlayertype); ++place) {
            const TQovPlayer* player = team.Player(place);
            // A place without a player gets an empty name instead of being skipped, because the
            // order of play below refers to players by their place.
            names[size_t(side)] << (player ? player->PName() : QString());
        }
        ++side;
    }
    six.PlayersLA = names[0];
    six.PlayersRA = names[1];
    TQovTeamOrders orders(0, AConnection);
    if (const Result<void> read = orders.FillWhoPlayed(APlayertype, TOrdertype::otSixNations); !read)
        return Failure{read.error()};
    // Games and the order's player numbers count from 1, the name lists from 0: player 3 is
    // names[0][2]. value() gives an empty text for a number outside the list, and a game missing
    // from the order gets empty names too, so both lists keep one entry per game.
    for (int game = 1; game <= NationsCupGames(APlayertype); ++game) {
        const TQovTeamOrder* order = orders.WhoIsPlayingThisLeg(game);
        six.PlayersL << (order ? names[0].value(order->PlayerLeft() - 1) : QString());
        six.PlayersR << (order ? names[1].value(order->PlayerRight() - 1) : QString());
    }
    return six;
}

}  // namespace qov
