/*
 * Supplies a seeding with the entries it can offer and with the text of a single seeded entry.
 * ListSeedCandidates picks the list routine for the entry type and leaves the filling to it.
 * SeedEntryText first decides whether the entry is a pair, then reads a player or team directly or
 * hands pairs, triples and teams of four to TeamEntryText, which looks up the members through
 * MemberNames.
 */
#include "storage/knockout/SeedEntries.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/records/PlayerLists.h"

#include <QStringList>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The entry types of the seeding that are pairs, and the player types that
// make every entry a pair.
bool IsPairSeeding(int AEntryType, int APlayertype)
{
    // The player type outweighs the entry type: entry type 0 with player type 4 is still looked up
    // in Pairs.
    return APlayertype == 4 || APlayertype == 5 || (AEntryType >= 1 && AEntryType <= 3);
}

// The team part of a row: the display name, or the name without one.
QString DisplayOrName(const DbQuery& AQuery, const QString& ADisplayColumn)
{
    // A display name of blanks counts as none. The query must have selected TeamName too, since
    // the fallback reads it.
    const QString display = AQuery.AsString(ADisplayColumn).trimmed();
    return display.isEmpty() ? AQuery.AsString(u"TeamName"_s) : display;
}

// The members of a team entry, in member order, as full names
// ("John Smith") or short ones ("J.Smith"); members not stored are left out.
Result<QStringList> MemberNames(DbConnection& AConnection, const QList<int>& AIds, bool AFull)
{
    QStringList names;
    DbQuery query(&AConnection);
    // One lookup per member keeps the names in the order of AIds, which a single IN query would
    // not promise.
    for (const int id : AIds) {
        if (id <= 0)
            continue;
        if (!query.Open(u"SELECT Firstname,Lastname FROM Players WHERE Id=?"_s, {id}))
            return Failure{query.LastError()};
        if (query.IsEmpty())
            continue;
        const QString first = query.AsString(u"Firstname"_s).trimmed();
        const QString last = query.AsString(u"Lastname"_s).trimmed();
        // Without a first name both forms give just "Smith": trimming removes the leading blank of
        // the full form, and the short form leaves out the initial and its dot.
        if (AFull)
            names << QString(first + u' ' + last).trimmed();
        else
            names << (first.isEmpty() ? last : first.left(1) + u'.' + last);
    }
    return names;
}

// "Team - members" or "members - Team" of a pair, triple or team of four.
Result<QString> TeamEntryText(DbConnection& AConnection, const QString& ATable, const QString& ADisplayColumn,
                              int AMembers, bool APair, int AId)
{
    // Three members give "Player1,Player2,Player3". Column and table names cannot be bound as
    // parameters, so they are put into the text; the callers pass fixed names, and only the id is
    // bound.
    QStringList columns;
    for (int member = 1; member <= AMembers; ++member)
        columns << u"Player%1"_s.arg(member);
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT %1,TeamName,%2 FROM %3 WHERE Id=?"_s.arg(columns.join(u','), ADisplayColumn, ATable),
                    {AId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return QString();
    QList<int> ids;
    for (const QString& column : columns)
        ids << query.AsInteger(column);
    const QString team = DisplayOrName(query, ADisplayColumn);
    // APair chooses two things at once: full member names here, and members before the team below.
    const Result<QStringList> names = MemberNames(AConnection, ids, APair);
    if (!names)
        return Failure{names.error()};
    const QString members = names.value().join(u'/');
    return APair ? QString(members + u" - "_s + team) : QString(team + u" - "_s + members);
}

}  // namespace

Result<void> ListSeedCandidates(DbConnection& AConnection, TQovStringList& AList, int AEntryType, int APlayertype,
                                int ATourFilter, int ASort)
{
    AList.clear();
    TQovList list(&AList, AConnection);
    switch (AEntryType) {
    case 0:
        // With a tournament filter the player type plays no part in the choice.
        if (ATourFilter > 0)
            return list.FillPlayerListTourFilter(ASort, ATourFilter, true);
        return ListPlayers(AList, TQovFilter::flTeam, APlayertype, ASort, QString(), TTeamlisttype::tltAll, true,
                           AConnection);
    case 1:
    case 2:
    case 3:
        // The three pair types share this call, so APlayertype, not the entry type, tells them
        // apart.
        return ListEntries(AList, APlayertype, 0, TListfilltype::lfPairs, true, AConnection);
    case 4:
        return ListEntries(AList, APlayertype, 0, TListfilltype::lfFourPlayers, false, AConnection);
    case 5:
        return ListEntries(AList, APlayertype, 0, TListfilltype::lfTriples, false, AConnection);
    // Any other entry type lands here too, and neither player type nor sort order is used.
    default:
        return list.FillTeamTourList(TTeamlisttype::tltAll, 0, false);
    }
}

Result<QString> SeedEntryText(DbConnection& AConnection, int AEntryType, int APlayertype, int AId)
{
    // This test has to come before the switch, which has no cases for 1 to 3 and would look the id
    // up in Teams.
    if (IsPairSeeding(AEntryType, APlayertype))
        return TeamEntryText(AConnection, u"Pairs"_s, u"DisplayName"_s, 2, true, AId);
    switch (AEntryType) {
    case 0: {
        DbQuery query(&AConnection);
        // The left join keeps a player whose team is not stored; an inner join would make that
        // player look like a missing entry.
        if (!query.Open(u"SELECT P.Name,T.Name AS TeamName FROM Players AS P LEFT JOIN Teams AS T ON P.Team=T.Id"
                        " WHERE P.Id=?"_s,
                        {AId}))
            return Failure{query.LastError()};
        if (query.IsEmpty())
            return QString();
        return QString(query.AsString(u"Name"_s) + u" - "_s + query.AsString(u"TeamName"_s));
    }
    case 4:
        // A team of four has five player columns, and MemberNames skips those holding no id.
        return TeamEntryText(AConnection, u"FourPersTeam"_s, u"Display"_s, 5, false, AId);
    case 5:
        return TeamEntryText(AConnection, u"Triples"_s, u"DisplayName"_s, 3, false, AId);
    default: {
        DbQuery query(&AConnection);
        if (!query.Open(u"SELECT Name FROM Teams WHERE Id=?"_s, {AId}))
            return Failure{query.LastError()};
        return query.IsEmpty() ? QString() : query.AsString(u"Name"_s);
    }
    }
}

}  // namespace qov
