/*
 * Finds out from the tables of pairs and triples whether some players already form an entry, which
 * players stand in one, and which number comes next. The table argument picks the table in each
 * query; column names come from columns::entries and values are bound. A failed query comes back
 * as a Failure, apart from the plain results 0 and the empty set.
 */
#include "storage/records/StoredEntries.h"

#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/TableNames.h"

using namespace Qt::StringLiterals;

namespace qov {

// APlayers must have as many ids as the table has places, since only that many places are
// compared. A player named twice never matches, as the places must differ.
Result<int> StoredEntryOfPlayers(DbConnection& AConnection, TEntryTable ATable, const std::vector<int>& APlayers,
                                 int APlayertype, int AExceptId)
{
    namespace col = columns::entries;
    const QString table = ATable == TEntryTable::etPairTable ? tables::Pairs : tables::Triples;
    QStringList members;
    DbParams params;
    params.bind(u"Type"_s, APlayertype).bind(u"Except"_s, AExceptId);
    for (std::size_t i = 0; i < APlayers.size(); ++i) {
        const QString name = u"P%1"_s.arg(i + 1);
        members << u":"_s + name;
        params.bind(name, APlayers[i]);
    }
    // Each place holds one of the players and no two places the same one:
    // the same players in any order.
    const QString in = u" IN (%1)"_s.arg(members.join(u','));
    QStringList where{col::Deleted + u"=0"_s, u"%1=:Type"_s.arg(col::Playertype), u"%1<>:Except"_s.arg(col::Id)};
    QStringList places;
    for (std::size_t i = 0; i < APlayers.size(); ++i) {
        places << col::MemberPrefix + QString::number(i + 1);
        where << places.last() + in;
    }
    // IN alone would accept 5, 5, 8 for the players 5, 8, 9. For a triple this adds three
    // conditions: place 1 against 2, 1 against 3 and 2 against 3.
    for (qsizetype i = 0; i < places.size(); ++i)
        for (qsizetype j = i + 1; j < places.size(); ++j)
            where << places.at(i) + u"<>"_s + places.at(j);
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1"_s.arg(col::Id, table, where.join(u" AND "_s)),
                    params))
        return Failure{query.LastError()};
    return query.IsEmpty() ? 0 : query.AsInteger(col::Id);
}

// Reads each member place with its own SELECT; UNION joins them and drops repeated players. All
// parts name the same :Type, so it is bound once.
Result<std::set<int>> PlayersInStoredEntries(DbConnection& AConnection, TEntryTable ATable, int APlayertype)
{
    namespace col = columns::entries;
    const QString table = ATable == TEntryTable::etPairTable ? tables::Pairs : tables::Triples;
    const int places = ATable == TEntryTable::etPairTable ? 2 : 3;
    QStringList members;
    for (int i = 1; i <= places; ++i) {
        const QString member = col::MemberPrefix + QString::number(i);
        members << u"SELECT %1 AS Member FROM %2 WHERE %3=0 AND %4=:Type"_s.arg(member, table, col::Deleted,
                                                                                col::Playertype);
    }
    DbQuery query(&AConnection);
    if (!query.Open(members.join(u" UNION "_s), DbParams().bind(u"Type"_s, APlayertype)))
        return Failure{query.LastError()};
    std::set<int> players;
    // An id of 0 or NULL is an empty place, not a player.
    for (query.First(); !query.Eof(); query.Next())
        if (const int id = query.Value(0).toInt(); id > 0)
            players.insert(id);
    return players;
}

// MAX over an empty table is NULL, which COALESCE turns into 0. Entries marked deleted count too,
// so their numbers are not given out again. The number is not reserved: a second call before the
// insert returns the same one.
Result<int> NextEntryNumber(DbConnection& AConnection, TEntryTable ATable)
{
    const QString table = ATable == TEntryTable::etPairTable ? tables::Pairs : tables::Triples;
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT COALESCE(MAX(%1),0)+1 AS Num FROM %2"_s.arg(columns::entries::Id, table)))
        return Failure{query.LastError()};
    return query.AsInteger(u"Num"_s);
}

QString StoredEntryText(TEntryTable ATable)
{
    return ATable == TEntryTable::etPairTable ? u"This pair is stored already!"_s : u"This triple is stored already!"_s;
}

}  // namespace qov
