#include "engine/scoring/StoredMatchView.h"

#include "domain/scoring/MatchFormats.h"
#include "engine/scoring/StoredMatchReads.h"
#include "engine/stats/QovUtilMatch.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

namespace qov {

namespace {

QString TeamDisplay(const TQovSavedlegs& ASide)
{
    const TTeam& team = ASide.Team().Team();
    return team.Display().isEmpty() ? team.TeamName() : team.Display();
}

}  // namespace

Result<TStoredMatchView> ReadStoredMatchView(int AMatchId, DbConnection& AConnection)
{
    TStoredMatchView view;
    view.MatchId = AMatchId;
    TQovMatchlog match(AConnection);
    const Result<bool> found = match.FillMatchData(AMatchId, true);
    if (!found)
        return Failure{found.error()};
    if (!found.value())
        return view;
    view.Title = match.MatchTitle;
    view.MatchType = match.MatchType;
    view.GameType = match.Gametype;
    view.Playertype = match.Playertype;
    view.CueId = match.Cueid;
    view.IsSetMatch = match.IsSetMatch;
    view.ShowTotalLegs = match.Showtotallegs;

    TQovSavedlegsData legs;
    if (const Result<void> opened = legs.Open(AMatchId, 0, TOpentype::otAll, AConnection); !opened)
        return Failure{opened.error()};
    if (const Result<void> filled = legs.FillData(); !filled)
        return Failure{filled.error()};
    const auto type = TMatchType(match.MatchType);
    const bool pairs = (type == TMatchType::mtDoubles || type == TMatchType::mtMixedDoubles)
                       && TGameType(match.Gametype) != TGameType::gtSuperLeaguePairs;
    view.Legs.reserve(std::size_t(legs.Rows()));
    while (!legs.Eof()) {
        const TQovSavedlegs& left = legs.Leftside();
        const TQovSavedlegs& right = legs.Rightside();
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
            (pairs ? leg.LeftName : leg.LeftTeam) = sides.value().PlayerLeft();
            (pairs ? leg.RightName : leg.RightTeam) = sides.value().PlayerRight();
        } else if (type == TMatchType::mtTriples || TGameType(match.Gametype) == TGameType::gtCounty
                   || TGameType(match.Gametype) == TGameType::gtSuperLeague
                   || TGameType(match.Gametype) == TGameType::gtCelticCup) {
            leg.LeftTeam = TeamDisplay(left);
            leg.RightTeam = TeamDisplay(right);
        }
        leg.LeftFlag = left.Team().Team().FlagId();
        leg.RightFlag = right.Team().Team().FlagId();
        for (const auto& [side, lwat] : {std::pair{&left, &leg.LeftLwat}, std::pair{&right, &leg.RightLwat}}) {
            const Result<int> won = TQovUtil::Lwat(AMatchId, side->PlayerId, leg.Legnum, AConnection);
            if (!won)
                return Failure{won.error()};
            *lwat = won.value();
        }
        if (const Result<void> next = legs.Next(); !next)
            return Failure{next.error()};
    }
    return view;
}

}  // namespace qov
