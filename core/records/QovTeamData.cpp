/*
 * Loads, saves, looks up and deletes team entries, whose kind decides the table they live in.
 * TableOf maps the kind to a table, its number of member places and its display column, and the
 * SQL is built from that. FillTheTeam reads the row, then its team, then the members, while
 * SaveTeam writes the same columns back from the objects. FPlayers says how many members count, so
 * it must be set before members are read, saved or compared. Members are indexed from 0 in memory
 * but stored in columns numbered from 1.
 */
#include "core/records/QovTeamData.h"

#include "core/db/DatabaseFile.h"
#include "core/util/FreeRoutines.h"
#include "core/records/QovPairs.h"
#include "core/records/QovPlayer.h"
#include "core/records/QovTeam.h"
#include "core/db/RecordConnection.h"
#include "core/db/TableNames.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"

#include <algorithm>

namespace qov {

namespace {

// Where an entry of each kind is stored, and how many member places and
// which display column its table has.
struct EntryTable {
    QLatin1StringView table;
    // Upper bound for the Player1, Player2 and following columns that may be named in SQL for this
    // table.
    int places;
    // Joined into SQL text as it stands, so it must stay a constant from TableOf and not come from
    // input.
    QLatin1StringView displayColumn;
};

EntryTable TableOf(TSaveTeamtype AKind)
{
    switch (AKind) {
    case TSaveTeamtype::stTriples:
        return {tables::Triples, 3, QLatin1StringView("DisplayName")};
    case TSaveTeamtype::stFourFiveplayers:
        return {tables::FourPersTeam, 5, QLatin1StringView("Display")};
    case TSaveTeamtype::stPairs:
        return {tables::Pairs, 3, QLatin1StringView("DisplayName")};
    case TSaveTeamtype::stSingles:
        return {tables::Players, 0, QLatin1StringView()};
    case TSaveTeamtype::stCountySuperLeague:
    case TSaveTeamtype::stCeltic:
    case TSaveTeamtype::stSuperLeaguePairs:
        // These three kinds share the CountyTeam table and leave the switch for the common return
        // below.
        break;
    }
    return {tables::CountyTeam, TQovTeamData::MaxMembers, QLatin1StringView("DisplayName")};
}

QString MemberColumn(int ANumber)
{
    return QStringLiteral("Player") + QString::number(ANumber);
}

const QString kDeleteRefused = QStringLiteral(
    "ERROR: This team/pair/player could not be deleted because it has data assigned.\r\n"
    "If you want to delete this team, you must start by deleting all the matches\r\n"
    "this team has played in the \"Match Log\" screen.");

}  // namespace

// Fills each slot once, so code that keeps its index in range can use a member without a null
// check.
TQovTeamData::TQovTeamData()
{
    for (auto& player : FPlayer)
        player = std::make_unique<TQovPlayer>();
    for (auto& pair : FPair)
        pair = std::make_unique<TQovPairs>();
}

// Defined here, where TQovPlayer and TQovPairs are complete types, because unique_ptr needs that
// to delete them.
TQovTeamData::~TQovTeamData() = default;

// Each member object holds a connection of its own, so setting only the entry's would leave the
// members unable to load from it.
void TQovTeamData::SetConnection(DbConnection* AValue)
{
    SetEntryConnection(AValue);
    for (const auto& player : FPlayer)
        player->SetConnection(AValue);
    for (const auto& pair : FPair)
        pair->SetConnection(AValue);
}

void TQovTeamData::Clear()
{
    ClearEntry();
    for (const auto& player : FPlayer)
        player->Clear();
    for (const auto& pair : FPair)
        pair->Clear();
    FPlayers = 0;
    FTeamtype = 0;
    // The id offset is dropped too, so it has to be set again after a Clear and before
    // FillTheTeam.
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

// Gives the team a flag only while it has none, so the first member with a flag decides. With no
// team flag and member flags 0, 7 and 3, the team ends up with 7.
void TQovTeamData::TakeFlagOf(const TTeam& AMemberTeam)
{
    if (FTeam->FlagId() == 0)
        FTeam->SetFlagId(AMemberTeam.FlagId());
}

void TQovTeamData::SetPlayer(int AIndex, int APlayer, bool ALoad)
{
    TQovPlayer* player = Player(AIndex);
    if (!player)
        return;
    AssignPlayer(*player, APlayer, ALoad);
    // Has to follow the assignment, since it reads the team the player now belongs to.
    TakeFlagOf(player->Team());
}

void TQovTeamData::SetPair(int AIndex, int APair, bool ALoad)
{
    TQovPairs* pair = Pair(AIndex);
    if (!pair)
        return;
    // Without ALoad only the id is stored, which is enough for SaveTeam.
    pair->SetId(APair);
    if (ALoad)
        pair->FillPair(APair, 0);
    TakeFlagOf(pair->Team());
}

// Limits FPlayers to the places the table has, so that no missing column is named: 6 players in a
// triples entry count as 3, and a negative number counts as 0.
int TQovTeamData::MembersInUse(TSaveTeamtype ATeamType) const
{
    return std::clamp(FPlayers, 0, TableOf(ATeamType).places);
}

// Does nothing for singles, and returns with the object unchanged when the row is not found. Clear
// the object first if a leftover FId could be mistaken for a result.
void TQovTeamData::FillTheTeam(int ATeamId, TSaveTeamtype ATeamType, bool ALoadPlayers)
{
    if (!ConnectionReady(FConnection) || ATeamType == TSaveTeamtype::stSingles)
        return;
    const EntryTable entry = TableOf(ATeamType);
    auto query = NewQueryOn(FConnection);
    if (!query->Open(QStringLiteral("SELECT * FROM ") + entry.table + QStringLiteral(" WHERE Id=:Id"),
                     DbParams().bind(QStringLiteral("Id"), ATeamId))
        || query->IsEmpty())
        return;

    FId = query->AsInteger(QStringLiteral("Id"));
    // Cleared before loading, so that a TeamId without a Teams row does not leave the former
    // team's name and flag here.
    FTeam->Clear();
    FTeam->SetId(query->AsInteger(QStringLiteral("TeamId")));
    FTeam->LoadTeam(TLoadTeamBy::ltLoadById);
    FPlayerType = query->AsInteger(QStringLiteral("Playertype"));
    FMatch = 0;
    // Set after LoadTeam, which overwrites the display name with the plain team name. The division
    // below follows the load for the same reason.
    FTeam->SetDisplay(query->AsString(entry.displayColumn));
    switch (ATeamType) {
    case TSaveTeamtype::stCountySuperLeague:
        FTeam->SetDivision(query->AsInteger(QStringLiteral("iDiv")));
        FMatch = query->AsInteger(QStringLiteral("iMatch"));
        [[fallthrough]];
    case TSaveTeamtype::stCeltic:
    case TSaveTeamtype::stSuperLeaguePairs:
        FPlayers = query->AsInteger(QStringLiteral("Players"));
        FTeamtype = query->AsInteger(QStringLiteral("Teamtype"));
        break;
    case TSaveTeamtype::stPairs:
    case TSaveTeamtype::stTriples:
        FEntry = query->AsInteger(QStringLiteral("Entry"));
        FPaid = query->AsBoolean(QStringLiteral("Paid"));
        // The player count is implied by the kind here, so it is fixed instead of read from the
        // row.
        FPlayers = ATeamType == TSaveTeamtype::stPairs ? 2 : 3;
        break;
    case TSaveTeamtype::stFourFiveplayers:
        // The fifth place tells the sizes apart: a Player5 of 0 means four players, another value
        // means five.
        FPlayers = query->AsInteger(QStringLiteral("Player5")) == 0 ? 4 : 5;
        break;
    case TSaveTeamtype::stSingles:
        break;
    }
    if (!ALoadPlayers)
        return;
    // Depends on the FPlayers value set by the switch above.
    const int members = MembersInUse(ATeamType);
    for (int i = 1; i <= members; ++i) {
        // Stored ids are lowered by FDecPlayerId: with an offset of 1000, a stored 1005 loads
        // player 5. While the offset is 0 the ids are used as stored.
        const int id = query->AsInteger(MemberColumn(i)) - FDecPlayerId;
        if (ATeamType == TSaveTeamtype::stSuperLeaguePairs)
            SetPair(i - 1, id, true);
        else
            SetPlayer(i - 1, id, true);
    }
}

// Returns the row's id and keeps it in FId, or returns 0 when the save failed. An ATeamId that
// matches no row adds a new one.
int TQovTeamData::SaveTeam(int ATeamId, TSaveTeamtype ATeamType)
{
    if (!ConnectionReady(FConnection) || ATeamType == TSaveTeamtype::stSingles)
        return 0;
    const EntryTable entry = TableOf(ATeamType);
    // A triples entry gets a number only while it has none, so saving it again keeps the number it
    // was given.
    if (ATeamType == TSaveTeamtype::stTriples && FEntry == 0)
        FEntry = NextEntryNumber(FPlayerType, ATeamId, entry.table, FConnection);
    auto query = NewQueryOn(FConnection);
    if (!query->Open(QStringLiteral("SELECT * FROM ") + entry.table + QStringLiteral(" WHERE Id=:Id"),
                     DbParams().bind(QStringLiteral("Id"), ATeamId)))
        return 0;
    query->EditOrAppend();

    const int members = MembersInUse(ATeamType);
    for (int i = 1; i <= members; ++i) {
        const int id = ATeamType == TSaveTeamtype::stSuperLeaguePairs ? Pair(i - 1)->Id() : Player(i - 1)->PlayerId();
        query->SetValue(MemberColumn(i), id);
    }
    // A four-person team is told from a five-person one by its fifth place,
    // so a team that shrank gives that place up.
    if (ATeamType == TSaveTeamtype::stFourFiveplayers)
        for (int i = members + 1; i <= entry.places; ++i)
            query->SetValue(MemberColumn(i), 0);
    query->SetValue(QStringLiteral("Playertype"), FPlayerType);
    query->SetValue(QStringLiteral("TeamName"), FTeam->TeamName());
    query->SetValue(QStringLiteral("TeamId"), FTeam->TeamId());
    query->SetValue(entry.displayColumn, FTeam->Display());
    switch (ATeamType) {
    case TSaveTeamtype::stCountySuperLeague:
        query->SetValue(QStringLiteral("Teamtype"), FTeamtype);
        query->SetValue(QStringLiteral("iDiv"), FTeam->Division());
        query->SetValue(QStringLiteral("Players"), FPlayers);
        query->SetValue(QStringLiteral("iMatch"), FMatch);
        break;
    case TSaveTeamtype::stCeltic:
        query->SetValue(QStringLiteral("Teamtype"), FTeamtype);
        // Division and match are written as 0, so an edited row keeps none from an earlier save.
        query->SetValue(QStringLiteral("iDiv"), 0);
        query->SetValue(QStringLiteral("Players"), FPlayers);
        query->SetValue(QStringLiteral("iMatch"), 0);
        break;
    case TSaveTeamtype::stSuperLeaguePairs:
        query->SetValue(QStringLiteral("Teamtype"), FTeamtype);
        query->SetValue(QStringLiteral("Players"), FPlayers);
        break;
    case TSaveTeamtype::stTriples:
        query->SetValue(QStringLiteral("Entry"), FEntry);
        query->SetValue(QStringLiteral("Paid"), FPaid);
        break;
    case TSaveTeamtype::stFourFiveplayers:
    case TSaveTeamtype::stPairs:
    case TSaveTeamtype::stSingles:
        break;
    }
    const auto id = query->Post();
    if (!id)
        return 0;
    FId = static_cast<int>(*id);
    return FId;
}

// Returns the lowest id of an entry with the same team, members and display name, 0 when there is
// none, and -1 when the connection is not ready. Callers must tell -1 apart from a plain miss.
int TQovTeamData::TeamExist(int ATeamId, TSaveTeamtype ATeamType)
{
    if (!ConnectionReady(FConnection))
        return -1;
    if (ATeamType == TSaveTeamtype::stSingles)
        return 0;
    const EntryTable entry = TableOf(ATeamType);
    QString sql = QStringLiteral("SELECT Id FROM ") + entry.table + QStringLiteral(" WHERE TeamId=:TeamId");
    DbParams params;
    params.bind(QStringLiteral("TeamId"), ATeamId);
    const int members = MembersInUse(ATeamType);
    // Members are compared place by place, so players 4 and 9 do not match a row that holds 9 and
    // 4. Column names are joined in, while the ids are bound under the same names.
    for (int i = 1; i <= members; ++i) {
        const QString column = MemberColumn(i);
        sql += QStringLiteral(" AND ") + column + QStringLiteral("=:") + column;
        params.bind(column, Player(i - 1)->PlayerId());
    }
    sql += QStringLiteral(" AND ") + entry.displayColumn + QStringLiteral("=:Display ORDER BY Id LIMIT 1");
    params.bind(QStringLiteral("Display"), FTeam->Display());
    const QVariant id = FConnection->ScalarValue(sql, params);
    return id.isValid() ? id.toInt() : 0;
}

// Marks team entries as deleted and removes only single players from their table. For stSingles,
// ATeamId is therefore a player's id.
bool TQovTeamData::DeleteCountyTeam(int ATeamId, TSaveTeamtype ATeamType, bool AShowErr, QObject* AHandle)
{
    if (!ConnectionReady(FConnection))
        return false;
    const EntryTable entry = TableOf(ATeamType);
    const DbParams params = DbParams().bind(QStringLiteral("Id"), ATeamId);
    // The row stays, so its id can still be referred to. FillTheTeam and TeamExist do not look at
    // Deleted and still find a marked entry.
    const QString markDeleted = QStringLiteral("UPDATE ") + entry.table + QStringLiteral(" SET Deleted=-1 WHERE Id=:Id");
    if (ATeamType == TSaveTeamtype::stTriples)
        return FConnection->Execute(markDeleted, params);

    const bool byPlayer = ATeamType == TSaveTeamtype::stPairs || ATeamType == TSaveTeamtype::stSingles;
    const QVariant legs = FConnection->ScalarValue(
        QStringLiteral("SELECT COUNT(*) AS Cnt FROM Savedlegs WHERE ")
            + (byPlayer ? QStringLiteral("FPlayerId") : QStringLiteral("FTeamId")) + QStringLiteral("=:Id"),
        params);
    if (!legs.isValid())
        return false;
    if (ATeamType != TSaveTeamtype::stSingles)
        return FConnection->Execute(markDeleted, params);
    // Removing a player's row would leave saved legs pointing at a missing id, so one leg is
    // enough to refuse.
    if (legs.toInt() > 0) {
        if (AShowErr)
            ShowRecordError(kDeleteRefused, AHandle);
        return false;
    }
    return FConnection->Execute(QStringLiteral("DELETE FROM Players WHERE Id=:Id"), params);
}

// Finds a triple only with the players in the given places; the same three in another order do not
// match. FId becomes 0 when nothing is found, so an earlier entry's id cannot linger.
int TQovTeamData::LoadTriplesByPlayerIds(int APlayer1, int APlayer2, int APlayer3, bool ALoad)
{
    FId = 0;
    if (!ConnectionReady(FConnection))
        return 0;
    const QVariant id = FConnection->ScalarValue(
        QStringLiteral("SELECT Id FROM Triples WHERE (Player1=:Player1 AND Player2=:Player2 AND Player3=:Player3)"
                       " ORDER BY Id LIMIT 1"),
        DbParams()
            .bind(QStringLiteral("Player1"), APlayer1)
            .bind(QStringLiteral("Player2"), APlayer2)
            .bind(QStringLiteral("Player3"), APlayer3));
    FId = id.isValid() ? id.toInt() : 0;
    if (ALoad && FId > 0)
        FillTheTeam(FId, TSaveTeamtype::stTriples, true);
    return FId;
}

// Returns an empty string as soon as one counted member has a first or last name shorter than two
// characters, even when only the display name is asked for.
QString TQovTeamData::GetPlayerNamesFormated(TPairformat AFormat) const
{
    const int members = std::clamp(FPlayers, 0, MaxMembers);
    for (int i = 0; i < members; ++i) {
        const TQovPlayer& player = *Player(i);
        if (player.FirstName().size() < 2 || player.LastName().size() < 2)
            return {};
    }
    if (AFormat == TPairformat::pfDisplay)
        return FTeam->Display().isEmpty() ? FTeam->TeamName() : FTeam->Display();

    // For Ann Lee and Bob Ray the formats give "A.Lee/B.Ray", "An.Lee/Bo.Ray", "Lee/Ray" or, by
    // default, "Ann Lee/Bob Ray". The ShortT formats add a space and the team's short name.
    QStringList names;
    for (int i = 0; i < members; ++i) {
        const TQovPlayer& player = *Player(i);
        switch (AFormat) {
        case TPairformat::pfFirstletterLastname:
        case TPairformat::pfFirstletterLastnameShortT:
            names << player.FirstName().left(1) + u'.' + player.LastName();
            break;
        case TPairformat::pfFirstTwoLettersLastname:
            names << player.FirstName().left(2) + u'.' + player.LastName();
            break;
        case TPairformat::pfLastnames:
        case TPairformat::pfLastnamesShortT:
            names << player.LastName();
            break;
        default:
            names << player.FirstName() + u' ' + player.LastName();
            break;
        }
    }
    QString text = names.join(u'/');
    if (AFormat == TPairformat::pfLastnamesShortT || AFormat == TPairformat::pfFirstletterLastnameShortT)
        text += u' ' + FTeam->TeamShort();
    return text;
}

QString TQovTeamData::Listplayers(const QString& ASeparator) const
{
    QStringList lines;
    const int members = std::clamp(FPlayers, 0, MaxMembers);
    // The number is filled in before the name, so a percent sign with a digit inside a name is not
    // taken for a placeholder.
    for (int i = 0; i < members; ++i)
        lines << QStringLiteral("%1. %2").arg(i + 1).arg(Player(i)->PName());
    return lines.join(ASeparator);
}

// ATeamId is the Id of a CountyTeam row, not of a Teams row.
QString GetTeamDisplayName(int ATeamId)
{
    TQovTeamData entry;
    entry.SetConnection(SharedConnection());
    // The display name is the row's own; the members need not be loaded.
    entry.FillTheTeam(ATeamId, TSaveTeamtype::stCountySuperLeague, false);
    // FillTheTeam reports no result, so an Id still at 0 is the sign that no row was read.
    if (entry.Id() == 0)
        return QStringLiteral("NOT FOUND");
    return entry.Team().Display();
}

}  // namespace qov
