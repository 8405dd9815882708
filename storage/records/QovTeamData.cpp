/*
 * Keeps one entry of a competition (pair, triple, four or five person team, county, Super League
 * or Celtic team) as a record with its team and member objects. TableOf picks the table, the
 * number of member places and the display column for a kind, and the load, save and search methods
 * build their SQL from that. A connection must be set before any of them runs. FPlayers says how
 * many member places count, so it has to be right before SaveTeam, TeamExist or the name lists are
 * used; FillTheTeam sets it from the row.
 */
#include "storage/records/QovTeamData.h"

#include "domain/knockout/EntryNames.h"
#include "domain/util/FreeRoutines.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SqlConditions.h"
#include "storage/db/TableNames.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/TeamOrders.h"

#include <algorithm>

namespace qov {

namespace entriesCol = columns::entries;

namespace {

// Where an entry of each kind is stored, and how many member places and
// which display column its table has.
struct EntryTable {
    QLatin1StringView table;
    // The upper bound MembersInUse applies to FPlayers; 0 for single players, who have no member
    // columns.
    int places;
    QLatin1StringView displayColumn;
};

// The three kinds that leave the switch by break share CountyTeam, and Teamtype is stored in the
// row for them. Without a default label, the compiler can warn when a new kind is added and not
// handled here.
EntryTable TableOf(TSaveTeamtype AKind)
{
    switch (AKind) {
    case TSaveTeamtype::stTriples:
        return {tables::Triples, 3, entriesCol::DisplayName};
    case TSaveTeamtype::stFourFiveplayers:
        return {tables::FourPersTeam, 5, entriesCol::Display};
    case TSaveTeamtype::stPairs:
        return {tables::Pairs, 3, entriesCol::DisplayName};
    case TSaveTeamtype::stSingles:
        return {tables::Players, 0, QLatin1StringView()};
    case TSaveTeamtype::stCountySuperLeague:
    case TSaveTeamtype::stCeltic:
    case TSaveTeamtype::stSuperLeaguePairs:
        break;
    }
    return {tables::CountyTeam, TQovTeamData::MaxMembers, entriesCol::DisplayName};
}

// Columns count from 1 and the member arrays from 0, so column number 3 belongs to Player(2) or
// Pair(2).
QString MemberColumn(int ANumber)
{
    return entriesCol::MemberPrefix + QString::number(ANumber);
}

QString SelectById(const EntryTable& AEntry)
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2=:Id").arg(AEntry.table, entriesCol::Id);
}

const QString kDeleteRefused = QStringLiteral(
    "ERROR: This team/pair/player could not be deleted because it has data assigned.\r\n"
    "If you want to delete this team, you must start by deleting all the matches\r\n"
    "this team has played in the \"Match Log\" screen.");

}  // namespace

// Gives other code the same choice of table that loading and saving use here.
QLatin1StringView EntryTableOf(TSaveTeamtype AKind)
{
    return TableOf(AKind).table;
}

// Every place gets its object at once and keeps it, so loading a member fills an existing object
// instead of creating one.
TQovTeamData::TQovTeamData()
{
    for (auto& player : FPlayer)
        player = std::make_unique<TQovPlayer>();
    for (auto& pair : FPair)
        pair = std::make_unique<TQovPairs>();
}

// Defined here because TQovPlayer and TQovPairs are complete types in this file, which destroying
// them requires.
TQovTeamData::~TQovTeamData() = default;

// Members read their own rows, so they need the connection as well as the entry itself.
void TQovTeamData::SetConnection(DbConnection& AValue)
{
    SetEntryConnection(AValue);
    for (const auto& player : FPlayer)
        player->SetConnection(AValue);
    for (const auto& pair : FPair)
        pair->SetConnection(AValue);
}

// Empties the member objects without replacing them, so pointers obtained from Player or Pair stay
// valid.
void TQovTeamData::Clear()
{
    ClearEntry();
    for (const auto& player : FPlayer)
        player->Clear();
    for (const auto& pair : FPair)
        pair->Clear();
    FPlayers = 0;
    FTeamtype = 0;
    // With the offset back at 0, the next FillTheTeam takes member ids just as they are stored.
    FDecPlayerId = 0;
}

TQovPlayer* TQovTeamData::Player(int AIndex) const
{
    return MemberAt(FPlayer, AIndex);
}

TQovPairs* TQovTeamData::Pair(int AIndex) const
{
    return MemberAt(FPair, AIndex);
}

// The first flag that is not 0 wins: for a team without a flag whose members' teams have 0, 7 and
// 9 in turn, the entry ends up with 7. A flag the team already has is kept.
void TQovTeamData::TakeFlagOf(const TTeam& AMemberTeam)
{
    if (FTeam->FlagId() == 0)
        FTeam->SetFlagId(AMemberTeam.FlagId());
}

// Sets the id only and reads no player row; the flag comes from whatever team the player object
// holds at that moment. An index without a player is ignored.
void TQovTeamData::SetPlayer(int AIndex, int APlayer)
{
    TQovPlayer* player = Player(AIndex);
    if (!player)
        return;
    player->SetPlayerId(APlayer);
    TakeFlagOf(player->Team());
}

void TQovTeamData::SetPair(int AIndex, int APair)
{
    TQovPairs* pair = Pair(AIndex);
    if (!pair)
        return;
    pair->SetId(APair);
    TakeFlagOf(pair->Team());
}

// An index without a player counts as success with nothing loaded. The flag is offered even when
// the read failed, and the failure is still returned.
Result<void> TQovTeamData::LoadPlayer(int AIndex, int APlayer)
{
    TQovPlayer* player = Player(AIndex);
    if (!player)
        return {};
    const Result<void> read = LoadMember(*player, APlayer);
    TakeFlagOf(player->Team());
    return read;
}

Result<void> TQovTeamData::LoadPair(int AIndex, int APair)
{
    TQovPairs* pair = Pair(AIndex);
    if (!pair)
        return {};
    pair->SetId(APair);
    const Result<void> read = pair->FillPair(APair, 0);
    TakeFlagOf(pair->Team());
    return read;
}

// Keeps a stored or preset count within the places of the table: an FPlayers of 7 gives 3 for
// triples, a negative one gives 0.
int TQovTeamData::MembersInUse(TSaveTeamtype ATeamType) const
{
    return std::clamp(FPlayers, 0, TableOf(ATeamType).places);
}

// Success does not mean that a row was found: an unknown id returns early and leaves the record as
// it was. A caller that has to tell the difference starts with an empty record and checks Id
// afterwards, as GetTeamDisplayName does.
Result<void> TQovTeamData::FillTheTeam(int ATeamId, TSaveTeamtype ATeamType, bool ALoadPlayers)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    if (ATeamType == TSaveTeamtype::stSingles)
        return {};
    const EntryTable entry = TableOf(ATeamType);
    DbQuery query(FConnection);
    if (!query.Open(SelectById(entry), DbParams().bind(entriesCol::Id, ATeamId)))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return {};

    FId = query.AsInteger(entriesCol::Id);
    // Cleared first because LoadTeam keeps the old values when it finds no row; an entry whose
    // team is gone would otherwise show the name of the team loaded before. A missing team is no
    // failure here.
    FTeam->Clear();
    FTeam->SetId(query.AsInteger(entriesCol::TeamId));
    const Result<bool> team = FTeam->LoadTeam(TLoadTeamBy::ltLoadById);
    if (!team)
        return Failure{team.error()};
    FPlayerType = query.AsInteger(entriesCol::Playertype);
    FMatch = 0;
    // Has to follow LoadTeam, which sets the display name to the team's own name; the entry's name
    // replaces it.
    FTeam->SetDisplay(query.AsString(entry.displayColumn));
    switch (ATeamType) {
    case TSaveTeamtype::stCountySuperLeague:
        // The entry's division takes the place of the one LoadTeam read from the team's row.
        FTeam->SetDivision(query.AsInteger(entriesCol::Division));
        FMatch = query.AsInteger(entriesCol::Match);
        [[fallthrough]];
    case TSaveTeamtype::stCeltic:
    case TSaveTeamtype::stSuperLeaguePairs:
        FPlayers = query.AsInteger(entriesCol::Players);
        FTeamtype = query.AsInteger(entriesCol::Teamtype);
        break;
    case TSaveTeamtype::stPairs:
    case TSaveTeamtype::stTriples:
        FEntry = query.AsInteger(entriesCol::Entry);
        FPaid = query.AsBoolean(entriesCol::Paid);
        // The count is fixed by the kind here, not read from the row.
        FPlayers = ATeamType == TSaveTeamtype::stPairs ? 2 : 3;
        break;
    case TSaveTeamtype::stFourFiveplayers:
        // A fifth place of 0 means a team of four; any other value makes it five.
        FPlayers = query.AsInteger(MemberColumn(5)) == 0 ? 4 : 5;
        break;
    case TSaveTeamtype::stSingles:
        break;
    }
    if (!ALoadPlayers)
        return {};
    // Places past this count are not touched and may still hold members of an earlier entry, so
    // readers must stop at FPlayers.
    const int members = MembersInUse(ATeamType);
    for (int i = 1; i <= members; ++i) {
        // FDecPlayerId shifts the stored ids: with an offset of 1000, a stored 1005 loads member
        // 5. The first member that fails ends the loop, with the earlier ones already loaded.
        const Result<void> member = FillMember(i - 1, query.AsInteger(MemberColumn(i)) - FDecPlayerId, ATeamType);
        if (!member)
            return member;
    }
    return {};
}

// Super League pairs have pairs as members, all other kinds players. The place is used without a
// null check, so AIndex must be one that has an object. FillTheTeam calls this in place order,
// which lets the lowest place with a flag supply a missing team flag.
Result<void> TQovTeamData::FillMember(int AIndex, int AId, TSaveTeamtype ATeamType)
{
    Result<void> read;
    if (ATeamType == TSaveTeamtype::stSuperLeaguePairs) {
        TQovPairs& pair = *Pair(AIndex);
        pair.SetId(AId);
        read = pair.FillPair(AId, 0);
        TakeFlagOf(pair.Team());
    } else {
        TQovPlayer& player = *Player(AIndex);
        read = LoadMember(player, AId);
        TakeFlagOf(player.Team());
    }
    return read;
}

// Writes the record as the row ATeamId or as a new one and gives the row's id. Only the member ids
// in use are written, taken from the pair objects for Super League pairs and from the player
// objects otherwise.
Result<int> TQovTeamData::SaveTeam(int ATeamId, TSaveTeamtype ATeamType)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    // Single players are saved by their own record.
    if (ATeamType == TSaveTeamtype::stSingles)
        return Failure{};
    const EntryTable entry = TableOf(ATeamType);
    // Both names are checked before the transaction begins, so a refused text ends the save with
    // nothing started.
    const Result<QString> display =
        StoredRegisterText(FTeam->Display(), entry.table, entry.displayColumn, QStringLiteral("entry's name"));
    if (!display)
        return Failure{display.error()};
    const Result<QString> teamName =
        StoredRegisterText(FTeam->TeamName(), entry.table, entriesCol::TeamName, QStringLiteral("team name"));
    if (!teamName)
        return Failure{teamName.error()};
    // The entry number is read inside the transaction, so that no other
    // writer hands out the same number in between.
    DbTransaction transaction(*FConnection);
    if (!transaction.Active())
        return TransactionNotBegun(*FConnection);
    int entryNumber = FEntry;
    // Only a triple without a number gets a new one; a number it already has is written back
    // unchanged.
    if (ATeamType == TSaveTeamtype::stTriples && entryNumber == 0) {
        const Result<int> next = NextEntryNumber(FPlayerType, ATeamId, entry.table, *FConnection);
        if (!next)
            return WriteFailed(next.error());
        entryNumber = next.value();
    }
    DbQuery query(FConnection);
    if (!query.Open(SelectById(entry), DbParams().bind(entriesCol::Id, ATeamId)))
        return WriteFailed(query.LastError());
    query.EditOrAppend();

    const int members = MembersInUse(ATeamType);
    for (int i = 1; i <= members; ++i) {
        const int id = ATeamType == TSaveTeamtype::stSuperLeaguePairs ? Pair(i - 1)->Id() : Player(i - 1)->PlayerId();
        query.SetValue(MemberColumn(i), id);
    }
    // A four-person team is told from a five-person one by its fifth place,
    // so a team that shrank gives that place up.
    if (ATeamType == TSaveTeamtype::stFourFiveplayers)
        for (int i = members + 1; i <= entry.places; ++i)
            query.SetValue(MemberColumn(i), 0);
    query.SetValue(entriesCol::Playertype, FPlayerType);
    query.SetValue(entriesCol::TeamName, teamName.value());
    query.SetValue(entriesCol::TeamId, FTeam->TeamId());
    query.SetValue(entry.displayColumn, display.value());
    switch (ATeamType) {
    case TSaveTeamtype::stCountySuperLeague:
        query.SetValue(entriesCol::Teamtype, FTeamtype);
        query.SetValue(entriesCol::Division, FTeam->Division());
        query.SetValue(entriesCol::Players, FPlayers);
        query.SetValue(entriesCol::Match, FMatch);
        break;
    case TSaveTeamtype::stCeltic:
        query.SetValue(entriesCol::Teamtype, FTeamtype);
        // Celtic entries have no division or match of their own, so 0 is written whatever the
        // record holds; FillTheTeam likewise leaves FMatch at 0 for them.
        query.SetValue(entriesCol::Division, 0);
        query.SetValue(entriesCol::Players, FPlayers);
        query.SetValue(entriesCol::Match, 0);
        break;
    case TSaveTeamtype::stSuperLeaguePairs:
        query.SetValue(entriesCol::Teamtype, FTeamtype);
        query.SetValue(entriesCol::Players, FPlayers);
        break;
    case TSaveTeamtype::stTriples:
        query.SetValue(entriesCol::Entry, entryNumber);
        query.SetValue(entriesCol::Paid, FPaid);
        break;
    case TSaveTeamtype::stFourFiveplayers:
    case TSaveTeamtype::stPairs:
    case TSaveTeamtype::stSingles:
        break;
    }
    const auto id = query.Post();
    if (!id)
        return WriteFailed(query.LastError());
    if (!transaction.Commit())
        return WriteFailed(FConnection->LastError());
    // The record takes the new number and id only after the commit, so a failed save leaves both
    // as they were and can be tried again.
    FEntry = entryNumber;
    FId = static_cast<int>(*id);
    return FId;
}

// Gives the id of an entry with the same team, the same display name and the same members in the
// same places, or 0. Order counts: members 12 and 7 do not match a row that holds 7 and 12.
Result<int> TQovTeamData::TeamExist(int ATeamId, TSaveTeamtype ATeamType)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    if (ATeamType == TSaveTeamtype::stSingles)
        return 0;
    const EntryTable entry = TableOf(ATeamType);
    QString sql = QStringLiteral("SELECT %2 FROM %1 WHERE %3=:TeamId").arg(entry.table, entriesCol::Id, entriesCol::TeamId);
    DbParams params;
    params.bind(entriesCol::TeamId, ATeamId);
    const int members = MembersInUse(ATeamType);
    for (int i = 1; i <= members; ++i) {
        const QString column = MemberColumn(i);
        // The placeholder has the name of the column, so the value must be bound under that same
        // name.
        sql += QStringLiteral(" AND %1=:%1").arg(column);
        params.bind(column,
                    ATeamType == TSaveTeamtype::stSuperLeaguePairs ? Pair(i - 1)->Id() : Player(i - 1)->PlayerId());
    }
    sql +=
        QStringLiteral(" AND %1 ORDER BY %2 LIMIT 1")
            .arg(NameIs(entry.displayColumn, u"Display"), NameOrder(entry.displayColumn, u"Display", entriesCol::Id));
    params.bind(QStringLiteral("Display"), FTeam->Display());
    DbQuery query(FConnection);
    if (!query.Open(sql, params))
        return Failure{query.LastError()};
    return query.IsEmpty() ? 0 : query.AsInteger(entriesCol::Id);
}

Result<void> TQovTeamData::DeleteCountyTeam(int ATeamId, TSaveTeamtype ATeamType)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    const EntryTable entry = TableOf(ATeamType);
    const DbParams params = DbParams().bind(entriesCol::Id, ATeamId);
    // The legs are counted in the same transaction as the delete, so that
    // no leg stored in between is left without its player.
    DbTransaction transaction(*FConnection);
    if (!transaction.Active())
        return TransactionNotBegun(*FConnection);
    if (ATeamType == TSaveTeamtype::stSingles) {
        const QVariant legs = FConnection->ScalarValue(
            QStringLiteral("SELECT COUNT(*) AS Cnt FROM %1 WHERE FPlayerId=:Id").arg(tables::Savedlegs), params);
        if (!legs.isValid())
            return WriteFailed(FConnection->LastError());
        if (legs.toInt() > 0)
            return Failure{kDeleteRefused};
    }
    // A single player's row is really deleted, which is why stored legs forbid it. Entries of the
    // other kinds are only marked in Deleted and keep their row, so they need no count of legs.
    const QString sql = ATeamType == TSaveTeamtype::stSingles
        ? QStringLiteral("DELETE FROM %1 WHERE %2=:Id").arg(tables::Players, columns::players::Id)
        : QStringLiteral("UPDATE %1 SET %2=-1 WHERE %3=:Id").arg(entry.table, entriesCol::Deleted, entriesCol::Id);
    if (!FConnection->Execute(sql, params))
        return WriteFailed(FConnection->LastError());
    if (!transaction.Commit())
        return WriteFailed(FConnection->LastError());
    return {};
}

// The ids must stand in the given places; the same three players in another order are not found.
// Among several matching rows the lowest id is taken.
Result<int> TQovTeamData::LoadTriplesByPlayerIds(int APlayer1, int APlayer2, int APlayer3, bool ALoad)
{
    // Reset before anything can fail, so that no earlier entry's id remains after a failure or a
    // search without result.
    FId = 0;
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    const QString sql =
        QStringLiteral("SELECT %2 FROM %1 WHERE (%3=:Player1 AND %4=:Player2 AND %5=:Player3) ORDER BY %2 LIMIT 1")
            .arg(tables::Triples, entriesCol::Id, MemberColumn(1), MemberColumn(2), MemberColumn(3));
    const DbParams params =
        DbParams().bind(MemberColumn(1), APlayer1).bind(MemberColumn(2), APlayer2).bind(MemberColumn(3), APlayer3);
    DbQuery query(FConnection);
    if (!query.Open(sql, params))
        return Failure{query.LastError()};
    FId = query.IsEmpty() ? 0 : query.AsInteger(entriesCol::Id);
    if (ALoad && FId > 0) {
        if (const Result<void> filled = FillTheTeam(FId, TSaveTeamtype::stTriples, true); !filled)
            return Failure{filled.error()};
    }
    return FId;
}

Result<int> TQovTeamData::GetPlayerIdFromLeg(int ATeam, int ALegnum, int AMatchId, TOrdertype AOrdertype, TSide ASide)
{
    // The entry is loaded first, so that the order read is the one of its
    // own player type.
    if (const Result<void> filled = FillTheTeam(ATeam, TSaveTeamtype::stFourFiveplayers, true); !filled)
        return Failure{filled.error()};
    TQovTeamOrder order(*FConnection);
    // Any side other than siRight is treated as the left one.
    const bool left = ASide != TSide::siRight;
    // From leg 17 on in the four-player order, the order object's result is returned directly as
    // the player's id. Up to leg 16 it is a place in the team, which must first be turned into a
    // member.
    if (AOrdertype == TOrdertype::otFourPlayers && ALegnum > 16) {
        if (const Result<void> read = order.FillWhoPlayedLastLegInTeamMatch(AMatchId); !read)
            return Failure{read.error()};
        return left ? order.PlayerLeft() : order.PlayerRight();
    }
    if (const Result<void> read = order.FillWhoIsPlayingThisLeg(ALegnum, FPlayerType, AOrdertype); !read)
        return Failure{read.error()};
    // The place comes from a table the operator may have changed: one
    // outside the members in use names nobody.
    const int place = left ? order.PlayerLeft() : order.PlayerRight();
    // For example, place 5 in a team of four gives 0, while place 3 gives the id held by
    // Player(2).
    if (place < 1 || place > std::min(FPlayers, MaxMembers))
        return 0;
    return Player(place - 1)->PlayerId();
}

QString TQovTeamData::GetPlayerNamesFormated(TPairformat AFormat) const
{
    TTeamNameParts parts;
    // No kind is known here, so the count is limited by the size of the arrays and not by a
    // table's places.
    const int members = std::clamp(FPlayers, 0, MaxMembers);
    for (int i = 0; i < members; ++i) {
        parts.FirstNames << Player(i)->FirstName();
        parts.LastNames << Player(i)->LastName();
    }
    parts.Display = FTeam->Display();
    parts.TeamName = FTeam->TeamName();
    parts.TeamShort = FTeam->TeamShort();
    return MemberNamesFormatted(parts, AFormat);
}

// Numbers the members from 1 in place order: two members with the separator ", " give "1. Ann, 2.
// Bob". The text is empty when FPlayers is 0.
QString TQovTeamData::Listplayers(const QString& ASeparator) const
{
    QStringList lines;
    const int members = std::clamp(FPlayers, 0, MaxMembers);
    for (int i = 0; i < members; ++i)
        lines << QStringLiteral("%1. %2").arg(i + 1).arg(Player(i)->PName());
    return lines.join(ASeparator);
}

Result<QString> GetTeamDisplayName(int ATeamId, DbConnection& AConnection)
{
    TQovTeamData entry;
    entry.SetConnection(AConnection);
    // The display name is the row's own; the members need not be loaded.
    if (const Result<void> filled = entry.FillTheTeam(ATeamId, TSaveTeamtype::stCountySuperLeague, false); !filled)
        return Failure{filled.error()};
    // The entry was new, so an Id still at 0 means that FillTheTeam found no row.
    if (entry.Id() == 0)
        return QStringLiteral("NOT FOUND");
    return entry.Team().Display();
}

}  // namespace qov
