#include "engine/files/MatchImportPlayers.h"

#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

namespace qov {

namespace {

// Loads the side of each id above 0, the left first; stops at a failure.
template <class TLoadSide>
Result<void> LoadSides(int AIdLeft, int AIdRight, TLoadSide ALoadSide)
{
    if (AIdLeft > 0) {
        if (const Result<void> left = ALoadSide(AIdLeft, true); !left)
            return left;
    }
    if (AIdRight > 0)
        return ALoadSide(AIdRight, false);
    return {};
}

// The id of the player stored in AConnection under AName, 0 when none.
int FindStoredPlayer(DbConnection& AConnection, const QString& AName)
{
    TQovPlayer found;
    found.SetConnection(AConnection);
    return found.LoadPlayerFromName(AName) ? found.PlayerId() : 0;
}

// The id in ATarget of the team named as the player's, found or added with
// the kind, division and flag it has in the source; 0 for a player whose
// team is not stored in the source either.
Result<int> MapTeam(TTeam& ATeam, DbConnection& ATarget)
{
    if (ATeam.TeamName().isEmpty())
        return 0;
    TTeam target;
    target.SetConnection(ATarget);
    const Result<bool> found = target.TeamExist(ATeam.TeamName());
    if (!found)
        return Failure{found.error()};
    if (found.value())
        return target.Id();
    target.SetCounty(ATeam.County());
    target.SetDivision(ATeam.Division());
    target.SetFlagId(ATeam.FlagId());
    return target.SaveTeam(0, ATeam.TeamName(), ATeam.TeamShort(), false);
}

Result<void> MapPlayer(TQovPlayer& APlayer, DbConnection& ATarget)
{
    if (APlayer.PlayerId() <= 0)
        return {};
    APlayer.SetOldId(APlayer.PlayerId());
    const QString name = APlayer.FirstName() + u' ' + APlayer.LastName();
    if (const int stored = FindStoredPlayer(ATarget, name); stored > 0) {
        APlayer.SetConnection(ATarget);
        APlayer.SetPlayerId(stored);
        return {};
    }
    const Result<int> team = MapTeam(APlayer.Team(), ATarget);
    if (!team)
        return Failure{team.error()};
    APlayer.SetConnection(ATarget);
    APlayer.Team().SetId(team.value());
    APlayer.Team().SetTeamId(team.value());
    APlayer.SetPlayerId(0);
    // A new row gets the next entry number of the target file.
    APlayer.SetEntry(0);
    if (const Result<int> saved = APlayer.SavePlayer(TSameName::TakeOver, false); !saved)
        return Failure{saved.error()};
    return {};
}

}  // namespace

TQovImportPlayers::TQovImportPlayers()
    : FMatchlog(std::make_unique<TQovMatchlog>())
    , FTeamdata2(std::make_unique<TQovTeamData>())
    , FTeamdata1(std::make_unique<TQovTeamData>())
    , FPair2(std::make_unique<TQovPairs>())
    , FPair1(std::make_unique<TQovPairs>())
    , FPlayer2(std::make_unique<TQovPlayer>())
    , FPlayer1(std::make_unique<TQovPlayer>())
{
}

TQovImportPlayers::~TQovImportPlayers() = default;

Result<void> TQovImportPlayers::FillMatchlog(int AMatchid, DbConnection& AConnection, bool AFillbestof,
                                             const QString& AIdField)
{
    FMatchlog->SetConnection(AConnection);
    const Result<bool> found =
        FMatchlog->FillMatchData(AMatchid, AFillbestof, AIdField.isEmpty() ? QStringLiteral("FPlayerId") : AIdField);
    if (!found)
        return Failure{found.error()};
    return {};
}

Result<void> TQovImportPlayers::FillSingles(int APlayerL, int APlayerR, DbConnection& AConnection)
{
    FPlayer1->SetConnection(AConnection);
    FPlayer2->SetConnection(AConnection);
    return LoadSides(APlayerL, APlayerR, [&](int AId, bool ALeft) -> Result<void> {
        if (const Result<bool> read = (ALeft ? FPlayer1 : FPlayer2)->LoadStoredPlayer(AId); !read)
            return Failure{read.error()};
        return {};
    });
}

Result<void> TQovImportPlayers::FillPairs(int APlayerL, int APlayerR, DbConnection& AConnection)
{
    FPair1->SetConnection(AConnection);
    FPair2->SetConnection(AConnection);
    return LoadSides(APlayerL, APlayerR,
                     [&](int AId, bool ALeft) { return (ALeft ? FPair1 : FPair2)->FillPair(AId, 0); });
}

Result<void> TQovImportPlayers::FillTeams(int APlayerL, int APlayerR, DbConnection& AConnection,
                                          TSaveTeamtype AType)
{
    FTeamdata1->SetConnection(AConnection);
    FTeamdata2->SetConnection(AConnection);
    return LoadSides(APlayerL, APlayerR, [&](int AId, bool ALeft) {
        return (ALeft ? FTeamdata1 : FTeamdata2)->FillTheTeam(AId, AType, true);
    });
}

void TQovImportPlayers::SetMatchlog(std::unique_ptr<TQovMatchlog> AValue)
{
    FMatchlog = std::move(AValue);
}

void TQovImportPlayers::SetTeamdata1(std::unique_ptr<TQovTeamData> AValue)
{
    FTeamdata1 = std::move(AValue);
}

void TQovImportPlayers::SetTeamdata2(std::unique_ptr<TQovTeamData> AValue)
{
    FTeamdata2 = std::move(AValue);
}

void TQovImportPlayers::SetPair1(std::unique_ptr<TQovPairs> AValue)
{
    FPair1 = std::move(AValue);
}

void TQovImportPlayers::SetPair2(std::unique_ptr<TQovPairs> AValue)
{
    FPair2 = std::move(AValue);
}

void TQovImportPlayers::SetPlayer1(std::unique_ptr<TQovPlayer> AValue)
{
    FPlayer1 = std::move(AValue);
}

void TQovImportPlayers::SetPlayer2(std::unique_ptr<TQovPlayer> AValue)
{
    FPlayer2 = std::move(AValue);
}

Result<void> MapSingles(TQovImportPlayers& AMatch, DbConnection& ATarget)
{
    if (const Result<void> ready = CheckConnection(&ATarget); !ready)
        return ready;
    DbTransaction transaction(ATarget);
    if (!transaction.Active())
        return TransactionNotBegun(ATarget);
    for (TQovPlayer* player : {&AMatch.Player1(), &AMatch.Player2()})
        if (const Result<void> mapped = MapPlayer(*player, ATarget); !mapped)
            return mapped;
    if (!transaction.Commit())
        return WriteFailed(ATarget.LastError());
    return {};
}

}  // namespace qov
