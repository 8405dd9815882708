/*
 * Turns stored draw entries (players, pairs, triples, teams of four, teams) into an id with its
 * display text, and separately builds the names that round robins show. LoadDrawEntry picks a
 * loader by the kind of the match type; LoadDrawEntries does the same for a list, reading singles
 * through one ReadRowsOfIds call and other kinds one by one. Names of players, pairs and triples
 * are gathered into a parts structure first and formatted afterwards, so reading and styling stay
 * apart. The round-robin path has its own entry type numbers, takes its styles from the settings
 * instead of arguments, and gives a placeholder for what it cannot name.
 */
#include "storage/knockout/DrawEntries.h"
#include "storage/knockout/DrawRows.h"

#include "domain/knockout/BoxNumbering.h"
#include "platform/DbQuery.h"
#include "platform/DbRowStream.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/RowReads.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

#include <memory>
#include <unordered_set>

namespace qov {

namespace {

// A player's columns with his team's names, read for a draw entry, in the
// order of TSingleColumn.
const QString kSingleEntrySelect =
    QStringLiteral("SELECT P.ID,P.Name,P.Firstname,P.Lastname,P.Suf,P.Entry,T.Name AS TeamN,T.ShortName AS Tshort"
                   " FROM Players AS P LEFT JOIN Teams AS T ON P.Team=T.ID WHERE P.Id");
// The values are column positions, so a column added to or moved in kSingleEntrySelect must change
// here at the same place; nothing checks the two against each other, and a mismatch would put one
// column's text into another's field.
enum TSingleColumn { scId, scName, scFirstname, scLastname, scSuf, scEntry, scTeamName, scTeamShort };

// The name parts of the current row of a query or a stream of
// kSingleEntrySelect.
template <class TRow>
TSingleNameParts SinglePartsOfRow(const TRow& AQuery)
{
    // Reads by position rather than by column name, so the same code serves the DbQuery of
    // LoadSingle and the DbRowStream of the list reads.
    TSingleNameParts parts;
    parts.Name = AQuery.AsString(scName);
    parts.FirstName = AQuery.AsString(scFirstname);
    parts.LastName = AQuery.AsString(scLastname);
    parts.Suffix = AQuery.AsString(scSuf);
    parts.Entry = AQuery.AsInteger(scEntry);
    parts.TeamName = AQuery.AsString(scTeamName);
    parts.TeamShort = AQuery.AsString(scTeamShort);
    return parts;
}

// The entry of the current row of a query or a stream of kSingleEntrySelect.
template <class TRow>
TDrawEntry SingleOfRow(const TRow& AQuery, TSinglesnameshow AStyle)
{
    return TDrawEntry{AQuery.AsInteger(scId), SinglesName(SinglePartsOfRow(AQuery), AStyle)};
}

// Reads one player with his team; the statement ends at the bare id column, so the comparison is
// appended here.
Result<TDrawEntry> LoadSingle(DbConnection& AConnection, int AId, TSinglesnameshow AStyle)
{
    DbQuery query(&AConnection);
    if (!query.Open(kSingleEntrySelect + QStringLiteral("=?"), {AId}))
        return Failure{query.LastError()};
    // A player that is not stored is no failure: the caller gets a default entry and has to tell
    // it by its content.
    if (query.IsEmpty())
        return TDrawEntry{};
    return SingleOfRow(query, AStyle);
}

// The members' names, display name, team short name and entry number of a
// pair or a triple.
template <class TEntry, class TMemberOf>
TTeamNameParts TeamParts(const TEntry& AEntry, int AMembers, TMemberOf AMemberOf)
{
    // TeamName is not filled here, unlike in ReadRoundRobinEntryParts; a style that needs the full
    // team name would find it empty.
    TTeamNameParts parts;
    for (int i = 0; i < AMembers; ++i) {
        const TQovPlayer* member = AMemberOf(i);
        // A missing member still adds an empty string to both lists, so index i means the same
        // member in each and the lists keep AMembers elements.
        parts.FirstNames << (member ? member->FirstName() : QString());
        parts.LastNames << (member ? member->LastName() : QString());
    }
    parts.Display = AEntry.Team().Display();
    parts.TeamShort = AEntry.Team().TeamShort();
    parts.Entry = AEntry.Entry();
    return parts;
}

Result<TDrawEntry> LoadPair(DbConnection& AConnection, int AId, TPairsnameshow AStyle)
{
    // The record needs its connection before it is filled. The id returned is the one the record
    // holds after the read, not AId itself.
    TQovPairs pair;
    pair.SetConnection(AConnection);
    if (const Result<void> filled = pair.FillPair(AId, 0); !filled)
        return Failure{filled.error()};
    return TDrawEntry{pair.Id(), GetPairsDisplayName(pair, AStyle)};
}

Result<TDrawEntry> LoadTriple(DbConnection& AConnection, int AId, TPairsnameshow AStyle)
{
    // Works as LoadPair does, but through the team record told to read a triple; the style is the
    // pairs' one, as triples have no style type of their own here.
    TQovTeamData triple;
    triple.SetConnection(AConnection);
    if (const Result<void> filled = triple.FillTheTeam(AId, TSaveTeamtype::stTriples, true); !filled)
        return Failure{filled.error()};
    return TDrawEntry{triple.Id(), GetTriplesDisplayName(triple, AStyle)};
}

// Stands for an id of 0, an entry that is not stored, a type without round-robin names, and a
// player or pair whose first name is missing or whose style number is unknown.
const QString RoundRobinNotFound = QStringLiteral("NOT FOUND");

// The blank belongs to the suffix, so a name without one gets no trailing space.
QString RoundRobinWithSuffix(const QString& AName, const QString& ASuffix)
{
    return ASuffix.isEmpty() ? AName : AName + u' ' + ASuffix;
}

// A round-robin name followed by its team's text; an entry without a team
// shows no separator.
QString WithTeam(const QString& AName, const QString& ASeparator, const QString& ATeam)
{
    // Trimming serves the test alone: a team of blanks counts as none, but a real team text is
    // appended as it stands.
    return ATeam.trimmed().isEmpty() ? AName : AName + ASeparator + ATeam;
}

// The round-robin name of a stored player in the style of Singlesname.
QString RoundRobinSingleName(const TSingleNameParts& AParts, int AStyle)
{
    // A blank first name gives the placeholder in every style, even when Name is filled.
    if (AParts.FirstName.trimmed().isEmpty())
        return RoundRobinNotFound;
    // The suffix goes on last, after the team: with Name "Ann Lee", team "Kent" and suffix "Jr",
    // style 2 gives "Ann Lee - Kent Jr". Style 3 uses a plain blank and the team's short name.
    switch (AStyle) {
    case 1:
        return RoundRobinWithSuffix(AParts.Name, AParts.Suffix);
    case 2:
        return RoundRobinWithSuffix(WithTeam(AParts.Name, QStringLiteral(" - "), AParts.TeamName), AParts.Suffix);
    case 3:
        return RoundRobinWithSuffix(WithTeam(AParts.Name, QStringLiteral(" "), AParts.TeamShort), AParts.Suffix);
    default:
        break;
    }
    return RoundRobinNotFound;
}

// The members whose names a round-robin name of an entry of type
// AEntryType is made of: three of a triple, none of a team of four or a
// team, two of a pair.
int RoundRobinNameMembers(int AEntryType)
{
    // Both the statement and the reader of its rows take their count from here, so the member
    // columns selected and the columns read cannot drift apart. A team of four counts none because
    // its name comes from its display or team name.
    return AEntryType == 4 ? 3 : AEntryType == 3 || AEntryType == 7 ? 0 : 2;
}

// The statement that reads the parts of the round-robin names of entries of
// type AEntryType (pairs, a team of four, triples or teams) by their ids:
// the entry's display column, its team's names and its members' names.
QString RoundRobinEntrySelect(int AEntryType)
{
    namespace entries = columns::entries;
    // A team is its own row, so there is no display column and no join; the team's names therefore
    // sit one column further left than for the other types.
    if (AEntryType == 7)
        return QStringLiteral("SELECT T.Id AS EId,T.Name AS TeamN,T.ShortName AS Tshort FROM %1 AS T WHERE T.Id")
            .arg(tables::Teams);
    // Types 1 and 2 both fall through to the pairs table, as would any type not named here;
    // IsRoundRobinEntryType keeps others out.
    const QLatin1StringView table = AEntryType == 3   ? tables::FourPersTeam
                                    : AEntryType == 4 ? tables::Triples
                                                      : tables::Pairs;
    const QLatin1StringView display = AEntryType == 3 ? entries::Display : entries::DisplayName;
    const int members = RoundRobinNameMembers(AEntryType);
    QString select =
        QStringLiteral("SELECT E.Id AS EId,E.%1 AS EDisplay,T.Name AS TeamN,T.ShortName AS Tshort").arg(display);
    // Left joins keep an entry whose team or member row is missing; an inner join would drop it
    // and its name would turn into the placeholder.
    QString joins =
        QStringLiteral(" FROM %1 AS E LEFT JOIN %2 AS T ON T.Id=E.%3").arg(table, tables::Teams, entries::TeamId);
    // Members count from 1 because the number is also the end of the column name in the entry's
    // table. For i = 1 this adds P1.Firstname and P1.Lastname and joins alias P1 on the member
    // prefix followed by 1.
    for (int i = 1; i <= members; ++i) {
        select += QStringLiteral(",P%1.Firstname AS F%1,P%1.Lastname AS L%1").arg(i);
        const QString member = QString::number(i);
        joins += QStringLiteral(" LEFT JOIN %1 AS P%2 ON P%2.Id=E.%3")
                     .arg(tables::Players, member, entries::MemberPrefix + member);
    }
    // Ends at the bare id column, like kSingleEntrySelect, so that ReadRowsOfIds can be given
    // either statement.
    return select + joins + QStringLiteral(" WHERE E.Id");
}

// The name parts of the stored entries among AIds of type AEntryType (1, 2,
// 3, 4 or 7), by id; a member or team that is not stored has empty names.
Result<std::unordered_map<int, TTeamNameParts>> ReadRoundRobinEntryParts(DbConnection& AConnection, int AEntryType,
                                                                         const std::vector<int>& AIds)
{
    // The ids should be distinct: the member names are appended to the lists, so a second row of
    // one id would add its members again. RoundRobinEntryNames passes each id once.
    const int members = RoundRobinNameMembers(AEntryType);
    std::unordered_map<int, TTeamNameParts> parts;
    const Result<void> read =
        ReadRowsOfIds(AConnection, RoundRobinEntrySelect(AEntryType), AIds, [&](const DbRowStream& ARow) {
            // The columns in the order of RoundRobinEntrySelect: the id, the
            // display (not of a team), the team's names, then each member's
            // first and last name.
            TTeamNameParts& entry = parts[ARow.AsInteger(0)];
            // Position of the team's name, from which the others are counted. For a pair it is 2:
            // short name 3, first member 4 and 5, second member 6 and 7. For a team it is 1, with
            // the short name at 2.
            const int team = AEntryType == 7 ? 1 : 2;
            if (AEntryType != 7)
                entry.Display = ARow.AsString(1);
            entry.TeamName = ARow.AsString(team);
            entry.TeamShort = ARow.AsString(team + 1);
            for (int i = 0; i < members; ++i) {
                // Trimming here lets RoundRobinPairName test for a missing first name with isEmpty
                // alone.
                entry.FirstNames << ARow.AsString(team + 2 + 2 * i).trimmed();
                entry.LastNames << ARow.AsString(team + 3 + 2 * i).trimmed();
            }
        });
    if (!read)
        return Failure{read.error()};
    return parts;
}

// The round-robin name of a pair in the style of Pairssname.
QString RoundRobinPairName(const TTeamNameParts& AParts, int AStyle)
{
    // The size test must come first, as it guards the indexing; one list is enough because both
    // are filled in step. The check also covers style 5, so a pair with a missing first name never
    // shows its stored display.
    if (AParts.FirstNames.size() < 2 || AParts.FirstNames[0].isEmpty() || AParts.FirstNames[1].isEmpty())
        return RoundRobinNotFound;
    // Ann Lee and Bob Ray become "A.Lee/B.Ray"; styles 2 to 4 add a blank and the display or team
    // text when there is one.
    const QString members = AParts.FirstNames[0].left(1) + u'.' + AParts.LastNames[0] + u'/'
                            + AParts.FirstNames[1].left(1) + u'.' + AParts.LastNames[1];
    switch (AStyle) {
    case 1:
        return members;
    case 2:
        return WithTeam(members, QStringLiteral(" "), AParts.Display);
    case 3:
        return WithTeam(members, QStringLiteral(" "), AParts.TeamShort);
    case 4:
        return WithTeam(members, QStringLiteral(" "), AParts.TeamName);
    case 5:
        return AParts.Display;
    default:
        break;
    }
    return RoundRobinNotFound;
}

// The round-robin name of a triple in the style of Triplesname.
QString RoundRobinTripleName(const TTeamNameParts& AParts, int AStyle)
{
    // Maps the stored setting's number to a format; the numbers are persisted settings, so the
    // cases must keep their meaning.
    switch (AStyle) {
    case 1:
        return MemberNamesFormatted(AParts, TPairformat::pfLastnames);
    case 2:
        return MemberNamesFormatted(AParts, TPairformat::pfLastnamesShortT);
    case 3:
        return MemberNamesFormatted(AParts, TPairformat::pfFirstletterLastname);
    case 4:
        return MemberNamesFormatted(AParts, TPairformat::pfFirstletterLastnameShortT);
    case 5:
        return MemberNamesFormatted(AParts, TPairformat::pfDisplay);
    default:
        break;
    }
    // An unknown style still yields a name here, unlike for singles and pairs: the stored display,
    // or the last names when that is empty.
    return AParts.Display.isEmpty() ? MemberNamesFormatted(AParts, TPairformat::pfLastnames) : AParts.Display;
}

// Whether round-robin entries of type AEntryType are named from their rows:
// singles, pairs, mixed pairs, teams of four, triples, teams.
bool IsRoundRobinEntryType(int AEntryType)
{
    // These are not the match types of the draw lists, where 3 is mixed pairs and 5 triples; here
    // mixed pairs are 2 and triples 4. A type added here also needs its place in
    // RoundRobinNameMembers, RoundRobinEntrySelect and RoundRobinEntryNames, whose fallback
    // branches would otherwise treat it as pairs or as a team.
    return AEntryType == 0 || AEntryType == 1 || AEntryType == 2 || AEntryType == 3 || AEntryType == 4
        || AEntryType == 7;
}

// The round-robin names of entries of type AEntryType (0, 1, 2, 3, 4 or 7)
// by id; an entry that is not stored is "NOT FOUND".
Result<std::unordered_map<int, QString>> RoundRobinEntryNames(DbConnection& AConnection, int AEntryType,
                                                              const std::vector<int>& AIds)
{
    // Starts with the placeholder for each id asked for and overwrites it when a row arrives, so
    // the result has a name for every id without a second look for missing ones.
    std::unordered_map<int, QString> names;
    std::vector<int> stored;
    // emplace reports false for an id already present, which keeps repeats out of the read; 0 gets
    // its placeholder but is not read. For 5, 0, 5 the map holds 5 and 0, and only 5 is read.
    for (const int id : AIds)
        if (names.emplace(id, RoundRobinNotFound).second && id != 0)
            stored.push_back(id);
    if (AEntryType == 0) {
        // Read once before the rows, so all names of one call share a style.
        const int style = Setting::Singlesname.Read();
        const Result<void> read =
            ReadRowsOfIds(AConnection, kSingleEntrySelect, stored, [&names, style](const DbRowStream& AQuery) {
                names[AQuery.AsInteger(scId)] = RoundRobinSingleName(SinglePartsOfRow(AQuery), style);
            });
        if (!read)
            return Failure{read.error()};
        return names;
    }
    const Result<std::unordered_map<int, TTeamNameParts>> parts =
        ReadRoundRobinEntryParts(AConnection, AEntryType, stored);
    if (!parts)
        return Failure{parts.error()};
    // Mixed pairs are named in the pairs' style too.
    const int style = AEntryType == 4 ? Setting::Triplesname.Read() : Setting::Pairssname.Read();
    // Holds just the entries whose rows were found; the rest keep the placeholder set above.
    for (const auto& [id, entry] : parts.value()) {
        QString& name = names[id];
        switch (AEntryType) {
        case 1:
        case 2:
            name = RoundRobinPairName(entry, style);
            break;
        // The team's name stands in for a missing display; with both empty the name stays empty,
        // not the placeholder.
        case 3:
            name = entry.Display.isEmpty() ? entry.TeamName : entry.Display;
            break;
        case 4:
            name = RoundRobinTripleName(entry, style);
            break;
        // Reached by type 7 alone, since types 0 to 4 are handled before and callers admit no
        // others.
        default:
            name = entry.TeamName.isEmpty() ? RoundRobinNotFound : entry.TeamName;
            break;
        }
    }
    return names;
}

// The team AId; a failure when it cannot be read.
Result<std::unique_ptr<TTeam>> ReadEntryTeam(DbConnection& AConnection, int AId)
{
    auto team = std::make_unique<TTeam>();
    team->SetConnection(AConnection);
    team->SetId(AId);
    // Only a failed read is turned into a Failure; the bool inside a successful result is not
    // passed on, so the caller cannot tell from this result whether the load reported true or
    // false.
    if (const Result<bool> found = team->LoadTeam(TLoadTeamBy::ltLoadById); !found)
        return Failure{found.error()};
    return team;
}

Result<TDrawEntry> LoadCountyTeam(DbConnection& AConnection, int AId)
{
    const Result<std::unique_ptr<TTeam>> team = ReadEntryTeam(AConnection, AId);
    if (!team)
        return Failure{team.error()};
    // The id is the one asked for, not one read back from the team.
    return TDrawEntry{AId, team.value()->TeamName()};
}

}  // namespace

// APairs styles triples as well as pairs; teams of four and teams ignore both styles, showing
// their stored display and team name.
Result<TDrawEntry> LoadDrawEntry(DbConnection& AConnection, int AMatchtype, int AId, TSinglesnameshow ASingles,
                                 TPairsnameshow APairs)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    switch (EntryKindOf(AMatchtype)) {
    case TDrawEntryKind::Single:
        return LoadSingle(AConnection, AId, ASingles);
    case TDrawEntryKind::Pair:
        return LoadPair(AConnection, AId, APairs);
    case TDrawEntryKind::TeamOfFour: {
        // LoadFourPersTeam leaves the record alone when there is no row, so a fresh one is
        // declared here and its initial values are what an unknown id returns.
        TFourPersTeamData team;
        if (const Result<void> read = LoadFourPersTeam(AConnection, AId, team); !read)
            return Failure{read.error()};
        return TDrawEntry{team.TeamID, team.Display};
    }
    case TDrawEntryKind::Triple:
        return LoadTriple(AConnection, AId, APairs);
    case TDrawEntryKind::CountyTeam:
        return LoadCountyTeam(AConnection, AId);
    }
    // Reached when the kind matches no case; the result is a default entry, not a failure.
    return TDrawEntry{};
}

// Ids rejected by IsRealEntry and singles that are not stored have no element in the result, so
// callers must look ids up rather than assume they are present.
Result<std::unordered_map<int, TDrawEntry>> LoadDrawEntries(DbConnection& AConnection, int AMatchtype,
                                                            const std::vector<int>& AEntries, TSinglesnameshow ASingles,
                                                            TPairsnameshow APairs)
{
    std::unordered_map<int, TDrawEntry> entries;
    std::unordered_set<int> seen;
    std::vector<int> ids;
    // insert tells whether the id is new, so repeats are read once while ids keeps the order of
    // first appearance.
    for (const int id : AEntries)
        if (IsRealEntry(id) && seen.insert(id).second)
            ids.push_back(id);
    // These kinds are read one entry at a time, so the cost grows with the number of distinct ids,
    // and the first failure discards what was read so far. The connection is checked inside each
    // LoadDrawEntry call, hence not at all for an empty list.
    if (EntryKindOf(AMatchtype) != TDrawEntryKind::Single) {
        for (const int id : ids) {
            Result<TDrawEntry> entry = LoadDrawEntry(AConnection, AMatchtype, id, ASingles, APairs);
            if (!entry)
                return Failure{entry.error()};
            // Keyed by the id asked for, so an entry that came back with default values is still
            // found under it. For singles the key is the id read from the row.
            entries.emplace(id, entry.take());
        }
        return entries;
    }
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    const Result<void> read =
        ReadRowsOfIds(AConnection, kSingleEntrySelect, ids, [&entries, ASingles](const DbRowStream& AQuery) {
            TDrawEntry entry = SingleOfRow(AQuery, ASingles);
            entries.emplace(entry.RecordId, std::move(entry));
        });
    if (!read)
        return Failure{read.error()};
    return entries;
}

// No row is a success that leaves ARecord unchanged, so a record used before would keep its old
// team; pass a fresh one.
Result<void> LoadFourPersTeam(DbConnection& AConnection, int AId, TFourPersTeamData& ARecord)
{
    DbQuery query(&AConnection);
    // The names come from subqueries, so an empty or unknown player slot gives a null name and
    // still leaves the team's row in the result.
    if (!query.Open(QStringLiteral("SELECT F.Id AS TID,F.Comments,F.Player1,F.Player2,F.Player3,F.Player4,"
                                   "(SELECT Name FROM Players AS X WHERE X.ID=F.Player1) AS P1,"
                                   "(SELECT Name FROM Players AS X WHERE X.ID=F.Player2) AS P2,"
                                   "(SELECT Name FROM Players AS X WHERE X.ID=F.Player3) AS P3,"
                                   "(SELECT Name FROM Players AS X WHERE X.ID=F.Player4) AS P4,F.TeamName,F.Display"
                                   " FROM FourPersTeam AS F WHERE F.Id=?"),
                    {AId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return {};
    ARecord.Id = query.AsInteger(QStringLiteral("TID"));
    // Both fields carry the same id; LoadDrawEntry returns this one as the entry's id.
    ARecord.TeamID = ARecord.Id;
    ARecord.P1Id = query.AsInteger(QStringLiteral("Player1"));
    ARecord.P2Id = query.AsInteger(QStringLiteral("Player2"));
    ARecord.P3Id = query.AsInteger(QStringLiteral("Player3"));
    ARecord.P4Id = query.AsInteger(QStringLiteral("Player4"));
    ARecord.Player1 = query.AsString(QStringLiteral("P1"));
    ARecord.Player2 = query.AsString(QStringLiteral("P2"));
    ARecord.Player3 = query.AsString(QStringLiteral("P3"));
    ARecord.Player4 = query.AsString(QStringLiteral("P4"));
    ARecord.TeamName = query.AsString(QStringLiteral("TeamName"));
    ARecord.Comments = query.AsString(QStringLiteral("Comments"));
    ARecord.Display = query.AsString(QStringLiteral("Display"));
    return {};
}

// Uses the same SinglesName formatting as the row reads, so a loaded player and a query row with
// equal parts show the same name.
QString GetSinglesDisplayName(const TQovPlayer& APlayer, TSinglesnameshow AStyle)
{
    return SinglesName(SingleNameParts(APlayer), AStyle);
}

QString GetPairsDisplayName(const TQovPairs& APair, TPairsnameshow AStyle)
{
    // Members are asked for from 0 here, while the columns of the round-robin statement count from
    // 1.
    return PairsName(TeamParts(APair, 2, [&](int i) { return APair.Player(i); }), AStyle);
}

QString GetTriplesDisplayName(const TQovTeamData& ATriple, TPairsnameshow AStyle)
{
    return TriplesName(TeamParts(ATriple, 3, [&](int i) { return ATriple.Player(i); }), AStyle);
}

Result<QString> TDrawfuncs::GetNameForRoundRobin(int AEntryType, int AId, DbConnection& AConnection)
{
    // Answered before the connection is checked, so an empty slot gets its placeholder even when
    // the connection is unusable.
    if (AId == 0)
        return RoundRobinNotFound;
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    if (!IsRoundRobinEntryType(AEntryType))
        return RoundRobinNotFound;
    Result<std::unordered_map<int, QString>> names = RoundRobinEntryNames(AConnection, AEntryType, {AId});
    if (!names)
        return Failure{names.error()};
    // at cannot throw: RoundRobinEntryNames puts every id it is given into the map, stored or not.
    return names.value().at(AId);
}

// Unlike the single-name call, this checks the connection first, whatever the ids or type are. An
// id of 0 is allowed and maps to the placeholder.
Result<std::unordered_map<int, QString>> TDrawfuncs::GetNamesForRoundRobin(int AEntryType,
                                                                            const std::vector<int>& AIds,
                                                                            DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    if (IsRoundRobinEntryType(AEntryType))
        return RoundRobinEntryNames(AConnection, AEntryType, AIds);
    std::unordered_map<int, QString> names;
    for (const int id : AIds)
        names.emplace(id, RoundRobinNotFound);
    return names;
}

// RoundRobinEntryNames reads the settings itself and does not call this, so a change here leaves
// the names it builds as they are.
int TDrawfuncs::GetnameStyle(int AEntryType)
{
    switch (AEntryType) {
    case 1:
        return Setting::Pairssname.Read();
    case 4:
        return Setting::Triplesname.Read();
    default:
        break;
    }
    return Setting::Singlesname.Read();
}

TSingleNameParts SingleNameParts(const TQovPlayer& APlayer)
{
    TSingleNameParts parts;
    parts.Name = APlayer.PName();
    parts.FirstName = APlayer.FirstName();
    parts.LastName = APlayer.LastName();
    parts.Suffix = APlayer.Suf();
    parts.Entry = APlayer.Entry();
    parts.TeamName = APlayer.Team().TeamName();
    parts.TeamShort = APlayer.Team().TeamShort();
    return parts;
}

// Lets a draw row that already carries the player's columns be named without another read; the
// row's Team is the full team name.
TSingleNameParts SingleNameParts(const TDrawRow& ARow)
{
    TSingleNameParts parts;
    parts.FirstName = ARow.Firstname;
    parts.LastName = ARow.Lastname;
    // The row has no full name column, so it is joined here: "Ann" and "Lee" give "Ann Lee".
    // Without the test a row with neither name would get a single blank, which no longer counts as
    // empty.
    if (!ARow.Firstname.isEmpty() || !ARow.Lastname.isEmpty())
        parts.Name = ARow.Firstname + u' ' + ARow.Lastname;
    parts.Suffix = ARow.Suf;
    parts.Entry = ARow.Entry;
    parts.TeamName = ARow.Team;
    parts.TeamShort = ARow.ShortName;
    return parts;
}

}  // namespace qov
