#pragma once

#include "storage/records/QovTeamData.h"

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
    // legs in leg order as its first members, one member per run of legs of
    // the same player, and their figures of the match. Only for the county
    // kinds (a Celtic Cup entry is loaded as a county one) and Super League
    // pairs; other kinds load nothing.
    Result<void> FillWhoPlayedTheMatch(int AMatchId);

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
    Result<void> FillWhoPlayed(TQovTeamData& ATeam, int ATeamId, TSaveTeamtype ALoadAs, int AMatchId);

    std::unique_ptr<TQovTeamData> FTeam1;
    std::unique_ptr<TQovTeamData> FTeam2;
    DbConnection* FConnection = nullptr;
    int FAvetype = 1;
    int FMatchId = 0;
    TSaveTeamtype FTeamtype = TSaveTeamtype::stCountySuperLeague;
};

}  // namespace qov
