#include "storage/records/QovCounties.h"

#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovTeam.h"

namespace qov {

namespace savedlegsCol = columns::savedlegs;

namespace {

// A Super League pairs team as the team's own kind.
constexpr int kSuperLeaguePairsTeam = int(TSaveTeamtype::stSuperLeaguePairs);

}  // namespace

TQovCounties::TQovCounties()
    : FTeam1(std::make_unique<TQovTeamData>())
    , FTeam2(std::make_unique<TQovTeamData>())
{
    SetAvetype(1);
}

TQovCounties::~TQovCounties() = default;

void TQovCounties::SetConnection(DbConnection& AValue)
{
    FConnection = &AValue;
    FTeam1->SetConnection(AValue);
    FTeam2->SetConnection(AValue);
}

void TQovCounties::SetAvetype(int AValue)
{
    FAvetype = AValue;
    FTeam1->SetAvetype(AValue);
    FTeam2->SetAvetype(AValue);
}

Result<void> TQovCounties::FillWhoPlayed(TQovTeamData& ATeam, int ATeamId, TSaveTeamtype ALoadAs, int AMatchId)
{
    if (const Result<void> filled = ATeam.FillTheTeam(ATeamId, ALoadAs, true); !filled)
        return filled;
    ATeam.SetId(ATeamId);
    ATeam.Team().SetCounty(ATeam.Teamtype() != kSuperLeaguePairsTeam ? 1 : 0);
    DbQuery query(FConnection);
    if (!query.Open(QStringLiteral("SELECT FPlayerId FROM Savedlegs WHERE FMatchId=? AND FTeamId=? ORDER BY FLegnum,ID"),
                    {AMatchId, ATeamId}))
        return Failure{query.LastError()};
    // Members beyond the entry's places are ignored (SetPlayer and
    // FillPlayerStats skip them).
    int member = 0;
    int previous = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        const int player = query.AsInteger(QString(savedlegsCol::FPlayerId));
        if (player == previous)
            continue;
        previous = player;
        ATeam.SetPlayer(member, player, true);
        if (const Result<void> filled = ATeam.FillPlayerStats(member, player, AMatchId);
            !filled && member < TQovTeamData::MaxMembers)
            return filled;
        ++member;
    }
    return {};
}

Result<void> TQovCounties::FillWhoPlayedTheMatch(int AMatchId)
{
    TSaveTeamtype loadAs;
    switch (FTeamtype) {
    case TSaveTeamtype::stCountySuperLeague:
    case TSaveTeamtype::stCeltic:
        loadAs = TSaveTeamtype::stCountySuperLeague;
        break;
    case TSaveTeamtype::stSuperLeaguePairs:
        loadAs = TSaveTeamtype::stSuperLeaguePairs;
        break;
    default:
        return {};
    }
    if (!ConnectionOpen(FConnection))
        return {};
    DbQuery sides(FConnection);
    if (!sides.Open(QStringLiteral("SELECT FTeamId FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside,ID "
                                   "LIMIT 2"),
                    {AMatchId}))
        return Failure{sides.LastError()};
    if (sides.RecordCount() < 2)
        return {};
    sides.First();
    const int left = sides.AsInteger(QString(savedlegsCol::FTeamId));
    sides.Next();
    const int right = sides.AsInteger(QString(savedlegsCol::FTeamId));
    if (left == 0 || right == 0)
        return {};
    if (const Result<void> home = FillWhoPlayed(*FTeam1, left, loadAs, AMatchId); !home)
        return home;
    return FillWhoPlayed(*FTeam2, right, loadAs, AMatchId);
}

}  // namespace qov
