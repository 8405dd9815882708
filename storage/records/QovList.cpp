/*
 * Fills string lists with team entries, players, teams, leagues and tour filters, each item
 * holding a display text and an id, and for some player lists a player object too. A database fill
 * clears its list, joins SQL from the condition tables chosen by enum value, binds the caller's
 * values and appends one item per row. Player lists run through a DbRowStream and are read by
 * column number; the others run through a DbQuery. A closed connection leaves an empty list and
 * still returns success, while a query error comes back as a failure.
 */
#include "storage/records/QovList.h"

#include "domain/util/FreeRoutines.h"
#include "domain/util/QovUtil.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbRowStream.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SqlConditions.h"
#include "storage/db/TableNames.h"
#include "storage/records/QovTeam.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

namespace tcol = columns::teams;
namespace ecol = columns::entries;

// The table, filter, display column and members shown of each kind of team
// entry (in the order of TListfilltype).
struct EntryKind {
    QLatin1StringView table;
    const char16_t* filter;
    QLatin1StringView display;
    int members;
    // True for the CountyTeam kinds, whose rows carry a Players column that FillList can filter
    // on.
    bool hasSizeColumn;
};

// FillList uses the enum value as the index, so a new kind must take the same position here as in
// the enum. The first two rows share one table and split it on Player5: empty or 0 is a team of
// four, a value above 0 a team of five. The 0=0 filters keep the SQL valid for tables that need no
// condition.
constexpr std::array<EntryKind, 8> kEntryKinds{{
    {tables::FourPersTeam, u"(Player5=0) OR (Player5 IS NULL)", ecol::Display, 4, false},
    {tables::FourPersTeam, u"(Player5>0)", ecol::Display, 5, false},
    {tables::CountyTeam, u"Teamtype=6", ecol::DisplayName, 6, true},
    {tables::CountyTeam, u"Teamtype=3", ecol::DisplayName, 5, true},
    {tables::CountyTeam, u"Teamtype=5", ecol::DisplayName, 5, true},
    {tables::Pairs, u"0=0", ecol::DisplayName, 2, false},
    {tables::Triples, u"0=0", ecol::DisplayName, 3, false},
    {tables::CountyTeam, u"Teamtype=9", ecol::DisplayName, 0, true},
}};

// Six Nations teams of three (women, girls, mixed pairs: the odd player types).
constexpr char16_t kSixNationsOfThree[] = u"(Player4=0 OR Player4 IS NULL) AND (Player5=0 OR Player5 IS NULL)";

// The player-type clauses, in the order of TPlayerlisttype.
constexpr std::array<const char16_t*, 8> kPlayertypeClauses{
    u" AND Playertype=0",         u" AND Playertype=1",         u" AND Playertype=2",  u" AND Playertype=3",
    u" AND Playertype IN (0,1)", u" AND Playertype IN (2,3)", u" AND Playertype>=0", u" AND Playertype>=0",
};

QString playerTypeClause(TPlayerlisttype AListType)
{
    // A value outside the table, a negative one included, falls back to clause 6, which accepts
    // every player type from 0 up.
    const auto index = static_cast<std::size_t>(AListType);
    return QString::fromUtf16(kPlayertypeClauses[index < kPlayertypeClauses.size() ? index : 6]);
}

// What a kind of team selects, in the order of TTeamlisttype: the condition
// on a player's team (FillPlayerList), the condition of FillTeamList, and
// the condition of the teams not yet placed in a draw or round robin.
struct TeamKind {
    const char16_t* players;
    // This text follows a WHERE directly and so has no leading AND, and needs 0=0 when it selects
    // everything. The other two are added behind an existing condition, so they bring their own
    // AND or are empty.
    const char16_t* teams;
    const char16_t* notPlaced;
};

constexpr std::array<TeamKind, 7> kTeamKinds{{
    {u" AND P.Team IN (SELECT Id FROM Teams WHERE County IN (0,2))", u"County IN (0,2)", u" AND County IN (0,2)"},
    {u" AND P.Team IN (SELECT Id FROM Teams WHERE County=1 AND iDiv<6)", u"County=1 AND iDiv NOT IN (6,7)",
     u" AND County IN (1) AND iDiv NOT IN (6,7)"},
    {u" AND P.Team IN (SELECT Id FROM Teams WHERE County=1 AND iDiv=7)", u"County=1 AND iDiv=7",
     u" AND County IN (1) AND iDiv=7"},
    {u" AND P.Team IN (SELECT Id FROM Teams WHERE County=1 AND iDiv=6)", u"County=1 AND iDiv=6",
     u" AND County IN (1) AND iDiv=6"},
    {u" AND P.Team IN (SELECT Id FROM Teams WHERE County=1)", u"County=1", u" AND County IN (1)"},
    {u"", u"0=0", u""},
    {u" AND P.Team IN (SELECT Id FROM Teams WHERE County=2)", u"County=2", u" AND County IN (2)"},
}};

const TeamKind& teamKind(TTeamlisttype AType)
{
    // The cast turns a negative value into a very large index, so one comparison catches values
    // off either end.
    const auto index = static_cast<std::size_t>(AType);
    return kTeamKinds[index < kTeamKinds.size() ? index : static_cast<std::size_t>(TTeamlisttype::tltAll)];
}

// The columns of a player that the lists read, with his team's name and
// short name, in the order of PlayerColumn.
const QString kPlayerColumns = u"P.Id,P.Firstname,P.Lastname,P.Suf,P.Entry,P.Team,P.Playertype,"
                               "T.Name AS TeamName,T.ShortName"_s;

// The players with their teams (players without a row in Teams are not
// listed), AExtra after the columns of kPlayerColumns.
QString playersWithTeams(const QString& AExtra = {})
{
    // The 0=0 lets every later clause start with AND, whichever of them is present.
    return u"SELECT "_s + kPlayerColumns + AExtra
        + u" FROM Players AS P  INNER JOIN Teams AS T ON P.Team=T.Id  WHERE 0=0 "_s;
}

// The index of each column of kPlayerColumns in a result; a column after
// them is PlayerColumnCount onwards.
enum PlayerColumn : int {
    // The stream is read by number, so a column added, removed or moved in kPlayerColumns needs
    // the same change here. PlayerColumnCount must stay last, as it is the index of the first
    // extra column.
    pcId,
    pcFirstname,
    pcLastname,
    pcSuf,
    pcEntry,
    pcTeam,
    pcPlayertype,
    pcTeamName,
    pcShortName,
    PlayerColumnCount
};

// The text of the player row the stream stands on, in the layout of ASort.
QString playerListText(const DbRowStream& ARow, int ASort)
{
    return TQovUtil::FormatPlayerlist(ASort, ARow.AsInteger(pcEntry), ARow.AsString(pcFirstname),
                                      ARow.AsString(pcLastname), ARow.AsString(pcTeamName),
                                      ARow.AsString(pcShortName), ARow.AsString(pcSuf));
}

Failure queryFailed(const DbQuery& AQuery)
{
    return Failure{AQuery.LastError()};
}

// Runs ASql and adds one item per row: the text made by AText, the row's id.
template <class TextOf>
Result<void> addRows(DbConnection& AConnection, TQovStringList& AList, const QString& ASql, const DbParams& AParams,
                     TextOf AText)
{
    // ASql has to return a column Id. Rows are appended, so an item the caller placed first, such
    // as a "<select ...>" line, stays at the top.
    DbQuery query(&AConnection);
    if (!query.Open(ASql, AParams))
        return queryFailed(query);
    const int id = query.FieldIndex(u"Id"_s);
    // Room is made for the items already there as well as the new rows, so the list does not have
    // to grow inside the loop.
    AList.reserve(AList.size() + query.RecordCount());
    for (query.First(); !query.Eof(); query.Next())
        AList.push_back({AText(query), query.Value(id).toInt(), nullptr, nullptr});
    return {};
}

// Adds one item per player row of ASql (the columns of kPlayerColumns first),
// made by AItem from the stream standing on the row: read once from first to
// last, nothing buffered.
template <class ItemOf>
Result<void> addStreamedRows(DbConnection& AConnection, TQovStringList& AList, const QString& ASql,
                             const DbParams& AParams, ItemOf AItem)
{
    DbRowStream rows(AConnection, ASql, AParams);
    while (rows.Next())
        AList.push_back(AItem(rows));
    // The loop ends in the same way at the last row and on an error, so the error is looked at
    // only afterwards. On a failure the list may already hold some of the rows.
    if (!rows.Error().isEmpty())
        return Failure{rows.Error()};
    return {};
}

// Player rows as items: the layout of ASort with the player's id, or with a
// small player object.
Result<void> addPlayerRows(DbConnection& AConnection, TQovStringList& AList, const QString& ASql,
                           const DbParams& AParams, int ASort, bool APlayerId)
{
    return addStreamedRows(AConnection, AList, ASql, AParams, [ASort, APlayerId](const DbRowStream& ARow) {
        TQovStringItem item{playerListText(ARow, ASort), ARow.AsInteger(pcId), nullptr, nullptr};
        // With APlayerId the item has only text and id; otherwise the small player repeats the id
        // and adds the player type and team, so a caller needs no second query for them.
        if (!APlayerId) {
            item.Small = std::make_unique<TQovPlayerSmall>();
            item.Small->SetId(item.Id);
            item.Small->SetPlayertype(ARow.AsInteger(pcPlayertype));
            item.Small->SetTeamid(ARow.AsInteger(pcTeam));
        }
        return item;
    });
}

// Player rows (the player's name after the columns of kPlayerColumns) as
// items carrying the whole player, each named by its id.
Result<void> addUnnamedPlayerRows(DbConnection& AConnection, TQovStringList& AList, const QString& ASql,
                                  const DbParams& AParams)
{
    return addStreamedRows(AConnection, AList, ASql, AParams, [](const DbRowStream& ARow) {
        auto player = std::make_unique<TQovPlayer>();
        // The first extra column is P.Name, which FillPlayerList selects only for the list type
        // that uses this reader.
        player->SetPName(ARow.AsString(PlayerColumnCount));
        player->SetFirstName(ARow.AsString(pcFirstname));
        player->SetLastName(ARow.AsString(pcLastname));
        player->SetSuf(ARow.AsString(pcSuf));
        player->Team().SetTeamName(ARow.AsString(pcTeamName));
        player->Team().SetTeamShort(ARow.AsString(pcShortName));
        player->SetPlayerId(ARow.AsInteger(pcId));
        player->SetEntry(ARow.AsInteger(pcEntry));
        const int id = player->PlayerId();
        // Player 12 is listed as "12"; his names are reached only through the object, which the
        // item now owns.
        return TQovStringItem{QString::number(id), id, nullptr, std::move(player)};
    });
}

// The teams of the kind that the subquery APlaced does not hold, by name,
// leaving out "No Team" in any letter case; "bye" first when asked.
Result<void> addTeamsNotPlaced(DbConnection& AConnection, TQovStringList& AList, TTeamlisttype AListType,
                               const QString& APlaced, int AId, bool AAddBye)
{
    // Added before the query runs, so it stands above the sorted teams, and it remains in the list
    // even when the query fails.
    if (AAddBye)
        AList.push_back({u"bye"_s, ByeId, nullptr, nullptr});
    DbQuery query(&AConnection);
    // APlaced has to use both :Id and :Bye, because both are bound here. The clause of the team
    // kind brings its own AND, or is empty.
    if (!query.Open(u"SELECT T.Id,T.Name,T.ShortName FROM Teams AS T  WHERE  T.Id NOT IN ("_s + APlaced + u") "_s
                        + QString::fromUtf16(teamKind(AListType).notPlaced) + u" ORDER BY Name"_s,
                    DbParams().bind(u"Id"_s, AId).bind(u"Bye"_s, ByeId)))
        return queryFailed(query);
    const int id = query.FieldIndex(tcol::Id);
    const int name = query.FieldIndex(tcol::Name);
    for (query.First(); !query.Eof(); query.Next()) {
        const QString text = query.Value(name).toString();
        if (text.toUpper() != u"NO TEAM"_s)
            AList.push_back({text, query.Value(id).toInt(), nullptr, nullptr});
    }
    return {};
}

}  // namespace

// Only the pointer to the list is kept, so the list must outlive this object. A null pointer is
// accepted: the fills then do nothing and report success.
TQovList::TQovList(TQovStringList* AList, DbConnection& AConnection)
    : FList(AList), FConnection(AConnection)
{
}

// Every fill starts from an empty list and needs an open connection; without
// a list or a connection it fills nothing.
bool TQovList::BeginFill()
{
    if (!FList)
        return false;
    // Cleared before the connection is tested, so a closed connection leaves no items from an
    // earlier fill.
    FList->clear();
    return FConnection.Connected();
}

Result<void> TQovList::FillList(TListfilltype AListType, int APlayertype, int APlayers, bool AFullName,
                                bool ATeamnameOnly, int ARRId)
{
    if (!BeginFill())
        return {};
    // A kind beyond the table leaves the list empty and is not reported as an error.
    const auto kindIndex = static_cast<std::size_t>(AListType);
    if (kindIndex >= kEntryKinds.size())
        return {};
    const EntryKind& kind = kEntryKinds[kindIndex];
    // Triples asked for with player type 6 are looked up under type 2. This has to come before the
    // player type is bound below.
    if (AListType == TListfilltype::lfTriples && APlayertype == 6)
        APlayertype = 2;

    QString filter = QString::fromUtf16(kind.filter);
    int members = kind.members;
    // For an odd player type the filter is replaced, not extended, and three member names are
    // selected instead of the number in the table.
    if (AListType == TListfilltype::lfSixNations && APlayertype % 2 != 0) {
        filter = QString::fromUtf16(kSixNationsOfThree);
        members = 3;
    }
    // With no members to show, the loop below adds no subqueries and the rows hold only the names
    // of the entry.
    const bool showMembers = !ATeamnameOnly && AListType != TListfilltype::lfSuperPairs;
    const int membersSelected = showMembers ? members : 0;

    QString sql = u"SELECT F.Id,"_s;
    // The short form keeps one letter and a full stop, so "Anna" becomes "A." in front of the last
    // name.
    const QString firstName = AFullName ? u"Firstname"_s : u"substr(Firstname,1,1) || '.'"_s;
    // The first arg fills %1 and the second both places of %2: i = 2 reads F.Player2 and names the
    // column P2, which the text function below asks for.
    for (int i = 1; i <= membersSelected; ++i)
        sql += u"(SELECT %1 || ' ' || LastName FROM Players AS X WHERE X.ID=F.Player%2) AS P%2,"_s.arg(firstName)
                   .arg(i);
    sql += u"F.TeamName,F.%1 FROM %2 AS F WHERE Deleted=0 AND "_s.arg(kind.display, kind.table);
    DbParams params;
    // A negative player type leaves the condition out and lists all types; FillPairsListFromRR
    // relies on this by passing -1.
    if (APlayertype >= 0) {
        sql += u"F.PlayerType=:Playertype AND "_s;
        params.bind(u"Playertype"_s, APlayertype);
    }
    // The kind's filter may hold an OR: it is one condition.
    sql += u'(' + filter + u')';
    // The size is filtered only where the table has the column. For other kinds APlayers still
    // affects the text, not which rows are found.
    if (APlayers > 0 && kind.hasSizeColumn) {
        sql += u" AND Players=:Players "_s;
        params.bind(u"Players"_s, APlayers);
    }
    if (ARRId > 0) {
        sql += u" AND F.Id IN (SELECT Player FROM RoundRobinlines WHERE RRId=:RRId)"_s;
        params.bind(u"RRId"_s, ARRId);
    }
    // Entries with equal names are ordered by id, highest first.
    sql += u" ORDER BY F.%1,F.TeamName,F.Id DESC"_s.arg(kind.display);

    // APlayers of 1 or 2 limits the names shown, so 2 for triples gives min(2, 3) = 2. Any other
    // value shows every selected member.
    const int shown = (APlayers == 1 || APlayers == 2) ? std::min(APlayers, membersSelected) : membersSelected;
    return addRows(FConnection, *FList, sql, params, [&](const DbQuery& AQuery) {
        QString text = AQuery.Value(kind.display).toString();
        // The plain forms leave first. Otherwise the text grows in steps: entry "Lions" with
        // APlayers 4 becomes "Lions(4)", then "Lions(4) - " followed by the member names with
        // slashes between them.
        if (ATeamnameOnly)
            return text.toUpper();
        if (!showMembers)
            return text;
        if (APlayers > 0)
            text += u"(%1)"_s.arg(APlayers);
        // Only the members in use are joined: an entry with empty places
        // ends with its last member, not with a separator.
        QStringList names;
        for (int i = 1; i <= shown; ++i) {
            const QString member = AQuery.Value(u"P%1"_s.arg(i)).toString();
            if (!member.isEmpty())
                names << member;
        }
        text += u" - "_s + names.join(u'/');
        return text;
    });
}

Result<void> TQovList::FillPlayerList(TPlayerlisttype AListType, int ASort, TQovFilter AFiltertype,
                                      const QString& ATeamFilter, TTeamlisttype ATeamtypes, bool APlayerId)
{
    if (!BeginFill())
        return {};
    // This flag both adds P.Name to the columns and picks the reader that expects it, so the two
    // uses must stay together. The unnamed list ignores APlayerId.
    const bool unnamed = AListType == TPlayerlisttype::ptlAllNoNames;
    QString sql = playersWithTeams(unnamed ? u",P.Name"_s : QString()) + playerTypeClause(AListType)
        + QString::fromUtf16(teamKind(ATeamtypes).players);
    DbParams params;
    if (!ATeamFilter.isEmpty()) {
        // Every filter type other than flTeam searches the last name. The text is bound as a
        // prefix pattern, and the escape clause belongs to that pattern.
        sql += (AFiltertype == TQovFilter::flTeam ? u" AND T.Name LIKE :Filter"_s : u" AND P.Lastname LIKE :Filter"_s)
            + QString::fromUtf16(LikeEscapeClause);
        params.bind(u"Filter"_s, LikePrefixPattern(ATeamFilter));
    }
    sql += TQovUtil::GetPlayerSortFilter(ASort, true);
    if (unnamed)
        return addUnnamedPlayerRows(FConnection, *FList, sql, params);
    return addPlayerRows(FConnection, *FList, sql, params, ASort, APlayerId);
}

Result<void> TQovList::FillPlayerListTourFilter(int ASort, int AFilter, bool APlayerId)
{
    if (!BeginFill())
        return {};
    // The filter number is compared as given, so 0 is a value like any other and does not mean all
    // players.
    return addPlayerRows(FConnection, *FList,
                         playersWithTeams() + u" AND Tourfilter=:Filter"_s + TQovUtil::GetPlayerSortFilter(ASort, true),
                         DbParams().bind(u"Filter"_s, AFilter), ASort, APlayerId);
}

Result<void> TQovList::FillPlayerListEx(DbConnection& AConnection, TQovStringList& AList, TPlayerlisttype AListType,
                                        int ASort, int ATeamId)
{
    AList.clear();
    if (!AConnection.Connected())
        return {};
    QString sql = playersWithTeams() + playerTypeClause(AListType);
    DbParams params;
    // A team id of 0 or less lists the players of all teams. The items carry ids only, without
    // small player objects.
    if (ATeamId > 0) {
        sql += u" AND T.Id=:TeamId"_s;
        params.bind(u"TeamId"_s, ATeamId);
    }
    sql += TQovUtil::GetPlayerSortFilter(ASort, true);
    return addPlayerRows(AConnection, AList, sql, params, ASort, true);
}

Result<void> TQovList::FillPlayerListFromRR(DbConnection& AConnection, TQovStringList& AList, bool AShowGroup,
                                            int ARoundRobinId, int ASort)
{
    AList.clear();
    if (!AConnection.Connected())
        return {};
    // The LEFT JOIN keeps a player whose team has no row in Teams, unlike playersWithTeams, so
    // everyone in the round robin is listed. Groupnum comes straight after the shared columns and
    // is therefore read at PlayerColumnCount. The name :RRId appears twice but is bound once.
    const QString sql = u"SELECT "_s + kPlayerColumns
        + u",(SELECT Groupnum FROM RoundRobinlines WHERE RRId=:RRId AND Player=P.Id) AS Groupnum "
          "FROM Players AS P  LEFT JOIN Teams AS T ON P.Team=T.Id "
          " WHERE P.Id IN (SELECT Player FROM RoundRobinlines WHERE RRId=:RRId)"_s
        + TQovUtil::GetPlayerSortFilter(ASort, true);
    return addStreamedRows(AConnection, AList, sql, DbParams().bind(u"RRId"_s, ARoundRobinId),
                           [AShowGroup, ASort](const DbRowStream& ARow) {
                               QString text = playerListText(ARow, ASort);
                               // A player in group 2 gets " - Group 2" behind his usual text; the
                               // column is selected even when it is not shown.
                               if (AShowGroup)
                                   text = u"%1 - Group %2"_s.arg(text).arg(ARow.AsInteger(PlayerColumnCount));
                               return TQovStringItem{text, ARow.AsInteger(pcId), nullptr, nullptr};
                           });
}

Result<void> TQovList::FillPairsListFromRR(DbConnection& AConnection, TQovStringList& AList, int ARoundRobinId)
{
    AList.clear();
    // A temporary object over the caller's list reuses FillList: any player type, no size, full
    // first names. A round robin id of 0 or less would drop the condition and list all pairs not
    // marked deleted.
    TQovList list(&AList, AConnection);
    return list.FillList(TListfilltype::lfPairs, -1, 0, true, false, ARoundRobinId);
}

Result<void> TQovList::FillTeamList(TTeamlisttype AListType, bool AddSelect, bool AUppercase)
{
    if (!BeginFill())
        return {};
    // The prompt has id 0 and must be added after BeginFill, which clears the list.
    if (AddSelect)
        FList->push_back({u"<select team from list>"_s, 0, nullptr, nullptr});
    return addRows(FConnection, *FList,
                   u"SELECT Id,Name,ShortName FROM Teams WHERE "_s + QString::fromUtf16(teamKind(AListType).teams) + u" ORDER BY Name"_s, {},
                   [AUppercase](const DbQuery& AQuery) {
                       // Upper case changes only the text shown; the sorting is done by the query
                       // on the stored name.
                       const QString name = AQuery.AsString(tcol::Name);
                       return AUppercase ? name.toUpper() : name;
                   });
}

Result<void> TQovList::FillTeamTourList(TTeamlisttype AListType, int ATournamentId, bool AAddbye)
{
    if (!BeginFill())
        return {};
    // Leaving out 0 and the bye also drops rows whose PlayerId is NULL, as a comparison with NULL
    // is not true. That matters because a single NULL in the subquery would make the outer NOT IN
    // reject every team.
    return addTeamsNotPlaced(
        FConnection, *FList, AListType,
        u"SELECT DISTINCT PlayerId FROM Draw WHERE TournamentId=:Id AND PlayerId NOT IN (0,:Bye)"_s, ATournamentId,
        AAddbye);
}

Result<void> TQovList::FillTeamRRList(TTeamlisttype AListType, int ARoundRobinId, bool AAddBye)
{
    if (!BeginFill())
        return {};
    // The same rule for round robin lines: 0, the bye and NULL do not count as placed teams.
    return addTeamsNotPlaced(FConnection, *FList, AListType,
                             u"SELECT DISTINCT Player FROM RoundRobinlines WHERE RRId=:Id AND Player NOT IN (0,:Bye)"_s,
                             ARoundRobinId, AAddBye);
}

void TQovList::FillTeamType()
{
    // Fixed texts need no connection, so only the list is tested. All three items have id 0 and
    // can be told apart only by text or position.
    if (!FList)
        return;
    FList->clear();
    for (const QString& text : {u"Teams-Country"_s, u"BICC County"_s, u"Super League"_s})
        FList->push_back({text, 0, nullptr, nullptr});
}

Result<void> TQovList::FillLeagues()
{
    if (!BeginFill())
        return {};
    // Id 0 marks the prompt; the leagues follow with the latest date first, and on equal dates the
    // highest id first.
    FList->push_back({u"<select league from list>"_s, 0, nullptr, nullptr});
    return addRows(FConnection, *FList, u"SELECT * FROM Leagues ORDER BY dDate DESC,Id DESC"_s, {},
                   [](const DbQuery& AQuery) { return AQuery.AsString(u"Name"_s); });
}

Result<void> TQovList::FillTourfilter(DbConnection& AConnection, TQovStringList& AList, TFilterlisttype AListType,
                                      const QString& AText)
{
    AList.clear();
    if (!AConnection.Connected())
        return {};
    // The caller's own text serves as the first line with id 0, and it stays when no filter
    // matches.
    AList.push_back({AText, 0, nullptr, nullptr});
    return addRows(AConnection, AList,
                   u"SELECT * FROM Tourfilter WHERE Filter=:Filter ORDER BY TheDate DESC,Id DESC"_s,
                   DbParams().bind(u"Filter"_s, static_cast<int>(AListType)),
                   [](const DbQuery& AQuery) { return AQuery.AsString(u"Name"_s); });
}

void TQovList::FreeQovPlayer(TQovStringList& AList)
{
    // The items own their player objects, so clearing the list frees them; pointers taken from the
    // items are invalid afterwards.
    AList.clear();
}

void TQovList::FreeQovPlayerSmall(TQovStringList& AList)
{
    // The small player objects go with their items in the same way.
    AList.clear();
}

}  // namespace qov
