#pragma once

#include "storage/records/QovTeamData.h"

#include <functional>
#include <utility>

namespace qov {

class DbConnection;

// The two team entries of a stored county, Celtic Cup or Super League team
// match, left (Team1) and right (Team2), with the players who played it and
// their figures of the match.
class TQovCounties {
public:
    TQovCounties();
    ~TQovCounties();
    TQovCounties(const TQovCounties&) = delete;
    TQovCounties& operator=(const TQovCounties&) = delete;

    // Loads the two entries whose ids the first stored leg of the match
    // names (nothing unless both are there), each with the players of its
    // legs in the order they first played as its members, every player once
    // however many runs of legs he played, and their figures of the match;
    // an entry's number of players becomes the number who played. Only for
    // the county kinds (a Celtic Cup entry is loaded as a county one) and
    // Super League pairs; other kinds load nothing.
    Result<void> FillWhoPlayedTheMatch(int AMatchId);
    // Loads the two entries of the match (of the kind Teamtype) with all
    // their registered members, without figures.
    Result<void> FillTeamsPlayedTheMatch(int AMatchId);
    // Adds the first nine (the first three visits of a leg of three visits
    // or more) to the member who played it by the playing order of the kind
    // (a leg the order has no game for, such as the deciding leg 17 of a
    // team of four, adds nothing), then sums both teams' figures.
    Result<void> FillFirst9(int AMatchId, TOrdertype AOrdertype);
    // The same with the member whose id the leg names (the first member for
    // an id that is none of the team's).
    Result<void> FillFirst9County(int AMatchId);
    // Appends, per checkout of the match in leg order, the darts and the
    // outshot (or "*") to the texts of every member of both teams, and to the
    // texts of the team whose member made it ("*" on the other team's).
    Result<void> FillLegsShotText(int AMatchId);

    TQovTeamData& Team1() const { return *FTeam1; }
    TQovTeamData& Team2() const { return *FTeam2; }
    DbConnection* Connection() const { return FConnection; }
    // Also the connection of both entries.
    void SetConnection(DbConnection& AValue);
    int Avetype() const { return FAvetype; }
    // Also the factor of both entries.
    void SetAvetype(int AValue);
    int MatchId() const { return FMatchId; }
    void SetMatchId(int AValue) { FMatchId = AValue; }
    TSaveTeamtype Teamtype() const { return FTeamtype; }
    void SetTeamtype(TSaveTeamtype AValue) { FTeamtype = AValue; }

private:
    // The ids of the left and the right entry of the match's first leg; both
    // 0 unless both are stored.
    Result<std::pair<int, int>> SideEntries(int AMatchId);
    // The first nine of every leg to the member at the place APlace gives
    // for its side, leg number and player (0: nobody), then the sums.
    Result<void> FillFirst9By(int AMatchId, const std::function<int(bool ALeft, int ALegnum, int APlayerId)>& APlace);
    Result<void> FillWhoPlayed(TQovTeamData& ATeam, int ATeamId, TSaveTeamtype ALoadAs, int AMatchId);

    std::unique_ptr<TQovTeamData> FTeam1;
    std::unique_ptr<TQovTeamData> FTeam2;
    DbConnection* FConnection = nullptr;
    int FAvetype = 1;
    int FMatchId = 0;
    TSaveTeamtype FTeamtype = TSaveTeamtype::stCountySuperLeague;
};

}  // namespace qov
