/*
 * Builds a complete picture of a stored match in one pass, so that a viewer can step through its
 * legs without further reads. ReadStoredMatchView first fills the facts of the whole match, then
 * walks the saved legs in order and adds one TStoredLegView for each, with names, team texts,
 * flags and counts. The match level flags are settled before the loop because they decide what is
 * counted per leg. The first read that fails ends the whole call, so a partly filled view is not
 * returned.
 */
#include "engine/scoring/StoredMatchView.h"

#include "domain/scoring/MatchFormats.h"
#include "engine/scoring/StoredMatchReads.h"
#include "engine/stats/MatchStatsRebuild.h"
#include "engine/stats/QovUtilMatch.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovMatchCue.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Falls back to the plain team name when the team has no display text.
QString TeamDisplay(const TQovSavedlegs& ASide)
{
    const TTeam& team = ASide.Team().Team();
    return team.Display().isEmpty() ? team.TeamName() : team.Display();
}

// Whether the match comes after the first match of its chain.
Result<bool> FollowsInChain(int AMatchId, int ACueId, DbConnection& AConnection)
{
    if (ACueId <= 0)
        return false;
    const Result<std::vector<TQovMatchcueData>> entries = TQovMatchCue::FillMatchCueList(ACueId, AConnection);
    if (!entries)
        return Failure{entries.error()};
    return !entries.value().empty() && entries.value().front().MatchId != AMatchId;
}

// Both sides' sheets take the players of the pair each side's row holds.
Result<void> TakePairPlayers(TStoredLegView& ALeg, DbConnection& AConnection)
{
    for (TSavedLegState* side : {&ALeg.Left, &ALeg.Right}) {
        const Result<std::vector<int>> players = PairPlayers(side->PlayerId, AConnection);
        if (!players)
            return Failure{players.error()};
        // The sheet holds a fixed number of players, so the copy is made only when the counts
        // agree; otherwise the sheet keeps what it had.
        if (players.value().size() == side->PairPlayers.size())
            std::copy(players.value().begin(), players.value().end(), side->PairPlayers.begin());
    }
    return {};
}

}  // namespace

// With 2 sets won and 1 leg won in the next, the leg belongs to game 3. With 3 sets and 0 legs it
// is also 3, since the finished game is already among the sets.
int StoredLegGame(int ALegsWonBoth, int ASetsWonBoth)
{
    return ASetsWonBoth + (ALegsWonBoth > 0 ? 1 : 0);
}

bool OpeningNamesCountyGame(int ABestOfLegs, int ALegsWonBoth, int AGame, int ALeftTeamPlayers)
{
    // In a best of 3 with no leg won yet the result is false, while a best of 1 passes without a
    // leg. Game 7 for a team of 6 players is refused in either case.
    return (ALegsWonBoth > 0 || ABestOfLegs < 2) && AGame <= ALeftTeamPlayers;
}

Result<TStoredMatchView> ReadStoredMatchView(int AMatchId, DbConnection& AConnection)
{
    TStoredMatchView view;
    view.MatchId = AMatchId;
    TQovMatchlog match(AConnection);
    const Result<bool> found = match.FillMatchData(AMatchId, true);
    if (!found)
        return Failure{found.error()};
    // An unknown match is no failure: the view comes back with its id and no legs.
    if (!found.value())
        return view;
    view.Title = match.MatchTitle;
    view.MatchType = match.MatchType;
    view.GameType = match.Gametype;
    view.Playertype = match.Playertype;
    view.CueId = match.Cueid;
    view.IsSetMatch = match.IsSetMatch;
    view.ShowTotalLegs = match.Showtotallegs;
    view.ShowPentpoints = match.Showpentpoints;
    const Result<bool> follows = FollowsInChain(AMatchId, view.CueId, AConnection);
    if (!follows)
        return Failure{follows.error()};
    // A later match of a chain counts its legs even when the match itself is not set to show total
    // legs.
    view.CountsTotalLegs = view.ShowTotalLegs || follows.value();
    const auto game = TGameType(match.Gametype);
    // The chain id is tested again because ShowTotalLegs can be set on a match outside a chain,
    // which has no totals to show.
    view.ShowsChainTotals =
        view.CountsTotalLegs && view.CueId > 0 && (game == TGameType::gtSetMatch || game == TGameType::gtSuperLeague);
    const auto type = TMatchType(match.MatchType);
    view.CountsCountyGames = game == TGameType::gtCounty && type == TMatchType::mtSingles;
    if (view.CountsCountyGames) {
        const Result<std::unique_ptr<TQovCounties>> counties = LoadMatchCounties(AMatchId, AConnection);
        if (!counties)
            return Failure{counties.error()};
        const Result<int> left = counties.value()->Team1().GetMatchesWon();
        if (!left)
            return Failure{left.error()};
        const Result<int> right = counties.value()->Team2().GetMatchesWon();
        if (!right)
            return Failure{right.error()};
        view.LeftCountyGames = left.value();
        view.RightCountyGames = right.value();
    }

    TQovSavedlegsData legs;
    if (const Result<void> opened = legs.Open(AMatchId, 0, TOpentype::otAll, AConnection); !opened)
        return Failure{opened.error()};
    if (const Result<void> filled = legs.FillData(); !filled)
        return Failure{filled.error()};
    // League pairs are left out on purpose: they are shown by team and handled in the second
    // branch of the loop.
    const bool pairs = (type == TMatchType::mtDoubles || type == TMatchType::mtMixedDoubles)
                       && TGameType(match.Gametype) != TGameType::gtSuperLeaguePairs;
    view.Legs.reserve(std::size_t(legs.Rows()));
    // Declared outside the loop because they carry the legs won so far from one leg to the next.
    int leftWon = 0;
    int rightWon = 0;
    while (!legs.Eof()) {
        const TQovSavedlegs& left = legs.Leftside();
        const TQovSavedlegs& right = legs.Rightside();
        // This reference is valid only until the vector grows again, so it must not be kept beyond
        // the current pass.
        TStoredLegView& leg = view.Legs.emplace_back();
        leg.Legnum = legs.Legnum();
        leg.Left = left;
        leg.Right = right;
        leg.LeftName = left.PlayerName;
        leg.RightName = right.PlayerName;
        leg.LeftTeam = left.Country;
        leg.RightTeam = right.Country;
        if (pairs || type == TMatchType::mtTeam) {
            // Pairs by their players, a team leg by the two players of the
            // playing order.
            const Result<TPlayers> sides = GetLegSides(AMatchId, leg.Legnum, AConnection);
            if (!sides)
                return Failure{sides.error()};
            // The deciding leg of a four-player match is played by the
            // players chosen for it.
            const QString marker =
                type == TMatchType::mtTeam && game != TGameType::gtSixNations && leg.Legnum >= left.BestOfLegs
                    ? u"FINAL LEG-"_s
                    : QString();
            // Pairs put their players in the name fields, while a team leg puts them in the team
            // fields. The marker is empty for pairs; in a best of 5 team match, leg 5 carries it,
            // except in Six Nations.
            if (pairs)
                if (const Result<void> taken = TakePairPlayers(leg, AConnection); !taken)
                    return Failure{taken.error()};
            (pairs ? leg.LeftName : leg.LeftTeam) = marker + sides.value().PlayerLeft();
            (pairs ? leg.RightName : leg.RightTeam) = marker + sides.value().PlayerRight();
            // The throwers are stored without the marker, so they can be used as plain names.
            if (!pairs) {
                leg.LeftThrower = sides.value().PlayerLeft();
                leg.RightThrower = sides.value().PlayerRight();
            }
        } else if (type == TMatchType::mtTriples || game == TGameType::gtCounty || game == TGameType::gtSuperLeague
                   || game == TGameType::gtCelticCup || game == TGameType::gtSuperLeaguePairs) {
            leg.LeftTeam = TeamDisplay(left);
            leg.RightTeam = TeamDisplay(right);
            // A Super League pairs row holds the pair of its game.
            if (type != TMatchType::mtSingles && type != TMatchType::mtTriples)
                if (const Result<void> taken = TakePairPlayers(leg, AConnection); !taken)
                    return Failure{taken.error()};
            if (type != TMatchType::mtTriples) {
                // The team texts carry the number of the game.
                const int legsWon = left.LegsWon + right.LegsWon;
                // With legs at 1 and 0 and sets at 2 and 1 this gives 3 + 1 = 4, and the text
                // becomes "(4) " and the team.
                const int number = StoredLegGame(legsWon, left.SetsWon + right.SetsWon);
                // The team text is filled in last, so a percent sign followed by a digit in a team
                // name is not taken for a place marker.
                leg.LeftTeam = u"(%1) %2"_s.arg(number).arg(leg.LeftTeam);
                leg.RightTeam = u"(%1) %2"_s.arg(number).arg(leg.RightTeam);
                // A county game is one player of each team throwing it whole.
                if (type == TMatchType::mtSingles) {
                    leg.LeftThrower = left.PlayerName;
                    leg.RightThrower = right.PlayerName;
                    // Stored as the opposite of the test: in a best of 3 a row without a won leg
                    // sets it to true.
                    leg.PlainTeamsOnOpening =
                        !OpeningNamesCountyGame(left.BestOfLegs, legsWon, number, left.Team().Players());
                }
            }
        }
        leg.LeftFlag = left.Team().Team().FlagId();
        leg.RightFlag = right.Team().Team().FlagId();
        // Each side is paired with the field it fills, so both go through the same read and the
        // same failure check.
        for (const auto& [side, lwat] : {std::pair{&left, &leg.LeftLwat}, std::pair{&right, &leg.RightLwat}}) {
            const Result<int> won = TQovUtil::Lwat(AMatchId, side->PlayerId, leg.Legnum, AConnection);
            if (!won)
                return Failure{won.error()};
            *lwat = won.value();
        }
        // The leg is added before the totals are stored, so they include it: a left side that
        // wins, loses and wins shows 1, 1 and 2.
        if (view.CountsTotalLegs) {
            leftWon += left.WonThisLeg() ? 1 : 0;
            rightWon += right.WonThisLeg() ? 1 : 0;
            leg.LeftTotalLegs = leftWon;
            leg.RightTotalLegs = rightWon;
        }
        if (view.ShowPentpoints)
            for (const auto& [side, points] :
                 {std::pair{&left, &leg.LeftPentpoints}, std::pair{&right, &leg.RightPentpoints}}) {
                // The leg number limits the points to this leg; they are not summed up over the
                // match here.
                const Result<int> counted =
                    TQovUtil::GetPentathlonPointsFromMatch(AMatchId, side->PlayerId, AConnection, leg.Legnum);
                if (!counted)
                    return Failure{counted.error()};
                *points = counted.value();
            }
        // A failed step is reported, since simply leaving the loop would pass off a shortened list
        // of legs as the whole match.
        if (const Result<void> next = legs.Next(); !next)
            return Failure{next.error()};
    }
    return view;
}

}  // namespace qov
