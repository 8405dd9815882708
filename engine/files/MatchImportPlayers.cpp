/*
 * Carries the two sides of a match from the database they were read from into another one, as
 * players, pairs or team entries. The Fill methods load the sides from the source, then
 * MapSingles, MapPairs or MapTeams run MapSides on them: in one transaction both sides first claim
 * their teams and players in the RegisterImport, then each side is matched to stored rows or
 * added. Mapping works from the inside out, players before their pair and members before their
 * entry, because the outer row is looked up and saved by the new ids of the inner ones. Afterwards
 * the same record objects hold the rows of the receiving database, with the source ids kept as old
 * ids.
 */
#include "engine/files/MatchImportPlayers.h"

#include "domain/util/NameText.h"
#include "engine/files/RegisterImport.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

#include <vector>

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

// A team of the source as it spells it, with its id there.
TSourceTeam SourceTeam(const TTeam& ATeam)
{
    return TSourceTeam{ATeam.Id(), ATeam.TeamName()};
}

// The id in the receiving file of the team of the source: the stored team it
// takes (RegisterImport::TakeSourceTeam), else a new one with the kind,
// division and flag it has in the source; 0 for a team the source does not
// hold either. A name like two stored teams and spelt as neither is refused
// (RegisterImport::SourceTeamRefusal).
Result<int> MapTeam(const TTeam& ATeam, RegisterImport& APlayers)
{
    // The cleaned name is tested, so a name of which cleaning leaves nothing counts as no team and
    // adds no row.
    if (CleanedName(ATeam.TeamName()).isEmpty())
        return 0;
    const int taken = APlayers.TakeSourceTeam(SourceTeam(ATeam));
    // Asked before the id is judged: a 0 that came from a failed read must not pass for "no such
    // team", or a team already stored could be added again.
    if (const Result<void> read = APlayers.ReadFailure(); !read)
        return Failure{read.error()};
    if (taken > 0)
        return taken;
    // Has to come before AddSourceTeam, which would otherwise make a new row for a name whose
    // stored team is in doubt.
    if (const QString refusal = APlayers.SourceTeamRefusal(SourceTeam(ATeam)); !refusal.isEmpty())
        return Failure{refusal};
    return APlayers.AddSourceTeam(ATeam);
}

// A player of the source as it spells him, with his id there.
TRegisterPlayer SourcePlayer(const TQovPlayer& APlayer)
{
    // A copy of the values, so that they outlast the record, which MapPlayer later loads again
    // from the target. It has to be made while the record still holds the source's row.
    TRegisterPlayer player;
    player.Playertype = APlayer.Playertype();
    player.FirstName = APlayer.FirstName();
    player.LastName = APlayer.LastName();
    player.Suf = APlayer.Suf();
    player.Player = APlayer.Player();
    player.DateOfBirth = APlayer.DateOfBirth();
    player.Soundfile = APlayer.Soundfile();
    player.Paid = APlayer.Paid();
    // The ids of the source go along with the names, so that the import can tell apart two source
    // rows that are spelt alike.
    player.SourceId = APlayer.PlayerId();
    player.SourceTeamId = APlayer.Team().Id();
    player.TeamName = APlayer.Team().TeamName();
    return player;
}

// Replaces the player in place: looks for his stored row, adds one when there is none, and loads
// the record again from ATarget. A player without an id above 0 is an empty place and stays as he
// is.
Result<void> MapPlayer(TQovPlayer& APlayer, DbConnection& ATarget, RegisterImport& APlayers)
{
    if (APlayer.PlayerId() <= 0)
        return {};
    // The copy and the old id are taken first, because LoadStoredPlayer below puts the target's
    // row into the same record.
    const TRegisterPlayer source = SourcePlayer(APlayer);
    APlayer.SetOldId(APlayer.PlayerId());
    // A stored player is taken as ATarget holds him.
    int id = APlayers.TakeSourcePlayer(source);
    if (const Result<void> read = APlayers.ReadFailure(); !read)
        return read;
    // The team is mapped just for a player who has to be added; one already stored brings no team
    // into the target here.
    if (id == 0) {
        const Result<int> team = MapTeam(APlayer.Team(), APlayers);
        if (!team)
            return Failure{team.error()};
        // MapTeam's 0 for "no team" becomes an empty optional, so that 0 is not handed on as the
        // id of a team.
        const Result<int> added =
            APlayers.StoreSourcePlayer(source, team.value() > 0 ? std::optional<int>(team.value()) : std::nullopt);
        if (!added)
            return Failure{added.error()};
        id = added.value();
    }
    // The connection changes after the last use of the source's values; from here on the record
    // belongs to the target.
    APlayer.SetConnection(ATarget);
    if (const Result<bool> loaded = APlayer.LoadStoredPlayer(id); !loaded)
        return Failure{loaded.error()};
    return {};
}

// The players of a side as the source spells them, for their claims.
void AddSourcePlayers(const TQovPlayer& APlayer, std::vector<TRegisterPlayer>& APlayers)
{
    // An empty place makes no claim, just as MapPlayer leaves it unmapped.
    if (APlayer.PlayerId() > 0)
        APlayers.push_back(SourcePlayer(APlayer));
}

// A pair without an id is passed over whole, its players included, as MapPair does.
void AddSourcePlayers(const TQovPairs& APair, std::vector<TRegisterPlayer>& APlayers)
{
    if (APair.Id() > 0)
        for (int index : {0, 1})
            AddSourcePlayers(*APair.Player(index), APlayers);
}

// APairs says what the places of the entry are: Players() counts pairs in a pairs entry and single
// players otherwise, so the flag must fit the entry.
void AddSourcePlayers(const TQovTeamData& AEntry, bool APairs, std::vector<TRegisterPlayer>& APlayers)
{
    if (AEntry.Id() <= 0)
        return;
    for (int index = 0; index < AEntry.Players(); ++index) {
        if (APairs)
            AddSourcePlayers(*AEntry.Pair(index), APlayers);
        else
            AddSourcePlayers(*AEntry.Player(index), APlayers);
    }
}

// The teams of a side: its own and its players' (of a pairs entry its
// pairs' and their players').
void AddSourceTeams(const TQovPlayer& APlayer, std::vector<TSourceTeam>& ATeams)
{
    if (APlayer.PlayerId() > 0)
        ATeams.push_back(SourceTeam(APlayer.Team()));
}

void AddSourceTeams(const TQovPairs& APair, std::vector<TSourceTeam>& ATeams)
{
    if (APair.Id() <= 0)
        return;
    // The pair's own team is listed besides its players' teams, as MapPair may have to map it for
    // a new row. Repeated teams are not filtered out here.
    ATeams.push_back(SourceTeam(APair.Team()));
    for (int index : {0, 1})
        AddSourceTeams(*APair.Player(index), ATeams);
}

void AddSourceTeams(const TQovTeamData& AEntry, bool APairs, std::vector<TSourceTeam>& ATeams)
{
    if (AEntry.Id() <= 0)
        return;
    // The entry's own team comes before those of its members; MapEntry maps it even when the entry
    // turns out to be stored already.
    ATeams.push_back(SourceTeam(AEntry.Team()));
    for (int index = 0; index < AEntry.Players(); ++index) {
        if (APairs)
            AddSourceTeams(*AEntry.Pair(index), ATeams);
        else
            AddSourceTeams(*AEntry.Player(index), ATeams);
    }
}

// The members of an entry loaded again from the target file take the
// source ids they had (old id, new id in AMembers) by their new ids, in
// whatever places the stored entry holds them.
template <class TMembers, class TMember>
void KeepMemberOldIds(const TMembers& AMembers, TMember AMember)
{
    // AMember has to give null past the last place, which ends the loop. With the members (7, 40)
    // and (9, 31) and a stored pair that holds 31 first, place 0 gets the old id 9 and place 1
    // gets 7. A stored member that matches none of the new ids is not given an old id here.
    for (int index = 0; TQovPlayer* member = AMember(index); ++index)
        for (const auto& [old, now] : AMembers)
            if (member->PlayerId() == now)
                member->SetOldId(old);
}

// Maps both players, looks the pair up by their new ids, saves it when it is not found, and loads
// the stored row into APair. The old id set at the end is what MapEntry reads to match the pairs
// of an entry.
Result<void> MapPair(TQovPairs& APair, DbConnection& ATarget, RegisterImport& APlayers)
{
    if (APair.Id() <= 0)
        return {};
    const int oldId = APair.Id();
    for (int index : {0, 1})
        if (const Result<void> mapped = MapPlayer(*APair.Player(index), ATarget, APlayers); !mapped)
            return mapped;
    // MapPlayer has loaded both players from the target, so these are ids of the target file.
    const int first = APair.Player(0)->PlayerId();
    const int second = APair.Player(1)->PlayerId();
    // The search runs on a record of its own, so that APair still has the source's values if it
    // must be saved as a new row.
    TQovPairs stored;
    stored.SetConnection(ATarget);
    const Result<int> found = stored.LoadPairByPlayers(first, second, false, true);
    if (!found)
        return Failure{found.error()};
    int id = found.value();
    if (id == 0) {
        const Result<int> team = MapTeam(APair.Team(), APlayers);
        if (!team)
            return Failure{team.error()};
        APair.SetConnection(ATarget);
        // The source's team id could name quite another team in the target, so both ids of the
        // team are replaced before saving.
        APair.Team().SetId(team.value());
        APair.Team().SetTeamId(team.value());
        // The source's id must go as well, since it may belong to a different pair in the target.
        APair.SetId(0);
        // A new row gets the next entry number of the target file.
        APair.SetEntry(0);
        const Result<int> saved = APair.SavePair();
        if (!saved)
            return Failure{saved.error()};
        id = saved.value();
    }
    // Noted before FillPair, because the stored row may hold the two players the other way round,
    // and the link between old and new id would then be lost.
    const std::pair<int, int> members[] = {{APair.Player(0)->OldId(), first}, {APair.Player(1)->OldId(), second}};
    APair.SetConnection(ATarget);
    if (const Result<void> loaded = APair.FillPair(id, 0); !loaded)
        return loaded;
    APair.SetOldId(oldId);
    KeepMemberOldIds(members, [&APair](int AIndex) { return AIndex < 2 ? APair.Player(AIndex) : nullptr; });
    return {};
}

// Maps the members, then the entry's team, and only then looks for the entry itself: triples by
// their three players, the other kinds by team and type. When none is found the entry is saved
// with the new ids, and in both cases it is loaded again from the target.
Result<void> MapEntry(TQovTeamData& AEntry, DbConnection& ATarget, RegisterImport& APlayers, TSaveTeamtype AType)
{
    if (AEntry.Id() <= 0)
        return {};
    const int oldId = AEntry.Id();
    const bool pairs = AType == TSaveTeamtype::stSuperLeaguePairs;
    // Old and new ids of the members, and of a pairs entry also of the
    // players of its pairs.
    std::vector<std::pair<int, int>> members;
    std::vector<std::pair<int, int>> pairPlayers;
    for (int index = 0; index < AEntry.Players(); ++index) {
        if (pairs) {
            TQovPairs& pair = *AEntry.Pair(index);
            if (const Result<void> mapped = MapPair(pair, ATarget, APlayers); !mapped)
                return mapped;
            // MapPair has left the source's id in OldId and the target's in Id. For single players
            // MapPlayer does the same with PlayerId.
            members.emplace_back(pair.OldId(), pair.Id());
            for (int player : {0, 1})
                pairPlayers.emplace_back(pair.Player(player)->OldId(), pair.Player(player)->PlayerId());
            continue;
        }
        TQovPlayer& member = *AEntry.Player(index);
        if (const Result<void> mapped = MapPlayer(member, ATarget, APlayers); !mapped)
            return mapped;
        members.emplace_back(member.OldId(), member.PlayerId());
    }
    const Result<int> team = MapTeam(AEntry.Team(), APlayers);
    if (!team)
        return Failure{team.error()};
    AEntry.SetConnection(ATarget);
    AEntry.Team().SetId(team.value());
    AEntry.Team().SetTeamId(team.value());
    // One element was added for each place, so an index in members is the place in the entry. The
    // entry now names rows of the target, which SaveTeam needs for a new row.
    for (int index = 0; index < int(members.size()); ++index) {
        if (pairs)
            AEntry.SetPair(index, members[std::size_t(index)].second);
        else
            AEntry.SetPlayer(index, members[std::size_t(index)].second);
    }
    // A place the entry does not have counts as 0: members with the new ids 12 and 15 alone are
    // looked up as 12, 15, 0.
    const auto member = [&members](std::size_t AIndex) { return AIndex < members.size() ? members[AIndex].second : 0; };
    const Result<int> found = AType == TSaveTeamtype::stTriples
                                  ? AEntry.LoadTriplesByPlayerIds(member(0), member(1), member(2), false)
                                  : AEntry.TeamExist(team.value(), AType);
    if (!found)
        return Failure{found.error()};
    int id = found.value();
    if (id == 0) {
        AEntry.SetId(0);
        // A new row gets the next entry number of the target file.
        AEntry.SetEntry(0);
        const Result<int> saved = AEntry.SaveTeam(0, AType);
        if (!saved)
            return Failure{saved.error()};
        id = saved.value();
    }
    // An entry found by its team may have other members, or the same ones in another order, than
    // the source had. This loads them as stored, and the old ids are then given by id, not by
    // place.
    if (const Result<void> loaded = AEntry.FillTheTeam(id, AType, true); !loaded)
        return loaded;
    AEntry.SetOldId(oldId);
    if (pairs) {
        // Two levels need their old ids here: the pairs by members, and the players within each
        // pair by pairPlayers.
        for (int index = 0; index < AEntry.Players(); ++index) {
            TQovPairs& pair = *AEntry.Pair(index);
            for (const auto& [old, now] : members)
                if (pair.Id() == now)
                    pair.SetOldId(old);
            KeepMemberOldIds(pairPlayers,
                             [&pair](int AMember) { return AMember < 2 ? pair.Player(AMember) : nullptr; });
        }
        return {};
    }
    // Players() is asked after the reload, so the bound is that of the stored entry and not of the
    // source's.
    KeepMemberOldIds(members,
                     [&AEntry](int AIndex) { return AIndex < AEntry.Players() ? AEntry.Player(AIndex) : nullptr; });
    return {};
}

// The record of AValue, made when it is first asked for.
template <class TRecord>
TRecord& Made(std::unique_ptr<TRecord>& AValue)
{
    // Asking is enough to make the record, even through the const getters below. Code that must
    // tell a missing side from an empty one therefore looks at the pointer itself, as OfSides
    // does.
    if (!AValue)
        AValue = std::make_unique<TRecord>();
    return *AValue;
}

// Runs AMap on both sides in one transaction of ATarget, after the teams
// and then the players of both (each with the stored team his team takes)
// have claimed their rows.
template <class TSide, class TMap>
Result<void> MapSides(TQovImportPlayers& AMatch, TSide& ALeft, TSide& ARight, DbConnection& ATarget,
                      RegisterImport& APlayers, TMap AMap)
{
    if (const Result<void> ready = CheckConnection(&ATarget); !ready)
        return ready;
    DbTransaction transaction(ATarget);
    if (!transaction.Active())
        return TransactionNotBegun(ATarget);
    // The teams claim first, as the players' claims take the teams settled here. Both lists must
    // be gathered before the mapping, which puts the target's rows in the place of the source's.
    APlayers.ClaimSourceTeams(AMatch.SourceTeams());
    const std::vector<TRegisterPlayer> players = AMatch.SourcePlayers();
    APlayers.ClaimPlayers(players, APlayers.SourceTeamsTaken(players));
    // Pointers, so that AMap changes the match's own records. The left side goes first, and a
    // failure on either returns before the commit.
    for (TSide* side : {&ALeft, &ARight})
        if (const Result<void> mapped = AMap(*side); !mapped)
            return mapped;
    if (!transaction.Commit())
        return WriteFailed(ATarget.LastError());
    return {};
}

}  // namespace

TQovImportPlayers::TQovImportPlayers() = default;

// Defined here, where the includes make the record types complete: a unique_ptr can destroy its
// object only where the type is.
TQovImportPlayers::~TQovImportPlayers() = default;

TQovMatchlog& TQovImportPlayers::Matchlog() const
{
    return Made(FMatchlog);
}

TQovTeamData& TQovImportPlayers::Teamdata1() const
{
    return Made(FTeamdata1);
}

TQovTeamData& TQovImportPlayers::Teamdata2() const
{
    return Made(FTeamdata2);
}

TQovPairs& TQovImportPlayers::Pair1() const
{
    return Made(FPair1);
}

TQovPairs& TQovImportPlayers::Pair2() const
{
    return Made(FPair2);
}

TQovPlayer& TQovImportPlayers::Player1() const
{
    return Made(FPlayer1);
}

TQovPlayer& TQovImportPlayers::Player2() const
{
    return Made(FPlayer2);
}

// Reads the match into the log from AConnection; an empty AIdField stands for the field FPlayerId.
Result<bool> TQovImportPlayers::FillMatchlog(int AMatchid, DbConnection& AConnection, bool AFillbestof,
                                             const QString& AIdField)
{
    Matchlog().SetConnection(AConnection);
    return Matchlog().FillMatchData(AMatchid, AFillbestof, AIdField.isEmpty() ? QStringLiteral("FPlayerId") : AIdField);
}

Result<void> TQovImportPlayers::FillSingles(int APlayerL, int APlayerR, DbConnection& AConnection)
{
    // Both records are made and connected even if an id is 0; LoadSides then leaves that side
    // unloaded.
    Player1().SetConnection(AConnection);
    Player2().SetConnection(AConnection);
    return LoadSides(APlayerL, APlayerR, [&](int AId, bool ALeft) -> Result<void> {
        if (const Result<bool> read = (ALeft ? Player1() : Player2()).LoadStoredPlayer(AId); !read)
            return Failure{read.error()};
        return {};
    });
}

Result<void> TQovImportPlayers::FillPairs(int APlayerL, int APlayerR, DbConnection& AConnection)
{
    Pair1().SetConnection(AConnection);
    Pair2().SetConnection(AConnection);
    return LoadSides(APlayerL, APlayerR,
                     [&](int AId, bool ALeft) { return (ALeft ? Pair1() : Pair2()).FillPair(AId, 0); });
}

Result<void> TQovImportPlayers::FillTeams(int APlayerL, int APlayerR, DbConnection& AConnection,
                                          TSaveTeamtype AType)
{
    Teamdata1().SetConnection(AConnection);
    Teamdata2().SetConnection(AConnection);
    // Kept for OfSides, which has no type at hand and must know whether to walk the entry's pairs
    // or its players.
    FTeamsArePairs = AType == TSaveTeamtype::stSuperLeaguePairs;
    return LoadSides(APlayerL, APlayerR, [&](int AId, bool ALeft) {
        return (ALeft ? Teamdata1() : Teamdata2()).FillTheTeam(AId, AType, true);
    });
}

// Takes ownership and destroys the record held before, so a reference got earlier from Matchlog()
// must not be used again. After a null pointer the next Matchlog() makes an empty record. The
// setters below work the same way for their sides.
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

// Drops a side in all three forms, whichever was filled, and leaves the match log alone. A dropped
// side adds nothing to SourcePlayers or SourceTeams; the Map functions ask the getters and so make
// an empty record in its place.
void TQovImportPlayers::KeepSides(bool AKeepLeft, bool AKeepRight)
{
    if (!AKeepLeft) {
        FPlayer1.reset();
        FPair1.reset();
        FTeamdata1.reset();
    }
    if (!AKeepRight) {
        FPlayer2.reset();
        FPair2.reset();
        FTeamdata2.reset();
    }
}

// Gathers items from the sides that exist, players before pairs before entries and the left before
// the right. It reads the pointers and not the getters, so that asking makes no records. AAdd is
// called with two arguments for a player or pair and with three for an entry.
template <class TItem, class TAdd>
std::vector<TItem> TQovImportPlayers::OfSides(TAdd AAdd) const
{
    std::vector<TItem> items;
    for (const auto& player : {&FPlayer1, &FPlayer2})
        if (*player)
            AAdd(**player, items);
    for (const auto& pair : {&FPair1, &FPair2})
        if (*pair)
            AAdd(**pair, items);
    for (const auto& entry : {&FTeamdata1, &FTeamdata2})
        if (*entry)
            AAdd(**entry, FTeamsArePairs, items);
    return items;
}

std::vector<TRegisterPlayer> TQovImportPlayers::SourcePlayers() const
{
    // The generic lambda passes on a whole set of overloads, which cannot be handed over by name;
    // the type of the record picks the right one.
    return OfSides<TRegisterPlayer>([](auto&&... AArgs) { AddSourcePlayers(std::forward<decltype(AArgs)>(AArgs)...); });
}

std::vector<TSourceTeam> TQovImportPlayers::SourceTeams() const
{
    return OfSides<TSourceTeam>([](auto&&... AArgs) { AddSourceTeams(std::forward<decltype(AArgs)>(AArgs)...); });
}

// The sides must have been filled from the source before. On success Player1 and Player2 hold the
// target's rows.
Result<void> MapSingles(TQovImportPlayers& AMatch, DbConnection& ATarget, RegisterImport& APlayers)
{
    return MapSides(AMatch, AMatch.Player1(), AMatch.Player2(), ATarget, APlayers,
                    [&](TQovPlayer& APlayer) { return MapPlayer(APlayer, ATarget, APlayers); });
}

Result<void> MapPairs(TQovImportPlayers& AMatch, DbConnection& ATarget, RegisterImport& APlayers)
{
    return MapSides(AMatch, AMatch.Pair1(), AMatch.Pair2(), ATarget, APlayers,
                    [&](TQovPairs& APair) { return MapPair(APair, ATarget, APlayers); });
}

// AType has to be the kind FillTeams was given: the claims follow the flag kept there, the mapping
// follows AType, and both must see the same members.
Result<void> MapTeams(TQovImportPlayers& AMatch, DbConnection& ATarget, RegisterImport& APlayers, TSaveTeamtype AType)
{
    return MapSides(AMatch, AMatch.Teamdata1(), AMatch.Teamdata2(), ATarget, APlayers,
                    [&](TQovTeamData& AEntry) { return MapEntry(AEntry, ATarget, APlayers, AType); });
}

}  // namespace qov
